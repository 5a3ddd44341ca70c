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

    def test_wins_and_the_box_closed_every_way(self):
        game = self.game
        for way in ("Enter", "Escape", "OK", "Enter beside the button"):
            with self.subTest(closed_by=way):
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


if __name__ == "__main__":
    unittest.main()
