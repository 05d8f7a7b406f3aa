#pragma once
// The game scene "Varnik" and its templates, built from one table of scene
// values: every object, its parent, its local position and the catalogue key
// of what it shows (the sprite its renderer draws; none for an anchor).
// One orthographic 9:16 main camera frames the board and the stick.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/views/scene/SceneTable.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scenes.h"

namespace Platform {
class Engine;
}

namespace Varnik::Views {

class GameSceneBuilder {
public:
    static constexpr const char* SceneName = "Varnik";
    // The templates of the board's image effects (standard, then the dishes'
    // horizontal, vertical and around), registered with the scene.
    static constexpr std::array<std::string_view, 4> EffectTypeTemplates{"Effect_Standard", "Effect_DishHorizontal",
                                                                         "Effect_DishVertical", "Effect_DishAround"};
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

    // The art the scene names, for the window's catalogues: the table's and
    // the templates' sprites and every piece type's picture (of the loaded
    // configuration), the fonts of its texts, and the piece types' sounds
    // (clip paths under "Audio2/"). Sorted, each key once.
    struct ArtKeys {
        std::vector<std::string> Sprites, Fonts, Sounds;
    };
    static ArtKeys SceneArtKeys();
    // The sprites of SceneArtKeys, listed from the tables and key lists the
    // scene's builders draw from, without building it: no engine is made and
    // the current one is left alone. Sorted, each key once.
    static std::vector<std::string> SceneSpriteKeys();

    // How the scene is readied ahead of its load (Register gives it the one
    // without templates): the sprites it opens with for the window to upload,
    // its tables' first (the largest, drawn from its first frame), and, one a
    // step, the templates `warm` names that its load copies, each built and
    // its next copy made ahead (the copy its load would make: placed, it
    // wakes there as a fresh one would). Nothing is ever half made: a
    // readying dropped lets the copies go and keeps the templates.
    static Platform::ScenePreparation Preparation(std::vector<std::string> warm = {});
};

}  // namespace Varnik::Views
