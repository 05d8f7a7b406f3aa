#include "game/board/StickIndicators.h"

#include "game/board/TazenBoard.h"
#include "game/board/contracts/Views.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game::StickIndicators {

namespace {

void Lowered(TazenBoard* board) {
    if (board) board->StickIndicatorsShown().FullShown = false;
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
    hud.ShowStickFull(matched);
    if (!board || !comesUp) return;
    board->StickIndicatorsShown().FullShown = true;
    Raise(board, Functions::GuiTypes::StickFullIndicator);
}

}  // namespace Varnik::Game::StickIndicators
