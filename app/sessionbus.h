#pragma once

#include <string>

// Where no session bus is named, libdbus looks for the user's bus in
// XDG_RUNTIME_DIR and, failing that on an X display, autolaunches one:
// dbus-launch and a dbus-daemon that outlive the program until the X server
// ends, and a file under ~/.dbus. Qt's AT-SPI bridge asks for the session
// bus as the first window shows, so every start on a bare X server would
// leave them behind. With no bus to be found the program starts none:
// assistive technology has no bus to find it on then, as for any program.

// What DBUS_SESSION_BUS_ADDRESS is to be set to before Qt starts; empty:
// leave it as it is. `address` is its value, `userBusFound` whether
// XDG_RUNTIME_DIR holds the user's bus, which libdbus takes where no
// address is set.
std::string sessionBusAddressToSet(const std::string& address, bool userBusFound);

// For main(), before QApplication exists.
void keepFromLaunchingASessionBus();
