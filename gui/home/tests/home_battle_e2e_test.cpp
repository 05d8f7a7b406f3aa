// A battle from the home page in the kit's boot world: the challenge button
// pressed through the pointer asks the loopback game server for an opponent,
// which pushes a match on Battle_1_1 and its play window ahead of
// its reply; the doors load the game scene on that match as a challenge, and
// the assessment's button, once it takes taps, starts the battle on the
// server. The whole road then plays the sample's won battle through the
// pointer, reports it once, goes back through the win window and the chest
// to Home, where the server's gold shows and the reward flies from the ship;
// the report's record, watched as a battle notice, scores what it reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/EconomyService.h"
#include "app/testing/BootLoginServer.h"
#include "app/testing/BootWorld.h"
#include "app/testing/MatchProbe.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/IDisposable.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/GameResults.h"
#include "game/board/MatchCommands.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/ScenarioGestures.h"
#include "game/views/scene/SceneMatch.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/Gui_PageHomeBehavior.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/FinishReports.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/Gui_HeaderBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/LevelResults.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::BootWorld;
using Varnik::Client::Rexes;
using Varnik::Game::ScenarioInput;
using Varnik::Views::ScenarioGestures;
using namespace VarnikScripts::GuiComponent;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;

constexpr const char* BattleLevel = "Battle_1_1";
// The scenario runner's seed, and the board's seed its level test draws
// from the runner's unseeded source seeded with it: a challenge's board
// takes its match's seed as it is, so the match carries the drawn one.
constexpr int32_t ScenarioSeed = 7;
int32_t BoardSeed() {
    Tessil::Helpers::PlatformRandom unseeded(static_cast<uint64_t>(ScenarioSeed));
    return unseeded.Next(0, std::numeric_limits<int32_t>::max());
}
const int32_t Seed = BoardSeed();
constexpr int32_t WinGold = 50, BattleVitality = 5;
constexpr int32_t StartGold = 500, StartVitality = 30;
constexpr int32_t WinStar = 1, WinRank = 10;
constexpr double PlayMinutes = 10;
// The sample's won battle: Battle_1_1 on seed 7, the hawk and the mole
// against the turtle, as this player plays it against this match.
const std::string WonScenario = "/scenarios/board_battle_won";
const std::string WinOk = "GuiLayer/WinWindowCanvas/WinWindow/OkButton";
const std::string ChestNext = "ChestWindowCanvas/ChestGetWindow/NextBtn";

// A number of the scenario's checked-in result line ("score", "stepsLeft").
template <class T>
bool ResultNumber(const std::string& expected, const std::string& key, T& out) {
    const auto line = expected.rfind("{\"result\"");
    const auto at = line == std::string::npos ? line : expected.find("\"" + key + "\":", line);
    if (at == std::string::npos) return false;
    const char* first = expected.data() + at + key.size() + 3;
    return std::from_chars(first, expected.data() + expected.size(), out).ec == std::errc();
}

// Lets a subscription go when the test's body ends, however it ends: its
// handler holds the body's locals.
struct Subscribed {
    std::shared_ptr<Tessil::IDisposable> Subscription;
    ~Subscribed() {
        if (Subscription) Subscription->Dispose();
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
    void TearDown() override {
        // The answers below run on the server's threads and read this
        // fixture's members, which go before the world stops its server.
        gameServer.Server().Stop();
        Varnik::Game::GamePlays::UnsetLevel();
    }

    // The game server's battle road, as the local server plays it: pushes
    // ahead of each reply, on the socket threads.
    void Serve() {
        gameServer.AnswerDailyClock();
        gameServer.Reply<P::RefreshBattle, P::RefreshBattleResult>([this](const P::RefreshBattle&) {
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
        gameServer.Reply<P::StartBattle, P::StartBattleResult>([this](const P::StartBattle&) {
            gameServer.PushAll(Tessil::Value(Currency(M::CurrencyTypes::Vitality, StartVitality - BattleVitality,
                                                      -BattleVitality)));
            auto result = std::make_shared<P::StartBattleResult>();
            result->ConsumeVitality = BattleVitality;
            return result;
        });
        // A won battle pays as the local server pays it: the new balances
        // first, then the reward the win window opens as a chest.
        gameServer.Reply<P::FinishBattle, P::FinishBattleResult>([this](const P::FinishBattle& r) {
            auto result = std::make_shared<P::FinishBattleResult>();
            {
                std::lock_guard<std::mutex> g(lock);
                result->GameResVersion = resourceVersion;
            }
            if (!r.Info || r.Info->Cancelled || !r.Info->TargetCleared) return result;
            gameServer.PushAll(Tessil::Value(Currency(M::CurrencyTypes::Gold, StartGold + WinGold, WinGold)));
            gameServer.PushAll(Tessil::Value(Currency(M::CurrencyTypes::Star, WinStar, WinStar)));
            gameServer.PushAll(Tessil::Value(Currency(M::CurrencyTypes::Rank, WinRank, WinRank)));
            auto reward = std::make_shared<M::RewardInfo>();
            reward->Type = M::RewardTypes::Challenge;
            reward->Gold = WinGold;
            result->BattleReward = reward;
            result->Star = WinStar;
            result->RankMod = WinRank;
            return result;
        });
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
    Varnik::Game::GameSession* Session() const { return Varnik::App::Testing::OpenSession(); }
    int Requests(const std::string& type) { return gameServer.Count(type + " on channel 1"); }
    std::size_t DialogsShown() {
        return mapper.Of<Varnik::ClientModel::OkDialogVo>().size() + mapper.Of<Varnik::ClientModel::YesNoDialogVo>().size() +
               dialogs->Shown.size();
    }

    // Feeds the gestures frame by frame into the engine's input until they
    // are used; the inputs that are no device's are posted as the skill
    // panel's cast button posts them.
    // Within `seconds` of game time.
    bool PlayOut(ScenarioGestures& gestures, double seconds) {
        return RunUntilWithin(
            [&] {
                auto* session = Varnik::App::Testing::OpenSession();
                if (session)
                    gestures.Feed(Varnik::App::Testing::MatchView(), *session, engine->FixedDeltaTime(), engine->TimeScale(),
                                  engine->GetInput(), [session](const ScenarioInput& in, bool device, bool) {
                                      if (!device)
                                          session->Post(Varnik::Game::MatchCommand{"petSkill", {{"slot", in.Values.at("slot")}}});
                                  });
                return gestures.Used();
            },
            seconds);
    }
    std::vector<P::StartBattle> Starts() const { return gameServer.Taken<P::StartBattle>(); }
    std::vector<P::FinishBattle> Finishes() const { return gameServer.Taken<P::FinishBattle>(); }
    bool ActiveObject(const std::string& path) const {
        auto object = engine->Find(path);
        return object && object->ActiveInHierarchy();
    }

    void PlayToTheStart();

    // The login's resource version, which the finish's answer names as the
    // local server's does; read on the server's socket thread.
    std::mutex lock;
    Tessil::String resourceVersion;  // guarded by lock
};

// The road from the boot to the battle's start, checked on the way.
void HomeBattleRoad::PlayToTheStart() {
    Start();
    engine->Scenes().LoadScene("GameBegin");
    Step(3);
    ASSERT_TRUE(WaitFor([&] { return InScene("MainUI"); })) << "the boot did not reach the main scene";
    ASSERT_TRUE(WaitFor([&] { return DoorsOpen(1); })) << "the doors did not open";
    {
        std::lock_guard<std::mutex> g(lock);
        resourceVersion = Rexes::GameResVersion().Value();
    }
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
        const auto refreshes = gameServer.Taken<P::RefreshBattle>();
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
    ASSERT_TRUE(WaitFor([&] { return Requests("StartBattle") == 1 && !Starts().empty(); }));
    {
        const auto starts = Starts();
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

TEST_F(HomeBattleRoad, TheChallengeButtonStartsTheServersMatchInTheGameScene) { PlayToTheStart(); }

TEST_F(HomeBattleRoad, TheWonBattleIsReportedOnceAndTheRoadEndsOnHomeWithTheRewardFlown) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheStart());
    const std::size_t dialogsAtStart = DialogsShown();
    const auto cached = Varnik::Client::VarnikClientGlobal::DataCache()->Data()->CurrentBattleMatch;
    Varnik::Model::CardProfession myProfession{}, defenderProfession{};
    {
        Varnik::Game::MatchScope scope(Session()->Context());
        const auto mode = Varnik::Game::CurrentMatch::Mode();
        myProfession = mode->GetCardDeckProfession(M::PlayerSides::MySide);
        defenderProfession = mode->GetCardDeckProfession(M::PlayerSides::DefenderSide);
    }

    // The scenario's inputs after its start, by the pointer.
    const std::string content = Varnik::App::Testing::SampleContent();
    const auto scenario = Varnik::Views::MakeSceneScenarioReader().ReadFile(content + WonScenario + ".json");
    std::vector<ScenarioInput> inputs;
    for (const auto& in : scenario.Inputs) {
        if (in.Kind == "startBattle") continue;  // the assessment's button started it
        if (!ScenarioGestures::IsDeviceInput(in.Kind)) {
            ASSERT_EQ(in.Kind, "petSkill") << in.Position;
        }
        inputs.push_back(in);
    }
    ASSERT_EQ(inputs.size(), scenario.Inputs.size() - 1);
    ScenarioGestures gestures(inputs);
    // The scenario's last input is taken 54 s into the match.
    ASSERT_TRUE(PlayOut(gestures, 80.0))
        << gestures.TakenCount() << " of " << gestures.Inputs().size() << " inputs taken; "
        << Varnik::Game::MatchStateText(*Session());

    // The battle ends as the scenario's own run ends: won, with its score and steps.
    // The match ends 85 s in and the win window opens (game time), sending
    // its report as it opens; the server's thread takes it in its own time
    // (real time).
    ASSERT_TRUE(RunUntilWithin([&] { return InWorld<VarnikScripts::GuiComponent::WinWindowComponent>() != nullptr; }, 60.0))
        << Varnik::Game::MatchStateText(*Session());
    ASSERT_TRUE(WaitFor([&] { return Requests("FinishBattle") >= 1 && !Finishes().empty(); }, std::chrono::seconds(30)))
        << Varnik::Game::MatchStateText(*Session());
    ASSERT_TRUE(Session());
    const Varnik::Game::TazenBoard& board = Session()->Board();
    EXPECT_EQ(Varnik::Game::MatchOutcome(*Session()), Varnik::Game::GameOutcome::Win);
    const std::string expected = ReadAll(content + WonScenario + ".expected");
    float score = 0;
    int32_t stepsLeft = 0;
    ASSERT_TRUE(ResultNumber(expected, "score", score) && ResultNumber(expected, "stepsLeft", stepsLeft));
    EXPECT_EQ(board.Score(), score);
    EXPECT_EQ(board.StepRest(), stepsLeft);

    // One report on channel 1, the target cleared, nothing cancelled.
    EXPECT_EQ(gameServer.ChannelsOf("FinishBattle"), std::vector<int32_t>{1});
    const auto finished = Finishes();
    ASSERT_EQ(finished.size(), 1u);
    const auto info = finished[0].Info;
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->TargetCleared);
    EXPECT_FALSE(info->Cancelled);
    EXPECT_EQ(info->LevelKey.str(), BattleLevel);
    EXPECT_EQ(info->Score, VarnikScripts::GuiComponent::FinishReports::FinalScore(Varnik::Views::ReadOutcome(*Session(), {}).Tally));
    EXPECT_EQ(info->StepRest, board.StepRest());
    ASSERT_TRUE(info->Record) << "the report carries the battle's record";

    // Back: the win window's OK opens the reward's chest, whose taps close it.
    std::shared_ptr<VarnikScripts::GuiComponent::WinWindowComponent> win;
    ASSERT_TRUE(WaitFor(
        [&] {
            win = InWorld<VarnikScripts::GuiComponent::WinWindowComponent>();
            return win && win->ButtonsEnabled() && ActiveObject(WinOk);
        },
        std::chrono::seconds(30)))
        << "the win window's OK does not take taps";
    EXPECT_TRUE(WaitFor([&] {
        return Varnik::Client::VarnikClientGlobal::DataCache()->Data()->Gold == StartGold + WinGold;
    })) << "the server's gold did not reach the cache";
    ASSERT_TRUE(Press(WinOk));
    auto chest = InWorld<ChestGetWindowComponent>();
    ASSERT_TRUE(chest);
    ASSERT_TRUE(WaitFor([&] { return chest->Showing(); })) << "no chest after the win window";
    // The win window's close runs while the chest opens: taps wait for it to go.
    auto winPopUp = win->Owner()->GetComponent<Varnik::Views::PopUpWindowComponent>();
    ASSERT_TRUE(winPopUp);
    ASSERT_TRUE(WaitFor([&] { return !winPopUp->IsPoppedUp() && !win->Owner()->ActiveInHierarchy(); }))
        << "the win window stays over the chest";
    int taps = 0;
    while (chest->Showing() && taps < 8) {
        auto next = chest->NextBtn.Lock();
        ASSERT_TRUE(next);
        if (!WaitFor([&] { return !chest->Showing() || (next->Interactable && ActiveObject(ChestNext)); },
                     std::chrono::seconds(10)))
            break;
        // A player's pace: each tap once the chest's last move has played.
        RunFor(1.0);
        if (!chest->Showing()) break;
        ASSERT_TRUE(Press(ChestNext));
        ++taps;
    }
    EXPECT_FALSE(chest->Showing()) << "the chest is still up after " << taps << " taps";
    EXPECT_GE(taps, 1);

    // The main scene on Home; two seconds on, the gold flies from the ship, then the star and the rank.
    std::vector<std::pair<Tessil::DateTime, std::string>> sounds;
    Subscribed listening{Rexes::PlaySound().AddActionListener(
        [&](String name) { sounds.emplace_back(clock->UtcNow(), name.str()); })};
    ASSERT_TRUE(WaitFor([&] { return InScene("MainUI") && DoorsOpen(2); }, std::chrono::seconds(30)))
        << "the doors did not open on the main scene again";
    // The main scene's flights, whose icons are copies of the header's.
    auto flights = InWorld<VarnikScripts::GuiComponent::CurrencyFlyEffectComponent>();
    ASSERT_TRUE(flights) << "the main scene has no currency flights";
    EXPECT_EQ(flights->GoldTarget.Lock(), engine->Find("MainUI/Canvas/Header/GoldIcon"));
    std::size_t iconsSeen = 0;
    // The home page queues its delayed flights as it starts: the start's
    // sound, then each icon lands after its two seconds' wait, half a
    // second's pop and a second's flight. Seconds from that start; -1 for none.
    auto heard = [&](const std::string& name, Tessil::DateTime& at) {
        for (const auto& [when, sound] : sounds)
            if (sound == name) {
                at = when;
                return true;
            }
        return false;
    };
    Tessil::DateTime flightStart;
    ASSERT_TRUE(heard("CurrencyFlyStart", flightStart)) << "the reward's flight did not begin";
    auto first = [&](const std::string& name) {
        Tessil::DateTime at;
        return heard(name, at) ? (at - flightStart).TotalSeconds() : -1.0;
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            iconsSeen = std::max(iconsSeen, flights->Owner()->Children().size());
            return first("Currency_Rank") >= 0;
        },
        std::chrono::seconds(20)))
        << "the rank did not fly; heard " << sounds.size() << " sounds";
    EXPECT_GE(iconsSeen, 5u) << "fifty gold fly as five icons at once";
    EXPECT_GE(first("Currency_Gold"), 2.0 + 1.5) << "the gold waits two seconds";
    EXPECT_LT(first("Currency_Gold"), 2.0 + 1.5 + 0.5);
    EXPECT_GT(first("Currency_Star"), first("Currency_Gold"));
    EXPECT_GT(first("Currency_Rank"), first("Currency_Star"));
    EXPECT_EQ(Rexes::DelayStar().Value(), 0);
    EXPECT_EQ(Rexes::DelayRank().Value(), 0);
    EXPECT_FALSE(Rexes::DelayRewards().Value()) << "the gold's reward was taken";
    EXPECT_EQ(GoldShown(), std::to_string(StartGold + WinGold));
    EXPECT_EQ(Requests("FinishBattle"), 1);
    EXPECT_EQ(Requests("CancelBattle"), 0);
    EXPECT_EQ(DialogsShown(), dialogsAtStart);

    // The report's record watched as a battle notice, as the notice row's
    // replay button plays it: the same score as reported.
    auto replay = std::make_shared<M::PlayerReplayItem>();
    replay->PlayerId = Varnik::App::Testing::BootLoginServer::PlayerId;
    replay->PlayerName = String("Cook");
    replay->PlayerCharLevel = 3;
    replay->PlayerPets = {Pet("Pet.Hawk"), Pet("Pet.Mole")};
    replay->PlayerProfession = myProfession;
    replay->DefenderId = cached->PlayerId;
    replay->DefenderName = cached->PlayerName;
    replay->DefenderCharLevel = cached->PlayerCharLevel;
    replay->DefenderPets = cached->PlayerPets;
    replay->DefenderProfession = defenderProfession;
    replay->Towers = info->Towers;
    replay->TowerCount = info->TowerCount;
    replay->Record = info->Record;
    auto notice = std::make_shared<M::BattleNotifyItem>();
    notice->BattleType = M::BattleNotifyTypes::Attack;
    notice->Level = String(BattleLevel);
    notice->AttackerWin = true;
    notice->Replay = replay;
    Varnik::Game::GamePlays::SetLevelBattleNotify(notice);
    Rexes::CloseDoorToGameScene().Invoke();
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!InScene("Varnik") || !Session() || !Session()->IsOpen()) return false;
            Varnik::Game::MatchScope scope(Session()->Context());
            return std::dynamic_pointer_cast<Varnik::GameModes::GameModeBattleNotify>(
                       Varnik::Game::CurrentMatch::Mode()) != nullptr;
        },
        std::chrono::seconds(30)))
        << "the notice's replay did not open";
    // The replay plays the match's 85 s again.
    ASSERT_TRUE(RunUntilWithin(
        [&] {
            const auto result = Session() ? Session()->Board().GameResult() : Varnik::Game::GameResults::None;
            return result == Varnik::Game::GameResults::Win || result == Varnik::Game::GameResults::Lose;
        },
        120.0))
        << "the replay did not end: " << Varnik::Game::MatchStateText(*Session());
    const Varnik::Game::TazenBoard& replayed = Session()->Board();
    EXPECT_EQ(replayed.GameResult(), Varnik::Game::GameResults::Win);
    EXPECT_EQ(VarnikScripts::GuiComponent::FinishReports::FinalScore(Varnik::Views::ReadOutcome(*Session(), {}).Tally), info->Score);
    EXPECT_EQ(replayed.StepRest(), info->StepRest);
    EXPECT_EQ(Requests("FinishBattle"), 1) << "a watched battle reports nothing";
}

}  // namespace
