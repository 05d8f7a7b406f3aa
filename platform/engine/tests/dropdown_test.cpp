/*
 * Drives a drop-down through simulated pointer taps and direct calls, and checks the list and the
 * full-screen blocker it creates while open. The fixture builds a canvas holding the drop-down and
 * a button placed where the third item will appear, so a click that slips through the list is
 * counted. Taps go through the engine's input and frame steps, while Show and Hide act on the
 * widget directly. The tests follow the list from opening and draw order through choosing and
 * closing to the destruction or deactivation of its owner.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/DrawOrder.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform::Testing {
namespace {

// An 800 × 600 canvas at one pixel per unit (its centre at 400, 300). The
// drop-down spans x 300–500, y 380–420, so an open list's item i is centred
// at (400, 360 - 40 i); a button created after it lies under item 2.
class DropdownTest : public EngineTest {
protected:
    void SetUp() override {
        engine.Screen() = ScreenInfo{800, 600, 96};
        canvasObj = engine.CreateObject("Canvas");
        auto canvas = canvasObj->AddComponent<Canvas>();
        canvas->ReferenceResolution = Vector2(800, 600);
        canvas->FitToScreen();
        events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();

        // Positions are offsets from the canvas centre at (400, 300), so (0, 100) puts this box's
        // centre at (400, 400).
        auto d = Box("Dropdown", canvasObj.get(), {0, 100}, {200, 40});
        drop = d->AddComponent<Dropdown>();
        caption = Box("Caption", d.get(), {0, 0}, {200, 40})->AddComponent<Text>();
        // Set before any list is opened; the item labels are later expected to have this same
        // size.
        caption->FontSize = 22;
        drop->CaptionText = caption;
        drop->AddOptions({"一", "二", "三"});
        // Subscribed after the options are filled in, so values records only what is raised from
        // here on.
        drop->OnValueChanged.Add([this](int32_t v) { values.push_back(v); });

        // Centred at (400, 280), the same point as ItemCentre(2): 360 - 40 * 2 = 280.
        under = Box("Under", canvasObj.get(), {0, -20}, {200, 40})->AddComponent<Button>();
        under->OnClick.Add([this] { ++underClicks; });
    }

    std::shared_ptr<SceneObject> Box(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
        auto o = engine.CreateObject(name, parent);
        auto r = o->AddComponent<RectTransform>();
        r->SizeDelta = size;
        r->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }

    // Press and release are fed before separate steps, so the engine sees them in different
    // frames. One tap thus advances the engine by two frames, and its effects are checked after
    // the second.
    void Tap(Vector2 screen) {
        Input& in = engine.GetInput();
        in.FeedPointerPosition(screen);
        in.FeedPointerDown();
        engine.Step(0.02f);
        in.FeedPointerUp();
        engine.Step(0.02f);
    }

    static Vector2 ItemCentre(int i) { return {400, 360 - 40.0f * static_cast<float>(i)}; }
    static constexpr Vector2 kDropdownCentre{400, 400};

    // Every object below `o` (and `o` itself) named `name`.
    static int CountNamed(const SceneObject& o, const std::string& name) {
        // Names are compared whole, so counting "Dropdown" does not pick up "Dropdown List".
        int n = o.NameText() == name ? 1 : 0;
        for (const auto& c : o.Children()) n += CountNamed(*c, name);
        return n;
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const auto& r : engine.RootObjects()) n += CountNamed(*r, name);
        return n;
    }

    std::shared_ptr<SceneObject> canvasObj;
    std::shared_ptr<EventSystem> events;
    std::shared_ptr<Dropdown> drop;
    std::shared_ptr<Text> caption;
    std::shared_ptr<Button> under;
    std::vector<int32_t> values;
    int underClicks = 0;
};

TEST_F(DropdownTest, AClickOpensTheListWithOneItemPerOptionInOrder) {
    EXPECT_FALSE(drop->IsExpanded());
    Tap(kDropdownCentre);
    ASSERT_TRUE(drop->IsExpanded());
    auto list = drop->ListObject();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NameText(), "Dropdown List");
    // The list is a child of the drop-down, so it belongs to the same branch of the scene.
    EXPECT_EQ(list->Parent(), drop->Owner());
    std::vector<std::string> names, labels;
    for (const auto& item : list->Children()) {
        names.push_back(item->NameText());
        EXPECT_NE(item->GetComponent<Button>(), nullptr);
        ASSERT_EQ(item->Children().size(), 1u);
        auto label = item->Children()[0]->GetComponent<Text>();
        ASSERT_NE(label, nullptr);
        labels.push_back(label->Content);
        EXPECT_EQ(label->FontSize, 22);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Item 0: 一", "Item 1: 二", "Item 2: 三"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"一", "二", "三"}));

    // The list hangs from the drop-down's lower edge, as wide as it.
    const Rect r = list->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(r.x, 300);
    EXPECT_FLOAT_EQ(r.width, 200);
    // The top edge meets the drop-down's lower edge at 380, and three items of 40 make a height of
    // 120, so the list reaches down to 260.
    EXPECT_FLOAT_EQ(r.yMax(), 380);
    EXPECT_FLOAT_EQ(r.height, 120);

    // Both sort on their own, the blocker just under the list, over the screen.
    auto blocker = drop->BlockerObject();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->NameText(), "Blocker");
    auto listCanvas = list->GetComponent<Canvas>();
    auto blockerCanvas = blocker->GetComponent<Canvas>();
    ASSERT_TRUE(listCanvas && blockerCanvas);
    EXPECT_TRUE(listCanvas->OverrideSorting);
    EXPECT_TRUE(blockerCanvas->OverrideSorting);
    // One step lower puts the blocker beneath the list and leaves the items clickable.
    EXPECT_EQ(blockerCanvas->SortingOrder, listCanvas->SortingOrder - 1);
    const Rect b = blocker->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(b.width, 800);
    EXPECT_FLOAT_EQ(b.height, 600);
}

TEST_F(DropdownTest, TheOpenListIsDrawnAndHitAboveTheWidgetsUnderIt) {
    // Before opening, this point hits the button, which shows that the later hits on the item come
    // from the list lying over it.
    EXPECT_EQ(events->Raycast(ItemCentre(2)), under->Owner()->shared_from_this());
    drop->Show();
    auto list = drop->ListObject();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(events->Raycast(ItemCentre(i)), list->Children()[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(events->Raycast({100, 100}), drop->BlockerObject()) << "beside the list the blocker takes the pointer";

    // The engine's one order puts the widget under the list first, the blocker
    // over it and the item over both.
    DrawOrder order;
    CollectDrawOrder(engine, order, true);
    // Joining the passes in sequence gives one position per entry, and a smaller index means drawn
    // earlier.
    std::vector<const SceneObject*> flat;
    for (const auto& pass : order.Passes)
        for (const auto& e : pass.Entries) flat.push_back(e.Object);
    // An object that is absent gets the index flat.size(), one past the last entry.
    auto at = [&](const SceneObject* o) { return std::find(flat.begin(), flat.end(), o) - flat.begin(); };
    const auto underAt = at(under->Owner()), blockerAt = at(drop->BlockerObject().get());
    const auto itemAt = at(list->Children()[2].get());
    // With the item known to be present, the two comparisons below also prove that the button and
    // the blocker are in the order, since both must have smaller indexes.
    ASSERT_LT(itemAt, static_cast<std::ptrdiff_t>(flat.size()));
    EXPECT_LT(underAt, blockerAt);
    EXPECT_LT(blockerAt, itemAt);
}

// Where the click lands once the list is open, and what it leaves behind.
struct ChoiceCase {
    const char* Name;
    Vector2 At;
    // The values raised by the second click; empty when the list closes without changing the
    // selection.
    std::vector<int32_t> Raised;
    int32_t Value;
    const char* Caption;
};

class DropdownChoice : public DropdownTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DropdownChoice, AClickOnTheOpenListChoosesOrClosesAndTheListGoes) {
    const ChoiceCase& c = GetParam();
    Tap(kDropdownCentre);
    ASSERT_TRUE(drop->IsExpanded());
    // Taken while the list is open, so that these very objects can be asked about after it has
    // closed.
    const Handle<SceneObject> list(drop->ListObject()), blocker(drop->BlockerObject());
    Tap(c.At);
    EXPECT_EQ(values, c.Raised);
    EXPECT_EQ(drop->Value(), c.Value);
    EXPECT_EQ(caption->Content, c.Caption);
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_FALSE(list.IsAlive());
    EXPECT_FALSE(blocker.IsAlive());
    // Searching by name over the whole scene also catches a stray copy that the two handles would
    // not know of.
    EXPECT_EQ(CountNamed("Dropdown List") + CountNamed("Blocker"), 0);
    // This matters most for AnotherItem, whose click lands on the button's centre.
    EXPECT_EQ(underClicks, 0) << "the open list keeps the click from what lies under it";
    // The drop-down opens again afterwards.
    Tap(kDropdownCentre);
    EXPECT_TRUE(drop->IsExpanded());
}

// Item 2 is centred at (400, 280), so that click raises 2. Item 0 at (400, 360) is already
// selected and raises nothing. The last case clicks the drop-down itself, but the blocker covers
// it, so the list closes.
INSTANTIATE_TEST_SUITE_P(Cases, DropdownChoice,
                         ::testing::Values(ChoiceCase{"AnotherItem", {400, 280}, {2}, 2, "三"},
                                           ChoiceCase{"TheCurrentItem", {400, 360}, {}, 0, "一"},
                                           ChoiceCase{"TheBlocker", {100, 100}, {}, 0, "一"},
                                           ChoiceCase{"TheDropdownUnderTheBlocker", {400, 400}, {}, 0, "一"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DropdownTest, OptionsChangedWhileOpenShowAtTheNextOpening) {
    drop->Show();
    drop->AddOptions({"四"});
    // The open list keeps the three items it was built with; the fourth option appears only once
    // the list is built again.
    EXPECT_EQ(drop->ListObject()->Children().size(), 3u);
    drop->Hide();
    // A frame passes between closing and reopening, ahead of the count below that expects just the
    // new opening's blocker.
    engine.Step(0.02f);
    drop->Show();
    ASSERT_TRUE(drop->IsExpanded());
    EXPECT_EQ(drop->ListObject()->Children().size(), 4u);
    EXPECT_EQ(drop->ListObject()->Children()[3]->NameText(), "Item 3: 四");
    EXPECT_EQ(CountNamed("Blocker"), 1) << "a second Show while open builds nothing";
    drop->Show();
    EXPECT_EQ(CountNamed("Blocker"), 1);
}

TEST_F(DropdownTest, AnInteractableOffDropdownStaysClosed) {
    drop->Interactable = false;
    // The same tap opens the list in the other tests, so only the flag makes the difference here.
    Tap(kDropdownCentre);
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(CountNamed("Blocker"), 0);
}

TEST_F(DropdownTest, DestroyingOrHidingTheOpenDropdownLeavesNoListOrBlocker) {
    drop->Show();
    const Handle<SceneObject> list(drop->ListObject()), blocker(drop->BlockerObject());
    ASSERT_TRUE(list.IsAlive() && blocker.IsAlive());
    // Destroys the owner without calling Hide, so the list and the blocker have to go as a result
    // of the destruction, within one step.
    engine.Destroy(drop->Owner());
    engine.Step(0.02f);
    EXPECT_FALSE(list.IsAlive());
    EXPECT_FALSE(blocker.IsAlive());
    EXPECT_EQ(CountNamed("Dropdown List") + CountNamed("Blocker") + CountNamed("Dropdown"), 0);
    // Nothing is left to catch the pointer over the widget that was under the list.
    Tap(ItemCentre(2));
    EXPECT_EQ(underClicks, 1);
}

TEST_F(DropdownTest, DeactivatingTheOpenDropdownClosesIt) {
    drop->Show();
    // The object stays alive and is merely inactive, so the closing has to come from the
    // deactivation and not from the object's destruction.
    drop->Owner()->SetActive(false);
    engine.Step(0.02f);
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(CountNamed("Blocker"), 0);
}

}  // namespace
}  // namespace Platform::Testing
