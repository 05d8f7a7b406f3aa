#include "gui/windows/PositionConstrainBehaviour.h"

#include "platform/engine/Widgets.h"

namespace Varnik::Views {

void PositionConstrainBehaviour::Update() {
    Platform::SceneObject* obj = Owner();
    if (!obj) return;
    // A follower on a screen canvas keeps to where a world target shows.
    if (auto target = Target.Lock())
        obj->SetPosition(Platform::Canvas::TransferPoint(*target, target->Position() + Offset, *obj));
}

}  // namespace Varnik::Views
