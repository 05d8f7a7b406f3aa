// The analytics SDK's log implementation, the recording one, the application
// identifier setting and the installed service set.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Settings.h"

namespace {

using namespace Platform::Services;

TEST(AnalyticsSdkTest, TheLogImplementationWritesOneLinePerCallInOrder) {
    // The environment is shared by the whole process, so it is cleared before the collecting
    // device goes in and again at the end; a device left behind would take the log of a later
    // test.
    Tessil::Environment::ResetForTests();
    auto device = std::make_shared<Tessil::Testing::CollectingDevice>();
    Tessil::Environment::InitializeDevice(device);
    LogAnalyticsSdk sdk;
    sdk.StartSession("tqlx5nawmb2kcvje", "zu", "0.869", false);
    // The default-constructed String is written as (none), and the number 0 still appears as 0, so
    // no argument drops out of the line.
    sdk.SetUser("1234567890123", AnalyticsUserType::Anonymous, AnalyticsSex::Unspecified, 0, Tessil::String());
    sdk.SetLevel(7);
    sdk.Resume();
    sdk.Stop();
    std::vector<std::string> lines;
    // Only Info entries are compared, so an entry of another type does not disturb the exact list.
    for (const auto& log : device->Logs())
        if (log.Type == Tessil::LogMessageType::Info) lines.push_back(log.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Analytics: StartSession tqlx5nawmb2kcvje zu 0.869 False",
                                               "Analytics: SetUser 1234567890123 Anonymous Unspecified 0 (none)",
                                               "Analytics: SetLevel 7", "Analytics: Resume", "Analytics: Stop"}));
    Tessil::Environment::ResetForTests();
}

TEST(AnalyticsSdkTest, TheRecordingImplementationKeepsTheSameTexts) {
    RecordingAnalyticsSdk sdk;
    sdk.SetUser("5", AnalyticsUserType::Registered, AnalyticsSex::Female, 30, Tessil::String("Mei"));
    sdk.SetLevel(-1);
    // These are the log texts without the "Analytics: " prefix; text that is present stands in
    // quotes.
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"SetUser 5 Registered Female 30 \"Mei\"", "SetLevel -1"}));
}

TEST(SettingsTest, TheAnalyticsIdentifierIsTheBuildsOwnUnlessSixteenLowerCaseLettersAndDigitsAreSet) {
    const std::string own = ISettings::DefaultAnalyticsAppId;
    EXPECT_EQ(own, "tqlx5nawmb2kcvje");
    struct Case {
        const char* value;
        std::string expect;
    } cases[] = {{"abcdefgh01234567", "abcdefgh01234567"},
                 {"tqlx5nawmb2kcvje", own},
                 {"ABCDEFGH01234567", own},
                 {"abcdefgh0123456", own},
                 {"abcdefgh012345678", own},
                 {"abcdefgh012345-7", own},
                 {"", own}};
    // "abcdefgh0123456" has 15 characters, "abcdefgh012345678" has 17, and "abcdefgh012345-7" has
    // 16 but with a dash; each of them gives the build's own identifier.
    for (const auto& c : cases) {
        MemorySettings settings;
        settings.Set(SettingKeys::AnalyticsAppId, c.value);
        EXPECT_EQ(settings.AnalyticsAppId(), c.expect) << c.value;
    }
    EXPECT_EQ(MemorySettings().AnalyticsAppId(), own);
    auto parsed = FileSettings::Parse("analytics_app_id = abcdefgh01234567\n", "settings.conf");
    EXPECT_EQ(parsed["analytics_app_id"], "abcdefgh01234567");
}

TEST(ServiceSetTest, TheInstalledSetIsEmptyUntilInstalledAndCarriesTheAnalytics) {
    // The installed set is static state, so an empty one is put in first to make the check
    // independent of earlier tests.
    ServiceSet::Install(ServiceSet{});
    EXPECT_FALSE(ServiceSet::Installed().Settings);
    auto set = ServiceSet::InMemory();
    ASSERT_TRUE(std::dynamic_pointer_cast<RecordingAnalyticsSdk>(set.Analytics));
    // The pointer is copied before the set is moved from, as the set's own member cannot be relied
    // on after the move.
    auto analytics = set.Analytics;
    ServiceSet::Install(std::move(set));
    EXPECT_EQ(ServiceSet::Installed().Analytics, analytics);
    // Installing an empty set again also keeps the recording services from reaching later tests.
    ServiceSet::Install(ServiceSet{});
    EXPECT_FALSE(ServiceSet::Installed().Analytics);
}

}  // namespace
