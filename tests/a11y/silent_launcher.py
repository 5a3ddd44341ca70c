# An accessibility bus launcher that takes the call for the bus's address and
# never answers it. Prints "ready" once it owns the name, and "asked" at each call.
from gi.repository import Gio, GLib

INTERFACE = Gio.DBusNodeInfo.new_for_xml(
    "<node><interface name='org.a11y.Bus'>"
    "<method name='GetAddress'><arg type='s' direction='out'/></method>"
    "</interface></node>").interfaces[0]
unanswered = []


def on_call(connection, sender, path, interface, method, parameters, invocation):
    unanswered.append(invocation)
    print("asked", method, flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object("/org/a11y/bus", INTERFACE, on_call, None, None)
Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE,
                               lambda *_: print("ready", flush=True), None)
GLib.MainLoop().run()
