#include "game/views/RandomSprite.h"

namespace Varnik::Helpers {

void RandomSprite::UpdateIndex(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Sprites.size()) return;
    auto renderer = GetComponent<Platform::SpriteRenderer>();
    if (!renderer) return;
    renderer->SpriteAsset = Sprites[static_cast<std::size_t>(index)];
    _index = index;
}

}  // namespace Varnik::Helpers
