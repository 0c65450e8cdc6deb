#include "app/sessionbus.h"

#include <sys/stat.h>
#include <cstdlib>

namespace {

bool userBusFound() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir == nullptr || *runtimeDir == '\0') {
        return false;
    }
    struct stat status = {};
    return ::stat((std::string(runtimeDir) + "/bus").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

}  // namespace

std::string sessionBusAddressToSet(const std::string& address, bool userBusFound) {
    if (!address.empty() || userBusFound) {
        return {};
    }
    // An address of a kind that libdbus does not know: connecting fails at
    // once, quietly, and nothing is launched (libdbus 1.14 and 1.16).
    return "disabled:";
}

void keepFromLaunchingASessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string toSet =
        sessionBusAddressToSet(address != nullptr ? address : "", userBusFound());
    if (!toSet.empty()) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", toSet.c_str(), 1);
    }
}
