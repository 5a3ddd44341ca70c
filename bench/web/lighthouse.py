"""Lighthouse's performance score of the game's page beside the plain page's.

On both of Lighthouse's presets, runs of each page interleaved, each on a
Chromium of its own and from a new loopback server that sends gzip (startup.py's);
the score is noisy on a shared machine, so medians are compared.

Usage: lighthouse.py SITE [--runs N]
"""
import argparse
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "audit"))
import audits  # noqa: E402  the tests' own runner
from startup import Server  # noqa: E402

GOAL_POINTS = 3  # the game's median below the plain page's, at most
METRICS = [("first-contentful-paint", "FCP"), ("largest-contentful-paint", "LCP"),
           ("total-blocking-time", "TBT"), ("speed-index", "SI")]


def run(root, index, preset):
    server = Server(root, index)
    try:
        report = audits.lighthouse(server.origin + "/", preset, ["performance"])
    finally:
        server.stop()
    return {"score": audits.score(report, "performance"),
            **{short: report["audits"][name]["numericValue"] for name, short in METRICS}}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    pages = {"plain page": (HERE, "plain.html"),
             "zumbel": (os.path.abspath(args.site), "index.html")}
    presets = ("mobile", "desktop")
    runs = {(name, preset): [] for name in pages for preset in presets}
    for _ in range(args.runs):
        for preset in presets:
            for name, page in pages.items():
                runs[name, preset].append(run(*page, preset))

    print("| page | preset | performance, each run | median "
          + "".join(f"| {short}, ms, median " for _, short in METRICS) + "|")
    print("|---|---|---|---" + "|---" * len(METRICS) + "|")
    for (name, preset), results in runs.items():
        print(f"| {name} | {preset} | {', '.join(str(r['score']) for r in results)} "
              f"| {statistics.median(r['score'] for r in results):g} "
              + "".join(f"| {statistics.median(r[short] for r in results):.0f} "
                        for _, short in METRICS) + "|")
    print()
    print("| goal | measured | met |")
    print("|---|---|---|")
    for preset in presets:
        game = statistics.median(r["score"] for r in runs["zumbel", preset])
        plain = statistics.median(r["score"] for r in runs["plain page", preset])
        met = "yes" if plain - game <= GOAL_POINTS else "no"
        print(f"| Lighthouse performance ({preset}) within {GOAL_POINTS} points of the plain "
              f"page's | {game:g} against {plain:g} | {met} |")


if __name__ == "__main__":
    main()
