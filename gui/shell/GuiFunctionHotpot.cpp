// The script functions of the home page's hotpots: fingers at hotpot and
// cooking slots, presses of their buttons, cooking, slot tests, the hint
// finger and the one hotpot whose end of cooking the controllers hear of.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiFunctionTaps.h"
#include "gui/shell/ICookingSlots.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/types/GuiTypes.h"
#include "gui/windows/FingerTips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace Varnik::Functions {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Views::FingerTipsComponent;
namespace Shell = VarnikScripts::GuiComponent;

namespace {

// Where the hint finger points from its slot.
constexpr float HintOffsetX = 0;
constexpr float HintOffsetY = 1;

// The hint finger's index; -1 while none is shown.
int32_t& HintFingerIndex() {
    static int32_t index = -1;
    return index;
}

// The listened hotpot; null until the first ListenHotpotCanChest.
String& Listenning() {
    static String hotpot;
    return hotpot;
}

// The slots of a key; a key that names nothing is not asked for.
std::shared_ptr<Shell::IHotpotSlot> HotpotSlot(const String& hotpot) {
    if (hotpot.IsNullOrEmpty()) return nullptr;
    auto slots = DezMapper::GlobalGet<Shell::IHotpotSlots>();
    return slots ? slots->GetSlot(hotpot) : nullptr;
}

std::shared_ptr<Shell::ICookingSlot> CookingSlot(const String& hotpot) {
    if (hotpot.IsNullOrEmpty()) return nullptr;
    auto slots = DezMapper::GlobalGet<Shell::ICookingSlots>();
    return slots ? slots->GetSlot(hotpot) : nullptr;
}

std::shared_ptr<Shell::IHotpotItem> CookingItem(const String& hotpot) {
    auto slot = CookingSlot(hotpot);
    return slot ? slot->HotpotItem() : nullptr;
}

bool Tappable(const std::shared_ptr<Platform::Selectable>& control) { return control && TappableNow(*control); }

void Tap(const std::shared_ptr<Platform::Button>& button) {
    if (Tappable(button)) button->Click();
}

// A finger at the slot's object, following it; false when none was shown.
bool PointAt(const std::shared_ptr<Platform::SceneObject>& obj, float offsetX, float offsetY) {
    auto tips = DezMapper::GlobalGet<FingerTipsComponent>();
    if (!tips || !obj) return false;
    return tips->ShowFingerTips(obj, offsetX, offsetY) != nullptr;
}

// The hint finger at the object, its index kept when it was shown.
void ShowHint(const std::shared_ptr<Platform::SceneObject>& obj) {
    if (!PointAt(obj, HintOffsetX, HintOffsetY)) return;
    if (auto tips = DezMapper::GlobalGet<FingerTipsComponent>()) HintFingerIndex() = tips->Count() - 1;
}

// Every finger goes, not only the hint finger.
void WithdrawHint() {
    HintFingerIndex() = -1;
    if (auto tips = DezMapper::GlobalGet<FingerTipsComponent>()) tips->Close();
}

bool Cooked(const String& hotpot) {
    auto slot = CookingSlot(hotpot);
    return slot && slot->CanOpenHotpot();
}

}  // namespace

void GuiFunction::FingerTipsHotpot(Ctx, FingerDir, String targetName, float offsetX, float offsetY) {
    if (auto slot = HotpotSlot(targetName)) PointAt(slot->Object(), offsetX, offsetY);
}

void GuiFunction::FingerTipsCookingHotpot(Ctx, FingerDir, String targetName, float offsetX, float offsetY) {
    if (auto slot = CookingSlot(targetName)) PointAt(slot->Object(), offsetX, offsetY);
}

void GuiFunction::PressMenuProtectHotpot(Ctx, String hotpot) {
    if (auto item = CookingItem(hotpot)) Tap(item->ProtectBtn());
}

void GuiFunction::PressMenuDiamonOpenHotpot(Ctx, String hotpot) {
    if (auto item = CookingItem(hotpot)) Tap(item->DiamondOpenBtn());
}

void GuiFunction::PressOpenHotpot(Ctx, String hotpot) {
    auto slot = CookingSlot(hotpot);
    if (!slot || !Tappable(slot->OpenBtn())) return;
    // The early collect with diamonds, at once: no dialog asks first.
    if (auto open = slot->PressOpenHotpotAction()) open();
}

void GuiFunction::PressCookingHotpot(Ctx, String hotpot) {
    if (auto item = CookingItem(hotpot)) item->SetMenuShow(true);
}

void GuiFunction::HotpotCookPressed(Ctx, String hotpot) {
    auto slot = HotpotSlot(hotpot);
    auto item = slot ? slot->HotpotItem() : nullptr;
    if (!item || item->Index() < 0) return;
    Rexes::GuiCookHotpot().Invoke(item->Index());
}

void GuiFunction::DisableCookingHotpotMenu(Ctx, String hotpot, bool enable) {
    auto item = CookingItem(hotpot);
    auto toggle = item ? item->SelectBtn() : nullptr;
    if (toggle) toggle->Interactable = enable;
}

void GuiFunction::HotpotSlotPressed(Ctx, String hotpot) {
    auto slot = HotpotSlot(hotpot);
    auto item = slot ? slot->HotpotItem() : nullptr;
    auto mark = item ? item->Selected() : nullptr;
    if (!mark) return;
    mark->SetActive(true);
    Rexes::DoControllerEvent().Invoke(String(std::string(GuiTypes::ButtonPressed)));
}

void GuiFunction::HotpotSlotHint(Ctx, bool hint) {
    if (!hint && HintFingerIndex() != -1) {
        WithdrawHint();
        return;
    }
    auto cooking = DezMapper::GlobalGet<Shell::ICookingSlots>();
    auto slots = DezMapper::GlobalGet<Shell::IHotpotSlots>();
    auto first = slots ? slots->GetFirstReadyHotpotSlot() : nullptr;
    // No hint while a hotpot cooks, nor without a waiting hotpot.
    if ((cooking && cooking->HasAnyHotpotSlot()) || !first) return;
    if (hint && HintFingerIndex() == -1) ShowHint(first->Object());
}

void GuiFunction::CookedHotpotSlotHint(Ctx, String key, bool hint) {
    auto slot = CookingSlot(key);
    if (!slot) return;
    if (slot->CanOpenHotpot()) Rexes::DoControllerEvent().Invoke(String(std::string(GuiTypes::HotpotCanChest)));
    if (!hint) {
        WithdrawHint();
        return;
    }
    if (HintFingerIndex() == -1) ShowHint(slot->Object());
}

void GuiFunction::ListenHotpotCanChest(Ctx, String hotpot) { Listenning() = hotpot; }

bool GuiFunction::CheckCookingFinish(Ctx, String hotpot) { return Cooked(hotpot); }

bool GuiFunction::CheckHotpotSlot(Ctx, String hotpot) { return HotpotSlot(hotpot) != nullptr; }

bool GuiFunction::CheckCookingHotpotSlot(Ctx, String hotpot) { return CookingSlot(hotpot) != nullptr; }

bool GuiFunction::CheckHotpotCooked(Ctx, String hotpot) { return Cooked(hotpot); }

bool GuiFunction::CheckProtectingHotpotSlot(Ctx, String hotpot) {
    auto slot = CookingSlot(hotpot);
    auto data = slot ? slot->DisplayedData() : nullptr;
    return data && data->ProtectionDuration > 0;
}

String GuiFunction::ListenningHotpot() { return Listenning(); }

int32_t GuiFunction::FingerIndex() { return HintFingerIndex(); }

void GuiFunction::ResetHotpotState() {
    Listenning() = String();
    HintFingerIndex() = -1;
}

}  // namespace Varnik::Functions
