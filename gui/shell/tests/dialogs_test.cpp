// The common dialogs and small widgets in the logged-in world: the records
// reach them through the global mapper, the counts and the on-screen log
// through the global tree, and queued work lands on the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/CommonDialogComponent.h"
#include "gui/shell/NormalButtonClick.h"
#include "gui/shell/NumTipsComponent.h"
#include "gui/shell/OkDialog.h"
#include "gui/shell/UiLogBehaviour.h"
#include "gui/shell/ValueProgressComponent.h"
#include "gui/shell/YesNoDialog.h"
#include "gui/windows/PopUpWindows.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using Tessil::LogMessageType;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::LudraDez::DigiImageGroup;
using Tessil::LudraDez::IndexedImage;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CommonDialogVo;
using Varnik::ClientModel::OkDialogVo;
using Varnik::ClientModel::YesNoDialogVo;
using Varnik::Views::PopUpWindowComponent;
using namespace VarnikScripts::GuiComponent;

// Base of the fixtures below. A failed log-in only returns from this SetUp, so a fixture that
// overrides it has to check HasFatalFailure again after calling it.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn();
        ASSERT_FALSE(HasFatalFailure());
    }
    std::shared_ptr<Platform::SceneObject> Object(const char* name, Platform::SceneObject* parent = nullptr) {
        return world.engine->CreateObject(name, parent);
    }

    LoggedInWorld world;
};

// ---- the pop-up dialogs, from their layouts

class PopUpDialogs : public Dialogs {
protected:
    // A layout made into the scene; its window hides itself at the first drain after its start.
    std::shared_ptr<Platform::SceneObject> Show(const char* path) {
        auto root = world.engine->Templates().Instantiate(path);
        world.Step();
        // One frame for the start and one for the hide that follows it, so callers receive a
        // dialog that is already hidden.
        world.Step();
        return root;
    }
    // Makes a callback that adds its name to the list, which shows which callbacks ran, how often
    // and in what order. The list is held by reference and must outlive the callback; the name is
    // copied.
    static Varnik::ClientModel::Action Count(std::vector<std::string>& runs, std::string name) {
        return Tessil::Box(Tessil::Delegate<void()>([&runs, name] { runs.push_back(name); }));
    }
    // onOk may be null, which makes a record without a callback.
    static std::shared_ptr<OkDialogVo> Ok(const std::string& message, Varnik::ClientModel::Action onOk, bool forceClose = false) {
        auto vo = std::make_shared<OkDialogVo>();
        vo->Message = Tessil::String(message);
        vo->OnOk = std::move(onOk);
        vo->ForceClose = forceClose;
        return vo;
    }
    // Reads what the dialog displays, not what the record holds, so a record that was stored but
    // not shown fails the test.
    static std::string Text(const std::shared_ptr<Platform::SceneObject>& dialog) {
        return dialog->Find("Message")->GetComponent<Platform::Text>()->Content;
    }

    std::vector<std::string> runs;
};

TEST_F(PopUpDialogs, ARecordPopsUpTheOkDialogAndItsButtonRunsTheCallbackAndCloses) {
    auto layout = Show("dialogs/OkDialog");
    ASSERT_NE(layout, nullptr);
    auto dialog = layout->Find("OkDialog");
    // Checked first, so that the pop-up below can only come from the record.
    ASSERT_FALSE(dialog->ActiveSelf());
    auto window = dialog->GetComponent<PopUpWindowComponent>();
    // The record's own text is shown as given, never read as markup.
    DezMapper::Global()->Handle<OkDialogVo>(Ok("<color=red>名字</color>", Count(runs, "ok")));
    // No frame runs between the record and this check: the mapper calls the dialog directly and
    // the window counts as popped up at once.
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_EQ(Text(dialog), "<color=red>名字</color>");
    // With rich text off, the colour tag in the message stays visible as plain characters.
    EXPECT_FALSE(dialog->Find("Message")->GetComponent<Platform::Text>()->RichText);
    EXPECT_EQ(OkDialog::Vo().Value()->Message, "<color=red>名字</color>");
    // Gives the pop-up half a second of frames before its button is pressed; the other tests of
    // these windows do the same.
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("OkButton"));
    // The callback and the close both happen within the press, so neither needs another frame.
    EXPECT_EQ(runs, std::vector<std::string>{"ok"});
    EXPECT_FALSE(window->IsPoppedUp());
    // The last record stays published after the close.
    EXPECT_NE(OkDialog::Vo().Value(), nullptr);
}

TEST_F(PopUpDialogs, ASecondOkRecordWhileOpenShowsItsMessageAndOnlyItsCallbackRuns) {
    auto layout = Show("dialogs/OkDialog");
    auto dialog = layout->Find("OkDialog");
    auto window = dialog->GetComponent<PopUpWindowComponent>();
    DezMapper::Global()->Handle<OkDialogVo>(Ok("first", Count(runs, "first")));
    world.RunFor(0.5);
    // Arrives while the window is still up. The window stays open, its message is swapped in
    // place, and the first callback is dropped without being run, because a replaced record has
    // not been answered.
    DezMapper::Global()->Handle<OkDialogVo>(Ok("second", Count(runs, "second")));
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(Text(dialog), "second");
    EXPECT_TRUE(runs.empty()) << "the new record only replaced the old one";
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("OkButton"));
    // One entry only: the press must not run the callbacks of both records.
    EXPECT_EQ(runs, std::vector<std::string>{"second"});
    EXPECT_FALSE(window->IsPoppedUp());
}

TEST_F(PopUpDialogs, AnOkRecordWithoutCallbackStillClosesOnItsButton) {
    auto layout = Show("dialogs/OkDialog");
    auto window = layout->Find("OkDialog")->GetComponent<PopUpWindowComponent>();
    // The button has to cope with an empty callback, and closing must not depend on there being
    // one.
    DezMapper::Global()->Handle<OkDialogVo>(Ok("plain", nullptr));
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("OkButton"));
    EXPECT_FALSE(window->IsPoppedUp());
}

TEST_F(PopUpDialogs, TheConfirmationRunsTheCallbackOfThePressedButton) {
    auto layout = Show("dialogs/YesNoDialog");
    ASSERT_NE(layout, nullptr);
    auto dialog = layout->Find("YesNoDialog");
    auto window = dialog->GetComponent<PopUpWindowComponent>();
    // Both passes use the same dialog, so the second also shows that it opens again after having
    // been closed by a button.
    for (const char* button : {"YesButton", "NoButton"}) {
        SCOPED_TRACE(button);
        // Without this, the second pass would still hold the name from the first.
        runs.clear();
        auto vo = std::make_shared<YesNoDialogVo>();
        vo->Message = Tessil::String("出售这张卡片？");
        // The callbacks carry the names of their buttons, so the list can be compared directly
        // with the button just pressed.
        vo->OnYes = Count(runs, "YesButton");
        vo->OnNo = Count(runs, "NoButton");
        DezMapper::Global()->Handle<YesNoDialogVo>(vo);
        EXPECT_TRUE(window->IsPoppedUp());
        EXPECT_EQ(Text(dialog), "出售这张卡片？");
        world.RunFor(0.5);
        ASSERT_TRUE(world.Press(button));
        EXPECT_EQ(runs, std::vector<std::string>{button});
        EXPECT_FALSE(window->IsPoppedUp());
    }
}

TEST_F(PopUpDialogs, ForceCloseClearsTheDialogLayerOnlyWhenTrue) {
    // A second window from a separate layout. It has nothing to do with the record, so it closes
    // only when the record clears the layer.
    auto other = Show("Test/LayoutWindow")->Find("Window")->GetComponent<PopUpWindowComponent>();
    auto confirm = Show("dialogs/YesNoDialog")->Find("YesNoDialog")->GetComponent<PopUpWindowComponent>();
    for (bool force : {false, true}) {
        SCOPED_TRACE(force);
        // In the second pass the confirmation is still up from the first, so it is closed to let
        // the record open it anew. In the first pass it is not open yet.
        confirm->Close(false);
        // The first pass leaves this window open, so it is popped up only where it is not already
        // up.
        if (!other->IsPoppedUp()) {
            ASSERT_TRUE(other->PopUp(false, Varnik::Functions::Valigns::Middle));
        }
        auto vo = std::make_shared<YesNoDialogVo>();
        vo->ForceClose = force;
        // Align never moves the dialog out of the middle.
        vo->Align = Varnik::Functions::Valigns::Top;
        DezMapper::Global()->Handle<YesNoDialogVo>(vo);
        // The dialog that the record is for must be up in both passes: clearing the layer may not
        // take it away as well.
        EXPECT_TRUE(confirm->IsPoppedUp());
        // With force false the other window stays, with force true it is gone.
        EXPECT_EQ(other->IsPoppedUp(), !force);
    }
}

TEST_F(PopUpDialogs, TheBootDialogsLayoutStartsHiddenAndShowsARecord) {
    auto layout = Show("dialogs/CommonDialog");
    ASSERT_NE(layout, nullptr);
    auto dialog = layout->Find("CommonDialog");
    EXPECT_FALSE(dialog->ActiveSelf());
    auto vo = std::make_shared<CommonDialogVo>();
    vo->ContentText = Tessil::String("网络连接失败");
    vo->ButtonText = Tessil::String("重 试");
    vo->OnClick = Count(runs, "retry");
    DezMapper::Global()->Handle<CommonDialogVo>(vo);
    // This dialog is shown by switching its object on, so the test looks at the active flag and
    // not at a pop-up window.
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(dialog->Find("Content")->GetComponent<Platform::Text>()->Content, "网络连接失败");
    EXPECT_EQ(dialog->Find("UpdateBtn/Text")->GetComponent<Platform::Text>()->Content, "重 试");
    // The layout's button (a kind each copy adds for itself) is the dialog's.
    world.Step();
    ASSERT_TRUE(world.Press("UpdateBtn"));
    EXPECT_EQ(runs, (std::vector<std::string>{"retry"}));
    EXPECT_FALSE(dialog->ActiveSelf());
}

// ---- the boot and login screens' dialog

class CommonDialog : public Dialogs {
protected:
    // Builds the dialog by hand from bare objects, so these tests depend on the component alone
    // and not on a layout.
    void SetUp() override {
        Dialogs::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        root = Object("CommonDialog");
        auto button = Object("UpdateBtn", root.get());
        auto label = Object("BtnText", button.get());
        auto content = Object("Content", root.get());
        dialog = root->AddComponent<CommonDialogComponent>();
        // The references are filled in before the first frame, so they are in place when the
        // component starts.
        dialog->UpdateBtn = button->AddComponent<Platform::Button>();
        dialog->BtnText = label->AddComponent<Platform::Text>();
        dialog->Content = content->AddComponent<Platform::Text>();
        world.Step();
    }
    // The callback keeps the pointer, so the counter must live until the last press. It counts
    // runs, which lets a test tell one run from two.
    std::shared_ptr<CommonDialogVo> Record(const std::string& message, int* runs) {
        auto vo = std::make_shared<CommonDialogVo>();
        vo->ContentText = Tessil::String(message);
        vo->ButtonText = Tessil::String("重 试");
        vo->OnClick = Tessil::Box(Tessil::Delegate<void()>([runs] { ++*runs; }));
        return vo;
    }
    // Clicks the button itself and does not look it up in the scene, so a test can also press
    // while the dialog is hidden. The button must still be alive, as the locked pointer is not
    // checked.
    void Press() { dialog->UpdateBtn.Lock()->Click(); }

    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<CommonDialogComponent> dialog;
};

TEST_F(CommonDialog, StartsHiddenAndARecordShowsItsTexts) {
    EXPECT_FALSE(root->ActiveSelf());
    int runs = 0;
    // Text a server wrote is shown as given.
    DezMapper::Global()->Handle<CommonDialogVo>(Record("<b>连接失败</b>", &runs));
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(dialog->Content.Lock()->Content, "<b>连接失败</b>");
    EXPECT_EQ(dialog->BtnText.Lock()->Content, "重 试");
    // Showing a record must not run its callback; only a press does.
    EXPECT_EQ(runs, 0);
}

TEST_F(CommonDialog, TwoPressesRunTheCallbackOnceAndHide) {
    int runs = 0;
    DezMapper::Global()->Handle<CommonDialogVo>(Record("a", &runs));
    Press();
    EXPECT_FALSE(root->ActiveSelf());
    // The dialog is already hidden, but this click still reaches the button. The first press used
    // up the callback, so the count stays at 1.
    Press();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog->HasPendingCallback());
}

TEST_F(CommonDialog, ASecondRecordBeforeThePressReplacesTheCallback) {
    int first = 0, second = 0;
    DezMapper::Global()->Handle<CommonDialogVo>(Record("a", &first));
    DezMapper::Global()->Handle<CommonDialogVo>(Record("b", &second));
    EXPECT_EQ(dialog->Content.Lock()->Content, "b");
    Press();
    // The first callback runs neither when it is replaced nor on the later press.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CommonDialog, ARecordWithoutCallbackStillHidesOnThePress) {
    // Only the content is set here, so the dialog also has to accept a record without a button
    // text.
    auto vo = std::make_shared<CommonDialogVo>();
    vo->ContentText = Tessil::String("x");
    DezMapper::Global()->Handle<CommonDialogVo>(vo);
    Press();
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(CommonDialog, ADestroyedDialogNoLongerHandlesRecords) {
    int runs = 0;
    world.engine->Destroy(root.get());
    // Lets the destruction finish before the next record arrives.
    world.Step();
    // The mapper is global and outlives the dialog, so the dialog has to take its handler out when
    // it is destroyed. A handler left behind would run on an object that is gone.
    EXPECT_NO_THROW(DezMapper::Global()->Handle<CommonDialogVo>(Record("late", &runs)));
    EXPECT_EQ(runs, 0);
}

// ---- the number badge

TEST_F(Dialogs, TheBadgeAddsUpTheSelectedCountsAndHidesAtZero) {
    auto badge = Object("Badge");
    auto digits = Object("Num", badge.get());
    auto tips = badge->AddComponent<NumTipsComponent>();
    tips->MainPage = tips->CardPage = tips->LevelPage = true;
    tips->Num = digits->AddComponent<DigiImageGroup>();
    Rexes::MainPageTodoCount().Value(2);
    Rexes::CardPageTodoCount().Value(0);
    Rexes::LevelPageTodoCount().Value(3);
    // The badge gets two frames before it is first read. The later changes in this test are
    // checked without a frame, since by then it follows the counts directly.
    world.Step();
    world.Step();
    EXPECT_TRUE(badge->ActiveSelf());
    // All three pages are selected: 2 + 0 + 3 = 5.
    EXPECT_EQ(tips->Num.Lock()->text().str(), "5");

    Rexes::MainPageTodoCount().Value(0);
    Rexes::LevelPageTodoCount().Value(0);
    // The card count was 0 already, so the sum is now 0 and the badge hides itself.
    EXPECT_FALSE(badge->ActiveSelf());
    // A hidden badge still follows its counts.
    Rexes::CardPageTodoCount().Value(1);
    // Hiding must not end the subscription, or the badge could never come back.
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(tips->Num.Lock()->text().str(), "1");
}

TEST_F(Dialogs, TheBadgeCountsOnlyWhatItsSwitchesSelect) {
    Rexes::MainPageTodoCount().Value(4);
    Rexes::CardPageTodoCount().Value(7);
    Rexes::LevelPageTodoCount().Value(0);
    auto cardOnly = Object("CardBadge");
    auto tips = cardOnly->AddComponent<NumTipsComponent>();
    tips->CardPage = true;
    tips->Num = Object("Num", cardOnly.get())->AddComponent<DigiImageGroup>();
    auto none = Object("NoBadge");
    // No page is selected and no digits are attached. The sum is 0 whatever the counts are, so
    // this badge hides and has to manage without a digit group.
    none->AddComponent<NumTipsComponent>();
    world.Step();
    world.Step();
    // The main page's 4 is left out; a badge that added everything would show 11.
    EXPECT_EQ(tips->Num.Lock()->text().str(), "7");
    EXPECT_FALSE(none->ActiveSelf());
    // A change of a count it does not select leaves it alone.
    Rexes::CardPageTodoCount().Value(0);
    EXPECT_FALSE(cardOnly->ActiveSelf());
    // Raised from 4 to 9 while the selected count is 0: the badge would appear here if it listened
    // to the wrong page.
    Rexes::MainPageTodoCount().Value(9);
    EXPECT_FALSE(cardOnly->ActiveSelf());
}

TEST_F(Dialogs, TheBadgeSumDoesNotWrapAtTheLimitOfACount) {
    auto badge = Object("Badge");
    auto tips = badge->AddComponent<NumTipsComponent>();
    tips->MainPage = tips->CardPage = true;
    tips->Num = Object("Num", badge.get())->AddComponent<DigiImageGroup>();
    // The counts are 32-bit. 2147483647 + 1 does not fit in that type, so the sum has to be made
    // in a wider one; a negative result would also fail the check that the badge is visible.
    Rexes::MainPageTodoCount().Value(INT32_MAX);
    Rexes::CardPageTodoCount().Value(1);
    world.Step();
    world.Step();
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(tips->Num.Lock()->text().str(), "2147483648");
}

// ---- the click sound

TEST_F(Dialogs, AButtonWithTheClickSoundPlaysItOnEachPress) {
    int clicks = 0;
    // The subscription is stored in the world, which keeps the listener connected after this
    // statement.
    world.keep.push_back(Rexes::PlayClick().AddActionListener(Tessil::Delegate<void()>([&clicks] { ++clicks; })));
    auto withButton = Object("Button");
    auto button = withButton->AddComponent<Platform::Button>();
    withButton->AddComponent<NormalButtonClick>();
    auto plain = Object("Plain");
    // The component sits on an object without a button here, and its start has to cope with that.
    plain->AddComponent<NormalButtonClick>();
    world.Step();
    button->Click();
    button->Click();
    EXPECT_EQ(clicks, 2);
    world.engine->Destroy(withButton.get());
    world.Step();
    // The local pointer keeps the button alive after its object was destroyed, so it can still be
    // clicked. No sound may follow, and the count stays at 2.
    button->Click();
    EXPECT_EQ(clicks, 2);
}

// ---- the value progress

class ValueProgress : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        auto root = Object("Island");
        progress = root->AddComponent<ValueProgressComponent>();
        icon = Object("Icon", root.get());
        auto indexed = icon->AddComponent<IndexedImage>();
        icon->AddComponent<Platform::Image>();
        // Three sprites give the valid indices 0 to 2, which the icon test relies on.
        for (const char* key : {"a", "b", "c"}) indexed->sprites.push_back(std::make_shared<Platform::Sprite>(key));
        progress->Icon = indexed;
        bar = Object("Progress", root.get());
        progress->Progress = bar->AddComponent<Platform::Image>();
        full = Object("ProgressFull", root.get());
        progress->ProgressFull = full;
        progress->Text = Object("Text", root.get())->AddComponent<DigiImageGroup>();
        world.Step();
    }
    // Reads the fill from the image itself, so the tests see the value after clamping.
    float Fill() const { return progress->Progress.Lock()->FillAmount(); }

    std::shared_ptr<ValueProgressComponent> progress;
    std::shared_ptr<Platform::SceneObject> icon, bar, full;
};

TEST_F(ValueProgress, TheBarFillIsClampedAndHidesTheFullImage) {
    // NaN needs its own case: it compares false with both limits, so a plain comparison against 0
    // and 1 would let it through. It has to show as an empty bar.
    const struct {
        float given;
        float shown;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Each case starts from the full state, so each one also proves that setting a fill brings
        // the bar back and hides the full image.
        progress->SetProgressFull();
        EXPECT_FALSE(bar->ActiveSelf());
        EXPECT_TRUE(full->ActiveSelf());
        progress->SetProgress(c.given);
        EXPECT_FLOAT_EQ(Fill(), c.shown);
        EXPECT_TRUE(bar->ActiveSelf());
        EXPECT_FALSE(full->ActiveSelf());
    }
}

TEST_F(ValueProgress, AnIconIndexBelowOneHidesTheIcon) {
    progress->SetIcon(2);
    EXPECT_TRUE(icon->ActiveSelf());
    // The index counts from 0 into a, b, c, so 2 gives "c". As 0 hides the icon, the first sprite
    // is never shown through this call.
    EXPECT_EQ(icon->GetComponent<Platform::Image>()->SpriteAsset->Key, "c");
    for (int32_t index : {0, -5}) {
        progress->SetIcon(index);
        EXPECT_FALSE(icon->ActiveSelf()) << index;
    }
    // An index past the list shows the last sprite.
    progress->SetIcon(1);
    // The icon was hidden by the loop above, so a valid index must also switch it on again.
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(icon->GetComponent<Platform::Image>()->SpriteAsset->Key, "b");
    progress->SetIcon(40);
    // 40 is cut down to the last index, 2, and does not hide the icon the way a value below 1
    // does.
    EXPECT_EQ(icon->GetComponent<Platform::Image>()->SpriteAsset->Key, "c");
}

TEST_F(ValueProgress, TheDigitTextTakesTextAndColour) {
    progress->SetText(Tessil::String("3/10"));
    progress->SetTextColor(Platform::Color(1, 0, 0, 1));
    // Setting the colour afterwards must leave the text as it was.
    EXPECT_EQ(progress->Text.Lock()->text().str(), "3/10");
    EXPECT_EQ(progress->Text.Lock()->color(), Platform::Color(1, 0, 0, 1));
}

// ---- the on-screen log line

class UiLog : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        auto line = Object("UiLog");
        text = line->AddComponent<Platform::Text>();
        // The component gets no reference to the text; it works on the one attached to the same
        // object.
        line->AddComponent<UiLogBehaviour>();
        world.Step();
        // Set after the start, so that a test can tell a line left alone from one rewritten. The
        // blue differs from the warning and info colours.
        text->Content = "loading";
        text->GraphicColor = Platform::Color(0, 0, 1, 1);
    }
    // Includes the frame on which the queued message lands. A test that looks at the moment before
    // it has to invoke the signal itself.
    void Log(LogMessageType type, const char* message) {
        Rexes::AddUiLog().Invoke(type, Tessil::String(message));
        world.Step();
    }

    std::shared_ptr<Platform::Text> text;
};

TEST_F(UiLog, AMessageReplacesTheLineInTheColourOfItsType) {
    const struct {
        LogMessageType type;
        Platform::Color color;
    } cases[] = {{LogMessageType::Warning, UiLogBehaviour::WarningColor},
                 {LogMessageType::Error, UiLogBehaviour::ErrorColor},
                 {LogMessageType::Info, UiLogBehaviour::InfoColor}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Log(c.type, "step");
        EXPECT_EQ(text->Content, "step");
        EXPECT_EQ(text->GraphicColor, c.color);
    }
    // The loop compares the line with the component's own constants, which would pass with any
    // values. This fixes the actual yellow.
    EXPECT_EQ(UiLogBehaviour::WarningColor, Platform::Color(1, 0.9215686f, 0.0156863f, 1));
}

TEST_F(UiLog, AnEmptyInfoEmptiesTheLineWhiteAndADebugChangesNothing) {
    Log(LogMessageType::Debug, "hidden");
    // A debug message is dropped whole: neither the text nor the colour may move.
    EXPECT_EQ(text->Content, "loading");
    EXPECT_EQ(text->GraphicColor, Platform::Color(0, 0, 1, 1));
    Log(LogMessageType::Info, "");
    // An empty message is still a message. It clears the line and sets the info colour, unlike the
    // debug one, which is ignored.
    EXPECT_EQ(text->Content, "");
    EXPECT_EQ(text->GraphicColor, Platform::Color(1, 1, 1, 1));
}

TEST_F(UiLog, TheLineChangesOnTheNextFrameAndAnUnknownTypeKeepsTheColour) {
    // 9 is cast in to stand for a type the component has no colour for. Its text is still shown,
    // which sets it apart from a debug message.
    Rexes::AddUiLog().Invoke(static_cast<LogMessageType>(9), Tessil::String("odd"));
    // Invoking the signal only queues the change, so the old text is still there until the step.
    EXPECT_EQ(text->Content, "loading");
    world.Step();
    EXPECT_EQ(text->Content, "odd");
    EXPECT_EQ(text->GraphicColor, Platform::Color(0, 0, 1, 1));
}

}  // namespace
