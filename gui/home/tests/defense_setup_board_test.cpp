// The defence set-up dialog over the game scene's board: the scene carries
// the dialog, the board's set-up record opens it and it starts the editing;
// a tower dragged makes the record a save would send (the component's pieces
// with their cells, moved, its tower count), and a deck choice reaches the
// board through the game session as its own input does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "app/GuiTables.h"
#include "app/testing/MatchProbe.h"
#include "app/testing/ScreenWorld.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/MatchCommands.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/DefenseSetupComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/home/DefenseSetupLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik;
using VarnikScripts::GuiComponent::DefenseSetupDialog;

class DefenseSetupBoard : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App::DataStage::Load(App::Testing::SampleContent()); }
    void SetUp() override {
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Level_1_2";
        o.Setup.Mode = "board";
        o.Seed = 1;
        VarnikScripts::GuiComponent::AddGameSceneDefenseSetup(
            o, VarnikScripts::GuiComponent::LayoutLibrary::Load(App::Testing::SampleContent(), App::ClientLayoutKinds()));
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        Frame();
        for (int i = 0; i < 5000 && !Game::MatchIsIdle(runner->Session()); ++i) Frame();
        ASSERT_TRUE(Game::MatchIsIdle(runner->Session()));
        // Presses reach the set-up only.
        setup = App::Testing::EditDefenseOnMatchView();
        ASSERT_TRUE(setup);
        runner->Session().SetCommandRecord([this](const Game::MatchCommand& command, const Game::MatchCommandResult&,
                                                  int64_t) { applied.push_back(command.Script ? command.Script->Function : command.Kind); });
        for (const auto& root : engine.RootObjects())
            if (root->NameText() == "DefenseSetupCanvas") dialogObject = root->Find("DefenseSetupDialog");
        ASSERT_TRUE(dialogObject);
        dialog = dialogObject->GetComponent<DefenseSetupDialog>();
        ASSERT_TRUE(dialog);
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<ClientModel::DefenseSetupVo>(ClientModel::DefenseSetupVo::Empty());
        Frame();
    }
    void TearDown() override {
        // The dialog's offer to the global mapper goes with its object.
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->NameText() == "DefenseSetupCanvas") engine.DestroyImmediate(root.get());
        runner.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
    }
    void Frame(const std::function<void(Platform::Input&)>& feed = {}) { runner->Step(0.02f, feed); }
    Platform::Vector2 At(int32_t u, int32_t v) {
        const auto p = App::Testing::CellScreenPoint(u, v);
        return Platform::Vector2(p->x, p->y);
    }
    void Drag(Game::Int2 from, const std::vector<Game::Int2>& path) {
        Frame([p = At(from.U, from.V)](Platform::Input& i) {
            i.FeedPointerPosition(p);
            i.FeedPointerDown();
        });
        for (const Game::Int2 c : path) Frame([p = At(c.U, c.V)](Platform::Input& i) { i.FeedPointerPosition(p); });
        Frame([](Platform::Input& i) { i.FeedPointerUp(); });
        for (int k = 0; k < 30; ++k) Frame();
    }

    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    std::shared_ptr<Views::DefenseSetupComponent> setup;
    std::shared_ptr<Platform::SceneObject> dialogObject;
    std::shared_ptr<DefenseSetupDialog> dialog;
    std::vector<std::string> applied;
};

TEST_F(DefenseSetupBoard, ADraggedTowerMakesTheSavedRecordOfTheComponentsPieces) {
    EXPECT_TRUE(dialogObject->GetComponent<Views::PopUpWindowComponent>()->IsPoppedUp());
    // The dialog started the editing: the level's defence pieces, the first focused.
    ASSERT_EQ(setup->GetEditablePieces().size(), 8u);
    EXPECT_FALSE(dialog->IsDirty());

    Drag({3, 4}, {{3, 5}, {4, 5}});
    EXPECT_TRUE(dialog->IsDirty());
    // What the dialog reads through the match host is the editor's state.
    const auto edit = Varnik::Functions::MatchDefenseEdit();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->Dirty);
    const auto defense = DefenseSetupDialog::BuildDefense(*edit);
    ASSERT_EQ(defense->Towers.size(), setup->GetEditablePieces().size());
    for (std::size_t i = 0; i < defense->Towers.size(); ++i) {
        const auto* piece = setup->GetEditablePieces()[i];
        EXPECT_EQ(defense->Towers[i]->TowerKey, piece->TypeId()) << i;
        EXPECT_EQ(defense->Towers[i]->U, piece->U()) << i;
        EXPECT_EQ(defense->Towers[i]->V, piece->V()) << i;
        EXPECT_FALSE(defense->Towers[i]->IsAttackerTower);
    }
    EXPECT_EQ(defense->Towers[5]->U, 4);
    EXPECT_EQ(defense->Towers[5]->V, 5);
    EXPECT_TRUE(defense->TowerModified);
    EXPECT_EQ(defense->TowerCount, setup->TowerCount());
}

TEST_F(DefenseSetupBoard, ADeckChoiceReloadsTheDefendersPetsBetweenTheSessionsSteps) {
    dialog->ChangeAttack(Model::CardDeckTypes::AttackA);
    // Posted, applied at the input phase of the next step and recorded there.
    EXPECT_TRUE(applied.empty());
    Frame();
    Frame();
    EXPECT_EQ(applied, std::vector<std::string>{"ReloadDefenderSkills"});
    EXPECT_TRUE(dialog->IsDirty());
}

}  // namespace
