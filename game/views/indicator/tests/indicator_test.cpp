/*
 * Drives the indicator display through an engine that the tests step by hand, and checks what a
 * player would see and hear. The fixture resets the global state, builds the display and runs one
 * frame before each test body. A test then calls the display's methods, lets tween time pass with
 * Run() and reads active flags, scales, colours, texts, sounds and the number of live tweens.
 * Elapsed time exists only as stepped frames, so a check made between two steps sees exactly the
 * state the last call left. Many tests repeat a call on purpose, to show that an unchanged value
 * starts nothing new.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/DezMapper.h"
#include "game/board/GamePlays.h"
#include "game/headless/ViewTrace.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/indicator/IndicatorScene.h"
#include "gui/viewmodels/CardVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace {

using Platform::Color;
using Platform::SceneObject;
using Platform::Vector3;
using Varnik::Views::IndicatorComponent;
using Varnik::Views::IndicatorScene;
using Varnik::Views::SceneDisplay;
using Varnik::Client::Rexes;

// A frame length that adds up to the display's durations exactly.
constexpr float Frame = 0.025f;

// The object counts itself and then its descendants by recursion, so one without children gives 1.
int32_t CountObjects(const SceneObject& obj) {
    int32_t n = 1;
    for (const auto& child : obj.Children()) n += CountObjects(*child);
    return n;
}

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        // The global state goes back to its start before the listener is added, so sounds holds
        // only what this test's own display plays.
        Rexes::ResetForTests();
        Varnik::Game::GamePlays::ResetForTests();
        _sounds = Rexes::PlaySound().AddActionListener(
            Tessil::Delegate<void(Tessil::String)>([this](Tessil::String key) { sounds.push_back(key.str()); }));
        // This object is made apart from the display's own tree. UpdateBackground() later tints
        // the renderer added here, which the background test reads directly.
        background = engine.CreateObject("Background");
        background->AddComponent<Platform::SpriteRenderer>();
        display = IndicatorScene::Build(engine);
        hud = display.Indicator;
        // The two tints differ from each other and from white, so a test can tell which mode was
        // applied.
        hud->BackgroundColorDawn = Color(1, 0.8f, 0.6f, 1);
        hud->BackgroundColorDark = Color(0.3f, 0.3f, 0.5f, 1);
        // Test bodies start after this one frame; the first test relies on the display being
        // initialized by then.
        engine.Step(Frame);
    }
    ~DisplayTest() override {
        // The listener captured this, so it is withdrawn while sounds still exists; a key played
        // later would otherwise be written into a dead vector.
        _sounds->Dispose();
        Rexes::ResetForTests();
    }
    void Run(float seconds) {
        // The quotient is rounded because float division can land just under a whole number, and a
        // plain cast would then lose a frame. For example, 0.2 s gives 8 frames and 1.05 s gives
        // 42.
        const int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    // Gives the scene object behind a handle: the object itself, or the owner when the handle
    // names a component. The if constexpr keeps the Owner() call out of the SceneObject version,
    // where it need not compile. The handle must be live, since the locked pointer is dereferenced
    // unchecked.
    template <class T>
    static SceneObject& Of(const Platform::Handle<T>& field) {
        if constexpr (std::is_same_v<T, SceneObject>) return *field.Lock();
        else return *field.Lock()->Owner();
    }
    // A component counts as shown when the object it sits on is active, so text, sprite, button
    // and plain object handles can all be passed.
    template <class T>
    static bool Shown(const Platform::Handle<T>& field) {
        return Of(field).ActiveSelf();
    }
    // Totals the objects under the engine's roots. Comparing the total before and after a run of
    // calls reveals objects that were created and kept.
    int32_t AllObjects() const {
        int32_t n = 0;
        for (const auto& root : engine.RootObjects()) n += CountObjects(*root);
        return n;
    }
    // What a digit row shows: its images' pictures, first character first.
    // It must be the text it was given.
    std::string Digits(const IndicatorComponent::Digits& d) const {
        auto group = d.Lock();
        std::string shown;
        const auto images = group->Images();
        // The group stores its images last character first, so walking them backwards gives
        // reading order: the images of "33%" are stored as Percent, 3, 3.
        for (auto it = images.rbegin(); it != images.rend(); ++it) {
            // An image without a sprite adds "?", which makes the comparison with the group's text
            // fail instead of passing unnoticed.
            const std::string key = (*it)->SpriteAsset ? (*it)->SpriteAsset->Key : "?";
            // The character name follows the first slash of the key. With no slash, find() gives
            // npos, adding 1 wraps it to 0, and the whole key is used.
            const std::string ch = key.substr(key.find('/') + 1);
            shown += ch == "Percent" ? "%" : ch == "Minus" ? "-" : ch;
        }
        // Each call also compares the images with the group's own text. It has to be EXPECT,
        // because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(shown, group->text().str()) << "the row shows other than its text";
        return shown;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the display,
    // the background pointer and the handles into its scene.
    Platform::Engine engine;
    std::shared_ptr<SceneObject> background;
    SceneDisplay display;
    std::shared_ptr<IndicatorComponent> hud;
    std::vector<std::string> sounds;

private:
    std::shared_ptr<Tessil::IDisposable> _sounds;
};

// ---------------------------------------------------------------- set-up and numbers

TEST_F(DisplayTest, InitializeRunsOnceKeepingTheFirstHomesAndHidesEveryPassingElement) {
    ASSERT_TRUE(hud->IsInitialized());
    for (const auto* field : {&hud->UndoButton}) EXPECT_FALSE(Shown(*field));
    // The handles are grouped by their type, since each braced list must hold pointers of one
    // type.
    for (const auto* field : {&hud->ComboIndicator, &hud->PoppingIndicator, &hud->AutoFillClosedIndicator,
                              &hud->RankLvOne, &hud->RankLvTwo, &hud->RankLvThree, &hud->LevelClear,
                              &hud->ReduceOneStep, &hud->DownIndicator, &hud->StepShieldDisplay})
        EXPECT_FALSE(Shown(*field));
    for (const auto* field : {&hud->BigNotifyText, &hud->SmallNotifyText, &hud->RestTime, &hud->StepTime,
                              &hud->StepTimeBig, &hud->MySkillName, &hud->DefenderSkillName})
        EXPECT_FALSE(Shown(*field));
    EXPECT_FALSE(Shown(hud->ReplaySpeedButton));
    EXPECT_FALSE(Shown(hud->BlackScreen));

    const Vector3 home = Of(hud->PopIndicator).LocalPosition();
    // The indicator is moved away before the second Initialize(). If that call recorded homes
    // again, (9, 9, 9) would become the home and the last check would fail.
    Of(hud->PopIndicator).SetLocalPosition(Vector3(9, 9, 9));
    hud->Initialize();
    hud->ShowStickReadyToPop(0);
    EXPECT_EQ(Of(hud->PopIndicator).LocalPosition(), home);
}

TEST_F(DisplayTest, RestStepsChangeOnlyWithTheirValueAndPulseOnlyWhenTheyGrow) {
    auto& group = Of(hud->StepDisplay);
    const Vector3 base = group.LocalScale();
    // Both caches start at 0: the first 0 changes nothing.
    hud->UpdateStepText(0, true);
    hud->UpdateStepShieldText(0, true);
    EXPECT_EQ(Digits(hud->StepTextDisplay), "");
    EXPECT_FALSE(Shown(hud->StepShieldDisplay));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);

    // Going from 0 to 20 is growth, so the group pulses: up to 1.5 times its scale in 0.2 s and
    // back in another 0.2 s.
    hud->UpdateStepText(20, false);
    EXPECT_EQ(Digits(hud->StepTextDisplay), "20");
    Run(0.2f);
    EXPECT_NEAR(group.LocalScale().x, base.x * 1.5f, 1e-4f);
    Run(0.2f);
    EXPECT_NEAR(group.LocalScale().x, base.x, 1e-4f);

    // The same value in red keeps its colour and its digits.
    hud->UpdateStepText(20, true);
    EXPECT_EQ(hud->StepTextDisplay.Lock()->color(), Color::White());
    // A falling count changes the digits without a pulse.
    hud->UpdateStepText(19, true);
    EXPECT_EQ(Digits(hud->StepTextDisplay), "19");
    // The red flag takes effect here because the value changed too; with the repeated 20 above it
    // was ignored.
    EXPECT_EQ(hud->StepTextDisplay.Lock()->color(), IndicatorComponent::Red);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    EXPECT_EQ(group.LocalScale(), base);

    // Per-frame calls with the values shown make nothing and start nothing.
    const int32_t objects = AllObjects();
    for (int i = 0; i < 10; ++i) {
        hud->UpdateStepText(19, false);
        // Asking for animation is not enough: the shield is already at 0, so the call makes no
        // sound and no tween.
        hud->UpdateStepShieldText(0, true);
        engine.Step(Frame);
    }
    EXPECT_EQ(AllObjects(), objects);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(DisplayTest, TheStepShieldShowsAPositiveValueAndAnimatesOnlyWhenAsked) {
    // Without the animate flag the new value appears silently and at once, with no tween running.
    hud->UpdateStepShieldText(2, false);
    EXPECT_TRUE(Shown(hud->StepShieldDisplay));
    EXPECT_EQ(Digits(hud->StepShieldTextDisplay), "2");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);

    hud->UpdateStepShieldText(3, true);
    EXPECT_EQ(sounds, std::vector<std::string>{"Game_BuffPlace"});
    Run(0.3f);
    EXPECT_NEAR(Of(hud->StepShieldDisplay).LocalScale().x, 1.8f, 1e-4f);
    // The repeat arrives at the top of the pulse. Were it to start the pulse again, the scale
    // would not be back at 1 after the next 0.3 s, and a second sound would be recorded.
    hud->UpdateStepShieldText(3, true);
    EXPECT_EQ(sounds.size(), 1u);
    Run(0.3f);
    EXPECT_NEAR(Of(hud->StepShieldDisplay).LocalScale().x, 1.0f, 1e-4f);

    hud->UpdateStepShieldText(0, false);
    EXPECT_FALSE(Shown(hud->StepShieldDisplay));
}

TEST_F(DisplayTest, StickNumbersAreRedOnlyWhenTheStickIsFull) {
    struct Case {
        int32_t current, max;
        Color color;
    };
    // Full means current at or above max: 8 of 8 and 9 of 8 are red, 7 of 8 is white. Both rows
    // share the colour.
    for (const Case& c : {Case{8, 8, IndicatorComponent::Red}, Case{7, 8, Color::White()},
                          Case{9, 8, IndicatorComponent::Red}}) {
        hud->UpdateStickNumText(c.current, c.max);
        EXPECT_EQ(Digits(hud->StickNumTextDisplay), std::to_string(c.current));
        EXPECT_EQ(Digits(hud->StickMaxNumTextDisplay), std::to_string(c.max));
        EXPECT_EQ(hud->StickNumTextDisplay.Lock()->color(), c.color) << c.current;
        EXPECT_EQ(hud->StickMaxNumTextDisplay.Lock()->color(), c.color) << c.current;
    }
    hud->HideStickNumText();
    EXPECT_FALSE(Shown(hud->StickNumTextDisplay));
    EXPECT_FALSE(Shown(hud->StickMaxNumTextDisplay));
    // A new number is enough to bring the hidden rows back; there is no separate show call.
    hud->UpdateStickNumText(1, 8);
    EXPECT_TRUE(Shown(hud->StickNumTextDisplay));
}

TEST_F(DisplayTest, NumbersThatShrinkShowOnlyTheirNewDigits) {
    struct Case {
        const char* Name;
        std::function<void(IndicatorComponent&, float)> Set;
        // A pointer to member lets the table name a row without an instance; it is joined to the
        // fixture's display in the loop below.
        const IndicatorComponent::Digits IndicatorComponent::*Row;
        float Before, After;
        const char* Shown;
    };
    // The three setters get one signature so that they fit the same table; whole-number setters
    // cast the float back.
    auto steps = [](IndicatorComponent& h, float v) { h.UpdateStepText(static_cast<int32_t>(v), false); };
    auto tower = [](IndicatorComponent& h, float v) { h.UpdateTowerText(static_cast<int32_t>(v)); };
    auto rate = [](IndicatorComponent& h, float v) { h.UpdateScoreRate(v); };
    const Case cases[] = {
        {"steps 10 to 9", steps, &IndicatorComponent::StepTextDisplay, 10, 9, "9"},
        {"tower 123 to 45", tower, &IndicatorComponent::TowerTextDisplay, 123, 45, "45"},
        {"rate 1 to 0.333", rate, &IndicatorComponent::ScoreRateDisplay, 1, 0.333f, "33%"},
        {"rate 0.333 to 1.25", rate, &IndicatorComponent::ScoreRateDisplay, 0.333f, 1.25f, "125%"},
    };
    // The cases share one display and nothing is reset between them, so the last one begins by
    // setting 0.333 on a row that already shows 33%. It also covers a row that gains a digit
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Set(*hud, c.Before);
        c.Set(*hud, c.After);
        EXPECT_EQ(Digits((*hud).*c.Row), c.Shown);
    }
    // An empty text shows nothing at all.
    hud->TowerTextDisplay.Lock()->UpdateText(Tessil::String(""));
    EXPECT_EQ(Digits(hud->TowerTextDisplay), "");
}

TEST_F(DisplayTest, TextsOfRateRestTimeAndPlainNumbers) {
    hud->UpdateScoreRate(1.25f);
    EXPECT_EQ(Digits(hud->ScoreRateDisplay), "125%");
    // 0.994 is 99.4 percent and shows as 99%, so a rate just short of full does not read 100%.
    hud->UpdateScoreRate(0.994f);
    EXPECT_EQ(Digits(hud->ScoreRateDisplay), "99%");
    hud->UpdateDishLenText(4);
    EXPECT_EQ(Digits(hud->DishLenTextDisplay), "4");
    hud->UpdateTowerText(12);
    EXPECT_EQ(Digits(hud->TowerTextDisplay), "12");

    // A TimeSpan is built from ticks, so the seconds are multiplied up first. 75 s is one minute
    // and 15 seconds.
    const Tessil::TimeSpan span(75 * Tessil::TimeSpan::TicksPerSecond);
    hud->UpdateRestTime(span, false);
    EXPECT_TRUE(Shown(hud->RestTime));
    EXPECT_EQ(hud->RestTime.Lock()->Content, "1分15秒");
    // The flag only puts a prefix before the same time text.
    hud->UpdateRestTime(span, true);
    EXPECT_EQ(hud->RestTime.Lock()->Content, "加时 1分15秒");
    hud->HideRestTime();
    EXPECT_FALSE(Shown(hud->RestTime));
}

TEST_F(DisplayTest, TheStepTimerTurnsRedAndBigInItsLastNineSecondsAndPulsesOncePerSecond) {
    // The colour set up by the scene is kept here, because at 10 seconds the timer must still have
    // it and at 9 it must not.
    const Color recorded = hud->StepTime.Lock()->GraphicColor;
    hud->UpdateStepTime(10);
    EXPECT_TRUE(Shown(hud->StepTime));
    EXPECT_EQ(hud->StepTime.Lock()->Content, "-10-");
    EXPECT_EQ(hud->StepTime.Lock()->GraphicColor, recorded);
    EXPECT_FALSE(Shown(hud->StepTimeBig));

    hud->UpdateStepTime(9);
    EXPECT_EQ(hud->StepTime.Lock()->Content, "-9-");
    EXPECT_EQ(hud->StepTime.Lock()->GraphicColor, IndicatorComponent::Red);
    EXPECT_TRUE(Shown(hud->StepTimeBig));
    EXPECT_EQ(hud->StepTimeBig.Lock()->Content, "-9-");
    // The pulse started by the change to 9 ends within this time; the loop below can then expect
    // no live tween at all.
    Run(0.4f);
    // The same second every frame starts no pulse.
    for (int i = 0; i < 5; ++i) {
        hud->UpdateStepTime(9);
        engine.Step(Frame);
        EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    }
    hud->UpdateStepTime(8);
    // The change from 9 to 8 starts exactly one tween.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1);

    hud->HideStepTime();
    EXPECT_FALSE(Shown(hud->StepTime));
    EXPECT_FALSE(Shown(hud->StepTimeBig));
}

// ---------------------------------------------------------------- notices

TEST_F(DisplayTest, ANoticeHoldsThenShrinksAwayAndRunsItsCompletion) {
    int completed = 0;
    auto& notice = Of(hud->BigNotifyText);
    // The pop-up is half the notice's resting scale (a text's scale is its pixel size).
    const float rest = notice.LocalScale().x;
    hud->ShowBigNotifyText(Tessil::String("第一"), Color(0, 1, 0, 1), [&] { ++completed; });
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_EQ(hud->BigNotifyText.Lock()->Content, "第一");
    EXPECT_EQ(hud->BigNotifyText.Lock()->GraphicColor, Color(0, 1, 0, 1));
    // These 42 frames cover the pop-up of 0.3 s and the hold of 0.75 s, so the notice still stands
    // at its pop-up scale and the completion has not run.
    Run(0.3f + 0.75f);
    EXPECT_NEAR(notice.LocalScale().x, 0.5f * rest, 1e-6f);
    EXPECT_EQ(completed, 0);
    // Each stage starts in the frame after the last one ends.
    Run(0.35f + 2 * Frame);
    EXPECT_FALSE(notice.ActiveSelf());
    EXPECT_EQ(completed, 1);
}

TEST_F(DisplayTest, ASecondNoticeHidesTheFirstAtOnceAndTheFirstsCompletionNeverRuns) {
    int completed = 0;
    hud->ShowBigNotifyText(Tessil::String("first"), Color::White(), [&] { ++completed; });
    Run(0.5f);
    hud->ShowSmallNotifyText(Tessil::String("second"));
    EXPECT_FALSE(Shown(hud->BigNotifyText));
    EXPECT_TRUE(Shown(hud->SmallNotifyText));
    // The display tracks one current notice across both text sizes, which is how the small one can
    // take down the big one.
    EXPECT_EQ(hud->CurrentNotice().get(), &Of(hud->SmallNotifyText));
    // Three seconds is well past the 1.4 s the first notice would have lasted, so a completion
    // that was merely delayed would have shown up by now.
    Run(3.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Shown(hud->SmallNotifyText));

    // The rules' notice forms: plain white, and in a colour.
    hud->ShowNotifyText(Tessil::String("big"), true);
    EXPECT_EQ(hud->BigNotifyText.Lock()->GraphicColor, Color::White());
    // This overload takes the rules' own colour type, and the result must equal the display's red
    // after conversion.
    hud->ShowBigNotifyText(Tessil::String("red"), Varnik::Game::Color{1, 0, 0, 1});
    EXPECT_EQ(hud->BigNotifyText.Lock()->GraphicColor, IndicatorComponent::Red);
}

TEST_F(DisplayTest, RankSignsFollowTheThresholdsAndAtOrBelowTheFirstNothingShowsOrPlays) {
    struct Case {
        int32_t rank;
        const Platform::Handle<SceneObject>* sign;
        const char* voice;
    };
    // Ranks 1 to 3 pick their own sign and voice, and anything higher stays on the third, as 7
    // shows. A null sign marks the ranks, 0 and below, that must leave the display untouched.
    for (const Case& c : {Case{-1, nullptr, nullptr}, Case{0, nullptr, nullptr}, Case{1, &hud->RankLvOne, "Voice_Rank1"},
                          Case{2, &hud->RankLvTwo, "Voice_Rank2"}, Case{3, &hud->RankLvThree, "Voice_Rank3"},
                          Case{7, &hud->RankLvThree, "Voice_Rank3"}}) {
        // Earlier voices are dropped so that each case compares against a list of just one key.
        sounds.clear();
        // Kept for the ranks without a sign: they must neither replace nor clear the notice that
        // is current.
        const auto before = hud->CurrentNotice();
        hud->ShowRank(c.rank);
        if (!c.sign) {
            EXPECT_TRUE(sounds.empty()) << c.rank;
            EXPECT_EQ(hud->CurrentNotice(), before) << c.rank;
            for (const auto* s : {&hud->RankLvOne, &hud->RankLvTwo, &hud->RankLvThree}) EXPECT_FALSE(Shown(*s));
            continue;
        }
        EXPECT_TRUE(Shown(*c.sign)) << c.rank;
        EXPECT_EQ(sounds, std::vector<std::string>{c.voice});
        // Two seconds outlast the sign, so the next case starts with this one gone.
        Run(2.0f);
        EXPECT_FALSE(Shown(*c.sign));
    }
    sounds.clear();
    hud->ShowLevelClear();
    // The comparison covers order as well: the voice is played before the bonus sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Voice_BonusTime", "Game_Act_Bonus"}));
    EXPECT_TRUE(Shown(hud->LevelClear));
}

// ---------------------------------------------------------------- switches, speed, background

TEST_F(DisplayTest, FourReplaySpeedClicksGiveTwoFourOneTwo) {
    hud->SetReplaySpeedButtonEnabled(true);
    auto button = hud->ReplaySpeedButton.Lock();
    auto label = Of(hud->ReplaySpeedButton).GetComponentInChildren<Platform::Text>(true);
    std::vector<std::string> labels;
    std::vector<float> scales;
    // The speed starts at 1x and cycles 1, 2, 4, 1. The fourth click shows that the wrap leads
    // back to 2x, not merely that 1x was reached.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(button->Click());
        labels.push_back(label->Content);
        // The label and the global time scale are read after each click, so they cannot drift
        // apart unnoticed.
        scales.push_back(Rexes::TimeScale().Value());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"2x", "4x", "1x", "2x"}));
    EXPECT_EQ(scales, (std::vector<float>{2, 4, 1, 2}));
}

TEST_F(DisplayTest, TheBackgroundTakesItsPictureAndTheTintOfItsColourMode) {
    auto renderer = background->GetComponent<Platform::SpriteRenderer>();
    struct Case {
        int32_t mode;
        Color tint;
    };
    // Modes 1 and 2 have tints of their own; 0, 3 and -1 show that other values fall back to
    // white.
    for (const Case& c : {Case{1, hud->BackgroundColorDawn}, Case{2, hud->BackgroundColorDark},
                          Case{0, Color::White()}, Case{3, Color::White()}, Case{-1, Color::White()}}) {
        // The renderer is cleared first. White must therefore be written by the call and cannot be
        // left over from the case before.
        renderer->SpriteColor = Color(0, 0, 0, 0);
        hud->UpdateBackground(1, static_cast<Varnik::Game::SceneColorMode>(c.mode));
        EXPECT_EQ(renderer->SpriteColor, c.tint) << c.mode;
        EXPECT_EQ(hud->Background.Lock()->CurrentIndex(), 1);
    }
}

TEST_F(DisplayTest, SkillNamesShowOneSideAtATime) {
    hud->ShowSkillText(Varnik::Game::PlayerSides::MySide, Tessil::String("火焰"));
    EXPECT_TRUE(Shown(hud->MySkillName));
    EXPECT_EQ(hud->MySkillName.Lock()->Content, "火焰");
    EXPECT_FALSE(Shown(hud->DefenderSkillName));
    hud->ShowSkillText(Varnik::Game::PlayerSides::DefenderSide, Tessil::String("冰"));
    EXPECT_FALSE(Shown(hud->MySkillName));
    EXPECT_TRUE(Shown(hud->DefenderSkillName));
    hud->HideSkillText();
    EXPECT_FALSE(Shown(hud->DefenderSkillName));
}

// Stands in for the window that normally receives the record and keeps what it is handed.
class StickTipsHandler final : public Tessil::Dez::Mapping::IDezHandler<Varnik::ClientModel::StickInfoTipsVo> {
public:
    void Handle(const std::shared_ptr<Varnik::ClientModel::StickInfoTipsVo>& value) override { handed.push_back(value); }
    // Owning the records keeps both alive, so different pointers prove two objects; a freed first
    // record could have lent its address to the second.
    std::vector<std::shared_ptr<Varnik::ClientModel::StickInfoTipsVo>> handed;
};

TEST_F(DisplayTest, TheStickIconHandsANewStickTipsRecordToItsWindowAtEachClick) {
    auto handler = std::make_shared<StickTipsHandler>();
    auto offer = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<Varnik::ClientModel::StickInfoTipsVo>(handler);
    hud->StickIconButton.Lock()->Click();
    hud->StickIconButton.Lock()->Click();
    ASSERT_EQ(handler->handed.size(), 2u);
    EXPECT_TRUE(handler->handed[0] && handler->handed[1]);
    EXPECT_NE(handler->handed[0], handler->handed[1]);
    // The mapper is global, so the handler is withdrawn here and does not stay registered after
    // the test's own objects are gone.
    offer->Dispose();
}

TEST_F(DisplayTest, OnlyTheRulesCallsAreTracedUnderTheDisplaysName) {
    Varnik::Game::ViewTrace trace;
    std::vector<std::string> lines;
    trace.SetKinds(Varnik::Game::TraceAll);
    trace.SetSink([&](const std::string& line) { lines.push_back(line); });
    hud->Attach(&trace);
    // Calls through RulesView() are written to the trace and then passed on to the display, while
    // the direct call on hud below is not traced. Three calls therefore give two lines.
    hud->RulesView().UpdateStepText(5, false);
    hud->RulesView().ShowBigNotifyText(Tessil::String("x"));
    hud->ShowSmallNotifyText(Tessil::String("from a view"));
    ASSERT_EQ(lines.size(), 2u);
    // The search looks for the call inside the line, so text around it does not matter. Flags are
    // written as False and strings in quotes.
    EXPECT_NE(lines[0].find("hud UpdateStepText(5, False)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("hud ShowBigNotifyText(\"x\")"), std::string::npos) << lines[1];
    // Tracing does not swallow the call: the row shows the 5.
    EXPECT_EQ(Digits(hud->StepTextDisplay), "5");
    EXPECT_EQ(trace.Calls(), 2u);
}

// ---------------------------------------------------------------- stick indicators

TEST_F(DisplayTest, TheStickFullIndicatorPopsOnceUntilTheNextHideAll) {
    auto& full = Of(hud->FullIndicator);
    // The full indicator grows to the scale of the pop indicator, which serves as the common size.
    const Vector3 home = Of(hud->PopIndicator).LocalScale();
    hud->ShowStickFull(true);
    EXPECT_TRUE(full.ActiveSelf());
    EXPECT_EQ(full.LocalScale(), Vector3::Zero());
    EXPECT_TRUE(Shown(hud->StickOperationText));
    Run(0.1f);
    const Vector3 growing = full.LocalScale();
    // Called halfway through the 0.2 s growth. The scale must stay as it is, since a restart would
    // put it back to zero.
    hud->ShowStickFull(false);
    EXPECT_EQ(full.LocalScale(), growing);
    Run(0.1f);
    EXPECT_NEAR(full.LocalScale().x, home.x, 1e-4f);
    // No attention cycle for this one.
    Run(2.0f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);

    // Hiding all also lifts the once-only rule, so the next ShowStickFull() starts from zero scale
    // again.
    hud->HideStickIndicators();
    EXPECT_FALSE(full.ActiveSelf());
    EXPECT_FALSE(Shown(hud->StickOperationText));
    hud->ShowStickFull(true);
    EXPECT_TRUE(full.ActiveSelf());
    EXPECT_EQ(full.LocalScale(), Vector3::Zero());
    // Another indicator's pop-in takes it down as well.
    hud->ShowClickToMoveDown();
    EXPECT_FALSE(full.ActiveSelf());
    hud->ShowStickFull(true);
    EXPECT_TRUE(full.ActiveSelf());
}

TEST_F(DisplayTest, ReadyToPopShowsItsIndicatorTextAndTheBadgeOfTheRunsLength) {
    struct Case {
        int32_t count;
        bool badge;
        int32_t sprite;
    };
    auto badge = hud->MatchCountIndicator.Lock();
    // The badge needs a run of at least 4 and its picture is the count less 4, held at 3: 4 gives
    // 0, 7 gives 3 and 9 still gives 3.
    for (const Case& c : {Case{3, false, -1}, Case{4, true, 0}, Case{5, true, 1}, Case{6, true, 2}, Case{7, true, 3},
                          Case{9, true, 3}, Case{0, false, -1}, Case{2, false, -1}}) {
        hud->HideStickIndicators();
        // The picture is cleared as well as the indicators, so a badge left from the previous case
        // cannot satisfy the index check.
        badge->UpdateIndex(-1);
        hud->ShowStickReadyToPop(c.count);
        EXPECT_TRUE(Shown(hud->PopIndicator)) << c.count;
        EXPECT_TRUE(Shown(hud->PopRotator)) << c.count;
        EXPECT_TRUE(Shown(hud->StickOperationText)) << c.count;
        EXPECT_EQ(Shown(hud->MatchCountIndicator), c.badge) << c.count;
        if (c.badge) {
            EXPECT_EQ(badge->CurrentIndex(), c.sprite) << c.count;
            // The badge pulses faster than the step row: 0.1 s up to 1.5 and 0.1 s back to 1.
            Run(0.1f);
            EXPECT_NEAR(badge->Owner()->LocalScale().x, 1.5f, 1e-4f) << c.count;
            Run(0.1f);
            EXPECT_NEAR(badge->Owner()->LocalScale().x, 1.0f, 1e-4f) << c.count;
        }
    }
    // The ring behind the indicator spins.
    const auto before = Of(hud->PopRotator).LocalRotation();
    Run(0.5f);
    EXPECT_NE(Of(hud->PopRotator).LocalRotation(), before);
}

TEST_F(DisplayTest, WhileAnIndicatorIsUpTheStickDownRingShowsEveryCycleOneSecondIn) {
    hud->ShowStickReadyToPop(0);
    std::vector<int> shownAt;
    bool was = false;
    // 200 frames are 5 s. The ring is due at about 1.2, 2.6 and 4.0 s, and the next time would be
    // 5.4 s, hence three showings.
    for (int frame = 1; frame <= 200; ++frame) {
        engine.Step(Frame);
        const bool now = Shown(hud->DownIndicator);
        // Only the change from hidden to shown is recorded, so a ring that stays up for many
        // frames counts once.
        if (now && !was) shownAt.push_back(frame);
        was = now;
    }
    // Grown in 0.2 s, then a cycle of 1.4 s whose pulse starts after 1 s.
    ASSERT_EQ(shownAt.size(), 3u);
    // The tolerance of 0.03 s is a little more than one frame, which absorbs a stage that starts
    // one frame late.
    EXPECT_NEAR(shownAt[0] * Frame, 1.2f, 0.03f);
    for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR((shownAt[i] - shownAt[i - 1]) * Frame, 1.4f, 0.03f);

    // A hide-all ends the cycle.
    hud->HideStickIndicators();
    // Three seconds span more than two cycles of 1.4 s, long enough for a surviving cycle to show
    // the ring again.
    Run(3.0f);
    EXPECT_FALSE(Shown(hud->DownIndicator));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(DisplayTest, EveryStickIndicatorPopsInAtTheHomeAndOnlyOneIsUp) {
    const Vector3 home = Of(hud->PopIndicator).LocalPosition();
    // The finish indicator is moved off on purpose; its pop-in must place it at the pop
    // indicator's home, wherever it was before.
    Of(hud->FinishIndicator).SetLocalPosition(Vector3(5, 5, 5));
    hud->ShowStickHintIndicator();
    EXPECT_TRUE(Shown(hud->PierceIndicator));
    hud->ShowBuffAttack();
    EXPECT_FALSE(Shown(hud->PierceIndicator));
    EXPECT_TRUE(Shown(hud->StickTouchIndicator));
    hud->ShowClickToMoveDown();
    EXPECT_FALSE(Shown(hud->StickTouchIndicator));
    EXPECT_TRUE(Shown(hud->FinishIndicator));
    EXPECT_EQ(Of(hud->FinishIndicator).LocalPosition(), home);
    hud->ShowStickHintIndicator();
    hud->HideStickHintIndicators();
    EXPECT_FALSE(Shown(hud->PierceIndicator));

    // The highlight moves the indicators' sorting order from 0 to 2, and switching it off brings
    // them back to 0.
    hud->SetStickIndicatorHighlight(true);
    EXPECT_EQ(Of(hud->PopIndicator).GetComponent<Platform::SpriteRenderer>()->SortingOrder, 2);
    EXPECT_EQ(Of(hud->ComboIndicator).GetComponent<Platform::SpriteRenderer>()->SortingOrder, 2);
    hud->SetStickIndicatorHighlight(false);
    EXPECT_EQ(Of(hud->FullIndicator).GetComponent<Platform::SpriteRenderer>()->SortingOrder, 0);
}

TEST_F(DisplayTest, TheUndoButtonSlidesInOnceUntilItIsHidden) {
    auto& undo = Of(hud->UndoButton);
    const Vector3 home = undo.LocalPosition();
    hud->ShowUndo();
    EXPECT_TRUE(undo.ActiveSelf());
    // The slide starts 200 units to the right of home and takes 0.2 s.
    EXPECT_EQ(undo.LocalPosition(), home + Vector3(200, 0, 0));
    Run(0.1f);
    const Vector3 sliding = undo.LocalPosition();
    // A second call during the slide must not put the button back at the start.
    hud->ShowUndo();
    EXPECT_EQ(undo.LocalPosition(), sliding);
    Run(0.1f);
    EXPECT_NEAR(undo.LocalPosition().x, home.x, 1e-3f);
    hud->HideUndo();
    EXPECT_FALSE(undo.ActiveSelf());
    hud->ShowUndo();
    // After a hide the slide runs again, and its start is measured from the recorded home, so the
    // offset does not build up.
    EXPECT_EQ(undo.LocalPosition(), home + Vector3(200, 0, 0));
}

TEST_F(DisplayTest, TheComboCounterGrowsFromHalfToOneAndAHalfAndBackAndZeroClearsIt) {
    auto combo = hud->Combo.Lock();
    auto& obj = *combo->Owner();
    const Vector3 base = obj.LocalScale();
    hud->ShowCombo(12);
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(combo->LastValue(), 12);
    // One digit object per character: 12 needs two.
    EXPECT_EQ(combo->AllDigi.size(), 2u);
    EXPECT_TRUE(combo->ComboImage());
    EXPECT_NEAR(obj.LocalScale().x, base.x * 0.5f, 1e-4f);
    Run(0.2f);
    EXPECT_NEAR(obj.LocalScale().x, base.x * 1.5f, 1e-4f);
    Run(0.2f);
    EXPECT_NEAR(obj.LocalScale().x, base.x, 1e-4f);

    hud->ShowCombo(3);
    Run(0.1f);
    // Zero arrives while the counter is still growing. The tween must end and the resting scale
    // must return, or the next combo would grow from a wrong base.
    hud->ShowCombo(0);
    EXPECT_FALSE(obj.ActiveSelf());
    EXPECT_EQ(obj.LocalScale(), base);
    EXPECT_EQ(combo->LastValue(), -1);
    // The digit objects leave the tree only once a frame has run, so the child count is read after
    // a step.
    engine.Step(Frame);
    EXPECT_EQ(obj.ChildCount(), 0);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(DisplayTest, TheOneStepComboBadgeGrowsHoldsAndGoesAndThePoppingFlashFades) {
    auto& badge = Of(hud->ComboIndicator);
    auto& mascot = Of(hud->MascotIndicator);
    const Vector3 mascotBase = mascot.LocalScale();
    hud->ShowOneStepCombo();
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_TRUE(Shown(hud->PoppingIndicator));
    Run(0.1f);
    // The mascot reaches its peak halfway through the badge's 0.2 s growth.
    EXPECT_NEAR(mascot.LocalScale().x, mascotBase.x * 1.2f, 1e-4f);
    Run(0.1f);
    EXPECT_NEAR(badge.LocalScale().x, Of(hud->PopIndicator).LocalScale().x, 1e-4f);
    // At 0.8 s in all the flash is gone while the badge still holds; another 0.6 s takes the badge
    // away too.
    Run(0.6f);
    EXPECT_FALSE(Shown(hud->PoppingIndicator));
    for (const auto& child : Of(hud->PoppingIndicator).Children())
        EXPECT_EQ(child->GetComponent<Platform::SpriteRenderer>()->MaterialColor, IndicatorComponent::Color_Transparent);
    EXPECT_TRUE(badge.ActiveSelf());
    Run(0.6f);
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST_F(DisplayTest, TheBlackScreenFadesToItsAlphaAndAwayAgain) {
    auto screen = hud->BlackScreen.Lock();
    hud->ShowBlackScreen(0.6f, 0.8f);
    EXPECT_TRUE(Shown(hud->BlackScreen));
    EXPECT_EQ(screen->SpriteColor, Color(0, 0, 0, 0));
    Run(0.4f);
    // The fade is linear: halfway through 0.8 s the alpha is half of 0.6, which is 0.3.
    EXPECT_NEAR(screen->SpriteColor.a, 0.3f, 1e-4f);
    Run(0.4f);
    EXPECT_EQ(screen->SpriteColor, Color(0, 0, 0, 0.6f));
    hud->HideBlackScreen(0.8f);
    Run(0.4f);
    // The screen stays active while it fades out and is hidden only at the end, since hiding it at
    // once would cut the fade short.
    EXPECT_TRUE(Shown(hud->BlackScreen));
    Run(0.4f);
    EXPECT_FALSE(Shown(hud->BlackScreen));
    EXPECT_EQ(screen->SpriteColor.a, 0.0f);
}

TEST_F(DisplayTest, AShakeCompletesTheLastOneAndEndsWhereItStarted) {
    auto& body = Of(hud->MainBody);
    const Vector3 home = body.LocalPosition();
    hud->ShakeMainBody(0.5f);
    Run(0.5f);
    EXPECT_NE(body.LocalPosition(), home);
    // The body is off its place at this moment. The running shake is completed first, which puts
    // the body home; otherwise the new shake would take the shifted place as its rest position.
    hud->ShakeMainBody(0.3f);
    EXPECT_EQ(body.LocalPosition(), home);
    Run(1.0f);
    EXPECT_EQ(body.LocalPosition(), home);
    // Each shake plays its sound, including the one that interrupts another.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Game_GarbageTouch", "Game_GarbageTouch"}));
}

}  // namespace
