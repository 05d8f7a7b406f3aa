#include "gui/levels/MatchWindowsLayer.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {

void AddMatchWindows(Platform::Engine& engine, Platform::SceneObject& layer,
                     const std::shared_ptr<const LayoutLibrary>& layouts) {
    auto& templates = engine.Templates();
    if (!templates.Contains(WinWindowComponent::TemplatePath) && layouts) {
        if (const LayoutDocument* doc = layouts->FindTemplate(WinWindowComponent::TemplatePath))
            templates.Register(WinWindowComponent::TemplatePath,
                               [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
    }
    Varnik::Views::RegisterWindowTemplates(engine);
    if (!templates.Contains(WinWindowComponent::TemplatePath)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The win window's template \"") +
                                                    WinWindowComponent::TemplatePath + "\" is not registered."));
        return;
    }
    auto root = templates.Instantiate(WinWindowComponent::TemplatePath, &layer);
    auto window = root ? root->Find("WinWindow") : nullptr;
    if (!window) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("The win window's layout has no object \"WinWindow\"."));
        return;
    }
    window->AddComponent<WinWindowComponent>();
}

void AddMatchWindowsLayer(Varnik::Views::SceneRunOptions& options, std::shared_ptr<const LayoutLibrary> layouts) {
    AddGameSceneGuiLayer(options, layouts);
    auto shell = std::move(options.GuiLayer);
    options.GuiLayer = [shell = std::move(shell), layouts = std::move(layouts)](Platform::Engine& engine) {
        if (shell) shell(engine);
        if (auto layer = engine.Find(GameSceneGuiLayerName)) AddMatchWindows(engine, *layer, layouts);
    };
}

}  // namespace VarnikScripts::GuiComponent
