"""Whole games played to the win through real presses, and the win's box."""
import unittest

from cdp import wait_for
from game import GameTest, play_to_win, upright

CLOSE_TILE_PRESS = "document.querySelector('.client button').click()"


class PlayedToAWin(GameTest):
    # The sound runs without a gesture, so the beep's state tells it is heard.
    page = {"flags": ["--autoplay-policy=no-user-gesture-required"]}

    def close_by(self, way, box):
        b = self.game.browser
        if way == "OK":
            b.click(box["ok"]["x"], box["ok"]["y"])
        elif way == "Enter beside the button":
            b.click(box["edge"]["x"], box["edge"]["y"])
            wait_for("the focus on the box", lambda: b.read(
                "document.activeElement === document.querySelector('dialog')"))
            b.key("Enter")
        else:
            b.key(way)

    def win_and_close_by(self, way):
        game = self.game
        before = play_to_win(game)
        box = game.wait_box(True)
        self.assertEqual((box["title"], box["text"], box["focused"]),
                         ("zumbel", "Nyertél!", "OK"))
        self.assertEqual(upright(game.tiles()), 0x1FF)
        self.assertEqual(len(game.beeps()), before + 1, "the win's beep")

        # Behind the box no press reaches the game, trusted or from script.
        tiles = game.tiles()
        game.press(4)
        game.browser.read(CLOSE_TILE_PRESS)
        self.assertIsNotNone(game.box())
        self.assertEqual(game.tiles(), tiles)
        self.assertEqual(len(game.beeps()), before + 1)

        self.close_by(way, box)
        game.wait_box(False)
        game.wait_buttons("nine flat tiles",
                          lambda bs: all(b["width"] > b["height"] for b in bs[:9]))
        wait_for("the new game's beep", lambda: len(game.beeps()) == before + 2)
        self.assertEqual(game.beeps()[-1]["state"], "running")

    # Each on a page of its own, so a box one leaves open cannot fail the next.
    def test_closed_by_enter(self):
        self.win_and_close_by("Enter")

    def test_closed_by_escape(self):
        self.win_and_close_by("Escape")

    def test_closed_by_ok(self):
        self.win_and_close_by("OK")

    def test_closed_by_enter_beside_the_button(self):
        self.win_and_close_by("Enter beside the button")

    def test_wins_again_on_the_same_page(self):
        # The second suspension starts from what the first one's resumption left.
        self.win_and_close_by("Enter")
        self.win_and_close_by("OK")


if __name__ == "__main__":
    unittest.main()
