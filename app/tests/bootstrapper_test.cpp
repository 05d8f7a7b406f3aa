// The boot module on fakes: the answers of the other modules are the test's,
// given through the registry as those modules give them; the resource update
// runs against a fake HTTP client over a temporary download folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Bootstrapper.h"
#include "app/Host.h"
#include "app/DownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "app/testing/VersionLists.h"
#include "client/LoginModelFormatter.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/testing/RecordingDevice.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/PathConfig.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/testing/FakeHttpClient.h"
#include "platform/services/testing/ServicesTestSupport.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace Varnik::App {
namespace {

namespace fs = std::filesystem;
using AssetsBundles::DownloadManager;
using AssetsBundles::ResourceVersionCache;
using Varnik::App::Testing::ListedFile;
using Varnik::App::Testing::Md5ListXml;
using Varnik::App::Testing::Md5Of;
using Varnik::App::Testing::NumListXml;
using Client::AppPrefs;
using Client::BootStatusCode;
using Client::Rexes;
using ClientModel::CommonDialogVo;
using Platform::Services::FixedReachability;
using Platform::Services::NetworkReachability;
using Platform::Services::RecordingUrlOpener;
using Platform::Services::Testing::FakeHttpClient;
using Platform::Services::Testing::FakeResponse;
using Tessil::LogMessageType;
using Tessil::String;
using Strings = std::vector<std::string>;

// The boot's texts, each its own key in brackets; the download error keeps a
// placeholder.
std::string MarkedTexts() {
    // Keys without the Boot_ prefix get no row here. A key such as Boot_LoginGame_Start yields the
    // text "[Boot_LoginGame_Start]", so the tests compare against keys and a change of the real
    // wording does not touch them. The text goes into the JSON unescaped, which holds as long as
    // no key contains a quote or a backslash.
    std::string rows;
    for (std::string_view key : Data::ClientText::Keys()) {
        if (key.substr(0, 5) != "Boot_") continue;
        std::string text = "[" + std::string(key) + "]";
        // With an empty argument the placeholder leaves "()" behind the key, which is what the
        // failed download test expects to read.
        if (key == "Boot_DownloadVersionInfo_Error") text += "({0})";
        if (!rows.empty()) rows += ", ";
        rows += "{\"Key\": \"" + std::string(key) + "\", \"Component\": [{\"@type\": \"Model.ktype|ClientTextInfo\", " +
                "\"Text\": \"" + text + "\"}]}";
    }
    return "{\"DataCollection\": [{\"AssetKey\": \"ClientText\", \"TableId\": \"ClientText\", \"Data\": [" + rows + "]}]}";
}

// Keeps the common dialogs; a test presses their buttons.
class Dialogs final : public Tessil::Object, public Tessil::Dez::Mapping::IDezHandler<CommonDialogVo> {
public:
    void Handle(const std::shared_ptr<CommonDialogVo>& value) override { Shown.push_back(value); }
    // The index counts from the first dialog kept, and a pressed dialog stays in the list, so the
    // second dialog is pressed with 1. A missing index throws out of at(), while a dialog without
    // a callback fails the test but leaves only this helper, as the assertion returns from Press
    // and not from the test body.
    void Press(std::size_t i) const {
        const auto& click = Shown.at(i)->OnClick;
        ASSERT_TRUE(click && click->Callback());
        // The callback runs at once and may show another dialog, which appends to Shown. The
        // reference above points into the dialog object and not into the vector, so that growth
        // does not invalidate it.
        click->Callback()();
    }
    std::vector<std::shared_ptr<CommonDialogVo>> Shown;
};

// Equality takes in the level as well as the text, so a line with the right words at the wrong
// level fails a comparison.
struct UiLine {
    LogMessageType Type;
    std::string Text;
    bool operator==(const UiLine&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where the
// level appears as its number.
void PrintTo(const UiLine& l, std::ostream* os) { *os << static_cast<int>(l.Type) << " " << l.Text; }

// Drives the boot module by firing registry actions and setting registry values by hand, and reads
// back what it did from fired, statuses, ui and the kept dialogs. The recorders do not answer, so
// the boot stands still at each request until the test supplies the reply. Work that was queued
// needs a pump of the device, and the resource update needs engine frames as well.
class BootstrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders. The removal below clears what an aborted run with the same name may
        // have left.
        _root = fs::temp_directory_path() / ("varnik-boot-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "data");
        host.emplace();
        Tessil::DataStorage::Load(String(MarkedTexts()), Tessil::DataConflictMode::Override);
        auto services = Platform::Services::ServiceSet::InMemory((_root / "data").string());
        AppPrefs::Install(services.Preferences, services.Paths);
        engine = std::make_unique<Platform::Engine>();
        // The update fetches through this shared fake, so a test can change the responses later
        // and the client already installed serves them.
        DownloadManager::SetHttpClient(http);

        keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<CommonDialogVo>(dialogs));
        const auto& status = Rexes::BootStatus();
        // Each announcement is recorded, even when the code equals the one before. The network
        // test depends on this when it expects RequestingUrl three times in a row.
        keep.push_back(status.Tree()->AddDataListener<BootStatusCode>(
            status.Path(), [this](BootStatusCode code) { statuses.push_back(code); }));
        keep.push_back(Rexes::AddUiLog().AddActionListener(
            [this](LogMessageType type, String text) { ui.push_back({type, text.str()}); }));
        Record(Rexes::AccountCheckServerVersion(), "CheckVersion");
        Record(Rexes::DownloadAssetbundle(), "DownloadAssetbundle");
        Record(Rexes::AccountAndroidMachineCodeLogin(), "MachineCodeLogin");
        Record(Rexes::AccountAndroidCPLogin(), "CPLogin");
        Record(Rexes::GameLogin(), "GameLogin");
        Record(Rexes::HandleApplicationQuit(), "Quit");
        // This also records the StartBoot a test fires itself, so tests that look for a boot
        // started by a dialog clear fired first. The recorder subscribes before the module exists,
        // in line with the tests that expect StartBoot to be noted ahead of the CheckVersion it
        // causes.
        Record(Rexes::StartBoot(), "StartBoot");
        // This action carries two arguments, so it cannot go through Record. They become part of
        // the entry, for example "MD5Login device-1 tok", and a test thereby checks the
        // credentials along with the call.
        keep.push_back(Rexes::AccountMD5Login().AddActionListener(
            [this](String user, String md5) { fired.push_back("MD5Login " + user.str() + " " + md5.str()); }));

        // The module comes after the services, the texts and the recorders, so nothing it does
        // from its start on goes unrecorded.
        boot = host->Add<Bootstrapper>(reachability, opener);
        Tessil::LudraDez::DezModule::StartAction().Invoke();
        // Drops whatever status was announced during the setup, so the sequences in the tests
        // begin with their own first StartBoot.
        statuses.clear();
    }
    void TearDown() override {
        Tessil::LudraDez::DezModule::DestroyAction().Invoke();
        // The listeners capture the fixture, so they are disposed while it is still whole. The
        // folder goes last, once the module, the engine and the host are gone.
        for (auto& k : keep) k->Dispose();
        keep.clear();
        host->Stop();
        boot.reset();
        engine.reset();
        host.reset();
        fs::remove_all(_root);
    }
    template <class Handle>
    void Record(const Handle& action, std::string name) {
        // The name is captured by value because the parameter ends with this call while the
        // listener lives on until TearDown.
        keep.push_back(action.AddActionListener([this, name] { fired.push_back(name); }));
    }

    // What the modules answer, as they answer it.
    void LoginResult(std::optional<std::string> ip, int32_t port) {
        // No address stands for a login that left no result at all, which is a different case from
        // a result with an empty address. Either way this only stores the value: the boot reads it
        // when OnLoginAccountFinished fires, so the call has to come before that.
        if (!ip) {
            Rexes::TargetGameServerConfig().Value(nullptr);
            return;
        }
        auto result = std::make_shared<LoginModel::UserLoginResultV2>();
        result->PlayerId = 42;
        result->MD5 = String("tok");
        result->GameSeverIP = String(*ip);
        result->GameServerPort = port;
        Rexes::TargetGameServerConfig().Value(result);
    }
    void UpToTheBundles() {
        Rexes::StartBoot().Invoke();
        Rexes::OnCheckVersionOK().Invoke();
        // A failure here ends the helper but not the calling test, which then runs on from the
        // wrong status.
        ASSERT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadAssetBundle);
    }
    void UpToTheAccountLogin() {
        UpToTheBundles();
        Rexes::IsAssetBundleLoaded().Value(true);
        // The loaded flag merely queues the account login. Without this pump the status would
        // still be DownloadAssetBundle when the helper returns.
        device->Pump();
    }
    // The resource update's frames until nothing is running any more.
    void Frames(int n = 20) {
        // The count is a fixed budget and not a wait for completion: 20 frames are a third of a
        // second of engine time. An update that needs more frames would look unfinished to the
        // checks that follow, so a larger one has to pass a higher n.
        for (int i = 0; i < n; ++i) {
            engine->Step(1.0f / 60);
            device->Pump();
        }
    }
    // Where the update fetches from once the boot stored the address below.
    static std::string Url(const std::string& name) { return std::string(ResourceAddress) + "Android/" + name; }
    static constexpr const char* ResourceAddress = "http://res.example/";
    void Publish(const std::vector<std::pair<std::string, std::string>>& files, const std::string& corrupt = "") {
        std::vector<ListedFile> listed;
        for (const auto& [name, body] : files) {
            listed.push_back({name, 1, Md5Of(body)});
            FakeResponse r;
            // The digest above is taken from the intact body, so a corrupt file arrives with bytes
            // that contradict its listing. With "beta" published and b.ab named as corrupt, the
            // server sends "beta!" under the digest of "beta".
            r.Body = name == corrupt ? body + "!" : body;
            http->SetResponse(Url(name), r);
        }
        FakeResponse num, md5;
        num.Body = NumListXml(listed);
        md5.Body = Md5ListXml(listed);
        http->SetResponse(Url(AssetsBundles::ResourceDownloadManager::ServerNumList), num);
        http->SetResponse(Url(AssetsBundles::ResourceDownloadManager::ServerMd5List), md5);
    }
    int Requests(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Failed fetches count too, since this
        // reads the requests and not their outcome.
        for (const auto& u : http->Requested()) n += u == Url(name);
        return n;
    }
    std::string Downloaded(const std::string& name) const { return Helpers::PathConfig::DownloadedPath() + name; }
    Strings FiredOnly(const Strings& names) const {
        Strings out;
        // The outer loop runs over what fired, so the result keeps the firing order and its
        // repeats, whatever the order of the names asked for. Two version checks give two entries,
        // which lets tests use the size as a count.
        for (const auto& f : fired)
            for (const auto& n : names)
                if (f == n) out.push_back(f);
        return out;
    }
    std::vector<UiLine> Lines(const std::string& prefix = "[Boot_") const {
        std::vector<UiLine> out;
        for (const auto& l : ui)
            if (l.Text.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    static UiLine Info(const char* key) { return {LogMessageType::Info, std::string("[") + key + "]"}; }

    fs::path _root;
    // Declared ahead of the host, so it is built before it and destroyed after it. Its queue runs
    // only when a test pumps it, which is how the tests tell immediate effects from queued ones.
    Tessil::Networking::Testing::ScopedDevice device;
    std::optional<Varnik::App::Host> host;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    // Owns the subscriptions made by the setup and by single tests. A listener added in a test
    // belongs here too, so that TearDown disposes it.
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<BootStatusCode> statuses;
    std::vector<UiLine> ui;
    Strings fired;
    std::shared_ptr<Bootstrapper> boot;
};

TEST_F(BootstrapperTest, MissingServicesAreArgumentErrors) {
    try {
        Bootstrapper b(nullptr, opener);
        // Reached only if the constructor accepted the null. The parameter name is checked as
        // well, because both services raise the same exception type.
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "reachability");
    }
    try {
        Bootstrapper b(reachability, nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "urlOpener");
    }
}

TEST_F(BootstrapperTest, AnAcceptedVersionLeadsThroughTheBundlesAndBothLogins) {
    // The rest of this test relies on this default, since it expects the machine code login
    // without choosing a mode.
    EXPECT_EQ(boot->GetLoginMode(), Bootstrapper::LoginMode::MachineCode);
    Rexes::StartBoot().Invoke();
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
    EXPECT_EQ(FiredOnly({"CheckVersion"}), Strings{"CheckVersion"});

    Rexes::OnCheckVersionOK().Invoke();
    EXPECT_TRUE(AppPrefs::DownloadFinished());
    EXPECT_EQ(FiredOnly({"DownloadAssetbundle"}), Strings{"DownloadAssetbundle"});

    // The account login waits for the queue: every listener of the flag hears it first.
    Rexes::IsAssetBundleLoaded().Value(true);
    EXPECT_TRUE(FiredOnly({"MachineCodeLogin"}).empty());
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadAssetBundle);
    device->Pump();
    EXPECT_EQ(FiredOnly({"MachineCodeLogin"}), Strings{"MachineCodeLogin"});
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginAccount);

    // Opened by hand so that there is a panel for the finished account login to close.
    Rexes::LoginDialog().Value(std::make_shared<ClientModel::LoginDialogVo>());
    LoginResult("127.0.0.1", 9001);
    Rexes::OnLoginAccountFinished().Invoke(42);
    EXPECT_EQ(Rexes::LoginDialog().Value(), nullptr);
    EXPECT_EQ(FiredOnly({"GameLogin"}), Strings{"GameLogin"});
    Rexes::GameLoginSuccessful().Value(true);
    // A successful game login writes its finish line but moves to no further status, so LoginGame
    // is the last one.
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginGame);

    // DownloadVersionInfo is absent because the first version check was accepted and no resource
    // update ran.
    EXPECT_EQ(statuses, (std::vector<BootStatusCode>{BootStatusCode::RequestingUrl, BootStatusCode::DownloadAssetBundle,
                                                     BootStatusCode::LoginAccount, BootStatusCode::LoginGame}));
    EXPECT_EQ(Lines(), (std::vector<UiLine>{Info("Boot_CheckVersion_Start"), Info("Boot_CheckVersion_Finished"),
                                            Info("Boot_DownLoadFile_Start"), Info("Boot_DownloadFile_Finished"),
                                            {LogMessageType::Debug, "[Boot_LoginAccount_Start]"},
                                            Info("Boot_LoginAccount_Finished"), Info("Boot_LoginGame_Start"),
                                            Info("Boot_LoginGame_Finished")}));
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(BootstrapperTest, PropertyListenersHearOnlyTrue) {
    Rexes::StartBoot().Invoke();
    Rexes::GameLoginSuccessful().Value(false);
    Rexes::IsAssetBundleLoaded().Value(false);  // not during a bundle pass
    // The pump would bring out an account login that false had queued by mistake.
    device->Pump();
    EXPECT_TRUE(Lines("[Boot_LoginGame").empty());
    EXPECT_TRUE(Lines("[Boot_DownloadFile").empty());
    EXPECT_TRUE(FiredOnly({"MachineCodeLogin"}).empty());
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(BootstrapperTest, WithoutNetworkTheCheckWaitsForTheButtonWithTheNetworkUp) {
    reachability->Set(NetworkReachability::NotReachable);
    Rexes::StartBoot().Invoke();
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "请开启网络连接");
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重试");
    EXPECT_TRUE(FiredOnly({"CheckVersion"}).empty());

    dialogs->Press(0);  // still down: the dialog again
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_TRUE(FiredOnly({"CheckVersion"}).empty());

    reachability->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    dialogs->Press(1);
    EXPECT_EQ(FiredOnly({"CheckVersion"}), Strings{"CheckVersion"});
    EXPECT_EQ(dialogs->Shown.size(), 2u);
    // One line for the first attempt and one for each of the two presses: a retry starts over at
    // the network check and announces its start and status again, even when the network is still
    // down.
    EXPECT_EQ(Lines(), std::vector<UiLine>(3, Info("Boot_CheckVersion_Start")));
    EXPECT_EQ(statuses, std::vector<BootStatusCode>(3, BootStatusCode::RequestingUrl));
}

TEST_F(BootstrapperTest, ANewApplicationOpensOnlyWebAddressesAndQuitsEitherWay) {
    struct Case {
        const char* Url;
        bool Opened;
    };
    // Plain http and https addresses reach the opener. Another scheme, an empty text or a space
    // inside the address keeps it shut, yet the application quits in those cases too.
    for (const Case& c : {Case{"https://app.example/varnik.apk", true}, Case{"http://app.example/a", true},
                          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}, Case{"", false},
                          Case{"https://app.example/a b", false}}) {
        SCOPED_TRACE(c.Url);
        dialogs->Shown.clear();
        fired.clear();
        // The opener keeps its list across the cases, so the check compares growth and not the
        // total.
        const std::size_t before = opener->Opened().size();
        Rexes::StartBoot().Invoke();
        Rexes::TargetAppUrl().Value(String(c.Url));
        Rexes::DoDownloadApp().Invoke();
        EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "需要下载新客户端");
        EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "立即下载");
        EXPECT_TRUE(FiredOnly({"Quit"}).empty());
        dialogs->Press(0);
        EXPECT_EQ(opener->Opened().size(), before + (c.Opened ? 1 : 0));
        if (c.Opened) {
            EXPECT_EQ(opener->Opened().back(), c.Url);
        }
        EXPECT_EQ(FiredOnly({"Quit"}), Strings{"Quit"});
        EXPECT_EQ(device->HasTextContaining("was not opened"), !c.Opened);
        // Without this the refusal logged for one case would satisfy the log check of the next.
        device->ClearLogs();
    }
    for (BootStatusCode s : statuses) EXPECT_NE(s, BootStatusCode::DownloadApp);
    // The UI lines are not cleared between cases, so this counts one line for each of the six and
    // has to change along with the table.
    EXPECT_EQ(Lines("[Boot_DownloadApp").size(), 6u);
}

TEST_F(BootstrapperTest, AResourceUpdateIsUnfinishedUntilItsFilesMatchThenChecksTheVersionAgain) {
    Publish({{"a.ab", "alpha"}, {"b.ab", "beta"}});
    Rexes::StartBoot().Invoke();
    Rexes::TargetResUrl().Value(String(ResourceAddress));
    // Set as an earlier finished update would have left it, so that the check below proves the new
    // update takes it back before any file arrives.
    AppPrefs::DownloadFinished(true);
    Rexes::DoDownloadVersionInfo().Invoke();
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadVersionInfo);
    EXPECT_EQ(AppPrefs::ResoureUrl().str(), ResourceAddress);
    EXPECT_FALSE(AppPrefs::DownloadFinished());
    // The count is still the one from StartBoot. It reaches 2 only after the frames, when the
    // finished update asks for the version again.
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 1u);
    Frames();
    EXPECT_TRUE(AppPrefs::DownloadFinished());
    EXPECT_EQ(Platform::Services::Testing::ReadWhole(Downloaded("b.ab")), "beta");
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 2u);
    EXPECT_EQ(statuses, (std::vector<BootStatusCode>{BootStatusCode::RequestingUrl, BootStatusCode::DownloadVersionInfo,
                                                     BootStatusCode::RequestingUrl}));
    EXPECT_EQ(Lines("[Boot_DownloadVersionInfo"),
              (std::vector<UiLine>{Info("Boot_DownloadVersionInfo_Start"), Info("Boot_DownloadVersionInfo_Finished")}));
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(BootstrapperTest, AFailedDownloadOffersTheSameUpdateAgain) {
    Rexes::StartBoot().Invoke();
    Rexes::TargetResUrl().Value(String(ResourceAddress));
    Rexes::DoDownloadVersionInfo().Invoke();
    // Nothing was published, so the fetch of the version list fails and the update ends in its
    // error dialog.
    Frames();
    EXPECT_FALSE(AppPrefs::DownloadFinished());
    EXPECT_EQ(Lines("[Boot_DownloadVersionInfo_Error"),
              (std::vector<UiLine>{{LogMessageType::Error, "[Boot_DownloadVersionInfo_Error]()"}}));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "网络出错，重新下载");
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重新下载");
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 1u);

    Publish({{"a.ab", "alpha"}});
    dialogs->Press(0);
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadVersionInfo);
    Frames();
    // One request failed before the press and one succeeded after it: the button repeats the
    // update itself and not the version check before it.
    EXPECT_EQ(Requests(AssetsBundles::ResourceDownloadManager::ServerNumList), 2);
    EXPECT_TRUE(AppPrefs::DownloadFinished());
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 2u);
    EXPECT_EQ(dialogs->Shown.size(), 1u);
}

TEST_F(BootstrapperTest, DamagedDownloadsWipeTheFolderBeforeDownloadingAgain) {
    // Only b.ab is spoiled. That a.ab arrived intact matters further down, where it has to be
    // fetched a second time all the same.
    Publish({{"a.ab", "alpha"}, {"b.ab", "beta"}}, "b.ab");
    Rexes::StartBoot().Invoke();
    Rexes::TargetResUrl().Value(String(ResourceAddress));
    Rexes::DoDownloadVersionInfo().Invoke();
    Frames();
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "数据描述文件已埙坏");
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重新下载");
    EXPECT_FALSE(AppPrefs::DownloadFinished());  // a client killed here sends no address next time
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 1u);
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadVersionInfo);

    Publish({{"a.ab", "alpha"}, {"b.ab", "beta"}});
    // No list names this file, so its disappearance shows that the whole folder is emptied and not
    // just the listed files.
    Platform::Services::Testing::WriteWhole(Downloaded("stray.ab"), "left over");
    dialogs->Press(0);
    // These checks come before any frame has run: the wipe happens inside the button's callback,
    // ahead of the new download.
    EXPECT_FALSE(fs::exists(Downloaded("stray.ab")));
    EXPECT_FALSE(fs::exists(Downloaded("a.ab")));
    Frames();
    EXPECT_EQ(Requests("a.ab"), 2);  // the wipe forgot what was accepted: everything again
    EXPECT_EQ(Platform::Services::Testing::ReadWhole(Downloaded("b.ab")), "beta");
    EXPECT_TRUE(AppPrefs::DownloadFinished());
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 2u);
}

TEST_F(BootstrapperTest, BundlesThatFailToLoadOfferAFullDownloadAndANewBoot) {
    Publish({{"a.ab", "alpha"}});
    Rexes::StartBoot().Invoke();
    Rexes::TargetResUrl().Value(String(ResourceAddress));
    Rexes::DoDownloadVersionInfo().Invoke();
    Frames();
    ASSERT_TRUE(fs::exists(Downloaded("a.ab")));
    // Starts the bundle pass. Outside a pass a false flag is ignored, so the failures below would
    // open no dialog without it.
    Rexes::OnCheckVersionOK().Invoke();
    fired.clear();

    // Two bundles of the pass fail: one dialog.
    Rexes::IsAssetBundleLoaded().Value(false);
    Rexes::IsAssetBundleLoaded().Value(false);
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "数据描述文件已埙坏");
    EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重新下载");
    // The failure alone leaves the update marked as finished. The press withdraws the mark
    // together with the files and the cached digests, so the boot it starts cannot rely on content
    // that is gone.
    EXPECT_TRUE(AppPrefs::DownloadFinished());

    dialogs->Press(0);
    EXPECT_FALSE(fs::exists(Downloaded("a.ab")));
    EXPECT_TRUE(ResourceVersionCache::Instance().VersionMD5.empty());
    EXPECT_FALSE(AppPrefs::DownloadFinished());
    EXPECT_EQ(FiredOnly({"StartBoot", "CheckVersion"}), (Strings{"StartBoot", "CheckVersion"}));
    EXPECT_NE(boot->ResVersionManager(), nullptr);
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
}

TEST_F(BootstrapperTest, EachLoginModeMakesItsOwnLogin) {
    struct Case {
        Bootstrapper::LoginMode Mode;
        const char* User;
        const char* Token;
        Strings Fired;
        bool Panel;
    };
    using M = Bootstrapper::LoginMode;
    const Case cases[] = {
        {M::MachineCode, "", "", {"MachineCodeLogin"}, false},
        {M::CPAndroid, "", "", {"CPLogin"}, false},
        {M::Password, "device-1", "tok", {"MD5Login device-1 tok"}, false},
        {M::Password, "device-1", "", {}, true},
        {M::Password, "", "tok", {}, true},
        {M::None, "device-1", "tok", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        SCOPED_TRACE(c.User + std::string("/") + c.Token);
        boot->SetLoginMode(c.Mode);
        AppPrefs::UserId(String(c.User));
        AppPrefs::MD5(String(c.Token));
        // The panel, its flag and the stored credentials outlive a case, so each one is set anew
        // before the boot runs.
        Rexes::LoginDialog().Value(nullptr);
        Rexes::BootstrapLoginAvailable().Value(false);
        UpToTheAccountLogin();
        fired.clear();
        // Make the login again by hand to read only what it fired.
        Rexes::DoLoginAccount().Invoke();
        device->Pump();
        EXPECT_EQ(FiredOnly({"MachineCodeLogin", "CPLogin", "MD5Login device-1 tok"}), c.Fired);
        EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginAccount);
        const auto panel = Rexes::LoginDialog().Value();
        EXPECT_EQ(panel != nullptr, c.Panel);
        EXPECT_EQ(Rexes::BootstrapLoginAvailable().Value(), c.Panel);
        if (panel) {
            // The panel opens blank even in the case where a user id is stored.
            EXPECT_EQ(panel->NameText, String(""));
            EXPECT_EQ(panel->StatusText, String(""));
        }
    }
}

TEST_F(BootstrapperTest, ALoginResultWithoutAGameServerStopsWithADialogThatBootsAgain) {
    struct Case {
        std::optional<std::string> Ip;
        int32_t Port;
    };
    // Three forms of an unusable result: none at all, one without an address, and one whose port
    // is zero.
    for (const Case& c : {Case{std::nullopt, 0}, Case{"", 9001}, Case{"127.0.0.1", 0}}) {
        SCOPED_TRACE(c.Ip.value_or("(none)") + ":" + std::to_string(c.Port));
        dialogs->Shown.clear();
        ui.clear();
        UpToTheAccountLogin();
        fired.clear();
        LoginResult(c.Ip, c.Port);
        Rexes::OnLoginAccountFinished().Invoke(42);
        EXPECT_TRUE(FiredOnly({"GameLogin"}).empty());
        EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginAccount);
        // The finish line comes before the error line, so the login itself counts as done and the
        // boot stops only when it looks at the game server. Clearing ui at the top of the loop
        // keeps this to the lines of one case.
        EXPECT_EQ(Lines("[Boot_LoginAccount_"),
                  (std::vector<UiLine>{{LogMessageType::Debug, "[Boot_LoginAccount_Start]"},
                                       Info("Boot_LoginAccount_Finished"), Info("Boot_LoginAccount_ConfigError")}));
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_EQ(dialogs->Shown[0]->ContentText.str(), "[Boot_LoginAccount_ConfigError]");
        EXPECT_EQ(dialogs->Shown[0]->ButtonText.str(), "重试");
        dialogs->Press(0);
        EXPECT_EQ(FiredOnly({"StartBoot", "CheckVersion"}), (Strings{"StartBoot", "CheckVersion"}));
        EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
    }
}

TEST_F(BootstrapperTest, OnlyAChallengeShowsTheCountDownWhichResumesWithTheGameLogin) {
    UpToTheAccountLogin();
    LoginResult("127.0.0.1", 9001);
    Rexes::OnLoginAccountFinished().Invoke(42);
    // Other failures, including an empty text and one that names no status, must leave the
    // count-down closed.
    for (const char* other : {"LoginFailed", "NoUser", "", "NotAStatus", "TimeOut"}) {
        SCOPED_TRACE(other);
        Rexes::OnLoginGameFailed().Invoke(String(other));
        EXPECT_EQ(Rexes::CountDownDialog().Value(), nullptr);
    }
    EXPECT_TRUE(Lines("[Boot_LoginGame_InChallenge").empty());

    Rexes::OnLoginGameFailed().Invoke(String("ChallengingByAnotherPlayer"));
    EXPECT_EQ(Rexes::CountDownDialog().Value(), Tessil::LudraDez::EmptyVo::Empty());
    EXPECT_EQ(Lines("[Boot_LoginGame_InChallenge"), std::vector<UiLine>{Info("Boot_LoginGame_InChallenge")});
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::LoginGame);

    fired.clear();
    Rexes::DoLoginGame().Invoke();
    // Asking for both names shows that the resumed login goes straight to the game server, without
    // a new version check.
    EXPECT_EQ(FiredOnly({"CheckVersion", "GameLogin"}), Strings{"GameLogin"});
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(BootstrapperTest, EveryStartBootRunsFromTheNetworkCheckWithANewResourceManager) {
    // An update still running when the boot starts again goes with its manager.
    Publish({{"a.ab", "alpha"}});
    Rexes::StartBoot().Invoke();
    Rexes::TargetResUrl().Value(String(ResourceAddress));
    Rexes::DoDownloadVersionInfo().Invoke();
    // No frame has run since the update began, so it is still pending when the second boot
    // replaces its manager.
    Rexes::StartBoot().Invoke();
    Frames();
    EXPECT_FALSE(fs::exists(Downloaded("a.ab")));
    EXPECT_TRUE(Lines("[Boot_DownloadVersionInfo_Finished").empty());
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
    // One check for each StartBoot. Had the abandoned update finished, it would have asked for the
    // version a third time.
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 2u);

    Rexes::OnCheckVersionOK().Invoke();
    Rexes::StartBoot().Invoke();
    EXPECT_EQ(FiredOnly({"CheckVersion"}).size(), 3u);
    // A failing bundle of the abandoned pass opens nothing.
    Rexes::IsAssetBundleLoaded().Value(false);
    // The same false flag opens the damaged files dialog during a pass, so this shows that the new
    // boot ended the pass.
    EXPECT_TRUE(dialogs->Shown.empty());
    // A late answer of the earlier run still reaches the handlers.
    Rexes::OnCheckVersionOK().Invoke();
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::DownloadAssetBundle);
}

TEST_F(BootstrapperTest, ABootStartedFromTheUpdatesOwnAnswerKeepsThatManagerUntilTheNextBoot) {
    // The version check answers the second check by booting again at once, so
    // the new run begins inside the earlier manager's success callback.
    Publish({{"a.ab", "alpha"}});
    int checks = 0;
    keep.push_back(Rexes::AccountCheckServerVersion().AddActionListener([&] {
        // The equality lets the nested boot happen once. Its own check is the third, so it does
        // not start another boot from within itself.
        if (++checks == 2) Rexes::StartBoot().Invoke();
    }));
    Rexes::StartBoot().Invoke();
    Rexes::TargetResUrl().Value(String(ResourceAddress));
    Rexes::DoDownloadVersionInfo().Invoke();
    Frames();
    // The first check comes from the boot, the second from the finished update and the third from
    // the boot nested in that answer.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::RequestingUrl);
    // A further boot has to work after the nested one, when the earlier manager's callback has
    // returned, and it adds exactly one check.
    Rexes::StartBoot().Invoke();
    EXPECT_EQ(checks, 4);
}

}  // namespace
}  // namespace Varnik::App
