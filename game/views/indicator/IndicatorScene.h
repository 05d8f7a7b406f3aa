#pragma once
// The game scene's in-game display and goal bars, built from one table of
// scene values: each object, its parent, its local position and the sprite it
// draws. The display sits over the board and the stick, the score bar along
// the top, the step counter at the lower left.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/views/ViewsNamespace.h"
#include "game/views/scene/SceneTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace Platform {
class Engine;
class SceneObject;
class Text;
}
namespace Tessil::LudraDez {
class DigiImageGroup;
}

namespace Varnik::Views {

class IndicatorComponent;
class GoalProgressBar;
class ChallengerProgressBar;
class ChallengeRewardPreviewPanel;

struct SceneDisplay {
    std::shared_ptr<IndicatorComponent> Indicator;
    std::shared_ptr<GoalProgressBar> GoalBar;
    std::shared_ptr<ChallengerProgressBar> MyBar;
    std::shared_ptr<ChallengeRewardPreviewPanel> RewardPanel;
    Platform::Handle<Platform::Text> MyInfoText, OpponentInfoText, DebugInfoText;
};

class IndicatorScene {
public:
    // The rank thresholds of the scene: rankings 1, 2 and 3 show the three signs.
    static constexpr int32_t LvOneRank = 0, LvTwoRank = 1, LvThreeRank = 2;

    // A text's object scale: one reference pixel of the 720 pixels that the
    // camera's 9 units span across.
    static constexpr float TextUnit = 9.0f / 720.0f;
    // Height over width of a digit picture.
    static constexpr float DigitAspect = 4.0f / 3.0f;

    // A text on `obj` in reference pixels (the object scaled to one pixel,
    // its rectangle `width` pixels wide and a line and a half high), drawn
    // under a canvas.
    static Platform::Handle<Platform::Text> AddText(Platform::SceneObject& obj, int32_t size, float width);
    // Makes `obj` a canvas placed in the world, keeping its placement, so
    // that the images and texts below it are drawn in the scene's units.
    static void AddWorldCanvas(Platform::SceneObject& obj);
    // A row of digit pictures on `obj` (characters `width` apart, centred),
    // with its hidden image sample as a child; drawn under a canvas.
    static Platform::Handle<Tessil::LudraDez::DigiImageGroup> DigitRow(Platform::Engine& engine,
                                                                     Platform::SceneObject& obj, float width);

    // The display's objects, parents before children.
    static const std::vector<SceneObjectEntry>& Objects();
    // Makes the display's objects and components in the engine's current scene.
    static SceneDisplay Build(Platform::Engine& engine);
    // Every sprite key Build gives the display, its table's and its
    // components' choices, without building it (each key once or more).
    static std::vector<std::string> SpriteKeys();
};

}  // namespace Varnik::Views
