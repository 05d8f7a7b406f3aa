#include "platform/desktop/DrawExecutor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "framework/core/environment/Logs.h"
#include "platform/desktop/FrameFloor.h"
#include "platform/render/PlaceholderLabel.h"

namespace Platform::Desktop {

namespace {

uint8_t Channel(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

SDL_Color ToSdl(const Color& c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

namespace {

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

// Textures let go of at once past which the allocator's free pages go back.
constexpr size_t TrimAfterBytes = 1u << 20;

}  // namespace

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- blended fills

namespace {

// The byte of a little-endian 32-bit pixel a channel's mask picks; -1 for
// none, -2 for a mask that is not one whole byte.
int ByteOf(Uint32 mask) {
    if (mask == 0) return -1;
    for (int k = 0; k < 4; ++k)
        if (mask == Uint32{0xFF} << (8 * k)) return k;
    return -2;
}

// What a blended fill does to each byte of four pixels: byte * Mul / 255 +
// Add, the quotient cut to an integer. In one row of 16 bytes, the compiler
// does 16 at once.
struct BlendBytes {
    uint8_t Mul[16];
    uint8_t Add[16];
};

void BlendRow(uint8_t* __restrict row, size_t pixels, const BlendBytes& b) {
    uint8_t mul[16], add[16];
    for (int k = 0; k < 16; ++k) mul[k] = b.Mul[k], add[k] = b.Add[k];
    const size_t n = pixels * 4;
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        uint8_t* __restrict p = row + i;
        for (int k = 0; k < 16; ++k) {
            // v / 255 for v up to 255 * 255, in 16 bits.
            const auto v = static_cast<uint16_t>(mul[k] * p[k]);
            p[k] = static_cast<uint8_t>(((v + 1u + (v >> 8)) >> 8) + add[k]);
        }
    }
    for (; i < n; ++i) row[i] = static_cast<uint8_t>(mul[i & 3] * row[i] / 255u + add[i & 3]);
}

}  // namespace

bool BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !surface || !surface->format || !surface->pixels || SDL_MUSTLOCK(surface))
        return false;
    const SDL_PixelFormat& f = *surface->format;
    if (f.BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(f.format)) return false;
    const int r = ByteOf(f.Rmask), g = ByteOf(f.Gmask), b = ByteOf(f.Bmask), a = ByteOf(f.Amask);
    if (r < 0 || g < 0 || b < 0 || a == -2 || r == g || g == b || r == b || (a >= 0 && (a == r || a == g || a == b)))
        return false;
    const SDL_Rect area = Intersect(rect, SDL_Rect{0, 0, surface->w, surface->h});
    if (area.w <= 0 || area.h <= 0) return true;
    const auto inva = static_cast<uint8_t>(255 - colour.a);
    const auto premultiplied = [&](uint8_t c) { return static_cast<uint8_t>(c * colour.a / 255); };
    uint8_t mul[4] = {0, 0, 0, 0}, add[4] = {0, 0, 0, 0};  // the unused byte: 0
    mul[r] = mul[g] = mul[b] = inva;
    add[r] = premultiplied(colour.r);
    add[g] = premultiplied(colour.g);
    add[b] = premultiplied(colour.b);
    if (a >= 0) mul[a] = inva, add[a] = colour.a;
    BlendBytes bytes{};
    for (int k = 0; k < 16; ++k) bytes.Mul[k] = mul[k & 3], bytes.Add[k] = add[k & 3];
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendRow(base + static_cast<ptrdiff_t>(y) * surface->pitch + static_cast<ptrdiff_t>(area.x) * 4,
                 static_cast<size_t>(area.w), bytes);
    return true;
}

// ---- text lines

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
    if (Kept* kept = _lines.Find(_key)) return kept->Value;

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
    Kept entry;
    size_t bytes = 0;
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
                bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
            }
            SDL_FreeSurface(whole);
        }
    }
    for (SDL_Surface* s : parts) SDL_FreeSurface(s);

    return _lines.Add(_key, entry, bytes).Value;
}

// ---- scaled pictures

size_t ScaledPictureCache::KeyHash::operator()(const Key& k) const noexcept {
    size_t h = std::hash<uintptr_t>{}(k.Source);
    for (int32_t v : {k.X, k.Y, k.W, k.H, k.Width, k.Height}) h = h * 1000003u ^ std::hash<int32_t>{}(v);
    return h;
}

SDL_Texture* ScaledPictureCache::Get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, int32_t width,
                                     int32_t height) {
    const auto source = reinterpret_cast<uintptr_t>(texture);
    if (!texture) return nullptr;
    if (SDL_Texture* kept = Find(source, src, width, height)) return kept;
    return Make(renderer, source, texture, src, width, height);
}

SDL_Texture* ScaledPictureCache::Find(uintptr_t source, const SDL_Rect& src, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    Kept* kept = _pictures.Find(Key{source, src.x, src.y, src.w, src.h, width, height});
    return kept ? kept->Picture : nullptr;
}

bool ScaledPictureCache::Scale(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, SDL_Texture* into,
                               int32_t width, int32_t height) {
    // The renderer's own scaling of the picture's own pixels, alpha kept, as
    // SDL does itself for a scaled copy that crosses the output's edge: the
    // tint and the blending stay the copy's.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    bool ok = SDL_SetRenderTarget(renderer, into) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect area{0, 0, width, height};
        ok = SDL_RenderCopy(renderer, texture, &src, &area) == 0;
        ok = SDL_SetRenderTarget(renderer, was) == 0 && ok;
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    return ok;
}

SDL_Texture* ScaledPictureCache::Unscaled(SDL_Renderer* renderer, SDL_Texture*& from, int32_t fromW, int32_t fromH,
                                          Uint32 format, int32_t width, int32_t height) {
    if (fromW == width && fromH == height) {
        SDL_Texture* whole = from;
        from = nullptr;
        return whole;
    }
    SDL_Texture* picture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    const SDL_Rect area{0, 0, width, height};
    if (picture && !Scale(renderer, from, area, picture, width, height)) {
        SDL_DestroyTexture(picture);
        picture = nullptr;
    }
    return picture;
}

SDL_Texture* ScaledPictureCache::FromScratch(SDL_Renderer* renderer, const Key& key) {
    // A picture scaled into a scratch texture is the same scaling a picture
    // of its own gets: its pixels are taken from there, the scratch itself
    // when it is of the picture's size.
    SDL_Texture* picture = nullptr;
    if (_scratch && _inScratch == key) {
        picture = Unscaled(renderer, _scratch, _scratchW, _scratchH, _scratchFormat, key.Width, key.Height);
        if (!_scratch) _scratchW = _scratchH = 0;
        _inScratch.reset();
        return picture;
    }
    for (size_t i = 0; i < _aside.size(); ++i) {
        Aside& a = _aside[i];
        if (!(a.Of == key)) continue;
        picture = Unscaled(renderer, a.Texture, a.W, a.H, a.Format, key.Width, key.Height);
        // Its one picture is kept now: nothing else to copy from it.
        if (a.Texture) SDL_DestroyTexture(a.Texture);
        _asideBytes -= static_cast<size_t>(a.W) * static_cast<size_t>(a.H) * 4u;
        _aside.erase(_aside.begin() + static_cast<std::ptrdiff_t>(i));
        return picture;
    }
    return nullptr;
}

SDL_Texture* ScaledPictureCache::Make(SDL_Renderer* renderer, uintptr_t source, SDL_Texture* texture,
                                      const SDL_Rect& src, int32_t width, int32_t height) {
    if (!renderer || !texture || width <= 0 || height <= 0) return nullptr;
    const Key key{source, src.x, src.y, src.w, src.h, width, height};
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    if (bytes > _pictures.MaxBytes() || _pictures.MaxEntries() == 0 || !SDL_RenderTargetSupported(renderer))
        return nullptr;
    SDL_Texture* picture = FromScratch(renderer, key);
    if (picture) {
        ++_fromScratch;
    } else {
        Uint32 format = 0;
        if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
        picture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!picture) return nullptr;
        if (!Scale(renderer, texture, src, picture, width, height)) {
            SDL_DestroyTexture(picture);
            return nullptr;
        }
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    ++_made;
    _seenNow.erase(key);
    return _pictures.Add(key, Kept{picture}, bytes).Picture;
}

ScaledPictureCache::Scaled ScaledPictureCache::Draw(SDL_Renderer* renderer, uintptr_t source, SDL_Texture* texture,
                                                    const SDL_Rect& src, int32_t width, int32_t height) {
    if (!renderer || !texture || width <= 0 || height <= 0) return {};
    const Key key{source, src.x, src.y, src.w, src.h, width, height};
    if (_seenBefore.contains(key)) {
        if (SDL_Texture* kept = Make(renderer, source, texture, src, width, height))
            return Scaled{kept, SDL_Rect{0, 0, width, height}, true};
    }
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    if (bytes > _pictures.MaxBytes() || _pictures.MaxEntries() == 0 || !SDL_RenderTargetSupported(renderer))
        return {};
    _seenNow.insert(key);
    _scratchUsed = _frame;
    const SDL_Rect area{0, 0, width, height};
    // Copies of one picture at one size in a row (a list's rows) scale it once.
    if (_scratch && _inScratch == key) return Scaled{_scratch, area, false};
    for (const Aside& a : _aside)
        if (a.Of == key) return Scaled{a.Texture, area, false};
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return {};
    if (_scratch && _inScratch && _scratchFrame == _frame && !_tweenedBefore.contains(Part(*_inScratch)) &&
        ScratchBytes() + bytes <= _pictures.MaxBytes()) {
        // What this frame scaled into the scratch is set aside: a screen's
        // first frame draws its pictures at sizes the next frame keeps, and
        // they come from there unscaled. A picture scaled in a frame before,
        // or one the frame before drew at another size unkept (a tween's),
        // is drawn over: the next frame draws it at another size again.
        _aside.push_back(Aside{*_inScratch, _scratch, _scratchFormat, _scratchW, _scratchH, _frame});
        _asideBytes += static_cast<size_t>(_scratchW) * static_cast<size_t>(_scratchH) * 4u;
        _scratch = nullptr;
        _scratchW = _scratchH = 0;
        _inScratch.reset();
    }
    if (!_scratch || format != _scratchFormat || width > _scratchW || height > _scratchH) {
        // Grown to hold every size asked for so far, within the byte bound.
        int32_t w = std::max(width, _scratch ? _scratchW : 0), h = std::max(height, _scratch ? _scratchH : 0);
        if (static_cast<size_t>(w) * static_cast<size_t>(h) * 4u > _pictures.MaxBytes()) w = width, h = height;
        if (_scratch) SDL_DestroyTexture(_scratch);
        _scratch = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        _inScratch.reset();
        _scratchW = _scratch ? w : 0;
        _scratchH = _scratch ? h : 0;
        _scratchFormat = format;
        if (!_scratch) return {};
        SDL_SetTextureBlendMode(_scratch, SDL_BLENDMODE_BLEND);
    }
    _inScratch.reset();
    if (!Scale(renderer, texture, src, _scratch, width, height)) return {};
    _inScratch = key;
    _scratchFrame = _frame;
    ++_scratched;
    return Scaled{_scratch, area, false};
}

ScaledPictureCache::Key ScaledPictureCache::Part(const Key& k) noexcept {
    Key part = k;
    part.Width = part.Height = 0;
    return part;
}

void ScaledPictureCache::DropAside() {
    for (Aside& a : _aside) SDL_DestroyTexture(a.Texture);
    _aside.clear();
    _asideBytes = 0;
}

void ScaledPictureCache::Clear() {
    _pictures.Clear();
    _seenNow.clear();
    _seenBefore.clear();
    _tweenedBefore.clear();
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratch = nullptr;
    _scratchW = _scratchH = 0;
    _inScratch.reset();
    DropAside();
}

void ScaledPictureCache::SetFrame(int64_t frame) {
    _pictures.SetNow(frame);
    if (frame == _frame) return;
    // Only the frame just before counts: a size drawn now and then, with
    // other sizes between, is not kept.
    if (frame == _frame + 1)
        std::swap(_seenBefore, _seenNow);
    else
        _seenBefore.clear();
    _seenNow.clear();
    _tweenedBefore.clear();
    for (const Key& k : _seenBefore) _tweenedBefore.insert(Part(k));
    // What was set aside in the frame before this one's frame before is of
    // no use: only a picture the frame before drew is kept.
    std::erase_if(_aside, [&](Aside& a) {
        if (a.Frame + 1 >= frame) return false;
        SDL_DestroyTexture(a.Texture);
        _asideBytes -= static_cast<size_t>(a.W) * static_cast<size_t>(a.H) * 4u;
        return true;
    });
    _frame = frame;
}

size_t ScaledPictureCache::DropUnusedBefore(int64_t frame) {
    size_t freed = _pictures.DropUsedBefore(frame);
    if (_scratch && _scratchUsed < frame) {
        freed += static_cast<size_t>(_scratchW) * static_cast<size_t>(_scratchH) * 4u;
        SDL_DestroyTexture(_scratch);
        _scratch = nullptr;
        _scratchW = _scratchH = 0;
        _inScratch.reset();
    }
    return freed;
}

// ---- the executor

namespace {

bool SameBox(const Render::Letterbox& a, const Render::Letterbox& b) {
    return a.DrawableWidth == b.DrawableWidth && a.DrawableHeight == b.DrawableHeight &&
           a.PixelRatio == b.PixelRatio && a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// `inner` lies wholly inside `outer`.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// SDL's software renderer draws whole pixels: it cuts a rectangle's corner
// and its width and height each to an integer (toward zero).
SDL_Rect WholePixels(const SDL_FRect& r) {
    return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

constexpr size_t NoPass = static_cast<size_t>(-1);

// The largest opaque rectangles drawn after the draw being looked at: a few
// suffice for the backgrounds and panels that cover others.
class Covers {
public:
    bool Cover(const SDL_Rect& r) const {
        for (size_t i = 0; i < _count; ++i)
            if (Inside(r, _rects[i])) return true;
        return false;
    }
    void Add(SDL_Rect r) {
        const int64_t area = int64_t{r.w} * r.h;
        if (area <= 0) return;
        // Side by side with one kept (touching or overlapping, along a whole
        // edge): the two are one rectangle, which covers what straddles them
        // (the two halves of a door across the screen).
        for (size_t i = 0; i < _count;) {
            if (Joined(r, _rects[i])) {
                _rects[i] = _rects[--_count];
                i = 0;
            } else {
                ++i;
            }
        }
        if (_count < Max) {
            _rects[_count++] = r;
            return;
        }
        size_t smallest = 0;
        for (size_t i = 1; i < _count; ++i)
            if (int64_t{_rects[i].w} * _rects[i].h < int64_t{_rects[smallest].w} * _rects[smallest].h) smallest = i;
        if (int64_t{_rects[smallest].w} * _rects[smallest].h < area) _rects[smallest] = r;
    }

private:
    // Grows `r` to the union with `o` when that union is a rectangle made
    // of the two (one spans the other's edge); whether it did.
    static bool Joined(SDL_Rect& r, const SDL_Rect& o) {
        if (Inside(o, r)) return true;
        if (Inside(r, o)) {
            r = o;
            return true;
        }
        const bool rows = r.y == o.y && r.h == o.h && r.x <= o.x + o.w && o.x <= r.x + r.w;
        const bool columns = r.x == o.x && r.w == o.w && r.y <= o.y + o.h && o.y <= r.y + r.h;
        if (!rows && !columns) return false;
        const int x = std::min(r.x, o.x), y = std::min(r.y, o.y);
        r = SDL_Rect{x, y, std::max(r.x + r.w, o.x + o.w) - x, std::max(r.y + r.h, o.y + o.h) - y};
        return true;
    }

    static constexpr size_t Max = 16;
    SDL_Rect _rects[Max]{};
    size_t _count = 0;
};

}  // namespace

DrawExecutor::DrawExecutor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts,
                           size_t textCacheBytes)
    : DrawExecutor(renderer, sprites, fonts, DrawOptions{.TextCacheBytes = textCacheBytes}) {}

DrawExecutor::DrawExecutor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts,
                           const DrawOptions& options)
    : _renderer(renderer),
      _sprites(sprites),
      _fonts(fonts),
      _texts(options.TextCacheBytes),
      _scaled(options.ScaledCacheBytes, options.ScaledCacheEntries),
      _scaledOn(options.ScaledCacheBytes > 0 && options.ScaledCacheEntries > 0),
      _skipCovered(options.SkipCovered),
      _idleFrames(std::max(0, options.SpriteIdleFrames)),
      _scaledIdleFrames(std::max(0, options.ScaledIdleFrames)),
      _textIdleFrames(std::max(0, options.TextIdleFrames)),
      _uploadClock(options.UploadClock ? options.UploadClock : std::function<double()>(ThreadCpuSeconds)),
      _secondsPerPixel(options.UploadSecondsPerPixel > 0 ? options.UploadSecondsPerPixel
                                                         : DefaultUploadSecondsPerPixel) {
    // The software renderer draws a triangle pixel by pixel through its
    // corners' weights; a rectangle it copies a row at a time.
    SDL_RendererInfo info{};
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (_software) {
        _surface = options.Surface;
        _window = _surface ? nullptr : SDL_RenderGetWindow(renderer);
    }
}

DrawExecutor::~DrawExecutor() {
    _scaled.Clear();
    _texts.Clear();
    for (SDL_Texture* t : _textures)
        if (t) SDL_DestroyTexture(t);
}

int32_t DrawExecutor::SpriteOf(int32_t index) const {
    return index >= _sprites.Count() ? Render::SpriteCatalogue::MissingTexture : index;
}

SDL_Texture* DrawExecutor::TextureOf(int32_t index, bool drawn) {
    if (index < 0) return nullptr;
    index = SpriteOf(index);
    const auto i = static_cast<size_t>(index);
    if (i >= _textures.size()) {
        const auto n = static_cast<size_t>(_sprites.Count());
        _textures.resize(n, nullptr);
        _uploaded.resize(n, false);
        _gone.resize(n, false);
        _sizes.resize(n);
        _lastDrawn.resize(n, NotDrawn);
        _opaque.resize(n, false);
        _flat.resize(n);
    }
    if (_textures[i] || (_uploaded[i] && !_gone[i])) {
        if (drawn && _textures[i]) _lastDrawn[i] = _frame;
        return _textures[i];
    }
    const bool again = _gone[i];
    _uploaded[i] = true;
    _gone[i] = false;
    _sizes[i] = Size{};
    const Render::SpriteEntry& e = _sprites.Entry(index);
    const Render::Pixels& px = e.Image;
    if (px.Width <= 0 || px.Height <= 0 ||
        px.Rgba.size() < static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height) * 4u)
        return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.Rgba.data()), px.Width, px.Height,
                                                           32, px.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    // A picture without a label uploads from the catalogue's pixels as they
    // are: copying a large one first costs as much as its upload.
    SDL_Surface* own = view;
    if (!e.Label.empty()) {
        own = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(view);
        if (!own) return nullptr;
        // The placeholder's label, in the default font, centred, on the copy.
        // A label wider than its room is set smaller to fit: cut letters read
        // as another word.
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
    _textures[i] = t;
    _sizes[i] = Size{px.Width, px.Height};
    _lastDrawn[i] = drawn ? _frame : NotDrawn;
    ++_held;
    _heldBytes += static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height) * 4u;
    if (again) {
        // Its opacity and colour are known: the same pixels again.
        ++_reuploads;
    } else {
        _opaque[i] = e.Label.empty() && AllOpaque(px);
        if (e.Label.empty()) _flat[i] = OneColour(px);
        ++_uploads;
    }
    // The texture holds the picture from now on.
    _sprites.ReleasePixels(index);
    return t;
}

bool DrawExecutor::Known(int32_t index, int& width, int& height) {
    width = height = 0;
    if (index < 0) return false;
    index = SpriteOf(index);
    const auto i = static_cast<size_t>(index);
    // Made once to learn its size, opacity and colour; not again for that.
    if (i >= _uploaded.size() || !_uploaded[i]) TextureOf(index);
    if (i >= _sizes.size() || _sizes[i].W <= 0) return false;
    // One uploaded ahead counts as drawn from its first frame on, whether
    // that frame needs its texture or only its colour.
    if (_lastDrawn[i] == NotDrawn) _lastDrawn[i] = _frame;
    width = _sizes[i].W;
    height = _sizes[i].H;
    return true;
}

void DrawExecutor::DropIdle() {
    size_t freed = _scaledIdleFrames > 0 ? _scaled.DropUnusedBefore(_frame - _scaledIdleFrames + 1) : 0;
    if (_textIdleFrames > 0) freed += _texts.DropUnusedBefore(_frame - _textIdleFrames + 1);
    const size_t held = _heldBytes;
    for (size_t i = 0; _idleFrames > 0 && i < _textures.size(); ++i) {
        if (!_textures[i] || _lastDrawn[i] == NotDrawn || _frame - _lastDrawn[i] < _idleFrames) continue;
        SDL_DestroyTexture(_textures[i]);
        _textures[i] = nullptr;
        _gone[i] = true;
        --_held;
        _heldBytes -= static_cast<size_t>(_sizes[i].W) * static_cast<size_t>(_sizes[i].H) * 4u;
    }
    freed += held - _heldBytes;
#ifdef __GLIBC__
    // The allocator keeps what was freed inside its heap, resident, unless
    // told to give the free pages back: worth its fraction of a millisecond
    // once a screen's worth of textures went (a few times a session).
    _untrimmed += freed;
    if (freed > 0 && _untrimmed >= TrimAfterBytes) {
        malloc_trim(0);
        _untrimmed = 0;
    }
#else
    (void)freed;
#endif
}

void DrawExecutor::QueueAhead(const std::vector<std::string>& keys) {
    // Looked up when uploaded: a first look at a placeholder draws its pixels.
    _ahead.insert(_ahead.end(), keys.begin(), keys.end());
}

namespace {

// Uploads smaller than this are mostly their fixed part: they teach nothing
// of the cost per pixel.
constexpr int64_t LearnFromPixels = 128 * 128;
// A generated picture this large is made in one frame and uploaded in a later
// one: the two together take more than a frame has (an 840 × 840 one takes
// about 1.3 ms each).
constexpr int64_t SplitUploadPixels = 512 * 512;

}  // namespace

double DrawExecutor::ExpectedUploadSeconds(const std::string& key) const {
    const auto index = _sprites.IndexOf(key);
    if (!index) return 0;
    const auto i = static_cast<size_t>(*index);
    if (i < _uploadSeconds.size() && _uploadSeconds[i] > 0) return _uploadSeconds[i];
    const auto [w, h] = _sprites.SizeOf(*index);
    return UploadFixedSeconds + static_cast<double>(w) * static_cast<double>(h) * _secondsPerPixel;
}

int32_t DrawExecutor::UploadAhead(const std::function<bool(double expectedSeconds)>& fits) {
    int32_t made = 0;
    std::vector<std::string> waiting;
    size_t at = 0;
    for (; at < _ahead.size(); ++at) {
        const std::string& key = _ahead[at];
        // Uploaded already, or no sprite of the catalogue: costs nothing.
        const auto index = _sprites.IndexOf(key);
        if (!index || *index == Render::SpriteCatalogue::MissingTexture) continue;
        const auto i = static_cast<size_t>(*index);
        if (i < _uploaded.size() && _uploaded[i] && !_gone[i]) continue;
        const auto [w, h] = _sprites.SizeOf(*index);
        const int64_t pixels = int64_t{w} * h;
        const bool split = pixels >= SplitUploadPixels;
        const double expected = split ? ExpectedUploadSeconds(key) / 2 : ExpectedUploadSeconds(key);
        if (!fits(expected)) {
            // Its turn comes in a frame with more time; the rest wait as
            // they are once not even the least of uploads fits.
            waiting.push_back(key);
            if (fits(UploadFixedSeconds)) continue;
            ++at;
            break;
        }
        if (split && _sprites.PixelsWaiting(*index)) {
            // Its pixels now; its texture first in a later frame.
            _sprites.Entry(*index);
            waiting.push_back(key);
            continue;
        }
        const double start = _uploadClock();
        TextureOf(*index, false);
        const double took = _uploadClock() - start;
        ++made;
        if (i >= _uploadSeconds.size()) _uploadSeconds.resize(std::max(i + 1, _textures.size()), 0.0);
        // A split upload's time is its second half's: twice that stands for both.
        _uploadSeconds[i] = split ? 2 * took : took;
        if (pixels >= LearnFromPixels && took > 0 && !split) {
            // A moving mean leaning to the dearer side: an upload that went
            // past its frame costs more than one that left time unused.
            const double perPixel = std::max(0.0, took - UploadFixedSeconds) / static_cast<double>(pixels);
            const double weight = perPixel > _secondsPerPixel ? 0.5 : 0.2;
            _secondsPerPixel += weight * (perPixel - _secondsPerPixel);
        }
    }
    // What waits goes first next time, in its order, before what was not looked at.
    _ahead.erase(_ahead.begin(), _ahead.begin() + static_cast<std::ptrdiff_t>(at));
    _ahead.insert(_ahead.begin(), waiting.begin(), waiting.end());
    return made;
}

void DrawExecutor::ReleaseSpritePixels() {
    for (size_t i = 0; i < _textures.size(); ++i)
        if (_textures[i]) _sprites.ReleasePixels(static_cast<int32_t>(i));
}

DrawExecutor::RectDraw DrawExecutor::PlanRect(const Render::QuadItem& q, bool textured, const SDL_Rect& clip) {
    RectDraw d;
    // The corners go bottom-left, top-left, top-right, bottom-right (y up);
    // a rectangle has its sides on the axes and its picture unturned.
    const Vector2* c = q.Corners;
    const Vector2* uv = q.Uv;
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return d;
    if (uv[0].x != uv[1].x || uv[2].x != uv[3].x || uv[0].y != uv[3].y || uv[1].y != uv[2].y) return d;
    int w = 0, h = 0;
    if (textured) Known(q.Texture, w, h);
    const float u0 = uv[0].x, u1 = uv[3].x, vTop = uv[1].y, vBottom = uv[0].y;
    const auto round = [](float v) { return static_cast<int>(std::lround(v)); };
    const int sx0 = round(std::min(u0, u1) * static_cast<float>(w)), sx1 = round(std::max(u0, u1) * static_cast<float>(w));
    const int sy0 = round(std::min(vTop, vBottom) * static_cast<float>(h));
    const int sy1 = round(std::max(vTop, vBottom) * static_cast<float>(h));
    if (textured && (sx1 <= sx0 || sy1 <= sy0)) return d;
    d.What = RectDraw::Kind::Nothing;
    const float bottom = static_cast<float>(_box.Y + _box.Height);
    const float x0 = static_cast<float>(_box.X) + c[0].x, x1 = static_cast<float>(_box.X) + c[3].x;
    const float y0 = bottom - c[1].y, y1 = bottom - c[0].y;  // top and bottom, y down
    d.Dst = SDL_FRect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    if (!(d.Dst.w > 0) || !(d.Dst.h > 0)) return d;
    const SDL_Color color = ToSdl(q.Tint);
    if (color.a <= UnseenAlpha) return d;
    SDL_Rect written = WholePixels(d.Dst);
    const std::optional<SDL_Color> texel = textured ? FlatColour(q.Texture) : std::nullopt;
    if (!textured || texel) {
        // A picture of one colour covers its rectangle as a fill of that
        // colour under the tint, as the copy's colour and alpha mods give it.
        SDL_Color fill = color;
        if (texel) {
            const auto mod = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
            fill = SDL_Color{mod(texel->r, color.r), mod(texel->g, color.g), mod(texel->b, color.b),
                             mod(texel->a, color.a)};
            if (fill.a <= UnseenAlpha) return d;
        }
        d.What = RectDraw::Kind::Fill;
        d.Colour = fill;
        d.Unblended = fill.a == 255;
        d.Opaque = d.Unblended;
        // A fill is at least one pixel wide and high.
        written.w = std::max(written.w, 1);
        written.h = std::max(written.h, 1);
    } else {
        d.What = RectDraw::Kind::Copy;
        d.Src = SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0};
        if ((x1 - x0) * (u1 - u0) < 0) d.Flip |= SDL_FLIP_HORIZONTAL;
        if ((y1 - y0) * (vBottom - vTop) < 0) d.Flip |= SDL_FLIP_VERTICAL;
        d.Colour = color;
        // A picture with no see-through pixel, drawn whole, covers what is under it.
        d.Unblended = color.a == 255 && Opaque(q.Texture);
        // SDL flips a copy without blending through a mask of its own: only
        // an unflipped one is counted on to cover its rectangle.
        d.Opaque = d.Unblended && d.Flip == SDL_FLIP_NONE;
    }
    d.Written = Intersect(written, clip);
    if (Empty(d.Written)) d.What = RectDraw::Kind::Nothing;
    return d;
}

SDL_Rect DrawExecutor::Bounds(const Render::QuadItem& q) const {
    const Rect box = q.Bounds();
    const float x0 = box.x, x1 = box.xMax(), y0 = box.y, y1 = box.yMax();
    // In output pixels, y down, with a pixel to spare on every side.
    const float bottom = static_cast<float>(_box.Y + _box.Height);
    const float left = std::floor(static_cast<float>(_box.X) + x0) - 1, top = std::floor(bottom - y1) - 1;
    const float right = std::ceil(static_cast<float>(_box.X) + x1) + 1, under = std::ceil(bottom - y0) + 1;
    if (!(left < right) || !(top < under) || std::abs(left) > 1e8f || std::abs(top) > 1e8f || std::abs(right) > 1e8f ||
        std::abs(under) > 1e8f)
        return SDL_Rect{std::numeric_limits<int>::min() / 4, std::numeric_limits<int>::min() / 4,
                        std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2};
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(under - top)};
}

void DrawExecutor::PlanRects(const Render::DrawList& list) {
    _plans.assign(list.Items.size(), Planned{});
    for (const Render::CameraPass& pass : list.Passes) {
        const SDL_Rect passClip = PassClip(pass);
        if (Empty(passClip)) continue;
        const size_t end = std::min<size_t>(list.Items.size(), size_t{pass.FirstItem} + pass.ItemCount);
        for (size_t i = pass.FirstItem; i < end; ++i) {
            const Render::DrawItem& item = list.Items[i];
            if (item.What == Render::DrawItem::Kind::Text && item.Index < list.Texts.size()) {
                // A text writes inside its clip only (its box, as the builder clips it).
                const Render::TextItem& t = list.Texts[item.Index];
                _plans[i].Text = true;
                _plans[i].Clip = t.HasClip ? Intersect(passClip, ToOutput(t.Clip)) : passClip;
                continue;
            }
            if (item.What != Render::DrawItem::Kind::Quad || item.Index >= list.Quads.size()) continue;
            const Render::QuadItem& q = list.Quads[item.Index];
            Planned& p = _plans[i];
            p.Clip = q.HasClip ? Intersect(passClip, ToOutput(q.Clip)) : passClip;
            if (Empty(p.Clip)) continue;
            // Wholly outside its clip (a page beside the one shown): nothing
            // is written, and its picture is neither made nor kept for it.
            if (Empty(Intersect(p.Clip, Bounds(q)))) {
                // One uploaded ahead for it counts its idle frames from now.
                if (q.Texture >= 0) {
                    const auto t = static_cast<size_t>(SpriteOf(q.Texture));
                    if (t < _textures.size() && _textures[t] && _lastDrawn[t] == NotDrawn) _lastDrawn[t] = _frame;
                }
                p.Clip = SDL_Rect{};
                continue;
            }
            int w = 0, h = 0;
            p.Textured = Known(q.Texture, w, h);
            p.Draw = PlanRect(q, p.Textured, p.Clip);
        }
    }
    // Back to front: a draw is hidden when an opaque one after it, or a
    // later camera's clear, writes every pixel it would write. What is drawn
    // between them is covered as well, so leaving it out changes nothing.
    Covers covers;
    for (size_t k = list.Passes.size(); k-- > 0;) {
        const Render::CameraPass& pass = list.Passes[k];
        const SDL_Rect passClip = PassClip(pass);
        if (Empty(passClip)) continue;
        const size_t end = std::min<size_t>(list.Items.size(), size_t{pass.FirstItem} + pass.ItemCount);
        for (size_t i = end; i-- > pass.FirstItem;) {
            Planned& p = _plans[i];
            if (p.Text) {
                // Left out before its lines are rasterised or looked up.
                p.Hidden = _skipCovered && !Empty(p.Clip) && covers.Cover(p.Clip);
                continue;
            }
            if (p.Draw.What != RectDraw::Kind::Fill && p.Draw.What != RectDraw::Kind::Copy) continue;
            if (_skipCovered && covers.Cover(p.Draw.Written)) {
                p.Hidden = true;
                continue;
            }
            if (p.Draw.Opaque) covers.Add(p.Draw.Written);
        }
        if (Clears(pass)) covers.Add(passClip);
    }
}

SDL_Surface* DrawExecutor::OwnSurface() const {
    if (!_software || SDL_GetRenderTarget(_renderer)) return nullptr;
    SDL_Surface* s = _surface ? _surface : _window ? SDL_GetWindowSurface(_window) : nullptr;
    if (!s) return nullptr;
    int ow = 0, oh = 0;
    SDL_Rect viewport{};
    float sx = 0, sy = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderGetScale(_renderer, &sx, &sy);
    if (ow != s->w || oh != s->h || !Same(viewport, SDL_Rect{0, 0, ow, oh}) || sx != 1.0f || sy != 1.0f) return nullptr;
    return s;
}

bool DrawExecutor::OwnBlendedFill(const RectDraw& d, const SDL_Rect& clip) {
    SDL_Surface* s = OwnSurface();
    if (!s) return false;
    // SDL's whole pixels of the fill, at least one each way, inside its clip.
    SDL_Rect r = WholePixels(d.Dst);
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    const SDL_Rect area = Intersect(r, clip);
    // What SDL has queued is drawn first: the fill blends over it.
    SDL_RenderFlush(_renderer);
    if (Empty(area)) return true;
    return BlendFill(s, area, d.Colour);
}

void DrawExecutor::DrawRect(const RectDraw& d, int32_t sprite, const SDL_Rect& clip) {
    if (d.What == RectDraw::Kind::Fill) {
        // SDL blends a fill a pixel at a time; the executor's loop does a
        // row's pixels together, to the same bytes.
        if (!d.Unblended && OwnBlendedFill(d, clip)) {
            ++_rects;
            ++_ownFills;
            return;
        }
        SetClip(clip);
        SDL_SetRenderDrawBlendMode(_renderer, d.Unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, d.Colour.r, d.Colour.g, d.Colour.b, d.Colour.a);
        SDL_RenderFillRectF(_renderer, &d.Dst);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        ++_rects;
        return;
    }
    // A picture not at its drawn size is copied from its scaled picture:
    // SDL scales a copy a pixel at a time, through its slowest loops.
    // A scaled picture kept is drawn without its sprite's texture: that one
    // is made (again) only for a new scaled picture or a copy of its own.
    SDL_Texture* tex = nullptr;
    SDL_Texture* picture = nullptr;
    const SDL_Rect at = WholePixels(d.Dst);
    SDL_Rect area{0, 0, at.w, at.h};  // the scaled picture's part copied
    if (d.Src.w != at.w || d.Src.h != at.h) {
        ++_scaledCopies;
        const auto source = static_cast<uintptr_t>(SpriteOf(sprite));
        if (_scaledOn) picture = _scaled.Find(source, d.Src, at.w, at.h);
        if (picture) {
            ++_cachedCopies;
        } else {
            tex = TextureOf(sprite);
            // SDL flips a copy from a part of a texture through another
            // blend than one from all of it: a flipped one is kept at once.
            ScaledPictureCache::Scaled scaled;
            if (_scaledOn && d.Flip == SDL_FLIP_NONE) {
                scaled = _scaled.Draw(_renderer, source, tex, d.Src, at.w, at.h);
            } else if (_scaledOn) {
                scaled.Texture = _scaled.Make(_renderer, source, tex, d.Src, at.w, at.h);
                scaled.Area = area;
                scaled.Kept = scaled.Texture != nullptr;
            }
            picture = scaled.Texture;
            area = scaled.Area;
            if (scaled.Kept)
                ++_cachedCopies;
            else if (picture)
                ++_scratchCopies;
            else
                picture = tex;
        }
    } else {
        tex = picture = TextureOf(sprite);
    }
    if (!picture) return;
    SetClip(clip);
    SDL_SetTextureColorMod(picture, d.Colour.r, d.Colour.g, d.Colour.b);
    SDL_SetTextureAlphaMod(picture, d.Colour.a);
    SDL_SetTextureBlendMode(picture, d.Unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const auto flip = static_cast<SDL_RendererFlip>(d.Flip);
    if (picture != tex) {
        if (d.Flip == SDL_FLIP_NONE)
            SDL_RenderCopy(_renderer, picture, &area, &at);
        else
            SDL_RenderCopyEx(_renderer, picture, &area, &at, 0.0, nullptr, flip);
    } else if (d.Flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, tex, &d.Src, &d.Dst);
    } else {
        SDL_RenderCopyExF(_renderer, tex, &d.Src, &d.Dst, 0.0, nullptr, flip);
    }
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    ++_rects;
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

SDL_Rect DrawExecutor::PassClip(const Render::CameraPass& pass) const {
    const SDL_Rect screen{_box.X, _box.Y, _box.Width, _box.Height};
    return pass.Overlay ? screen : Intersect(screen, ToOutput(pass.Viewport));
}

bool DrawExecutor::Clears(const Render::CameraPass& pass) {
    return !pass.Overlay && (pass.Clear == CameraClearFlags::SolidColor || pass.Clear == CameraClearFlags::Skybox);
}

void DrawExecutor::FillRect(const SDL_Rect& r, SDL_Color c) {
    if (Empty(r)) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(_renderer, &r);
    ++_clearFills;
}

size_t DrawExecutor::FirstClear(const Render::DrawList& list) const {
    for (size_t k = 0; k < list.Passes.size(); ++k) {
        const Render::CameraPass& pass = list.Passes[k];
        if (Empty(PassClip(pass))) continue;
        if (Clears(pass)) return k;
        if (pass.ItemCount > 0 && pass.FirstItem < list.Items.size()) return NoPass;
    }
    return NoPass;
}

void DrawExecutor::ClearFrame(const Render::DrawList& list, size_t firstClear) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    const SDL_Rect output{0, 0, ow, oh};
    const SDL_Color black{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect in = firstClear == NoPass ? SDL_Rect{} : Intersect(PassClip(list.Passes[firstClear]), output);
    const SDL_Color background = firstClear == NoPass ? black : ToSdl(list.Passes[firstClear].Background);
    if (firstClear == NoPass || Inside(output, in)) {
        SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(_renderer);
        ++_clearFills;
        return;
    }
    // The first camera's clear leaves the bars (and what its viewport does
    // not reach) black: those pixels black, the camera's its colour, each once.
    FillRect(SDL_Rect{0, 0, ow, in.y}, black);
    FillRect(SDL_Rect{0, in.y + in.h, ow, oh - in.y - in.h}, black);
    FillRect(SDL_Rect{0, in.y, in.x, in.h}, black);
    FillRect(SDL_Rect{in.x + in.w, in.y, ow - in.x - in.w, in.h}, black);
    FillRect(in, background);
}

void DrawExecutor::Execute(const Render::DrawList& list, const Render::Letterbox& box) {
    // Another letterbox draws the pictures at other sizes.
    if (_drawn && !SameBox(box, _box)) _scaled.Clear();
    ++_frame;
    _scaled.SetFrame(_frame);
    _texts.SetFrame(_frame);
    _box = box;
    _drawn = true;
    _calls = 0;
    _rects = 0;
    _ownFills = 0;
    _scaledCopies = 0;
    _cachedCopies = 0;
    _scratchCopies = 0;
    _hidden = 0;
    _hiddenTexts = 0;
    _clearFills = 0;
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const size_t firstClear = FirstClear(list);
    ClearFrame(list, firstClear);
    if (_software) PlanRects(list);
    for (size_t k = 0; k < list.Passes.size(); ++k) {
        const Render::CameraPass& pass = list.Passes[k];
        const SDL_Rect passClip = PassClip(pass);
        if (Empty(passClip)) continue;
        if (k != firstClear && Clears(pass)) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            FillRect(passClip, ToSdl(pass.Background));
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        const size_t end = std::min<size_t>(list.Items.size(), size_t{pass.FirstItem} + pass.ItemCount);
        for (size_t i = pass.FirstItem; i < end; ++i) {
            const Render::DrawItem& item = list.Items[i];
            if (item.What == Render::DrawItem::Kind::Text) {
                Flush();
                if (_software && _plans[i].Hidden)
                    ++_hiddenTexts;
                else if (item.Index < list.Texts.size())
                    DrawText(list.Texts[item.Index], passClip);
                continue;
            }
            if (item.Index >= list.Quads.size()) continue;
            const Render::QuadItem& q = list.Quads[item.Index];
            SDL_Texture* tex = nullptr;
            SDL_Rect clip{};
            if (_software) {
                const Planned& p = _plans[i];
                if (Empty(p.Clip)) continue;
                clip = p.Clip;
                if (p.Draw.What != RectDraw::Kind::NotRect) {
                    Flush();
                    if (p.Hidden)
                        ++_hidden;
                    else if (p.Draw.What != RectDraw::Kind::Nothing)
                        DrawRect(p.Draw, q.Texture, clip);
                    continue;
                }
                tex = p.Textured ? TextureOf(q.Texture) : nullptr;
            } else {
                clip = q.HasClip ? Intersect(passClip, ToOutput(q.Clip)) : passClip;
                if (Empty(clip)) continue;
                tex = TextureOf(q.Texture);
            }
            if (_batchOpen && (tex != _batchTexture || !Same(clip, _batchClip))) Flush();
            if (!_batchOpen) {
                _batchOpen = true;
                _batchTexture = tex;
                _batchClip = clip;
            }
            const SDL_Color c = ToSdl(q.Tint);
            const int base = static_cast<int>(_vertices.size());
            for (int k2 = 0; k2 < 4; ++k2) {
                SDL_Vertex v;
                v.position.x = static_cast<float>(box.X) + q.Corners[k2].x;
                v.position.y = static_cast<float>(box.Y + box.Height) - q.Corners[k2].y;
                v.color = c;
                v.tex_coord.x = q.Uv[k2].x;
                v.tex_coord.y = q.Uv[k2].y;
                _vertices.push_back(v);
            }
            for (int k2 : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k2);
        }
        Flush();
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    DropIdle();
}

}  // namespace Platform::Desktop
