/*
 * Runs the door halves as a small state machine. A request enters through Ask, which starts it or,
 * while _moving is set, keeps it in the one waiting slot. Slide raises _slides for each half it
 * moves and SlideEnded lowers it; the last one clears _moving, runs _ended and hands a kept
 * request back to Ask. RunOpen and SlideClose must therefore set _ended before they start a slide.
 * Listeners and delayed calls hold the component by handle and lock it when they run.
 */
#include "gui/shell/DoorComponent.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/IDataService.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::SceneObject;
using Tessil::Delegate;
using Varnik::Client::Rexes;

LayoutKindDef DoorComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = DoorComponent;
    return LayoutKindOf<C>("DoorComponent", {Ref<C>("leftDoor", &C::LeftDoor, {}), Ref<C>("rightDoor", &C::RightDoor, {}),
                                              Ref<C>("mask", &C::Mask, {}),
                                              Ref<C>("loadingTips", &C::LoadingTips, {"Text"}),
                                              Bool<C>("isOpen", &C::IsOpen)});
}

void DoorComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void DoorComponent::Start() {
    // Must come before the first slide: the closed places are read from where the halves stand
    // now.
    RememberPlaces();
    auto left = LeftDoor.Lock();
    auto right = RightDoor.Lock();
    if (left) left->SetActive(true);
    if (right) right->SetActive(true);
    // These slides set no _ended of their own, so they run no callback and leave the input switch
    // alone. They do set _moving, so a request that comes before they end is kept.
    if (IsOpen) {
        // Out at once: a slide of no length, then slides take their time again.
        _duration = 0;
        // With a left half at x -200 and a right one at x 200, both 400 wide, the open places are
        // -600 and 600.
        if (left) Slide(*left, _leftInX - Width(*left), false);
        if (right) Slide(*right, _rightInX + Width(*right), false);
        _duration = SlideSeconds;
    }

    Platform::Handle<DoorComponent> self(Self<DoorComponent>());
    auto& input = Rexes::GuiInputEnabledCustom();
    Listeners += input.Tree()->AddDataListener<bool>(input.Path(), Delegate<void(bool)>([self](bool enabled) {
        if (auto me = self.Lock()) me->SetMask(!enabled);
    }));
    Listeners += Rexes::OpenDoor().AddActionListener(Delegate<void(Callback)>([self](Callback done) {
        if (auto me = self.Lock()) me->OpenDoor(std::move(done));
    }));
    Listeners += Rexes::CloseDoor().AddActionListener(Delegate<void(Callback)>([self](Callback done) {
        if (auto me = self.Lock()) me->CloseDoor(std::move(done));
    }));
    // The mask matches the switch from the start.
    input.Update();
}

void DoorComponent::RememberPlaces() {
    // Only the first call reads the positions. Read again after a slide, an open half would count
    // as closed and the next opening would push it one width further out.
    if (_placed) return;
    _placed = true;
    if (auto left = LeftDoor.Lock()) _leftInX = left->LocalPosition().x;
    if (auto right = RightDoor.Lock()) _rightInX = right->LocalPosition().x;
}

float DoorComponent::Width(const SceneObject& half) const {
    auto rect = half.GetComponent<Platform::RectTransform>();
    // Without a rectangle the width is 0: the open place equals the closed one, and an opening
    // only hides the half.
    return rect ? rect->GetRect().width : 0.0f;
}

void DoorComponent::OpenDoor(Callback callback) { Ask(Kind::Open, std::move(callback)); }
void DoorComponent::CloseDoor(Callback callback) { Ask(Kind::Close, std::move(callback)); }

void DoorComponent::Ask(Kind kind, Callback callback) {
    if (_moving) {
        if (_waiting)
            Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("Door request dropped: ") + NameOf(_waiting->What) +
                                                        ", replaced by a later " + NameOf(kind) +
                                                        " while the doors moved"));
        // One slot, last request wins: if a close and then an open arrive during a slide, only the
        // open runs afterwards, and the close's callback is never called.
        _waiting = Request{kind, std::move(callback)};
        return;
    }
    // Covers a request that arrives before Start has read the places.
    RememberPlaces();
    if (kind == Kind::Open) RunOpen(std::move(callback));
    else RunClose(std::move(callback));
}

void DoorComponent::RunOpen(Callback callback) {
    SetMask(true);
    Rexes::PlaySound().Invoke(Tessil::String("UI_OpenDoor"));
    // Input goes on before the callback runs, so a callback that switches it off again has the
    // last word.
    _ended = [callback = std::move(callback)] {
        Rexes::GuiInputEnabledCustom().Value(true);
        if (callback) callback();
    };
    auto left = LeftDoor.Lock();
    auto right = RightDoor.Lock();
    if (left) Slide(*left, _leftInX - Width(*left), false);
    if (right) Slide(*right, _rightInX + Width(*right), false);
    if (_slides == 0) SlideEnded();  // no halves: done at once
}

void DoorComponent::RunClose(Callback callback) {
    // Set before the wait, while _slides is still 0, so that a request arriving in that half
    // second is kept instead of starting a slide of its own.
    _moving = true;
    // Counted in real time, so a paused game still closes its doors.
    Platform::Handle<DoorComponent> self(Self<DoorComponent>());
    GetEngine().DelayedCall(
        CloseWaitSeconds,
        [self, callback = std::move(callback)]() mutable {
            if (auto me = self.Lock()) me->SlideClose(std::move(callback));
        },
        Platform::TimeKind::Unscaled, Platform::Handle<Platform::EngineObject>(Self<Platform::EngineObject>()));
}

void DoorComponent::SlideClose(Callback callback) {
    Rexes::StopAllBgm().Invoke();
    Rexes::StopAllSound().Invoke();
    Rexes::PlaySound().Invoke(Tessil::String("UI_CloseDoor"));
    SetMask(true);
    if (auto tips = LoadingTips.Lock())
        if (tips->Owner()) tips->Owner()->SetActive(true);
    Platform::Handle<DoorComponent> self(Self<DoorComponent>());
    // The tip is filled in only once the halves are in. Without a mapper or data service the old
    // text stays, a null tip gives an empty one, and the callback runs in each case.
    _ended = [self, callback = std::move(callback)] {
        if (auto me = self.Lock())
            if (auto tips = me->LoadingTips.Lock()) {
                const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
                auto data = mapper ? mapper->Get<Varnik::App::IDataService>() : nullptr;
                if (data) {
                    const Tessil::String tip = data->GetRandomLoadingTips();
                    tips->Content = tip.IsNull() ? std::string() : tip.str();
                }
            }
        if (callback) callback();
    };
    auto left = LeftDoor.Lock();
    auto right = RightDoor.Lock();
    if (left) Slide(*left, _leftInX, true);
    if (right) Slide(*right, _rightInX, true);
    if (_slides == 0) SlideEnded();
}

void DoorComponent::Slide(SceneObject& half, float x, bool shownAtEnd) {
    half.SetActive(true);
    _moving = true;
    ++_slides;
    Platform::Handle<DoorComponent> self(Self<DoorComponent>());
    Platform::Handle<SceneObject> moved(half.shared_from_this());
    // Ends once: at its end, or when something kills it early (it then
    // jumps to its place), so the doors never stay moving for good.
    auto done = std::make_shared<bool>(false);
    // OnComplete and OnKill each get a copy of this function, so the flag is shared through a
    // pointer. If both fired and counted, _slides would drop twice and the doors would count as
    // stopped while the other half still moved.
    auto end = [self, moved, x, shownAtEnd, done] {
        if (*done) return;
        *done = true;
        if (auto h = moved.Lock()) {
            Platform::Vector3 p = h->LocalPosition();
            p.x = x;
            h->SetLocalPosition(p);
            h->SetActive(shownAtEnd);
        }
        // Reported even when the half itself is gone, or _slides would never get back to 0.
        if (auto me = self.Lock()) me->SlideEnded();
    };
    GetEngine().Tweens().LocalMoveX(half, x, _duration)->OnComplete(end).OnKill(end);
}

void DoorComponent::SlideEnded() {
    if (_slides > 0) --_slides;
    if (_slides > 0) return;
    _moving = false;
    // Taken out before it runs, because the callback may start a new door movement that stores its
    // own _ended.
    auto ended = std::move(_ended);
    _ended = nullptr;
    if (ended) ended();
    // A request that came during the slide; unless the callback has set the
    // doors moving again, in which case it waits for that slide.
    if (_moving || !_waiting || !IsAlive()) return;
    // The slot is emptied before Ask, so a request kept while this one starts is not wiped
    // afterwards.
    Request next = std::move(*_waiting);
    _waiting.reset();
    Ask(next.What, std::move(next.Done));
}

void DoorComponent::SetMask(bool shown) {
    if (auto mask = Mask.Lock()) mask->SetActive(shown);
}

}  // namespace VarnikScripts::GuiComponent
