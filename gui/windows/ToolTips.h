#pragma once
// The scene's one tool tip, a text bubble placed above or below a UI
// element or just under a screen point, and the trigger that shows a fixed
// text in it when its element is pressed or selected. A press anywhere hides
// the tip in that frame; pop-up windows hide it as they open and lift its
// forced hiding as they close.
#include <cstdint>
#include <memory>
#include <string>

#include "gui/windows/WindowsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

enum class RectSide : int32_t {
    Bottom = 0, BottomLeft = 1, BottomRight = 2, Left = 3, Right = 4, Top = 5, TopLeft = 6, TopRight = 7,
};

// An axis-aligned box in a canvas's space.
struct CanvasBounds {
    Platform::Vector2 Center;
    Platform::Vector2 Extents;  // half sizes
};

class ToolTipComponent final : public Platform::Component {
    TESSIL_CLASS(ToolTipComponent, Platform::Component)
public:
    // The bubble hangs this far from the side it is anchored to.
    static constexpr float AnchorShiftX = -13.0f;
    static constexpr float BelowShiftY = -17.0f;
    static constexpr float AboveShiftY = 13.0f;
    // Under a screen point the tip's top stands this share of its height lower.
    static constexpr float UnderPointShare = 0.7f;

    ToolTipComponent() = default;
    ToolTipComponent(const ToolTipComponent& other) : Platform::Component(other), TooltipText(other.TooltipText) {}

    // The tip registered at its creation; when that one is gone, the first
    // found in the scene, kept from then on. None without one.
    static std::shared_ptr<ToolTipComponent> Instance();

    bool ForceHide = false;
    Platform::Handle<Platform::Text> TooltipText;

    bool IsActive() const;
    void HideTooltip();
    void ShowTooltip(const std::string& text, Platform::RectTransform* targetRect, RectSide side, float xOffSet);
    void ShowTooltip(const std::string& text, Platform::Vector3 pos);
    // Puts `srcSide` of src on `tarSide` of tar, in the canvas's space.
    static void AnchorTo(Platform::RectTransform& src, RectSide srcSide, Platform::RectTransform* tar,
                         RectSide tarSide, const Platform::Canvas* canvas, float xOffSet);
    // From a side point of the box to its centre.
    static Platform::Vector2 GetBoundsOffset(const CanvasBounds& bounds, RectSide side);
    // The rectangle's world corners in the canvas object's space (the world's without a canvas).
    static CanvasBounds BoundsIn(const Platform::RectTransform& rect, const Platform::Canvas* canvas);

    void OnCreated(const std::shared_ptr<Platform::Component>& self) override;
    void Awake() override;
    void Update() override;
    void OnRemoved() override;

private:
    void SetText(const std::string& text);
    void FindParts();
    void Show();

    Platform::Handle<Platform::Canvas> _canvas;
    Platform::Handle<Platform::RectTransform> _rect;
    bool _showing = false;
};

// On a UI element: pressing it shows the text in the tool tip.
class TooltipTrigger final : public Platform::PointerHandler {
    TESSIL_CLASS(TooltipTrigger, Platform::PointerHandler)
public:
    TooltipTrigger() = default;

    std::string text;
    bool TriggerEnabled = true;
    // Anchored to the element's own rectangle, else at the press point.
    bool AnchorTo = true;
    float XOffSet = 0;

    // The tip hangs under the element.
    void ShowToolTip();
    bool OnPointerDown(Platform::PointerEventData& e) override;
    // The element was selected (the tip at its position as a screen point), or deselected.
    void OnSelect();
    void OnDeselect();
};

}  // namespace Varnik::Views
