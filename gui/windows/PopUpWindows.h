#pragma once
// The scene's windows: every dialog is a scene object with a pop-up window
// that opens and closes it with short scale animations, a dimming mask and
// sounds, and one window manager per scene keeps the windows popped on each
// of the four layers. Whoever asks whether something covers the board (the
// rules' input gate, the stick's tap, the screen-drag views, scripts through
// "Gui.IsAnyWindowPopped") reads the manager's sets; the manager hands each
// layer's count to its gate sink in the moment the set changes, which is how
// the rules learn of windows without ever reading a view.
//
// Delayed closes and the start's hiding run through the engine's main-thread
// queue, drained once per fixed step before the frame's updates: a delayed
// close leaves its layer's set at the second drain after the call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/windows/WindowsNamespace.h"
#include "gui/windows/GuiService.h"
#include "gui/types/GuiTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace Varnik::Views {

using Functions::WindowLayers;
using Functions::Valigns;

class PopUpWindowComponent;

// The resource path of the mask template every window puts behind its content.
inline constexpr const char* WindowMaskPath = "WindowMask";
// Registers the mask template (a full-screen black image; each window adds
// the button) when the engine has none of that path.
void RegisterWindowTemplates(Platform::Engine& engine);

// Runs `action` at the next drain of the engine's main-thread queue.
void QueueOnMainLoop(Platform::Engine& engine, std::function<void()> action);

// It answers the GUI service's questions for its own scene's windows.
class WindowManagerComponent final : public Tessil::LudraDez::DezBehaviour, public IGuiService {
    TESSIL_CLASS(WindowManagerComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t LayerCount = 4;
    // Told a layer's count of popped windows whenever it changes.
    using GateSink = std::function<void(WindowLayers, int32_t)>;

    WindowManagerComponent() = default;
    WindowManagerComponent(const WindowManagerComponent& other) : DezBehaviour(other) {}

    Tessil::EventList<PopUpWindowComponent&> PopUpAdded, PopUpRemoved;

    // The sink hears every layer's count at once, then each change.
    void SetGateSink(GateSink sink);

    void RegisterPopUpWindow(PopUpWindowComponent& window);
    void UnregisterPopUpWindow(PopUpWindowComponent& window);
    void AddPopUpWindow(PopUpWindowComponent& window);
    void RemovePopUpWindow(PopUpWindowComponent& window);

    int32_t GetWindowCount(WindowLayers layer) const;
    bool IsWindowPopped(WindowLayers layer) const override { return GetWindowCount(layer) > 0; }
    bool IsWindowPopped(const PopUpWindowComponent& window) const;
    bool IsAnyWindowPopped() const;

    // Closes every popped window of the layer; windows that close later
    // leave the set at once, without PopUpRemoved.
    void ClearPopUpWindows(WindowLayers layer);
    // Assist, Normal, Dialog and TopDialog in this order.
    void ClearPopUpWindows();

    // The scene's component of type T: cached, else the first started
    // window's, else the first on an active object; none when there is none.
    template <class T>
    std::shared_ptr<T> GetWindowComponent() {
        return std::dynamic_pointer_cast<T>(GetWindow(WindowKind::Of<T>()));
    }
    // Pops T's window up; T's component, or none.
    template <class T>
    std::shared_ptr<T> PopUpWindow(bool forceCloseOthers, Valigns align) {
        return std::dynamic_pointer_cast<T>(PopUpWindow(WindowKind::Of<T>(), forceCloseOthers, align));
    }
    // The window of that kind among the scene's (as GetWindow finds it),
    // popped up with these arguments; its component, or none.
    std::shared_ptr<Platform::Component> PopUpWindow(const WindowKind& kind, bool forceCloseOthers, Valigns align);

    using IGuiService::CloseWindow;
    using IGuiService::GetWindow;
    using IGuiService::IsWindowPopped;
    using IGuiService::PopUp;
    std::shared_ptr<Platform::Component> GetWindow(const WindowKind& kind) override;
    std::shared_ptr<Platform::Component> PopUp(const WindowKind& kind, bool forceCloseOthers, Valigns align) override {
        return PopUpWindow(kind, forceCloseOthers, align);
    }
    void CloseWindow(const WindowKind& kind) override;
    bool IsWindowPopped(const WindowKind& kind) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<PopUpWindowComponent*>* LayerSet(WindowLayers layer);
    const std::vector<PopUpWindowComponent*>* LayerSet(WindowLayers layer) const;
    PopUpWindowComponent* WindowOf(const std::shared_ptr<Platform::Component>& component) const;
    void Push(WindowLayers layer) const;

    std::vector<PopUpWindowComponent*> _popUpCaches;
    std::map<std::type_index, std::weak_ptr<Platform::Component>> _componentCaches;
    std::vector<PopUpWindowComponent*> _popUpWindows[LayerCount];
    GateSink _gateSink;
};

class PopUpWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(PopUpWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float TopOffset = 200.0f;
    static constexpr float BottomOffset = -210.0f;
    static constexpr float OpeningScale = 0.8f;

    PopUpWindowComponent() = default;
    // A copy keeps the editor values; it has started nothing.
    PopUpWindowComponent(const PopUpWindowComponent& other)
        : DezBehaviour(other),
          WindowPopup(other.WindowPopup),
          OpenWindowDuration(other.OpenWindowDuration),
          CloseWindowDuration(other.CloseWindowDuration),
          DisableMask(other.DisableMask),
          MaskTransparent(other.MaskTransparent),
          AeraClickClose(other.AeraClickClose),
          DelayClose(other.DelayClose),
          Layer(other.Layer),
          SoundOpen(other.SoundOpen),
          SoundClose(other.SoundClose) {}

    // ---- editor values
    Platform::Vector2 WindowPopup;
    float OpenWindowDuration = 0.3f;
    float CloseWindowDuration = 0.15f;
    bool DisableMask = false;
    bool MaskTransparent = false;
    bool AeraClickClose = false;
    bool DelayClose = false;
    WindowLayers Layer = WindowLayers::Assist;
    bool SoundOpen = true;
    bool SoundClose = true;

    // ---- set at the start
    Platform::Vector3 OriginScale = Platform::Vector3::One();
    Platform::Vector3 SOriginPos;
    Platform::Handle<Platform::SceneObject> LWindow;
    Platform::Vector3 LOriginPos;
    Platform::Handle<Platform::SceneObject> MaskBG;

    // Raised when the window starts closing.
    Tessil::EventList<> WindowClosed;

    // False when it already was popped (the alignment is applied all the same).
    bool PopUp(bool forceClearOthers, Valigns valign);
    // Shows the window as a tip: not counted as popped, clears no layer.
    void PopUpTips(Valigns valign, bool mask);
    void UIPopUp() { PopUp(true, Valigns::Middle); }
    void Close() { Close(DelayClose); }
    void Close(bool delayed);
    bool IsPoppedUp() const;
    void EnableClickAeraClose();

    void Start() override;
    void OnDestroy() override;

private:
    void ApplyAlignment(Valigns valign);
    void ShowMask(bool show);
    void PlayOpening();
    void InternalClose();
    void HideAfterStart();

    WindowManagerComponent* _windowManager = nullptr;
    std::weak_ptr<WindowManagerComponent> _managerRef;
    // Shown since the start queued its hiding: that hiding then leaves it alone.
    bool _shownSinceStart = false;
};

}  // namespace Varnik::Views
