# Waits until a client of the accessibility bus has asked AT-SPI's registry for
# each event named, as the registry names them (Object:StateChanged:Focused,
# Window:Activate:). A program's bridge sends only the events someone has asked
# for, and Orca 48 asks only after it has started speaking. Exits 1, naming the
# events asked for, if they were not all asked for in 60 s.
# Usage: orca_listens.py EVENT...
import sys
import time

from gi.repository import Gio, GLib

wanted = set(sys.argv[1:])
session = Gio.bus_get_sync(Gio.BusType.SESSION)
(address,) = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                               GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1).unpack()
bus = Gio.DBusConnection.new_for_address_sync(
    address,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
deadline = time.monotonic() + 60
while True:
    (registered,) = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                  "org.a11y.atspi.Registry", "GetRegisteredEvents", None,
                                  GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE, -1).unpack()
    asked = {event for _, event in registered}
    if wanted <= asked:
        sys.exit(0)
    if time.monotonic() > deadline:
        sys.exit(f"orca_listens.py: in 60 s nobody asked for {', '.join(sorted(wanted - asked))};"
                 f" asked for: {', '.join(sorted(asked))}")
    time.sleep(0.01)
