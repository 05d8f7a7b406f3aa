/*
 * Runs a pop-up with two parts that refresh separately. Start ties the open record, the timer
 * chest button and the repeating second action to the window: the open record leads through Show
 * to a rebuild of the task rows, while each tick redraws only the chest's countdown, fill and
 * ready icon. A press on the chest works out the rest time afresh, then either raises a
 * reward-range record or sends the open request, whose result passes through OnOpened to the
 * reward display and the flying currency. Callbacks hold the window weakly, so it may go away
 * while one is pending.
 */
#include "gui/home/AchievementWindowComponent.h"

#include <string>

#include "gui/home/CatSupport.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/DateTimeHelper.h"
#include "model/battle/DailyTask.h"
#include "model/definitions/TazenGameConfig.h"
#include "protocol/ChestMessages.h"
#include "registry/Rexes.h"
#include "texts/EnumTexts.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::AchievementVo;

void AchievementWindowComponent::Start() {
    std::weak_ptr<AchievementWindowComponent> weak = Self<AchievementWindowComponent>();
    ProvideHandler<AchievementVo>(std::make_shared<CatSupport::WindowHandler<AchievementWindowComponent, AchievementVo>>(
        weak, &AchievementWindowComponent::Show));
    CatSupport::OnClick<AchievementWindowComponent>(Listeners, TimesChestButton, weak,
                                                    [](AchievementWindowComponent& me) { me.OnTimerChest(); });
    // The tick may still arrive when the window is being torn down, so the listener needs both
    // checks: that the pointer locks and that the component is alive.
    Listeners += Varnik::Client::Rexes::SecondAction().AddActionListener([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->SecoundUpdate();
    });
    // The icon's own scale has to be read here, before the first glint changes it. Read later, it
    // could be caught in mid-swing, and every glint after that would start from the wrong size.
    if (auto icon = TimesChestOkIcon.Lock())
        if (auto* object = icon->Owner()) _TimeOkIconScale = object->LocalScale();
}

// An empty type list goes with a field that refers to a scene object itself and not to a component
// on it.
LayoutKindDef AchievementWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = AchievementWindowComponent;
    return LayoutKindOf<C>("AchievementWindowComponent",
                           {Ref<C>("timesChestButton", &C::TimesChestButton, {"Button"}),
                            Ref<C>("timerChestProgress", &C::TimerChestProgress, {"ProgressBarComponent"}),
                            Ref<C>("timesChestOkIcon", &C::TimesChestOkIcon, {"Image"}),
                            Ref<C>("dayWorkBoxParent", &C::DayWorkBoxParent, {}),
                            Ref<C>("dayWorkBox", &C::DayWorkBox, {"DayWorkBoxComponent"}),
                            Str<C>("dayWorkBoxTemplate", &C::DayWorkBoxTemplate)});
}

void AchievementWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// The record is only the signal to open; nothing in it is read. A window that is already up is not
// popped up again, but its rows are still rebuilt from the current data.
void AchievementWindowComponent::Show(const std::shared_ptr<AchievementVo>&) {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (window && !window->IsPoppedUp()) window->PopUp(true, Varnik::Functions::Valigns::Middle);
    StartDayWork();
}

void AchievementWindowComponent::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

// Throws away the old rows and makes one for each slot, in slot order. Rows are not updated in
// place, so pointers taken from Rows() before this call refer to destroyed objects afterwards.
void AchievementWindowComponent::StartDayWork() {
    auto parent = DayWorkBoxParent.Lock();
    if (!parent) return;
    auto& engine = GetEngine();
    // Counts down from the last child because each one is removed at once: going upwards, the
    // remaining children would move to lower indices and every second one would be skipped.
    for (int32_t i = parent->ChildCount(); i-- > 0;) engine.DestroyImmediate(parent->GetChild(i).get());
    _rows.clear();
    auto templ = DayWorkBox.Lock();
    auto* templObject = templ ? templ->Owner() : nullptr;
    // A template path that the engine knows wins over the DayWorkBox object, which is copied only
    // when the path is empty or unknown.
    const bool fromTemplate = !DayWorkBoxTemplate.empty() && engine.Templates().Contains(DayWorkBoxTemplate);
    const auto data = CatSupport::Data();
    // Checked after the clearing, so without a source for the rows or without player data the list
    // ends up empty instead of showing stale tasks.
    if ((!templObject && !fromTemplate) || !data) return;
    const auto& slots = data->DailyTaskSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        auto copy = fromTemplate ? engine.Templates().Instantiate(DayWorkBoxTemplate, parent.get())
                                 : engine.Instantiate(*templObject, parent.get());
        if (!copy) continue;
        // Named by slot, so that each row has a path of its own.
        copy->SetName(Tessil::String("DayWorkBox" + std::to_string(i)));
        // The place follows from the slot index, not from the number of rows made, so a copy that
        // fails leaves a gap. Slot 0 stands at 92.05 and slot 2 at 92.05 - 2 * 65 = -37.95.
        copy->SetLocalPosition(Platform::Vector3(0, FirstRowY - RowStep * static_cast<float>(i), 0));
        copy->SetLocalScale(Platform::Vector3(1, 1, 1));
        copy->SetActive(true);
        auto row = copy->GetComponent<DayWorkBoxComponent>();
        if (!row) continue;
        _rows.push_back(row);
        // A slot without its task's definition gets a row with no text and
        // no reward that never claims.
        const auto task = slot ? slot->GetDailyTaskObject() : nullptr;
        const int32_t value = slot ? slot->Value : 0;
        const int32_t max = task ? task->MaxValue : 0;
        if (auto name = row->Name.Lock())
            name->Content = task ? Varnik::Model::Texts::GetText(task->TextType) : std::string();
        auto bar = row->WorkDigi.Lock();
        if (bar) bar->SetText(Tessil::String(task ? std::to_string(value) + "/" + std::to_string(max) : ""));
        if (auto reward = row->RewardValue.Lock())
            reward->UpdateText(Tessil::String(task ? std::to_string(task->RewardValue) : ""));
        // The slot's index, which can differ from the row's position in _rows when an earlier copy
        // failed or had no row component.
        row->BoxIndex = static_cast<int32_t>(i);
        row->IsClaim = slot ? slot->IsClaimed : false;
        // Reaching the maximum is enough: 3 of 5 is not done, 5 of 5 is. It is worked out apart
        // from the claim, so the background below also shows the done picture for a claimed task
        // whose value is at the maximum.
        const bool done = task && value >= max;
        if (row->IsClaim) {
            row->ShowClaimed();
        } else {
            // Rate and bar are set only for an unclaimed row; a claimed one leaves its look to
            // ShowClaimed.
            row->Rate = task ? CatSupport::Rate(value, max) : 0.0f;
            if (bar) {
                bar->UpdateProgress(row->Rate, false);
                if (auto percent = bar->PercentDigi.Lock())
                    if (auto* object = percent->Owner()) object->SetActive(true);
            }
        }
        if (auto bg = row->Bg.Lock()) bg->UpdateIndex(done ? 1 : 0);
        const auto reward = task ? task->RewardType : Varnik::Model::CurrencyTypes::None;
        if (auto icon = row->Icon.Lock()) {
            // An index outside the icon's sprites keeps its picture.
            const auto index = static_cast<int32_t>(reward);
            if (index >= 0 && static_cast<std::size_t>(index) < icon->sprites.size()) icon->UpdateIndex(index);
        }
        row->CurrencyTypes = reward;
    }
}

// Zero means a ready chest, but it is also the answer when the cache or the server time is
// missing. A caller that has to tell these apart must check for itself, as UpdateTimeChest does
// with the time.
Tessil::TimeSpan AchievementWindowComponent::TimerRest() const {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto now = CatSupport::ServerNow();
    if (!cache || !now) return Tessil::TimeSpan::Zero();
    return cache->GetTimerChestRestTime(*now);
}

// Runs on every tick. Without player data or server time it leaves the last drawn state as it is.
void AchievementWindowComponent::UpdateTimeChest() {
    const auto data = CatSupport::Data();
    const auto now = CatSupport::ServerNow();
    if (!data || !now) return;
    const Tessil::TimeSpan rest = TimerRest();
    auto bar = TimerChestProgress.Lock();
    auto button = TimesChestButton.Lock();
    auto sprite = button ? button->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr;
    auto icon = TimesChestOkIcon.Lock();
    auto* iconObject = icon ? icon->Owner() : nullptr;
    // Image index 0 is the waiting button and 1 the ready one; the countdown text and the ready
    // icon are never shown together.
    if (rest.Ticks() > 0) {
        if (bar) bar->SetText(Tessil::String(Varnik::Helpers::DateTimeHelper::GetRemainingString(rest)));
        if (sprite) sprite->UpdateIndex(0);
        if (iconObject) iconObject->SetActive(false);
    } else {
        if (bar) bar->SetText(Tessil::String(""));
        if (sprite) sprite->UpdateIndex(1);
        if (iconObject) {
            iconObject->SetActive(true);
            OkIconGlint(*iconObject, _TimeOkIconScale);
        }
    }
    const auto config = Varnik::Model::TazenGameConfig::Default();
    const double hours = config ? config->TimerChestHours : 0;
    // The fill grows with the time since the chest's start: started 3 hours ago with
    // TimerChestHours at 4, it is the rate of 3 to 4. With no timer chest the time is counted from
    // a default DateTime, and with no configuration the hours are 0.
    const auto start = data->TimerChest ? data->TimerChest->StartTime : Tessil::DateTime();
    _timerFill = CatSupport::Rate((*now - start).TotalHours(), hours);
    if (bar) bar->UpdateProgress(_timerFill, false);
}

void AchievementWindowComponent::OkIconGlint(Platform::SceneObject& icon, Platform::Vector3 scale) {
    auto& tweens = GetEngine().Tweens();
    // This is called again on each tick while the chest is ready. Without the kill and the reset
    // of the scale, endless tweens would pile up on the icon, and each would start from whatever
    // size the last one had reached.
    tweens.Kill(&icon);
    icon.SetLocalScale(scale);
    tweens.Scale(icon, 1.3f, 0.3f)->SetEase(Platform::Ease::OutQuad).SetLoops(-1, Platform::LoopType::Yoyo);
}

// Asks for the rest time at the moment of the press instead of relying on what the last tick drew.
void AchievementWindowComponent::OnTimerChest() {
    if (TimerRest().Ticks() != 0) {
        auto detail = std::make_shared<Varnik::ClientModel::ChestDetailVo>();
        if (auto button = TimesChestButton.Lock())
            if (auto* object = button->Owner()) detail->Pos = object->Position();
        detail->ChestType = Varnik::Model::ChestTypes::Timer;
        Handle<Varnik::ClientModel::ChestDetailVo>(detail);
        return;
    }
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::OpenChestResult>>("OpenChest", [](Sender& s) {
        auto request = std::make_shared<Varnik::Protocol::OpenChest>();
        request->ChestType = Varnik::Model::ChestTypes::Timer;
        // The request goes out only when no rest time is left, and it never offers diamonds.
        request->ConsumeDiamond = false;
        return s.SendOpenChest(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    });
    if (!future) return;
    // The reply can come after the window is gone, so the callback keeps a weak handle and checks
    // it before use.
    const Platform::Handle<AchievementWindowComponent> weak(Self<AchievementWindowComponent>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->OnOpened(result);
        })
        .OnError(&CatSupport::ShowError);
}

void AchievementWindowComponent::OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
    if (!result) return;
    auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
    chest->Reward = result->Rewards;
    chest->Quality = Varnik::Model::ChestQuality::Quality1;
    const Platform::Handle<AchievementWindowComponent> weak(Self<AchievementWindowComponent>());
    // Taken out of the result so that the callback, which runs later, need not hold the whole
    // result.
    auto rewards = result->Rewards;
    chest->CallBack = Tessil::Box(Tessil::Delegate<void()>([weak, rewards] {
        auto me = weak.Lock();
        if (!me || !me->IsAlive()) return;
        auto button = me->TimesChestButton.Lock();
        // The rewards fly from the chest button when it still exists; otherwise the effect gets a
        // null source object.
        if (auto fly = me->Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(rewards, button ? button->Owner() : nullptr, 0);
    }));
    Handle<Varnik::ClientModel::ChestGetVo>(chest);
}

}  // namespace VarnikScripts::GuiComponent
