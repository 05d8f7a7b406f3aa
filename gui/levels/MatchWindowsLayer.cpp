/*
 * Puts the match windows under the game scene's GUI layer. AddMatchWindowsLayer wraps the layer's
 * builder in the scene options, and when that runs, AddMatchWindows makes one object per listed
 * template, registering it from the layout library where the engine lacks it.
 */
#include "gui/levels/MatchWindowsLayer.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/LoseWindowComponent.h"
#include "gui/levels/StopWindowComponent.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {

namespace {

// Each window's layout holds its behaviour with its parts as references.
constexpr const char* WindowTemplates[] = {
    WinWindowComponent::TemplatePath, LoseWindowComponent::TemplatePath, StopWindowComponent::TemplatePath,
    "Levels/TurnDialog", "Levels/ClearStickDialog", BattleAssessmentDialog::TemplatePath};

// Registers `path` from the layouts when the engine lacks it and makes it
// under `layer`.
void AddWindow(Platform::Engine& engine, Platform::SceneObject& layer, const std::shared_ptr<const LayoutLibrary>& layouts,
               const char* path) {
    auto& templates = engine.Templates();
    // A template already registered under this path is kept, and the layouts are not asked.
    if (!templates.Contains(path) && layouts) {
        // The document is a plain pointer obtained from the library, so the builder captures the
        // library's shared pointer too; otherwise the document could be gone by the time a window
        // is built.
        if (const LayoutDocument* doc = layouts->FindTemplate(path))
            templates.Register(path, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
    }
    // Catches both a missing library and a path it does not know. Only this window is skipped; the
    // caller's loop goes on with the next.
    if (!templates.Contains(path)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The match window's template \"") + path +
                                                    "\" is not registered."));
        return;
    }
    templates.Instantiate(path, &layer);
}

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const char* const> MatchWindowTemplates() { return WindowTemplates; }

void AddMatchWindows(Platform::Engine& engine, Platform::SceneObject& layer,
                     const std::shared_ptr<const LayoutLibrary>& layouts) {
    // A window pops up over its mask, which a scene built without the whole
    // library lacks.
    Varnik::Views::RegisterWindowTemplates(engine);
    for (const char* path : WindowTemplates) AddWindow(engine, layer, layouts, path);
}

// The shell's builder must be set first, because it is taken out here and run before the windows
// are added: they need the layer that Find looks up by name. If there is no such layer, no windows
// are made.
void AddMatchWindowsLayer(Varnik::Views::SceneRunOptions& options, std::shared_ptr<const LayoutLibrary> layouts) {
    AddGameSceneGuiLayer(options, layouts);
    auto shell = std::move(options.GuiLayer);
    options.GuiLayer = [shell = std::move(shell), layouts = std::move(layouts)](Platform::Engine& engine) {
        if (shell) shell(engine);
        if (auto layer = engine.Find(GameSceneGuiLayerName)) AddMatchWindows(engine, *layer, layouts);
    };
}

}  // namespace VarnikScripts::GuiComponent
