/*
 * Works out where UI rectangles lie, how canvases map to the screen, and how controls change and
 * report their state. Sizes flow down from parent to child, and each rectangle remembers the
 * anchor point it was last placed against, so a change above can shift it. Fitting a canvas sets
 * its own rectangle first and then reanchors what lies below; layout groups overwrite child
 * positions and rebase them. Controls that hold a value store it before raising their change
 * event, and raise none when the value stays the same.
 */
#include "platform/engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"

namespace Platform {

// ---- rectangles

namespace {
// The object's rectangle as GetComponent finds it, without the shared
// pointers: the tree walks below look at every object.
RectTransform* RectOf(const SceneObject& o) {
    // The first live rectangle in component order wins. The raw pointer owns nothing, so it must
    // not be kept past the component's life.
    for (const auto& c : o.Components())
        if (c->IsAlive())
            if (auto* r = dynamic_cast<RectTransform*>(c.get())) return r;
    return nullptr;
}
}  // namespace

// Nothing is cached: the parent's GetRect asks for its own parent's rectangle in turn, so the cost
// grows with depth. An object with no parent, or whose direct parent has no rectangle, is measured
// against a default Rect.
Rect RectTransform::ParentRect() const {
    const SceneObject* o = Owner();
    if (!o || !o->Parent()) return {};
    const RectTransform* parentRect = RectOf(*o->Parent());
    return parentRect ? parentRect->GetRect() : Rect();
}

// Only the parent's size counts here, not its position. In a parent 400 wide, anchors 0 and 1 with
// a SizeDelta of -20 give a width of 380, and a pivot of 0.5 makes the rectangle start at -190.
Rect RectTransform::RectIn(const Rect& p) const {
    const float w = p.width * (AnchorMax.x - AnchorMin.x) + SizeDelta.x;
    const float h = p.height * (AnchorMax.y - AnchorMin.y) + SizeDelta.y;
    return {-Pivot.x * w, -Pivot.y * h, w, h};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    const float ax = AnchorMin.x + (AnchorMax.x - AnchorMin.x) * Pivot.x;
    const float ay = AnchorMin.y + (AnchorMax.y - AnchorMin.y) * Pivot.y;
    return {p.x + p.width * ax, p.y + p.height * ay};
}

Vector2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

// Derived on each call rather than stored, so changing the anchors, the pivot or the parent's size
// changes the answer until the object is reanchored or placed again.
Vector2 RectTransform::AnchoredPosition() const {
    if (!Owner()) return {};
    return Owner()->LocalPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    if (!Owner()) return;
    const Vector2 reference = AnchorReference();
    const Vector2 at = reference + p;
    const Vector3 local = Owner()->LocalPosition();
    Owner()->SetLocalPosition({at.x, at.y, local.z});
    // Remembered so that a later reanchoring can tell how far the anchor point has moved since
    // this placing.
    _placedAt = reference;
    _placed = true;
}

void RectTransform::Reanchor() { ReanchorIn(ParentRect()); }

void RectTransform::ReanchorIn(const Rect& parent) {
    SceneObject* o = Owner();
    if (!o) return;
    const Vector2 reference = AnchorReferenceIn(parent);
    // With no earlier placing to compare with, the present local position is accepted as it
    // stands; only later changes of the reference move the object.
    if (!_placed) {
        _placedAt = reference;
        _placed = true;
        return;
    }
    if (reference == _placedAt) return;
    const Vector3 local = o->LocalPosition();
    // Shifts by the difference alone. Placed at local x 120 against reference 0, an object whose
    // reference is now 50 goes to 170, and its anchored position is still 120.
    o->SetLocalPosition({local.x + reference.x - _placedAt.x, local.y + reference.y - _placedAt.y, local.z});
    _placedAt = reference;
}

// Records the reference without moving anything. After a direct change of the local position, a
// stale reference would make the next reanchoring shift the object by an old difference.
void RectTransform::Rebase() {
    if (!Owner()) return;
    _placedAt = AnchorReference();
    _placed = true;
}

void RectTransform::ReanchorTree(SceneObject& root) {
    RectTransform* rect = RectOf(root);
    if (!rect) {
        ReanchorUnder(root, Rect());
        return;
    }
    // The climb to the ancestors happens once, here; below this point each area is handed down
    // instead of being looked up again.
    const Rect parent = rect->ParentRect();
    rect->ReanchorIn(parent);
    ReanchorUnder(root, rect->RectIn(parent));
}

void RectTransform::ReanchorChildren(SceneObject& parent) {
    const RectTransform* rect = RectOf(parent);
    ReanchorUnder(parent, rect ? rect->GetRect() : Rect());
}

void RectTransform::ReanchorUnder(SceneObject& parent, const Rect& area) {
    // Each rectangle worked out once, on the way down: a rectangle's size
    // hangs on its parents' alone, never on where anything was placed.
    for (const auto& child : parent.Children()) {
        RectTransform* rect = RectOf(*child);
        if (!rect) {
            // Agrees with ParentRect: a plain object in between hides the rectangle above it, but
            // the rectangles under it are still visited.
            ReanchorUnder(*child, Rect());
            continue;
        }
        rect->ReanchorIn(area);
        ReanchorUnder(*child, rect->RectIn(area));
    }
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 a = AnchoredPosition();
    return {a.x - SizeDelta.x * Pivot.x, a.y - SizeDelta.y * Pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 a = AnchoredPosition();
    return {a.x + SizeDelta.x * (1 - Pivot.x), a.y + SizeDelta.y * (1 - Pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner alone: the size and position change together.
    const Vector2 d = v - OffsetMin();
    // Take size 100, pivot 0.5 and position 0, so the lower offset is -50. Setting it to -70 gives
    // d = -20: the size becomes 120, the position -10, and the upper offset stays at -10 + 60 =
    // 50.
    SizeDelta = SizeDelta - d;
    SetAnchoredPosition(AnchoredPosition() + Vector2(d.x * (1 - Pivot.x), d.y * (1 - Pivot.y)));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - OffsetMax();
    SizeDelta = SizeDelta + d;
    // The pivot moves by its share of the growth, which holds the lower-left corner still; with a
    // pivot of 0 only the size changes.
    SetAnchoredPosition(AnchoredPosition() + Vector2(d.x * Pivot.x, d.y * Pivot.y));
}

// RectIn solved for SizeDelta: in a parent 400 wide with anchors 0 and 1, a width of 300 needs
// -100. The result holds for the parent's present size only, and the rectangle grows around its
// pivot because the position is left alone.
void RectTransform::SetSize(Vector2 size) {
    const Rect p = ParentRect();
    SizeDelta = {size.x - p.width * (AnchorMax.x - AnchorMin.x), size.y - p.height * (AnchorMax.y - AnchorMin.y)};
}

std::vector<Vector3> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    std::vector<Vector3> out;
    for (const Vector3& c : local) out.push_back(Owner() ? Owner()->TransformPoint(c) : c);
    return out;
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    // Rotation or a negative scale can put any corner lowest or leftmost, so the bounds are taken
    // over all four.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// How an object's world space reaches the screen: a screen canvas's is the
// screen itself (no camera); a world canvas's, or that of an object outside
// any canvas, goes through the canvas's camera or the main one.
struct SeenSpace {
    bool Screen = false;
    std::shared_ptr<Camera> Seeing;
};

SeenSpace SpaceOf(const SceneObject& object) {
    // The walk goes on past the first canvas, so the outermost one decides the mode and the
    // camera, whatever nested canvases say.
    std::shared_ptr<Canvas> root;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto c = o->GetComponent<Canvas>()) root = c;
    if (root && root->Mode != RenderMode::WorldSpace) return {true, nullptr};
    std::shared_ptr<Camera> seeing = root ? root->WorldCamera.Lock() : nullptr;
    if (!seeing) seeing = Camera::Main(object.GetEngine());
    // Without a camera the world is drawn as the screen.
    return {seeing == nullptr, seeing};
}
}  // namespace

Vector3 Canvas::ScreenToWorldPoint(const SceneObject& object, Vector2 screen) {
    const SeenSpace space = SpaceOf(object);
    if (space.Screen) return Vector3(screen);
    Vector3 world = space.Seeing->ScreenToWorldPoint(Vector3(screen));
    world.z = 0;
    return world;
}

Vector3 Canvas::WorldToScreenPoint(const SceneObject& object, Vector3 world) {
    const SeenSpace space = SpaceOf(object);
    if (space.Screen) return Vector3(world.x, world.y, 0.0f);
    return space.Seeing->WorldToScreenPoint(world);
}

Vector3 Canvas::TransferPoint(const SceneObject& from, Vector3 world, const SceneObject& to) {
    const SeenSpace a = SpaceOf(from), b = SpaceOf(to);
    // Returning early also preserves z, which the way through the screen would lose.
    if (a.Screen == b.Screen && a.Seeing == b.Seeing) return world;
    const Vector3 screen = WorldToScreenPoint(from, world);
    return ScreenToWorldPoint(to, Vector2(screen.x, screen.y));
}

float Canvas::ScaleFactor() const {
    if (!Owner() || Mode == RenderMode::WorldSpace) return 1.0f;
    const ScreenInfo& s = Owner()->GetEngine().Screen();
    // A size of zero or less has no usable logarithm, so the canvas is left unscaled.
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || s.Width <= 0 || s.Height <= 0) return 1.0f;
    // Matching in log space: halfway between the width and height ratios.
    const float lw = std::log2(static_cast<float>(s.Width) / ReferenceResolution.x);
    const float lh = std::log2(static_cast<float>(s.Height) / ReferenceResolution.y);
    const float m = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // For a 1280 by 720 reference on a 2560 by 720 screen the ratios are 2 and 1, their logarithms
    // 1 and 0, and halfway gives 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::OnCopied(const CopyMap& map) { WorldCamera = map.Map(WorldCamera); }

void Canvas::FitToScreen() {
    SceneObject* o = Owner();
    if (!o || (o->Parent() && o->Parent()->GetComponentInParent<Canvas>())) return;  // nested canvases follow their root
    if (Mode == RenderMode::WorldSpace) return;
    const ScreenInfo& s = o->GetEngine().Screen();
    const float k = ScaleFactor();
    auto rect = o->GetOrAddComponent<RectTransform>();
    rect->AnchorMin = rect->AnchorMax = Vector2(0.5f, 0.5f);
    rect->Pivot = Vector2(0.5f, 0.5f);
    // The size is divided by the same k that scales the object below, so the two cancel out to
    // screen pixels: at k = 1.41 a 2560 pixel screen is about 1810 units wide. This must be set
    // before the children are reanchored, as they measure themselves against it.
    rect->SizeDelta = Vector2(static_cast<float>(s.Width) / k, static_cast<float>(s.Height) / k);
    o->SetPosition({static_cast<float>(s.Width) * 0.5f, static_cast<float>(s.Height) * 0.5f, 0});
    o->SetLocalScale({k, k, 1});
    // The tree may have been placed against another size (or none, built
    // before the canvas was fitted).
    RectTransform::ReanchorChildren(*o);
}

namespace {
// Visits enabled groups from the object outwards. It ends when the callback returns false, or
// after a group that ignores its parents; that group itself still counts.
template <class F>
void ForGroups(const SceneObject& obj, F&& f) {
    for (const SceneObject* o = &obj; o; o = o->Parent())
        for (const auto& g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g) || g->IgnoreParentGroups) return;
        }
}
}  // namespace

bool GroupsAllowInteraction(const SceneObject& obj) {
    bool ok = true;
    // The assignment is intended: it stores the answer and, when false, also ends the walk at the
    // first group that refuses.
    ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.Interactable; });
    return ok;
}

bool GroupsBlockRaycasts(const SceneObject& obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.BlocksRaycasts; });
    return ok;
}

float GroupAlpha(const SceneObject& obj) {
    float a = 1.0f;
    ForGroups(obj, [&](const CanvasGroup& g) {
        a *= g.Alpha;
        // The walk must continue so that alphas multiply: 0.5 inside 0.5 gives 0.25.
        return true;
    });
    return a;
}

void Image::SetFillAmount(float amount) noexcept {
    // Clamping would let NaN through, since every comparison with it is false.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// ---- controls

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && Owner() && GroupsAllowInteraction(*Owner());
}

bool Button::Click() {
    // The result tells direct callers whether the event was raised. OnPointerClick ignores it, so
    // a button that cannot be used still takes the click from its parents.
    if (!IsInteractable()) return false;
    OnClick.Invoke();
    return true;
}

void ToggleGroup::Register(const std::shared_ptr<Toggle>& t) {
    for (const auto& h : _toggles)
        if (h.Lock() == t) return;
    _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(const Toggle* t) {
    // Handles whose toggle is gone are swept out on the same pass.
    std::erase_if(_toggles, [&](const Handle<Toggle>& h) {
        auto p = h.Lock();
        return !p || p.get() == t;
    });
}

std::vector<std::shared_ptr<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<std::shared_ptr<Toggle>> out;
    for (const auto& h : _toggles)
        if (auto t = h.Lock(); t && t->IsOn()) out.push_back(std::move(t));
    return out;
}

void ToggleGroup::TurnOthersOff(const Toggle* keep) {
    const auto toggles = _toggles;  // handlers may regroup toggles
    // State is checked at each toggle's turn, because a handler called for an earlier one may have
    // destroyed it or switched it off already.
    for (const auto& h : toggles)
        if (auto t = h.Lock(); t && t.get() != keep && t->IsOn()) t->Set(false, true);
}

// No toggle equals null, so none is kept. AllowSwitchOff is not consulted; it restrains only
// pointer clicks.
void ToggleGroup::SetAllTogglesOff() { TurnOthersOff(nullptr); }

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    if (on) {
        // The others go off first, so listeners see the old choice leave
        // before the new one arrives.
        if (auto g = _group.Lock(); g && notify) g->TurnOthersOff(this);
        else if (g) {
            // The silent path writes the flags directly, so no toggle of the group raises an
            // event.
            for (const auto& h : g->_toggles)
                if (auto t = h.Lock(); t && t.get() != this) t->_isOn = false;
        }
    }
    // Stored after the group is dealt with, so handlers of the others' off events still read this
    // toggle as off.
    _isOn = on;
    if (notify) OnValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(const std::shared_ptr<ToggleGroup>& group) {
    // Leaving comes before joining, so a toggle is not left listed in its old group. Passing the
    // current group again moves the toggle to the end of the list.
    if (auto old = _group.Lock()) old->Unregister(this);
    _group = group;
    if (!group) return;
    group->Register(Self<Toggle>());
    // A toggle that joins while on wins: the ones already on are turned off and raise their
    // events.
    if (_isOn) group->TurnOthersOff(this);
}

bool Toggle::OnPointerClick(PointerEventData&) {
    // Reports the click as handled even when disabled, so it does not go on to a parent.
    if (!IsInteractable()) return true;
    auto g = _group.Lock();
    if (_isOn && g && !g->AllowSwitchOff) return true;  // the group keeps one on
    SetIsOn(!_isOn);
    return true;
}

void Toggle::OnDestroy() {
    if (auto g = _group.Lock()) g->Unregister(this);
}

namespace {
// Cuts UTF-8 text to at most `limit` UTF-16 code units, never inside a character.
std::string CutToUnits(const std::string& s, int32_t limit, int32_t* characters) {
    int32_t units = 0, chars = 0;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the sequence length; a byte that cannot lead one counts as a single
        // character, so the loop still advances.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A four-byte character takes a surrogate pair in UTF-16. With a limit of 2, a letter
        // followed by such a character keeps only the letter, as 1 + 2 exceeds 2.
        const int32_t u = len == 4 ? 2 : 1;
        if (limit > 0 && units + u > limit) break;
        units += u;
        ++chars;
        // A sequence broken off at the end of the text must not carry the index past it.
        i += std::min(len, s.size() - i);
    }
    if (characters) *characters = chars;
    return s.substr(0, i);
}
}  // namespace

void InputField::SetText(const std::string& text) {
    const std::string cut = CutToUnits(text, CharacterLimit, nullptr);
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" raises nothing.
    if (cut == _text) return;
    _text = cut;
    Show();
    OnValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = CutToUnits(text, CharacterLimit, nullptr);
    // Runs even for equal text, so this call also refreshes the widgets after the type or the mask
    // character was changed.
    Show();
}

std::string InputField::DisplayedText() const {
    if (Type == ContentType::Password || Type == ContentType::Pin) {
        int32_t chars = 0;
        // A limit of 0 turns the cutter into a plain character counter, so a letter of two bytes
        // gets one mask character.
        CutToUnits(_text, 0, &chars);
        return std::string(static_cast<size_t>(chars), AsteriskChar);
    }
    return _text;
}

void InputField::Show() {
    if (auto t = TextComponent.Lock()) t->Content = DisplayedText();
    if (auto p = Placeholder.Lock()) p->SetEnabled(_text.empty());
}

void InputField::EndEdit() { OnEndEdit.Invoke(_text); }

std::string InputField::ToString() const { return "InputField " + GetName().str(); }

void Dropdown::Set(int32_t value, bool notify) {
    const auto n = static_cast<int32_t>(Options.size());
    // The empty list needs its own case, since clamping to an upper bound of -1 below the lower
    // bound of 0 is undefined.
    const int32_t v = n == 0 ? 0 : std::clamp(value, 0, n - 1);
    if (v == _value) return;
    _value = v;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::SetValue(int32_t value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int32_t value) { Set(value, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) Options.push_back(DropdownOption{t, nullptr});
    // The value is already 0 in an empty list, so the first option added appears in the caption at
    // once, without an event.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    Options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    auto caption = CaptionText.Lock();
    if (!caption) return;
    // Options is public and can shrink without the value following, so the index is checked here
    // and an index out of range blanks the caption.
    caption->Content = _value >= 0 && _value < static_cast<int32_t>(Options.size()) ? Options[_value].Text : std::string();
}

namespace {
std::shared_ptr<RectTransform> AddRect(SceneObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                       Vector2 sizeDelta, Vector2 at) {
    auto r = o.AddComponent<RectTransform>();
    r->AnchorMin = anchorMin;
    r->AnchorMax = anchorMax;
    r->Pivot = pivot;
    r->SizeDelta = sizeDelta;
    // Comes after the anchors and the pivot, because the reference point it adds to is worked out
    // from them.
    r->SetAnchoredPosition(at);
    return r;
}

// The new canvas lies below another one, so FitToScreen leaves its rectangle as the caller set it.
void AddSortingCanvas(SceneObject& o, int32_t order) {
    auto c = o.AddComponent<Canvas>();
    c->OverrideSorting = true;
    c->SortingOrder = order;
}
}  // namespace

void Dropdown::Show() {
    SceneObject* owner = Owner();
    if (!owner || IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Engine& engine = owner->GetEngine();

    // The blocker covers the whole root canvas, so a click anywhere beside
    // the list closes it instead of reaching what lies underneath.
    SceneObject* root = nullptr;
    for (SceneObject* o = owner; o; o = o->Parent())
        if (o->GetComponent<Canvas>()) root = o;
    if (!root) return;  // outside a canvas nothing is drawn or hit
    auto blocker = engine.CreateObject("Blocker", root);
    AddRect(*blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddSortingCanvas(*blocker, ListSortingOrder - 1);
    // Fully transparent, yet still a target for the pointer.
    blocker->AddComponent<Image>()->GraphicColor = Color::Clear();
    // The callbacks hold a handle, not a shared pointer, so the list and the blocker do not keep
    // the drop-down alive.
    const Handle<Dropdown> self(Self<Dropdown>());
    blocker->AddComponent<Button>()->OnClick.Add([self] {
        if (auto d = self.Lock()) d->Hide();
    });
    _blocker = blocker;

    auto own = owner->GetComponent<RectTransform>();
    float itemHeight = own ? own->GetRect().height : 0.0f;
    // Written as a negation so that NaN falls back to 20 too, along with zero and negative
    // heights.
    if (!(itemHeight > 0)) itemHeight = 20.0f;
    auto caption = CaptionText.Lock();
    const auto n = static_cast<int32_t>(Options.size());

    auto list = engine.CreateObject("Dropdown List", owner);
    // Anchored to the bottom edge with its pivot at the top, the list hangs below the drop-down:
    // four options of height 30 make it 120 tall.
    AddRect(*list, {0, 0}, {1, 0}, {0.5f, 1}, {0, itemHeight * static_cast<float>(n)}, {0, 0});
    AddSortingCanvas(*list, ListSortingOrder);
    list->AddComponent<Image>();
    _list = list;
    for (int32_t i = 0; i < n; ++i) {
        const std::string& option = Options[static_cast<size_t>(i)].Text;
        auto item = engine.CreateObject("Item " + std::to_string(i) + ": " + option, list.get());
        // Each item hangs from the list's top edge; with a height of 30, item 2 starts 60 below
        // it.
        AddRect(*item, {0, 1}, {1, 1}, {0.5f, 1}, {0, itemHeight}, {0, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>();
        // The index is the option's place when the list opened. If the options have shrunk since,
        // SetValue clamps it.
        item->AddComponent<Button>()->OnClick.Add([self, i] {
            if (auto d = self.Lock()) d->Choose(i);
        });
        // The label lets the pointer through to its item.
        auto label = engine.CreateObject("Item Label", item.get());
        // Twenty units narrower than the item and centred, which leaves a margin of 10 on either
        // side.
        AddRect(*label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {0, 0});
        auto text = label->AddComponent<Text>();
        text->Content = option;
        text->RaycastTarget = false;
        text->GraphicColor = Color::Black();
        text->Alignment = TextAnchor::MiddleLeft;
        if (caption) {
            text->FontKey = caption->FontKey;
            text->FontSize = caption->FontSize;
        }
    }
}

void Dropdown::Hide() {
    // Whatever remains of either goes: the blocker lives outside the drop-down,
    // under the root canvas, and must not outlive it.
    SceneObject* owner = Owner();
    for (Handle<SceneObject>* h : {&_list, &_blocker}) {
        if (auto o = h->Lock(); o && owner) owner->GetEngine().Destroy(o.get());
        // Reset even when the object is already gone, so a second call, as when disabling is
        // followed by destruction, finds nothing to do.
        h->Reset();
    }
}

void Dropdown::Choose(int32_t index) {
    // Change handlers run here while the list is still open. Choosing the current option raises no
    // event, but the caption is still written again and the list closes.
    SetValue(index);
    RefreshShownValue();
    Hide();
}

bool Dropdown::OnPointerClick(PointerEventData&) {
    if (IsExpanded())
        Hide();
    else
        Show();
    return true;
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) value = MinValue;
    // The bounds are sorted because clamping needs the lower one first, which lets a slider run
    // backwards, say from 10 to 0.
    float v = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    if (WholeNumbers) v = std::round(v);
    if (v == _value) return;
    _value = v;
    OnValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    const float span = MaxValue - MinValue;
    // Equal bounds would divide by zero. Reversed ones work, as both signs flip: from 10 to 0, a
    // value of 7.5 gives -2.5 / -10 = 0.25.
    return span == 0 ? 0.0f : (_value - MinValue) / span;
}

void Slider::SetNormalizedValue(float t) { SetValue(MinValue + (MaxValue - MinValue) * t); }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    auto clamp01 = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    // An axis that may not scroll keeps its old value, so a change asked for on that axis alone
    // raises no event.
    const Vector2 n(Horizontal ? clamp01(p.x) : _normalized.x, Vertical ? clamp01(p.y) : _normalized.y);
    if (n == _normalized) return;
    _normalized = n;
    OnValueChanged.Invoke(_normalized);
}

// ---- layout

const std::vector<RectTransform*>& LayoutGroup::ActiveChildren() const {
    // Callers get a reference to this one list, so a further call on the same group overwrites
    // what they are reading.
    _activeChildren.clear();
    if (!Owner()) return _activeChildren;
    for (const auto& c : Owner()->Children())
        if (c->IsAlive() && c->ActiveSelf())
            if (RectTransform* r = c->GetComponent<RectTransform>().get()) _activeChildren.push_back(r);
    return _activeChildren;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    auto self = Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    const Rect area = self->GetRect();
    float offset = 0;
    for (RectTransform* child : ActiveChildren()) {
        const Rect r = child->GetRect();
        SceneObject& o = *child->Owner();
        const float z = o.LocalPosition().z;
        if (_vertical) {
            // Measured down from the box's top edge to the child's pivot. With the top at 50,
            // padding 10, spacing 5 and children 20 high with pivot 0.5, the first lands at 50 -
            // 10 - 10 = 30 and the second at 5.
            o.SetLocalPosition({area.x + Pad.Left + child->Pivot.x * r.width,
                                area.yMax() - Pad.Top - offset - (1 - child->Pivot.y) * r.height, z});
            offset += r.height + Spacing;
        } else {
            o.SetLocalPosition({area.x + Pad.Left + offset + child->Pivot.x * r.width,
                                area.yMax() - Pad.Top - (1 - child->Pivot.y) * r.height, z});
            offset += r.width + Spacing;
        }
        // Placed against the box as it is now: a later placing of the tree
        // (a copy put under its holder) must not move the row by how far the
        // box's anchor point has gone since the row was first anchored.
        child->Rebase();
    }
}

void GridLayoutGroup::ApplyLayout() {
    auto self = Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    const Rect area = self->GetRect();
    const auto& children = ActiveChildren();
    const auto n = static_cast<int32_t>(children.size());
    if (n == 0) return;
    // At least one, as the count is used as a divisor.
    const int32_t count = std::max(1, ConstraintCount);
    int32_t columns;
    if (Constraint == GridConstraint::FixedColumnCount) {
        columns = count;
    } else if (Constraint == GridConstraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns, filled as 3, 3 and 1.
        columns = (n + count - 1) / count;
    } else {
        // One spacing is added because the last cell in a row has none after it: a width of 320
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
        const float room = area.width - Pad.Left - Pad.Right + Spacing.x;
        const float step = CellSize.x + Spacing.x;
        columns = step > 0 ? std::max(1, static_cast<int32_t>(std::floor(room / step))) : 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        RectTransform* child = children[static_cast<size_t>(i)];
        // Bringing the anchors together takes the parent's size out of the child's, so SizeDelta
        // alone makes it exactly one cell.
        child->AnchorMin = child->AnchorMax;
        child->SizeDelta = CellSize;
        // With 3 columns, child 4 goes to column 1 of row 1, counting from 0.
        const int32_t col = i % columns, row = i / columns;
        SceneObject& o = *child->Owner();
        o.SetLocalPosition({area.x + Pad.Left + static_cast<float>(col) * (CellSize.x + Spacing.x) + child->Pivot.x * CellSize.x,
                            area.yMax() - Pad.Top - static_cast<float>(row) * (CellSize.y + Spacing.y) -
                                (1 - child->Pivot.y) * CellSize.y,
                            o.LocalPosition().z});
        // The anchors may just have changed, which moves the reference point; recording it keeps a
        // later reanchoring from shifting the cell.
        child->Rebase();
    }
}

}  // namespace Platform
