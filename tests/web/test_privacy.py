"""What a whole game asks of the network and leaves behind in the browser, and
what the page's policy lets run in it."""
import os
import tempfile
import unittest

from cdp import wait_for
from game import GameTest, play_to_win
from served import Server

POLICY = """
Array.from(document.querySelectorAll('meta')).filter(function(meta) {
  return meta.httpEquiv.toLowerCase() === 'content-security-policy';
}).map(function(meta) { return {policy: meta.content, in: meta.parentNode.localName}; })
"""

# Tries a way in that the policy is to refuse: the directive that refused it and
# the policy it is part of, as the browser reports them, or that it ran.
TRY = """
new Promise(function(done) {
  document.addEventListener('securitypolicyviolation', function(event) {
    done({refused: event.effectiveDirective, policy: event.originalPolicy});
  }, {once: true});
  window.zumbelTestRan = function() { done({ran: true}); };
  %s
})
"""
SCRIPT = "var s = document.createElement('script'); %s; document.head.append(s);"
WAYS_IN = [  # what, how, the directive that refuses it
    ("an inline script", SCRIPT % "s.textContent = 'zumbelTestRan()'", "script-src-elem"),
    ("code from a string", "setTimeout('zumbelTestRan()')", "script-src"),
    ("a script of another origin", SCRIPT % "s.src = '%(elsewhere)s/ran.js'", "script-src-elem"),
]
# What a source list may hold: the site's own origin, nothing, and for scripts
# the compiling of the program.
ALLOWED = {"'self'", "'none'"}
ALLOWED_FOR = {"script-src": {"'wasm-unsafe-eval'"}}


def directives(policy):
    """The policy's directives, each with its sources, all in lower case."""
    return {name: sources for name, *sources in
            (directive.lower().split() for directive in policy.split(";")) if name}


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

    def test_its_policy_lets_only_its_own_files_run(self):
        browser = self.game.browser
        policies = browser.read(POLICY)
        self.assertEqual([p["in"] for p in policies], ["head"], policies)
        policy = policies[0]["policy"]
        rules = directives(policy)
        for name, sources in rules.items():
            allowed = ALLOWED | ALLOWED_FOR.get(name, set())
            for source in sources:
                self.assertIn(source, allowed, f"{name} in {policy}")
        self.assertEqual(rules.get("default-src"), ["'self'"], policy)
        self.assertEqual(set(rules.get("script-src", [])), {"'self'", "'wasm-unsafe-eval'"},
                         policy)
        self.assertEqual(rules.get("object-src"), ["'none'"], policy)
        self.assertEqual(rules.get("base-uri"), ["'none'"], policy)

        # And the browser holds the page to it: another origin's server on loopback
        # has a script that would say it ran.
        site = self.enterContext(tempfile.TemporaryDirectory())
        with open(os.path.join(site, "ran.js"), "w") as f:
            f.write("zumbelTestRan();\n")
        elsewhere = Server(site)
        self.addCleanup(elsewhere.stop)
        for what, how, directive in WAYS_IN:
            with self.subTest(what):
                result = browser.send("Runtime.evaluate", expression=TRY % (
                    how % {"elsewhere": elsewhere.origin}), awaitPromise=True,
                    returnByValue=True)["result"]["value"]
                self.assertNotIn("ran", result, f"{what} ran")
                self.assertEqual(result, {"refused": directive, "policy": policy})


if __name__ == "__main__":
    unittest.main()
