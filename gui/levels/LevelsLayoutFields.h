#pragma once
// The field makers the level screens' kinds share besides the shell's.
#include <memory>
#include <string>
#include <utility>

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent::LevelsLayoutFields {

// The engine's template of a resource path, made on first use; an unknown
// path leaves none (the list then makes no view of that kind). The template
// lives outside the layout: a copy keeps the same one.
template <class C>
LayoutFieldDef TemplateOf(std::string name, std::shared_ptr<Platform::SceneObject> C::*member) {
    using namespace LayoutFields;
    return Valued<C>(LayoutField<C>(std::move(name), T::String,
                                    [member](C& c, const Json& v, LayoutBuild& b) {
                                        c.*member = b.GetEngine().Templates().TryGet(v.get<std::string>());
                                    }),
                     member);
}

}  // namespace VarnikScripts::GuiComponent::LevelsLayoutFields
