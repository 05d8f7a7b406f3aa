// A recorded board game played in the game scene from a scenario's replay
// item: a step the board cannot carry out is shown to the player as the
// one-button message dialog and ends the run as broken; a record that ends
// before its level ends the run as done, with the level still going.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DataStage.h"
#include "framework/reactive/DezMapper.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunResult.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;
using Json = nlohmann::ordered_json;

const std::string Content = VARNIK_SAMPLE_CONTENT;

// Opens nothing: keeps the one-button dialogs handed to the mapper.
class OkDialogRecorder final : public Tessil::Object,
                               public Tessil::Dez::Mapping::IDezHandler<ClientModel::OkDialogVo> {
public:
    void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override { Dialogs.push_back(value); }
    std::vector<std::shared_ptr<ClientModel::OkDialogVo>> Dialogs;
};

class SceneReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void SetUp() override {
        Client::Rexes::ResetForTests();
        offer = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(dialogs);
    }
    void TearDown() override {
        runner.reset();
        if (offer) offer->Dispose();
        ReplayVerifier::ResetGameGlobals(false);
    }
    // Plays a Level_1_1 record of these steps to the run's end (60 s at most).
    const Views::GameSceneRunner::Result& Play(const Json& steps) {
        const Json item = {{"PlayerName", "Tester"},
                           {"Record",
                            {{"Level", "Level_1_1"}, {"Seed", 287497903}, {"ExInfoEnabled", false}, {"Steps", steps}}}};
        Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.MaxTime = 60;
        o.Setup.Mode = "board";
        o.Setup.ReplayItem = item.dump();
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        runner->PlayToEnd();
        return runner->GetResult();
    }

    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    std::shared_ptr<OkDialogRecorder> dialogs = std::make_shared<OkDialogRecorder>();
    std::shared_ptr<Tessil::IDisposable> offer;
};

TEST_F(SceneReplay, ABrokenStepOpensOneMessageDialogWithItsReportAndEndsTheRun) {
    const auto& r = Play(Json::array({{{"Action", 0}, {"U", 3}, {"V", 7}},
                                      {{"Action", 0}, {"U", 3}, {"V", 6}},
                                      {{"Action", 2}, {"U", 3}, {"V", 7}}}));
    const std::string text = "回放损坏 3步 Click动作 无法触发点击";
    EXPECT_EQ(r.Code, RunExitReplayBroken);
    EXPECT_EQ(r.Reason, "replay-broken");
    EXPECT_EQ(r.Failure, text);
    ASSERT_EQ(dialogs->Dialogs.size(), 1u);
    ASSERT_NE(dialogs->Dialogs[0], nullptr);
    EXPECT_EQ(dialogs->Dialogs[0]->Message.str(), text);
}

TEST_F(SceneReplay, ARecordEndingBeforeItsLevelEndsTheRunAsDoneAtOnce) {
    const auto& r = Play(Json::array({{{"Action", 0}, {"U", 3}, {"V", 7}}, {{"Action", 1}, {"U", 0}, {"V", 0}}}));
    EXPECT_EQ(r.Code, RunExitOk) << r.Failure;
    EXPECT_EQ(r.Reason, "replay-done");
    EXPECT_EQ(r.Outcome, GameOutcome::Playing);
    EXPECT_LT(r.Line.Time, 10.0f) << "not at the time bound";
    EXPECT_TRUE(dialogs->Dialogs.empty());
}

}  // namespace
