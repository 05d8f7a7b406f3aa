/*
 * Puts the card info window into a scene by wrapping the scene options' GUI callback. When that
 * callback runs, it fills in the templates the engine lacks, registers the pop-up templates, and
 * instantiates the window last, because instantiation looks its template up by path.
 */
#include "gui/cards/CardInfoWindowLayer.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/shell/ItemTemplateNames.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/windows/PopUpWindows.h"

namespace VarnikScripts::GuiComponent {

std::shared_ptr<Platform::SceneObject> AddCardInfoWindow(Platform::Engine& engine) {
    if (!engine.Templates().Contains(CardInfoWindowTemplate)) {
        Tessil::Logs::LogWarning(
            Tessil::LogMessage(std::string("Card info window not registered: ") + CardInfoWindowTemplate));
        return nullptr;
    }
    return engine.Templates().Instantiate(CardInfoWindowTemplate);
}

void AddGameSceneCardInfoWindow(Varnik::Views::SceneRunOptions& options, std::shared_ptr<const LayoutLibrary> layouts) {
    // Moved out before the assignment, since the new callback replaces the very field whose old
    // value it has to call.
    auto before = std::move(options.GuiLayer);
    options.GuiLayer = [before = std::move(before), layouts = std::move(layouts)](Platform::Engine& engine) {
        // The earlier layer goes first, so a template it registers under one of these paths is
        // found by Contains below and kept.
        if (before) before(engine);
        auto& templates = engine.Templates();
        const std::string petCard = ItemTemplatePath(ItemTemplateNames::PetCard);
        for (const std::string& path : {std::string(CardInfoWindowTemplate), std::string(AdditionBoxTemplate), petCard}) {
            if (!layouts || templates.Contains(path)) continue;
            // The library outlives its document's builder: the builder keeps it.
            if (const LayoutDocument* doc = layouts->FindTemplate(path))
                templates.Register(path, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
        }
        // A window pops up over its mask, which a scene built without the
        // whole library lacks.
        Varnik::Views::RegisterWindowTemplates(engine);
        AddCardInfoWindow(engine);
    };
}

}  // namespace VarnikScripts::GuiComponent
