"""A test whose start fails still ends every process of the browser it started."""
import contextlib
import os
import subprocess
import unittest
import uuid
from unittest import mock

import cdp
from cdp import wait_for
from game import GameTest

MARK = "ZUMBEL_FAILED_START"


def live_with(mark):
    """The processes that have not ended whose environment holds `mark`."""
    live = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if f"{MARK}={mark}".encode() in environment:
            live.append(int(entry))
    return live


class FailedStart(unittest.TestCase):
    def start(self, page, patch):
        """Runs a game test whose start fails; returns its errors and the mark
        that its browser's processes carry."""
        # Every process of the browser inherits its environment, and with it this mark.
        mark = uuid.uuid4().hex
        popen = subprocess.Popen

        def marked(*args, env=None, **kwargs):
            return popen(*args, **kwargs, env={**(env or os.environ), MARK: mark})

        class Start(GameTest):
            def runTest(self):
                pass

        Start.page = page
        result = unittest.TestResult()
        with mock.patch.object(cdp.subprocess, "Popen", marked), \
                mock.patch(*patch(mark)) if patch else contextlib.nullcontext():
            Start().run(result)
        return result.errors, mark

    def test_the_browser_is_ended_when_the_start_fails(self):
        running = []

        def refused(mark):
            def connect(*args, **kwargs):
                running.extend(live_with(mark))
                raise ConnectionRefusedError("the test refuses the DevTools connection")
            return "websocket.create_connection", connect

        cases = [
            # what fails, the game's page, what is patched, the error
            ("the page's set-up", {"width": -1}, None, "Emulation.setDeviceMetricsOverride"),
            ("the DevTools connection", {}, refused, "refuses the DevTools connection"),
        ]
        for what, page, patch, error in cases:
            with self.subTest(failing=what):
                errors, mark = self.start(page, patch)
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(error, errors[0][1])
                wait_for(f"every process of the browser to end after {what} failed",
                         lambda: not live_with(mark))
        self.assertGreater(len(running), 1, "the browser and its helpers, seen by their mark")


if __name__ == "__main__":
    unittest.main()
