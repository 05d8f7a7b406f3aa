#pragma once
// The effect templates of the game scene: content, one layout per template
// under the GUI layouts (gui/Effects/), each registered under the `Effect`
// name the effect actor definitions give. A batch effect is a particle system
// with its sound; a projectile carries ProjectileEffectScript with a body, a
// trail and an impact kept inside its own layout.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

struct EffectTemplateEntry {
    const char* Name;
    bool Projectile;
};

// The names the game scene's layer looks up, in order, and whether each is a
// projectile (whose flying body is its copy "<name>_body").
const std::vector<EffectTemplateEntry>& EffectTemplateTable();

// Registers with `engine` the template of each table entry that the engine
// does not have yet, from `layouts` (built on first use, as the layouts'
// own registration does). Entries the layouts lack stay unregistered.
void RegisterEffectTemplates(Platform::Engine& engine, const std::shared_ptr<const LayoutLibrary>& layouts);

// The engine's template of each table entry that it has, in table order.
std::vector<std::shared_ptr<Platform::SceneObject>> FindEffectTemplates(Platform::Engine& engine);

}  // namespace VarnikScripts::GuiComponent
