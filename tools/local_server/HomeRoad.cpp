/*
 * Answers the battle requests of the home screens (find an opponent, start, finish) from one base
 * per player, kept in memory after its first use. Each command finds the player from the session,
 * changes the kept base and the wallet under one lock, then lets the lock go and sends its pushes
 * before returning the reply. A fight runs in the order refresh, start, finish: start needs the
 * opponent that refresh stored, and finish pays only while the started flag is set. The rest
 * builds the starting record, the notices and the system opponent, and copies the kept base into a
 * login's record.
 */
#include "tools/local_server/HomeRoad.h"

#include <iterator>
#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkCommand.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPetItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/player/PlayerCardDeck.h"
#include "model/registry/LevelResults.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/VitalityMessages.h"
#include "texts/TextHelper.h"
#include "tools/local_server/LocalServer.h"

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
    // Without a session the push is dropped, while the change to the base already stands.
    if (session) session->Send(push, NetworkDeliveryMethods::ReliableUnordered, 0);
}

// The base's playing state, set and pushed as the client's cache keeps it.
Tessil::Value PlayingState(Model::GameData& base, String level, DateTime start, DateTime end, bool battleStarted) {
    // Writes the base, so the caller must hold the lock. The base takes its copy of the level
    // here, before the push moves the string away below.
    base.CurrentLevel = level;
    base.LevelStartTime = start;
    base.PlayingEndTime = end;
    base.IsBattleStarted = battleStarted;
    auto push = std::make_shared<Protocol::LevelPlayingStateNotify>();
    push->CurrentLevel = std::move(level);
    push->StartTime = start;
    push->PlayingEndTime = end;
    push->IsBattleStarted = battleStarted;
    return Tessil::Value(push);
}

}  // namespace

// What the three commands share: the name comes from the request type, so a new command only has
// to write Execute.
template <class Request, class Result>
class HomeRoad::Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
public:
    // Only a reference is kept, so the HomeRoad must outlive each command made from it.
    explicit Command(HomeRoad& owner) : _owner(owner) {}
    String FullName() const override { return String(Request::StaticClass().QualifiedName()); }
    bool IsPublicCommand() const override { return true; }

protected:
    int64_t PlayerOf(NetworkSession* session) const { return _owner.PlayerOf(session); }
    HomeRoad& _owner;
};

// Gives the player a new opponent and opens a play window of PlayMinutes from now. No vitality is
// taken here; Start does that.
class HomeRoad::Refresh final : public Command<Protocol::RefreshBattle, Protocol::RefreshBattleResult> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Protocol::RefreshBattleResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                           const std::shared_ptr<Protocol::RefreshBattle>&) override {
        // Throws when the connection has no login, before anything is built or changed.
        const int64_t id = PlayerOf(session);
        auto match = SystemMatch();
        const DateTime now = DateTime::UtcNow();
        Tessil::Value playing;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            auto& base = _owner.Base(id);
            base.CurrentBattleMatch = match;
            // The started flag goes back to false, so refreshing during a battle drops it, and a
            // later finish report for it pays nothing.
            playing = PlayingState(base, String(BattleLevel), now, now + TimeSpan::FromMinutes(PlayMinutes), false);
        }
        // The new opponent and its play window are in the client's cache when the reply comes.
        auto notify = std::make_shared<Protocol::RefreshBattleNotify>();
        // The base and this notify point to the same match object. Finish only lets go of the
        // base's pointer and leaves the object itself unchanged.
        notify->Match = match;
        Push(session, Tessil::Value(notify));
        Push(session, playing);
        return std::make_shared<Protocol::RefreshBattleResult>();
    }
};

// Takes the vitality and marks the battle as running. Either refusal leaves both the base and the
// reply's pushes untouched.
class HomeRoad::Start final : public Command<Protocol::StartBattle, Protocol::StartBattleResult> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Protocol::StartBattleResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                         const std::shared_ptr<Protocol::StartBattle>&) override {
        const int64_t id = PlayerOf(session);
        // Carries the new balance out of the locked block, so that the push can be sent after the
        // lock is released.
        int32_t vitality = 0;
        Tessil::Value playing;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            auto& base = _owner.Base(id);
            // Checked before the wallet, so a player without an opponent loses no vitality. Finish
            // clears the match, which makes a refresh necessary before the next start.
            if (!base.CurrentBattleMatch)
                throw Tessil::ExecuteException("BattleMatchNoResult", "no opponent to fight");
            _owner._wallet->Change(id, [&](App::Testing::Wallet::Amounts& book) {
                // The exception leaves through Change and the lock guard before PlayingState runs,
                // so the battle isn't marked as started.
                if (!book.Take(CurrencyTypes::Vitality, BattleVitality))
                    throw Tessil::ExecuteException("NotEnoughVitality", "not enough vitality");
                vitality = book.Vitality;
            });
            // Level and window stay as Refresh set them and only the flag changes. The arguments
            // are passed by value, so PlayingState may write the same fields they were read from.
            playing = PlayingState(base, base.CurrentLevel, base.LevelStartTime, base.PlayingEndTime, true);
        }
        // The push carries the new total and the signed change, here negative because vitality was
        // spent.
        Push(session, App::Testing::Wallet::Push(CurrencyTypes::Vitality, vitality, -BattleVitality));
        Push(session, playing);
        auto result = std::make_shared<Protocol::StartBattleResult>();
        result->ConsumeVitality = BattleVitality;
        return result;
    }
};

// Ends the running battle whether it was won, lost or cancelled, and pays only for a win.
class HomeRoad::Finish final : public Command<Protocol::FinishBattle, Protocol::FinishBattleResult> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Protocol::FinishBattleResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                          const std::shared_ptr<Protocol::FinishBattle>& r) override {
        const int64_t id = PlayerOf(session);
        const auto& info = r ? r->Info : nullptr;
        // A missing request or missing info counts as not won, but still closes a running battle
        // below.
        const bool won = info && !info->Cancelled && info->TargetCleared;
        auto result = std::make_shared<Protocol::FinishBattleResult>();
        result->GameResVersion = String(LocalServer::ResourceVersion);
        App::Testing::Wallet::Amounts after;
        bool rewarded = false;
        Tessil::Value playing;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            auto& base = _owner.Base(id);
            // A report of no running battle (one sent again after a restart,
            // say) is taken and gives nothing, so the client can let it go.
            rewarded = won && base.IsBattleStarted;
            // The reward was decided just above because PlayingState clears the flag here. The
            // same win reported twice therefore pays once: the second report finds no running
            // battle.
            if (base.IsBattleStarted) {
                base.CurrentBattleMatch = nullptr;
                const DateTime now = DateTime::UtcNow();
                // An empty level and a window that ends the moment it starts tell the client that
                // nothing is being played.
                playing = PlayingState(base, String(), now, now, false);
            }
            // All three amounts change in one call, and the book is returned by value so the
            // pushes below can read the totals outside the lock.
            if (rewarded)
                after = _owner._wallet->Change(id, [](App::Testing::Wallet::Amounts& book) {
                    book.Give(CurrencyTypes::Gold, WinGold);
                    book.Give(CurrencyTypes::Star, WinStar);
                    book.Give(CurrencyTypes::Rank, WinRank);
                    return book;
                });
        }
        // Still none when no battle was running, in which case the client's playing state is left
        // alone.
        if (!playing.IsNone()) Push(session, playing);
        // A loss or a repeated report ends here, with the resource version set and no reward
        // filled in.
        if (!rewarded) return result;
        Push(session, App::Testing::Wallet::Push(CurrencyTypes::Gold, after.Gold, WinGold));
        Push(session, App::Testing::Wallet::Push(CurrencyTypes::Star, after.Star, WinStar));
        Push(session, App::Testing::Wallet::Push(CurrencyTypes::Rank, after.Rank, WinRank));
        auto reward = std::make_shared<Model::RewardInfo>();
        reward->Type = Model::RewardTypes::Challenge;
        reward->Gold = WinGold;
        result->BattleReward = reward;
        result->Star = WinStar;
        result->RankMod = WinRank;
        return result;
    }
};

// Without a wallet from the caller it makes one of its own, so the commands can use the wallet
// without a null check.
HomeRoad::HomeRoad(SessionPlayer sessions, BaseRecord records, std::shared_ptr<App::Testing::Wallet> wallet)
    : _sessions(std::move(sessions)),
      _records(std::move(records)),
      _wallet(wallet ? std::move(wallet) : std::make_shared<App::Testing::Wallet>()) {}

// An empty lookup function is treated like an unknown session: both end in NotLoggedIn, so callers
// always get an id.
int64_t HomeRoad::PlayerOf(const void* session) const {
    const auto id = _sessions ? _sessions(session) : std::nullopt;
    if (!id) throw Tessil::ExecuteException(Tessil::StatusCodes::NotLoggedIn, "no game login on this connection");
    return *id;
}

// Fills a record with a home that has something to show on each screen. Times are set relative to
// the given now, so the layout is the same whenever it is called.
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
    // The cool-down ends at now, so it is already over when the record is first used.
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
    // Left with its default state, as the free hotpot slot below is.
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
    // Durations are in seconds: half an hour for the first, one hour for the second.
    data.HotpotSlots = {stored("Hotpot.Card", 1800), stored("Hotpot.Diamond", 3600),
                        std::make_shared<Model::HotpotSlotItem>()};
    // Today's daily work, one task done and waiting for its claim.
    const auto task = [](const char* key, int32_t value) {
        auto slot = std::make_shared<Model::DailyTaskSlotItem>();
        slot->DailyTask = String(key);
        slot->Value = value;
        return slot;
    };
    data.DailyTaskSlots = {task("DailyTask.OpenHotpot", 0), task("DailyTask.LevelUpCard", 1)};
    // A welcome letter with a little gold in it.
    auto mail = std::make_shared<Model::MailState>();
    mail->Type = Model::MailTypes::System;
    mail->Title = String("Welcome");
    mail->Content = String("A little gold to start with.");
    mail->Time = now - TimeSpan::FromHours(1);
    mail->RewardGolds = MailGold;
    data.Mails = {mail};
}

namespace {

// The home notices, oldest first: who fought whom and how it went. The
// opponent of each is a system player (id 0), named by its NPC number.
struct NoticeRow {
    Model::BattleNotifyTypes Type;
    double HoursAgo;
    // Told from the attacker's side, so true in a Defend row means the player lost.
    bool AttackerWin;
    // Signed changes for the player: the last row is a lost defence and takes 30 gold and 5 rank.
    int32_t Gold, Rank;
    int32_t Npc, NpcLevel, NpcRank;
    int32_t Towers, Star;
};
// A notice is known by its place here: Notices and NoticeOpponent both go by this order, so moving
// a row changes which opponent an index names.
constexpr NoticeRow NoticeRows[] = {
    {Model::BattleNotifyTypes::Defend, 26, false, 0, 5, 2, 2, 40, 0, 0},
    {Model::BattleNotifyTypes::Attack, 3, true, 40, 8, 0, 1, 20, 2, 2},
    {Model::BattleNotifyTypes::Defend, 1, true, -30, -5, 1, 3, 60, 0, 1},
};
static_assert(std::size(NoticeRows) == HomeRoad::NoticeCount);

// The player's pets of deck A, as the battles' records carry them.
std::vector<std::shared_ptr<Model::PlayerPetItem>> DeckPets(const Model::GameData& player) {
    std::vector<std::shared_ptr<Model::PlayerPetItem>> pets;
    // The nullptr branch makes this a temporary pointer, not a reference into the player's decks;
    // the const reference keeps it alive to the end of the function.
    const auto& deck = player.CardDecks.empty() ? nullptr : player.CardDecks.front();
    if (!deck) return pets;
    for (const auto& key : deck->Cards) {
        if (key.IsNullOrEmpty()) continue;
        // Keeps the deck's order and takes the first pet with the key. A key the player has no pet
        // for is left out, so the result can be shorter than the deck.
        for (const auto& pet : player.Pets)
            if (pet && pet->Pet == key) {
                // Cloned so that later changes to the player's pets don't alter the record.
                pets.push_back(Tessil::ObjectType::Clone(pet));
                break;
            }
    }
    return pets;
}

// One side of a battle's record.
struct Side {
    // References into one replay, so a write through a Side lands in the replay itself, which must
    // outlive it.
    int64_t& Id;
    String& Name;
    int32_t& Level;
    int32_t& Rank;
    std::vector<std::shared_ptr<Model::PlayerPetItem>>& Pets;
    Model::CardProfession& Profession;
};

std::vector<String> Keys(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets) {
    std::vector<String> keys;
    // Expects no null pets; both DeckPets and SystemMatch give lists without them.
    for (const auto& pet : pets) keys.push_back(pet->Pet);
    return keys;
}

}  // namespace

int32_t HomeRoad::NoticeOpponent(std::size_t index) {
    // Zero is also the number in the second row, so the result alone doesn't show whether the
    // index was in range.
    return index < std::size(NoticeRows) ? NoticeRows[index].Npc : 0;
}

std::vector<std::shared_ptr<Model::BattleNotifyItem>> HomeRoad::Notices(const Model::GameData& player, DateTime now) {
    using Model::BattleNotifyTypes;
    const auto mine = DeckPets(player);
    const auto& deck = player.CardDecks.empty() ? nullptr : player.CardDecks.front();
    // A player without a deck gets Neutral and an empty pet list.
    const Model::CardProfession profession = deck ? deck->Profession : Model::CardProfession::Neutral;
    std::vector<std::shared_ptr<Model::BattleNotifyItem>> notices;
    for (const NoticeRow& row : NoticeRows) {
        auto item = std::make_shared<Model::BattleNotifyItem>();
        item->Time = now - TimeSpan::FromHours(row.HoursAgo);
        item->BattleType = row.Type;
        item->Level = String(BattleLevel);
        item->AttackerWin = row.AttackerWin;
        item->GoldMod = row.Gold;
        item->RankMod = row.Rank;
        auto replay = std::make_shared<Model::PlayerReplayItem>();
        replay->TowerCount = row.Towers;
        replay->Star = row.Star;
        // The replay is told by the attacker, so cleared means the attack succeeded, also when the
        // player was the one defending.
        replay->Cleared = row.AttackerWin;
        // The attacking side is the record's player, the defending one its defender.
        Side attacker{replay->PlayerId, replay->PlayerName, replay->PlayerCharLevel, replay->PlayerRank,
                      replay->PlayerPets, replay->PlayerProfession};
        Side defender{replay->DefenderId, replay->DefenderName, replay->DefenderCharLevel, replay->DefenderRank,
                      replay->DefenderPets, replay->DefenderProfession};
        const bool attack = row.Type == BattleNotifyTypes::Attack;
        // Picks which half of the replay the player fills. In the Attack row the player is the
        // attacker; in the Defend rows the system opponent is.
        Side& me = attack ? attacker : defender;
        Side& them = attack ? defender : attacker;
        me.Id = player.Id;
        me.Name = player.PlayerName;
        me.Level = player.CharacterLevel;
        me.Rank = player.BattleRank;
        me.Pets = mine;
        me.Profession = profession;
        // A system defender is shown by its number's NPC name; the attacker
        // of a defence by the name it goes by.
        them.Id = 0;
        them.Name = String(attack ? std::to_string(row.Npc) : TextHelper::GetNpcName(row.Npc));
        them.Level = row.NpcLevel;
        them.Rank = row.NpcRank;
        them.Pets = SystemMatch()->PlayerPets;
        // Read only after both sides are filled, since these keys come from the pets just
        // assigned.
        item->OnStageAttackPets = Keys(replay->PlayerPets);
        item->OnStageDefendPets = Keys(replay->DefenderPets);
        item->Replay = replay;
        notices.push_back(item);
    }
    return notices;
}

// Builds a new object on each call, but always with the same opponent, level and seed.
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
    // The same amount Finish pays for a win, so the offer and the payment agree.
    match->Gold = WinGold;
    return match;
}

// The caller must hold the lock, which isn't taken here because a std::mutex can't be locked twice
// by one thread. The reference stays good after the call, as the map keeps the base alive.
Model::GameData& HomeRoad::Base(int64_t player) {
    if (auto it = _kept.find(player); it != _kept.end()) return *it->second;
    auto base = _records ? _records(player) : nullptr;
    // Nothing is stored for an unknown player, so the next request asks the record source again.
    if (!base) throw Tessil::ExecuteException("NotHasUser", "unknown player");
    // The wallet opens here if no login opened it yet.
    _wallet->Open(player, *base);
    // A battle marked as started in the loaded record isn't carried on; its late finish report
    // pays nothing.
    base->IsBattleStarted = false;
    _kept[player] = base;
    return *base;
}

// Brings a login's record up to what the player's requests have changed since the base was first
// kept.
void HomeRoad::Apply(int64_t player, Model::GameData& data) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _kept.find(player);
    // Before the first request there is no kept base, and the login's record stays as it is.
    if (it == _kept.end()) return;
    // Copies: the login's record goes out on the wire while requests change the base.
    const auto base = Tessil::ObjectType::Clone(it->second);
    // Only the fields listed here reach the login, so a new field that requests change must be
    // added too. The level, play window and started flag are not among them, though the current
    // opponent is.
    data.CookingSlots = base->CookingSlots;
    data.HotpotSlots = base->HotpotSlots;
    data.GoldCat = base->GoldCat;
    data.RingCat = base->RingCat;
    data.ProtectionCat = base->ProtectionCat;
    data.ChallengeChest = base->ChallengeChest;
    data.RingChest = base->RingChest;
    data.TimerChest = base->TimerChest;
    data.DailyTaskSlots = base->DailyTaskSlots;
    data.Mails = base->Mails;
    data.CustomDatas = base->CustomDatas;
    data.Pets = base->Pets;
    data.EquipPetAttackSlots = base->EquipPetAttackSlots;
    data.Experience = base->Experience;
    data.CurrentBattleMatch = base->CurrentBattleMatch;
}

void HomeRoad::AddCommands(Tessil::Networking::Testing::LoopbackServer& game) {
    // Each command holds a reference to this object, so it must stay alive as long as the server
    // can run them.
    game.AddCommand(std::make_shared<Refresh>(*this));
    game.AddCommand(std::make_shared<Start>(*this));
    game.AddCommand(std::make_shared<Finish>(*this));
}

}  // namespace Varnik::Tools
