"""The press handler's time, from the browser's own Event Timing.

Games played to the win by trusted clicks, as the tests' player plays them, each
in a new browser; for each click on a tile, the handler's time (processingEnd − processingStart) of
its Event Timing entry, which events.js watches for. The browser reports only a
click that took 16 ms or more to its next paint: one with no report took less
than that in all, its handler with it. The first press of a visit is shown
apart: it is the player's first gesture, after which a page may start its sound.

Usage: press.py SITE [--wins N]
"""
import argparse
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from game import Game, play_to_win  # noqa: E402  the tests' own player
from served import Server  # noqa: E402

GOAL_MS = 50  # a handler that blocks for 120 ms misses it
THRESHOLD_MS = 16
SETTLED = "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))"


def play(site, wins):
    """Each press on a tile as (kind, its Event Timing entry or None). Each game
    is won in a browser of its own, as on a first visit, whose first press is
    the player's first gesture there."""
    found = []
    for _ in range(wins):
        game = Game(server=Server(site))
        try:
            found += play_once(game)
        finally:
            game.close()
    return [(kind, entry) for kind, entry in found if kind != "new game"]


def play_once(game):
    with open(os.path.join(HERE, "events.js")) as f:
        game.browser.send("Page.addScriptToEvaluateOnNewDocument", source=f.read())
    game.load(reload=True)
    presses = []  # [kind, the page's clock just before the click]
    press = game.press

    def timed(index):
        kind = "tile" if index < 9 else "new game"
        presses.append([kind, game.browser.read("performance.now()")])
        press(index)
    game.press = timed

    play_to_win(game)
    presses[0][0] = "first"
    presses[-1][0] = "winning"
    game.wait_box(True)
    game.browser.key("Escape")  # no click of its own
    game.wait_box(False)
    game.wait_buttons("nine flat tiles", lambda bs: all(b["width"] > b["height"] for b in bs[:9]))
    game.browser.send("Runtime.evaluate", expression=SETTLED, awaitPromise=True)
    return matched(presses, game.browser.read("__benchClicks"))


def matched(presses, clicks):
    """Each press with the entry of the click on a tile that came before the next."""
    ends = [start for _, start in presses[1:]] + [float("inf")]
    return [(kind, next((c for c in clicks if start <= c["start"] < end and c["caption"] == "X"),
                        None))
            for (kind, start), end in zip(presses, ends)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--wins", type=int, default=3)
    args = parser.parse_args()
    presses = play(os.path.abspath(args.site), args.wins)

    print(f"| click | clicks | reported (≥ {THRESHOLD_MS} ms to the next paint) "
          "| handler, ms, median (min–max) of those reported | to the next paint, ms, max |")
    print("|---|---|---|---|---|")
    worst = {}
    for kind, what in (("first", "a first visit's first"), ("tile", "on a tile, after the first"),
                       ("winning", "the winning one")):
        entries = [e for k, e in presses if k == kind]
        reported = [e for e in entries if e]
        handlers = [e["handler"] for e in reported]
        worst[what] = max(handlers) if handlers else None
        spread = (f"{statistics.median(handlers):.1f} ({min(handlers):.1f}–{max(handlers):.1f})"
                  if handlers else "–")
        longest = f"{max(e['duration'] for e in reported):.0f}" if reported else "–"
        print(f"| {what} | {len(entries)} | {len(reported)} | {spread} | {longest} |")
    print()
    print("| goal | measured | met |")
    print("|---|---|---|")
    for what, ms in worst.items():
        measured = (f"{ms:.1f} ms at most" if ms is not None
                    else f"no click reached {THRESHOLD_MS} ms")
        met = "yes" if ms is None or ms <= GOAL_MS else "no"
        print(f"| the press handler, {what}, ≤ {GOAL_MS} ms | {measured} | {met} |")


if __name__ == "__main__":
    main()
