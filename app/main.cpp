// The client program. By default it opens the whole client in the desktop
// window from its boot (see app/window/RoadGame.h): `varnik_client [CONTENT]
// [--road FILE] [--offscreen] [--screenshot-dir D]`; without a display it
// plays the content's road script offscreen. With --level KEY (or a scenario's
// --inputs or --replay) it plays the game scene on that level in the window
// (see app/window/WindowGame.h): `varnik_client [CONTENT] --level KEY
// [--seed N] [--inputs F] [--record F] [--offscreen]
// [--screenshot-frames L --screenshot-dir D] [--fixed-dt S]`. With
// --headless it plays the same run without a window (see app/SceneMode.h).
// With --data-stage it runs the boot's data stage on a content folder and
// reports what it loaded; with no server configured it stops there.
// With --boot it starts the client as its first scene does, headless: the
// start-up component makes the modules over the desktop services and starts
// the application host, then frames of the fixed step run in real time for
// --max-time seconds (default 10). A start-up step that throws prints the
// step and the program exits 1.
// Before a game starts, the GUI's layouts of the content folder are read and
// checked: a bad one prints its file and JSON path, and the program exits 1.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ConsoleDevice.h"
#include "app/DataStage.h"
#include "app/DownloadManager.h"
#include "app/GuiTables.h"
#include "app/Host.h"
#include "app/SceneMode.h"
#include "app/Startup.h"
#include "framework/core/environment/Logs.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Engine.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#ifdef VARNIK_WINDOW
#include "app/window/RoadGame.h"
#include "app/window/WindowGame.h"
#endif

namespace {

int DataStageReport(const std::vector<std::string>& args) {
    std::string content;
    for (const auto& a : args)
        if (a != "--data-stage") content = a;
    if (content.empty()) {
        std::fprintf(stderr, "usage: varnik_client <content folder> --data-stage\n");
        return 2;
    }
    try {
        auto summary = Varnik::App::DataStage::Load(content);
        std::printf("Loaded content from %s\n%s", content.c_str(), Varnik::App::DataStage::Describe(summary).c_str());
        std::printf("No game server is configured: the boot stops after the data stage.\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}

// The content folder a game run reads (the first argument unless it is an
// option; the window's default otherwise).
std::string ContentFolder(const std::vector<std::string>& args) {
    if (!args.empty() && args[0].rfind("--", 0) != 0) return args[0];
    return "content/sample";
}

// 0 when every layout of the content folder reads; 1 with the error printed.
int CheckLayouts(const std::vector<std::string>& args) {
    try {
        VarnikScripts::GuiComponent::LayoutLibrary::Load(ContentFolder(args), Varnik::App::ClientLayoutKinds());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}

// The boot's first scene, headless, until --max-time has passed.
int BootMode(Varnik::App::Host& host, const std::vector<std::string>& args) {
    using namespace Varnik::App;
    double maxTime = 10;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--boot" || (i == 0 && args[i].rfind("--", 0) != 0)) continue;
        const bool known = args[i] == "--max-time";
        if (!known || i + 1 >= args.size()) {
            std::fprintf(stderr, "usage: varnik_client [CONTENT] --boot [--max-time S]\n");
            return 2;
        }
        const std::string& v = args[++i];
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), maxTime);
        if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(maxTime) || maxTime < 0) {
            std::fprintf(stderr, "varnik_client: --max-time: not a number of seconds: %s\n", v.c_str());
            return 2;
        }
    }
    const std::string content = ContentFolder(args);
    Platform::Engine engine;
    engine.App().LogMessageReceived.Add([](const std::string& message, const std::string&, Platform::LogType type) {
        if (type == Platform::LogType::Log)
            std::printf("%s\n", message.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", type == Platform::LogType::Warning ? "warning" : "error", message.c_str());
    });
    // The modules and the hooks hold the engine's objects: they go first.
    struct Stop {
        Host& host;
        ~Stop() { host.Stop(); }
    } stop{host};
    try {
        VarnikScripts::GuiComponent::LayoutLibrary::Load(content, ClientLayoutKinds())->Register(engine);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    StartupServices services;
    services.Services = Platform::Services::ServiceSet::Desktop(content);
    Varnik::Client::AppPrefs::Install(services.Services.Preferences, services.Services.Paths);
    Varnik::Client::NetworkSettings::UseSettings(*services.Services.Settings);
    Varnik::AssetsBundles::DownloadManager::UseSettings(*services.Services.Settings);
    // The scenes' components (analytics, developer windows) find the
    // services the modules were made over.
    Platform::Services::ServiceSet::Install(services.Services);
    auto startup = engine.CreateObject("Startup")->AddComponent<Startup>(host, Startup::ClientPlan(services));
    // Read before the engine's log was in place: said again where it shows.
    for (const std::string& warning : services.Services.Settings->Warnings()) Tessil::Logs::LogWarning(warning);
    // The engine's log has named the step.
    if (startup->Failure()) return 1;
    const float dt = engine.FixedDeltaTime();
    const auto frames = static_cast<long>(std::ceil(maxTime / dt - 1e-3));
    for (long i = 0; i < frames; ++i) {
        engine.Step(dt);
        std::this_thread::sleep_for(std::chrono::duration<float>(dt));
    }
    return 0;
}

#ifdef VARNIK_WINDOW
// The client from its boot, unless a mode or a level is asked for.
bool IsRoad(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a == "--level" || a == "--inputs" || a == "--replay" || a == "--headless" || a == "--data-stage" ||
            a == "--boot")
            return false;
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--boot") {
            // The application installs the engine's device; the engine's log
            // is printed instead of the console's.
            Varnik::App::Host host;
            return BootMode(host, args);
        }
#ifdef VARNIK_WINDOW
    if (IsRoad(args)) {
        // As the boot: the application installs the engine's device.
        Varnik::App::Host host;
        return Varnik::App::RunRoadMode(host, args, std::cout, std::cerr);
    }
#endif
    // Every mode runs in the one host, torn down when main returns.
    Varnik::App::Host host({std::make_shared<Varnik::App::ConsoleDevice>(), nullptr});
    for (const auto& a : args)
        if (a == "--data-stage") return DataStageReport(args);
    if (const int code = CheckLayouts(args); code != 0) return code;
    for (const auto& a : args)
        if (a == "--headless") return Varnik::App::RunSceneMode(args, std::cout, std::cerr);
#ifdef VARNIK_WINDOW
    return Varnik::App::RunWindowMode(args, std::cout, std::cerr);
#else
    // Built without SDL: there is no window to open.
    std::fprintf(stderr, "no display\n");
    return 5;
#endif
}
