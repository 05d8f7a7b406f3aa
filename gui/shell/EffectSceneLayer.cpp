#include "gui/shell/EffectSceneLayer.h"

#include "game/views/Libraries.h"
#include "gui/shell/EffectActorManager.h"
#include "gui/shell/EffectTemplates.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/SettingComponent.h"

namespace VarnikScripts::GuiComponent {

void AddEffectActorLayer(Platform::Engine& engine) {
    auto layer = engine.CreateObject(GameSceneGuiLayerName);
    auto library = layer->AddComponent<Varnik::Views::TemplateLibraryComponent>();
    library->TemplateLibrary = FindEffectTemplates(engine);
    auto player = layer->AddComponent<EffectActorManager>();
    player->TemplateLibraries = {library};
}

void AddGameSceneGuiLayer(Varnik::Views::SceneRunOptions& options, std::shared_ptr<const LayoutLibrary> layouts) {
    auto before = std::move(options.GuiLayer);
    options.GuiLayer = [before = std::move(before), layouts = std::move(layouts)](Platform::Engine& engine) {
        if (before) before(engine);
        RegisterEffectTemplates(engine, layouts);
        AddEffectActorLayer(engine);
        if (auto layer = engine.Find(GameSceneGuiLayerName)) AddSettingPanel(engine, *layer, layouts);
    };
}

}  // namespace VarnikScripts::GuiComponent
