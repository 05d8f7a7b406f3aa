/*
 * Builds small widget trees under a canvas and checks them through fed pointer input, direct
 * setters and whole engine frames. The WidgetTest fixture supplies a fitted 800x600 canvas and an
 * EventSystem; Box adds rectangles to it and Tap sends a press and a release through the engine.
 * The first half covers toggles, clicks, drags, text input and value ranges, the second the
 * placing of rectangles by anchors, layouts, canvas fitting and reparenting. The last two tests
 * turn to particles and to the record of events that audio sources leave. Coordinates have y
 * pointing up, with world rectangles in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Audio.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform::Testing {
namespace {

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        // Screen and reference resolution are equal, so one canvas unit is one pixel and the
        // centre lies at (400, 300). The screen has to be set before FitToScreen, which reads it.
        engine.Screen() = ScreenInfo{800, 600, 96};
        canvasObj = engine.CreateObject("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvas->ReferenceResolution = Vector2(800, 600);
        canvas->FitToScreen();
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    // A rectangle of `size` at `at` (anchored to the parent's centre).
    std::shared_ptr<SceneObject> Box(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
        auto o = engine.CreateObject(name, parent);
        auto r = o->AddComponent<RectTransform>();
        r->SizeDelta = size;
        // Placed after the size is set. Callers that change anchors or pivot later set the
        // position again, since it is measured from them.
        r->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }

    // Press and release go into separate frames, so the event system sees the button held for one
    // step before it is let go.
    void Tap(Vector2 screen) {
        Input& in = engine.GetInput();
        in.FeedPointerPosition(screen);
        in.FeedPointerDown();
        engine.Step(0.02f);
        in.FeedPointerUp();
        engine.Step(0.02f);
    }

    std::shared_ptr<SceneObject> canvasObj;
    std::shared_ptr<Canvas> canvas;
};

TEST_F(WidgetTest, ToggleGroupRaisesOffBeforeOn) {
    auto group = canvasObj->AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<std::shared_ptr<Toggle>> toggles;
    for (const char* n : {"a", "b", "c"}) {
        auto t = Box(n, canvasObj.get(), {0, 0}, {10, 10})->AddComponent<Toggle>();
        t->SetGroup(group);
        // `n` is copied, as each handler outlives its turn of the loop; `events` is shared by all
        // three.
        t->OnValueChanged.Add([&events, n](bool on) { events.push_back(std::string(n) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    // Turning c on first switches a off, so a listener never hears of two toggles on at once.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a on", "a off", "c on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<std::shared_ptr<Toggle>>{toggles[2]}));
    events.clear();
    // Silent for the whole group: b goes on and c goes off, and neither raises an event.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(toggles[2]->IsOn());
    // Clears the group even though AllowSwitchOff was not set here, and does raise the event.
    group->SetAllTogglesOff();
    EXPECT_EQ(events, (std::vector<std::string>{"b off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ClickingTheOnlyOnToggleOfAGroupKeepsItOn) {
    auto group = canvasObj->AddComponent<ToggleGroup>();
    auto t = Box("a", canvasObj.get(), {0, 0}, {50, 50})->AddComponent<Toggle>();
    t->SetGroup(group);
    t->SetIsOn(true);
    // A click would flip the toggle, but in a group without AllowSwitchOff the last one on refuses
    // to go off.
    Tap({400, 300});
    EXPECT_TRUE(t->IsOn());
    group->AllowSwitchOff = true;
    Tap({400, 300});
    EXPECT_FALSE(t->IsOn());
}

TEST_F(WidgetTest, ClickLandsOnTheTopmostInteractableTarget) {
    // The back button covers x from 300 to 500, the front one x from 400 to 500. So x = 450 lies
    // over both and x = 330 over the back one alone.
    auto back = Box("back", canvasObj.get(), {0, 0}, {200, 200})->AddComponent<Button>();
    auto front = Box("front", canvasObj.get(), {50, 0}, {100, 100})->AddComponent<Button>();
    int backClicks = 0, frontClicks = 0;
    back->OnClick.Add([&] { ++backClicks; });
    // The id returned by Add is the handle for removing exactly this handler later.
    const auto frontId = front->OnClick.Add([&] { ++frontClicks; });
    Tap({450, 300});  // over both: the later sibling is on top
    Tap({330, 300});  // over the back one alone
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // A rebinding view removes its old handler.
    front->OnClick.Remove(frontId);
    Tap({450, 300});
    EXPECT_EQ(frontClicks, 1);

    // A non-interactable button takes the ray but not the click.
    front->Interactable = false;
    // The back button lies under this point as well; its count staying at 1 shows that the click
    // does not fall through.
    Tap({450, 300});
    EXPECT_EQ(backClicks, 1);

    // A sibling canvas with a higher order covers everything.
    auto popupObj = engine.CreateObject("popup");
    auto popup = popupObj->AddComponent<Canvas>();
    popup->SortingOrder = 5;
    popup->ReferenceResolution = Vector2(800, 600);
    popup->FitToScreen();
    auto panel = Box("panel", popupObj.get(), {0, 0}, {800, 600});
    auto group = panel->AddComponent<CanvasGroup>();
    // First among its siblings, so sibling order would put the popup underneath. Only its
    // SortingOrder of 5 can bring it on top.
    popupObj->SetAsFirstSibling();
    Tap({330, 300});
    EXPECT_EQ(backClicks, 1) << "the blocking panel catches the click";
    // The panel still covers the point and is still drawn in front; the flag alone lets the ray
    // reach the button below.
    group->BlocksRaycasts = false;
    Tap({330, 300});
    EXPECT_EQ(backClicks, 2) << "a group that lets rays through passes the click on";
}

TEST_F(WidgetTest, ClickBehindADisabledGroupAndDragInsteadOfClick) {
    auto area = Box("area", canvasObj.get(), {0, 0}, {300, 300});
    auto button = Box("button", area.get(), {0, 0}, {100, 100})->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    auto group = area->AddComponent<CanvasGroup>();
    // Set on the parent: the button's own flag is untouched, yet the group above it decides
    // whether it can be clicked.
    group->Interactable = false;
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
    group->Interactable = true;
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    // Added after the taps, so `seen` records only the gesture that follows.
    auto listener = area->AddComponent<PointerListener>();
    std::vector<std::string> seen;
    // The events share one type and carry no name, so each is told apart by its address to give
    // its handler a label.
    for (auto* ev : {&listener->Down, &listener->Up, &listener->Click, &listener->BeginDrag, &listener->Drag,
                     &listener->EndDrag, &listener->Enter, &listener->Exit}) {
        const std::string name = ev == &listener->Down ? "down" : ev == &listener->Up ? "up" : ev == &listener->Click ? "click"
                               : ev == &listener->BeginDrag ? "begin" : ev == &listener->Drag ? "drag"
                               : ev == &listener->EndDrag ? "end" : ev == &listener->Enter ? "enter" : "exit";
        ev->Add([&seen, name](PointerEventData&) { seen.push_back(name); });
    }
    Input& in = engine.GetInput();
    in.FeedPointerPosition({300, 300});  // on the area, beside the button
    engine.Step(0.02f);
    in.FeedPointerDown();
    engine.Step(0.02f);
    // 30 pixels sideways, enough to turn the press into a drag. The pointer is still over the area
    // when released, yet no click may follow.
    in.FeedPointerPosition({330, 300});
    engine.Step(0.02f);
    in.FeedPointerUp();
    engine.Step(0.02f);
    in.FeedPointerPosition({10, 10});
    engine.Step(0.02f);
    // The release comes before the end of the drag, and the exit only once the pointer has left
    // for (10, 10).
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "end", "exit"}));
}

TEST_F(WidgetTest, PasswordFieldNeverShowsItsText) {
    auto text = Box("text", canvasObj.get(), {0, 0}, {100, 20})->AddComponent<Text>();
    auto field = Box("field", canvasObj.get(), {0, 0}, {100, 20})->AddComponent<InputField>();
    field->TextComponent = text;
    field->Type = ContentType::Password;
    std::vector<std::string> changed, ended;
    field->OnValueChanged.Add([&](const std::string& s) { changed.push_back(s); });
    field->OnEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    // Seven bytes of UTF-8 but five characters, so five stars: the mask counts characters and not
    // bytes.
    field->SetText("s3cr\xE5\xAF\x86");  // "s3cr" and one Chinese character
    EXPECT_EQ(field->GetText(), "s3cr\xE5\xAF\x86");
    EXPECT_EQ(field->DisplayedText(), "*****");
    EXPECT_EQ(text->Content, "*****");
    // A field printed into a log must not give the password away either.
    EXPECT_EQ(field->ToString().find("s3cr"), std::string::npos);
    field->EndEdit();
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(ended.size(), 1u);
    field->Type = ContentType::Standard;
    field->CharacterLimit = 3;
    // The limit of 3 counts UTF-16 units: the emoji takes two and "a" the third, so "bc" is cut.
    // The literal is written in two parts because a, b and c are hex digits and would otherwise be
    // read into the \x80 escape.
    field->SetText("\xF0\x9F\x98\x80" "abc");  // one emoji: two UTF-16 units
    EXPECT_EQ(field->GetText(), "\xF0\x9F\x98\x80" "a");
    EXPECT_EQ(text->Content, field->GetText());
}

TEST_F(WidgetTest, DropdownSliderAndScrollKeepTheirValuesInRange) {
    auto caption = Box("caption", canvasObj.get(), {0, 0}, {10, 10})->AddComponent<Text>();
    auto drop = Box("drop", canvasObj.get(), {0, 0}, {10, 10})->AddComponent<Dropdown>();
    drop->CaptionText = caption;
    std::vector<int32_t> values;
    drop->OnValueChanged.Add([&](int32_t v) { values.push_back(v); });
    drop->AddOptions({"一", "二", "三"});
    EXPECT_EQ(caption->Content, "一");
    // With three options 7 becomes 2, the last index. Setting 2 again changes nothing and raises
    // no event, and -1 becomes 0, hence just the two values below.
    drop->SetValue(7);
    drop->SetValue(2);
    drop->SetValue(-1);
    EXPECT_EQ(values, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(caption->Content, "一");

    auto slider = Box("slider", canvasObj.get(), {0, 0}, {10, 10})->AddComponent<Slider>();
    slider->MinValue = 0;
    slider->MaxValue = 10;
    slider->WholeNumbers = true;
    // Whole numbers round to the nearest, 3.6 to 4, instead of cutting the fraction off.
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->Value(), 4);
    // A normalised 2 is held to 1 and so gives the maximum of 10.
    slider->SetNormalizedValue(2);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(slider->NormalizedValue(), 1);

    auto scroll = Box("scroll", canvasObj.get(), {0, 0}, {10, 10})->AddComponent<ScrollRect>();
    scroll->Horizontal = false;
    // The horizontal axis is off, so the 0.5 is not taken up; -2 is below the range and becomes 0.
    scroll->SetNormalizedPosition({0.5f, -2});
    EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 0));
}

TEST_F(WidgetTest, RectanglesAndLayoutGroups) {
    auto panel = Box("panel", canvasObj.get(), {0, 0}, {300, 200});
    auto panelRect = panel->GetComponent<RectTransform>();
    EXPECT_EQ(panelRect->WorldRect(), Rect(250, 200, 300, 200));
    // Once the anchors are stretched, a size of -20 means 20 less than the parent: 300 - 20 = 280
    // wide and 200 - 20 = 180 high, 10 in from each side.
    auto stretched = Box("fill", panel.get(), {0, 0}, {-20, -20});
    auto fill = stretched->GetComponent<RectTransform>();
    fill->AnchorMin = Vector2(0, 0);
    fill->AnchorMax = Vector2(1, 1);
    fill->SetAnchoredPosition({0, 0});
    // GetRect is relative to the rectangle's own pivot, here its middle, so it starts at minus
    // half the size.
    EXPECT_EQ(fill->GetRect(), Rect(-140, -90, 280, 180));
    EXPECT_EQ(fill->WorldRect(), Rect(260, 210, 280, 180));
    EXPECT_EQ(fill->OffsetMin(), Vector2(10, 10));
    EXPECT_EQ(fill->OffsetMax(), Vector2(-10, -10));
    // Moves the right edge 20 further in, from -10 to -30. The width falls to 260 while the left
    // edge and OffsetMin stay where they are.
    fill->SetOffsetMax({-30, -10});
    EXPECT_EQ(fill->WorldRect(), Rect(260, 210, 260, 180));
    EXPECT_EQ(fill->OffsetMin(), Vector2(10, 10));
    // Takes the stretched child out of the layout below; counted in, it would push the two boxes
    // down.
    stretched->SetActive(false);

    auto layout = panel->AddComponent<VerticalLayoutGroup>();
    layout->Spacing = 10;
    layout->Pad.Top = 5;
    auto a = Box("a", panel.get(), {0, 0}, {100, 40});
    auto b = Box("b", panel.get(), {0, 0}, {100, 40});
    // Laid out from the panel's top at y = 400: the first box lies at 400 - 5 - 40 = 355, the
    // second at 355 - 10 - 40 = 305.
    layout->ApplyLayout();
    EXPECT_EQ(a->GetComponent<RectTransform>()->WorldRect(), Rect(250, 355, 100, 40));
    EXPECT_EQ(b->GetComponent<RectTransform>()->WorldRect(), Rect(250, 305, 100, 40));

    auto gridObj = Box("grid", canvasObj.get(), {0, 0}, {200, 200});
    auto grid = gridObj->AddComponent<GridLayoutGroup>();
    grid->CellSize = Vector2(50, 50);
    grid->Constraint = GridConstraint::FixedColumnCount;
    grid->ConstraintCount = 3;
    std::vector<std::shared_ptr<SceneObject>> cells;
    // The 1x1 size is a throwaway: the grid gives each cell its CellSize.
    for (int i = 0; i < 4; ++i) cells.push_back(Box("cell", gridObj.get(), {0, 0}, {1, 1}));
    engine.Step(0.02f);  // layouts run late in the frame
    // The grid's top left corner is (300, 400). With three columns, index 2 ends the first row at
    // x = 300 + 2 * 50 = 400, and index 3 begins the second row at x = 300, one cell lower.
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->WorldRect(), Rect(400, 350, 50, 50));
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->WorldRect(), Rect(300, 300, 50, 50));
}

// A box hanging from its top (a tips box) grows by the rows it shows. The
// rows are where the layout put them, and so are their contents, on the
// frame they are laid out and after the box's tree is placed again (a copy
// put under its holder): nothing falls back to where the rows were first
// anchored, below the box.
TEST_F(WidgetTest, ALaidOutRowStaysWhereTheLayoutPutItWhenItsTreeIsPlacedAgain) {
    auto holder = Box("holder", canvasObj.get(), {0, 0}, {300, 300});
    auto box = Box("box", holder.get(), {0, 100}, {280, 20});
    auto boxRect = box->GetComponent<RectTransform>();
    boxRect->Pivot = Vector2(0.5f, 1);
    // Set again after the pivot: the same numbers now place the box's top edge, not its middle, so
    // a later change of height leaves the top alone.
    boxRect->SetAnchoredPosition({0, 100});
    box->AddComponent<VerticalLayoutGroup>();
    std::vector<std::shared_ptr<SceneObject>> rows, labels;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Box("row", box.get(), {0, 0}, {260, 40}));
        labels.push_back(Box("label", rows.back().get(), {-70, 0}, {110, 36}));
        // Hidden rows take no room; the first frame therefore lays out a box with no row showing.
        rows.back()->SetActive(false);
    }
    engine.Step(0.02f);
    // Two rows shown: the box grows down from its top by their height.
    for (int i = 0; i < 2; ++i) rows[static_cast<size_t>(i)]->SetActive(true);
    // Only the size changes and the position is left alone. Height goes from 20 to 100, and with
    // the pivot at the top it all goes downwards.
    boxRect->SizeDelta = Vector2(280, 20 + 2 * 40);
    engine.Step(0.02f);
    const Rect top = boxRect->WorldRect();
    // Row i must hang i * 40 below the box's top, and its label must share its vertical middle.
    // Checking the label as well catches a row that moves without its contents.
    auto expectInBox = [&](const char* when) {
        for (int i = 0; i < 2; ++i) {
            const Rect r = rows[static_cast<size_t>(i)]->GetComponent<RectTransform>()->WorldRect();
            EXPECT_FLOAT_EQ(r.yMax(), top.yMax() - 40.0f * static_cast<float>(i)) << when << ": row " << i;
            const Rect l = labels[static_cast<size_t>(i)]->GetComponent<RectTransform>()->WorldRect();
            EXPECT_FLOAT_EQ(l.y + l.height * 0.5f, r.y + r.height * 0.5f) << when << ": label " << i;
        }
    };
    expectInBox("laid out");
    // The tree placed again under the same holder, before the next layout.
    RectTransform::ReanchorChildren(*holder);
    expectInBox("placed again");
    engine.Step(0.02f);
    expectInBox("the next frame");
}

TEST_F(EngineTest, CanvasScalesItsReferenceResolutionToTheScreen) {
    engine.Screen() = ScreenInfo{1600, 900, 96};
    auto c = engine.CreateObject("c")->AddComponent<Canvas>();
    c->ReferenceResolution = Vector2(800, 450);
    c->FitToScreen();
    // Both axes give the same ratio, 1600 / 800 and 900 / 450, so the result does not depend on
    // how the two would be weighed against each other.
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.0f);
    EXPECT_EQ(c->Owner()->GetComponent<RectTransform>()->WorldRect(), Rect(0, 0, 1600, 900));
}

// A corner-anchored rectangle placed before its canvas had a size (a layout's
// tree), then put elsewhere: its anchored position is what stays.
TEST_F(EngineTest, RectanglesKeepTheirAnchoredPositionsWhenTheirParentsRectangleChanges) {
    auto Close = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    // Anchors and pivot all sit in the top right corner, so the anchored position is the gap
    // between the parent's corner and the rectangle's own: 20 to the left and 10 down.
    auto corner = [](SceneObject& o) {
        auto r = o.AddComponent<RectTransform>();
        r->AnchorMin = r->AnchorMax = Vector2(1, 1);
        r->Pivot = Vector2(1, 1);
        r->SizeDelta = Vector2(100, 40);
        r->SetAnchoredPosition(Vector2(-20, -10));
        return r;
    };
    engine.Screen() = ScreenInfo{800, 600, 96};
    auto root = engine.CreateObject("Canvas");
    auto canvas = root->AddComponent<Canvas>();
    canvas->ReferenceResolution = Vector2(800, 600);
    // Spans the left half of its parent at full height. It is placed while the canvas has not been
    // fitted yet, and so is the badge under it.
    auto stretched = engine.CreateObject("Half", root.get())->AddComponent<RectTransform>();
    stretched->AnchorMin = Vector2(0, 0);
    stretched->AnchorMax = Vector2(0.5f, 1);
    stretched->SizeDelta = Vector2(0, 0);
    stretched->SetAnchoredPosition(Vector2(0, 0));
    auto badge = corner(*engine.CreateObject("Badge", stretched->Owner()));

    // Fitted after the tree was built: the corner is the half's corner.
    canvas->FitToScreen();
    EXPECT_PRED2(Close, badge->AnchoredPosition(), Vector2(-20, -10));
    EXPECT_PRED2(Close, stretched->AnchoredPosition(), Vector2(0, 0));
    // The half's top right corner is (400, 600); taking off the gap and the badge's own size gives
    // its lower left corner.
    EXPECT_EQ(badge->WorldRect(), Rect(400 - 20 - 100, 600 - 10 - 40, 100, 40));
    // Another screen: still the same corner.
    engine.Screen() = ScreenInfo{1600, 1200, 96};
    // The scale doubles, yet anchored positions are in canvas units and so read the same as
    // before.
    canvas->FitToScreen();
    EXPECT_PRED2(Close, badge->AnchoredPosition(), Vector2(-20, -10));

    // A template's copy under a parent keeps its anchored position there.
    auto detached = engine.CreateDetachedObject("Tag");
    corner(*detached);
    engine.Templates().Register("Test/Tag", detached);
    // The last argument asks for local placement, so the copy's position is taken relative to its
    // new parent instead of being kept in the world.
    auto tag = engine.Templates().Instantiate("Test/Tag", root.get(), false);
    EXPECT_PRED2(Close, tag->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(-20, -10));

    // Moved keeping its place in the world: the world rectangle stays, and
    // that place is its anchored position from then on.
    const Rect before = badge->WorldRect();
    badge->Owner()->SetParent(root.get(), true);
    EXPECT_EQ(badge->WorldRect(), before);
    EXPECT_PRED2(Close, badge->AnchoredPosition(), Vector2(-420, -10)) << "the half's corner lies 400 left of the canvas's";
    // Fitting places the rectangles anew. The badge stays put only if the move stored -420 as its
    // anchored position; the old -20 would carry it to the canvas's corner.
    canvas->FitToScreen();
    EXPECT_EQ(badge->WorldRect(), before);
    // Moved keeping its local placement: the same anchored position in the
    // new parent, so 400 further left in the world.
    badge->Owner()->SetParent(stretched->Owner(), false);
    EXPECT_PRED2(Close, badge->AnchoredPosition(), Vector2(-420, -10));
    // In canvas units the left edge is now 400 - 420 - 100 = -120, or -240 in pixels, against 280
    // * 2 = 560 before the move.
    EXPECT_FLOAT_EQ(badge->WorldRect().x, before.x - 800) << "400 canvas units at twice the scale";
}

// A whole tree reanchored at once (a canvas fitted, a copy placed) lands
// every rectangle where reanchoring each alone, parents first, puts it: the
// same positions to the bit, through stretched parents, an object with no
// rectangle between two that have one, and an inactive branch.
TEST_F(EngineTest, ATreeReanchoredAtOnceLandsWhereEachRectangleAloneWould) {
    struct Node {
        const char* name;
        // `build` looks the parent up among the objects already made, so a node has to come after
        // its parent in the list.
        int parent;  // index of an earlier node; -1 for the canvas
        bool rect;
        Vector2 anchorMin, anchorMax, pivot, size, at;
        bool active = true;
    };
    const std::vector<Node> nodes = {
        {"Stretched", -1, true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {5, 3}},
        {"Corner", 0, true, {1, 1}, {1, 1}, {1, 1}, {100, 40}, {-20, -10}},
        {"Column", 0, true, {0, 0}, {0.5f, 1}, {0, 1}, {0, 0}, {7, -2}},
        {"Plain", 2, false, {}, {}, {}, {}, {}},
        {"UnderPlain", 3, true, {0.25f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {30, 30}, {1, 1}},
        {"Deep", 2, true, {0.1f, 0.2f}, {0.9f, 0.6f}, {0.3f, 0.7f}, {-3, 4}, {-6, 2}},
        {"Deeper", 5, true, {0, 1}, {1, 1}, {0.5f, 1}, {0, 12}, {0, -3}},
        {"Asleep", 5, true, {1, 0}, {1, 0}, {1, 0}, {9, 9}, {-1, 1}, false},
        {"UnderAsleep", 7, true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2, 2}},
    };
    auto build = [&](std::vector<std::shared_ptr<SceneObject>>& made) {
        engine.Screen() = ScreenInfo{800, 600, 96};
        auto root = engine.CreateObject("Canvas");
        auto canvas = root->AddComponent<Canvas>();
        canvas->ReferenceResolution = Vector2(800, 600);
        for (const Node& n : nodes) {
            auto o = engine.CreateObject(n.name, n.parent < 0 ? root.get() : made[static_cast<size_t>(n.parent)].get());
            if (n.rect) {
                auto r = o->AddComponent<RectTransform>();
                r->AnchorMin = n.anchorMin;
                r->AnchorMax = n.anchorMax;
                r->Pivot = n.pivot;
                r->SizeDelta = n.size;
                r->SetAnchoredPosition(n.at);
            } else {
                // A plain offset between two rectangles, so both ways of reanchoring must carry it
                // along unchanged.
                o->SetLocalPosition({4, 5, 0});
            }
            if (!n.active) o->SetActive(false);
            made.push_back(o);
        }
        // The screen changes only after the tree has been placed, and the canvas is not fitted
        // here. The caller thus gets rectangles that are out of date, and reanchoring has real
        // work to do.
        engine.Screen() = ScreenInfo{1366, 768, 96};
        return canvas;
    };
    std::vector<std::shared_ptr<SceneObject>> atOnce, oneByOne;
    build(atOnce)->FitToScreen();
    auto canvas = build(oneByOne);
    // FitToScreen without its walk: the canvas's rectangle, then each below.
    const ScreenInfo& s = engine.Screen();
    // Read from the canvas rather than worked out here: 1366 / 800 and 768 / 600 differ, and how
    // they are combined is the canvas's own affair.
    const float k = canvas->ScaleFactor();
    auto rootRect = canvas->Owner()->GetOrAddComponent<RectTransform>();
    // The size is in canvas units, so it is divided by the scale that is applied to the object
    // below; the two multiply back to the screen's size.
    rootRect->SizeDelta = Vector2(static_cast<float>(s.Width) / k, static_cast<float>(s.Height) / k);
    canvas->Owner()->SetPosition({static_cast<float>(s.Width) * 0.5f, static_cast<float>(s.Height) * 0.5f, 0});
    canvas->Owner()->SetLocalScale({k, k, 1});
    // The list has parents before children, so each Reanchor reads a parent that is already in its
    // final place.
    for (const auto& o : oneByOne) {
        if (auto r = o->GetComponent<RectTransform>()) r->Reanchor();
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The local position is compared for nodes without a rectangle too, which shows that the
        // walk leaves them where they were.
        EXPECT_EQ(atOnce[i]->LocalPosition(), oneByOne[i]->LocalPosition()) << nodes[i].name;
        if (nodes[i].rect) {
            EXPECT_EQ(atOnce[i]->GetComponent<RectTransform>()->WorldRect(),
                      oneByOne[i]->GetComponent<RectTransform>()->WorldRect())
                << nodes[i].name;
        }
    }
    // What the comparison rests on: the corner kept its anchored position.
    auto corner = atOnce[1]->GetComponent<RectTransform>();
    EXPECT_NEAR(corner->AnchoredPosition().x, -20, 1e-3);
    EXPECT_NEAR(corner->AnchoredPosition().y, -10, 1e-3);
}

TEST_F(EngineTest, ParticlesEmitAtTheirRateAndDieOut) {
    auto ps = engine.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->EmissionRate = 20;
    ps->StartLifetime = 0.5f;
    ps->SortingOrder = 3;
    engine.Step(0);
    // At 20 a second a 0.05 s frame gives one particle, and each lives for 10 frames, so the count
    // levels off at 10.
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 10);  // half a second of 20 a second: the oldest just died
    ps->Stop();
    // Stop ends emission only; the particles still there live out their 0.5 s, which is these ten
    // frames.
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // With the rate at zero only Emit adds particles. It asks for more than the system may hold,
    // and the count stops at MaxParticles.
    ps->EmissionRate = 0;
    ps->Play();
    ps->Emit(5000);
    EXPECT_EQ(ps->ParticleCount(), ps->MaxParticles);
}

TEST_F(EngineTest, AudioSourcesRecordWhatTheyPlay) {
    auto music = std::make_shared<AudioClip>("Music/Home", 1.0f);
    auto click = std::make_shared<AudioClip>("Audio2/Click", 0.2f);
    auto obj = engine.CreateObject("BGM");
    // Inactive while it is set up: on an active object the source could start before its clip and
    // volume are in place.
    obj->SetActive(false);
    auto src = obj->AddComponent<AudioSource>();
    src->Clip = music;
    src->Loop = true;
    src->Volume = 0.8f;
    obj->SetActive(true);  // plays on awake
    EXPECT_TRUE(src->IsPlaying());
    src->Mute = true;
    // Recorded even though the source is muted; the mute shows as a volume of 0 in the event and
    // not as a missing entry.
    src->PlayOneShot(click);
    engine.Step(0.5f);
    // 1.1 s in all, past the end of the 1 s clip. The loop starting over adds no event, so the
    // record holds three.
    engine.Step(0.6f);
    EXPECT_TRUE(src->IsPlaying()) << "a looping clip goes on";
    src->Stop();
    const auto& ev = engine.Audio().Events();
    // ASSERT ends the test when the count is wrong, before the lines below index into the list.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].Clip, "Music/Home");
    EXPECT_EQ(ev[0].Action, AudioAction::Play);
    EXPECT_FLOAT_EQ(ev[0].Volume, 0.8f);
    EXPECT_EQ(ev[1].Action, AudioAction::PlayOneShot);
    EXPECT_EQ(ev[1].Volume, 0.0f) << "muted";
    EXPECT_EQ(ev[2].Action, AudioAction::Stop);
    EXPECT_EQ(ev[2].Source, "BGM");
}

}  // namespace
}  // namespace Platform::Testing
