#include "gui/shell/EffectSceneLayer.h"

#include "game/views/Libraries.h"
#include "gui/shell/EffectActorManager.h"
#include "gui/shell/EffectTemplates.h"

namespace VarnikScripts::GuiComponent {

void AddEffectActorLayer(Platform::Engine& engine) {
    auto layer = engine.CreateObject(GameSceneGuiLayerName);
    auto library = layer->AddComponent<Varnik::Views::TemplateLibraryComponent>();
    library->TemplateLibrary = BuildEffectTemplates(engine);
    auto player = layer->AddComponent<EffectActorManager>();
    player->TemplateLibraries = {library};
}

void AddGameSceneGuiLayer(Varnik::Views::SceneRunOptions& options) {
    auto before = std::move(options.GuiLayer);
    options.GuiLayer = [before = std::move(before)](Platform::Engine& engine) {
        if (before) before(engine);
        AddEffectActorLayer(engine);
    };
}

}  // namespace VarnikScripts::GuiComponent
