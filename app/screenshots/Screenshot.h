#pragma once
// The window checks' screenshots of a test world: the engine's scene drawn
// as the window draws it (its draw list and SDL's software renderer into
// memory, no display), saved as a BMP with a JSON sidecar (FILE.json) that
// names rectangles (object name -> rectangle in image pixels from the
// top-left), so that a check samples pixels where an object was drawn.
//
// Only window-check programs link this: it is the one test helper that
// needs the desktop library (SDL).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"
#include "platform/engine/Engine.h"
#include "platform/render/Catalogues.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputModel.h"
#include "platform/render/LayoutAudit.h"

namespace Varnik::App::Testing {

// A rectangle in image pixels, from the top-left.
struct ImageRect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const ImageRect&, const ImageRect&) = default;
};

class Screenshot {
public:
    // An image of `width` x `height` pixels of the engine's screen, drawn
    // with the world's catalogues; both must outlive the screenshot.
    Screenshot(Platform::Engine& engine, Platform::Render::ArtCatalogues& art, int32_t width, int32_t height);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // False with Error() when the fonts or the renderer did not start.
    bool Ready() const noexcept { return _ready; }
    const std::string& Error() const noexcept { return _error; }

    // Draws the scene as it is now (no frame is stepped).
    void Draw();
    const Platform::Desktop::FramePixels& Pixels() const noexcept { return _pixels; }
    // 0xRRGGBBAA at an image pixel; 0 outside the image.
    uint32_t PixelAt(int32_t x, int32_t y) const;
    // The union of what `nameOrPath` and its children drew (quads and texts),
    // or none when nothing of it was drawn.
    std::optional<ImageRect> ObjectRect(const std::string& nameOrPath) const;
    // The drawn image and its sidecar of the named objects' rectangles (an
    // object that drew nothing is null there); false with `error`.
    bool Save(const std::string& path, const std::vector<std::string>& objects, std::string& error) const;

    const Platform::Render::DrawList& List() const noexcept { return _list; }
    const std::vector<std::string>& Warnings() const noexcept { return _warnings; }
    // What the last drawing's layout check found (AuditLayout), which the
    // sidecar keeps too.
    const std::vector<Platform::Render::LayoutFinding>& Layout() const noexcept { return _layout; }

private:
    Platform::Engine& _engine;
    Platform::Render::ArtCatalogues& _art;
    int32_t _width, _height;
    bool _ttf = false, _ready = false;
    std::string _error;
    std::unique_ptr<Platform::Desktop::FontSet> _fonts;
    std::unique_ptr<Platform::Desktop::TtfTextMeasure> _measure;
    std::unique_ptr<Platform::Desktop::OffscreenTarget> _target;
    std::unique_ptr<Platform::Desktop::DrawExecutor> _executor;
    std::unique_ptr<Platform::Render::InputModel> _input;
    Platform::Render::DrawList _list;
    Platform::Render::Letterbox _box;
    Platform::Desktop::FramePixels _pixels;
    std::vector<std::string> _warnings;
    std::vector<Platform::Render::LayoutFinding> _layout;
};

}  // namespace Varnik::App::Testing
