#!/usr/bin/env python3
"""A broken install in a real window on a virtual X display: the runner given
a pack folder without its index files opens its window (under the
application's window class, as the menu entry's StartupWMClass names it),
draws the plain-text message there without any of the pack, names the folder
on standard error, and on a key press closes with exit status 3. Run it under
xvfb-run:

    xvfb-run -a python3 tests/e2e/broken_install_window.py RUNNER WORK_DIR APP_ID
"""
import os
import shutil
import subprocess
import sys
import time

from e2e_support import fail


def main():
    runner, work, app_id = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(work, ignore_errors=True)
    pack = os.path.join(work, "pack")
    os.makedirs(os.path.join(pack, "2x", "config"))  # a pack folder with no index files
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEO_X11_WMCLASS", None)
    game = subprocess.Popen([runner, "--assets", pack, "--store", os.path.join(work, "store")], cwd=work,
                            env=env, text=True, stderr=subprocess.PIPE)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--class", "^%s$" % app_id], capture_output=True,
                               text=True, timeout=30)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("no window of class %s: %s" % (app_id, game.communicate()[1]))
    window = found.stdout.split()[0]
    shot = os.path.join(work, "window.png")
    # The message is drawn once the window is mapped; a few tries allow for the first frame (and,
    # on a loaded machine, for the mapping itself: the window is found before it can be read).
    lit = 0
    deadline = time.monotonic() + 25
    while time.monotonic() < deadline:
        if subprocess.run(["import", "-window", window, shot], capture_output=True).returncode != 0:
            time.sleep(0.1)
            continue
        # Pixels far from the dark background: the text's cells.
        out = subprocess.run(["convert", shot, "-colorspace", "gray", "-threshold", "50%", "-format",
                              "%[fx:mean*w*h]", "info:"], check=True, capture_output=True, text=True).stdout
        lit = float(out)
        if lit > 2000:
            break
        time.sleep(0.1)
    if lit <= 2000:
        game.kill()
        fail("the window shows no message (%d light pixels, %s)" % (lit, shot))
    # A key sent before the window takes keys is lost: pressed again until the game ends.
    err = None
    for _ in range(10):
        subprocess.run(["xdotool", "key", "--window", window, "space"], capture_output=True)
        try:
            _, err = game.communicate(timeout=2)
            break
        except subprocess.TimeoutExpired:
            continue
    if err is None:
        game.kill()
        fail("a key did not close the window")
    if game.returncode != 3:
        fail("exit status %d, not 3: %s" % (game.returncode, err))
    if "is incomplete: it has no 2x/config/links.tsv" not in err or pack not in err:
        fail("standard error does not name the pack and its missing file: " + err)
    print("the window showed the message (%d light pixels), a key closed it with 3" % lit)


if __name__ == "__main__":
    main()
