#!/usr/bin/env python3
"""The browser build end to end: headless Chromium loads the page from tools/web/serve.py on
127.0.0.1, clears stage 1 with mouse and touch events (the page's own input path: the browser's
events through SDL to the game), reloads, and finds stage 2 waiting in the store. A touch must
count as one tap: the menu's settings button, which opens its panel on one tap and closes it on the
next, is touched, and the panel has to open and stay open. At each step the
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
# Mean difference per colour channel (0-255) under which the page shows the desktop's frame: the
# page scales its pictures and hints its fonts a little differently (matches measure 0.1-8), while
# another screen differs by 60 and more.
SAME_FRAME = 8.0
# Two frames of one screen (the menu with and without its settings panel, stage 1's board and
# stage 2's) differ in a part of the picture only, so the page is told between them where their
# desktop frames differ: in the box around the pixels whose channels differ by more than this in
# sum (the desktop draws both the same way, so any such pixel is a real change).
CHANGED_PIXEL = 96
STEP_SECONDS = 40.0
# A tap counted twice would close the settings panel again within its closing animation (0.18 s):
# the panel must still be open this long after it first shows.
HOLD_SECONDS = 1.5
# A button tap that changes nothing is tried again after this long, this many times in all.
RETAP_SECONDS = 3.0
TAP_ATTEMPTS = 5
# The buttons tapped, found in the desktop's dumps (their centres in the 540x960 picture, which
# is the page's too), and the one tile that joins stage 1's road (row 3, column 2).
PLAY_BUTTON = ("menu.json", "MainScene/Canvas/ButtonGroup/PlayButton")
SETTING_BUTTON = ("menu.json", "MainScene/Canvas/ButtonGroup/SettingButton")
TUTORIAL_CLOSE = ("tutorial.json", "GameScene/Canvas/TutorialParentPanel/TutorialPanel/CloseButton")
STAGE1_JOIN_CELL = (270, 470)
FRAME_NAMES = ("menu", "settings", "tutorial", "board1", "success", "board2")

# The page's side of the comparison: the desktop's frames decoded once per page load, then the
# page's canvas compared with them, all at the same size.
FRAMES_JS = """
window.roadmendFrames = window.roadmendFrames || (function () {
  const W = %d, H = %d, frames = {};
  const pixels = (source) => {
    const c = document.createElement("canvas");
    c.width = W; c.height = H;
    const g = c.getContext("2d", {willReadFrequently: true});
    g.drawImage(source, 0, 0, W, H);
    return g.getImageData(0, 0, W, H).data;
  };
  const gap = (a, b, i) => Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
  const mean = (a, b, [x0, y0, x1, y1]) => {
    let sum = 0;
    for (let y = y0; y < y1; ++y)
      for (let i = (y * W + x0) * 4, end = (y * W + x1) * 4; i < end; i += 4) sum += gap(a, b, i);
    return sum / ((x1 - x0) * (y1 - y0) * 3);
  };
  return {
    async add(name, url) {
      const image = new Image();
      image.src = url;
      await image.decode();
      frames[name] = pixels(image);
      return true;
    },
    count: () => Object.keys(frames).length,
    // The box [x0, y0, x1, y1) around the pixels where frames a and b differ by more than limit.
    box(a, b, limit) {
      let x0 = W, y0 = H, x1 = -1, y1 = -1;
      for (let y = 0; y < H; ++y)
        for (let x = 0; x < W; ++x)
          if (gap(frames[a], frames[b], (y * W + x) * 4) > limit) {
            x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
          }
      return x1 < 0 ? null : [x0, y0, x1 + 1, y1 + 1];
    },
    // The canvas's mean difference per channel from each named frame, over the box (default: all).
    differences: (names, box) => {
      const page = pixels(Module.canvas);
      return names.map((name) => mean(page, frames[name], box || [0, 0, W, H]));
    },
  };
})();
true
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
    for name in FRAME_NAMES:
        with open(os.path.join(folder, name + ".png"), "rb") as f:
            frames[name] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    return frames


class PageRun:
    def __init__(self, browser, frames, shots):
        self.browser, self.frames, self.shots = browser, frames, shots
        self.boxes = {}

    def _load_frames(self):
        """Gives the page the desktop's frames (again after a reload)."""
        if self.browser.evaluate("window.roadmendFrames ? roadmendFrames.count() : 0") == len(self.frames):
            return
        self.browser.evaluate(FRAMES_JS)
        for name, url in self.frames.items():
            self.browser.evaluate(f"roadmendFrames.add({json.dumps(name)}, {json.dumps(url)})", wait=True)

    def box(self, name, other):
        """Where the desktop's frames NAME and OTHER differ."""
        key = tuple(sorted((name, other)))
        if key not in self.boxes:
            self._load_frames()
            box = self.browser.evaluate(f"roadmendFrames.box({json.dumps(name)}, {json.dumps(other)}, {CHANGED_PIXEL})")
            if box is None:
                raise StepFailed(f"the desktop's {name} and {other} frames are the same picture")
            self.boxes[key] = box
        return self.boxes[key]

    def differences(self, names, box=None):
        """The page's differences from the named desktop frames, or None while the page has no
        canvas yet."""
        try:
            self._load_frames()
            return self.browser.evaluate(f"roadmendFrames.differences({json.dumps(names)}, {json.dumps(box)})")
        except BrowserError:
            return None  # the module or its canvas is not there yet

    def difference(self, name):
        diffs = self.differences([name])
        return diffs and diffs[0]

    def nearer(self, name, other):
        """The page's differences from NAME and from OTHER where those two frames differ."""
        return self.differences([name, other], self.box(name, other)) or (None, None)

    def tap_away(self, point, name, towards=None, touch=False, retap_seconds=RETAP_SECONDS,
                 attempts=TAP_ATTEMPTS):
        """Taps a button on the frame NAME (with a finger when TOUCH, else the mouse) until the page
        leaves that frame (when TOWARDS is named: until it is nearer TOWARDS): a button can still
        be fading in (or waiting out its delay) when its frame first looks finished, and a player
        taps again, after RETAP_SECONDS, ATTEMPTS taps in all. Returns when the tap that worked
        was sent."""
        tap = self.browser.touch_tap if touch else self.browser.tap
        for _ in range(attempts):
            tapped = time.monotonic()
            tap(*point)
            deadline = time.monotonic() + retap_seconds
            while time.monotonic() < deadline:
                if towards:
                    here, there = self.nearer(name, towards)
                    if here is not None and there < here:
                        return tapped
                else:
                    diff = self.difference(name)
                    if diff is not None and diff > 2 * SAME_FRAME:
                        return tapped
                time.sleep(0.1)
        self.save_screenshot(f"stuck-{name}")
        raise StepFailed(f"{attempts} taps at {point} left the page on the {name} frame")

    def wait_for(self, name, unlike=None, seconds=None, quiet=False):
        """Waits until the page shows the desktop frame NAME (and, if named, is clearly nearer it
        than the frame UNLIKE where those two differ); returns the seconds it took."""
        seconds = seconds or STEP_SECONDS
        start = time.monotonic()
        best = None
        while time.monotonic() - start < seconds:
            diff = self.difference(name)
            if diff is not None:
                best = diff if best is None else min(best, diff)
                if diff <= SAME_FRAME and (unlike is None or self.clearly_nearer(name, unlike)):
                    if not quiet:
                        print(f"  page shows the desktop's {name} frame (difference {diff:.2f})", flush=True)
                    return time.monotonic() - start
            time.sleep(0.2)
        self.save_screenshot(f"failed-{name}")
        raise StepFailed(f"the page never showed the desktop's {name} frame in {seconds:.0f} s "
                         f"(closest difference {best}; screenshot in {self.shots})")

    def clearly_nearer(self, name, other):
        here, there = self.nearer(name, other)
        return here is not None and there > 3 * here + 1

    def stays_on(self, name, other, seconds):
        """Requires the page to stay nearer the desktop frame NAME than OTHER for SECONDS."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            here, there = self.nearer(name, other)
            if here is None or there <= here:
                self.save_screenshot(f"left-{name}")
                raise StepFailed(f"the page went from the desktop's {name} frame back towards {other} "
                                 f"(differences {here} and {there}) within {seconds} s; screenshot in "
                                 f"{self.shots}")
            time.sleep(0.1)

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
    setting_button = button_centre(dumps, SETTING_BUTTON)
    tutorial_close = button_centre(dumps, TUTORIAL_CLOSE)
    with Browser(WIDTH, HEIGHT, echo=echo) as browser:
        run = PageRun(browser, frames, shots)
        start = time.monotonic()
        browser.navigate(page_url)
        menu_seconds = run.wait_for("menu")
        load_seconds = time.monotonic() - start
        # Touch: one tap opens the settings panel and the next closes it.
        run.tap_away(setting_button, "menu", towards="settings", touch=True)
        run.wait_for("settings", unlike="menu")
        run.stays_on("settings", "menu", HOLD_SECONDS)
        run.tap_away(setting_button, "settings", towards="menu", touch=True)
        run.wait_for("menu", unlike="settings")
        # The mouse opens stage 1 and closes its tutorial; a finger turns the tile.
        tap_time = run.tap_away(play_button, "menu")
        run.wait_for("tutorial")
        stage_seconds = time.monotonic() - tap_time
        run.tap_away(tutorial_close, "tutorial")
        run.wait_for("board1")
        browser.touch_tap(*STAGE1_JOIN_CELL)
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
              f"PLAY to stage 1's tutorial (the stage intro, its countdown and the car's start "
              f"included): {stage_seconds:.2f} s", flush=True)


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
    passed = False
    try:
        frames = desktop_frames(args.game, work)
        server, url = serve(args.page)
        print(f"browser test: {url}", flush=True)
        play(url, frames, work, shots, args.echo)
        passed = True
    except (StepFailed, BrowserError, subprocess.TimeoutExpired) as failure:
        print(f"browser test FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if server:
            server.kill()
            server.wait()
        # A failed run keeps its screenshots (in WORK unless --shots names a folder).
        if passed or args.shots:
            shutil.rmtree(work, ignore_errors=True)
    print("browser test passed: stage 1 cleared in the page, stage 2 kept across a reload")
    return 0


if __name__ == "__main__":
    sys.exit(main())
