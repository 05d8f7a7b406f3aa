/*
 * Checks which layout faults AuditLayout reports for a drawn frame, and which look-alikes it lets
 * pass. Each table row builds a small scene under the overlay canvas; the shared test body draws
 * it, audits it and compares the findings one by one with the row's list, so an empty list states
 * that the scene has no fault. Objects created later are drawn over earlier ones, which makes the
 * order of calls inside a row part of the case. Two tests stand outside the table: one for the
 * size of placeholder labels, one for rows in a scroll view.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/render/LayoutAudit.h"
#include "platform/render/PlaceholderLabel.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace Platform::Render::Testing {
namespace {

// What a case expects: a rule, the object's path and a part of the detail
// (empty: any).
struct Expected {
    std::string Rule, Object, Detail;
};

// Declared ahead because each needs the other: a case's builder takes the fixture, and the fixture
// is parameterised by the case.
class AuditTable;
// One row of a table: a scene to build and the findings it must give, in the order the audit
// returns them.
struct AuditCase {
    // Becomes part of the test's name through CaseName, so it may hold letters, digits and
    // underscores and must be unique within its suite.
    const char* Name;
    std::function<void(AuditTable&, SceneObject& overlay)> Build;
    std::vector<Expected> Findings;
};

// The overlay canvas is the 540 x 960 screen, its children placed from its
// centre (270, 480). The estimated measure gives ASCII half an em and lines
// 1.2 em apart: a 20 px "Hi" is 20 x 24.
class AuditTable : public RenderTest, public ::testing::WithParamInterface<AuditCase> {
public:
    using RenderTest::MakeBox;
    using RenderTest::engine;

    std::shared_ptr<Text> Label(const std::string& name, SceneObject& parent, Vector2 at, Vector2 size,
                                const std::string& content, TextAnchor alignment = TextAnchor::UpperLeft) {
        // Created as the last child of its parent so far, so it is drawn over the siblings made
        // before it.
        auto o = engine.CreateObject(name, &parent);
        auto r = o->AddComponent<RectTransform>();
        r->SizeDelta = size;
        r->SetAnchoredPosition(at);
        auto t = o->AddComponent<Text>();
        t->Content = content;
        t->FontSize = 20;
        t->Alignment = alignment;
        // Labels stay out of the pointer's way, so the button cases are decided by boxes. The case
        // about a button's own label turns this back on.
        t->RaycastTarget = false;
        return t;
    }

    // The box's image is what catches the pointer for the button; without it nothing at the
    // button's centre would.
    std::shared_ptr<Button> MakeButton(const std::string& name, SceneObject& parent, Vector2 at, Vector2 size) {
        return MakeBox(name, &parent, at, size)->Owner()->AddComponent<Button>();
    }

    // An image of a placeholder sprite, 100 px high, with a label.
    // Digits are labels on clear sprites.
    std::shared_ptr<Image> Placeholder(const std::string& name, SceneObject& parent, const std::string& label,
                                       const std::string& colour = "#808080") {
        // The name, label and colour go into the JSON as they are, so they must hold no quotes or
        // backslashes. Each call loads a manifest with one entry, and the cases with two
        // placeholders rely on the first entry outliving the second load.
        sprites.LoadManifest(R"({"sprites": {"Cats/)" + name + R"(": {"size": [100, 100], "label": ")" + label +
                                 R"(", "color": ")" + colour + R"("}}})",
                             "sprites.json", ".");
        // The box is 50 x 50 while the sprite is 100 x 100. Labels are judged in the sprite's
        // pixels, not the box's.
        auto i = MakeBox(name, &parent, {0, 0}, {50, 50});
        // The manifest has to be loaded by now, since the sprite is made from the key it defines.
        i->SpriteAsset = sprites.MakeSprite("Cats/" + name);
        return i;
    }

    // A veil over the whole screen (a modal's dim layer) of that alpha.
    std::shared_ptr<Image> Veil(const std::string& name, SceneObject& parent, float alpha) {
        // Exactly the size of the screen. Covering all of it is what sets a modal's layer apart
        // from an ordinary box in the cases below, so a smaller veil would change their meaning.
        auto v = MakeBox(name, &parent, {0, 0}, {540, 960});
        v->GraphicColor = Color(0, 0, 0, alpha);
        return v;
    }
};

TEST_P(AuditTable, FindsWhatTheCaseExpects) {
    GetParam().Build(*this, *overlay->Owner());
    // Frame() draws the scene just built and its result goes to the audit, together with the
    // engine, whose objects also show what was not drawn.
    const auto findings = AuditLayout(Frame(), engine, &sprites, &measure);
    // Every finding goes into the failure message, so a wrong count shows what was reported and
    // not just how many.
    std::string all;
    for (const auto& f : findings) all += "\n  " + f.Rule + ": " + f.Object + ": " + f.Detail;
    // Stops the test on a wrong count, because the loop below uses one index for both lists.
    ASSERT_EQ(findings.size(), GetParam().Findings.size()) << all;
    // Pairs the findings by position. A row that expects several must list them in the audit's
    // order.
    for (size_t i = 0; i < findings.size(); ++i) {
        const Expected& e = GetParam().Findings[i];
        EXPECT_EQ(findings[i].Rule, e.Rule) << all;
        EXPECT_EQ(findings[i].Object, e.Object) << all;
        // A part of the detail is enough, so a row can name just the numbers it is about. An empty
        // part is found in any text.
        EXPECT_NE(findings[i].Detail.find(e.Detail), std::string::npos) << "not \"" << e.Detail << "\" in" << all;
    }
}

std::string CaseName(const ::testing::TestParamInfo<AuditCase>& info) { return info.param.Name; }

// Text against its own box, then placeholder labels against their sprite. At the smallest size,
// with 4 px a letter, "Guard the castle well" has 21 letters and takes 84 px, inside the 86 px of
// room. "Guard the castle wall!!!" has 24 and takes 96 px, past the room but inside the 100 px
// sprite, so it passes. "Guard the castle gates now" has 26 and takes 104 px, which is reported.
INSTANTIATE_TEST_SUITE_P(
    TextInsideItsBox, AuditTable,
    ::testing::Values(
        AuditCase{"FitsItsBox", [](AuditTable& t, SceneObject& o) { t.Label("L", o, {0, 0}, {200, 40}, "Hi"); }, {}},
        // 26 letters of 10 px in 200 px wrap, and the second line has no room.
        AuditCase{"TooLongForItsBoxLosesALine",
                  [](AuditTable& t, SceneObject& o) {
                      // 20 letters fill the 200 px and 6 go to a second line. Two lines need 48 px
                      // and the box has 30, so one is dropped.
                      t.Label("L", o, {0, 0}, {200, 30}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
                  },
                  {{"text-overflow", "Overlay/L", "1 of its lines fit its 200 x 30 box"}}},
        // The first line stays even when the box is lower than it.
        AuditCase{"BoxLowerThanItsLine",
                  [](AuditTable& t, SceneObject& o) { t.Label("L", o, {0, 0}, {200, 16}, "Hi"); },
                  {{"text-overflow", "Overlay/L", "by 6 px at the bottom"}}},
        AuditCase{"CentredInALowBoxPassesBothEdges",
                  [](AuditTable& t, SceneObject& o) {
                      // The 24 px line is 8 px higher than the box: 4 px on each side when
                      // centred, all 8 at the bottom when set from the top. The expected findings
                      // are 2 px below that in both cases.
                      t.Label("L", o, {0, 0}, {200, 16}, "Hi", TextAnchor::MiddleCenter);
                  },
                  {{"text-overflow", "Overlay/L", "by 2 px at the top"}}},
        AuditCase{"InvisibleTextIsNotJudged",
                  [](AuditTable& t, SceneObject& o) {
                      // The same box as the low one above, so the alpha of 0 alone makes the
                      // difference.
                      t.Label("L", o, {0, 0}, {200, 16}, "Hi")->GraphicColor = Color(1, 1, 1, 0);
                  },
                  {}},
        // A scroll view whose bottom is the box's: what passes the box
        // there is the view's to cut, drawn or not.
        AuditCase{"WhatTheScrollViewCutsIsNotAFault",
                  [](AuditTable& t, SceneObject& o) {
                      // The view is 200 px high, so its bottom lies 100 px below its centre. The
                      // label's box is centred at -92 and 16 px high, which puts its bottom at
                      // -100 as well, and the text runs on below both.
                      auto view = t.MakeBox("View", &o, {0, 100}, {300, 200});
                      view->Owner()->AddComponent<ScrollRect>();
                      t.Label("L", *view->Owner(), {0, -92}, {200, 16}, "Hi");
                  },
                  {}},
        AuditCase{"OffTheScreenIsNotJudged",
                  [](AuditTable& t, SceneObject& o) { t.Label("L", o, {1000, 0}, {200, 16}, "Hi"); }, {}},
        // Labels at 45 px, 22.5 px a letter, in the 100 px sprite, whose
        // label has 86 px. "Guard" (113 px) is set at 34 px (85 px) as the
        // window draws it; at the smallest size, 8 px, a letter takes 4 px.
        AuditCase{"APlaceholdersLabelThatFits",
                  [](AuditTable& t, SceneObject& o) { t.Placeholder("Ok", o, "Ok"); }, {}},
        AuditCase{"APlaceholdersLabelSetSmallerToFit",
                  [](AuditTable& t, SceneObject& o) { t.Placeholder("Guard", o, "Guard"); }, {}},
        AuditCase{"APlaceholdersLabelSetAtTheSmallestSize",
                  [](AuditTable& t, SceneObject& o) { t.Placeholder("Gate", o, "Guard the castle well"); }, {}},
        // Over the picture's border, but no letter cut.
        AuditCase{"APlaceholdersLabelPastItsRoomInItsSprite",
                  [](AuditTable& t, SceneObject& o) { t.Placeholder("Gate", o, "Guard the castle wall!!!"); }, {}},
        AuditCase{"APlaceholdersLabelWiderThanItsSpriteAtTheSmallestSize",
                  [](AuditTable& t, SceneObject& o) { t.Placeholder("Gates", o, "Guard the castle gates now"); },
                  {{"text-overflow", "Overlay/Gates",
                    "label \"Guard the castle gates now\" (104 px at 8 px, its smallest size) is wider than the 100 px"}}}),
    CaseName);

// Text against what is drawn before and after it. An overlap is reported on the upper text and
// names the lower one; a covered text is reported on itself and names what lies over it. What lies
// between two texts decides which finding comes out, or whether one does.
INSTANTIATE_TEST_SUITE_P(
    NoTextOverAnother, AuditTable,
    ::testing::Values(
        AuditCase{"TwoTextsInOnePlace",
                  [](AuditTable& t, SceneObject& o) {
                      // Both start at the same upper left corner and take 50 x 24 px, so the
                      // glyphs coincide.
                      t.Label("A", o, {0, 0}, {200, 40}, "Hello");
                      t.Label("B", o, {0, 0}, {200, 40}, "World");
                  },
                  {{"text-overlap", "Overlay/B", "drawn over Overlay/A"}}},
        AuditCase{"SideBySide",
                  [](AuditTable& t, SceneObject& o) {
                      // The boxes run from -210 to -10 and from 10 to 210, so even they do not
                      // touch.
                      t.Label("A", o, {-110, 0}, {200, 40}, "Hello");
                      t.Label("B", o, {110, 0}, {200, 40}, "World");
                  },
                  {}},
        // Overlapping boxes, their glyphs apart: a text's box is not ink.
        AuditCase{"OneBoxTheGlyphsApart",
                  [](AuditTable& t, SceneObject& o) {
                      // "Left" takes the first 40 px of the shared box and "Right" the last 50,
                      // with 310 px between them.
                      t.Label("A", o, {0, 0}, {400, 40}, "Left");
                      t.Label("B", o, {0, 0}, {400, 40}, "Right", TextAnchor::UpperRight);
                  },
                  {}},
        // Not over A, but A is under the panel.
        AuditCase{"APanelBetweenHidesTheLowerText",
                  [](AuditTable& t, SceneObject& o) {
                      t.Label("A", o, {0, 0}, {200, 40}, "Hello");
                      // An opaque panel smaller than the screen. It ends the overlap, since A can
                      // no longer be seen, and gives a finding of its own in its place.
                      t.MakeBox("Panel", &o, {0, 0}, {300, 100});
                      t.Label("B", o, {0, 0}, {200, 40}, "World");
                  },
                  {{"text-covered", "Overlay/A", "under Overlay/Panel"}}},
        AuditCase{"AModalsDimLayerBetween",
                  [](AuditTable& t, SceneObject& o) {
                      t.Label("A", o, {0, 0}, {200, 40}, "Hello");
                      // Half opaque and as large as the screen, this counts as a modal's layer:
                      // the text below is set aside on purpose, so it is neither overlapped nor
                      // covered.
                      t.Veil("Dim", o, 0.5f);
                      t.Label("B", o, {0, 0}, {200, 40}, "World");
                  },
                  {}},
        AuditCase{"AFaintVeilHidesNothing",
                  [](AuditTable& t, SceneObject& o) {
                      t.Label("A", o, {0, 0}, {200, 40}, "Hello");
                      // At an alpha of 0.1 the lower text still shows through, so the overlap
                      // stands as if the veil were not there.
                      t.Veil("Veil", o, 0.1f);
                      t.Label("B", o, {0, 0}, {200, 40}, "World");
                  },
                  {{"text-overlap", "Overlay/B", "drawn over Overlay/A"}}},
        // Digits drawn as placeholder sprites: their labels are texts.
        AuditCase{"TwoSpriteLabelsInOnePlace",
                  [](AuditTable& t, SceneObject& o) {
                      // The colour's last two digits are its alpha, here 0: the sprite has no
                      // picture and its label is what the player reads.
                      t.Placeholder("Ten", o, "10", "#00000000");
                      t.Placeholder("Twenty", o, "20", "#00000000");
                  },
                  {{"text-overlap", "Overlay/Twenty", "drawn over Overlay/Ten"}}},
        // The label of a placeholder picture names the art: not a text.
        AuditCase{"ATextOverAPlaceholderPicturesLabel",
                  [](AuditTable& t, SceneObject& o) {
                      // The default grey is opaque, so this sprite counts as a picture and its
                      // label is not weighed against the text above.
                      t.Placeholder("Bar", o, "Fill");
                      t.Label("L", o, {0, 0}, {50, 30}, "Hi", TextAnchor::MiddleCenter);
                  },
                  {}},
        AuditCase{"ASpritesPictureHidesTheLabelUnderIt",
                  [](AuditTable& t, SceneObject& o) {
                      t.Placeholder("Ten", o, "10", "#00000000");
                      // The badge's opaque picture lies over the first label, so the two labels do
                      // not meet. The hidden sprite label gives no covered finding either.
                      t.Placeholder("Badge", o, "B");
                  },
                  {}},
        AuditCase{"ASpriteLabelUnderAText",
                  [](AuditTable& t, SceneObject& o) {
                      t.Placeholder("Ten", o, "10", "#00000000");
                      // A clear sprite's label counts in the same way when the upper text is an
                      // ordinary one.
                      t.Label("L", o, {0, 0}, {50, 30}, "Hi", TextAnchor::MiddleCenter);
                  },
                  {{"text-overlap", "Overlay/L", "drawn over Overlay/Ten"}}},
        AuditCase{"ATextUnderAPicture",
                  [](AuditTable& t, SceneObject& o) {
                      // The centred "1200" is 40 x 24 px, wholly inside the 60 x 60 picture drawn
                      // after it.
                      t.Label("Score", o, {0, 0}, {200, 40}, "1200", TextAnchor::MiddleCenter);
                      t.MakeBox("Pet", &o, {0, 0}, {60, 60});
                  },
                  {{"text-covered", "Overlay/Score", "under Overlay/Pet"}}},
        AuditCase{"ATextOnAPicture",
                  [](AuditTable& t, SceneObject& o) {
                      // The same two objects in the other order: now the text is on top and
                      // nothing is wrong.
                      t.MakeBox("Pet", &o, {0, 0}, {60, 60});
                      t.Label("Score", o, {0, 0}, {200, 40}, "1200", TextAnchor::MiddleCenter);
                  },
                  {}},
        AuditCase{"ATextUnderAModalsPanel",
                  [](AuditTable& t, SceneObject& o) {
                      t.Label("Score", o, {0, 0}, {200, 40}, "1200", TextAnchor::MiddleCenter);
                      // Without this layer the panel would give a covered finding, as the pet's
                      // picture does above.
                      t.Veil("Dim", o, 0.5f);
                      t.MakeBox("Panel", &o, {0, 0}, {300, 300});
                  },
                  {}},
        AuditCase{"AnInvisibleTextIsNotOver",
                  [](AuditTable& t, SceneObject& o) {
                      // The invisible text is the lower one here; a pair needs both texts to be
                      // seen.
                      t.Label("A", o, {0, 0}, {200, 40}, "Hello")->GraphicColor = Color(1, 1, 1, 0);
                      t.Label("B", o, {0, 0}, {200, 40}, "World");
                  },
                  {}}),
    CaseName);

// Each button is tested at its centre: the pointer must hit the button itself or something inside
// it. The exceptions are buttons that are out of reach on purpose, such as those behind a modal,
// and those that could not be pressed anyway.
INSTANTIATE_TEST_SUITE_P(
    NoCoveredButton, AuditTable,
    ::testing::Values(
        AuditCase{"AButtonAlone",
                  [](AuditTable& t, SceneObject& o) { t.MakeButton("Ok", o, {0, 0}, {200, 80}); }, {}},
        AuditCase{"ItsOwnLabelTakesThePointer",
                  [](AuditTable& t, SceneObject& o) {
                      auto b = t.MakeButton("Ok", o, {0, 0}, {200, 80});
                      // The label covers the whole button and takes the hit, but it is the
                      // button's child, so the press still counts as the button's.
                      t.Label("Label", *b->Owner(), {0, 0}, {200, 80}, "OK")->RaycastTarget = true;
                  },
                  {}},
        AuditCase{"ABoxOverItsCentre",
                  [](AuditTable& t, SceneObject& o) {
                      t.MakeButton("Ok", o, {0, 0}, {200, 80});
                      // The badge runs from -30 to 70, so it lies over the button's centre at 0
                      // although much of the button stays free.
                      t.MakeBox("Badge", &o, {20, 0}, {100, 100});
                  },
                  {{"button-covered", "Overlay/Ok", "the pointer hits Overlay/Badge"}}},
        AuditCase{"AButtonUnderAnother",
                  [](AuditTable& t, SceneObject& o) {
                      t.MakeButton("Yes", o, {0, 0}, {200, 80});
                      // The upper button runs from -50 to 150 and takes the lower one's centre.
                      // Its own centre, at 50, is also inside the lower button, but being on top
                      // it is hit there, so there is one finding.
                      t.MakeButton("No", o, {50, 0}, {200, 80});
                  },
                  {{"button-covered", "Overlay/Yes", "the pointer hits Overlay/No"}}},
        // A modal's blocker over the whole screen puts what is under it out
        // of reach on purpose, however faint or clear it is.
        AuditCase{"UnderAModalsBlocker",
                  [](AuditTable& t, SceneObject& o) {
                      t.MakeButton("Ok", o, {0, 0}, {200, 80});
                      // With an alpha of 0 it draws nothing, yet it still catches the pointer.
                      t.Veil("Blocker", o, 0.0f);
                  },
                  {}},
        // The window's mask closes it when pressed beside its panel.
        AuditCase{"AWindowsMaskIsReachedAroundItsPanel",
                  [](AuditTable& t, SceneObject& o) {
                      auto mask = t.Veil("Mask", o, 0.5f);
                      // The panel hides the mask's centre, but the mask is 540 x 960 and the panel
                      // 300 x 300, so there is plenty left around it to press.
                      mask->Owner()->AddComponent<Button>();
                      t.MakeBox("Panel", &o, {0, 0}, {300, 300});
                  },
                  {}},
        AuditCase{"BehindAModalsPanel",
                  [](AuditTable& t, SceneObject& o) {
                      t.MakeButton("Ok", o, {0, 0}, {200, 80});
                      // The panel is what the pointer hits at the button's centre. The mask below
                      // it makes the two a modal, so the button counts as shut off on purpose.
                      t.Veil("Mask", o, 0.5f);
                      t.MakeBox("Panel", &o, {0, 0}, {300, 300});
                  },
                  {}},
        AuditCase{"NothingCatchesThePointer",
                  [](AuditTable& t, SceneObject& o) {
                      auto b = t.MakeButton("Ok", o, {0, 0}, {200, 80});
                      // Turns off the one graphic the button has. The detail then gives the point
                      // that was tried, in screen pixels.
                      b->Owner()->GetComponent<Image>()->RaycastTarget = false;
                  },
                  {{"button-covered", "Overlay/Ok", "nothing at its centre (270, 480) catches the pointer"}}},
        AuditCase{"ANotInteractableButtonIsNotJudged",
                  [](AuditTable& t, SceneObject& o) {
                      // The badge lies over the centre as in the reported case; the button is
                      // passed over because it takes no presses.
                      t.MakeButton("Ok", o, {0, 0}, {200, 80})->Interactable = false;
                      t.MakeBox("Badge", &o, {0, 0}, {100, 100});
                  },
                  {}},
        AuditCase{"ItsGroupLetsTheRaysThrough",
                  [](AuditTable& t, SceneObject& o) {
                      // A group that does not block rays takes its button out of the pointer's
                      // reach, so what lies over it makes no difference.
                      t.MakeButton("Ok", o, {0, 0}, {200, 80})->Owner()->AddComponent<CanvasGroup>()->BlocksRaycasts =
                          false;
                      t.MakeBox("Badge", &o, {0, 0}, {100, 100});
                  },
                  {}},
        AuditCase{"OffTheScreen",
                  [](AuditTable& t, SceneObject& o) {
                      // 1080 px right of the centre is x = 1350, so the button starts at 1250, far
                      // past the edge at 540.
                      t.MakeButton("Ok", o, {1080, 0}, {200, 80});
                      t.MakeBox("Badge", &o, {1080, 0}, {100, 100});
                  },
                  {}}),
    CaseName);

// A box partly past one edge is a fault; one wholly outside or wider than the screen is not. The
// ship's top is at 480 + 460 + 40 = 980, which is 20 px past 960. The next page starts at x = 540,
// just where the screen ends. The background runs from -80 to 620, past both sides. For the texts,
// the right-aligned "Hi" sits at x 150 to 170 in a box from -30 to 170, while the centred "Hello"
// runs from -5 to 45 and is cut.
INSTANTIATE_TEST_SUITE_P(
    NothingCutByTheScreensEdge, AuditTable,
    ::testing::Values(
        AuditCase{"InsideTheScreen", [](AuditTable& t, SceneObject& o) { t.MakeBox("Box", &o, {0, 0}, {200, 80}); },
                  {}},
        // Its left edge at -8.
        AuditCase{"PastTheLeftEdge",
                  [](AuditTable& t, SceneObject& o) { t.MakeBox("Item", &o, {-178, 0}, {200, 80}); },
                  {{"cut-by-edge", "Overlay/Item", "8 px past the left edge"}}},
        AuditCase{"PastTheTopEdge",
                  [](AuditTable& t, SceneObject& o) { t.MakeBox("Ship", &o, {0, 460}, {200, 80}); },
                  {{"cut-by-edge", "Overlay/Ship", "20 px past the top edge"}}},
        AuditCase{"WhollyOffTheScreen",
                  [](AuditTable& t, SceneObject& o) { t.MakeBox("NextPage", &o, {540, 0}, {540, 960}); }, {}},
        AuditCase{"WiderThanTheScreen",
                  [](AuditTable& t, SceneObject& o) { t.MakeBox("Background", &o, {0, 0}, {700, 300}); }, {}},
        AuditCase{"InvisibleIsNotDrawn",
                  [](AuditTable& t, SceneObject& o) {
                      // Placed as the item that is 8 px past the left edge, so the alpha alone
                      // decides.
                      t.MakeBox("Item", &o, {-178, 0}, {200, 80})->GraphicColor = Color(1, 1, 1, 0);
                  },
                  {}},
        // A text is judged by its glyphs, not its box: "Hi" at the box's left.
        AuditCase{"ATextsBoxPastTheEdgeItsGlyphsInside",
                  [](AuditTable& t, SceneObject& o) { t.Label("L", o, {-200, 0}, {200, 40}, "Hi", TextAnchor::UpperRight); },
                  {}},
        AuditCase{"ATextsGlyphsPastTheEdge",
                  [](AuditTable& t, SceneObject& o) { t.Label("L", o, {-250, 0}, {200, 40}, "Hello", TextAnchor::UpperCenter); },
                  {{"cut-by-edge", "Overlay/L", "past the left edge"}}}),
    CaseName);

// Graphics that exist in the scene but cannot reach the screen. They leave no quad to look at, so
// the audit has to find them among the engine's objects. The second case has a canvas above it but
// no rectangle, the reverse of the first.
INSTANTIATE_TEST_SUITE_P(
    EveryGraphicDrawn, AuditTable,
    ::testing::Values(
        AuditCase{"UnderNoCanvas",
                  [](AuditTable& t, SceneObject&) {
                      // Created without a parent, so it is outside the overlay. It gets a
                      // rectangle and a size to leave the absent canvas as the one reason.
                      auto o = t.engine.CreateObject("Loose");
                      o->AddComponent<RectTransform>()->SizeDelta = {100, 100};
                      o->AddComponent<Image>();
                  },
                  {{"not-drawn", "Loose", "under no canvas"}}},
        AuditCase{"WithoutARectangle",
                  [](AuditTable& t, SceneObject& o) { t.engine.CreateObject("Bare", &o)->AddComponent<Image>(); },
                  {{"not-drawn", "Overlay/Bare", "without a RectTransform"}}}),
    CaseName);

// The size the window sets a placeholder's label at, which the audit judges:
// 45 px in a 100 px sprite, smaller (whole sizes, not under 8 px) when wider
// than its 86 px.
TEST(PlaceholderLabel, IsSetSmallerToFitItsRoom) {
    const EstimatedTextMeasure measure;
    struct Case {
        const char* Label;
        float Size, Width;
    };
    // At 45 px "Ok" is 2 * 22.5 = 45 wide. "Gold" would be 90, so it goes down to 43, where 4 *
    // 21.5 is exactly 86: a label as wide as its room fits. "Guard" would take 87.5 at 35 and
    // takes 85 at 34. The last one stops at 8 px and keeps its 104 px, wider than the room.
    for (const Case& c : {Case{"Ok", 45, 45}, Case{"Gold", 43, 86}, Case{"Guard", 34, 85},
                          Case{"Guard the castle well", 8, 84}, Case{"Guard the castle gates now", 8, 104}}) {
        SpriteEntry e;
        e.Label = c.Label;
        const FittedLabel fit = FitPlaceholderLabel(e, 100, 100, measure);
        EXPECT_EQ(fit.PixelSize, c.Size) << c.Label;
        // Exact comparison holds because half of a whole size, times a small count, has no
        // rounding in a float.
        EXPECT_EQ(fit.Width, c.Width) << c.Label;
        EXPECT_FLOAT_EQ(fit.Room, 86) << c.Label;
    }
}

// A list seen through a scroll view's rectangle: the rows it shows and the
// rows scrolled out of it are no faults, nor the row half cut by its edge.
TEST_F(RenderTest, AScrollViewsRowsAreNotFaults) {
    // 200 px high, so it shows y from -100 to 100 around its centre.
    auto view = MakeBox("View", overlay->Owner(), {0, 0}, {300, 200});
    view->Owner()->AddComponent<ScrollRect>();
    // The rows are centred at 80, -10, -100, -190 and -280, each 80 px high. Row 0 passes the
    // view's top edge and row 2 its bottom edge, row 1 is wholly inside, and rows 3 and 4 are
    // wholly below.
    for (int i = 0; i < 5; ++i) {
        auto row = MakeBox("Row" + std::to_string(i), view->Owner(), {0, 80.0f - 90.0f * static_cast<float>(i)}, {280, 80});
        // As buttons, the rows come under the rule about covered buttons too, including those
        // whose centre has been scrolled out of sight.
        row->Owner()->AddComponent<Button>();
    }
    const auto findings = AuditLayout(Frame(), engine);
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(findings.empty()) << findings.front().Rule << ": " << findings.front().Object << ": "
                                  << findings.front().Detail;
}

}  // namespace
}  // namespace Platform::Render::Testing
