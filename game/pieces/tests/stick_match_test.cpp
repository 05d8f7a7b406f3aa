/*
 * Checks how the stick finds, shows and pops runs, and what a pop sets off. The tests load pieces
 * top first, call one entry point, then read what is left on the stick, the logged view calls and
 * the board's counters. Match handles a single run and its argument decides between popping and
 * only showing; InternalMatchPop repeats until no run is left; MatchPop is the player's press and
 * records a step. Table rows call Rebuild first, so pieces, counters and log start afresh, and
 * settings on the stick or its abilities must come after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/pieces/tests/stick_fixture.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"

using namespace VarnikStickTest;
using Kinds = std::vector<std::string>;

namespace {

class StickMatch : public StickFixture {};

// A buff row host that answers nothing.
class QuietBuffHost final : public IBuffRowHost {
public:
    void CalculateAbility() override {}
    void DoControllerAction(const Tessil::String&, TazenBuff*) override {}
    void ShowBigNotifyText(const Tessil::String&, bool) override {}
    void PlaySound(const Tessil::String&) override {}
    IBoardView* BoardView() override { return nullptr; }
    std::shared_ptr<StickInfo> MainStickInfo() const override { return nullptr; }
    void ResetMainStick() override {}
    DefenderStick* StickDefend() override { return nullptr; }
    Tessil::String TextCreateMultipleBuff() const override { return {}; }
    Tessil::String TextNotEnoughSpaceForMultiple() const override { return {}; }
};

}  // namespace

TEST_F(StickMatch, OnePassPopsTheFirstRunInTheOrderUniversalPowerPlain) {
    struct Case {
        const char* name;
        int32_t tutorialMin;
        Kinds stick;  // top first; U is universal
        bool matched;
        Kinds left;
    };
    // A run normally needs three pieces. In A A U B B the universal completes three on either
    // side, so the upper A's go and B B stays; in A U B B the upper side reaches only two, so U B
    // B goes and A stays. A tutorial minimum of 0 changes nothing, while 5 stops A A U B yet still
    // lets the one-sided U A A pop.
    const std::vector<Case> cases = {
        {"plain run at the bottom", 0, {"A", "A", "B", "B", "B"}, true, {"A", "A"}},
        {"two short runs", 0, {"A", "A", "B", "B", "A"}, false, {"A", "A", "B", "B", "A"}},
        {"universal between one kind", 0, {"A", "U", "A"}, true, {}},
        {"universal run stops at another kind", 0, {"A", "B", "A", "U"}, false, {"A", "B", "A", "U"}},
        {"differing kinds: the upper side wins", 0, {"A", "A", "U", "B", "B"}, true, {"B", "B"}},
        {"differing kinds: the lower side when the upper is short", 0, {"A", "U", "B", "B"}, true, {"A"}},
        {"universal before an earlier plain run", 0, {"B", "B", "B", "A", "U", "A"}, true, {"B", "B", "B"}},
        {"tutorial minimum: one-sided keeps the fixed three", 5, {"U", "A", "A"}, true, {}},
        {"tutorial minimum: differing kinds need it", 5, {"A", "A", "U", "B"}, false, {"A", "A", "U", "B"}},
        {"tutorial minimum: plain runs need it", 4, {"A", "A", "A", "B"}, false, {"A", "A", "A", "B"}},
        {"tutorial minimum: a long enough plain run", 4, {"B", "A", "A", "A", "A"}, true, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild({});
        // Set after Rebuild, which replaces the stick and would lose the value.
        Stick->TutorialStickPopCountMin = c.tutorialMin;
        Load(c.stick);
        EXPECT_EQ(Stick->Match(true), c.matched);
        EXPECT_EQ(OnStick(), c.left);
        // Every piece that left must have been counted as a stick pop: six loaded with three left
        // gives 3, and a row without a match gives 0.
        EXPECT_EQ(StickPops(), static_cast<int32_t>(c.stick.size() - c.left.size()));
    }
}

TEST_F(StickMatch, APowerPieceGathersItsKindWhereverItStands) {
    // The C's stand at places 0, 3 and 6 with other kinds between them, so no plain run exists and
    // only the power piece at place 3 can bring them together.
    auto pieces = Load({"C", "X", "Y", "C", "Z", "W", "C"});
    pieces[3]->IsPowerPiece = true;
    EXPECT_TRUE(Stick->Match(false));  // shown first, not popped
    EXPECT_EQ(Calls("ShowMatchNotice").size(), 3u);
    EXPECT_EQ(PieceCount(), 7);

    EXPECT_TRUE(Stick->Match(true));
    EXPECT_EQ(OnStick(), (Kinds{"X", "Y", "Z", "W"}));
    EXPECT_TRUE(pieces[0]->Popped && pieces[3]->Popped && pieces[6]->Popped);
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 1);

    // Too few of its kind: the plain runs are tried next.
    Rebuild({});
    // The power piece is the only C, one of the three needed, so the D's below it pop and it
    // stays.
    auto lone = Load({"C", "D", "D", "D"});
    lone[0]->IsPowerPiece = true;
    EXPECT_TRUE(Stick->Match(true));
    EXPECT_EQ(OnStick(), (Kinds{"C"}));
}

TEST_F(StickMatch, ARangePopPopsEachPieceOnTheBoardAsAStickMatchAndScoresOnce) {
    auto pieces = Load({"A", "B", "B", "B"});
    // Places 1 to 3 hold the three B's; the A on top lies outside the range.
    Stick->HandlePop_Range(1, 3, pieces[1]->TypeId());
    EXPECT_EQ(OnStick(), (Kinds{"A"}));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(pieces[static_cast<std::size_t>(i)]->Popped);
    EXPECT_EQ(StickPops(), 3);
    // Unsetting and hiding the notice happen once for each piece, while the popping display and
    // the score happen once for the whole run.
    EXPECT_EQ(Calls("UnsetStickPiece").size(), 3u);
    EXPECT_EQ(Calls("HideMatchNotice").size(), 3u);
    EXPECT_EQ(Calls("ShowPopping").size(), 1u);
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 1);
}

TEST_F(StickMatch, PopsNeverReadPastTheEndOfTheStick) {
    Load({"A", "A"});
    // The range reaches beyond the two loaded pieces. Only place 1 exists within it, so one piece
    // pops and the top one stays.
    Stick->HandlePop_Range(1, 5, Tessil::String("Piece_Food_A"));
    EXPECT_EQ(OnStick(), (Kinds{"A"}));
    EXPECT_EQ(StickPops(), 1);

    Rebuild({});
    Load({"A", "B", "A", "C"});
    // Repeated and outside indexes are skipped; the rest go from the bottom up.
    Stick->HandlePop_List({2, 0, 9, 2, -1}, Tessil::String("Piece_Food_A"));
    // Order matters for the two A's at places 0 and 2. Taking place 0 first would move the second
    // A to place 1 and leave C at place 2; taking 2 first leaves index 0 valid.
    EXPECT_EQ(OnStick(), (Kinds{"B", "C"}));
    EXPECT_EQ(StickPops(), 2);

    EXPECT_THROW(Stick->HandlePop_List({0}, Tessil::String()), Tessil::InvalidOperationException);
    // The exception comes before any piece is removed, so the stick is unchanged.
    EXPECT_EQ(PieceCount(), 2);
}

TEST_F(StickMatch, PoppingUntilStableRepeatsAndPlaysTheComboOnce) {
    // The first pass pops the A's, the second the B's, and the third finds only C and stops. That
    // makes two scored pops but one combo sound and one position update for the whole call.
    Load({"A", "A", "A", "B", "B", "B", "C"});
    EXPECT_TRUE(Stick->InternalMatchPop());
    EXPECT_EQ(OnStick(), (Kinds{"C"}));
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 2);
    EXPECT_EQ(Calls("PlaySound_Compo").size(), 1u);
    EXPECT_EQ(Calls("UpdatePiecesPosition").size(), 1u);

    Lines.clear();
    EXPECT_FALSE(Stick->InternalMatchPop());
    EXPECT_TRUE(Calls("PlaySound_Compo").empty());
}

TEST_F(StickMatch, AfterAPopTheAbilitiesActOnTheKind) {
    // The stick's own pieces of the kind follow the run.
    Load({"A", "A", "A", "B", "A"});
    Ability().Attack_BoardMatchPopStick = true;
    EXPECT_TRUE(Stick->InternalMatchPop());
    EXPECT_EQ(OnStick(), (Kinds{"B"}));
    // Three from the run and the lone A beneath B, which is no run by itself, but is still counted
    // as a stick pop.
    EXPECT_EQ(StickPops(), 4);

    // Whatever is left goes when the stick clears on a pop.
    Rebuild({});
    Load({"A", "A", "A", "B", "C"});
    Ability().Attack_StickClearWhenPopped = true;
    EXPECT_TRUE(Stick->InternalMatchPop());
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_EQ(StickPops(), 3);  // the cleared pieces fall, they do not pop
    // B and C are the two that fall.
    EXPECT_EQ(Calls("GravityPop").size(), 2u);
}

TEST_F(StickMatch, ShowingARunNoticesItsPiecesAndTheReadyIndicatorWhenPoppingIsManual) {
    struct Case {
        const char* name;
        bool autoPop;
        int32_t tutorialMin;
        Kinds stick;
        size_t notices;
        size_t ready;
    };
    // In the last row U A A is a run, so its three pieces get their notices, but three is below
    // the minimum of five and the ready indicator stays away.
    const std::vector<Case> cases = {
        {"automatic", true, 0, {"A", "A", "A"}, 3, 0},
        {"manual", false, 0, {"A", "A", "A", "B"}, 3, 1},
        {"manual below the tutorial minimum", false, 5, {"U", "A", "A"}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild({});
        // Overrides what fitting the definition chose, so it must follow Rebuild.
        Stick->AutoMatchPop = c.autoPop;
        Stick->TutorialStickPopCountMin = c.tutorialMin;
        Load(c.stick);
        EXPECT_TRUE(Stick->CheckMatch());
        EXPECT_EQ(Calls("ShowMatchNotice").size(), c.notices);
        EXPECT_EQ(Calls("ShowStickReadyToPop").size(), c.ready);
        // CheckMatch only shows a run; no piece may leave the stick.
        EXPECT_EQ(PieceCount(), static_cast<int32_t>(c.stick.size()));
    }
    // No run: the touch hints and the move-down prompt.
    Rebuild({});
    Load({"A", "B"});
    EXPECT_FALSE(Stick->CheckMatch());
    EXPECT_EQ(Calls("CheckShowTouchHint").size(), 1u);
    EXPECT_EQ(Calls("ShowClickToMoveDown").size(), 1u);
}

TEST_F(StickMatch, ARunBonusStopsTheChainUnlessItHeals) {
    struct Case {
        const char* name;
        std::set<CharacterAbilities> abilities;
        int32_t run;
        int32_t shield;  // 0 for none
    };
    // The shield ends the chain: a five gives 5, with nothing of the four's 3 added. A six falls
    // through to the five's rule when only Match45AddShield is held.
    const std::vector<Case> cases = {
        {"four", {CharacterAbilities::Match45AddShield}, 4, 3},
        {"five", {CharacterAbilities::Match45AddShield}, 5, 5},
        {"six without its own rule takes the five's", {CharacterAbilities::Match45AddShield}, 6, 5},
        {"seven with its own rule adds the extra", {CharacterAbilities::Match6AddShield}, 7, 7},
        {"three has no bonus", {CharacterAbilities::Match45AddShield}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild(c.abilities, 10);
        QuietBuffHost host;
        // The shield is a buff, so the player's side needs a buff row to receive it, and the row
        // needs a host even though this one does nothing.
        auto row = std::make_shared<TazenBuffList>(&View->HeadlessBuffs(PlayerSides::MySide), &host);
        View->HeadlessBuffs(PlayerSides::MySide).SetRow(row);
        Load(Kinds(static_cast<std::size_t>(c.run), "A"));
        EXPECT_TRUE(Stick->InternalMatchPop());
        auto shield = row->FindShield();
        if (c.shield == 0) {
            EXPECT_EQ(shield, nullptr);
        } else {
            // Stops here on failure, because the shield is read through the pointer next.
            ASSERT_NE(shield, nullptr);
            EXPECT_EQ(shield->Hp, c.shield);
        }
        // The view shares ownership of the row, which was built with the address of a host local
        // to this iteration. Letting go here keeps the row from outliving its host.
        View->HeadlessBuffs(PlayerSides::MySide).SetRow(nullptr);
    }
}

TEST_F(StickMatch, ManualPopRecordsAFireStepAndEmptiesTheStepLists) {
    // Fitting a ManualPop definition turns automatic popping off, so only MatchPop can remove the
    // run.
    Rebuild({}, 8, StickMatchPopMode::ManualPop);
    // Loaded as undoable, the four pieces count as pierced in this step, which gives the fire
    // something to empty.
    Load({"A", "A", "A", "B"}, true);
    ASSERT_EQ(Stick->StepPiercedCount(), 4);
    EXPECT_FALSE(Stick->HandleAutoMatchPop());  // manual: nothing pops by itself
    EXPECT_EQ(PieceCount(), 4);

    EXPECT_TRUE(Stick->MatchPop(false));
    EXPECT_EQ(OnStick(), (Kinds{"B"}));
    auto steps = Steps();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->Action, static_cast<uint8_t>(ReplayActionType::Fire));
    EXPECT_EQ(steps[0]->U, 0);
    EXPECT_EQ(steps[0]->V, 0);
    // Both lists are emptied, including the entry for B, which is still on the stick: after a fire
    // there is nothing left of the step to undo.
    EXPECT_EQ(Stick->StepPiercedCount(), 0);
    EXPECT_TRUE(Stick->Actions().empty());
    EXPECT_EQ(Calls("ShowClickToMoveDown").size(), 1u);
    EXPECT_EQ(Calls("HideUndo").size(), 1u);

    // Nothing to pop still records the press.
    EXPECT_FALSE(Stick->MatchPop(false));
    EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(StickMatch, TheAutomaticPopPopsWithoutARecordOrWaitsWhenFullIsOnlyShown) {
    auto pieces = Load({"A", "A", "A", "B"}, true);
    EXPECT_TRUE(Stick->HandleAutoMatchPop());
    EXPECT_EQ(OnStick(), (Kinds{"B"}));
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Stick->StepPiercedCount(), 0);
    EXPECT_EQ(Stick->UndoStickActions(), 0);  // the popped step cannot be undone

    // A full stick without a run waits for the player when the rules show it full.
    SetRules("<StickFullIndicator>True</StickFullIndicator>");
    // Three different kinds fill a stick of three and hold no run, so fullness alone decides what
    // happens.
    Rebuild({}, 3);
    Load({"A", "B", "C"}, true);
    EXPECT_FALSE(Stick->HandleAutoMatchPop());
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(PieceCount(), 3);
}

TEST_F(StickMatch, OverflowDoesNothingWhenTheStickClearsEachStep) {
    // Without the ability an overflow drops the four oldest, which would leave only A and B of
    // these six.
    Load({"A", "B", "C", "D", "E", "F"});
    Ability().Attack_StickClearEachStep = true;
    Stick->HandleStickOverflow();
    EXPECT_EQ(PieceCount(), 6);
    EXPECT_TRUE(Calls("StartMatchPopParticleEffect").empty());
}

TEST_F(StickMatch, OverflowLosesTheStickOnlyForAFittedNonStartupStickUnderTheRule) {
    EXPECT_FALSE(Stick->CanOverflowLostStick());  // the rule is off
    SetRules("<StickOverflowLost>True</StickOverflowLost>");
    EXPECT_TRUE(Stick->CanOverflowLostStick());
    // The rule stays on from here, so each false that follows has a single cause: first the
    // startup flag, then the missing definition. The definition goes last because the flag is set
    // through it.
    Stick->StickInfo->IsStartupStick = true;
    EXPECT_FALSE(Stick->CanOverflowLostStick());
    Stick->StickInfo = nullptr;
    EXPECT_FALSE(Stick->CanOverflowLostStick());
}

TEST_F(StickMatch, ABoardMatchOfAKindOnTheStickFliesCopiesThenPopsTheStickWithTheAbility) {
    for (const bool ability : {false, true}) {
        SCOPED_TRACE(ability);
        Rebuild({});
        Ability().Attack_BoardMatchPopStick = ability;
        Load({"B", "A", "A"});
        // Three A's side by side in one row give the board a match of a kind that is also on the
        // stick.
        for (int32_t u = 0; u < 3; ++u) Board->LayerMain().SetPiece(u, 0, &Piece("A"));
        Lines.clear();
        // The first action finds the match and moves the board to MatchPop; the second carries out
        // the pop, which is where the stick is affected.
        Board->GotoState(BoardActionStates::ActionInit, 0.0f);
        Board->DoCurrentActionState();
        ASSERT_EQ(Board->ActionState(), BoardActionStates::MatchPop);
        Board->DoCurrentActionState();
        const auto copies = Calls("StickPopBackEffect");
        if (!ability) {
            // Without the ability the same board match leaves the stick untouched.
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(OnStick(), (Kinds{"B", "A", "A"}));
            continue;
        }
        EXPECT_EQ(copies, (std::vector<std::string>{"stick StickPopBackEffect(match Piece_Food_A 3)"}));
        // Two A's are too few for a run of their own, so only the board's match can have taken
        // them.
        EXPECT_EQ(OnStick(), (Kinds{"B"}));
    }
}
