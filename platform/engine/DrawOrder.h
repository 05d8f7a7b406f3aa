#pragma once
// The one order in which things are drawn, back to front, which is also the
// order in which the pointer looks for what it hits (front to back): the
// window's draw list and EventSystem::Raycast both walk this list, so what is
// drawn on top is what the pointer hits.
//
// Passes: one per active and enabled camera, by depth (then hierarchy order),
// then one pass of the overlay canvases. Inside a camera pass the units are
// sprite renderers, particle systems, the canvases that render through that
// camera and the world canvases its culling mask takes in, ordered by sorting
// layer, order in layer, distance from the camera (farther first: a nearer
// object covers a farther one), then hierarchy order. Overlay canvases follow
// by sorting order, then hierarchy order. Inside a canvas the graphics come
// in hierarchy order; a nested canvas that overrides sorting is a unit of its
// own. Every entry carries its object's world matrix, the product of its
// canvas groups' alphas, whether its groups let rays hit it, and the clip
// rectangle of the scroll views above it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"

namespace Platform {

class ParticleSystem;

// The sorting layers, back to front; "Default" is always there. Names not in
// the list sort with "Default". Process-wide, as a project's settings are.
class SortingLayers {
public:
    static void Set(std::vector<std::string> backToFront);
    static int32_t Value(const std::string& name);
    static void ResetForTests();
};

// A world matrix: three rows of rotation-and-scale plus translation.
struct WorldMatrix {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    Vector3 Apply(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // This matrix followed by a child's local placement.
    WorldMatrix Then(Vector3 position, Quaternion rotation, Vector3 scale) const;
};

struct DrawEntry {
    enum class Kind : uint8_t { Sprite, Particles, Graphic };
    Kind What = Kind::Sprite;
    const SceneObject* Object = nullptr;
    const Component* Source = nullptr;  // the SpriteRenderer, ParticleSystem or Graphic
    const Canvas* RootCanvas = nullptr;  // of a graphic
    WorldMatrix World;
    float Alpha = 1.0f;           // the canvas groups' alphas multiplied down
    bool BlocksRaycasts = true;   // the canvas groups let rays hit it
    // Whether the entry's world space is screen pixels (overlay and camera
    // canvases) or world units seen through the pass's camera.
    bool ScreenSpace = false;
    bool HasClip = false;
    Rect Clip;  // screen pixels
    // The object's RectTransform rectangle (RectTransform::GetRect), worked
    // out once on the way down the hierarchy.
    bool HasRect = false;
    Rect LocalRect;
};

struct DrawPass {
    const Camera* PassCamera = nullptr;  // null: the overlay canvases
    std::vector<DrawEntry> Entries;      // back to front
};

struct DrawOrder {
    std::vector<DrawPass> Passes;
    // The active graphics of this frame that no canvas holds: not drawn, and
    // kept so that a check of the frame can name them.
    std::vector<const SceneObject*> Uncanvassed;
    // Reuses the vectors' memory from the last frame.
    void Clear();
};

// Fills `out` with this frame's order. With `graphicsOnly` the sprites and
// particles are left out (the pointer hits UI graphics only).
void CollectDrawOrder(const Engine& engine, DrawOrder& out, bool graphicsOnly = false);

// Whether a screen point falls on a graphic entry (its rectangle, its clip
// and, seen through a camera, that camera's viewport).
bool EntryContains(const DrawEntry& entry, const Camera* camera, Vector2 screen);

// The topmost raycast target at a screen point in `order`, or null.
const SceneObject* TopRaycastTarget(const DrawOrder& order, Vector2 screen);

// Where the pointer sees the centre of an object: the centre of its own
// drawn rectangle in `order`, through the camera that draws it; else of its
// rectangle as its root canvas places it. None when nothing places it on the
// screen (no rectangle, or a world object and no camera).
std::optional<Vector2> ScreenCentreOf(const DrawOrder& order, const SceneObject& object);

}  // namespace Platform
