#pragma once
// A fresh engine, tree, mapper, device and host for each test, the engine's
// console as a list of lines, and a module that writes its hooks to a trace.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/environment/Environment.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "platform/engine/Engine.h"

namespace Tessil::LudraDez::Testing {

using Trace = std::vector<std::string>;

struct ConsoleLine {
    Platform::LogType Type;
    std::string Text;
};

class TraceModule : public DezModule {
public:
    TraceModule(std::shared_ptr<Trace> trace, std::string name) : Out(std::move(trace)), Name(std::move(name)) {}

    void OnAwake() override { Write("Awake"); }
    void OnStart() override {
        Write("Start");
        if (PerStep) {
            auto self = std::static_pointer_cast<TraceModule>(shared_from_this());
            Listeners += LudraDezApplication::UpdateAction().AddActionListener(
                Delegate<void()>::Bind(self, &TraceModule::Step));
        }
        if (AtStart) AtStart();
    }
    void OnStop() override {
        Write("Stop");
        if (AtStop) AtStop();
    }
    void OnDestroy() override {
        Write("Destroy");
        DezModule::OnDestroy();
    }
    void Step() {
        Write("Step");
        if (StepThrows) throw InvalidOperationException("step of " + Name + " failed");
    }
    void Write(const std::string& what) { Out->push_back(Name + ":" + what); }

    std::shared_ptr<Trace> Out;
    std::string Name;
    bool PerStep = true;
    bool StepThrows = false;
    std::function<void()> AtStart, AtStop;
};

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        ResetAll();
        engine = std::make_unique<Platform::Engine>();
        engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
            console.push_back({type, message});
        });
    }
    ~HostTest() override {
        // Quitting releases what the modules subscribed in their start hooks.
        LudraDezApplication::Quit();
        engine.reset();
        ResetAll();
    }

    static void ResetAll() {
        LudraDezApplication::ResetForTests();
        LudraDezApplication::RegisterStateMonitorFactory(nullptr);
        LudraDezSingleton::ResetForTests();
        LudraDezDevice::ResetForTests();
        Dez::Mapping::DezMapper::ResetGlobalForTests();
        Dez::VirtualDom::DezTree::ResetGlobalForTests();
    }

    std::shared_ptr<TraceModule> AddModule(const std::string& name) {
        return DezModule::Make<TraceModule>(trace, name);
    }
    // Runs whole fixed steps (the engine's default step is 0.02 s).
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) engine->Step(engine->FixedDeltaTime());
    }
    std::vector<std::string> Lines(Platform::LogType type) const {
        std::vector<std::string> out;
        for (const auto& l : console)
            if (l.Type == type) out.push_back(l.Text);
        return out;
    }

    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    std::vector<ConsoleLine> console;
};

}  // namespace Tessil::LudraDez::Testing
