/*
 * Records the goal bar's calls and keeps the numbers last shown, so tests can read them back. A
 * slot outside 0 to 3 is still recorded, but nothing is stored for it.
 */
#include "game/headless/HeadlessGoalView.h"

namespace Varnik::Game {

void HeadlessGoalView::ShowTowerRest(int32_t rest) {
    Record("ShowTowerRest", std::forward_as_tuple(rest));
    _towerRest = rest;
}

void HeadlessGoalView::SetCounterVisible(int32_t slot, bool visible) {
    Record("SetCounterVisible", std::forward_as_tuple(slot, visible));
}

void HeadlessGoalView::SetCounterIcon(int32_t slot, const Tessil::String& pieceKey, float iconScale) {
    Record("SetCounterIcon", std::forward_as_tuple(slot, pieceKey, iconScale));
    if (InSlots(slot)) _hasIcon[static_cast<std::size_t>(slot)] = true;
}

void HeadlessGoalView::ShowCounterRest(int32_t slot, int32_t rest) {
    Record("ShowCounterRest", std::forward_as_tuple(slot, rest));
    if (InSlots(slot)) _shownRest[static_cast<std::size_t>(slot)] = rest;
}

int32_t HeadlessGoalView::ShownCounterRest(int32_t slot) const {
    // The -1 covers both a slot out of range and a counter that has shown no number yet.
    return InSlots(slot) ? _shownRest[static_cast<std::size_t>(slot)] : -1;
}

// Counters stand in a row above the board, 1.5 units apart.
std::optional<Vector3> HeadlessGoalView::CounterIconPosition(int32_t slot) const {
    // A counter has no position until SetCounterIcon has been called for it.
    if (!InSlots(slot) || !_hasIcon[static_cast<std::size_t>(slot)]) return std::nullopt;
    // Slot 0 stands at x -3 and slot 3 at -3 + 1.5 * 3 = 1.5.
    return Vector3{-3.0f + 1.5f * static_cast<float>(slot), 6.0f, 0.0f};
}

void HeadlessGoalView::FlyToGoal(IPieceView& piece, Vector3 goal, float depth, float goalScale, float duration) {
    (void)piece;
    Record("FlyToGoal", std::forward_as_tuple(goal, depth, goalScale, duration));
    ++_flights;
}

}  // namespace Varnik::Game
