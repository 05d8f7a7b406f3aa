/*
 * Registers the local server's answers to the home screen's requests, one rule per request type. A
 * command finds the player, runs its rule inside HomeRoad::Edit on the kept base, then sends the
 * pushes the rule collected and returns the reply. Rules share the base, the wallet and one time
 * reading through a Turn, and refuse by throwing a status. Order matters in them: checks first,
 * then payment, then the edit of the base, then the push that tells the client the new state.
 */
#include "tools/local_server/HomeRequests.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/types/ObjectType.h"
#include "framework/core/types/Results.h"
#include "framework/net/NetworkCommand.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelData.h"
#include "protocol/ProtocolCatalog.h"

namespace Varnik::Tools {

namespace P = Varnik::Protocol;
using App::Testing::Wallet;
using Model::CurrencyTypes;
using Tessil::DateTime;
using Tessil::ExecuteException;
using Tessil::String;
using Tessil::TimeSpan;
using Tessil::Networking::NetworkDeliveryMethods;
using Tessil::Networking::NetworkSession;

namespace {

// One request's turn: the player, their kept base and wallet, the time, and
// the pushes that go out ahead of the reply.
struct Turn {
    // Id of the player whose request runs; the wallet is looked up by it.
    int64_t Player;
    // The kept base itself, not a copy, so what a rule writes here is the edit. It is handed out
    // by HomeRoad::Edit for one call; a rule must not keep the reference.
    Model::GameData& Base;
    Wallet& Book;
    // Read once per turn, so finish times, cool-downs and collection times set by one rule agree
    // with each other.
    DateTime Now;
    // Collected while the rule runs and sent after it, in this order. If the rule throws they are
    // dropped with the turn, so a refused request shows the client no change.
    std::vector<Tessil::Value> Pushes;

    template <class T>
    void Push(std::shared_ptr<T> push) {
        Pushes.emplace_back(std::move(push));
    }
};

// The body of one request: it gets the turn and a request that is known not to be null, and
// returns the reply or throws to refuse.
template <class Request, class Result>
using Rule = std::function<std::shared_ptr<Result>(Turn&, const Request&)>;

// A request answered by its rule, under the home road's lock: the rule
// refuses (throws) before it changes anything.
template <class Request, class Result>
class TableCommand final : public Tessil::Networking::NetworkCommandOf<Request, Result> {
public:
    // Keeps a reference to the home road, which must therefore outlive the server the command is
    // added to.
    TableCommand(HomeRoad& home, Rule<Request, Result> rule) : _home(home), _rule(std::move(rule)) {}
    String FullName() const override { return String(Request::StaticClass().QualifiedName()); }
    bool IsPublicCommand() const override { return true; }

protected:
    // Runs the rule inside Edit and sends its pushes once Edit has returned, before handing back
    // the reply. An exception from the rule leaves through here, past the sending loop, so the
    // caller gets the status and no push goes out.
    std::shared_ptr<Result> Execute(NetworkSession* session, const Tessil::Networking::INetworkInfo&,
                                    const std::shared_ptr<Request>& request) override {
        const int64_t id = _home.PlayerOf(session);
        if (!request) throw ExecuteException(Tessil::StatusCodes::BadRequest, "no request");
        // Declared outside the lambda because the Turn dies with it; the pushes are moved out here
        // to be sent after the edit ends.
        std::vector<Tessil::Value> pushes;
        auto result = _home.Edit(id, [&](Model::GameData& base) {
            Turn turn{id, base, _home.Book(), DateTime::UtcNow(), {}};
            auto answer = _rule(turn, *request);
            pushes = std::move(turn.Pushes);
            return answer;
        });
        // Without a session there is nobody to push to; the edit still stands and the reply is
        // still returned.
        if (session)
            for (const auto& push : pushes) session->Send(push, NetworkDeliveryMethods::ReliableUnordered, 0);
        // A rule may return null for "nothing to say"; the client then gets an empty reply of the
        // right type.
        return result ? result : std::make_shared<Result>();
    }

private:
    HomeRoad& _home;
    const Rule<Request, Result> _rule;
};

// Wraps a rule in a command and hands it to the server. Request and Result are named at each call
// because a lambda argument does not let the compiler deduce them through Rule.
template <class Request, class Result>
void Answer(Tessil::Networking::Testing::LoopbackServer& game, HomeRoad& home, Rule<Request, Result> rule) {
    game.AddCommand(std::make_shared<TableCommand<Request, Result>>(home, std::move(rule)));
}

// A request that changes nothing the client keeps: taken, answered empty.
template <class Request, class Result>
void Take(Tessil::Networking::Testing::LoopbackServer& game, HomeRoad& home) {
    // Still goes through Answer, so the player is looked up and a missing request is refused as
    // for the other commands.
    Answer<Request, Result>(game, home, [](Turn&, const Request&) { return std::make_shared<Result>(); });
}

// Marked noreturn, so code after a failed check can rely on the check: a pointer tested before
// Refuse needs no second test.
[[noreturn]] void Refuse(const char* status, const char* message) { throw ExecuteException(status, message); }
// For requests that are malformed, such as an index outside a list; Refuse with a named status is
// for requests that are well formed but not allowed now.
[[noreturn]] void BadRequest(const char* message) {
    throw ExecuteException(Tessil::StatusCodes::BadRequest, message);
}

// The slot at a client's index; BadRequest past the list.
template <class Slot>
std::shared_ptr<Slot>& SlotAt(std::vector<std::shared_ptr<Slot>>& slots, int32_t index) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. With 3 slots, 0 to 2 pass, -1 and 3 are refused.
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) BadRequest("no such slot");
    auto& slot = slots[static_cast<std::size_t>(index)];
    // A null entry is filled with a default slot in the list itself, so callers can read the state
    // without a null test. The returned reference is to the list's own pointer: assigning to it
    // replaces the slot in the base.
    if (!slot) slot = std::make_shared<Slot>();
    return slot;
}

// Guards keys that come from the client before they are looked up or stored. The length is that of
// the underlying string, not a count of displayed characters.
void CheckKey(const String& key) {
    if (key.IsNullOrEmpty() || key.str().size() > HomeRequests::MaxKeyLength) BadRequest("bad key");
}

// The configuration row of the character's level. Levels count from 1 and rows from 0, so level 1
// reads row 0. Null comes back when there is no configuration, the level is below 1 or it is past
// the table; the cat rules take that as a rate of 0.
std::shared_ptr<Model::CharacterLevelConfig> LevelConfig(const Model::GameData& base) {
    const auto config = Model::PlayerConfig::Default();
    if (!config || base.CharacterLevel < 1) return nullptr;
    const auto at = static_cast<std::size_t>(base.CharacterLevel - 1);
    return at < config->CharacterLevelConfigs.size() ? config->CharacterLevelConfigs[at] : nullptr;
}

// Gives each currency of the reward the book keeps, pushing the new balances.
void Give(Turn& turn, const Model::RewardInfo& reward) {
    // Pairs each reward field with its currency, so one loop below treats the four alike.
    const std::pair<CurrencyTypes, int32_t> parts[] = {{CurrencyTypes::Gold, reward.Gold},
                                                       {CurrencyTypes::Diamond, reward.Diamond},
                                                       {CurrencyTypes::Ring, reward.Ring},
                                                       {CurrencyTypes::Vitality, reward.Vitality}};
    turn.Book.Change(turn.Player, [&](Wallet::Amounts& book) {
        for (const auto& [type, amount] : parts) {
            // Zero and negative amounts are skipped, so a reward cannot take currency away and
            // untouched currencies cause no push.
            if (amount <= 0) continue;
            // A wallet push carries the balance after the change and then the signed change: the
            // amount here, a negative number in the Pay functions.
            turn.Pushes.push_back(Wallet::Push(type, book.Give(type, amount), amount));
        }
    });
}

// Pays `gold`, the gold the player lacks in diamonds when `diamond`;
// NotEnoughGold or NotEnoughDiamond take nothing.
void PayGold(Turn& turn, int32_t gold, bool diamond) {
    // A price of zero or less is free: nothing is taken and nothing is pushed.
    if (gold <= 0) return;
    turn.Book.Change(turn.Player, [&](Wallet::Amounts& book) {
        // Enough gold: diamonds stay untouched even when the player allowed them. Having exactly
        // the price counts as enough.
        if (book.Gold >= gold) {
            book.Take(CurrencyTypes::Gold, gold);
            turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Gold, book.Gold, -gold));
            return;
        }
        // From here on the gold falls short. Both refusals come before the gold is written.
        if (!diamond) Refuse("NotEnoughGold", "not enough gold");
        const auto shop = Model::ShopConfig::Default();
        // Kept because the gold is set to 0 below and the push still has to report how much went.
        const int32_t had = book.Gold;
        // Only the shortfall is converted. With 30 gold and a price of 100, the shop prices the
        // missing 70 in diamonds, the 30 are spent too, and the gold push reports a balance of 0
        // and a change of -30. Without a shop configuration the price is -1, which the next line
        // refuses.
        const int32_t price = shop ? shop->ConvertDiamondFromGold(gold - had) : -1;
        if (price < 0 || !book.Take(CurrencyTypes::Diamond, price)) Refuse("NotEnoughDiamond", "not enough diamonds");
        // The diamonds are paid by now, so what gold there was goes as well. Doing this before the
        // diamond check would lose the gold on a refusal.
        book.Gold = 0;
        turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Diamond, book.Diamond, -price));
        turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Gold, 0, -had));
    });
}

// Pays a price set in diamonds, with no other currency to fall back on. It throws NotEnoughDiamond
// when the balance is short, so callers run it before they edit the base.
void PayDiamond(Turn& turn, int32_t diamond) {
    if (diamond <= 0) return;
    turn.Book.Change(turn.Player, [&](Wallet::Amounts& book) {
        if (!book.Take(CurrencyTypes::Diamond, diamond)) Refuse("NotEnoughDiamond", "not enough diamonds");
        turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Diamond, book.Diamond, -diamond));
    });
}

// Pays rings, the rings short in diamonds when `diamond`.
void PayRing(Turn& turn, int32_t ring, bool diamond) {
    if (ring <= 0) return;
    turn.Book.Change(turn.Player, [&](Wallet::Amounts& book) {
        // Take reports whether the balance covered the price, so the full payment and its test are
        // one step here.
        if (book.Take(CurrencyTypes::Ring, ring)) {
            turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Ring, book.Ring, -ring));
            return;
        }
        if (!diamond) Refuse("NotEnoughRing", "not enough rings");
        const auto shop = Model::ShopConfig::Default();
        const int32_t had = book.Ring;
        // Same scheme as for gold: with 4 rings and a price of 10, the missing 6 are priced in
        // diamonds and the 4 rings are used up. No shop configuration gives -1 and a refusal.
        const int32_t price = shop ? shop->ConvertDiamondFromRing(ring - had) : -1;
        if (price < 0 || !book.Take(CurrencyTypes::Diamond, price)) Refuse("NotEnoughDiamond", "not enough diamonds");
        book.Ring = 0;
        turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Diamond, book.Diamond, -price));
        turn.Pushes.push_back(Wallet::Push(CurrencyTypes::Ring, 0, -had));
    });
}

// The player's pet of the key (checked by `owned` first).
template <class Owned>
std::shared_ptr<Model::PlayerPetItem>& OwnedPet(Model::GameData& base, const String& key, const Owned& owned) {
    // The check throws PetNotFound when no pet has the key, so the search below finds one and its
    // result can be dereferenced. The reference returned is to the list's pointer, which lets
    // callers swap in a changed pet.
    owned(base, key);
    return *std::find_if(base.Pets.begin(), base.Pets.end(), [&](const auto& p) { return p && p->Pet == key; });
}

// Tells the client the new state of one slot. The push gets a clone, as the slot stays in the
// base, where later requests may edit it in place.
template <class Notify, class Slot>
void PushSlot(Turn& turn, int32_t index, const std::shared_ptr<Slot>& slot) {
    auto push = std::make_shared<Notify>();
    push->Index = index;
    push->Slot = Tessil::ObjectType::Clone(slot);
    turn.Push(push);
}

// The next closed slot of a kind opened: its level and gold price are the
// game configuration's.
template <class Slot, class Notify>
void OpenSlot(Turn& turn, std::vector<std::shared_ptr<Slot>>& slots, int32_t index, bool diamond,
              const std::shared_ptr<Model::ValueLevelUpInfo>& levels,
              const std::shared_ptr<Model::ValueLevelUpInfo>& prices) {
    // Slots open strictly in order: with 3 slots open, index 3 is the one accepted. A repeated
    // request for the same index is refused, because the list has grown by then.
    if (index < 0 || static_cast<std::size_t>(index) != slots.size()) BadRequest("not the next closed slot");
    // The two tables are read at the slot's own index, so the shorter one sets how many slots
    // there can be. Missing tables count as no more slots.
    if (!levels || !prices || index >= levels->GetValueCount() || index >= prices->GetValueCount())
        Refuse("SlotIsFull", "no more slots");
    if (static_cast<float>(turn.Base.CharacterLevel) < levels->GetValue(index))
        Refuse("NotEnoughCharacterLevel", "the character level is too low");
    // Paid before the slot is added, since PayGold throws when the player cannot pay. The table
    // holds non-integer values; the price is cut to a whole number and held within the int32
    // range.
    PayGold(turn, Tessil::SaturatingTruncate<int32_t>(prices->GetValue(index)), diamond);
    slots.push_back(std::make_shared<Slot>());
    PushSlot<Notify>(turn, index, slots.back());
}

// A cat's store: its per-hour amount since its last collection, at most
// CatStoreHours of it.
int32_t CatStore(const Turn& turn, DateTime last, int32_t perHour) {
    // The clamp covers both ends: a last collection later than now counts as 0 hours, and a very
    // old one as CatStoreHours.
    const double hours = std::clamp((turn.Now - last).TotalHours(), 0.0, double(HomeRequests::CatStoreHours));
    // Cut to whole units: 100 per hour over 1.5 hours gives 150, while 0.005 hours gives 0.5, cut
    // to 0, which the cat rules refuse. A negative rate counts as 0.
    return Tessil::SaturatingTruncate<int32_t>(hours * std::max(perHour, 0));
}

}  // namespace

// Adds the commands to the server; the rules themselves run later, once per request. Since they
// outlive this call, helpers declared here, such as the pet check, are captured by value, and
// `home` must live as long as the server.
void HomeRequests::AddCommands(Tessil::Networking::Testing::LoopbackServer& game, HomeRoad& home) {
    using Model::CookingSlotStates;
    using Model::HotpotSlotStates;
    using Tessil::EmptyResult;

    // ---- the stoves and the hotpot store

    // A stored hotpot goes to the first empty stove and starts cooking.
    Answer<P::StartCooking, P::StartCookingResult>(game, home, [](Turn& t, const P::StartCooking& r) {
        // A reference into the store's list, so the assignment further down empties that place in
        // the base.
        auto& stored = SlotAt(t.Base.HotpotSlots, r.Index);
        if (stored->State != HotpotSlotStates::HasHotpot || stored->Hotpot.IsNullOrEmpty())
            Refuse("SlotIsEmpty", "no hotpot in the slot");
        // Holds -1 until a stove is found, which also ends the loop at the first match: with
        // stoves taken, empty, empty it becomes 1. A null entry in the list is not taken for an
        // empty stove.
        int32_t stove = -1;
        for (std::size_t i = 0; i < t.Base.CookingSlots.size() && stove < 0; ++i)
            if (t.Base.CookingSlots[i] && t.Base.CookingSlots[i]->State == CookingSlotStates::Empty)
                stove = static_cast<int32_t>(i);
        if (stove < 0) Refuse("SlotIsFull", "every stove is taken");
        const auto info = Model::ModelData::Get<Model::HotpotInfo>(stored->Hotpot);
        // The stored hotpot's own duration wins when it is positive, as DebugAddHotpot can set it.
        // Otherwise the hotpot's configured duration applies, and an unknown hotpot or a negative
        // duration gives 0, which is ready at once.
        const int32_t seconds = stored->Duration > 0 ? stored->Duration : (info ? std::max(info->CookingDuration, 0) : 0);
        auto cooking = std::make_shared<Model::CookingSlotItem>();
        cooking->State = CookingSlotStates::HasHotPot;
        cooking->Hotpot = stored->Hotpot;
        cooking->Rank = stored->Rank;
        cooking->FinishTime = t.Now + TimeSpan::FromSeconds(seconds);
        // Protection that ends now is no protection; ProtectCookingSlot moves this time forward.
        cooking->ProtectionFinishTime = t.Now;
        t.Base.CookingSlots[static_cast<std::size_t>(stove)] = cooking;
        // Must follow the copying of the hotpot and rank above, as it replaces the slot they are
        // read from.
        stored = std::make_shared<Model::HotpotSlotItem>();
        PushSlot<P::HotpotSlotStateNotify>(t, r.Index, stored);
        PushSlot<P::CookingSlotStateNotify>(t, stove, cooking);
        auto result = std::make_shared<P::StartCookingResult>();
        // The client did not choose the stove, so the reply names it.
        result->CookingSlotIndex = stove;
        return result;
    });

    // A cooked hotpot collected (one still cooking, for diamonds): its fixed
    // reward's currencies, else a little gold; the stove is empty again.
    Answer<P::GetCookingReward, P::GetCookingRewardResult>(game, home, [](Turn& t, const P::GetCookingReward& r) {
        auto& stove = SlotAt(t.Base.CookingSlots, r.Index);
        if (stove->State != CookingSlotStates::HasHotPot) Refuse("SlotIsEmpty", "nothing cooks there");
        // A finish time equal to now counts as done and costs nothing.
        if (stove->FinishTime > t.Now) {
            if (!r.ConsumeDiamond) Refuse("TimeIsNotUp", "the hotpot still cooks");
            const double minutes = (stove->FinishTime - t.Now).TotalMinutes();
            // Each started ten minutes is charged: 25 minutes left is 2.5, rounded up to 3 times
            // DiamondsPerTenMinutes, and a single second costs one full step. It throws if the
            // player cannot pay, before the stove is touched.
            PayDiamond(t, DiamondsPerTenMinutes * Tessil::SaturatingTruncate<int32_t>(std::ceil(minutes / 10.0)));
        }
        const auto info = Model::ModelData::Get<Model::HotpotInfo>(stove->Hotpot);
        auto reward = std::make_shared<Model::RewardInfo>();
        reward->Type = Model::RewardTypes::Hotpot;
        if (info && info->FixedReward) {
            // Each part is raised to at least 0 so that the sum below is 0 exactly when there is
            // nothing to give; 5 gold and -5 rings would otherwise cancel out.
            reward->Gold = std::max(info->FixedReward->Gold, 0);
            reward->Diamond = std::max(info->FixedReward->Diamond, 0);
            reward->Ring = std::max(info->FixedReward->Ring, 0);
            reward->Vitality = std::max(info->FixedReward->Vitality, 0);
        }
        // Covers an unknown hotpot, one with no fixed reward and one whose reward is empty.
        if (reward->Gold + reward->Diamond + reward->Ring + reward->Vitality == 0) reward->Gold = HotpotGold;
        Give(t, *reward);
        // `stove` refers to the list's entry, so this empties the stove in the base. A second
        // request for it then fails the state check and is not rewarded again.
        stove = std::make_shared<Model::CookingSlotItem>();
        PushSlot<P::CookingSlotStateNotify>(t, r.Index, stove);
        auto result = std::make_shared<P::GetCookingRewardResult>();
        result->Rewards = reward;
        return result;
    });

    // The protection cat guards a cooking hotpot, then rests.
    Answer<P::ProtectCookingSlot, P::ProtectCookingSlotResult>(game, home, [](Turn& t, const P::ProtectCookingSlot& r) {
        auto& stove = SlotAt(t.Base.CookingSlots, r.Index);
        if (stove->State != CookingSlotStates::HasHotPot) Refuse("SlotIsEmpty", "nothing cooks there");
        auto& cat = t.Base.ProtectionCat;
        // A base may have no cat state yet; it is created in place so the cool-down set below is
        // kept.
        if (!cat) cat = std::make_shared<Model::ProtectionCatState>();
        if (cat->CoolDownFinishTime > t.Now) Refuse("ProtectionCatIsInCD", "the protection cat rests");
        // The same span is stored twice, as a length in seconds and as an end time; change both
        // together.
        stove->ProtectionDuration = ProtectionHours * 3600;
        stove->ProtectionFinishTime = t.Now + TimeSpan::FromHours(ProtectionHours);
        // The cool-down runs from now, not from the end of the protection, and belongs to the one
        // cat, so it holds back protection of the other stoves too.
        cat->CoolDownFinishTime = t.Now + TimeSpan::FromHours(ProtectionCoolDownHours);
        PushSlot<P::CookingSlotStateNotify>(t, r.Index, stove);
        auto push = std::make_shared<P::ProtectionCatStateNotify>();
        push->State = Tessil::ObjectType::Clone(cat);
        t.Push(push);
        return std::make_shared<P::ProtectCookingSlotResult>();
    });

    // A lost hotpot's place cleared, in the store or on a stove.
    Answer<P::ClearLostHotpot, P::ClearLostHotpotResult>(game, home, [](Turn& t, const P::ClearLostHotpot& r) {
        // The flag picks the list that the index refers to, so the same index can mean a stove or
        // a place in the store.
        if (r.IsCooking) {
            auto& stove = SlotAt(t.Base.CookingSlots, r.Index);
            if (stove->State != CookingSlotStates::HotpotLost) Refuse("SlotIsNotLost", "no lost hotpot there");
            stove = std::make_shared<Model::CookingSlotItem>();
            PushSlot<P::CookingSlotStateNotify>(t, r.Index, stove);
        } else {
            auto& stored = SlotAt(t.Base.HotpotSlots, r.Index);
            if (stored->State != HotpotSlotStates::HotpotLost) Refuse("SlotIsNotLost", "no lost hotpot there");
            stored = std::make_shared<Model::HotpotSlotItem>();
            PushSlot<P::HotpotSlotStateNotify>(t, r.Index, stored);
        }
        auto result = std::make_shared<P::ClearLostHotpotResult>();
        // The reward is present but empty, so the reply carries an object and not null.
        result->Rewards = std::make_shared<Model::RewardInfo>();
        return result;
    });

    // With no game configuration both tables are null, and OpenSlot refuses with SlotIsFull.
    Answer<P::OpenHotpotSlot, EmptyResult>(game, home, [](Turn& t, const P::OpenHotpotSlot& r) {
        const auto config = Model::TazenGameConfig::Default();
        OpenSlot<Model::HotpotSlotItem, P::HotpotSlotStateNotify>(
            t, t.Base.HotpotSlots, r.Index, r.ConsumeDiamond, config ? config->GetHotpotSlotOpenLevelsObject() : nullptr,
            config ? config->GetHotpotSlotOpenPricesObject() : nullptr);
        return std::make_shared<EmptyResult>();
    });
    // Works like the hotpot store's slots, with the stoves' own level and price tables.
    Answer<P::OpenCookingSlot, EmptyResult>(game, home, [](Turn& t, const P::OpenCookingSlot& r) {
        const auto config = Model::TazenGameConfig::Default();
        OpenSlot<Model::CookingSlotItem, P::CookingSlotStateNotify>(
            t, t.Base.CookingSlots, r.Index, r.ConsumeDiamond,
            config ? config->GetCookingSlotOpenLevelsObject() : nullptr,
            config ? config->GetCookingSlotOpenPricesObject() : nullptr);
        return std::make_shared<EmptyResult>();
    });

    // ---- the cats and the chests

    Answer<P::GoldCatReceive, P::GoldCatReceiveResult>(game, home, [](Turn& t, const P::GoldCatReceive&) {
        const auto level = LevelConfig(t.Base);
        const int32_t gold = CatStore(t, t.Base.GoldCat, level ? level->GoldCatPerHour : 0);
        // Refused before the collection time is moved, so asking too early does not lose the time
        // already gathered.
        if (gold <= 0) Refuse("NotEnoughTime", "the gold cat has nothing yet");
        // Restarts the store from now. The amount has been worked out from the old time above, so
        // this must come after it.
        t.Base.GoldCat = t.Now;
        auto state = std::make_shared<P::GoldCatStateNotify>();
        state->LastReceiveTime = t.Now;
        t.Push(state);
        Model::RewardInfo reward;
        reward.Gold = gold;
        Give(t, reward);
        auto result = std::make_shared<P::GoldCatReceiveResult>();
        result->Gold = gold;
        return result;
    });
    Answer<P::RingCatReceive, P::RingCatReceiveResult>(game, home, [](Turn& t, const P::RingCatReceive&) {
        const auto level = LevelConfig(t.Base);
        const int32_t ring = CatStore(t, t.Base.RingCat, level ? level->RingCatPerHour : 0);
        if (ring <= 0) Refuse("NotEnoughTime", "the ring cat has nothing yet");
        // As for the gold cat, the ring amount is fixed before the time restarts.
        t.Base.RingCat = t.Now;
        auto state = std::make_shared<P::RingCatStateNotify>();
        state->LastReceiveTime = t.Now;
        t.Push(state);
        Model::RewardInfo reward;
        reward.Ring = ring;
        Give(t, reward);
        auto result = std::make_shared<P::RingCatReceiveResult>();
        result->Ring = ring;
        return result;
    });

    // A chest of the base opened: a little gold, the chest starts again.
    Answer<P::OpenChest, P::OpenChestResult>(game, home, [](Turn& t, const P::OpenChest& r) {
        // Points at the base's field for the asked kind, so the rest of the rule is the same for
        // all three. The default case throws, which means the pointer is set after the switch.
        std::shared_ptr<Model::ChestState>* chest = nullptr;
        switch (r.ChestType) {
            case Model::ChestTypes::Timer: chest = &t.Base.TimerChest; break;
            case Model::ChestTypes::Challenge: chest = &t.Base.ChallengeChest; break;
            case Model::ChestTypes::Ring: chest = &t.Base.RingChest; break;
            default: BadRequest("no such chest");
        }
        // Works on a clone, or on a fresh state if the base has none, and puts it back once it is
        // complete.
        auto state = *chest ? Tessil::ObjectType::Clone(*chest) : std::make_shared<Model::ChestState>();
        state->Value = 0;
        state->StartTime = t.Now;
        // Counts openings and stops at INT32_MAX: the value is capped at one less before the 1 is
        // added, so the sum cannot overflow.
        state->Times = std::min(state->Times, INT32_MAX - 1) + 1;
        *chest = state;
        auto push = std::make_shared<P::ChestStateNotify>();
        push->Type = r.ChestType;
        push->Chest = Tessil::ObjectType::Clone(state);
        t.Push(push);
        auto reward = std::make_shared<Model::RewardInfo>();
        reward->Type = Model::RewardTypes::Chest;
        reward->Gold = HotpotGold;
        Give(t, *reward);
        auto result = std::make_shared<P::OpenChestResult>();
        result->IsSuccess = true;
        result->State = Tessil::ObjectType::Clone(state);
        result->Rewards = reward;
        return result;
    });

    // ---- daily work, achievements, mail

    Answer<P::ClaimDailyTaskReward, P::ClaimDailyTaskRewardResult>(
        game, home, [](Turn& t, const P::ClaimDailyTaskReward& r) {
            auto& slot = SlotAt(t.Base.DailyTaskSlots, r.Index);
            // The slot names its task by key; the goal and the reward come from the model data,
            // not from the client.
            const auto info = Model::ModelData::Get<Model::DailyTaskInfo>(slot->DailyTask);
            if (!info) Refuse("DataNotFound", "no such daily task");
            if (slot->IsClaimed) Refuse("RewardAlreadyClaimed", "claimed already");
            // Reaching the goal exactly is enough: with a goal of 5, a value of 5 passes and 4 is
            // refused.
            if (slot->Value < info->MaxValue) Refuse("ConditionInvalid", "the task is not done");
            auto reward = std::make_shared<Model::RewardInfo>();
            switch (info->RewardType) {
                case CurrencyTypes::Gold: reward->Gold = info->RewardValue; break;
                case CurrencyTypes::Diamond: reward->Diamond = info->RewardValue; break;
                case CurrencyTypes::Ring: reward->Ring = info->RewardValue; break;
                case CurrencyTypes::Vitality: reward->Vitality = info->RewardValue; break;
                default: break;
            }
            // Marked on the slot in the base before the reward is given, so a repeated claim meets
            // the refusal above.
            slot->IsClaimed = true;
            Give(t, *reward);
            auto push = std::make_shared<P::DailyTaskNotify>();
            push->Index = r.Index;
            push->Item = Tessil::ObjectType::Clone(slot);
            t.Push(push);
            auto result = std::make_shared<P::ClaimDailyTaskRewardResult>();
            result->Rewards = reward;
            return result;
        });
    // Accepted with an empty reply; no base or wallet change follows from it.
    Take<P::RefreshAchievement, P::RefreshAchievementResult>(game, home);

    // Opening the mail box reads every letter.
    Answer<P::ReadMail, P::ReadMailResult>(game, home, [](Turn& t, const P::ReadMail&) {
        for (std::size_t i = 0; i < t.Base.Mails.size(); ++i) {
            auto& mail = t.Base.Mails[i];
            // Letters read before are skipped, so opening the box again sends no pushes.
            if (!mail || mail->MailChecked) continue;
            mail->MailChecked = true;
            auto push = std::make_shared<P::MailStateNotify>();
            push->Index = static_cast<int32_t>(i);
            push->MailChecked = true;
            // The push carries both flags of the letter, so the claimed state is sent along
            // unchanged and not reset by reading.
            push->RewardClaimed = mail->RewardClaimed;
            t.Push(push);
        }
        return std::make_shared<P::ReadMailResult>();
    });
    Answer<P::ClaimMailReward, P::ClaimMailRewardResult>(game, home, [](Turn& t, const P::ClaimMailReward& r) {
        // An index outside the list and an empty place in it get the same answer. The bounds are
        // tested first, since the last test reads the list.
        if (r.Index < 0 || static_cast<std::size_t>(r.Index) >= t.Base.Mails.size() || !t.Base.Mails[r.Index])
            Refuse("MailNotFound", "no such letter");
        auto& mail = t.Base.Mails[static_cast<std::size_t>(r.Index)];
        if (mail->RewardClaimed) Refuse("RewardAlreadyClaimed", "claimed already");
        // One positive amount is enough. Give skips the other if it is zero or negative.
        if (mail->RewardGolds <= 0 && mail->RewardDiamonds <= 0) Refuse("RewardNotFound", "nothing in the letter");
        auto reward = std::make_shared<Model::RewardInfo>();
        reward->Gold = mail->RewardGolds;
        reward->Diamond = mail->RewardDiamonds;
        // Claiming also marks the letter as read, since a claim may arrive without ReadMail before
        // it.
        mail->MailChecked = true;
        mail->RewardClaimed = true;
        Give(t, *reward);
        auto push = std::make_shared<P::MailStateNotify>();
        push->Index = r.Index;
        push->MailChecked = true;
        push->RewardClaimed = true;
        t.Push(push);
        auto result = std::make_shared<P::ClaimMailRewardResult>();
        result->Rewards = reward;
        return result;
    });

    // ---- the TV, public profiles, revenge, the defence

    // The TV shows the system's battles: the home notices, and a new one.
    Answer<P::GetTVReplays, P::GetTVReplaysResult>(game, home, [](Turn& t, const P::GetTVReplays&) {
        auto result = std::make_shared<P::GetTVReplaysResult>();
        result->Replays = HomeRoad::Notices(t.Base, t.Now);
        return result;
    });
    Answer<P::GetNewTVReplays, P::GetNewTVReplaysResult>(game, home, [](Turn& t, const P::GetNewTVReplays&) {
        auto result = std::make_shared<P::GetNewTVReplaysResult>();
        // Takes the last of the home notices and stamps it with the current time below, so it
        // shows as new. This needs Notices to return at least one entry.
        result->Replay = HomeRoad::Notices(t.Base, t.Now).back();
        result->Replay->Time = t.Now;
        return result;
    });

    // The player's own profile, or the system opponent's (player 0).
    Answer<P::GetPlayerPublicInfo, P::GetPlayerPublicInfoResult>(
        game, home, [](Turn& t, const P::GetPlayerPublicInfo& r) {
            auto info = std::make_shared<Model::PlayerPublicInfo>();
            info->PlayerId = r.PlayerId;
            // Tested before the player's own id, so id 0 means the system opponent.
            if (r.PlayerId == 0) {
                const auto match = HomeRoad::SystemMatch();
                info->PlayerName = match->PlayerName;
                info->CharacterLevel = match->PlayerCharLevel;
            } else if (r.PlayerId == t.Player) {
                info->PlayerName = t.Base.PlayerName;
                info->CharacterLevel = t.Base.CharacterLevel;
                // The rank is kept in the wallet, unlike the name and level, which come from the
                // base.
                info->BattleRank = t.Book.Balance(t.Player, CurrencyTypes::Rank);
                info->PlayerPubId = String("local");
            } else {
                Refuse("NotHasUser", "no such player");
            }
            auto result = std::make_shared<P::GetPlayerPublicInfoResult>();
            result->Info = info;
            return result;
        });

    // Revenge on the attacker of a defence they won: their match is the
    // current one and the notice shows the revenge started.
    Answer<P::RefreshRevenge, P::RefreshRevengeResult>(game, home, [](Turn& t, const P::RefreshRevenge& r) {
        // The notices are built again from the base, and the client's index is read against this
        // list. The player and level sent along are then compared with the entry, so an index that
        // no longer fits is refused.
        const auto notices = HomeRoad::Notices(t.Base, t.Now);
        if (r.NotifyItemIndex < 0 || static_cast<std::size_t>(r.NotifyItemIndex) >= notices.size())
            BadRequest("no such notice");
        const auto index = static_cast<std::size_t>(r.NotifyItemIndex);
        const auto& notice = notices[index];
        // A system opponent (player 0) attacked every defence here.
        if (r.PlayerId != 0 || r.Level != notice->Level) BadRequest("not that notice's attacker");
        if (!notice->CanRevenge(t.Now)) Refuse("NotAllowed", "no revenge on that notice");
        auto match = HomeRoad::SystemMatch();
        // Marks the system match as a revenge before it becomes the current one, so the base and
        // the push below carry the same type.
        match->BattleType = Model::BattleTypes::Revenge;
        // The attacker of that notice, by its NPC number.
        match->PlayerName = String(std::to_string(HomeRoad::NoticeOpponent(index)));
        t.Base.CurrentBattleMatch = match;
        // The match is set but not yet fought. This also lets CancelBattle drop it, as that rule
        // refuses once a battle has started.
        t.Base.IsBattleStarted = false;
        auto refresh = std::make_shared<P::RefreshBattleNotify>();
        refresh->Match = match;
        t.Push(refresh);
        auto state = std::make_shared<P::RevengeStateNotify>();
        state->PlayerId = r.PlayerId;
        state->Level = r.Level;
        state->RevengeStarted = true;
        // The revenge is announced as open for one hour from this request.
        state->RevengeEndTime = t.Now + TimeSpan::FromHours(1);
        t.Push(state);
        return std::make_shared<P::RefreshRevengeResult>();
    });

    // The assessment left before the battle: the opponent goes, nothing is taken.
    Answer<P::CancelBattle, P::CancelBattleResult>(game, home, [](Turn& t, const P::CancelBattle&) {
        // Once the battle runs, leaving is no longer a cancel.
        if (t.Base.IsBattleStarted) Refuse("BattlePhaseInvalid", "the battle runs");
        // Cancelling with no match is accepted too, but sends no push because nothing changed.
        if (t.Base.CurrentBattleMatch) {
            t.Base.CurrentBattleMatch = nullptr;
            // The same push that announces a match, sent here without one, tells the client that
            // the opponent is gone.
            t.Push(std::make_shared<P::RefreshBattleNotify>());
        }
        return std::make_shared<P::CancelBattleResult>();
    });
    Answer<P::ProlongBattleTime, P::ProlongBattleTimeResult>(game, home, [](Turn& t, const P::ProlongBattleTime&) {
        // Checked for a running battle and then answered empty; no time is stored or pushed by
        // this rule.
        if (!t.Base.IsBattleStarted) Refuse("BattlePhaseInvalid", "no battle runs");
        return std::make_shared<P::ProlongBattleTimeResult>();
    });
    // Nobody attacks on the local server: the waiting player logs in.
    Answer<P::GetBattleBrief, P::GetBattleBriefResult>(game, home, [](Turn&, const P::GetBattleBrief&) {
        auto result = std::make_shared<P::GetBattleBriefResult>();
        result->CanLogin = true;
        return result;
    });

    Answer<P::SetupDefenseTower, P::SetupDefenseTowerResult>(game, home, [](Turn& t, const P::SetupDefenseTower& r) {
        if (!r.Defense) BadRequest("no defence");
        // Both sizes come from the client, so they are limited before the defence is cloned.
        if (r.Defense->Towers.size() > MaxTowers || r.Defense->Level.str().size() > MaxKeyLength)
            BadRequest("defence too large");
        auto push = std::make_shared<P::DefenseUpdateNotify>();
        // The defence goes back to the client as a clone in a push. This rule writes nothing to
        // the base.
        push->DefenseInfo = Tessil::ObjectType::Clone(r.Defense);
        t.Push(push);
        return std::make_shared<P::SetupDefenseTowerResult>();
    });

    // ---- the card page's and the shell's small requests

    const auto owned = [](const Model::GameData& base, const String& key) {
        // The key's form is checked first, so an empty or overlong key is BadRequest, while a
        // proper key with no pet is PetNotFound.
        CheckKey(key);
        const bool has = std::any_of(base.Pets.begin(), base.Pets.end(), [&](const auto& p) { return p && p->Pet == key; });
        if (!has) Refuse("PetNotFound", "no such pet");
    };
    Answer<P::EquipPetAt, EmptyResult>(game, home, [owned](Turn& t, const P::EquipPetAt& r) {
        owned(t.Base, r.Key);
        // Only the open places of a deck take a pet.
        if (r.Index < 0 || r.Index >= std::min(MaxDeckSize, t.Base.EquipPetAttackSlots))
            Refuse("PetPositionInvalid", "no such place in the deck");
        // The base is not edited here: the push repeats the requested deck, place and pet, and the
        // client applies it.
        auto push = std::make_shared<P::PetEquipNotify>();
        push->Key = r.Key;
        push->CardDeck = r.CardDeck;
        push->Index = r.Index;
        t.Push(push);
        return std::make_shared<EmptyResult>();
    });
    // A pet levelled up by its card table: the cards, gold (the gold short
    // paid in diamonds when asked) and rings of its level; the character
    // gains the level's experience.
    Answer<P::PetLevelUp, P::PetLevelUpResult>(game, home, [owned](Turn& t, const P::PetLevelUp& r) {
        // A reference to the list's pointer; the levelled copy is put back through it below.
        auto& pet = OwnedPet(t.Base, r.Key, owned);
        const auto table = pet->GetCardLevelUpInfo();
        // The pet's level is the row that pays for the next one. With 10 rows, level 0 reads row
        // 0, level 9 reads row 9 and becomes 10, and level 10 is refused as the top.
        if (!table || pet->Level < 0 || static_cast<std::size_t>(pet->Level) >= table->LevelUps.size() ||
            !table->LevelUps[static_cast<std::size_t>(pet->Level)])
            Refuse("FullLevel", "the pet is at its top level");
        const auto& entry = *table->LevelUps[static_cast<std::size_t>(pet->Level)];
        if (pet->CardNum < entry.CardNum) Refuse("NotEnoughCard", "not enough cards");
        // Rings are checked ahead of the gold payment. If they were found short after it, the
        // request would be refused with the gold already gone. Unlike gold, missing rings cannot
        // be made up with diamonds here.
        if (t.Book.Balance(t.Player, CurrencyTypes::Ring) < std::max(entry.Ring, 0))
            Refuse("NotEnoughRing", "not enough rings");
        PayGold(t, entry.Gold, r.ConsumeDiamond);
        if (entry.Ring > 0)
            t.Book.Change(t.Player, [&](Wallet::Amounts& book) {
                // The balance was checked above and PayGold touches gold and diamonds, not rings,
                // so the rings are still there.
                book.Take(CurrencyTypes::Ring, entry.Ring);
                t.Pushes.push_back(Wallet::Push(CurrencyTypes::Ring, book.Ring, -entry.Ring));
            });
        // The change is made on a clone that then replaces the pet, so whoever holds the old
        // pointer keeps the old values.
        auto levelled = Tessil::ObjectType::Clone(pet);
        levelled->Level += 1;
        // A negative card count in the table counts as 0, so levelling up cannot add cards.
        levelled->CardNum -= std::max(entry.CardNum, 0);
        pet = levelled;
        auto push = std::make_shared<P::PetItemNotify>();
        push->Item = Tessil::ObjectType::Clone(levelled);
        t.Push(push);
        const int32_t experience = std::max(entry.Experience, 0);
        if (experience > 0) {
            // Added in 64 bits and capped, since the int32 sum could overflow: 2147483600 plus 100
            // is stored as 2147483647.
            t.Base.Experience = static_cast<int32_t>(
                std::min<int64_t>(int64_t(t.Base.Experience) + experience, std::numeric_limits<int32_t>::max()));
            // Experience is kept in the base and not in the wallet, so its push is built here with
            // the same message as a currency's.
            t.Pushes.push_back(Wallet::Push(CurrencyTypes::Experience, t.Base.Experience, experience));
        }
        auto result = std::make_shared<P::PetLevelUpResult>();
        result->Key = r.Key;
        result->ExperienceAdd = experience;
        return result;
    });
    // A strengthening, once per level reached, paid in rings (the rings
    // short in diamonds when asked); then the pet's cool-down runs.
    Answer<P::PetStrengthen, P::PetStrengthenResult>(game, home, [owned](Turn& t, const P::PetStrengthen& r) {
        auto& pet = OwnedPet(t.Base, r.Key, owned);
        if (!pet->CanStrengthen()) Refuse("MaxPetStrengthen", "strengthened at this level already");
        if (pet->IsInCD()) Refuse("NotEnoughTime", "the pet cools down");
        // Comes after both checks and before the edit: it throws when the player cannot pay, and
        // the pet is then unchanged.
        PayRing(t, pet->GetStrengthenRing(), r.ConsumeDiamond);
        auto strengthened = Tessil::ObjectType::Clone(pet);
        strengthened->Strengthen += 1;
        // Starts the cool-down that IsInCD tests above, so the next strengthening waits or is
        // bought free with PetClearStrengthenCD.
        strengthened->UpdateCoolDownTimeStamp();
        pet = strengthened;
        auto push = std::make_shared<P::PetItemNotify>();
        push->Item = Tessil::ObjectType::Clone(strengthened);
        t.Push(push);
        auto result = std::make_shared<P::PetStrengthenResult>();
        result->Key = r.Key;
        return result;
    });
    Answer<P::PetClearStrengthenCD, EmptyResult>(game, home, [owned](Turn& t, const P::PetClearStrengthenCD& r) {
        auto& pet = OwnedPet(t.Base, r.Pet, owned);
        // Refused when no cool-down runs, so diamonds are not spent on nothing.
        if (!pet->IsInCD()) Refuse("NotAllowed", "the pet does not cool down");
        // The price is asked of the pet while its cool-down still stands; the time stamp is
        // cleared afterwards, on the clone.
        PayDiamond(t, pet->ClearCDDiamond());
        auto cleared = Tessil::ObjectType::Clone(pet);
        cleared->ClearCoolDownTimeStamp();
        pet = cleared;
        auto push = std::make_shared<P::PetItemNotify>();
        push->Item = Tessil::ObjectType::Clone(cleared);
        t.Push(push);
        return std::make_shared<EmptyResult>();
    });
    // The shop's strengthening offers: the local player is offered none.
    const auto offered = [](const Model::GameData& base, const String& card) {
        // A malformed key and an unknown offer are both BadRequest. The rules that use this check
        // reach their own refusal for a known offer.
        CheckKey(card);
        const auto& offers = base.ShopCardStrengthen;
        if (std::none_of(offers.begin(), offers.end(), [&](const auto& o) { return o && o->Card == card; }))
            BadRequest("no such offer");
    };
    // The return type is written out because the body ends in Refuse and has no return statement;
    // the lambda would otherwise return void and not fit Rule.
    Answer<P::ShopBuyStrengthen, P::ShopBuyStrengthenResult>(game, home, [offered](Turn& t, const P::ShopBuyStrengthen& r) -> std::shared_ptr<P::ShopBuyStrengthenResult> {
        offered(t.Base, r.Card);
        Refuse("NotAllowed", "the offer is not sold here");
    });
    Answer<P::ShopClearStrengthenCD, P::ShopClearStrengthenCDResult>(
        game, home,
        [offered](Turn& t, const P::ShopClearStrengthenCD& r) -> std::shared_ptr<P::ShopClearStrengthenCDResult> {
            offered(t.Base, r.Card);
            Refuse("NotAllowed", "the offer is not sold here");
        });
    // More places in the attack decks, at the configuration's level and price.
    Answer<P::OpenPetSlot, EmptyResult>(game, home, [](Turn& t, const P::OpenPetSlot& r) {
        if (r.Type != Model::BattleSides::Attack) BadRequest("only the attack decks open places");
        const int32_t open = t.Base.EquipPetAttackSlots;
        // The count is compared with the places left, not added to `open` first, as a huge count
        // from the client could overflow the sum.
        if (r.Count < 1 || r.Count > MaxDeckSize - open) Refuse("OpenEquipPetSlotCountError", "bad count");
        const auto config = Model::TazenGameConfig::Default();
        if (!config) Refuse("DataNotFound", "no game configuration");
        // The level must suffice for the last place asked for, counted from 0: with 3 open and 2
        // wanted, place 4 is tested. The price below covers the whole range from `open`.
        if (t.Base.CharacterLevel < config->GetOpenEquipPetSlotLevel(open + r.Count - 1))
            Refuse("NotEnoughCharacterLevel", "the character level is too low");
        // Throws if the player cannot pay, so the places are added after it.
        PayGold(t, config->GetOpenEquipPetSlotPrice(open, r.Count), r.UseDiamond);
        t.Base.EquipPetAttackSlots = open + r.Count;
        auto push = std::make_shared<P::EquipPetOpenSlotNotify>();
        push->EquipPetSlots = t.Base.EquipPetAttackSlots;
        t.Push(push);
        return std::make_shared<EmptyResult>();
    });
    // A deck's profession: neutral, or one the character unlocked.
    Answer<P::ChangeProfession, EmptyResult>(game, home, [](Turn& t, const P::ChangeProfession& r) {
        const auto& ability = t.Base.CharacterAbility;
        // Without ability data the neutral profession is still allowed, and the others are locked.
        const bool unlocked = r.Profession == Model::CardProfession::Neutral ||
                              (ability && std::find(ability->Professions.begin(), ability->Professions.end(),
                                                    r.Profession) != ability->Professions.end());
        if (!unlocked) Refuse("ProfessionNotUnLocked", "the profession is locked");
        auto push = std::make_shared<P::ProfessionNotify>();
        push->CardDeck = r.CardDeck;
        push->Profession = r.Profession;
        t.Push(push);
        return std::make_shared<EmptyResult>();
    });
    Answer<P::UpdatePetIsNew, EmptyResult>(game, home, [owned](Turn& t, const P::UpdatePetIsNew& r) {
        // The check is the whole rule: an unknown pet is refused, a known one gets an empty reply,
        // and the base stays as it is.
        owned(t.Base, r.Key);
        return std::make_shared<EmptyResult>();
    });
    Answer<P::ChangeCardDeck, EmptyResult>(game, home, [](Turn& t, const P::ChangeCardDeck& r) {
        // The chosen deck is sent back as it came, without a check or an edit of the base.
        auto push = std::make_shared<P::CardDeckNotify>();
        push->CardDeck = r.CardDeck;
        t.Push(push);
        return std::make_shared<EmptyResult>();
    });

    // A stored key and value of the client's, bounded in size and count.
    Answer<P::SetCustomData, P::SetCustomDataResult>(game, home, [](Turn& t, const P::SetCustomData& r) {
        CheckKey(r.Key);
        if (r.Value.str().size() > MaxValueLength) BadRequest("value too long");
        auto& data = t.Base.CustomDatas;
        // A known key has its value replaced in place, so a key appears once in the list.
        auto it = std::find_if(data.begin(), data.end(), [&](const auto& kv) { return kv && kv->Key == r.Key; });
        if (it == data.end()) {
            // The limit applies to new keys only; with a full list, stored keys can still be
            // changed. It is tested before the list grows.
            if (data.size() >= MaxCustomData) Refuse("Full", "too many custom data");
            data.push_back(std::make_shared<Model::KeyValueItem>());
            // The iterator is taken anew because push_back may have moved the list's storage.
            it = std::prev(data.end());
            (*it)->Key = r.Key;
        }
        (*it)->Value = r.Value;
        auto push = std::make_shared<P::CustomDataNotify>();
        push->Key = r.Key;
        push->Value = r.Value;
        t.Push(push);
        return std::make_shared<P::SetCustomDataResult>();
    });
    // Quest progress and its "new" mark are accepted so the client can go on; nothing is kept or
    // pushed.
    Take<P::UpdateQuestIsNew, EmptyResult>(game, home);
    Take<P::ModifyQuestProgress, EmptyResult>(game, home);
    // No level keeps a replay here.
    Answer<P::GetReplay, P::GetReplayResult>(game, home, [](Turn&, const P::GetReplay& r) -> std::shared_ptr<P::GetReplayResult> {
        // A bad key is told apart from a proper one, which gets ReplayNotExist.
        CheckKey(r.LevelKey);
        Refuse("ReplayNotExist", "no replay of the level");
    });

    // ---- the developer window

    Answer<P::DebugSetCurrency, P::DebugSetCurrencyResult>(game, home, [](Turn& t, const P::DebugSetCurrency& r) {
        if (r.Value < 0) BadRequest("negative amount");
        t.Book.Change(t.Player, [&](Wallet::Amounts& book) {
            // Gives the address of the balance so it can be set directly; null means the wallet
            // does not keep that type.
            int32_t* balance = book.Of(r.Type);
            if (!balance) BadRequest("not a currency of the wallet");
            // Worked out before the balance is overwritten: setting 200 over 500 pushes a change
            // of -300.
            const int32_t change = r.Value - *balance;
            *balance = r.Value;
            t.Pushes.push_back(Wallet::Push(r.Type, r.Value, change));
        });
        return std::make_shared<P::DebugSetCurrencyResult>();
    });
    Answer<P::DebugAddHotpot, P::DebugAddHotpotResult>(game, home, [](Turn& t, const P::DebugAddHotpot& r) {
        CheckKey(r.Hotpot);
        // Unknown hotpots are kept out here, though StartCooking copes with one by using a
        // duration of 0.
        if (!Model::ModelData::Get<Model::HotpotInfo>(r.Hotpot)) Refuse("DataNotFound", "no such hotpot");
        // A duration of 0 is allowed and means the hotpot's configured one, which StartCooking
        // falls back to.
        if (r.Duration < 0 || r.Duration > MaxHotpotSeconds) BadRequest("bad duration");
        auto& slots = t.Base.HotpotSlots;
        // Finds the first empty place that exists; null entries are passed over and no new place
        // is added, as that is OpenHotpotSlot's work.
        auto it = std::find_if(slots.begin(), slots.end(),
                               [](const auto& s) { return s && s->State == HotpotSlotStates::Empty; });
        if (it == slots.end()) Refuse("SlotIsFull", "no free hotpot slot");
        auto slot = std::make_shared<Model::HotpotSlotItem>();
        slot->State = HotpotSlotStates::HasHotpot;
        slot->Hotpot = r.Hotpot;
        slot->Duration = r.Duration;
        *it = slot;
        // The client did not pick the place, so its index is worked out from the iterator.
        PushSlot<P::HotpotSlotStateNotify>(t, static_cast<int32_t>(it - slots.begin()), slot);
        auto result = std::make_shared<P::DebugAddHotpotResult>();
        result->ServerTime = t.Now;
        return result;
    });
    Answer<P::DebugAddBattleNotify, P::DebugAddBattleNotifyResult>(
        game, home, [](Turn& t, const P::DebugAddBattleNotify& r) {
            if (!r.Notify) BadRequest("no notice");
            auto push = std::make_shared<P::BattleNotify>();
            // The notice is cloned into a push for the client and is not added to the base.
            push->Notify = Tessil::ObjectType::Clone(r.Notify);
            t.Push(push);
            return std::make_shared<P::DebugAddBattleNotifyResult>();
        });
}

}  // namespace Varnik::Tools
