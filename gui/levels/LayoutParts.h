#pragma once
// A window's parts are the layout's references: an object, or a component on
// one. These reach the object either way, and leave a part the layout left
// out alone.
#include <memory>

#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent::LayoutParts {

inline std::shared_ptr<Platform::SceneObject> ObjectOf(const Platform::Handle<Platform::SceneObject>& part) {
    return part.Lock();
}
template <class C>
std::shared_ptr<Platform::SceneObject> ObjectOf(const Platform::Handle<C>& part) {
    auto c = part.Lock();
    return c ? c->OwnerShared() : nullptr;
}

template <class P>
void SetActive(const P& part, bool active) {
    if (auto o = ObjectOf(part)) o->SetActive(active);
}

}  // namespace VarnikScripts::GuiComponent::LayoutParts
