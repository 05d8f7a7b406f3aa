// The window's draw list of a frame of 2,000 sprites, 500 UI images and 50
// texts, against a plain loop that transforms as many quads from a flat array
// of world matrices to the screen. The list does more (the order, the
// groups, the catalogue, the text layout); the ratio shows what that costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/render/DrawList.h"

namespace {

using namespace Platform;

struct Scene {
    Engine engine;
    Render::SpriteCatalogue sprites;
    Render::EstimatedTextMeasure measure;
    // Built from the two members above, so they must stay declared before it: members are
    // initialised in declaration order.
    Render::DrawListBuilder builder{sprites, measure};
    Render::DrawList list;

    Scene() {
        engine.Screen() = ScreenInfo{540, 960, 96, ScreenOrientation::Portrait};
        auto cam = engine.CreateObject("Main Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->OrthographicSize = 8;
        auto board = engine.CreateObject("Board");
        for (int i = 0; i < 2000; ++i) {
            auto o = engine.CreateObject("Piece", board.get());
            // A grid of 50 columns by 40 rows, where the integer division i / 50 gives the row.
            // Piece 123 is in column 23 of row 2, at x = -0.2, y = -3.6, z = -0.6.
            o->SetLocalPosition({static_cast<float>(i % 50) * 0.1f - 2.5f, static_cast<float>(i / 50) * 0.2f - 4, -0.3f * static_cast<float>(i / 50)});
            auto r = o->AddComponent<SpriteRenderer>();
            r->SpriteAsset = std::make_shared<Sprite>("Pieces/Food_A");
            // Neighbouring pieces get different orders (0, 1, 2, 0, ...), so creation order is not
            // the sorted order.
            r->SortingOrder = i % 3;
        }
        auto canvasObj = engine.CreateObject("Canvas");
        auto canvas = canvasObj->AddComponent<Canvas>();
        canvas->ReferenceResolution = Vector2(540, 960);
        canvas->FitToScreen();
        // 50 panels with ten icons and one label each give the 500 images and 50 texts. The panels
        // carry no Image of their own. They are 18 units apart but 40 high, so neighbouring rows
        // overlap.
        for (int p = 0; p < 50; ++p) {
            auto panel = engine.CreateObject("Panel", canvasObj.get());
            panel->AddComponent<RectTransform>()->SizeDelta = {500, 40};
            panel->SetLocalPosition({0, static_cast<float>(p) * 18 - 450, 0});
            for (int k = 0; k < 10; ++k) {
                auto o = engine.CreateObject("Icon", panel.get());
                o->AddComponent<RectTransform>()->SizeDelta = {40, 40};
                o->SetLocalPosition({static_cast<float>(k) * 48 - 220, 0, 0});
                auto img = o->AddComponent<Image>();
                img->SpriteAsset = std::make_shared<Sprite>("UI/Button");
            }
            auto t = engine.CreateObject("Label", panel.get());
            t->AddComponent<RectTransform>()->SizeDelta = {400, 30};
            auto text = t->AddComponent<Text>();
            // The colour tag and the non-ASCII character give the text layout more than plain
            // letters to handle, and the number makes each label different.
            text->Content = "<color=#FFA100FF>3</color>格 label " + std::to_string(p);
            text->FontSize = 20;
        }
        // The keys must match the names given to the sprites above.
        sprites.LoadManifest(R"({"sprites": {"Pieces/Food_A": {"size": [100, 100]}, "UI/Button": {"size": [16, 16]}}})",
                             "bench", "/");
        // One step runs here, outside the timed loop. The benchmark does not step again, so each
        // Build sees the same scene.
        engine.Step(0.016f);
    }
};

// The scene is made once, before timing starts, and the same list object is passed to each Build.
// The counters are read from it after the last one.
void BM_DrawList(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.builder.Build(scene.engine, nullptr, scene.list);
        benchmark::DoNotOptimize(scene.list.Quads.data());
    }
    state.counters["quads"] = static_cast<double>(scene.list.Quads.size());
    state.counters["texts"] = static_cast<double>(scene.list.Texts.size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

// The same number of quads: four corners each through a world matrix and a
// camera's affine map, written to a flat array.
void BM_PlainQuadLoop(benchmark::State& state) {
    // 2,000 sprites plus 500 icons; the 50 texts have no counterpart here.
    constexpr int n = 2500;
    std::vector<DrawEntry> entries(n);
    // The matrices are filled before the loop, so only applying them is timed.
    for (int i = 0; i < n; ++i) entries[static_cast<size_t>(i)].World = WorldMatrix().Then({static_cast<float>(i % 50) * 0.1f, static_cast<float>(i / 50) * 0.2f, 0}, Quaternion(), {1, 1, 1});
    std::vector<Render::QuadItem> out(n);
    // Matches the scene's view: 270, 480 is the centre of the 540 by 960 screen, and 60 pixels a
    // unit is 960 / 16, the scale for a camera half-height of 8.
    const Render::ScreenProjection proj{{270, 480}, {60, 0}, {0, 60}, {0, 0}, false};
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const WorldMatrix& m = entries[static_cast<size_t>(i)].World;
            Render::QuadItem& q = out[static_cast<size_t>(i)];
            // A unit square around the origin, starting at bottom left and going by way of top
            // left. For quad 51, whose matrix moves it by (0.1, 0.2), the first corner lands at
            // (-0.4, -0.3) in the world before projection.
            const Vector3 c[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
            for (int k = 0; k < 4; ++k) q.Corners[k] = proj.Apply(m.Apply(c[k]));
            q.Tint = Color::White();
        }
        // Keeps the compiler from dropping the writes, as nothing else reads the array.
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainQuadLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
