# A screen reader's view of the game, through the AT-SPI client library alone.
# Usage: atspi_client.py WINDOW_ID play|focus
#   play   reads the tree and checks it against the real window, then plays a game
#          to the win by the buttons' actions
#   focus  follows the keyboard focus through Tab, into the win's box and back
# Prints what it read; exits with 1 and says what it waited for on a failure.
import re
import subprocess
import sys
import time
from pathlib import Path

import pyatspi
from gi.repository import Gio, GLib

# The solver the players from outside share; no bytecode left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from masks import solve  # noqa: E402

PATIENCE = 10.0  # how long a wait may last; never a claim about speed
ALL_UPRIGHT = 511
# The designed client places at 96 dpi: a tile at row R, column C, and the new game.
TILE_LEFT, TILE_TOP, TILE_STEP, LONG, SHORT = 40, 40, 88, 75, 25
NEW_GAME = (312, 128, 75, 25)
DESCRIPTION = re.compile(r"^(fekvő|álló), ([1-3])\. sor, ([1-3])\. oszlop$")

window, scenario = sys.argv[1], sys.argv[2]
context = GLib.MainContext.default()
events = []


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def say(*parts):
    print(*parts, flush=True)


def on_event(event):
    events.append(event)


def wait_for(what, done, limit=PATIENCE):
    """Lets the library dispatch what has come in until done() gives a value."""
    deadline = time.monotonic() + limit
    while True:
        while context.pending():
            context.iteration(False)
        value = done()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited {limit:g} s for {what}")
        # Woken by the next message, or soon to look at states that send none.
        GLib.timeout_add(20, lambda: False)
        context.iteration(True)


def run(*argv):
    done = subprocess.run(argv, capture_output=True, text=True)
    check(done.returncode == 0, f"{' '.join(argv)} failed: {done.stderr}")
    return done.stdout


def window_geometry():
    """The game window's place on the screen, as the X server has it."""
    info = run("xwininfo", "-id", window)
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


def extents(accessible, coordinates):
    box = accessible.queryComponent().getExtents(coordinates)
    return (box.x, box.y, box.width, box.height)


def states(accessible):
    """As the game says now, not as a cache kept from its events would have it."""
    accessible.clear_cache()
    return set(accessible.getState().getStates())


def state_names(accessible):
    return sorted(pyatspi.stateToString(s) for s in states(accessible))


def same(a, b):
    return a.path == b.path


class Tile:
    def __init__(self, accessible):
        self.accessible = accessible
        match = DESCRIPTION.match(accessible.description)
        check(match, f"a tile's description is {accessible.description!r}")
        self.row, self.column = int(match.group(2)), int(match.group(3))

    def upright(self):
        orientation = DESCRIPTION.match(self.accessible.description)
        check(orientation, f"a tile's description became {self.accessible.description!r}")
        return orientation.group(1) == "álló"

    def designed(self):
        left = TILE_LEFT + TILE_STEP * (self.column - 1)
        top = TILE_TOP + TILE_STEP * (self.row - 1)
        if self.upright():
            return (left + (LONG - SHORT) // 2, top - (LONG - SHORT) // 2, SHORT, LONG)
        return (left, top, LONG, SHORT)


def find_the_game():
    desktop = pyatspi.Registry.getDesktop(0)

    def frame():
        for application in desktop:
            for child in application or []:
                if child is not None and child.name == "Zumbel játék":
                    return application, child
        return None

    try:
        return wait_for("an application with the frame 'Zumbel játék' on the desktop", frame)
    except Failure as failure:
        seen = [(a.name, [c.name for c in a]) for a in desktop if a is not None]
        fresh = subprocess.run([sys.executable, "-c", "import pyatspi; print([a.name for a in "
                                "pyatspi.Registry.getDesktop(0)])"], capture_output=True,
                               text=True).stdout.strip()
        raise Failure(f"{failure}; the desktop holds {seen}; a new client sees {fresh}") from None


def read_tree(application, frame):
    say(f"application {application.name!r}: role {application.getRoleName()}, toolkit "
        f"{application.get_toolkit_name()!r}, pid {application.get_process_id()}")
    check(application.getRole() == pyatspi.ROLE_APPLICATION, "the application's role")
    check(application.childCount == 1, f"the application has {application.childCount} children")
    frame_states = states(frame)
    say(f"  frame {frame.name!r}: role {frame.getRoleName()}, states "
        f"{sorted(pyatspi.stateToString(s) for s in frame_states)}")
    check(frame.getRole() == pyatspi.ROLE_FRAME, "the frame's role")
    check({pyatspi.STATE_ENABLED, pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE} <= frame_states,
          "the frame is enabled, showing and visible")
    check(extents(frame, pyatspi.DESKTOP_COORDS) == window_geometry(),
          f"the frame's extents {extents(frame, pyatspi.DESKTOP_COORDS)} are the window's "
          f"{window_geometry()}")
    say(f"  frame extents {extents(frame, pyatspi.DESKTOP_COORDS)} = the X window's")

    tiles, new_game = [], None
    for child in frame:
        action = child.queryAction()
        child_states = states(child)
        say(f"  {child.getRoleName()} {child.name!r}: description {child.description!r}, "
            f"extents {extents(child, pyatspi.WINDOW_COORDS)}, action "
            f"{action.getName(0) if action.nActions else None!r}, states "
            f"{sorted(pyatspi.stateToString(s) for s in child_states)}")
        check(child.getRole() == pyatspi.ROLE_PUSH_BUTTON, f"{child.name!r} is a push button")
        check(action.nActions >= 1, f"{child.name!r} has an action")
        check({pyatspi.STATE_FOCUSABLE, pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE,
               pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE} <= child_states,
              f"{child.name!r} is focusable, enabled, sensitive, showing and visible")
        if child.name == "Új játék":
            check(extents(child, pyatspi.WINDOW_COORDS) == NEW_GAME, "Új játék's place")
            new_game = child
            continue
        check(child.name == "X", f"a tile is named {child.name!r}")
        tiles.append(Tile(child))
    check(new_game is not None and len(tiles) == 9, "nine tiles and Új játék")
    check(sorted((t.row, t.column) for t in tiles) == [(r, c) for r in (1, 2, 3)
                                                          for c in (1, 2, 3)],
          "the tiles' places in their descriptions fill the grid")
    for tile in tiles:
        check_tile(frame, tile)
    return tiles, new_game


def check_tile(frame, tile, designed=True):
    """The tile's extents and orientation states agree with what its description says."""
    accessible = tile.accessible
    inside = extents(accessible, pyatspi.WINDOW_COORDS)
    if designed:
        check(inside == tile.designed(), f"{accessible.description!r} is at {inside}, not at "
                                         f"its designed place {tile.designed()}")
    upright = inside[3] > inside[2]
    check(upright == tile.upright(),
          f"{accessible.description!r} has the extents {inside}")
    tile_states = states(accessible)
    check((pyatspi.STATE_VERTICAL in tile_states) == upright and
          (pyatspi.STATE_HORIZONTAL in tile_states) != upright,
          f"{accessible.description!r} has the states "
          f"{sorted(pyatspi.stateToString(s) for s in tile_states)}")
    origin = window_geometry()
    check(extents(accessible, pyatspi.DESKTOP_COORDS) ==
          (origin[0] + inside[0], origin[1] + inside[1], inside[2], inside[3]),
          f"{accessible.description!r}'s screen extents are not the window's place plus its own")


def orientation(tiles):
    return sum(1 << i for i, tile in enumerate(tiles) if tile.upright())


def press_and_see_the_turn(tiles, press, what):
    """Presses, waits for the descriptions to change, and checks the events each
    turned tile sent. Returns the tiles that turned, as a mask."""
    before = orientation(tiles)
    since = len(events)
    press()
    wait_for(f"a description to change after {what}", lambda: orientation(tiles) != before)
    # A call answered after the whole press, and the events it sent before it
    # dispatched, so that a cache kept from events shows the whole turn too.
    extents(tiles[0].accessible, pyatspi.WINDOW_COORDS)
    while context.pending():
        context.iteration(False)
    after = orientation(tiles) ^ before
    turned = [t for i, t in enumerate(tiles) if after & (1 << i)]
    for tile in turned:
        flag = "vertical" if tile.upright() else "horizontal"

        def seen(kind):
            return any(e.type.startswith(kind) and same(e.source, tile.accessible)
                       for e in events[since:])

        wait_for(f"the description-changed and {flag} events of {tile.accessible.description!r}",
                 lambda: seen("object:property-change:accessible-description") and
                 seen("object:state-changed:" + flag))
    return after


def accessibility_bus():
    """A connection of our own to the bus the game is on, found as the library finds it."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


own_bus = None


def expect_answers_after_the_press(accessible, name):
    """The bridge answers an action's call before it runs the action. A press run
    right there, inside the call, would keep the game from every later call for
    as long as the win's box it opens stays open."""
    global own_bus
    own_bus = own_bus or accessibility_bus()
    try:
        own_bus.call_sync(accessible.app.bus_name, "/org/a11y/atspi/accessible/root",
                          "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                          GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE, int(PATIENCE * 1000),
                          None)
    except GLib.Error as error:
        raise Failure(f"the game answered no call for {PATIENCE:g} s after {name} was pressed "
                      "by its action: the press ran inside the accessibility call, not from the "
                      "game's loop after the call had returned, and the box it opened holds "
                      f"every call since ({error.message})") from None


def do_action(accessible):
    name = label(accessible)  # the OK button may be gone once its action has run
    check(accessible.queryAction().doAction(0), f"{name}'s action was refused")
    expect_answers_after_the_press(accessible, name)


def click_at_centre(accessible):
    x, y, width, height = extents(accessible, pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")



def expect_real_places(frame, tiles, masks, designed):
    """A mouse click at the centre of a tile's reported extents turns what its action
    turns; the action then turns it back."""
    for tile in tiles:
        check_tile(frame, tile, designed)
    state = orientation(tiles)
    index = next(i for i, mask in enumerate(masks) if state ^ mask != ALL_UPRIGHT)
    tile = tiles[index]
    turned = press_and_see_the_turn(tiles, lambda: click_at_centre(tile.accessible),
                                    f"a click at the centre of {tile.accessible.description!r}")
    check(turned == masks[index], f"the click turned {turned:09b}, the action {masks[index]:09b}")
    press_and_see_the_turn(tiles, lambda: do_action(tile.accessible), "an action")


def expect_bounds_changed(frame, command, arguments, what):
    since = len(events)
    before = window_geometry()
    run("xdotool", command, window, *arguments)
    wait_for(f"the window to be {what} on the screen", lambda: window_geometry() != before)
    wait_for(f"bounds-changed on the frame after it was {what}",
             lambda: any(e.type == "object:bounds-changed" and same(e.source, frame)
                         for e in events[since:]))
    check(extents(frame, pyatspi.DESKTOP_COORDS) == window_geometry(),
          f"the frame's extents {extents(frame, pyatspi.DESKTOP_COORDS)} after it was {what} "
          f"are not the window's {window_geometry()}")
    say(f"{what}: bounds-changed on the frame; its extents "
        f"{extents(frame, pyatspi.DESKTOP_COORDS)} = the X window's")
    if command != "windowmove":
        return
    # Every button moved on the screen with its window, and each says where to.
    for button in frame:
        def told(button=button):
            place = extents(button, pyatspi.DESKTOP_COORDS)
            return any(e.type == "object:bounds-changed" and same(e.source, button) and
                       (e.any_data.x, e.any_data.y, e.any_data.width, e.any_data.height) == place
                       for e in events[since:])
        wait_for(f"bounds-changed of {label(button)} with its extents "
                 f"{extents(button, pyatspi.DESKTOP_COORDS)} after the window was {what}", told)
    say(f"{what}: bounds-changed on every button with its new screen extents")


def play_to_a_win(frame, tiles, new_game, moving=True):
    """By the buttons' actions; with `moving`, the real places are checked on the
    first deal, also after the window is resized and moved."""
    for deal in range(30):
        masks = []
        for i, tile in enumerate(tiles):
            masks.append(press_and_see_the_turn(tiles, lambda: do_action(tile.accessible),
                                                "an action"))
            if orientation(tiles) == ALL_UPRIGHT:
                return
        say(f"deal {deal + 1}: masks learned from the descriptions "
            f"{[f'{m:09b}' for m in masks]}")
        if deal == 0 and moving:
            expect_real_places(frame, tiles, masks, designed=True)
            expect_bounds_changed(frame, "windowsize", ["600", "400"], "resized")
            expect_real_places(frame, tiles, masks, designed=False)
            expect_bounds_changed(frame, "windowmove", ["150", "120"], "moved")
            expect_real_places(frame, tiles, masks, designed=False)
        plan = solve(masks, orientation(tiles) ^ ALL_UPRIGHT)
        if plan is not None:
            say(f"  pressing {[i for i in range(9) if plan & (1 << i)]}")
            for i in range(9):
                if plan & (1 << i):
                    press_and_see_the_turn(tiles, lambda: do_action(tiles[i].accessible),
                                           "an action")
            check(orientation(tiles) == ALL_UPRIGHT, "the plan stood all nine up")
            return
        say("  no set of presses wins this deal: a new game")
        do_action(new_game)
        wait_for("nine flat tiles after Új játék", lambda: orientation(tiles) == 0)
    raise Failure("thirty deals without a win")


def the_win_box(application, since):
    def alert():
        for e in events[since:]:
            if e.type == "window:create" and e.source.getRole() == pyatspi.ROLE_ALERT:
                return e.source
        return None

    box = wait_for("window:create of an alert", alert)
    texts = [box.name] + [child.name for child in box]
    say(f"window:create: alert {box.name!r}, children "
        f"{[(child.getRoleName(), child.name) for child in box]}")
    check("Nyertél!" in texts, f"the alert says {texts}")
    check(any(same(child, box) for child in application), "the alert is the application's")
    ok = [child for child in box if child.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(len(ok) == 1 and ok[0].name == "OK", "the alert has one button, OK")
    return box, ok[0]


def focused_event_since(since, what):
    """The button the next focus event named."""
    return wait_for(what, lambda: next((e.source for e in events[since:]
                                        if e.type == "object:state-changed:focused" and
                                        e.detail1 == 1), None))


def label(accessible):
    return f"{accessible.name!r}" + (f" {accessible.description!r}" if accessible.description
                                     else "")


def expect_only_focused(window_object, expected, after):
    """`expected` alone, of the window's buttons, says it is focused."""
    holders = [c for c in window_object if pyatspi.STATE_FOCUSED in states(c)]
    check(len(holders) == 1 and same(holders[0], expected),
          f"after {after} the focus event named {label(expected)}, but the buttons that say "
          f"they are focused are {[label(h) for h in holders]}; its states "
          f"{state_names(expected)}")


def tab(frame, after):
    since = len(events)
    run("xdotool", "key", "Tab")
    focused = focused_event_since(since, f"a focus event after {after}")
    expect_only_focused(frame, focused, after)
    return focused


def walk_the_tab_order(frame):
    """Round the tab order and two on, so that the focus ends away from where it
    starts. Returns the button it ends on."""
    # No window manager gives the window the keyboard: the test does.
    since = len(events)
    run("xdotool", "windowfocus", "--sync", window)
    first = focused_event_since(since, "a focus event as the window got the keyboard")
    expect_only_focused(frame, first, "the window got the keyboard")
    buttons = frame.childCount
    seen = []
    for n in range(1, buttons + 3):
        seen.append(tab(frame, f"Tab {n}"))
    check(len({b.path for b in seen[:buttons]}) == buttons,
          f"{buttons} Tabs did not reach every button: {[label(b) for b in seen[:buttons]]}")
    say(f"each of {buttons + 2} Tabs focused one button, and {buttons} of them each once")
    return seen[-1]


def expect_focus_through_the_box(application, frame, tiles, new_game):
    holder = walk_the_tab_order(frame)
    since = len(events)
    play_to_a_win(frame, tiles, new_game, moving=False)
    box, ok = the_win_box(application, since)
    wait_for("the box's OK button to take the focus as the box opened",
             lambda: any(e.type == "object:state-changed:focused" and e.detail1 == 1 and
                         same(e.source, ok) for e in events[since:]))
    expect_only_focused(box, ok, "the box opened")
    say("the box opened with the focus on OK")

    since = len(events)
    do_action(ok)
    wait_for("window:destroy of the alert",
             lambda: any(e.type == "window:destroy" and same(e.source, box)
                         for e in events[since:]))
    wait_for("window:activate of the main window after the box closed",
             lambda: any(e.type == "window:activate" and same(e.source, frame)
                         for e in events[since:]))
    check(pyatspi.STATE_ACTIVE in states(frame),
          f"the main window is announced active, but its states are {state_names(frame)}")
    wait_for(f"the focus back on {label(holder)}, which had it before the box, after the box "
             "closed by its action", lambda: pyatspi.STATE_FOCUSED in states(holder))
    expect_only_focused(frame, holder, "the box closed")
    say(f"the box closed by its action: the main window active again, the focus back on "
        f"{label(holder)}")
    tab(frame, "the Tab after the box closed")
    say("and Tab goes on from there")


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed", "object:property-change:accessible-description",
        "object:bounds-changed", "window:create", "window:destroy", "window:activate")
    application, frame = find_the_game()
    tiles, new_game = read_tree(application, frame)
    if scenario == "focus":
        expect_focus_through_the_box(application, frame, tiles, new_game)
        return
    since = len(events)
    play_to_a_win(frame, tiles, new_game)
    box, ok = the_win_box(application, since)
    since = len(events)
    do_action(ok)
    wait_for("window:destroy of the alert",
             lambda: any(e.type == "window:destroy" and same(e.source, box)
                         for e in events[since:]))
    wait_for("nine 'fekvő' descriptions after the new deal", lambda: orientation(tiles) == 0)
    say("OK pressed by its action: the alert went; "
        f"{[t.accessible.description for t in tiles]}")
    kinds = {}
    for event in events:
        kinds[event.type] = kinds.get(event.type, 0) + 1
    say(f"events received: {dict(sorted(kinds.items()))}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        say("FAILED:", failure)
        sys.exit(1)
