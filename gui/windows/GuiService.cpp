/*
 * Gives services a default pop-up built on their own GetWindow, and picks the service to ask: the
 * mapper's first, then the scene's manager.
 */
#include "gui/windows/GuiService.h"

#include "framework/reactive/DezMapper.h"
#include "gui/windows/PopUpWindows.h"

namespace Varnik::Views {

std::shared_ptr<Platform::Component> IGuiService::PopUp(const WindowKind& kind, bool forceCloseOthers,
                                                      Functions::Valigns align) {
    auto found = GetWindow(kind);
    if (!found || !found->IsAlive() || !found->Owner()) return nullptr;
    auto window = found->Owner()->GetComponent<PopUpWindowComponent>();
    // The found component is returned even when no live pop-up window sits beside it, so a result
    // alone does not prove that anything opened.
    if (window && window->IsAlive()) window->PopUp(forceCloseOthers, align);
    return found;
}

std::shared_ptr<IGuiService> SceneGui(const Platform::Engine& engine) {
    if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global())
        if (auto gui = mapper->Get<IGuiService>()) return gui;
    return engine.FindObjectOfType<WindowManagerComponent>();
}

}  // namespace Varnik::Views
