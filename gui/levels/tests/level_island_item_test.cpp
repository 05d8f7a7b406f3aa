// A level island of the map, made from the sample's layout and driven as the
// map drives it: its number, stars and icon, the light that a lock puts out,
// the reward tip, and the start road against the kit's game server (the
// condition dialog, the economy's answer, the hotpot warning, StartLevel and
// what its result does, in order).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "config/InfoManagers.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "gui/levels/Gui_LevelIslandItemBehavior.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/quest/ShipPosition.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Tweens.h"
#include "protocol/LevelMessages.h"
#include "protocol/QuestMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::ConsumeState;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;
namespace Vo = Varnik::ClientModel;
using Island = Gui_LevelIslandItemBehavior;

// The economy's answers, given by the test: it keeps each question.
class ScriptedEconomy final : public Tessil::Object, public Varnik::App::IEconomyService {
public:
    // An empty body drops the callback unanswered, so a start that asked for anything but vitality
    // would leave Asked empty and get no further.
    void TestGoldOrDiamond(int32_t, ResultCallback, bool) override {}
    // Parks the callback instead of calling it, which lets a test look at the world between the
    // question and the answer. A second question before an answer replaces the first callback,
    // while Asked keeps both amounts.
    void TestVitalityOrDiamond(int32_t vitality, ResultCallback resultCallback) override {
        Asked.push_back(vitality);
        Pending = std::move(resultCallback);
    }
    void TestRingOrDiamond(int32_t, ResultCallback, bool) override {}
    void TestGoldRingOrDiamond(int32_t, int32_t, ResultCallback, bool) override {}
    void TestDiamond(int32_t, const String&, const String&, ResultCallback) override {}
    // The three quick checks say yes whatever the amount, so none of them can end a start before
    // the test has given its answer.
    bool CanUseGold(int32_t) override { return true; }
    bool CanUseDiamond(int32_t) override { return true; }
    bool CanUseRing(int32_t) override { return true; }
    void Answer(ConsumeState state) {
        // The callback leaves the member before it runs. If it asks again, the new question lands
        // in Pending and stays there, where clearing after the call would wipe it. The explicit
        // null is needed because a moved-from callable need not be empty.
        auto call = std::move(Pending);
        Pending = nullptr;
        // The assertion leaves only this function: the test is marked as failed, but runs on with
        // its next line.
        ASSERT_TRUE(call) << "the island asked nothing";
        call(state);
    }
    // Amounts in the order they were asked. Answer does not remove them, so the size counts the
    // questions of the whole test.
    std::vector<int32_t> Asked;
    ResultCallback Pending;
};

// SetUp leaves an instantiated island without a level. A test gives it one with Show, then calls
// the island's methods directly and reads the outcome from the layout's parts, the scripted
// economy, the server's log and steps.
class LevelIsland : public ::testing::Test {
protected:
    // The current level and the Rexes signals are static and would carry over into the next test.
    // The body runs before the members are destroyed, so the world still stands while both are
    // reset.
    ~LevelIsland() override {
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::ResetForTests();
    }

    void SetUp() override {
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->Vitality = 100;
        player->Diamond = 100;
        // The condition test builds on this level: the sample's condition for Level_1_2 is met at
        // level 1, and one that asks for level 9 is not.
        player->CharacterLevel = 1;
        player->Stats = std::make_shared<PlayerBriefInfo>();
        // One free hotpot slot: no warning unless a test fills it.
        player->HotpotSlots = {std::make_shared<HotpotSlotItem>()};
        world.LogIn(player);
        // A fatal failure inside LogIn returns from LogIn only. Without this check SetUp would go
        // on in a world where nobody is logged in.
        ASSERT_FALSE(HasFatalFailure());
        // A result with nothing filled in counts as an accepted start. The refusal test replaces
        // this reply with an error.
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        world.gameServer.Reply<P::UpdateShipPosition, Tessil::EmptyResult>(
            [](const P::UpdateShipPosition&) { return std::make_shared<Tessil::EmptyResult>(); });
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        // The content is loaded after the main UI has run its first frames, and indexed last,
        // since BuildDataCache can only index what the store holds at that moment.
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // The handle goes into world.keep, like those of the two listeners below, so the scripted
        // economy stays mapped while the test runs.
        world.keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::IEconomyService>(economy));
        // What the start's result does, in its order.
        world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([this] {
            const auto mode = Varnik::Game::GamePlays::GameMode();
            // Writes down the state at the moment the doors are told to close, because a check
            // after the start could not tell what came first. "door mode 2" reads: the sub-page is
            // already closed, a game mode with number 2 is set, and the ship has not moved yet.
            steps.push_back(std::string("door") + (Rexes::SubPageShowing().Value() ? " sub-page" : "") +
                            (mode ? " mode " + std::to_string(mode->LevelNumber()) : "") + (ShipAt() ? " ship" : ""));
        }));
        world.keep.push_back(Rexes::ShipPositionUpdated().AddActionListener([this] {
            // The same snapshot for the ship's signal: "sail ship" means the record already held
            // the new position when the signal went out.
            steps.push_back(std::string("sail") + (ShipAt() ? " ship" : ""));
        }));
        object = world.engine->Templates().Instantiate("Levels/LevelIsland");
        ASSERT_TRUE(object);
        island = object->GetComponent<Island>();
        ASSERT_TRUE(island);
        // Gives the new object's components their first frames before a test draws on them.
        world.Step(2);
    }

    // Tells only that the ship lies at some main-line level, not at which one; the test that cares
    // about the level compares the key as well. A player without data or without a position counts
    // as not there.
    bool ShipAt() const {
        auto data = world.Cache()->Data();
        return data && data->ShipPosition && data->ShipPosition->Type == Varnik::QuestModel::ShipPositionTypes::MainLineLevel;
    }
    // Adds the key to the player's levels, takes the cache's record for it and draws the island
    // from that. The record is returned for tests that want to change it.
    std::shared_ptr<PlayerLevelItem> Show(const char* key, int32_t star = 0, LevelPlayState state = LevelPlayState::New) {
        auto cache = world.Cache();
        cache->AddLevel(String(key), false);
        auto item = cache->GetPlayableLevel(String(key));
        if (!item) {
            // A key the definitions do not know: a record of the map's own.
            item = std::make_shared<PlayerLevelItem>();
            item->Level = String(key);
        }
        // Stars and state have to be set before PerformDisplay, as nothing here draws the island a
        // second time.
        item->Star = star;
        item->State = state;
        island->PerformDisplay(item);
        return item;
    }
    // The helpers below use the part without a null check, so the name must be one that the
    // island's layout has.
    std::shared_ptr<Platform::SceneObject> Part(const char* name) const { return object->Find(name); }
    // Gives the picture's index, not the icon's number: on the level button index 0 is the empty
    // picture, and an icon n is picture n + 1.
    int32_t Sprite(const char* name) const {
        return Part(name)->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite;
    }
    // Reads the text that was given to the digits, which works while the part itself is hidden, as
    // the number is.
    std::string Number() const { return Part("LevelNumber")->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text().str(); }
    // Looks at the button's flag alone. Tests that call HandleLevelButton go past the button, so a
    // false here does not stop them.
    bool Pressable() const { return Part("LevelButton")->GetComponent<Platform::Button>()->Interactable; }
    // The line names the message and its channel, so a start sent on another channel would count
    // as none.
    int Sent(const std::string& line) const { return world.gameServer.Count(line); }
    // Whether the last start the server took pays with diamonds.
    bool LastDiamond() const {
        const auto starts = world.gameServer.Taken<P::StartLevel>();
        // False also when no start was taken at all, so a false says something only beside a check
        // that one was sent.
        return !starts.empty() && starts.back().ConsumeDiamond;
    }
    std::shared_ptr<Platform::SceneObject> TipObject() const {
        // The shared owner lets a test hold on to the tip's object after the island has dropped
        // it, and ask whether it is still alive.
        auto tips = island->Tips();
        return tips ? tips->OwnerShared() : nullptr;
    }

    // Declared first and therefore destroyed last: the island, its object and the economy are
    // released while the engine still exists.
    LoggedInWorld world;
    std::shared_ptr<ScriptedEconomy> economy = std::make_shared<ScriptedEconomy>();
    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<Island> island;
    // The trace of the two signals, in the order they fired. Empty means that neither the doors
    // nor the ship were touched.
    std::vector<std::string> steps;
};

TEST_F(LevelIsland, ARedrawShowsTheStarsAndTheIconAndTheNumberHasTwoDigitsAtLeast) {
    EXPECT_TRUE(Varnik::App::ClientLayoutKinds().Contains("Gui_LevelIslandItemBehavior"));
    EXPECT_FALSE(Pressable()) << "not pressable before a record";
    Show("Level_1_1", 2);
    EXPECT_EQ(island->LevelKey, String("Level_1_1"));
    // The star picture's index is the star count itself, with no shift, unlike the button's icon
    // below.
    EXPECT_EQ(Sprite("StarBox"), 2);
    EXPECT_TRUE(Part("StarBox")->ActiveSelf());
    const auto info = Varnik::Infos::LevelInfoManager::Global().GetInfo(String("Level_1_1"), false);
    ASSERT_TRUE(info);
    // Shifted by one because picture 0 is kept for the emptied island, which is checked at the end
    // of this test.
    EXPECT_EQ(Sprite("LevelButton"), static_cast<int32_t>(info->Icon) + 1);
    EXPECT_TRUE(Pressable());
    EXPECT_FALSE(Part("LevelNumber")->ActiveSelf()) << "the number stays hidden";

    struct Case {
        int32_t Index;
        const char* Text;
    };
    // The text is the index plus one, filled up to two digits: 0 gives "01" and 9 gives "10".
    // Index 99 gives "100", so two digits are a minimum and a longer number is not cut.
    for (const Case& c : {Case{0, "01"}, Case{8, "09"}, Case{9, "10"}, Case{99, "100"}}) {
        island->UpdateLevelIndex(c.Index);
        EXPECT_EQ(Number(), c.Text) << c.Index;
        EXPECT_EQ(island->LevelIndex, c.Index);
    }

    // Emptied: the empty picture, nothing to press, and no level to start.
    island->ClearDisplay();
    EXPECT_EQ(Sprite("LevelButton"), 0);
    EXPECT_FALSE(Pressable());
    EXPECT_FALSE(Part("StarBox")->ActiveSelf());
    // The button cannot be pressed now, so the handler is called directly to show that it refuses
    // by itself. Level_1_1 has an empty condition, so a key left over from before would go
    // straight to the vitality question and show up in Asked.
    island->HandleLevelButton();
    EXPECT_TRUE(economy->Asked.empty());
}

TEST_F(LevelIsland, ALockedIslandIsNeverLit) {
    Show("Level_1_1");
    auto light = Part("Light")->GetComponent<Platform::Image>();
    island->SetHighlight(true);
    EXPECT_TRUE(island->IsLit());
    // A quarter of a second is enough for the running tween to take the alpha below its full value
    // of 1.
    world.RunFor(0.25);
    EXPECT_LT(light->GraphicColor.a, 1.0f) << "the light fades";

    // Locking puts it out; asked to light again it stays dark, no tween left.
    island->SetLocked(true);
    EXPECT_TRUE(island->IsLocked());
    EXPECT_FALSE(island->IsLit());
    island->SetHighlight(true);
    EXPECT_FALSE(island->IsLit());
    // Kill returns how many tweens it stopped on the image, so it doubles as a counter. Zero shows
    // that locking ended the fade, and that the refused request did not start another.
    EXPECT_EQ(world.engine->Tweens().Kill(light.get()), 0) << "no light tween runs";

    // Unlocked, the light comes back on request.
    island->SetLocked(false);
    island->SetHighlight(true);
    EXPECT_TRUE(island->IsLit());
    // Exactly one: the fade from the first highlight is not still running beside the new one.
    EXPECT_EQ(world.engine->Tweens().Kill(light.get()), 1);
}

TEST_F(LevelIsland, TheRewardTipShowsOnTheNewestUnclearedLevelOnly) {
    Show("Level_1_2");
    // The arguments are the reward's type and value, the fill rate, whether the level is cleared
    // and whether tips are to be shown. A tip needs the last two to be false and true.
    island->SetRewardIsland(CurrencyTypes::Vitality, 5, 1.0f, false, true);
    auto tip = TipObject();
    ASSERT_TRUE(tip);
    // The tip hangs under the island itself, so the position checked below is relative to the
    // island and moves along with it.
    EXPECT_EQ(tip->ParentShared(), object);
    EXPECT_FLOAT_EQ(tip->LocalPosition().x, -66.0f);
    EXPECT_FLOAT_EQ(tip->LocalPosition().y, 108.0f);
    EXPECT_TRUE(tip->Find("Full")->ActiveSelf()) << "a rate of 1 is full";
    EXPECT_EQ(tip->Find("Value")->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text(), String("5"));
    EXPECT_EQ(tip->Find("Icon")->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite,
              static_cast<int32_t>(CurrencyTypes::Vitality));

    // Just under 1 is not rounded up: the full mark goes, and the bar takes the rate as it is.
    island->SetRewardIsland(CurrencyTypes::Vitality, 5, 0.999f, false, true);
    EXPECT_EQ(TipObject(), tip) << "one tip, redrawn";
    EXPECT_FALSE(tip->Find("Full")->ActiveSelf());
    EXPECT_FLOAT_EQ(tip->Find("Bar/Fill")->GetComponent<Platform::Image>()->FillAmount(), 0.999f);

    struct Case {
        bool Cleared;
        bool ShowTips;
    };
    // Each case breaks one half of the rule, the first by a cleared level and the second by tips
    // that are not wanted.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        // A tip is made first in each round. Without it the checks below would pass even if the
        // island merely made no new tip and left the old one standing.
        island->SetRewardIsland(CurrencyTypes::Vitality, 5, 0.5f, false, true);
        ASSERT_TRUE(TipObject());
        auto made = TipObject();
        island->SetRewardIsland(CurrencyTypes::Vitality, 5, 0.5f, c.Cleared, c.ShowTips);
        // The destroyed object is gone only after a frame, so its life is checked after this step.
        world.Step(1);
        EXPECT_FALSE(island->Tips());
        EXPECT_FALSE(made->IsAlive()) << "a tip made earlier is destroyed";
    }
}

TEST_F(LevelIsland, TheConditionRecordLocksAndBringsTheTipOrTheIcon) {
    Show("Level_1_2");
    const auto info = Varnik::Infos::LevelInfoManager::Global().GetInfo(String("Level_1_2"), false);
    // The bare icon number, without the shift by one. ApplyCondition is handed this value, and the
    // last check of the test adds the one.
    const int32_t icon = info ? static_cast<int32_t>(info->Icon) : 0;
    // A plain pointer from a temporary handle: it stays valid because the world holds the cache
    // for the whole test.
    auto cache = world.Cache().get();

    // Character level 1 with five vitality: met, the tip on the newest level.
    auto sample = ModelData::Get<LevelConditionInfo>(String("Level_1_2"));
    ASSERT_TRUE(sample);
    // Reads the record against the player in the cache. A met condition leaves the island open and
    // brings the reward's tip, an unmet one locks it, and a reward without a condition brings the
    // level's icon instead of a tip.
    island->ApplyCondition(sample, icon, false, true, cache);
    EXPECT_FALSE(island->IsLocked());
    ASSERT_TRUE(island->Tips());
    EXPECT_TRUE(TipObject()->Find("Full")->ActiveSelf());

    // Unmet: locked.
    auto level = std::make_shared<LvCondition_CharacterLevel>();
    level->Level = 9;
    auto unmet = std::make_shared<LevelConditionInfo>();
    unmet->Condition = level;
    // Lit on purpose before the lock, so that the dark island below is the work of ApplyCondition.
    island->SetHighlight(true);
    island->ApplyCondition(unmet, icon, false, true, cache);
    EXPECT_TRUE(island->IsLocked());
    EXPECT_FALSE(island->IsLit());
    world.Step(1);
    // The tip from the met condition was still up before this call, so the record without a reward
    // had to take it away.
    EXPECT_FALSE(island->Tips()) << "no reward, no tip";

    // A reward without a condition: the level's icon, no tip, no lock.
    auto rewardOnly = std::make_shared<LevelConditionInfo>();
    rewardOnly->RewardType = CurrencyTypes::Gold;
    rewardOnly->RewardValue = 50;
    // Moves the picture off the level's icon, so the last check can pass only if ApplyCondition
    // draws the icon again.
    island->UpdateIcon(-1);
    island->ApplyCondition(rewardOnly, icon, false, true, cache);
    // The island was locked by the record before, so this also shows that a record without a
    // condition opens it again.
    EXPECT_FALSE(island->IsLocked());
    EXPECT_FALSE(island->Tips());
    EXPECT_EQ(Sprite("LevelButton"), icon + 1);
}

TEST_F(LevelIsland, AMetConditionStillOpensTheDialogFirstAndTheResultMovesTheShipAfterTheDoors) {
    Show("Level_1_2");
    // Index 1 makes the level number 2, which is the number the door entry of the trace carries
    // further down.
    island->UpdateLevelIndex(1);
    // Switched on so that the trace can show it being closed: had the doors come first, their
    // entry would read "door sub-page".
    Rexes::SubPageShowing().Value(true);
    island->HandleLevelButton();
    auto dialog = world.mapper.Last<Vo::MainLevelConditionDialogVo>();
    ASSERT_TRUE(dialog) << "the condition dialog opens although the condition is met";
    EXPECT_EQ(dialog->Condition, ModelData::Get<LevelConditionInfo>(String("Level_1_2")));
    EXPECT_FALSE(dialog->IsClaimed);
    EXPECT_TRUE(economy->Asked.empty()) << "no vitality test before the dialog's Start";

    // Runs the dialog's own callback, as its Start button would. The vitality question belongs to
    // this second half of the road, after the dialog.
    dialog->OnOk->Callback()();
    // Checked fatally because the next line reads the first element.
    ASSERT_EQ(economy->Asked.size(), 1u);
    EXPECT_EQ(economy->Asked[0], world.Cache()->GetBattleVitiality());
    economy->Answer(ConsumeState::Enough);
    // The game scene is readied as the start is asked, before the answer.
    EXPECT_EQ(world.engine->Scenes().PreparingAhead(), Varnik::Views::GameSceneBuilder::SceneName);
    // Waits for both entries, since the start's result arrives some frames after the answer, and
    // the sail comes last.
    ASSERT_TRUE(world.RunUntil([&] { return steps.size() >= 2; }));
    EXPECT_EQ(Sent("StartLevel on channel 1"), 1);
    EXPECT_FALSE(LastDiamond());
    // The mode (level number = index + 1) and the sub-page come before the
    // doors; the ship's record changes after them and before the sail.
    EXPECT_EQ(steps, (std::vector<std::string>{"door mode 2", "sail ship"}));
    EXPECT_EQ(world.Cache()->Data()->ShipPosition->Key, String("Level_1_2"));
    // The ship's record changes locally with the result, while the server hears of it by a message
    // of its own on another channel. That message may still be under way here, so it is waited
    // for.
    ASSERT_TRUE(world.RunUntil([&] { return Sent("UpdateShipPosition on channel 2") == 1; }));
}

TEST_F(LevelIsland, ShortVitalityPaysWithDiamondsOnYesAndANoChangesNothing) {
    // Level_1_1's condition is the empty one: straight to the vitality test.
    Show("Level_1_1");
    island->HandleLevelButton();
    EXPECT_FALSE(world.mapper.Last<Vo::MainLevelConditionDialogVo>());
    economy->Answer(ConsumeState::Cancel);
    // Gives a wrong start the time to reach the server. The check itself is the count on the next
    // line, which would prove little if taken at once.
    world.HappensSoon([&] { return Sent("StartLevel on channel 1") > 0; });
    EXPECT_EQ(Sent("StartLevel on channel 1"), 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(ShipAt());

    // A second press asks afresh, so declining left nothing blocked. Answer emptied Pending the
    // first time, and its assertion would fail here had the island not asked again.
    island->HandleLevelButton();
    economy->Answer(ConsumeState::UseDiamond);
    ASSERT_TRUE(world.RunUntil([&] { return steps.size() >= 2; }));
    EXPECT_EQ(Sent("StartLevel on channel 1"), 1);
    EXPECT_TRUE(LastDiamond());
    // No index was set in this test, so the island still has index 0 and the level number is 1.
    EXPECT_EQ(steps.front(), "door mode 1");
}

TEST_F(LevelIsland, FullHotpotSlotsAskAfterAPauseThatIgnoresTheTimeScale) {
    Show("Level_1_1");
    // The player's one slot is taken, which makes the slots full and brings the warning.
    world.Cache()->Data()->HotpotSlots.front()->State = HotpotSlotStates::HasHotpot;
    ASSERT_TRUE(world.Cache()->IsHotpotSlotFull());
    // Time that follows the scale now stands still, so the question can appear only if its pause
    // counts unscaled time.
    world.engine->SetTimeScale(0);
    island->HandleLevelButton();
    economy->Answer(ConsumeState::Enough);
    // Counted right after the answer. A question opened at once would already be in this number,
    // and the later check for one more would fail.
    const size_t before = world.mapper.Of<Vo::YesNoDialogVo>().size();
    world.RunFor(0.2);
    EXPECT_EQ(world.mapper.Of<Vo::YesNoDialogVo>().size(), before) << "not before 0.3 s";
    // Together with the first wait this makes 0.4 s, safely past the pause of 0.3 s.
    world.RunFor(0.2);
    ASSERT_EQ(world.mapper.Of<Vo::YesNoDialogVo>().size(), before + 1);
    // Back to normal time for the rest of the road, so that the sending of the start does not
    // depend on the frozen scale.
    world.engine->SetTimeScale(1);
    auto ask = world.mapper.Last<Vo::YesNoDialogVo>();
    // No: nothing.
    if (ask->OnNo && ask->OnNo->Callback()) ask->OnNo->Callback()();
    world.HappensSoon([&] { return Sent("StartLevel on channel 1") > 0; });
    EXPECT_EQ(Sent("StartLevel on channel 1"), 0);
    // Yes: the start.
    ask->OnYes->Callback()();
    // The same dialog served the No and the Yes, so the single start counted here can come only
    // from the Yes.
    ASSERT_TRUE(world.RunUntil([&] { return Sent("StartLevel on channel 1") == 1; }));
}

TEST_F(LevelIsland, WithoutAConditionRecordOrWithARefusedStartNothingMoves) {
    // Show makes a record of its own for this key, so the island has a level to draw but no
    // condition record to be found for it. The press then ends before the dialog and before the
    // economy.
    Show("Level_Nowhere");
    island->HandleLevelButton();
    EXPECT_TRUE(economy->Asked.empty());
    EXPECT_FALSE(world.mapper.Last<Vo::MainLevelConditionDialogVo>());

    // Takes the place of the accepting reply from SetUp, so it has to come before the press.
    world.gameServer.Refuse<P::StartLevel>("NotEnoughVitality");
    Show("Level_1_1");
    island->HandleLevelButton();
    economy->Answer(ConsumeState::Enough);
    // The refusal reaches the screen as an error result in the mapper. Once it is there the answer
    // has been handled, and the checks for no change below mean something.
    ASSERT_TRUE(world.RunUntil([&] { return world.mapper.Last<Tessil::ErrorResult>() != nullptr; }));
    EXPECT_EQ(world.mapper.Last<Tessil::ErrorResult>()->StatusCode, String("NotEnoughVitality"));
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(ShipAt());
    EXPECT_TRUE(Pressable()) << "the island stays usable";
    // Readied for nothing: the player stays where he was, with no part of
    // the game scene made.
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "MainUI");
    EXPECT_FALSE(world.engine->FindObjectOfType<Varnik::Views::BoardComponent>());
}

}  // namespace

namespace {

// The kit's game server answering by the level rules: the island's start
// takes the vitality, a won report opens the next level before its result.
TEST(LevelIslandWithTheLevelRules, TheStartAndTheWinChangeTheRecordsAsTheServerKeepsThem) {
    // A plain test without the fixture: it uses the world's own economy instead of the scripted
    // one, and has to clean up by itself at the end.
    LoggedInWorld world;
    world.withData = true;
    world.withSupport = true;
    // Set before the login: from here on the server keeps levels, vitality and ship by its own
    // rules, where the tests above gave it fixed replies.
    world.gameServer.PlayLevels();
    auto player = std::make_shared<GameData>();
    player->Vitality = 40;
    player->CharacterLevel = 1;
    player->Stats = std::make_shared<PlayerBriefInfo>();
    player->HotpotSlots = {std::make_shared<HotpotSlotItem>()};
    world.LogIn(player);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    world.engine->Scenes().LoadScene("MainUI");
    world.Step(3);
    world.LoadContent();
    ASSERT_TRUE(world.data);
    world.data->BuildDataCache();
    auto cache = world.Cache();
    // The new player starts with this one level, which is what makes the count of 2 after the win
    // meaningful.
    ASSERT_EQ(cache->MainLevelCount(), 1);
    ASSERT_EQ(cache->GetMainLevelAt(0)->Level, String("Level_1_1"));

    auto object = world.engine->Templates().Instantiate("Levels/LevelIsland");
    auto island = object->GetComponent<Island>();
    world.Step(2);
    island->PerformDisplay(cache->GetMainLevelAt(0));
    island->UpdateLevelIndex(0);
    int doors = 0;
    world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([&] { ++doors; }));
    island->HandleLevelButton();
    // The text after the assertion is built only if it fails. It then lists the posted types, the
    // server's log and the last error, to show how far the start came.
    ASSERT_TRUE(world.RunUntil([&] { return doors == 1; })) << [&] {
        std::string out;
        for (const auto& t : world.mapper.Types()) out += t + " ";
        for (const auto& l : world.gameServer.Log()) out += "[" + l + "] ";
        if (auto e = world.mapper.Last<Tessil::ErrorResult>()) out += e->ToString();
        return out;
    }();
    // 40 at the login less 5 for this start. The number is read from the server's record, not from
    // the client's cache.
    EXPECT_EQ(world.gameServer.Levels().Vitality(LoggedInWorld::PlayerId), 35);
    // The position follows in a message of its own after the doors, so the server may not have it
    // yet when they close.
    ASSERT_TRUE(world.RunUntil([&] { return world.gameServer.Levels().ShipPosition(LoggedInWorld::PlayerId) != nullptr; }));
    EXPECT_EQ(world.gameServer.Levels().ShipPosition(LoggedInWorld::PlayerId)->Key, String("Level_1_1"));

    auto finish = std::make_shared<P::FinishLevel>();
    finish->Info = std::make_shared<FinishLevelInfo>();
    finish->Info->LevelKey = String("Level_1_1");
    finish->Info->TargetCleared = true;
    finish->Info->Score = 5000;
    // -1 stands for no result yet, as a real count is never negative. The callback shares
    // ownership of the number, so it could still write to it after the test body has ended.
    auto levelsAtResult = std::make_shared<int>(-1);
    Varnik::Client::VarnikClientGlobal::Sender()
        ->SendFinishLevel(finish, Tessil::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult([levelsAtResult, cache](const std::shared_ptr<P::FinishLevelResult>&) {
            *levelsAtResult = cache->MainLevelCount();
        });
    ASSERT_TRUE(world.RunUntil([&] { return *levelsAtResult >= 0; }));
    EXPECT_EQ(*levelsAtResult, 2) << "the next level is pushed before the result";
    EXPECT_EQ(cache->GetMainLevelAt(0)->State, LevelPlayState::Cleared);
    EXPECT_EQ(cache->GetMainLevelAt(1)->Level, String("Level_1_2"));
    EXPECT_EQ(world.gameServer.Count("FinishLevel on channel 1"), 1);
    // The same cleanup as in the fixture's destructor above, done here while the world is still
    // alive.
    Varnik::Game::GamePlays::UnsetLevel();
    Rexes::ResetForTests();
}

}  // namespace
