#pragma once
// UI widgets as data on scene objects: rectangles, canvases, groups, texts,
// images and the controls. Headless they keep their state and raise their
// events; the window draws them from the same data.
//
// Every widget event is a Tessil::EventList: Add returns an id that Remove
// takes back (a view that rebinds removes its old handler), and handlers may
// add or remove handlers while being called.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Platform {

// ---- rectangles

// A rectangle in its parent's rectangle: the anchors (fractions of the
// parent's rectangle) and the size delta make its size, the anchored position
// moves its pivot from the anchors' reference point. The owner's local
// position is kept in step with the anchored position.
class RectTransform : public Component {
    TESSIL_CLASS(RectTransform, Component)
    Vector2 AnchorMin = Vector2(0.5f, 0.5f);
    Vector2 AnchorMax = Vector2(0.5f, 0.5f);
    Vector2 Pivot = Vector2(0.5f, 0.5f);
    Vector2 SizeDelta = Vector2(100, 100);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSize(Vector2 size);
    // The rectangle in the owner's local space (the pivot at the origin).
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vector3> GetWorldCorners() const;
    // The world rectangle spanned by the corners (exact without rotation).
    Rect WorldRect() const;

    // The anchored position is what a layout places: when the parent's
    // rectangle has changed since the local position was placed (a canvas
    // fitted to the screen after its tree was built, a copy put under a new
    // parent), the local position moves by the change of the anchors'
    // reference point, so the anchored position stays.
    void Reanchor();
    // The local position as it is now counts as placed (the object moved
    // keeping its world position).
    void Rebase();
    // Reanchor for `root` and everything under it, parents first.
    static void ReanchorTree(SceneObject& root);
    // Reanchor for everything under `parent`, not `parent` itself.
    static void ReanchorChildren(SceneObject& parent);

private:
    // The parent's rectangle, or the canvas's reference size for a root.
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // The same against a parent's rectangle already worked out.
    Rect RectIn(const Rect& parent) const;
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    void ReanchorIn(const Rect& parent);
    // Reanchors everything under `parent`, whose rectangle is `area`.
    static void ReanchorUnder(SceneObject& parent, const Rect& area);

    // The reference point the local position was last placed against.
    Vector2 _placedAt;
    bool _placed = false;
};

class Camera;

// How a root canvas reaches the screen: over everything; drawn by its camera
// among that camera's renderers, sorted as if PlaneDistance away (its world
// space stays screen pixels, like an overlay's); or placed in the world and
// seen through the cameras.
enum class RenderMode : int32_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A root of UI: its rectangle is its reference resolution scaled to the
// screen (width or height matched by MatchWidthOrHeight, 0 to 1), placed
// so that its world space is screen pixels. A world-space canvas keeps the
// placement it is given, in world units.
class Canvas : public Component {
    TESSIL_CLASS(Canvas, Component)
    Vector2 ReferenceResolution = Vector2(1280, 720);
    float MatchWidthOrHeight = 0.5f;
    int32_t SortingOrder = 0;
    bool OverrideSorting = false;
    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    // The camera of a camera canvas, and the one that sees a world canvas for
    // the pointer (the main camera when unset).
    Handle<Camera> WorldCamera;
    float PlaneDistance = 100.0f;
    std::string SortingLayerName = "Default";

    float ScaleFactor() const;
    // The world point under a screen point for an object of a canvas: the
    // screen itself below a screen canvas (its world is screen pixels), the
    // seeing camera's point on the z = 0 plane below a world canvas, and the
    // main camera's outside any canvas (the screen without one).
    static Vector3 ScreenToWorldPoint(const SceneObject& object, Vector2 screen);
    // The other way: the screen point where a world point of the object's
    // space shows (z is the seeing camera's depth, 0 below a screen canvas).
    static Vector3 WorldToScreenPoint(const SceneObject& object, Vector3 world);
    // A world point of `from`'s space moved into `to`'s, so that it shows at
    // the same screen place: unchanged when both are in the same space (both
    // below screen canvases, or both seen by the same camera), else through
    // the screen. A world finger over a screen overlay, a world view riding a
    // button.
    static Vector3 TransferPoint(const SceneObject& from, Vector3 world, const SceneObject& to);
    // Places the canvas object over the screen; call after the screen changes.
    void FitToScreen();
    void Awake() override { FitToScreen(); }
    // A copied canvas with its camera sees through the camera's copy.
    void OnCopied(const CopyMap& map) override;
};

// Alpha, interactivity and ray blocking for everything below it.
class CanvasGroup : public Component {
    TESSIL_CLASS(CanvasGroup, Component)
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

// Whether the groups above `obj` let it be interactable / hit by rays, and
// the product of their alphas.
bool GroupsAllowInteraction(const SceneObject& obj);
bool GroupsBlockRaycasts(const SceneObject& obj);
float GroupAlpha(const SceneObject& obj);

// ---- graphics

class Graphic : public Component {
    TESSIL_CLASS(Graphic, Component)
    Color GraphicColor = Color::White();
    // Whether it catches the pointer.
    bool RaycastTarget = true;
};

enum class TextAnchor : int32_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
    TESSIL_CLASS(Text, Graphic)
    std::string Content;
    std::string FontKey;
    int32_t FontSize = 14;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool RichText = true;
};

enum class ImageType : int32_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
    TESSIL_CLASS(Image, Graphic)
    std::shared_ptr<Sprite> SpriteAsset;
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    // Where the fill starts: horizontal left 0, right 1; vertical bottom 0,
    // top 1; radial 90 the corner (bottom-left 0, top-left 1, top-right 2,
    // bottom-right 3); radial 180 the edge (bottom 0, left 1, top 2, right 3);
    // radial 360 the edge (bottom 0, right 1, top 2, left 3).
    int32_t FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;
    // The material whose colour the image multiplies in, as renderers do
    // (a grey tint for a card the player has not got); none draws plainly.
    std::shared_ptr<Material> SharedMaterial;

    float FillAmount() const noexcept { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount) noexcept;

private:
    float _fillAmount = 1.0f;
};

// ---- pointer events (routed by the EventSystem)

struct PointerEventData {
    Vector2 Position;
    Vector2 PressPosition;
    Vector2 Delta;
    int32_t Button = 0;
    bool Dragging = false;
    std::shared_ptr<SceneObject> PointerEnter;  // the object under the pointer
    std::shared_ptr<SceneObject> PointerPress;  // the object that took the press
};

// A component that answers pointer events; each defaults to "not handled" so
// the event keeps looking up the parents for one that is.
class PointerHandler : public Component {
    TESSIL_CLASS(PointerHandler, Component)
    virtual bool OnPointerDown(PointerEventData&) { return false; }
    virtual bool OnPointerUp(PointerEventData&) { return false; }
    virtual bool OnPointerClick(PointerEventData&) { return false; }
    virtual bool OnPointerEnter(PointerEventData&) { return false; }
    virtual bool OnPointerExit(PointerEventData&) { return false; }
    virtual bool OnBeginDrag(PointerEventData&) { return false; }
    virtual bool OnDrag(PointerEventData&) { return false; }
    virtual bool OnEndDrag(PointerEventData&) { return false; }
};

// Events of any pointer handler, for views that listen from outside.
class PointerListener : public PointerHandler {
    TESSIL_CLASS(PointerListener, PointerHandler)
    Tessil::EventList<PointerEventData&> Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag;
    bool OnPointerDown(PointerEventData& e) override { return Raise(Down, e); }
    bool OnPointerUp(PointerEventData& e) override { return Raise(Up, e); }
    bool OnPointerClick(PointerEventData& e) override { return Raise(Click, e); }
    bool OnPointerEnter(PointerEventData& e) override { return Raise(Enter, e); }
    bool OnPointerExit(PointerEventData& e) override { return Raise(Exit, e); }
    bool OnBeginDrag(PointerEventData& e) override { return Raise(BeginDrag, e); }
    bool OnDrag(PointerEventData& e) override { return Raise(Drag, e); }
    bool OnEndDrag(PointerEventData& e) override { return Raise(EndDrag, e); }

private:
    static bool Raise(Tessil::EventList<PointerEventData&>& list, PointerEventData& e) {
        if (list.IsEmpty()) return false;
        list.Invoke(e);
        return true;
    }
};

// ---- controls

class Selectable : public PointerHandler {
    TESSIL_CLASS(Selectable, PointerHandler)
    bool Interactable = true;
    // Interactable itself, enabled, and its canvas groups allow it.
    bool IsInteractable() const;
};

class Button : public Selectable {
    TESSIL_CLASS(Button, Selectable)
    Tessil::EventList<> OnClick;
    // Raises OnClick when interactable; returns whether it did.
    bool Click();
    bool OnPointerClick(PointerEventData&) override {
        Click();
        return true;
    }
};

class Toggle;

// At most one toggle of a group is on; turning one on turns the others off
// first (their off events before its on event).
class ToggleGroup : public Component {
    TESSIL_CLASS(ToggleGroup, Component)
    // Whether the pointer may turn the one toggle that is on off again.
    bool AllowSwitchOff = false;
    std::vector<std::shared_ptr<Toggle>> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();
    const std::vector<Handle<Toggle>>& Toggles() const noexcept { return _toggles; }

private:
    friend class Toggle;
    void Register(const std::shared_ptr<Toggle>& t);
    void Unregister(const Toggle* t);
    void TurnOthersOff(const Toggle* keep);
    std::vector<Handle<Toggle>> _toggles;
};

class Toggle : public Selectable {
    TESSIL_CLASS(Toggle, Selectable)
    Tessil::EventList<bool> OnValueChanged;

    bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    std::shared_ptr<ToggleGroup> Group() const { return _group.Lock(); }
    void SetGroup(const std::shared_ptr<ToggleGroup>& group);
    // A click flips it (but never turns off the last one of a group that forbids it).
    bool OnPointerClick(PointerEventData&) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

enum class ContentType : int32_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

class InputField : public Selectable {
    TESSIL_CLASS(InputField, Selectable)
    ContentType Type = ContentType::Standard;
    // Most characters (UTF-16 code units) kept; 0 for no limit.
    int32_t CharacterLimit = 0;
    char AsteriskChar = '*';
    // The text widget that shows the content (masked for passwords).
    Handle<Text> TextComponent;
    // Shown while the content is empty.
    Handle<Graphic> Placeholder;
    Tessil::EventList<const std::string&> OnValueChanged;
    Tessil::EventList<const std::string&> OnEndEdit;

    const std::string& GetText() const noexcept { return _text; }
    // Cut to the character limit; raises OnValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // What a reader of the screen sees: one mask character per character of
    // a password, the text itself otherwise.
    std::string DisplayedText() const;
    // The user is done editing: raises OnEndEdit.
    void EndEdit();
    // Never the content: a password must not leak through logs.
    std::string ToString() const override;

private:
    void Show();
    std::string _text;
};

struct DropdownOption {
    std::string Text;
    std::shared_ptr<Sprite> Image;
};

class Dropdown : public Selectable {
    TESSIL_CLASS(Dropdown, Selectable)
    std::vector<DropdownOption> Options;
    Handle<Text> CaptionText;
    Tessil::EventList<int32_t> OnValueChanged;

    int32_t Value() const noexcept { return _value; }
    // Clamped to the options; raises OnValueChanged when it changed.
    void SetValue(int32_t value);
    void SetValueWithoutNotify(int32_t value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option's text in the caption.
    void RefreshShownValue();

    // The list of options as scene objects: a "Dropdown List" child below the
    // drop-down's rectangle, drawn and hit over the rest of its canvas (a
    // canvas of its own, sorted at ListSortingOrder), with one "Item i: text"
    // per option, and a full-screen "Blocker" just under it that closes the
    // list when clicked. The list is built from the options when it opens;
    // options changed while it is open show at the next opening. Outside a
    // canvas there is nothing to open.
    static constexpr int32_t ListSortingOrder = 30000;
    void Show();
    void Hide();
    bool IsExpanded() const { return _list.IsAlive(); }
    std::shared_ptr<SceneObject> ListObject() const { return _list.Lock(); }
    std::shared_ptr<SceneObject> BlockerObject() const { return _blocker.Lock(); }

    // A click opens the list (a click beside an open list lands on the blocker).
    bool OnPointerClick(PointerEventData&) override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }

private:
    void Set(int32_t value, bool notify);
    void Choose(int32_t index);
    int32_t _value = 0;
    Handle<SceneObject> _list;
    Handle<SceneObject> _blocker;
};

class Slider : public Selectable {
    TESSIL_CLASS(Slider, Selectable)
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    Tessil::EventList<float> OnValueChanged;

    float Value() const noexcept { return _value; }
    void SetValue(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

private:
    float _value = 0;
};

class ScrollRect : public PointerHandler {
    TESSIL_CLASS(ScrollRect, PointerHandler)
    Handle<RectTransform> Content;
    bool Horizontal = true;
    bool Vertical = true;
    Tessil::EventList<Vector2> OnValueChanged;

    Vector2 NormalizedPosition() const noexcept { return _normalized; }
    // Each axis clamped to [0, 1].
    void SetNormalizedPosition(Vector2 p);

private:
    Vector2 _normalized = Vector2(0, 1);
};

// ---- layout groups: place the active child rectangles, each frame (late) or when asked

struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

class LayoutGroup : public Component {
    TESSIL_CLASS(LayoutGroup, Component)
    Padding Pad;
    virtual void ApplyLayout() = 0;
    void LateUpdate() override { ApplyLayout(); }

protected:
    // The active children's rectangles in order, refilled on each call: the
    // layout runs every frame, and the list keeps its room between frames.
    const std::vector<RectTransform*>& ActiveChildren() const;

private:
    mutable std::vector<RectTransform*> _activeChildren;
};

// Children one after another from the top (vertical) or from the left.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    TESSIL_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)
    float Spacing = 0;
    void ApplyLayout() override;

protected:
    bool _vertical = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TESSIL_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
    HorizontalLayoutGroup() { _vertical = false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    TESSIL_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
    VerticalLayoutGroup() { _vertical = true; }
};

enum class GridConstraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };

// Cells row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
    TESSIL_CLASS(GridLayoutGroup, LayoutGroup)
    Vector2 CellSize = Vector2(100, 100);
    Vector2 Spacing = Vector2(0, 0);
    GridConstraint Constraint = GridConstraint::Flexible;
    int32_t ConstraintCount = 2;
    void ApplyLayout() override;
};

}  // namespace Platform
