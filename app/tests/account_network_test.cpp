// The login-server module against the loopback login server: the request
// cycle and its field sources, the answers of the version check and of the
// logins, the failures of an unreachable or silent server, and the operator
// logins with and without the developer setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tests/NetworkModuleFixture.h"
#include "client/LoginModel.h"
#include "framework/net/CredentialMask.h"
#include "game/board/StatusCodeHelper.h"
#include "texts/EnumTexts.h"

using namespace VarnikAppTest;
using Tessil::LogMessageType;
using Varnik::Client::AppPrefs;
namespace Login = Varnik::LoginModel;
using Scripted = VarnikClientTest::LoopbackLoginServer::Scripted;

namespace {

// Looks the text up in the same table for expected values throughout, so the tests do not repeat
// the wording of a status.
std::string DisplayText(AccountStatusCode s) { return Varnik::Model::Texts::AccountStatusCodeText::GetText(s); }

// The module is already running when a test body begins. Settings and preferences written in a
// body therefore take effect through being read at request time.
class AccountModule : public NetworkModules {
protected:
    void SetUp() override { Start(); }
    // True once a request has ended in a failure, a finished login or a follow-up action. The
    // three lists must be cleared before the next request, or a wait on this returns at once with
    // the old outcome.
    bool Settled() { return !accountFailures.empty() || !finished.empty() || !fired.empty(); }
    void CheckVersion() {
        // Invoke only starts the check; the answer arrives later, hence the wait. An ASSERT that
        // fails here leaves this helper, not the test that called it.
        Rexes::AccountCheckServerVersion().Invoke();
        ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    }
    // A port on which nothing listens any more.
    static int32_t DeadPort() {
        Tessil::Networking::Testing::LoopbackServer gone(Tessil::PacketFormats::Bson, true);
        gone.Start();
        // The port has to be read while the server is up, since starting it is what settles the
        // number.
        const int32_t port = gone.Port();
        gone.Stop();
        return port;
    }
};

}  // namespace

// Scripts one status after another and checks that each leads either to exactly one action or to
// exactly one failure, not both.
TEST_F(AccountModule, VersionCheckAnswersLeadOnOnlyForOneSevenAndEight) {
    struct Case {
        AccountStatusCode Status;
        const char* Fired;  // null: a failure with the display text
    };
    // The last row casts a plain 20 to the status type to show that such a number is reported like
    // any other failure.
    const Case cases[] = {{AccountStatusCode::Successful, "OnCheckVersionOK"},
                          {AccountStatusCode::RequestNewAppVersion, "DoDownloadApp"},
                          {AccountStatusCode::RequestNewResVersion, "DoDownloadVersionInfo"},
                          {AccountStatusCode::RequestNewVersion, nullptr},
                          {AccountStatusCode::RequestNewResource, nullptr},
                          {AccountStatusCode::None, nullptr},
                          {static_cast<AccountStatusCode>(20), nullptr}};
    // Stored once and not written again in the loop, so the check at the end of each pass would
    // notice a token cleared by any earlier case.
    AppPrefs::MD5(String("kept-token"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Status));
        accountFailures.clear();
        fired.clear();
        loginServer.ScriptVersion(c.Status);
        CheckVersion();
        // The resource version is taken from the answer for every status in the table, refusals
        // included.
        EXPECT_EQ(Rexes::GameResVersion().Value(), "res-1");
        if (c.Fired) {
            EXPECT_EQ(fired, std::vector<std::string>{c.Fired});
            EXPECT_TRUE(accountFailures.empty());
        } else {
            EXPECT_TRUE(fired.empty());
            ASSERT_EQ(accountFailures.size(), 1u);
            EXPECT_EQ(accountFailures[0].Status, c.Status);
            EXPECT_EQ(accountFailures[0].Message, DisplayText(c.Status));
        }
        // A refused version check keeps the stored token.
        EXPECT_EQ(AppPrefs::MD5(), "kept-token");
        // Lets the connection of this case close before the next one is scripted, so that the
        // passes do not overlap.
        EXPECT_TRUE(WaitFor([&] { return !account->AccountClient()->IsConnected(); }));
    }
    EXPECT_EQ(Rexes::TargetAppUrl().Value(), "https://app.example/varnik.apk");
    EXPECT_EQ(Rexes::TargetResUrl().Value(), "https://res.example/varnik/data");
    EXPECT_TRUE(HasUiLog(LogMessageType::Info, "检查版本信息..."));
    // The log gives the name of a status, and the bare number for the cast 20.
    EXPECT_TRUE(HasUiLog(LogMessageType::Debug, "CheckVersion Result :Successful"));
    EXPECT_TRUE(HasUiLog(LogMessageType::Debug, "CheckVersion Result :20"));
    // Failed version checks are reported without a dialog; failed logins against an unreachable
    // server do show one.
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(AccountModule, RequestsTakeTheirFieldsAsTheCycleLeavesThem) {
    // Settings are text; the machine code login below has to turn this one into the number 8.
    settings->Set(Platform::Services::SettingKeys::PlatformNumber, "8");
    settings->Set(Platform::Services::SettingKeys::Developer, "true");
    settings->Set(Platform::Services::SettingKeys::OperatorCode, "A1B2C3D4E5F60718");
    settings->Set(Platform::Services::SettingKeys::OperatorUserId, "123456");
    settings->Set(Platform::Services::SettingKeys::OperatorUserName, "123456");
    settings->Set(Platform::Services::SettingKeys::OperatorToken, "abcdefghijklmn");
    settings->Set(Platform::Services::SettingKeys::OperatorProductCode, "0011223344556677");
    // Puts every request in the same starting state: download unfinished, but an old resource
    // address stored. An empty ResourceUrl in a request then proves that the cycle dropped the
    // address, and not that there was none to send. Clearing the lists makes Settled() wait for
    // this request's own outcome.
    auto run = [&](auto&& fire) {
        AppPrefs::DownloadFinished(false);
        AppPrefs::ResoureUrl(String("https://old.example/res"));
        finished.clear();
        accountFailures.clear();
        fired.clear();
        fire();
        ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    };

    run([] { Rexes::AccountCheckServerVersion().Invoke(); });
    // Last() picks the latest request by its type, so each step reads back the message it has just
    // caused.
    auto version = loginServer.Last<Login::CheckVersionV2>();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->ResourceUrl, "");
    EXPECT_EQ(version->AppVersion, "0.869");
    EXPECT_EQ(version->Operator, "zu");
    EXPECT_FALSE(version->SkipResCheck);

    run([] { Rexes::AccountAndroidMachineCodeLogin().Invoke(); });
    auto machine = loginServer.Last<Login::AndroidMachineCodeLoginV2>();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->UserId, "device-1");
    EXPECT_EQ(machine->ResourceUrl, "");
    EXPECT_EQ(machine->Operator, "zu");
    EXPECT_EQ(machine->Platform, 8);
    EXPECT_EQ(machine->MachineId, "Pixel");
    EXPECT_EQ(machine->OsVersion, "Android 14");
    // The login also stores the id it was made with. Each later step uses another id and checks
    // that it replaces the one before, as with bob and carol.
    EXPECT_EQ(AppPrefs::UserId(), "device-1");

    run([] { Rexes::AccountMD5Login().Invoke(String("device-1"), String(Token)); });
    auto token = loginServer.Last<Login::MD5LoginV2>();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->MD5, Token);
    EXPECT_EQ(token->Operator, "zu");
    EXPECT_EQ(token->ResourceUrl, "");
    EXPECT_TRUE(HasUiLog(LogMessageType::Debug, "connect socket success"));

    run([] { Rexes::AccountPasswordLogin().Invoke(String("bob"), String("pw-1")); });
    auto password = loginServer.Last<Login::PasswordLoginV2>();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->UserId, "bob");
    EXPECT_EQ(password->Password, "pw-1");
    EXPECT_EQ(password->ResourceUrl, "");
    EXPECT_EQ(AppPrefs::UserId(), "bob");

    // The registration alone keeps the resource address.
    run([] { Rexes::AccountRegister().Invoke(String("carol"), String("pw-2")); });
    auto registration = loginServer.Last<Login::RegisterV2>();
    ASSERT_TRUE(registration);
    EXPECT_EQ(registration->UserId, "carol");
    // Compare the empty address in the requests above: run() stored the same old address for all
    // of them.
    EXPECT_EQ(registration->ResourceUrl, "https://old.example/res");
    EXPECT_EQ(AppPrefs::UserId(), "carol");

    // Off the phone, with the developer setting, the test account goes straight to the server.
    run([] { Rexes::AccountAndroidCPLogin().Invoke(); });
    auto op = loginServer.Last<Login::AndroidCPLoginV2_1>();
    ASSERT_TRUE(op);
    // The operator login sends the operator code from the settings, where the earlier requests
    // carried "zu".
    EXPECT_EQ(op->Operator, "A1B2C3D4E5F60718");
    EXPECT_EQ(op->OpUserId, "123456");
    EXPECT_EQ(op->OpToken, "abcdefghijklmn");
    EXPECT_EQ(op->MachineCode, "device-1");
    EXPECT_EQ(AppPrefs::UserId(), "123456");
    EXPECT_EQ(finished, std::vector<int64_t>{PlayerId});

    // With the download finished, the stored address goes along.
    AppPrefs::DownloadFinished(true);
    // Done by hand because run() would set the finished flag back to false and overwrite this
    // address.
    AppPrefs::ResoureUrl(String("https://kept.example/res"));
    fired.clear();
    finished.clear();
    Rexes::AccountCheckServerVersion().Invoke();
    ASSERT_TRUE(WaitFor([&] { return Settled(); }));
    EXPECT_EQ(loginServer.Last<Login::CheckVersionV2>()->ResourceUrl, "https://kept.example/res");
}

// Three outcomes are told apart by what happens to the stored token: success replaces it, a
// request to update keeps it, and any other refusal in the table clears it.
TEST_F(AccountModule, LoginAnswersStoreOrClearTheTokenAndReportTheNotice) {
    struct Case {
        Scripted Answer;
        const char* Expected;  // "finished", an action, or the failure message
    };
    // Both strings need names because the table keeps only their c_str() pointers, which must stay
    // valid until the loop ends.
    const std::string incorrect = DisplayText(AccountStatusCode::PasswordIncorrect);
    const std::string outside = DisplayText(static_cast<AccountStatusCode>(20));
    auto answer = [](AccountStatusCode status, const char* notice) {
        Scripted s;
        s.Result = status;
        s.Notice = notice;
        return s;
    };
    // A notice takes precedence over the status text in a failure: status 20 with a notice reports
    // the notice, without one the display text. A null expectation stands for the display text of
    // the row's own status.
    const Case cases[] = {
        {answer(AccountStatusCode::Successful, "欢迎"), "finished"},
        {answer(AccountStatusCode::PasswordIncorrect, "维护中"), "维护中"},
        {answer(AccountStatusCode::PasswordIncorrect, ""), incorrect.c_str()},
        {answer(static_cast<AccountStatusCode>(20), ""), outside.c_str()},
        {answer(static_cast<AccountStatusCode>(20), "公告"), "公告"},
        {answer(AccountStatusCode::RequestNewVersion, ""), nullptr},
        {answer(AccountStatusCode::RequestNewAppVersion, "更新"), "DoDownloadApp"},
        {answer(AccountStatusCode::RequestNewResVersion, ""), "DoDownloadVersionInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Answer.Result));
        // The token and the notice are seeded anew in every pass, so that a value left untouched
        // can be told from one that was replaced or cleared.
        AppPrefs::MD5(String("old-token"));
        Rexes::AccountServerNotice().Value(String("stale"));
        finished.clear();
        accountFailures.clear();
        fired.clear();
        loginServer.ScriptLogins(c.Answer);
        Rexes::AccountMD5Login().Invoke(String("device-1"), String("old-token"));
        ASSERT_TRUE(WaitFor([&] { return Settled(); }));
        // Holds for empty notices too: the answer must overwrite "stale" even when it has nothing
        // to say.
        EXPECT_EQ(Rexes::AccountServerNotice().Value().str(), c.Answer.Notice);
        const std::string expected = c.Expected ? c.Expected : DisplayText(c.Answer.Result);
        if (expected == "finished") {
            EXPECT_EQ(finished, std::vector<int64_t>{PlayerId});
            EXPECT_EQ(AppPrefs::MD5(), Token);
            ASSERT_TRUE(Rexes::TargetGameServerConfig().Value());
            // A successful login also hands on where the game server is; the port must be that of
            // the loopback game server.
            EXPECT_EQ(Rexes::TargetGameServerConfig().Value()->GameServerPort, gameServer.Port());
        } else if (expected == "DoDownloadApp" || expected == "DoDownloadVersionInfo") {
            EXPECT_EQ(fired, std::vector<std::string>{expected});
            EXPECT_EQ(AppPrefs::MD5(), "old-token");
        } else {
            ASSERT_EQ(accountFailures.size(), 1u);
            EXPECT_EQ(accountFailures[0].Status, c.Answer.Result);
            EXPECT_EQ(accountFailures[0].Message, expected);
            // The reported message is logged as an error in the same wording, whether it came from
            // the notice or the status.
            EXPECT_TRUE(HasUiLog(LogMessageType::Error, expected));
            EXPECT_EQ(AppPrefs::MD5(), "");
        }
    }
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(AccountModule, UnreachableServerFailsTheVersionCheckQuietlyAndALoginWithTheDialog) {
    // Nothing listens on this port, so connecting fails and no answer with a status can arrive.
    // The failure therefore carries None.
    PointAt(String("127.0.0.1"), DeadPort());
    AppPrefs::MD5(String("kept-token"));
    CheckVersion();
    ASSERT_EQ(accountFailures.size(), 1u);
    EXPECT_EQ(accountFailures[0].Status, AccountStatusCode::None);
    EXPECT_EQ(accountFailures[0].Message, "连接登录服务器失败");
    EXPECT_TRUE(HasUiLog(LogMessageType::Error, "连接登录服务器失败"));
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(AppPrefs::MD5(), "kept-token");
    // Waited for separately, because the network error may be counted after the failure has been
    // reported.
    EXPECT_TRUE(WaitFor([&] { return networkErrors == 1; }));

    // A login: the dialog, the token cleared, the status text reported. A
    // login address that is no address goes the same way, never elsewhere.
    for (const String& ip : {String("127.0.0.1"), String("login.example")}) {
        SCOPED_TRACE(ip.str());
        PointAt(ip, DeadPort());
        accountFailures.clear();
        dialogs->Shown.clear();
        // Set back to zero so that the wait below sees the error of this login and not the one
        // already counted.
        networkErrors = 0;
        AppPrefs::MD5(String("kept-token"));
        Rexes::AccountPasswordLogin().Invoke(String("bob"), String("pw"));
        // Both signs are needed before checking; waiting for the failure alone could let the error
        // count spill into the next pass.
        ASSERT_TRUE(WaitFor([&] { return !accountFailures.empty() && networkErrors == 1; }));
        ASSERT_EQ(accountFailures.size(), 1u);
        EXPECT_EQ(accountFailures[0].Status, AccountStatusCode::None);
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        // The dialog shows the failure message behind a fixed prefix, so the two can't differ in
        // wording.
        EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "登录失败 : " + accountFailures[0].Message);
        EXPECT_EQ(dialogs->Shown[0]->ButtonText, "确定");
        EXPECT_EQ(AppPrefs::MD5(), "");
        // The user id is stored although the login failed, while the token is gone.
        EXPECT_EQ(AppPrefs::UserId(), "bob");
    }
}

TEST_F(AccountModule, ASilentServerFailsAfterTheTimeOutOnce) {
    struct Case {
        const char* Setting;  // null: the default
        int Seconds;
    };
    // A value that is not a number and a value of 0 both fall back to the default of 15 seconds;
    // "5" is taken as it stands.
    const Case cases[] = {{nullptr, 15}, {"5", 5}, {"not a number", 15}, {"0", 15}};
    // The server still accepts the connection and counts the request, so what runs out is the wait
    // for the answer and not the connecting.
    loginServer.Server().WithholdReplies(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting ? c.Setting : "default");
        settings->Set(AccountTimeOutKey(), c.Setting ? c.Setting : "");
        accountFailures.clear();
        dialogs->Shown.clear();
        Rexes::AccountAndroidMachineCodeLogin().Invoke();
        // Time may move on only after the request has arrived and the module is waiting; otherwise
        // part of the seconds would pass before the time-out began to count.
        ASSERT_TRUE(WaitFor([&] { return loginServer.Requests.load() > 0 && account->IsWaiting(); }));
        // Stops one second short of the limit: with the setting "5", four seconds bring no failure
        // and the fifth does.
        Seconds(c.Seconds - 1);
        EXPECT_TRUE(accountFailures.empty());
        Seconds(1);
        ASSERT_TRUE(WaitFor([&] { return !accountFailures.empty(); }));
        // The close that ends the wait fails the request too; that is not reported again.
        Seconds(3);
        ASSERT_EQ(accountFailures.size(), 1u);
        EXPECT_EQ(accountFailures[0].Status, AccountStatusCode::None);
        EXPECT_EQ(accountFailures[0].Message, Varnik::Helpers::StatusCodeHelper::GetText("TimeOut"));
        EXPECT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_FALSE(account->IsWaiting());
        // Without this the next pass would find a count left from here and no longer wait for its
        // own request.
        loginServer.Requests.store(0);
    }
}

// No setting is written here, so the login is refused on the client: one failure, one warning, and
// no request to the server.
TEST_F(AccountModule, OperatorLoginNeedsTheDeveloperSettingOffThePhone) {
    Rexes::AccountAndroidCPLogin().Invoke();
    Drain();
    ASSERT_EQ(accountFailures.size(), 1u);
    EXPECT_EQ(accountFailures[0].Status, AccountStatusCode::OperatorError);
    EXPECT_EQ(accountFailures[0].Message, DisplayText(AccountStatusCode::OperatorError));
    int warnings = 0;
    for (const auto& l : recorder->PlainLogs())
        if (l.Type == LogMessageType::Warning && l.Text.find("developer setting") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // A negative check has to watch for a while, since a request sent by mistake would arrive with
    // some delay.
    EXPECT_FALSE(HappensSoon([&] { return loginServer.Requests.load() > 0; }));
}

TEST_F(AccountModule, OperatorSdkListenerKeepsOrDropsTheAccount) {
    auto vo = std::make_shared<Varnik::ClientModel::AndroidCPLoginVo>();
    vo->OpUserId = String("u");
    struct Case {
        // Pointers to member functions let one loop run all the listener calls, which share the
        // same signature.
        void (Varnik::App::AccountNetworkSubSystem::*Call)();
        const char* Line;
        LogMessageType Level;
        bool Fails;
    };
    // Every call drops the account. The two login problems also report a failure, whereas logging
    // out and exiting do not.
    const Case cases[] = {
        {&Varnik::App::AccountNetworkSubSystem::LoginFailed, "游戏登录失败", LogMessageType::Error, true},
        {&Varnik::App::AccountNetworkSubSystem::LoginDataProblem, "游戏登录成功但数据有问题", LogMessageType::Error, true},
        {&Varnik::App::AccountNetworkSubSystem::LogoutNotify, "游戏登出", LogMessageType::Info, false},
        {&Varnik::App::AccountNetworkSubSystem::ExitNotify, nullptr, LogMessageType::Info, false},
    };
    for (const Case& c : cases) {
        // The account is put back in each pass, so that finding it null afterwards is the work of
        // this call alone.
        Rexes::CPUserInfo().Value(vo);
        accountFailures.clear();
        ((*account).*c.Call)();
        EXPECT_EQ(Rexes::CPUserInfo().Value(), nullptr);
        // ExitNotify has a null line, so no log text is expected of it.
        if (c.Line) {
            EXPECT_TRUE(HasUiLog(c.Level, c.Line)) << c.Line;
        }
        if (c.Fails) {
            ASSERT_EQ(accountFailures.size(), 1u);
            EXPECT_EQ(accountFailures[0].Status, AccountStatusCode::UserIdInvalid);
            EXPECT_EQ(accountFailures[0].Message, DisplayText(AccountStatusCode::UserIdInvalid));
        } else {
            EXPECT_TRUE(accountFailures.empty());
        }
    }
    account->LogInfo(String("sdk says hi"));
    EXPECT_TRUE(HasUiLog(LogMessageType::Info, "sdk says hi"));
}

namespace {

// Describes a handheld device and leaves Start() to the tests, because the identity must be in
// place before the modules start.
class PhoneModules : public NetworkModules {
protected:
    void SetUp() override {
        device = std::make_shared<Platform::Services::FixedDeviceIdentity>(
            VarnikClientTest::LoopbackLoginServer::DeviceId, "Pixel", "Android 14", Platform::Services::DeviceKind::Handheld);
    }
};

}  // namespace

TEST_F(PhoneModules, WithoutAStoredAccountOrABridgeTheOperatorLoginDoesNothing) {
    Start();
    Rexes::AccountAndroidCPLogin().Invoke();
    // Neither a request nor a failure may appear: without a bridge there is no SDK to ask, and
    // that is not reported as an error.
    EXPECT_FALSE(HappensSoon([&] { return loginServer.Requests.load() > 0 || !accountFailures.empty(); }));
    // The login mode is switched on all the same, even though no login was sent.
    EXPECT_TRUE(account->CPLoginMode());
}

TEST_F(PhoneModules, TheSdkLoginSendsTheRoleDataAfterEveryGameLogin) {
    auto bridge = std::make_shared<FakeBridge>();
    Start();
    // The handle goes into the fixture's list so that the bridge stays available for the whole
    // test.
    keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::ICPAndroid>(bridge));
    Rexes::AccountAndroidCPLogin().Invoke();
    // Checked without a wait, so the SDK must be asked within Invoke() itself.
    EXPECT_EQ(bridge->Logins, 1);
    // Waits for a failure as well, so that a refused login fails on the next line at once and not
    // after the full time limit.
    ASSERT_TRUE(WaitFor([&] { return !finished.empty() || !accountFailures.empty(); }));
    ASSERT_EQ(finished.size(), 1u);
    auto op = loginServer.Last<Login::AndroidCPLoginV2_1>();
    ASSERT_TRUE(op);
    EXPECT_EQ(op->Operator, "OPCODE0000000001");
    EXPECT_EQ(op->OpToken, "sdk-token-secret");
    ASSERT_TRUE(Rexes::CPUserInfo().Value());
    EXPECT_EQ(Rexes::CPUserInfo().Value()->OpUserName, "778899");
    EXPECT_TRUE(HasUiLog(LogMessageType::Info, "游戏登录:778899"));
    // The account's token is tree data: renderings of it and every captured line hide it.
    EXPECT_EQ(Tessil::Networking::CredentialMask::Render(Tessil::Value(Rexes::CPUserInfo().Value())).find("sdk-token-secret"),
              std::string::npos);
    EXPECT_EQ(Rexes::CPUserInfo().Value()->ToString().find("sdk-token-secret"), std::string::npos);
    for (const auto& log : recorder->Logs()) {
        // The text is searched exactly as logged, while attached data is rendered through the mask
        // first; a token put into the text itself would be found here.
        std::string seen = log.Text;
        if (!log.Data.IsNone()) seen += " " + Tessil::Networking::CredentialMask::Render(log.Data);
        EXPECT_EQ(seen.find("sdk-token-secret"), std::string::npos) << seen;
    }

    GameLogin();
    ASSERT_TRUE(Rexes::GameLoginSuccessful().Value());
    // The account login alone sends no role data, so one entry after the game login means that it
    // was sent once.
    ASSERT_EQ(bridge->Roles.size(), 1u);
    EXPECT_EQ(bridge->Roles[0], (std::vector<std::string>{"pub", "", "1", "1", "Default"}));
    // A write of false sends nothing; the next login sends the role data again.
    Rexes::GameLoginSuccessful().Value(false);
    EXPECT_EQ(bridge->Roles.size(), 1u);
    Rexes::GameLogin().Invoke();
    // The second entry comes from the repeated game login, which shows that the role data is sent
    // per login and not just for the first.
    ASSERT_TRUE(WaitFor([&] { return bridge->Roles.size() == 2; }));

    // With an account stored, a later operator login does not ask the SDK again.
    finished.clear();
    Rexes::AccountAndroidCPLogin().Invoke();
    ASSERT_TRUE(WaitFor([&] { return !finished.empty(); }));
    // Still one: the account kept in CPUserInfo from the first login is enough to finish this one.
    EXPECT_EQ(bridge->Logins, 1);
}
