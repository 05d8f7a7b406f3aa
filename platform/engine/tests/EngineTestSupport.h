/*
 * Lets engine tests check which lifecycle calls arrive and in what order. Recorders added through
 * the fixture append tagged entries to one vector, which the fixture then filters by tag or
 * counts. Callbacks on a recorder let a test act from inside a running hook.
 */
#pragma once
// A component that writes every hook it receives to a shared journal, and a
// fixture with a fresh engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Platform::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
    TESSIL_CLASS(Recorder, Component)
    Recorder(std::shared_ptr<Journal> journal, std::string tag) : Log(std::move(journal)), Tag(std::move(tag)) {}

    void OnCreated(const std::shared_ptr<Component>& self) override {
        // True only if the pointer handed over refers to this very object.
        CreatedSelf = self.get() == this;
        Write("Created");
    }
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override {
        // Journalled before the callback runs, so entries the callback causes come after this one.
        Write("FixedUpdate");
        if (OnFixed) OnFixed(*this);
    }
    void Update() override {
        Write("Update");
        if (OnUpdate) OnUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override {
        Write("OnDestroy");
        if (OnDestroyed) OnDestroyed(*this);
    }
    void OnApplicationPause(bool p) override { Write(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }

    void Write(const std::string& hook) {
        // Tag "a" and hook "Start" give "a:Start"; with a null journal the hook leaves no trace.
        if (Log) Log->push_back(Tag + ":" + hook);
    }

    std::shared_ptr<Journal> Log;
    std::string Tag;
    bool CreatedSelf = false;
    std::function<void(Recorder&)> OnUpdate, OnFixed, OnDestroyed;
};

// Counts only; it overrides Update alone, so it sits in one per-frame list.
class Counter : public Component {
    TESSIL_CLASS(Counter, Component)
    void Update() override { ++Updates; }
    int Updates = 0;
};

class EngineTest : public ::testing::Test {
protected:
    Engine engine;
    // Recorders share ownership, so hooks that run while the engine is being destroyed can still
    // write, although this member is released first.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    std::shared_ptr<Recorder> AddRecorder(SceneObject& o, const std::string& tag) {
        return o.AddComponent<Recorder>(journal, tag);
    }
    // The journal's entries for one tag, in order.
    std::vector<std::string> Of(const std::string& tag) const {
        std::vector<std::string> out;
        // The colon belongs to the prefix: tag "a" takes "a:Start" as "Start" but skips
        // "ab:Start".
        for (const auto& e : *journal)
            if (e.rfind(tag + ":", 0) == 0) out.push_back(e.substr(tag.size() + 1));
        return out;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : *journal) n += e == entry ? 1 : 0;
        return n;
    }
};

}  // namespace Platform::Testing
