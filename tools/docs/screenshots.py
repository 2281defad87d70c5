#!/usr/bin/env python3
"""Takes a screenshot of every screen of the game with the runner and writes
the player's guide around them (docs/player-guide.md, docs/images/*.png),
and the row of three pictures at the top of README.md.

Every screen of the screen map is shot, as the runner lists them
(`gloomberry --list-screens`: each screen's picture name and the steps that
reach it from the launch, from the screen map's rows in app/Screens.cpp). Each is
reached by its own headless run from a fresh store, driven step by step
through the runner's `--script -` (see docs/runner.md): its steps, then a
check of the running screen's class, then a shot. The guide's words for each
picture are the TEXTS table below; a listed screen without words there, or a
screen whose run does not arrive, is left out of the guide and named at the
end of the run; the exit status is then 1.

    python3 tools/docs/screenshots.py [--runner build/default/desktop/gloomberry]
                                      [--frame 1280x720] [--out docs] [--only NAME]
                                      [--list-from build/default/desktop/gloomberry]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8, "nine": 9}

# By picture name (the screen map's steps name each screen's picture): the
# title and what the child does there, in the guide's order.
TEXTS = [
    ("splash", "The splash",
     "The game opens with its title picture for a second, then fades to the main menu."),
    ("main-menu", "The main menu",
     "Lightning flashes over the spooky town and the taxi waits in the middle. Tap the big play button: "
     "the taxi drives off to the games. The two small controls in the corners are for grown-ups (below)."),
    ("game-picker", "The game picker",
     "The taxi arrives at the party. Each of the seven pictures starts a game; the door in the middle "
     "opens the free-play room. The arrow in the top-left corner goes back to the main menu."),
    ("maze-game", "The maze",
     "Drag rufo's head along the corridors. Touch all five wolves to open the gate, then bring rufo to the "
     "exit in the bottom-right corner."),
    ("theme-picker", "Choose what to decorate",
     "Pick a pumpkin, a ghost, a cake or a spider to decorate."),
    ("decoration-game", "The decoration game",
     "Open the three boxes on the right and drag decorations onto your pumpkin, ghost, cake or spider; "
     "a piece let go beside it flies back to its tray. There is no wrong answer and there are no levels: "
     "tap the tick when it is done, rufo and wendle cheer, and the choice of what to decorate comes back. "
     "The back button (top left) also goes back to that choice, not to the game picker."),
    ("lamb-game", "Find the lamb",
     "Lambs pop up one at a time and duck down again. Tap a lamb while it is up; the badge counts the lambs "
     "still to find."),
    ("hat-game", "The hat game",
     "A prize hides under the middle hat. Watch the hats slide past one another, then tap the hat that hides "
     "it."),
    ("shapes-game", "The shape puzzle",
     "Drag each piece from the holder in the corner onto its shadow; a voice names it when it fits."),
    ("fizzo-game", "Find Fizzo",
     "Fizzo pops up between the trees and houses and ducks again. Tap it while it is up."),
    ("sticker-game", "The sticker board",
     "Drag all seven stickers from the strip onto the picture, wherever you like, then tap the camera."),
    ("door-room", "The free-play room",
     "Behind the door live the party's characters: tap them and they come to life. There is nothing to win "
     "here, just play."),
    ("parent-lock", "The parent lock (for grown-ups)",
     "The info button (top left) and the app picture (bottom left) of the main menu open this lock: it spells "
     "three digits as words, and a reader taps them on the keypad. Small children who cannot read stay in "
     "the games."),
    ("focus-areas", "Focus areas (for grown-ups)",
     "What the app helps with: six areas, each with its picture. The corner buttons open the privacy "
     "policy (in the browser), the catalogue, or close the page."),
    ("more-apps", "More apps (for grown-ups)",
     "Ten apps of the same range with links to their store pages (opened in the browser). The corner "
     "buttons open the privacy policy, the focus areas, or close the page."),
    ("settings", "Settings (for grown-ups)",
     "The gear button (top left) of both parents' pages opens the settings: the volumes of the music, the "
     "sound effects and the voice that asks the questions and praises, each in steps of 10 %; mute; start "
     "in full screen; kiosk mode; and quiet when the window is hidden. A tick is on, a cross off; every "
     "change is kept at once. A setting that a school's system-wide file fixes is greyed, with \"set by "
     "your school\" under it. In a browser, start in full screen takes effect at the first tap, and is not "
     "offered where the browser cannot go full screen (nor on Android, where the game always fills the "
     "screen). When the settings cannot be saved (storage full, a "
     "private window) or were found damaged, one line at the bottom of the page says so; the game plays "
     "on."),
    ("language", "Language (for grown-ups)",
     "The **Language** button at the bottom of the settings opens this page: the device's own language (the "
     "default) or one of English, Español, Français, Deutsch, Italiano, Português, Nederlands, Polski, "
     "Türkçe and Українська; the page changes language at once, and so do the settings page, the parent"
     " lock's digit words, the words drawn into the pictures (titles, the lock's \"For grown-ups\", the "
     "decoration game's question) and the voices, which speak the language with each character's own "
     "voice ([languages.md](languages.md))."),
    ("play-settings", "Every child can play (for grown-ups)",
     "The button in the bottom-left corner of the settings opens this second page: calm mode (no "
     "lightning, the sky and the idle animations at a quarter of their speed, and no shake); switch "
     "scanning with its pace (a step every 1, 1.5 or 2.5 seconds); and show the words (the words of each "
     "spoken question and praise in a bubble while they are said); and the play time a day (off, 10, 20, "
     "30, 45 or 60 minutes)."),
    ("station-settings", "The station (for grown-ups)",
     "The gear in the bottom-right corner of the settings opens the station's page: hide the pointer "
     "all the time, and go back to the main menu after a few minutes without a touch. In kiosk mode the "
     "game starts in full screen, and the window's close button, Alt+F4 and Escape on the main menu open "
     "the parent lock instead of closing the game: a grown-up's right answer closes it."),
    ("progress", "Progress and the games shown (for grown-ups)",
     "The bar-chart button in the top-left corner of the settings opens what was played, kept on this device only: "
     "for each game the levels finished and the day it was last played, and the minutes played on each of "
     "the last fourteen days (today on the right). Each game's switch shows it in the game picker or hides "
     "it there, for a lesson; **Reset** asks once more before it clears the record "
     "([parents.md](parents.md))."),
    ("goodnight", "Good night",
     "When a grown-up has set a play time a day (the settings' second page) and it is used up, the game "
     "says good night: Wendle yawns under a dim night sky and soft music plays. A game being played ends "
     "its level first (or gets one more minute). There is nothing to tap for the child; the button in the "
     "top-left corner opens the parent lock, and a grown-up's right answer gives one more period of play "
     "and goes back to the main menu ([parents.md](parents.md))."),
]

# Pictures of a state of a screen rather than of a screen: the screen's picture
# name, the screen, and the steps after its own.
STATES = [("parent-lock", "MainMenuScene", ["tap @info", "wait 0.6"])]


def list_screens(binary):
    """The screen map as the runner lists it: (picture, class, steps from the launch)."""
    out = subprocess.run([binary, "--list-screens"], check=True, capture_output=True, text=True).stdout
    screens = []
    for line in out.splitlines():
        cls, _pack, shot, route, _play = line.split("\t")
        screens.append((shot, cls, [c for c in route.split(";") if c]))
    return screens


class Runner:
    """One headless run of the game, driven one command at a time (extra: more of the
    runner's options, e.g. ["--lang", "fr"]); tests/po/ocr_lock.py drives it too."""

    def __init__(self, binary, frame, store, extra=()):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--seed", "7", "--frame", frame, "--store", store, *extra,
             "--script", "-"],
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


def answer_lock(runner):
    for node in visible_nodes(runner.dump()["root"]):
        if node.get("name") != "lock_question":
            continue
        words = [w.strip().lower() for w in (node.get("text") or "").split(",")]
        if len(words) == 3 and all(w in WORDS for w in words):
            for w in words:
                runner.ok("tap @digit_%d" % WORDS[w])
            return
    raise RuntimeError("no parent lock question on screen")


def shoot(binary, frame, screen, path, work):
    name, cls, steps = screen
    store = os.path.join(work, name + ".store")
    runner = Runner(binary, frame, store)
    try:
        for step in steps:
            if step == "answer-lock":
                answer_lock(runner)
            else:
                runner.ok(step)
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
by itself. With **Show the words** on (the grown-ups' settings), the words of
the question and of the praise stand in a bubble while they are said. Nothing has to be dragged: a tap on a piece or a sticker picks it
up, and a tap where it should go puts it there (a tap on the piece again puts
it back); in the maze a tap on a corridor walks rufo along it towards the tap.

Everything can be played with keys as well. **Tab** or an arrow key shows a
bold yellow ring and moves it over the screen's buttons, pieces, places, hats,
hiding places and characters in reading order (**Shift+Tab**, left and up go
back); **Enter** or **Space** taps what the ring shows, as a finger would: a
piece is picked up, and the next Enter puts it where the ring stands. A child
who plays with a single switch gets switch scanning (a grown-ups' setting):
the ring moves on by itself, and any key, click or touch taps what it shows.

Pictures of a {frame} window.
"""


def write_guide(out, frame, shot_names, small_names=()):
    lines = [GUIDE_HEAD.format(frame=frame.replace("x", " × "))]
    for name, title, text in TEXTS:
        if name not in shot_names:
            continue
        lines.append("## %s\n\n![%s](images/%s.png)\n\n%s\n" % (title, title, name, text))
    if small_names:
        titles = {name: title for name, title, _text in TEXTS}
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
    titles = {name: title for name, title, _text in TEXTS}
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
    desktop = os.path.join(ROOT, "build", "default", "desktop", "gloomberry")
    ap.add_argument("--runner", default=desktop)
    ap.add_argument("--list-from", help="the desktop runner that lists the screens (default: --runner, "
                    "or this tree's desktop build when --runner is the browser's runner script)")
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

    screens = list_screens(args.list_from or (desktop if args.runner.endswith(".js") else args.runner))
    routes = {cls: steps for _name, cls, steps in screens}
    for name, cls, more in STATES:
        screens.append((name, cls, routes[cls] + more))
    texts = {name for name, _title, _text in TEXTS}
    for name, cls, _steps in screens:
        if name not in texts and not (args.only and args.only not in name):
            missing.append(name)
            print("missing %-16s %s: no words for it in TEXTS" % (name, cls))
    screens = [s for s in screens if s[0] in texts]
    try:
        for screen in screens:
            if args.only and args.only not in screen[0]:
                continue
            if shoot_one(screen, args.frame, screen[0]):
                shot.append(screen[0])
        small = []
        for screen in screens:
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
