/*
 * Pins the build constants, the reported login mode and the numbers behind two enums, so that
 * inserting or reordering an enumerator fails here instead of silently changing what a stored
 * number means.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/NetworkTargets.h"
#include "client/OpSettings.h"

namespace {

using Varnik::Client::NetworkTargets;
using Varnik::Client::OpSettings;

TEST(OpSettingsTest, BuildConstantsAndLoginMode) {
    EXPECT_EQ(std::string(OpSettings::Version), "0.869");
    EXPECT_EQ(std::string(OpSettings::OpCode), "zu");
    // No mode is set beforehand, so this is the one the build gives by itself.
    EXPECT_EQ(OpSettings::GetLoginMode(), OpSettings::LoginMode::MachineCode);
    // The numbers are what the boot and the login panel store and compare.
    EXPECT_EQ(static_cast<int32_t>(OpSettings::LoginMode::None), 0);
    EXPECT_EQ(static_cast<int32_t>(OpSettings::LoginMode::Password), 1);
    EXPECT_EQ(static_cast<int32_t>(OpSettings::LoginMode::CPAndroid), 2);
    EXPECT_EQ(static_cast<int32_t>(OpSettings::LoginMode::MachineCode), 3);
    EXPECT_EQ(static_cast<int32_t>(NetworkTargets::Local), 0);
    EXPECT_EQ(static_cast<int32_t>(NetworkTargets::ExternalTest), 1);
    EXPECT_EQ(static_cast<int32_t>(NetworkTargets::Official), 2);
}

}  // namespace
