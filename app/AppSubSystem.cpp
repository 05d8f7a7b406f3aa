#include "app/AppSubSystem.h"

#include <exception>
#include <utility>

#include "app/AccountNetworkSubSystem.h"
#include "app/GameNetworkSubSystem.h"
#include "app/ICPAndroid.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "game/board/StatusCodeHelper.h"
#include "platform/engine/Engine.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace Varnik::App {

using Client::AppPrefs;
using Client::Rexes;
using Client::VarnikClientGlobal;
using ClientModel::ErrorResultVo;
using ClientModel::OkDialogVo;
using Tessil::ErrorResult;
using Tessil::LogMessage;
using Tessil::String;

namespace {

void LogFailure(const char* what) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(LogMessage(std::string(what) + ": " + e.what()));
        } catch (...) {
            Tessil::Logs::LogError(LogMessage(std::string(what) + "."));
        }
    } catch (...) {
    }
}

std::shared_ptr<OkDialogVo> OkDialog(const String& statusCode, Tessil::Delegate<void()> onOk) {
    auto dialog = std::make_shared<OkDialogVo>();
    dialog->Message = String(Helpers::StatusCodeHelper::GetText(statusCode.str()));
    dialog->OnOk = Tessil::Box(std::move(onOk));
    return dialog;
}

}  // namespace

AppSubSystem::AppSubSystem()
    : _reporter([] { return VarnikClientGlobal::Sender().get(); },
                [] {
                    const auto& cache = VarnikClientGlobal::DataCache();
                    return cache && cache->Data() != nullptr;
                },
                [] { return AppPrefs::ResoureUrl(); }) {
    Helpers::StatusCodeHelper::Initialize();
}

AppSubSystem::~AppSubSystem() {
    _alive.reset();
    try {
        if (_logSubscription) _logSubscription->Dispose();
    } catch (...) {
    }
}

void AppSubSystem::OnStart() {
    auto self = std::static_pointer_cast<AppSubSystem>(shared_from_this());
    const auto& cache = VarnikClientGlobal::DataCache();
    if (cache) cache->SetDez(Rexes::GameData().Tree());

    if (const auto& sender = VarnikClientGlobal::Sender()) Provide<Protocol::Updaters::ProtocolSender>(sender);
    if (cache) Provide<Client::ClientGameDataCache>(cache);
    ProvideHandler<ErrorResultVo>(self);
    ProvideHandler<ErrorResult>(self);

    // The module lives as long as the process; its destroy hook ends these.
    Listeners += Rexes::HandleApplicationQuit().AddActionListener([this] { HandleApplicationQuit(); });
    Listeners += Rexes::OnApplicationQuit().AddActionListener([this] { OnApplicationQuit(); });
    Listeners += Rexes::OnApplicationPause().AddActionListener([this](bool pause) { OnApplicationPause(pause); });
    Listeners += Rexes::SceneEntered().AddActionListener([this] { OnSceneEntered(); });
    Listeners += Rexes::LoadScene().AddActionListener([this](String name) { LoadScene(name); });
    // While the doors close, the scene behind them is readied.
    Listeners += Rexes::CloseDoorToMainScene().AddActionListener([this](auto) { ReadyMainScene(); });
    Listeners += Rexes::CloseDoorToGameScene().AddActionListener([] { PrepareScene(GameScene); });
    Listeners += Tessil::LudraDez::LudraDezApplication::UpdateAction().AddActionListener([this] { Update(); });

    // The log is heard from the first drain on.
    const std::weak_ptr<int> alive = _alive;
    Tessil::QueuedAction::Do([alive, this] {
        if (!alive.expired()) SubscribeLog();
    });
}

void AppSubSystem::SubscribeLog() {
    auto* engine = Platform::Engine::Current();
    if (!engine || _logSubscription) return;
    const std::weak_ptr<int> alive = _alive;
    const auto sending = _sendingThread;
    // Any thread. The report is built on the main thread at the next drain,
    // with the resource address of that moment; the reporter masks the texts
    // and bounds the queue.
    _logSubscription = engine->App().LogMessageReceived.Subscribe(
        [alive, sending, this](const std::string& message, const std::string& stackTrace, Platform::LogType type) {
            if (type != Platform::LogType::Error && type != Platform::LogType::Exception) return;
            if (sending->load() == std::this_thread::get_id()) return;
            Tessil::QueuedAction::Do([alive, this, message, stackTrace] {
                if (!alive.expired()) _reporter.Report(message, stackTrace);
            });
        });
}

void AppSubSystem::Update() {
    struct Sending {
        std::atomic<std::thread::id>& Slot;
        ~Sending() { Slot.store(std::thread::id()); }
    } sending{*_sendingThread};
    _sendingThread->store(std::this_thread::get_id());
    _reporter.Update();
    if (_readyingMainItems) {
        auto* engine = Platform::Engine::Current();
        // Entered, the main UI's pages have taken what was ready.
        if (!engine || (engine->Scenes().ActiveSceneName() == MainScene && !engine->Scenes().IsLoading()) ||
            !_mainItems.Step(*engine))
            _readyingMainItems = false;
    }
}

// ---- scenes

void AppSubSystem::LoadScene(const String& name) {
    // The screens of the scene being left go with it.
    Rexes::LoadScene().Tree()->RemoveListenersByTag(String(ViewTag));
    auto* engine = Platform::Engine::Current();
    if (!engine) return;
    try {
        engine->Scenes().LoadScene(name.str());
    } catch (...) {
        // A scene name from a script that no scene has.
        LogFailure("Scene not loaded");
    }
}

void AppSubSystem::PrepareScene(const char* name) {
    auto* engine = Platform::Engine::Current();
    if (!engine || !engine->Scenes().IsRegistered(name)) return;
    engine->Scenes().Prepare(name);
}

void AppSubSystem::ReadyMainScene() {
    PrepareScene(MainScene);
    _mainItems.Restart();
    _readyingMainItems = true;
}

void AppSubSystem::OnSceneEntered() {
    if (auto* engine = Platform::Engine::Current()) {
        engine->SetTargetFrameRate(TargetFrameRate);
        // Item copies the main UI did not take are not kept in other scenes.
        if (engine->Scenes().ActiveSceneName() != MainScene) {
            _mainItems.Drop(*engine);
            _readyingMainItems = false;
        }
        // The loading screen waits on the servers: the main UI comes next.
        if (engine->Scenes().ActiveSceneName() == BootScene) ReadyMainScene();
    }
    if (const auto& cache = VarnikClientGlobal::DataCache()) Rexes::GameData().SetValueQueued(cache->Data());
}

// ---- quitting

void AppSubSystem::HandleApplicationQuit() {
    if (auto bridge = Get<ICPAndroid>()) {
        bridge->DoExit();
        OnApplicationQuit();
        return;
    }
    // The engine's quit event comes back as "App.Actions.OnApplicationQuit".
    if (auto* engine = Platform::Engine::Current()) engine->App().Quit();
}

void AppSubSystem::OnApplicationQuit() {
    if (_appQuitInvoked) return;
    _appQuitInvoked = true;
    // A failing close must not keep the application from quitting.
    try {
        if (auto account = Get<AccountNetworkSubSystem>()) account->Close();
    } catch (...) {
        LogFailure("The login connection did not close");
    }
    try {
        if (auto game = Get<GameNetworkSubSystem>()) game->Close();
    } catch (...) {
        LogFailure("The game connection did not close");
    }
    if (auto bridge = Get<ICPAndroid>()) {
        bridge->DoExit();
    } else {
        Tessil::LudraDez::LudraDezApplication::Quit();
    }
}

void AppSubSystem::OnApplicationPause(bool) {}

// ---- error dialogs

void AppSubSystem::Handle(const std::shared_ptr<ErrorResultVo>& value) {
    if (!value) return;
    auto callBack = value->CallBack;
    Mapper()->Handle<OkDialogVo>(OkDialog(value->StatusCode, [callBack] {
        if (callBack && callBack->Callback()) callBack->Callback()();
    }));
}

void AppSubSystem::Handle(const std::shared_ptr<ErrorResult>& value) {
    if (!value) return;
    Mapper()->Handle<OkDialogVo>(OkDialog(value->StatusCode, [] {}));
}

}  // namespace Varnik::App
