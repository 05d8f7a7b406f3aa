#pragma once
// A small scene for the window's model: a 540 × 960 screen, a main camera
// looking down the z axis from z = -10, an overlay canvas and an event
// system, with helpers to place sprites and UI boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Widgets.h"
#include "platform/render/DrawList.h"

namespace Platform::Render::Testing {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Screen() = ScreenInfo{540, 960, 96, ScreenOrientation::Portrait};
        auto camObj = engine.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->SetLocalPosition({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        camera->OrthographicSize = 8;
        overlay = MakeCanvas("Overlay", 0);
        engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    std::shared_ptr<Canvas> MakeCanvas(const std::string& name, int32_t order, SceneObject* parent = nullptr) {
        auto o = engine.CreateObject(name, parent);
        auto c = o->AddComponent<Canvas>();
        c->ReferenceResolution = Vector2(540, 960);
        c->SortingOrder = order;
        c->FitToScreen();
        return c;
    }

    std::shared_ptr<SpriteRenderer> MakeSprite(const std::string& name, const std::string& key, Vector3 at,
                                               int32_t order = 0, SceneObject* parent = nullptr) {
        auto o = engine.CreateObject(name, parent);
        o->SetLocalPosition(at);
        auto r = o->AddComponent<SpriteRenderer>();
        r->SpriteAsset = std::make_shared<Sprite>(key, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.0f);
        r->SortingOrder = order;
        return r;
    }

    // An image box of `size` at `at` from its parent's centre.
    std::shared_ptr<Image> MakeBox(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
        auto o = engine.CreateObject(name, parent);
        auto r = o->AddComponent<RectTransform>();
        r->SizeDelta = size;
        r->SetAnchoredPosition(at);
        return o->AddComponent<Image>();
    }

    const DrawList& Frame() {
        builder.Build(engine, editing, list);
        return list;
    }

    // The object of the topmost quad at a screen point among those whose
    // object is a UI raycast target, or null.
    const SceneObject* TopDrawnTarget(Vector2 p) const {
        for (auto it = list.Items.rbegin(); it != list.Items.rend(); ++it) {
            if (it->What != DrawItem::Kind::Quad) continue;
            const QuadItem& q = list.Quads[it->Index];
            if (!q.Object) continue;
            auto g = q.Object->GetComponent<Graphic>();
            if (!g || !g->RaycastTarget) continue;
            if (Inside(q, p)) return q.Object;
        }
        return nullptr;
    }

    static bool Inside(const QuadItem& q, Vector2 p) {
        // Inside either triangle (0, 1, 2) or (0, 2, 3), any winding.
        auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
        auto inTri = [&](Vector2 a, Vector2 b, Vector2 c) {
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            return !(neg && pos);
        };
        if (q.HasClip && !q.Clip.Contains(p)) return false;
        return inTri(q.Corners[0], q.Corners[1], q.Corners[2]) || inTri(q.Corners[0], q.Corners[2], q.Corners[3]);
    }

    // The quads of one object, in order.
    std::vector<const QuadItem*> QuadsOf(const SceneObject& o) const {
        std::vector<const QuadItem*> out;
        for (const QuadItem& q : list.Quads)
            if (q.Object == &o) out.push_back(&q);
        return out;
    }

    Engine engine;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<Canvas> overlay;
    SpriteCatalogue sprites;
    EstimatedTextMeasure measure;
    DrawListBuilder builder{sprites, measure};
    const TextEditState* editing = nullptr;
    DrawList list;
};

}  // namespace Platform::Render::Testing
