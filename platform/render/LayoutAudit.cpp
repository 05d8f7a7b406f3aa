#include "platform/render/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "platform/engine/DrawOrder.h"
#include "platform/engine/Particles.h"
#include "platform/render/PlaceholderLabel.h"

namespace Platform::Render {

namespace {

// Positions are worked out in floats and drawn on whole pixels: a pixel of
// slack keeps rounding from making faults.
constexpr float Slack = 1.0f;
// Two things drawn meet when they share more than this in both directions.
constexpr float Touch = 2.0f;
// Below this alpha nothing shows (less than one step of an 8-bit channel).
constexpr float Invisible = 1.0f / 255.0f;
// A quad at least this opaque hides a text drawn before it: a panel, or a
// modal's dim layer, under which the page behind is not the window's to
// keep clear of.
constexpr float Hiding = 0.3f;

bool Empty(Rect r) { return !(r.width > 0) || !(r.height > 0); }

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(Rect a, Rect b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool ContainsRect(Rect outer, Rect inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

Rect BoundsOf(const Vector2* c, int n) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A quad whose corners are its bounds' (a sprite's or an image's, not turned).
bool AxisAligned(const QuadItem& q) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    return same(q.Corners[0].x, q.Corners[1].x) && same(q.Corners[2].x, q.Corners[3].x) &&
           same(q.Corners[0].y, q.Corners[3].y) && same(q.Corners[1].y, q.Corners[2].y);
}

std::string Px(float v) { return std::to_string(static_cast<long>(std::lround(v))); }
std::string Size(Rect r) { return Px(r.width) + " x " + Px(r.height); }
std::string At(Vector2 p) { return "(" + Px(p.x) + ", " + Px(p.y) + ")"; }

// Where a line's glyphs go: its advance across, and down its middle the
// font's size (the em the glyphs fill; the rest of a line's height is the
// room between lines, empty).
Rect LineRect(const TextItem& t, const TextLineItem& l) {
    const float ink = std::min(t.LineHeight, t.PixelSize);
    return {l.Origin.x, l.Origin.y - (t.LineHeight + ink) * 0.5f, l.Width, ink};
}

bool Visible(const QuadItem& q) { return q.Tint.a > Invisible; }

bool Visible(const TextItem& t) {
    for (const TextLineItem& l : t.Lines)
        for (const TextRun& r : l.Runs)
            if (r.Tint.a > Invisible && !r.Text.empty()) return true;
    return false;
}

// Where a quad puts pixels: its bounds, cut by its scroll view.
Rect Drawn(const QuadItem& q) {
    const Rect b = BoundsOf(q.Corners, 4);
    return q.HasClip ? Intersect(b, q.Clip) : b;
}

// Where a text's glyphs go: its lines, cut by its clip (box and scroll view).
Rect Drawn(const TextItem& t) {
    Rect u;
    for (const TextLineItem& l : t.Lines)
        if (l.Width > 0) u = Union(u, LineRect(t, l));
    return t.HasClip ? Intersect(u, t.Clip) : u;
}

bool Within(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

class Audit {
public:
    Audit(const DrawList& list, const Engine& engine, const SpriteCatalogue* sprites, const ITextMeasure* measure)
        : _list(list), _engine(engine), _sprites(sprites), _measure(measure),
          _screen(0, 0, static_cast<float>(list.ScreenWidth), static_cast<float>(list.ScreenHeight)) {}

    std::vector<LayoutFinding> Run() {
        Texts();
        Labels();
        Overlaps();
        Covered();
        Edges();
        Controls();
        Skipped();
        return std::move(_out);
    }

private:
    const std::string& PathOf(const SceneObject* o) {
        static const std::string none = "(no object)";
        if (!o) return none;
        auto it = _paths.find(o);
        if (it == _paths.end()) it = _paths.emplace(o, ObjectPath(*o)).first;
        return it->second;
    }

    void Add(const char* rule, const SceneObject* o, std::string detail, const std::string& key = std::string()) {
        const std::string& path = PathOf(o);
        if (!_seen.insert(std::string(rule) + '\n' + path + '\n' + key).second) return;
        _out.push_back({rule, path, std::move(detail)});
    }

    // Lines passing the box, or left out for want of room. A text in a scroll
    // view is judged only where the view shows it.
    void Texts() {
        for (const DrawItem& item : _list.Items) {
            if (item.What != DrawItem::Kind::Text) continue;
            const TextItem& t = _list.Texts[item.Index];
            if (!Visible(t)) continue;
            const Rect shown = t.HasViewClip ? Intersect(t.Box, t.ViewClip) : t.Box;
            if (Empty(Intersect(shown, _screen))) continue;
            if (t.Truncated) {
                Add("text-overflow", t.Object,
                    std::to_string(t.Lines.size()) + " of its lines fit its " + Size(t.Box) +
                        " box, the rest are left out (lines " + Px(t.LineHeight) + " px high)");
                continue;
            }
            for (size_t i = 0; i < t.Lines.size(); ++i) {
                Rect line = LineRect(t, t.Lines[i]);
                if (line.width <= 0) continue;
                if (t.HasViewClip) line = Intersect(line, t.ViewClip);
                if (Empty(line)) continue;
                const float left = t.Box.x - line.x, right = line.xMax() - t.Box.xMax();
                const float below = t.Box.y - line.y, above = line.yMax() - t.Box.yMax();
                const float worst = std::max({left, right, below, above});
                if (worst <= Slack) continue;
                const char* side = worst == right ? "right" : worst == left ? "left" : worst == above ? "top" : "bottom";
                Add("text-overflow", t.Object,
                    "line " + std::to_string(i + 1) + " (" + Size(line) + ") passes its " + Size(t.Box) + " box by " +
                        Px(worst) + " px at the " + side);
                break;
            }
        }
    }

    // Whether something drawn after item `below` and before item `above`
    // hides the rectangle `r`: a camera pass clearing it, or a quad opaque
    // enough over all of it.
    bool HiddenBetween(uint32_t below, uint32_t above, Rect r) const {
        for (const CameraPass& p : _list.Passes)
            if (p.FirstItem > below && p.FirstItem <= above &&
                (p.Clear == CameraClearFlags::SolidColor || p.Clear == CameraClearFlags::Skybox) &&
                ContainsRect(p.Viewport, r, 0))
                return true;
        for (uint32_t i = below + 1; i < above; ++i) {
            const DrawItem& item = _list.Items[i];
            if (item.What != DrawItem::Kind::Quad) continue;
            const QuadItem& q = _list.Quads[item.Index];
            if (q.Tint.a < Hiding || !AxisAligned(q)) continue;
            if (ContainsRect(Drawn(q), r, 0) && AlphaAt(q, r.Center()) >= Hiding) return true;
        }
        return false;
    }

    // Where a placeholder sprite's label puts its glyphs on the screen: the
    // label's size in the texture, centred, scaled as the quad scales the
    // texture, cut to the quad. Empty for a quad without a label, or whose
    // sprite is not clear behind its label.
    Rect LabelInk(const QuadItem& q) {
        if (!_sprites || !_measure || q.Texture <= SpriteCatalogue::MissingTexture || q.Texture >= _sprites->Count() ||
            !AxisAligned(q))
            return {};
        const SpriteEntry& e = _sprites->Entry(q.Texture);
        if (e.Label.empty() || !(e.LabelColor.a * q.Tint.a > Invisible)) return {};
        const float width = static_cast<float>(e.Image.Width > 0 ? e.Image.Width : e.Width);
        const float height = static_cast<float>(e.Image.Height > 0 ? e.Image.Height : e.Height);
        if (!(width > 0) || !(height > 0)) return {};
        const FittedLabel fit = FitPlaceholderLabel(e, width, height, *_measure);
        const Rect b = BoundsOf(q.Corners, 4);
        const float w = b.width * std::min(1.0f, fit.Width / width);
        const float h = b.height * std::min(1.0f, _measure->LineHeight("default", fit.PixelSize) / height);
        const Rect ink(b.x + (b.width - w) * 0.5f, b.y + (b.height - h) * 0.5f, w, h);
        // On a picture of its own the label only names the placeholder art:
        // a text is the label of a clear sprite (a digit), all it shows.
        if (AlphaAt(q, ink.Center()) >= Hiding) return {};
        return q.HasClip ? Intersect(ink, q.Clip) : ink;
    }

    // Texts drawn over texts: their glyph lines (as drawn, cut by their
    // clips) meeting by more than the slack, the lower one not hidden there.
    // A clear placeholder sprite's label is a text too (digits drawn as
    // sprites make the timers and counters).
    void Overlaps() {
        struct Ink {
            uint32_t Item;
            const SceneObject* Object;
            std::vector<Rect> Lines;
            const QuadItem* Quad = nullptr;  // a sprite's label
        };
        std::vector<Ink> texts;
        for (uint32_t i = 0; i < _list.Items.size(); ++i) {
            const DrawItem& item = _list.Items[i];
            Ink d{i, nullptr, {}, nullptr};
            if (item.What == DrawItem::Kind::Quad) {
                const QuadItem& q = _list.Quads[item.Index];
                if (!Visible(q)) continue;
                d.Object = q.Object;
                d.Quad = &q;
                const Rect r = Intersect(LabelInk(q), _screen);
                if (!Empty(r)) d.Lines.push_back(r);
            } else {
                const TextItem& t = _list.Texts[item.Index];
                if (!Visible(t)) continue;
                d.Object = t.Object;
                for (const TextLineItem& l : t.Lines) {
                    if (l.Width <= 0) continue;
                    Rect r = Intersect(LineRect(t, l), _screen);
                    if (t.HasClip) r = Intersect(r, t.Clip);
                    if (!Empty(r)) d.Lines.push_back(r);
                }
            }
            if (!d.Lines.empty()) texts.push_back(std::move(d));
        }
        // A sprite drawn over a label hides it with its own picture.
        auto Hides = [this](const Ink& upper, Rect m) {
            return upper.Quad && ContainsRect(Drawn(*upper.Quad), m, 0) && AlphaAt(*upper.Quad, m.Center()) >= Hiding;
        };
        for (size_t a = 0; a < texts.size(); ++a) {
            for (size_t b = a + 1; b < texts.size(); ++b) {
                const Ink& lower = texts[a];
                const Ink& upper = texts[b];
                // A picture's parts over the frame that holds them (a card's
                // face over its placeholder frame, a digit on its badge).
                if (Within(lower.Object, upper.Object) || Within(upper.Object, lower.Object)) continue;
                std::optional<Rect> met;
                for (const Rect& x : lower.Lines) {
                    for (const Rect& y : upper.Lines) {
                        const Rect m = Intersect(x, y);
                        if (m.width > Touch && m.height > Touch && !HiddenBetween(lower.Item, upper.Item, m) && !Hides(upper, m)) {
                            met = m;
                            break;
                        }
                    }
                    if (met) break;
                }
                if (!met) continue;
                const std::string& other = PathOf(lower.Object);
                Add("text-overlap", upper.Object,
                    "drawn over " + other + " (" + Size(*met) + " px at " + At({met->x, met->yMax()}) + ")", other);
            }
        }
    }

    // The alpha a quad draws at a screen point: its tint's, times its
    // sprite's pixel there (a round or cut-out placeholder is clear in its
    // corners).
    float AlphaAt(const QuadItem& q, Vector2 p) const {
        float a = q.Tint.a;
        if (!_sprites || q.Texture <= SpriteCatalogue::MissingTexture || q.Texture >= _sprites->Count()) return a;
        const Pixels& px = _sprites->Entry(q.Texture).Image;
        if (px.Width <= 0 || px.Height <= 0 ||
            px.Rgba.size() < static_cast<size_t>(px.Width) * static_cast<size_t>(px.Height) * 4u)
            return a;
        const Rect b = BoundsOf(q.Corners, 4);
        if (!(b.width > 0) || !(b.height > 0)) return a;
        const float fx = std::clamp((p.x - b.x) / b.width, 0.0f, 1.0f), fy = std::clamp((p.y - b.y) / b.height, 0.0f, 1.0f);
        const float u = q.Uv[0].x + fx * (q.Uv[2].x - q.Uv[0].x), v = q.Uv[0].y + fy * (q.Uv[2].y - q.Uv[0].y);
        const int32_t x = std::clamp(static_cast<int32_t>(u * static_cast<float>(px.Width)), 0, px.Width - 1);
        const int32_t y = std::clamp(static_cast<int32_t>(v * static_cast<float>(px.Height)), 0, px.Height - 1);
        return a * static_cast<float>(px.Rgba[(static_cast<size_t>(y) * static_cast<size_t>(px.Width) + static_cast<size_t>(x)) * 4u + 3u]) / 255.0f;
    }

    // Whether the quad at item `from` and its siblings drawn with it make a
    // layer over the whole screen together (closed scene doors, two halves):
    // points across the screen, each under one of them.
    bool LayerOverScreen(uint32_t from) const {
        const QuadItem& first = _list.Quads[_list.Items[from].Index];
        const SceneObject* parent = first.Object ? first.Object->Parent() : nullptr;
        if (!parent) return false;
        std::vector<Rect> parts;
        for (uint32_t k = from; k < _list.Items.size(); ++k) {
            const DrawItem& item = _list.Items[k];
            if (item.What != DrawItem::Kind::Quad) continue;
            const QuadItem& q = _list.Quads[item.Index];
            if (q.Object && q.Object->Parent() == parent && q.Tint.a >= Hiding && AxisAligned(q)) parts.push_back(Drawn(q));
        }
        constexpr int Steps = 8;
        for (int i = 0; i <= Steps; ++i)
            for (int j = 0; j <= Steps; ++j) {
                const Vector2 p(_screen.x + 0.5f + (_screen.width - 1) * static_cast<float>(i) / Steps,
                                _screen.y + 0.5f + (_screen.height - 1) * static_cast<float>(j) / Steps);
                if (std::none_of(parts.begin(), parts.end(), [&](const Rect& r) { return r.Contains(p); })) return false;
            }
        return true;
    }

    // Texts drawn under a picture: the first quad opaque enough over a
    // text's glyphs hides them, unless it covers the whole screen (a
    // modal's dim layer or a full-screen window: what is under it is meant
    // to be behind).
    void Covered() {
        for (uint32_t i = 0; i < _list.Items.size(); ++i) {
            const DrawItem& item = _list.Items[i];
            if (item.What != DrawItem::Kind::Text) continue;
            const TextItem& t = _list.Texts[item.Index];
            if (!Visible(t)) continue;
            std::vector<Rect> lines;
            for (const TextLineItem& l : t.Lines) {
                if (l.Width <= 0) continue;
                Rect r = Intersect(LineRect(t, l), _screen);
                if (t.HasClip) r = Intersect(r, t.Clip);
                if (!Empty(r)) lines.push_back(r);
            }
            for (uint32_t k = i + 1; k < _list.Items.size() && !lines.empty(); ++k) {
                const DrawItem& over = _list.Items[k];
                if (over.What != DrawItem::Kind::Quad) continue;
                const QuadItem& q = _list.Quads[over.Index];
                if (q.Tint.a < Hiding || !AxisAligned(q)) continue;
                const Rect b = Drawn(q);
                std::optional<Rect> met;
                for (const Rect& l : lines) {
                    const Rect m = Intersect(l, b);
                    if (m.width > Touch && m.height > Touch && AlphaAt(q, m.Center()) >= Hiding) {
                        met = m;
                        break;
                    }
                }
                if (!met) continue;
                if (!CoversScreen(b) && !LayerOverScreen(k))
                    Add("text-covered", t.Object,
                        "under " + PathOf(q.Object) + " (" + Size(*met) + " px at " + At({met->x, met->yMax()}) + ")");
                break;
            }
        }
    }

    // Quads and texts cut by the screen's edge. Something as large as the
    // screen in an axis (a background) may pass both edges; something
    // wholly off the screen is not drawn at all.
    void Edges() {
        const Rect s = _screen;
        for (const DrawItem& item : _list.Items) {
            Rect r;
            const SceneObject* o = nullptr;
            if (item.What == DrawItem::Kind::Quad) {
                const QuadItem& q = _list.Quads[item.Index];
                if (!Visible(q)) continue;
                // Particles fly where they will; an effect is not a layout.
                if (q.Object && q.Object->GetComponent<ParticleSystem>()) continue;
                r = Drawn(q);
                o = q.Object;
            } else {
                const TextItem& t = _list.Texts[item.Index];
                if (!Visible(t)) continue;
                r = Drawn(t);
                o = t.Object;
            }
            if (Empty(Intersect(r, s))) continue;
            std::string where;
            auto past = [&](float by, const char* edge) {
                if (by > Slack && where.empty()) where = Px(by) + " px past the " + edge + " edge";
            };
            if (r.width < s.width - Slack) {
                past(s.x - r.x, "left");
                past(r.xMax() - s.xMax(), "right");
            }
            if (r.height < s.height - Slack) {
                past(s.y - r.y, "bottom");
                past(r.yMax() - s.yMax(), "top");
            }
            if (!where.empty())
                Add("cut-by-edge", o, "drawn " + where + " (" + Size(r) + " at " + At({r.x, r.yMax()}) + ")");
        }
    }

    // The entry of an object's own graphic in the pointer's order.
    static const DrawEntry* EntryOf(const DrawOrder& order, const SceneObject* o, const Camera** camera) {
        for (const DrawPass& p : order.Passes)
            for (const DrawEntry& e : p.Entries)
                if (e.Object == o && e.What == DrawEntry::Kind::Graphic) {
                    *camera = p.PassCamera;
                    return &e;
                }
        return nullptr;
    }

    // Where an entry's rectangle lands on the screen, cut by its clip.
    static Rect ScreenBounds(const DrawEntry& e, const Camera* camera) {
        const Rect r = e.LocalRect;
        Vector2 c[4];
        const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        for (int k = 0; k < 4; ++k) {
            const Vector3 w = e.World.Apply({local[k].x, local[k].y, 0});
            c[k] = e.ScreenSpace || !camera ? w.xy() : camera->WorldToScreenPoint(w).xy();
        }
        const Rect b = BoundsOf(c, 4);
        return e.HasClip ? Intersect(b, e.Clip) : b;
    }

    // Each control the pointer could press must be what the pointer hits at
    // its centre. A control under a modal is out of reach on purpose: a
    // modal lays a raycast blocker over the whole screen (its dim layer or
    // mask, a full-screen window, the loading screen) under its own panel,
    // so when one of the graphics the ray meets above the control covers
    // the entire screen, the control is behind a modal and no fault. What
    // takes the pointer from a control with no such layer between them is a
    // widget in the wrong place (or in the wrong order). A control that
    // covers the whole screen itself (a modal's mask that closes it) is
    // reached everywhere its window leaves free: its centre is not judged.
    void Controls() {
        DrawOrder order;
        CollectDrawOrder(_engine, order, true);
        for (const auto& control : _engine.FindObjectsOfType<Selectable>()) {
            if (!control->IsInteractable()) continue;
            const SceneObject* o = control->Owner();
            if (!o) continue;
            const Camera* camera = nullptr;
            const DrawEntry* own = EntryOf(order, o, &camera);
            // Its groups let the rays through: the pointer is not meant to reach it.
            if (own && !own->BlocksRaycasts) continue;
            if (own && CoversScreen(ScreenBounds(*own, camera))) continue;
            const std::optional<Vector2> centre = ScreenCentreOf(order, *o);
            if (!centre || !_screen.Contains(*centre)) continue;
            // Scrolled out of its view: not on show.
            if (own && own->HasClip && !own->Clip.Contains(*centre)) continue;
            if (own && camera && !camera->PixelRect().Contains(*centre)) continue;
            const SceneObject* hit = TopRaycastTarget(order, *centre);
            if (!hit) {
                Add("button-covered", o, "nothing at its centre " + At(*centre) + " catches the pointer");
                continue;
            }
            if (Within(hit, o) || BehindModal(order, o, *centre)) continue;
            Add("button-covered", o, "at its centre " + At(*centre) + " the pointer hits " + PathOf(hit));
        }
    }

    bool CoversScreen(Rect r) const {
        return r.x <= _screen.x + Slack && r.y <= _screen.y + Slack && r.xMax() >= _screen.xMax() - Slack &&
               r.yMax() >= _screen.yMax() - Slack;
    }

    // Whether a raycast target over the whole screen lies above `control` at
    // `point`: the targets there, front to back, as the pointer meets them.
    bool BehindModal(const DrawOrder& order, const SceneObject* control, Vector2 point) const {
        for (auto pass = order.Passes.rbegin(); pass != order.Passes.rend(); ++pass) {
            for (auto e = pass->Entries.rbegin(); e != pass->Entries.rend(); ++e) {
                if (e->What != DrawEntry::Kind::Graphic || !e->BlocksRaycasts) continue;
                if (!static_cast<const Graphic*>(e->Source)->RaycastTarget) continue;
                if (!EntryContains(*e, pass->PassCamera, point)) continue;
                if (Within(e->Object, control)) return false;
                if (CoversScreen(ScreenBounds(*e, pass->PassCamera))) return true;
            }
        }
        return false;
    }

    // Placeholder sprites carry a label drawn into their texture, centred,
    // in the default font at a share of the sprite's height, made smaller to
    // fit its room: one still wider than the sprite at the smallest size is
    // cut at its sides.
    void Labels() {
        if (!_sprites || !_measure) return;
        for (const DrawItem& item : _list.Items) {
            if (item.What != DrawItem::Kind::Quad) continue;
            const QuadItem& q = _list.Quads[item.Index];
            if (!Visible(q) || q.Texture <= SpriteCatalogue::MissingTexture || q.Texture >= _sprites->Count()) continue;
            const SpriteEntry& e = _sprites->Entry(q.Texture);
            if (e.Label.empty() || Empty(Intersect(Drawn(q), _screen))) continue;
            const int32_t height = e.Image.Height > 0 ? e.Image.Height : e.Height;
            const int32_t width = e.Image.Width > 0 ? e.Image.Width : e.Width;
            const FittedLabel fit =
                FitPlaceholderLabel(e, static_cast<float>(width), static_cast<float>(height), *_measure);
            if (fit.Width > static_cast<float>(width) + Slack)
                Add("text-overflow", q.Object,
                    "its sprite's label \"" + e.Label + "\" (" + Px(fit.Width) + " px at " + Px(fit.PixelSize) +
                        " px, its smallest size) is wider than the " + std::to_string(width) + " px sprite \"" +
                        e.Key + "\"");
        }
    }

    void Skipped() {
        for (const SkippedGraphic& g : _list.Skipped)
            Add("not-drawn", g.Object,
                g.Reason == SkippedGraphic::Why::NoCanvas ? "a graphic under no canvas" : "a graphic without a RectTransform");
    }

    const DrawList& _list;
    const Engine& _engine;
    const SpriteCatalogue* _sprites;
    const ITextMeasure* _measure;
    const Rect _screen;
    std::vector<LayoutFinding> _out;
    std::set<std::string> _seen;
    std::map<const SceneObject*, std::string> _paths;
};

}  // namespace

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.NameText();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->NameText() + "/" + path;
    return path;
}

std::vector<LayoutFinding> AuditLayout(const DrawList& list, const Engine& engine, const SpriteCatalogue* sprites,
                                       const ITextMeasure* measure) {
    return Audit(list, engine, sprites, measure).Run();
}

}  // namespace Platform::Render
