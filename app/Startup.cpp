/*
 * Builds the client's start-up tables and runs them when the engine wakes the component.
 * Registrations and Modules only describe the work, as named rows of callables; nothing in those
 * rows runs until Awake walks the plan. Awake sends each named step through Run, which turns a
 * throw into a logged and stored failure and a false result, and false ends the wake. The order of
 * the rows is therefore the order of execution: type registrations, then modules added to the
 * host, then the host's start. Rows may be changed by name through Row before the plan goes to the
 * constructor.
 */
#include "app/Startup.h"

#include <exception>
#include <utility>

#include "app/AccountNetworkSubSystem.h"
#include "app/AppSubSystem.h"
#include "app/AudioSubSystem.h"
#include "app/Bootstrapper.h"
#include "app/DataSubSystem.h"
#include "app/GameNetworkSubSystem.h"
#include "app/GameSceneSubSystem.h"
#include "app/GuiTables.h"
#include "app/Host.h"
#include "app/SupportSubSystem.h"
#include "client/LoginModelFormatter.h"
#include "client/LoginModelSender.h"
#include "client/ProtocolSender.h"
#include "config/CoreInfoFamily.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/ControllerPlatform.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/ludra/LudraPlatform.h"
#include "framework/ludra/TessilPlatform.h"
#include "framework/monitor/StateMonitorModel.h"
#include "framework/monitor/StateMonitorUpdaters.h"
#include "gui/shell/CardImageSubSystem.h"
#include "gui/shell/GuiSubSystem.h"
#include "gui/levels/FinishReportSubSystem.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/shell/GuiFunctionFormatter.h"
#include "gui/shell/MappingSubSystem.h"
#include "gui/shell/ResourceSubSystem.h"
#include "gui/types/GuiTypesFormatter.h"
#include "gui/viewmodels/ClientModelFormatter.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "protocol/ProtocolFormatter.h"
#include "quests/ModelClientFormatter.h"
#include "quests/ModelServerFormatter.h"

namespace Varnik::App {

using Tessil::LudraDez::LudraDezApplication;

// Holds plain function pointers, so building the table registers nothing. A row's name is what
// Failure() and the log show as the step when its function throws.
std::vector<StartupRegistration> Startup::Registrations() {
    return {
        {GuiFunctionRow, &Functions::GuiFunctionFormatter::Initialize},
        {"ControllerPlatformFormatter", &Tessil::Extensions::ControllerPlatformFormatter::Initialize},
        {"JsControllerManager", &Tessil::Extensions::JsControllerManager::Initialize},
        {"TessilPlatformFormatter", &Tessil::TessilPlatformFormatter::Initialize},
        {"LudraPlatformFormatter", &Tessil::Extensions::Ludra::LudraPlatformFormatter::Initialize},
        {"ClientModelFormatter", &ClientModel::ClientModelFormatter::Initialize},
        {"GuiTypesFormatter", &Functions::GuiTypesFormatter::Initialize},
        {"LoginModelFormatter", &LoginModel::LoginModelFormatter::Initialize},
        {"LoginModelSenderInitializer", &LoginModel::LoginModelSenderInitializer::Initialize},
        {"LoginModelUpdaterInitializer", &LoginModel::LoginModelUpdaterInitializer::Initialize},
        {"ModelFormatter", &Model::ModelFormatter::Initialize},
        {"QuestModelFormatter", &QuestModel::QuestModelFormatter::Initialize},
        {"ModelServerFormatter", &Model::ModelServerFormatter::Initialize},
        {"ModelClientFormatter", &Model::ModelClientFormatter::Initialize},
        {"ProtocolFormatter", &Protocol::ProtocolFormatter::Initialize},
        {"ProtocolSenderInitializer", &Protocol::Updaters::ProtocolSenderInitializer::Initialize},
        {"DescriptorFormatter", &Tessil::DescriptorFormatter::Initialize},
        {"ResultFormatter", &Tessil::ResultFormatter::Initialize},
        {"StateMonitorModelFormatter", &StateMonitoring::StateMonitorModelFormatter::Initialize},
        {"StateMonitorModelSenderInitializer", &StateMonitoring::Updaters::StateMonitorModelSenderInitializer::Initialize},
        {"StateMonitorModelUpdaterInitializer",
         &StateMonitoring::Updaters::StateMonitorModelUpdaterInitializer::Initialize},
    };
}

// Each lambda copies the services it needs, so the rows stay usable after the caller's
// StartupServices is gone. Nothing is added to a host here.
std::vector<StartupModule> Startup::Modules(const StartupServices& services) {
    using namespace VarnikScripts::GuiComponent;
    const Platform::Services::ServiceSet& s = services.Services;
    ClipLookup clips = services.Clips;
    // Calling an empty std::function throws, and SoundManager refuses one with
    // ArgumentNullException. The replacement answers null for every name, which is how a missing
    // clip looks.
    if (!clips) clips = [](std::string_view) { return std::shared_ptr<Platform::AudioClip>(); };
    return {
        {"AppSubSystem", [](Host& h) { h.Add<AppSubSystem>(); }},
        // The shell's mapping and resource modules walk the program's GUI
        // list when they start: it is handed over before the first of them.
        {"MappingSubSystem",
         [](Host& h) {
             // Runs as part of the row's Make, so a throw here is reported as a failure of
             // MappingSubSystem and that module is not added.
             RegisterGuiTables();
             h.Add<MappingSubSystem>();
         }},
        {"ResourceSubSystem", [](Host& h) { h.Add<ResourceSubSystem>(); }},
        {"CardImageSubSystem", [](Host& h) { h.Add<CardImageSubSystem>(); }},
        {"GuiSubSystem", [](Host& h) { h.Add<GuiSubSystem>(); }},
        {"DataSubSystem", [p = s.Preferences](Host& h) { h.Add<DataSubSystem>(p); }},
        {"AccountNetworkSubSystem",
         [settings = s.Settings, device = s.Device](Host& h) { h.Add<AccountNetworkSubSystem>(settings, device); }},
        {"GameNetworkSubSystem", [settings = s.Settings](Host& h) { h.Add<GameNetworkSubSystem>(settings); }},
        {ControllerRow, [](Host& h) { h.Add<ControllerSubSystem>(); }},
        {"AudioSubSystem", [clips](Host& h) { h.Add<AudioSubSystem>(clips); }},
        {"SupportSubSystem", [](Host& h) { h.Add<SupportSubSystem>(); }},
        // A finish report left stored by a run that closed while sending.
        {"FinishReportSubSystem", [](Host& h) { h.Add<FinishReportSubSystem>(); }},
        // The game scene a chosen level or battle is played in.
        {"GameSceneSubSystem", [](Host& h) { h.Add<GameSceneSubSystem>(); }},
        {"Bootstrapper",
         [reachability = s.Reachability, opener = s.UrlOpener](Host& h) { h.Add<Bootstrapper>(reachability, opener); }},
    };
}

StartupPlan Startup::ClientPlan(const StartupServices& services) { return {Registrations(), Modules(services)}; }

// Returns a reference into the caller's vector, so a Make assigned through it changes the plan
// itself. Adding or erasing rows afterwards can invalidate the reference. The first row with the
// name wins.
StartupModule& Startup::Row(std::vector<StartupModule>& modules, std::string_view name) {
    for (auto& m : modules)
        if (m.Name == name) return m;
    throw Tessil::InvalidOperationException("No start-up module " + std::string(name) + ".");
}

Startup::Startup(Host& host, StartupPlan plan) : _host(&host), _plan(std::move(plan)) {}

// Runs one step and tells by its result whether the wake may go on. Success leaves _failure
// untouched, so Awake clears it beforehand; a failure overwrites it.
bool Startup::Run(const std::string& step, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        _failure = StartupFailure{step, e.what()};
    } catch (...) {
        // A thrown object that is not a std::exception has no text that can be read here, so the
        // message is fixed.
        _failure = StartupFailure{step, "unknown exception"};
    }
    // Into the engine's log, where the framework's own entries go once the
    // application runs: before it, the installed device may keep none.
    GetEngine().App().Log(Platform::LogType::Error, "Start-up failed at " + _failure->Step + ": " + _failure->Message);
    return false;
}

void Startup::Awake() {
    // Otherwise a failure from an earlier wake would still show in Failure() after a wake that ran
    // through.
    _failure.reset();
    // A later wake in the same process: the host is running, and asking it
    // to initialise again returns at once.
    if (LudraDezApplication::Instance()) {
        // Going through Run, a throw here is logged and stored like one from the first wake. The
        // result is dropped because no step follows.
        Run("LudraDezApplication.Initialize", [] { LudraDezApplication::Initialize(); });
        return;
    }
    GetEngine().SetTargetFrameRate(FrameRate);
    // Not a row of the plan, so it runs first whatever plan was handed in. If it fails, no
    // registration or module of this wake is reached.
    if (!Run("CoreInfoFamily", &Infos::CoreInfoFamily::Initialize)) return;
    // A row with an empty Run is passed over and does not count as a failure.
    for (const auto& r : _plan.Registrations)
        if (r.Run && !Run(r.Name, r.Run)) return;
    // With rows A, B and C where B throws, A's module stays in the host, C is not made and the
    // host is not started. An empty Make is tested first, since calling it would throw and be
    // taken for a failed step.
    for (const auto& m : _plan.Modules)
        if (m.Make && !Run(m.Name, [&] { m.Make(*_host); })) return;
    // The application module is made inside: its awake hook runs after every
    // other module's, its start hook last.
    Run("LudraDezApplication.Initialize", [this] { _host->Start(); });
}

}  // namespace Varnik::App
