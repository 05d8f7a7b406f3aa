#pragma once
// The sprites of the game scene are made by key; the drawing layer finds each
// key's picture in the art catalogue. Every key asked for is remembered, so
// that the art manifests can be checked against what the scene really draws.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Sprites.h"

namespace Varnik::Views {

std::shared_ptr<Platform::Sprite> SceneSprite(std::string_view key);
// Every key asked for so far in this process.
std::set<std::string> SceneSpriteKeysAskedFor();

}  // namespace Varnik::Views
