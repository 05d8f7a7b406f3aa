/*
 * Sets up fonts, text measure, offscreen renderer and executor once, then on each Draw turns the
 * engine's scene into a draw list, a letterbox and pixels. PixelAt, ObjectRect and Save work from
 * what the last Draw stored, so Draw comes first. When a start-up step fails, its reason is kept
 * and Draw does nothing.
 */
#include "app/screenshots/Screenshot.h"

#include <SDL.h>
#include <SDL_ttf.h>


namespace Varnik::App::Testing {

Screenshot::Screenshot(Platform::Engine& engine, Platform::Render::ArtCatalogues& art, int32_t width, int32_t height)
    : _engine(engine), _art(art), _width(width), _height(height) {
    if (TTF_Init() != 0) {
        _error = std::string("fonts: ") + TTF_GetError();
        return;
    }
    // Set only after TTF_Init succeeds, so the destructor still calls TTF_Quit when the renderer
    // fails later.
    _ttf = true;
    _fonts = std::make_unique<Platform::Desktop::FontSet>(_art.Fonts);
    _measure = std::make_unique<Platform::Desktop::TtfTextMeasure>(*_fonts);
    _target = std::make_unique<Platform::Desktop::OffscreenTarget>(width, height);
    if (!_target->Renderer()) {
        _error = std::string("renderer: ") + SDL_GetError();
        return;
    }
    _executor = std::make_unique<Platform::Desktop::DrawExecutor>(_target->Renderer(), _art.Sprites, *_fonts);
    // The window's model of a window this size: it lays the engine's screen out in it.
    _input = std::make_unique<Platform::Render::InputModel>(_engine, width, height);
    _ready = true;
}

Screenshot::~Screenshot() {
    // Members would otherwise be destroyed after this body, but fonts must close before TTF_Quit.
    // The executor goes first because it was made over the target's renderer and the fonts.
    _executor.reset();
    _target.reset();
    _measure.reset();
    _fonts.reset();
    if (_ttf) TTF_Quit();
}

void Screenshot::Draw() {
    if (!_ready) return;
    Platform::Render::DrawListBuilder builder(_art.Sprites, *_measure);
    builder.Build(_engine, nullptr, _list);
    _box = _input->Layout();
    _executor->Execute(_list, _box);
    _pixels = _target->Read();
    _layout = Platform::Render::AuditLayout(_list, _engine, &_art.Sprites, _measure.get());
    // Warnings add up across draws while the pixels and layout findings are replaced, so after one
    // warning DrawScreen keeps failing for this object.
    for (const auto& w : builder.Warnings()) _warnings.push_back(w);
}

uint32_t Screenshot::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= _pixels.Width || y >= _pixels.Height) return 0;
    return _pixels.At(x, y);
}

std::optional<ImageRect> Screenshot::ObjectRect(const std::string& nameOrPath) const {
    const auto r = Platform::Desktop::DrawnRect(_engine, _list, _box, nameOrPath);
    if (!r) return std::nullopt;
    return ImageRect{r->x, r->y, r->w, r->h};
}

bool Screenshot::Save(const std::string& path, const std::vector<std::string>& objects, std::string& error) const {
    if (!_ready) {
        error = _error;
        return false;
    }
    return Platform::Desktop::SaveScreenshotWithSidecar(_pixels, _engine, _list, _box, objects, _layout, path, error);
}

}  // namespace Varnik::App::Testing
