#pragma once
// A horizontal carousel: the player drags the main object sideways and, on
// release, it settles on the reference target (BeginTarget) or on one of its
// two neighbours in LeftRightObject, by how far it was pulled from where it
// started. The first travel beyond PosOffSet fixes the gesture's direction;
// only a horizontal gesture moves the object. The component polls the
// primary pointer itself every frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/shell/GestureTypes.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/shell/UIDragTargetComponent.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class UIDragComponent final : public Platform::Component {
    TESSIL_CLASS(UIDragComponent, Platform::Component)
    UIDragComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr int32_t RecordPlaces = 6;

    // ---- settings
    Platform::Handle<Platform::SceneObject> MainObject;
    std::vector<Platform::Handle<UIDragTargetComponent>> LeftRightObject;
    Platform::Handle<UIDragTargetComponent> BeginTarget;
    float SwipeOrDrag = 0;
    float PosOffSet = 0;
    float PageMoveSpeed = 0;

    // ---- state
    bool LeftRightLock = false;
    bool UpDownLock = false;
    float IsSwipeOrDrag = 0;
    Platform::Vector3 GestureMove;
    Platform::Vector3 OnPos;
    Platform::Vector3 OnMainPos;
    Platform::Vector3 UpMainPos;
    NowGesture IsNowGesture = NowGesture::None;
    GestureDirection IsGestureDirection = GestureDirection::None;
    GestureP IsGestureP = GestureP::None;

    float moveX() const noexcept { return OnPos.x - _pointer.x; }
    float moveY() const noexcept { return OnPos.y - _pointer.y; }
    // The recorded frames of the press so far.
    int32_t GestureSecond() const noexcept { return _frames; }

    void Start() override;
    void Update() override;
    void OnCopied(const Platform::CopyMap& map) override;

    // Settles on the reference target or its neighbour (see the class note).
    void CheckDarg();
    // Animates the main object to target `index` (nothing when out of range).
    void MoveTo(int32_t index);
    // The next target when there is one, else `index` itself.
    void MoveToLeft(int32_t index);
    // The previous target when there is one, else `index` itself.
    void MoveToRight(int32_t index);

    // Offered for scenes; the carousel's own frame does not call them.
    void UIMoveDrag();
    void LeftRightDrag();
    void UpDownDrag();
    void UIMoveSwipe();
    void LeftRightSwipe();
    void UpDownSwipe() {}
    void ResetAllPos() {}
    void GetNowGesture();

    // The release's log line (also what the debug log receives).
    std::string GestureLine() const;

private:
    // The pointer in the local space of this component's transform.
    Platform::Vector3 ThochChangePos() const;
    void GestureCache(Platform::Vector3 p);
    void GetGestureMove(Platform::Vector3 p);
    void DirectionLock();
    void GetGestureDirection();
    void GetIsSwipeOrDrag();
    void Release();
    void ResetGesture();

    Platform::Vector3 _pointer;
    std::array<Platform::Vector3, RecordPlaces> _record{};
    int32_t _frames = 0;
    Platform::Handle<UIDragTargetComponent> _reference;
};

}  // namespace VarnikScripts::GuiComponent
