#include "app/sessionbus.h"

#include <gtest/gtest.h>

namespace {

// Only where libdbus would find no bus, and so launch one, is the address
// set to one that it cannot connect to.
TEST(SessionBusAddress, IsDisabledOnlyWhereNoBusIsNamedOrFound) {
    struct Case {
        const char* address;
        bool userBusFound;
        const char* toSet;
    };
    const Case cases[] = {
        {"", false, "disabled:"},
        {"", true, ""},
        {"unix:path=/run/user/7/bus", false, ""},
        {"unix:path=/run/user/7/bus", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.userBusFound ? ", user bus found" : ""));
        EXPECT_EQ(sessionBusAddressToSet(c.address, c.userBusFound), c.toSet);
    }
}

}  // namespace
