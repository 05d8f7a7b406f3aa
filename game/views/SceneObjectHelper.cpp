/*
 * Switches scrolled entries on and off by world height and reorders siblings, acting only where
 * there is something to change.
 */
#include "game/views/SceneObjectHelper.h"

namespace Varnik::Helpers {

void SceneObjectHelper::ScrollSetActive(Platform::SceneObject& obj, float minY, float maxY,
                                        const std::function<void()>& onVisible,
                                        const std::function<void()>& onInvisible) {
    const float y = obj.Position().y;
    // Both bounds are exclusive: with limits 0 and 10, an entry at exactly 10 is hidden. Callbacks
    // run after the switch, so they see the new state.
    const bool inside = minY < y && y < maxY;
    if (inside && !obj.ActiveSelf()) {
        obj.SetActive(true);
        if (onVisible) onVisible();
    } else if (!inside && obj.ActiveSelf()) {
        obj.SetActive(false);
        if (onInvisible) onInvisible();
    }
}

void SceneObjectHelper::SendToBack(Platform::SceneObject& obj) {
    if (obj.Parent()) obj.SetAsFirstSibling();
}

void SceneObjectHelper::BringToFront(Platform::SceneObject& obj) {
    if (obj.Parent()) obj.SetAsLastSibling();
}

}  // namespace Varnik::Helpers
