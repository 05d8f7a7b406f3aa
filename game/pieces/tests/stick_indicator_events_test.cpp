/*
 * Checks which indicator calls reach the display and when the matching controller events are
 * raised beside them. The fixture gives the board a headless environment, so events and display
 * calls land in the same line log. Shown() filters that log down to the indicators, checks that an
 * event shares the time prefix of the call before it, and empties the log for the next step. The
 * tests reach the indicators through the stick's match check, through StickIndicators directly and
 * through the board's hint check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/StickIndicators.h"
#include "game/headless/HeadlessEffects.h"
#include "game/pieces/tests/stick_fixture.h"

using namespace VarnikStickTest;

namespace {

const std::string CanPop = "env DoControllerEvent(\"GuiTypes.ktype|StickCanPopIndicator\")";
const std::string Full = "env DoControllerEvent(\"GuiTypes.ktype|StickFullIndicator\")";

class StickIndicatorEvents : public StickFixture {
protected:
    // Environment has to be set first: the base SetUp calls Rebuild, which hands the pointer to
    // the board's services. Set afterwards, it would miss the first board and no event would be
    // logged.
    void SetUp() override {
        Environment = &Env;
        StickFixture::SetUp();
    }
    // The calls and events of the stick indicators, without their time prefix;
    // each line's frame is checked against the line before it.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        // Starts empty, so an event that comes before any indicator call fails the prefix check.
        std::string lastPrefix;
        for (const auto& l : Lines) {
            const bool event = l.find("StickCanPopIndicator") != std::string::npos ||
                               l.find("StickFullIndicator") != std::string::npos;
            // The text "hud ShowStick" matches both ShowStickFull and ShowStickReadyToPop.
            const bool indicator = l.find(" hud ShowStick") != std::string::npos ||
                                   l.find(" hud HideStickIndicators") != std::string::npos ||
                                   l.find(" hud ShowClickToMoveDown") != std::string::npos ||
                                   l.find(" hud ShowBuffAttack") != std::string::npos;
            if (!event && !indicator) continue;
            // Cuts at the space before the channel word, so a line ending in " hud
            // ShowStickFull(True)" is kept as "hud ShowStickFull(True)" and what stands before it
            // is the prefix to compare.
            const auto cut = l.find(event ? " env " : " hud ");
            // An event is raised in the frame of the call that shows it.
            if (event) {
                EXPECT_EQ(l.substr(0, cut), lastPrefix) << l;
            }
            lastPrefix = l.substr(0, cut);
            out.push_back(l.substr(cut + 1));
        }
        Lines.clear();
        return out;
    }

    HeadlessEnvironment Env{Context, {}};
};

}  // namespace

TEST_F(StickIndicatorEvents, EveryReadyToPopShowingRaisesItsEventOnce) {
    // The plain definition fitted by Rebuild turns automatic popping on, and the ready indicator
    // belongs to manual popping.
    Stick->AutoMatchPop = false;
    Load({"A", "A", "A", "B"});
    Time.Advance(0.5f);
    EXPECT_TRUE(Stick->CheckMatch());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hud ShowStickReadyToPop(3)", CanPop}));
    // Popping automatically shows no indicator and raises nothing.
    Rebuild({});
    Load({"A", "A", "A", "B"});
    EXPECT_TRUE(Stick->CheckMatch());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(StickIndicatorEvents, TheStickFullEventIsRaisedOnlyWhenTheIndicatorComesUp) {
    IIndicatorView& hud = View->Indicator();
    TazenBoard* board = Board.get();
    StickIndicators::ShowFull(board, hud, true);
    StickIndicators::ShowFull(board, hud, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hud ShowStickFull(True)", Full, "hud ShowStickFull(False)"}));

    // A hide-all, or any other indicator's pop-in, takes it down: it comes up again.
    struct Case {
        const char* name;
        void (*down)(TazenBoard*, IIndicatorView&);
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"hide-all", [](TazenBoard* b, IIndicatorView& h) { StickIndicators::HideAll(b, h); }, {"hud HideStickIndicators()"}},
        {"finish", [](TazenBoard* b, IIndicatorView& h) { StickIndicators::ShowClickToMoveDown(b, h); },
         {"hud ShowClickToMoveDown()"}},
        {"buff attack", [](TazenBoard* b, IIndicatorView& h) { StickIndicators::ShowBuffAttack(b, h); },
         {"hud ShowBuffAttack()"}},
        {"ready to pop", [](TazenBoard* b, IIndicatorView& h) { StickIndicators::ShowReadyToPop(b, h, 4); },
         {"hud ShowStickReadyToPop(4)", CanPop}},
    };
    // The rows share one board. Each starts with the full indicator up, left so by the calls above
    // or by the previous row, so the event can return only if the row's call took it down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.down(board, hud);
        // Puts the second showing in a later frame, so its event must carry the prefix of ShowFull
        // and not that of the call that took the indicator down.
        Time.Advance(0.25f);
        StickIndicators::ShowFull(board, hud, false);
        std::vector<std::string> want = c.calls;
        want.push_back("hud ShowStickFull(False)");
        want.push_back(Full);
        EXPECT_EQ(Shown(), want);
    }

    // Without a board the display is still told; nothing is raised.
    StickIndicators::ShowFull(nullptr, hud, true);
    StickIndicators::ShowReadyToPop(nullptr, hud, 5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hud ShowStickFull(True)", "hud ShowStickReadyToPop(5)"}));
}

TEST_F(StickIndicatorEvents, TheBoardsStickHintCheckOnAFullStickRaisesTheEventOnce) {
    Rebuild({}, 3);
    // Three different kinds fill the three places without making a run.
    Load({"A", "B", "C"});
    ASSERT_TRUE(Stick->IsFull());
    Board->CheckShowStickHint(false);
    Board->CheckShowStickHint(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hud ShowStickFull(False)", Full, "hud ShowStickFull(False)"}));
}
