#pragma once
// The module that hosts the client's script controllers: the global
// controller (made on the first game login whose script is found, kept for
// the process, its triggers switched by the player's list on the server), the
// mainline tutorial controller (made anew on every main-UI update while
// tutorials are on) and the controller of the level being played. Every
// controller action and event reaches them through here, level first, then
// mainline, then global, all three with the same context.
//
// It also runs the client's slow clock on the host's fixed step: once more
// than a second has gathered, the queued slow actions, the weak-signal flag
// (written only when it changes), the game connection's health check and the
// per-second action; once more than ten seconds have gathered while the
// global controller exists, a heartbeat on channel 3 that sets the server
// clock.
//
// Scripts are downloaded data: a script that does not compile leaves its slot
// empty, and a script function that throws is logged with the script's key
// and the call; neither stops the step or the dispatch.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/environment/Future.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/types/Controller.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/ludra/LudraDezApplication.h"
#include "gui/shell/ShellNamespace.h"

namespace Varnik::Protocol {
class ClientGlobalTriggerNotify;
class HeartBeatResult;
}  // namespace Varnik::Protocol
namespace Varnik::Client {
class ClientGameDataCache;
}  // namespace Varnik::Client

namespace VarnikScripts::GuiComponent {

class ControllerSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(ControllerSubSystem, Tessil::LudraDez::DezModule)

    // The data-storage key of the global controller's script.
    static constexpr const char* GlobalControllerKey = "Tutorial/ClientGlobalController.ktrigger";
    // The error a logged-in action meets when that script is not stored.
    static constexpr const char* GlobalControllerMissing = "Global controller not found.";
    static constexpr float SecondPeriod = 1.0f;
    static constexpr float HeartPeriod = 10.0f;
    static constexpr int32_t TriggerChannel = 2;
    static constexpr int32_t HeartBeatChannel = 3;

    ControllerSubSystem();
    ~ControllerSubSystem() override;

    // Adds the script-callable GUI function table to the scripts' environment.
    void OnAwake() override;
    // The nine subscriptions, in order; connects the game's level-controller sink.
    void OnStart() override;

    // ---- the three controllers
    const std::shared_ptr<Tessil::Controller>& GlobalController() const noexcept { return _global.Controller; }
    const std::shared_ptr<Tessil::Controller>& LevelController() const noexcept { return _level.Controller; }
    const std::shared_ptr<Tessil::Controller>& MainlineController() const noexcept { return _mainline.Controller; }
    // Exit and Stop on the controller in the slot, then Start and Enter on the
    // new one (none: the slot is emptied). `key` names it in logs.
    void LevelController(std::shared_ptr<Tessil::Controller> controller, const Tessil::String& key = Tessil::String());
    void MainlineController(std::shared_ptr<Tessil::Controller> controller,
                            const Tessil::String& key = Tessil::String());
    // The key of the level whose controller is current; absent without one.
    const Tessil::String& LevelKey() const noexcept { return _levelKey; }
    void LevelKey(const Tessil::String& key) { _levelKey = key; }
    // The one context of every Start, Stop, Enter, Exit and Update.
    const Tessil::FunctionContextPtr& Context() const noexcept { return _context; }

    // On a logged-in action: makes and enters the global controller once,
    // switches off the player's disabled triggers and follows the server's
    // trigger pushes. Throws InvalidOperationException "Global controller not
    // found." when the script is not stored (the action's handler logs it).
    void InitializeGlobalController();
    // On "Controller.Actions.UpdateController": with tutorials off drops the
    // level controller; else the tutorial of the player's last main level.
    void UpdateControllerFromMainLine();
    void SetMainlineTutorial(const Tessil::String& levelKey);
    void SetLevelController(const Tessil::String& levelKey);
    // Switches a trigger of the global controller and, when its state
    // changed, tells the server (channel 2).
    void SetGlobalTriggerEnabled(const Tessil::String& key, bool enabled);
    // Drops the level and mainline controllers; the global one stays.
    void ForceReboot();

    void QueueSecondAction(std::function<void()> action);
    void DoAction(const Tessil::FunctionContextPtr& context);
    void DoAction(const Tessil::String& eventKey);
    // One fixed step of `delta` seconds (the host's step: the engine's frame time).
    void Update(float delta);
    void Update();

private:
    struct Slot {
        std::shared_ptr<Tessil::Controller> Controller;
        Tessil::String Key;
    };
    void Replace(Slot& slot, std::shared_ptr<Tessil::Controller> controller, const Tessil::String& key);
    // The controller of a script key; none for an absent key, a missing
    // script or one that does not compile (logged with the key).
    static std::shared_ptr<Tessil::Controller> MakeController(const Tessil::String& scriptKey);
    // Runs one script call; a throw is logged with the key and the call.
    static void Guarded(const Slot& slot, std::string_view call, const std::function<void()>& f);
    void FollowTriggerPushes(const std::shared_ptr<Varnik::Client::ClientGameDataCache>& cache);
    void OnTriggerPush(const std::shared_ptr<Varnik::Protocol::ClientGlobalTriggerNotify>& notify);
    void SecondTick();
    void SendHeartBeat();

    float _queueWaitTime = 0;
    float _heartWaitTime = 0;
    Slot _global;
    Slot _mainline;
    Slot _level;
    Tessil::FunctionContextPtr _context;
    Tessil::Collections::ActionQueue _secondActionQueue;
    bool _lastSignalWeak = false;
    Tessil::String _levelKey;
    // Made on first use and shared by every later request.
    std::function<void(const std::shared_ptr<Varnik::Protocol::HeartBeatResult>&)> _heartResult;
    Tessil::FutureErrorCallback _heartError;
    Tessil::FutureErrorCallback _triggerError;
    // Callbacks the network and the cache hold do nothing once the module is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::function<void()> _unsubscribeCache;
};

}  // namespace VarnikScripts::GuiComponent
