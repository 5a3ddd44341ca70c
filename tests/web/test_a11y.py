"""What assistive technology is told: Chromium's accessibility tree."""
import unittest

from game import GameTest, play_to_win, upright

ROWS_COLUMNS = [(1, 1), (1, 3), (2, 1), (2, 3), (1, 2), (2, 2), (3, 1), (3, 2), (3, 3)]


def value(node, key):
    return (node.get(key) or {}).get("value")


class AccessibilityTree(GameTest):
    def tree(self):
        return self.game.browser.send("Accessibility.getFullAXTree")["nodes"]

    def buttons(self):
        return [n for n in self.tree() if value(n, "role") == "button" and not n.get("ignored")]

    def expected(self, tiles):
        return [("X", ("álló" if t["height"] > t["width"] else "fekvő") +
                 f", {row}. sor, {column}. oszlop")
                for t, (row, column) in zip(tiles, ROWS_COLUMNS)] + [("Új játék", None)]

    def test_buttons_are_named_and_described_before_and_after_a_turn(self):
        game = self.game
        self.assertEqual([(value(n, "name"), value(n, "description")) for n in self.buttons()],
                         self.expected(game.tiles()))
        game.press(0)
        game.wait_buttons("a turn", lambda bs: upright(bs[:9]) != 0)
        self.assertEqual([(value(n, "name"), value(n, "description")) for n in self.buttons()],
                         self.expected(game.tiles()))

    def test_the_box_is_modal_and_says_its_text(self):
        play_to_win(self.game)
        self.game.wait_box(True)
        dialogs = [n for n in self.tree() if value(n, "role") == "dialog"]
        self.assertEqual(len(dialogs), 1)
        self.assertEqual(value(dialogs[0], "name"), "Nyertél!")
        properties = {p["name"]: p["value"]["value"] for p in dialogs[0].get("properties", [])}
        self.assertTrue(properties.get("modal"))


if __name__ == "__main__":
    unittest.main()
