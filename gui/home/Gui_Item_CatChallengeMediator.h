#pragma once
// The challenge cat's logic: the cache's challenge chest pushes redraw the
// item (other chests are not its own), and its button opens the challenge-cat
// window, where the chest itself is opened.
#include "framework/reactive/DezMapperObject.h"
#include "gui/home/Gui_Item_CatChallengeBehavior.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_CatChallengeMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_Item_CatChallengeBehavior> {
protected:
    void OnInitialize() override;
};

}  // namespace VarnikScripts::GuiComponent
