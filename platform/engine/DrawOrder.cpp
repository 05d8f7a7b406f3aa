/*
 * Flattens the scene tree into drawing passes, back to front, and answers pointer queries from the
 * same passes. CollectDrawOrder has a Collector walk the active objects, gathering sortable units
 * and cameras; it then sorts the units into one pass per camera and adds a last pass for overlay
 * canvases. TopRaycastTarget reads the passes backwards, so what is drawn last is hit first, and
 * ScreenCentreOf looks up an object's entry. Entries hold raw pointers to objects and components,
 * so the passes are usable only while those live. The unit and camera lists are per-thread scratch
 * memory.
 */
#include "platform/engine/DrawOrder.h"

#include <algorithm>
#include <tuple>

#include "framework/core/environment/Logs.h"
#include "platform/engine/Particles.h"

namespace Platform {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

// A list without "Default" gets it at the back, so the fallback in Value finds it. {"Back",
// "Front"} becomes {"Default", "Back", "Front"}, with the values 0, 1 and 2.
void SortingLayers::Set(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    LayerNames() = std::move(backToFront);
}

// A layer's value is its position in the list, lower being farther back. An unknown name ranks as
// "Default", which need not be 0: in {"Back", "Default", "Front"} it gives 1.
int32_t SortingLayers::Value(const std::string& name) {
    const auto& names = LayerNames();
    if (names.size() == 1) return 0;  // only "Default"
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int32_t>(it - names.begin());
}

void SortingLayers::ResetForTests() { LayerNames() = {"Default"}; }

// Multiplies this matrix, the parent's, by the child's local placement. Only three rows are
// stored, the fourth being 0 0 0 1 by implication, which is why the parent's own position is added
// in the last column alone. A parent scaled by 2 at x 10 puts a child at x 3 at 2 * 3 + 10 = 16.
WorldMatrix WorldMatrix::Then(Vector3 position, Quaternion rotation, Vector3 scale) const {
    // The child's columns: its rotated axes scaled, then its position. Most
    // objects are not turned: their axes need no rotation.
    const bool turned = !(rotation == Quaternion::Identity());
    const Vector3 cols[4] = {turned ? rotation * Vector3(scale.x, 0, 0) : Vector3(scale.x, 0, 0),
                             turned ? rotation * Vector3(0, scale.y, 0) : Vector3(0, scale.y, 0),
                             turned ? rotation * Vector3(0, 0, scale.z) : Vector3(0, 0, scale.z), position};
    WorldMatrix out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const Vector3& v = cols[c];
            out.m[r][c] = m[r][0] * v.x + m[r][1] * v.y + m[r][2] * v.z + (c == 3 ? m[r][3] : 0.0f);
        }
    }
    return out;
}

void DrawOrder::Clear() {
    for (auto& p : Passes) p.Entries.clear();
    Passes.clear();
    Uncanvassed.clear();
}

namespace {
// The next pass of `out`, reusing the memory of the last frame's.
DrawPass& NextPass(std::vector<DrawPass>& passes, size_t& used, const Camera* cam) {
    // The returned reference holds only until the next call, since growing the vector may move the
    // passes.
    if (used == passes.size()) passes.emplace_back();
    DrawPass& p = passes[used++];
    p.PassCamera = cam;
    p.Entries.clear();
    return p;
}
}  // namespace

namespace {

enum class UnitKind : uint8_t { Sprite, Particles, CanvasUnit };

// What gets sorted as one piece. A canvas carries all its graphics along and they keep their walk
// order inside it; a renderer is a unit by itself. Entries stays empty for a renderer, and Single
// is unused for a canvas.
struct Unit {
    UnitKind Kind = UnitKind::Sprite;
    const Canvas* UnitCanvas = nullptr;  // the canvas that sorts this unit
    const Canvas* Root = nullptr;         // its root canvas (for the render mode)
    int32_t LayerValue = 0;
    int32_t Order = 0;
    int32_t ObjectLayer = 0;
    int64_t Hierarchy = 0;
    Vector3 Position;
    DrawEntry Single;                // a renderer's one entry
    std::vector<DrawEntry> Entries;  // a canvas's graphics
};

// What an object hands down to its children. Visit takes it by value, so a change made for one
// object reaches its descendants but not its siblings.
struct WalkState {
    WorldMatrix World;
    float Alpha = 1;
    bool Blocks = true;
    bool HasClip = false;
    Rect Clip;
    // Negative while no canvas has been met. An index and not a pointer, because the unit list
    // moves as it grows.
    int32_t CanvasUnit = -1;  // index into the units
    const Canvas* Root = nullptr;
    Rect ParentRect;  // of the parent's RectTransform, or empty
    bool HasRect = false;
    Rect Own;  // this object's rectangle
};

// What a component class is to the walk, worked out once per class.
enum KindBits : uint16_t {
    IsCanvas = 1, IsGroup = 2, IsGraphic = 4, IsCamera = 8, IsSprite = 16, IsParticles = 32, IsScroll = 64, IsRect = 128,
};

// The tests are not exclusive, so a class may collect several bits; callers must mask for the bit
// they want and not compare the whole value.
uint16_t KindOf(const Component& c) {
    thread_local std::vector<std::pair<const Tessil::RuntimeClass*, uint16_t>> known;
    const Tessil::RuntimeClass* cls = &c.GetClass();
    for (const auto& [k, bits] : known)
        if (k == cls) return bits;
    uint16_t bits = 0;
    if (dynamic_cast<const Canvas*>(&c)) bits |= IsCanvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) bits |= IsGroup;
    if (dynamic_cast<const Graphic*>(&c)) bits |= IsGraphic;
    if (dynamic_cast<const Camera*>(&c)) bits |= IsCamera;
    if (dynamic_cast<const SpriteRenderer*>(&c)) bits |= IsSprite;
    if (dynamic_cast<const ParticleSystem*>(&c)) bits |= IsParticles;
    if (dynamic_cast<const ScrollRect*>(&c)) bits |= IsScroll;
    if (dynamic_cast<const RectTransform*>(&c)) bits |= IsRect;
    // A class that declares no descriptor of its own shares its base's:
    // such classes are not cached, they are told apart case by case.
    if (cls != &Component::StaticClass()) known.emplace_back(cls, bits);
    return bits;
}

// Rectangles that do not meet give an empty one, never a negative size: spans 0 to 10 and 20 to 30
// give x0 20 and x1 10, so the width is clamped to 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around the points, ignoring z; n must be at least 1. A turned rectangle
// therefore yields a box larger than itself.
Rect Bounds(const Vector3* p, int n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Unit>& ScratchUnits() {
    thread_local std::vector<Unit> units;
    return units;
}

std::vector<std::pair<const Camera*, int64_t>>& ScratchCameras() {
    thread_local std::vector<std::pair<const Camera*, int64_t>> cameras;
    return cameras;
}

// A graphic with no canvas above it has nowhere to be drawn nor hit: said
// once per object name (copies of one template share it), never left out in
// silence.
void WarnOutsideCanvas(const SceneObject& o) {
    thread_local std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), o.NameText()) != warned.end()) return;
    warned.push_back(o.NameText());
    Tessil::Logs::LogWarning(
        Tessil::LogMessage("Graphic of \"" + o.NameText() + "\" is under no canvas: not drawn."));
}

class Collector {
public:
    // The lists live on between frames (one walk at a time per thread), so a
    // frame reuses the last one's memory.
    Collector(bool graphicsOnly, std::vector<const SceneObject*>& uncanvassed)
        : Units(ScratchUnits()), Cameras(ScratchCameras()), _uncanvassed(uncanvassed), _graphicsOnly(graphicsOnly) {
        Units.clear();
        Cameras.clear();
    }

    // Visits an object before its children, building up the state in a fixed order: matrix,
    // rectangle, groups, canvas, then the entries that copy this state, and the scroll clip last.
    // An inactive object ends the walk of its whole subtree.
    void Visit(const SceneObject& o, WalkState s) {
        if (!o.ActiveInHierarchy()) return;
        s.World = s.World.Then(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
        // The walk number breaks ties in sorting, so of two otherwise equal units the one met
        // later is drawn on top.
        const int64_t index = ++_hierarchy;
        const auto& components = o.Components();
        // One buffer serves the whole recursion: visiting a child overwrites it, so nothing here
        // may read it once the children are being visited.
        _kinds.clear();
        uint16_t all = 0;
        for (const auto& c : components) {
            // A dead component still takes a slot, with no bits, to keep the indices in step with
            // the component list.
            const uint16_t k = c->IsAlive() ? KindOf(*c) : 0;
            _kinds.push_back(k);
            all |= k;
        }
        // The rectangle, as RectTransform::GetRect has it.
        s.HasRect = false;
        if (all & IsRect) {
            for (size_t i = 0; i < components.size(); ++i) {
                if (!(_kinds[i] & IsRect)) continue;
                const auto* rt = static_cast<const RectTransform*>(components[i].get());
                const Rect p = s.ParentRect;
                // The anchors take a share of the parent's size and SizeDelta is added. A parent
                // 800 wide with anchors 0 and 1 and a SizeDelta of -20 gives 780; a pivot of 0.5
                // then starts the rectangle at -390, so the pivot lies at the local origin.
                const float w = p.width * (rt->AnchorMax.x - rt->AnchorMin.x) + rt->SizeDelta.x;
                const float h = p.height * (rt->AnchorMax.y - rt->AnchorMin.y) + rt->SizeDelta.y;
                s.Own = {-rt->Pivot.x * w, -rt->Pivot.y * h, w, h};
                s.HasRect = true;
                break;
            }
        }
        // Canvas groups first: they weigh on this object's own graphics too.
        if (all & IsGroup) {
            float alpha = 1;
            bool ignoreParents = false;
            bool blocks = true, blocksDecided = false;
            for (size_t i = 0; i < components.size(); ++i) {
                if (!(_kinds[i] & IsGroup)) continue;
                const auto* g = static_cast<const CanvasGroup*>(components[i].get());
                if (!g->Enabled()) continue;
                alpha *= g->Alpha;
                // One enabled group that does not block is enough to let raycasts through; later
                // groups on the object cannot turn blocking back on.
                if (!blocksDecided && !g->BlocksRaycasts) {
                    blocks = false;
                    blocksDecided = true;
                }
                // Groups after this one on the same object are skipped too, along with the
                // inherited values.
                if (g->IgnoreParentGroups) {
                    ignoreParents = true;
                    break;
                }
            }
            // An own alpha of 0.5 under an inherited 0.5 gives 0.25, or stays 0.5 when the parents
            // are ignored.
            s.Alpha = ignoreParents ? alpha : s.Alpha * alpha;
            if (!blocksDecided) blocks = ignoreParents ? true : s.Blocks;
            s.Blocks = blocks;
        }
        if (all & IsCanvas) {
            for (size_t i = 0; i < components.size(); ++i) {
                if (!(_kinds[i] & IsCanvas) || !components[i]->IsActiveAndEnabled()) continue;
                const auto* canvas = static_cast<const Canvas*>(components[i].get());
                // The outermost canvas starts a unit, and so does a nested one that overrides
                // sorting. Any other nested canvas adds its graphics to the unit above it. Root
                // stays the outermost canvas either way, as it decides the render mode.
                if (s.CanvasUnit < 0 || canvas->OverrideSorting) {
                    if (!s.Root) s.Root = canvas;
                    Unit u;
                    u.Kind = UnitKind::CanvasUnit;
                    u.UnitCanvas = canvas;
                    u.Root = s.Root;
                    u.LayerValue = SortingLayers::Value(canvas->SortingLayerName);
                    u.Order = canvas->SortingOrder;
                    u.ObjectLayer = o.Layer();
                    u.Hierarchy = index;
                    u.Position = {s.World.m[0][3], s.World.m[1][3], s.World.m[2][3]};
                    s.CanvasUnit = static_cast<int32_t>(Units.size());
                    Units.push_back(std::move(u));
                }
                // Only the first active canvas on an object counts.
                break;
            }
        }
        for (size_t i = 0; i < components.size(); ++i) {
            const uint16_t k = _kinds[i];
            if (!(k & (IsGraphic | IsCamera | IsSprite | IsParticles))) continue;
            const Component* comp = components[i].get();
            if (!comp->IsActiveAndEnabled()) continue;
            if (k & IsGraphic) {
                // The entry copies the state as it stands now, before this object's own scroll
                // view narrows the clip below.
                if (s.CanvasUnit >= 0) Fill(Units[static_cast<size_t>(s.CanvasUnit)].Entries.emplace_back(), DrawEntry::Kind::Graphic, o, *comp, s);
                else {
                    WarnOutsideCanvas(o);
                    _uncanvassed.push_back(&o);
                }
            } else if (k & IsCamera) {
                // Cameras are gathered even when only graphics are wanted, since each one gets a
                // pass.
                Cameras.push_back({static_cast<const Camera*>(comp), index});
            } else if (_graphicsOnly) {
                continue;
            } else if (k & IsSprite) {
                const auto* r = static_cast<const SpriteRenderer*>(comp);
                if (!r->SpriteAsset) continue;
                AddRendererUnit(UnitKind::Sprite, DrawEntry::Kind::Sprite, o, *r, r->SortingLayerName, r->SortingOrder, index, s);
            } else {
                const auto* p = static_cast<const ParticleSystem*>(comp);
                AddRendererUnit(UnitKind::Particles, DrawEntry::Kind::Particles, o, *p, p->SortingLayerName, p->SortingOrder, index, s);
            }
        }
        // A scroll view shows its content through its own rectangle.
        if ((all & IsScroll) && s.CanvasUnit >= 0 && s.HasRect) {
            for (size_t i = 0; i < components.size(); ++i) {
                if (!(_kinds[i] & IsScroll) || !components[i]->Enabled()) continue;
                const Rect r = s.Own;
                const Vector3 corners[4] = {s.World.Apply({r.x, r.y, 0}), s.World.Apply({r.x, r.yMax(), 0}),
                                            s.World.Apply({r.xMax(), r.yMax(), 0}), s.World.Apply({r.xMax(), r.y, 0})};
                const Rect b = Bounds(corners, 4);
                s.Clip = s.HasClip ? Intersect(s.Clip, b) : b;
                s.HasClip = true;
                break;
            }
        }
        // Under an object without a rectangle the anchors have nothing to take a share of, and the
        // child's size comes from SizeDelta alone.
        s.ParentRect = s.HasRect ? s.Own : Rect();
        for (const auto& child : o.Children()) Visit(*child, s);
    }

    std::vector<Unit>& Units;
    std::vector<std::pair<const Camera*, int64_t>>& Cameras;

private:
    static void Fill(DrawEntry& e, DrawEntry::Kind kind, const SceneObject& o, const Component& c, const WalkState& s) {
        e.What = kind;
        e.Object = &o;
        e.Source = &c;
        e.RootCanvas = s.Root;
        e.World = s.World;
        e.Alpha = s.Alpha;
        e.BlocksRaycasts = s.Blocks;
        e.ScreenSpace = false;
        e.HasClip = s.HasClip;
        e.Clip = s.Clip;
        e.HasRect = s.HasRect;
        // Own may still hold an ancestor's rectangle when HasRect is false, so readers must test
        // HasRect first.
        e.LocalRect = s.Own;
    }

    // A renderer below a canvas does not join that canvas's unit: it sorts by its own layer and
    // order, and its depth comes from its own position.
    void AddRendererUnit(UnitKind unitKind, DrawEntry::Kind kind, const SceneObject& o, const Component& c,
                         const std::string& layer, int32_t order, int64_t index, const WalkState& s) {
        Unit& u = Units.emplace_back();
        u.Kind = unitKind;
        u.LayerValue = SortingLayers::Value(layer);
        u.Order = order;
        u.ObjectLayer = o.Layer();
        u.Hierarchy = index;
        u.Position = {s.World.m[0][3], s.World.m[1][3], s.World.m[2][3]};
        Fill(u.Single, kind, o, c, s);
        u.Single.HasClip = false;  // renderers are not clipped by scroll views
        // Canvas groups do not fade renderers.
        u.Single.Alpha = 1;
    }

    std::vector<const SceneObject*>& _uncanvassed;
    bool _graphicsOnly;
    int64_t _hierarchy = 0;
    std::vector<uint16_t> _kinds;  // of the object being visited
};

// The mode comes from the root canvas, so a nested canvas with its own sorting is still placed as
// its root is. Renderer units have no root, and callers check the kind before relying on the
// answer.
RenderMode ModeOf(const Unit& u) {
    if (!u.Root) return RenderMode::ScreenSpaceOverlay;
    // A camera canvas without a camera is drawn over everything.
    if (u.Root->Mode == RenderMode::ScreenSpaceCamera && !u.Root->WorldCamera.Lock()) return RenderMode::ScreenSpaceOverlay;
    return u.Root->Mode;
}

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. A mask of 5 has bits 0 and 2 set, so layer 1 is culled; a mask of -1 shows
// all 32 layers.
bool Culled(const Camera& cam, int32_t layer) {
    if (layer < 0 || layer > 31) return true;
    return (static_cast<uint32_t>(cam.CullingMask) & (1u << static_cast<uint32_t>(layer))) == 0;
}

}  // namespace

void CollectDrawOrder(const Engine& engine, DrawOrder& out, bool graphicsOnly) {
    size_t used = 0;
    out.Uncanvassed.clear();
    Collector collect(graphicsOnly, out.Uncanvassed);
    for (const auto& root : engine.RootObjects()) collect.Visit(*root, WalkState{});
    auto& units = collect.Units;
    auto& cameras = collect.Cameras;
    // Cameras of lower depth get the earlier passes and are thus drawn beneath; equal depths
    // follow the walk.
    std::stable_sort(cameras.begin(), cameras.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first->Depth, a.second) < std::tie(b.first->Depth, b.second);
    });

    struct Keyed {
        int32_t Layer, Order;
        float Distance;
        int64_t Hierarchy;
        const Unit* U;
    };
    // Holds pointers into the unit list, which must not change from here on.
    thread_local std::vector<Keyed> keyed;
    for (const auto& [cam, camIndex] : cameras) {
        (void)camIndex;
        keyed.clear();
        const Vector3 camPos = cam->Owner()->Position();
        const Vector3 forward = cam->Owner()->Rotation() * Vector3(0, 0, 1);
        for (const Unit& u : units) {
            float distance = 0;
            if (u.Kind == UnitKind::CanvasUnit) {
                const RenderMode mode = ModeOf(u);
                if (mode == RenderMode::ScreenSpaceOverlay) continue;
                if (mode == RenderMode::ScreenSpaceCamera) {
                    // Such a canvas belongs to its own camera's pass alone, and the culling mask
                    // is not asked.
                    if (u.Root->WorldCamera.Lock().get() != cam) continue;
                    distance = u.Root->PlaneDistance;
                } else {
                    if (Culled(*cam, u.ObjectLayer)) continue;
                    // Depth along the camera's forward axis, not the straight-line distance, so
                    // sideways offset does not affect the order.
                    distance = Vector3::Dot(u.Position - camPos, forward);
                }
            } else {
                if (Culled(*cam, u.ObjectLayer)) continue;
                distance = Vector3::Dot(u.Position - camPos, forward);
            }
            keyed.push_back({u.LayerValue, u.Order, distance, u.Hierarchy, &u});
        }
        // Layer decides first, then order, and distance only between equals: at distances 10 and 4
        // the one at 10 is drawn first. The walk number settles the rest, so an unstable sort
        // still gives a repeatable result.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.Layer != b.Layer) return a.Layer < b.Layer;
            if (a.Order != b.Order) return a.Order < b.Order;
            if (a.Distance != b.Distance) return a.Distance > b.Distance;  // farther first
            return a.Hierarchy < b.Hierarchy;
        });
        DrawPass& pass = NextPass(out.Passes, used, cam);
        for (const Keyed& k : keyed) {
            const bool screenSpace = k.U->Kind == UnitKind::CanvasUnit && ModeOf(*k.U) == RenderMode::ScreenSpaceCamera;
            const bool single = k.U->Kind != UnitKind::CanvasUnit;
            const size_t count = single ? 1 : k.U->Entries.size();
            for (size_t i = 0; i < count; ++i) {
                // A copy, because one unit can appear in several cameras' passes. The clip is
                // converted on the copy, leaving the unit's own in world units for the next
                // camera.
                DrawEntry& e = pass.Entries.emplace_back(single ? k.U->Single : k.U->Entries[i]);
                e.ScreenSpace = screenSpace;
                if (e.HasClip && !screenSpace) {
                    // A world canvas's clip is in world units: seen through this camera.
                    const Vector3 c[4] = {cam->WorldToScreenPoint({e.Clip.x, e.Clip.y, 0}),
                                          cam->WorldToScreenPoint({e.Clip.x, e.Clip.yMax(), 0}),
                                          cam->WorldToScreenPoint({e.Clip.xMax(), e.Clip.yMax(), 0}),
                                          cam->WorldToScreenPoint({e.Clip.xMax(), e.Clip.y, 0})};
                    e.Clip = Bounds(c, 4);
                }
            }
        }
    }

    keyed.clear();
    for (const Unit& u : units)
        if (u.Kind == UnitKind::CanvasUnit && ModeOf(u) == RenderMode::ScreenSpaceOverlay)
            keyed.push_back({0, u.Order, 0, u.Hierarchy, &u});
    // Overlay canvases ignore their sorting layer: only the order, then the walk number, ranks
    // them.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.Order, a.Hierarchy) < std::tie(b.Order, b.Hierarchy);
    });
    // Added last and even when empty, so overlays lie above every camera's picture. Its null
    // camera marks it.
    DrawPass& overlay = NextPass(out.Passes, used, nullptr);
    for (const Keyed& k : keyed)
        for (const DrawEntry& e : k.U->Entries) overlay.Entries.emplace_back(e).ScreenSpace = true;
    // Drops passes left from a frame with more cameras; what remains is one per camera plus the
    // overlay.
    out.Passes.resize(used);
}

// Tests a point given in screen pixels. The clip is already in pixels for entries of a finished
// pass, so it is compared before the point is taken to world space; camera must be the one of the
// entry's pass.
bool EntryContains(const DrawEntry& entry, const Camera* camera, Vector2 screen) {
    if (entry.HasClip && !entry.Clip.Contains(screen)) return false;
    if (!entry.HasRect) return false;
    Vector2 p = screen;
    if (!entry.ScreenSpace) {
        if (!camera || !camera->PixelRect().Contains(screen)) return false;
        p = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    }
    // Into the rectangle's own plane: the inverse of the xy part of its matrix.
    const auto& m = entry.World.m;
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // A rectangle flattened to a line or a point has no inverse and cannot be hit.
    if (det == 0) return false;
    const float dx = p.x - m[0][3], dy = p.y - m[1][3];
    // With scale 2 at (100, 50) and the point (110, 60), dx and dy are 10 and det is 4, so the
    // local point is (20 / 4, 20 / 4) = (5, 5).
    const Vector2 local((m[1][1] * dx - m[0][1] * dy) / det, (m[0][0] * dy - m[1][0] * dx) / det);
    return entry.LocalRect.Contains(local);
}

const SceneObject* TopRaycastTarget(const DrawOrder& order, Vector2 screen) {
    // Backwards through passes and entries is front to back, so the first hit is the topmost one.
    // Entries that let raycasts through are passed over, and whatever lies behind them can still
    // be hit.
    for (auto pass = order.Passes.rbegin(); pass != order.Passes.rend(); ++pass) {
        for (auto e = pass->Entries.rbegin(); e != pass->Entries.rend(); ++e) {
            if (e->What != DrawEntry::Kind::Graphic || !e->BlocksRaycasts) continue;
            const auto* g = static_cast<const Graphic*>(e->Source);
            if (!g->RaycastTarget) continue;
            if (EntryContains(*e, pass->PassCamera, screen)) return e->Object;
        }
    }
    return nullptr;
}

// Prefers what was actually drawn: the first entry with a rectangle, hence the earliest pass if
// several cameras show the object. Without one it works from the RectTransform. Empty when there
// is no rectangle or no camera to see it through.
std::optional<Vector2> ScreenCentreOf(const DrawOrder& order, const SceneObject& object) {
    for (const auto& pass : order.Passes)
        for (const auto& e : pass.Entries) {
            if (e.Object != &object || !e.HasRect) continue;
            const Vector2 c = e.LocalRect.Center();
            const Vector3 world = e.World.Apply({c.x, c.y, 0});
            // The matrix of a screen-space entry already yields pixels.
            if (e.ScreenSpace) return world.xy();
            if (!pass.PassCamera) return std::nullopt;
            return pass.PassCamera->WorldToScreenPoint(world).xy();
        }
    // Drawn by nothing of its own: its rectangle, placed by its root canvas.
    const auto rect = object.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    if (corners.size() != 4) return std::nullopt;
    // Corners 0 and 2 are taken as opposite ones, so their midpoint is the centre.
    const Vector3 world = (corners[0] + corners[2]) * 0.5f;
    std::shared_ptr<Canvas> canvas;
    // Each canvas found higher up replaces the last, leaving the outermost.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto c = o->GetComponent<Canvas>()) canvas = c;
    if (canvas && canvas->Mode != RenderMode::WorldSpace) return world.xy();
    // A world canvas is seen through its own camera if that still exists, otherwise through the
    // main one, as is an object under no canvas.
    std::shared_ptr<Camera> seeing = canvas ? canvas->WorldCamera.Lock() : nullptr;
    if (!seeing) seeing = Camera::Main(object.GetEngine());
    if (!seeing) return std::nullopt;
    return seeing->WorldToScreenPoint(world).xy();
}

}  // namespace Platform
