/*
 * Builds the game scene's GUI layer: one object with the template library and effect player, the
 * doors under it, then the setting panel and tutorial overlay. AddGameSceneGuiLayer builds nothing
 * itself but wraps options.GuiLayer in a function that does so when called with an engine. That
 * function registers the templates first, because AddEffectActorLayer looks them up.
 */
#include "gui/shell/EffectSceneLayer.h"

#include "framework/core/environment/Logs.h"
#include "game/views/Libraries.h"
#include "gui/shell/EffectActorManager.h"
#include "gui/shell/EffectTemplates.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/SettingComponent.h"

namespace VarnikScripts::GuiComponent {

namespace {

void RegisterSceneDoors(Platform::Engine& engine, const std::shared_ptr<const LayoutLibrary>& layouts) {
    // An engine that already has the doors keeps its first registration. Without layouts or a
    // doors document nothing is registered, and AddEffectActorLayer then logs a warning.
    if (!layouts || engine.Templates().Contains(SceneDoorsTemplate)) return;
    const LayoutDocument* doc = layouts->FindTemplate(SceneDoorsTemplate);
    if (!doc) return;
    // The library outlives its document's builder: the builder keeps it.
    engine.Templates().Register(SceneDoorsTemplate, [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
}

}  // namespace

std::shared_ptr<Platform::SceneObject> AddEffectActorLayer(Platform::Engine& engine) {
    auto layer = engine.CreateObject(GameSceneGuiLayerName);
    auto library = layer->AddComponent<Varnik::Views::TemplateLibraryComponent>();
    library->TemplateLibrary = FindEffectTemplates(engine);
    auto player = layer->AddComponent<EffectActorManager>();
    // Must be set before the player's first GetTemplate, which builds its dictionary once and
    // keeps it.
    player->TemplateLibraries = {library};
    if (engine.Templates().Contains(SceneDoorsTemplate))
        engine.Templates().Instantiate(SceneDoorsTemplate, layer.get());
    else
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("Scene doors not registered: ") + SceneDoorsTemplate));
    return layer;
}

void AddGameSceneGuiLayer(Varnik::Views::SceneRunOptions& options, std::shared_ptr<const LayoutLibrary> layouts) {
    // The earlier hook is kept and runs first, so several additions to GuiLayer can be chained.
    auto before = std::move(options.GuiLayer);
    options.GuiLayer = [before = std::move(before), layouts = std::move(layouts)](Platform::Engine& engine) {
        if (before) before(engine);
        RegisterEffectTemplates(engine, layouts);
        RegisterSceneDoors(engine, layouts);
        AddEffectActorLayer(engine);
        if (auto layer = engine.Find(GameSceneGuiLayerName)) {
            AddSettingPanel(engine, *layer, layouts);
            // The level's tutorial script talks and points through it.
            AddTutorialOverlay(engine, *layer, layouts);
        }
    };
}

}  // namespace VarnikScripts::GuiComponent
