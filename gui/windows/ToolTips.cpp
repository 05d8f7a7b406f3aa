/*
 * Shows one shared tip beside a rectangle or near a screen point, and hides it at the next press.
 * Triggers reach it through Instance; both forms of ShowTooltip set the text, find the canvas,
 * place the tip and only then activate it. Placement beside a rectangle compares both boxes in the
 * canvas's local space. While ForceHide is set, showing does nothing and Update hides a tip that
 * is still up.
 */
#include "gui/windows/ToolTips.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Camera.h"

namespace Varnik::Views {

namespace {
// The tip registered at its creation, and the one found when that went.
Platform::Handle<ToolTipComponent>& Registered() {
    static Platform::Handle<ToolTipComponent> registered;
    return registered;
}
}  // namespace

std::shared_ptr<ToolTipComponent> ToolTipComponent::Instance() {
    if (auto tip = Registered().Lock()) return tip;
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    // Reached only when the registered tip is gone. Registering the one found spares later calls
    // the search.
    auto found = engine->FindObjectOfType<ToolTipComponent>();
    if (found) Registered() = found;
    return found;
}

void ToolTipComponent::OnCreated(const std::shared_ptr<Platform::Component>& self) {
    Registered() = std::dynamic_pointer_cast<ToolTipComponent>(self);
    // Before any other view of the frame: a press hides the tip before a
    // trigger of the same frame may show it again.
    SetUpdateOrder(-1000);
}

void ToolTipComponent::OnRemoved() {
    // Another tip may have registered since; its entry must survive the removal of this one.
    if (Registered().Lock().get() == this) Registered().Reset();
}

void ToolTipComponent::Awake() {
    // A tip made inactive wakes when first shown, and stays shown then.
    if (!_showing && Owner()) Owner()->SetActive(false);
}

void ToolTipComponent::Update() {
    if (GetEngine().GetInput().GetPointerDown() || ForceHide) HideTooltip();
}

bool ToolTipComponent::IsActive() const { return Owner() && Owner()->ActiveSelf(); }

void ToolTipComponent::Show() {
    // Raised just for the activation, during which a first Awake may run and would otherwise
    // switch the object off again.
    _showing = true;
    if (Owner()) Owner()->SetActive(true);
    _showing = false;
}

void ToolTipComponent::HideTooltip() {
    // IsActive has also checked that there is an owner.
    if (IsActive()) Owner()->SetActive(false);
}

void ToolTipComponent::SetText(const std::string& text) {
    if (auto label = TooltipText.Lock(); label && label->Content != text) label->Content = text;
}

void ToolTipComponent::FindParts() {
    // Searched again only when the kept handle is no longer alive, so a replaced canvas is picked
    // up at the next showing.
    if (!_canvas.IsAlive())
        if (auto obj = GetEngine().Find("Canvas")) _canvas = obj->GetComponent<Platform::Canvas>();
    if (!_rect.IsAlive() && Owner()) _rect = Owner()->GetComponent<Platform::RectTransform>();
}

void ToolTipComponent::ShowTooltip(const std::string& text, Platform::RectTransform* targetRect, RectSide side,
                                   float xOffSet) {
    if (ForceHide) return;
    SetText(text);
    FindParts();
    auto rect = _rect.Lock();
    auto canvas = _canvas.Lock();
    // The tip's top edge goes to the target's bottom edge, or the reverse for Top. Any other side
    // leaves the tip where it last stood, though it is still shown.
    if (rect && side == RectSide::Bottom)
        AnchorTo(*rect, RectSide::Top, targetRect, RectSide::Bottom, canvas.get(), xOffSet);
    else if (rect && side == RectSide::Top)
        AnchorTo(*rect, RectSide::Bottom, targetRect, RectSide::Top, canvas.get(), xOffSet);
    Show();
}

void ToolTipComponent::ShowTooltip(const std::string& text, Platform::Vector3 pos) {
    if (ForceHide) return;
    SetText(text);
    FindParts();
    auto rect = _rect.Lock();
    auto canvas = _canvas.Lock();
    // A point that is NaN or infinite would spoil the position for good, so the tip then keeps its
    // old place.
    if (rect && canvas && canvas->Owner() && std::isfinite(pos.x) && std::isfinite(pos.y)) {
        // A screen canvas's world space is screen pixels; a world canvas is seen through its camera.
        Platform::Vector3 world(pos.x, pos.y, 0);
        bool converted = true;
        if (canvas->Mode == Platform::RenderMode::WorldSpace) {
            auto camera = canvas->WorldCamera.Lock();
            if (!camera) camera = Platform::Camera::Main(GetEngine());
            // With no camera to convert the point, the tip appears at its previous position.
            if (camera) world = camera->ScreenToWorldPoint(world);
            else converted = false;
        }
        if (converted) {
            const Platform::Vector3 local = canvas->Owner()->InverseTransformPoint(world);
            const float height = rect->GetRect().height;
            rect->SetAnchoredPosition(Platform::Vector2(local.x, local.y - UnderPointShare * height));
        }
    }
    Show();
}

// Gives the way from the named edge or corner back to the centre, so callers subtract it to reach
// the edge. With extents (50, 20), Bottom gives (0, 20), and a centre at y 100 has its bottom edge
// at 80.
Platform::Vector2 ToolTipComponent::GetBoundsOffset(const CanvasBounds& bounds, RectSide side) {
    const float ex = bounds.Extents.x, ey = bounds.Extents.y;
    switch (side) {
        case RectSide::Bottom: return {0, ey};
        case RectSide::BottomLeft: return {ex, ey};
        case RectSide::BottomRight: return {-ex, ey};
        case RectSide::Left: return {ex, 0};
        case RectSide::Right: return {-ex, 0};
        case RectSide::Top: return {0, -ey};
        case RectSide::TopLeft: return {ex, -ey};
        case RectSide::TopRight: return {-ex, -ey};
    }
    return {0, 0};
}

CanvasBounds ToolTipComponent::BoundsIn(const Platform::RectTransform& rect, const Platform::Canvas* canvas) {
    const Platform::SceneObject* space = canvas ? canvas->Owner() : nullptr;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Platform::Vector3& corner : rect.GetWorldCorners()) {
        // Without a canvas the corners stay in world space.
        const Platform::Vector3 p = space ? space->InverseTransformPoint(corner) : corner;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The limits are still crossed when no corner gave a usable x, as std::min and std::max keep
    // the old value against NaN here. An empty box is returned then.
    if (minX > maxX) return {};
    return {Platform::Vector2((minX + maxX) * 0.5f, (minY + maxY) * 0.5f),
            Platform::Vector2((maxX - minX) * 0.5f, (maxY - minY) * 0.5f)};
}

void ToolTipComponent::AnchorTo(Platform::RectTransform& src, RectSide srcSide, Platform::RectTransform* tar,
                                RectSide tarSide, const Platform::Canvas* canvas, float xOffSet) {
    if (!tar || tar == &src) return;
    const CanvasBounds srcBox = BoundsIn(src, canvas);
    const CanvasBounds tarBox = BoundsIn(*tar, canvas);
    Platform::Vector2 srcOffset = GetBoundsOffset(srcBox, srcSide);
    const Platform::Vector2 tarOffset = GetBoundsOffset(tarBox, tarSide);
    // `srcSide` is the tip's own edge: Top means that the tip hangs below its target.
    if (srcSide == RectSide::Bottom) srcOffset = srcOffset + Platform::Vector2(xOffSet + AnchorShiftX, BelowShiftY);
    else if (srcSide == RectSide::Top) srcOffset = srcOffset + Platform::Vector2(xOffSet + AnchorShiftX, AboveShiftY);
    // Target centre y 100 with half height 20 puts its bottom edge at 80; a tip of half height 15
    // joined there by its top gets y 65, before the shifts.
    src.SetAnchoredPosition((tarBox.Center - tarOffset) + srcOffset);
}

// ---------------------------------------------------------------- trigger

void TooltipTrigger::ShowToolTip() {
    if (!TriggerEnabled) return;
    auto tip = ToolTipComponent::Instance();
    if (!tip || !Owner()) return;
    auto own = Owner()->GetComponent<Platform::RectTransform>();
    tip->ShowTooltip(text, own.get(), RectSide::Bottom, XOffSet);
}

bool TooltipTrigger::OnPointerDown(Platform::PointerEventData& e) {
    if (!TriggerEnabled) return false;
    if (AnchorTo) {
        ShowToolTip();
    } else if (auto tip = ToolTipComponent::Instance()) {
        // XOffSet counts in screen pixels here, but in canvas units when the tip is anchored to
        // the trigger.
        tip->ShowTooltip(text, Platform::Vector3(e.Position.x + XOffSet, e.Position.y, 0));
    }
    return false;
}

void TooltipTrigger::OnSelect() {
    if (!TriggerEnabled || !Owner()) return;
    // This overload expects a screen point, which an object's world position is on a screen
    // canvas.
    if (auto tip = ToolTipComponent::Instance()) tip->ShowTooltip(text, Owner()->Position());
}

void TooltipTrigger::OnDeselect() {
    // TriggerEnabled is not asked, so a trigger disabled while its tip is up can still hide it.
    if (auto tip = ToolTipComponent::Instance()) tip->HideTooltip();
}

}  // namespace Varnik::Views
