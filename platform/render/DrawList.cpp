/*
 * Turns the engine's draw order into one flat frame: passes that each own a run of items, where an
 * item points at a quad or a text in screen pixels. Build clears the list, collects the order,
 * then for each pass sets the projection before handing the entries to the Add methods, which read
 * it. Quads go through PushQuad, which drops those wholly clipped away; texts are laid out and
 * stored directly. The order, the projection and the warnings stay in the builder between calls,
 * the rest goes to the caller's list. Fingerprint folds a finished list into one number.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/environment/Logs.h"
#include "platform/engine/Particles.h"

namespace Platform::Render {

void DrawList::Clear() {
    Passes.clear();
    Items.clear();
    Quads.clear();
    Texts.clear();
    Skipped.clear();
    TextInputActive = false;
    CaretRect = Rect();
}

// Starts from the first corner rather than from zero, so a quad far from the origin does not get a
// box stretched back to it. Corners may come in any order, so a rotated or mirrored quad still
// gives a width and height of zero or more.
Rect QuadItem::Bounds() const {
    float x0 = Corners[0].x, x1 = x0, y0 = Corners[0].y, y1 = y0;
    for (const Vector2& c : Corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

namespace {

// A running 64-bit hash in the FNV-1a manner: each byte is xored in, then multiplied. The result
// depends on the order of the calls as well as on the values.
class Fnv {
public:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) _h = (_h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the bit pattern, not the number: 0.0 and -0.0 compare equal but give different
    // digests.
    void F(float v) { Bytes(&v, sizeof v); }
    // Booleans, enums and indices are all widened to eight bytes here, so the bytes fed do not
    // depend on the width of the field.
    void I(int64_t v) { Bytes(&v, sizeof v); }
    void V(Vector2 v) {
        F(v.x);
        F(v.y);
    }
    // Field by field, so that only the four values are hashed, whatever else the type's layout may
    // hold.
    void R(Rect r) {
        F(r.x);
        F(r.y);
        F(r.width);
        F(r.height);
    }
    void C(Color c) {
        F(c.r);
        F(c.g);
        F(c.b);
        F(c.a);
    }
    void S(const std::string& s) {
        // The length goes first to keep neighbouring strings apart: "ab" then "c" must not hash
        // like "a" then "bc".
        I(static_cast<int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    uint64_t Value() const { return _h; }

private:
    uint64_t _h = 1469598103934665603ull;
};

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The comparisons are strict, so boxes that only touch do not overlap: a box ending at x = 10 is
// outside a clip that starts at 10.
bool Overlaps(const Rect& box, const Rect& clip) {
    return box.xMax() > clip.x && box.x < clip.xMax() && box.yMax() > clip.y && box.y < clip.yMax();
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Where a point of an entry's own space lands on the screen.
struct Placement {
    // Both members are references: a Placement must not outlive the entry or the projection it was
    // made from.
    const DrawEntry& Entry;
    const ScreenProjection& Proj;
    Vector2 operator()(float x, float y) const {
        const Vector3 w = Entry.World.Apply({x, y, 0});
        // A screen-space entry's world position is already in pixels, so the camera's projection
        // must not be applied to it a second time.
        return Entry.ScreenSpace ? w.xy() : Proj.Apply(w);
    }
};

}  // namespace

// Samples the camera at the world origin and one unit along each axis, and keeps the differences
// as pixels per unit. If the origin lands at (960, 540) and (1, 0, 0) at (1060, 540), X is (100,
// 0), and a point at x = 2 on that axis lands at 1160. This reproduces the camera only as far as
// its conversion is affine. Without a camera the result stays the identity.
ScreenProjection ScreenProjection::Of(const Camera* cam) {
    ScreenProjection p;
    if (!cam) return p;
    p.Identity = false;
    p.Origin = cam->WorldToScreenPoint({0, 0, 0}).xy();
    p.X = cam->WorldToScreenPoint({1, 0, 0}).xy() - p.Origin;
    p.Y = cam->WorldToScreenPoint({0, 1, 0}).xy() - p.Origin;
    p.Z = cam->WorldToScreenPoint({0, 0, 1}).xy() - p.Origin;
    return p;
}

// Walks the list in stored order, so the same quads in another order give another digest. Any
// value added to the list's structures that affects the picture has to be added here too, or two
// differing frames will compare equal.
uint64_t DrawList::Fingerprint() const {
    Fnv h;
    h.I(ScreenWidth);
    h.I(ScreenHeight);
    for (const CameraPass& p : Passes) {
        h.I(p.Overlay);
        h.R(p.Viewport);
        h.I(static_cast<int64_t>(p.Clear));
        h.C(p.Background);
        h.I(p.FirstItem);
        h.I(p.ItemCount);
    }
    for (const DrawItem& i : Items) {
        h.I(static_cast<int64_t>(i.What));
        h.I(i.Index);
    }
    for (const QuadItem& q : Quads) {
        for (int k = 0; k < 4; ++k) {
            h.V(q.Corners[k]);
            h.V(q.Uv[k]);
        }
        h.C(q.Tint);
        h.I(q.Texture);
        h.I(q.HasClip);
        h.R(q.Clip);
    }
    for (const TextItem& t : Texts) {
        h.S(t.FontKey);
        h.F(t.PixelSize);
        h.F(t.LineHeight);
        h.R(t.Box);
        h.I(static_cast<int64_t>(t.Alignment));
        h.I(t.Truncated);
        h.I(t.HasClip);
        h.R(t.Clip);
        h.I(t.HasViewClip);
        h.R(t.ViewClip);
        for (const TextLineItem& l : t.Lines) {
            h.V(l.Origin);
            h.F(l.Width);
            for (const TextRun& r : l.Runs) {
                h.S(r.Text);
                h.C(r.Tint);
                h.I(r.Underline);
            }
        }
    }
    // Only the reason is hashed: the object is a pointer, and addresses change from run to run.
    for (const SkippedGraphic& g : Skipped) h.I(static_cast<int64_t>(g.Reason));
    h.I(TextInputActive);
    h.R(CaretRect);
    return h.Value();
}

// ---- fills

namespace {

// Casts a ray from c, a point in the unit square, and returns where it leaves the square. t is the
// smallest distance to a side the ray is heading for: from (0.5, 0.5) at 45 degrees both sides
// give about 0.707, which lands on (1, 1).
Vector2 BoundaryPoint(Vector2 c, float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float dx = std::cos(rad), dy = std::sin(rad);
    float t = 1e9f;
    // Directions within 1e-6 of an axis count as parallel to it, which avoids dividing by almost
    // zero. Cosine and sine are never both that small, so at least one side always replaces the
    // starting 1e9.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    // The clamp removes rounding error, so that points and their UVs never stray outside the
    // square.
    return {std::clamp(c.x + t * dx, 0.0f, 1.0f), std::clamp(c.y + t * dy, 0.0f, 1.0f)};
}

// fmod keeps the sign of its argument, hence the second step: -90 becomes 270, and 405 becomes 45.
float Wrap360(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

// Works in the unit square and stretches the result onto `local` at the end, so angles are those
// of the square: 45 degrees from a corner follows the rectangle's diagonal whatever its
// proportions. Vertices are appended and the vectors are not cleared.
void FillGeometry(Rect local, FillMethod method, int32_t origin, bool clockwise, float amount,
                  std::vector<Vector2>& corners, std::vector<Vector2>& uvs) {
    // NaN has to be caught first, since clamp would let it through. It counts as empty, and an
    // empty fill emits nothing.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // (u, v) over the rectangle, v up; the texture's v runs down.
    auto emit = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        for (Vector2 p : {a, b, c, d}) {
            corners.push_back({local.x + p.x * local.width, local.y + p.y * local.height});
            uvs.push_back({p.x, 1 - p.y});
        }
    };
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        float lo = 0, hi = amount;
        // Origin 1 fills from the far end, right or top: an amount of 0.25 covers 0.75 to 1. Any
        // other origin fills from the near end.
        if (origin == 1) {
            lo = 1 - amount;
            hi = 1;
        }
        if (method == FillMethod::Horizontal) emit({lo, 0}, {lo, 1}, {hi, 1}, {hi, 0});
        else emit({0, lo}, {0, hi}, {1, hi}, {1, lo});
        return;
    }
    Vector2 centre;
    float sweep, start;
    const int32_t o = std::clamp(origin, 0, 3);
    if (method == FillMethod::Radial90) {
        // Each origin names the pivot corner. The start angle is the edge from which the sweep
        // stays inside the square: at corner (0, 0) a clockwise sweep runs from 90 down to 0, a
        // counter-clockwise one from 0 up to 90.
        static const Vector2 at[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float cw[4] = {90, 0, 270, 180}, ccw[4] = {0, 270, 180, 90};
        centre = at[o];
        sweep = 90;
        start = clockwise ? cw[o] : ccw[o];
    } else if (method == FillMethod::Radial180) {
        // The pivot is the middle of a side, and the half turn starts along that side: from the
        // bottom middle, clockwise starts at 180, pointing left, and passes over the top.
        static const Vector2 at[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float cw[4] = {180, 90, 0, 270}, ccw[4] = {0, 270, 180, 90};
        centre = at[o];
        sweep = 180;
        start = clockwise ? cw[o] : ccw[o];
    } else {
        // Here the origin only picks the starting direction, bottom, right, top or left; turning
        // the other way needs no second table because the circle is whole.
        static const float dir[4] = {270, 0, 90, 180};
        centre = {0.5f, 0.5f};
        sweep = 360;
        start = dir[o];
    }
    const float span = sweep * amount;
    auto angleAt = [&](float s) { return clockwise ? start - s : start + s; };
    // The points are the rim of the filled part, keyed by degrees swept from the start. The rim is
    // straight between square corners, so the two ends and the corners passed on the way describe
    // it exactly.
    std::vector<std::pair<float, Vector2>> points{{0.0f, BoundaryPoint(centre, angleAt(0))}};
    static const Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 q : square) {
        // A pivot lying on a corner has no direction to itself and would otherwise turn up as a
        // point of the rim.
        if (q == centre) continue;
        const float alpha = std::atan2(q.y - centre.y, q.x - centre.x) * 180.0f / 3.14159265358979f;
        const float s = Wrap360(clockwise ? start - alpha : alpha - start);
        // Corners that coincide with either end are dropped, as the end is already in the list.
        // Radial90 from (0, 0), clockwise at 0.5, spans 45 degrees: (1, 1) lies at 45 exactly and
        // comes in only as the end point.
        if (s > 1e-4f && s < span - 1e-4f) points.push_back({s, q});
    }
    points.push_back({span, BoundaryPoint(centre, angleAt(span))});
    // Only the corners are sorted; the first and last elements stay in place as the ends of the
    // sweep.
    std::sort(points.begin() + 1, points.end() - 1, [](const auto& a, const auto& b) { return a.first < b.first; });
    // A fan about the centre, two triangles a quad.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const Vector2 b = points[i].second, c = points[i + 1].second;
        // An odd wedge left over repeats its last point, which makes the quad's second triangle
        // empty. A half Radial360 has the rim (0.5, 0), (0, 0), (0, 1), (0.5, 1) when clockwise
        // from the bottom: three wedges, so two quads, the second one padded.
        const Vector2 d = i + 2 < points.size() ? points[i + 2].second : c;
        emit(centre, b, c, d);
    }
}

// ---- the builder

void DrawListBuilder::PushQuad(QuadItem q, DrawList& out) {
    if (q.HasClip && !Overlaps(q.Bounds(), q.Clip)) return;  // wholly outside its scroll view
    out.Items.push_back({DrawItem::Kind::Quad, static_cast<uint32_t>(out.Quads.size())});
    out.Quads.push_back(q);
}

void DrawListBuilder::Build(const Engine& engine, const TextEditState* editing, DrawList& out) {
    out.Clear();
    out.ScreenWidth = engine.Screen().Width;
    out.ScreenHeight = engine.Screen().Height;
    CollectDrawOrder(engine, _order);
    for (const SceneObject* o : _order.Uncanvassed) out.Skipped.push_back({SkippedGraphic::Why::NoCanvas, o});
    // One budget for the whole frame: systems drawn early use it up, and later ones, in later
    // passes too, get what is left.
    int32_t particleBudget = MaxParticlesDrawn;
    for (const DrawPass& pass : _order.Passes) {
        CameraPass cp;
        const Camera* cam = pass.PassCamera;
        cp.Overlay = cam == nullptr;
        cp.Viewport = cam ? cam->PixelRect()
                          : Rect(0, 0, static_cast<float>(out.ScreenWidth), static_cast<float>(out.ScreenHeight));
        cp.Clear = cam ? cam->ClearFlags : CameraClearFlags::Nothing;
        cp.Background = cam ? cam->BackgroundColor : Color::Clear();
        cp.FirstItem = static_cast<uint32_t>(out.Items.size());
        // AddSprite, AddParticles, AddImage and AddText all read this member, so it must be set
        // before the pass's first entry.
        _projection = ScreenProjection::Of(cam);
        for (const DrawEntry& e : pass.Entries) {
            switch (e.What) {
                case DrawEntry::Kind::Sprite: AddSprite(e, cam, out); break;
                case DrawEntry::Kind::Particles: AddParticles(e, cam, out, particleBudget); break;
                case DrawEntry::Kind::Graphic:
                    // A graphic that is neither an Image nor a Text adds nothing to the list.
                    if (dynamic_cast<const Image*>(e.Source)) AddImage(e, cam, out);
                    else if (dynamic_cast<const Text*>(e.Source)) AddText(engine, e, cam, editing, out);
                    break;
            }
        }
        // Counted from what was really added, since an entry can give no item, one or several.
        // With 5 items before the pass and 8 after it, the pass holds 3 starting at 5.
        cp.ItemCount = static_cast<uint32_t>(out.Items.size()) - cp.FirstItem;
        out.Passes.push_back(cp);
    }
}

void DrawListBuilder::AddSprite(const DrawEntry& e, const Camera*, DrawList& out) {
    const auto* r = static_cast<const SpriteRenderer*>(e.Source);
    const Sprite& s = *r->SpriteAsset;
    // A size of zero or less cannot be divided by; 100 pixels per unit stands in.
    const float ppu = s.PixelsPerUnit > 0 ? s.PixelsPerUnit : 100.0f;
    const float w = s.TextureRect.width / ppu, h = s.TextureRect.height / ppu;
    // Puts the pivot at the entry's local origin. A 200 by 100 sprite at 100 pixels per unit is 2
    // by 1 units; with its pivot at (0.5, 0.5) it starts at (-1, -0.5).
    const float x0 = -s.Pivot.x * w, y0 = -s.Pivot.y * h;
    const Placement at{e, _projection};
    QuadItem q;
    q.Corners[0] = at(x0, y0);
    q.Corners[1] = at(x0, y0 + h);
    q.Corners[2] = at(x0 + w, y0 + h);
    q.Corners[3] = at(x0 + w, y0);
    // A flip swaps UVs and leaves the corners alone, so the sprite is mirrored within its own
    // rectangle and does not move, even when its pivot is off centre.
    const float u0 = r->FlipX ? 1.0f : 0.0f, u1 = 1 - u0;
    const float vTop = r->FlipY ? 1.0f : 0.0f, vBottom = 1 - vTop;
    q.Uv[0] = {u0, vBottom};
    q.Uv[1] = {u0, vTop};
    q.Uv[2] = {u1, vTop};
    q.Uv[3] = {u1, vBottom};
    Color tint = Times(r->SpriteColor, r->MaterialColor);
    if (r->SharedMaterial) tint = Times(tint, r->SharedMaterial->MaterialColor);
    q.Texture = _sprites.TextureOf(s.Key);
    if (q.Texture == SpriteCatalogue::MissingTexture) tint = Color(1, 1, 1, tint.a);  // plainly magenta
    q.Tint = tint;
    q.Object = e.Object;
    PushQuad(q, out);
}

// Each position is worked out from the birth time, speed and direction, so nothing is carried from
// frame to frame. Only the position of the entry's world transform is used: its rotation and scale
// affect neither the paths nor the quads.
void DrawListBuilder::AddParticles(const DrawEntry& e, const Camera*, DrawList& out, int32_t& budget) {
    const auto* ps = static_cast<const ParticleSystem*>(e.Source);
    const Vector3 origin = e.World.Apply({0, 0, 0});
    const float half = ps->StartSize * 0.5f;
    const int32_t texture = ps->SpriteAsset ? _sprites.TextureOf(ps->SpriteAsset->Key) : -1;
    // Keeps the fade below from dividing by zero.
    const float life = ps->StartLifetime > 0 ? ps->StartLifetime : 1.0f;
    for (const Particle& p : ps->Particles()) {
        if (budget <= 0) return;
        --budget;
        const auto age = static_cast<float>(ps->Clock() - p.Birth);
        const Vector3 c(origin.x + p.Direction.x * p.Speed * age, origin.y + p.Direction.y * p.Speed * age, origin.z);
        QuadItem q;
        const Vector3 w[4] = {{c.x - half, c.y - half, c.z}, {c.x - half, c.y + half, c.z}, {c.x + half, c.y + half, c.z},
                              {c.x + half, c.y - half, c.z}};
        for (int k = 0; k < 4; ++k) q.Corners[k] = _projection.Apply(w[k]);
        q.Uv[0] = {0, 1};
        q.Uv[1] = {0, 0};
        q.Uv[2] = {1, 0};
        q.Uv[3] = {1, 1};
        q.Tint = ps->StartColor;
        // Fades evenly over the lifetime: at age 0.5 of 2 the alpha is multiplied by 0.75. A
        // particle past its lifetime stays at 0, and it still costs one unit of the budget.
        q.Tint.a *= std::clamp(1.0f - age / life, 0.0f, 1.0f);
        q.Texture = texture;
        q.Object = e.Object;
        PushQuad(q, out);
    }
}

void DrawListBuilder::WarnUnplaced(const DrawEntry& e) {
    // Without a rectangle a graphic has no size or place to be drawn at: say
    // so once per object name (copies of one template share it) rather than
    // leave it out in silence.
    const std::string& name = e.Object->NameText();
    if (std::find(_warnedUnplaced.begin(), _warnedUnplaced.end(), name) != _warnedUnplaced.end()) return;
    _warnedUnplaced.push_back(name);
    const char* kind = dynamic_cast<const Text*>(e.Source) ? "Text" : "Image";
    std::string message = std::string(kind) + " of \"" + e.Object->NameText() + "\" has no RectTransform: not drawn.";
    Tessil::Logs::LogWarning(Tessil::LogMessage(message));
    // The move comes last because the log line above still needs the text.
    _warnings.push_back(std::move(message));
}

void DrawListBuilder::AddImage(const DrawEntry& e, const Camera*, DrawList& out) {
    const auto* img = static_cast<const Image*>(e.Source);
    if (!e.HasRect) {
        WarnUnplaced(e);
        out.Skipped.push_back({SkippedGraphic::Why::NoRect, e.Object});
        return;
    }
    Rect r = e.LocalRect;
    const Sprite* s = img->SpriteAsset.get();
    // The pivot is needed only to keep the aspect, so rt also serves as the flag for that: null
    // means the rectangle is used as it is.
    const auto rt = img->PreserveAspect ? e.Object->GetComponent<RectTransform>() : nullptr;
    if (rt && s && s->TextureRect.width > 0 && s->TextureRect.height > 0 && r.width > 0 && r.height > 0) {
        // The largest rectangle of the sprite's shape inside, kept at the pivot.
        const float aspect = s->TextureRect.width / s->TextureRect.height;
        // Compares shapes to find which side has room to spare. A square sprite in a 200 by 100
        // rectangle gives 2 > 1, so the width becomes 100 and a pivot of 0.5 moves x by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rt->Pivot.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rt->Pivot.y;
            r.height = h;
        }
    }
    QuadItem q;
    q.Tint = img->GraphicColor;
    q.Tint.a *= e.Alpha;
    q.Texture = s ? _sprites.TextureOf(s->Key) : -1;
    if (q.Texture == SpriteCatalogue::MissingTexture) q.Tint = Color(1, 1, 1, q.Tint.a);
    if (img->SharedMaterial) q.Tint = Times(q.Tint, img->SharedMaterial->MaterialColor);
    q.HasClip = e.HasClip;
    q.Clip = e.Clip;
    q.Object = e.Object;
    const Placement at{e, _projection};
    if (img->Type != ImageType::Filled) {
        // Sliced and tiled images are drawn whole.
        q.Corners[0] = at(r.x, r.y);
        q.Corners[1] = at(r.x, r.yMax());
        q.Corners[2] = at(r.xMax(), r.yMax());
        q.Corners[3] = at(r.xMax(), r.y);
        q.Uv[0] = {0, 1};
        q.Uv[1] = {0, 0};
        q.Uv[2] = {1, 0};
        q.Uv[3] = {1, 1};
        PushQuad(q, out);
        return;
    }
    std::vector<Vector2> corners, uvs;
    FillGeometry(r, img->Fill, img->FillOrigin, img->FillClockwise, img->FillAmount(), corners, uvs);
    // One quad is reused for all pieces: tint, texture and clip stay as set above, and only
    // corners and UVs change. Each piece is clipped on its own, and an empty fill pushes none.
    for (size_t i = 0; i + 3 < corners.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            q.Corners[k] = at(corners[i + k].x, corners[i + k].y);
            q.Uv[k] = uvs[i + k];
        }
        PushQuad(q, out);
    }
}

void DrawListBuilder::AddText(const Engine& engine, const DrawEntry& e, const Camera*, const TextEditState* editing,
                              DrawList& out) {
    const auto* t = static_cast<const Text*>(e.Source);
    if (!e.HasRect) {
        WarnUnplaced(e);
        out.Skipped.push_back({SkippedGraphic::Why::NoRect, e.Object});
        return;
    }
    std::shared_ptr<InputField> field;
    if (editing) {
        field = editing->Focused.Lock();
        // Only the text that the focused field writes into is drawn as an edit; all others take
        // the plain path.
        if (field && field->TextComponent.Lock().get() != t) field.reset();
    }
    Color base = t->GraphicColor;
    base.a *= e.Alpha;
    std::vector<TextRun> runs;
    int32_t caretIndex = 0;
    if (field) {
        // The field's own text, never its content in clear: a password shows
        // masked, its composition too.
        const std::string shown = field->DisplayedText();
        const bool masked = field->Type == ContentType::Password || field->Type == ContentType::Pin;
        const std::string composing =
            masked ? std::string(static_cast<size_t>(CountCodePoints(editing->Composition)), field->AsteriskChar)
                   : editing->Composition;
        // The stored caret may lie beyond a text that has since become shorter. Carets count code
        // points, so it is turned into a byte offset before cutting.
        const int32_t caret = std::clamp(editing->Caret, 0, CountCodePoints(shown));
        const size_t cut = OffsetOfCodePoint(shown, caret);
        if (cut > 0) runs.push_back({shown.substr(0, cut), base, false});
        if (!composing.empty()) runs.push_back({composing, base, true});
        if (cut < shown.size()) runs.push_back({shown.substr(cut), base, false});
        // The composition is shown at the caret, and the caret moves within it: "hello" with the
        // caret at 2, composing "xy" with its cursor at 1, is drawn as "he", "xy", "llo" with the
        // caret at 3.
        caretIndex = caret + std::clamp(editing->CompositionCursor, 0, CountCodePoints(composing));
    } else {
        std::string_view content = t->Content;
        // Only a text that is not being edited may stop here; an empty field goes on, since its
        // caret still needs a place.
        if (content.empty()) return;
        // A cheap first test on bytes. UTF-8 never takes fewer bytes than UTF-16 takes units, so a
        // shorter text cannot be over the limit, while a longer one may still fit: 6000 three-byte
        // characters are 18000 bytes but 6000 units.
        if (content.size() > static_cast<size_t>(MaxTextUnits)) {
            const std::string_view cut = CutToUtf16Units(content, MaxTextUnits);
            if (cut.size() < content.size()) {
                if (std::find(_warnedTexts.begin(), _warnedTexts.end(), t) == _warnedTexts.end()) {
                    _warnedTexts.push_back(t);
                    std::string message = "Text of \"" + e.Object->NameText() + "\" longer than 16384 units: drawn cut.";
                    Tessil::Logs::LogWarning(Tessil::LogMessage(message));
                    _warnings.push_back(std::move(message));
                }
                content = cut;
            }
        }
        // base already has both alphas multiplied in, so the loop leaves runs of that colour
        // alone; fading them again would count the alphas twice.
        runs = ParseColorRuns(content, base, t->RichText);
        // A tag gives the colour; the text's own alpha and its groups' still
        // fade it, as they fade the rest of the text.
        for (TextRun& r : runs)
            if (!(r.Tint == base)) r.Tint.a *= t->GraphicColor.a * e.Alpha;
    }
    const Placement at{e, _projection};
    const Rect r = e.LocalRect;
    const Vector2 c[4] = {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
    const float scaleX = r.width != 0 ? Length(c[3] - c[0]) / r.width : Length(at(1, 0) - at(0, 0));
    // Length on screen over length in local units, which also holds for a rotated rectangle: 50
    // units covering 100 pixels turn a font size of 14 into 28 pixels. With no height to compare,
    // one local unit is measured instead.
    const float scaleY = r.height != 0 ? Length(c[1] - c[0]) / r.height : Length(at(0, 1) - at(0, 0));
    TextItem item;
    item.FontKey = t->FontKey;
    item.PixelSize = static_cast<float>(t->FontSize) * scaleY;
    item.Alignment = t->Alignment;
    // The box is upright even when the rectangle is turned: it then grows to enclose all four
    // corners, and the lines are laid out level inside it.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    item.Box = Rect(x0, y0, x1 - x0, y1 - y0);
    (void)scaleX;
    // Clipped to its own rectangle, and to the scroll view above it.
    item.HasClip = true;
    item.Clip = item.Box;
    if (e.HasClip) {
        item.HasViewClip = true;
        item.ViewClip = e.Clip;
        const float cx0 = std::max(item.Clip.x, e.Clip.x), cy0 = std::max(item.Clip.y, e.Clip.y);
        const float cx1 = std::min(item.Clip.xMax(), e.Clip.xMax()), cy1 = std::min(item.Clip.yMax(), e.Clip.yMax());
        // Where the two do not meet, the difference is negative and is raised to zero: a box
        // ending at 100 and a view starting at 120 give an empty clip.
        item.Clip = Rect(cx0, cy0, std::max(0.0f, cx1 - cx0), std::max(0.0f, cy1 - cy0));
    }
    item.Object = e.Object;
    const TextLayoutResult laid =
        LayoutText(runs, _measure, t->FontKey, item.PixelSize, item.Box.width, item.Box.height, t->Alignment);
    item.LineHeight = laid.LineHeight;
    item.Truncated = laid.Truncated;
    for (const LaidOutLine& line : laid.Lines) {
        // The layout measures Top downwards from the top of the box while the screen's y runs up,
        // hence the subtraction.
        item.Lines.push_back({Vector2(item.Box.x + line.X, item.Box.yMax() - line.Top), line.Width, line.Runs});
    }
    if (field) {
        // The caret: after the code point it follows, on its line.
        for (const LaidOutLine& line : laid.Lines) {
            // Stops holds one caret position more than the line has code points: 4 stops from code
            // point 5 serve carets 5 to 8. A caret that fits both the end of one line and the
            // start of the next takes the earlier line.
            const int32_t last = line.FirstCodePoint + static_cast<int32_t>(line.Stops.size()) - 1;
            if (caretIndex < line.FirstCodePoint || caretIndex > last) continue;
            const float x = item.Box.x + line.X + line.Stops[static_cast<size_t>(caretIndex - line.FirstCodePoint)];
            const float top = item.Box.yMax() - line.Top;
            // top is the line's upper edge, so the rectangle starts one line height below it. The
            // caret is a sixteenth of the font size wide, and at least one pixel.
            out.CaretRect = Rect(x, top - laid.LineHeight, std::max(1.0f, item.PixelSize / 16.0f), laid.LineHeight);
            break;
        }
        out.TextInputActive = true;
    }
    // Pushed before the caret's quad, so that the caret is drawn over the text.
    out.Items.push_back({DrawItem::Kind::Text, static_cast<uint32_t>(out.Texts.size())});
    out.Texts.push_back(std::move(item));
    if (field) {
        const double since = engine.UnscaledTimeExact() - editing->BlinkStart;
        // Even half periods show the caret: 0.7 s after the last edit is half period 1, hidden,
        // and 1.2 s is half period 2, shown. Every edit restarts the count, which keeps the caret
        // visible while typing.
        const bool shown = static_cast<int64_t>(std::floor(std::max(0.0, since) / CaretBlinkHalfPeriod)) % 2 == 0;
        if (shown) {
            const Rect k = out.CaretRect;
            QuadItem q;
            q.Corners[0] = {k.x, k.y};
            q.Corners[1] = {k.x, k.yMax()};
            q.Corners[2] = {k.xMax(), k.yMax()};
            q.Corners[3] = {k.xMax(), k.y};
            q.Tint = base;
            // The caret is clipped to the scroll view alone, not to the text's box as the lines
            // are.
            q.HasClip = e.HasClip;
            q.Clip = e.Clip;
            q.Object = e.Object;
            PushQuad(q, out);
        }
    }
}

}  // namespace Platform::Render
