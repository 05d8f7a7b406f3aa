#pragma once
// The composition root: the one place that makes the process-wide registries
// and the application modules, in one written order, and tears them down in
// reverse. The client program and every test world are built through it, so a
// second host in the same process starts from what a new process has.
//
// The registries stay function-local statics (they are reached from code that
// cannot be handed a host); the host does not own them but owns their
// lifetime: it builds those that must exist before anything runs (the record
// formatters, the reactive store) in order, leaves the others to their first
// use, and at teardown calls each one's reset in reverse order. Scene engines are not the host's: the
// scene runner and the fixtures make theirs as before, and the views' engine
// singletons (the routine helper, the tool tip, the application beat) are
// held weakly and go with their engine.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/environment/Device.h"
#include "framework/ludra/LudraDezApplication.h"

namespace Varnik::App {

struct HostOptions {
    // The device the host installs, and takes away again at teardown; none
    // keeps the device already installed (a test's recording device).
    std::shared_ptr<Tessil::Device> Device;
    // The clock every reading goes through while the host lives; none keeps
    // the system clock.
    std::shared_ptr<Tessil::IClock> Clock;
};

class Host {
public:
    // One process-wide registry: what it is, how it is built and how it goes.
    struct Registry {
        std::string_view Name;
        void (*Build)();
        void (*Teardown)();
    };
    // Every registry in build order; teardown runs the list backwards.
    static const std::vector<Registry>& Registries();

    // One host at a time: a second while one runs throws InvalidOperationException.
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // A module made as the start-up makes it; the host keeps it until Stop.
    // Modules are made in start-up order: the order of these calls.
    template <class T, class... Args>
    std::shared_ptr<T> Add(Args&&... args) {
        auto module = Tessil::LudraDez::DezModule::Make<T>(std::forward<Args>(args)...);
        _modules.push_back(module);
        return module;
    }

    // Starts the application host over the modules made so far (their awake
    // and start hooks run) and its beat in the current engine.
    void Start();
    // The application host Start made; null before Start and once it is gone.
    std::shared_ptr<Tessil::LudraDez::LudraDezApplication> Application() const { return _application.lock(); }

    // Quits the application host, runs what is left in its queue (a queued
    // action would otherwise keep the modules alive) and lets the modules go,
    // the last made first. The registries stay: the caller may still close
    // its engine against them.
    void Stop();
    // Stop, then every registry's reset in reverse build order, then the
    // clock and the device. Runs once; the destructor calls it.
    void Teardown();

private:
    HostOptions _options;
    std::vector<std::shared_ptr<Tessil::LudraDez::DezModule>> _modules;
    std::weak_ptr<Tessil::LudraDez::LudraDezApplication> _application;
    bool _started = false, _stopped = false, _tornDown = false;
};

}  // namespace Varnik::App
