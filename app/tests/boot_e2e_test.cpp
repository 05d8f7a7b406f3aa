// The client boots against loopback login, game and resource servers, from
// the loading screen's StartBoot to the global controller opening the main UI,
// and finds its way on from every stop a player can meet on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/DownloadManager.h"
#include "app/ResourceDownloadManager.h"
#include "app/testing/BootWorld.h"
#include "framework/ludra/DezBehaviour.h"
#include "texts/ClientText.h"

namespace VarnikBootTest {
namespace {

using Platform::Services::NetworkReachability;
using Strings = std::vector<std::string>;
using Varnik::App::Testing::BootLoginServer;
using Varnik::Client::BootStatusCode;
using Varnik::Client::Rexes;
using Varnik::Model::AccountStatusCode;

class BootHarness : public ::testing::Test, protected Varnik::App::Testing::BootWorld {};

TEST_F(BootHarness, TheFirstBootUpdatesLoadsLogsInAndTheControllerOpensTheMainUI) {
    Start();
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") > 0 || !dialogs->Shown.empty(); }));
    ASSERT_TRUE(dialogs->Shown.empty()) << dialogs->Shown[0]->ContentText.str();
    Step(5);

    EXPECT_EQ(statuses, (std::vector<BootStatusCode>{BootStatusCode::RequestingUrl, BootStatusCode::DownloadVersionInfo,
                                                     BootStatusCode::RequestingUrl, BootStatusCode::DownloadAssetBundle,
                                                     BootStatusCode::LoginAccount, BootStatusCode::LoginGame}));
    EXPECT_EQ(loginServer.CheckedAddresses(), (Strings{"", http.BaseUrl()}));
    EXPECT_EQ(ProgressLines(),
              (Strings{"Boot_CheckVersion_Start", "Boot_DownloadVersionInfo_Start", "Boot_DownloadVersionInfo_Finished",
                       "Boot_CheckVersion_Start", "Boot_CheckVersion_Finished", "Boot_DownLoadFile_Start",
                       "Boot_DownloadFile_Finished", "Boot_LoginAccount_Start", "Boot_LoginAccount_Finished",
                       "Boot_LoginGame_Start", "Boot_LoginGame_Finished"}));
    for (const char* bundle : {"data.ab", "Sarnivo.ab", "Text.ab"}) EXPECT_GE(HttpRequests(bundle), 1) << bundle;

    // What the next run of the client finds.
    auto& prefs = *services.Preferences;
    EXPECT_EQ(prefs.GetInt("DownloadFinished"), 1);
    EXPECT_EQ(prefs.GetString("ResUrl"), http.BaseUrl());
    EXPECT_EQ(prefs.GetString("userId"), services.Device->DeviceUniqueIdentifier());
    EXPECT_EQ(loginServer.LoggedInDevices(), Strings{services.Device->DeviceUniqueIdentifier()});
    EXPECT_EQ(prefs.GetString("MD5"), BootLoginServer::Token);
    const auto* file = dynamic_cast<Platform::Services::FilePreferences*>(services.Preferences.get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Platform::Services::Testing::ModeOf(file->Path()) & 0777, 0600);

    // The main UI opens once, after the game login succeeded.
    EXPECT_EQ(Count("LoadMainUI"), 1u);
    const auto loggedIn = std::find(events.begin(), events.end(), "GameLoginSuccessful true");
    const auto mainUi = std::find(events.begin(), events.end(), "LoadMainUI");
    EXPECT_LT(loggedIn, mainUi);
    EXPECT_EQ(gameServer.Logins.load(), 1);
    ASSERT_TRUE(controllers);
    EXPECT_TRUE(controllers->GlobalController());
    std::lock_guard<std::mutex> g(errorsLock);
    for (const auto& e : errors) EXPECT_EQ(e.find("Global controller"), std::string::npos) << e;
}

TEST_F(BootHarness, AfterAForcedRebootTheNextBootLogsInAgainWithoutAnyDownload) {
    Start();
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    Step(5);
    const int requests = HttpRequests();

    Rexes::ForceReboot().Invoke();
    EXPECT_EQ(game->LastCloseReason(), "relogin");
    EXPECT_EQ(Count("LoadScene GameBegin"), 1u);
    // The boot scene's loading screen boots again.
    statuses.clear();
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 2 || !dialogs->Shown.empty(); }));
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(gameServer.Logins.load(), 2);
    EXPECT_EQ(statuses, (std::vector<BootStatusCode>{BootStatusCode::RequestingUrl, BootStatusCode::DownloadAssetBundle,
                                                     BootStatusCode::LoginAccount, BootStatusCode::LoginGame}));
    EXPECT_EQ(loginServer.CheckedAddresses().back(), http.BaseUrl());
    EXPECT_EQ(HttpRequests(), requests);
}

TEST_F(BootHarness, WithoutNetworkTheButtonBootsOnceTheNetworkIsUp) {
    reachability->Set(NetworkReachability::NotReachable);
    Start();
    StartBoot();
    ASSERT_TRUE(WaitForDialogs(1));
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "请开启网络连接");
    Step(20);
    EXPECT_TRUE(loginServer.CheckedAddresses().empty());
    EXPECT_EQ(HttpRequests(), 0);

    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    dialogs->Press(0);
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1 || dialogs->Shown.size() > 1; }));
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(loginServer.CheckedAddresses().size(), 2u);
}

// A data bundle spoiled on the server after its digest was listed: the
// update's check finds it. Once the server is mended, the damaged-files
// dialog's button wipes what came and brings the whole content again.
TEST_F(BootHarness, ABundleThatDiffersFromItsDigestLeadsToTheDamagedFilesDialogAndAFullDownload) {
    Platform::Services::Testing::WriteWhole((served / "data.ab").string(), "not the listed bytes");
    Start();
    StartBoot();
    ASSERT_TRUE(WaitForDialogs(1));
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "数据描述文件已埙坏");
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重新下载");
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadVersionInfo);
    EXPECT_FALSE(services.Preferences->GetInt("DownloadFinished") == 1);
    EXPECT_EQ(gameServer.Logins.load(), 0);

    Pack();
    const int before = HttpRequests("Text.ab");
    dialogs->Press(0);
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1 || dialogs->Shown.size() > 1; }));
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(HttpRequests("Text.ab"), before + 1);  // nothing was kept
    EXPECT_EQ(gameServer.Logins.load(), 1);
}

// The digest was made over the spoiled bytes: the update passes and reading
// the bundle fails.
TEST_F(BootHarness, AnUnreadableBundleWithAMatchingDigestLeadsToTheDamagedFilesDialogAndAFullDownload) {
    auto files = Pack();
    Platform::Services::Testing::WriteWhole((served / "data.ab").string(), "not a bundle at all");
    for (auto& f : files) f.MD5.clear();
    Varnik::App::ContentPack::WriteVersionLists(served, files);
    Start();
    StartBoot();
    ASSERT_TRUE(WaitForDialogs(1));
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "数据描述文件已埙坏");
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadAssetBundle);
    EXPECT_EQ(gameServer.Logins.load(), 0);

    Pack();
    const auto checks = loginServer.CheckedAddresses().size();
    const int before = HttpRequests("Text.ab");
    dialogs->Press(0);
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1 || dialogs->Shown.size() > 1; }));
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    // Booted again with the update marked unfinished: no address, then the full content.
    const auto addresses = loginServer.CheckedAddresses();
    ASSERT_EQ(addresses.size(), checks + 2);
    EXPECT_EQ(addresses[checks], "");
    EXPECT_EQ(addresses[checks + 1], http.BaseUrl());
    EXPECT_EQ(HttpRequests("Text.ab"), before + 1);
    EXPECT_EQ(gameServer.Logins.load(), 1);
}

TEST_F(BootHarness, ANewApplicationVersionHandsItsAddressToTheOpenerAndQuits) {
    loginServer.ScriptVersion(AccountStatusCode::RequestNewAppVersion);
    Start();
    StartBoot();
    ASSERT_TRUE(WaitForDialogs(1));
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "需要下载新客户端");
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "立即下载");
    EXPECT_EQ(Count("Quit"), 0u);
    dialogs->Press(0);
    EXPECT_EQ(opener->Opened(), Strings{BootLoginServer::AppUrl});
    EXPECT_EQ(Count("Quit"), 1u);
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
    EXPECT_EQ(HttpRequests(), 0);
}

TEST_F(BootHarness, AChallengedLoginWaitsForTheCountDownAndResumesWithTheGameLogin) {
    gameServer.RefuseLoginsWith(Challenged);
    Start();
    StartBoot();
    ASSERT_TRUE(WaitFor([] { return Rexes::CountDownDialog().Value() != nullptr; }));
    EXPECT_EQ(Rexes::CountDownDialog().Value(), Tessil::LudraDez::EmptyVo::Empty());
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginGame);
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(Count("LoadMainUI"), 0u);

    // The attack is over: the count-down logs in.
    gameServer.RefuseLoginsWith("");
    const auto checks = loginServer.CheckedAddresses().size();
    Rexes::DoLoginGame().Invoke();
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    EXPECT_EQ(loginServer.CheckedAddresses().size(), checks);
    EXPECT_EQ(gameServer.Logins.load(), 1);
}

TEST_F(BootHarness, ALoginWithoutAGamePortOpensTheConfigErrorDialogWhoseButtonBootsAgain) {
    loginServer.ScriptGameServer(std::make_pair(std::string("127.0.0.1"), 0));
    Start();
    StartBoot();
    ASSERT_TRUE(WaitForDialogs(1));
    const std::string text = Varnik::Data::ClientText::Boot_LoginAccount_ConfigError();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), text);
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重试");
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginAccount);
    EXPECT_EQ(gameServer.Logins.load(), 0);

    loginServer.ScriptGameServer(std::nullopt);
    dialogs->Press(0);
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1 || dialogs->Shown.size() > 1; }));
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(gameServer.Logins.load(), 1);
}

TEST_F(BootHarness, ARefusedLoginLeavesTheBootWhereItWasUntilTheLoginScreenBootsAgain) {
    loginServer.ScriptLogin(AccountStatusCode::NoUser);
    Start();
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return Count("OnLoginAccountFailed") == 1; }));
    Step(20);
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginAccount);
    EXPECT_TRUE(dialogs->Shown.empty());  // the login screen shows this failure
    EXPECT_EQ(gameServer.Logins.load(), 0);

    loginServer.ScriptLogin(std::nullopt);
    const int requests = HttpRequests();
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    EXPECT_EQ(HttpRequests(), requests);  // the update of the first run holds
}

// A resource server that trickles its version list (200, no length, a byte
// every half second: the low-speed limit lets it pass) is left at the
// transfer's deadline, read here on the test's clock: the boot ends in the
// download-error dialog as for a silent server, and once the server is mended
// its button boots on to the main UI.
TEST_F(BootHarness, ATricklingResourceServerEndsInTheDownloadErrorDialog) {
    using Behaviour = Platform::Services::Testing::LoopbackHttpServer::Behaviour;
    const std::string list = Varnik::AssetsBundles::ResourceDownloadManager::ServerNumList;
    http.SetRule("/Android/" + list, {Behaviour::Trickle, 0, ""});
    Start();
    Platform::Services::HttpLimits limits;
    limits.ConnectTimeoutSeconds = 2;
    limits.TransferTimeSeconds = 1;
    auto now = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    Varnik::AssetsBundles::DownloadManager::SetHttpClient(
        std::make_shared<Platform::Services::CurlHttpClient>(limits, [now] { return *now; }));
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return HttpRequests(list) == 1; }));
    Step(20);
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadVersionInfo);

    *now += std::chrono::seconds(2);
    ASSERT_TRUE(WaitForDialogs(1));
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "网络出错，重新下载");
    EXPECT_EQ(gameServer.Logins.load(), 0);

    http.SetRule("/Android/" + list, {Behaviour::Serve, 200, ""});
    dialogs->Press(0);
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1 || dialogs->Shown.size() > 1; }));
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(HttpRequests(list), 2);
}

// Something other than a file where the preferences are kept (a folder that
// cannot be set aside, as a bad file already holds its name) does not stop
// the boot: it reaches the main UI with the values kept in memory.
TEST_F(BootHarness, AFolderInThePlaceOfThePreferencesStopsNoBoot) {
    const std::string prefs = home.Path() + "/.config/varnik/prefs.json";
    std::filesystem::create_directories(prefs);
    Platform::Services::Testing::WriteWhole(prefs + ".bad", "older");
    Start();
    StartBoot();
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") > 0 || !dialogs->Shown.empty(); }));
    EXPECT_TRUE(dialogs->Shown.empty()) << dialogs->Shown[0]->ContentText.str();
    EXPECT_EQ(services.Preferences->GetString("MD5"), BootLoginServer::Token);
    EXPECT_TRUE(std::filesystem::is_directory(prefs));
}

}  // namespace
}  // namespace VarnikBootTest
