/*
 * Shows one battle rank level at a time and lets the player step through them. Opening the window
 * starts at the level given by NoticeViews, and both the opening and the step buttons go through
 * ShowLevel, which keeps _currentRankLevel within the configured levels and sets digits, ship and
 * buttons from it. The chest buttons read that same level when pressed, so they follow whatever is
 * on screen.
 */
#include "gui/home/BattleDetalWindowComponent.h"

#include <algorithm>
#include <string>

#include "gui/home/CatSupport.h"
#include "gui/home/NoticeViews.h"
#include "gui/levels/ShipComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/RankConfig.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::BattleDetalVo;

namespace {

// A missing configuration counts as zero levels, so ShowLevel has a single empty case to handle.
int32_t RankCount() {
    const auto config = Varnik::Model::BattleConfig::Default();
    return config ? static_cast<int32_t>(config->RankConfigs.size()) : 0;
}

}  // namespace

void BattleDetalWindowComponent::Start() {
    std::weak_ptr<BattleDetalWindowComponent> weak = Self<BattleDetalWindowComponent>();
    ProvideHandlerWhileAlive<BattleDetalVo>(weak, &BattleDetalWindowComponent::Show);
    CatSupport::OnClick<BattleDetalWindowComponent>(Listeners, NextButton, weak,
                                                    [](BattleDetalWindowComponent& me) { me.Step(1); });
    CatSupport::OnClick<BattleDetalWindowComponent>(Listeners, PreviousButton, weak,
                                                    [](BattleDetalWindowComponent& me) { me.Step(-1); });
    // Bound once: one click opens one reward-range window.
    for (std::size_t i = 0; i < ChestDetailButton.size(); ++i) {
        // The button's position in the list is its hotpot quality. A missing button is skipped
        // without moving the others: if entry 1 is empty, entry 2 still opens quality 2.
        auto button = ChestDetailButton[i].Lock();
        if (!button) continue;
        if (auto* object = button->Owner()) object->SetName(std::to_string(i));
        CatSupport::OnClick<BattleDetalWindowComponent>(
            Listeners, ChestDetailButton[i], weak, [i](BattleDetalWindowComponent& me) { me.OpenChestDetail(i); });
    }
}

LayoutKindDef BattleDetalWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = BattleDetalWindowComponent;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"};
    return LayoutKindOf<C>("BattleDetalWindowComponent",
                           {Ref<C>("nextButton", &C::NextButton, button),
                            Ref<C>("previousButton", &C::PreviousButton, button),
                            Ref<C>("rankText", &C::RankText, digits), Ref<C>("rankLevel", &C::RankLevel, digits),
                            Refs<C>("chestDetailButton", &C::ChestDetailButton, button)});
}

void BattleDetalWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// The level is set on every opening, so steps taken the last time the window was open are not
// kept.
void BattleDetalWindowComponent::Show(const std::shared_ptr<BattleDetalVo>&) {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    ShowLevel(NoticeViews::RankLevel());
}

void BattleDetalWindowComponent::ShowLevel(int32_t level) {
    const int32_t count = RankCount();
    auto next = NextButton.Lock();
    auto previous = PreviousButton.Lock();
    // Has to come before the clamp, since std::clamp with an upper bound of 0 below its lower
    // bound of 1 is undefined. The stored level goes back to 1, so later steps start from a valid
    // number.
    if (count < 1) {
        _currentRankLevel = 1;
        NoticeViews::SetDigits(RankText, "");
        NoticeViews::SetDigits(RankLevel, "");
        if (next) next->Interactable = false;
        if (previous) previous->Interactable = false;
        return;
    }
    // Levels count from 1, while the ship and the configurations count from 0. With 5 levels, a
    // request for 7 becomes 5, uses index 4, and leaves only the previous button on.
    _currentRankLevel = std::clamp(level, 1, count);
    if (auto ship = Owner() ? Owner()->GetComponentInChildren<ShipComponent>(true) : nullptr)
        ship->SetShipSailTransfrom(_currentRankLevel - 1);
    const auto& rank = Varnik::Model::BattleConfig::Default()->RankConfigs[static_cast<std::size_t>(_currentRankLevel - 1)];
    // The rank is a lower bound, so a Rank of 100 reads "100+". An empty configuration entry
    // blanks this text, but the level number below is still shown.
    NoticeViews::SetDigits(RankText, rank ? std::to_string(rank->Rank) + "+" : std::string());
    NoticeViews::SetDigits(RankLevel, std::to_string(_currentRankLevel));
    if (next) next->Interactable = _currentRankLevel < count;
    if (previous) previous->Interactable = _currentRankLevel > 1;
}

// The quality must be a valid index into ChestDetailButton; the click handlers made in Start pass
// the index they were bound with.
void BattleDetalWindowComponent::OpenChestDetail(std::size_t quality) {
    auto button = ChestDetailButton[quality].Lock();
    auto detail = std::make_shared<Varnik::ClientModel::HotpotDetailVo>();
    detail->RankLV = _currentRankLevel;
    detail->Quality = static_cast<int32_t>(quality);
    // The details are placed at the pressed button; if it has gone, Pos keeps its default.
    if (button && button->Owner()) detail->Pos = button->Owner()->Position();
    detail->Type = Varnik::Model::HotpotTypes::All;
    detail->OffSetPos = Platform::Vector3(0, 0, 0);
    Handle<Varnik::ClientModel::HotpotDetailVo>(detail);
}

}  // namespace VarnikScripts::GuiComponent
