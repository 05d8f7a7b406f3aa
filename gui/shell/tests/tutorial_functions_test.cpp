// The script functions of the tutorials, called as the controllers call
// them, against the sample's tutorial overlay in the logged-in world: every
// message answers "TutorialOK" once, ids and classes with or without their
// prefixes, fingers, flicker, button locks and clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DezComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/HighlightCircleComponent.h"
#include "gui/shell/ScenarioPanel.h"
#include "gui/shell/tests/TutorialTestSupport.h"
#include "gui/windows/FingerTips.h"
#include "platform/engine/Sprites.h"

namespace {

using Tessil::String;
using Varnik::ClientModel::DialogSequenceVo;
using Varnik::Functions::DialogItem;
using Varnik::Functions::DialogSequenceInfo;
using Varnik::Functions::FingerDir;
using Varnik::Functions::GuiFunction;
using Varnik::Functions::TutorialCharacterTypes;
using Varnik::Functions::TutorialImgId;
using Varnik::Functions::Valigns;
using Modes = Varnik::Functions::TutorialDialogModes;
using TutorialTesting::TutorialWorld;

// The two event keys the tests count with Said and look for in said. A dialogue raises both,
// TutorialOK first; the single messages are checked for TutorialOK alone.
constexpr const char* TutorialOK = "GuiTypes.ktype|TutorialOK";
constexpr const char* DialogSequenceOK = "GuiTypes.ktype|DialogSequenceOK";

// Builds on TutorialWorld, whose world, overlay, said and actions the tests read, and adds the
// finger component and builders for dialogues, views and contexts. The tests call the GuiFunction
// statics directly, mostly with a null context, and then read the engine's objects for the effect.
class TutorialFunctions : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the next line would go on to use an overlay that may not be there.
        ASSERT_FALSE(HasFatalFailure());
        fingers = overlay->GetComponentInChildren<Varnik::Views::FingerTipsComponent>(true);
        ASSERT_NE(fingers, nullptr);
    }
    // A dialogue of `lines` stored in the data under `key`.
    static std::shared_ptr<DialogSequenceInfo> Store(const std::string& key, int lines) {
        // Lines are numbered from 1, so two lines give 第1句 and 第2句. The storage is reached through
        // a static call and not through the fixture, so each dialogue here has its own key, and
        // Dialog_NoSuch must stay unstored because two tests count on its absence.
        auto info = std::make_shared<DialogSequenceInfo>();
        for (int i = 0; i < lines; ++i) {
            auto item = std::make_shared<DialogItem>();
            item->Dialog = String("第" + std::to_string(i + 1) + "句");
            info->Dialogs.push_back(item);
        }
        auto data = std::make_shared<Tessil::DataObject>(String(key));
        data->Add(info);
        auto collection = std::make_shared<Tessil::DataCollection>();
        collection->AddDataObject(data);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        return info;
    }
    // A view with a button on its own image, bound under `id` (and `viewClass`).
    std::shared_ptr<Platform::SceneObject> View(const std::string& name, const std::string& id,
                                                const std::string& viewClass = std::string()) {
        // The name matters as much as the id: locking, clicking and pointing a finger find the
        // object by name, while flicker and show or hide go by id or class. No frame is run here;
        // tests that go by id or class step the world themselves before the first call.
        auto obj = world.engine->CreateObject(name);
        obj->AddComponent<Platform::Image>()->SpriteAsset = std::make_shared<Platform::Sprite>("UI/White");
        obj->AddComponent<Platform::Button>();
        auto dez = obj->AddComponent<Tessil::LudraDez::DezComponent>();
        // An empty id or class is left unset, not written as an empty string, so such a view can
        // only be reached by its name or by the other key.
        if (!id.empty()) dez->Id = String(id);
        if (!viewClass.empty()) dez->Class = String(viewClass);
        return obj;
    }
    static Platform::Color ImageColour(const std::shared_ptr<Platform::SceneObject>& obj) {
        return obj->GetComponent<Platform::Image>()->GraphicColor;
    }
    static std::shared_ptr<Tessil::FunctionContext> Context(Tessil::Value value) {
        return std::make_shared<Tessil::FunctionContext>(String("GuiTypes.ktype|ButtonPressed"), std::move(value));
    }
    ::testing::AssertionResult Tap(const char* button) {
        // The wait comes before the press, so that a dialog just shown or just advanced can take
        // the tap. Nothing runs after the press, so a caller that expects a later effect has to
        // run the world itself.
        world.RunFor(0.4);
        return world.Press(button);
    }

    std::shared_ptr<Varnik::Views::FingerTipsComponent> fingers;
};

TEST_F(TutorialFunctions, EveryConfirmedMessageRaisesTutorialOKExactlyOnce) {
    // The counts add up through the whole test because said is never cleared: 1 to 4 for the four
    // single messages, 5 after the dialogue. Each message uses another way to close, and so
    // another button to tap.
    GuiFunction::ShowCharacterMessage(nullptr, TutorialCharacterTypes::Witch, String("你好"), Valigns::Middle,
                                      Modes::ConfirmButton, true);
    ASSERT_TRUE(Tap("ConfirmButton"));
    // The extra second gives a repeated answer time to arrive; a count taken straight after the
    // tap could miss it.
    world.RunFor(1.0);
    EXPECT_EQ(Said(TutorialOK), 1);

    GuiFunction::ShowImgTutorialMessage(nullptr, String("看塔"), TutorialImgId::Tower, Valigns::Top, Modes::FullScreenClose);
    ASSERT_TRUE(Tap("BGButton"));
    EXPECT_EQ(Said(TutorialOK), 2);

    // This mode closes by itself, so no button is tapped and the answer has to come within the two
    // seconds.
    GuiFunction::ShowTutorialMessage(nullptr, String("马上就好"), Valigns::Bottom, Modes::TipsDelayCloseFast);
    world.RunFor(2.0);
    EXPECT_EQ(Said(TutorialOK), 3);

    GuiFunction::ShowPieceTutorialMessage(nullptr, String("这是食物"), Valigns::Middle, String("Food_A"), Modes::Tips);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_EQ(Said(TutorialOK), 4);

    // A dialogue answers once after its last line, before its DialogSequenceOK.
    Store("Dialog_TutorialOnce", 2);
    GuiFunction::ShowDialogSequence(nullptr, String("Dialog_TutorialOnce"));
    ASSERT_TRUE(Tap("BGButton"));
    // The first tap only moves from line one to line two, so the count is still 4.
    EXPECT_EQ(Said(TutorialOK), 4);
    ASSERT_TRUE(Tap("BGButton"));
    world.RunFor(1.0);
    EXPECT_EQ(Said(TutorialOK), 5);
    EXPECT_EQ(Said(DialogSequenceOK), 1);
    // The size is unsigned: with fewer than two entries the index size() - 2 would wrap round to a
    // huge number, so the test has to stop here.
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2], TutorialOK);
    EXPECT_EQ(said.back(), DialogSequenceOK);
}

TEST_F(TutorialFunctions, TheEndOfADialogueIsRecognisedOnlyForThatDialogue) {
    auto info = Store("Dialog_Mine", 1);
    // The second dialogue is really stored, so its negative answer below comes from comparing
    // dialogues and not from a missing key. The missing key, a context without a value and a null
    // context are checked separately.
    Store("Dialog_Other", 1);
    GuiFunction::ShowDialogSequence(nullptr, String("Dialog_Mine"));
    ASSERT_TRUE(Tap("BGButton"));
    // With exactly one action recorded, entry 0 can only be the one the dialogue's end produced.
    ASSERT_EQ(actions.size(), 1u);
    const auto& end = actions[0];
    EXPECT_TRUE(GuiFunction::GetIsTriggeringDialogSequance(end, String("Dialog_Mine")));
    EXPECT_FALSE(GuiFunction::GetIsTriggeringDialogSequance(end, String("Dialog_Other")));
    EXPECT_FALSE(GuiFunction::GetIsTriggeringDialogSequance(end, String("Dialog_NoSuch")));
    EXPECT_FALSE(GuiFunction::GetIsTriggeringDialogSequance(Context(Tessil::Value()), String("Dialog_Mine")));
    EXPECT_FALSE(GuiFunction::GetIsTriggeringDialogSequance(nullptr, String("Dialog_Mine")));
}

TEST_F(TutorialFunctions, UnknownDialoguesPicturesAndTargetsDoNothing) {
    GuiFunction::ShowDialogSequence(nullptr, String("Dialog_NoSuch"));
    GuiFunction::ShowDialogSequence(nullptr, String());
    world.RunFor(1.0);
    // No record reached the mapper, so both calls stopped before anything was handed on, for the
    // unknown key as well as for the empty one.
    EXPECT_TRUE(world.mapper.Of<DialogSequenceVo>().empty());
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(said.empty());
    GuiFunction::SetScenarioImage(nullptr, String("Nobody"));
    // The argument true lets the search find the panel although its object is inactive, which is
    // the very state being checked.
    EXPECT_FALSE(overlay->GetComponentInChildren<VarnikScripts::GuiComponent::ScenarioPanel>(true)->Owner()->ActiveSelf());
    GuiFunction::FingerTips(nullptr, FingerDir::Up, String("NoSuchObject"), 0, 0);
    EXPECT_EQ(fingers->Count(), 0);
    // The lock and the click have no expectation of their own: they pass by returning without a
    // failure.
    GuiFunction::LockButton(nullptr, String("NoSuchButton"));
    GuiFunction::DoButtonClick(nullptr, String("NoSuchButton"));
    // The id is the bare prefix with nothing after it, and switching flicker on for it must not
    // show a finger.
    GuiFunction::SetFlickerById(nullptr, String("DezId."), true, 0, 0);
    EXPECT_EQ(fingers->Count(), 0);
}

TEST_F(TutorialFunctions, ThePrefixedAndTheBareIdActOnOneViewAndFlickerOffLeavesItWhite) {
    // A view with a class follows its id's show and hide flags.
    auto view = View("StartView", "Start", "Buttons");
    world.Step();
    GuiFunction::SetButtonFlicker(nullptr, String("DezId.Start"), true);
    EXPECT_EQ(fingers->Count(), 1);
    world.RunFor(0.2);
    // The colour runs from white, 1, towards a grey of 0.5; half-way is (1 + 0.5) / 2 = 0.75,
    // reached after 0.2 seconds.
    EXPECT_NEAR(ImageColour(view).r, 0.75f, 0.05f) << "half-way to the grey";
    GuiFunction::SetButtonFlicker(nullptr, String("Start"), false);
    // White is expected with no frame in between, so switching off resets the colour within the
    // call. The later check, half a second on, shows that no running animation writes to it again.
    EXPECT_EQ(ImageColour(view), Platform::Color(1, 1, 1, 1));
    EXPECT_EQ(fingers->Count(), 0);
    world.RunFor(0.5);
    EXPECT_EQ(ImageColour(view), Platform::Color(1, 1, 1, 1)) << "no longer flickering";
    // Shown and hidden by class and id, each written either way: the id's
    // flag shows a view its class hides, until it is unset.
    GuiFunction::SetActiveByClass(nullptr, String("DezClass.Buttons"), false);
    // Show and hide flags are read back only after a frame, unlike the flicker reset above.
    world.Step();
    EXPECT_FALSE(view->ActiveSelf());
    GuiFunction::SetActiveById(nullptr, String("DezId.Start"), true);
    world.Step();
    EXPECT_TRUE(view->ActiveSelf());
    // The bare id removes the flag that the prefixed id set. With it gone, the class's hide
    // decides again and the view disappears.
    GuiFunction::UnsetActiveById(nullptr, String("Start"));
    world.Step();
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(TutorialFunctions, AnIdWithSeveralViewsFlickersTheFirstWithOneFinger) {
    auto first = View("FirstView", "Many");
    auto second = View("SecondView", "Many");
    world.Step();
    GuiFunction::SetButtonFingerOffset(nullptr, String("Many"), true, 0, 40);
    EXPECT_EQ(fingers->Count(), 1);
    world.RunFor(0.2);
    // The test asks for the order of the views instead of assuming the order of creation, then
    // takes whichever of the two is not in front as the one that must stay white.
    const auto views = Tessil::LudraDez::DezComponent::GetObjectsById(String("Many"));
    ASSERT_EQ(views.size(), 2u);
    const auto& other = views.front() == first ? second : first;
    // At 0.2 seconds the flicker is near 0.75, so a limit of 0.9 tells it from white with room for
    // frame timing.
    EXPECT_LT(ImageColour(views.front()).r, 0.9f) << "the id's first view";
    EXPECT_EQ(ImageColour(other), Platform::Color(1, 1, 1, 1));
}

TEST_F(TutorialFunctions, FlickerOffClosesEveryFingerAlsoThoseOthersShowed) {
    auto target = View("FingerTarget", "");
    world.Step();
    GuiFunction::FingerTips(nullptr, FingerDir::Down, String("FingerTarget"), 0, 0);
    GuiFunction::FingerTipsLevel(nullptr, FingerDir::Left, String("FingerTarget"), 10, 0);
    GuiFunction::FingerTipsPositionLocal(nullptr, 5, 5);
    EXPECT_EQ(fingers->Count(), 3);
    // The id matches no view, yet switching flicker off still closes all three fingers, none of
    // which a flicker call had shown.
    GuiFunction::SetFlickerById(nullptr, String("NoSuchId"), false, 0, 0);
    EXPECT_EQ(fingers->Count(), 0);
    EXPECT_FALSE(fingers->IsOpen());
}

TEST_F(TutorialFunctions, AClassFlickersEveryViewWithoutFingersAndStopsWhite) {
    auto a = View("GlowA", "", "Glow");
    auto b = View("GlowB", "", "Glow");
    // A sprite renderer with no image or button, to show that the class flicker also reaches this
    // kind of graphic through its own colour field.
    auto sprite = world.engine->CreateObject("GlowSprite");
    auto renderer = sprite->AddComponent<Platform::SpriteRenderer>();
    sprite->AddComponent<Tessil::LudraDez::DezComponent>()->Class = String("Glow");
    world.Step();
    GuiFunction::SetFlickerByClass(nullptr, String("DezClass.Glow"), true);
    world.RunFor(0.2);
    EXPECT_LT(ImageColour(a).r, 0.9f);
    EXPECT_LT(ImageColour(b).r, 0.9f);
    EXPECT_LT(renderer->SpriteColor.r, 0.9f);
    EXPECT_EQ(fingers->Count(), 0);
    GuiFunction::SetFlickerByClass(nullptr, String("Glow"), false);
    world.RunFor(0.5);
    EXPECT_EQ(ImageColour(a), Platform::Color(1, 1, 1, 1));
    EXPECT_EQ(renderer->SpriteColor, Platform::Color(1, 1, 1, 1));
}

TEST_F(TutorialFunctions, LockThenUnlockLeavesTheButtonEnabledAndOpaque) {
    auto view = View("LockMe", "");
    GuiFunction::LockButton(nullptr, String("LockMe"));
    EXPECT_FALSE(view->GetComponent<Platform::Button>()->Interactable);
    // Locking is seen in two places, the button's Interactable and the image's alpha, which drops
    // to half. Unlocking has to restore both.
    EXPECT_FLOAT_EQ(ImageColour(view).a, 0.5f);
    GuiFunction::UnLockButton(nullptr, String("LockMe"));
    EXPECT_TRUE(view->GetComponent<Platform::Button>()->Interactable);
    EXPECT_EQ(ImageColour(view), Platform::Color(1, 1, 1, 1));
    // Counts over both calls together, one line for the lock and one for the unlock.
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Log, "lock"), 2);
}

// A script's click acts only where the player's tap could.
TEST_F(TutorialFunctions, DoButtonClickClicksOnlyAnActiveInteractableButton) {
    struct Case {
        const char* Name;
        bool Interactable;
        bool Active;
        int Clicks;
    };
    for (const auto& c : {Case{"Tappable", true, true, 1}, Case{"Locked", false, true, 0}, Case{"Hidden", true, false, 0}}) {
        SCOPED_TRACE(c.Name);
        auto view = View(c.Name, "");
        auto button = view->GetComponent<Platform::Button>();
        button->Interactable = c.Interactable;
        view->SetActive(c.Active);
        int clicks = 0;
        // The listener holds a reference to this round's counter, so the button must not be
        // clicked once the round is over. Each case has its own object name, which keeps later
        // rounds from reaching it.
        button->OnClick.Add([&clicks] { ++clicks; });
        GuiFunction::DoButtonClick(nullptr, String(c.Name));
        EXPECT_EQ(clicks, c.Clicks);
    }
}

TEST_F(TutorialFunctions, IsButtonPressedComparesOnlyATextValue) {
    struct Case {
        Tessil::Value Value;
        const char* Button;  // null: the script passed null
        bool Pressed;
    };
    // A value that is not text counts as null text. The number 3 therefore does not match the text
    // 3, but it does match a null button, just as an empty value does.
    const Case cases[] = {
        {Tessil::Value("DezId.Start"), "DezId.Start", true},
        {Tessil::Value("DezId.Start"), "DezId.Other", false},
        {Tessil::Value("DezId.Start"), nullptr, false},
        {Tessil::Value(int32_t{3}), "3", false},
        {Tessil::Value(int32_t{3}), nullptr, true},
        {Tessil::Value(), nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value.ToString() + " against " + (c.Button ? c.Button : "null"));
        // A default String stands for the script's null; building one from the null pointer is
        // avoided.
        EXPECT_EQ(GuiFunction::IsButtonPressed(Context(c.Value), c.Button ? String(c.Button) : String()), c.Pressed);
    }
    EXPECT_FALSE(GuiFunction::IsButtonPressed(nullptr, String("DezId.Start")));
}

TEST_F(TutorialFunctions, TheHighlightCircleAndTheStoryPictureFollowTheirFunctions) {
    auto circle = overlay->GetComponentInChildren<VarnikScripts::GuiComponent::HighlightCircleComponent>(true);
    GuiFunction::HighlightSetPos(nullptr, 1, 2, 3);
    EXPECT_TRUE(circle->IsHighlighting());
    EXPECT_EQ(Platform::Vector3(circle->PosX, circle->PosY, circle->PosZ), Platform::Vector3(1, 2, 3));
    // Cancelling has to clear the position as well as the flag, so the 1, 2, 3 set before must
    // read as zeros.
    GuiFunction::CancelHighlightSetPos(nullptr);
    EXPECT_FALSE(circle->IsHighlighting());
    EXPECT_EQ(Platform::Vector3(circle->PosX, circle->PosY, circle->PosZ), Platform::Vector3(0, 0, 0));
    auto panel = overlay->GetComponentInChildren<VarnikScripts::GuiComponent::ScenarioPanel>(true);
    GuiFunction::SetScenarioImage(nullptr, String("Pet.Turtle"));
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    GuiFunction::CloseScenarioImage(nullptr);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

// Needs no fixture: it reads only the static binding table, so no world is logged in.
TEST(TutorialFunctionTable, TheTutorialFunctionsFollowTheCommonOnesInTableOrder) {
    const std::vector<std::string> names = {
        "ShowTutorialMessage",  "ShowCharacterMessage",  "ShowDialogSequence",   "ShowImgTutorialMessage",
        "ShowPieceTutorialMessage", "ShowStickUpgrade",  "HighlightSetPos",      "CancelHighlightSetPos",
        "FingerTips",           "FingerTipsLevel",       "FingerTipsCardPet",    "FingerTipsPositionLocal",
        "CloseFinger",          "GetIsTriggeringDialogSequance", "SetScenarioImage", "CloseScenarioImage",
        "IsButtonPressed",      "UnLockButton",          "DoButtonClick",        "LockButton",
        "SetAllButtonEnabled",  "SetActiveById",         "UnsetActiveById",      "SetActiveByClass",
        "SetEnabledById",       "UnsetEnabledById",      "SetEnabledByClass",    "SetButtonFlicker",
        "SetButtonFingerOffset", "CancelButtonFinger",   "SetFlickerById",       "SetFlickerByClass",
        "SaveButtonStateByClass", "RestoreButtonStateByClass1"};
    const auto& statics = GuiFunction::Binding().Statics;
    // Finds the entry the tutorial functions follow. If it is missing, at ends equal to the
    // table's size and the assertion below fails before anything is indexed.
    size_t at = 0;
    while (at < statics.size() && statics[at].Name != "AddLogError") ++at;
    // The last name is read at index at + names.size(), so that sum must be strictly below the
    // size. With 34 names and the entry at 10, the last index is 44 and the table needs at least
    // 45 entries.
    ASSERT_LT(at + names.size(), statics.size());
    // A mismatch does not stop the loop, so one misplaced function shows up with all the indexes
    // it shifts. Entries after the last name are not checked.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(statics[at + 1 + i].Name, names[i]) << i;
}

}  // namespace
