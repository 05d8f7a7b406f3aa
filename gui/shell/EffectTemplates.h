#pragma once
// The effect templates of the sample content, made in code until they are
// read from layout files: each is found by the `Effect` name of the effect
// actor definitions. A batch effect is a particle system with its sound; a
// projectile carries ProjectileEffectScript with a body, a trail and an impact.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

struct EffectTemplateEntry {
    const char* Name;
    bool Projectile;
};

// The names and kinds of the templates, in order.
const std::vector<EffectTemplateEntry>& EffectTemplateTable();

// One detached template per table entry, named after it.
std::vector<std::shared_ptr<Platform::SceneObject>> BuildEffectTemplates(Platform::Engine& engine);

}  // namespace VarnikScripts::GuiComponent
