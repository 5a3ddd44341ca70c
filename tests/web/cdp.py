"""A headless Chromium of the tests' own, driven over the DevTools Protocol.

Input goes in through the protocol's Input domain only, as trusted events; the
page is read (its DOM, its accessibility tree, axe-core's audit of it), and
called into only to show what it refuses: a press from script behind the box, a
script its policy keeps out.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

import websocket

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
import waiting  # noqa: E402
from waiting import Timeout  # noqa: E402,F401  the tests catch it from here

# Long enough for a start-up on a loaded machine; a bound for a hang, not a timing goal.
BOUND = float(os.environ.get("ZUMBEL_WEB_BOUND", "30"))


def wait_for(what, check, bound=BOUND):
    """The shared wait, bounded by `BOUND` unless told."""
    return waiting.wait_for(what, check, bound)


class Browser:
    """One Chromium process with its own profile, and a session on its one tab."""

    def __init__(self, extra_flags=(), headless=True, environment=None, preferences=None):
        """Headless on about:blank unless told; a headful one shows what its
        flags say, on `environment`'s display. `preferences` go into the new
        profile before the start."""
        self.profile = tempfile.mkdtemp(prefix="zumbel-chromium-")
        if preferences:
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
                json.dump(preferences, f)
        flags = [
            "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--mute-audio",
            *extra_flags,
        ]
        if headless:
            flags = ["--headless=new", *flags, "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium refuses to run as root with one
        # A group of its own, so that every process of this browser can be ended.
        self.process = subprocess.Popen(
            ["chromium", *flags], env=environment, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.socket = None
        try:
            self._connect()
        except BaseException:
            self.close()
            raise
        self.next_id = 1
        self.events = []

    def _connect(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port_written():
            if self.process.poll() is not None:
                raise RuntimeError(f"Chromium ended at start with {self.process.returncode}")
            if not os.path.exists(port_file):
                return None
            with open(port_file) as f:
                lines = f.read().split()
            return len(lines) == 2 and int(lines[0])

        self.port = wait_for("Chromium to write its DevTools port", port_written)
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  suppress_origin=True, timeout=BOUND)

    def close(self):
        try:
            if self.socket is not None:
                self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=BOUND)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            # Its helpers outlive it when it is killed, or when it ends before them.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, **params):
        """Calls a protocol method and returns its result; events that come
        before the answer are kept in `events`."""
        call_id = self.next_id
        self.next_id += 1
        self.socket.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = self._receive(BOUND)
            if message is None:
                raise Timeout(f"waited {BOUND:.0f} s for the answer to {method}")
            if message.get("id") == call_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def pump(self):
        """Takes in every event already sent."""
        while self._receive(0.0) is not None:
            pass

    def _receive(self, timeout):
        self.socket.settimeout(timeout if timeout > 0 else 0.001)
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in message:
            self.events.append(message)
        return message

    def wait_event(self, method, what=None, predicate=lambda params: True):
        """Waits for an event (already received or not) and returns its params."""
        end = time.monotonic() + BOUND
        seen = 0
        while True:
            for event in self.events[seen:]:
                if event["method"] == method and predicate(event["params"]):
                    return event["params"]
            seen = len(self.events)
            if time.monotonic() > end:
                raise Timeout(f"waited {BOUND:.0f} s for {what or method}")
            self._receive(0.05)

    def read(self, expression):
        """The value of a read-only expression on the page, once it settles if a promise."""
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    # Trusted input.
    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def key(self, name):
        code, key_code, text = KEYS[name]
        self.send("Input.dispatchKeyEvent", type="rawKeyDown", key=name, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
        if text:
            self.send("Input.dispatchKeyEvent", type="char", key=name, code=code, text=text,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=name, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def tap(self, x, y):
        self.send("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x, "y": y}])
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


KEYS = {
    "Enter": ("Enter", 13, "\r"),
    " ": ("Space", 32, " "),
    "Escape": ("Escape", 27, ""),
    "Tab": ("Tab", 9, ""),
}
