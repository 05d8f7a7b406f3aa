// The analytics reports in the boot world, on the recording SDK: the session
// start, the user after the account login, the level after each game login
// and on level-ups (one report each, however many logins came), and the
// monitor's resume and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing/BootWorld.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/shell/VarnikAnalytics.h"
#include "model/player/GameData.h"
#include "platform/services/XdgFolders.h"

namespace {

using Strings = std::vector<std::string>;
using Varnik::App::Testing::BootLoginServer;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using VarnikScripts::GuiComponent::VarnikAnalytics;
using VarnikScripts::GuiComponent::VarnikAnalyticsMonitor;

class Analytics : public ::testing::Test, protected Varnik::App::Testing::BootWorld {
protected:
    void Configure(const std::string& settings) {
        const std::string folder = Platform::Services::XdgFolders::ConfigFolder();
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/settings.conf") << settings;
    }
    // The client opens on the boot scene, which holds the reports.
    void Open() {
        Start();
        engine->Scenes().LoadScene("GameBegin");
        Step();
    }
    bool BootToMainUI(std::size_t n) {
        StartBoot();
        return WaitFor([&] { return Count("LoadMainUI") == n || !dialogs->Shown.empty(); }) && dialogs->Shown.empty();
    }
    std::size_t Calls(const std::string& call) const {
        const auto& calls = analytics->Calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
    std::string Level() const {
        return "SetLevel " + std::to_string(VarnikClientGlobal::DataCache()->Data()->CharacterLevel);
    }
};

TEST_F(Analytics, TheBootReportsTheSessionTheUserAndTheLevelInOrder) {
    // A stock install: no settings file, the build's own identifier.
    Open();
    Step(2);
    EXPECT_EQ(analytics->Calls(), (Strings{"StartSession tqlx5nawmb2kcvje zu 0.869 False", "Resume"}));
    ASSERT_TRUE(BootToMainUI(1));
    Step(3);
    EXPECT_EQ(analytics->Calls(),
              (Strings{"StartSession tqlx5nawmb2kcvje zu 0.869 False", "Resume",
                       "SetUser " + std::to_string(BootLoginServer::PlayerId) + " Anonymous Unspecified 0 (none)",
                       Level()}));
    // The monitor lives on an object of its own that survives the scene load.
    auto monitor = engine->Find("(singleton) VarnikAnalyticsMonitor");
    ASSERT_NE(monitor, nullptr);
    EXPECT_NE(monitor->GetComponent<VarnikAnalyticsMonitor>(), nullptr);
}

TEST_F(Analytics, AfterThreeGameLoginsOneLevelUpGivesOneReportAndQuitStopsOnce) {
    Open();
    ASSERT_TRUE(BootToMainUI(1));
    for (std::size_t n = 2; n <= 3; ++n) {
        Step(5);
        Rexes::ForceReboot().Invoke();
        ASSERT_TRUE(BootToMainUI(n)) << n;
    }
    Step(5);
    EXPECT_EQ(gameServer.Logins.load(), 3);
    // A session per start of the boot scene's component, one resume only.
    EXPECT_EQ(Calls("StartSession tqlx5nawmb2kcvje zu 0.869 False"), 3u);
    EXPECT_EQ(Calls("Resume"), 1u);
    analytics->Clear();
    auto& cache = *VarnikClientGlobal::DataCache();
    cache.UpdateCharacterLevel(cache.Data()->CharacterLevel + 1);
    EXPECT_EQ(analytics->Calls(), Strings{Level()});

    engine->SendApplicationQuit();
    engine->SendApplicationQuit();
    EXPECT_EQ(analytics->Calls(), (Strings{Level(), "Stop"}));
}

// What the settings say of the identifier, and the session the boot starts.
struct IdentifierCase {
    const char* Settings;
    const char* Session;
    bool Warned;  // a set identifier that is not one is said once and not used
};

class AnalyticsIdentifier : public Analytics, public ::testing::WithParamInterface<IdentifierCase> {};

TEST_P(AnalyticsIdentifier, TheSettingsMayNameAnotherAndAMalformedOneLeavesTheBuildsOwn) {
    const IdentifierCase& c = GetParam();
    Configure(c.Settings);
    std::vector<std::string> warnings;
    engine->App().LogMessageReceived.Add([&](const std::string& message, const std::string&, Platform::LogType type) {
        if (type == Platform::LogType::Warning && message.rfind("Analytics:", 0) == 0) warnings.push_back(message);
    });
    Open();
    Step(2);
    EXPECT_EQ(analytics->Calls(), (Strings{c.Session, "Resume"}));
    ASSERT_EQ(warnings.size(), c.Warned ? 1u : 0u);
    if (c.Warned) {
        EXPECT_NE(warnings.front().find("analytics_app_id"), std::string::npos) << warnings.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AnalyticsIdentifier,
    ::testing::Values(IdentifierCase{"analytics_app_id = abcdefgh01234567\n",
                                     "StartSession abcdefgh01234567 zu 0.869 False", false},
                      IdentifierCase{"analytics_app_id = NOT-AN-ID\n", "StartSession tqlx5nawmb2kcvje zu 0.869 False",
                                     true},
                      IdentifierCase{"developer = false\n", "StartSession tqlx5nawmb2kcvje zu 0.869 False", false}));

}  // namespace
