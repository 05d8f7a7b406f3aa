#pragma once
// The challenge cat: the stars gathered towards the current challenge chest
// over what it needs, or the limit text once every step is taken (or the
// next needs a higher character level). Its mediator follows the cache and
// opens the challenge-cat window.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_CatChallengeBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ChestState> {
    TESSIL_CLASS(Gui_Item_CatChallengeBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_Item_CatChallengeBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy has no mediators and no fill until it draws.
    Gui_Item_CatChallengeBehavior(const Gui_Item_CatChallengeBehavior& other)
        : ViewBehaviourOf(other), ChallengeBtn(other.ChallengeBtn), Progress(other.Progress), Star(other.Star) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> ChallengeBtn;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> Progress;
    Platform::Handle<Platform::SceneObject> Star;

    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    void OnCopied(const Platform::CopyMap& map) override;

    // The bar's fill as last drawn (none in the limit state).
    float Fill() const noexcept { return _fill; }

private:
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_Item_CatChallengeBehavior>>> _mediators;
    float _fill = 0;
};

}  // namespace VarnikScripts::GuiComponent
