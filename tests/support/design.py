"""The game's window as its stored design has it, read with the site's own reader,
so that the tests follow the design when it changes.

Usage: design.py centre BUTTON    prints the button's designed centre as X,Y
"""
import importlib.util
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def _site():
    # Loaded by its path: the name "site" is taken by Python's own module. No
    # bytecode left beside the site's sources.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location("zumbel_site", ROOT / "web" / "site.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


FORM = _site().read_design((ROOT / "ui" / "MainForm.design").read_text(encoding="utf-8"))
PROPERTIES = FORM["properties"]
CAPTION = PROPERTIES["Caption"]
SIZE = (PROPERTIES["Width"], PROPERTIES["Height"])  # the outer size, the caption line included
MINIMUM = (PROPERTIES["Constraints.MinWidth"], PROPERTIES["Constraints.MinHeight"])

# Button1 … Button9 by mask bit, then BtUj, as written: each its name, caption and
# left, top, width, height in the client area.
BUTTONS = [{"name": b["name"], "caption": b["properties"]["Caption"],
            "box": tuple(b["properties"][k] for k in ("Left", "Top", "Width", "Height"))}
           for b in FORM["children"]]
NEW_GAME = BUTTONS[-1]


def centre(button):
    left, top, width, height = button["box"]
    return left + width // 2, top + height // 2


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "centre":
        sys.exit(__doc__.split("\n\n")[1])
    named = [b for b in BUTTONS if b["name"] == sys.argv[2]]
    if not named:
        sys.exit(f"design.py: no button {sys.argv[2]!r} in the design")
    print("%d,%d" % centre(named[0]))
