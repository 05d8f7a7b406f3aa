// The client program. By default it plays the game scene on a sample level in
// the desktop window (see app/window/WindowGame.h): `varnik_client [CONTENT]
// [--level KEY] [--seed N] [--inputs F] [--record F] [--offscreen]
// [--screenshot-frames L --screenshot-dir D] [--fixed-dt S]`. With
// --headless it plays the same run without a window (see app/SceneMode.h).
// With --data-stage it runs the boot's data stage on a content folder and
// reports what it loaded; with no server configured it stops there.
// Before a game starts, the GUI's layouts of the content folder are read and
// checked: a bad one prints its file and JSON path, and the program exits 1.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ConsoleDevice.h"
#include "app/DataStage.h"
#include "app/Host.h"
#include "app/SceneMode.h"
#include "gui/shell/LayoutLibrary.h"
#ifdef VARNIK_WINDOW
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
        VarnikScripts::GuiComponent::LayoutLibrary::Load(ContentFolder(args));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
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
