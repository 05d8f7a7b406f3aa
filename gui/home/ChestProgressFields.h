/*
 * Builds the field list of a progress chest widget W by binding the shared base members to their
 * layout names and appending the widget's own fields.
 */
#pragma once
// The layout fields every progress chest widget has (ChestProgressBehavior's),
// first in the field list of each widget's kind, then the widget's own.
#include <memory>
#include <utility>
#include <vector>

#include "gui/home/ChestProgressBehavior.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

template <class W>
std::vector<LayoutFieldDef> ChestProgressFields(std::vector<LayoutFieldDef> own) {
    using namespace LayoutFields;
    using P = ChestProgressBehavior;
    // The address of an inherited member has the type "member of P", even when it is meant for W.
    // The casts turn it into "member of W", which compiles only if W derives from
    // ChestProgressBehavior.
    std::vector<LayoutFieldDef> fields = {
        Ref<W>("text", static_cast<Platform::Handle<Platform::Text> W::*>(&P::Text), {"Text"}),
        Ref<W>("slider", static_cast<Platform::Handle<Platform::Image> W::*>(&P::Slider), {"Image"}),
        Ref<W>("chestBtn", static_cast<Platform::Handle<Platform::Button> W::*>(&P::ChestBtn), {"Button"}),
        Ref<W>("canOpenButton", static_cast<Platform::Handle<Platform::SceneObject> W::*>(&P::CanOpenButton), {}),
        Ref<W>("sliderObj", static_cast<Platform::Handle<Platform::SceneObject> W::*>(&P::SliderObj), {}),
        Ref<W>("glow", static_cast<Platform::Handle<Platform::Image> W::*>(&P::Glow), {"Image"}),
        Ref<W>("times", static_cast<Platform::Handle<Platform::Text> W::*>(&P::Times), {"Text"}),
        SpriteOf<W>("openSprite", static_cast<std::shared_ptr<Platform::Sprite> W::*>(&P::OpenSprite)),
        SpriteOf<W>("chestSprite", static_cast<std::shared_ptr<Platform::Sprite> W::*>(&P::ChestSprite))};
    // The list was taken by value, so its entries can be moved out without touching the caller's.
    for (auto& f : own) fields.push_back(std::move(f));
    return fields;
}

}  // namespace VarnikScripts::GuiComponent
