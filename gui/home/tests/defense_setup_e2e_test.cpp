// The defence set-up from the protection window to the home page, in the
// kit's logged-in world: the window's set-up button closes the doors on the
// client's game scene in defence set-up, the board hands the dialog its
// record on a level of the player's rank band (the sample's battle level,
// from the band's challenge chapter), a dragged tower is saved, leaving asks
// first and brings the main scene back on its home page; and a level chosen
// in the drop-downs restarts the board's match on that level with the chosen
// tower count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "client/ClientGameDataCache.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/DefenseSetupComponent.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/home/ProtectCatWindowComponent.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/RankConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

class DefenseSetupRoad : public ::testing::Test {
protected:
    ~DefenseSetupRoad() override {
        // The bands' levels as the content gives them, without the one added below.
        if (auto config = BattleConfig::Default()) config->CreateCache();
        Varnik::Client::Rexes::ResetForTests();
    }

    void SetUp() override {
        world.withSupport = true;
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 1;
        player->OpenedGameSystem = {GameSystemEnum::ProtectCat};
        player->DefendTowerMin = 12;
        player->DefendTowerMax = 30;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // A rank-0 player's band offers its challenge chapter's one level.
        auto config = BattleConfig::Default();
        ASSERT_TRUE(config && !config->RankConfigs.empty());
        ASSERT_EQ(config->RankConfigs[0]->GetLevels(), std::vector<String>{String(BandLevel)});
        world.gameServer.Reply<P::SetupDefenseTower, P::SetupDefenseTowerResult>(
            std::function<std::shared_ptr<P::SetupDefenseTowerResult>(const P::SetupDefenseTower&)>(
                [this](const P::SetupDefenseTower& r) {
                    std::lock_guard<std::mutex> g(lock);
                    saved.push_back(r.Defense);
                    return std::make_shared<P::SetupDefenseTowerResult>();
                }));
        oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
        questions = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();

        // The protection window of the main scene's cats, and its set-up button.
        std::shared_ptr<Platform::SceneObject> window;
        for (const auto& root : world.engine->RootObjects())
            if (root->GetName().str() == "MainUI") window = root->Find("CatWindowsCanvas/ProtectCatWindow");
        ASSERT_TRUE(window);
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::ProtectCatVo>(
            Varnik::ClientModel::ProtectCatVo::Empty());
        world.RunFor(0.5);
        auto protect = window->GetComponent<ProtectCatWindowComponent>();
        ASSERT_TRUE(protect && protect->Owner()->ActiveInHierarchy());
        ASSERT_TRUE(Click(protect->SetDefendButton));

        // The doors close on the game scene; its board starts the set-up and
        // hands the dialog its record, which starts the editing.
        ASSERT_TRUE(world.WaitFor([&] {
            auto setup = world.engine->FindObjectOfType<Varnik::Views::DefenseSetupComponent>();
            return setup && Dialog() &&
                   Dialog()->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp();
        }, std::chrono::seconds(30))) << "the set-up dialog did not open over the board";
        EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "Varnik");
        setup = world.engine->FindObjectOfType<Varnik::Views::DefenseSetupComponent>();
        dialog = Dialog();
        ASSERT_TRUE(Session());
        {
            Varnik::Game::MatchScope scope(Session()->Context());
            const auto mode = Varnik::Game::CurrentMatch::Mode();
            ASSERT_TRUE(mode && mode->IsDefenseSetup());
            EXPECT_EQ(mode->PlayingLevelKey().str(), BandLevel);
        }
        // The band offers a second level from now on.
        BattleConfig::Default()->RankConfigs[0]->AddLevel(String("Level_1_3"));
        dialog->UpdateLevels();
    }

    std::shared_ptr<DefenseSetupDialog> Dialog() const {
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive() && root->NameText() == "DefenseSetupCanvas")
                if (auto object = root->Find("DefenseSetupDialog")) return object->GetComponent<DefenseSetupDialog>();
        return nullptr;
    }
    Varnik::Game::GameSession* Session() const { return Varnik::App::Testing::OpenSession(); }
    // The first band's second level and the fourth tower option, restarted on.
    void RestartOnSecondLevel() {
        auto rank = dialog->RankLevelDropDown.Lock();
        auto level = dialog->LevelDropDown.Lock();
        auto towers = dialog->TowerCountDropDown.Lock();
        ASSERT_TRUE(rank && level && towers);
        ASSERT_EQ(rank->Value(), 0);
        ASSERT_EQ(level->Options.size(), 2u);
        level->SetValue(1);
        towers->SetValue(3);
        ASSERT_TRUE(Click(dialog->CreateLevelButton));
        world.Step(5);
    }
    // Presses the pointer on one cell of the board and moves it onto another.
    ::testing::AssertionResult Drag(Varnik::Game::Int2 from, Varnik::Game::Int2 to) {
        const auto start = Varnik::App::Testing::CellScreenPoint(from.U, from.V);
        const auto end = Varnik::App::Testing::CellScreenPoint(to.U, to.V);
        if (!start || !end) return ::testing::AssertionFailure() << "the board's cells have no screen place";
        auto& input = world.engine->GetInput();
        input.FeedPointerPosition(Platform::Vector2(start->x, start->y));
        input.FeedPointerDown();
        world.Step();
        input.FeedPointerPosition(Platform::Vector2(end->x, end->y));
        world.Step();
        input.FeedPointerUp();
        world.Step(3);
        return ::testing::AssertionSuccess();
    }
    static bool Click(const Platform::Handle<Platform::Button>& handle) {
        auto button = handle.Lock();
        return button && button->Click();
    }

    static constexpr const char* BandLevel = "Battle_1_1";

    LoggedInWorld world;
    std::mutex lock;
    std::vector<std::shared_ptr<PlayerDefenseInfo>> saved;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::OkDialogVo>> oks;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::YesNoDialogVo>> questions;
    std::shared_ptr<Varnik::Views::DefenseSetupComponent> setup;
    std::shared_ptr<DefenseSetupDialog> dialog;
};

TEST_F(DefenseSetupRoad, ADraggedTowerIsSavedAndLeavingAsksThenGoesHome) {
    // Unchanged, saving sends nothing.
    ASSERT_TRUE(Click(dialog->SetupDefendButton));
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("SetupDefenseTower").empty(); }));
    // The level's towers are the pieces to edit; the first one, dragged onto
    // the empty corner cell beside it, stands there.
    const auto before = setup->GetEditablePieces();
    ASSERT_FALSE(before.empty()) << "the band's level has no towers to edit";
    Varnik::Game::TazenPiece* tower = before.front();
    EXPECT_EQ(tower->U(), 1);
    EXPECT_EQ(tower->V(), 0);
    ASSERT_TRUE(Drag({1, 0}, {0, 0}));
    EXPECT_EQ(tower->U(), 0);
    EXPECT_EQ(tower->V(), 0);
    ASSERT_TRUE(setup->IsDirty());
    ASSERT_TRUE(dialog->IsDirty());
    ASSERT_TRUE(Click(dialog->SetupDefendButton));
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_EQ(world.gameServer.ChannelsOf("SetupDefenseTower"), std::vector<int32_t>{1});
    EXPECT_EQ(oks->Shown[0]->Message, String("OK"));
    {
        std::lock_guard<std::mutex> g(lock);
        ASSERT_EQ(saved.size(), 1u);
        const auto& defense = *saved[0];
        const auto& pieces = setup->GetEditablePieces();
        ASSERT_EQ(defense.Towers.size(), pieces.size());
        ASSERT_EQ(pieces.size(), before.size());
        EXPECT_EQ(defense.Towers[0]->TowerKey, tower->TypeId());
        EXPECT_EQ(defense.Towers[0]->U, 0) << "the dragged tower is sent on its new cell";
        EXPECT_EQ(defense.Towers[0]->V, 0);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(defense.Towers[i]->TowerKey, pieces[i]->TypeId()) << i;
            EXPECT_EQ(defense.Towers[i]->U, pieces[i]->U()) << i;
            EXPECT_EQ(defense.Towers[i]->V, pieces[i]->V()) << i;
            EXPECT_FALSE(defense.Towers[i]->IsAttackerTower) << i;
        }
        EXPECT_TRUE(defense.TowerModified);
        EXPECT_EQ(defense.TowerModified, setup->IsDirty());
        EXPECT_EQ(defense.TowerCount, setup->TowerCount());
        Varnik::Game::MatchScope scope(Session()->Context());
        EXPECT_EQ(defense.Level, Varnik::Game::CurrentMatch::Mode()->PlayingLevelKey());
        const PlayerDefenseInfo fresh;
        EXPECT_EQ(defense.LevelVersion, fresh.LevelVersion);
        EXPECT_EQ(defense.Score, fresh.Score);
        EXPECT_EQ(defense.TowerIncrement, 0);
        EXPECT_TRUE(defense.Pets.empty());
        EXPECT_EQ(defense.CardDeck, nullptr);
    }
    EXPECT_TRUE(dialog->IsDirty()) << "saving keeps the dialog dirty";

    // Leaving asks first; Yes closes the doors on the main scene's home page.
    ASSERT_TRUE(Click(dialog->ExitButton));
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_EQ(questions->Shown[0]->Message, String(Varnik::Data::ClientText::DefenseSetup_Diag_CancelEdit()));
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "Varnik") << "nothing leaves before the answer";
    ASSERT_TRUE(questions->Shown[0]->OnYes);
    questions->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] {
        if (world.engine->Scenes().ActiveSceneName() != "MainUI") return false;
        auto root = world.engine->FindObjectOfType<Gui_MainUIBehavior>();
        return root && root->CurrentPage() == Varnik::Functions::PageId::Home;
    }, std::chrono::seconds(30))) << "the main scene did not come back on its home page";
    EXPECT_EQ(world.gameServer.ChannelsOf("SetupDefenseTower").size(), 1u) << "leaving sends nothing";
}

TEST_F(DefenseSetupRoad, ALevelChosenInTheDropDownsRestartsTheBoardOnItWithItsTowerCount) {
    Varnik::Game::GameSession* session = Session();
    const int32_t drawnTowers = setup->TowerCount();
    RestartOnSecondLevel();
    ASSERT_FALSE(HasFatalFailure());
    const String chosen("Level_1_3");
    ASSERT_EQ(Session(), session) << "the match restarts in place";
    Varnik::Game::MatchScope scope(session->Context());
    const auto mode = Varnik::Game::CurrentMatch::Mode();
    ASSERT_TRUE(mode && mode->IsDefenseSetup());
    EXPECT_EQ(mode->PlayingLevelKey().str(), chosen.str());
    EXPECT_EQ(mode->DefenseTowerCount(), 40);
    ASSERT_TRUE(session->Board().PlayingLevel());
    EXPECT_EQ(session->Board().PlayingLevel()->Key.str(), chosen.str()) << "the board plays the chosen level";
    // The editing starts again on the restarted board, its towers raised
    // towards the count (as many as the level's cells allow).
    EXPECT_GT(setup->TowerCount(), 0);
    EXPECT_LE(setup->TowerCount(), 40);
    EXPECT_NE(setup->TowerCount(), drawnTowers);
}

}  // namespace
