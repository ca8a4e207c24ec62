#!/usr/bin/env python3
"""How soon the browser build lets a player turn stage 1's tiles after a cold load on loopback
(a fresh browser profile, the server sending no-store), split into loading and the game's own
animation. One run:
  1. navigate; the menu's first frame is the page's own log line, stamped by the browser;
  2. PLAY is tapped as soon as the menu shows; the game scene is drawn when the page leaves the
     menu's frame (loading ends here);
  3. two taps skip the stage intro and its countdown, as a player in a hurry does; the car plays
     its start animation, then the turning tutorial opens, and its close button comes 2 s later;
  4. the close button is tapped every 0.25 s until it takes the tap: from then on stage 1 turns
     tiles.
Times from the page's frames are as fine as the frame comparison (about 0.1-0.3 s). Needs the built
page (./run web --build-only) and the desktop game, whose frames the page is compared with.
Prints each run and the medians; exit 0 when every run got through."""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "web"))
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
from chromium import Browser, BrowserError  # noqa: E402
import browser_test as page_test  # noqa: E402

MENU_LINE = "Main menu first drawn"
# Where the intro is tapped away: above the board, on no button.
INTRO_TAP = (270, 40)
CLOSE_RETAP_SECONDS = 0.25


def menu_drawn_seconds(browser):
    """Seconds from the navigation's start to the page's log line of the menu's first frame."""
    origin = browser.evaluate("performance.timeOrigin")
    for line, stamp in zip(browser.console, browser.console_times):
        if MENU_LINE in line and stamp is not None:
            return (stamp - origin) / 1000
    return None


def one_run(url, frames, dumps, shots):
    play_button = page_test.button_centre(dumps, page_test.PLAY_BUTTON)
    close_button = page_test.button_centre(dumps, page_test.TUTORIAL_CLOSE)
    with Browser(page_test.WIDTH, page_test.HEIGHT) as browser:
        run = page_test.PageRun(browser, frames, shots)
        start = time.monotonic()
        browser.navigate(url)
        run.wait_for("menu", quiet=True)
        menu_seen = time.monotonic() - start
        played = run.tap_away(play_button, "menu", retap_seconds=1.0, attempts=10) - start
        scene = time.monotonic() - start
        browser.touch_tap(*INTRO_TAP)
        time.sleep(0.3)
        browser.touch_tap(*INTRO_TAP)
        run.wait_for("tutorial", quiet=True)
        tutorial = time.monotonic() - start
        playable = run.tap_away(close_button, "tutorial", retap_seconds=CLOSE_RETAP_SECONDS,
                                attempts=int(20 / CLOSE_RETAP_SECONDS)) - start
        return {"menu drawn": menu_drawn_seconds(browser), "menu seen": menu_seen, "PLAY": played,
                "game scene": scene, "tutorial": tutorial, "stage 1 takes taps": playable}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3, help="cold loads to measure (default 3)")
    parser.add_argument("--page", default=os.path.join(REPO, "build", "web", "bin"))
    parser.add_argument("--game", default=os.path.join(REPO, "build", "release", "bin", "roadmend"))
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    for path in (os.path.join(args.page, "roadmend.html"), args.game):
        if not os.path.exists(path):
            sys.exit(f"first_stage: {path} is missing (build it first: ./run web --build-only)")
    work = tempfile.mkdtemp(prefix="roadmend-first-stage-")
    server = None
    runs = []
    try:
        frames = page_test.desktop_frames(args.game, work)
        server, url = page_test.serve(args.page)
        for n in range(args.runs):
            times = one_run(url, frames, work, work)
            runs.append(times)
            print(f"run {n + 1}: " + ", ".join(f"{k} {v:.2f} s" for k, v in times.items() if v is not None),
                  flush=True)
    except (page_test.StepFailed, BrowserError) as failure:
        print(f"first_stage FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if server:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    median = {k: statistics.median(r[k] for r in runs) for k in runs[0] if runs[0][k] is not None}
    loading = median["game scene"] - median["PLAY"] + median.get("menu drawn", median["menu seen"])
    animation = median["stage 1 takes taps"] - median["game scene"]
    print(f"median of {len(runs)}: navigation to stage 1 taking taps {median['stage 1 takes taps']:.2f} s; "
          f"loading {loading:.2f} s (menu drawn {median.get('menu drawn', float('nan')):.2f} s, PLAY to the "
          f"game scene {median['game scene'] - median['PLAY']:.2f} s); the game's own intro, start and "
          f"tutorial with the intro skipped {animation:.2f} s; waiting on the page's frames "
          f"{median['PLAY'] - median.get('menu drawn', median['menu seen']):.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
