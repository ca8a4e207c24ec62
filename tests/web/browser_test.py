#!/usr/bin/env python3
"""The browser build end to end: headless Chromium loads the page from tools/web/serve.py on
127.0.0.1, clears stage 1 with pointer events (the page's own input path: the browser's mouse
events through SDL to the game), reloads, and finds stage 2 waiting in the store. At each step the
page's picture is compared with the desktop build's frame of the same moment (tests/web/*.script),
tolerantly: scaling and font hinting differ a little, another screen differs a lot.
Prints the cold-load times it saw. Exit 0 when every step passed."""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "web"))
from chromium import Browser, BrowserError  # noqa: E402

WIDTH, HEIGHT = 540, 960
# Mean difference per colour channel (0-255) under which the page shows the desktop's frame.
SAME_FRAME = 8.0
STEP_SECONDS = 40.0
# A button tap that changes nothing is tried again after this long, this many times in all.
RETAP_SECONDS = 3.0
TAP_ATTEMPTS = 5
# The buttons tapped, found in the desktop's dumps (their centres in the 540x960 picture, which
# is the page's too), and the one tile that joins stage 1's road (row 3, column 2).
PLAY_BUTTON = ("menu.json", "MainScene/Canvas/ButtonGroup/PlayButton")
TUTORIAL_CLOSE = ("tutorial.json", "GameScene/Canvas/TutorialParentPanel/TutorialPanel/CloseButton")
STAGE1_JOIN_CELL = (270, 470)

# Draws the page's canvas and a reference picture at the same size and returns their mean
# difference per channel.
COMPARE_JS = """
(async (url) => {
  const image = new Image();
  image.src = url;
  await image.decode();
  const draw = (source) => {
    const c = document.createElement("canvas");
    c.width = %d; c.height = %d;
    const g = c.getContext("2d");
    g.drawImage(source, 0, 0, c.width, c.height);
    return g.getImageData(0, 0, c.width, c.height).data;
  };
  const a = draw(Module.canvas), b = draw(image);
  let sum = 0;
  for (let i = 0; i < a.length; i += 4)
    sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
  return sum / (a.length / 4 * 3);
})(%%s)
""" % (WIDTH, HEIGHT)


class StepFailed(Exception):
    pass


def desktop_frames(game, folder):
    """Runs the desktop game over the two reference scripts; returns {name: PNG data URL}."""
    data = os.path.join(folder, "data")
    for script in ("desktop_stage1.script", "desktop_stage2.script"):
        run = subprocess.run([game, "--headless", "--offline", "--seed", "1", "--data-dir", data,
                              "--script", os.path.join(HERE, script)],
                             cwd=folder, capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise StepFailed(f"the desktop game failed {script}:\n{run.stdout}{run.stderr}")
    frames = {}
    for name in ("menu", "tutorial", "board1", "success", "board2"):
        with open(os.path.join(folder, name + ".png"), "rb") as f:
            frames[name] = "'data:image/png;base64," + base64.b64encode(f.read()).decode() + "'"
    return frames


class PageRun:
    def __init__(self, browser, frames, shots):
        self.browser, self.frames, self.shots = browser, frames, shots

    def difference(self, name):
        try:
            return self.browser.evaluate(COMPARE_JS % self.frames[name], wait=True)
        except BrowserError:
            return None  # the module or its canvas is not there yet

    def tap_away(self, point, name):
        """Taps a button on the frame NAME until the page leaves that frame: a button can still be
        fading in (or waiting out its delay) when its frame first looks finished, and a player
        taps again."""
        for _ in range(TAP_ATTEMPTS):
            self.browser.tap(*point)
            deadline = time.monotonic() + RETAP_SECONDS
            while time.monotonic() < deadline:
                diff = self.difference(name)
                if diff is not None and diff > 2 * SAME_FRAME:
                    return
                time.sleep(0.1)
        self.save_screenshot(f"stuck-{name}")
        raise StepFailed(f"{TAP_ATTEMPTS} taps at {point} left the page on the {name} frame")

    def wait_for(self, name, unlike=None, seconds=None):
        """Waits until the page shows the desktop frame NAME (and, if named, is clearly nearer it
        than the frame UNLIKE); returns the seconds it took."""
        seconds = seconds or STEP_SECONDS
        start = time.monotonic()
        best = None
        while time.monotonic() - start < seconds:
            diff = self.difference(name)
            if diff is not None:
                best = diff if best is None else min(best, diff)
                if diff <= SAME_FRAME and (unlike is None or self.difference(unlike) > 3 * diff + 1):
                    print(f"  page shows the desktop's {name} frame (difference {diff:.2f})", flush=True)
                    return time.monotonic() - start
            time.sleep(0.2)
        self.save_screenshot(f"failed-{name}")
        raise StepFailed(f"the page never showed the desktop's {name} frame in {seconds:.0f} s "
                         f"(closest difference {best}; screenshot in {self.shots})")

    def save_screenshot(self, name):
        data = self.browser.page("Page.captureScreenshot", format="png")["data"]
        with open(os.path.join(self.shots, name + ".png"), "wb") as f:
            f.write(base64.b64decode(data))

    def wait_store_written(self):
        """Waits until every copy of the data folder to IndexedDB has finished."""
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            if self.browser.evaluate("Module.roadmendSyncIdle && Module.roadmendSyncIdle()"):
                return
            time.sleep(0.2)
        raise StepFailed("the store's copy to IndexedDB never finished")


def button_centre(folder, button):
    """The screen centre of a button in one of the desktop's dumps."""
    dump_name, path = button
    try:
        with open(os.path.join(folder, dump_name), encoding="utf-8") as f:
            x, y = json.load(f)["buttons"][path]["screenCentre"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        raise StepFailed(f"{dump_name} does not say where {path} is: {error!r}")
    if not (0 <= x < WIDTH and 0 <= y < HEIGHT):
        raise StepFailed(f"{path} is off the picture at {x}, {y} in {dump_name}")
    return x, y


def serve(folder):
    server = subprocess.Popen([sys.executable, os.path.join(REPO, "tools", "web", "serve.py"), folder,
                               "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        raise StepFailed(f"serve.py did not start: {line!r}")
    return server, line.split()[-1]


def play(page_url, frames, dumps, shots, echo):
    play_button = button_centre(dumps, PLAY_BUTTON)
    tutorial_close = button_centre(dumps, TUTORIAL_CLOSE)
    with Browser(WIDTH, HEIGHT, echo=echo) as browser:
        run = PageRun(browser, frames, shots)
        start = time.monotonic()
        browser.navigate(page_url)
        menu_seconds = run.wait_for("menu")
        load_seconds = time.monotonic() - start
        tap_time = time.monotonic()
        run.tap_away(play_button, "menu")
        run.wait_for("tutorial")
        stage_seconds = time.monotonic() - tap_time
        run.tap_away(tutorial_close, "tutorial")
        run.wait_for("board1")
        browser.tap(*STAGE1_JOIN_CELL)
        run.wait_for("success")
        run.save_screenshot("stage1-cleared")
        run.wait_store_written()

        browser.page("Page.reload", ignoreCache=True)
        run.wait_for("menu")
        run.tap_away(play_button, "menu")
        run.wait_for("board2", unlike="board1")
        run.save_screenshot("stage2-after-reload")
        errors = [line for line in browser.console if "page exception" in line or "[Error]" in line]
        if errors:
            raise StepFailed("the page reported errors:\n  " + "\n  ".join(errors))
        print(f"  cold load to the main menu: {load_seconds:.2f} s (first frame match after {menu_seconds:.2f} s); "
              f"Play to stage 1 on screen (its intro included): {stage_seconds:.2f} s", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", default=os.path.join(REPO, "build", "web", "bin"),
                        help="the built page's folder (default build/web/bin)")
    parser.add_argument("--game", default=os.path.join(REPO, "build", "release", "bin", "roadmend"),
                        help="the desktop game that draws the reference frames")
    parser.add_argument("--shots", help="keep the screenshots here (default: a temporary folder)")
    parser.add_argument("--echo", action="store_true", help="print the page's console lines")
    args = parser.parse_args()
    for path in (os.path.join(args.page, "roadmend.html"), args.game):
        if not os.path.exists(path):
            sys.exit(f"browser test: {path} is missing (build it first: ./run web --build-only)")
    work = tempfile.mkdtemp(prefix="roadmend-browser-test-")
    shots = args.shots or work
    os.makedirs(shots, exist_ok=True)
    server = None
    try:
        frames = desktop_frames(args.game, work)
        server, url = serve(args.page)
        print(f"browser test: {url}", flush=True)
        play(url, frames, work, shots, args.echo)
    except (StepFailed, BrowserError, subprocess.TimeoutExpired) as failure:
        print(f"browser test FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if server:
            server.kill()
            server.wait()
    if not args.shots:
        shutil.rmtree(work, ignore_errors=True)  # kept after a failure: its screenshots
    print("browser test passed: stage 1 cleared in the page, stage 2 kept across a reload")
    return 0


if __name__ == "__main__":
    sys.exit(main())
