/*
 * Forwards each stick indicator to the display and keeps the board's record of what is up. Showing
 * any indicator but the stick-full one first clears that record, which lets the next ShowFull
 * raise its event again. Without a board the display is still called, but nothing is recorded or
 * raised.
 */
#include "game/board/StickIndicators.h"

#include "game/board/TazenBoard.h"
#include "game/board/contracts/Views.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game::StickIndicators {

namespace {

void Lowered(TazenBoard* board) {
    if (!board) return;
    board->StickIndicatorsShown().FullShown = false;
    board->StickIndicatorsShown().HintShown.reset();
}

void Raise(TazenBoard* board, const Tessil::String& key) {
    if (board && board->Services().Environment) board->Services().Environment->DoControllerEvent(key);
}

}  // namespace

void HideAll(TazenBoard* board, IIndicatorView& hud) {
    Lowered(board);
    hud.HideStickIndicators();
}

void ShowClickToMoveDown(TazenBoard* board, IIndicatorView& hud) {
    Lowered(board);
    hud.ShowClickToMoveDown();
}

void ShowBuffAttack(TazenBoard* board, IIndicatorView& hud) {
    Lowered(board);
    hud.ShowBuffAttack();
}

void ShowReadyToPop(TazenBoard* board, IIndicatorView& hud, int32_t count) {
    Lowered(board);
    hud.ShowStickReadyToPop(count);
    Raise(board, Functions::GuiTypes::StickCanPopIndicator);
}

void ShowFull(TazenBoard* board, IIndicatorView& hud, bool matched) {
    // Shown again while up, the indicator stays as it is and nothing is raised.
    const bool comesUp = !board || !board->StickIndicatorsShown().FullShown;
    // Reset even when the indicator is already up, since a hint check may have set it in between.
    if (board) board->StickIndicatorsShown().HintShown.reset();
    hud.ShowStickFull(matched);
    if (!board || !comesUp) return;
    // Recorded before the event goes out, so a ShowFull called while it is handled would not raise
    // it twice.
    board->StickIndicatorsShown().FullShown = true;
    Raise(board, Functions::GuiTypes::StickFullIndicator);
}

void SetHint(TazenBoard& board, bool shown) {
    if (shown) board.StickIndicatorsShown().FullShown = false;
    board.StickIndicatorsShown().HintShown = shown;
}

}  // namespace Varnik::Game::StickIndicators
