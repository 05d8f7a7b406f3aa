#include "app/Host.h"

#include "app/DataStage.h"
#include "app/DownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "client/LoginModelFormatter.h"
#include "client/VarnikClientGlobal.h"
#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "framework/controllers/ControllerManager.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/board/BoardPieces.h"
#include "gui/home/Gui_Item_TVBattleBehavior.h"
#include "gui/shell/AspectFitComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/Gui_HeaderMediator.h"
#include "gui/shell/OkDialog.h"
#include "gui/shell/VarnikAnalytics.h"
#include "gui/shell/YesNoDialog.h"
#include "helpers/FileHelper.h"
#include "helpers/PathConfig.h"
#include "helpers/QuestHelper.h"
#include "model/registry/Model.h"
#include "platform/engine/DrawOrder.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace Varnik::App {

namespace {

using Tessil::LudraDez::LudraDezApplication;
using Tessil::LudraDez::LudraDezSingleton;

void Nothing() {}

// The type families are the process's descriptors, not a world's state:
// registering is idempotent and nothing undoes it.
void BuildFormatters() {
    DataStage::RegisterFormatters();
    Protocol::ProtocolFormatter::Initialize();
    LoginModel::LoginModelFormatter::Initialize();
}

// The model's caches are built from the store: rebuilt over the emptied
// store they hold nothing.
void TeardownDefinitions() {
    Tessil::DataStorage::ResetForTests();
    Model::Model::CreateCache();
}

void TeardownConfiguration() {
    Infos::GameConfigInfoManager::Global().Clear();
    Infos::LevelInfoManager::Global().Clear();
    Infos::PieceInfoManager::Global().Clear();
    Infos::PieceGroupManager::Global().Clear();
    Infos::TextInfoManager::Global().Clear();
    Infos::TextInfoManager::NpcName().Clear();
}

// The default records a test or the data installs; absent, each finds its
// own in the store again.
void TeardownDefaultRecords() {
    DataStage::ForgetDefaultRecords();
    Infos::GameConfigInfo::ResetDefaultForTests();
}

// The script controllers register their resolver with the store: they go
// before it, and register again on their next use.
void TeardownControllers() {
    Tessil::Extensions::JsControllerManager::ResetForTests();
    Tessil::Extensions::ControllerManager::ResetForTests();
}

void BuildReactiveStore() {
    Tessil::Dez::VirtualDom::DezTree::Global();
    Tessil::Dez::Mapping::DezMapper::Global();
}
void TeardownReactiveStore() {
    Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
    Tessil::Dez::VirtualDom::DezTree::ResetGlobalForTests();
}

void TeardownApplicationHost() {
    LudraDezApplication::ResetForTests();
    LudraDezSingleton::ResetForTests();
}

void TeardownClientGlobals() {
    Client::VarnikClientGlobal::ResetForTests();
    Client::AppPrefs::ResetForTests();
    Client::NetworkSettings::ResetForTests();
}

void TeardownHelpers() {
    Helpers::PathConfig::ResetForTests();
    Helpers::FileHelper::ResetForTests();
    Helpers::QuestHelper::ResetForTests();
}

void TeardownDownloads() {
    AssetsBundles::DownloadManager::ResetForTests();
    AssetsBundles::ResourceVersionCache::Instance().Clear();
}

void TeardownGameRules() {
    Game::GamePlays::ResetForTests();
    GameModes::GameModeServices::ResetForTests();
    Game::IBoardPieces::RecorderExInfoEnabled = false;
    Platform::SortingLayers::ResetForTests();
}

// What the GUI keeps between its instances for the process: the script
// functions' listened hotpot and hint finger, the header's logged period, the
// aspect fitter's camera and ratio, the analytics' subscription and monitor,
// the dialogs' records (each holds its tree), the replay items' card pool and
// the GUI list the start-up hands the shell.
void TeardownGuiState() {
    namespace Gui = VarnikScripts::GuiComponent;
    Functions::GuiFunction::ResetHotpotState();
    Gui::Gui_HeaderMediator::ResetForTests();
    Gui::AspectFitComponent::ResetForTests();
    Gui::VarnikAnalytics::ResetForTests();
    Gui::OkDialog::ResetForTests();
    Gui::YesNoDialog::ResetForTests();
    Gui::Gui_Item_TVBattleBehavior::ResetForTests();
    Gui::RegisterGuiTable(nullptr);
}

}  // namespace

const std::vector<Host::Registry>& Host::Registries() {
    // Lower first: what a registry's reset touches is torn down after it.
    static const std::vector<Registry> registries{
        {"record formatters", &BuildFormatters, &Nothing},
        {"definition store and model caches", &Nothing, &TeardownDefinitions},
        {"configuration tables", &Nothing, &TeardownConfiguration},
        {"default records", &Nothing, &TeardownDefaultRecords},
        {"script controllers", &Nothing, &TeardownControllers},
        {"reactive store", &BuildReactiveStore, &TeardownReactiveStore},
        {"reactive paths", &Nothing, &Client::Rexes::ResetForTests},
        {"application host", &Nothing, &TeardownApplicationHost},
        {"client globals", &Nothing, &TeardownClientGlobals},
        {"client helpers", &Nothing, &TeardownHelpers},
        {"downloads", [] { AssetsBundles::ResourceVersionCache::Instance(); }, &TeardownDownloads},
        {"game rules", &Nothing, &TeardownGameRules},
        {"GUI state", &Nothing, &TeardownGuiState},
    };
    return registries;
}

namespace {
// The registries are the process's: two hosts at once would tear down each
// other's world.
bool& HostLives() {
    static bool lives = false;
    return lives;
}
}  // namespace

Host::Host(HostOptions options) : _options(std::move(options)) {
    if (HostLives()) throw Tessil::InvalidOperationException("A host is already running in this process.");
    HostLives() = true;
    // Whatever ran before in this process (a world not built through a host)
    // is cleared first, so every host starts as a new process does.
    const auto& all = Registries();
    for (auto it = all.rbegin(); it != all.rend(); ++it) it->Teardown();
    try {
        if (_options.Device) Tessil::Environment::InitializeDevice(_options.Device);
        if (_options.Clock) Tessil::Clock::SetForTests(_options.Clock);
        for (const auto& r : all) r.Build();
    } catch (...) {
        // No destructor runs for a host that failed to build: undo what was
        // built here, or no other host could start in this process.
        Teardown();
        throw;
    }
}

Host::~Host() { Teardown(); }

void Host::Start() {
    LudraDezApplication::Initialize();
    _application = LudraDezApplication::Instance();
    LudraDezSingleton::Instance();
    _started = true;
}

void Host::Stop() {
    if (_stopped) return;
    _stopped = true;
    if (_started) {
        LudraDezApplication::Quit();
        if (auto app = _application.lock()) app->DrainQueue();
    }
    while (!_modules.empty()) _modules.pop_back();
}

void Host::Teardown() {
    if (_tornDown) return;
    Stop();
    _tornDown = true;
    const auto& all = Registries();
    for (auto it = all.rbegin(); it != all.rend(); ++it) it->Teardown();
    if (_options.Clock) Tessil::Clock::ResetForTests();
    // Starting the application installed its device in place of any other.
    if (_options.Device || _started) Tessil::Environment::ResetForTests();
    HostLives() = false;
}

}  // namespace Varnik::App
