"""The field's audits on the page: axe-core in the states a player meets, and
Lighthouse's accessibility, best practices and SEO on both of its presets."""
import os
import sys
import unittest

from cdp import wait_for
from game import Game, play_to_win
from served import Server

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "audit"))
import audits  # noqa: E402

DESKTOP = {}
PHONE = {"width": 360, "height": 740, "mobile": True}


def at_start(game):
    pass


def a_tile_focused(game):
    game.browser.key("Tab")
    wait_for("a tile focused by Tab", lambda: game.focused() is not None and game.focused() < 9)


def the_win_box_open(game):
    play_to_win(game)
    game.wait_box(True)


class Axe(unittest.TestCase):
    longMessage = False  # the violations, not their repr

    def test_no_violation(self):
        for name, page, reach in [
            ("at start", DESKTOP, at_start),
            ("a tile focused", DESKTOP, a_tile_focused),
            ("the win's box open", DESKTOP, the_win_box_open),
            ("on a phone", PHONE, at_start),
        ]:
            with self.subTest(name):
                game = Game(**page)
                try:
                    reach(game)
                    violations = audits.axe(game.browser)
                finally:
                    game.close()
                self.assertFalse(violations, f"{name}:\n{audits.describe_violations(violations)}")


class Lighthouse(unittest.TestCase):
    longMessage = False
    # Performance is a goal of the benchmark's, not a test's.
    CATEGORIES = ["accessibility", "best-practices", "seo"]

    def test_full_scores(self):
        server = Server()
        self.addCleanup(server.stop)
        for preset in ("mobile", "desktop"):
            report = audits.lighthouse(server.origin + "/", preset, self.CATEGORIES)
            for category in self.CATEGORIES:
                with self.subTest(preset=preset, category=category):
                    self.assertEqual(audits.score(report, category), 100,
                                     audits.describe_shortfall(report, category))


if __name__ == "__main__":
    unittest.main()
