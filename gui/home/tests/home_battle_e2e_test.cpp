// A battle from the home page in the kit's boot world: the challenge button
// pressed through the pointer asks the loopback game server for an opponent,
// which pushes a match on Battle_1_1 (seed 7) and its play window ahead of
// its reply; the doors load the game scene on that match as a challenge, and
// the assessment's button, once it takes taps, starts the battle on the
// server.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/EconomyService.h"
#include "app/testing/BootWorld.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/views/scene/BoardComponent.h"
#include "gui/home/Gui_PageHomeBehavior.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/Gui_HeaderBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::BootWorld;
using Varnik::Client::Rexes;
using namespace VarnikScripts::GuiComponent;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;

constexpr const char* BattleLevel = "Battle_1_1";
constexpr int32_t Seed = 7;
constexpr int32_t WinGold = 50, BattleVitality = 5;
constexpr int32_t StartGold = 500, StartVitality = 30;
constexpr double PlayMinutes = 10;

std::shared_ptr<M::PlayerPetItem> Pet(const char* key) {
    auto pet = std::make_shared<M::PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = 1;
    pet->CardNum = 1;
    pet->Version = 1;
    return pet;
}

// The local server's system opponent.
std::shared_ptr<M::BattleMatchInfo> SystemMatch() {
    auto match = std::make_shared<M::BattleMatchInfo>();
    match->BattleType = M::BattleTypes::Challenge;
    match->PlayerId = 0;
    match->PlayerName = String("0");
    match->PlayerCharLevel = 1;
    match->PlayerPets = {Pet("Pet.Turtle")};
    match->Level = String(BattleLevel);
    match->Seed = Seed;
    match->Score = 1000;
    match->Gold = WinGold;
    return match;
}

std::shared_ptr<P::CurrencyUpdateNotify> Currency(M::CurrencyTypes type, int32_t value, int32_t increment) {
    auto notify = std::make_shared<P::CurrencyUpdateNotify>();
    notify->CurrencyType = type;
    notify->Value = value;
    notify->Increment = increment;
    return notify;
}

class HomeBattleRoad : public ::testing::Test, protected BootWorld {
protected:
    void SetUp() override {
        auto player = gameServer.NewRecord();
        player->PlayerName = String("Cook");
        player->CharacterLevel = 3;
        player->Gold = StartGold;
        player->Vitality = StartVitality;
        player->Pets = {Pet("Pet.Hawk"), Pet("Pet.Mole")};
        auto deck = std::make_shared<M::PlayerCardDeck>();
        deck->Cards = {String("Pet.Hawk"), String("Pet.Mole")};
        player->CardDecks = {deck};
        // One stored hotpot and a free slot: the storage is not full.
        auto stored = std::make_shared<M::HotpotSlotItem>();
        stored->State = M::HotpotSlotStates::HasHotpot;
        stored->Hotpot = String("Hotpot.Card");
        stored->Duration = 1800;
        player->HotpotSlots = {stored, std::make_shared<M::HotpotSlotItem>()};
        gameServer.Record(player);
        Serve();
    }
    void TearDown() override { Varnik::Game::GamePlays::UnsetLevel(); }

    // The game server's battle road, as the local server plays it: pushes
    // ahead of each reply, on the socket threads.
    void Serve() {
        gameServer.Reply<P::VitalityRecover, P::VitalityRecoverResult>([this](const P::VitalityRecover&) {
            auto result = std::make_shared<P::VitalityRecoverResult>();
            result->Success = true;
            result->RecoverTime = Tessil::DateTime(gameServer.ServerTicks.load(), Tessil::DateTimeKind::Utc);
            return result;
        });
        gameServer.Reply<P::DailyResetTime, P::DailyResetTimeResult>([this](const P::DailyResetTime&) {
            auto result = std::make_shared<P::DailyResetTimeResult>();
            result->Success = true;
            result->Time = Tessil::DateTime(gameServer.ServerTicks.load(), Tessil::DateTimeKind::Utc).AddDays(1);
            return result;
        });
        gameServer.Reply<P::RefreshBattle, P::RefreshBattleResult>([this](const P::RefreshBattle& r) {
            {
                std::lock_guard<std::mutex> g(lock);
                refreshes.push_back(r);
            }
            auto notify = std::make_shared<P::RefreshBattleNotify>();
            notify->Match = SystemMatch();
            gameServer.PushAll(Tessil::Value(notify));
            // The match's play window: the assessment leaves the scene once it has run out.
            auto playing = std::make_shared<P::LevelPlayingStateNotify>();
            playing->CurrentLevel = String(BattleLevel);
            playing->StartTime = Tessil::DateTime(gameServer.ServerTicks.load(), Tessil::DateTimeKind::Utc);
            playing->PlayingEndTime = playing->StartTime + Tessil::TimeSpan::FromMinutes(PlayMinutes);
            gameServer.PushAll(Tessil::Value(playing));
            return std::make_shared<P::RefreshBattleResult>();
        });
        gameServer.Reply<P::StartBattle, P::StartBattleResult>([this](const P::StartBattle& r) {
            {
                std::lock_guard<std::mutex> g(lock);
                starts.push_back(r);
            }
            gameServer.PushAll(Tessil::Value(Currency(M::CurrencyTypes::Vitality, StartVitality - BattleVitality,
                                                      -BattleVitality)));
            auto result = std::make_shared<P::StartBattleResult>();
            result->ConsumeVitality = BattleVitality;
            return result;
        });
    }

    bool InScene(const std::string& name) const { return engine->Scenes().ActiveSceneName() == name; }
    int Heard(const std::string& event) {
        return LinesContaining(Platform::LogType::Log, "ClientGlobalController GuiTypes.ktype|" + event);
    }
    std::shared_ptr<DoorComponent> Doors() const {
        auto doors = engine->Find("MainUI/Canvas/SceneDoors/Doors");
        return doors ? doors->GetComponent<DoorComponent>() : nullptr;
    }
    bool DoorsOpen(int entered) {
        auto doors = Doors();
        return Heard("MainUIEntered") >= entered && doors && !doors->IsMoving();
    }
    template <class T>
    std::shared_ptr<T> InWorld() const {
        for (const auto& root : engine->RootObjects())
            if (root && root->IsAlive())
                if (auto found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    std::string GoldShown() const {
        auto header = engine->Find("MainUI/Canvas/Header");
        auto behavior = header ? header->GetComponent<Gui_HeaderBehavior>() : nullptr;
        auto bar = behavior ? behavior->GoldBar.Lock() : nullptr;
        auto text = bar ? bar->PercentTxt.Lock() : nullptr;
        return text ? text->Content : std::string("(none)");
    }
    Varnik::Game::GameSession* Session() const {
        auto board = engine->FindObjectOfType<Varnik::Views::BoardComponent>();
        return board ? board->OpenSession() : nullptr;
    }
    int Requests(const std::string& type) { return gameServer.Count(type + " on channel 1"); }
    std::size_t DialogsShown() {
        return mapper.Of<Varnik::ClientModel::OkDialogVo>().size() + mapper.Of<Varnik::ClientModel::YesNoDialogVo>().size() +
               dialogs->Shown.size();
    }

    std::mutex lock;
    std::vector<P::RefreshBattle> refreshes;
    std::vector<P::StartBattle> starts;
};

TEST_F(HomeBattleRoad, TheChallengeButtonStartsTheServersMatchInTheGameScene) {
    Start();
    engine->Scenes().LoadScene("GameBegin");
    Step(3);
    ASSERT_TRUE(WaitFor([&] { return InScene("MainUI"); })) << "the boot did not reach the main scene";
    ASSERT_TRUE(WaitFor([&] { return DoorsOpen(1); })) << "the doors did not open";
    // The boot world makes no support module: its economy service is offered here.
    keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::IEconomyService>(
        std::static_pointer_cast<Varnik::App::IEconomyService>(std::make_shared<Varnik::App::EconomyService>())));
    // The login's notice, closed.
    auto okDialog = engine->Find("MainUI/OkDialogCanvas/OkDialog");
    ASSERT_TRUE(okDialog);
    if (WaitFor([&] { return okDialog->ActiveInHierarchy(); }, std::chrono::seconds(2))) {
        RunFor(0.5);
        ASSERT_TRUE(Press("MainUI/OkDialogCanvas/OkDialog/OkButton"));
        ASSERT_TRUE(WaitFor([&] { return !okDialog->ActiveInHierarchy(); }));
    }
    auto home = InWorld<Gui_PageHomeBehavior>();
    ASSERT_TRUE(home && home->IsStarted());
    EXPECT_TRUE(WaitFor([&] { return GoldShown() == std::to_string(StartGold); })) << GoldShown();

    // 1. The challenge: one request on channel 1, no dialog, then the game scene on the pushed match.
    const std::size_t dialogsBefore = DialogsShown();
    ASSERT_TRUE(Press("ChallengeBtn"));
    ASSERT_TRUE(WaitFor([&] { return InScene("Varnik") && Session() && Session()->IsOpen(); }, std::chrono::seconds(30)))
        << ::testing::PrintToString(gameServer.Log());
    EXPECT_EQ(gameServer.ChannelsOf("RefreshBattle"), std::vector<int32_t>{1});
    {
        std::lock_guard<std::mutex> g(lock);
        ASSERT_EQ(refreshes.size(), 1u);
        EXPECT_FALSE(refreshes[0].ConsumeDiamond);
    }
    EXPECT_EQ(DialogsShown(), dialogsBefore);
    const auto cached = Varnik::Client::VarnikClientGlobal::DataCache()->Data()->CurrentBattleMatch;
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Level.str(), BattleLevel);
    EXPECT_EQ(cached->Seed, Seed);
    {
        Varnik::Game::MatchScope scope(Session()->Context());
        auto mode = std::dynamic_pointer_cast<Varnik::GameModes::GameModeChallenge>(Varnik::Game::CurrentMatch::Mode());
        ASSERT_TRUE(mode) << "played as a challenge";
        EXPECT_EQ(mode->BattleMatch(), cached);
    }

    // 2. The assessment's button, after a second, starts the battle.
    std::shared_ptr<BattleAssessmentDialog> assessment;
    ASSERT_TRUE(WaitFor([&] {
        assessment = InWorld<BattleAssessmentDialog>();
        return assessment && assessment->Match() &&
               Session()->Board().ActionState() == Varnik::Game::BoardActionStates::BattleAssessment;
    })) << "the battle does not wait in its assessment";
    EXPECT_FALSE(assessment->ButtonsEnabled()) << "the buttons wait a second";
    RunFor(1.0);
    ASSERT_TRUE(assessment->ButtonsEnabled());
    auto battleButton = assessment->Owner()->Find("BattleButton");
    ASSERT_TRUE(battleButton);
    ASSERT_TRUE(WaitFor([&] { return battleButton->ActiveInHierarchy(); })) << "the assessment is not shown";
    ASSERT_TRUE(Press(Varnik::App::Testing::PathOf(*battleButton)));
    ASSERT_TRUE(WaitFor([&] { return Requests("StartBattle") == 1; }));
    {
        std::lock_guard<std::mutex> g(lock);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_FALSE(starts[0].ConsumeDiamond);
    }
    ASSERT_TRUE(WaitFor([&] {
        return Session() && Session()->Board().ActionState() != Varnik::Game::BoardActionStates::BattleAssessment;
    })) << "the start's answer did not start the battle";

    // The server's vitality push reached the cache.
    EXPECT_TRUE(WaitFor([&] {
        return Varnik::Client::VarnikClientGlobal::DataCache()->Data()->Vitality == StartVitality - BattleVitality;
    }));
    EXPECT_EQ(Requests("CancelBattle"), 0);
    EXPECT_TRUE(InScene("Varnik"));
}

}  // namespace
