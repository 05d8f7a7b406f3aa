/*
 * Turns pointer input into movement of the page strip through a four-state machine that Update
 * advances once per frame. Idle waits for a press, MouseDown decides between a horizontal and a
 * vertical drag, and each drag returns to Idle on release. A horizontal release ends in
 * MoveToPage, which scripts also reach through an event; its tween then hides the other pages and
 * raises PageChanged. Start must run first, because the page positions are measured from the strip
 * position it records.
 */
#include "gui/shell/ScreenDragComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gui/shell/LayoutFields.h"
#include "gui/shell/ScreenDragNaviBar.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector2;
using Platform::Vector3;
using Varnik::Client::Rexes;

// Members missing from this list start at their in-class defaults, so a new setting must be added
// here too or copies lose it. Leaving out AddHide keeps a copy from destroying the source's
// blocker in UnlockLevelMapMove.
ScreenDragComponent::ScreenDragComponent(const ScreenDragComponent& other)
    : DezBehaviour(other),
      IPageScroller(),
      IPageSwiper(),
      StartDragHoriThreshold(other.StartDragHoriThreshold),
      StartDragVertThreshold(other.StartDragVertThreshold),
      PageWidth(other.PageWidth),
      StartPage(other.StartPage),
      PageMoveDuration(other.PageMoveDuration),
      PageSlideSpeedThreshold(other.PageSlideSpeedThreshold),
      VerticalSpeedMax(other.VerticalSpeedMax),
      VerticalSpeedReduce(other.VerticalSpeedReduce),
      Pages(other.Pages),
      MainHideButton(other.MainHideButton),
      Navi(other.Navi) {}

LayoutKindDef ScreenDragComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ScreenDragComponent;
    // The bar is any component on the named object that can follow the strip.
    auto navi = Linked<C>(LayoutField<C>("navi", T::Ref,
                                         [](C& c, const Json& v, LayoutBuild& b) {
                                             // The bar is named in the layout but linked through a
                                             // callback that receives the target object. The first
                                             // component there that implements the interface is
                                             // taken; if none does, Navi stays as it was.
                                             b.AddRef(c.Self<Platform::Component>(), v.get<std::string>(), {},
                                                      [](Platform::Component& holder,
                                                         const std::shared_ptr<Platform::EngineObject>& target) {
                                                          auto obj = std::dynamic_pointer_cast<Platform::SceneObject>(target);
                                                          if (!obj) return;
                                                          for (const auto& component : obj->Components())
                                                              if (std::dynamic_pointer_cast<IScreenDragNaviBar>(component)) {
                                                                  static_cast<C&>(holder).Navi = Platform::Handle<Platform::Component>(component);
                                                                  return;
                                                              }
                                                      });
                                         }),
                          &C::Navi);
    return LayoutKindOf<C>("ScreenDragComponent",
                           {Int<C>("startDragHoriThreshold", &C::StartDragHoriThreshold),
                            Int<C>("startDragVertThreshold", &C::StartDragVertThreshold),
                            Float<C>("pageWidth", &C::PageWidth), Int<C>("startPage", &C::StartPage),
                            Float<C>("pageMoveDuration", &C::PageMoveDuration),
                            Float<C>("pageSlideSpeedThreshold", &C::PageSlideSpeedThreshold),
                            Float<C>("verticalSpeedMax", &C::VerticalSpeedMax),
                            Float<C>("verticalSpeedReduce", &C::VerticalSpeedReduce),
                            Refs<C>("pages", &C::Pages, {"ScreenDragPageComponent"}),
                            ObjectRef<C>("mainHideButton", &C::MainHideButton), std::move(navi)});
}

void ScreenDragComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ScreenDragComponent::Awake() {
    DezBehaviour::Awake();
    // The GUI modules and the script functions reach the swiper by these.
    if (auto self = Self<ScreenDragComponent>()) {
        // The same object is provided under both interfaces, so a caller needs to know only the
        // one it uses.
        Provide<IPageScroller>(std::static_pointer_cast<IPageScroller>(self));
        Provide<IPageSwiper>(std::static_pointer_cast<IPageSwiper>(self));
    }
}

void ScreenDragComponent::Start() {
    DezBehaviour::Start();
    _state = State_Idle;
    // This is where the strip stands when StartPage is shown; GetPageX and GetPageByXSnap both
    // count from it.
    if (Owner()) _firstPosition = Owner()->LocalPosition();
    // Seeding the last pointer keeps the first speed sample from being a jump from the origin.
    _lastPointer = PointerInSpace();
    _pageIndex = StartPage;
    // MoveToPage takes its y and z from this field, so a scripted move before any drag keeps the
    // strip's height and depth.
    _mouseDownObjectPos = _firstPosition;
    VerticalSpeedReduce = std::clamp(VerticalSpeedReduce, 0.0f, 0.99f);
    _windows = Get<Varnik::Views::WindowManagerComponent>();
    _finger = Get<Varnik::Views::FingerTipsComponent>();
    for (int32_t i = 0; i < PageCount(); ++i) {
        if (i == _pageIndex) continue;
        auto page = Pages[static_cast<size_t>(i)].Lock();
        if (!page) continue;
        if (page->CanMove) page->ResetPosition();
        if (page->Owner()) page->Owner()->SetActive(false);
    }
    // A weak pointer keeps the subscription from holding the component alive, and IsAlive covers
    // one that is destroyed but still referenced.
    std::weak_ptr<ScreenDragComponent> weak = Self<ScreenDragComponent>();
    Listeners += Rexes::GuiMoveToPage().AddActionListener([weak](int32_t page) {
        if (auto me = weak.lock(); me && me->IsAlive()) me->MoveToPage(page);
    });
}

// Works in the parent's space because the strip's local position is in that space too, so pointer
// offsets can be added to it directly. In the strip's own space the reading would shift as the
// strip moves.
Vector3 ScreenDragComponent::PointerInSpace() const {
    const auto screen = GetEngine().GetInput().PointerPosition();
    auto* parent = Owner() ? Owner()->Parent() : nullptr;
    Vector3 world = Owner() ? Platform::Canvas::ScreenToWorldPoint(*Owner(), screen) : Vector3(screen);
    world.z = 0;
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // A degenerate camera or parent gives no usable point: the origin stands in.
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return Vector3::Zero();
    return local;
}

std::shared_ptr<ScreenDragPageComponent> ScreenDragComponent::CurrentPage() const {
    // Covers an empty strip and a StartPage outside the list, which Start does not clamp.
    if (_pageIndex < 0 || _pageIndex >= PageCount()) return nullptr;
    return Pages[static_cast<size_t>(_pageIndex)].Lock();
}

std::shared_ptr<IScreenDragNaviBar> ScreenDragComponent::NaviBar() const {
    return std::dynamic_pointer_cast<IScreenDragNaviBar>(Navi.Lock());
}

bool ScreenDragComponent::Gated() const {
    // A window manager or finger component that is absent simply does not block; the switches
    // below still apply.
    if (auto windows = _windows.lock(); windows && windows->IsAnyWindowPopped()) return true;
    if (auto finger = _finger.lock(); finger && finger->IsOpen()) return true;
    return !Rexes::GuiInputEnabled().Value() || !Rexes::GuiScreenDragEnabled().Value() ||
           Rexes::SubPageShowing().Value();
}

void ScreenDragComponent::Update() {
    // Returning before the sampling leaves the state, the last pointer and the speed samples
    // untouched.
    if (Gated()) return;
    const Vector3 pointer = PointerInSpace();
    _lastSpeed = pointer - _lastPointer;
    _lastPointer = pointer;
    // The samples form a ring of three, written at 0, 1, 2, 0 and so on. They are distances per
    // update, not per second, and so are the speed limits compared with them. Sampling before the
    // state step lets a release count the current frame.
    _speeds[static_cast<size_t>(_speedIndex)] = _lastSpeed;
    _speedIndex = (_speedIndex + 1) % SpeedSamples;
    switch (_state) {
        case State_Idle: IdleStep(); break;
        case State_MouseDown: MouseDownStep(); break;
        case State_DragHori: DragHoriStep(); break;
        case State_DragVert: DragVertStep(); break;
    }
}

void ScreenDragComponent::IdleStep() {
    // Runs on each idle update, so a blocker left by a drag goes on the first idle step after the
    // release; without one the call returns at once.
    UnlockLevelMapMove();
    // PageUpdate is called only from here, so the page gets no such step during a press or a drag.
    if (auto page = CurrentPage(); page && page->CanMove) page->PageUpdate();
    const auto& input = GetEngine().GetInput();
    if (input.GetPointerDown()) {
        // A press stops a running page move, so the tween and the finger do not both set the
        // strip's position.
        if (Owner()) GetEngine().Tweens().Kill(Owner());
        _pressScreen = input.PointerPosition();
        _state = State_MouseDown;
    }
}

void ScreenDragComponent::MouseDownStep() {
    const auto& input = GetEngine().GetInput();
    if (!input.GetPointer()) {
        _state = State_Idle;
        return;
    }
    auto page = CurrentPage();
    // Holding the pointer down halts any glide left from an earlier vertical drag.
    if (page) page->SetSpeed(0, 0);
    // Measured in screen units, so the two thresholds are too, unlike the drag offsets, which are
    // in the parent's space.
    const Vector2 travel = input.PointerPosition() - _pressScreen;
    // A press during a page move becomes a horizontal drag without any travel, so its release
    // snaps the strip to a page again. Otherwise the horizontal test comes first and is strict:
    // with thresholds 10 and 5, a travel of (12, 20) drags the strip, while (10, 6) scrolls a
    // movable page.
    if (_pageMoving || std::fabs(travel.x) > static_cast<float>(StartDragHoriThreshold)) {
        _pageMoving = false;
        // The drag starts from the pointer's present place, not from the press, so the strip does
        // not jump by the threshold distance.
        _mouseDownPos = PointerInSpace();
        _mouseDownObjectPos = Owner() ? Owner()->LocalPosition() : Vector3::Zero();
        // The strip may have been caught between pages, so the page a flick counts from is worked
        // out from its actual position.
        _pageIndex = GetPageByXSnap(_mouseDownObjectPos.x);
        _state = State_DragHori;
        // The neighbours are inactive at rest and must be on before the strip uncovers them.
        ActivateAllPages();
        LockLevelMapMove();
    } else if (std::fabs(travel.y) > static_cast<float>(StartDragVertThreshold) && page && page->CanMove) {
        page->PageMouseDown();
        _mouseDownPos = PointerInSpace();
        _mouseDownObjectPos = Owner() ? Owner()->LocalPosition() : Vector3::Zero();
        _state = State_DragVert;
        LockLevelMapMove();
    }
}

void ScreenDragComponent::DragHoriStep() {
    // The offset is taken from the start of the drag each time rather than added up per frame, so
    // no error accumulates.
    const Vector3 offset = PointerInSpace() - _mouseDownPos;
    if (Owner())
        Owner()->SetLocalPosition(
            Vector3(_mouseDownObjectPos.x + offset.x, _mouseDownObjectPos.y, _mouseDownObjectPos.z));
    if (auto navi = NaviBar()) navi->UpdateDragHori(GetBarPosition(_mouseDownObjectPos, offset, navi->NaviBarWidth()));
    // The release is tested after the strip and bar have moved, so the last frame's travel is
    // included.
    if (GetEngine().GetInput().GetPointer()) return;
    _state = State_Idle;
    const Vector3 average = GetAverageSpeed();
    int32_t index = _pageIndex;
    // A flick steps from the page where the drag began, a slow release snaps to where the strip
    // now is. Higher pages lie at larger x, so with three pages and a threshold of 10, an average
    // of 12 takes page 1 to 2 and leaves page 2 in place.
    if (std::fabs(average.x) > PageSlideSpeedThreshold)
        index = average.x > 0 ? std::min(index + 1, PageCount() - 1) : std::max(index - 1, 0);
    else
        index = GetPageByXSnap(_mouseDownObjectPos.x + offset.x);
    MoveToPage(index);
}

void ScreenDragComponent::DragVertStep() {
    auto page = CurrentPage();
    if (page && page->CanMove) page->PageMoveUpate();
    if (GetEngine().GetInput().GetPointer()) return;
    // The glide starts with the averaged speed held within the maximum both ways: with a maximum
    // of 10, an average of -14 becomes -10.
    if (page && page->CanMove)
        page->SetSpeed(std::clamp(GetAverageSpeed().y, -VerticalSpeedMax, VerticalSpeedMax), VerticalSpeedReduce);
    _state = State_Idle;
}

void ScreenDragComponent::ActivateAllPages() {
    for (const auto& handle : Pages)
        if (auto page = handle.Lock(); page && page->Owner()) page->Owner()->SetActive(true);
}

// Undoes ActivateAllPages once the strip has arrived; running it earlier would make pages vanish
// while still in view.
void ScreenDragComponent::SettleOtherPages() {
    for (int32_t i = 0; i < PageCount(); ++i) {
        if (i == _pageIndex) continue;
        auto page = Pages[static_cast<size_t>(i)].Lock();
        if (!page) continue;
        if (page->CanMove) page->ResetPosition();
        if (page->Owner()) page->Owner()->SetActive(false);
    }
}

void ScreenDragComponent::MoveToPage(int32_t pageIndex) {
    // An index from a script may be anything; the strip has only its pages.
    if (PageCount() > 0) pageIndex = std::clamp(pageIndex, 0, PageCount() - 1);
    _pageMoving = true;
    // Set when the move begins, so CurrentPage is already the target while the strip is
    // travelling.
    _pageIndex = pageIndex;
    ActivateAllPages();
    if (Owner()) {
        std::weak_ptr<ScreenDragComponent> weak = Self<ScreenDragComponent>();
        GetEngine()
            .Tweens()
            .LocalMove(*Owner(), Vector3(GetPageX(pageIndex), _mouseDownObjectPos.y, _mouseDownObjectPos.z),
                       PageMoveDuration)
            ->SetEase(Platform::Ease::OutQuad)
            .OnComplete([weak] {
                auto me = weak.lock();
                if (!me || !me->IsAlive()) return;
                // The flag is cleared and the pages are settled before the event, so a listener
                // sees the finished state and may start another move without its flag being
                // overwritten.
                me->_pageMoving = false;
                me->SettleOtherPages();
                me->PageChanged.Invoke();
            });
    }
    // The bar gets the same duration as the strip's tween, so both take equally long.
    if (auto navi = NaviBar()) navi->SyncNaviBarIcon(pageIndex, PageMoveDuration);
}

int32_t ScreenDragComponent::GetPageByXSnap(float x) const {
    // With the first position at 0, a width of 300 and StartPage 0, x = 400 gives 1.33 and page 1,
    // x = 450 gives 1.5 and page 2, and x = 750 gives 2.5 and also page 2.
    const double r = static_cast<double>(x - _firstPosition.x) / static_cast<double>(PageWidth) + StartPage;
    // A zero page width ends here as infinity or not-a-number, which could not be converted to an
    // index.
    if (!std::isfinite(r)) return 0;
    const double low = std::floor(r);
    const double rest = r - low;
    double rounded = low;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(low, 2.0) != 0)) rounded = low + 1;
    // Held at zero or above so that the clamp's range stays valid for a strip without pages.
    const double last = std::max(0, PageCount() - 1);
    return static_cast<int32_t>(std::clamp(rounded, 0.0, last));
}

float ScreenDragComponent::GetPageX(int32_t pageIndex) const {
    // The inverse of the snap: with a first position of 0, a width of 300 and StartPage 1, page 0
    // lies at -300 and page 2 at 300.
    return _firstPosition.x + PageWidth * static_cast<float>(pageIndex - StartPage);
}

float ScreenDragComponent::GetBarPosition(Vector3 mouseDownObjectPos, Vector3 offset, float barWidth) const {
    // A strip without pages or a bar without width has nothing to follow.
    if (PageCount() == 0 || !(barWidth > 0)) return 0;
    // The bar runs against the strip, scaled down: four pages make 2000, a bar 400 wide gives a
    // divisor of 5, and a strip at 150 puts the bar at -30.
    return -(mouseDownObjectPos.x + offset.x) / ((BarPageWidth * static_cast<float>(PageCount())) / barWidth);
}

Vector3 ScreenDragComponent::GetAverageSpeed() const {
    Vector3 sum;
    for (const auto& s : _speeds) sum = sum + s;
    // Always divides by three, so frames at rest dilute a jerk: samples of 30, 0 and 0 average 10,
    // which does not exceed a threshold of 10.
    return Vector3(sum.x / SpeedSamples, sum.y / SpeedSamples, sum.z / SpeedSamples);
}

void ScreenDragComponent::MovePageVertSpeed(float speed) {
    if (auto page = CurrentPage()) page->SetSpeed(speed, VerticalSpeedReduce);
}

void ScreenDragComponent::MovePageVertTo(float y, float duration, float delay, std::function<void()> callBack) {
    // Without a current page no tween starts and the callback is not run.
    if (auto page = CurrentPage()) page->TweenToPosition(y, duration, delay, std::move(callBack));
}

float ScreenDragComponent::VerticalSpeed() const {
    auto page = CurrentPage();
    return page ? page->Speed() : 0.0f;
}

void ScreenDragComponent::LockLevelMapMove() {
    // A blocker already on show ends the call, so repeated locks never stack a second one.
    if (AddHide.Lock() || !MainHideButton || !Owner()) return;
    // Placed under the strip's parent, the blocker stays put while the strip moves.
    auto blocker = GetEngine().Instantiate(*MainHideButton, Owner()->Parent(), true);
    if (!blocker) return;
    // The template may be a hidden object of the scene; its copy shows.
    blocker->SetActive(true);
    if (auto rect = blocker->GetComponent<Platform::RectTransform>()) {
        rect->SetOffsetMin(Vector2(0, 0));
        rect->SetOffsetMax(Vector2(0, 0));
    }
    AddHide = blocker;
    ++_hideCount;
}

void ScreenDragComponent::UnlockLevelMapMove() {
    auto blocker = AddHide.Lock();
    if (!blocker) return;
    GetEngine().Destroy(blocker);
    // Clearing the handle lets the next drag create a fresh blocker.
    AddHide = Platform::Handle<Platform::SceneObject>();
    _hideCount = 0;
}

}  // namespace VarnikScripts::GuiComponent
