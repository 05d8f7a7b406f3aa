#pragma once
// One of several sprites on the object's sprite renderer, chosen by index or,
// for a negative index, at random once from the engine's visual source.
#include <memory>
#include <vector>

#include "platform/engine/Sprites.h"
#include "helpers/HelpersNamespace.h"

namespace Varnik::Helpers {

class RandomSprite final : public Platform::Component {
    TESSIL_CLASS(RandomSprite, Platform::Component)
    std::vector<std::shared_ptr<Platform::Sprite>> Sprites;

    // Chooses Sprites[index] and shows it: an index past the end shows the
    // last sprite, a negative one a random sprite that is then kept.
    void UpdateIndex(int32_t index);
    // Shows the chosen sprite (choosing one at random first when none is).
    void UpdateSprite();
    // The chosen index; -1 until one is chosen.
    int32_t CurrentIndex() const noexcept { return _index; }

    void Start() override { UpdateSprite(); }

private:
    int32_t _index = -1;
};

}  // namespace Varnik::Helpers
