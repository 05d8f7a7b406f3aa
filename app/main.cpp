// The client program. Today it runs the boot's data stage on a content folder
// and reports what it loaded; with no server configured it stops there. With
// --scene it plays the game scene headless instead (see app/SceneMode.h).
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ConsoleDevice.h"
#include "app/DataStage.h"
#include "app/SceneMode.h"
#include "framework/core/environment/Environment.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <content folder>\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--scene") {
            Tessil::Environment::InitializeDevice(std::make_shared<Varnik::App::ConsoleDevice>());
            return Varnik::App::RunSceneMode(args, std::cout, std::cerr);
        }
    try {
        Tessil::Environment::InitializeDevice(std::make_shared<Varnik::App::ConsoleDevice>());
        auto summary = Varnik::App::DataStage::Load(argv[1]);
        std::printf("Loaded content from %s\n%s", argv[1], Varnik::App::DataStage::Describe(summary).c_str());
        std::printf("No game server is configured: the boot stops after the data stage.\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
