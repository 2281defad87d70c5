#!/usr/bin/env python3
"""The layout numbers the pictures are drawn for and the scenes place by are
the same: the picker's door and game signs, the lamb and fizzo places and the
focus-area buttons, read from the recipes (gloom/recipes.py, without running
it) and from the scenes' C++ tables. Prints every difference; exits 1 on any,
and when a table cannot be found on either side.

    python3 tools/assets/check_shared_layout.py [repository root]
"""
import ast
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
NUM = r"(-?\d+(?:\.\d+)?)f?"


def recipe_values():
    tree = ast.parse((ROOT / "tools/assets/gloom/recipes.py").read_text())
    out = {}
    for node in tree.body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            try:
                out[node.targets[0].id] = ast.literal_eval(node.value)
            except ValueError:
                pass
    return out


def cpp(path):
    return (ROOT / path).read_text()


def table(text, name):
    """The body of `name[] = { ... };` in text."""
    m = re.search(re.escape(name) + r"\[\]\s*=\s*\{(.*?)\};", text, re.S)
    return m.group(1) if m else ""


def pairs(body, pattern):
    return [tuple(float(v) for v in m) for m in re.findall(pattern, body)]


def main():
    r = recipe_values()
    selection = cpp("menus/SelectionScene.cpp")
    game06 = cpp("games/Game06Scene.cpp")
    door = re.search(r"kDoorOffset\{" + NUM + r",\s*" + NUM + r"\}", selection)
    checks = [
        ("picker door", [tuple(map(float, door.groups()))] if door else [], [r.get("DOOR_POS")]),
        ("picker game signs",
         pairs(table(selection, "kGames"), r'"selection/game\d_1\.png",\s*"selection/game\d_2\.png",\s*\{' + NUM + r",\s*" + NUM + r"\}"),
         r.get("SIGN_POS")),
        ("lamb places", pairs(table(cpp("games/Game03Scene.cpp"), "kPlaces"), r"\{" + NUM + r",\s*" + NUM + r",\s*\d+\}"),
         r.get("LAMB_PLACES")),
        ("fizzo places, picture 1",
         pairs(table(game06, "kPlaces1"), r"\{" + NUM + r",\s*" + NUM + r",\s*(\d+)\}"), (r.get("F_PLACES") or {}).get(1)),
        ("fizzo places, picture 2",
         pairs(table(game06, "kPlaces2"), r"\{" + NUM + r",\s*" + NUM + r",\s*(\d+)\}"), (r.get("F_PLACES") or {}).get(2)),
        ("focus-area buttons",
         pairs(cpp("parents/FocusAreasScene.cpp"), r'bn_focusArea_\d_1\.png",\s*' + NUM + r",\s*" + NUM), r.get("FOCUS_POS")),
    ]
    bad = 0
    for what, scene, recipe in checks:
        if not scene or not recipe:
            print(f"{what}: not found in the {'scene' if not scene else 'recipes'}")
            bad += 1
            continue
        recipe = [tuple(float(v) for v in row) for row in recipe]
        if len(scene) != len(recipe) or any(abs(a - b) > 1e-9 for s, q in zip(scene, recipe) for a, b in zip(s, q)):
            print(f"{what}: the scene has {scene}, the recipes {recipe}")
            bad += 1
        else:
            print(f"{what}: {len(scene)} alike")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
