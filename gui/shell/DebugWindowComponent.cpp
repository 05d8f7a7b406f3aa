/*
 * Provides developer tools that work only while the developer setting is on. One component mirrors
 * input and signal flags into its fields each frame; the other binds buttons to debug operations.
 * Some operations build a request and send it to the server through the shared protocol sender,
 * others act in the client by starting a match or raising an event. The setting is tested when a
 * component wakes, when the buttons are bound and again when an operation runs, so switching it
 * off also stops buttons that are already bound.
 */
#include "gui/shell/DebugWindowComponent.h"

#include <memory>
#include <utility>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GamePlays.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/RankConfig.h"
#include "platform/services/ServiceSet.h"
#include "protocol/DebugMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using DeliveryMethods = Tessil::Networking::NetworkDeliveryMethods;

LayoutKindDef DezDebugComponent::LayoutKind() {
    using C = DezDebugComponent;
    return LayoutKindOf<C>("DezDebugComponent", {});
}

LayoutKindDef DebugWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = DebugWindowComponent;
    // The order of rankLevelButtons matters: Start turns a button's position into its rank level,
    // so reordering the list changes what each button sends.
    return LayoutKindOf<C>("DebugWindowComponent", {Refs<C>("rankLevelButtons", &C::RankLevelButtons, {"Button"}),
                                                     Ref<C>("addSlotButton", &C::AddSlotButton, {"Button"}),
                                                     Ref<C>("addBattleNotifyButton", &C::AddBattleNotifyButton, {"Button"}),
                                                     Ref<C>("editLevelButton", &C::EditLevelButton, {"Button"}),
                                                     Ref<C>("rebootButton", &C::RebootButton, {"Button"})});
}

void DebugWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

constexpr int32_t DebugChannel = 1;

// The sender, only while the developer setting is on.
Varnik::Protocol::Updaters::ProtocolSender* DebugSender() {
    // Null means either that the setting is off or that there is no sender yet, and callers do
    // nothing in both cases. The pointer is borrowed, so use it within the call and do not store
    // it.
    if (!DeveloperToolsEnabled()) return nullptr;
    return VarnikClientGlobal::Sender().get();
}

}  // namespace

bool DeveloperToolsEnabled() {
    const auto& settings = Platform::Services::ServiceSet::Installed().Settings;
    // Without an installed settings service the tools count as off.
    return settings && settings->DeveloperMode();
}

void DezDebugComponent::Awake() {
    if (!DeveloperToolsEnabled()) GetEngine().Destroy(this);
}

void DezDebugComponent::Update() {
    // Copied by polling, so a field can lag behind the shared value until the next frame.
    InputEnabled = Rexes::GuiInputEnabled().Value();
    InputEnabledCustom = Rexes::GuiInputEnabledCustom().Value();
    SignalWeak = Rexes::IsGameSignalWeak().Value();
}

void DebugWindowComponent::Awake() {
    if (!DeveloperToolsEnabled()) {
        GetEngine().Destroy(this);
        // Returns before the base class's Awake, so a component about to be destroyed is not set
        // up first.
        return;
    }
    DezBehaviour::Awake();
}

void DebugWindowComponent::Start() {
    DezBehaviour::Start();
    // Tested again so that no button is bound while the setting is off, whatever happened in
    // Awake.
    if (!DeveloperToolsEnabled()) return;
    // The listeners must not keep the component alive, hence the weak pointer. They also ask
    // IsAlive, because an object the engine has destroyed can still be held in memory by another
    // owner.
    std::weak_ptr<DebugWindowComponent> weak = Self<DebugWindowComponent>();
    for (size_t i = 0; i < RankLevelButtons.size(); ++i) {
        auto button = RankLevelButtons[i].Lock();
        // A missing button is skipped without shifting the others: if the second is absent, the
        // third still sets level 3.
        if (!button) continue;
        const int32_t level = static_cast<int32_t>(i) + 1;
        Listeners += button->OnClick.Subscribe([weak, level] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->DebugSetRank(level);
        });
    }
    using Operation = void (DebugWindowComponent::*)();
    const std::pair<Platform::Handle<Platform::Button>, Operation> bound[] = {
        {AddSlotButton, &DebugWindowComponent::DebugAddSlot},
        {AddBattleNotifyButton, &DebugWindowComponent::DebugAddBattleNotify},
        {EditLevelButton, &DebugWindowComponent::DebugEditLevel},
        {RebootButton, &DebugWindowComponent::DebugReboot}};
    for (const auto& [handle, operation] : bound) {
        auto button = handle.Lock();
        if (!button) continue;
        // Before C++20 a lambda cannot capture a structured binding by name, so the operation is
        // copied into `op`.
        Listeners += button->OnClick.Subscribe([weak, op = operation] {
            if (auto me = weak.lock(); me && me->IsAlive()) (me.get()->*op)();
        });
    }
}

void DebugWindowComponent::DebugSetRank(int32_t level) {
    auto config = Varnik::Model::BattleConfig::Default();
    // Levels count from 1 and the list from 0, so the range is checked before the subtraction
    // below; level 0 would otherwise wrap to a huge index.
    if (!config || level < 1 || static_cast<size_t>(level) > config->RankConfigs.size()) return;
    const auto& rank = config->RankConfigs[static_cast<size_t>(level) - 1];
    if (!rank) return;
    auto* sender = DebugSender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::DebugSetCurrency>();
    request->Type = Varnik::Model::CurrencyTypes::Rank;
    // Levels above the first send one more than their entry's Rank, so an entry with Rank 400
    // sends 401. Level 1 sends a fixed value instead and ignores its entry's Rank.
    request->Value = level == 1 ? FirstRankValue : rank->Rank + 1;
    sender->SendDebugSetCurrency(request, DeliveryMethods::Default, DebugChannel);
}

void DebugWindowComponent::DebugAddSlot() {
    auto* sender = DebugSender();
    if (!sender) return;
    Tessil::Helpers::PlatformRandom random;
    // The key is picked on the client, and the request carries just that key and a fixed duration.
    auto key = Varnik::Model::HotpotInfo::GetRandomHotpotKeyNoWeight(random);
    if (key.IsNull()) return;  // no hotpot is available
    auto request = std::make_shared<Varnik::Protocol::DebugAddHotpot>();
    request->Hotpot = key;
    request->Duration = HotpotDuration;
    sender->SendDebugAddHotpot(request, DeliveryMethods::Default, DebugChannel);
}

void DebugWindowComponent::DebugAddBattleNotify() {
    auto* sender = DebugSender();
    if (!sender) return;
    // Only the id and name of the replay are filled in; its other fields keep their defaults, so
    // the notification is a sample without a recorded battle.
    auto replay = std::make_shared<Varnik::Model::PlayerReplayItem>();
    replay->PlayerId = 25;
    replay->PlayerName = Tessil::String("Test");
    auto notify = std::make_shared<Varnik::Model::BattleNotifyItem>();
    notify->BattleType = Varnik::Model::BattleNotifyTypes::Defend;
    notify->GoldMod = 1000;
    notify->AttackerWin = false;
    notify->Replay = replay;
    auto request = std::make_shared<Varnik::Protocol::DebugAddBattleNotify>();
    request->Notify = notify;
    sender->SendDebugAddBattleNotify(request, DeliveryMethods::Default, DebugChannel);
}

void DebugWindowComponent::DebugIncreaseTowerCount(int32_t) {}

void DebugWindowComponent::DebugEditLevel() {
    // This operation needs no sender, so it tests the setting itself instead of going through
    // DebugSender.
    if (!DeveloperToolsEnabled()) return;
    // The match is requested first, so that has been done by the time the sub page is hidden and
    // the door event is raised.
    Varnik::Functions::PlayMatch(Varnik::App::PlayDefenseSetup{});
    Rexes::SubPageShowing().Value(false);
    Rexes::CloseDoorToGameScene().Invoke();
}

void DebugWindowComponent::DebugReboot() {
    if (!DeveloperToolsEnabled()) return;
    Rexes::ForceReboot().Invoke();
}

}  // namespace VarnikScripts::GuiComponent
