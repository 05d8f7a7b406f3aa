#include "tools/local_server/HomeRoad.h"

#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/net/NetworkCommand.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/LevelResults.h"
#include "protocol/BattleMessages.h"
#include "protocol/VitalityMessages.h"

namespace Varnik::Tools {

using Model::CurrencyTypes;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
using Tessil::Networking::INetworkInfo;
using Tessil::Networking::NetworkDeliveryMethods;
using Tessil::Networking::NetworkSession;

namespace {

// Pushed on the requesting session ahead of its reply.
void Push(NetworkSession* session, const Tessil::Value& push) {
    if (session) session->Send(push, NetworkDeliveryMethods::ReliableUnordered, 0);
}

void PushCurrency(NetworkSession* session, CurrencyTypes type, int32_t value, int32_t increment) {
    auto notify = std::make_shared<Protocol::CurrencyUpdateNotify>();
    notify->CurrencyType = type;
    notify->Value = value;
    notify->Increment = increment;
    Push(session, Tessil::Value(notify));
}

}  // namespace

template <class Request, class Result>
class HomeRoad::Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
public:
    explicit Command(HomeRoad& owner) : _owner(owner) {}
    String FullName() const override { return String(Request::StaticClass().QualifiedName()); }
    bool IsPublicCommand() const override { return true; }

protected:
    // The session's player; a session without a game login is refused.
    int64_t PlayerOf(NetworkSession* session) const {
        const auto id = _owner._sessions ? _owner._sessions(session) : std::nullopt;
        if (!id) throw Tessil::ExecuteException(Tessil::StatusCodes::NotLoggedIn, "no game login on this connection");
        return *id;
    }
    HomeRoad& _owner;
};

class HomeRoad::Refresh final : public Command<Protocol::RefreshBattle, Protocol::RefreshBattleResult> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Protocol::RefreshBattleResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                           const std::shared_ptr<Protocol::RefreshBattle>&) override {
        const int64_t id = PlayerOf(session);
        auto match = SystemMatch();
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            State* state = _owner.StateOf(id);
            if (!state) throw Tessil::ExecuteException("NotHasUser", "unknown player");
            state->Match = match;
            state->Started = false;
        }
        // The new opponent is in the client's cache when the reply comes.
        auto notify = std::make_shared<Protocol::RefreshBattleNotify>();
        notify->Match = match;
        Push(session, Tessil::Value(notify));
        return std::make_shared<Protocol::RefreshBattleResult>();
    }
};

class HomeRoad::Start final : public Command<Protocol::StartBattle, Protocol::StartBattleResult> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Protocol::StartBattleResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                         const std::shared_ptr<Protocol::StartBattle>&) override {
        const int64_t id = PlayerOf(session);
        int32_t vitality = 0;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            State* state = _owner.StateOf(id);
            if (!state) throw Tessil::ExecuteException("NotHasUser", "unknown player");
            if (!state->Match)
                throw Tessil::ExecuteException("BattleMatchNoResult", "no opponent to fight");
            if (state->Vitality < BattleVitality)
                throw Tessil::ExecuteException("NotEnoughVitality", "not enough vitality");
            state->Vitality -= BattleVitality;
            state->Started = true;
            vitality = state->Vitality;
        }
        PushCurrency(session, CurrencyTypes::Vitality, vitality, -BattleVitality);
        auto result = std::make_shared<Protocol::StartBattleResult>();
        result->ConsumeVitality = BattleVitality;
        return result;
    }
};

class HomeRoad::Finish final : public Command<Protocol::FinishBattle, Protocol::FinishBattleResult> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Protocol::FinishBattleResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                          const std::shared_ptr<Protocol::FinishBattle>& r) override {
        const int64_t id = PlayerOf(session);
        const auto& info = r ? r->Info : nullptr;
        const bool won = info && !info->Cancelled && info->TargetCleared;
        auto result = std::make_shared<Protocol::FinishBattleResult>();
        State after;
        bool rewarded = false;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            State* state = _owner.StateOf(id);
            if (!state) throw Tessil::ExecuteException("NotHasUser", "unknown player");
            // A report of no running battle (one sent again after a restart,
            // say) is taken and gives nothing, so the client can let it go.
            rewarded = won && state->Started;
            if (state->Started) state->Match = nullptr;
            state->Started = false;
            if (rewarded) {
                state->Gold += WinGold;
                state->Star += WinStar;
                state->Rank += WinRank;
            }
            after = *state;
        }
        if (!rewarded) return result;
        PushCurrency(session, CurrencyTypes::Gold, after.Gold, WinGold);
        PushCurrency(session, CurrencyTypes::Star, after.Star, WinStar);
        PushCurrency(session, CurrencyTypes::Rank, after.Rank, WinRank);
        auto reward = std::make_shared<Model::RewardInfo>();
        reward->Type = Model::RewardTypes::Challenge;
        reward->Gold = WinGold;
        result->BattleReward = reward;
        result->Star = WinStar;
        result->RankMod = WinRank;
        return result;
    }
};

HomeRoad::HomeRoad(SessionPlayer sessions, BaseRecord records)
    : _sessions(std::move(sessions)), _records(std::move(records)) {}

void HomeRoad::FillRecord(Model::GameData& data, DateTime now) {
    using Model::GameSystemEnum;
    data.Vitality = StartVitality;
    data.LastVitalityRecoverTime = now;
    data.OpenedGameSystem = {GameSystemEnum::GoldCat, GameSystemEnum::RingCat, GameSystemEnum::ChallengeCat,
                             GameSystemEnum::ProtectCat};
    data.GoldCat = now - TimeSpan::FromHours(2);
    data.RingCat = now - TimeSpan::FromHours(2);
    data.ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    data.ProtectionCat->ProtectionLevel = 1;
    data.ProtectionCat->CoolDownFinishTime = now;
    data.ChallengeChest = std::make_shared<Model::ChestState>();
    data.ChallengeChest->Value = 2;
    data.RingChest = std::make_shared<Model::ChestState>();
    data.TimerChest = std::make_shared<Model::ChestState>();
    data.TimerChest->StartTime = now;

    // Two stoves: one cooking a gold hotpot for twenty more minutes.
    auto cooking = std::make_shared<Model::CookingSlotItem>();
    cooking->State = Model::CookingSlotStates::HasHotPot;
    cooking->Hotpot = String("Hotpot.Gold");
    cooking->FinishTime = now + TimeSpan::FromMinutes(20);
    auto idle = std::make_shared<Model::CookingSlotItem>();
    data.CookingSlots = {cooking, idle};
    // Two hotpots in store and a free slot.
    const auto stored = [](const char* key, int32_t seconds) {
        auto slot = std::make_shared<Model::HotpotSlotItem>();
        slot->State = Model::HotpotSlotStates::HasHotpot;
        slot->Hotpot = String(key);
        slot->Duration = seconds;
        return slot;
    };
    data.HotpotSlots = {stored("Hotpot.Card", 1800), stored("Hotpot.Diamond", 3600),
                        std::make_shared<Model::HotpotSlotItem>()};
}

std::vector<std::shared_ptr<Model::BattleNotifyItem>> HomeRoad::Notices(DateTime now) {
    using Model::BattleNotifyTypes;
    const auto notice = [now](BattleNotifyTypes type, double hoursAgo, bool attackerWin, int32_t gold, int32_t rank) {
        auto item = std::make_shared<Model::BattleNotifyItem>();
        item->Time = now - TimeSpan::FromHours(hoursAgo);
        item->BattleType = type;
        item->Level = String(BattleLevel);
        item->AttackerWin = attackerWin;
        item->GoldMod = gold;
        item->RankMod = rank;
        item->OnStageAttackPets = {String("Pet.Hawk")};
        item->OnStageDefendPets = {String(OpponentPet)};
        return item;
    };
    return {notice(BattleNotifyTypes::Defend, 1, true, -30, -5), notice(BattleNotifyTypes::Attack, 3, true, 40, 8),
            notice(BattleNotifyTypes::Defend, 26, false, 0, 5)};
}

std::shared_ptr<Model::BattleMatchInfo> HomeRoad::SystemMatch() {
    auto match = std::make_shared<Model::BattleMatchInfo>();
    match->BattleType = Model::BattleTypes::Challenge;
    // Player 0 is a system opponent, its name the number of an NPC name.
    match->PlayerId = 0;
    match->PlayerName = String("0");
    match->PlayerCharLevel = 1;
    auto pet = std::make_shared<Model::PlayerPetItem>();
    pet->Pet = String(OpponentPet);
    pet->Level = 1;
    pet->CardNum = 1;
    pet->Version = 1;
    match->PlayerPets = {pet};
    match->Level = String(BattleLevel);
    match->Seed = OpponentSeed;
    match->Score = 1000;
    match->Gold = WinGold;
    return match;
}

HomeRoad::State* HomeRoad::StateOf(int64_t player) {
    if (auto it = _states.find(player); it != _states.end()) return &it->second;
    const auto base = _records ? _records(player) : nullptr;
    if (!base) return nullptr;
    State& state = _states[player];
    state.Gold = base->Gold;
    state.Vitality = base->Vitality;
    state.Star = base->Star;
    state.Rank = base->BattleRank;
    return &state;
}

void HomeRoad::Apply(int64_t player, Model::GameData& data) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _states.find(player);
    if (it == _states.end()) return;
    const State& state = it->second;
    data.Gold = state.Gold;
    data.Vitality = state.Vitality;
    data.Star = state.Star;
    data.BattleRank = state.Rank;
    data.CurrentBattleMatch = state.Match;
}

void HomeRoad::AddCommands(Tessil::Networking::Testing::LoopbackServer& game) {
    game.AddCommand(std::make_shared<Refresh>(*this));
    game.AddCommand(std::make_shared<Start>(*this));
    game.AddCommand(std::make_shared<Finish>(*this));
}

}  // namespace Varnik::Tools
