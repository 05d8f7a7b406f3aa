/*
 * Runs the protection cat's window from two sides: Show, on a ProtectCatVo, pops it up and writes
 * the tower range, while SecondUpdate, driven by the registry's second action, redraws the
 * cool-down or ready state. SecondUpdate works out the remaining time afresh from the cached
 * player data and the server clock on each call. Start must run first, as it wires both of these
 * and the two buttons. The defence button leads to the board through EnterDefenseSetup.
 */
#include "gui/home/ProtectCatWindowComponent.h"

#include <exception>
#include <string>
#include <vector>

#include "framework/core/environment/Logs.h"
#include "game/board/GamePlays.h"
#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/DateTimeHelper.h"
#include "model/definitions/PlayerConfig.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::ClientModel::ProtectCatVo;

void ProtectCatWindowComponent::Start() {
    std::weak_ptr<ProtectCatWindowComponent> weak = Self<ProtectCatWindowComponent>();
    ProvideHandler<ProtectCatVo>(
        std::make_shared<CatSupport::WindowHandler<ProtectCatWindowComponent, ProtectCatVo>>(
            weak, &ProtectCatWindowComponent::Show));
    CatSupport::OnClick<ProtectCatWindowComponent>(Listeners, SetDefendButton, weak,
                                                   [](ProtectCatWindowComponent& me) { me.EnterDefenseSetup(); });
    CatSupport::OnClick<ProtectCatWindowComponent>(Listeners, ShowPtotectCatTipButton, weak,
                                                   [](ProtectCatWindowComponent& me) {
                                                       auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
                                                       dialog->Message =
                                                           Tessil::String(Varnik::Data::ClientText::ProtectCatNotice());
                                                       me.Handle<Varnik::ClientModel::OkDialogVo>(dialog);
                                                   });
    // The listener captures a weak pointer and checks IsAlive as well, because the object can
    // still be referenced elsewhere when its view is no longer alive.
    Listeners += Rexes::SecondAction().AddActionListener([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->SecondUpdate();
    });
}

LayoutKindDef ProtectCatWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ProtectCatWindowComponent;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"}, text = {"Text"};
    return LayoutKindOf<C>("ProtectCatWindowComponent",
                           {Ref<C>("setDefendButton", &C::SetDefendButton, button),
                            Ref<C>("showPtotectCatTipButton", &C::ShowPtotectCatTipButton, button),
                            Ref<C>("defenseTowerCount", &C::DefenseTowerCount, digits),
                            Ref<C>("protectCatTimeNum", &C::ProtectCatTimeNum, digits),
                            Ref<C>("nextProtectTime", &C::NextProtectTime, {"ProgressBarComponent"}),
                            Ref<C>("hour", &C::Hour, text), Ref<C>("protectText", &C::ProtectText, digits),
                            Ref<C>("conditionText", &C::ConditionText, text)});
}

void ProtectCatWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ProtectCatWindowComponent::EnterDefenseSetup() {
    try {
        // PlayMatch comes first because it can throw: on failure the method returns with the sub
        // page flag and the door action untouched.
        Varnik::Functions::PlayMatch(Varnik::App::PlayDefenseSetup{});
    } catch (const std::exception& e) {
        // No level for the rank, or no player record: the board cannot start.
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("Defence set-up not started: ") + e.what()));
        return;
    }
    Rexes::SubPageShowing().Value(false);
    Rexes::CloseDoorToGameScene().Invoke();
}

void ProtectCatWindowComponent::Show(const std::shared_ptr<ProtectCatVo>&) {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (window && !window->IsPoppedUp()) window->PopUp(true, Varnik::Functions::Valigns::Middle);
    const auto data = CatSupport::Data();
    if (!data) return;
    // Written only here, not by the per-second refresh, so a changed range appears at the next
    // Show. A minimum of 12 and a maximum of 30 read "12-30".
    if (auto towers = DefenseTowerCount.Lock())
        towers->UpdateText(
            Tessil::String(std::to_string(data->DefendTowerMin) + "-" + std::to_string(data->DefendTowerMax)));
}

void ProtectCatWindowComponent::SecondUpdate() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    const auto& clock = cache ? cache->ServerTime() : nullptr;
    // Until both the player data and the server clock exist, nothing is drawn and the widgets keep
    // what they show. Past this point cache is known to be non-null, which the level lookup at the
    // end relies on.
    if (!data || !clock) return;
    const auto& state = data->ProtectionCat;
    // A player without a protection state counts as having no cool-down and so takes the ready
    // branch below.
    const Tessil::TimeSpan rest =
        state ? clock->GetRestTimeSpan(state->CoolDownFinishTime) : Tessil::TimeSpan::Zero();
    // The image that changes with the state sits on the tip button's own object: index 0 during
    // the cool-down, index 1 when ready.
    auto tipImage = [&]() -> std::shared_ptr<Tessil::LudraDez::IndexedImage> {
        auto button = ShowPtotectCatTipButton.Lock();
        return button ? button->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr;
    }();
    auto condition = ConditionText.Lock();
    auto bar = NextProtectTime.Lock();
    auto shown = [](const auto& handle, bool active) {
        auto widget = handle.Lock();
        if (auto* object = widget ? widget->Owner() : nullptr) object->SetActive(active);
    };
    // Tested in ticks, so even a fraction of a second left is still cool-down; zero or less is
    // ready.
    if (rest.Ticks() > 0) {
        shown(ProtectText, true);
        shown(ProtectCatTimeNum, false);
        if (tipImage) tipImage->UpdateIndex(0);
        if (auto text = ProtectText.Lock())
            text->UpdateText(Tessil::String(Varnik::Helpers::DateTimeHelper::GetRemainingString(rest)));
        if (condition) condition->Content = Varnik::Data::ClientText::ProtectCatCD();
        const auto config = Varnik::Model::PlayerConfig::Default();
        const double hours = config ? config->ProtectionCatCdHour : 0;
        // The bar shows the time already served: with an 8-hour cool-down and 2 hours left, Rate
        // receives 6 and 8. Without a configuration the total passed is 0.
        _fill = CatSupport::Rate(hours - rest.TotalHours(), hours);
        if (bar) bar->UpdateProgress(_fill, false);
        return;
    }
    shown(ProtectText, false);
    shown(ProtectCatTimeNum, true);
    if (tipImage) tipImage->UpdateIndex(1);
    _canProtect = true;
    if (condition) condition->Content = Varnik::Data::ClientText::ProtectCatTime();
    const auto level = cache->GetCharacterLevelConfig();
    // Once ready, the bar's text gives the hours of protection from the character level's
    // configuration, or 0 when there is none.
    if (bar) bar->SetText(Tessil::String(std::to_string(level ? level->ProtectionCatHours : 0)));
}

}  // namespace VarnikScripts::GuiComponent
