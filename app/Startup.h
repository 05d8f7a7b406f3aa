#pragma once
// The scene component through which the client's own code begins. The engine
// wakes it when the first scene loads. On the first wake of the process (no
// application host yet) it sets the frame rate, registers every type family,
// sender and updater family with the type registry, makes the twelve
// application modules through the composition root in their fixed order and
// then starts the application host, whose awake and start hooks run in the
// modules' order. A later wake (the scene loaded again) only asks the host
// to initialise, which does nothing once it runs.
//
// Every registration is complete before the first module is made, and every
// module before the first hook runs: the GUI module's start hook relies on
// the player data cache and the sender that the game network module makes.
//
// A step that throws ends the wake there: what was made stays and the host
// is not started. The failure is written to the engine's log as an error
// naming its step ("Start-up failed at <step>: <message>") and kept
// in Failure(), so the program can exit 1 instead of showing a logo that
// never moves on.
//
// Two rows are filled where their types are built: the GUI function table's
// registration ("GuiFunctionFormatter", first) and the controller module
// ("ControllerSubSystem", ninth). Until then each keeps its place and name
// and does nothing; a world hands its own controller module in that row.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppNamespace.h"
#include "app/BgMusicManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/ServiceSet.h"

namespace Varnik::App {

class Host;

// What the modules are made over: the device services, and the sounds the
// audio module plays (none: every clip is missing).
struct StartupServices {
    Platform::Services::ServiceSet Services;
    ClipLookup Clips;
};

// One registration: a type family, a sender or an updater family, or the
// script-controller manager's set-up. Each is once per process on its own.
struct StartupRegistration {
    std::string Name;
    std::function<void()> Run;  // empty: the row's type is not built yet
};

// One application module, made through the composition root.
struct StartupModule {
    std::string Name;
    std::function<void(Host&)> Make;  // empty: the row is left out
};

// What failed on a wake, and why.
struct StartupFailure {
    std::string Step;
    std::string Message;
};

// What one Startup makes, in order.
struct StartupPlan {
    std::vector<StartupRegistration> Registrations;
    std::vector<StartupModule> Modules;
};

class Startup final : public Platform::Component {
    TESSIL_CLASS(Startup, Platform::Component)

    static constexpr int32_t FrameRate = 60;
    // The rows whose types are built elsewhere, by name.
    static constexpr const char* GuiFunctionRow = "GuiFunctionFormatter";
    static constexpr const char* ControllerRow = "ControllerSubSystem";

    // The client's 21 registrations in their order.
    static std::vector<StartupRegistration> Registrations();
    // The client's twelve modules in their order, made over `services`.
    static std::vector<StartupModule> Modules(const StartupServices& services);
    // The client's whole plan.
    static StartupPlan ClientPlan(const StartupServices& services);
    // The row named `name`; InvalidOperationException when there is none.
    static StartupModule& Row(std::vector<StartupModule>& modules, std::string_view name);

    // `host` outlives the component's wake.
    Startup(Host& host, StartupPlan plan);

    // The wake (see above).
    void Awake() override;

    // The failed step of the last wake; none when it ran through.
    const std::optional<StartupFailure>& Failure() const noexcept { return _failure; }

private:
    bool Run(const std::string& step, const std::function<void()>& body);

    Host* _host;
    StartupPlan _plan;
    std::optional<StartupFailure> _failure;
};

}  // namespace Varnik::App
