// The widget scene grown to 2,000 sprites and 100 texts, drawn by the window's
// executor on SDL's software renderer into a 540 × 960 surface (text cache
// warm), against submitting the same quads' vertices in one
// SDL_RenderGeometry call. The executor does more (batches by texture and
// clip, clears, texts); the ratio shows what that costs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/testing/WidgetScene.h"

namespace {

using namespace Platform;
using namespace Platform::Desktop;

struct Frame {
    Frame() {
        TTF_Init();
        Testing::AddSceneSprites(art.Sprites);
        scene = std::make_unique<Testing::WidgetScene>(engine);
        scene->Grow(2000, 100);
        fonts = std::make_unique<FontSet>(art.Fonts);
        measure = std::make_unique<TtfTextMeasure>(*fonts);
        target = std::make_unique<OffscreenTarget>(540, 960);
        executor = std::make_unique<DrawExecutor>(target->Renderer(), art.Sprites, *fonts);
        input = std::make_unique<Render::InputModel>(engine, 540, 960);
        engine.Step(1.0f / 60.0f);
        Render::DrawListBuilder builder(art.Sprites, *measure);
        builder.Build(engine, nullptr, list);
        executor->Execute(list, input->Layout());  // uploads and rasterises once
    }
    ~Frame() {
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
};

Frame& Shared() {
    static Frame f;
    return f;
}

void BM_ExecuteDrawList(benchmark::State& state) {
    Frame& f = Shared();
    for (auto _ : state) {
        f.executor->Execute(f.list, f.input->Layout());
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
    }
    state.counters["quads"] = static_cast<double>(f.list.Quads.size());
    state.counters["texts"] = static_cast<double>(f.list.Texts.size());
    state.counters["calls"] = f.executor->GeometryCalls();
}
BENCHMARK(BM_ExecuteDrawList)->Unit(benchmark::kMillisecond);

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
        benchmark::DoNotOptimize(f.target->Surface()->pixels);
    }
    SDL_DestroyTexture(tex);
}
BENCHMARK(BM_OneGeometryCall)->Unit(benchmark::kMillisecond);

}  // namespace
