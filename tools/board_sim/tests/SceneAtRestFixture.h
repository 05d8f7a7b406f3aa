#pragma once
// The game scene's board on Level_1_2 (seed 1, its own board) started in the
// scene and stepped until its match is idle, for the tests of what the board
// view shows and takes in at rest. The game's globals are put back after
// each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "app/DataStage.h"
#include "game/board/GameSession.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "registry/Rexes.h"

namespace Varnik::Tools::Testing {

struct SceneAtRest : ::testing::Test {
    using Feed = std::function<void(Platform::Input&)>;

    static void SetUpTestSuite() { App::DataStage::Load(VARNIK_SAMPLE_CONTENT); }
    void TearDown() override {
        runner.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
    }

    // A fresh run of the level, with a fresh registry, stepped until its match
    // is idle. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartAtRest() {
        runner.reset();
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Level_1_2";
        o.Setup.Mode = "board";
        o.Seed = 1;
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        Frame();
        for (int i = 0; i < 5000 && !Game::MatchIsIdle(Board().Session()); ++i) Frame();
        ASSERT_TRUE(Game::MatchIsIdle(Board().Session()));
    }

    Views::BoardComponent& Board() { return *runner->Board(); }
    Game::TazenBoard& Rules() { return *Board().BoardMain(); }
    void Frame(const Feed& feed = {}) { runner->Step(0.02f, feed); }

    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
};

}  // namespace Varnik::Tools::Testing
