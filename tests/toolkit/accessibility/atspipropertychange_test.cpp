// Whether the program sends its own copy of a name or description change:
// only where Qt's bridge leaves the text out, as Qt 6.4's does, since the
// copy beside a bridge that sends the text reaches a screen reader as a
// duplicate, which it drops.

#include "toolkit/accessibility/atspipropertychange.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

TEST(BridgeSendsChangedText, FromQt65OnComparedAsVersionsNotAsText) {
    // Each row: qVersion()'s answer, and whether that Qt's bridge sends the text.
    const std::vector<std::tuple<const char*, bool>> versions = {
        {"6.2.4", false}, {"6.4.2", false}, {"6.4.3", false},
        {"6.5.0", true},  {"6.8.2", true},  {"6.10.1", true},  // "6.10" < "6.5" as text
        {"7.0.0", true},  {"6.5", true},    {"6.4.2-rc", false},
    };
    for (const auto& [version, sends] : versions) {
        EXPECT_EQ(bridgeSendsChangedText(version), sends) << version;
    }
}

TEST(BridgeSendsChangedText, TheRunningQtsAnswerIsItsVersions) {
    EXPECT_EQ(bridgeSendsChangedText(), bridgeSendsChangedText(qVersion())) << qVersion();
}

}  // namespace
