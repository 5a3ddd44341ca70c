/*
 * Finds the session bus, opens a connection of its own and asks org.a11y.Bus for the accessibility
 * bus's address, in a chain of callbacks: AskForBusAddress starts connecting, OnConnected sends
 * the call, OnAddress stores the reply in the environment and calls `found`. That function pointer
 * travels along as the user data. A step that fails ends the chain silently.
 */
#include "vcl/fltk/a11y/module/BusAddress.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string>

namespace vcl::fltk::a11y {
namespace {

using Found = void (*)();

// Where the session bus is, without GIO's last resort of launching one.
std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr)
    return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return {};
  const std::string socket = std::string(runtime) + "/bus";
  return g_file_test(socket.c_str(), G_FILE_TEST_EXISTS) ? "unix:path=" + socket : std::string();
}

void OnAddress(GObject* connection, GAsyncResult* result, gpointer found) {
  GVariant* reply =
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, nullptr);
  // The reference OnConnected got from its finish call ends here, before the reply is looked at,
  // so failure releases it too.
  g_object_unref(connection);
  if (reply == nullptr) return;
  const gchar* address = nullptr;
  // The & lends a pointer into the reply instead of a copy, so setenv has to copy the text before
  // the reply is released.
  g_variant_get(reply, "(&s)", &address);
  const bool usable = address != nullptr && *address != '\0';
  if (usable) setenv("AT_SPI_BUS_ADDRESS", address, 1);
  g_variant_unref(reply);
  if (usable) reinterpret_cast<Found>(found)();
}

void OnConnected(GObject*, GAsyncResult* result, gpointer found) {
  GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, nullptr);
  if (connection == nullptr) return;
  g_dbus_connection_call(connection, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                         "GetAddress", nullptr, G_VARIANT_TYPE("(s)"),
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &OnAddress, found);
}

}  // namespace

void AskForBusAddress(Found found) {
  const std::string address = SessionBusAddress();
  if (address.empty()) return;
  g_dbus_connection_new_for_address(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &OnConnected, reinterpret_cast<gpointer>(found));
}

}  // namespace vcl::fltk::a11y
