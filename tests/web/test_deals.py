"""Each visit deals a game of its own."""
import unittest

from cdp import wait_for
from game import GameTest, upright

LOADS = 3
TRIES = 3  # loads for one deal; one is lost only to a press that wins


def hidden_masks(game):
    """The tiles' masks as the page shows them: each tile pressed from the flat
    start and pressed again, which turns back what it turned. None if a press
    won: its mask held all nine, one in 240 000."""
    masks = []
    for tile in range(9):
        for again in (False, True):
            beeps = len(game.beeps())
            game.press(tile)
            if game.box():
                return None
            wait_for("the press's beep", lambda: len(game.beeps()) > beeps)
            if not again:
                masks.append(upright(game.tiles()))
        if upright(game.tiles()) != 0:
            raise AssertionError(f"tile {tile + 1} pressed twice left {game.tiles()}")
    return masks


class Deals(GameTest):
    def deal(self):
        """The masks of the page's deal, loaded anew if a press won."""
        for _ in range(TRIES):
            masks = hidden_masks(self.game)
            if masks is not None:
                return masks
            self.game.load()
        self.fail(f"each of {TRIES} deals was won by a single press")

    def test_three_loads_deal_three_games(self):
        deals = [self.deal()]
        for _ in range(LOADS - 1):
            self.game.load()
            deals.append(self.deal())
        # A tile's mask is one of 511, and two deals agree on a tile one time in 96:
        # on all nine about once in 7e17, so three deals share one once in 2e17 runs.
        self.assertEqual(len({tuple(masks) for masks in deals}), LOADS,
                         f"a deal came twice in {LOADS} loads: {deals}")


if __name__ == "__main__":
    unittest.main()
