#include "gui/home/MainItemCopies.h"

#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {

std::span<const ItemCopies> MainItemCopies() {
    // The largest first: a readying cut short by the load has made those.
    static constexpr std::array<ItemCopies, 5> items = {{
        {ItemTemplateNames::Hotpot, 4},
        {ItemTemplateNames::SlotBattleState, 3},
        {ItemTemplateNames::SlotCooking, 3},
        {ItemTemplateNames::SlotHotpot, 4},
        {ItemTemplateNames::PetCard, 9},
    }};
    return items;
}

bool ItemCopiesAhead::Step(Platform::Engine& engine) {
    auto& templates = engine.Templates();
    for (; _next < _items.size(); ++_next) {
        const ItemCopies& item = _items[_next];
        const std::string path = ItemTemplatePath(item.Item);
        // A path no template is registered at has nothing to ready.
        if (templates.ReadyCopies(path) >= item.Count || !templates.ReadyCopy(path, item.Count)) continue;
        return true;
    }
    return false;
}

void ItemCopiesAhead::Drop(Platform::Engine& engine) {
    for (const ItemCopies& item : _items) engine.Templates().DropCopy(ItemTemplatePath(item.Item));
    _next = 0;
}

}  // namespace VarnikScripts::GuiComponent
