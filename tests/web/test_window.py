"""The browser window as the game's: floating, below the minimum size, a phone."""
import base64
import struct
import unittest

from cdp import wait_for
from game import CAPTION_HEIGHT, DESIGNED, Game, GameTest, upright

MINIMUM = (415, 315)  # the form's, its caption line included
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

    def test_below_the_minimum_the_whole_window_shrinks_to_fit(self):
        # A 1280×1024 window at 400 %: 320×256 CSS pixels, four device pixels each.
        for width, height, pixel in ((320, 256, 4), (300, 200, 1)):
            with self.subTest(viewport=(width, height), device_pixels=pixel):
                self.game.browser.send("Emulation.setDeviceMetricsOverride", width=width,
                                       height=height, deviceScaleFactor=pixel, mobile=False)
                assert_whole_window_shows(self, self.game, width, height,
                                          min(1, width / MINIMUM[0], height / MINIMUM[1]))


class Phone(unittest.TestCase):
    def test_the_whole_window_shows_either_way_up_as_large_as_fits_and_taps_play(self):
        for width, height in ((360, 740), (740, 360)):
            with self.subTest(screen=(width, height)):
                game = Game(width, height, mobile=True)
                try:
                    self.check_phone(game, width, height)
                finally:
                    game.close()

    def check_phone(self, game, width, height):
        browser = game.browser
        assert_whole_window_shows(self, game, width, height,
                                  min(width / MINIMUM[0], height / MINIMUM[1]))
        shot = base64.b64decode(browser.send("Page.captureScreenshot")["data"])
        self.assertEqual(struct.unpack(">II", shot[16:24]), (width, height),
                         "the screenshot is the whole screen")

        for tile in range(3):
            beeps = len(game.beeps())
            before = upright(game.tiles())
            b = game.buttons()[tile]
            browser.tap(b["x"] + b["width"] / 2, b["y"] + b["height"] / 2)
            wait_for("the tap's beep", lambda: len(game.beeps()) == beeps + 1)
            self.assertNotEqual(upright(game.tiles()), before)
        self.assertEqual(len(game.beeps()), 3, "one beep for each tap, none at the start")


# The caption and every button, as the screen shows them.
READ_WINDOW = """
(function() {
  var rect = function(e) { var r = e.getBoundingClientRect();
                           return [r.left, r.top, r.right, r.bottom]; };
  return {window: rect(document.querySelector('.window')),
          parts: [document.querySelector('.caption')].concat(
              Array.from(document.querySelectorAll('.client button'))).map(rect),
          tile: rect(document.querySelector('.client button')),
          scrolls: [scrollX, scrollY, document.documentElement.scrollWidth,
                    document.documentElement.scrollHeight]};
})()
"""


def assert_whole_window_shows(test, game, width, height, scale):
    """Every button and the caption wholly on the screen with nothing to scroll,
    the window filling it, and zoomed by `scale`, the most at which its minimum fits."""
    shown = wait_for(f"the window to fill the {width}×{height} viewport", lambda: (
        lambda w: w if w["window"][2:] == [width, height] else None)(
            game.browser.read(READ_WINDOW)))
    test.assertEqual(shown["scrolls"], [0, 0, width, height], "nothing to scroll")
    for left, top, right, bottom in shown["parts"]:
        test.assertTrue(0 <= left < right <= width and 0 <= top < bottom <= height,
                        (left, top, right, bottom))
    left, top, right, bottom = shown["tile"]
    test.assertAlmostEqual(right - left, 75 * scale, delta=0.1)
    test.assertAlmostEqual(bottom - top, 25 * scale, delta=0.1)


if __name__ == "__main__":
    unittest.main()
