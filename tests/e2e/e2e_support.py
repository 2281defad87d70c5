"""What the runner's window and screenshot test scripts share: failing with one
line, and finding a node of a scene-graph dump by its name.

    from e2e_support import fail, find
    play = find(json.loads(dump_line)["root"], "play") or fail("no play button")
"""
import subprocess
import sys


def fail(why):
    print("FAILED: " + why, file=sys.stderr)
    sys.exit(1)


def find(node, name):
    """The first node called name in drawing order below node (itself included), or None."""
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def start_runner(runner, options, work, env):
    """The runner started in work on the line protocol (seed 7, a store and a
    trace of its own there): its process, and cmd(line), which sends one
    command and returns its answer line."""
    game = subprocess.Popen([runner, *options, "--seed", "7", "--store", "store", "--trace", "trace.jsonl",
                             "--script", "-"], cwd=work, env=env, text=True,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def cmd(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()
        return game.stdout.readline().strip()

    return game, cmd
