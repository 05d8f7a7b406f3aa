/*
 * Holds the chosen index within the sprite list before showing that sprite.
 */
#include "game/views/RandomSprite.h"

#include "platform/engine/Engine.h"

namespace Varnik::Helpers {

void RandomSprite::UpdateIndex(int32_t index) {
    _index = index;
    UpdateSprite();
}

void RandomSprite::UpdateSprite() {
    if (Sprites.empty()) return;
    const auto count = static_cast<int32_t>(Sprites.size());
    if (_index < 0) _index = GetEngine().Random().Range(0, count);
    // The clamped value is stored: with three sprites, index 7 becomes 2 and stays 2.
    if (_index >= count) _index = count - 1;
    if (auto renderer = GetComponent<Platform::SpriteRenderer>())
        renderer->SpriteAsset = Sprites[static_cast<std::size_t>(_index)];
}

}  // namespace Varnik::Helpers
