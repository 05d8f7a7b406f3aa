#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "helpers/PathConfig.h"
#include "platform/services/Paths.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"
#include "platform/services/testing/ServicesTestSupport.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"

namespace {

using Platform::Services::FixedPaths;
using Platform::Services::MemoryPreferences;
using Platform::Services::MemorySettings;
using Platform::Services::SettingKeys::DebugUserId;
using Platform::Services::SettingKeys::Developer;
using Platform::Services::SettingKeys::PublicServerAddress;
using Platform::Services::SettingKeys::ResourceHost;
using Platform::Services::SettingKeys::ResourceScheme;
using Varnik::Client::AppPrefs;
using Varnik::Client::NetworkSettings;
using Varnik::Client::NetworkTargets;
using Varnik::Helpers::PathConfig;
using Varnik::Helpers::ServerEndPoint;

class NetworkSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkSettings::ResetForTests();
        settings.Set(PublicServerAddress, "play.example.net");
        settings.Set(ResourceHost, "res.example.net:8080");
        settings.Set(ResourceScheme, "https");
    }
    void TearDown() override { NetworkSettings::ResetForTests(); }

    MemorySettings settings;
};

TEST_F(NetworkSettingsTest, TheOfficialEntryIsSelectedWithItsFixedPorts) {
    NetworkSettings::UseSettings(settings);
    EXPECT_EQ(NetworkSettings::NetworkTarget(), NetworkTargets::Official);
    const auto login = NetworkSettings::SelectedAccountLoginEndPoint();
    const auto game = NetworkSettings::SelectedGameEndPoint();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(login->ToString(), "play.example.net:2021 https://res.example.net:8080/varnik/data");
    EXPECT_EQ(game->ToString(), "play.example.net:2112 https://res.example.net:8080/varnik/data");
    EXPECT_EQ(NetworkSettings::DefaultResourceUrl(), "https://res.example.net:8080/varnik/data");
    EXPECT_FALSE(NetworkSettings::LocalDebug);
    EXPECT_FALSE(NetworkSettings::LogDebug);
    EXPECT_FALSE(NetworkSettings::SkipResCheck);
    EXPECT_FALSE(NetworkSettings::LocalResMode);
}

TEST_F(NetworkSettingsTest, TheDeploymentMayMoveTheLoginServersPort) {
    // A bad value keeps the build's port; the game server's is never moved.
    for (const auto& [value, port] : std::vector<std::pair<std::string, int32_t>>{
             {"40123", 40123}, {"0", 2021}, {"65536", 2021}, {"port", 2021}, {"", 2021}}) {
        settings.Set(Platform::Services::SettingKeys::LoginServerPort, value);
        NetworkSettings::UseSettings(settings);
        EXPECT_EQ(NetworkSettings::SelectedAccountLoginEndPoint()->Port, port) << value;
        EXPECT_EQ(NetworkSettings::SelectedGameEndPoint()->Port, 2112) << value;
    }
}

TEST_F(NetworkSettingsTest, TheTablesShareAddressesAndResourceHost) {
    NetworkSettings::UseSettings(settings);
    const auto& login = NetworkSettings::LoginServerEndPoints();
    const auto& game = NetworkSettings::GameServerEndPoints();
    struct Row {
        NetworkTargets target;
        const char* login;
        const char* game;
    };
    const Row rows[] = {
        {NetworkTargets::Local, "127.0.0.1:2011 https://res.example.net:8080/varnik/data",
         "127.0.0.1:2012 https://res.example.net:8080/varnik/data"},
        {NetworkTargets::ExternalTest, "play.example.net:2011 https://res.example.net:8080/varnik_test/data",
         "play.example.net:2012 https://res.example.net:8080/varnik_test/data"},
        {NetworkTargets::Official, "play.example.net:2021 https://res.example.net:8080/varnik/data",
         "play.example.net:2112 https://res.example.net:8080/varnik/data"},
    };
    for (const auto& row : rows) {
        const auto i = static_cast<std::size_t>(row.target);
        SCOPED_TRACE(i);
        EXPECT_EQ(login[i]->ToString(), row.login);
        EXPECT_EQ(game[i]->ToString(), row.game);
    }
    EXPECT_EQ(login[0]->DefaultResourceUrl, login[2]->DefaultResourceUrl);
    EXPECT_NE(login[0]->DefaultResourceUrl, login[1]->DefaultResourceUrl);
}

TEST_F(NetworkSettingsTest, WithoutDeploymentValuesTheAddressesStayEmpty) {
    // Used before any settings: the fixed parts stand, nothing points anywhere.
    const auto login = NetworkSettings::SelectedAccountLoginEndPoint();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->IP, "");
    EXPECT_EQ(login->Port, 2021);
    EXPECT_EQ(NetworkSettings::DefaultResourceUrl(), "");
    EXPECT_EQ(NetworkSettings::LoginServerEndPoints()[0]->IP, "127.0.0.1");
    EXPECT_EQ(NetworkSettings::DebugUserId(), "");
}

TEST_F(NetworkSettingsTest, TheDebugPlayerCountsOnlyWithTheDeveloperSetting) {
    settings.Set(DebugUserId, "100234");
    NetworkSettings::UseSettings(settings);
    EXPECT_EQ(NetworkSettings::DebugUserId(), "");
    settings.Set(Developer, "true");
    NetworkSettings::UseSettings(settings);
    EXPECT_EQ(NetworkSettings::DebugUserId(), "100234");
}

TEST_F(NetworkSettingsTest, TestsReplaceTheSelectedEntries) {
    NetworkSettings::UseSettings(settings);
    NetworkSettings::SetSelectedEndPointsForTests(std::make_shared<ServerEndPoint>("127.0.0.1", 40001, "http://x/"),
                                                  std::make_shared<ServerEndPoint>("127.0.0.1", 40002, "http://x/"));
    EXPECT_EQ(NetworkSettings::SelectedAccountLoginEndPoint()->Port, 40001);
    EXPECT_EQ(NetworkSettings::SelectedGameEndPoint()->Port, 40002);
    EXPECT_EQ(NetworkSettings::DefaultResourceUrl(), "http://x/");
    // The other entries keep their fixed values.
    EXPECT_EQ(NetworkSettings::LoginServerEndPoints()[1]->Port, 2011);
    EXPECT_THROW(NetworkSettings::SetSelectedEndPointsForTests(nullptr, nullptr), Tessil::ArgumentNullException);
}

class AppPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppPrefs::ResetForTests();
        AppPrefs::Install(prefs, std::make_shared<FixedPaths>("/var/lib/varnik", "/usr/share/varnik"));
    }
    void TearDown() override { AppPrefs::ResetForTests(); }

    std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
};

TEST_F(AppPrefsTest, MissingKeysReadTheirDefaults) {
    EXPECT_FALSE(AppPrefs::DownloadFinished());
    EXPECT_TRUE(AppPrefs::EnableSound());
    EXPECT_TRUE(AppPrefs::EnableBGM());
    EXPECT_EQ(AppPrefs::ResoureUrl(), "");
    EXPECT_FALSE(AppPrefs::ResoureUrl().IsNull());
    EXPECT_EQ(AppPrefs::UserId(), "");
    EXPECT_EQ(AppPrefs::MD5(), "");
}

TEST_F(AppPrefsTest, AFlagIsTrueOnlyForTheStoredOne) {
    struct Case {
        const char* key;
        bool (*read)();
        bool missing;
    };
    const Case cases[] = {{"DownloadFinished", &AppPrefs::DownloadFinished, false},
                          {"Sound", &AppPrefs::EnableSound, true},
                          {"BGM", &AppPrefs::EnableBGM, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (int32_t stored : {1, 0, 2, -1}) {
            prefs->SetInt(c.key, stored);
            EXPECT_EQ(c.read(), stored == 1) << stored;
        }
        // A value of another kind under the key reads as missing.
        prefs->SetString(c.key, "1");
        EXPECT_EQ(c.read(), c.missing);
        prefs->DeleteKey(c.key);
        EXPECT_EQ(c.read(), c.missing);
    }
}

TEST_F(AppPrefsTest, WritesGoStraightToTheStoreUnderTheirKeys) {
    AppPrefs::EnableSound(false);
    EXPECT_EQ(prefs->FindInt("Sound"), 0);
    AppPrefs::EnableBGM(true);
    EXPECT_EQ(prefs->FindInt("BGM"), 1);
    AppPrefs::DownloadFinished(true);
    EXPECT_EQ(prefs->FindInt("DownloadFinished"), 1);
    AppPrefs::ResoureUrl("https://res.example.net/varnik/data");
    EXPECT_EQ(prefs->FindString("ResUrl"), "https://res.example.net/varnik/data");
    EXPECT_FALSE(prefs->HasKey("ResoureUrl"));
    AppPrefs::UserId("device-1");
    EXPECT_EQ(prefs->FindString("userId"), "device-1");
    AppPrefs::MD5("0123abcd");
    EXPECT_EQ(prefs->FindString("MD5"), "0123abcd");
    // Nothing is cached: a change in the store is the next read.
    prefs->SetString("MD5", "feed");
    EXPECT_EQ(AppPrefs::MD5(), "feed");
}

TEST_F(AppPrefsTest, AClearedTextIsStoredEmpty) {
    AppPrefs::ResoureUrl("https://res.example.net/varnik/data");
    AppPrefs::ResoureUrl(Tessil::String());
    EXPECT_EQ(prefs->FindString("ResUrl"), "");
    EXPECT_EQ(AppPrefs::ResoureUrl(), "");
    AppPrefs::MD5("token");
    AppPrefs::MD5(Tessil::String(""));
    EXPECT_EQ(prefs->FindString("MD5"), "");
}

TEST_F(AppPrefsTest, ThePathHelpersReadTheResourceAddressAndTheDataFolder) {
    AppPrefs::ResoureUrl("https://res.example.net/varnik/data/");
    EXPECT_EQ(PathConfig::AssetsUrl(), "https://res.example.net/varnik/data/Android/");
    // Read at every call: a new address is seen at once.
    AppPrefs::ResoureUrl("https://other.example.net/");
    EXPECT_EQ(PathConfig::AssetsUrl(), "https://other.example.net/Android/");
    EXPECT_EQ(PathConfig::LocalFilePath(), "/var/lib/varnik/");
}

TEST_F(AppPrefsTest, CredentialsNeverReachTheLog) {
    Platform::Services::Testing::LogRecorder log;
    AppPrefs::UserId("device-secret-id");
    AppPrefs::MD5("secret-token-md5");
    (void)AppPrefs::UserId();
    (void)AppPrefs::MD5();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.Text.find("device-secret-id"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("secret-token-md5"), std::string::npos) << line.Text;
    }
}

TEST(AppPrefsWithoutStoreTest, ReadsDefaultsAndRefusesWrites) {
    AppPrefs::ResetForTests();
    EXPECT_FALSE(AppPrefs::DownloadFinished());
    EXPECT_TRUE(AppPrefs::EnableSound());
    EXPECT_EQ(AppPrefs::MD5(), "");
    EXPECT_THROW(AppPrefs::EnableSound(false), Tessil::InvalidOperationException);
    EXPECT_THROW(AppPrefs::MD5("x"), Tessil::InvalidOperationException);
    EXPECT_THROW(AppPrefs::Install(nullptr, std::make_shared<FixedPaths>("/a", "/b")), Tessil::ArgumentNullException);
    EXPECT_THROW(AppPrefs::Install(std::make_shared<MemoryPreferences>(), nullptr), Tessil::ArgumentNullException);
}

}  // namespace
