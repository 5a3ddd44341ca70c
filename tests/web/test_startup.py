"""The first visit: a clean start, the designed window from the first frame on,
presses before the program runs, and no sound before the player's first gesture."""
import json
import threading
import unittest

from cdp import BOUND, Browser, wait_for
from game import CAPTION_HEIGHT, DESIGNED, READ_BUTTONS, WATCH_BEEPS, Game, GameTest, upright
from served import Quiet, Server

PROBLEMS = ("Runtime.exceptionThrown", "Network.loadingFailed")


class StartUp(GameTest):
    def test_starts_clean_with_the_designed_window(self):
        game = self.game
        browser = game.browser
        browser.send("Page.reload")  # once more, now that the worker serves the site
        browser.wait_event("Page.loadEventFired", "the page to load again")
        game.wait_buttons("the ten buttons", lambda bs: len(bs) == 10)
        browser.pump()
        for event in browser.events:
            params = event["params"]
            with self.subTest(event=event["method"]):
                self.assertNotIn(event["method"], PROBLEMS, params)
                if event["method"] == "Log.entryAdded":  # CSP violations land here too
                    self.assertNotEqual(params["entry"]["level"], "error", params)
                if event["method"] == "Runtime.consoleAPICalled":
                    self.assertNotIn(params["type"], ("error", "assert"), params)
                if event["method"] == "Network.requestWillBeSent":
                    self.assertTrue(params["request"]["url"].startswith(game.server.origin),
                                    params["request"]["url"])
                if event["method"] == "Network.responseReceived":
                    self.assertLess(params["response"]["status"], 400, params["response"]["url"])

        self.assertEqual(browser.read("document.title"), "Zumbel játék")
        self.assertEqual(browser.read("document.querySelector('.caption').textContent"),
                         "Zumbel játék")
        self.assertEqual(browser.read("document.querySelector('.client').offsetTop"),
                         CAPTION_HEIGHT)
        buttons = game.buttons()
        self.assertEqual([b["caption"] for b in buttons], ["X"] * 9 + ["Új játék"])
        self.assertEqual([(b["left"], b["top"], b["width"], b["height"]) for b in buttons],
                         [(left, top, 75, 25) for left, top in DESIGNED])
        # Nothing else to tab to or press: no close button of the page's own.
        self.assertEqual(browser.read("document.querySelectorAll('button, a, input, [tabindex]')"
                                      ".length"), 10)

    def test_no_sound_until_a_press_then_the_press_sounds(self):
        game = self.game
        browser = game.browser
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_CONTEXTS)
        game.load(reload=True)
        self.assertEqual(browser.read("zumbelTestContexts.length"), 0,
                         "a sound context made before any gesture")
        self.assertEqual(game.beeps(), [])

        game.press(0)
        wait_for("the press's beep", lambda: len(game.beeps()) == 1)
        wait_for("the press's sound context to run", lambda: browser.read(
            "zumbelTestContexts.length === 1 && zumbelTestContexts[0].state === 'running'"))
        browser.pump()
        said = [json.dumps(e["params"]) for e in browser.events
                if e["method"] in ("Log.entryAdded", "Runtime.consoleAPICalled")]
        self.assertFalse([line for line in said if "AudioContext" in line], said)


class NoShift(unittest.TestCase):
    def test_the_first_frame_holds_the_buttons_where_they_stay(self):
        for page in ({"width": 415, "height": 315}, {"width": 1000, "height": 600},
                     {"width": 360, "height": 740, "mobile": True}):
            with self.subTest(**page):
                game = Game(**page)
                try:
                    shifts = game.browser.read(READ_SHIFTS)
                finally:
                    game.close()
                self.assertEqual(shifts, [])


class EarlyPress(unittest.TestCase):
    def test_a_press_before_the_program_runs_reaches_it(self):
        server = HeldServer()
        browser = None
        try:
            browser = Browser()
            browser.send("Page.enable")
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_BEEPS)
            browser.send("Page.navigate", url=server.origin + "/")
            tile = wait_for("the page's own first tile painted", lambda: browser.read(
                WRITTEN_TILE))
            browser.click(tile["x"], tile["y"])
            self.assertEqual(browser.read("document.querySelectorAll('.client').length"), 0,
                             "the program ran before its glue was let through")
            server.release.set()
            # The start's beep sounds too, made after the player's gesture.
            wait_for("the start's beep and the press's",
                     lambda: len(browser.read("zumbelTestBeeps")) == 2)
            tiles = browser.read(READ_BUTTONS)[:9]
            self.assertNotEqual(upright(tiles), 0, "the press turned no tile")
        finally:
            server.release.set()
            if browser is not None:
                browser.close()
            server.stop()


# Every sound context the page makes; it only watches.
WATCH_CONTEXTS = """
(function() {
  var made = [];
  Object.defineProperty(window, 'zumbelTestContexts', {value: made});
  var Made = AudioContext;
  window.AudioContext = function() {
    var context = new Made();
    made.push(context);
    return context;
  };
})();
"""

# The layout shifts the page has had, two frames on.
READ_SHIFTS = """
new Promise(function(done) {
  var shifts = [];
  var observer = new PerformanceObserver(function(list) {
    list.getEntries().forEach(function(entry) { shifts.push(entry.value); });
  });
  observer.observe({type: 'layout-shift', buffered: true});
  requestAnimationFrame(function() { requestAnimationFrame(function() { done(shifts); }); });
})
"""

# The first tile of the window written in the page, once the page has been painted.
WRITTEN_TILE = """
(function() {
  var tile = document.querySelector('.window button');
  if (!tile || !performance.getEntriesByName('first-contentful-paint').length) return null;
  var r = tile.getBoundingClientRect();
  return {x: r.left + r.width / 2, y: r.top + r.height / 2};
})()
"""


class HeldServer(Server):
    """The site with its glue held back until `release` is set: the page
    shows, and the program does not run."""

    def __init__(self):
        self.release = threading.Event()
        release = self.release

        class Holding(Quiet):
            def do_GET(self):
                if self.path.startswith("/zumbel.js"):
                    release.wait(BOUND)
                super().do_GET()

        super().__init__(handler=Holding)


if __name__ == "__main__":
    unittest.main()
