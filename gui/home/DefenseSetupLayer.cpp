/*
 * Adds the defence set-up dialog to a scene by wrapping the GuiLayer hook. When the hook runs, the
 * earlier layer goes first, then the missing template is registered from the layouts, then the
 * window templates, and the dialog is instantiated last.
 */
#include "gui/home/DefenseSetupLayer.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/windows/PopUpWindows.h"

namespace VarnikScripts::GuiComponent {

std::shared_ptr<Platform::SceneObject> AddDefenseSetupDialog(Platform::Engine& engine) {
    if (!engine.Templates().Contains(DefenseSetupDialog::TemplatePath)) {
        Tessil::Logs::LogWarning(
            Tessil::LogMessage(std::string("Defence set-up dialog not registered: ") + DefenseSetupDialog::TemplatePath));
        return nullptr;
    }
    return engine.Templates().Instantiate(DefenseSetupDialog::TemplatePath);
}

void AddGameSceneDefenseSetup(Varnik::Views::SceneRunOptions& options, std::shared_ptr<const LayoutLibrary> layouts) {
    auto before = std::move(options.GuiLayer);
    // The earlier hook is moved into the new one, so wrapping several times builds a chain that
    // runs oldest first.
    options.GuiLayer = [before = std::move(before), layouts = std::move(layouts)](Platform::Engine& engine) {
        if (before) before(engine);
        auto& templates = engine.Templates();
        const char* path = DefenseSetupDialog::TemplatePath;
        // The builder captures `layouts` beside the raw `doc` pointer to keep the library alive as
        // long as the template.
        if (layouts && !templates.Contains(path))
            if (const LayoutDocument* doc = layouts->FindTemplate(path))
                templates.Register(path, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
        Varnik::Views::RegisterWindowTemplates(engine);
        AddDefenseSetupDialog(engine);
    };
}

}  // namespace VarnikScripts::GuiComponent
