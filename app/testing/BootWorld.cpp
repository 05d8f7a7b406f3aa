/*
 * Runs a complete client inside the test process against loopback servers and turns what it does
 * into lists a test can compare. The constructor starts the servers and packs the content; Start
 * installs the services, attaches the listeners, wakes the start-up component and fetches its
 * modules. After that the waits run frames until a condition on the recorded lists, the scene or
 * the log holds. Start must come before the waits and queries, since dialogs and the module
 * pointers are null until then. The destructor closes the connections before it lets go of the
 * modules and the installed services.
 */
#include "app/testing/BootWorld.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/DownloadManager.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/core/data/DataStorage.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Scenes.h"
#include "platform/services/HttpClient.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "texts/ClientText.h"

namespace Varnik::App::Testing {

namespace fs = std::filesystem;
using Client::BootStatusCode;
using Client::Rexes;
using Tessil::String;

namespace {

// Texts that name their key, for the lines written before the first bundle
// is read (the sample's texts replace them then).
std::string KeyTexts() {
    nlohmann::json rows = nlohmann::json::array();
    // The text is the key in brackets, such as "[Boot_LoginGame_Start]", which ProgressLines maps
    // back to the key.
    for (const auto& key : ProgressKeys())
        rows.push_back({{"Key", key}, {"Component", {{{"@type", "Model.ktype|ClientTextInfo"}, {"Text", "[" + key + "]"}}}}});
    // The extra braces around the collection make a one-element array; without them nlohmann would
    // build DataCollection as an object.
    return nlohmann::json({{"DataCollection", {{{"AssetKey", "ClientText"}, {"TableId", "ClientText"}, {"Data", rows}}}}})
        .dump();
}

// GoogleTest has no current test info outside a running test, hence the fallback name.
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? info->name() : "outside-a-test";
}

}  // namespace

// These strings are looked up literally as text keys and returned by ProgressLines, so a changed
// spelling, even of "DownLoad", no longer finds its text.
const std::vector<std::string>& ProgressKeys() {
    static const std::vector<std::string> keys{
        "Boot_CheckVersion_Start",         "Boot_CheckVersion_Finished",       "Boot_DownLoadFile_Start",
        "Boot_DownloadFile_Finished",      "Boot_DownloadApp_Start",           "Boot_DownloadVersionInfo_Start",
        "Boot_DownloadVersionInfo_Finished", "Boot_DownloadVersionInfo_Error", "Boot_LoginAccount_Start",
        "Boot_LoginAccount_Finished",      "Boot_LoginAccount_ConfigError",    "Boot_LoginGame_Start",
        "Boot_LoginGame_Finished",         "Boot_LoginGame_InChallenge"};
    return keys;
}

// Members are built in declaration order: root and served before http, and http and gameServer
// before loginServer, which needs their address and port. The process id and test name in root
// keep test processes running side by side apart. The HTTP root is the parent of "Android", so
// data.ab is requested as "/Android/data.ab".
BootWorld::BootWorld(WorldOptions worldOptions)
    : ScreenWorld(std::move(worldOptions)),
      root(fs::temp_directory_path() / ("varnik-boot-world-" + std::to_string(::getpid()) + "-" + TestName())),
      served(root / "served" / "Android"),
      http((root / "served").string()),
      loginServer(http.BaseUrl(), gameServer.Port()) {
    gameServer.ServerTicks.store(Tessil::DateTime(2024, 6, 1, 12, 0, 0, 0, Tessil::DateTimeKind::Utc).Ticks());
    gameServer.Server().AddCommand(std::make_shared<ReportCommand>(reports));
    // A player with a name: the global controller's login goes on to the
    // main UI (a test that wants the name window records one without).
    auto player = gameServer.NewRecord();
    player->PlayerName = String("小明");
    gameServer.Record(player);
    fs::create_directories(served);
    Pack();
}

// The connections are closed first, then the host stops, and only then are the module pointers
// released. The null checks cover a world that was never started. The empty service set replaces
// the one Start installed, and the error_code overload keeps a failed delete from throwing out of
// the destructor.
BootWorld::~BootWorld() {
    if (account) account->Close();
    if (game) game->Close();
    host.Stop();
    controllers.reset();
    account.reset();
    game.reset();
    boot.reset();
    startup.reset();
    Close();
    Platform::Services::ServiceSet::Install({});
    std::error_code ec;
    fs::remove_all(root, ec);
}

std::vector<PackedFile> BootWorld::Pack() {
    return ContentPack::Pack(SampleContent(), served, ContentPackOptions{});
}

// The order matters: services are installed before the preferences and settings taken from them,
// and texts, scenes and listeners are ready before the start-up component wakes, so nothing the
// modules do while being made goes unseen.
void BootWorld::Start() {
    services = Platform::Services::ServiceSet::Desktop(SampleContent());
    // The fakes go in before Install, so the installed set already has them.
    services.Reachability = reachability;
    services.UrlOpener = opener;
    services.Analytics = analytics;
    Platform::Services::ServiceSet::Install(services);
    Client::AppPrefs::Install(services.Preferences, services.Paths);
    Client::NetworkSettings::UseSettings(*services.Settings);
    SelectEndPoints(String("127.0.0.1"), loginServer.Port(), gameServer.Port());
    Platform::Services::HttpLimits limits;
    // Two seconds is well inside the 20 that WaitFor allows by default, so a dead peer shows up as
    // a failed download and not as a timed-out wait.
    limits.ConnectTimeoutSeconds = 2;
    limits.LowSpeedTimeSeconds = 2;
    AssetsBundles::DownloadManager::SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(limits));
    // Sends the download manager's lines through the same action Record listens to, so they land
    // in ui in order with the other progress lines.
    AssetsBundles::DownloadManager::SetUiLog(
        [](Tessil::LogMessageType type, const std::string& text) { Rexes::AddUiLog().Invoke(type, String(text)); });
    Tessil::DataStorage::Load(String(KeyTexts()), Tessil::DataConflictMode::Override);

    if (withLayouts) {
        LoadLayouts();
    } else {
        // Empty scenes under the same names let the boot load them and InScene still tell them
        // apart.
        engine->Scenes().Register("GameBegin", [](Platform::Engine&) {});
        engine->Scenes().Register("MainUI", [](Platform::Engine&) {});
    }
    engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
        if (type != Platform::LogType::Error && type != Platform::LogType::Exception) return;
        // Anything that reads errors while the client runs needs this lock as well.
        std::lock_guard<std::mutex> g(errorsLock);
        errors.push_back(message);
    });
    Record();

    // rows refers into plan, so the changes to the modules must be finished before plan is moved
    // into WakeStartup.
    StartupPlan plan = Startup::ClientPlan(StartupServices{services, nullptr});
    auto& rows = plan.Modules;
    UseGuiModules(rows, guiModules);
    if (controllerModule) Startup::Row(rows, Startup::ControllerRow).Make = controllerModule;
    // The boot needs no support module.
    Startup::Row(rows, "SupportSubSystem").Make = nullptr;
    startup = WakeStartup(std::move(plan));
    hostApp = host.Application();
    // The mapper can hand out the modules only after WakeStartup has made them.
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    account = mapper->Get<AccountNetworkSubSystem>();
    game = mapper->Get<GameNetworkSubSystem>();
    boot = mapper->Get<Bootstrapper>();
    controllers = mapper->Get<VarnikScripts::GuiComponent::ControllerSubSystem>();
    Step();
}

// Creates dialogs and attaches the listeners, keeping their handles in keep. The lambdas write to
// this world's lists, so the handles must not outlive it.
void BootWorld::Record() {
    dialogs = std::make_shared<PressableDialogs>();
    keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<ClientModel::CommonDialogVo>(dialogs));
    const auto& status = Rexes::BootStatus();
    keep.push_back(status.Tree()->AddDataListener<BootStatusCode>(status.Path(),
                                                                  [this](BootStatusCode code) { statuses.push_back(code); }));
    const auto& successful = Rexes::GameLoginSuccessful();
    keep.push_back(successful.Tree()->AddDataListener<bool>(successful.Path(), [this](bool value) {
        // Both values are recorded, so a login that is later reset shows as two entries.
        events.push_back(value ? "GameLoginSuccessful true" : "GameLoginSuccessful false");
    }));
    keep.push_back(Rexes::OnLoginAccountFailed().AddActionListener(
        [this](Model::AccountStatusCode, String) { events.push_back("OnLoginAccountFailed"); }));
    keep.push_back(Rexes::StartBoot().AddActionListener([this] { events.push_back("StartBoot"); }));
    keep.push_back(Rexes::LoadMainUI().AddActionListener([this] { events.push_back("LoadMainUI"); }));
    keep.push_back(Rexes::HandleApplicationQuit().AddActionListener([this] { events.push_back("Quit"); }));
    keep.push_back(Rexes::LoadScene().AddActionListener([this](String s) { events.push_back("LoadScene " + s.str()); }));
    keep.push_back(
        Rexes::AddUiLog().AddActionListener([this](Tessil::LogMessageType t, String text) { ui.push_back({t, text.str()}); }));
}

// A login also ends the wait, so a boot that goes through without the expected dialogs fails at
// once instead of using up the limit. With n = 2, a login after one dialog gives false, and so
// does a third dialog shown in the same frame.
bool BootWorld::WaitForDialogs(std::size_t n) {
    return WaitFor([&] { return dialogs->Shown.size() >= n || LoggedIn(); }) && dialogs->Shown.size() == n;
}

std::size_t BootWorld::Count(const std::string& event) const {
    std::size_t n = 0;
    // Whole strings are compared: "LoadScene MainUI" counts, while "LoadScene" alone does not
    // match it.
    for (const auto& e : events) n += e == event;
    return n;
}

bool BootWorld::InScene(const std::string& name) const { return engine->Scenes().ActiveSceneName() == name; }

int BootWorld::Heard(const std::string& event) {
    return LinesContaining(Platform::LogType::Log, "ClientGlobalController GuiTypes.ktype|" + event);
}

// The path starts at the main scene's root object, so in other scenes the lookup finds nothing and
// the result is null.
std::shared_ptr<VarnikScripts::GuiComponent::DoorComponent> BootWorld::Doors() const {
    auto doors = engine->Find("MainUI/Canvas/SceneDoors/Doors");
    return doors ? doors->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
}

// The count runs over the whole life of the world, so a second visit to the main scene needs times
// = 2; with 1 the first visit would already satisfy it.
bool BootWorld::DoorsOpen(int times) {
    auto doors = Doors();
    return Heard("MainUIEntered") >= times && doors && !doors->IsMoving();
}

// A failed ASSERT returns from this method only, so the caller has to check HasFatalFailure before
// going on.
void BootWorld::EnterTheMainUI() {
    Start();
    engine->Scenes().LoadScene("GameBegin");
    Step(3);
    ASSERT_TRUE(WaitFor([&] { return InScene("MainUI"); })) << "the boot did not reach the main scene";
    ASSERT_TRUE(WaitFor([&] { return DoorsOpen(1); })) << "the doors did not open";
}

// Each key is entered under its bracketed marker and under its current text, because lines written
// before the data bundle is read show the marker and later ones the sample's text. If two keys
// share a text, the later one in ProgressKeys wins. Lines that match no key are skipped; order and
// repeats are kept.
std::vector<std::string> BootWorld::ProgressLines() const {
    std::map<std::string, std::string> keyOf;
    for (const auto& key : ProgressKeys()) {
        keyOf["[" + key + "]"] = key;
        const std::string sample = Data::ClientText::GetText(key);
        if (!sample.empty()) keyOf[sample] = key;
    }
    std::vector<std::string> out;
    for (const auto& line : ui)
        if (auto it = keyOf.find(line.second); it != keyOf.end()) out.push_back(it->second);
    return out;
}

}  // namespace Varnik::App::Testing
