#pragma once
// The application host: the modules and their five lifecycle actions, the
// application that owns the main-thread queue and drains it last on every
// fixed step, the persistent scene component that gives that beat, the
// engine's device and the resolver of scene components by class.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/environment/Device.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/helpers/DisposeCollector.h"
#include "framework/ludra/StateMonitorHost.h"
#include "framework/reactive/DezAction.h"
#include "framework/reactive/DezMapperObject.h"
#include "framework/reactive/DezProperty.h"
#include "platform/engine/SceneObject.h"

namespace Tessil::LudraDez {

inline constexpr const char* TessilNamespace = "Tessil.LudraDez";

using Dez::VirtualDom::DezAction;

// A long-lived service of the client. Made only through Make<T>, which
// constructs it and then subscribes its hooks and offers it to the mapper by
// its class: the hooks need the module's shared pointer, which a constructor
// does not have.
class DezModule : public Dez::Mapping::DezMapperObject, public std::enable_shared_from_this<DezModule> {
    TESSIL_CLASS(DezModule, Dez::Mapping::DezMapperObject)

    // Each on the global tree as it is when asked (a plain handle).
    static DezAction<> AwakeAction() { return {Dez::VirtualDom::DezTree::Global(), "Component.Awake"}; }
    static DezAction<> StartAction() { return {Dez::VirtualDom::DezTree::Global(), "Component.Start"}; }
    static DezAction<> StopAction() { return {Dez::VirtualDom::DezTree::Global(), "Component.Stop"}; }
    static DezAction<> DestroyAction() { return {Dez::VirtualDom::DezTree::Global(), "Component.Destroy"}; }
    static DezAction<> DataReloadedAction() {
        return {Dez::VirtualDom::DezTree::Global(), "Component.DataReloadedAction"};
    }

    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        static_assert(std::is_base_of_v<DezModule, T>, "modules derive from DezModule");
        auto module = std::make_shared<T>(std::forward<Args>(args)...);
        module->SubscribeHooks();
        // A module stays subscribed and offered for the rest of the process;
        // the offer is kept only so that a test reset can withdraw it (the
        // mapper and the module refer to each other).
        KeepOfferForTests(module->Mapper()->template Provide<T>(module));
        return module;
    }

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnStop() {}
    // Releases the module's own subscriptions; the collector stays set.
    virtual void OnDestroy() {
        if (Listeners) Listeners->Dispose();
    }
    virtual void OnDataReloaded() {}

protected:
    DezModule() = default;

private:
    void SubscribeHooks();
    static void KeepOfferForTests(std::shared_ptr<IDisposable> offer);
};

class LudraDezApplication final : public DezModule {
    TESSIL_CLASS(LudraDezApplication, DezModule)

    // Fired every step and every second: their paths are parsed once.
    static DezAction<> UpdateAction() { return {Dez::VirtualDom::DezTree::Global(), UpdatePath()}; }
    static DezAction<> SecondAction() { return {Dez::VirtualDom::DezTree::Global(), SecondPath()}; }
    static DezAction<float, Delegate<void()>> DelayCall() { return {Dez::VirtualDom::DezTree::Global(), "DelayCall"}; }
    // Made on first use on the global tree of that moment (again after a test
    // replaced the tree); making it writes the path's boolean back.
    static Dez::VirtualDom::DezPropertyCached<bool>& IsDataLoaded();

    // Settings, read when the application is constructed. The monitor is a
    // developer tool that logs in to an unauthenticated server, so it is off
    // unless asked for.
    static inline bool MonitorEnabled = false;
    static inline bool LogDezEnabled = false;
    static inline PacketFormats PacketFormat = PacketFormats::Bson;
    static inline bool Compressed = false;
    static inline std::string MonitorLoginIP = "127.0.0.1";
    static inline int32_t MonitorLoginPort = 44772;
    static inline std::string MonitorLoginName = "default";
    static inline bool UseMonitorData = false;
    static inline bool ConsoleMode = false;

    // The networking library registers how monitors are made (null removes it).
    static void RegisterStateMonitorFactory(StateMonitorFactory factory);

    static void Initialize();
    static void Quit();
    // The running application; null before Initialize and after Quit.
    static std::shared_ptr<LudraDezApplication> Instance();

    // Any thread. Before Initialize the actions wait for the first drain;
    // after Quit they are dropped with a warning.
    static void QueueActionToMain(std::function<void()> action);
    void QueueAction(std::function<void()> action) { _actionQueue.QueueAction(std::move(action)); }
    void ReloadDataInput() {}

    const std::shared_ptr<IStateMonitor>& Monitor() const noexcept { return _monitor; }

    // Runs the queued actions (the listener of "UpdateAction"); counted so the
    // beat can tell whether a failing step reached it.
    void DrainQueue();
    uint64_t DrainCount() const noexcept { return _drainCount; }
    // Between the start hook and the stop hook.
    bool IsDraining() const noexcept { return _dset != nullptr; }

    void OnStart() override;
    void OnStop() override;

    // Tests only: forgets the application (without running any hook), the
    // actions kept for it, the drop state and the settings, and withdraws
    // every module's offer from the mapper.
    static void ResetForTests();

    LudraDezApplication() = default;

private:
    void CreateMonitor();
    static const Dez::DezPath& UpdatePath();
    static const Dez::DezPath& SecondPath();

    Collections::ActionQueue _actionQueue;
    DisposeCollectorPtr _dset;
    std::shared_ptr<IStateMonitor> _monitor;
    uint64_t _drainCount = 0;
};

// The persistent component on "[LudraDez]" that beats the fixed step and
// quits the application when it goes.
class LudraDezSingleton final : public Platform::Component {
    TESSIL_CLASS(LudraDezSingleton, Platform::Component)

    // Null once the singleton was destroyed, and when no engine runs.
    static std::shared_ptr<LudraDezSingleton> Instance();
    void Initialize() {}

    void FixedUpdate() override;
    void OnDestroy() override;

    // Tests only: forgets the singleton and clears the quit flag.
    static void ResetForTests();

private:
    static std::recursive_mutex& Lock();
    static Platform::Handle<LudraDezSingleton>& Kept();
    static std::atomic<bool>& AppQuit();
};

class LudraDezDevice final : public Device {
public:
    static const std::shared_ptr<LudraDezDevice>& Instance();

    std::string Location() const override { return "VarnikClient"; }
    // The engine's fixed-step clock.
    float Time() const override;
    void ObjectCreate(const Object*) override {}
    void QueueAction(std::function<void()> action) override;
    void AddLog(LogMessageType type, const LogMessage& message) override;
    void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                       const String& channelId, const LogMessage& message) override;
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    // The first live component of exactly that class on an active object.
    std::shared_ptr<void> GetService(const std::type_info& type) override;

    // Tests only: puts the environment's default device back, so that the
    // next Initialize installs this one again.
    static void ResetForTests();
};

class LudraObjectResolver final : public Dez::Mapping::IDezServiceProvider {
public:
    static const std::shared_ptr<LudraObjectResolver>& Instance();
    // The first live component of the type on an active object, or null.
    std::shared_ptr<Object> GetService(const Dez::Mapping::DezType& type) override;
};

}  // namespace Tessil::LudraDez
