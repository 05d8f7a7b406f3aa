#pragma once
// Draws a frame's list with an SDL renderer: the window's background and
// letterbox bars, each camera's clear inside its viewport, quads through
// SDL_RenderGeometry (consecutive quads of one texture and one clip in one
// call), and texts as line textures kept in a cache bounded in bytes. On SDL's
// software renderer, quads that are upright rectangles are copies and fills
// instead (its triangles go pixel by pixel), and a picture without a
// see-through pixel drawn fully opaque is copied without blending.
//
// The software renderer's pixel loops are the frame's cost, so there each
// pixel is written as few times as is certain to give the same picture: the
// frame's first clear paints the bars and the camera's background in one go,
// a copy, fill or text that a later opaque one covers wholly is left out, and a
// picture drawn at another size than its own is copied from a texture scaled
// to that size once (SDL scales per pixel on every copy otherwise), kept
// when frames draw it at that size again. A blended fill (a window's
// backdrop) is blended by the executor's own loop into the surface the
// renderer draws into, a row's pixels together, to the bytes SDL's pixel by
// pixel loop writes.
//
// A sprite's texture that no frame has drawn for a while goes: most of a
// screen's pictures are drawn from their scaled copies or as fills of their
// one colour, and the screens before it drew others. What the executor
// learnt from its pixels (size, opacity, colour) stays, and the texture is
// made again from the catalogue when a frame needs its pixels: a picture at
// its own size, a new scaled copy, a triangle draw.
//
// The list is in the engine's screen pixels with y up; the letterbox says
// where that screen sits in the renderer's output, from the top-left.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/desktop/Fonts.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputModel.h"

namespace Platform::Desktop {

// A colour as SDL's bytes: each channel clamped to 0..1 (NaN as 0), rounded.
SDL_Color ToSdl(const Color& c);

// The road's screens hold about 1 MiB of text lines at once and 3.5 MiB
// over the whole road, at 540 × 960.
inline constexpr size_t DefaultTextCacheBytes = 8u << 20;
// A full screen at 1080 × 1920 is 8 MiB: one of those and the many small
// pieces and buttons of a page.
inline constexpr size_t DefaultScaledCacheBytes = 16u << 20;
inline constexpr size_t DefaultScaledCacheEntries = 1024;
// About two seconds at 60 frames a second: a screen's animations draw their
// pictures every frame, and a picture scaled by a tween is scaled again soon.
inline constexpr int32_t DefaultSpriteIdleFrames = 120;
// Frames after which a scaled picture that none drew goes: a screen left a
// few seconds ago keeps its pictures for a quick way back (made again, they
// are new textures to allocate, which the pages' frames felt at two seconds).
inline constexpr int32_t DefaultScaledIdleFrames = 300;
// The same for a text line, two seconds as for the sprites: the texts of a
// screen left behind (a window closed, a scene unloaded) are not held while
// the next one shows.
inline constexpr int32_t DefaultTextIdleFrames = 120;
// A sprite's upload makes its pixels (most of the cost, more for a shape's
// edges and a label than for a plain block), makes its texture and looks
// for its opacity: from 4 to 20 ns a pixel on the road's machine, past a
// fixed part. The pessimistic end until uploads have been timed.
inline constexpr double DefaultUploadSecondsPerPixel = 15e-9;
inline constexpr double UploadFixedSeconds = 30e-6;

// Textures by key, most recently used first, the least recently used let go
// once their bytes or their count pass a bound; the one just added stays
// even when it alone passes them.
template <class Key, class Value, class Hash = std::hash<Key>>
class TextureLru {
public:
    TextureLru(size_t maxBytes, size_t maxEntries) : _maxBytes(maxBytes), _maxEntries(maxEntries) {}
    ~TextureLru() { Clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The value of `key`, now the most recent; null when not kept.
    Value* Find(const Key& key) {
        auto it = _byKey.find(key);
        if (it == _byKey.end()) return nullptr;
        _entries.splice(_entries.begin(), _entries, it->second);
        it->second->Used = _now;
        return &it->second->Item;
    }
    Value& Add(const Key& key, Value value, size_t bytes) {
        _bytes += bytes;
        _entries.push_front(Entry{key, std::move(value), bytes, _now});
        _byKey[_entries.front().Of] = _entries.begin();
        while ((_bytes > _maxBytes || _entries.size() > _maxEntries) && _entries.size() > 1) {
            Entry& old = _entries.back();
            Free(old.Item);
            _bytes -= old.Bytes;
            _byKey.erase(old.Of);
            _entries.pop_back();
        }
        return _entries.front().Item;
    }
    void Clear() {
        for (Entry& e : _entries) Free(e.Item);
        _entries.clear();
        _byKey.clear();
        _bytes = 0;
    }
    // The use stamp that Find and Add give from now on (a frame number).
    void SetNow(int64_t now) noexcept { _now = now; }
    // Frees what was last used before `stamp`, the least recent first; the
    // bytes freed.
    size_t DropUsedBefore(int64_t stamp) {
        size_t freed = 0;
        while (!_entries.empty() && _entries.back().Used < stamp) {
            Entry& old = _entries.back();
            Free(old.Item);
            freed += old.Bytes;
            _byKey.erase(old.Of);
            _entries.pop_back();
        }
        _bytes -= freed;
        return freed;
    }
    size_t Bytes() const noexcept { return _bytes; }
    size_t Count() const noexcept { return _entries.size(); }
    size_t MaxBytes() const noexcept { return _maxBytes; }
    size_t MaxEntries() const noexcept { return _maxEntries; }

private:
    static void Free(Value& v) {
        if (SDL_Texture* t = v.Texture()) SDL_DestroyTexture(t);
    }
    struct Entry {
        Key Of;
        Value Item;
        size_t Bytes = 0;
        int64_t Used = 0;
    };
    size_t _maxBytes, _maxEntries;
    size_t _bytes = 0;
    int64_t _now = 0;
    std::list<Entry> _entries;  // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> _byKey;
};

// Rasterised text lines by (font, size, runs, width), least recently used
// first out once the textures pass the byte bound.
class TextTextureCache {
public:
    struct Line {
        SDL_Texture* Texture = nullptr;
        int32_t Width = 0, Height = 0;
    };
    explicit TextTextureCache(size_t maxBytes = DefaultTextCacheBytes) : _lines(maxBytes, SIZE_MAX) {}
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The line's texture, rasterised now when it is not cached.
    const Line& Get(SDL_Renderer* renderer, FontSet& fonts, const std::string& fontKey, float pixelSize,
                    const Render::TextLineItem& line);
    void Clear() { _lines.Clear(); }
    // Lines found or rasterised from now on are stamped with `frame`; those
    // last drawn before `frame` go (the bytes freed).
    void SetFrame(int64_t frame) noexcept { _lines.SetNow(frame); }
    size_t DropUnusedBefore(int64_t frame) { return _lines.DropUsedBefore(frame); }
    size_t Bytes() const noexcept { return _lines.Bytes(); }
    size_t Count() const noexcept { return _lines.Count(); }
    // Lines rasterised since the start: an unchanged text adds nothing.
    int64_t Rasterised() const noexcept { return _rasterised; }

private:
    struct Kept {
        Line Value;
        SDL_Texture* Texture() const noexcept { return Value.Texture; }
    };
    TextureLru<std::string, Kept> _lines;
    int64_t _rasterised = 0;
    std::string _key;  // reused to build keys
};

// Pictures at the size they are drawn, by (texture, source rectangle, size),
// scaled once by the renderer itself (its own filter, into a target texture)
// so that each frame's copy of them is unscaled. Least recently used first
// out past either bound; a picture larger than the byte bound is not kept.
//
// A frame's copies go through Draw: a picture is kept from the second frame
// in a row that draws it at one size. One drawn at a size only once (grown by
// a tween, or in the first frame of a screen) is scaled the same way into a
// scratch texture that every such copy reuses, and copied from there: the
// same pixels, without a texture and an entry made for each size. A picture
// scaled there in a frame is not drawn over in that frame: the next new
// picture gets a scratch texture of its own size, and the one set aside goes
// at the end of the next frame. A picture kept from the scratch (the next
// frame draws it at that size, as a screen's second frame does) takes its
// pixels from there unscaled, or the scratch texture itself when that is of
// its size. A tween's picture, one size a frame, reuses the one scratch.
class ScaledPictureCache {
public:
    ScaledPictureCache(size_t maxBytes = DefaultScaledCacheBytes, size_t maxEntries = DefaultScaledCacheEntries)
        : _pictures(maxBytes, maxEntries) {}
    ScaledPictureCache(const ScaledPictureCache&) = delete;
    ScaledPictureCache& operator=(const ScaledPictureCache&) = delete;

    // `src` of `texture` at `width` × `height`, made now when not kept; null
    // when it is not kept (too large, or the renderer draws into no texture):
    // the caller then copies scaled. Leaves the renderer's target as it was;
    // its clip is to be set again.
    SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, int32_t width, int32_t height);
    // The same in two steps, the picture kept by `source` (any number that
    // stands for the pixels, which may outlive one texture of them): the
    // kept picture or null, without a texture to make it from; then made
    // from `texture`, or from the scratch texture when it holds that picture
    // at that size (null when not kept, as for Get).
    SDL_Texture* Find(uintptr_t source, const SDL_Rect& src, int32_t width, int32_t height);
    SDL_Texture* Make(SDL_Renderer* renderer, uintptr_t source, SDL_Texture* texture, const SDL_Rect& src,
                      int32_t width, int32_t height);
    // What a frame's copy at `width` × `height` is copied from unscaled, once
    // Find kept none: a picture made and kept now when the frame before drew
    // the same at that size, else the scratch texture holding it in its
    // top-left `Area`. Null when neither can be had (too large, no target
    // textures): the caller then copies scaled. As for Make, the renderer's
    // target is as it was and its clip is to be set again.
    struct Scaled {
        SDL_Texture* Texture = nullptr;
        SDL_Rect Area{};
        bool Kept = false;
    };
    Scaled Draw(SDL_Renderer* renderer, uintptr_t source, SDL_Texture* texture, const SDL_Rect& src, int32_t width,
                int32_t height);
    void Clear();
    // Pictures found or made from now on are stamped with `frame`; those
    // last drawn before `frame` go (the bytes freed), the scratch texture as
    // well when no copy used it since.
    void SetFrame(int64_t frame);
    size_t DropUnusedBefore(int64_t frame);
    size_t Bytes() const noexcept { return _pictures.Bytes(); }
    size_t Count() const noexcept { return _pictures.Count(); }
    // Pictures kept since the start: one drawn again at its size adds nothing.
    int64_t Made() const noexcept { return _made; }
    // Of those, the ones taken from the scratch texture, which held them
    // scaled from the frame before: not scaled again.
    int64_t MadeFromScratch() const noexcept { return _fromScratch; }
    // Pictures scaled into a scratch texture since the start, and the bytes
    // of the scratch textures now (those set aside as well).
    int64_t Scratched() const noexcept { return _scratched; }
    size_t ScratchBytes() const noexcept {
        return static_cast<size_t>(_scratchW) * static_cast<size_t>(_scratchH) * 4u + _asideBytes;
    }

private:
    struct Key {
        uintptr_t Source = 0;
        int32_t X = 0, Y = 0, W = 0, H = 0, Width = 0, Height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    struct Kept {
        SDL_Texture* Picture = nullptr;
        SDL_Texture* Texture() const noexcept { return Picture; }
    };
    // The renderer's scaling of `src` of `texture` into `into`'s top-left
    // `width` × `height`, alpha kept; the texture's own state as it was.
    static bool Scale(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, SDL_Texture* into,
                      int32_t width, int32_t height);
    // The top-left `width` × `height` of `from` (`fromW` × `fromH`) as a
    // texture of its own: `from` itself when of that size (then null), else
    // an unscaled copy. Null when it cannot be made.
    static SDL_Texture* Unscaled(SDL_Renderer* renderer, SDL_Texture*& from, int32_t fromW, int32_t fromH,
                                 Uint32 format, int32_t width, int32_t height);
    // The picture of `key` made from a scratch texture holding it, taken
    // from there; null when none holds it.
    SDL_Texture* FromScratch(SDL_Renderer* renderer, const Key& key);
    void DropAside();
    TextureLru<Key, Kept, KeyHash> _pictures;
    int64_t _made = 0;
    int64_t _fromScratch = 0;
    int64_t _frame = 0;
    // The pictures and sizes drawn without being kept, this frame and the one before.
    std::unordered_set<Key, KeyHash> _seenNow, _seenBefore;
    // The pictures' parts (a key without its size) of _seenBefore.
    std::unordered_set<Key, KeyHash> _tweenedBefore;
    static Key Part(const Key& k) noexcept;
    SDL_Texture* _scratch = nullptr;
    Uint32 _scratchFormat = 0;
    int32_t _scratchW = 0, _scratchH = 0;
    std::optional<Key> _inScratch;  // what the scratch texture holds
    int64_t _scratchFrame = 0;       // the frame that scaled it there
    int64_t _scratchUsed = 0;
    // Scratch textures set aside, each holding one picture scaled in the
    // frame before or this one.
    struct Aside {
        Key Of;
        SDL_Texture* Texture = nullptr;
        Uint32 Format = 0;
        int32_t W = 0, H = 0;
        int64_t Frame = 0;
    };
    std::vector<Aside> _aside;
    size_t _asideBytes = 0;
    int64_t _scratched = 0;
};

// Blends `colour` over `rect` of a 32-bit surface of 8-bit channels (ARGB,
// XRGB, ABGR, XBGR and the like) as SDL's software renderer blends a fill:
// each channel c*a/255 + d*(255-a)/255, each quotient cut to an integer, the
// alpha a + d*(255-a)/255, an unused byte 0. `rect` is clipped to the
// surface. False, and nothing written, for a surface of another format (or
// one that must be locked).
bool BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);

struct DrawOptions {
    size_t TextCacheBytes = DefaultTextCacheBytes;
    // The surface a software renderer made for one draws into: its blended
    // fills are then blended by the executor's own loop. A window's
    // software renderer draws into the window's surface, found by itself.
    SDL_Surface* Surface = nullptr;
    // 0 bytes or entries: no scaled picture is kept, every scaled copy goes
    // through SDL's scaling.
    size_t ScaledCacheBytes = DefaultScaledCacheBytes;
    size_t ScaledCacheEntries = DefaultScaledCacheEntries;
    // Leave out the copies and fills that later opaque ones cover; off, every
    // one is drawn (the same picture, to compare).
    bool SkipCovered = true;
    // Frames after which a sprite's texture that none drew goes (made again
    // when drawn); 0 keeps every one once made.
    int32_t SpriteIdleFrames = DefaultSpriteIdleFrames;
    // The same for the scaled pictures; 0 keeps them to the cache's bounds.
    int32_t ScaledIdleFrames = DefaultScaledIdleFrames;
    // The same for the text lines.
    int32_t TextIdleFrames = DefaultTextIdleFrames;
    // The clock that times uploads ahead (seconds of the thread's time), and
    // the cost per pixel expected of them until they have been timed.
    std::function<double()> UploadClock = nullptr;
    double UploadSecondsPerPixel = DefaultUploadSecondsPerPixel;
};

class DrawExecutor {
public:
    // The renderer, the catalogue and the fonts must outlive the executor.
    DrawExecutor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts,
                 size_t textCacheBytes = DefaultTextCacheBytes);
    DrawExecutor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts, const DrawOptions& options);
    ~DrawExecutor();
    DrawExecutor(const DrawExecutor&) = delete;
    DrawExecutor& operator=(const DrawExecutor&) = delete;

    // Draws `list` (not presented), what is outside the letterboxed screen
    // black: the bars.
    void Execute(const Render::DrawList& list, const Render::Letterbox& box);

    // The scaled pictures' textures go: their pixels are the renderer's and
    // it lost them (SDL_RENDER_TARGETS_RESET), or the sizes drawn changed. A
    // frame drawn through another letterbox than the last drops them itself.
    void DropScaledPictures() { _scaled.Clear(); }
    // The catalogue's pixels of the sprites uploaded go again (a look at
    // them, a layout check's, made them again): the textures hold them.
    void ReleaseSpritePixels();

    TextTextureCache& Texts() noexcept { return _texts; }
    ScaledPictureCache& ScaledPictures() noexcept { return _scaled; }
    // SDL_RenderGeometry calls of the last frame.
    int32_t GeometryCalls() const noexcept { return _calls; }
    // Quads of the last frame drawn as rectangle copies or fills, and of
    // those the blended fills the executor blended itself.
    int32_t RectDraws() const noexcept { return _rects; }
    int32_t OwnBlendedFills() const noexcept { return _ownFills; }
    // Copies of the last frame whose picture was not at its drawn size, and
    // of those the ones copied unscaled from a kept scaled picture and from
    // the scratch texture (the rest SDL scaled in the copy).
    int32_t ScaledCopies() const noexcept { return _scaledCopies; }
    int32_t CachedCopies() const noexcept { return _cachedCopies; }
    int32_t ScratchCopies() const noexcept { return _scratchCopies; }
    // Rectangle copies and fills of the last frame left out: a later opaque
    // one covered every pixel they would have written.
    int32_t HiddenDraws() const noexcept { return _hidden; }
    // Texts of the last frame left out the same way: not rasterised, not copied.
    int32_t HiddenTexts() const noexcept { return _hiddenTexts; }
    // Rectangles filled to clear the last frame (the whole output cleared
    // counts one), the cameras' own clears included.
    int32_t ClearFills() const noexcept { return _clearFills; }
    // Sprite textures uploaded so far (each once), and made again since
    // after theirs had gone.
    int32_t Uploads() const noexcept { return _uploads; }
    int32_t Reuploads() const noexcept { return _reuploads; }
    // The sprite textures held now and their bytes.
    int32_t SpriteTextures() const noexcept { return _held; }
    size_t SpriteBytes() const noexcept { return _heldBytes; }

    // Sprites to upload ahead of the frame that first draws them (keys the
    // catalogue lacks are passed over), after those queued before.
    void QueueAhead(const std::vector<std::string>& keys);
    // Uploads queued sprites, each only when `fits` says an upload expected
    // to take that many seconds ends in time (asked before each one): one
    // that does not waits for a frame with more time left, the ones after it
    // going first, until `fits` leaves no time for the least of uploads or
    // none is queued. How many it uploaded. A texture uploaded ahead is the
    // one the frame would have uploaded, and stays until a frame has drawn it.
    int32_t UploadAhead(const std::function<bool(double expectedSeconds)>& fits);
    size_t QueuedAhead() const noexcept { return _ahead.size(); }
    // What an upload of the sprite `key` is expected to take: its own last
    // upload's time when it was uploaded before, else its pixels at the cost
    // per pixel the larger uploads so far took.
    double ExpectedUploadSeconds(const std::string& key) const;

private:
    // How an upright quad is drawn on the software renderer.
    struct RectDraw {
        enum class Kind : uint8_t { NotRect, Nothing, Fill, Copy };
        Kind What = Kind::NotRect;
        SDL_FRect Dst{};
        SDL_Rect Src{};      // a copy's
        SDL_Color Colour{};  // a fill's colour, or a copy's tint
        int Flip = SDL_FLIP_NONE;
        bool Unblended = false;  // drawn without blending: nothing under it shows
        bool Opaque = false;     // counted on to write all its pixels whatever was under them
        SDL_Rect Written{};   // the pixels it writes: SDL's whole-pixel rectangle, clipped
    };
    // Where a quad item goes this frame (software renderer).
    struct Planned {
        bool Text = false;      // a text, written inside Clip
        bool Textured = false;  // the sprite has pixels: drawn from its texture
        SDL_Rect Clip{};
        RectDraw Draw;
        bool Hidden = false;
    };

    // The catalogue's index drawn for `index` (the missing sprite's past its end).
    int32_t SpriteOf(int32_t index) const;
    // The sprite's texture, made now when there is none (again when it went);
    // null when it does not upload. `drawn`: a frame draws it now.
    SDL_Texture* TextureOf(int32_t index, bool drawn = true);
    // The sprite has pixels to draw (made once to learn them); its size.
    bool Known(int32_t index, int& width, int& height);
    // The textures no frame drew for SpriteIdleFrames go.
    void DropIdle();
    void Flush();
    void SetClip(const SDL_Rect& clip);
    SDL_Rect ToOutput(const Rect& screenRect) const;
    SDL_Rect PassClip(const Render::CameraPass& pass) const;
    static bool Clears(const Render::CameraPass& pass);
    void DrawText(const Render::TextItem& text, const SDL_Rect& passClip);
    // The pass whose clear is the frame's first paint (before it, no pass
    // draws anything), or none; then that clear with the bars around it.
    size_t FirstClear(const Render::DrawList& list) const;
    void ClearFrame(const Render::DrawList& list, size_t firstClear);
    void FillRect(const SDL_Rect& r, SDL_Color c);
    // The surface the renderer draws into now, when the executor may write
    // to it itself: a software renderer's, no target texture, the whole
    // output as the viewport, unscaled. Null otherwise.
    SDL_Surface* OwnSurface() const;
    // A blended fill by the executor's loop, what SDL would write, clipped
    // to `clip`; false when SDL is to draw it.
    bool OwnBlendedFill(const RectDraw& d, const SDL_Rect& clip);
    // The rectangle draws of every quad of the list, each marked hidden when
    // a later opaque draw or camera clear covers what it would write.
    void PlanRects(const Render::DrawList& list);
    // The output pixels a quad may write (its corners' box, a pixel wider);
    // all of them when its corners are not finite.
    SDL_Rect Bounds(const Render::QuadItem& q) const;
    RectDraw PlanRect(const Render::QuadItem& q, bool textured, const SDL_Rect& clip);
    void DrawRect(const RectDraw& d, int32_t sprite, const SDL_Rect& clip);
    bool Opaque(int32_t index) const;
    // The one colour of a picture whose pixels are all alike; none otherwise.
    std::optional<SDL_Color> FlatColour(int32_t index) const;

    SDL_Renderer* _renderer;
    Render::SpriteCatalogue& _sprites;
    FontSet& _fonts;
    TextTextureCache _texts;
    ScaledPictureCache _scaled;
    bool _scaledOn = true;
    bool _skipCovered = true;
    std::vector<Planned> _plans;  // by item of the frame's list
    std::vector<SDL_Texture*> _textures;
    std::vector<bool> _uploaded;  // tried once: what is below is known
    std::vector<bool> _gone;      // uploaded, its texture let go since
    struct Size {
        int32_t W = 0, H = 0;
    };
    std::vector<Size> _sizes;  // 0 × 0 for a sprite that did not upload
    // The frame that last drew each texture; NotDrawn for one uploaded
    // ahead and not drawn since.
    static constexpr int64_t NotDrawn = INT64_MAX;
    std::vector<int64_t> _lastDrawn;
    int64_t _frame = 0;
    int32_t _idleFrames = DefaultSpriteIdleFrames;
    int32_t _scaledIdleFrames = DefaultScaledIdleFrames;
    int32_t _textIdleFrames = DefaultTextIdleFrames;
    int32_t _held = 0;
    size_t _heldBytes = 0;
    size_t _untrimmed = 0;  // bytes of textures let go since the allocator last gave pages back
    int32_t _reuploads = 0;
    std::vector<bool> _opaque;  // textures with no see-through pixel
    // The colour of each texture of one colour, drawn upright as a fill: the
    // software renderer stretches a tinted picture through its slowest path.
    std::vector<std::optional<SDL_Color>> _flat;
    bool _software = false;
    SDL_Surface* _surface = nullptr;  // the options' surface
    SDL_Window* _window = nullptr;    // a software renderer's window
    // The batch being collected.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_Rect _batchClip{};
    bool _batchOpen = false;
    Render::Letterbox _box;
    bool _drawn = false;  // a frame was drawn through _box
    int32_t _calls = 0;
    int32_t _rects = 0;
    int32_t _ownFills = 0;
    int32_t _scaledCopies = 0;
    int32_t _cachedCopies = 0;
    int32_t _scratchCopies = 0;
    int32_t _hidden = 0;
    int32_t _hiddenTexts = 0;
    int32_t _clearFills = 0;
    int32_t _uploads = 0;
    std::vector<std::string> _ahead;  // sprite keys queued to upload ahead
    std::function<double()> _uploadClock;
    double _secondsPerPixel = DefaultUploadSecondsPerPixel;
    std::vector<double> _uploadSeconds;  // by sprite: its last upload ahead's time, 0 when not timed
};

// Intersection of two rectangles; empty (zero size) when they miss.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b);

}  // namespace Platform::Desktop
