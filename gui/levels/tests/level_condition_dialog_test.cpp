// The condition dialog of a main level in the main UI's window layer, as the
// sample's layout makes it: the progress towards the condition, the reward
// shown with it, Start only once it is met, and Goto for the battle counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DataSubSystem.h"
#include "app/GuiTables.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "framework/reactive/DezMapper.h"
#include "gui/levels/MainLevelConditionDialog.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/windows/PopUpWindows.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
using Record = Varnik::ClientModel::MainLevelConditionDialogVo;

// Fixture that drives the dialog the way the app does: SetWins changes the cached player data,
// Show hands a record to the global mapper and steps the world, and the tests then read the
// dialog's parts by name. The order inside SetUp matters, since the dialog is looked up only after
// log-in, scene, content and data cache are in place. Clicks are counted in starts and challenges.
class LevelConditionDialog : public ::testing::Test {
protected:
    // The registry is static and outlives a test, so values and listeners left in it would reach
    // the next one. This body runs before the members go, so goToChallenge still exists at the
    // reset.
    ~LevelConditionDialog() override { Rexes::ResetForTests(); }

    void SetUp() override {
        world.withSupport = true;
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->Vitality = 100;
        // The last test relies on this level: it reads "1/1" for the sample level and "1/9" for
        // level nine.
        player->CharacterLevel = 1;
        player->Stats = std::make_shared<PlayerBriefInfo>();
        world.LogIn(player);
        // A fatal assertion inside LogIn returns only from LogIn, so this check is what ends SetUp
        // as well.
        ASSERT_FALSE(HasFatalFailure());
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        for (const auto& root : world.engine->RootObjects())
            if (root->GetName().str() == "MainUI") dialog = root->GetComponentInChildren<MainLevelConditionDialog>(true);
        ASSERT_TRUE(dialog) << "the main UI holds no condition dialog";
        // The listener captures this, and its handle is kept in a member so that it belongs to the
        // same test.
        goToChallenge = Rexes::RequestStartChallenge().AddActionListener([this] { ++challenges; });
    }

    // Writes straight into the cached data, so tests call it before Show, which has the dialog
    // work out its progress.
    void SetWins(int32_t wins) {
        auto data = world.Cache()->Data();
        if (!data->Stats) data->Stats = std::make_shared<PlayerBriefInfo>();
        data->Stats->WinTimes = wins;
    }
    // A record for a condition, whose Start counts the starts.
    std::shared_ptr<Record> Show(std::shared_ptr<LevelConditionInfo> info, bool claimed = false) {
        auto record = std::make_shared<Record>();
        record->Condition = std::move(info);
        record->IsClaimed = claimed;
        record->OnOk = Tessil::Box(Tessil::Delegate<void()>([this] { ++starts; }));
        // The record goes through the global mapper, not to the dialog directly, and two frames
        // pass before a test reads the result.
        Tessil::Dez::Mapping::DezMapper::Global()->Handle(record);
        world.Step(2);
        return record;
    }
    // Carries a condition and no reward, which is why the currency parts stay hidden for these
    // records.
    static std::shared_ptr<LevelConditionInfo> Wins(int32_t times) {
        auto condition = std::make_shared<LvCondition_TimesBattleWin>();
        condition->Times = times;
        auto info = std::make_shared<LevelConditionInfo>();
        info->Condition = condition;
        return info;
    }
    std::shared_ptr<Platform::SceneObject> Part(const char* name) const { return dialog->Owner()->Find(name); }
    // A part that is not found counts as not shown.
    bool Shown(const char* name) const {
        auto o = Part(name);
        return o && o->ActiveSelf();
    }
    // Gives "?" when the object or its text is absent, so the comparison fails with a readable
    // value.
    std::string ProgressText() const {
        auto o = Part("Progress/Value");
        auto t = o ? o->GetComponent<Platform::Text>() : nullptr;
        return t ? t->Content : std::string("?");
    }
    // There is no null check here or in the button helpers, so the named part and its component
    // must exist in the layout.
    float Fill() const { return Part("Progress/Fill")->GetComponent<Platform::Image>()->FillAmount(); }
    std::shared_ptr<Platform::Button> StartButton() const { return Part("StartButton")->GetComponent<Platform::Button>(); }
    float StartAlpha() const { return Part("StartButton")->GetComponent<Platform::Image>()->GraphicColor.a; }
    // The button's click as the pointer gives it: none while it is shut.
    bool Click(const char* name) const { return Part(name)->GetComponent<Platform::Button>()->Click(); }
    // Asks the pop-up component on the dialog's own object, so it reports the window state and not
    // whether single parts are active.
    bool Popped() const { return dialog->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp(); }

    // Declared first and so destroyed last: the dialog and the listener handle are let go while
    // the world still exists.
    LoggedInWorld world;
    std::shared_ptr<MainLevelConditionDialog> dialog;
    std::shared_ptr<Tessil::IDisposable> goToChallenge;
    int starts = 0, challenges = 0;
};

TEST_F(LevelConditionDialog, TheLibraryKnowsTheDialogAndItStartsHidden) {
    EXPECT_TRUE(Varnik::App::ClientLayoutKinds().Contains("MainLevelConditionDialog"));
    EXPECT_FALSE(Popped());
    for (const char* part : {"CurrencyIcon", "CurrencyNumber", "GotoButton", "OkIcon", "LockIcon"})
        EXPECT_FALSE(Shown(part)) << part;
}

// Progress is held between zero and the required number: 7 wins show as 5/5, -3 as 0/5, and 2 fill
// 2 / 5 = 0.4 of the bar.
TEST_F(LevelConditionDialog, BattleWinsAgainstFiveRequired) {
    struct Case {
        int32_t Wins;
        const char* Text;
        float Fill;
        bool Met;
    };
    for (const Case& c : {Case{7, "5/5", 1.0f, true}, Case{2, "2/5", 0.4f, false}, Case{-3, "0/5", 0.0f, false}}) {
        SCOPED_TRACE(c.Wins);
        SetWins(c.Wins);
        Show(Wins(5));
        ASSERT_TRUE(Popped());
        EXPECT_EQ(ProgressText(), c.Text);
        EXPECT_FLOAT_EQ(Fill(), c.Fill);
        EXPECT_EQ(Shown("OkIcon"), c.Met);
        EXPECT_EQ(Shown("LockIcon"), !c.Met);
        EXPECT_EQ(StartButton()->Interactable, c.Met);
        EXPECT_FLOAT_EQ(StartAlpha(), c.Met ? 1.0f : 0.5f);
        EXPECT_EQ(Shown("GotoButton"), !c.Met) << "a battle count offers Goto only while unmet";
        EXPECT_FALSE(Shown("CurrencyIcon")) << "no reward comes with it";
        // Closing between cases makes the next check of Popped test a new opening, not the window
        // left from the case before.
        dialog->Gui_Close();
        world.Step(30);
    }
}

TEST_F(LevelConditionDialog, StartClosesAndStartsTheLevelOnlyWhenMet) {
    SetWins(2);
    Show(Wins(5));
    EXPECT_FALSE(Click("StartButton")) << "a shut Start takes no press";
    EXPECT_EQ(starts, 0);
    // Goto asks for a challenge; the dialog stays open.
    ASSERT_TRUE(Click("GotoButton"));
    EXPECT_EQ(challenges, 1);
    EXPECT_TRUE(Popped());

    // The dialog is still open from the first record, so this second one has to replace its state
    // in place.
    SetWins(5);
    Show(Wins(5));
    EXPECT_FALSE(Shown("GotoButton"));
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(starts, 1);
    // No frame is stepped after the click: the start callback and the closing both happen within
    // it.
    EXPECT_FALSE(Popped());
    // Still the one request from Goto, so Start asks for no challenge of its own.
    EXPECT_EQ(challenges, 1);
}

// With zero required, 4 wins are capped to 1/1 with a full bar, while no wins give 0/1, so the
// condition can still be unmet.
TEST_F(LevelConditionDialog, ARequiredNumberOfZeroCountsAsOne) {
    SetWins(4);
    Show(Wins(0));
    EXPECT_EQ(ProgressText(), "1/1");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    SetWins(0);
    Show(Wins(0));
    EXPECT_EQ(ProgressText(), "0/1");
}

TEST_F(LevelConditionDialog, TheSampleLevelsRewardAndAConditionThatIsNoBattleCount) {
    // Level_1_2: character level 1, five vitality with it.
    auto info = ModelData::Get<LevelConditionInfo>(String("Level_1_2"));
    ASSERT_TRUE(info);
    Show(info);
    EXPECT_EQ(ProgressText(), "1/1");
    EXPECT_TRUE(StartButton()->Interactable);
    ASSERT_TRUE(Shown("CurrencyIcon"));
    // The sprite index is the currency's enum value, so the order of the enum and of the icon's
    // sprites must agree.
    EXPECT_EQ(Part("CurrencyIcon")->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite,
              static_cast<int32_t>(CurrencyTypes::Vitality));
    EXPECT_FLOAT_EQ(Part("CurrencyIcon")->GetComponent<Platform::Image>()->GraphicColor.a, 1.0f);
    EXPECT_EQ(Part("CurrencyNumber")->GetComponent<Platform::Text>()->Content, "5");
    // Cleared before: the reward was had, its icon half seen.
    Show(info, true);
    EXPECT_FLOAT_EQ(Part("CurrencyIcon")->GetComponent<Platform::Image>()->GraphicColor.a, 0.5f);

    // A level condition that is no battle count has no Goto, met or not.
    auto level = std::make_shared<LvCondition_CharacterLevel>();
    // Nine is above the player's level of 1 from SetUp, which leaves the condition unmet.
    level->Level = 9;
    auto unmet = std::make_shared<LevelConditionInfo>();
    unmet->Condition = level;
    Show(unmet);
    EXPECT_EQ(ProgressText(), "1/9");
    EXPECT_TRUE(Shown("LockIcon"));
    EXPECT_FALSE(Shown("GotoButton"));
    // The same open dialog showed a reward just before, so a record without one must hide the icon
    // again.
    EXPECT_FALSE(Shown("CurrencyIcon"));
    // Calls the handler directly, past the hidden button: the handler itself has to refuse when
    // the condition is no battle count.
    dialog->Gui_Goto();
    EXPECT_EQ(challenges, 0);
}

}  // namespace
