// The boot's road through both modules with the real loopback login and game
// servers and the preference file: version check, device login, game login,
// and what a silent login server, a refusing game server and a typed password
// leave behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/tests/NetworkModuleFixture.h"
#include "client/ClientGameDataCache.h"
#include "framework/net/CredentialMask.h"
#include "game/board/StatusCodeHelper.h"
#include "platform/services/testing/ServicesTestSupport.h"

using namespace VarnikAppTest;
using Tessil::Networking::CredentialMask;
using Varnik::Client::AppPrefs;

namespace {

// Gives NetworkModules a real preference file in a temporary home, so a test can reopen the file
// and check what a login left on disk.
class BootRoad : public NetworkModules {
protected:
    void SetUp() override {
        folder = home.Path() + "/prefs";
        preferences = std::make_shared<Platform::Services::FilePreferences>(folder);
        Start(preferences);
    }
    std::string PrefsFile() const { return folder + "/" + Platform::Services::FilePreferences::FileName; }

    // Declared before the folder and the preferences, so it is destroyed after both.
    Platform::Services::Testing::TemporaryHome home;
    std::string folder;
    std::shared_ptr<Platform::Services::FilePreferences> preferences;
};

}  // namespace

TEST_F(BootRoad, VersionCheckDeviceLoginAndGameLogin) {
    Rexes::AccountCheckServerVersion().Invoke();
    // Ends on either answer, so a failed version check shows up in the comparison below and not as
    // a timeout.
    ASSERT_TRUE(WaitFor([&] { return !fired.empty() || !accountFailures.empty(); }));
    EXPECT_EQ(fired, std::vector<std::string>{"OnCheckVersionOK"});

    DeviceLogin();
    EXPECT_EQ(finished, std::vector<int64_t>{PlayerId});
    // The stored login state, in the file only its owner may read.
    Platform::Services::FilePreferences reread(folder);
    // The second FilePreferences is opened on the same folder after the login, so these values
    // come from disk and not from the instance that stored them.
    EXPECT_EQ(reread.GetString("userId"), "device-1");
    EXPECT_EQ(reread.GetString("MD5"), Token);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing
    // to group or others.
    EXPECT_EQ(Platform::Services::Testing::ModeOf(PrefsFile()) & 0777, 0600);

    GameLogin();
    ASSERT_TRUE(Rexes::GameLoginSuccessful().Value());
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    ASSERT_TRUE(cache && cache->Data());
    EXPECT_EQ(cache->Data()->Id, PlayerId);
    EXPECT_EQ(gameServer.Logins.load(), 1);
    // The finishing event may still be queued when the login flag turns true, so the queue is
    // drained before the last event is read.
    Drain();
    EXPECT_EQ(fired.back(), "OnLoginGameFinished");
}

TEST_F(BootRoad, ASilentLoginServerFailsOnceAfterTheTimeOut) {
    loginServer.Server().WithholdReplies(true);
    Rexes::AccountAndroidMachineCodeLogin().Invoke();
    ASSERT_TRUE(WaitFor([&] { return loginServer.Requests.load() == 1; }));
    // Brackets the timeout: 14 seconds after the request was seen nothing has failed, and at 14 +
    // 6 = 20 there is exactly one failure.
    Seconds(14);
    EXPECT_TRUE(accountFailures.empty());
    Seconds(6);
    ASSERT_EQ(accountFailures.size(), 1u);
    EXPECT_EQ(accountFailures[0].Message, Varnik::Helpers::StatusCodeHelper::GetText("TimeOut"));
    EXPECT_EQ(AppPrefs::MD5(), "");
    EXPECT_TRUE(finished.empty());
}

TEST_F(BootRoad, ARefusedGameLoginClosesAndNeverReconnects) {
    DeviceLogin();
    gameServer.RefuseLoginsWith("LoginMD5NotMatch");
    GameLogin();
    ASSERT_EQ(gameFailures, std::vector<std::string>{"LoginMD5NotMatch"});
    ASSERT_TRUE(WaitFor([&] { return gameServer.Server().SessionCount() == 0; }));
    // Counted only after the refused session is gone, so a reconnect within the next ten seconds
    // would raise it.
    const uint64_t accepted = gameServer.Server().AcceptedCount();
    Seconds(10);
    EXPECT_EQ(gameServer.Server().AcceptedCount(), accepted);
    EXPECT_EQ(gameServer.ReLogins.load(), 0);
}

TEST_F(BootRoad, SecretsReachNoCapturedLine) {
    const char* password = "hunter2";
    Rexes::AccountPasswordLogin().Invoke(String("bob"), String(password));
    ASSERT_TRUE(WaitFor([&] { return !accountFailures.empty(); }));
    // Shows that the password really went out; without this, its absence from the logs would prove
    // nothing.
    EXPECT_TRUE(loginServer.PasswordReceived.load());
    DeviceLogin();
    GameLogin();
    ASSERT_TRUE(Rexes::GameLoginSuccessful().Value());

    // The tree's renderings of the login result hide the token.
    const auto config = Rexes::TargetGameServerConfig().Value();
    ASSERT_TRUE(config);
    EXPECT_EQ(CredentialMask::Render(Tessil::Value(config)).find(Token), std::string::npos);

    // Guards the search itself: if no password request had been logged, the checks in the loop
    // would pass without testing anything.
    bool sawPasswordRequest = false;
    for (const auto& log : recorder->Logs()) {
        std::string seen = log.Text;
        // Structured data is rendered through the mask and joined to the text, so a secret in
        // either part is found.
        if (!log.Data.IsNone()) seen += " " + CredentialMask::Render(log.Data);
        EXPECT_EQ(seen.find(password), std::string::npos) << seen;
        EXPECT_EQ(seen.find(Token), std::string::npos) << seen;
        if (seen.find("PasswordLoginV2") != std::string::npos) sawPasswordRequest = true;
    }
    EXPECT_TRUE(sawPasswordRequest);
    for (const auto& line : uiLog) {
        EXPECT_EQ(line.second.find(password), std::string::npos) << line.second;
        EXPECT_EQ(line.second.find(Token), std::string::npos) << line.second;
    }
    for (const auto& op : recorder->OperationLogs())
        EXPECT_EQ(CredentialMask::Render(op.Data).find(password), std::string::npos);
}
