"""The browser window as the game's: floating, the minimum size, a phone."""
import unittest

from cdp import wait_for
from game import CAPTION_HEIGHT, DESIGNED, GameTest, upright

DESIGNED_CLIENT = (415, 315 - CAPTION_HEIGHT)


def floated(position, size, client, designed_client):
    """Where the core's floating puts a side: its centre at the same fraction."""
    centre = position + size // 2
    return round_half_away(centre * client / designed_client) - size // 2


def round_half_away(value):
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


class Window(GameTest):
    def test_buttons_float_as_the_window_grows_and_turn_about_their_new_centres(self):
        game = self.game
        for width, height in ((615, 515), (1000, 400), (415, 315)):
            with self.subTest(viewport=(width, height)):
                game.resize(width, height)
                client = (width, height - CAPTION_HEIGHT)
                expected = [(floated(left, 75, client[0], DESIGNED_CLIENT[0]),
                             floated(top, 25, client[1], DESIGNED_CLIENT[1]))
                            for left, top in DESIGNED]
                buttons = game.wait_buttons(
                    "the buttons floated", lambda bs: [(b["left"], b["top"]) for b in bs]
                    == expected)
                self.assertTrue(all((b["width"], b["height"]) == (75, 25) for b in buttons))

        game.resize(615, 515)
        game.wait_buttons("the buttons floated", lambda bs: bs[0]["left"] != 40)
        centres = [(b["left"] + b["width"] // 2, b["top"] + b["height"] // 2)
                   for b in game.tiles()]
        beeps = len(game.beeps())
        game.press(0)
        wait_for("the press's beep", lambda: len(game.beeps()) > beeps)
        self.assertNotEqual(upright(game.tiles()), 0)
        self.assertEqual([(b["left"] + b["width"] // 2, b["top"] + b["height"] // 2)
                          for b in game.tiles()], centres)

    def test_the_client_area_keeps_its_minimum_and_the_page_scrolls(self):
        game = self.game
        game.resize(300, 200)
        game.wait_buttons("the viewport to shrink",
                          lambda bs: game.browser.read("innerWidth") == 300)
        size = game.browser.read("[document.querySelector('.client').clientWidth,"
                                 " document.querySelector('.client').clientHeight]")
        self.assertEqual(tuple(size), DESIGNED_CLIENT)
        self.assertEqual([(b["left"], b["top"]) for b in game.buttons()], DESIGNED)
        self.assertGreater(game.browser.read("document.documentElement.scrollWidth"), 300)


class Phone(GameTest):
    page = {"width": 360, "height": 740, "mobile": True}

    def test_the_whole_window_shows_and_taps_play(self):
        game = self.game
        browser = game.browser
        metrics = browser.send("Page.getLayoutMetrics")
        visual = metrics["cssVisualViewport"]
        # Never scrolled sideways: the page is no wider than what the screen shows.
        self.assertLessEqual(browser.read("document.documentElement.scrollWidth"),
                             visual["clientWidth"] + 0.5)
        for b in game.buttons():
            self.assertLessEqual(b["x"] + b["width"], visual["clientWidth"] + 0.5)
            self.assertLessEqual(b["y"] + b["height"], visual["clientHeight"] + 0.5)
        # The window's width fills the screen's: a tile is as large as it can be.
        self.assertAlmostEqual(visual["scale"] * 415, 360, delta=1)

        for tile in range(3):
            beeps = len(game.beeps())
            before = upright(game.tiles())
            b = game.buttons()[tile]
            browser.tap(b["x"] + b["width"] / 2, b["y"] + b["height"] / 2)
            wait_for("the tap's beep", lambda: len(game.beeps()) == beeps + 1)
            self.assertNotEqual(upright(game.tiles()), before)
        self.assertEqual(len(game.beeps()), 4, "one press for each tap, and the start-up beep")


if __name__ == "__main__":
    unittest.main()
