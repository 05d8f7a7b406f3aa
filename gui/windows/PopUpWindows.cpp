/*
 * Keeps the set of windows popped on each layer and runs each window's life from start to close. A
 * window's Start finds its manager, registers, builds its mask and queues its own hiding. PopUp
 * activates the object and enters it in its layer's set; closing takes it out at once, while the
 * shrinking animation still runs. The manager holds raw pointers, so a window has to unregister as
 * it is destroyed, and changes of a set go through Push to the gate sink.
 */
#include "gui/windows/PopUpWindows.h"

#include <algorithm>

#include "framework/core/base/Exceptions.h"
#include "gui/windows/ToolTips.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using Client::Rexes;

namespace {
// A new sink's first counts and the clearing of all layers both follow this order.
constexpr WindowLayers AllLayers[] = {WindowLayers::Assist, WindowLayers::Normal, WindowLayers::Dialog,
                                      WindowLayers::TopDialog};

bool Contains(const std::vector<PopUpWindowComponent*>& set, const PopUpWindowComponent* window) {
    return std::find(set.begin(), set.end(), window) != set.end();
}

// The result tells whether the window was there, so that RemovePopUpWindow reports a removal only
// once.
bool Erase(std::vector<PopUpWindowComponent*>& set, const PopUpWindowComponent* window) {
    auto it = std::find(set.begin(), set.end(), window);
    if (it == set.end()) return false;
    set.erase(it);
    return true;
}
// Whether FindObjectsOfType would list `manager`, without walking the scene:
// a live component of an object active in a scene of this engine, under one of
// its roots. When unsure (none of these), the caller walks.
bool InThisScene(const Platform::Engine& engine, const std::shared_ptr<WindowManagerComponent>& manager) {
    if (!manager || !manager->IsAlive()) return false;
    Platform::SceneObject* owner = manager->Owner();
    if (!owner || &owner->GetEngine() != &engine || !owner->ActiveInHierarchy()) return false;
    // An active object whose topmost ancestor is not among this engine's roots fails here.
    const Platform::SceneObject* root = &owner->Root();
    const auto& roots = engine.RootObjects();
    if (std::none_of(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; })) return false;
    for (const auto& c : owner->Components())
        if (c.get() == manager.get()) return true;
    return false;
}
}  // namespace

void RegisterWindowTemplates(Platform::Engine& engine) {
    // A repeated call keeps the template registered first.
    if (engine.Templates().Contains(WindowMaskPath)) return;
    engine.Templates().Register(WindowMaskPath, [](Platform::Engine& e) {
        auto mask = e.CreateDetachedObject("WindowMask");
        // The size of 40 at the scale of 100 gives 4000 by 4000 units in the window's space.
        auto rect = mask->AddComponent<Platform::RectTransform>();
        // Wide enough to cover the screen at the mask's scale of 100.
        rect->SizeDelta = Platform::Vector2(40, 40);
        mask->AddComponent<Platform::Image>()->GraphicColor = Platform::Color{0, 0, 0, 0.5f};
        // A button holds its listeners, which no copy may share: each window adds its own.
        return mask;
    });
}

void QueueOnMainLoop(Platform::Engine& engine, std::function<void()> action) {
    engine.MainThreadQueue().QueueAction(std::move(action));
}

// ---------------------------------------------------------------- manager

void WindowManagerComponent::Start() {
    DezBehaviour::Start();
    // This delegate and the next capture a bare `this`, so neither may run once the manager is
    // gone.
    Listeners += Rexes::ClosePopupWindows().AddActionListener(Tessil::Delegate<void()>([this] { ClearPopUpWindows(); }));
    Listeners += Rexes::IsAnyWindowPopped().SetComputed(Tessil::Delegate<bool()>([this] { return IsAnyWindowPopped(); }),
                                                        Tessil::Delegate<void(bool)>());
}

void WindowManagerComponent::OnDestroy() {
    // Dropped before the base teardown: a set that still changes afterwards reports to nobody.
    _gateSink = nullptr;
    DezBehaviour::OnDestroy();
}

void WindowManagerComponent::SetGateSink(GateSink sink) {
    _gateSink = std::move(sink);
    for (const WindowLayers layer : AllLayers) Push(layer);
}

void WindowManagerComponent::Push(WindowLayers layer) const {
    if (_gateSink) _gateSink(layer, GetWindowCount(layer));
}

// A value outside 0 to 3 gives null, which callers treat as an empty layer: its count is 0 and no
// window enters it.
std::vector<PopUpWindowComponent*>* WindowManagerComponent::LayerSet(WindowLayers layer) {
    const auto i = static_cast<int32_t>(layer);
    return i >= 0 && i < LayerCount ? &_popUpWindows[i] : nullptr;
}

const std::vector<PopUpWindowComponent*>* WindowManagerComponent::LayerSet(WindowLayers layer) const {
    const auto i = static_cast<int32_t>(layer);
    return i >= 0 && i < LayerCount ? &_popUpWindows[i] : nullptr;
}

// Goes from a component of some kind to the pop-up window on the same object. The pointer owns
// nothing and is meant for use at once.
PopUpWindowComponent* WindowManagerComponent::WindowOf(const std::shared_ptr<Platform::Component>& component) const {
    if (!component || !component->IsAlive() || !component->Owner()) return nullptr;
    auto window = component->Owner()->GetComponent<PopUpWindowComponent>();
    return window && window->IsAlive() ? window.get() : nullptr;
}

void WindowManagerComponent::RegisterPopUpWindow(PopUpWindowComponent& window) {
    // Both Start and every counted pop-up come through here, so a window already listed must not
    // be added twice.
    if (!Contains(_popUpCaches, &window)) _popUpCaches.push_back(&window);
}

void WindowManagerComponent::UnregisterPopUpWindow(PopUpWindowComponent& window) {
    Erase(_popUpCaches, &window);
    // A window destroyed while popped leaves its layer like a closed one, with the new count and
    // PopUpRemoved. Its pointer would dangle in the set otherwise.
    RemovePopUpWindow(window);
}

void WindowManagerComponent::AddPopUpWindow(PopUpWindowComponent& window) {
    RegisterPopUpWindow(window);
    auto* set = LayerSet(window.Layer);
    if (!set || Contains(*set, &window)) return;
    set->push_back(&window);
    // The sink has the new count before the listeners of PopUpAdded run.
    Push(window.Layer);
    PopUpAdded.Invoke(window);
}

void WindowManagerComponent::RemovePopUpWindow(PopUpWindowComponent& window) {
    // The set is chosen by the window's present Layer, so Layer must not change while the window
    // is popped: it would stay behind in its old set.
    auto* set = LayerSet(window.Layer);
    if (!set || !Erase(*set, &window)) return;
    Push(window.Layer);
    PopUpRemoved.Invoke(window);
}

int32_t WindowManagerComponent::GetWindowCount(WindowLayers layer) const {
    const auto* set = LayerSet(layer);
    return set ? static_cast<int32_t>(set->size()) : 0;
}

bool WindowManagerComponent::IsWindowPopped(const PopUpWindowComponent& window) const {
    const auto* set = LayerSet(window.Layer);
    return set && Contains(*set, &window);
}

bool WindowManagerComponent::IsAnyWindowPopped() const {
    for (const auto& set : _popUpWindows)
        if (!set.empty()) return true;
    return false;
}

std::shared_ptr<Platform::Component> WindowManagerComponent::GetWindow(const WindowKind& kind) {
    if (auto it = _componentCaches.find(kind.Type); it != _componentCaches.end()) {
        // A destroyed entry stays cached and counts as none.
        auto cached = it->second.lock();
        return cached && cached->IsAlive() ? cached : nullptr;
    }
    // Started windows are asked first because they are mostly hidden, and the scene search below
    // finds only active objects.
    for (PopUpWindowComponent* window : _popUpCaches) {
        if (!window->Owner()) continue;
        if (auto found = kind.OnObject(*window->Owner())) {
            _componentCaches[kind.Type] = found;
            return found;
        }
    }
    if (auto found = kind.InScene(GetEngine())) {
        _componentCaches[kind.Type] = found;
        return found;
    }
    // A miss is not cached, so a window that appears later is found by the next call.
    return nullptr;
}

std::shared_ptr<Platform::Component> WindowManagerComponent::PopUpWindow(const WindowKind& kind, bool forceCloseOthers,
                                                                       Valigns align) {
    auto found = GetWindow(kind);
    if (!found) return nullptr;
    if (PopUpWindowComponent* window = WindowOf(found)) window->PopUp(forceCloseOthers, align);
    return found;
}

void WindowManagerComponent::CloseWindow(const WindowKind& kind) {
    // This follows the window's own DelayClose, so the window may still be popped on return.
    if (PopUpWindowComponent* window = WindowOf(GetWindow(kind))) window->Close();
}

bool WindowManagerComponent::IsWindowPopped(const WindowKind& kind) {
    PopUpWindowComponent* window = WindowOf(GetWindow(kind));
    return window && window->IsPoppedUp();
}

void WindowManagerComponent::ClearPopUpWindows(WindowLayers layer) {
    auto* set = LayerSet(layer);
    if (!set || set->empty()) return;
    // An immediate close erases from the set through RemovePopUpWindow, so the loop has to walk a
    // copy.
    const auto copy = *set;
    // A listener of an earlier close may have destroyed a later window of the copy. The registered
    // list is compared by address only, before the pointer is used.
    for (PopUpWindowComponent* window : copy)
        if (Contains(_popUpCaches, window)) window->Close();
    // What closes later is only taken out of the set here.
    if (set->empty()) return;
    // With two immediate windows and one delayed, the closes push 2 and 1 and this clearing pushes
    // 0. The delayed window still closes later, because InternalClose accepts an active object
    // that is in no set.
    set->clear();
    Push(layer);
}

void WindowManagerComponent::ClearPopUpWindows() {
    for (const WindowLayers layer : AllLayers) ClearPopUpWindows(layer);
}

// ---------------------------------------------------------------- pop-up window

void PopUpWindowComponent::Start() {
    DezBehaviour::Start();
    Tessil::LudraDez::LudraDezSingleton::Instance();
    // The mapper's manager when it is this scene's: an offer left by a scene of
    // another engine is no manager of these windows.
    auto manager = Get<WindowManagerComponent>();
    if (!InThisScene(GetEngine(), manager)) {
        // The full walk runs only when the cheap test fails. The mapper's manager is kept if the
        // walk lists it; otherwise the first one found replaces it.
        const auto inScene = GetEngine().FindObjectsOfType<WindowManagerComponent>();
        if (std::find(inScene.begin(), inScene.end(), manager) == inScene.end())
            manager = inScene.empty() ? nullptr : inScene.front();
    }
    // Thrown before this class stores anything, so a window without a manager is registered
    // nowhere.
    if (!manager) throw Tessil::NullReferenceException("WindowManagerComponent");
    // This raw pointer serves the rest of Start. Later calls lock `_managerRef` instead, since the
    // manager may be destroyed before the window.
    _windowManager = manager.get();
    _managerRef = manager;
    _windowManager->RegisterPopUpWindow(*this);
    Platform::SceneObject& me = *Owner();
    // The resting scale and position are taken here: openings grow to this scale, and a finished
    // close restores both.
    OriginScale = me.LocalScale();
    SOriginPos = me.LocalPosition();
    if (auto goal = GetEngine().Find("LevelGoal")) {
        LWindow = goal;
        LOriginPos = goal->LocalPosition();
    }

    // The result is used unchecked, so RegisterWindowTemplates has to run on this engine before
    // any window starts.
    auto mask = GetEngine().Templates().Instantiate(WindowMaskPath, _windowManager->Owner());
    mask->SetParent(&me, true);
    mask->SetLocalScale(Platform::Vector3(100, 100, 100));
    // Cancels the window's own offset: with WindowPopup at (30, -50) the mask sits at (-30, 50),
    // which at scale 1 and middle alignment puts it on the parent's origin.
    mask->SetLocalPosition(Platform::Vector3(-WindowPopup.x, -WindowPopup.y, 0));
    // As first sibling the mask lies behind the window's content.
    mask->SetAsFirstSibling();
    {
        auto button = mask->GetOrAddComponent<Platform::Button>();
        // Clicks stay off until ShowMask or EnableClickAeraClose turns them on.
        button->Interactable = false;
        // A handle instead of `this` lets a click after the window's end do nothing.
        Platform::Handle<PopUpWindowComponent> self(Self<PopUpWindowComponent>());
        button->OnClick.Add([self] {
            if (auto w = self.Lock()) w->Close();
        });
    }
    if (auto image = mask->GetComponent<Platform::Image>())
        image->GraphicColor = Platform::Color{0, 0, 0, MaskTransparent ? 0.0f : 0.5f};
    MaskBG = mask;

    _shownSinceStart = false;
    Platform::Handle<PopUpWindowComponent> self(Self<PopUpWindowComponent>());
    QueueOnMainLoop(GetEngine(), [self] {
        if (auto w = self.Lock()) w->HideAfterStart();
    });
}

void PopUpWindowComponent::HideAfterStart() {
    // A window shown before this first drain stays as it was shown: hiding
    // it would leave an invisible window counted in its layer.
    if (_shownSinceStart) return;
    ShowMask(false);
    if (Owner()) Owner()->SetActive(false);
}

void PopUpWindowComponent::OnDestroy() {
    DezBehaviour::OnDestroy();
    auto manager = _managerRef.lock();
    // The manager may have gone first; then no list is left to leave.
    if (manager && manager->IsAlive()) manager->UnregisterPopUpWindow(*this);
    _windowManager = nullptr;
}

// Tells membership in the layer's set, not visibility: a window shown by PopUpTips is visible and
// still gives false here.
bool PopUpWindowComponent::IsPoppedUp() const {
    auto manager = _managerRef.lock();
    return manager && manager->IsAlive() && manager->IsWindowPopped(*this);
}

void PopUpWindowComponent::ApplyAlignment(Valigns valign) {
    // With WindowPopup.y at 50, Top gives 250, Bottom gives -160 and any other value keeps 50.
    float y = WindowPopup.y;
    if (valign == Valigns::Top) y = WindowPopup.y + TopOffset;
    else if (valign == Valigns::Bottom) y = WindowPopup.y + BottomOffset;
    Owner()->SetLocalPosition(Platform::Vector3(WindowPopup.x, y, 0));
}

void PopUpWindowComponent::ShowMask(bool show) {
    auto mask = MaskBG.Lock();
    if (!mask) return;
    // DisableMask wins over a request to show.
    if (!show || DisableMask) {
        mask->SetActive(false);
        return;
    }
    mask->SetActive(true);
    // Set anew at each showing, so the clicks that EnableClickAeraClose allowed last only until
    // then, unless AeraClickClose is set.
    if (auto button = mask->GetComponent<Platform::Button>()) button->Interactable = AeraClickClose;
    mask->SetLocalScale(Platform::Vector3(100, 100, 100));
}

void PopUpWindowComponent::PlayOpening() {
    Platform::SceneObject& me = *Owner();
    auto& tweens = GetEngine().Tweens();
    // A closing animation may still be running on this object, and its completion would hide the
    // window just opened.
    tweens.Kill(&me);
    me.SetLocalScale(OriginScale * OpeningScale);
    // From a resting scale of 1 the window grows from 0.8 to 1; OutBack overshoots the end a
    // little before settling.
    tweens.Scale(me, OriginScale, OpenWindowDuration)->SetEase(Platform::Ease::OutBack);
}

bool PopUpWindowComponent::PopUp(bool forceClearOthers, Valigns valign) {
    if (auto tip = ToolTipComponent::Instance()) tip->HideTooltip();
    ApplyAlignment(valign);
    auto manager = _managerRef.lock();
    if (manager && !manager->IsAlive()) manager = nullptr;
    // Tested before the layer is cleared, or a window already popped would be closed by its own
    // request. For the same reason it joins the set only after the clearing.
    if (manager && manager->IsWindowPopped(*this)) return false;
    if (manager && forceClearOthers) manager->ClearPopUpWindows(Layer);
    _shownSinceStart = true;
    Owner()->SetActive(true);
    ShowMask(true);
    // Without a live manager the window shows but counts on no layer.
    if (manager) manager->AddPopUpWindow(*this);
    PlayOpening();
    if (SoundOpen) Rexes::PlaySound().Invoke(Tessil::String("UI_PanelOpen"));
    return true;
}

// The window enters no set, so the gate sink hears nothing of it. The opening sound plays here
// whatever SoundOpen says.
void PopUpWindowComponent::PopUpTips(Valigns valign, bool mask) {
    if (auto tip = ToolTipComponent::Instance()) tip->HideTooltip();
    ApplyAlignment(valign);
    _shownSinceStart = true;
    Owner()->SetActive(true);
    ShowMask(mask);
    PlayOpening();
    Rexes::PlaySound().Invoke(Tessil::String("UI_PanelOpen"));
}

void PopUpWindowComponent::Close(bool delayed) {
    if (!delayed) {
        InternalClose();
        return;
    }
    // The first drain queues the close again: it runs at the second.
    Platform::Handle<PopUpWindowComponent> self(Self<PopUpWindowComponent>());
    Platform::Engine& engine = GetEngine();
    QueueOnMainLoop(engine, [self, &engine] {
        // A window destroyed before the first drain queues nothing further.
        if (!self.IsAlive()) return;
        QueueOnMainLoop(engine, [self] {
            if (auto w = self.Lock()) w->InternalClose();
        });
    });
}

void PopUpWindowComponent::InternalClose() {
    auto manager = _managerRef.lock();
    if (!manager || !manager->IsAlive() || !Owner()) return;
    // Tips and windows already cleared from their layer are in no set but still active, so they go
    // on to close; a hidden window stops here.
    if (!manager->IsWindowPopped(*this) && !Owner()->ActiveSelf()) return;
    // While ForceHide is set no tip can show; closing a window lifts it.
    if (auto tip = ToolTipComponent::Instance()) tip->ForceHide = false;
    ShowMask(false);
    // The window stops counting before it has shrunk: by default the animation still takes 0.15 *
    // 0.3 = 0.045 from here.
    manager->RemovePopUpWindow(*this);
    Platform::SceneObject& me = *Owner();
    Platform::Handle<PopUpWindowComponent> self(Self<PopUpWindowComponent>());
    GetEngine()
        .Tweens()
        .Scale(me, OriginScale * OpeningScale, CloseWindowDuration * 0.3f)
        ->SetEase(Platform::Ease::Linear)
        .OnComplete([self] {
            auto w = self.Lock();
            if (!w || !w->Owner()) return;
            // Undoes the alignment and the shrinking, so the hidden window rests as Start found
            // it.
            w->Owner()->SetLocalPosition(w->SOriginPos);
            w->Owner()->SetLocalScale(w->OriginScale);
            w->Owner()->SetActive(false);
        });
    if (auto goal = LWindow.Lock()) goal->SetLocalPosition(LOriginPos);
    if (SoundClose) Rexes::PlaySound().Invoke(Tessil::String("UI_CloseBox"));
    // Listeners run with the window out of its set but usually still visible, since the animation
    // has only begun.
    WindowClosed.Invoke();
}

void PopUpWindowComponent::EnableClickAeraClose() {
    auto mask = MaskBG.Lock();
    if (DisableMask || !mask) return;
    if (auto image = mask->GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color{0, 0, 0, 0};
    // Moved in front of the content, the mask takes clicks anywhere on the window; its image is
    // made clear first so that it hides nothing.
    mask->SetAsLastSibling();
    if (auto button = mask->GetComponent<Platform::Button>()) button->Interactable = true;
}

}  // namespace Varnik::Views
