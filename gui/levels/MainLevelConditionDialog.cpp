/*
 * Fills the dialog from one record and answers its buttons. Start hides the optional parts,
 * registers Open with the mapper and subscribes the buttons. Open keeps the record, tests its
 * condition against the client's data cache and sets the parts from the result; the Start and Goto
 * handlers later read the kept record. The progress shown is that of the moment of opening, since
 * nothing here refreshes it afterwards.
 */
#include "gui/levels/MainLevelConditionDialog.h"

#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/levels/LayoutParts.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "model/registry/LevelConditions.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

namespace {

// The counts of battles, whose Goto asks for a challenge.
bool CountsBattles(const Varnik::Model::LevelCondition* condition) {
    // A dynamic_cast of a null pointer gives null, so a missing condition counts as no battle
    // count. Open and Gui_Goto rely on this.
    return dynamic_cast<const Varnik::Model::LvCondition_TimesBattleWin*>(condition) ||
           dynamic_cast<const Varnik::Model::LvCondition_TimesBattle*>(condition) ||
           dynamic_cast<const Varnik::Model::LvCondition_TimesBattleWinStar3*>(condition);
}

// Gives null when any link on the way is missing. The pointer is borrowed from the record, so it
// must not be kept longer than the record is.
const Varnik::Model::LevelCondition* ConditionOf(const MainLevelConditionDialog::Record* record) {
    return record && record->Condition ? record->Condition->Condition.get() : nullptr;
}

using LayoutParts::ObjectOf;
using LayoutParts::SetActive;

// Writes plain white with the given alpha, replacing any tint the image had. An object without an
// image is left alone.
void SetAlpha(const std::shared_ptr<Platform::SceneObject>& obj, float alpha) {
    if (auto image = obj ? obj->GetComponent<Platform::Image>() : nullptr)
        image->GraphicColor = Platform::Color(1, 1, 1, alpha);
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef MainLevelConditionDialog::LayoutKind() {
    using C = MainLevelConditionDialog;
    return LayoutKindOf<C>(
        "MainLevelConditionDialog",
        {Ref<C>("currencyIcon", &C::CurrencyIcon, {"IndexedImage"}),
         Ref<C>("currencyNumber", &C::CurrencyNumber, {"Text"}), Ref<C>("startButton", &C::StartButton, {"Button"}),
         Ref<C>("gotoButton", &C::GotoButton, {"Button"}), Ref<C>("closeButton", &C::CloseButton, {"Button"}),
         Ref<C>("conditionText", &C::ConditionText, {"Text"}),
         Ref<C>("progress", &C::Progress, {"ProgressBarComponent"}), Ref<C>("okIcon", &C::OkIcon, {}),
         Ref<C>("lockIcon", &C::LockIcon, {})});
}

void MainLevelConditionDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void MainLevelConditionDialog::Start() {
    std::weak_ptr<MainLevelConditionDialog> weak = Self<MainLevelConditionDialog>();
    ProvideHandlerWhileAlive<Record>(weak, &MainLevelConditionDialog::Open);
    SetActive(CurrencyIcon, false);
    SetActive(CurrencyNumber, false);
    SetActive(GotoButton, false);
    SetActive(OkIcon, false);
    SetActive(LockIcon, false);
    // A button the layout lacks is skipped, and the others are still subscribed.
    auto subscribe = [&](const Platform::Handle<Platform::Button>& part, void (MainLevelConditionDialog::*handle)()) {
        auto button = part.Lock();
        if (!button) return;
        Listeners += button->OnClick.Subscribe([weak, handle] {
            if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*handle)();
        });
    };
    subscribe(CloseButton, &MainLevelConditionDialog::Gui_Close);
    subscribe(StartButton, &MainLevelConditionDialog::Gui_Start);
    subscribe(GotoButton, &MainLevelConditionDialog::Gui_Goto);
}

// A null record still opens the window, with an empty text, progress 0/1, Start disabled and no
// Goto.
void MainLevelConditionDialog::Open(const std::shared_ptr<Record>& record) {
    _record = record;
    SetActive(GotoButton, false);
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    Varnik::Model::LevelCondition* condition =
        record && record->Condition ? record->Condition->Condition.get() : nullptr;
    Varnik::Model::IGameDataCache* cache = Varnik::Client::VarnikClientGlobal::DataCache().get();
    // Without a condition there is nothing to meet; Start stays shut.
    const bool met = condition && condition->TestCondition(cache);
    // Raising the requirement to at least 1 keeps the division for the bar away from zero and
    // gives the clamp below a valid range. A count of 7 against 5 shows as 5/5, and a requirement
    // of 0 shows as 0/1 or 1/1. These numbers are for display; met comes from TestCondition alone.
    const int32_t required = condition ? std::max(condition->GetNumRequired(cache), 1) : 1;
    const int32_t current = condition ? std::clamp(condition->GetNumCurrent(cache), 0, required) : 0;

    const auto& info = record ? record->Condition : nullptr;
    // When this is true, both the record and its info exist, so the block below reads them without
    // further tests.
    const bool reward = info && info->RewardType != Varnik::Model::CurrencyTypes::None;
    SetActive(CurrencyIcon, reward);
    SetActive(CurrencyNumber, reward);
    if (reward) {
        // The currency's number is used directly as the picture index, so the image's pictures
        // must follow the order of CurrencyTypes.
        if (auto indexed = CurrencyIcon.Lock()) indexed->UpdateIndex(static_cast<int32_t>(info->RewardType));
        // A level cleared before has had its reward.
        SetAlpha(ObjectOf(CurrencyIcon), record->IsClaimed ? 0.5f : 1.0f);
        if (auto text = CurrencyNumber.Lock()) text->Content = std::to_string(info->RewardValue);
    }

    if (auto text = ConditionText.Lock())
        text->Content = condition ? condition->GetTextDescription(Tessil::String(std::to_string(required))) : std::string();
    SetActive(OkIcon, met);
    if (auto bar = Progress.Lock()) {
        bar->SetText(Tessil::String(std::to_string(current) + "/" + std::to_string(required)));
        // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0
        // until the count is full.
        bar->UpdateProgress(static_cast<float>(current) / static_cast<float>(required), false);
    }
    // Interactable is what shuts the button; the half alpha set next only shows it.
    if (auto button = StartButton.Lock()) button->Interactable = met;
    SetAlpha(ObjectOf(StartButton), met ? 1.0f : 0.5f);
    SetActive(LockIcon, !met);
    // Goto was hidden at the top of Open, so it appears only for an unmet condition that counts
    // battles.
    if (!met && CountsBattles(condition)) SetActive(GotoButton, true);
}

void MainLevelConditionDialog::Gui_Close() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

void MainLevelConditionDialog::Gui_Start() {
    // The local copy keeps the record and its callback alive even if closing, or the callback
    // itself, leads to another Open that replaces _record. The callback runs after Close has been
    // called, so it can open a window of its own.
    auto record = _record;
    Gui_Close();
    if (record && record->OnOk && record->OnOk->Callback()) record->OnOk->Callback()();
}

// Tests the kept record again, so a call without a battle-counting condition does nothing.
void MainLevelConditionDialog::Gui_Goto() {
    if (!CountsBattles(ConditionOf(_record.get()))) return;
    Rexes::RequestStartChallenge().Invoke();
}

}  // namespace VarnikScripts::GuiComponent
