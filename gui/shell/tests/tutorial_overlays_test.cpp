// The tutorial overlays on the world's ManualClock: how each message mode is
// shown, answered and closed, the dialogues line by line, the piece window,
// the highlight circle, the story picture, the key-event banner and the halo.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSceneSubSystem.h"
#include "app/testing/FakeMatchHost.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/shell/HaloEffect.h"
#include "gui/shell/HighlightCircleComponent.h"
#include "gui/shell/KeyEventPanel.h"
#include "gui/shell/ScenarioPanel.h"
#include "gui/shell/tests/TutorialTestSupport.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "platform/engine/Sprites.h"
#include "protocol/CharacterMessages.h"
#include "protocol/QuestMessages.h"
#include "registry/IMatchHost.h"

namespace {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::ClientModel::DialogSequenceVo;
using Varnik::ClientModel::PieceMessageVo;
using Varnik::ClientModel::TutorialMessageVo;
using Varnik::Functions::DialogItem;
using Varnik::Functions::DialogSequenceInfo;
using Varnik::Functions::TutorialCharacterTypes;
using Varnik::Functions::TutorialImgId;
using Varnik::Functions::Valigns;
using Varnik::Views::PopUpWindowComponent;
using namespace VarnikScripts::GuiComponent;
using Modes = Varnik::Functions::TutorialDialogModes;
using TutorialTesting::TutorialWorld;
using Varnik::Client::Rexes;

// The key is spelled out here and not taken from GuiTypes::DialogSequenceOK, so a change to its
// text in the header makes the dialogue tests fail.
constexpr const char* DialogSequenceOK = "GuiTypes.ktype|DialogSequenceOK";

// Builds a dialogue whose speakers alternate: even lines are the Teacher on the left, odd lines
// NinjaHigh on the right. With three lines only index 1 stands on the right, which the three-tap
// test relies on. VAlign keeps its default, Top.
std::shared_ptr<DialogSequenceInfo> Dialogue(const std::vector<std::string>& lines) {
    auto info = std::make_shared<DialogSequenceInfo>();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto item = std::make_shared<DialogItem>();
        item->Dialog = String(lines[i]);
        item->Character = i % 2 ? TutorialCharacterTypes::NinjaHigh : TutorialCharacterTypes::Teacher;
        item->RightSideMode = i % 2 == 1;
        info->Dialogs.push_back(item);
    }
    return info;
}

class GuideDialogs : public TutorialWorld {
protected:
    // The name is what ends up in said once the message's callback runs, so a test can tell whose
    // callback ran, and in what order, by comparing lists of names.
    std::shared_ptr<TutorialMessageVo> Message(const std::string& text, Modes mode, const std::string& name) {
        auto vo = std::make_shared<TutorialMessageVo>();
        vo->Message = String(text);
        vo->Mode = mode;
        vo->CallBack = Says(name);
        return vo;
    }
    // Goes through the global DezMapper and not straight to the dialog, so the handler registered
    // for the message type is exercised too. The type of the shared pointer picks this overload or
    // the dialogue one below.
    void Show(const std::shared_ptr<TutorialMessageVo>& vo) { DezMapper::Global()->Handle<TutorialMessageVo>(vo); }
    void Show(const std::shared_ptr<DialogSequenceInfo>& info, const std::string& name) {
        auto vo = std::make_shared<DialogSequenceVo>();
        vo->Dialog = info;
        vo->CallBack = Says(name);
        DezMapper::Global()->Handle<DialogSequenceVo>(vo);
    }
    // The opening animation ends before the player can tap.
    ::testing::AssertionResult Tap(const char* button) {
        world.RunFor(0.4);
        // The result is handed back and not asserted here, so that the caller's ASSERT_TRUE stops
        // the test itself when the button cannot be pressed.
        return world.Press(button);
    }
};

TEST_F(GuideDialogs, ATipsNoCloseMessageNeverClosesAndTheNextMessageTakesItsPlace) {
    Show(Message("等一下", Modes::TipsNoClose, "first"));
    EXPECT_TRUE(DialogShown());
    EXPECT_FALSE(Active("GuideDialog/BGButton"));
    EXPECT_FALSE(Active("GuideDialog/ConfirmButton"));
    world.RunFor(10);
    // With both buttons inactive there is nothing to press, so the answer is given to the dialog
    // directly. It must have no effect: the window stays and no callback runs.
    dialog->HandleOK();
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(said.empty());
    Show(Message("好了", Modes::ConfirmButton, "second"));
    EXPECT_EQ(DialogText(), "好了");
    ASSERT_TRUE(Tap("ConfirmButton"));
    EXPECT_EQ(said, std::vector<std::string>{"second"}) << "the replaced message's callback is dropped";
    // Checked right after the tap, with no time passed: the window stops counting as popped at
    // once and does not wait for a closing animation.
    EXPECT_FALSE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
}

// How a tap answers each mode that a tap closes: the button it shows, the
// board hold it asks for, whether it counts as a popped window.
TEST_F(GuideDialogs, EachTappedModeShowsItsButtonAndHoldsTheBoardUnlessItIsATip) {
    struct Case {
        Modes Mode;
        const char* Button;
        const char* Hidden;
        // Whether the closing tap asks for a hold of the board, recorded in holds.
        bool Holds;
        // Whether the window counts as popped up while shown. A tip is visible too, yet does not
        // count.
        bool Popped;
    };
    const Case cases[] = {
        {Modes::FullScreenClose, "BGButton", "ConfirmButton", true, true},
        {Modes::ConfirmButton, "ConfirmButton", "BGButton", true, true},
        {Modes::Tips, "BGButton", "ConfirmButton", false, false},
    };
    auto window = dialog->GetComponent<PopUpWindowComponent>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button + std::string(c.Holds ? " holding" : " not holding"));
        // The cases share one fixture and both recorders only grow, so each round starts by
        // emptying them; otherwise the second case would also see the first one's answer.
        holds.clear();
        said.clear();
        Show(Message("点这里", c.Mode, "answered"));
        // The path is a temporary string; it lives until the end of the full expression, so the
        // pointer from c_str() is good for the whole call.
        EXPECT_TRUE(Active((std::string("GuideDialog/") + c.Button).c_str()));
        EXPECT_FALSE(Active((std::string("GuideDialog/") + c.Hidden).c_str()));
        EXPECT_EQ(window->IsPoppedUp(), c.Popped);
        ASSERT_TRUE(Tap(c.Button));
        EXPECT_EQ(said, std::vector<std::string>{"answered"});
        // A closing tap asks for exactly one hold of 0.1, and the Tips case asks for none, so its
        // list must be empty.
        EXPECT_EQ(holds, c.Holds ? std::vector<float>{0.1f} : std::vector<float>{});
        // The callback runs on the tap, but the window takes a little longer to go. The wait also
        // leaves it closed before the next case opens it.
        world.RunFor(0.5);
        EXPECT_FALSE(DialogShown());
    }
}

// Both delays are bracketed by 0.1 s on each side: the 1.5 s tip must still be up at 1.4 s and
// have answered at 1.6 s. A timer on game time at scale 0.25 would need 6 s, and 12 s for the 3 s
// tip, so it would miss the later check.
TEST_F(GuideDialogs, DelayedTipsCloseInRealTimeWhateverTheTimeScaleAndCallBack) {
    struct Case {
        Modes Mode;
        double Seconds;
    };
    auto background = overlay->Find("GuideDialog/Background")->GetComponent<Platform::Image>();
    for (const auto& c : {Case{Modes::TipsDelayCloseFast, 1.5}, Case{Modes::TipsDelayClose, 3.0}}) {
        SCOPED_TRACE(c.Seconds);
        said.clear();
        // The game runs at a quarter of its speed: the tip's timer does not.
        world.engine->SetTimeScale(0.25f);
        Show(Message("看", c.Mode, "closed"));
        EXPECT_TRUE(DialogShown());
        // Self-closing tips dim the background to an alpha of 0.8. The last check of this test
        // needs that value, since it shows the next message putting the alpha back to 1.
        EXPECT_NEAR(background->GraphicColor.a, 0.8f, 1e-4);
        world.RunFor(c.Seconds - 0.1);
        EXPECT_TRUE(DialogShown());
        EXPECT_TRUE(said.empty());
        world.RunFor(0.2);
        EXPECT_EQ(said, std::vector<std::string>{"closed"});
        EXPECT_TRUE(holds.empty()) << "a closing timer holds no board";
        // The normal scale is restored before the closing is awaited, so this wait says nothing
        // about how the closing behaves at a slower scale.
        world.engine->SetTimeScale(1.0f);
        world.RunFor(0.5);
        EXPECT_FALSE(DialogShown());
    }
    // The next plain message is white again.
    Show(Message("白", Modes::ConfirmButton, "white"));
    EXPECT_FLOAT_EQ(background->GraphicColor.a, 1.0f);
}

TEST_F(GuideDialogs, AModeOutsideTheSixShowsNothingAndAnswersNothing) {
    Show(Message("坏", static_cast<Modes>(9), "never"));
    // Longer than the longest self-closing delay of 3 s, so an unknown mode that was treated as a
    // delayed tip would have answered by now.
    world.RunFor(4.0);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(said.empty());
    EXPECT_TRUE(holds.empty());
}

TEST_F(GuideDialogs, AMessageDuringADelayedCloseCancelsItAndTheFirstCallbackNeverRuns) {
    Show(Message("一", Modes::TipsDelayClose, "first"));
    world.RunFor(1.0);
    Show(Message("二", Modes::TipsNoClose, "second"));
    // The pending close is dropped as soon as the new message is shown, not when its time would
    // have come.
    EXPECT_FALSE(dialog->DelayedClosePending());
    // The first tip had 2 of its 3 s left. Five more seconds go well past that moment, so a timer
    // that survived would have closed the second message or run the first callback.
    world.RunFor(5.0);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), "二");
    EXPECT_TRUE(said.empty());
}

TEST_F(GuideDialogs, ThreeLinesNeedThreeTapsThenTheCallbackAndDialogSequenceOK) {
    auto info = Dialogue({"第一句", "第二句", "第三句"});
    Show(info, "dialogue done");
    const float left = overlay->Find("GuideDialog/Character")->LocalPosition().x;
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(DialogText(), info->Dialogs[static_cast<size_t>(line)]->Dialog.str());
        EXPECT_EQ(dialog->SequenceIndex(), line);
        // Checked before every tap, the last one included: showing the final line does not finish
        // the dialogue, only the tap on it does.
        EXPECT_TRUE(said.empty());
        if (line == 1) {
            EXPECT_NE(overlay->Find("GuideDialog/Character")->LocalPosition().x, left) << "the right speaker";
        }
        ASSERT_TRUE(Tap("BGButton"));
    }
    // The order matters: the dialogue's own callback runs first, then the controller event is
    // raised.
    EXPECT_EQ(said, (std::vector<std::string>{"dialogue done", DialogSequenceOK}));
    ASSERT_EQ(actions.size(), 1u);
    // Both sides are shared pointers, so this compares identity. A copy with equal lines would
    // fail.
    EXPECT_EQ(actions[0]->Value_.ObjectAs<DialogSequenceInfo>(), info) << "the very dialogue that was shown";
    // Each tap asks for its own hold, also those that only move on to the next line.
    EXPECT_EQ(holds, (std::vector<float>{0.1f, 0.1f, 0.1f}));
    // The dialog lets go of the dialogue on the last tap, before the window has finished closing.
    EXPECT_EQ(dialog->Sequence(), nullptr);
    world.RunFor(0.5);
    EXPECT_FALSE(DialogShown());
}

TEST_F(GuideDialogs, AMessageInTheMiddleOfADialogueEndsItWithoutItsCallbacks) {
    Show(Dialogue({"一", "二", "三"}), "dialogue done");
    ASSERT_TRUE(Tap("BGButton"));
    EXPECT_EQ(DialogText(), "二");
    // The dialogue is at its second of three lines here, so both its callback and its
    // DialogSequenceOK are still outstanding when the message takes over.
    Show(Message("插话", Modes::ConfirmButton, "message"));
    EXPECT_EQ(dialog->Sequence(), nullptr);
    ASSERT_TRUE(Tap("ConfirmButton"));
    world.RunFor(1.0);
    // One entry only: neither the dialogue's callback nor DialogSequenceOK follows, even a second
    // after the tap.
    EXPECT_EQ(said, std::vector<std::string>{"message"});
    // A later dialogue starts afresh and answers for itself only.
    Show(Dialogue({"再来"}), "second dialogue");
    ASSERT_TRUE(Tap("BGButton"));
    // said was not cleared, so the earlier message still leads the list. The interrupted dialogue
    // adds nothing to it, and the key appears once, for the new dialogue.
    EXPECT_EQ(said, (std::vector<std::string>{"message", "second dialogue", DialogSequenceOK}));
}

TEST_F(GuideDialogs, ADialogueWithoutLinesAnswersOnTheNextStepAndAMissingLineEndsIt) {
    Show(Dialogue({}), "empty");
    // The callback of an empty dialogue is put off by a step, so whoever shows it gets control
    // back before being answered.
    EXPECT_TRUE(said.empty()) << "not at once";
    world.Step();
    // Only the callback is recorded; an empty dialogue raises no DialogSequenceOK.
    EXPECT_EQ(said, std::vector<std::string>{"empty"});
    EXPECT_FALSE(DialogShown());
    said.clear();
    auto info = Dialogue({"只有一句"});
    info->Dialogs.push_back(nullptr);
    Show(info, "never");
    ASSERT_TRUE(Tap("BGButton"));
    world.RunFor(1.0);
    EXPECT_TRUE(said.empty()) << "the missing line ends the dialogue without its callback";
    EXPECT_FALSE(DialogShown());
}

TEST_F(GuideDialogs, APictureMessageShowsThePictureAndPutsTheTextLeft) {
    auto vo = Message("看图", Modes::ConfirmButton, "picture");
    vo->ImgId = TutorialImgId::Tower;
    // Set on purpose against the expected result: with a picture the text goes to TextLeftPosition
    // even when the message asks for the right side.
    vo->RightSideMode = true;
    Show(vo);
    EXPECT_FALSE(Active("GuideDialog/Character"));
    auto space = overlay->Find("GuideDialog/TutorialImgSpace");
    EXPECT_TRUE(space->ActiveSelf());
    ASSERT_EQ(space->ChildCount(), 1);
    // Only part of the name is compared, so the object made from the template may carry more than
    // the template's name.
    EXPECT_NE(space->GetChild(0)->GetName().str().find("Tower"), std::string::npos);
    EXPECT_FLOAT_EQ(overlay->Find("GuideDialog/Message")->LocalPosition().x, dialog->TextLeftPosition);
    // A character message next clears the picture away.
    Show(Message("人", Modes::ConfirmButton, "character"));
    // The old picture is given one step to leave the space before its children are counted.
    world.Step();
    EXPECT_EQ(space->ChildCount(), 0);
    EXPECT_TRUE(Active("GuideDialog/Character"));
    // A picture the content has no template for shows none, not a placeholder.
    vo = Message("没有图", Modes::ConfirmButton, "no picture");
    vo->ImgId = TutorialImgId::GoldCat;
    Show(vo);
    EXPECT_EQ(space->ChildCount(), 0);
    EXPECT_EQ(DialogText(), "没有图");
}

// ---- the piece window

class PieceMessages : public TutorialWorld {
protected:
    // The text is built from the key, so for "NoSuchPiece" the window must read "这是NoSuchPiece";
    // the test of the unknown key compares against exactly that.
    void Show(const std::string& key, Modes mode, const std::string& name) {
        auto vo = std::make_shared<PieceMessageVo>();
        vo->Message = String("这是" + key);
        vo->PieceKey = String(key);
        vo->Mode = mode;
        vo->CallBack = Says(name);
        DezMapper::Global()->Handle<PieceMessageVo>(vo);
    }
    bool PieceShown() const { return Shown(piece); }
};

// Same delays and same 0.1 s margins as the guide dialog's tips, here at normal time scale. The
// callback runs when the delay ends; the window is gone up to 0.5 s later.
TEST_F(PieceMessages, SelfClosingTipsShowAndCloseAfterTheirDelayRunningTheCallback) {
    struct Case {
        Modes Mode;
        double Seconds;
    };
    for (const auto& c : {Case{Modes::TipsDelayClose, 3.0}, Case{Modes::TipsDelayCloseFast, 1.5}}) {
        SCOPED_TRACE(c.Seconds);
        said.clear();
        Show("Food_A", c.Mode, "piece closed");
        EXPECT_TRUE(PieceShown());
        world.RunFor(c.Seconds - 0.1);
        EXPECT_TRUE(said.empty());
        world.RunFor(0.2);
        EXPECT_EQ(said, std::vector<std::string>{"piece closed"});
        world.RunFor(0.5);
        EXPECT_FALSE(PieceShown());
    }
}

TEST_F(PieceMessages, AKeyThatNamesNoPieceShowsTheMessageWithoutAPicture) {
    Show("NoSuchPiece", Modes::ConfirmButton, "answered");
    EXPECT_TRUE(PieceShown());
    // Only the picture is switched off. Text, button, callback and board hold work as for a known
    // piece.
    EXPECT_FALSE(Active("PieceMessageWindow/PiecePic"));
    EXPECT_EQ(overlay->Find("PieceMessageWindow/MessageObj")->GetComponent<Platform::Text>()->Content, "这是NoSuchPiece");
    world.RunFor(0.4);
    ASSERT_TRUE(world.Press("NextButton"));
    EXPECT_EQ(said, std::vector<std::string>{"answered"});
    EXPECT_EQ(holds, std::vector<float>{0.1f});
}

// ---- the highlight circle

// A match host whose scene has only a highlight template.
class HighlightScene final : public Varnik::App::Testing::FakeMatchHost {
public:
    explicit HighlightScene(std::shared_ptr<Platform::SceneObject> circle) : _circle(std::move(circle)) {}
    // The one answer this host changes; everything else stays as FakeMatchHost gives it.
    std::shared_ptr<Platform::SceneObject> HighlightTemplate() override { return _circle; }

private:
    std::shared_ptr<Platform::SceneObject> _circle;
};

class HighlightCircle : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        // A fatal assertion inside the base SetUp leaves only that function. Without this check
        // the lines below would run on a world that was not fully set up.
        ASSERT_FALSE(HasFatalFailure());
        // The scene's highlight template, handed out by the match host.
        auto circle = world.engine->CreateDetachedObject("Highlight");
        // The circles made from the template are checked for this component's SortingOrder, so the
        // template has to carry one.
        circle->AddComponent<Platform::SpriteRenderer>();
        scene = std::make_shared<HighlightScene>(circle);
        // In place of the client's, which has no game scene here.
        DezMapper::Global()->DoNotProvide<Varnik::App::GameSceneSubSystem>();
        // Registered under the interface type, which is why the pointer is cast first. What
        // Provide returns goes into world.keep along with the world's other holds.
        world.keep.push_back(DezMapper::Global()->Provide<Varnik::App::IMatchHost>(
            std::static_pointer_cast<Varnik::App::IMatchHost>(scene)));
        highlight = overlay->GetComponentInChildren<HighlightCircleComponent>(true);
        ASSERT_NE(highlight, nullptr);
    }
    std::shared_ptr<HighlightScene> scene;
    std::shared_ptr<HighlightCircleComponent> highlight;
};

// Follows one request through its life: a circle appears, stays alone while it lasts, is replaced
// after it is destroyed, and is no longer replaced once the request is cancelled.
TEST_F(HighlightCircle, ANewCircleFollowsOneFrameAfterThePreviousOneWentUntilCancelled) {
    highlight->PosX = 10;
    highlight->PosY = -20;
    highlight->HighlightPos();
    world.Step(2);
    auto first = highlight->Circle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LocalPosition(), Platform::Vector3(10, -20, 0));
    EXPECT_EQ(first->LocalScale(), Platform::Vector3(80, 80, 1));
    EXPECT_EQ(first->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 110);
    world.Step(5);
    EXPECT_EQ(highlight->Circle(), first) << "one circle while it lasts";
    // It goes; the next is made at the position held then.
    highlight->PosX = 30;
    world.engine->Destroy(first);
    // The gap is visible: one step after the destruction there is no circle, and the new one must
    // exist two steps later.
    world.Step(1);
    EXPECT_EQ(highlight->Circle(), nullptr);
    world.Step(2);
    auto second = highlight->Circle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->LocalPosition().x, 30);
    // Cancelled: the circle on screen stays, and none follows it.
    highlight->CancelHighlightPos();
    world.Step(3);
    // Cancelling does not remove what is on screen; it only stops the follow-up.
    EXPECT_EQ(highlight->Circle(), second);
    world.engine->Destroy(second);
    // The replacement for the first circle was there within three steps, so four without one show
    // that the request is over.
    world.Step(4);
    EXPECT_EQ(highlight->Circle(), nullptr);
}

// ---- the story picture and the halo

TEST_F(TutorialWorld, TheScenarioPanelShowsAPictureByNameAndIgnoresUnknownNames) {
    auto panel = overlay->GetComponentInChildren<ScenarioPanel>(true);
    ASSERT_NE(panel, nullptr);
    auto image = panel->GetComponent<Platform::Image>();
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    // An unknown name is tried twice: here while the panel is hidden, which must not open it, and
    // later while a picture is shown, which must neither change nor close it.
    panel->SetImage("Nobody");
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    panel->SetImage("Pet.Corgi");
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    ASSERT_NE(image->SpriteAsset, nullptr);
    EXPECT_EQ(image->SpriteAsset->Key, "Pet.Corgi");
    panel->SetImage("Nobody");
    EXPECT_EQ(image->SpriteAsset->Key, "Pet.Corgi");
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    panel->CloseImage();
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

// One turn in 3 s is 120 degrees a second: 180 degrees after 1.5 s, 360 after 3 s, and 90 degrees
// into the second turn at 3.75 s. The tolerance of 0.05 on the axis allows about 18 degrees, or
// 0.15 s, of drift.
TEST_F(TutorialWorld, TheHaloTurnsOnceEveryThreeSecondsUntilStopped) {
    auto obj = world.engine->CreateObject("Halo");
    // Switched off first, so that the check after Play shows that Play itself activates the
    // object.
    obj->SetActive(false);
    auto halo = obj->AddComponent<HaloEffect>();
    halo->Play();
    EXPECT_TRUE(obj->ActiveSelf());
    world.RunFor(1.5);
    // Half a turn: the local up axis points down.
    EXPECT_NEAR((obj->LocalRotation() * Platform::Vector3(0, 1, 0)).y, -1.0f, 0.05f);
    world.RunFor(1.5);
    EXPECT_NEAR((obj->LocalRotation() * Platform::Vector3(0, 1, 0)).y, 1.0f, 0.05f);
    world.RunFor(0.75);
    // The up axis pointing to negative x also fixes the direction: the halo turns
    // counter-clockwise. The half and full turns above look the same either way.
    EXPECT_NEAR((obj->LocalRotation() * Platform::Vector3(0, 1, 0)).x, -1.0f, 0.05f) << "a quarter turn, still going";
    halo->Stop();
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_FALSE(halo->IsPlaying());
}

// ---- the key-event banner

class KeyEvents : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        panel = overlay->GetComponentInChildren<KeyEventPanel>(true);
        ASSERT_NE(panel, nullptr);
        // Counts only the banner's own sound. A null clip is ruled out before its text is read,
        // and the whole condition decides between adding 1 and 0.
        world.keep.push_back(Rexes::PlaySound().AddActionListener([this](String clip) {
            sounds += !clip.IsNull() && clip.str() == std::string_view(KeyEventPanel::Sound) ? 1 : 0;
        }));
    }
    // Raises the data cache's update event as a notification would, then steps once so the panel
    // can react before the test looks.
    void Opened(Varnik::Model::GameSystemEnum system) {
        auto notify = std::make_shared<Varnik::Protocol::OpenGameSystemNotify>();
        notify->GameSystem = system;
        Varnik::Client::VarnikClientGlobal::DataCache()->OpenGameSystemUpdated.Invoke(notify);
        world.Step();
    }
    float Y() const { return panel->Owner()->LocalPosition().y; }
    std::string Text() const { return overlay->Find("KeyEventPanel/MessageText")->GetComponent<Platform::Text>()->Content; }

    std::shared_ptr<KeyEventPanel> panel;
    int sounds = 0;
};

TEST_F(KeyEvents, TwoEventsInQuickSuccessionShowTheSecondFromTheHiddenPosition) {
    const float shown = panel->OriginPosition().y;
    EXPECT_FLOAT_EQ(panel->HiddenPosition().y, shown - 300);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    Opened(Varnik::Model::GameSystemEnum::ShopCard);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_EQ(Text(), "ShopCard is open!") << "a member without a text is named as it is";
    world.RunFor(0.8);
    EXPECT_GT(Y(), shown - 300) << "on its way in";
    Opened(Varnik::Model::GameSystemEnum::RingCat);
    // The first slide was already under way, so staying at the hidden height shows that the second
    // event restarts the slide and does not continue from where the banner was.
    EXPECT_FLOAT_EQ(Y(), shown - 300) << "the second slide starts again from below";
    EXPECT_TRUE(Active("KeyEventPanel/SystemIcon"));
    EXPECT_FALSE(Active("KeyEventPanel/ProfessionIcon"));
    EXPECT_EQ(overlay->Find("KeyEventPanel/SystemIcon")->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite, 1);
    EXPECT_EQ(Text(), "Ring cat is open!");
    world.RunFor(1.05);
    EXPECT_NEAR(Y(), shown, 0.5);
    // One sound per event, although the first banner was cut short.
    EXPECT_EQ(sounds, 2);
    // The background turns a step per frame while shown.
    EXPECT_NE(overlay->Find("KeyEventPanel/RotateBG")->LocalRotation(), Platform::Quaternion::Identity());
    // Together with the 1.05 s before, this is 4.65 s after the second event; by then the banner
    // has slid in, stayed and gone.
    world.RunFor(3.6);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    // The rotation is put back when the banner hides, so the next one starts with an unturned
    // background.
    EXPECT_EQ(overlay->Find("KeyEventPanel/RotateBG")->LocalRotation(), Platform::Quaternion::Identity());
}

TEST_F(KeyEvents, ASiteWithoutItsDefinitionOrClosedRaisesNoBanner) {
    for (bool opened : {true, false}) {
        auto notify = std::make_shared<Varnik::Protocol::SiteStatusNotify>();
        notify->SiteId = String("Site.NoSuchSite");
        notify->IsOpened = opened;
        Varnik::Client::VarnikClientGlobal::DataCache()->SiteStatusUpdated.Invoke(notify);
        // A few frames, so that a banner raised late would be noticed as well.
        world.Step(3);
        EXPECT_FALSE(panel->Owner()->ActiveSelf());
    }
}

}  // namespace
