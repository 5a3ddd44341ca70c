"""Orca reading the page in a headful Chromium on an accessibility bus, the game
played by keyboard through XTest on the test's own Xvfb: what a blind player
hears at every Tab, every turn, the win's box and after it."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import cdp
from cdp import wait_for
from game import READ_BOX, READ_BUTTONS, upright
from served import SITE, Server

# The desktop's Orca harness; game has put the solver's folder on the path.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "a11y"))
from masks import solve  # noqa: E402
from orca_session import OrcaSession  # noqa: E402
from own_display import OwnDisplay  # noqa: E402

NEW_GAME = 9  # after the tiles in the tab order


class HeadfulBrowser(cdp.Browser):
    """Chromium in a window on `environment`'s display and accessibility bus,
    showing `url` alone: no browser chrome for Orca to read."""

    def __init__(self, url, environment):
        self.profile = tempfile.mkdtemp(prefix="zumbel-chromium-")
        # Its "Translate this page?" bubble comes on the bus as an alert.
        os.makedirs(os.path.join(self.profile, "Default"))
        with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
            json.dump({"translate": {"enabled": False}}, f)
        flags = [
            # Without it, an infobar about the sandbox flag is an alert too.
            "--test-type",
            "--force-renderer-accessibility",
            "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--mute-audio",
            "--window-position=0,0",
            "--window-size=415,315",
            f"--app={url}",
        ]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.process = subprocess.Popen(
            ["chromium", *flags],
            # Without it Chromium never comes on the bus, whatever the flag says.
            env={**environment, "ACCESSIBILITY_ENABLED": "1", "GSETTINGS_BACKEND": "memory"},
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.socket = None
        try:
            self._connect()
        except BaseException:
            self.close()
            raise
        self.next_id = 1
        self.events = []


def place(tile):
    """Where a tile's description says it stands, from its centre on the page."""
    row = round((tile["top"] + tile["height"] / 2 - 52.5) / 88) + 1
    column = round((tile["left"] + tile["width"] / 2 - 77.5) / 88) + 1
    return f"{row}. sor, {column}. oszlop"


def description(tile):
    return ("álló" if tile["height"] > tile["width"] else "fekvő") + ", " + place(tile)


class OrcaReadsThePage(unittest.TestCase):
    def setUp(self):
        if not os.path.isfile(os.path.join(SITE, "index.html")):
            self.fail(f"the site is not built in {SITE}: scripts/build-web makes it")
        self.display = OwnDisplay()
        self.addCleanup(self.display.close)
        self.orca = OrcaSession(self.display.name, cdp.BOUND)
        self.addCleanup(self.orca.close)
        self.orca.listens("Object:StateChanged:Focused", "Window:Activate:")
        self.server = Server()
        self.addCleanup(self.server.stop)
        self.browser = HeadfulBrowser(self.server.origin + "/", self.orca.environment)
        self.addCleanup(self.browser.close)
        window = wait_for("Chromium's window on the test's display", lambda: next(
            (w for w, width, _ in self.display.shown_windows() if width >= 300), None))
        # As a window manager gives a new window the keyboard.
        self.display.focus(window)
        wait_for("the ten buttons", lambda: len(self.buttons()) == 10)
        # Orca reads a page through as it loads, and the locus of its focus goes
        # with the reading: a key pressed meanwhile leaves it naming another
        # button than the focused one.
        self.orca.hear(0, ["Finished loading"], "as the page loaded")
        # Orca 43 and 48 log the first, 51 the second.
        self.orca.logs(["WEB: textLines complete.", "SAY ALL PRESENTER: Stopped Say All."],
                       "at the end of reading the page")
        self.focused = None
        self.closing = None  # how the next box is closed: Return, Escape or OK

    def buttons(self):
        return self.browser.read(READ_BUTTONS) or []

    def box(self):
        return self.browser.read(READ_BOX)

    def expect_named(self, since, button):
        """Orca names the button the focus is on: a tile by its description."""
        buttons = self.buttons()
        words = ["Új játék"] if button == NEW_GAME else [description(buttons[button])]
        self.orca.hear(since, [*words, self.orca.push_button], f"for button {button + 1}")

    def tab_to(self, button):
        """Tabs (or Shift+Tabs) to `button`, hearing each one the focus reaches."""
        while self.focused != button:
            back = self.focused is not None and button < self.focused
            since = len(self.orca.said())
            self.display.press("Tab", shift=back)
            self.focused = 0 if self.focused is None else self.focused + (-1 if back else 1)
            wait_for(f"the focus on button {self.focused + 1}",
                     lambda: self.buttons()[self.focused]["focused"])
            self.expect_named(since, self.focused)

    def press(self, tile):
        """Presses `tile` with Space; returns the tiles it turned, or None if it won."""
        self.tab_to(tile)
        before = self.buttons()
        since = len(self.orca.said())
        self.display.press("space")
        # Every tile turns at least one; the box, if the press won, opens in the
        # same task as the turns.
        wait_for(f"the press on tile {tile + 1} to turn a tile",
                 lambda: upright(self.buttons()[:9]) != upright(before[:9]))
        box = self.box()
        if box:
            self.hear_the_box(since, tile, box)
            return None
        after = self.buttons()
        if upright(after[tile:tile + 1]) != upright(before[tile:tile + 1]):
            self.orca.hear(since, [description(after[tile])], f"as tile {tile + 1} turned")
        return upright(before[:9]) ^ upright(after[:9])

    def hear_the_box(self, since, tile, box):
        self.assertEqual((box["title"], box["text"], box["focused"]), ("zumbel", "Nyertél!", "OK"))
        self.orca.hear(since, ["Nyertél!", "OK", self.orca.push_button],
                       "as the win's box opened")
        way = self.closing
        since = len(self.orca.said())
        # OK by keyboard: Space presses the focused button.
        self.display.press("space" if way == "OK" else way)
        wait_for(f"the win's box to close by {way}", lambda: self.box() is None)
        wait_for(f"the focus back on tile {tile + 1}", lambda: self.buttons()[tile]["focused"])
        wait_for("the new game's nine flat tiles",
                 lambda: upright(self.buttons()[:9]) == 0)
        self.orca.hear(since, [description(self.buttons()[tile]), self.orca.push_button],
                       f"for tile {tile + 1} after the box closed by {way}")
        self.tab_to(tile + 1)

    def play_to_a_win(self):
        """Learns every tile's mask from its presses, then presses a set that
        stands all nine up; a deal that cannot be won from there is dealt again."""
        while True:
            masks = []
            for tile in range(9):
                turned = self.press(tile)
                if turned is None:
                    return
                masks.append(turned)
            presses = solve(masks, 0x1FF ^ upright(self.buttons()[:9]))
            if presses is None:
                self.tab_to(NEW_GAME)
                self.display.press("space")
                wait_for("the new game's nine flat tiles", lambda: upright(self.buttons()[:9]) == 0)
                continue
            for tile in range(9):
                if presses & (1 << tile) and self.press(tile) is None:
                    return

    def test_every_tab_turn_and_the_win_box_closed_every_way(self):
        try:
            for self.closing in ("Return", "Escape", "OK"):
                self.play_to_a_win()
        finally:
            print("What Orca said:\n" + self.orca.transcript())


if __name__ == "__main__":
    unittest.main()
