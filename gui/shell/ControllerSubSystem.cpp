/*
 * Hosts three script controllers in slots and drives them from application-wide actions that
 * OnStart subscribes to. Level and mainline changes go through Replace, which ends the old
 * controller before starting the new one, while the global controller is entered once and then
 * kept. Actions and fixed steps are passed to the filled slots, and script calls run inside
 * Guarded, so an exception is logged and the next slot still gets its turn. Update also gathers
 * time for the per-second work and the heartbeat. Work that arrives through network callbacks is
 * handed to QueuedAction before it touches scripts or the server clock.
 */
#include "gui/shell/ControllerSubSystem.h"

#include <exception>
#include <utility>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ServerDateTime.h"
#include "client/VarnikClientGlobal.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/Trigger.h"
#include "game/board/GamePlays.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/GuiFunction.h"
#include "gui/types/GuiTypesFormatter.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/SessionMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Controller;
using Tessil::FunctionContext;
using Tessil::FunctionContextPtr;
using Tessil::LogMessage;
using Tessil::Logs;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

namespace {

using Delivery = Tessil::Networking::NetworkDeliveryMethods;

// The engine's console, where the server's answers to background requests go.
void Console(Platform::LogType type, const std::string& text) {
    // Without an engine the text goes to the logs instead: errors stay errors, and every other
    // type becomes a debug line.
    if (auto* engine = Platform::Engine::Current())
        engine->App().Log(type, text);
    else if (type == Platform::LogType::Error)
        Logs::LogError(LogMessage(text));
    else
        Logs::LogDebug(LogMessage(text));
}

std::string KeyText(const String& key) { return key.IsNull() ? std::string("null") : key.str(); }

}  // namespace

ControllerSubSystem::ControllerSubSystem() : _context(std::make_shared<FunctionContext>()) {}

ControllerSubSystem::~ControllerSubSystem() {
    // The token goes first: a trigger push that is already queued finds it expired and does not
    // touch the module. After that the listener is taken off the cache.
    _alive.reset();
    if (_unsubscribeCache) _unsubscribeCache();
}

void ControllerSubSystem::OnAwake() {
    DezModule::OnAwake();
    const auto& env = Tessil::Extensions::JsControllerManager::Environment();
    env->AddType(&Varnik::Functions::GuiFunction::Binding(), String(Varnik::Functions::GuiFunction::FullName));
    // The GUI type family by full name or type key: the event keys, the
    // enums, and the board cell, which scripts make and the table takes.
    Tessil::Extensions::JavaScript::JsBindings::UVPositionClass();
    env->ExposeFamily(String(Varnik::Functions::GuiTypesFormatter::FamilyKey));
}

void ControllerSubSystem::OnStart() {
    DezModule::OnStart();
    // 1: the logged-in action. A missing script is this handler's to report:
    // a throw would stop the action at this receiver and the login flow after
    // it; the next logged-in action tries again.
    Listeners += Rexes::GameServerLoggedIn().AddActionListener([this] {
        try {
            InitializeGlobalController();
        } catch (const Tessil::InvalidOperationException& e) {
            Logs::LogError(LogMessage(e.what()));
        }
    });
    // 2 to 6.
    Listeners += Rexes::UpdateControllerFromMainLine().AddActionListener([this] { UpdateControllerFromMainLine(); });
    Listeners += Rexes::DoControllerAction().AddActionListener(
        [this](std::shared_ptr<FunctionContext> context) { DoAction(context); });
    Listeners += Rexes::DoControllerEvent().AddActionListener([this](String key) { DoAction(key); });
    Listeners += Rexes::QueueSlowAction().AddActionListener([this](Tessil::Delegate<void()> action) {
        // An empty delegate is dropped here, so the queue never gets one from this action.
        if (action) QueueSecondAction([action] { action(); });
    });
    Listeners += Rexes::SetGlobalTriggerEnabled().AddActionListener(
        [this](String key, bool enabled) { SetGlobalTriggerEnabled(key, enabled); });
    // 7: the level-controller property reads the current key and a write
    // chooses the level controller. The game's modes write it through the
    // level-controller sink.
    Listeners += Rexes::LevelController().SetComputed(Tessil::Delegate<String()>([this] { return _levelKey; }),
                                                      Tessil::Delegate<void(String)>([this](String key) {
                                                          // The setter does not store the key itself.
                                                          // SetLevelController does, and only when a
                                                          // controller was made, so a key whose level has no
                                                          // working controller reads back as null.
                                                          SetLevelController(key);
                                                      }));
    // The sink captures nothing and writes the property, so a level chosen by the game's modes
    // takes the same path as any other write.
    Varnik::Game::GamePlays::SetLevelControllerSink(
        [](const String& levelKey) { Rexes::LevelController().Value(levelKey); });
    // 8, 9.
    Listeners += Rexes::ForceReboot().AddActionListener([this] { ForceReboot(); });
    Listeners += Tessil::LudraDez::LudraDezApplication::UpdateAction().AddActionListener([this] { Update(); });
}

// ---------------------------------------------------------------- controllers

std::shared_ptr<Controller> ControllerSubSystem::MakeController(const String& scriptKey) {
    // An absent key just means that there is no script, so it gives none without a log line.
    if (scriptKey.IsNullOrEmpty()) return nullptr;
    try {
        return Tessil::Extensions::JsControllerManager::GetController(scriptKey);
    } catch (const std::exception& e) {
        Logs::LogError(LogMessage("Script controller " + scriptKey.str() + " not made : " + e.what()));
        return nullptr;
    }
}

// The slot supplies only the key for the log. When `f` throws, variables it was to set keep their
// earlier values, and callers have to choose their defaults with that in mind.
void ControllerSubSystem::Guarded(const Slot& slot, std::string_view call, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Logs::LogError(LogMessage("Script controller " + KeyText(slot.Key) + " failed in " + std::string(call) + " : " +
                                  e.what()));
    }
}

void ControllerSubSystem::Replace(Slot& slot, std::shared_ptr<Controller> controller, const String& key) {
    if (slot.Controller) {
        // Taken out first: a script that writes the slot again from its Exit
        // or Stop finds it empty.
        Slot old = std::move(slot);
        // A moved-from slot has no promised key, so it is reset to a known empty state before any
        // script runs.
        slot = Slot{};
        Guarded(old, "Exit", [&] { old.Controller->Exit(_context); });
        Guarded(old, "Stop", [&] { old.Controller->Stop(_context); });
    }
    // The slot is filled before Start, so an action raised by the script from its own Start
    // already reaches the new controller.
    slot.Controller = std::move(controller);
    // A slot without a controller never keeps a key, even when the caller passed one for a script
    // that could not be made.
    slot.Key = slot.Controller ? key : String();
    if (!slot.Controller) return;
    // The copy keeps the controller in existence and the logged key right if the script replaces
    // its own slot during Start or Enter.
    const Slot current = slot;
    Guarded(current, "Start", [&] { current.Controller->Start(_context); });
    Guarded(current, "Enter", [&] { current.Controller->Enter(_context); });
}

void ControllerSubSystem::LevelController(std::shared_ptr<Controller> controller, const String& key) {
    Replace(_level, std::move(controller), key);
}

void ControllerSubSystem::MainlineController(std::shared_ptr<Controller> controller, const String& key) {
    Replace(_mainline, std::move(controller), key);
}

void ControllerSubSystem::InitializeGlobalController() {
    // Later logins stop here. A failed attempt leaves the slot empty, which is what lets the next
    // login try again.
    if (_global.Controller) return;
    auto controller = MakeController(String(GlobalControllerKey));
    if (!controller) throw Tessil::InvalidOperationException(GlobalControllerMissing);
    // Stored before Enter, so a script that switches a global trigger from Enter finds its
    // controller in place. If Enter throws, that is logged and the controller stays.
    _global = Slot{controller, String(GlobalControllerKey)};
    Guarded(_global, "Enter", [&] { controller->Enter(_context); });
    const auto& cache = VarnikClientGlobal::DataCache();
    if (cache && cache->Data()) {
        // Each key gets its own guarded call, so one that throws does not keep the rest of the
        // list from being switched off.
        for (const auto& key : cache->Data()->DisabledClientGlobalTriggers)
            Guarded(_global, "GetTrigger", [&] { controller->SetTriggerEnabled(key, false); });
    }
    FollowTriggerPushes(cache);
}

void ControllerSubSystem::FollowTriggerPushes(const std::shared_ptr<Varnik::Client::ClientGameDataCache>& cache) {
    // A filled _unsubscribeCache marks an existing subscription, so a second call does not add
    // another listener.
    if (!cache || _unsubscribeCache) return;
    // The raw `this` in the queued action is used only after this token proves that the module
    // still exists. Both run on the main thread, so the module cannot go between the test and the
    // call.
    const std::weak_ptr<int> alive = _alive;
    using Notify = std::shared_ptr<Varnik::Protocol::ClientGlobalTriggerNotify>;
    // The push may be applied on the connection's thread: the script runs on the main thread.
    Tessil::Delegate<void(Notify)> listener([alive, this](Notify notify) {
        Tessil::QueuedAction::Do([alive, this, notify] {
            if (!alive.expired()) OnTriggerPush(notify);
        });
    });
    cache->ClientGlobalTriggerUpdated.AddListener(listener);
    // Held weakly so that the stored function does not prolong the cache's life; when the cache
    // has gone there is nothing left to remove.
    const std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
    _unsubscribeCache = [weakCache, listener] {
        if (auto c = weakCache.lock()) c->ClientGlobalTriggerUpdated.RemoveListener(listener);
    };
}

void ControllerSubSystem::OnTriggerPush(const std::shared_ptr<Varnik::Protocol::ClientGlobalTriggerNotify>& notify) {
    // A push changes only the local script. It does not go through SetGlobalTriggerEnabled, which
    // would send the server's own change back to it.
    if (!notify || !_global.Controller) return;
    Guarded(_global, "GetTrigger", [&] { _global.Controller->SetTriggerEnabled(notify->Key, notify->Enabled); });
}

void ControllerSubSystem::UpdateControllerFromMainLine() {
    const auto config = Varnik::Model::TazenGameConfig::Default();
    // A missing configuration counts as tutorials being off. The level key is cleared along with
    // the controller; otherwise SetLevelController would take a later write of the same key for no
    // change and ignore it.
    if (!config || !config->EnableTutorial) {
        _levelKey = String();
        LevelController(nullptr);
        return;
    }
    String last;
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        const int32_t count = cache->MainLevelCount();
        // The last level is the one at count - 1: with 4 levels, index 3 is read. Without a cache,
        // a level or an item, `last` keeps its default and is passed on like that.
        if (count > 0) {
            if (auto item = cache->GetMainLevelAt(count - 1)) last = item->Level;
        }
    }
    SetMainlineTutorial(last);
}

void ControllerSubSystem::SetMainlineTutorial(const String& levelKey) {
    auto main = Varnik::Model::ModelData::Get<Varnik::Model::MainLevelInfo>(levelKey);
    // An unknown level still goes through the slot, so the previous tutorial gets its Exit and
    // Stop instead of running on.
    if (!main) {
        MainlineController(nullptr);
        Logs::LogDebug(LogMessage("Set Mainline JsController : null"));
        return;
    }
    // MakeController gives null for an absent or broken script, and the slot then ends up empty.
    // The log line below therefore looks at the slot and not at the key.
    MainlineController(MakeController(main->Tutorial), main->Tutorial);
    Logs::LogDebug(LogMessage(_mainline.Controller ? "Set Mainline JsController : " + main->Tutorial.str()
                                                   : std::string("Set Mainline JsController : null")));
}

void ControllerSubSystem::SetLevelController(const String& levelKey) {
    // Writing the current key again leaves the running controller alone, with no Exit and no
    // restart.
    if (levelKey == _levelKey) return;
    if (levelKey.IsNull()) {
        LevelController(nullptr);
        // Written after the swap, so a script that reads the level property during its Exit or
        // Stop still gets the old key.
        _levelKey = String();
        Logs::LogDebug(LogMessage("Set Level JsController : null"));
        return;
    }
    auto level = Varnik::Model::ModelData::Get<Varnik::Model::LevelBasicInfo>(levelKey);
    if (!level) {
        LevelController(nullptr);
        _levelKey = String();
        Logs::LogError(LogMessage("Set Level JsController Failed : " + levelKey.str()));
        return;
    }
    LevelController(MakeController(level->Controller), level->Controller);
    // The key is kept only with a filled slot. After a failure it is null, so writing the same
    // level again passes the equality test above and makes another attempt.
    if (_level.Controller) {
        Logs::LogDebug(LogMessage("Set Level JsController : " + level->Controller.str()));
        _levelKey = levelKey;
    } else {
        Logs::LogDebug(LogMessage("Set Level JsController : null"));
        _levelKey = String();
    }
}

void ControllerSubSystem::ForceReboot() {
    // The controller is dropped before its key is cleared, the same order as in
    // SetLevelController. Clearing the key lets the same level be chosen again afterwards.
    LevelController(nullptr);
    _levelKey = String();
    MainlineController(nullptr);
}

void ControllerSubSystem::SetGlobalTriggerEnabled(const String& key, bool enabled) {
    if (!_global.Controller) return;
    const auto controller = _global.Controller;
    // This default also stands when reading the trigger throws: a request to disable then ends at
    // the comparison, while a request to enable goes on.
    bool current = false;
    Guarded(_global, "GetTrigger", [&] { current = controller->GetTriggerEnabled(key); });
    if (current == enabled) return;
    // The local switch comes first and does not wait for the server; without a sender it is all
    // that happens.
    Guarded(_global, "GetTrigger", [&] { controller->SetTriggerEnabled(key, enabled); });
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::SetClientGlobalTrigger>();
    request->Key = key;
    request->Enabled = enabled;
    // Built now and captured as text, so the reply needs neither the module nor the request.
    const std::string done = "ClientGlobalTrigger " + KeyText(key) + " = " + (enabled ? "True" : "False");
    // Captures nothing from the module, so a reply that arrives after the module has gone can
    // still run it.
    if (!_triggerError) {
        _triggerError = [](const std::shared_ptr<Tessil::ErrorResult>& error) {
            const std::string text =
                Varnik::Helpers::StatusCodeHelper::GetText(error ? error->StatusCode.str() : std::string());
            // The text is worked out at once, but writing it to the console is left to the queue,
            // as with the success line below.
            Tessil::QueuedAction::Do([text] { Console(Platform::LogType::Error, text); });
        };
    }
    try {
        sender->SendSetClientGlobalTrigger(request, Delivery::Default, TriggerChannel)
            ->OnResult([done](const std::shared_ptr<Varnik::Protocol::SetClientGlobalTriggerResult>&) {
                Tessil::QueuedAction::Do([done] { Console(Platform::LogType::Log, done); });
            })
            .OnError(_triggerError);
    } catch (const std::exception& e) {
        // A connection that refuses the request: the switch stays, as after an error reply.
        Console(Platform::LogType::Error, e.what());
    }
}

// ---------------------------------------------------------------- dispatch

void ControllerSubSystem::DoAction(const FunctionContextPtr& context) {
    // Copies: a script may replace a slot while it handles the action.
    const Slot slots[] = {_level, _mainline, _global};
    // An empty slot is skipped. The three controllers get the same context object, so what the
    // level script changes in it is seen by the mainline and global ones.
    for (const Slot& slot : slots) {
        if (slot.Controller) Guarded(slot, "DoAction", [&] { slot.Controller->DoAction(context); });
    }
}

// One context is made for the whole dispatch, not one for each controller.
void ControllerSubSystem::DoAction(const String& eventKey) { DoAction(std::make_shared<FunctionContext>(eventKey)); }

void ControllerSubSystem::QueueSecondAction(std::function<void()> action) {
    _secondActionQueue.QueueAction(std::move(action));
}

// ---------------------------------------------------------------- clocks

void ControllerSubSystem::Update() {
    auto* engine = Platform::Engine::Current();
    // Without an engine the step counts as zero seconds: the scripts are still updated, but
    // neither clock moves.
    Update(engine ? engine->DeltaTime() : 0.0f);
}

void ControllerSubSystem::Update(float delta) {
    const Slot slots[] = {_level, _mainline, _global};
    for (const Slot& slot : slots) {
        if (slot.Controller) Guarded(slot, "Update", [&] { slot.Controller->Update(_context); });
    }
    // Both tests come before the additions: a tick falls on the first step at
    // which more than a period has gathered, and that step's time counts
    // towards the next period.
    if (_queueWaitTime > SecondPeriod) {
        _queueWaitTime = 0;
        SecondTick();
    }
    _queueWaitTime += delta;
    // Heartbeat time gathers only while the global controller exists. The per-second work above
    // does not depend on it.
    if (!_global.Controller) return;
    if (_heartWaitTime > HeartPeriod) {
        _heartWaitTime = 0;
        SendHeartBeat();
    }
    _heartWaitTime += delta;
}

void ControllerSubSystem::SecondTick() {
    // Runs here, on the step's own thread, and before the signal and health checks.
    _secondActionQueue.Update();
    const auto& client = VarnikClientGlobal::GameClient();
    // No client counts as a signal that is not weak, so a flag raised earlier is cleared once the
    // client is gone.
    const bool weak = client && client->IsSignalWeak();
    if (weak != _lastSignalWeak) {
        _lastSignalWeak = weak;
        Rexes::IsGameSignalWeak().Value(weak);
    }
    if (client) client->HealthCheck();
    Rexes::SecondAction().Invoke();
}

void ControllerSubSystem::SendHeartBeat() {
    const auto& sender = VarnikClientGlobal::Sender();
    // The timer was already reset by the caller, so a beat skipped here is not made up before
    // another full period has passed.
    if (!sender) return;
    // Both callbacks are set together, so testing this one covers _heartError too.
    if (!_heartResult) {
        _heartResult = [](const std::shared_ptr<Varnik::Protocol::HeartBeatResult>& result) {
            if (!result) return;
            const auto serverTime = result->ServerTime;
            // Only the time value is carried over. The cache is looked up when the queued action
            // runs, because the one present at the time of the reply may be gone by then.
            Tessil::QueuedAction::Do([serverTime] {
                const auto& cache = VarnikClientGlobal::DataCache();
                if (cache && cache->ServerTime()) cache->ServerTime()->UpdateServerNow(serverTime);
            });
        };
        // Errors (a closed connection, the previous beat still unanswered) are
        // ignored: the next period beats again.
        _heartError = [](const std::shared_ptr<Tessil::ErrorResult>&) {};
    }
    try {
        sender->SendHeartBeat(std::make_shared<Varnik::Protocol::HeartBeat>(), Delivery::Default, HeartBeatChannel)
            ->OnResult(_heartResult)
            .OnError(_heartError);
    } catch (const std::exception&) {
        // A closed connection: the next period tries again.
    }
}

}  // namespace VarnikScripts::GuiComponent
