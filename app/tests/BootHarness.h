/*
 * Boots a real client against loopback peers and records what it does, so a test can script the
 * servers, fire the boot and compare the outcome. The login server answers on socket threads from
 * state scripted under its lock, while everything on the client's side moves when the test steps a
 * frame. Control runs from Start, which wires services, recorders and modules, through StartBoot
 * to WaitFor, which steps frames until a condition holds. The recorders turn dialogs, boot
 * statuses, signals and progress lines into plain vectors for the test to compare. Member order
 * matters, because ports, addresses and the clock pass from earlier members to later ones, and the
 * destructor takes the world down in a fixed order.
 */
#pragma once
// The whole client booting against its peers on 127.0.0.1: a login server
// that checks the resource address and logs the device in, the game server
// that takes only the token it handed out, and an HTTP server holding the
// sample content packed as the resource server holds it, whose data bundle
// carries a global controller script. The client runs on the real services
// in a temporary home (fakes for the network state and the URL opener), in a
// world of the program's composition root: its modules made in start-up
// order, the application host started, and frames stepped
// with every wait bounded in real time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/tests/AppTestGlobals.h"
#include "app/AccountNetworkSubSystem.h"
#include "app/AppSubSystem.h"
#include "app/AudioSubSystem.h"
#include "app/Bootstrapper.h"
#include "app/DataSubSystem.h"
#include "app/DownloadManager.h"
#include "app/GameNetworkSubSystem.h"
#include "app/Host.h"
#include "app/ResourceVersionCache.h"
#include "app/testing/ContentPack.h"
#include "app/tests/AppModuleFixture.h"
#include "client/LoginModel.h"
#include "client/LoginModelFormatter.h"
#include "client/VarnikClientGlobal.h"
#include "client/testing/LoopbackGameServer.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/base/Clock.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/testing/LoopbackServer.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/PathConfig.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "platform/services/HttpClient.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "platform/services/testing/ServicesTestSupport.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikBootTest {

namespace fs = std::filesystem;
using Tessil::String;
using Varnik::Client::BootStatusCode;
using Varnik::Client::Rexes;
using Varnik::Model::AccountStatusCode;
namespace Login = Varnik::LoginModel;

// ---------------------------------------------------------------- login server

// Accepts the client's version when the check names this server's resource
// address, and sends it there otherwise; logs in any device by its
// identifier, naming the game server. A test may script the version answer
// and the game server's address in the login result. Commands run on socket
// threads, so the state is locked.
class BootLoginServer {
public:
    // Handed out in a successful login and also given to the harness's game server at
    // construction, so both peers agree on who may enter. The same holds for Token.
    static constexpr int64_t PlayerId = 42;
    static constexpr const char* Token = "boot-t0ken-secret";
    static constexpr const char* AppUrl = "https://app.example/varnik-0.870.apk";

    // Both commands are registered before the server starts, so no client can connect while one is
    // absent. They keep a reference to this object.
    BootLoginServer(std::string resourceAddress, int32_t gamePort)
        : _resourceAddress(std::move(resourceAddress)), _gamePort(gamePort) {
        _server.AddCommand(std::make_shared<Version>(*this));
        _server.AddCommand(std::make_shared<MachineLogin>(*this));
        _server.Start();
    }
    ~BootLoginServer() { _server.Stop(); }
    // The registered commands refer to this very object, so a copy's server would go on reading
    // and writing the state of the original.
    BootLoginServer(const BootLoginServer&) = delete;
    BootLoginServer& operator=(const BootLoginServer&) = delete;

    int32_t Port() const noexcept { return _server.Port(); }

    // Takes effect from the next version check. An empty optional goes back to the answer computed
    // from the request.
    void ScriptVersion(std::optional<AccountStatusCode> status) {
        std::lock_guard<std::mutex> g(_lock);
        _version = status;
    }
    // Every login answers the status while it is set.
    void ScriptLogin(std::optional<AccountStatusCode> status) {
        std::lock_guard<std::mutex> g(_lock);
        _login = status;
    }
    void ScriptGameServer(std::optional<std::pair<std::string, int32_t>> target) {
        std::lock_guard<std::mutex> g(_lock);
        _target = std::move(target);
    }
    // The resource address of every version check, in order.
    std::vector<std::string> CheckedAddresses() const {
        // The caller gets a copy taken under the lock, so it can walk the list while socket
        // threads append to the real one.
        std::lock_guard<std::mutex> g(_lock);
        return _checked;
    }
    std::vector<std::string> LoggedInDevices() const {
        std::lock_guard<std::mutex> g(_lock);
        return _devices;
    }

private:
    // Shared base of the two commands. The name a command answers to is built from its request
    // type's class name, so a new command needs only its request, its result and an Execute.
    template <class Request, class Result>
    class Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
    public:
        explicit Command(BootLoginServer& owner) : _owner(owner) {}
        String FullName() const override { return String("Varnik.Login." + Request::StaticClass().Name()); }
        bool IsPublicCommand() const override { return true; }

    protected:
        BootLoginServer& _owner;
    };

    class Version final : public Command<Login::CheckVersionV2, Login::CheckVersionResultV2> {
    public:
        using Command::Command;

    protected:
        std::shared_ptr<Login::CheckVersionResultV2> Execute(Tessil::Networking::NetworkSession*,
                                                             const Tessil::Networking::INetworkInfo&,
                                                             const std::shared_ptr<Login::CheckVersionV2>& r) override {
            // Held for the whole answer, so the recorded address, the scripted status and the
            // reply belong to one consistent moment.
            std::lock_guard<std::mutex> g(_owner._lock);
            _owner._checked.push_back(r->ResourceUrl.str());
            auto result = std::make_shared<Login::CheckVersionResultV2>();
            // The application version and operator outrank the resource address: "0.868" gets
            // RequestNewAppVersion even with the right address. "0.869" with "zu" and a different
            // address gets RequestNewResVersion, and the ResourceUrl set below tells the client
            // where to go.
            if (r->AppVersion != "0.869" || r->Operator != "zu") {
                result->Result = AccountStatusCode::RequestNewAppVersion;
            } else {
                result->Result = r->ResourceUrl.str() == _owner._resourceAddress ? AccountStatusCode::Successful
                                                                                 : AccountStatusCode::RequestNewResVersion;
            }
            // Applied after the computed status, so a script wins over it, while the addresses and
            // the resource version below are filled in whatever the status is.
            if (_owner._version) result->Result = *_owner._version;
            result->AppUrl = String(AppUrl);
            result->ResourceUrl = String(_owner._resourceAddress);
            result->GameResVersion = String("res-1");
            return result;
        }
    };

    class MachineLogin final : public Command<Login::AndroidMachineCodeLoginV2, Login::UserLoginResultV2> {
    public:
        using Command::Command;

    protected:
        std::shared_ptr<Login::UserLoginResultV2> Execute(Tessil::Networking::NetworkSession*,
                                                          const Tessil::Networking::INetworkInfo&,
                                                          const std::shared_ptr<Login::AndroidMachineCodeLoginV2>& r) override {
            std::lock_guard<std::mutex> g(_owner._lock);
            // Recorded before the outcome is decided, so refused attempts and empty identifiers
            // appear in LoggedInDevices too.
            _owner._devices.push_back(r->UserId.str());
            auto result = std::make_shared<Login::UserLoginResultV2>();
            result->Result = r->UserId.IsNullOrEmpty() ? AccountStatusCode::NoUser : AccountStatusCode::Successful;
            // The script replaces even the refusal of an empty identifier: scripting Successful
            // lets such a device in, with the full set of login data below.
            if (_owner._login) result->Result = *_owner._login;
            result->AppUrl = String(AppUrl);
            result->ResourceUrl = String(_owner._resourceAddress);
            // Decided on the final status, after any script. A refused login therefore carries no
            // player, token or game server address from here, only the two URLs set above.
            if (result->Result == AccountStatusCode::Successful) {
                const auto target = _owner._target.value_or(std::make_pair(std::string("127.0.0.1"), _owner._gamePort));
                result->PlayerId = PlayerId;
                // One minute before the 12:00:00 that the harness gives the game server, so a test
                // can tell from the value which of the two servers a time came from.
                result->Time = Tessil::DateTime(2024, 6, 1, 11, 59, 0, 0, Tessil::DateTimeKind::Utc);
                result->MD5 = String(Token);
                result->GameSeverIP = String(target.first);
                result->GameServerPort = target.second;
            }
            return result;
        }
    };

    const std::string _resourceAddress;
    const int32_t _gamePort;
    mutable std::mutex _lock;
    std::optional<AccountStatusCode> _version;                   // guarded by _lock
    std::optional<AccountStatusCode> _login;                     // guarded by _lock
    std::optional<std::pair<std::string, int32_t>> _target;      // guarded by _lock
    std::vector<std::string> _checked;                           // guarded by _lock
    std::vector<std::string> _devices;                           // guarded by _lock
    // Declared last, so it is constructed after the state its commands use and destroyed before
    // that state.
    Tessil::Networking::Testing::LoopbackServer _server{Tessil::PacketFormats::Bson, true};
};

// ---------------------------------------------------------------- client side

// Keeps the common dialogs; the test presses their buttons.
class PressableDialogs final : public Tessil::Object,
                               public Tessil::Dez::Mapping::IDezHandler<Varnik::ClientModel::CommonDialogVo> {
public:
    void Handle(const std::shared_ptr<Varnik::ClientModel::CommonDialogVo>& value) override { Shown.push_back(value); }
    // Runs the handler on the calling thread and leaves the dialog in Shown, so indexes stay
    // stable. An index past the end throws from at(), and a dialog without a handler fails the
    // assertion, which leaves only this method and not the test that called it. The reference
    // stays good if the handler shows another dialog, since it points into the dialog and not into
    // the vector.
    void Press(std::size_t i) const {
        const auto& click = Shown.at(i)->OnClick;
        ASSERT_TRUE(click && click->Callback());
        click->Callback()();
    }
    std::vector<std::shared_ptr<Varnik::ClientModel::CommonDialogVo>> Shown;
};

// Stands in for the GUI shell's controller module: the global controller
// starts when the game server logged the player in, hears every controller
// event, and may call LoadMainUI.
class GlobalControllerStandIn final : public Tessil::LudraDez::DezModule {
public:
    // Used both to look the controller up and as the AssetKey under which
    // SampleStoreWithController stores the script, so the two cannot drift apart.
    static constexpr const char* ScriptName = "Tutorial/ClientGlobalController.ktrigger";

    // Sets up the script environment first, because LoadMainUI must be there before a script that
    // calls it is started. The listeners then steer one controller through its life: created at
    // login, fed with events, dropped at a reboot.
    void OnStart() override {
        Tessil::Extensions::JsControllerManager::Initialize();
        Tessil::Extensions::JsControllerManager::Environment()->AddAction(String("LoadMainUI"),
                                                                          [] { Rexes::LoadMainUI().Invoke(); });
        Listeners += Rexes::GameServerLoggedIn().AddActionListener([this] {
            Guard([this] {
                // A repeated login signal keeps the running controller and its script state. If
                // the lookup below gives null, the pointer stays empty and the next login tries
                // again.
                if (_global) return;
                _global = Tessil::Extensions::JsControllerManager::GetController(String(ScriptName));
                if (_global) _global->Start(std::make_shared<Tessil::FunctionContext>(String("start")));
            });
        });
        Listeners += Rexes::DoControllerEvent().AddActionListener([this](String key) {
            Guard([this, key] {
                // Events that come before the login or after a reboot find no controller and are
                // dropped, not queued.
                if (_global) _global->DoAction(std::make_shared<Tessil::FunctionContext>(key));
            });
        });
        // Forgetting the controller here is what makes the next login look it up again and start
        // it, instead of stopping at the early return above.
        Listeners += Rexes::ForceReboot().AddActionListener([this] { _global.reset(); });
    }
    bool Started() const noexcept { return _global != nullptr; }

private:
    // Turns a std::exception from a script or a lookup into an error log line, so it does not
    // travel through the signal into whoever fired it. Other thrown types still pass.
    static void Guard(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(std::string("Global controller: ") + e.what()));
        }
    }
    std::shared_ptr<Tessil::Controller> _global;
};

// The loaded data bundles' global controller: the player's login opens the main UI.
inline constexpr const char* GlobalControllerScript =
    "var logins = 0;\n"
    "function DoAction(ctx) {\n"
    "  if (ctx.EventKey == 'GuiTypes.ktype|OnPlayerLogin') { logins++; LoadMainUI(); }\n"
    "}\n";

// A file that cannot be opened gives an empty string and no error here. SampleStoreWithController
// then fails in the JSON parser, which throws on empty text.
inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample definition store with the global controller added.
inline std::string SampleStoreWithController() {
    auto doc = nlohmann::json::parse(ReadFile(fs::path(VARNIK_SOURCE_DIR) / "content" / "sample" / "data.json"));
    // Adds one asset whose Data is an array with a single row, of the form {"Key": "Script",
    // "RawData": the script text}. The sample file on disk is not touched; only the returned text
    // has the extra asset.
    doc["DataCollection"].push_back(
        {{"AssetKey", GlobalControllerStandIn::ScriptName},
         {"Data", nlohmann::json::array({{{"Key", "Script"}, {"RawData", GlobalControllerScript}}})}});
    return doc.dump();
}

// The keys the boot writes its progress lines under.
inline const std::vector<std::string>& ProgressKeys() {
    // KeyTexts and ProgressLines both work from this list. A progress key left out gets no marker
    // text, and its lines vanish from ProgressLines without an error, so a new boot step has to be
    // added here too.
    static const std::vector<std::string> keys{
        "Boot_CheckVersion_Start",         "Boot_CheckVersion_Finished",       "Boot_DownLoadFile_Start",
        "Boot_DownloadFile_Finished",      "Boot_DownloadApp_Start",           "Boot_DownloadVersionInfo_Start",
        "Boot_DownloadVersionInfo_Finished", "Boot_DownloadVersionInfo_Error", "Boot_LoginAccount_Start",
        "Boot_LoginAccount_Finished",      "Boot_LoginAccount_ConfigError",    "Boot_LoginGame_Start",
        "Boot_LoginGame_Finished",         "Boot_LoginGame_InChallenge"};
    return keys;
}

// Texts that name their key, for the lines written before the first bundle
// is read (the sample's texts replace them then).
inline std::string KeyTexts() {
    // Builds one ClientText table with a row for each key, the text being the key in brackets:
    // Boot_LoginGame_Start reads "[Boot_LoginGame_Start]". ProgressLines looks for exactly this
    // form, so the two must change together.
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& key : ProgressKeys())
        rows.push_back({{"Key", key}, {"Component", {{{"@type", "Model.ktype|ClientTextInfo"}, {"Text", "[" + key + "]"}}}}});
    return nlohmann::json({{"DataCollection", {{{"AssetKey", "ClientText"}, {"TableId", "ClientText"}, {"Data", rows}}}}})
        .dump();
}

class BootHarness : public ::testing::Test {
protected:
    static constexpr const char* Challenged = "ChallengingByAnotherPlayer";

    // Runs after all members exist, so the HTTP server already points at the folder that is
    // created and filled here. The client is not made yet, which leaves a test room to script the
    // servers before it calls Start.
    BootHarness() {
        gameServer.ServerTicks.store(Tessil::DateTime(2024, 6, 1, 12, 0, 0, 0, Tessil::DateTimeKind::Utc).Ticks());
        gameServer.Server().AddCommand(std::make_shared<VarnikAppTest::ReportCommand>(reports));
        fs::create_directories(served);
        Pack();
    }
    // Connections close first, then the host stops, and the harness lets go of its modules and the
    // engine before Teardown, so none of its own references keeps a module alive through it. The
    // null checks cover a test that never called Start. Files go last, with an error code so that
    // a failed removal cannot throw out of the destructor.
    ~BootHarness() override {
        if (account) account->Close();
        if (game) game->Close();
        host.Stop();
        controllers.reset();
        account.reset();
        game.reset();
        boot.reset();
        engine.reset();
        host.Teardown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The sample packed under "<address>/Android/", with the controller in
    // its data bundle.
    std::vector<Varnik::App::PackedFile> Pack() {
        Varnik::App::ContentPackOptions options;
        options.DataJson = SampleStoreWithController();
        return Varnik::App::ContentPack::Pack(fs::path(VARNIK_SOURCE_DIR) / "content" / "sample", served, options);
    }
    int HttpRequests() const { return http.RequestCount(); }
    // Counts requests for one served file: a name of "a.bin" is looked up as "/Android/a.bin",
    // matching the folder Pack writes into.
    int HttpRequests(const std::string& name) const { return http.RequestCount("/Android/" + name); }

    // The client as the start-up makes it, then the first frame.
    void Start() {
        // Begins with the desktop services, then swaps in the two fakes before anything receives
        // the set. Preferences, settings, endpoints and the HTTP client are global, so they are
        // put in place before the modules are made.
        services = Platform::Services::ServiceSet::Desktop((fs::path(VARNIK_SOURCE_DIR) / "content" / "sample").string());
        services.Reachability = reachability;
        services.UrlOpener = opener;
        Varnik::Client::AppPrefs::Install(services.Preferences, services.Paths);
        Varnik::Client::NetworkSettings::UseSettings(*services.Settings);
        VarnikAppTest::SelectLoopbackEndPoints(loginServer.Port(), gameServer.Port());
        Platform::Services::HttpLimits limits;
        // Two seconds for a connection or a stalled transfer is far below WaitFor's default of
        // twenty, so a dead download shows up as a client error before the test's own wait runs
        // out.
        limits.ConnectTimeoutSeconds = 2;
        limits.LowSpeedTimeSeconds = 2;
        Varnik::AssetsBundles::DownloadManager::SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(limits));
        // Sends the download manager's lines through the same signal as the other progress lines,
        // so Record collects them in one list and their relative order can be checked.
        Varnik::AssetsBundles::DownloadManager::SetUiLog(
            [](Tessil::LogMessageType type, const std::string& text) { Rexes::AddUiLog().Invoke(type, String(text)); });
        Tessil::DataStorage::Load(String(KeyTexts()), Tessil::DataConflictMode::Override);

        engine = std::make_unique<Platform::Engine>();
        // The loaders are empty: the scene names are known to the engine, but nothing is built. A
        // test sees a scene change through the recorded "LoadScene" events.
        engine->Scenes().Register("GameBegin", [](Platform::Engine&) {});
        engine->Scenes().Register("MainUI", [](Platform::Engine&) {});
        // Keeps errors and exceptions and lets other log types go. The list has its own lock,
        // apart from the other recorders, so a test should hold errorsLock when it reads errors.
        engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
            if (type != Platform::LogType::Error && type != Platform::LogType::Exception) return;
            std::lock_guard<std::mutex> g(errorsLock);
            errors.push_back(message);
        });
        // Must come before the modules are added, since a signal fired while they are made or
        // started would otherwise be missed.
        Record();

        host.Add<Varnik::App::AppSubSystem>();
        host.Add<Varnik::App::DataSubSystem>();
        account = host.Add<Varnik::App::AccountNetworkSubSystem>(services.Settings, services.Device);
        game = host.Add<Varnik::App::GameNetworkSubSystem>(services.Settings);
        controllers = host.Add<GlobalControllerStandIn>();
        // The loader answers null for any clip name, so the audio module runs without sound data.
        host.Add<Varnik::App::AudioSubSystem>([](std::string_view) { return std::shared_ptr<Platform::AudioClip>(); });
        boot = host.Add<Varnik::App::Bootstrapper>(reachability, opener);
        host.Start();
        // Kept weakly, so the harness does not extend the application's life and a test can see
        // whether it has gone.
        hostApp = host.Application();
        Step();
    }

    // Subscribes the recorders and stores each handle in keep for the life of the fixture. Signals
    // of different kinds share the events list as text, such as "LoadScene MainUI", so a test can
    // check the order between them. Boot statuses and progress lines have lists of their own.
    void Record() {
        dialogs = std::make_shared<PressableDialogs>();
        keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<Varnik::ClientModel::CommonDialogVo>(dialogs));
        const auto& status = Rexes::BootStatus();
        keep.push_back(status.Tree()->AddDataListener<BootStatusCode>(
            status.Path(), [this](BootStatusCode code) { statuses.push_back(code); }));
        const auto& successful = Rexes::GameLoginSuccessful();
        keep.push_back(successful.Tree()->AddDataListener<bool>(successful.Path(), [this](bool value) {
            events.push_back(value ? "GameLoginSuccessful true" : "GameLoginSuccessful false");
        }));
        keep.push_back(Rexes::OnLoginAccountFailed().AddActionListener(
            [this](AccountStatusCode, String) { events.push_back("OnLoginAccountFailed"); }));
        keep.push_back(Rexes::LoadMainUI().AddActionListener([this] { events.push_back("LoadMainUI"); }));
        keep.push_back(Rexes::HandleApplicationQuit().AddActionListener([this] { events.push_back("Quit"); }));
        keep.push_back(Rexes::LoadScene().AddActionListener([this](String s) { events.push_back("LoadScene " + s.str()); }));
        keep.push_back(Rexes::AddUiLog().AddActionListener(
            [this](Tessil::LogMessageType t, String text) { ui.push_back({t, text.str()}); }));
    }

    void StartBoot() { Rexes::StartBoot().Invoke(); }

    // One frame of one fixed step.
    void Step(int n = 1) {
        // Each frame advances the engine by its fixed step, however long it takes in real time.
        // The manual clock is separate and is not moved here.
        for (int i = 0; i < n; ++i) engine->Step(engine->FixedDeltaTime());
    }
    // The condition is tested before the time limit and before a frame, so one that already holds
    // returns at once without stepping. It is evaluated on the test's thread between frames, and
    // the short sleep gives the socket threads time to deliver. A false result means the limit
    // passed.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool LoggedIn() const { return Rexes::GameLoginSuccessful().Value(); }
    // A completed login ends the wait early, because a boot that went through may show no more
    // dialogs. The count must then match exactly: waiting for 2, a login after 1 dialog gives
    // false at once, and so do 3 dialogs.
    bool WaitForDialogs(std::size_t n) {
        return WaitFor([&] { return dialogs->Shown.size() >= n || LoggedIn(); }) && dialogs->Shown.size() == n;
    }
    // Compares whole strings, so "GameLoginSuccessful" alone matches neither of the two entries
    // recorded with true or false.
    std::size_t Count(const std::string& event) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

    // The progress lines as their keys: a line is its key's marker text or
    // its key's sample text.
    std::vector<std::string> ProgressLines() const {
        // Maps both forms of each text back to its key, since one boot may write marker lines
        // early and sample lines later. Sample texts are read at the time of the call. If two keys
        // have the same text, the later one in ProgressKeys wins.
        std::map<std::string, std::string> keyOf;
        for (const auto& key : ProgressKeys()) {
            keyOf["[" + key + "]"] = key;
            const std::string sample = Varnik::Data::ClientText::GetText(key);
            // Without this check, a key with no text would claim every blank line in the log.
            if (!sample.empty()) keyOf[sample] = key;
        }
        std::vector<std::string> out;
        // Lines that match no key are skipped and repeats are kept. For example,
        // "[Boot_CheckVersion_Start]" followed by an unrelated line gives just
        // Boot_CheckVersion_Start.
        for (const auto& line : ui)
            if (auto it = keyOf.find(line.second); it != keyOf.end()) out.push_back(it->second);
        return out;
    }

    // The process id and the test's name keep concurrent test processes out of each other's
    // folders. This needs a running test, because current_test_info() is null outside one.
    fs::path root = fs::temp_directory_path() /
                    ("varnik-boot-e2e-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path served = root / "served" / "Android";
    Platform::Services::Testing::TemporaryHome home;
    std::shared_ptr<Tessil::ManualClock> clock =
        std::make_shared<Tessil::ManualClock>(Tessil::DateTime(2024, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc));
    // Before everything that reads a registry; torn down by the destructor.
    Varnik::App::Host host{{nullptr, clock}};
    // Serves the parent of the Android folder, so that the folder's name is part of the requested
    // path.
    Platform::Services::Testing::LoopbackHttpServer http{(root / "served").string()};
    // Declared before the game server, whose report command is built on it, so it is destroyed
    // after that server.
    VarnikAppTest::ReportArrivals reports;
    VarnikClientTest::LoopbackGameServer gameServer{BootLoginServer::PlayerId, String(BootLoginServer::Token)};
    // Needs the HTTP server's address and the game server's port, so it has to stay below both.
    BootLoginServer loginServer{http.BaseUrl(), gameServer.Port()};

    std::shared_ptr<Platform::Services::FixedReachability> reachability =
        std::make_shared<Platform::Services::FixedReachability>();
    std::shared_ptr<Platform::Services::RecordingUrlOpener> opener =
        std::make_shared<Platform::Services::RecordingUrlOpener>();
    Platform::Services::ServiceSet services;
    std::unique_ptr<Platform::Engine> engine;

    std::shared_ptr<PressableDialogs> dialogs;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<BootStatusCode> statuses;
    std::vector<std::string> events;
    std::vector<std::pair<Tessil::LogMessageType, std::string>> ui;
    std::mutex errorsLock;
    std::vector<std::string> errors;

    std::weak_ptr<Tessil::LudraDez::LudraDezApplication> hostApp;
    // This and the module pointers below are null until Start has run.
    std::shared_ptr<GlobalControllerStandIn> controllers;
    std::shared_ptr<Varnik::App::AccountNetworkSubSystem> account;
    std::shared_ptr<Varnik::App::GameNetworkSubSystem> game;
    std::shared_ptr<Varnik::App::Bootstrapper> boot;
};

}  // namespace VarnikBootTest
