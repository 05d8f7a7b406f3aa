/*
 * Checks that UI and sprites are drawn in the right order, and that the object drawn on top is
 * also the one a pointer hits. The fixture's Frame() turns the current scene into `list`, whose
 * passes hold ranges of items and whose items point into quads or texts. DrawnNames reads that
 * list from back to front, while the table of cases compares its topmost target with an
 * EventSystem raycast. Changes to the scene show in the list only after another Frame().
 */
#include <functional>

#include "platform/engine/DrawOrder.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace Platform::Render::Testing {
namespace {

class DrawOrderTest : public RenderTest {
protected:
    // The sorting layers are shared by the whole process, so a set left behind by one test would
    // change the order in the next.
    void TearDown() override { SortingLayers::ResetForTests(); }

    // The order in which these objects' quads are drawn.
    std::vector<std::string> DrawnNames() {
        // Builds a new list first, so callers can change the scene and ask again at once.
        Frame();
        std::vector<std::string> out;
        // Items are in drawing order, and What tells whether Index counts in Quads or in Texts.
        // Texts are skipped, as are quads that belong to no object.
        for (const DrawItem& i : list.Items)
            if (i.What == DrawItem::Kind::Quad && list.Quads[i.Index].Object)
                out.push_back(list.Quads[i.Index].Object->NameText());
        return out;
    }
};

// Each case builds overlapping UI and names the object that must be on top
// at the screen's centre: the draw list's top item and the raycast agree.
class OrderTable;
// OrderTable takes OrderCase as its parameter and Build takes an OrderTable, so one of the two has
// to be declared ahead of its definition.
struct OrderCase {
    const char* Name;
    // Sets up the scene and returns the name of the object expected on top. The overlay passed in
    // is the object of the fixture's own canvas.
    std::function<std::string(OrderTable&, Engine&, SceneObject& overlay)> Build;
};

// The using lines make the fixture's helpers public, because the lambdas in the table are not
// members and could not call protected ones.
class OrderTable : public DrawOrderTest, public ::testing::WithParamInterface<OrderCase> {
public:
    using DrawOrderTest::MakeBox;
    using DrawOrderTest::MakeCanvas;
};

TEST_P(OrderTable, TopItemIsTheRaycastTarget) {
    const std::string expected = GetParam().Build(*this, engine, *overlay->Owner());
    // Must come after Build, so that the new objects are in the list before either question is
    // asked.
    Frame();
    // The middle of the 540 × 960 screen, where the boxes of each case overlap.
    const Vector2 centre(270, 480);
    const SceneObject* drawn = TopDrawnTarget(centre);
    // The raycast finds its answer without the draw list, so agreement means two separate pieces
    // of code follow the same order.
    auto hit = engine.FindObjectOfType<EventSystem>()->Raycast(centre);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(drawn->NameText(), expected);
    EXPECT_EQ(hit->NameText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderTable,
    ::testing::Values(
        OrderCase{"OrderTwoOverOneCreatedFirst",
                  [](OrderTable& t, Engine&, SceneObject&) {
                      // The higher canvas is made first, so going by creation alone would put
                      // "InLow" on top. The next case swaps the creation order and expects the
                      // same winner.
                      auto high = t.MakeCanvas("High", 2);
                      auto low = t.MakeCanvas("Low", 1);
                      t.MakeBox("InHigh", high->Owner(), {0, 0}, {200, 200});
                      t.MakeBox("InLow", low->Owner(), {0, 0}, {200, 200});
                      return std::string("InHigh");
                  }},
        OrderCase{"OrderTwoOverOneCreatedLast",
                  [](OrderTable& t, Engine&, SceneObject&) {
                      auto low = t.MakeCanvas("Low", 1);
                      auto high = t.MakeCanvas("High", 2);
                      t.MakeBox("InHigh", high->Owner(), {0, 0}, {200, 200});
                      t.MakeBox("InLow", low->Owner(), {0, 0}, {200, 200});
                      return std::string("InHigh");
                  }},
        OrderCase{"LaterSiblingOnTop",
                  [](OrderTable& t, Engine&, SceneObject& overlay) {
                      // The boxes share a canvas and overlap except for a strip of 10, so only
                      // their place among the siblings decides.
                      t.MakeBox("First", &overlay, {0, 0}, {200, 200});
                      t.MakeBox("Second", &overlay, {10, 0}, {200, 200});
                      return std::string("Second");
                  }},
        OrderCase{"NestedOverrideCanvasAboveAHigherRoot",
                  [](OrderTable& t, Engine&, SceneObject& overlay) {
                      auto nested = t.MakeCanvas("Nested", 5, &overlay);
                      // With the override set, the nested canvas sorts by its own 5 against the
                      // other root's 3, and no longer with the canvas that holds it.
                      nested->OverrideSorting = true;
                      t.MakeBox("InNested", nested->Owner(), {0, 0}, {200, 200});
                      auto other = t.MakeCanvas("Other", 3);
                      t.MakeBox("InOther", other->Owner(), {0, 0}, {200, 200});
                      return std::string("InNested");
                  }},
        OrderCase{"NestedCanvasWithoutOverrideFollowsItsRoot",
                  [](OrderTable& t, Engine&, SceneObject& overlay) {
                      // The same scene without the override: the 5 is ignored, the nested box is
                      // sorted with its root, and the other canvas at 3 wins.
                      auto nested = t.MakeCanvas("Nested", 5, &overlay);
                      t.MakeBox("InNested", nested->Owner(), {0, 0}, {200, 200});
                      auto other = t.MakeCanvas("Other", 3);
                      t.MakeBox("InOther", other->Owner(), {0, 0}, {200, 200});
                      return std::string("InOther");
                  }},
        OrderCase{"OverlayOverWorldCanvas",
                  [](OrderTable& t, Engine& e, SceneObject& overlay) {
                      // An order of 100 does not help a world canvas, because overlays are drawn
                      // after all that the cameras see; the order counts only within one kind.
                      auto world = t.MakeCanvas("World", 100);
                      world->Mode = RenderMode::WorldSpace;
                      world->Owner()->SetLocalPosition({0, 0, 0});
                      // Turns the 300-unit box into 3 world units around the origin, a size that
                      // fits the camera's view.
                      world->Owner()->SetLocalScale({0.01f, 0.01f, 1});
                      t.MakeBox("InWorld", world->Owner(), {0, 0}, {300, 300});
                      t.MakeBox("InOverlay", &overlay, {0, 0}, {100, 100});
                      (void)e;
                      return std::string("InOverlay");
                  }},
        OrderCase{"WorldCanvasHitThroughTheCamera",
                  [](OrderTable& t, Engine&, SceneObject&) {
                      // Nothing lies on the overlay here, so the pointer must be carried through
                      // the camera into the world to find the box.
                      auto world = t.MakeCanvas("World", 0);
                      world->Mode = RenderMode::WorldSpace;
                      world->Owner()->SetLocalPosition({0, 0, 0});
                      world->Owner()->SetLocalScale({0.01f, 0.01f, 1});
                      t.MakeBox("InWorld", world->Owner(), {0, 0}, {300, 300});
                      return std::string("InWorld");
                  }},
        OrderCase{"CameraCanvasUnderOverlay",
                  [](OrderTable& t, Engine& e, SceneObject& overlay) {
                      auto cc = t.MakeCanvas("CameraCanvas", 50);
                      cc->Mode = RenderMode::ScreenSpaceCamera;
                      // A canvas of this mode is drawn by the camera it names, which puts it below
                      // the overlay in spite of its order of 50.
                      cc->WorldCamera = Camera::Main(e);
                      t.MakeBox("InCameraCanvas", cc->Owner(), {0, 0}, {300, 300});
                      t.MakeBox("InOverlay", &overlay, {0, 0}, {100, 100});
                      return std::string("InOverlay");
                  }},
        OrderCase{"OpenDropdownListOverTheWidgetsUnderIt",
                  [](OrderTable& t, Engine&, SceneObject& overlay) {
                      // Item 0 hangs from the drop-down's lower edge over the centre.
                      auto drop = t.MakeBox("Dropdown", &overlay, {0, 80}, {200, 80})->Owner()->AddComponent<Dropdown>();
                      drop->AddOptions({"一", "二"});
                      // Opened before the two boxes below exist. Neither their later creation nor
                      // the canvas of order 10 may cover the open list.
                      drop->Show();
                      t.MakeBox("UnderInSameCanvas", &overlay, {0, 0}, {300, 300});
                      t.MakeBox("InOrder10", t.MakeCanvas("Order10", 10)->Owner(), {0, 0}, {300, 300});
                      return std::string("Item 0: 一");
                  }}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.Name); });

TEST_F(DrawOrderTest, AnOpenDropdownDrawsItsBlockerThenListThenItemsAfterEverythingUnderIt) {
    auto drop = MakeBox("Dropdown", overlay->Owner(), {0, 80}, {200, 80})->Owner()->AddComponent<Dropdown>();
    drop->AddOptions({"一", "二", "三"});
    MakeBox("Under", overlay->Owner(), {0, 0}, {300, 300});
    // The closed drop-down adds only its own quad, and its sibling made later is drawn over it.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Dropdown", "Under"}));
    drop->Show();
    // The blocker comes after everything it has to shield from clicks and before the list, so the
    // items themselves can still be hit.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Dropdown", "Under", "Blocker", "Dropdown List", "Item 0: 一",
                                                      "Item 1: 二", "Item 2: 三"}));
    // The labels are drawn with the list, over their items.
    const auto labelAt = [&](const std::string& text) {
        // Finds the text whose parent bears the given name and returns its place in the drawing
        // order, or -1 when there is none.
        for (size_t i = 0; i < list.Items.size(); ++i)
            if (list.Items[i].What == DrawItem::Kind::Text && list.Texts[list.Items[i].Index].Object &&
                list.Texts[list.Items[i].Index].Object->Parent()->NameText() == text)
                return static_cast<int64_t>(i);
        return int64_t{-1};
    };
    EXPECT_GT(labelAt("Item 2: 三"), labelAt("Item 1: 二"));
    // Rules out -1, the result for a label that was not found. Together with the line above this
    // proves that both labels are drawn.
    EXPECT_GT(labelAt("Item 1: 二"), int64_t{-1});
    drop->Hide();
    // One step lies between hiding and drawing, after which the blocker, the list and its items
    // must all be gone.
    engine.Step(0.02f);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Dropdown", "Under"}));
}

TEST_F(DrawOrderTest, SpritesByOrderThenNearerThenHierarchy) {
    // Order 2 over 1 whatever the creation order and depth.
    MakeSprite("Order2", "a", {0, 0, 5}, 2);
    // Depth speaks against the order here: Order1 is 10 units nearer, yet Order2 must cover it.
    MakeSprite("Order1", "a", {0, 0, -5}, 1);
    // At equal order the nearer z is on top; at equal z, the later one.
    MakeSprite("Far", "a", {0, 0, 0}, 0);
    // The camera looks along positive z, so the smaller z is the nearer one.
    MakeSprite("Near", "a", {0, 0, -1}, 0);
    MakeSprite("SameZFirst", "a", {0, 0, 3}, 0);
    MakeSprite("SameZSecond", "a", {0, 0, 3}, 0);
    // From back to front: z 3 twice in creation order, then 0, then -1, and only after these the
    // orders 1 and 2.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"SameZFirst", "SameZSecond", "Far", "Near", "Order1", "Order2"}));
}

TEST_F(DrawOrderTest, LowerBoardRowCoversTheRowAbove) {
    auto board = engine.CreateObject("Board");
    // Each row lies 0.5 lower and 0.3 nearer than the one before, so Row2 is at y -1 and z -0.6.
    // The order is equal, so the nearer z alone lets a lower row cover the one above.
    for (int v = 0; v < 3; ++v) MakeSprite("Row" + std::to_string(v), "a", {0, -0.5f * static_cast<float>(v), -0.3f * static_cast<float>(v)}, 0, board.get());
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Row0", "Row1", "Row2"}));
}

TEST_F(DrawOrderTest, SortingLayerBeforeOrder) {
    // Listed from back to front. The layer is compared first, so -10 in "Front" still beats 100 in
    // "Back".
    SortingLayers::Set({"Back", "Default", "Front"});
    MakeSprite("FrontLow", "a", {0, 0, 0}, -10)->SortingLayerName = "Front";
    MakeSprite("DefaultHigh", "a", {0, 0, 0}, 10);
    MakeSprite("BackHigh", "a", {0, 0, 0}, 100)->SortingLayerName = "Back";
    MakeSprite("Unknown", "a", {0, 0, 0}, 11)->SortingLayerName = "NoSuchLayer";  // sorts as Default
    // "Unknown" with 11 lands directly after "DefaultHigh" with 10, which places it in the Default
    // layer and not before or behind all layers.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"BackHigh", "DefaultHigh", "Unknown", "FrontLow"}));
}

TEST_F(DrawOrderTest, CamerasByDepthWithClearViewportAndCullingMask) {
    auto second = engine.CreateObject("UI Camera");
    second->SetLocalPosition({0, 0, -10});
    auto cam2 = second->AddComponent<Camera>();
    cam2->Depth = -1;  // drawn first
    cam2->ClearFlags = CameraClearFlags::Depth;
    cam2->ViewportRect = Rect(0, 0, 0.5f, 1);
    // A mask has one bit for each layer, so this camera sees layer 5 alone. The fixture's camera
    // is cut down to layer 0 below, and each sprite then appears in exactly one pass.
    cam2->CullingMask = 1 << 5;
    auto onFive = MakeSprite("OnLayer5", "a", {0, 0, 0});
    onFive->Owner()->SetLayer(5);
    MakeSprite("OnLayer0", "a", {0, 0, 0});
    camera->CullingMask = 1 << 0;
    Frame();
    ASSERT_EQ(list.Passes.size(), 3u);  // two cameras, then the overlay
    // Pass 0 belongs to the second camera, whose depth of -1 puts it first although it was created
    // later.
    EXPECT_EQ(list.Passes[0].Clear, CameraClearFlags::Depth);
    // Viewports are given as shares of the screen and come out in pixels: half of 540 is 270.
    EXPECT_EQ(list.Passes[0].Viewport, Rect(0, 0, 270, 960));
    EXPECT_EQ(list.Passes[1].Clear, CameraClearFlags::SolidColor);
    EXPECT_EQ(list.Passes[1].Background, camera->BackgroundColor);
    // The overlay has its pass even though no box was put on it here.
    EXPECT_TRUE(list.Passes[2].Overlay);
    ASSERT_EQ(list.Passes[0].ItemCount, 1u);
    // A pass names a range of items, so the way to the object goes from the pass to the item and
    // from there to the quad.
    EXPECT_EQ(list.Quads[list.Items[list.Passes[0].FirstItem].Index].Object, onFive->Owner());
    ASSERT_EQ(list.Passes[1].ItemCount, 1u);
    EXPECT_EQ(list.Quads[list.Items[list.Passes[1].FirstItem].Index].Object->NameText(), "OnLayer0");
}

TEST_F(DrawOrderTest, GroupAlphaMultipliesDownAndInactiveIsNotDrawn) {
    auto panel = engine.CreateObject("Panel", overlay->Owner());
    panel->AddComponent<RectTransform>();
    panel->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    auto inner = engine.CreateObject("Inner", panel.get());
    inner->AddComponent<RectTransform>();
    inner->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    auto box = MakeBox("Box", inner.get(), {0, 0}, {10, 10});
    box->GraphicColor = Color(1, 1, 1, 0.8f);
    auto alone = engine.CreateObject("Alone", inner.get());
    alone->AddComponent<RectTransform>();
    auto ignoring = alone->AddComponent<CanvasGroup>();
    ignoring->Alpha = 0.9f;
    // Cuts the chain of groups: only this group's own 0.9 counts for what lies below it.
    ignoring->IgnoreParentGroups = true;
    MakeBox("Ignoring", alone.get(), {0, 0}, {10, 10});
    auto hidden = MakeBox("Hidden", overlay->Owner(), {0, 0}, {10, 10});
    // Two ways to hide a box: here the whole object is switched off, further down only its image
    // component.
    hidden->Owner()->SetActive(false);
    auto disabled = MakeBox("Disabled", overlay->Owner(), {0, 0}, {10, 10});
    disabled->SetEnabled(false);
    Frame();
    ASSERT_EQ(QuadsOf(*box->Owner()).size(), 1u);
    // Its own 0.8 times 0.5 for each of the two groups above gives 0.2.
    EXPECT_FLOAT_EQ(QuadsOf(*box->Owner())[0]->Tint.a, 0.8f * 0.25f);
    // With the outer groups included this would be 0.9 * 0.25 = 0.225.
    EXPECT_FLOAT_EQ(QuadsOf(*engine.Find("Ignoring"))[0]->Tint.a, 0.9f);
    EXPECT_TRUE(QuadsOf(*hidden->Owner()).empty());
    EXPECT_TRUE(QuadsOf(*disabled->Owner()).empty());
}

TEST_F(DrawOrderTest, ScrollViewClipsItsContentForDrawingAndHitting) {
    auto view = MakeBox("View", overlay->Owner(), {0, 0}, {200, 100});
    // Otherwise the view itself could answer the raycasts below and hide the difference between
    // its two children.
    view->RaycastTarget = false;
    view->Owner()->AddComponent<ScrollRect>();
    auto inside = MakeBox("Inside", view->Owner(), {0, 0}, {50, 50});
    // Its centre is 200 above the view's, so it spans y 655 to 705 while the view ends at 530.
    auto outside = MakeBox("Outside", view->Owner(), {0, 200}, {50, 50});
    Frame();
    ASSERT_EQ(QuadsOf(*inside->Owner()).size(), 1u);
    EXPECT_TRUE(QuadsOf(*inside->Owner())[0]->HasClip);
    // The view's own rectangle in pixels: 270 - 100 = 170 and 480 - 50 = 430 for the corner, with
    // the size 200 × 100.
    EXPECT_EQ(QuadsOf(*inside->Owner())[0]->Clip, Rect(170, 430, 200, 100));
    EXPECT_TRUE(QuadsOf(*outside->Owner()).empty());  // wholly outside: not drawn
    // Nor hit where it lies outside the view.
    EXPECT_EQ(engine.FindObjectOfType<EventSystem>()->Raycast({270, 680}), nullptr);
    // The opposite check at the centre of the view, which shows that clipping does not make the
    // content unreachable.
    EXPECT_EQ(engine.FindObjectOfType<EventSystem>()->Raycast({270, 480}).get(), inside->Owner());
}

}  // namespace
}  // namespace Platform::Render::Testing
