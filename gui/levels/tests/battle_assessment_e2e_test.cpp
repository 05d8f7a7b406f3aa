// A battle played from its assessment to its report in the screen test kit's
// logged-in world, in the whole game scene at 1/60 s: the sample's
// Battle_1_1 with the inputs of board_battle_won.json, started by the
// assessment's Start where the scenario starts it, the attack deck switched
// in the dialog on the way, and the game file of the run verified by the
// board simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/MatchProbe.h"
#include "client/ClientGameDataCache.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/MatchCommands.h"
#include "game/board/ScriptCommands.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/testing/SimVerify.h"
#include "game/skills/TazenPetList.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/tests/WinWindowWorld.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "protocol/BattleMessages.h"

namespace {

using namespace VarnikLevelsTest;
using Varnik::Model::CardDeckTypes;
using Varnik::Model::PlayerSides;
namespace P = Varnik::Protocol;

constexpr float Frame = 1.0f / 60.0f;
const std::string BattleLevel = "Battle_1_1";
const std::string BattleScenario = "board_battle_won.json";

// The scenario's battle as the player's: its opponent is the match, and the
// player's pets are those of the selected attack deck, as a challenge's are.
class PlayerBattleMode final : public Varnik::GameModes::GameModeDebug {
public:
    explicit PlayerBattleMode(const Varnik::GameModes::LevelTestSettings* test)
        : GameModeDebug(test), _match(std::make_shared<Varnik::Model::BattleMatchInfo>()) {
        _match->Level = Tessil::String(BattleLevel);
        _match->PlayerName = Tessil::String("System");
    }
    bool IsDebuging() const override { return false; }
    int32_t LevelNumber() const override { return 1; }
    std::shared_ptr<Varnik::Model::BattleMatchInfo> BattleMatch() const override { return _match; }
    Varnik::GameModes::PetList GetPets(PlayerSides side) const override {
        const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
        if (side == PlayerSides::MySide && cache && cache->Data())
            return cache->GetSelectedPets(cache->Data()->SelectedAttackCardDeck);
        return GameModeDebug::GetPets(side);
    }

private:
    std::shared_ptr<Varnik::Model::BattleMatchInfo> _match;
};

std::shared_ptr<Varnik::Model::PlayerPetItem> Pet(const char* key) {
    auto pet = std::make_shared<Varnik::Model::PlayerPetItem>();
    pet->Pet = Tessil::String(key);
    pet->Level = 1;
    pet->CardNum = 1;
    pet->Version = 1;
    return pet;
}

std::shared_ptr<Varnik::Model::PlayerCardDeck> Deck(std::vector<const char*> keys) {
    auto deck = std::make_shared<Varnik::Model::PlayerCardDeck>();
    for (const char* k : keys) deck->Cards.push_back(Tessil::String(k));
    return deck;
}

std::vector<std::string> Keys(const std::vector<Tessil::String>& keys) {
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back(k.str());
    return out;
}

class BattleFromTheAssessment : public WinWindowWorld {
protected:
    // The player holds the scenario's two pets in deck A, the turtle and the
    // hawk in deck B; the support module answers the deck changes.
    void SetUp() override {
        world.withSupport = true;
        world.controllerModule = [this](Varnik::App::Host& h) {
            controller = h.Add<VarnikScripts::GuiComponent::ControllerSubSystem>();
        };
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->Vitality = 100;
        player->Gold = 1000;
        player->CharacterLevel = 1;
        player->Pets = {Pet("Pet.Hawk"), Pet("Pet.Mole"), Pet("Pet.Turtle")};
        player->CardDecks = {Deck({"Pet.Hawk", "Pet.Mole"}), Deck({"Pet.Turtle", "Pet.Hawk"})};
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        StoreWindowTexts();
        keep.push_back(Varnik::Client::Rexes::CloseDoorToMainScene().AddActionListener(
            [this](Varnik::Functions::PageId page) { wentHome.push_back(page); }));
        chests = world.KeepRecords<Varnik::ClientModel::ChestGetVo>();
        dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
        world.gameServer.Reply<P::StartBattle, P::StartBattleResult>(
            std::function<std::shared_ptr<P::StartBattleResult>(const P::StartBattle&)>([this](const P::StartBattle& r) {
                started.Add(r);
                return std::make_shared<P::StartBattleResult>();
            }));
        world.gameServer.Reply<P::FinishBattle, P::FinishBattleResult>(
            std::function<std::shared_ptr<P::FinishBattleResult>(const P::FinishBattle& r)>(
                [this](const P::FinishBattle& r) {
                    finished.Add(r);
                    return std::make_shared<P::FinishBattleResult>();
                }));
    }

    // The scene plays the scenario's inputs, its start among them.
    void PlayBattle() {
        Varnik::Client::Rexes::ApplicationStarted().Value(true);
        Varnik::Views::SceneRunOptions o;
        o.Level = BattleLevel;
        o.Seed = 7;
        o.Dt = Frame;
        o.EndWhenInputsUsed = false;
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + BattleScenario);
        // The player's mode plays it, not the scenario's scripted battle.
        o.Setup.ModeOptions.erase("battleMatch");
        for (const auto& in : o.Setup.Inputs)
            if (in.Kind == "startBattle" && startAt == 0) startAt = in.At;
        ASSERT_GT(startAt, 0.0);
        test = Varnik::Game::LevelTestFromScenario(o.Setup, Tessil::String(BattleLevel));
        Varnik::Game::GamePlays::SetLevel(std::make_shared<PlayerBattleMode>(&test));
        VarnikScripts::GuiComponent::AddMatchWindowsLayer(o);
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(*world.engine);
        runner->Start(std::move(o));
    }
    bool StepFrames(const std::function<bool()>& done, int frames = 20000) {
        // The frames bound the wait; ten minutes stop a frame that hangs
        // (a sanitizer's frame is twenty times a normal build's).
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        for (int i = 0; i < frames && std::chrono::steady_clock::now() < end; ++i) {
            if (done()) return true;
            runner->Step(Frame);
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Every frame of the run at the run's own dt, as its game file says.
    void FramesAt(int n) {
        for (int i = 0; i < n; ++i) runner->Step(Frame);
    }
    // The button's click as the pointer gives it (none while it is shut),
    // without frames of another length in between.
    bool Click(const std::shared_ptr<Platform::SceneObject>& root, const char* path) {
        auto obj = root ? root->Find(path) : nullptr;
        auto button = obj ? obj->GetComponent<Platform::Button>() : nullptr;
        return button && button->Click();
    }
    Varnik::Game::TazenBoard& Board() { return runner->Session().Board(); }
    std::vector<std::string> MyPets() {
        std::vector<std::string> keys;
        if (Varnik::Game::TazenPetList* row = Board().MyPetList())
            for (const auto& pet : row->AllPets()) keys.push_back(pet->PetKey().str());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::shared_ptr<VarnikScripts::GuiComponent::BattleAssessmentDialog> Dialog() const {
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                if (auto d = root->GetComponentInChildren<VarnikScripts::GuiComponent::BattleAssessmentDialog>(true))
                    return d;
        return nullptr;
    }
    Varnik::Game::GameFile PlayedGame() {
        const auto& r = runner->GetResult();
        Varnik::Game::GameFile f;
        f.Level = BattleLevel;
        f.Seed = 7;
        f.Dt = Frame;
        f.FixedStep = Frame;
        f.ExInfoEnabled = Varnik::Game::TazenBoard::RecorderExInfoEnabled;
        f.ContentDigest = Varnik::Game::ContentDigest(Content);
        f.Scenario = Varnik::Game::RecordedScenario(Content + "/scenarios/" + BattleScenario, "board", runner->Applied());
        f.Record = r.Record;
        f.Summary.Outcome = r.Outcome == Varnik::Game::GameOutcome::Win ? "win" : "lose";
        f.Summary.Fields = Varnik::Game::DumpFields(r.Dump);
        f.Summary.Digest = Varnik::Game::Fnv1a64(r.Dump);
        return f;
    }

    double startAt = 0;
    Seen<P::StartBattle> started;
    Seen<P::FinishBattle> finished;
};

TEST_F(BattleFromTheAssessment, StartAtTheScenariosFrameThenOneFinishBattleAndTheGameVerifies) {
    PlayBattle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepFrames([&] { return runner->Board() && runner->Session().IsOpen(); }));
    auto dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(StepFrames([&] {
        return Board().ActionState() == Varnik::Game::BoardActionStates::BattleAssessment && dialog->Match();
    })) << "the battle waits in its assessment with the dialog open";
    EXPECT_EQ(MyPets(), (std::vector<std::string>{"Pet.Hawk", "Pet.Mole"}));

    // Deck B by its toggle, then back to A: the board's row follows through
    // posted calls.
    auto toggleB = dialog->Owner()->Find("AttackB")->GetComponent<Platform::Toggle>();
    ASSERT_TRUE(toggleB);
    toggleB->SetIsOn(true);
    ASSERT_TRUE(StepFrames([&] { return MyPets() == std::vector<std::string>{"Pet.Hawk", "Pet.Turtle"}; }, 30))
        << testing::PrintToString(MyPets());
    dialog->Gui_ChangeAttack(CardDeckTypes::AttackB);  // the deck selected: refused, nothing posted
    dialog->Gui_ChangeAttack(CardDeckTypes::AttackA);
    ASSERT_TRUE(StepFrames([&] { return MyPets() == std::vector<std::string>{"Pet.Hawk", "Pet.Mole"}; }, 30));

    // Start pressed in the frame the scenario starts the battle in; a second
    // tap sends nothing.
    ASSERT_TRUE(StepFrames([&] { return runner->Session().TimeExact() + Frame >= startAt; }));
    ASSERT_EQ(Board().ActionState(), Varnik::Game::BoardActionStates::BattleAssessment);
    ASSERT_TRUE(dialog->ButtonsEnabled());
    const auto brief = Board().GetBattleBrief();
    ASSERT_TRUE(Click(dialog->OwnerShared(), "BattleButton"));
    dialog->Gui_StartBattle();
    EXPECT_FALSE(dialog->ButtonsEnabled());
    ASSERT_TRUE(StepFrames([&] { return !started.All().empty(); }));
    FramesAt(30);
    ASSERT_EQ(started.All().size(), 1u);
    EXPECT_EQ(Requests("StartBattle"), 1);
    const auto& start = *started.All()[0];
    EXPECT_EQ(start.CardDeck, CardDeckTypes::AttackA);
    EXPECT_FALSE(start.ConsumeDiamond);
    ASSERT_TRUE(start.Brief);
    EXPECT_TRUE(Tessil::ObjectType::ObjectEquals(Tessil::Value(start.Brief), Tessil::Value(brief)))
        << "the brief is the board's";

    // The win: one report with both rows' pets and the mode's towers.
    ASSERT_TRUE(StepFrames([&] { return finished.All().size() == 1; })) << runner->GetResult().Failure;
    FramesAt(30);
    EXPECT_EQ(Requests("FinishBattle"), 1);
    EXPECT_EQ(Requests("FinishLevel"), 0);
    const auto& info = *finished.All()[0]->Info;
    EXPECT_EQ(info.LevelKey.str(), BattleLevel);
    EXPECT_TRUE(info.TargetCleared);
    std::vector<std::string> onBoard, defeated, defenderOnBoard, defenderDefeated;
    for (PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        Varnik::Game::TazenPetList* row = Board().GetPetList(side);
        ASSERT_TRUE(row);
        auto& board = side == PlayerSides::MySide ? onBoard : defenderOnBoard;
        auto& gone = side == PlayerSides::MySide ? defeated : defenderDefeated;
        for (const auto& pet : row->InBoardPets()) board.push_back(pet->PetKey().str());
        gone = Keys(row->GetDefeatedPetKeys());
    }
    EXPECT_EQ(Keys(info.OnStageAttackPets), onBoard);
    EXPECT_EQ(Keys(info.DefeatedAttackPets), defeated);
    EXPECT_EQ(Keys(info.OnStageDefendPets), defenderOnBoard);
    EXPECT_EQ(Keys(info.DefeatedDefendPets), defenderDefeated);
    EXPECT_FALSE(defenderDefeated.empty() && defenderOnBoard.empty());
    EXPECT_EQ(info.Towers.size(), Varnik::Game::CurrentMatch::Mode()->DefenseTowers().size());

    // The run's game file, the deck calls and the dialog's start among its
    // inputs, verifies in the simulator.
    runner->Stop("test");
    int reloads = 0, starts = 0;
    for (const auto& in : runner->Applied()) {
        reloads += in.Script && in.Script->Function == "ReloadMySkills";
        starts += in.Kind == "startBattle";
    }
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(starts, 2) << "the scenario's start and the one the dialog's answer posted";
    const auto verdict = Varnik::Game::Testing::VerifyWithSim(VARNIK_BOARD_SIM, Content, PlayedGame(), "battle_assessment");
    EXPECT_EQ(verdict.Code, 0) << verdict.Report;
    EXPECT_NE(verdict.Report.find(": Match digest"), std::string::npos) << verdict.Report;
}

}  // namespace

namespace {

// A battle whose pet cards cannot be made ends with that error at once
// instead of waiting in its first state.
TEST_F(BattleFromTheAssessment, ABoardThatCannotMakeItsPetCardsEndsItsMatchWithTheError) {
    world.engine->Templates().Register("ItemPrefabs/PetCard", [](Platform::Engine&) -> std::shared_ptr<Platform::SceneObject> {
        throw Tessil::InvalidOperationException("no pet card today");
    });
    PlayBattle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepFrames([&] { return runner->Finished(); }, 600)) << "the board waits for ever";
    const auto& result = runner->GetResult();
    EXPECT_EQ(result.Code, Varnik::Game::RunExitFrameException);
    EXPECT_NE(result.Failure.find("ItemPrefabs/PetCard"), std::string::npos) << result.Failure;
    EXPECT_NE(result.Failure.find("state None"), std::string::npos) << result.Failure;
    EXPECT_EQ(Requests("StartBattle"), 0);
}

}  // namespace
