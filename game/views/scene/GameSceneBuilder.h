#pragma once
// The game scene "Varnik" and its templates, built from one table of scene
// values: every object, its parent, its local position and the catalogue key
// of what it shows (the sprite its renderer draws; none for an anchor).
// One orthographic 9:16 main camera frames the board and the stick.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/views/ViewsNamespace.h"
#include "platform/engine/Math.h"

namespace Platform {
class Engine;
}

namespace Varnik::Views {

struct SceneObjectEntry {
    std::string_view Name;
    std::string_view Parent;  // empty: a root of the scene
    Platform::Vector3 Position;
    std::string_view Key;     // the sprite key drawn; empty: shows nothing
};

class GameSceneBuilder {
public:
    static constexpr const char* SceneName = "Varnik";
    // The camera's half height in world units and its 9:16 screen.
    static constexpr float CameraSize = 8.0f;
    static constexpr int32_t ScreenWidth = 540, ScreenHeight = 960;

    // The scene's objects, parents before children.
    static const std::vector<SceneObjectEntry>& Objects();

    // Registers the scene and its templates (the piece view, a shape "Pieces/"
    // + key with an "image" child for every piece type of the configuration,
    // the dish marks and the ready-to-blast effect). `configure` runs once the
    // scene is built, before any of its components starts.
    static void Register(Platform::Engine& engine, std::function<void(Platform::Engine&)> configure = {});
    // The catalogue key of a piece type's picture.
    static std::string PieceSpriteKey(std::string_view pieceKey);
};

}  // namespace Varnik::Views
