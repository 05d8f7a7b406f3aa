#pragma once
// Finding or adding components, showing list entries by their height while a
// list scrolls, and ordering siblings.
#include <functional>
#include <memory>

#include "platform/engine/SceneObject.h"

namespace Varnik::Helpers {

class SceneObjectHelper {
public:
    template <class T>
    static std::shared_ptr<T> GetOrAddComponent(Platform::SceneObject& obj) {
        return obj.GetOrAddComponent<T>();
    }
    // The component itself when it is a T, else its object's T (added when missing).
    template <class T>
    static std::shared_ptr<T> GetOrAddComponent(Platform::Component& component) {
        if (auto self = std::dynamic_pointer_cast<T>(component.Self())) return self;
        Platform::SceneObject* owner = component.Owner();
        return owner ? owner->GetOrAddComponent<T>() : nullptr;
    }

    // Active exactly while minY < world Y < maxY; a change calls the matching
    // callback (a missing one is skipped).
    static void ScrollSetActive(Platform::SceneObject& obj, float minY, float maxY,
                                const std::function<void()>& onVisible, const std::function<void()>& onInvisible);
    // First child of its parent (drawn first); nothing for a root.
    static void SendToBack(Platform::SceneObject& obj);
    // Last child of its parent; nothing for a root.
    static void BringToFront(Platform::SceneObject& obj);
};

}  // namespace Varnik::Helpers
