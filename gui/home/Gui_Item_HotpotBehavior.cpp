/*
 * Draws one hotpot slot: its buttons, picture, type, level and selection mark. UpdateDisplay first
 * hides everything that depends on the state and then switches on what the record and the
 * IsCooking flag call for, so its steps must keep their order. Definition turns the record's key
 * into the hotpot's data and is the common source for the picture, the texts and the rarity. The
 * select toggle holds the menu state, which SetMenuShow and IsMenuShowing pass on.
 */
#include "gui/home/Gui_Item_HotpotBehavior.h"

#include <algorithm>
#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/home/IHotpotToggleGroup.h"
#include "gui/shell/Gui_NaviBarItemBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "helpers/CardHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/RankConfig.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Model::HotpotSlotStates;
using namespace HotpotViews;

LayoutKindDef Gui_Item_HotpotBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_HotpotBehavior;
    return LayoutKindOf<C>(
        "Gui_Item_HotpotBehavior",
        {Ref<C>("hotpotType", &C::HotpotType, {"Text"}), Ref<C>("icon", &C::Icon, {"Image"}),
         Ref<C>("protectBtn", &C::ProtectBtn, {"Button"}), Ref<C>("cookingBtn", &C::CookingBtn, {"Button"}),
         Ref<C>("diamondOpenBtn", &C::DiamondOpenBtn, {"Button"}), Ref<C>("selected", &C::Selected, {}),
         Ref<C>("detailWindow", &C::DetailWindow, {"DetailWindowComponent"}),
         Ref<C>("typeIcon", &C::TypeIcon, {"Image"}), Ref<C>("selectBtn", &C::SelectBtn, {"Toggle"}),
         Ref<C>("grabbedBtn", &C::GrabbedBtn, {"Button"}), Ref<C>("hotpotLevel", &C::HotpotLevel, {"Text"}),
         SpritesOf<C>("hotpotTypes", &C::HotpotTypes)});
}

void Gui_Item_HotpotBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_Item_HotpotBehavior::Start() {
    _mediators = StartMediators<Gui_Item_HotpotBehavior>(*this, Self<Gui_Item_HotpotBehavior>());
    ViewBehaviourOf::Start();
}

void Gui_Item_HotpotBehavior::OnDestroy() {
    // DiamondOpen is dropped first, so nothing it holds is kept through the teardown of the
    // mediators.
    DiamondOpen = nullptr;
    DestroyMediators(_mediators);
    ViewBehaviourOf::OnDestroy();
}

std::shared_ptr<IHotpotItem> Gui_Item_HotpotBehavior::Face() {
    auto me = Self<Gui_Item_HotpotBehavior>();
    if (!me) return nullptr;
    // The pointer shares ownership with the whole item but points at its _face member, so whoever
    // holds the face keeps the item alive and the face can't dangle.
    return std::shared_ptr<IHotpotItem>(me, &me->_face);
}

std::shared_ptr<Varnik::Model::HotpotInfo> Gui_Item_HotpotBehavior::Definition() const {
    const auto& record = DisplayedData();
    // An empty key means a slot without a hotpot and is not looked up. Callers must expect null
    // for this as well as for a missing record.
    if (!record || record->Hotpot.IsNullOrEmpty()) return nullptr;
    return record->GetHotpotObject();
}

bool Gui_Item_HotpotBehavior::ProtectionCatAvailable() const {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache && cache->IsProtectionCatAvailable();
}

void Gui_Item_HotpotBehavior::UpdateDisplay() {
    // A draw before the start does nothing, so the record needs a draw after it to become visible.
    if (!IsStarted()) return;
    const auto& record = DisplayedData();
    // 1. Reset.
    Show(ProtectBtn, false);
    // These switches are put back on every draw because the item may show another record or state
    // than before; without a record they all stay off.
    Show(CookingBtn, false);
    Show(DiamondOpenBtn, false);
    Show(Selected, false);
    auto select = SelectBtn.Lock();
    if (select) select->Interactable = false;
    // The grabbed button shows only where it can be used, on a lost hotpot.
    if (auto grabbed = GrabbedBtn.Lock()) grabbed->Interactable = false;
    Show(GrabbedBtn, false);
    if (!record) return;
    const bool lost = record->State == HotpotSlotStates::HotpotLost;
    // 2.
    if (IsCooking) {
        Show(ProtectBtn, ProtectionCatAvailable());
        Show(DiamondOpenBtn, true);
        if (select) select->Interactable = true;
        // The switch below has the last word: in a state other than HasHotpot or HotpotLost it
        // hides the picture drawn here again.
        SetPicture(lost);
    } else {
        // Outside cooking this button shows for any record, whatever its state.
        Show(CookingBtn, true);
    }
    // 3.
    JoinToggleGroup();
    // 4.
    switch (record->State) {
        case HotpotSlotStates::HasHotpot:
            if (select) select->Interactable = true;
            SetPicture(false);
            break;
        case HotpotSlotStates::HotpotLost:
            // The reset above left the button disabled, so it has to be enabled as well as shown.
            if (auto grabbed = GrabbedBtn.Lock()) grabbed->Interactable = true;
            Show(GrabbedBtn, true);
            SetPicture(true);
            break;
        // Other states have no picture, but the method goes on: if the record still has a known
        // key, the type and level texts are written.
        default:
            Show(Icon, false);
            Show(TypeIcon, false);
            break;
    }
    // 5. An unknown key draws no picture, name or level.
    const auto definition = Definition();
    if (!definition) {
        SetText(HotpotType, "");
        SetText(HotpotLevel, "");
        // SetPicture shows the icon before it looks up the definition, so an unknown key needs it
        // hidden again here.
        Show(Icon, false);
        Show(TypeIcon, false);
        return;
    }
    // 6. A type outside the icon list leaves the icon.
    const auto type = static_cast<std::size_t>(definition->Type);
    // The size check comes before the indexing, so a type past the end of the list is not read; an
    // empty entry also keeps the old icon.
    if (auto icon = TypeIcon.Lock(); icon && type < HotpotTypes.size() && HotpotTypes[type])
        icon->SpriteAsset = HotpotTypes[type];
    SetText(HotpotType, Varnik::Helpers::CardHelper::GetHotpotTypeName(definition->Type));
    // The level is raised to at least 1 before one is taken off, so the 0 returned without a
    // battle config reads "0阶" and not "-1阶".
    SetText(HotpotLevel, std::to_string(std::max(GetHotpotRankLv(), 1) - 1) + "阶");
}

// Shows the icon and loads its sprite, in the normal or the lost variant. An empty key returns
// before anything is touched, so the icon keeps the visibility the caller left it with.
void Gui_Item_HotpotBehavior::SetPicture(bool lost) {
    const auto& record = DisplayedData();
    if (!record || record->Hotpot.IsNullOrEmpty()) return;
    Show(Icon, true);
    const auto definition = Definition();
    if (!definition) return;
    Show(TypeIcon, true);
    // "Hotpot.Hotpot_<image>" names the picture "Hotpot/Hotpot_<image>".
    std::string name = Varnik::Helpers::CardHelper::GetHotpotRes(!lost, definition->ImageKey);
    // Cuts at the first dot; a name without one is used whole.
    if (const auto dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
    std::shared_ptr<Platform::Sprite> sprite;
    try {
        sprite = Produce<Platform::Sprite>(Tessil::String(PictureFolder + name));
    } catch (const std::exception& e) {
        // A picture that fails to load is logged and not passed on, so the rest of the draw still
        // runs and the icon keeps its former sprite.
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("The hotpot picture ") + name + ": " + e.what()));
    }
    if (auto icon = Icon.Lock(); icon && sprite) icon->SpriteAsset = sprite;
}

void Gui_Item_HotpotBehavior::JoinToggleGroup() {
    auto select = SelectBtn.Lock();
    if (!select) return;
    auto owner = Get<IHotpotToggleGroup>();
    auto group = owner ? owner->HotpotToggleGroup() : nullptr;
    // Called on every draw, so the toggle is moved only when its group really differs. With no
    // group found it keeps the one it has.
    if (group && select->Group() != group) select->SetGroup(group);
}

void Gui_Item_HotpotBehavior::SetMenuShow(bool show) {
    // Sets the toggle alone; the selection mark and the sound belong to UpdateMenuShowing.
    if (auto select = SelectBtn.Lock()) select->SetIsOn(show);
}

bool Gui_Item_HotpotBehavior::IsMenuShowing() const {
    auto select = SelectBtn.Lock();
    // A missing toggle counts as a closed menu.
    return select && select->IsOn();
}

void Gui_Item_HotpotBehavior::UpdateMenuShowing() {
    const bool on = IsMenuShowing();
    if (on) {
        // The sound follows the toggle's state, not a change of it, so calling this twice with the
        // menu open plays it twice.
        Rexes::PlaySound().Invoke(Tessil::String("UI_PopUp"));
        // The protection may have become available or run out since the last draw, so the button
        // is brought up to date as the menu opens.
        if (IsCooking) Show(ProtectBtn, ProtectionCatAvailable());
    }
    Show(Selected, on);
}

int32_t Gui_Item_HotpotBehavior::GetHotpotRankLv() const {
    const auto config = Varnik::Model::BattleConfig::Default();
    if (!config) return 0;
    // Without a record the rank counts as 0.
    const int32_t rank = DisplayedData() ? DisplayedData()->Rank : 0;
    const auto& bands = config->RankConfigs;
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i] && bands[i]->Rank > rank) return static_cast<int32_t>(i + 1);
    return static_cast<int32_t>(bands.size());
}

int32_t Gui_Item_HotpotBehavior::GetHotpotRare() const {
    const auto definition = Definition();
    if (!definition) return 0;
    const auto rare = static_cast<int32_t>(definition->Rare);
    // Only 0 to 3 pass: 2 stays 2, while 5 or a negative value becomes 0, the same answer as for
    // an unknown hotpot.
    return rare >= 0 && rare <= 3 ? rare : 0;
}

}  // namespace VarnikScripts::GuiComponent
