/*
 * Ties the application's life to the engine: it initializes and quits the application, beats it
 * once per fixed step and carries work from other threads to that beat.
 * LudraDezSingleton::FixedUpdate fires UpdateAction, whose listeners include the monitor's update
 * and DrainQueue, which runs the queued actions. Modules follow along through shared hook actions,
 * fired in the order awake, start, stop, destroy. State shared by threads sits in one HostState
 * behind a lock that is released before hooks run. The device and the resolver at the end answer
 * the framework's requests from the current engine and cope with there being none.
 */
#include "framework/ludra/LudraDezApplication.h"

#include <exception>

#include "framework/core/environment/Environment.h"
#include "framework/core/environment/Logs.h"
#include "platform/engine/Engine.h"

namespace Tessil::LudraDez {

using Dez::VirtualDom::DezPropertyCached;
using Dez::VirtualDom::DezTree;

namespace {

// The running application and what waits for it. Socket threads queue
// through here, so the pointer is read and written under the lock only.
struct HostState {
    // Guards the instance, the early actions, the quit flags, the monitor factory and the module
    // offers. It is not recursive, so hooks, log calls and disposals run only after it is
    // released.
    std::mutex lock;
    std::shared_ptr<LudraDezApplication> instance;
    // Queued before the first Initialize: run by the first drain.
    std::vector<std::function<void()>> early;
    // After Quit and until the next Initialize, queued actions are dropped.
    bool quit = false;
    bool dropWarned = false;
    // True while Quit is running its hooks; it turns nested calls of Quit away.
    bool quitting = false;
    StateMonitorFactory monitorFactory;
    // The mapper that already asks the scene resolver.
    std::weak_ptr<Dez::Mapping::DezMapper> resolverAddedTo;
    // The modules' offers, withdrawn only by the test reset.
    std::vector<std::shared_ptr<IDisposable>> moduleOffers;
    std::shared_ptr<DezPropertyCached<bool>> isDataLoaded;
};

HostState& Host() {
    // Made on first use, so other static objects can reach it whatever their order of
    // initialization.
    static HostState state;
    return state;
}

void LogCurrentError() noexcept {
    // Call this only from inside a catch block: the bare rethrow needs a current exception and
    // ends the process without one. The outer try swallows a failure of the logging itself, which
    // could not leave a noexcept function.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Logs::LogError(LogMessage(e));
        } catch (...) {
            Logs::LogError(LogMessage("A fixed-step listener failed."));
        }
    } catch (...) {
    }
}

void ConsoleLine(const std::string& line) {
    if (auto* engine = Platform::Engine::Current()) engine->App().Log(Platform::LogType::Log, line);
}

}  // namespace

// ---- DezModule

void DezModule::SubscribeHooks() {
    // Needs a module already owned by a shared_ptr, so this cannot be called from a constructor.
    auto self = shared_from_this();
    // Bound to the module: each call reaches the most derived override.
    AwakeAction().AddActionListener(Delegate<void()>::Bind(self, &DezModule::OnAwake));
    StartAction().AddActionListener(Delegate<void()>::Bind(self, &DezModule::OnStart));
    StopAction().AddActionListener(Delegate<void()>::Bind(self, &DezModule::OnStop));
    DestroyAction().AddActionListener(Delegate<void()>::Bind(self, &DezModule::OnDestroy));
    DataReloadedAction().AddActionListener(Delegate<void()>::Bind(self, &DezModule::OnDataReloaded));
}

// ---- LudraDezApplication

void DezModule::KeepOfferForTests(std::shared_ptr<IDisposable> offer) {
    std::lock_guard<std::mutex> guard(Host().lock);
    Host().moduleOffers.push_back(std::move(offer));
}

DezPropertyCached<bool>& LudraDezApplication::IsDataLoaded() {
    // The property belongs to one tree. When the global tree has been replaced, a new property is
    // made on the new one, so callers should ask again rather than keep the reference.
    auto& property = Host().isDataLoaded;
    const auto& tree = DezTree::Global();
    if (!property || property->Tree() != tree) property = std::make_shared<DezPropertyCached<bool>>(tree, "IsDataLoaded");
    return *property;
}

// The factory is read once per Initialize, by CreateMonitor, so one registered later takes effect
// only at the next Initialize.
void LudraDezApplication::RegisterStateMonitorFactory(StateMonitorFactory factory) {
    std::lock_guard<std::mutex> guard(Host().lock);
    Host().monitorFactory = std::move(factory);
}

std::shared_ptr<LudraDezApplication> LudraDezApplication::Instance() {
    // The pointer is copied under the lock, so the caller's copy keeps the application alive even
    // if Quit runs meanwhile.
    std::lock_guard<std::mutex> guard(Host().lock);
    return Host().instance;
}

// Does nothing while an application exists; after Quit it may be called again and makes a new one.
void LudraDezApplication::Initialize() {
    HostState& host = Host();
    {
        std::lock_guard<std::mutex> guard(host.lock);
        if (host.instance) return;
    }
    // The device goes in before CreateMonitor, which may already log a warning.
    Environment::InitializeDevice(LudraDezDevice::Instance());
    const auto& mapper = Dez::Mapping::DezMapper::Global();
    // Keeps a second Initialize from adding the resolver twice to the same mapper, while a
    // replaced global mapper still receives it.
    if (host.resolverAddedTo.lock() != mapper) {
        mapper->AddResolver(LudraObjectResolver::Instance());
        host.resolverAddedTo = mapper;
    }
    IsDataLoaded();
    auto app = DezModule::Make<LudraDezApplication>();
    // The monitor is configured before the application is published, so no other thread can reach
    // it half set up through Instance.
    app->CreateMonitor();
    {
        std::lock_guard<std::mutex> guard(host.lock);
        // The instance is published and the early actions are handed over under one lock. A thread
        // that queues meanwhile either still lands in the early list or sees the application and
        // queues behind it, so the order holds.
        host.instance = app;
        host.quit = false;
        host.dropWarned = false;
        // What arrived before the application is drained first, in order.
        for (auto& action : host.early) app->_actionQueue.QueueAction(std::move(action));
        host.early.clear();
    }
    ConsoleLine("LudraNodeApplication initializing...");
    ConsoleLine("LudraNodeApplication initialized.");
    // The hooks run with the instance already visible and the lock released. OnStart subscribes
    // the drain, so queued actions first run at an UpdateAction after this.
    AwakeAction().Invoke();
    StartAction().Invoke();
}

void LudraDezApplication::CreateMonitor() {
    if (!MonitorEnabled) return;
    StateMonitorFactory factory;
    {
        std::lock_guard<std::mutex> guard(Host().lock);
        // Copied out so that the factory is called without the lock and may itself use functions
        // that take it.
        factory = Host().monitorFactory;
    }
    if (!factory) {
        Logs::LogWarning("The state monitor is enabled, but no state monitor is available; running without it.");
        return;
    }
    _monitor = factory(DezTree::Global(), Mapper());
    // A factory may return null; the application then runs without a monitor, and the other
    // methods test for that.
    if (!_monitor) return;
    // Subscribed now, before any module's start hook: the monitor's work runs
    // first in every step. The application's own collector ends it on destroy.
    std::weak_ptr<IStateMonitor> weak = _monitor;
    Listeners += UpdateAction().AddActionListener(Delegate<void()>([weak] {
        if (auto m = weak.lock()) m->Update();
    }));
    StateMonitorSettings settings;
    settings.PacketFormat = PacketFormat;
    settings.Compressed = Compressed;
    settings.LoginIP = String(MonitorLoginIP);
    settings.LoginPort = MonitorLoginPort;
    settings.LoginName = String(MonitorLoginName);
    settings.LogDezEnabled = LogDezEnabled;
    _monitor->Configure(settings);
    // The first two must be spelled exactly as in UpdatePath and SecondPath, because paths are
    // matched by their text. UpdateAction alone fires in every fixed step.
    for (const char* path : {"UpdateAction", "SccondAction", "DelayCall", "LudraDez.ClassEnable.NormalButton",
                             "LudraDez.ClassActive.NormalButton"})
        _monitor->ExcludePath(Dez::DezPath(path));
}

const Dez::DezPath& LudraDezApplication::UpdatePath() {
    static const Dez::DezPath path("UpdateAction");
    return path;
}

const Dez::DezPath& LudraDezApplication::SecondPath() {
    static const Dez::DezPath path("SccondAction");
    return path;
}

void LudraDezApplication::OnStart() {
    auto self = std::static_pointer_cast<LudraDezApplication>(shared_from_this());
    // Weakly: the application holds this subscription, not the other way round.
    _dset += UpdateAction().AddActionListener(Delegate<void()>::BindWeak(self, &LudraDezApplication::DrainQueue));
    if (_monitor) _monitor->Start();
}

void LudraDezApplication::OnStop() {
    if (_monitor) _monitor->Stop();
    // The subscriptions are moved out before they are disposed, so code that runs during disposal
    // does not meet them in the member. From here on the queue is no longer drained by
    // UpdateAction.
    if (auto d = std::move(_dset)) d->Dispose();
    _dset = nullptr;
}

void LudraDezApplication::DrainQueue() {
    // Counted before the queue runs. If a queued action throws, FixedUpdate sees that the drain
    // was reached and does not start it a second time.
    ++_drainCount;
    _actionQueue.Update();
}

void LudraDezApplication::Quit() {
    HostState& host = Host();
    {
        std::lock_guard<std::mutex> guard(host.lock);
        // A hook that destroys the singleton calls Quit again: the first call
        // does the work.
        if (!host.instance || host.quitting) return;
        host.quitting = true;
    }
    // The destructor does the closing work, so the state is settled even when a hook throws. Until
    // then the instance stays set, and the stop and destroy hooks can still reach the application.
    struct Done {
        HostState& host;
        ~Done() {
            std::lock_guard<std::mutex> guard(host.lock);
            host.instance = nullptr;
            host.quit = true;
            host.quitting = false;
        }
    } done{host};
    StopAction().Invoke();
    DestroyAction().Invoke();
}

// There are three outcomes: with an application the action joins its queue, before the first
// Initialize it waits in the early list, and after Quit it is dropped. An empty function throws on
// the calling thread instead of failing later in the drain.
void LudraDezApplication::QueueActionToMain(std::function<void()> action) {
    if (!action) throw ArgumentNullException("action");
    HostState& host = Host();
    std::shared_ptr<LudraDezApplication> app;
    bool warn = false;
    {
        std::lock_guard<std::mutex> guard(host.lock);
        // Only the pointer is taken under the lock; queueing and logging happen after its release.
        app = host.instance;
        if (!app) {
            if (!host.quit) {
                host.early.push_back(std::move(action));
                return;
            }
            // Warned once per quit: a socket thread may keep delivering.
            warn = !host.dropWarned;
            host.dropWarned = true;
        }
    }
    if (app) {
        app->QueueAction(std::move(action));
    } else if (warn) {
        Logs::LogWarning("The application has quit; queued actions are dropped.");
    }
}

void LudraDezApplication::ResetForTests() {
    std::vector<std::shared_ptr<IDisposable>> offers;
    {
        std::lock_guard<std::mutex> guard(Host().lock);
        // Swapped out under the lock and disposed after it, because disposing runs other code that
        // may need the lock. A registered monitor factory is not reset here.
        offers.swap(Host().moduleOffers);
        Host().instance = nullptr;
        Host().early.clear();
        Host().quit = false;
        Host().dropWarned = false;
        Host().quitting = false;
        Host().resolverAddedTo.reset();
    }
    for (const auto& offer : offers)
        if (offer) offer->Dispose();
    Host().isDataLoaded = nullptr;
    MonitorEnabled = false;
    LogDezEnabled = false;
    PacketFormat = PacketFormats::Bson;
    Compressed = false;
    MonitorLoginIP = "127.0.0.1";
    MonitorLoginPort = 44772;
    MonitorLoginName = "default";
    UseMonitorData = false;
    ConsoleMode = false;
}

// ---- LudraDezSingleton

std::recursive_mutex& LudraDezSingleton::Lock() {
    // Recursive because Instance creates the component while holding it, and code run by that
    // creation may call Instance again on the same thread.
    static std::recursive_mutex lock;
    return lock;
}

Platform::Handle<LudraDezSingleton>& LudraDezSingleton::Kept() {
    static Platform::Handle<LudraDezSingleton> kept;
    return kept;
}

std::atomic<bool>& LudraDezSingleton::AppQuit() {
    static std::atomic<bool> quit{false};
    return quit;
}

std::shared_ptr<LudraDezSingleton> LudraDezSingleton::Instance() {
    // Once the kept singleton has been destroyed this gives null, so late callers during shutdown
    // do not create a new object. Only ResetForTests lifts it.
    if (AppQuit().load()) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (auto kept = Kept().Lock()) return kept;
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    // With several, the first found is kept and nothing is made.
    auto found = engine->FindObjectsOfType<LudraDezSingleton>();
    if (!found.empty()) {
        Kept() = found.front();
        return found.front();
    }
    auto obj = engine->CreateObject("[LudraDez]");
    auto made = obj->AddComponent<LudraDezSingleton>();
    // The object has to outlive scene changes, since its destruction quits the application.
    engine->KeepAcrossLoads(obj.get());
    Kept() = made;
    return made;
}

void LudraDezSingleton::FixedUpdate() {
    // Only the kept singleton beats, so a stray copy cannot double the step.
    if (Instance().get() != this) return;
    auto app = LudraDezApplication::Instance();
    // The count before firing shows afterwards whether the drain was reached.
    const uint64_t drained = app ? app->DrainCount() : 0;
    try {
        LudraDezApplication::UpdateAction().Invoke();
    } catch (...) {
        // One faulty listener must not stop network delivery: log, and drain
        // when the firing broke off before reaching the drain.
        LogCurrentError();
        // Say the count was 41. If a listener ahead of the drain threw, it is still 41 and the
        // queue is drained here; if a queued action threw, it is already 42 and this is skipped.
        // IsDraining keeps a stopped application out.
        if (app && app->IsDraining() && app->DrainCount() == drained) app->DrainQueue();
    }
}

void LudraDezSingleton::OnDestroy() {
    {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        auto kept = Kept().Weak().lock();
        // Only the kept singleton's end is the application's end.
        if (kept.get() != this && Kept().SerialNumber() != 0) return;
    }
    // Runs after the lock is released, because the stop and destroy hooks are called from here.
    // The flag is set last, so it does not yet block Instance while they run.
    LudraDezApplication::Quit();
    AppQuit().store(true);
}

void LudraDezSingleton::ResetForTests() {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Kept().Reset();
    AppQuit().store(false);
}

// ---- LudraDezDevice

const std::shared_ptr<LudraDezDevice>& LudraDezDevice::Instance() {
    static const std::shared_ptr<LudraDezDevice> device = std::make_shared<LudraDezDevice>();
    return device;
}

float LudraDezDevice::Time() const {
    // Reads the engine's fixed-step clock, or 0 when there is no engine.
    auto* engine = Platform::Engine::Current();
    return engine ? engine->FixedTime() : 0.0f;
}

void LudraDezDevice::QueueAction(std::function<void()> action) { LudraDezApplication::QueueActionToMain(std::move(action)); }

void LudraDezDevice::AddLog(LogMessageType type, const LogMessage& message) {
    // A console handler that fails logs an error, which comes back here: that
    // second entry is dropped instead of looping.
    thread_local bool inLog = false;
    if (inLog) return;
    auto* engine = Platform::Engine::Current();
    if (!engine) return;
    Platform::LogType kind;
    switch (type) {
        case LogMessageType::Debug:
        case LogMessageType::Info: kind = Platform::LogType::Log; break;
        case LogMessageType::Warning: kind = Platform::LogType::Warning; break;
        case LogMessageType::Error: kind = Platform::LogType::Error; break;
        // Other types are dropped before the flag below is set.
        default: return;
    }
    // The flag is per thread, so one thread's logging does not silence another's. Exceptions are
    // swallowed before the reset; if one escaped, the flag would stay set and this thread would
    // never log again.
    inLog = true;
    try {
        engine->App().Log(kind, message.Text);
    } catch (...) {
    }
    inLog = false;
}

void LudraDezDevice::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                                   const String& channelId, const LogMessage& message) {
    auto app = LudraDezApplication::Instance();
    if (!app) return;
    // Network entries go to the monitor alone, not to the console, and are dropped when there is
    // none.
    if (const auto& monitor = app->Monitor()) monitor->AddNetworkLog(type, direction, sessionId, channelId, message);
}

std::shared_ptr<void> LudraDezDevice::GetService(const std::type_info& type) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    const std::type_index want(type);
    for (const auto& c : engine->FindObjectsOfType<Platform::Component>()) {
        const Platform::Component& ref = *c;
        // The dynamic type must match exactly; a component of a derived class does not count. The
        // result shares ownership with the component but points at the start of the complete
        // object, which is the address a caller needs when casting void back to that type.
        if (std::type_index(typeid(ref)) == want) return std::shared_ptr<void>(c, dynamic_cast<void*>(c.get()));
    }
    return nullptr;
}

void LudraDezDevice::ResetForTests() { Environment::ResetForTests(); }

// ---- LudraObjectResolver

const std::shared_ptr<LudraObjectResolver>& LudraObjectResolver::Instance() {
    static const std::shared_ptr<LudraObjectResolver> resolver = std::make_shared<LudraObjectResolver>();
    return resolver;
}

std::shared_ptr<Object> LudraObjectResolver::GetService(const Dez::Mapping::DezType& type) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    // The first living component that the requested type accepts wins. Here the type itself
    // decides, unlike the exact comparison in LudraDezDevice::GetService.
    for (const auto& c : engine->FindObjectsOfType<Platform::Component>()) {
        if (!c->IsAlive()) continue;
        if (type.FromObject(c)) return c;
    }
    return nullptr;
}

}  // namespace Tessil::LudraDez
