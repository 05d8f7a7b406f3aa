#pragma once
// Draws a frame's list with an SDL renderer: the window's background and
// letterbox bars, each camera's clear inside its viewport, quads through
// SDL_RenderGeometry (consecutive quads of one texture and one clip in one
// call), and texts as line textures kept in a cache bounded in bytes. On SDL's
// software renderer, quads that are upright rectangles are copies and fills
// instead (its triangles go pixel by pixel), and a picture without a
// see-through pixel drawn fully opaque is copied without blending.
//
// The list is in the engine's screen pixels with y up; the letterbox says
// where that screen sits in the renderer's output, from the top-left.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/Fonts.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputModel.h"

namespace Platform::Desktop {

inline constexpr size_t DefaultTextCacheBytes = 64u << 20;

// Rasterised text lines by (font, size, runs, width), least recently used
// first out once the textures pass the byte bound.
class TextTextureCache {
public:
    struct Line {
        SDL_Texture* Texture = nullptr;
        int32_t Width = 0, Height = 0;
    };
    explicit TextTextureCache(size_t maxBytes = DefaultTextCacheBytes) : _maxBytes(maxBytes) {}
    ~TextTextureCache() { Clear(); }
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The line's texture, rasterised now when it is not cached.
    const Line& Get(SDL_Renderer* renderer, FontSet& fonts, const std::string& fontKey, float pixelSize,
                    const Render::TextLineItem& line);
    void Clear();
    size_t Bytes() const noexcept { return _bytes; }
    size_t Count() const noexcept { return _entries.size(); }
    // Lines rasterised since the start: an unchanged text adds nothing.
    int64_t Rasterised() const noexcept { return _rasterised; }

private:
    struct Entry {
        std::string Key;
        Line Value;
        size_t Bytes = 0;
    };
    size_t _maxBytes;
    size_t _bytes = 0;
    int64_t _rasterised = 0;
    std::list<Entry> _entries;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _byKey;
    std::string _key;  // reused to build keys
};

class DrawExecutor {
public:
    // The renderer, the catalogue and the fonts must outlive the executor.
    DrawExecutor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts,
                 size_t textCacheBytes = DefaultTextCacheBytes);
    ~DrawExecutor();
    DrawExecutor(const DrawExecutor&) = delete;
    DrawExecutor& operator=(const DrawExecutor&) = delete;

    // Draws `list` (not presented): the whole output black first, so what is
    // outside the letterboxed screen stays as bars.
    void Execute(const Render::DrawList& list, const Render::Letterbox& box);

    TextTextureCache& Texts() noexcept { return _texts; }
    // SDL_RenderGeometry calls of the last frame.
    int32_t GeometryCalls() const noexcept { return _calls; }
    // Quads of the last frame drawn as rectangle copies or fills.
    int32_t RectDraws() const noexcept { return _rects; }
    // Sprite textures uploaded so far (each once).
    int32_t Uploads() const noexcept { return _uploads; }

private:
    SDL_Texture* TextureOf(int32_t index);
    void Flush();
    void SetClip(const SDL_Rect& clip);
    SDL_Rect ToOutput(const Rect& screenRect) const;
    void DrawText(const Render::TextItem& text, const SDL_Rect& passClip);
    // A quad that is an upright rectangle, drawn as a copy or a fill; false
    // when it is not one (it then goes in a geometry batch).
    bool DrawRect(const Render::QuadItem& q, SDL_Texture* tex, const SDL_Rect& clip);
    bool Opaque(int32_t index) const;
    // The one colour of a picture whose pixels are all alike; none otherwise.
    std::optional<SDL_Color> FlatColour(int32_t index) const;

    SDL_Renderer* _renderer;
    Render::SpriteCatalogue& _sprites;
    FontSet& _fonts;
    TextTextureCache _texts;
    std::vector<SDL_Texture*> _textures;
    std::vector<bool> _uploaded;
    std::vector<bool> _opaque;  // textures with no see-through pixel
    // The colour of each texture of one colour, drawn upright as a fill: the
    // software renderer stretches a tinted picture through its slowest path.
    std::vector<std::optional<SDL_Color>> _flat;
    bool _software = false;
    // The batch being collected.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_Rect _batchClip{};
    bool _batchOpen = false;
    Render::Letterbox _box;
    int32_t _calls = 0;
    int32_t _rects = 0;
    int32_t _uploads = 0;
};

// Intersection of two rectangles; empty (zero size) when they miss.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b);

}  // namespace Platform::Desktop
