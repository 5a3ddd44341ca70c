#pragma once
// The accessibility bus's address, asked of the session bus's launcher without
// waiting: a launcher that never answers leaves the program as it was.
namespace vcl::fltk::a11y {

// Calls `found` from GLib's default context once the address is in
// AT_SPI_BUS_ADDRESS; never, if there is no session bus or no launcher.
void AskForBusAddress(void (*found)());

}  // namespace vcl::fltk::a11y
