#pragma once
// The goal bar of the game scene: the battle goal's tower with its rest count,
// the pop-piece goal's caption and four counters (an icon of the piece, the
// count still to collect, a tick once done), the bar's opening preview, and
// the flight of a collected piece's view to its counter. The level goals
// count and time the flights; this view only shows, and records every call
// of the rules as the headless goal view does.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/board/contracts/GoalView.h"
#include "game/headless/ViewTrace.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

// One counter's parts; its object is the counter the icon is put in.
struct GoalCounterParts {
    std::weak_ptr<Platform::SceneObject> Counter;
    std::weak_ptr<Platform::Text> TextCount;
    std::weak_ptr<Platform::SceneObject> ImageFinish;
};

// On the pop-piece goal bar's object (the one the preview moves and scales).
class SceneGoalView final : public Platform::Component, public Game::ILevelGoalView {
    TESSIL_CLASS(SceneGoalView, Platform::Component)
public:
    static constexpr int32_t CounterCount = 4;
    static constexpr int32_t IconSortingOrder = 30;

    // ---- scene values
    std::array<GoalCounterParts, CounterCount> Counters;
    std::weak_ptr<Platform::SceneObject> LevelGoalText;
    // The battle goal: the tower and the number of tower levels standing.
    std::weak_ptr<Platform::SceneObject> Tower;
    std::weak_ptr<Platform::Text> GoalText;
    // The icon's place in its counter.
    float IconOffsetX = 0, IconOffsetY = 0;
    // Where and how large the bar shows during the preview (local to its
    // parent): the four counters centred over the board.
    Platform::Vector3 PreviewPosition{-3.375f, 1, 0};
    Platform::Vector3 PreviewScale{1.5f, 1.5f, 1.5f};

    // Where the rules' calls are counted and traced (none: nowhere).
    void Attach(Game::ViewTrace* trace) noexcept { _record.Attach(trace, "goal", 0); }

    void Start() override;
    void OnDestroy() override;

    // ---- the rules' goal view
    void SetGoalVisible(bool visible) override;
    void ShowTowerRest(int32_t rest) override;
    void PulseTower() override;
    void PlayPreview() override;
    void SetCounterVisible(int32_t slot, bool visible) override;
    void SetCounterIcon(int32_t slot, const Tessil::String& pieceKey, float iconScale) override;
    void ShowCounterRest(int32_t slot, int32_t rest) override;
    void CounterIconScaleEffect(int32_t slot, float iconScale) override;
    void CounterTextScaleEffect(int32_t slot) override;
    void CounterPreviewScaleUp(int32_t slot, float iconScale, float delay) override;
    // Where the icon stands while the bar rests (the preview only passes).
    std::optional<Game::Vector3> CounterIconPosition(int32_t slot) const override;
    void FlyToGoal(Game::IPieceView& piece, Game::Vector3 goal, float depth, float goalScale, float duration) override;

    // ---- what tests read
    std::shared_ptr<Platform::SceneObject> Icon(int32_t slot) const;
    // The sprite key an icon shows (empty without an icon).
    static std::string IconSpriteKey(const Tessil::String& pieceKey);

private:
    static bool InSlots(int32_t slot) noexcept { return slot >= 0 && slot < CounterCount; }
    const GoalCounterParts* Parts(int32_t slot) const noexcept {
        return InSlots(slot) ? &Counters[static_cast<std::size_t>(slot)] : nullptr;
    }
    // The bar's own place and scale, remembered once, before any preview moves it.
    void MarkRestPlace();
    void Ready();

    ViewRecord _record;
    std::array<std::weak_ptr<Platform::SceneObject>, CounterCount> _icons;
    std::array<float, CounterCount> _initTextScale{1, 1, 1, 1};
    Platform::Vector3 _towerScale{1, 1, 1};
    Platform::Vector3 _restPosition, _restScale{1, 1, 1};
    bool _restMarked = false;
    bool _ready = false;
    std::shared_ptr<Platform::Sequence> _preview;
};

}  // namespace Varnik::Views
