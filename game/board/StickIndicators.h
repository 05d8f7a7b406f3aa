#pragma once
// The stick's operation indicators as the rules show them. Tutorial scripts
// wait for the ready-to-pop and stick-full indicators, so the rules raise
// those events where they show them, in the frame of the call: the
// ready-to-pop event at every showing, the stick-full one only when the
// indicator comes up. The display shows the stick-full indicator once between
// two hide-alls, and every other indicator's pop-in hides it too; the rules
// keep that state here, so the display decides nothing they need.
#include <cstdint>
#include <optional>

namespace Varnik::Game {

class IIndicatorView;
class TazenBoard;

// Whether the stick-full indicator is up, as the rules last showed it.
struct StickIndicatorState {
    bool FullShown = false;
    // What the last stick-hint check left to the display's hint indicator:
    // shown or hidden. None when an earlier case of the check showed its own
    // indicator, or another indicator has come since; the display then
    // leaves the hint indicator as it is.
    std::optional<bool> HintShown;
};

// Each shows through `hud`; `board` (none for a stick without a board)
// keeps the state and raises the events.
namespace StickIndicators {
void HideAll(TazenBoard* board, IIndicatorView& hud);
void ShowClickToMoveDown(TazenBoard* board, IIndicatorView& hud);
void ShowBuffAttack(TazenBoard* board, IIndicatorView& hud);
void ShowReadyToPop(TazenBoard* board, IIndicatorView& hud, int32_t count);
void ShowFull(TazenBoard* board, IIndicatorView& hud, bool matched);
// The last step of the stick-hint check. The display draws the hint
// indicator itself (it is no call of the rules'); showing it pops the others
// away, the stick-full indicator too.
void SetHint(TazenBoard& board, bool shown);
}  // namespace StickIndicators

}  // namespace Varnik::Game
