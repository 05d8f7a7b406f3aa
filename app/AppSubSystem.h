#pragma once
// The module of the application as a whole: the quit request and the quit,
// pausing, loading and entering scenes, the one-button dialog of every failed
// request handed to the mapper, and the report to the game server of every
// error and exception the engine logs.
//
// Reports are built on the main thread (the log callback only posts) and
// queued in the client's error reporter, which bounds them, masks their
// credentials and sends at most one per fixed step on channel 6. This module
// starts first, so its step runs before the host drains the main-thread
// queue: a report logged during one step leaves on the next at the earliest.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/AppNamespace.h"
#include "client/ClientErrorReporter.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/LudraDezApplication.h"
#include "gui/home/MainItemCopies.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Application.h"

namespace Varnik::App {

class AppSubSystem final : public Tessil::LudraDez::DezModule,
                           public Tessil::Dez::Mapping::IDezHandler<ClientModel::ErrorResultVo>,
                           public Tessil::Dez::Mapping::IDezHandler<Tessil::ErrorResult> {
    TESSIL_CLASS(AppSubSystem, Tessil::LudraDez::DezModule)

    static constexpr int32_t TargetFrameRate = 60;
    static constexpr const char* ViewTag = "view";
    static constexpr const char* CloseReason = "bye";
    // The scenes the client moves between: the loading screen, the main UI
    // and the game's.
    static constexpr const char* BootScene = "GameBegin";
    static constexpr const char* MainScene = "MainUI";
    static constexpr const char* GameScene = "Varnik";

    AppSubSystem();
    ~AppSubSystem() override;

    void OnAwake() override {}
    void OnStart() override;

    // The error dialogs: the status code's display text, never the record's
    // own message.
    void Handle(const std::shared_ptr<ClientModel::ErrorResultVo>& value) override;
    void Handle(const std::shared_ptr<Tessil::ErrorResult>& value) override;

    void LoadScene(const Tessil::String& name);
    void OnSceneEntered();
    // Readies a registered scene ahead of its load (see SceneManager::Prepare).
    static void PrepareScene(const char* name);
    // Readies the main UI, and the list items its pages copy as they start,
    // one a fixed step until the scene is entered.
    void ReadyMainScene();
    // Each fixed step: at most one queued report goes out.
    void Update();
    void HandleApplicationQuit();
    void OnApplicationQuit();
    void OnApplicationPause(bool pause);

    const Varnik::Client::ClientErrorReporter& Reporter() const noexcept { return _reporter; }
    bool AppQuitInvoked() const noexcept { return _appQuitInvoked; }

private:
    void SubscribeLog();

    // The reports not yet sent (bounded, masked): the only queue of them.
    Varnik::Client::ClientErrorReporter _reporter;
    bool _appQuitInvoked = false;
    VarnikScripts::GuiComponent::ItemCopiesAhead _mainItems{VarnikScripts::GuiComponent::MainItemCopies()};
    bool _readyingMainItems = false;
    // The thread inside the reporter's send: what it logs is not reported,
    // or a failing send would report itself for ever. Shared with the log
    // callback, which touches nothing of the module on other threads.
    std::shared_ptr<std::atomic<std::thread::id>> _sendingThread = std::make_shared<std::atomic<std::thread::id>>();
    std::shared_ptr<Tessil::IDisposable> _logSubscription;
    // Posted steps and the log callback hold it weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Varnik::App
