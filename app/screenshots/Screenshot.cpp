#include "app/screenshots/Screenshot.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Varnik::App::Testing {

Screenshot::Screenshot(Platform::Engine& engine, Platform::Render::ArtCatalogues& art, int32_t width, int32_t height)
    : _engine(engine), _art(art), _width(width), _height(height) {
    if (TTF_Init() != 0) {
        _error = std::string("fonts: ") + TTF_GetError();
        return;
    }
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
    for (const auto& w : builder.Warnings()) _warnings.push_back(w);
}

uint32_t Screenshot::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= _pixels.Width || y >= _pixels.Height) return 0;
    return _pixels.At(x, y);
}

std::optional<ImageRect> Screenshot::ObjectRect(const std::string& nameOrPath) const {
    const auto obj = _engine.Find(nameOrPath);
    if (!obj) return std::nullopt;
    auto within = [&](const Platform::SceneObject* o) {
        for (; o; o = o->Parent())
            if (o == obj.get()) return true;
        return false;
    };
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto add = [&](Platform::Vector2 p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    for (const auto& q : _list.Quads)
        if (within(q.Object))
            for (const auto& c : q.Corners) add(c);
    for (const auto& t : _list.Texts)
        if (within(t.Object)) {
            add({t.Box.x, t.Box.y});
            add({t.Box.xMax(), t.Box.yMax()});
        }
    if (!(x0 <= x1)) return std::nullopt;
    // Screen points run up from the bottom; the image's rows down from the top.
    const int32_t left = _box.X + static_cast<int32_t>(std::lround(x0));
    const int32_t right = _box.X + static_cast<int32_t>(std::lround(x1));
    const int32_t top = _box.Y + _box.Height - static_cast<int32_t>(std::lround(y1));
    const int32_t bottom = _box.Y + _box.Height - static_cast<int32_t>(std::lround(y0));
    return ImageRect{left, top, right - left, bottom - top};
}

bool Screenshot::Save(const std::string& path, const std::vector<std::string>& objects, std::string& error) const {
    if (!_ready) {
        error = _error;
        return false;
    }
    if (!Platform::Desktop::SaveBmp(_pixels, path, error)) return false;
    nlohmann::json j;
    j["image"] = {{"width", _pixels.Width}, {"height", _pixels.Height}};
    j["screen"] = {{"width", _list.ScreenWidth}, {"height", _list.ScreenHeight}};
    j["letterbox"] = {{"x", _box.X}, {"y", _box.Y}, {"width", _box.Width}, {"height", _box.Height}};
    nlohmann::json named = nlohmann::json::object();
    for (const std::string& name : objects) {
        if (auto r = ObjectRect(name))
            named[name] = {{"x", r->X}, {"y", r->Y}, {"width", r->Width}, {"height", r->Height}};
        else
            named[name] = nullptr;
    }
    j["objects"] = std::move(named);
    std::ofstream out(path + ".json", std::ios::binary);
    out << j.dump(2) << '\n';
    if (!out) {
        error = path + ".json: not written";
        return false;
    }
    return true;
}

}  // namespace Varnik::App::Testing
