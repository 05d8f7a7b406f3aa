/*
 * Lets a pointer drag a row of targets sideways and, on release, tweens it towards one of them.
 * Update feeds the held pointer into a short record of positions, waits until the travel passes
 * PosOffSet, locks the gesture to one axis and then moves the main object frame by frame. Release
 * classifies the gesture from that record and the locks, picks the resting place by how far the
 * main object lies from OnMainPos, and clears the gesture state. Start takes OnMainPos, so it has
 * to run before a drag.
 */
#include "gui/shell/UIDragComponent.h"

#include <cmath>
#include <cstdio>

#include "framework/core/environment/Logs.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

LayoutKindDef UIDragComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = UIDragComponent;
    // The targets in row order, one entry per path.
    return LayoutKindOf<C>("UIDragComponent",
                           {Ref<C>("mainObject", &C::MainObject, {}),
                            Refs<C>("leftRightObject", &C::LeftRightObject, {"UIDragTargetComponent"}),
                            Ref<C>("beginTarget", &C::BeginTarget, {"UIDragTargetComponent"}),
                            Float<C>("swipeOrDrag", &C::SwipeOrDrag), Float<C>("posOffSet", &C::PosOffSet),
                            Float<C>("pageMoveSpeed", &C::PageMoveSpeed)});
}

namespace {

// The engine's text form of a vector: one decimal per axis.
std::string VectorText(Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

std::string FloatText(float f) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}

}  // namespace

void UIDragComponent::Start() {
    if (auto main = MainObject.Lock()) OnMainPos = main->LocalPosition();
    _reference = BeginTarget;
    _record = {};
    _frames = 0;
}

void UIDragComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

Vector3 UIDragComponent::ThochChangePos() const {
    auto screen = GetEngine().GetInput().PointerPosition();
    if (!Owner()) return Vector3(screen);
    return Owner()->InverseTransformPoint(Platform::Canvas::ScreenToWorldPoint(*Owner(), screen));
}

void UIDragComponent::Update() {
    const auto& input = GetEngine().GetInput();
    if (input.GetPointer()) {
        _pointer = ThochChangePos();
        auto main = MainObject.Lock();
        if (input.GetPointerDown()) {
            // A settling tween still running would pull the object against the finger.
            if (main) GetEngine().Tweens().Kill(main.get());
            OnPos = _pointer;
            IsGestureP = GestureP::Direction;
        }
        const Vector3 p = _pointer;
        // GestureCache goes first: it advances `_frames`, and GetGestureMove turns to the record
        // at the count that follows the first shift.
        GestureCache(p);
        GetGestureMove(p);
        if (IsGestureP == GestureP::Drag) {
            if (LeftRightLock && !UpDownLock) LeftRightDrag();
        } else if (IsGestureP == GestureP::Direction) {
            // Either axis can pass the threshold. The frame that decides the lock moves nothing;
            // dragging starts with the next one, and a vertical lock keeps the object still.
            if (std::fabs(OnPos.x - p.x) > PosOffSet || std::fabs(OnPos.y - p.y) > PosOffSet) {
                DirectionLock();
                IsGestureP = GestureP::Drag;
            }
        }
    }
    if (input.GetPointerUp()) {
        _pointer = ThochChangePos();
        Release();
    }
}

void UIDragComponent::GestureCache(Vector3 p) {
    // Zero marks an empty place. The newest position sits at index 0 and the oldest at the end.
    // Until the count reaches RecordPlaces, empty places are filled from their neighbour, so the
    // record repeats one position; afterwards each frame shifts it by one.
    if (_record[0] == Vector3::Zero()) _record[0] = p;
    if (_frames < RecordPlaces) {
        if (_frames > 0 && _record[_frames] == Vector3::Zero()) _record[_frames] = _record[_frames - 1];
    } else {
        for (int32_t i = RecordPlaces - 1; i > 0; --i) _record[i] = _record[i - 1];
        _record[0] = p;
    }
    // Stops at the largest value, since overflowing a signed integer is undefined.
    if (_frames < INT32_MAX) ++_frames;
}

void UIDragComponent::GetGestureMove(Vector3 p) {
    // Until the record starts to move (its first six frames all hold the
    // first position, and the last place starts at zero) the motion is taken
    // from the press point, so a lock decided early reads the finger's travel
    // rather than where the press sat.
    if (_frames <= RecordPlaces)
        GestureMove = p - OnPos;
    else
        GestureMove = _record[0] - _record[RecordPlaces - 1];
}

// A tie goes to the horizontal: (12, -9) and (9, 9) lock left-right, (5, -9) locks up-down.
void UIDragComponent::DirectionLock() {
    const bool horizontal = std::fabs(GestureMove.x) >= std::fabs(GestureMove.y);
    LeftRightLock = horizontal;
    UpDownLock = !horizontal;
}

// A direction needs exactly one lock on. ResetGesture leaves both on, so a later press released
// before the threshold ends as None.
void UIDragComponent::GetGestureDirection() {
    if (LeftRightLock && !UpDownLock) {
        const float d = moveX();
        IsGestureDirection = d > 0 ? GestureDirection::Left : d < 0 ? GestureDirection::Right : GestureDirection::None;
    } else if (UpDownLock && !LeftRightLock) {
        const float d = moveY();
        IsGestureDirection = d > 0 ? GestureDirection::Down : d < 0 ? GestureDirection::Up : GestureDirection::None;
    } else {
        IsGestureDirection = GestureDirection::None;
    }
}

// The measure is the travel between the two newest places along the locked axis. A release before
// the record starts to shift finds them equal and gets 0; None leaves the value untouched.
void UIDragComponent::GetIsSwipeOrDrag() {
    switch (IsGestureDirection) {
        case GestureDirection::Left:
        case GestureDirection::Right: IsSwipeOrDrag = std::fabs(_record[0].x - _record[1].x); break;
        case GestureDirection::Up:
        case GestureDirection::Down: IsSwipeOrDrag = std::fabs(_record[0].y - _record[1].y); break;
        case GestureDirection::None: break;
    }
}

void UIDragComponent::GetNowGesture() { IsNowGesture = SwipeOrDrag < IsSwipeOrDrag ? NowGesture::Swipe : NowGesture::Drag; }

std::string UIDragComponent::GestureLine() const {
    return "gestureMove: " + VectorText(GestureMove) + ", isGestureDirection: " + NameOf(IsGestureDirection) +
           ", isSwipeOrDrag: " + FloatText(IsSwipeOrDrag) + ", isNowGesture: " + NameOf(IsNowGesture) +
           ", gestureSecond: " + std::to_string(_frames) + ", OnMainPos: " + VectorText(OnMainPos) +
           ", UpMainPos: " + VectorText(UpMainPos);
}

// The steps build on each other: the measure is picked by the direction, the gesture by the
// measure, and the log line reads them before ResetGesture clears the state. CheckDarg relies on
// the UpMainPos taken at the top.
void UIDragComponent::Release() {
    if (auto main = MainObject.Lock()) UpMainPos = main->LocalPosition();
    GetGestureDirection();
    GetIsSwipeOrDrag();
    GetNowGesture();
    Tessil::Logs::LogDebug(Tessil::LogMessage(GestureLine()));
    CheckDarg();
    ResetGesture();
}

void UIDragComponent::ResetGesture() {
    _frames = 0;
    IsGestureDirection = GestureDirection::None;
    IsNowGesture = NowGesture::None;
    _record = {};
    LeftRightLock = true;
    UpDownLock = true;
}

void UIDragComponent::CheckDarg() {
    auto reference = _reference.Lock();
    if (!reference) return;
    // Positive when the object has gone left. With TargetWidth 800 and a start at 0, ending at
    // -450 gives 450, over half, so MoveToLeft picks the next index; exactly 400 stays.
    const float d = OnMainPos.x - UpMainPos.x;
    const float half = 0.5f * reference->TargetWidth;
    const int32_t count = static_cast<int32_t>(LeftRightObject.size());
    for (int32_t i = 0; i < count; ++i) {
        if (LeftRightObject[static_cast<size_t>(i)].Lock() != reference) continue;
        if (std::fabs(d) > half) {
            if (d > 0)
                MoveToLeft(i);
            else
                MoveToRight(i);
        } else {
            MoveTo(i);
        }
    }
}

void UIDragComponent::MoveTo(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= LeftRightObject.size()) return;
    auto target = LeftRightObject[static_cast<size_t>(index)].Lock();
    auto main = MainObject.Lock();
    if (!target || !main) return;
    const float y = Owner() ? Owner()->LocalPosition().y : 0.0f;
    // TargetX is an offset from the starting x: a start at 10 and a TargetX of -800 lead to -790.
    // PageMoveSpeed goes in as the duration, so a larger value moves more slowly.
    GetEngine().Tweens().LocalMove(*main, Vector3(OnMainPos.x + target->TargetX, y, 0), PageMoveSpeed);
}

// Moving left brings the next higher index into place; the last index has none after it and
// settles on itself, as 0 does in MoveToRight.
void UIDragComponent::MoveToLeft(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) + 1 < LeftRightObject.size())
        MoveTo(index + 1);
    else
        MoveTo(index);
}

void UIDragComponent::MoveToRight(int32_t index) {
    if (index - 1 >= 0)
        MoveTo(index - 1);
    else
        MoveTo(index);
}

void UIDragComponent::UIMoveDrag() {
    if (LeftRightLock && !UpDownLock) LeftRightDrag();
}

void UIDragComponent::LeftRightDrag() {
    auto main = MainObject.Lock();
    if (!main) return;
    const Vector3 at = main->LocalPosition();
    // Each call takes its step from the present position. A positive moveX goes left, matching the
    // Left that GetGestureDirection gives it, and z is set to 0.
    main->SetLocalPosition(Vector3(at.x - moveX(), at.y, 0));
}

void UIDragComponent::UpDownDrag() {
    auto main = MainObject.Lock();
    if (!main) return;
    const Vector3 at = main->LocalPosition();
    main->SetLocalPosition(Vector3(at.x, at.y - moveY(), 0));
}

// A gesture other than a swipe settles by the distance travelled; a swipe acts here just when the
// left-right lock alone is on.
void UIDragComponent::UIMoveSwipe() {
    if (IsNowGesture != NowGesture::Swipe)
        CheckDarg();
    else if (LeftRightLock && !UpDownLock)
        LeftRightSwipe();
}

void UIDragComponent::LeftRightSwipe() {
    const int32_t count = static_cast<int32_t>(LeftRightObject.size());
    for (int32_t i = 0; i < count; ++i) {
        switch (IsGestureDirection) {
            case GestureDirection::Left: MoveToLeft(i); break;
            case GestureDirection::Right: MoveToRight(i); break;
            case GestureDirection::None: MoveTo(i); break;
            default: break;
        }
    }
}

}  // namespace VarnikScripts::GuiComponent
