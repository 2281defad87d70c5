#!/usr/bin/env python3
"""Kiosk mode in a real window on a virtual X display, as a school PC would
meet it: the runner started with --kiosk goes full screen; Alt+F4 and Escape
(typed with xdotool) and the window's close request (the runner's `close`)
leave it running with the parent lock shown; hiding the window (unmapping it)
pauses the sound and showing it resumes it; a wrong lock answer keeps the game,
the right one ends it. With a window manager (openbox) on the display, the
keyboard grab keeps Alt+Tab and the Super key in the game; M leaves the sound
as it is; a second start brings the first to the front and ends with one line.
Run it under xvfb-run:

    xvfb-run -a python3 tests/e2e/kiosk_window.py RUNNER WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import time

from e2e_support import fail, find, start_runner

WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8, "nine": 9}


def main():
    runner, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # The runtime folder of the one-game lock: the test's own.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=os.path.abspath(work))
    wm = None
    if shutil.which("openbox"):
        wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    try:
        run_kiosk(runner, work, env, wm is not None)
    finally:
        if wm:
            wm.terminate()
            wm.wait()


def run_kiosk(runner, work, env, with_wm):
    game, cmd = start_runner(runner, ["--kiosk"], work, env)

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

    # The desktop's shortcuts and M, typed on the main menu: the shortcuts reach
    # the game as keys (the window manager would take Alt+Tab without the grab).
    xdotool("key", "--clearmodifiers", "alt+Tab")
    xdotool("key", "--clearmodifiers", "super")
    xdotool("key", "--clearmodifiers", "m")
    cmd("wait 0.5")

    # A second start: no second copy; the first comes to the front.
    second = subprocess.run([runner, "--seed", "7", "--store", "store2"], cwd=work, env=env,
                            capture_output=True, text=True, timeout=60)
    lines = second.stderr.strip().splitlines()
    if second.returncode != 0 or not lines or "already running" not in lines[-1]:
        fail("a second start did not end with one line: %d %r" % (second.returncode, second.stderr))
    cmd("wait 0.5")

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
    expected = ['"text":"Kiosk mode: the keyboard is grabbed"',
                '"text":"Key with keycode 1043 pressed"',  # Tab, with Alt held
                '"text":"Key with keycode 1227 pressed"',  # the left Super key
                '"text":"Kiosk mode: M leaves the sound as it is"',
                '"text":"A second start: this game came to the front"']
    if '"text":"Sound muted"' in trace:
        fail("M muted the sound in kiosk mode")
    for text in expected:
        if text not in trace:
            fail("the trace lacks " + text)
    print("with%s a window manager: Alt+Tab and Super reached the game, M was ignored, "
          "a second start brought the first to the front" % ("" if with_wm else "out"))
    for text in ('"text":"Window: full screen"', '"label":"INCORRECT INPUT"', '"label":"correct input for QUIT"',
                 '"text":"Sound paused while the window is hidden"', '"text":"Sound resumed"'):
        if text not in trace:
            fail("the trace lacks " + text)
    print("kiosk mode held in a window: Alt+F4, Escape and the close request showed the lock; "
          "hidden and shown, the sound paused and resumed; the right answer quit")


if __name__ == "__main__":
    main()
