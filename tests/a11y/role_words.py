# Prints the word Orca speaks for each AT-SPI role named (FRAME, PUSH_BUTTON, ...),
# one a line, in this environment's language. Orca 43 takes it from ATK's role
# names, later ones from AT-SPI's localized names, which bookworm's AT-SPI lacks;
# where it has them the two agree. The word changed with the libraries: bookworm's
# say "push button", trixie's "button".
# Usage: role_words.py ROLE...
import sys

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Atk", "1.0")
from gi.repository import Atk, Atspi  # noqa: E402


def word(role):
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


for name in sys.argv[1:]:
    print(word(getattr(Atspi.Role, name)))
