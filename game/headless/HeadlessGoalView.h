#pragma once
// The goal bar without a scene: records every call, keeps the counters' icon
// places (a row along the top of the board) and ends each flight through the
// scheduler after its duration, as the real curve does.
#include <array>
#include <optional>

#include "game/board/contracts/GoalView.h"
#include "game/headless/HeadlessViews.h"

namespace Varnik::Game {

class HeadlessGoalView final : public ILevelGoalView, public HeadlessViewBase {
public:
    explicit HeadlessGoalView(HeadlessContext& context) : HeadlessViewBase(context, "goal", 0) {}

    void SetGoalVisible(bool visible) override { Record("SetGoalVisible", std::forward_as_tuple(visible)); }
    void ShowTowerRest(int32_t rest) override;
    void PulseTower() override { Record("PulseTower", std::tuple<>()); }
    void PlayPreview() override { Record("PlayPreview", std::tuple<>()); }
    void SetCounterVisible(int32_t slot, bool visible) override;
    void SetCounterIcon(int32_t slot, const Tessil::String& pieceKey, float iconScale) override;
    void ShowCounterRest(int32_t slot, int32_t rest) override;
    void CounterIconScaleEffect(int32_t slot, float iconScale) override {
        Record("CounterIconScaleEffect", std::forward_as_tuple(slot, iconScale));
    }
    void CounterTextScaleEffect(int32_t slot) override { Record("CounterTextScaleEffect", std::forward_as_tuple(slot)); }
    void CounterPreviewScaleUp(int32_t slot, float iconScale, float delay) override {
        Record("CounterPreviewScaleUp", std::forward_as_tuple(slot, iconScale, delay));
    }
    std::optional<Vector3> CounterIconPosition(int32_t slot) const override;
    void FlyToGoal(IPieceView& piece, Vector3 goal, float depth, float goalScale, float duration) override;

    // ---- what tests read back
    int32_t ShownTowerRest() const noexcept { return _towerRest; }
    // The number a counter shows; -1 before it showed one.
    int32_t ShownCounterRest(int32_t slot) const;
    int32_t FlightsStarted() const noexcept { return _flights; }

private:
    static bool InSlots(int32_t slot) noexcept { return slot >= 0 && slot < 4; }
    int32_t _towerRest = -1;
    std::array<int32_t, 4> _shownRest{-1, -1, -1, -1};
    std::array<bool, 4> _hasIcon{};
    int32_t _flights = 0;
};

}  // namespace Varnik::Game
