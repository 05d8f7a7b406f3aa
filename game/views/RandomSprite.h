#pragma once
// One of several sprites on the object's sprite renderer, chosen by index.
#include <memory>
#include <vector>

#include "platform/engine/Sprites.h"
#include "helpers/HelpersNamespace.h"

namespace Varnik::Helpers {

class RandomSprite final : public Platform::Component {
    TESSIL_CLASS(RandomSprite, Platform::Component)
    std::vector<std::shared_ptr<Platform::Sprite>> Sprites;

    // Shows Sprites[index] on the renderer; an index outside the list changes nothing.
    void UpdateIndex(int32_t index);
    int32_t CurrentIndex() const noexcept { return _index; }

private:
    int32_t _index = -1;
};

}  // namespace Varnik::Helpers
