#pragma once
// The scene components that give the headless views their place in the
// engine's frame: due inputs first, then the board view (the board's update),
// then the stick, pet and buff list views, each a fixed update order. The
// scheduler's completions follow in the engine's due-call phase.
#include <functional>

#include "game/board/headless/HeadlessViews.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Seam {

inline constexpr const char* TessilNamespace = "Varnik.Seam";

enum FrameOrder : int32_t {
    InputOrder = -100,
    BoardViewOrder = 0,
    StickViewOrder = 10,
    PetListViewOrder = 20,
    BuffListViewOrder = 30,
};

// Runs a function in its update slot.
class UpdateHook final : public Platform::Component {
    TESSIL_CLASS(UpdateHook, Platform::Component)
public:
    std::function<void()> OnUpdate;
    void Update() override {
        if (OnUpdate) OnUpdate();
    }
};

// Adds the view hooks of one headless board view under `root`, in the frame order.
void AddViewHooks(Platform::SceneObject& root, Game::HeadlessBoardView& board);

}  // namespace Varnik::Seam
