#include "gui/levels/MatchWindowsLayer.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/ClearStickDialog.h"
#include "gui/levels/LoseWindowComponent.h"
#include "gui/levels/StopWindowComponent.h"
#include "gui/levels/TurnDialogComponent.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {

namespace {

constexpr const char* TurnBannerTemplate = "Levels/TurnDialog";
constexpr const char* ClearStickTemplate = "Levels/ClearStickDialog";

// Registers `path` from the layouts when the engine lacks it and makes it
// under `layer`; the window's behaviour goes on its object `windowName`.
template <class Window>
void AddWindow(Platform::Engine& engine, Platform::SceneObject& layer, const std::shared_ptr<const LayoutLibrary>& layouts,
               const char* path, const char* windowName) {
    auto& templates = engine.Templates();
    if (!templates.Contains(path) && layouts) {
        if (const LayoutDocument* doc = layouts->FindTemplate(path))
            templates.Register(path, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
    }
    if (!templates.Contains(path)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The match window's template \"") + path +
                                                    "\" is not registered."));
        return;
    }
    auto root = templates.Instantiate(path, &layer);
    auto window = root ? root->Find(windowName) : nullptr;
    if (!window) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The layout \"") + path + "\" has no object \"" +
                                                    windowName + "\"."));
        return;
    }
    window->AddComponent<Window>();
}

}  // namespace

void AddMatchWindows(Platform::Engine& engine, Platform::SceneObject& layer,
                     const std::shared_ptr<const LayoutLibrary>& layouts) {
    // A window pops up over its mask, which a scene built without the whole
    // library lacks.
    Varnik::Views::RegisterWindowTemplates(engine);
    AddWindow<WinWindowComponent>(engine, layer, layouts, WinWindowComponent::TemplatePath, "WinWindow");
    AddWindow<LoseWindowComponent>(engine, layer, layouts, LoseWindowComponent::TemplatePath, "LoseWindow");
    AddWindow<StopWindowComponent>(engine, layer, layouts, StopWindowComponent::TemplatePath, "StopWindow");
    AddWindow<TurnDialogComponent>(engine, layer, layouts, TurnBannerTemplate, "TurnDialog");
    AddWindow<ClearStickDialog>(engine, layer, layouts, ClearStickTemplate, "ClearStickDialog");
    AddWindow<BattleAssessmentDialog>(engine, layer, layouts, BattleAssessmentDialog::TemplatePath, "BattleAssessment");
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
