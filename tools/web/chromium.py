"""Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe: JSON messages ended by
a NUL byte on file descriptors 3 and 4), so no WebSocket client is needed. One page per Browser."""
import json
import os
import shutil
import subprocess
import tempfile
import time

CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--remote-debugging-pipe"]


class BrowserError(RuntimeError):
    pass


class Browser:
    """Starts Chromium with a fresh profile and opens one page; `console` collects the page's
    console lines and uncaught exceptions, in order."""

    def __init__(self, width, height, echo=False):
        self.profile = tempfile.mkdtemp(prefix="roadmend-chromium-")
        self.echo = echo
        self.console = []
        command = ["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={self.profile}",
                   f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")  # Chromium refuses to run its sandbox as root.
        command.append("about:blank")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        # The child's descriptors 3 and 4 become the pipe's ends (kept open: they are passed).
        def wire_pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self._stderr = open(os.path.join(self.profile, "stderr.log"), "wb")
        self.process = subprocess.Popen(command, pass_fds=(3, 4, to_browser_read, from_browser_write),
                                        preexec_fn=wire_pipes, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.page("Runtime.enable")
        self.page("Page.enable")
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def close(self):
        # A terminated Chromium ends its helper processes itself, so the profile can go with it.
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self._stderr.close()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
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

    def _read(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise BrowserError("Chromium closed its pipe (see " + self.profile + "/stderr.log)")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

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
        if self.echo:
            print("  page:", line, flush=True)
