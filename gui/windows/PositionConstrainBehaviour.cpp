#include "gui/windows/PositionConstrainBehaviour.h"

namespace Varnik::Views {

void PositionConstrainBehaviour::Update() {
    Platform::SceneObject* obj = Owner();
    if (!obj) return;
    if (auto target = Target.Lock()) obj->SetPosition(target->Position() + Offset);
}

}  // namespace Varnik::Views
