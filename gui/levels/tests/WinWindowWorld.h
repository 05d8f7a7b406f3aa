#pragma once
// A level or battle won in the game scene of the logged-in world, with the
// shell's GUI layer and the match windows in it: the sample's scenario plays
// the game as the player's (a chosen main-line game, not the developer's
// level test, whose end shows the developer's dialog), and the loopback game
// server answers the reports from its table.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioModes.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/levels/MatchWindowsLayer.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/ClientTextInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikLevelsTest {

inline const std::string Content = VARNIK_SAMPLE_CONTENT;
inline constexpr float Dt = 0.02f;

// The level test's game as the player's: the same rules, but it is no
// developer's game and it has a level number.
class PlayerLevelMode final : public Varnik::GameModes::GameModeDebug {
public:
    PlayerLevelMode(const Varnik::GameModes::LevelTestSettings* test, int32_t number)
        : GameModeDebug(test), _number(number) {}
    bool IsDebuging() const override { return false; }
    int32_t LevelNumber() const override { return _number; }

private:
    int32_t _number;
};

// Client texts of the windows, stored for the test (the sample has none).
inline void StoreWindowTexts() {
    auto collection = std::make_shared<Tessil::DataCollection>(Tessil::String("LevelsTest"), Tessil::String("ClientText"));
    auto add = [&](const char* key, const char* text) {
        auto row = std::make_shared<Tessil::DataObject>(Tessil::String(key));
        auto record = std::make_shared<Varnik::Model::ClientTextInfo>();
        record->Text = Tessil::String(text);
        row->Add(record);
        collection->AddDataObject(row);
    };
    add("LevelClearedTitle", "第{0}关 完成");
    add("AskForResending", "网络不稳定，重新发送？");
    add("ChallengeWinTitle", "战胜了{0}");
    add("LevelFailedReason_Target", "目标未完成");
    add("LevelFailedReason_Score", "分数不足");
    add("LevelFailedReason_Tower", "防御塔未摧毁");
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

class WinWindowWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.controllerModule = [this](Varnik::App::Host& h) {
            controller = h.Add<VarnikScripts::GuiComponent::ControllerSubSystem>();
        };
        world.LogIn();
        ASSERT_FALSE(HasFatalFailure());
        StoreWindowTexts();
        keep.push_back(Varnik::Client::Rexes::CloseDoorToMainScene().AddActionListener(
            [this](Varnik::Functions::PageId page) { wentHome.push_back(page); }));
        chests = world.KeepRecords<Varnik::ClientModel::ChestGetVo>();
        dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    }
    void TearDown() override {
        runner.reset();
        Varnik::Game::GamePlays::UnsetLevel();
        Varnik::Client::Rexes::LocalLevelRequest().Value(Tessil::Value());
        Varnik::Game::ReplayVerifier::ResetGameGlobals(false);
    }

    // Plays `level` with the scenario's inputs as the player's game.
    void Play(const std::string& level, const std::string& scenario, int32_t seed = 1) {
        Varnik::Client::Rexes::ApplicationStarted().Value(true);
        Varnik::Views::SceneRunOptions o;
        o.Level = level;
        o.Seed = seed;
        o.Dt = Dt;
        o.EndWhenInputsUsed = false;
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + scenario);
        test = Varnik::Game::LevelTestFromScenario(o.Setup, Tessil::String(level));
        Varnik::Game::GamePlays::SetLevel(std::make_shared<PlayerLevelMode>(&test, 1));
        VarnikScripts::GuiComponent::AddMatchWindowsLayer(o);
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(*world.engine);
        runner->Start(std::move(o));
    }

    // Plays a recorded game file of the sample's replays as the player's game.
    void PlayGameFile(const std::string& name) {
        const auto file = Varnik::Game::ReadGameFilePath(Content + "/replays/" + name);
        Varnik::Client::Rexes::ApplicationStarted().Value(true);
        Varnik::Views::SceneRunOptions o;
        o.Level = file.Level;
        o.Seed = file.Seed;
        o.Dt = file.Dt;
        o.EndWhenInputsUsed = false;
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadText(file.Scenario, name);
        test = Varnik::Game::LevelTestFromScenario(o.Setup, Tessil::String(file.Level));
        Varnik::Game::GamePlays::SetLevel(std::make_shared<PlayerLevelMode>(&test, 1));
        VarnikScripts::GuiComponent::AddMatchWindowsLayer(o);
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(*world.engine);
        runner->Start(std::move(o));
    }

    // Frames until `done` holds, waiting a little real time between them for
    // the server's answers; false after the bounds.
    bool StepUntil(const std::function<bool()>& done, int frames = 20000,
                   std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (int i = 0; i < frames && std::chrono::steady_clock::now() < end; ++i) {
            if (done()) return true;
            runner->Step(Dt);
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->Step(Dt);
    }

    std::shared_ptr<VarnikScripts::GuiComponent::WinWindowComponent> Window() const {
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                if (auto w = root->GetComponentInChildren<VarnikScripts::GuiComponent::WinWindowComponent>(true))
                    return w;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto w = Window();
        return w && w->Owner() ? w->Owner()->Find(path) : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        auto obj = Part(path);
        auto text = obj ? obj->GetComponent<Platform::Text>() : nullptr;
        return text ? text->Content : std::string();
    }
    bool Shown(const std::string& path) const {
        auto obj = Part(path);
        return obj && obj->ActiveInHierarchy();
    }
    bool Popped() const {
        auto w = Window();
        auto popup = w ? w->GetComponent<Varnik::Views::PopUpWindowComponent>() : nullptr;
        return popup && popup->IsPoppedUp();
    }
    int Requests(const std::string& type) const { return world.gameServer.Count(type + " on channel 1"); }

    Varnik::App::Testing::LoggedInWorld world;
    std::shared_ptr<VarnikScripts::GuiComponent::ControllerSubSystem> controller;
    Varnik::GameModes::LevelTestSettings test;
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
    std::vector<Varnik::Functions::PageId> wentHome;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::ChestGetVo>> chests;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::OkDialogVo>> dialogs;
};

// What the server saw of the reports: its answer functions run on its threads.
template <class Request>
class Seen {
public:
    void Add(const Request& r) {
        std::lock_guard<std::mutex> g(_lock);
        _all.push_back(std::make_shared<Request>(r));
    }
    std::vector<std::shared_ptr<Request>> All() const {
        std::lock_guard<std::mutex> g(_lock);
        return _all;
    }

private:
    mutable std::mutex _lock;
    std::vector<std::shared_ptr<Request>> _all;
};

}  // namespace VarnikLevelsTest
