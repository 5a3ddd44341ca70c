"""The second visit with no network: the service worker's copy plays."""
import unittest

from cdp import Timeout, wait_for
from game import GameTest, upright


def failed(browser):
    """The addresses of the page's requests that failed so far."""
    browser.pump()
    urls = {event["params"]["requestId"]: event["params"]["request"]["url"]
            for event in browser.events if event["method"] == "Network.requestWillBeSent"}
    return [urls.get(event["params"]["requestId"]) for event in browser.events
            if event["method"] == "Network.loadingFailed"]


class Offline(GameTest):
    def test_plays_from_the_kept_copy_with_the_server_gone(self):
        game = self.game
        browser = game.browser
        # It takes over the page it was installed from, without a reload.
        wait_for("the service worker to control the page", lambda: browser.read(
            "navigator.serviceWorker.controller !== null"))
        self.assertEqual(browser.read("performance.getEntriesByType('navigation').length"), 1)
        game.server.stop()
        # Only the worker's copy may answer: the browser's own cache still holds
        # every file of the first visit.
        browser.send("Network.clearBrowserCache")
        browser.send("Network.setCacheDisabled", cacheDisabled=True)
        try:
            game.load(reload=True)
        except Timeout as timeout:
            self.fail(f"{timeout}; not answered from the worker's copy: {failed(browser)}")
        self.assertEqual(failed(browser), [], "not answered from the worker's copy")
        beeps = len(game.beeps())
        game.press(0)
        wait_for("the press's beep", lambda: len(game.beeps()) == beeps + 1)
        self.assertNotEqual(upright(game.tiles()), 0)
        self.assertEqual(browser.read("localStorage.length + sessionStorage.length"), 0)


if __name__ == "__main__":
    unittest.main()
