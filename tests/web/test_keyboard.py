"""The keyboard and the new-game button."""
import unittest

from cdp import wait_for
from game import DESIGNED, GameTest, upright


class Keyboard(GameTest):
    def pressed(self, act):
        """Does `act` and returns the tiles it turned, once its beep came."""
        game = self.game
        before, beeps = upright(game.tiles()), len(game.beeps())
        act()
        wait_for("the press's beep", lambda: len(game.beeps()) == beeps + 1)
        return before ^ upright(game.tiles())

    def test_tab_stops_in_tab_order_with_visible_focus(self):
        game = self.game
        places = []
        for _ in range(10):
            game.browser.key("Tab")
            focused = wait_for("a button with the focus", lambda: game.focused() is not None
                               and game.buttons()[game.focused()])
            places.append((focused["left"], focused["top"]))
            self.assertNotEqual(game.browser.read(
                "getComputedStyle(document.activeElement).outlineStyle"), "none")
        self.assertEqual(places, DESIGNED)

    def test_space_and_enter_press_the_focused_button(self):
        game = self.game
        game.browser.key("Tab")
        wait_for("the first tile focused", lambda: game.focused() == 0)
        by_space = self.pressed(lambda: game.browser.key(" "))
        by_enter = self.pressed(lambda: game.browser.key("Enter"))
        self.assertNotEqual(by_space, 0)
        self.assertEqual(by_space, by_enter, "each key pressed the same tile once")
        self.assertEqual(game.focused(), 0)

    def test_new_game_lays_every_tile_flat(self):
        game = self.game
        for tile in range(9):
            if self.pressed(lambda: game.press(tile)) and upright(game.tiles()):
                break
        self.assertNotEqual(upright(game.tiles()), 0)
        self.assertEqual(self.pressed(lambda: game.press(9)) & upright(game.tiles()), 0)
        self.assertEqual(upright(game.tiles()), 0)
        self.assertIsNone(game.box())


if __name__ == "__main__":
    unittest.main()
