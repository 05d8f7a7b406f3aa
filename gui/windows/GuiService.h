#pragma once
// The views' questions about windows: the window of a component class, its
// pop-up and closing, whether it is popped, whether a layer holds any window. The GUI
// shell answers them for the whole program and offers itself to the global
// mapper under `IGuiService`; the scene's window manager answers the same
// questions for its own windows, so a scene started without the shell still
// finds its windows. Views ask through `SceneGui`, never one of the two.
#include <memory>
#include <typeindex>

#include "gui/types/GuiTypes.h"
#include "gui/windows/WindowsNamespace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

// A window component's class, for answers given without its C++ type.
struct WindowKind {
    std::type_index Type;
    // Its component on an object, or none.
    std::shared_ptr<Platform::Component> (*OnObject)(const Platform::SceneObject&);
    // The first one on an active object of the scene, or none.
    std::shared_ptr<Platform::Component> (*InScene)(const Platform::Engine&);

    template <class T>
    static const WindowKind& Of() {
        static const WindowKind kind{
            std::type_index(typeid(T)),
            [](const Platform::SceneObject& o) -> std::shared_ptr<Platform::Component> { return o.GetComponent<T>(); },
            [](const Platform::Engine& e) -> std::shared_ptr<Platform::Component> { return e.FindObjectOfType<T>(); }};
        return kind;
    }
};

class IGuiService {
public:
    virtual ~IGuiService() = default;

    // The window component of type T, or none.
    template <class T>
    std::shared_ptr<T> GetWindow() {
        return std::dynamic_pointer_cast<T>(GetWindow(WindowKind::Of<T>()));
    }
    // Pops T's window up with these arguments (as its own pop-up does) and
    // returns T's component; none when the scene has no such window.
    template <class T>
    std::shared_ptr<T> PopUp(bool forceCloseOthers, Functions::Valigns align) {
        return std::dynamic_pointer_cast<T>(PopUp(WindowKind::Of<T>(), forceCloseOthers, align));
    }
    // Closes T's window (as its own close does); nothing without one.
    template <class T>
    void CloseWindow() {
        CloseWindow(WindowKind::Of<T>());
    }
    // Whether T's window is popped; false without one.
    template <class T>
    bool IsWindowPopped() {
        return IsWindowPopped(WindowKind::Of<T>());
    }

    // Whether any window is popped on the layer.
    virtual bool IsWindowPopped(Functions::WindowLayers layer) const = 0;
    virtual std::shared_ptr<Platform::Component> GetWindow(const WindowKind& kind) = 0;
    virtual void CloseWindow(const WindowKind& kind) = 0;
    // By default the window of GetWindow's answer pops up; none pops nothing.
    virtual std::shared_ptr<Platform::Component> PopUp(const WindowKind& kind, bool forceCloseOthers,
                                                       Functions::Valigns align);
    virtual bool IsWindowPopped(const WindowKind& kind) = 0;
};

// The GUI service the global mapper offers, else the window manager of the
// engine's scene; none without either.
std::shared_ptr<IGuiService> SceneGui(const Platform::Engine& engine);

}  // namespace Varnik::Views
