#pragma once
// A follower: the finger tips keep their finger on a moving target with it,
// and effect objects ride along with a piece.
#include "gui/windows/WindowsNamespace.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

// Keeps the object's world position at the target's plus `Offset` (in the
// target's space, moved into the object's when one of them is on a screen
// canvas); without a target it leaves the object alone.
class PositionConstrainBehaviour final : public Platform::Component {
    TESSIL_CLASS(PositionConstrainBehaviour, Platform::Component)
    Platform::Handle<Platform::SceneObject> Target;
    Platform::Vector3 Offset;

    void Update() override;
    // By hand: this library is below the layout makers (its kind's list is
    // the shell's).
    void OnCopied(const Platform::CopyMap& map) override { Target = map.Map(Target); }
};

}  // namespace Varnik::Views
