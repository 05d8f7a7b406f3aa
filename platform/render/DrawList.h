#pragma once
// A frame as the window draws it, computed from the scene alone after
// Engine::Step: camera passes (clear, viewport) holding quads and texts, back
// to front, in screen pixels with y up (the engine's screen, before the
// window's letterbox). The order is the engine's DrawOrder, the one the
// pointer's raycast walks, so what is drawn on top is what the pointer hits.
// A frame's list is a pure function of the scene state: the same scene gives
// the same list, bit for bit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/DrawOrder.h"
#include "platform/render/Catalogues.h"
#include "platform/render/Text.h"

namespace Platform::Render {

// A quad drawn as the triangles (0, 1, 2) and (0, 2, 3); a sprite's corners
// are bottom-left, top-left, top-right, bottom-right. Any affine placement.
struct QuadItem {
    Vector2 Corners[4];
    Vector2 Uv[4];      // 0 to 1 over the texture, v down from the top row
    Color Tint;         // sprite × material colour × group alpha
    int32_t Texture = -1;  // a sprite catalogue texture; -1 a flat colour
    bool HasClip = false;
    Rect Clip;
    const SceneObject* Object = nullptr;  // what it shows (not part of the list's value)

    // The box its corners span, in its own units (y up).
    Rect Bounds() const;
};

struct TextLineItem {
    Vector2 Origin;  // the line's top-left corner
    float Width = 0;
    std::vector<TextRun> Runs;
};

struct TextItem {
    std::string FontKey;
    float PixelSize = 0;
    float LineHeight = 0;
    Rect Box;  // the text's rectangle, axis-aligned
    TextAnchor Alignment = TextAnchor::UpperLeft;
    std::vector<TextLineItem> Lines;
    // Lines that did not fit in the box's height were left out.
    bool Truncated = false;
    // Drawn inside Clip: the box, and the scroll views' rectangle above it
    // (ViewClip) where there is one.
    bool HasClip = false;
    Rect Clip;
    bool HasViewClip = false;
    Rect ViewClip;
    const SceneObject* Object = nullptr;
};

// A graphic the frame leaves out: it has nowhere to be drawn.
struct SkippedGraphic {
    enum class Why : uint8_t { NoCanvas, NoRect };
    Why Reason = Why::NoCanvas;
    const SceneObject* Object = nullptr;
};

struct DrawItem {
    enum class Kind : uint8_t { Quad, Text };
    Kind What;
    uint32_t Index;  // into Quads or Texts
};

struct CameraPass {
    bool Overlay = false;  // the overlay canvases: no camera, no clear
    Rect Viewport;         // pixels
    CameraClearFlags Clear = CameraClearFlags::Nothing;
    Color Background;
    uint32_t FirstItem = 0, ItemCount = 0;
};

struct DrawList {
    int32_t ScreenWidth = 0, ScreenHeight = 0;
    std::vector<CameraPass> Passes;
    std::vector<DrawItem> Items;  // the passes' items, in drawing order
    std::vector<QuadItem> Quads;
    std::vector<TextItem> Texts;
    std::vector<SkippedGraphic> Skipped;
    // An input field is being edited: the window shows its input method at
    // the caret.
    bool TextInputActive = false;
    Rect CaretRect;

    void Clear();
    // A digest of every value in the list (not the object pointers), to
    // compare frames and runs.
    uint64_t Fingerprint() const;
};

// What the pointer's editing adds to a frame: the focused field, its caret
// and the input method's composition (kept by the input model).
struct TextEditState {
    Handle<InputField> Focused;
    int32_t Caret = 0;  // code points into the field's text
    std::string Composition;
    int32_t CompositionCursor = 0;
    double BlinkStart = 0;  // unscaled time of the last edit or focus
};

// Half a blink period in seconds: the caret shows, then hides, for this long.
inline constexpr double CaretBlinkHalfPeriod = 0.5;
inline constexpr int32_t MaxTextUnits = 16384;
inline constexpr int32_t MaxParticlesDrawn = 20000;

// World to screen pixels through one camera (identity without one): an
// affine map worked out once a pass from the camera's own conversion.
struct ScreenProjection {
    Vector2 Origin, X, Y, Z;
    bool Identity = true;
    static ScreenProjection Of(const Camera* cam);
    Vector2 Apply(Vector3 w) const {
        if (Identity) return w.xy();
        return {Origin.x + X.x * w.x + Y.x * w.y + Z.x * w.z, Origin.y + X.y * w.x + Y.y * w.y + Z.y * w.z};
    }
};

class DrawListBuilder {
public:
    DrawListBuilder(SpriteCatalogue& sprites, const ITextMeasure& measure) : _sprites(sprites), _measure(measure) {}

    // The list of the engine's current scene. `editing` may be null.
    void Build(const Engine& engine, const TextEditState* editing, DrawList& out);

    // Texts cut to MaxTextUnits and images or texts without a rectangle
    // (which cannot be placed), each warned about once.
    const std::vector<std::string>& Warnings() const noexcept { return _warnings; }

private:
    void AddSprite(const DrawEntry& e, const Camera* cam, DrawList& out);
    void AddParticles(const DrawEntry& e, const Camera* cam, DrawList& out, int32_t& budget);
    void AddImage(const DrawEntry& e, const Camera* cam, DrawList& out);
    void AddText(const Engine& engine, const DrawEntry& e, const Camera* cam, const TextEditState* editing,
                 DrawList& out);
    void PushQuad(QuadItem q, DrawList& out);
    void WarnUnplaced(const DrawEntry& e);

    SpriteCatalogue& _sprites;
    const ITextMeasure& _measure;
    DrawOrder _order;
    ScreenProjection _projection;  // of the pass being built
    std::vector<std::string> _warnings;
    std::vector<const Text*> _warnedTexts;
    std::vector<std::string> _warnedUnplaced;
};

// Quads covering the filled part of a rectangle (`local` corners in the
// image's own space, UVs over the sprite), for each fill method: appended to
// `corners`/`uvs` four by four. Exposed for the window and the tests.
void FillGeometry(Rect local, FillMethod method, int32_t origin, bool clockwise, float amount,
                  std::vector<Vector2>& corners, std::vector<Vector2>& uvs);

}  // namespace Platform::Render
