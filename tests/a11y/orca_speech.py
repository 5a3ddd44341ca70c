# How the Orca installed here says what the test listens for, one item a line:
# the words it says for the roles of a frame, a push button and an alert ("" for
# none), and the line its debug log shows each time it forgets the descriptions it
# keeps ("" if it keeps none).
#
# Orca takes role words from the libraries: Orca 43 from ATK's role names, later
# ones from AT-SPI's localized names, which bookworm's AT-SPI lacks; where it has
# them the two agree. Bookworm's say "push button", trixie's and sid's "button".
# The rest was measured, with Orca 43, 48 and 51; another version is taken to do
# as the last of these before it. Orca 51 says the frame and the win's box only as
# where the focus is, by their names, without their roles. Orca 48 keeps the
# description it generated for an object for up to 2 s, and says that one again if
# the object is focused meanwhile; a tile turned since is said as it lay.
import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Atk", "1.0")
from gi.repository import Atk, Atspi  # noqa: E402
from orca import orca_platform  # noqa: E402

# Major version: (says the role of a window it names, its log line on forgetting).
MEASURED = {43: (True, ""), 48: (True, "GENERATOR: Clearing cache."), 51: (False, "")}


def word(role):
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


major = int(orca_platform.version.split(".")[0])
says_window_roles, forgetting = MEASURED[max([v for v in MEASURED if v <= major] or [min(MEASURED)])]
print(word(Atspi.Role.FRAME) if says_window_roles else "")
print(word(Atspi.Role.PUSH_BUTTON))
print(word(Atspi.Role.ALERT) if says_window_roles else "")
print(forgetting)
