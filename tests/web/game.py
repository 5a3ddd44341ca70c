"""The game in a browser tab, as a player and an onlooker see it."""
import sys
import unittest
from pathlib import Path

from cdp import Browser, wait_for

# The solver the players from outside share; no bytecode left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from masks import solve  # noqa: E402
from served import Server

# Counts the tones the page starts, with the time of each and the state of the
# sound then; it only watches, it does not change what the page does.
WATCH_BEEPS = """
(function() {
  var beeps = [];
  Object.defineProperty(window, 'zumbelTestBeeps', {value: beeps});
  var start = AudioScheduledSourceNode.prototype.start;
  AudioScheduledSourceNode.prototype.start = function() {
    beeps.push({time: performance.now(), state: this.context.state});
    return start.apply(this, arguments);
  };
})();
"""

# Every button of the window, in page order, with its box in CSS pixels of the page
# and in the client area, and what it says of itself.
READ_BUTTONS = """
(function() {
  var client = document.querySelector('.client');
  if (!client) return null;
  var origin = client.getBoundingClientRect();
  return Array.from(client.querySelectorAll('button')).map(function(b) {
    var r = b.getBoundingClientRect();
    return {caption: b.textContent, x: r.left + scrollX, y: r.top + scrollY,
            left: Math.round(r.left - origin.left), top: Math.round(r.top - origin.top),
            width: Math.round(r.width), height: Math.round(r.height),
            description: b.getAttribute('aria-description'),
            focused: document.activeElement === b};
  });
})()
"""

READ_BOX = """
(function() {
  var box = document.querySelector('dialog');
  if (!box || !box.open) return null;
  return {title: box.querySelector('h2').textContent, text: box.querySelector('p').textContent,
          focused: document.activeElement ? document.activeElement.textContent : null,
          ok: (function() { var r = box.querySelector('button').getBoundingClientRect();
                            return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })(),
          edge: (function() { var r = box.getBoundingClientRect();
                              return {x: r.left + 4, y: r.bottom - 4}; })()};
})()
"""

DESIGNED = [  # Button1 … Button9, BtUj: left, top in the client area
    (40, 40), (216, 40), (40, 128), (216, 128), (128, 40), (128, 128), (40, 216), (128, 216),
    (216, 216), (312, 128)]
CAPTION_HEIGHT = 28


class Game:
    """A page of the game in a browser of its own, served by a server of its own."""

    def __init__(self, width=415, height=315, mobile=False, flags=(), server=None):
        self.server = server or Server()
        self.browser = None
        try:
            self.browser = Browser(flags)
            b = self.browser
            for domain in ("Page", "Runtime", "Log", "Network"):
                b.send(f"{domain}.enable")
            b.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_BEEPS)
            self.resize(width, height, mobile)
            if mobile:
                b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
            self.load()
        except BaseException:
            # No one else holds this game yet to close it.
            self.close()
            raise

    def close(self):
        try:
            if self.browser is not None:
                self.browser.close()
        finally:
            if self.server.running:
                self.server.stop()

    def resize(self, width, height, mobile=False):
        self.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=1, mobile=mobile)

    def load(self, reload=False):
        b = self.browser
        b.events.clear()
        if reload:
            b.send("Page.reload")
        else:
            b.send("Page.navigate", url=self.server.origin + "/")
        b.wait_event("Page.loadEventFired", "the page to load")
        self.wait_buttons("the ten buttons", lambda bs: len(bs) == 10)

    def buttons(self):
        return self.browser.read(READ_BUTTONS) or []

    def tiles(self):
        return self.buttons()[:9]

    def wait_buttons(self, what, check):
        return wait_for(what, lambda: (lambda bs: bs if bs and check(bs) else None)(
            self.buttons()))

    def box(self):
        return self.browser.read(READ_BOX)

    def wait_box(self, open_):
        return wait_for("the win's box to " + ("open" if open_ else "close"),
                        lambda: (self.box() or False) if open_ else self.box() is None)

    def beeps(self):
        return self.browser.read("zumbelTestBeeps")

    def press(self, index):
        """Clicks the centre of button `index` (0 … 8 the tiles, 9 BtUj)."""
        b = self.buttons()[index]
        self.browser.click(b["x"] + b["width"] / 2, b["y"] + b["height"] / 2)

    def focused(self):
        return next((i for i, b in enumerate(self.buttons()) if b["focused"]), None)


def upright(tiles):
    """The set of upright tiles as a mask, bit i for Button i + 1."""
    return sum(1 << i for i, t in enumerate(tiles) if t["height"] > t["width"])



def play_to_win(game):
    """Plays until the win's box is open: learns every tile's mask from its
    presses, then presses a set that stands all nine up. Returns the number of
    beeps made before the winning press."""
    while True:
        masks = []
        for tile in range(9):
            before = upright(game.tiles())
            beeps = len(game.beeps())
            game.press(tile)
            if game.box():
                return beeps
            wait_for("the press's beep", lambda: len(game.beeps()) > beeps)
            masks.append(before ^ upright(game.tiles()))
        presses = solve(masks, 0x1FF ^ upright(game.tiles()))
        if presses is None:  # this deal cannot be won from here: a new one
            beeps = len(game.beeps())
            game.press(9)
            wait_for("the new game's beep", lambda: len(game.beeps()) > beeps)
            continue
        for tile in range(9):
            if presses & (1 << tile):
                beeps = len(game.beeps())
                game.press(tile)
                if game.box():
                    return beeps
                wait_for("the press's beep", lambda: len(game.beeps()) > beeps)


class GameTest(unittest.TestCase):
    """One game page for each test."""

    page = {}

    def setUp(self):
        self.game = Game(**self.page)
        self.addCleanup(self.game.close)
