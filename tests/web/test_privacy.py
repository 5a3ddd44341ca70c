"""What a whole game asks of the network and leaves behind in the browser."""
import unittest

from cdp import wait_for
from game import GameTest, play_to_win


class Privacy(GameTest):
    def test_asks_only_its_own_server_and_keeps_only_the_workers_copy(self):
        game = self.game
        browser = game.browser
        origin = game.server.origin
        wait_for("the service worker to control the page", lambda: browser.read(
            "navigator.serviceWorker.controller !== null"))
        play_to_win(game)
        game.wait_box(True)
        browser.key("Enter")
        game.wait_box(False)
        browser.pump()

        urls = [event["params"]["request"]["url"] for event in browser.events
                if event["method"] == "Network.requestWillBeSent"]
        self.assertIn(origin + "/", urls)
        for url in urls:
            self.assertTrue(url.startswith(origin + "/"), url)

        usage = browser.send("Storage.getUsageAndQuota", origin=origin)["usageBreakdown"]
        self.assertLessEqual({kind["storageType"] for kind in usage if kind["usage"] > 0},
                             {"cache_storage", "service_workers"}, usage)
        caches = browser.send("CacheStorage.requestCacheNames", securityOrigin=origin)["caches"]
        self.assertEqual(len(caches), 1, caches)
        self.assertTrue(caches[0]["cacheName"].startswith("zumbel-"), caches)
        self.assertEqual(browser.send("Network.getCookies", urls=[origin])["cookies"], [])
        self.assertEqual(browser.read("localStorage.length + sessionStorage.length"), 0)


if __name__ == "__main__":
    unittest.main()
