"""Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe: JSON messages ended by
a NUL byte on file descriptors 3 and 4), so no WebSocket client is needed. One page per Browser."""
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  # Containers often give /dev/shm only a few megabytes; the renderer then dies.
                  "--disable-dev-shm-usage", "--remote-debugging-pipe"]
# The longest wait for one answer from Chromium: a page whose main thread never comes back.
ANSWER_SECONDS = 60


class BrowserError(RuntimeError):
    pass


class Browser:
    """Starts Chromium with a fresh profile and opens one page; `console` collects the page's
    console lines and uncaught exceptions, in order."""

    def __init__(self, width, height, echo=False):
        self.echo = echo
        self.console = []
        self.console_times = []  # when each console line came, in ms since the epoch
        # Chromium refuses to run its sandbox as root; elsewhere it needs user namespaces, which
        # some containers lack: the page is this checkout's own build on loopback, so it then runs
        # without, and says so.
        sandbox = os.geteuid() != 0
        try:
            self._start(width, height, sandbox)
        except BrowserError as error:
            if not sandbox or "sandbox" not in str(error).lower():
                raise
            print("chromium: no usable sandbox on this machine; running the page without it",
                  file=sys.stderr, flush=True)
            self._start(width, height, False)

    def _start(self, width, height, sandbox):
        self.profile = tempfile.mkdtemp(prefix="roadmend-chromium-")
        command = ["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={self.profile}",
                   f"--window-size={width},{height}"]
        if not sandbox:
            command.append("--no-sandbox")
        command.append("about:blank")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        # The child's descriptors 3 and 4 become the pipe's ends (kept open: they are passed).
        def wire_pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self._stderr = open(os.path.join(self.profile, "stderr.log"), "wb")
        # What Chromium keeps beside the profile (its crash database, dconf's cache) goes into the
        # profile too, so nothing is left in the user's home.
        environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.profile, "config"),
                           XDG_CACHE_HOME=os.path.join(self.profile, "cache"))
        self.process = subprocess.Popen(command, pass_fds=(3, 4, to_browser_read, from_browser_write),
                                        preexec_fn=wire_pipes, start_new_session=True,
                                        env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        try:
            target = self.call("Target.createTarget", url="about:blank")["targetId"]
            self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
            self.page("Runtime.enable")
            self.page("Page.enable")
            self.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=False)
        except BrowserError:
            self.close()
            raise

    def close(self):
        """Ends Chromium and every helper process it started, then removes the profile: a helper
        still running would write into the profile after it was removed."""
        try:
            self._send("Browser.close", None, {})  # no answer awaited: a hung browser is killed
        except OSError:
            pass  # already gone: the group is ended below either way
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self._end_group()
        self._stderr.close()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _end_group(self):
        """Ends what is left of Chromium's process group (it has one of its own) and waits for it."""
        start = time.monotonic()
        # A helper that is only a zombie (a parent that never reaps) would stay forever.
        while time.monotonic() - start < 15:
            try:
                os.killpg(self.process.pid, signal.SIGTERM if time.monotonic() - start < 10 else signal.SIGKILL)
            except ProcessLookupError:
                return  # nobody left in the group
            time.sleep(0.1)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _send(self, method, session, params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def call(self, method, session=None, **params):
        self._send(method, session, params)
        while True:
            reply = self._read()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self._note_event(reply)

    def page(self, method, **params):
        return self.call(method, self.session, **params)

    def evaluate(self, expression, wait=False):
        """The value of a JavaScript expression in the page (awaited when it is a promise)."""
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            raise BrowserError(f"page script failed: {result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def tap(self, x, y):
        """A left click at a page point, pressed and released as a mouse would."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=0 if kind == "mouseReleased" else 1, clickCount=1)
            time.sleep(0.05)

    def touch_tap(self, x, y):
        """One finger put down at a page point and lifted, as a phone's touch screen reports it."""
        self.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        time.sleep(0.05)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.05)

    def _read(self):
        while b"\0" not in self._buffer:
            ready, _, _ = select.select([self._from_browser], [], [], ANSWER_SECONDS)
            if not ready:
                raise BrowserError(f"Chromium sent nothing for {ANSWER_SECONDS} s (a hung page?)")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise BrowserError("Chromium closed its pipe; the end of what it printed:\n" +
                                   self._stderr_tail())
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _stderr_tail(self, lines=20):
        self._stderr.flush()
        try:
            with open(self._stderr.name, "rb") as f:
                return b"".join(f.readlines()[-lines:]).decode(errors="replace")
        except OSError as error:
            return f"(its output could not be read: {error})"

    def _note_event(self, event):
        method = event.get("method")
        if method == "Runtime.consoleAPICalled":
            line = " ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"])
        elif method == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            line = "page exception: " + str(details.get("exception", {}).get("description", details.get("text")))
        else:
            return
        self.console.append(line)
        self.console_times.append(event["params"].get("timestamp"))
        if self.echo:
            print("  page:", line, flush=True)
