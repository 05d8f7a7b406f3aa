/*
 * Draws the stars gathered towards the challenge chest and owns the mediators that feed the item.
 * Start collects the mediators before the base start, and a chest push then reaches UpdateDisplay
 * as a new displayed record. The record gives the star count, while the cache gives the goal and
 * the limit state, so a draw needs both.
 */
#include "gui/home/Gui_Item_CatChallengeBehavior.h"

#include <algorithm>
#include <string>

#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/ToolTips.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

void Gui_Item_CatChallengeBehavior::Start() {
    auto me = Self<Gui_Item_CatChallengeBehavior>();
    for (const auto& mediator : GetMediators<Gui_Item_CatChallengeBehavior>(me))
        if (mediator) _mediators.push_back(mediator);
    ViewBehaviourOf::Start();
}

void Gui_Item_CatChallengeBehavior::OnDestroy() {
    // The mediator interface is cast to Tessil::Object to reach Destroy; the list is then cleared
    // so no reference is kept here.
    for (const auto& mediator : _mediators)
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator)) object->Destroy();
    _mediators.clear();
    ViewBehaviourOf::OnDestroy();
}

LayoutKindDef Gui_Item_CatChallengeBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_CatChallengeBehavior;
    return LayoutKindOf<C>("Gui_Item_CatChallengeBehavior",
                           {Ref<C>("challengeBtn", &C::ChallengeBtn, {"Button"}),
                            Ref<C>("progress", &C::Progress, {"ProgressBarComponent"}), Ref<C>("star", &C::Star, {})});
}

void Gui_Item_CatChallengeBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_CatChallengeBehavior::UpdateDisplay() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto& state = DisplayedData();
    if (!cache || !state) return;
    auto bar = Progress.Lock();
    auto* barObject = bar ? bar->Owner() : nullptr;
    auto button = ChallengeBtn.Lock();
    if (cache->IsChallengeCatMaxReached()) {
        if (barObject) barObject->SetActive(false);
        CatSupport::SetActive(Star, false);
        // The text goes to the bar component although its object was just hidden, and the button
        // stays usable so the window can still be opened.
        if (bar) bar->SetText(Tessil::String(Varnik::Data::ClientText::OpenChallengeChestLimit()));
        if (button) button->Interactable = true;
        return;
    }
    if (barObject) barObject->SetActive(true);
    const int32_t max = cache->GetChallengeStarMax();
    // Surplus stars are cut to the goal: 14 of 10 reads "10/10" and does not overfill the bar.
    const int32_t value = std::min(state->Value, max);
    _fill = CatSupport::Rate(value, max);
    if (bar) {
        bar->SetText(Tessil::String(std::to_string(value) + "/" + std::to_string(max)));
        bar->UpdateProgress(_fill, false);
    }
    CatSupport::SetActive(Star, true);
    if (button) button->Interactable = true;
    // Runs on every redraw with a full bar, not just the first.
    if (_fill >= 1.0f && cache->HasTutorialLevel()) {
        auto tip = Varnik::Views::ToolTipComponent::Instance();
        auto* rect = GetComponent<Platform::RectTransform>().get();
        if (tip && rect)
            tip->ShowTooltip(Varnik::Data::ClientText::ChallengePetChest(), rect, Varnik::Views::RectSide::Bottom, 0);
    }
}

}  // namespace VarnikScripts::GuiComponent
