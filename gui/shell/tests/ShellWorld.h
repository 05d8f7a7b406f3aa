#pragma once
// A headless engine with the application host over the modules a test adds:
// made in the order of the Add calls, started by Start, which runs the first
// fixed step (the main-thread queue's first drain). Errors and warnings the
// engine's log receives are kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace ShellTesting {

class ShellWorld : public ::testing::Test {
protected:
    static constexpr float Frame = 0.02f;

    ShellWorld() {
        engine = std::make_unique<Platform::Engine>();
        engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
            if (type == Platform::LogType::Error || type == Platform::LogType::Warning) logs.push_back(message);
        });
    }
    ~ShellWorld() override {
        host.Stop();
        engine.reset();
        host.Teardown();
    }
    void Start() {
        host.Start();
        Step();
    }
    void Step() { engine->Step(Frame); }
    // The kept log lines that are exactly `text`.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : logs) n += line == text ? 1 : 0;
        return n;
    }

    Varnik::App::Host host;
    std::unique_ptr<Platform::Engine> engine;
    std::vector<std::string> logs;
};

}  // namespace ShellTesting
