# How the Orca installed here says what the test listens for, one item a line:
#   the words it says for the roles of a frame, a push button and an alert, or ""
#     where it names such an object without its role;
#   the line its debug log shows each time it forgets the descriptions it keeps,
#     or "" if it keeps none;
#   "turn" if it says the turn of the tile whose press won, "box" if only the box;
#   "tile" if it says the tile the focus comes back to when the box closes,
#     "window" if only the window.
#
# Orca takes role words from the libraries: Orca 43 from ATK's role names, later
# ones from AT-SPI's localized names, which bookworm's AT-SPI lacks; where it has
# them the two agree. Bookworm's say "push button", trixie's and sid's "button".
# The rest was measured with Orca 43, 48 and 51; another version is taken to do
# as the last of these before it.
# - Orca 51 names the frame and the win's box as where the focus is, without roles.
# - Orca 48 keeps the description it generated for an object for up to 2 s and
#   says that one if the object is focused again meanwhile.
# - Orca 48 and 51 queue events by priority: the box's window events go before
#   the description change of the tile whose press opened it, and by then that
#   tile has lost the focus, so its turn goes unsaid.
# - Orca 48 takes the new window from the Return that closed the box, once the
#   game has already moved the focus: it says the frame and takes the focused
#   tile as its own without saying it.
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from orca import orca_platform  # noqa: E402

# By major version: says window roles, forgets with, the winning press, box closed.
MEASURED = {
    43: (True, "", "turn", "tile"),
    48: (True, "GENERATOR: Clearing cache.", "box", "window"),
    51: (False, "", "box", "tile"),
}


def word(role):
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk

    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


major = int(orca_platform.version.split(".")[0])
window_roles, forgetting, win, closed = MEASURED[
    max([v for v in MEASURED if v <= major] or [min(MEASURED)])]
print(word(Atspi.Role.FRAME) if window_roles else "")
print(word(Atspi.Role.PUSH_BUTTON))
print(word(Atspi.Role.ALERT) if window_roles else "")
print(forgetting)
print(win)
print(closed)
