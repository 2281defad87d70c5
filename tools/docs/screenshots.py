#!/usr/bin/env python3
"""Takes a screenshot of every screen of the game with the runner and writes
the player's guide around them (docs/player-guide.md, docs/images/*.png),
and the row of three pictures at the top of README.md.

Each screen is reached by its own headless run from a fresh store, driven
step by step through the runner's `--script -` (see docs/runner.md): the
steps of the SCREENS table below, then a check of the running screen's class,
then a shot. Buttons are found by their pictures in the scene graph dump, so
the table reads like what a child taps ("the play button"). A screen whose
run does not arrive (a screen still being built shows a placeholder) is left
out of the guide and named at the end of the run; the exit status is then 1.

    python3 tools/docs/screenshots.py [--runner build/default/desktop/gloomberry]
                                      [--frame 1280x720] [--out docs]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8, "nine": 9}

# Steps: ("wait", seconds), ("tap", picture) taps the topmost visible node drawn
# with that picture, ("answer-lock",) reads the parent lock's three words and
# taps their digits.
MENU = [("wait", 2.5)]
PICKER = MENU + [("tap", "mainMenu/bn_play.png"), ("wait", 4.0)]
LOCK_FROM_INFO = MENU + [("tap", "mainMenu/bn_info.png"), ("wait", 0.6)]
LOCK_FROM_SHOWCASE = MENU + [("tap", "mainMenu/holder.png"), ("wait", 0.6)]
THEMES = PICKER + [("tap", "selection/game2_1.png"), ("wait", 2.0)]
SETTINGS = LOCK_FROM_INFO + [("answer-lock",), ("wait", 2.0), ("tap", "0_moreSection/buttons/bn_settings.png"),
                             ("wait", 1.5)]
CLOSE = [("tap", "0_moreSection/buttons/bn_close.png"), ("wait", 1.5)]
# A ten-minute play time set on the play settings page, back to the main menu, ten minutes of play.
GOODNIGHT = SETTINGS + [("tap", "0_moreSection/buttons/bn_more.png"), ("wait", 1.5),
                        ("tap", "0_moreSection/settings/bn_plus.png")] + CLOSE + CLOSE + [("wait", 600.0)]


def game(n):
    return PICKER + [("tap", "selection/game%d_1.png" % n), ("wait", 2.0)]


# file, class, title, steps, what the child does there
SCREENS = [
    ("splash", "SplashScene", "The splash", [("wait", 0.4)],
     "The game opens with its title picture for a second, then fades to the main menu."),
    ("main-menu", "MainMenuScene", "The main menu", MENU,
     "Lightning flashes over the spooky town and the taxi waits in the middle. Tap the big play button: "
     "the taxi drives off to the games. The two small controls in the corners are for grown-ups (below)."),
    ("game-picker", "SelectionScene", "The game picker", PICKER,
     "The taxi arrives at the party. Each of the seven pictures starts a game; the door in the middle "
     "opens the free-play room. The arrow in the top-left corner goes back to the main menu."),
    ("maze-game", "Game01Scene", "The maze", game(1),
     "Drag rufo's head along the corridors. Touch all five wolves to open the gate, then bring rufo to the "
     "exit in the bottom-right corner."),
    ("theme-picker", "Game02SelectionScene", "Choose what to decorate", THEMES,
     "Pick a pumpkin, a ghost, a cake or a spider to decorate."),
    ("decoration-game", "Game02Scene", "The decoration game", THEMES + [("tap", "game_2/bn_1_1.png"), ("wait", 2.0)],
     "Open the three boxes on the right and drag decorations onto your pumpkin, ghost, cake or spider; "
     "a piece let go beside it flies back to its tray. There is no wrong answer and there are no levels: "
     "tap the tick when it is done, rufo and wendle cheer, and the choice of what to decorate comes back. "
     "The back button (top left) also goes back to that choice, not to the game picker."),
    ("lamb-game", "Game03Scene", "Find the lamb", game(3),
     "Lambs pop up one at a time and duck down again. Tap a lamb while it is up; the badge counts the lambs "
     "still to find."),
    ("hat-game", "Game04Scene", "The hat game", game(4),
     "A prize hides under the middle hat. Watch the hats slide past one another, then tap the hat that hides "
     "it."),
    ("shapes-game", "Game05Scene", "The shape puzzle", game(5),
     "Drag each piece from the holder in the corner onto its shadow; a voice names it when it fits."),
    ("fizzo-game", "Game06Scene", "Find Fizzo", game(6),
     "Fizzo pops up between the trees and houses and ducks again. Tap it while it is up."),
    ("sticker-game", "Game07Scene", "The sticker board", game(7),
     "Drag all seven stickers from the strip onto the picture, wherever you like, then tap the camera."),
    ("door-room", "DoorScene", "The free-play room", PICKER + [("tap", "selection/door_1.png"), ("wait", 3.0)],
     "Behind the door live the party's characters: tap them and they come to life. There is nothing to win "
     "here, just play."),
    ("parent-lock", "MainMenuScene", "The parent lock (for grown-ups)", LOCK_FROM_INFO,
     "The info button (top left) and the app picture (bottom left) of the main menu open this lock: it spells "
     "three digits as words, and a reader taps them on the keypad. Small children who cannot read stay in "
     "the games."),
    ("focus-areas", "FocusAreasScene", "Focus areas (for grown-ups)", LOCK_FROM_INFO + [("answer-lock",), ("wait", 2.0)],
     "What the app helps with: six areas, each with its picture. The corner buttons open the privacy "
     "policy (in the browser), the catalogue, or close the page."),
    ("more-apps", "MoreAppsScene", "More apps (for grown-ups)",
     LOCK_FROM_SHOWCASE + [("answer-lock",), ("wait", 2.0)],
     "Ten apps of the same range with links to their store pages (opened in the browser). The corner "
     "buttons open the privacy policy, the focus areas, or close the page."),
    ("settings", "SettingsScene", "Settings (for grown-ups)", SETTINGS,
     "The gear button (top left) of both parents' pages opens the settings: the volumes of the music, the "
     "sound effects and the voice that asks the questions and praises, each in steps of 10 %; mute; start "
     "in full screen; kiosk mode; and quiet when the window is hidden. A tick is on, a cross off; every "
     "change is kept at once. A setting that a school's system-wide file fixes is greyed, with \"set by "
     "your school\" under it. In a browser, start in full screen takes effect at the first tap, and is not "
     "offered where the browser cannot go full screen. When the settings cannot be saved (storage full, a "
     "private window) or were found damaged, one line at the bottom of the page says so; the game plays "
     "on. The **Language** button at the bottom opens the language page: the device's own language (the "
     "default) or one of English, Español, Français, Deutsch, Italiano, Português, Nederlands, Polski, "
     "Türkçe and Українська; the page changes language at once, and so do the settings page and the parent"
     " lock's digit words ([languages.md](languages.md)). The button in the bottom-left corner opens a "
     "second page with calm mode (no lightning, the sky and the idle animations at a quarter of their "
     "speed, and no shake) and the play time a day (off, 10, 20, 30, 45 or 60 minutes). The gear in the bottom-right corner opens the station's page: hide the pointer "
     "all the time, and go back to the main menu after a few minutes without a touch. In kiosk mode the "
     "game starts in full screen, and the window's close button, Alt+F4 and Escape on the main menu open "
     "the parent lock instead of closing the game: a grown-up's right answer closes it."),
    ("goodnight", "GoodnightScene", "Good night", GOODNIGHT,
     "When a grown-up has set a play time a day (the settings' second page) and it is used up, the game "
     "says good night: Wendle yawns under a dim night sky and soft music plays. A game being played ends "
     "its level first (or gets one more minute). There is nothing to tap for the child; the button in the "
     "top-left corner opens the parent lock, and a grown-up's right answer gives one more period of play "
     "and goes back to the main menu ([parents.md](parents.md))."),
]


class Runner:
    """One headless run of the game, driven one command at a time."""

    def __init__(self, binary, frame, store):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--seed", "7", "--frame", frame, "--store", store, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=ROOT,
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline().rstrip("\n")
        if not reply:
            raise RuntimeError("the runner ended at '%s'" % command)
        return reply

    def ok(self, command):
        reply = self.send(command)
        if reply != "ok":
            raise RuntimeError("'%s': %s" % (command, reply))

    def dump(self):
        return json.loads(self.send("dump -"))

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=30)


def visible_nodes(node):
    if not node.get("visible", True):
        return
    yield node
    for child in node.get("children", []):
        yield from visible_nodes(child)


def tap_picture(runner, picture):
    found = [n for n in visible_nodes(runner.dump()["root"]) if picture in (n.get("texture"), n.get("frame"))]
    if not found:
        raise RuntimeError("no visible node drawn with %s" % picture)
    x, y, w, h = found[-1]["bbox"]  # the last in drawing order is on top
    runner.ok("tap %.1f %.1f" % (x + w / 2, y + h / 2))


def answer_lock(runner):
    for node in visible_nodes(runner.dump()["root"]):
        words = re.fullmatch(r"\s*(\w+),\s*(\w+),\s*(\w+)\s*", node.get("text", "") or "")
        if words and all(w.lower() in WORDS for w in words.groups()):
            for w in words.groups():
                tap_picture(runner, "0_childLock/bn_blue/bn_blue_%d_0.png" % WORDS[w.lower()])
            return
    raise RuntimeError("no parent lock question on screen")


def shoot(binary, frame, screen, path, work):
    name, cls, _title, steps, _text = screen
    store = os.path.join(work, name + ".store")
    runner = Runner(binary, frame, store)
    try:
        for step in steps:
            if step[0] == "wait":
                runner.ok("wait %g" % step[1])
            elif step[0] == "tap":
                tap_picture(runner, step[1])
            elif step[0] == "answer-lock":
                answer_lock(runner)
        reply = runner.send("expect-scene " + cls)
        if reply != "ok":
            raise RuntimeError(reply)
        runner.ok("shot " + path)
    finally:
        runner.close()


GUIDE_HEAD = """# Gloomberry: the player's guide

<!-- Written by tools/docs/screenshots.py from its table of screens; run it again after a screen changes. -->

Gloomberry is a party in a spooky town for children of about three to six:
pumpkins, friendly ghosts, a vampire, a dragon, a wolf and a flock of lambs.
Everything is played by tapping (dragging works too); the questions are spoken, so a
child who cannot read yet can play alone.

On a computer the mouse is the finger; on a touch screen, the finger itself.
**Escape** goes back (like the back key of a phone), **F11** switches full
screen on and off, **M** turns all sound off and on again (and the game
remembers it). On the main menu, Escape closes the game, unless a grown-up
has turned on kiosk mode (see the settings below); on the game picker it does
nothing (the picker's back button goes back).

In a web browser the sound starts with the first tap (browsers keep a page
quiet until then). The game is played sideways: a phone or tablet held
upright shows a picture asking to turn it, and the game waits until it is
turned. Whatever the shape of the window, the picture keeps its own shape,
with black bars beside it. The small button in the top-right corner goes full
screen, where the browser allows it.

Each game but the decoration game has three levels. After a level the
characters celebrate, and the next level starts by itself; after the third the
child is back at the game picker. The back button in the top-left corner of
every game goes back to the picker at any time. The decoration game has no
levels and belongs to its own picker of things to decorate: its tick and its
back button both lead back there.

Every game has a big speaker button beside the back button (in the maze in
the top-right corner, in Find Fizzo in the bottom-left one): a tap on it says
the question again. A child who does nothing for 20 seconds hears it once more
by itself. Nothing has to be dragged: a tap on a piece or a sticker picks it
up, and a tap where it should go puts it there (a tap on the piece again puts
it back); in the maze a tap on a corridor walks rufo along it towards the tap.

Pictures of a {frame} window.
"""


def write_guide(out, frame, shot_names, small_names=()):
    lines = [GUIDE_HEAD.format(frame=frame.replace("x", " × "))]
    for name, _cls, title, _steps, text in SCREENS:
        if name not in shot_names:
            continue
        lines.append("## %s\n\n![%s](images/%s.png)\n\n%s\n" % (title, title, name, text))
    if small_names:
        titles = {name: title for name, _cls, title, _steps, _text in SCREENS}
        lines.append("## On a small phone\n\n%s\n" % SMALL_TEXT)
        for name in small_names:
            lines.append("![%s, %s](images/%s-%s.png)\n" % (titles[name], SMALL_FRAME, name, SMALL_FRAME))
    lines.append("Parents: see [the parents' page](parents.md) for what the lock guards, what the game "
                 "stores and what it reports.\n")
    with open(os.path.join(out, "player-guide.md"), "w") as f:
        f.write("\n".join(lines))


# Screens shot again on a small phone's frame (display rule 7: a half-size
# design with double-density pictures), written as NAME-800x480.png.
SMALL_FRAME = "800x480"
SMALL_SCREENS = ["main-menu", "parent-lock"]
SMALL_TEXT = ("The same screens on a small phone (800 × 480): the layout is the same, every control "
              "is on screen and the lock's keypad can be tapped.")


# The three pictures at the top of README.md: the first three of these that were shot.
README_PREFERENCE = ["main-menu", "game-picker", "hat-game", "door-room", "maze-game", "sticker-game",
                     "parent-lock", "splash"]
README_START, README_END = "<!-- screenshots: tools/docs/screenshots.py -->", "<!-- /screenshots -->"


def write_readme_pictures(shot_names):
    titles = {name: title for name, _cls, title, _steps, _text in SCREENS}
    chosen = [n for n in README_PREFERENCE if n in shot_names][:3]
    path = os.path.join(ROOT, "README.md")
    with open(path) as f:
        text = f.read()
    start, end = text.find(README_START), text.find(README_END)
    if start < 0 or end < start:
        print("README.md has no screenshot markers; left alone")
        return
    row = "\n".join('  <img src="docs/images/%s.png" width="32%%" alt="%s">' % (n, titles[n]) for n in chosen)
    text = text[:start] + README_START + "\n<p>\n" + row + "\n</p>\n" + text[end:]
    with open(path, "w") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "default", "desktop", "gloomberry"))
    ap.add_argument("--frame", default="1280x720")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs"))
    ap.add_argument("--only", help="shoot only the screens whose file name contains this")
    args = ap.parse_args()

    images = os.path.join(args.out, "images")
    os.makedirs(images, exist_ok=True)
    work = tempfile.mkdtemp(prefix="gloomberry_shots_")
    shot, missing = [], []

    def shoot_one(screen, frame, name):
        """Shoots screen in a window of frame into images/NAME.png; True when it
        was shot. A failed shot leaves no picture, so no stale one stays."""
        path = os.path.join(images, name + ".png")
        try:
            shoot(args.runner, frame, screen, path, work)
            print("shot    %-16s %s" % (name, screen[1]))
            return True
        except (RuntimeError, OSError, subprocess.TimeoutExpired) as e:
            missing.append(name)
            print("missing %-16s %s: %s" % (name, screen[1], e))
            if os.path.exists(path):
                os.remove(path)
            return False

    try:
        for screen in SCREENS:
            if args.only and args.only not in screen[0]:
                continue
            if shoot_one(screen, args.frame, screen[0]):
                shot.append(screen[0])
        small = []
        for screen in SCREENS:
            if screen[0] not in SMALL_SCREENS or (args.only and args.only not in screen[0]):
                continue
            if shoot_one(screen, SMALL_FRAME, "%s-%s" % (screen[0], SMALL_FRAME)):
                small.append(screen[0])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if not args.only:
        write_guide(args.out, args.frame, set(shot), small)
        if os.path.abspath(args.out) == os.path.join(ROOT, "docs"):
            write_readme_pictures(set(shot))
    print("%d screens shot, %d missing" % (len(shot), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
