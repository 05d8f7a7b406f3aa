// The defence set-up on the game scene's board: the defence pieces in scan
// order, the first focused, presses that mark the set-up as touched, drags
// that swap pieces within the focused piece's layer, and the rule of a moved
// defence when saved towers outnumber the level's own pieces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/board/BoardLayer.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "model/battle/PlayerBattleData.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/DefenseSetupComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "registry/Rexes.h"
#include "tools/board_sim/tests/SceneAtRestFixture.h"

namespace {
using namespace Varnik;
using Game::Int2;
using Views::DefenseSetupComponent;

struct SceneDefense : Tools::Testing::SceneAtRest {
    // Level_1_2 (its stones stand in rows 3 and 4, columns 2 to 5) at rest, its stick's pointer taken away so that presses
    // reach only the set-up, then the set-up on the board's object.
    void Begin() {
        ASSERT_NO_FATAL_FAILURE(StartAtRest());
        Board().StickView.reset();
        setup = Board().Owner()->AddComponent<DefenseSetupComponent>();
        setup->InitializeDefenseSetup();
        Frame();
    }
    Platform::Vector2 At(int32_t u, int32_t v) {
        const auto p = Board().CellScreenPoint(u, v);
        return Platform::Vector2(p->x, p->y);
    }
    // Presses on `from`, holds through the cells of `path` a frame each, releases.
    void Drag(Int2 from, const std::vector<Int2>& path) {
        Frame([p = At(from.U, from.V)](Platform::Input& i) {
            i.FeedPointerPosition(p);
            i.FeedPointerDown();
        });
        for (const Int2 c : path) Frame([p = At(c.U, c.V)](Platform::Input& i) { i.FeedPointerPosition(p); });
        Frame([](Platform::Input& i) { i.FeedPointerUp(); });
        for (int k = 0; k < 30; ++k) Frame();
    }
    std::vector<std::pair<std::string, Int2>> Saved() const {
        std::vector<std::pair<std::string, Int2>> out;
        for (const Game::TazenPiece* p : setup->GetEditablePieces()) out.emplace_back(p->TypeId().str(), Int2(p->U(), p->V()));
        return out;
    }

    std::shared_ptr<DefenseSetupComponent> setup;
};

TEST_F(SceneDefense, EveryMainAndLowerPieceIsADefencePieceInScanOrderAndTheFirstIsFocused) {
    Begin();
    const auto pieces = setup->GetEditablePieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(setup->FocusingPiece(), pieces.front());
    ASSERT_EQ(setup->OriginPositions().size(), pieces.size());
    // Row by row, main before lower within a cell.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const auto* a = pieces[i - 1];
        const auto* b = pieces[i];
        const bool ordered = a->V() < b->V() || (a->V() == b->V() && (a->U() < b->U() || (a->U() == b->U() && a->Layer() == Game::LayerId::Main)));
        EXPECT_TRUE(ordered) << i;
    }
    EXPECT_FALSE(setup->IsDirty());
    EXPECT_FALSE(setup->GetDefenseTowersModified());
}

TEST_F(SceneDefense, PressingTheFocusedPieceTouchesTheSetUpAndADragSwapsAlongItsWay) {
    Begin();
    Game::TazenPiece* first = Rules().LayerMain().GetPiece(2, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(setup->FocusingPiece(), first);
    EXPECT_EQ(setup->GetEditablePieces().size(), 8u);
    Drag({2, 3}, {});
    EXPECT_TRUE(setup->IsDirty());
    EXPECT_EQ(setup->FocusingPiece(), first);
    EXPECT_FALSE(setup->GetDefenseTowersModified());

    Game::TazenPiece* b = Rules().LayerMain().GetPiece(3, 3);
    Game::TazenPiece* c = Rules().LayerMain().GetPiece(4, 3);
    Game::TazenPiece* d = Rules().LayerMain().GetPiece(5, 3);
    const auto order = setup->GetEditablePieces();
    Drag({2, 3}, {{3, 3}, {4, 3}, {5, 3}});
    // The dragged piece ends at (5, 3); each piece it passed took the cell it had just left.
    EXPECT_EQ(Rules().LayerMain().GetPiece(5, 3), first);
    EXPECT_EQ(Rules().LayerMain().GetPiece(2, 3), b);
    EXPECT_EQ(Rules().LayerMain().GetPiece(3, 3), c);
    EXPECT_EQ(Rules().LayerMain().GetPiece(4, 3), d);
    EXPECT_EQ(setup->GetEditablePieces(), order);  // moving reorders nothing
    EXPECT_TRUE(setup->GetDefenseTowersModified());
}

TEST_F(SceneDefense, NothingIsFocusedOrMovedWhileADialogIsOpen) {
    for (const auto layer : {Game::WindowLayers::Dialog, Game::WindowLayers::TopDialog}) {
        Begin();
        Game::TazenPiece* focused = setup->FocusingPiece();
        Game::TazenPiece* stone = Rules().LayerMain().GetPiece(3, 4);
        Rules().Gates().SetWindowCount(layer, 1);
        Drag({3, 4}, {{3, 5}});
        EXPECT_EQ(setup->FocusingPiece(), focused);
        EXPECT_EQ(Rules().LayerMain().GetPiece(3, 4), stone);
        EXPECT_FALSE(setup->IsDirty());
    }
}

TEST_F(SceneDefense, AScriptedDragGivesTheSameSetUpTwice) {
    std::vector<std::pair<std::string, Int2>> runs[2];
    bool dirty[2] = {};
    int32_t towers[2] = {};
    for (int k = 0; k < 2; ++k) {
        Begin();
        // A press on a stone of row 4, dragged onto empty cells below it.
        Drag({3, 4}, {{3, 5}, {4, 5}});
        runs[k] = Saved();
        dirty[k] = setup->IsDirty();
        towers[k] = setup->TowerCount();
    }
    ASSERT_EQ(runs[0].size(), 8u);
    EXPECT_EQ(runs[0][5].second, Int2(4, 5));
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_TRUE(dirty[0] && dirty[1]);
    EXPECT_EQ(towers[0], towers[1]);
}

// A player the server has not described yet: the set-up's defender has no pets.
struct NoPlayer final : GameModes::IGameDataQueries {
    std::shared_ptr<Model::GameData> Data() const override { return nullptr; }
    int32_t GetPlayerGameStepLimit(bool) const override { return 0; }
    std::string GetDisplayName() const override { return {}; }
    std::shared_ptr<Model::PlayerPetItem> GetSelectedAttackPet(int32_t) const override { return nullptr; }
    GameModes::PetList GetAttackPets() const override { return {}; }
    Model::CardProfession GetAttackProfession() const override { return Model::CardProfession::Neutral; }
    std::shared_ptr<Model::PlayerPetItem> GetEquipedPet(Model::CardDeckTypes, int32_t) const override {
        return nullptr;
    }
    GameModes::PetList GetSelectedPets(Model::CardDeckTypes) const override { return {}; }
};
struct NoTexts final : GameModes::IGameTexts {
    std::string GetNpcName(int32_t n) const override { return std::to_string(n); }
};

// The defence set-up game mode itself: the board enters its set-up, the
// board view adds the editor, which initialises itself on its start; a
// scripted drag then gives the same pieces, cells and counts each time.
TEST_F(SceneDefense, InTheDefenceSetUpModeAScriptedDragGivesTheSameSetUpTwice) {
    std::vector<std::pair<std::string, Int2>> runs[2];
    bool dirty[2] = {};
    int32_t towers[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
        runner.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
        Client::Rexes::ResetForTests();
        // Entered from the home screens: the mode is set, no test game is played.
        Client::Rexes::ApplicationStarted().Value(true);
        GameModes::GameModeServices::Install(std::make_shared<NoPlayer>(), std::make_shared<NoTexts>());
        auto defense = std::make_shared<Model::PlayerDefenseInfo>();
        defense->Level = Tessil::String("Level_1_2");
        Game::GamePlays::SetLevel(std::make_shared<GameModes::GameModeDefenseSetup>(defense));
        Views::SceneRunOptions o;
        o.Level = "Level_1_2";
        o.Setup.Mode = "board";
        o.Seed = 1;
        o.EndWhenInputsUsed = false;
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        for (int i = 0; i < 200 && !setup; ++i) {
            Frame();
            if (runner->Board()) setup = Board().Owner()->GetComponent<DefenseSetupComponent>();
        }
        ASSERT_TRUE(setup);
        for (int i = 0; i < 50; ++i) Frame();
        ASSERT_EQ(Rules().ActionState(), Game::BoardActionStates::DefenseSetup);
        EXPECT_FALSE(setup->IsDirty());
        Drag({3, 4}, {{3, 5}, {4, 5}});
        runs[k] = Saved();
        dirty[k] = setup->IsDirty();
        towers[k] = setup->TowerCount();
        setup.reset();
    }
    GameModes::GameModeServices::ResetForTests();
    ASSERT_EQ(runs[0].size(), 8u);
    EXPECT_EQ(runs[0][5].second, Int2(4, 5));
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_TRUE(dirty[0] && dirty[1]);
    EXPECT_EQ(towers[0], towers[1]);
}

TEST(DefenseSetupRule, AskedTowersOrAPieceOffItsOriginOrWithoutOneCountAsModified) {
    struct Case {
        int32_t Towers;
        std::vector<Int2> Cells, Origins;
        bool Modified;
    };
    const Case cases[] = {
        {0, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}, false},
        {1, {{0, 0}}, {{0, 0}}, true},
        {0, {{1, 0}, {0, 0}}, {{0, 0}, {1, 0}}, true},
        // Saved towers outnumber the level's pieces: the third has no origin.
        {0, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}}, true},
        {0, {}, {{0, 0}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefenseSetupComponent::TowersModified(c.Towers, c.Cells, c.Origins), c.Modified)
            << c.Cells.size() << " " << c.Origins.size();
}

}  // namespace
