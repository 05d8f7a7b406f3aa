/*
 * Turns the number of challenge steps taken into a state for each box of the window. Start
 * registers Show as the handler of the challenge record, and each such record opens the window if
 * needed and redraws the boxes from the cached data. A box hands out the same record after its
 * chest, which is how the window moves on to the next step.
 */
#include "gui/home/ChallengeCatWindowComponent.h"

#include <cstddef>

#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::ChallengeCatVo;

void ChallengeCatWindowComponent::Start() {
    std::weak_ptr<ChallengeCatWindowComponent> weak = Self<ChallengeCatWindowComponent>();
    ProvideHandler<ChallengeCatVo>(
        std::make_shared<CatSupport::WindowHandler<ChallengeCatWindowComponent, ChallengeCatVo>>(
            weak, &ChallengeCatWindowComponent::Show));
}

LayoutKindDef ChallengeCatWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ChallengeCatWindowComponent;
    return LayoutKindOf<C>("ChallengeCatWindowComponent",
                           {Refs<C>("challengeButtonBox", &C::ChallengeButtonBox, {"ChallengeBoxComponent"})});
}

void ChallengeCatWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ChallengeCatWindowComponent::Show(const std::shared_ptr<ChallengeCatVo>&) {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    // The record also arrives while the window is open, after a chest, so only a closed window is
    // popped up.
    if (window && !window->IsPoppedUp()) window->PopUp(true, Varnik::Functions::Valigns::Middle);
    const auto data = CatSupport::Data();
    // Without chest data the window is open but its boxes keep their previous states.
    if (!data || !data->ChallengeChest) return;
    // A count past the boxes (every step taken) shows them all opened.
    const int64_t taken = data->ChallengeChest->Times;
    for (std::size_t i = 0; i < ChallengeButtonBox.size(); ++i) {
        auto box = ChallengeButtonBox[i].Lock();
        if (!box) continue;
        const auto index = static_cast<int64_t>(i);
        using State = ChallengeBoxComponent::BoxState;
        // With 2 steps taken and four boxes, boxes 0 and 1 are opened, box 2 is current and box 3
        // is unopened.
        box->SetState(index < taken ? State::Opened : index == taken ? State::Current : State::UnOpened);
    }
}

}  // namespace VarnikScripts::GuiComponent
