"""The first visit: a clean start, the designed window, and the start-up beep."""
import unittest

from cdp import wait_for
from game import CAPTION_HEIGHT, DESIGNED, GameTest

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

    def test_beeps_once_before_the_first_frame(self):
        game = self.game
        # The first frame with anything but the background is the window's.
        contentful = wait_for("the first contentful paint", lambda: game.browser.read(
            "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime"))
        beeps = game.beeps()
        self.assertEqual(len([b for b in beeps if b["time"] < contentful]), 1, beeps)
        self.assertEqual(len(beeps), 1, beeps)


if __name__ == "__main__":
    unittest.main()
