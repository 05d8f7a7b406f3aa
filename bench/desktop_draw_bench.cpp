// The widget scene grown to 2,000 sprites and 100 texts, drawn by the window's
// executor on SDL's software renderer into a 540 × 960 surface (text cache
// warm). Half the sprites are one colour (drawn as fills), half are pictures
// of 100 × 100 pixels with a border, some with a label, drawn at 25 × 25 as
// the sample content's pieces are drawn smaller than their pictures.
//
// Against it, the floor: a bare SDL program drawing each of the same quads
// and text lines as one blended copy of a picture already at its drawn size
// (made once, outside the timing), so no copy is scaled. "ratio_to_floor" is
// the executor's frame over the floor's, timed frame by frame in turn so a
// loaded machine weighs on both alike. Against it too, the naive way: each
// sprite its own SDL_RenderCopy of its picture (uploaded once) at its drawn
// size, so SDL scales every copy, and each text line a copy of its line
// ("ratio_to_per_sprite", the executor's frame over that one's, timed in the
// same turn). The single geometry call is the other way to draw it all.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/testing/WidgetScene.h"

namespace {

using namespace Platform;
using namespace Platform::Desktop;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The bounds of a quad in output pixels, from the top-left.
SDL_Rect OutputRect(const Render::QuadItem& q, const Render::Letterbox& box) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector2& c : q.Corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {box.X + static_cast<int>(x0), box.Y + box.Height - static_cast<int>(y1), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

// One blended copy of a picture's part (all of it when `From` is empty),
// tinted; and a frame of such copies on black, as both comparisons draw it.
struct BlendedCopy {
    SDL_Texture* Texture;
    SDL_Rect From;
    SDL_Rect At;
    SDL_Color Tint;
};
void DrawCopies(SDL_Renderer* renderer, const std::vector<BlendedCopy>& copies) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const BlendedCopy& c : copies) {
        SDL_SetTextureColorMod(c.Texture, c.Tint.r, c.Tint.g, c.Tint.b);
        SDL_SetTextureAlphaMod(c.Texture, c.Tint.a);
        SDL_RenderCopy(renderer, c.Texture, c.From.w > 0 ? &c.From : nullptr, &c.At);
    }
    SDL_RenderFlush(renderer);
}

// Each quad and text line of a list as a copy of a picture at its drawn size.
class Floor {
public:
    Floor(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts, const Render::DrawList& list,
          const Render::Letterbox& box)
        : _renderer(renderer), _texts(64u << 20) {
        for (const Render::DrawItem& item : list.Items) {
            if (item.What == Render::DrawItem::Kind::Text) {
                const Render::TextItem& t = list.Texts[item.Index];
                for (const Render::TextLineItem& line : t.Lines) {
                    const TextTextureCache::Line& l = _texts.Get(renderer, fonts, t.FontKey, t.PixelSize, line);
                    if (!l.Texture) continue;
                    _copies.push_back({l.Texture,
                                       {},
                                       {box.X + static_cast<int>(std::lround(line.Origin.x)),
                                        box.Y + box.Height - static_cast<int>(std::lround(line.Origin.y)), l.Width,
                                        l.Height},
                                       {255, 255, 255, 255}});
                }
                continue;
            }
            const Render::QuadItem& q = list.Quads[item.Index];
            const SDL_Rect dst = OutputRect(q, box);
            if (dst.w <= 0 || dst.h <= 0) continue;
            SDL_Surface* at = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_RGBA32);
            if (q.Texture >= 0) {
                const Render::Pixels& px = sprites.Entry(q.Texture).Image;
                SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.Rgba.data()), px.Width,
                                                                       px.Height, 32, px.Width * 4,
                                                                       SDL_PIXELFORMAT_RGBA32);
                SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
                SDL_BlitScaled(view, nullptr, at, nullptr);
                SDL_FreeSurface(view);
            } else {
                SDL_FillRect(at, nullptr, SDL_MapRGBA(at->format, 255, 255, 255, 255));
            }
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, at);
            SDL_FreeSurface(at);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            _owned.push_back(tex);
            _copies.push_back({tex, {}, dst, {Channel(q.Tint.r), Channel(q.Tint.g), Channel(q.Tint.b), Channel(q.Tint.a)}});
        }
    }
    ~Floor() {
        for (SDL_Texture* t : _owned) SDL_DestroyTexture(t);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    void Draw() const { DrawCopies(_renderer, _copies); }
    size_t Copies() const noexcept { return _copies.size(); }

private:
    SDL_Renderer* _renderer;
    TextTextureCache _texts;
    std::vector<SDL_Texture*> _owned;
    std::vector<BlendedCopy> _copies;
};

// The naive drawing of a list: each sprite one blended copy of its whole
// picture's part at its drawn size (SDL scales it in the copy), a flat
// colour one copy of a white pixel, and each text line a copy of its line.
// No clips, as the floor has none.
class PerSpriteCopies {
public:
    PerSpriteCopies(SDL_Renderer* renderer, Render::SpriteCatalogue& sprites, FontSet& fonts,
                    const Render::DrawList& list, const Render::Letterbox& box)
        : _renderer(renderer), _texts(64u << 20) {
        std::vector<SDL_Texture*> pictures;
        SDL_Texture* white = Upload(Render::Pixels{1, 1, {255, 255, 255, 255}});
        for (const Render::DrawItem& item : list.Items) {
            if (item.What == Render::DrawItem::Kind::Text) {
                const Render::TextItem& t = list.Texts[item.Index];
                for (const Render::TextLineItem& line : t.Lines) {
                    const TextTextureCache::Line& l = _texts.Get(renderer, fonts, t.FontKey, t.PixelSize, line);
                    if (!l.Texture) continue;
                    _copies.push_back({l.Texture,
                                       {0, 0, l.Width, l.Height},
                                       {box.X + static_cast<int>(std::lround(line.Origin.x)),
                                        box.Y + box.Height - static_cast<int>(std::lround(line.Origin.y)), l.Width,
                                        l.Height},
                                       {255, 255, 255, 255}});
                }
                continue;
            }
            const Render::QuadItem& q = list.Quads[item.Index];
            const SDL_Rect dst = OutputRect(q, box);
            if (dst.w <= 0 || dst.h <= 0) continue;
            SDL_Texture* tex = white;
            SDL_Rect src{0, 0, 1, 1};
            if (q.Texture >= 0) {
                const std::size_t at = static_cast<std::size_t>(q.Texture);
                if (pictures.size() <= at) pictures.resize(at + 1, nullptr);
                const Render::Pixels& px = sprites.Entry(q.Texture).Image;
                if (!pictures[at]) pictures[at] = Upload(px);
                tex = pictures[at];
                float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
                for (const Vector2& uv : q.Uv) {
                    u0 = std::min(u0, uv.x);
                    u1 = std::max(u1, uv.x);
                    v0 = std::min(v0, uv.y);
                    v1 = std::max(v1, uv.y);
                }
                src = {static_cast<int>(std::lround(u0 * static_cast<float>(px.Width))),
                       static_cast<int>(std::lround(v0 * static_cast<float>(px.Height))),
                       static_cast<int>(std::lround((u1 - u0) * static_cast<float>(px.Width))),
                       static_cast<int>(std::lround((v1 - v0) * static_cast<float>(px.Height)))};
            }
            _copies.push_back(
                {tex, src, dst, {Channel(q.Tint.r), Channel(q.Tint.g), Channel(q.Tint.b), Channel(q.Tint.a)}});
        }
    }
    ~PerSpriteCopies() {
        for (SDL_Texture* t : _owned) SDL_DestroyTexture(t);
    }
    PerSpriteCopies(const PerSpriteCopies&) = delete;
    PerSpriteCopies& operator=(const PerSpriteCopies&) = delete;

    void Draw() const { DrawCopies(_renderer, _copies); }
    size_t Copies() const noexcept { return _copies.size(); }
    // Copies whose picture is not at its drawn size: SDL scales each.
    size_t ScaledCopies() const noexcept {
        return static_cast<size_t>(std::count_if(_copies.begin(), _copies.end(), [](const BlendedCopy& c) {
            return c.From.w != c.At.w || c.From.h != c.At.h;
        }));
    }

private:
    SDL_Texture* Upload(const Render::Pixels& px) {
        SDL_Texture* tex =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.Width, px.Height);
        SDL_UpdateTexture(tex, nullptr, px.Rgba.data(), px.Width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        _owned.push_back(tex);
        return tex;
    }
    SDL_Renderer* _renderer;
    TextTextureCache _texts;
    std::vector<SDL_Texture*> _owned;
    std::vector<BlendedCopy> _copies;
};

struct Frame {
    Frame() {
        TTF_Init();
        Testing::AddSceneSprites(art.Sprites);
        art.Sprites.LoadManifest(R"({"sprites": {
            "Bench/Piece": {"size": [100, 100], "shape": "circle", "color": "#E6194B", "border": "#202020",
                            "borderWidth": 4, "label": "A", "labelColor": "#FFFFFF"},
            "Bench/Tile": {"size": [100, 100], "shape": "roundrect", "color": "#3CB44B", "border": "#FFFFFF",
                           "borderWidth": 6}
        }})",
                                 "bench sprites", ".");
        scene = std::make_unique<Testing::WidgetScene>(engine);
        scene->Grow(2000, 100);
        for (int32_t i = 0; i < 2000; ++i) {
            if (i % 4 < 2) continue;
            auto r = engine.Find("Many" + std::to_string(i))->GetComponent<SpriteRenderer>();
            r->SpriteAsset = std::make_shared<Sprite>(i % 4 == 2 ? "Bench/Piece" : "Bench/Tile", Rect(0, 0, 100, 100),
                                                      Vector2(0.5f, 0.5f), 400.0f);
        }
        fonts = std::make_unique<FontSet>(art.Fonts);
        measure = std::make_unique<TtfTextMeasure>(*fonts);
        target = std::make_unique<OffscreenTarget>(540, 960);
        executor = std::make_unique<DrawExecutor>(target->Renderer(), art.Sprites, *fonts);
        input = std::make_unique<Render::InputModel>(engine, 540, 960);
        engine.Step(1.0f / 60.0f);
        Render::DrawListBuilder builder(art.Sprites, *measure);
        builder.Build(engine, nullptr, list);
        executor->Execute(list, input->Layout());  // uploads and rasterises once
        floor = std::make_unique<Floor>(target->Renderer(), art.Sprites, *fonts, list, input->Layout());
        perSprite = std::make_unique<PerSpriteCopies>(target->Renderer(), art.Sprites, *fonts, list, input->Layout());
    }
    ~Frame() {
        perSprite.reset();
        floor.reset();
        executor.reset();
        target.reset();
        measure.reset();
        fonts.reset();
        TTF_Quit();
    }
    Engine engine;
    Render::ArtCatalogues art;
    std::unique_ptr<Testing::WidgetScene> scene;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TtfTextMeasure> measure;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<DrawExecutor> executor;
    std::unique_ptr<Render::InputModel> input;
    Render::DrawList list;
    std::unique_ptr<Floor> floor;
    std::unique_ptr<PerSpriteCopies> perSprite;
};

Frame& Shared() {
    static Frame f;
    return f;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ExecuteDrawList(benchmark::State& state) {
    Frame& f = Shared();
    double executor = 0, floor = 0, perSprite = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.executor->Execute(f.list, f.input->Layout());
        SDL_RenderFlush(f.target->Renderer());
        executor += Seconds(t0);
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
        state.PauseTiming();
        t0 = std::chrono::steady_clock::now();
        f.floor->Draw();
        floor += Seconds(t0);
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
        t0 = std::chrono::steady_clock::now();
        f.perSprite->Draw();
        perSprite += Seconds(t0);
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["frame_ms"] = executor / n * 1e3;
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["ratio_to_floor"] = floor > 0 ? executor / floor : 0;
    state.counters["per_sprite_ms"] = perSprite / n * 1e3;
    state.counters["ratio_to_per_sprite"] = perSprite > 0 ? executor / perSprite : 0;
    state.counters["quads"] = static_cast<double>(f.list.Quads.size());
    state.counters["texts"] = static_cast<double>(f.list.Texts.size());
    state.counters["calls"] = f.executor->GeometryCalls();
    state.counters["scaled_copies"] = f.executor->ScaledCopies();
    state.counters["cached_copies"] = f.executor->CachedCopies();
    state.counters["hidden"] = f.executor->HiddenDraws();
    state.counters["clear_fills"] = f.executor->ClearFills();
}
BENCHMARK(BM_ExecuteDrawList)->Unit(benchmark::kMillisecond);

// The floor alone.
void BM_UnscaledCopiesFloor(benchmark::State& state) {
    Frame& f = Shared();
    for (auto _ : state) {
        f.floor->Draw();
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
    }
    state.counters["copies"] = static_cast<double>(f.floor->Copies());
}
BENCHMARK(BM_UnscaledCopiesFloor)->Unit(benchmark::kMillisecond);

// The per-sprite copies alone.
void BM_PerSpriteCopies(benchmark::State& state) {
    Frame& f = Shared();
    for (auto _ : state) {
        f.perSprite->Draw();
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
    }
    state.counters["copies"] = static_cast<double>(f.perSprite->Copies());
    state.counters["scaled_copies"] = static_cast<double>(f.perSprite->ScaledCopies());
}
BENCHMARK(BM_PerSpriteCopies)->Unit(benchmark::kMillisecond);

void BM_OneGeometryCall(benchmark::State& state) {
    Frame& f = Shared();
    const Render::Letterbox box = f.input->Layout();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Render::QuadItem& q : f.list.Quads) {
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k)
            vertices.push_back(SDL_Vertex{{q.Corners[k].x, static_cast<float>(box.Height) - q.Corners[k].y},
                                          {255, 255, 255, 255},
                                          {q.Uv[k].x, q.Uv[k].y}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    SDL_Renderer* r = f.target->Renderer();
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 100, 100);
    std::vector<uint8_t> px(100 * 100 * 4, 200);
    SDL_UpdateTexture(tex, nullptr, px.data(), 400);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
    }
    SDL_DestroyTexture(tex);
}
BENCHMARK(BM_OneGeometryCall)->Unit(benchmark::kMillisecond);

// A see-through glow of 220 × 180 (alpha falling off from its middle) drawn
// blended over a 540 × 960 output at a size that grows every frame, from its
// own to 626 × 512, as the island map's lights grow: the three ways to draw
// it at a size drawn once. 0: SDL scales it in the blended copy; 1: the
// renderer's stretch into one reused target, copied from there unscaled;
// 2: a new target texture of its size made for it each frame, as a picture
// kept at its size is made. With a side, at 878 wide every time, a quarter
// of it past the output's left edge (the largest light).
void BM_GrowingPicture(benchmark::State& state) {
    const int64_t way = state.range(0);
    OffscreenTarget target(540, 960);
    SDL_Renderer* r = target.Renderer();
    constexpr int32_t GW = 220, GH = 180;
    std::vector<uint8_t> px(static_cast<size_t>(GW) * GH * 4);
    for (int32_t y = 0; y < GH; ++y)
        for (int32_t x = 0; x < GW; ++x) {
            const float dx = (static_cast<float>(x) - GW / 2.0f) / (GW / 2.0f);
            const float dy = (static_cast<float>(y) - GH / 2.0f) / (GH / 2.0f);
            uint8_t* p = &px[(static_cast<size_t>(y) * GW + x) * 4];
            p[0] = 255, p[1] = 240, p[2] = 160;
            p[3] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f)));
        }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), GW, GH, 32, GW * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* glow = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    Uint32 format = 0;
    SDL_QueryTexture(glow, &format, nullptr, nullptr, nullptr);
    SDL_Texture* scratch = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, 900, 900);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    int32_t step = 0;
    const int64_t fixed = state.range(1);  // a side to draw at every time, past the output's edge; 0: growing
    for (auto _ : state) {
        int32_t w = GW + step % 407, h = GH + (step % 407) * 332 / 406;
        ++step;
        SDL_Rect at{270 - w / 2, 480 - h / 2, w, h};
        if (fixed > 0) {
            w = static_cast<int32_t>(fixed), h = w * GH / GW;
            at = SDL_Rect{-w / 4, 100, w, h};
        }
        if (way == 0) {
            SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, glow, nullptr, &at);
        } else {
            SDL_Texture* into = scratch;
            if (way == 2) into = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
            SDL_SetRenderTarget(r, into);
            SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_NONE);
            const SDL_Rect area{0, 0, w, h};
            SDL_RenderCopy(r, glow, nullptr, &area);
            SDL_SetRenderTarget(r, nullptr);
            SDL_SetTextureBlendMode(into, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, into, &area, &at);
            if (way == 2) {
                SDL_RenderFlush(r);
                SDL_DestroyTexture(into);
            }
        }
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target.Surface()->pixels);
    }
    SDL_DestroyTexture(scratch);
    SDL_DestroyTexture(glow);
}
BENCHMARK(BM_GrowingPicture)
    ->ArgNames({"way", "side"})
    ->ArgsProduct({{0, 1, 2}, {0, 878}})
    ->Unit(benchmark::kMicrosecond);

// A screen's second frame keeping the pictures its first drew scaled: a
// 64 × 64 panel at the fourteen sizes of the road's main screen (200,000
// pixels in all), each made a texture of its own. 0: scaled again from the
// picture (as a picture made without its first frame); 1: taken from the
// scratch textures the first frame scaled them into. 2: that first frame
// itself, scaling each into a scratch texture.
void BM_KeptFromFirstFrame(benchmark::State& state) {
    const int64_t way = state.range(0);
    OffscreenTarget target(540, 960);
    SDL_Renderer* r = target.Renderer();
    std::vector<uint8_t> px(64u * 64u * 4u);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + 3);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* panel = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    const SDL_Rect whole{0, 0, 64, 64};
    const auto source = reinterpret_cast<uintptr_t>(panel);
    const SDL_Point sizes[] = {{525, 127}, {187, 52}, {45, 45}, {82, 90},  {75, 75},  {300, 147}, {63, 72},
                               {54, 54},   {19, 19},  {8, 15},  {150, 42}, {480, 82}, {180, 25},  {112, 33}};
    int64_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<ScaledPictureCache>();
        cache->SetFrame(++frame);
        if (way == 2) state.ResumeTiming();
        if (way >= 1)
            for (const SDL_Point& z : sizes) benchmark::DoNotOptimize(cache->Draw(r, source, panel, whole, z.x, z.y));
        SDL_RenderFlush(r);
        if (way == 2) state.PauseTiming();
        cache->SetFrame(++frame);
        if (way != 2) state.ResumeTiming();
        for (const SDL_Point& z : sizes)
            benchmark::DoNotOptimize(cache->Make(r, source, panel, whole, z.x, z.y));
        SDL_RenderFlush(r);
        if (way == 2) state.ResumeTiming();
        state.PauseTiming();
        state.counters["from_scratch"] = static_cast<double>(cache->MadeFromScratch());
        cache.reset();
        state.ResumeTiming();
    }
    SDL_DestroyTexture(panel);
}
BENCHMARK(BM_KeptFromFirstFrame)->ArgName("way")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One blended fill of the whole 540 × 960 output at half alpha, as a
// window's backdrop: 0: SDL's software renderer blends it; 1: the
// executor's own loop over the surface's rows, to the same bytes. Format 0
// the offscreen target's RGBA32, 1 the offscreen window's XRGB8888.
void BM_BlendedFill(benchmark::State& state) {
    const int64_t way = state.range(0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32,
                                                    state.range(1) == 0 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawColor(r, 40, 80, 120, 255);
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
    const SDL_Rect whole{0, 0, 540, 960};
    const SDL_Color colour{0, 0, 0, 128};
    for (auto _ : state) {
        if (way == 0) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(r, &whole);
            SDL_RenderFlush(r);
        } else {
            BlendFill(s, whole, colour);
        }
        benchmark::DoNotOptimize(s->pixels);
        benchmark::ClobberMemory();
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}
BENCHMARK(BM_BlendedFill)->ArgNames({"way", "format"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
