// The board view's displays on the game scene's board at rest: the tutorial's
// spotlights and fingers, the stick check's hint indicator, score pops, the
// row winds and the dimming of a skill's aim. Each of these is one call of
// the rules in the view trace: what the view then does to the pieces, the
// display and the fingers is its own and is not traced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/LevelInfo.h"
#include "game/board/BoardLayer.h"
#include "game/board/MatchContext.h"
#include "game/board/StickHint.h"
#include "game/board/StickIndicators.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "gui/windows/AnimatedImage.h"
#include "game/views/HaloEffects.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "gui/windows/FingerTips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"
#include "tools/board_sim/tests/SceneAtRestFixture.h"

namespace {
using namespace Varnik;
using Game::Int2;
using Game::LayerId;
using Platform::Vector3;
using Views::PieceComponent;

// Compares component by component with a tolerance of 0.0001, because the places checked come from
// float sums and transforms, where exact equality could fail on rounding alone.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The base brings the scene and its board to rest; this adds the finger overlay and the readers
// the tests share. The overlay and tips pointers are null until Begin has run, so each test calls
// it first.
struct SceneDisplays : Tools::Testing::SceneAtRest {
    // Level_1_2 at rest in the scene, with the tutorial's finger overlay.
    void Begin() {
        // A fatal failure in StartAtRest returns from Begin here, so no overlay is built on a
        // scene that did not start.
        ASSERT_NO_FATAL_FAILURE(StartAtRest());
        overlay = engine.CreateObject("GuideFingerWindow");
        overlay->SetActive(false);
        // The template is not put under the overlay. Fingers() lists the overlay's children, so it
        // counts the fingers shown and not the template they are made from.
        auto finger = engine.CreateDetachedObject("Finger");
        finger->AddComponent<Views::AnimatedImage>();
        auto tipsObj = engine.CreateObject("FingerTips");
        tips = tipsObj->AddComponent<Views::FingerTipsComponent>();
        tips->GuideFingerWindow = overlay;
        tips->FingerTemplate = finger;
        // The tips start switched off, so finding them active after a spotlight shows that the
        // spotlight turned them on.
        tipsObj->SetActive(false);
        Frame();
    }
    // Dereferences the locked view without a check, so the board and its indicator view must be
    // alive: call it only after Begin.
    Views::IndicatorComponent& Hud() { return *Board().IndicatorView.lock(); }
    void Run(float seconds) {
        // Counts frames of 0.02 s. Adding 0.5 before the cast rounds to the nearest count: 0.9 s
        // gives 45 frames even if the float quotient falls just under 45, where plain truncation
        // would give 44.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Frame();
    }
    // A running total that is not reset, so a test keeps the value from before a call and checks
    // the difference.
    uint64_t Calls() { return Board().Trace().Calls(); }
    // Gives null for a null piece, for a piece without a view and for a view of another type, so
    // callers need only one check.
    static std::shared_ptr<PieceComponent> ViewOf(const Game::TazenPiece* p) {
        return p ? std::dynamic_pointer_cast<PieceComponent>(p->PieceView()) : nullptr;
    }
    std::shared_ptr<PieceComponent> MainView(int32_t u, int32_t v) {
        return ViewOf(Rules().LayerMain().GetPiece(u, v));
    }
    // A screen that is gone counts as not dark, the same as one that is switched off.
    bool DarkScreen() {
        auto screen = Hud().BlackScreen.Lock();
        return screen && screen->Owner()->ActiveSelf();
    }
    // Keeps the order of the overlay's children, which the tests rely on when they match finger 0
    // to the first piece. A finger whose destruction is queued can still be a child, so it is
    // filtered out here.
    std::vector<std::shared_ptr<Platform::SceneObject>> Fingers() const {
        std::vector<std::shared_ptr<Platform::SceneObject>> out;
        for (const auto& c : overlay->Children())
            if (c && c->IsAlive() && !c->IsDestroyQueued()) out.push_back(c);
        return out;
    }
    // Every piece view of the main, lower and upper layers with its type.
    std::vector<std::pair<std::string, std::shared_ptr<PieceComponent>>> AllViews() {
        std::vector<std::pair<std::string, std::shared_ptr<PieceComponent>>> out;
        for (Game::BoardLayer* l : {&Rules().LayerMain(), &Rules().LayerDown(), &Rules().LayerUp()})
            for (int32_t u = 0; u < l->SizeU(); ++u)
                for (int32_t v = 0; v < l->SizeV(); ++v)
                    if (const Game::TazenPiece* p = l->GetPiece(u, v))
                        if (auto view = ViewOf(p)) out.emplace_back(p->TypeId().str(), view);
        return out;
    }

    std::shared_ptr<Platform::SceneObject> overlay;
    std::shared_ptr<Views::FingerTipsComponent> tips;
};

// ---------------------------------------------------------------- tutorials

TEST_F(SceneDisplays, ATypesSpotlightCoversEveryLayerForAnUnknownIdAndCancellingUndoesIt) {
    Begin();
    const Game::TazenPiece* first = Rules().LayerMain().GetPiece(0, 0);
    ASSERT_TRUE(first);
    const std::string type = first->TypeId().str();
    uint64_t before = Calls();
    // The layer id None does not mean "no layer" here: the loop below expects the matching pieces
    // of all three layers to be lit. However many pieces change, the trace grows by one call.
    Board().TutortialShowPiecesByTypeId(first->TypeId(), LayerId::None, Game::DirectionType::None);
    EXPECT_EQ(Calls() - before, 1u);
    // The two counts keep the loop from passing on nothing: an empty list of views, or a board of
    // one type only, would otherwise satisfy it or leave half of it untested.
    int lit = 0, dark = 0;
    for (const auto& [key, view] : AllViews()) {
        if (key == type) {
            EXPECT_EQ(view->RenderOrder(), PieceComponent::PieceHighlightRenderOrder) << key;
            ++lit;
        } else {
            EXPECT_NE(view->RenderOrder(), PieceComponent::PieceHighlightRenderOrder) << key;
            ++dark;
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
    EXPECT_TRUE(DarkScreen());
    EXPECT_TRUE(tips->Owner()->ActiveSelf());

    before = Calls();
    Board().TutorialCancelHighlight(LayerId::None);
    EXPECT_EQ(Calls() - before, 1u);
    for (const auto& [key, view] : AllViews()) EXPECT_EQ(view->RenderOrder(), 0) << key;
    // The pieces are back at order 0 with no frame in between, while the dark screen is given 45
    // frames to go.
    Run(0.9f);
    EXPECT_FALSE(DarkScreen());
}

TEST_F(SceneDisplays, TutorialFingersPointAtThePiecesAndCellsWithoutOneAreSkipped) {
    Begin();
    // All four cells must hold a piece with a view, since the fingers' expected places are worked
    // out from them.
    auto a = MainView(0, 0), b = MainView(1, 1), c = MainView(2, 2), d = MainView(3, 3);
    ASSERT_TRUE(a && b && c && d);

    // One small finger per piece; cells off the board hold none.
    uint64_t before = Calls();
    // The cells off the board sit second and last on purpose: the two fingers must still come out
    // as numbers 0 and 1, for (0, 0) and (1, 1), with no gap for a skipped cell. The last argument
    // asks for a finger per piece; false below asks for one finger for all.
    Board().TutorialHighLightPieces({Int2(0, 0), Int2(99, 99), Int2(1, 1), Int2(-1, -1)}, LayerId::Main, true);
    EXPECT_EQ(Calls() - before, 1u);
    auto fingers = Fingers();
    ASSERT_EQ(fingers.size(), 2u);
    ExpectNear(fingers[0]->Position(), a->Owner()->Position() + Vector3(1, -1, 0));
    ExpectNear(fingers[1]->Position(), b->Owner()->Position() + Vector3(1, -1, 0));
    EXPECT_FLOAT_EQ(fingers[0]->LocalScale().x, 0.5f);
    EXPECT_EQ(a->RenderOrder(), PieceComponent::PieceHighlightRenderOrder);
    Board().TutorialCancelHighlight(LayerId::Main);
    Frame();
    EXPECT_TRUE(Fingers().empty());
    EXPECT_EQ(a->RenderOrder(), 0);

    // One finger taps the pieces in turn, from the first.
    Board().TutorialHighLightPieces({Int2(2, 2), Int2(3, 3)}, LayerId::Main, false);
    fingers = Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    // The single finger has its own offset and full size, unlike the half-size fingers above,
    // which stand at (1, -1) from their piece.
    ExpectNear(fingers[0]->Position(), c->Owner()->Position() + Vector3(1.4f, -1.5f, 0));
    EXPECT_FLOAT_EQ(fingers[0]->LocalScale().x, 1.0f);
    EXPECT_TRUE(fingers[0]->GetComponent<Views::TutorialMultipleClickBehaviour>());
    Board().TutorialCancelHighlight(LayerId::Main);
    // Lets the darkness go before the loop, whose first check needs a light screen.
    Run(0.9f);

    // No cell holds a piece (or the layer id names none): no finger, but the screen darkens.
    for (const LayerId layer : {LayerId::Main, LayerId::None}) {
        // Each pass starts from a light screen, so the darkness found below comes from this pass's
        // call and not from the one before.
        EXPECT_FALSE(DarkScreen());
        // The last argument is false for Main and true for None, so the two passes cover both the
        // single finger and the finger per piece.
        Board().TutorialHighLightPieces({Int2(99, 99), Int2(0, -3)}, layer, layer == LayerId::None);
        EXPECT_TRUE(Fingers().empty());
        EXPECT_TRUE(DarkScreen());
        Board().TutorialCancelHighlight(layer);
        Run(0.9f);
    }

    // A drag: the finger presses at the first piece and moves to the second.
    before = Calls();
    // Takes no layer: the cells are those of the main layer, as the lit views a and b show.
    Board().TutorialShowPieceDrag(Int2(0, 0), Int2(1, 1));
    EXPECT_EQ(Calls() - before, 1u);
    fingers = Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_TRUE(fingers[0]->GetComponent<Views::TutorialDragBehaviour>());
    EXPECT_FLOAT_EQ(fingers[0]->LocalScale().x, 1.0f);
    EXPECT_EQ(a->RenderOrder(), PieceComponent::PieceHighlightRenderOrder);
    EXPECT_EQ(b->RenderOrder(), PieceComponent::PieceHighlightRenderOrder);
    Board().TutorialCancelHighlight(LayerId::None);
    Frame();
    EXPECT_TRUE(Fingers().empty());
}

// ---------------------------------------------------------------- the stick check's hint indicator

TEST_F(SceneDisplays, TheHintIndicatorShowsWhatTheRulesLastStickCheckLeft) {
    Begin();
    // Points at the rules' own collection, so a hint added or cleared here is what the next check
    // finds.
    Game::StickHintCollection* hints = Rules().StickHints();
    ASSERT_TRUE(hints);
    ASSERT_TRUE(Rules().AutoStickEnabled());
    auto pierce = Hud().PierceIndicator.Lock();
    ASSERT_TRUE(pierce);

    // A food hint with the auto stick on: the indicator pops in; without one it goes.
    hints->FoodHints.emplace_back();
    uint64_t before = Calls();
    Rules().CheckShowStickHint(false);
    Frame();
    // HintShown has three states: true, false and empty. Comparing with a filled optional tells
    // "hidden by the check" (false) from "no answer held" (empty).
    ASSERT_EQ(Rules().StickIndicatorsShown().HintShown, std::optional<bool>(true));
    EXPECT_TRUE(pierce->ActiveSelf());
    hints->FoodHints.clear();
    Rules().CheckShowStickHint(false);
    Frame();
    EXPECT_EQ(Rules().StickIndicatorsShown().HintShown, std::optional<bool>(false));
    EXPECT_FALSE(pierce->ActiveSelf());

    // An indicator the rules show after the check in the same frame wins.
    hints->FoodHints.emplace_back();
    Rules().CheckShowStickHint(false);
    // No frame runs between the check and this call, so both fall into the same frame and the
    // later one must decide what is seen.
    Game::StickIndicators::HideAll(&Rules(), Rules().BoardView().Indicator());
    Frame();
    // Tests that the optional is empty, not that it holds false: hiding all drops the check's
    // answer.
    EXPECT_FALSE(Rules().StickIndicatorsShown().HintShown);
    EXPECT_FALSE(pierce->ActiveSelf());
    EXPECT_GE(Calls() - before, 4u);  // the three checks and the hide-all at least
    hints->FoodHints.clear();
}

// ---------------------------------------------------------------- score pops

TEST_F(SceneDisplays, ScorePopsRiseFromTheirCellOrPlaceAndAReducePopIsAlwaysNegative) {
    Begin();
    auto space = Board().PopScoreSpace.lock();
    ASSERT_TRUE(space);
    const auto popsNow = [&] {
        std::vector<std::shared_ptr<Platform::SceneObject>> out;
        for (const auto& c : space->Children())
            if (c && c->IsAlive() && !c->IsDestroyQueued()) out.push_back(c);
        return out;
    };
    const auto text = [](const Platform::SceneObject& pop) {
        return pop.GetComponent<Views::PopScoreComponent>()->ScoreText.Lock()->Content;
    };
    // Pops already in the space are counted first; the new ones are then read from this index on,
    // in the order they were made.
    const size_t start = popsNow().size();
    // The sign given does not matter: 5 and -5 both read "-5". With the zero making none, the five
    // calls below add four pops.
    Board().CreateReduceHpPop(2, 3, 5);
    Board().CreateReduceHpPop(2, 3, -5);
    Board().CreateReduceHpPop(2, 3, 0);  // none
    Board().CreatePopScore(Game::Vector3{1, 2, 3}, 40);
    Board().CreateAdditionalPopScore(4, 1, 7);
    auto pops = popsNow();
    ASSERT_EQ(pops.size(), start + 4);
    EXPECT_EQ(text(*pops[start]), "-5");
    EXPECT_EQ(text(*pops[start + 1]), "-5");
    // A search that may match only at position 0 is a prefix test, so the name may carry an
    // ending.
    EXPECT_EQ(pops[start]->NameText().rfind("ReduceHpPopScore", 0), 0u);
    const Game::Vector3 centre = Board().GetPiecePositionCenter(2, 3, true);
    // A reduce pop stands at the centre of its cell, while CreatePopScore is given the place
    // itself, (1, 2, 3) below.
    ExpectNear(pops[start]->Position(), Vector3(centre.x, centre.y, centre.z));
    EXPECT_EQ(text(*pops[start + 2]), "40");
    ExpectNear(pops[start + 2]->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(text(*pops[start + 3]), "7");
    // They rise and go by themselves.
    Run(2.6f);
    EXPECT_EQ(popsNow().size(), start);
}

// ---------------------------------------------------------------- row winds

TEST_F(SceneDisplays, TheFirstAndLastRowsWindsBlowFromOppositeSidesAndGoWhenDestroyed) {
    Begin();
    const auto& level = Rules().PlayingLevel();
    ASSERT_TRUE(level);
    // Row1 and Row8 are counted from one, the effects from zero: they show up as row effects 0 and
    // 7. This changes the level being played, so the rows are set back at the end.
    level->Row1 = Infos::RowLogicTypes::WindLeft;
    level->Row8 = Infos::RowLogicTypes::WindRight;
    Board().CreateRowLogicEffects();
    const auto& marks = Board().Marks();
    auto left = marks.RowEffect(0), right = marks.RowEffect(7);
    ASSERT_TRUE(left && right);
    for (int32_t r = 1; r < 7; ++r) EXPECT_FALSE(marks.RowEffect(r)) << r;
    // Without a parent the effect's place is not relative to the board. The two heights, -2.7 and
    // -9.7, lie seven units apart for seven rows.
    EXPECT_FALSE(left->Parent());
    ExpectNear(left->Position(), Vector3(16, -2.7f, -7));
    ExpectNear(right->Position(), Vector3(-16, -9.7f, -7));
    // Turned half about the vertical axis: its right points the other way.
    const Vector3 l = left->LocalRotation() * Vector3(1, 0, 0), r = right->LocalRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(l.x, -r.x, 1e-4f);
    Board().DestroyRowLogicEffects();
    Frame();
    EXPECT_FALSE(left->IsAlive());
    EXPECT_FALSE(right->IsAlive());
    level->Row1 = level->Row8 = Infos::RowLogicTypes::None;
}

// ---------------------------------------------------------------- target highlights

TEST_F(SceneDisplays, TargetHighlightsStandOnTheCellsTheRulesNameAndNoneOnlyClears) {
    Begin();
    Game::BoardLayer& main = Rules().LayerMain();
    struct Case {
        Game::TargetFindModes Mode;
        Views::TargetShowModes Show;
    };
    const Case cases[] = {{Game::TargetFindModes::All, Views::TargetShowModes::All},
                          {Game::TargetFindModes::All, Views::TargetShowModes::InOrBesideMyArea},
                          {Game::TargetFindModes::BlockPiece, Views::TargetShowModes::All}};
    size_t shownAll = 0;
    for (const Case& c : cases) {
        std::vector<Vector3> want;
        // Rows outside, columns inside: the highlights are compared by index, so this order has to
        // match the one in which the board adds them.
        for (int32_t v = 0; v < main.SizeV(); ++v)
            for (int32_t u = 0; u < main.SizeU(); ++u)
                if (Rules().GetIsTargetAdvanced(u, v, c.Mode) &&
                    (c.Show == Views::TargetShowModes::All || main.GetIsInOrBesideAttackArea(u, v)))
                    want.push_back(Board().CellLocal(u, v, Board().Units.LayerAreaZ));
        // Nothing is cleared between the cases, so the equal counts also show that a call replaces
        // the highlights of the one before.
        Board().ShowTargetHighLight(c.Mode, c.Show, false);
        const auto& shown = Board().Marks().Highlights();
        // Fatal on a mismatch, because the loop below indexes the shown highlights by the wanted
        // count.
        ASSERT_EQ(shown.size(), want.size()) << static_cast<int>(c.Show);
        for (size_t i = 0; i < want.size(); ++i) ExpectNear(shown[i]->LocalPosition(), want[i]);
        if (c.Show == Views::TargetShowModes::All && c.Mode == Game::TargetFindModes::All) shownAll = want.size();
    }
    // Two empty lists would agree as well, so the widest case must have found at least one target.
    EXPECT_GT(shownAll, 0u);
    Board().ShowTargetHighLight(Game::TargetFindModes::All, Views::TargetShowModes::None, true);
    EXPECT_TRUE(Board().Marks().Highlights().empty());
}

// ---------------------------------------------------------------- skill aiming

TEST_F(SceneDisplays, ClearingASkillsAimRestoresTheDimmedAndLeavesTheAimedAsTheyWere) {
    Begin();
    std::vector<std::shared_ptr<PieceComponent>> foods;
    // A negative column means no food has been chosen yet. The first food in row order becomes the
    // aimed one and the others go to the list, so the board needs at least two.
    Int2 aimed(-1, -1);
    Game::BoardLayer& main = Rules().LayerMain();
    for (int32_t v = 0; v < main.SizeV(); ++v)
        for (int32_t u = 0; u < main.SizeU(); ++u)
            if (const Game::TazenPiece* p = main.GetPiece(u, v); p && p->IsFood()) {
                if (aimed.U < 0) aimed = Int2(u, v);
                else foods.push_back(ViewOf(p));
            }
    ASSERT_GE(aimed.U, 0);
    ASSERT_FALSE(foods.empty());
    const auto alpha = [](const PieceComponent& view) {
        return view.ShapeImage()->GetComponent<Platform::SpriteRenderer>()->SpriteColor.a;
    };
    auto aimedView = MainView(aimed.U, aimed.V);
    // Aim first, then dim: the dimming spares the piece that is aimed at when it runs.
    Board().ShowSkillAiming(aimed.U, aimed.V, false);
    Board().HideUnaimedFoodsAndObstacles();
    EXPECT_EQ(Board().Marks().SkillMarks().size(), 1u);
    EXPECT_FLOAT_EQ(alpha(*aimedView), 1.0f);
    for (const auto& f : foods) EXPECT_FLOAT_EQ(alpha(*f), 0.4f);
    Board().ClearSkillAiming();
    EXPECT_TRUE(Board().Marks().SkillMarks().empty());
    for (const auto& f : foods) EXPECT_FLOAT_EQ(alpha(*f), 1.0f);
    EXPECT_FLOAT_EQ(alpha(*aimedView), 1.0f);
    // A second dimming finds no aimed piece left: all go dim.
    Board().HideUnaimedFoodsAndObstacles();
    EXPECT_FLOAT_EQ(alpha(*aimedView), 0.4f);
    Board().ClearSkillAiming();
    EXPECT_FLOAT_EQ(alpha(*aimedView), 1.0f);
}

}  // namespace
