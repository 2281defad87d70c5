#!/usr/bin/env python3
"""Kiosk mode in a real window on a virtual X display, as a school PC would
meet it: the runner started with --kiosk goes full screen; Alt+F4 and Escape
(typed with xdotool) and the window's close request (the runner's `close`)
leave it running with the parent lock shown; hiding the window (unmapping it)
pauses the sound and showing it resumes it; a wrong lock answer keeps the game,
the right one ends it. Run it under xvfb-run:

    xvfb-run -a python3 tests/e2e/kiosk_window.py RUNNER WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys

WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8, "nine": 9}


def fail(why):
    print("FAILED: " + why, file=sys.stderr)
    sys.exit(1)


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def main():
    runner, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([runner, "--kiosk", "--seed", "7", "--store", "store", "--trace", "trace.jsonl",
                             "--script", "-"], cwd=work, env=env, text=True,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def cmd(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()
        return game.stdout.readline().strip()

    def dump():
        return json.loads(cmd("dump -"))

    def lock_shown():
        d = dump()
        if d["scene"] != "MainMenuScene":
            fail("the game left the main menu: " + d["scene"])
        return find(d["root"], "lock")["visible"]

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()

    if cmd("wait 2.5") != "ok":
        fail("the runner did not start in a window")
    window = xdotool("search", "--sync", "--name", "^Gloomberry$").split()[0]
    xdotool("windowfocus", "--sync", window)

    # A child's ways out: each one shows the lock and the game stays.
    for how in ("alt+F4", "Escape", "close"):
        if how == "close":
            cmd("close")
        else:
            xdotool("key", "--clearmodifiers", how)
        cmd("wait 0.5")
        if game.poll() is not None:
            fail(how + " ended the game in kiosk mode")
        if not lock_shown():
            fail(how + " did not show the parent lock")
        cmd("tap @lock_close")
        cmd("wait 0.3")

    # Hidden, the sound pauses; shown again, it resumes.
    xdotool("windowunmap", "--sync", window)
    cmd("wait 0.5")
    xdotool("windowmap", "--sync", window)
    cmd("wait 0.5")

    def answer(right):
        cmd("close")
        cmd("wait 0.3")
        question = find(dump()["root"], "lock_question")["text"]
        digits = [WORDS[w.strip()] for w in question.split(",")]
        if not right:
            digits.reverse()
        for digit in digits:
            cmd("tap @digit_%d" % digit)
        cmd("wait 1")

    answer(right=False)
    if game.poll() is not None or lock_shown():
        fail("a wrong answer ended the game or left the lock open")
    answer(right=True)
    try:
        status = game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the right answer did not end the game")
    if status != 0:
        fail("the runner exited with %d" % status)

    trace = open(os.path.join(work, "trace.jsonl")).read()
    for text in ('"text":"Window: full screen"', '"label":"INCORRECT INPUT"', '"label":"correct input for QUIT"',
                 '"text":"Sound paused while the window is hidden"', '"text":"Sound resumed"'):
        if text not in trace:
            fail("the trace lacks " + text)
    print("kiosk mode held in a window: Alt+F4, Escape and the close request showed the lock; "
          "hidden and shown, the sound paused and resumed; the right answer quit")


if __name__ == "__main__":
    main()
