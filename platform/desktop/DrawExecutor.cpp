#include "platform/desktop/DrawExecutor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/environment/Logs.h"
#include "platform/render/PlaceholderLabel.h"

namespace Platform::Desktop {

namespace {

uint8_t Channel(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A rectangle blended at this alpha or less moves no pixel under it by more
// than one level in 255: it cannot be seen. The layouts use alpha 1 for press
// areas that must not show, some of them the whole screen, and the software
// renderer would blend every pixel of each one, every frame.
constexpr uint8_t UnseenAlpha = 1;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool AllOpaque(const Render::Pixels& px) {
    const size_t n = static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height);
    for (size_t i = 0; i < n; ++i)
        if (px.Rgba[i * 4 + 3] != 255) return false;
    return true;
}

// The pixels' one colour, or none when they differ.
std::optional<SDL_Color> OneColour(const Render::Pixels& px) {
    const size_t n = static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height);
    const uint8_t* p = px.Rgba.data();
    for (size_t i = 1; i < n; ++i)
        if (std::memcmp(p, p + i * 4, 4) != 0) return std::nullopt;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

// Lines wider than this are cut: no texture that large is needed on a phone-
// shaped screen, and some renderers refuse one.
constexpr int32_t MaxLinePixels = 8192;

}  // namespace

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- text lines

void TextTextureCache::Clear() {
    for (Entry& e : _entries)
        if (e.Value.Texture) SDL_DestroyTexture(e.Value.Texture);
    _entries.clear();
    _byKey.clear();
    _bytes = 0;
}

const TextTextureCache::Line& TextTextureCache::Get(SDL_Renderer* renderer, FontSet& fonts, const std::string& fontKey,
                                                    float pixelSize, const Render::TextLineItem& line) {
    const int32_t size = FontSet::PixelSizeOf(pixelSize);
    _key.clear();
    _key += fontKey;
    _key += '\x1f';
    _key += std::to_string(size);
    _key += '\x1f';
    _key += std::to_string(std::lround(line.Width));
    for (const Render::TextRun& run : line.Runs) {
        const SDL_Color c = ToSdl(run.Tint);
        _key += '\x1e';
        _key += run.Text;
        _key += '\x1f';
        _key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a),
                     run.Underline ? 'u' : '-'});
    }
    if (auto it = _byKey.find(_key); it != _byKey.end()) {
        _entries.splice(_entries.begin(), _entries, it->second);
        return it->second->Value;
    }

    ++_rasterised;
    TTF_Font* font = fonts.Get(fontKey, static_cast<float>(size));
    std::vector<SDL_Surface*> parts;
    int32_t width = 0, height = TTF_FontHeight(font);
    for (const Render::TextRun& run : line.Runs) {
        if (run.Text.empty()) continue;
        TTF_SetFontStyle(font, run.Underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.Text.c_str(), ToSdl(run.Tint));
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        if (!s) continue;
        parts.push_back(s);
        width += s->w;
        height = std::max(height, s->h);
    }
    Entry entry;
    entry.Key = _key;
    width = std::min(width, MaxLinePixels);
    if (width > 0 && height > 0) {
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (whole) {
            SDL_FillRect(whole, nullptr, 0);
            int32_t x = 0;
            for (SDL_Surface* s : parts) {
                // Runs sit side by side: copied, not blended, so their edges keep their alpha.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, 0, s->w, s->h};
                SDL_BlitSurface(s, nullptr, whole, &at);
                x += s->w;
            }
            entry.Value.Texture = SDL_CreateTextureFromSurface(renderer, whole);
            if (entry.Value.Texture) {
                SDL_SetTextureBlendMode(entry.Value.Texture, SDL_BLENDMODE_BLEND);
                entry.Value.Width = width;
                entry.Value.Height = height;
                entry.Bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
            }
            SDL_FreeSurface(whole);
        }
    }
    for (SDL_Surface* s : parts) SDL_FreeSurface(s);

    _bytes += entry.Bytes;
    _entries.push_front(std::move(entry));
    _byKey[_entries.front().Key] = _entries.begin();
    // The line just made stays even when it alone passes the bound.
    while (_bytes > _maxBytes && _entries.size() > 1) {
        Entry& old = _entries.back();
        if (old.Value.Texture) SDL_DestroyTexture(old.Value.Texture);
        _bytes -= old.Bytes;
        _byKey.erase(old.Key);
        _entries.pop_back();
    }
    return _entries.front().Value;
}

// ---- the executor

DrawExecutor::DrawExecutor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts,
                           size_t textCacheBytes)
    : _renderer(renderer), _sprites(sprites), _fonts(fonts), _texts(textCacheBytes) {
    // The software renderer draws a triangle pixel by pixel through its
    // corners' weights; a rectangle it copies a row at a time.
    SDL_RendererInfo info{};
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawExecutor::~DrawExecutor() {
    _texts.Clear();
    for (SDL_Texture* t : _textures)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* DrawExecutor::TextureOf(int32_t index) {
    if (index < 0) return nullptr;
    if (index >= _sprites.Count()) index = Render::SpriteCatalogue::MissingTexture;
    if (static_cast<size_t>(index) >= _textures.size()) {
        _textures.resize(static_cast<size_t>(_sprites.Count()), nullptr);
        _uploaded.resize(_textures.size(), false);
    }
    if (_uploaded[static_cast<size_t>(index)]) return _textures[static_cast<size_t>(index)];
    _uploaded[static_cast<size_t>(index)] = true;
    const Render::SpriteEntry& e = _sprites.Entry(index);
    const Render::Pixels& px = e.Image;
    if (px.Width <= 0 || px.Height <= 0 ||
        px.Rgba.size() < static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height) * 4u)
        return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.Rgba.data()), px.Width, px.Height,
                                                           32, px.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SDL_Surface* own = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(view);
    if (!own) return nullptr;
    if (!e.Label.empty()) {
        // The placeholder's label, in the default font, centred. A label wider
        // than its room is set smaller to fit: cut letters read as another word.
        const TtfTextMeasure measure(_fonts);
        const Render::FittedLabel fit = Render::FitPlaceholderLabel(e, static_cast<float>(own->w),
                                                                    static_cast<float>(own->h), measure);
        TTF_Font* font = _fonts.Get("default", fit.PixelSize);
        if (SDL_Surface* label = TTF_RenderUTF8_Blended(font, e.Label.c_str(), ToSdl(e.LabelColor))) {
            SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
            SDL_Rect at{(own->w - label->w) / 2, (own->h - label->h) / 2, label->w, label->h};
            SDL_BlitSurface(label, nullptr, own, &at);
            SDL_FreeSurface(label);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, own);
    SDL_FreeSurface(own);
    if (!t) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("Sprite \"" + e.Key + "\" does not upload: " + SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    _textures[static_cast<size_t>(index)] = t;
    _opaque.resize(_textures.size(), false);
    _opaque[static_cast<size_t>(index)] = e.Label.empty() && AllOpaque(px);
    _flat.resize(_textures.size());
    if (e.Label.empty()) _flat[static_cast<size_t>(index)] = OneColour(px);
    ++_uploads;
    return t;
}

bool DrawExecutor::DrawRect(const Render::QuadItem& q, SDL_Texture* tex, const SDL_Rect& clip) {
    // The corners go bottom-left, top-left, top-right, bottom-right (y up);
    // a rectangle has its sides on the axes and its picture unturned.
    const Vector2* c = q.Corners;
    const Vector2* uv = q.Uv;
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
    if (uv[0].x != uv[1].x || uv[2].x != uv[3].x || uv[0].y != uv[3].y || uv[1].y != uv[2].y) return false;
    int w = 0, h = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    const float u0 = uv[0].x, u1 = uv[3].x, vTop = uv[1].y, vBottom = uv[0].y;
    const auto round = [](float v) { return static_cast<int>(std::lround(v)); };
    const int sx0 = round(std::min(u0, u1) * static_cast<float>(w)), sx1 = round(std::max(u0, u1) * static_cast<float>(w));
    const int sy0 = round(std::min(vTop, vBottom) * static_cast<float>(h));
    const int sy1 = round(std::max(vTop, vBottom) * static_cast<float>(h));
    if (tex && (sx1 <= sx0 || sy1 <= sy0)) return false;
    Flush();
    const float bottom = static_cast<float>(_box.Y + _box.Height);
    const float x0 = static_cast<float>(_box.X) + c[0].x, x1 = static_cast<float>(_box.X) + c[3].x;
    const float y0 = bottom - c[1].y, y1 = bottom - c[0].y;  // top and bottom, y down
    const SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    if (!(dst.w > 0) || !(dst.h > 0)) return true;
    const SDL_Color color = ToSdl(q.Tint);
    if (color.a <= UnseenAlpha) return true;
    SetClip(clip);
    const std::optional<SDL_Color> texel = tex ? FlatColour(q.Texture) : std::nullopt;
    if (!tex || texel) {
        // A picture of one colour covers its rectangle as a fill of that
        // colour under the tint, as the copy's colour and alpha mods give it.
        SDL_Color fill = color;
        if (texel) {
            const auto mod = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
            fill = SDL_Color{mod(texel->r, color.r), mod(texel->g, color.g), mod(texel->b, color.b),
                             mod(texel->a, color.a)};
            if (fill.a <= UnseenAlpha) return true;
        }
        SDL_SetRenderDrawBlendMode(_renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRectF(_renderer, &dst);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        ++_rects;
        return true;
    }
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = SDL_FLIP_NONE;
    if ((x1 - x0) * (u1 - u0) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 - y0) * (vBottom - vTop) < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    // A picture with no see-through pixel, drawn whole, covers what is under it.
    const bool opaque = color.a == 255 && Opaque(q.Texture);
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(_renderer, tex, &src, &dst);
    else
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++_rects;
    return true;
}

std::optional<SDL_Color> DrawExecutor::FlatColour(int32_t index) const {
    if (index < 0) return std::nullopt;
    if (index >= _sprites.Count()) index = Render::SpriteCatalogue::MissingTexture;
    return static_cast<size_t>(index) < _flat.size() ? _flat[static_cast<size_t>(index)] : std::nullopt;
}

bool DrawExecutor::Opaque(int32_t index) const {
    if (index < 0) return false;
    if (index >= _sprites.Count()) index = Render::SpriteCatalogue::MissingTexture;
    return static_cast<size_t>(index) < _opaque.size() && _opaque[static_cast<size_t>(index)];
}

SDL_Rect DrawExecutor::ToOutput(const Rect& r) const {
    const auto x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
    const auto y0 = static_cast<int>(std::lround(static_cast<float>(_box.Height) - r.yMax()));
    const auto y1 = static_cast<int>(std::lround(static_cast<float>(_box.Height) - r.y));
    return SDL_Rect{_box.X + x0, _box.Y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawExecutor::SetClip(const SDL_Rect& clip) { SDL_RenderSetClipRect(_renderer, &clip); }

void DrawExecutor::Flush() {
    if (_batchOpen && !_vertices.empty()) {
        SetClip(_batchClip);
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
        ++_calls;
    }
    _vertices.clear();
    _indices.clear();
    _batchOpen = false;
}

void DrawExecutor::DrawText(const Render::TextItem& text, const SDL_Rect& passClip) {
    const SDL_Rect clip = text.HasClip ? Intersect(passClip, ToOutput(text.Clip)) : passClip;
    if (Empty(clip)) return;
    SetClip(clip);
    for (const Render::TextLineItem& line : text.Lines) {
        const TextTextureCache::Line& t = _texts.Get(_renderer, _fonts, text.FontKey, text.PixelSize, line);
        if (!t.Texture) continue;
        const SDL_Rect dst{_box.X + static_cast<int>(std::lround(line.Origin.x)),
                           _box.Y + _box.Height - static_cast<int>(std::lround(line.Origin.y)), t.Width, t.Height};
        SDL_RenderCopy(_renderer, t.Texture, nullptr, &dst);
    }
}

void DrawExecutor::Execute(const Render::DrawList& list, const Render::Letterbox& box) {
    _box = box;
    _calls = 0;
    _rects = 0;
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Rect screen{box.X, box.Y, box.Width, box.Height};
    for (const Render::CameraPass& pass : list.Passes) {
        const SDL_Rect passClip = pass.Overlay ? screen : Intersect(screen, ToOutput(pass.Viewport));
        if (Empty(passClip)) continue;
        if (!pass.Overlay &&
            (pass.Clear == CameraClearFlags::SolidColor || pass.Clear == CameraClearFlags::Skybox)) {
            const SDL_Color c = ToSdl(pass.Background);
            SDL_RenderSetClipRect(_renderer, nullptr);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(_renderer, &passClip);
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        const size_t end = std::min<size_t>(list.Items.size(), size_t{pass.FirstItem} + pass.ItemCount);
        for (size_t i = pass.FirstItem; i < end; ++i) {
            const Render::DrawItem& item = list.Items[i];
            if (item.What == Render::DrawItem::Kind::Text) {
                Flush();
                if (item.Index < list.Texts.size()) DrawText(list.Texts[item.Index], passClip);
                continue;
            }
            if (item.Index >= list.Quads.size()) continue;
            const Render::QuadItem& q = list.Quads[item.Index];
            const SDL_Rect clip = q.HasClip ? Intersect(passClip, ToOutput(q.Clip)) : passClip;
            if (Empty(clip)) continue;
            SDL_Texture* tex = TextureOf(q.Texture);
            if (_software && DrawRect(q, tex, clip)) continue;
            if (_batchOpen && (tex != _batchTexture || !Same(clip, _batchClip))) Flush();
            if (!_batchOpen) {
                _batchOpen = true;
                _batchTexture = tex;
                _batchClip = clip;
            }
            const SDL_Color c = ToSdl(q.Tint);
            const int base = static_cast<int>(_vertices.size());
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex v;
                v.position.x = static_cast<float>(box.X) + q.Corners[k].x;
                v.position.y = static_cast<float>(box.Y + box.Height) - q.Corners[k].y;
                v.color = c;
                v.tex_coord.x = q.Uv[k].x;
                v.tex_coord.y = q.Uv[k].y;
                _vertices.push_back(v);
            }
            for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
        }
        Flush();
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

}  // namespace Platform::Desktop
