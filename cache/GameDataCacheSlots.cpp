// Hotpot and cooking slots: opening, fullness, the badge counts, the slot
// updates and the protection cat.
#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/environment/Logs.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;

namespace {

// Reads a slot without changing the list. The negative test has to come before the cast, because
// -1 cast to an unsigned size would become a huge index. Entries may themselves be null, so
// callers must handle nullptr even for an index in range.
template <class Slot>
std::shared_ptr<Slot> SlotAt(const std::vector<std::shared_ptr<Slot>>& list, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// Returns the stored object, not a copy, so what the caller changes in it changes the record. The
// list grows with default slots up to the index: with 2 entries and index 4, three are added and
// the size becomes 5. There is no upper bound here, which is why the push handlers check MaxSlots
// first.
template <class Slot>
std::shared_ptr<Slot> EnsureAt(std::vector<std::shared_ptr<Slot>>& list, int32_t index) {
    if (index < 0) throw Tessil::ArgumentException();
    const auto at = static_cast<std::size_t>(index);
    while (list.size() <= at) list.push_back(std::make_shared<Slot>());
    // Growing fills only new positions, so an older null entry still has to be replaced before it
    // is handed out.
    if (!list[at]) list[at] = std::make_shared<Slot>();
    return list[at];
}

// A missing curve counts as empty, which makes CanOpen return false and OpenValue return -1
// without null checks of their own.
int32_t CountOf(const std::shared_ptr<ValueLevelUpInfo>& curve) { return curve ? curve->GetValueCount() : 0; }

// Opening level or price of the slot at index: -1 for an open slot or past the curve.
int32_t OpenValue(const std::shared_ptr<ValueLevelUpInfo>& curve, int32_t open, int32_t index) {
    // Slots 0 to open - 1 are already open. As open is at least 0, this test also rejects negative
    // indexes.
    if (index < open || index >= CountOf(curve)) return -1;
    return Tessil::SaturatingTruncate<int32_t>(curve->GetValue(index));
}

bool CanOpen(const std::shared_ptr<ValueLevelUpInfo>& levels, int32_t open, int32_t index, int32_t characterLevel) {
    if (index < open || index >= CountOf(levels)) return false;
    return static_cast<float>(characterLevel) >= levels->GetValue(index);
}

std::shared_ptr<TazenGameConfig> Game() { return TazenGameConfig::Default(); }

// Exactly one of the two lists is passed and the other is null. The list size is the number of
// open slots, so entries added by EnsureAt count as open from then on.
int32_t Open(const std::vector<std::shared_ptr<HotpotSlotItem>>* hot, const std::vector<std::shared_ptr<CookingSlotItem>>* cook) {
    return static_cast<int32_t>(hot ? hot->size() : cook->size());
}

// A slot whose hotpot was lost can take a new one, just like an empty slot. A null entry is not
// free, so the searches skip it.
bool IsFree(const std::shared_ptr<HotpotSlotItem>& s) {
    return s && (s->State == HotpotSlotStates::Empty || s->State == HotpotSlotStates::HotpotLost);
}
bool IsFree(const std::shared_ptr<CookingSlotItem>& s) {
    return s && (s->State == CookingSlotStates::Empty || s->State == CookingSlotStates::HotpotLost);
}

// Returns void so that a handler can log and leave in one statement, as in "return Ignored(...)".
void Ignored(const std::string& what) { Tessil::Logs::LogWarning("GameDataCache: " + what + ", ignored"); }

}  // namespace

// The open-levels curve has one value per slot, so its length is the limit: 6 values allow the
// indexes 0 to 5.
int32_t GameDataCache::MaxSlots(bool cooking) const {
    auto game = Game();
    auto curve = game ? (cooking ? game->GetCookingSlotOpenLevelsObject() : game->GetHotpotSlotOpenLevelsObject()) : nullptr;
    // Without the curve the bound of every pushed list still holds.
    return curve ? curve->GetValueCount() : MaxPushedListIndex;
}

// ---- hotpot slots ----

std::shared_ptr<HotpotSlotItem> GameDataCache::GetHotpotSlotAt(int32_t index) const {
    return _data ? SlotAt(_data->HotpotSlots, index) : nullptr;
}

// The player record has to be set before this call, since both the open count and the level are
// read from it.
bool GameDataCache::CanHotpotSlotOpen(int32_t index) const {
    auto game = Game();
    return game && CanOpen(game->GetHotpotSlotOpenLevelsObject(), Open(&_data->HotpotSlots, nullptr), index,
                           _data->CharacterLevel);
}

// The result -1 has several causes that the caller cannot tell apart: no configuration, no curve,
// an open slot, or an index past the curve.
int32_t GameDataCache::GetHotpotSlotOpenLevel(int32_t index) const {
    auto game = Game();
    return game ? OpenValue(game->GetHotpotSlotOpenLevelsObject(), Open(&_data->HotpotSlots, nullptr), index) : -1;
}

int32_t GameDataCache::GetHotpotSlotOpenPrice(int32_t index) const {
    auto game = Game();
    return game ? OpenValue(game->GetHotpotSlotOpenPricesObject(), Open(&_data->HotpotSlots, nullptr), index) : -1;
}

// Full means that the search finds nothing, so an empty list and a missing record both count as
// full.
bool GameDataCache::IsHotpotSlotFull() const { return FindEmptyHotpotSlot() < 0; }

// Gives the lowest free index, or -1 if there is none.
int32_t GameDataCache::FindEmptyHotpotSlot() const {
    if (!_data) return -1;
    const auto& slots = _data->HotpotSlots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (IsFree(slots[i])) return static_cast<int32_t>(i);
    return -1;
}

int32_t GameDataCache::GetIdleHotpotCount() const {
    if (!_data) return 0;
    return static_cast<int32_t>(std::count_if(_data->HotpotSlots.begin(), _data->HotpotSlots.end(), [](const auto& s) {
        return s && s->State == HotpotSlotStates::HasHotpot;
    }));
}

std::shared_ptr<HotpotSlotItem> GameDataCache::EnsureHotpotSlotAt(int32_t index) { return EnsureAt(_data->HotpotSlots, index); }

// Local update, in which the caller supplies the index and the notification is built here. A
// missing slot is turned away before the list can grow, so an ignored call leaves the record
// unchanged.
void GameDataCache::UpdateHotpotSlot(int32_t index, const std::shared_ptr<HotpotSlotItem>& slot) {
    if (index < 0) throw Tessil::ArgumentException();
    if (!slot) return Ignored("hotpot slot " + std::to_string(index) + " without a record");
    EnsureHotpotSlotAt(index);
    // The clone separates the record from the caller's object, so later edits to that object do
    // not reach the cache. The record and the notification share this one copy.
    auto copy = Tessil::ObjectType::Clone(slot);
    _data->HotpotSlots[static_cast<std::size_t>(index)] = copy;
    auto notify = std::make_shared<Proto::HotpotSlotStateNotify>();
    notify->Index = index;
    notify->Slot = copy;
    // Raised after the slot is stored, so a listener that reads the cache already sees the new
    // state.
    OnHotpotSlotUpdated(notify);
}

// Takes a pushed update. A negative index throws, while one past the limit or a missing slot is
// logged and dropped.
void GameDataCache::UpdateHotpotSlot(const std::shared_ptr<Proto::HotpotSlotStateNotify>& notify) {
    if (!notify || !_data) return;
    if (notify->Index < 0) throw Tessil::ArgumentException();
    // Must come before EnsureHotpotSlotAt: a push at index 1000000 would otherwise fill the list
    // with a million default slots.
    if (notify->Index >= MaxSlots(false))
        return Ignored("hotpot slot push at " + std::to_string(notify->Index) + ", past the slots a player can have");
    if (!notify->Slot) return Ignored("hotpot slot push at " + std::to_string(notify->Index) + " without a slot");
    EnsureHotpotSlotAt(notify->Index);
    // Stored without a clone, so the record and the notification hold the same slot object.
    _data->HotpotSlots[static_cast<std::size_t>(notify->Index)] = notify->Slot;
    OnHotpotSlotUpdated(notify);
}

// Creates the slot if needed, clears it in place and then sends it through UpdateHotpotSlot, which
// stores a clone and raises the event. A pointer fetched earlier therefore still points to the
// cleared old object, not to the one now in the record.
void GameDataCache::UpdateHotpotSlotToEmpty(int32_t index) {
    auto slot = EnsureHotpotSlotAt(index);
    slot->Duration = 0;
    slot->State = HotpotSlotStates::Empty;
    slot->Hotpot = Tessil::String();
    UpdateHotpotSlot(index, slot);
}

// ---- cooking slots ----

std::shared_ptr<CookingSlotItem> GameDataCache::GetCookingSlotAt(int32_t index) const {
    return _data ? SlotAt(_data->CookingSlots, index) : nullptr;
}

bool GameDataCache::CanCookingSlotOpen(int32_t index) const {
    auto game = Game();
    return game && CanOpen(game->GetCookingSlotOpenLevelsObject(), Open(nullptr, &_data->CookingSlots), index,
                           _data->CharacterLevel);
}

int32_t GameDataCache::GetCookingSlotOpenLevel(int32_t index) const {
    auto game = Game();
    return game ? OpenValue(game->GetCookingSlotOpenLevelsObject(), Open(nullptr, &_data->CookingSlots), index) : -1;
}

int32_t GameDataCache::GetCookingSlotOpenPrice(int32_t index) const {
    auto game = Game();
    return game ? OpenValue(game->GetCookingSlotOpenPricesObject(), Open(nullptr, &_data->CookingSlots), index) : -1;
}

bool GameDataCache::IsCookingSlotFull() const {
    if (!_data) return false;
    // For an empty list none_of is true, so a record without cooking slots counts as full, while a
    // missing record does not.
    return std::none_of(_data->CookingSlots.begin(), _data->CookingSlots.end(),
                        [](const auto& s) { return s && s->State == CookingSlotStates::Empty; });
}

int32_t GameDataCache::FindEmptyCookingSlot() const {
    if (!_data) return -1;
    const auto& slots = _data->CookingSlots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (IsFree(slots[i])) return static_cast<int32_t>(i);
    return -1;
}

int32_t GameDataCache::GetIdleCookingSlotCount() const {
    if (!_data) return 0;
    // IsFree is overloaded, so its bare name cannot be passed to count_if; the lambda lets the
    // slot type pick the overload.
    return static_cast<int32_t>(std::count_if(_data->CookingSlots.begin(), _data->CookingSlots.end(),
                                              [](const auto& s) { return IsFree(s); }));
}

int32_t GameDataCache::GetFinishedHotpotCount() const {
    if (!_data) return 0;
    // The time is read once, so all slots are judged against the same moment.
    const auto now = Tessil::Clock::UtcNow();
    return static_cast<int32_t>(std::count_if(_data->CookingSlots.begin(), _data->CookingSlots.end(), [now](const auto& s) {
        // A cooked hotpot keeps the state HasHotPot; being finished follows from the time alone. A
        // finish time equal to now does not count yet.
        return s && s->State == CookingSlotStates::HasHotPot && s->FinishTime < now;
    }));
}

int32_t GameDataCache::FindProtectingCookingSlot() const {
    if (!_data) return -1;
    const auto now = Tessil::Clock::UtcNow();
    const auto& slots = _data->CookingSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& s = slots[i];
        // Protection that ends exactly now is already over. The first protected slot wins.
        if (s && s->State == CookingSlotStates::HasHotPot && s->ProtectionFinishTime > now) return static_cast<int32_t>(i);
    }
    return -1;
}

std::shared_ptr<CookingSlotItem> GameDataCache::EnsureCookingSlotAt(int32_t index) { return EnsureAt(_data->CookingSlots, index); }

// Works like the local hotpot update: null is ignored before the list grows, a clone is stored,
// and the event follows.
void GameDataCache::UpdateCookingSlot(int32_t index, const std::shared_ptr<CookingSlotItem>& slot) {
    if (index < 0) throw Tessil::ArgumentException();
    if (!slot) return Ignored("cooking slot " + std::to_string(index) + " without a record");
    EnsureCookingSlotAt(index);
    auto copy = Tessil::ObjectType::Clone(slot);
    _data->CookingSlots[static_cast<std::size_t>(index)] = copy;
    auto notify = std::make_shared<Proto::CookingSlotStateNotify>();
    notify->Index = index;
    notify->Slot = copy;
    OnCookingSlotUpdated(notify);
}

void GameDataCache::UpdateCookingSlot(const std::shared_ptr<Proto::CookingSlotStateNotify>& notify) {
    if (!notify || !_data) return;
    if (notify->Index < 0) throw Tessil::ArgumentException();
    // The limit comes from the cooking curve here, and again has to be checked before the list
    // grows.
    if (notify->Index >= MaxSlots(true))
        return Ignored("cooking slot push at " + std::to_string(notify->Index) + ", past the slots a player can have");
    if (!notify->Slot) return Ignored("cooking slot push at " + std::to_string(notify->Index) + " without a slot");
    EnsureCookingSlotAt(notify->Index);
    _data->CookingSlots[static_cast<std::size_t>(notify->Index)] = notify->Slot;
    OnCookingSlotUpdated(notify);
}

// FinishTime keeps its old value, which the finished count ignores because it tests the state
// first.
void GameDataCache::UpdateCookingSlotToEmpty(int32_t index) {
    auto slot = EnsureCookingSlotAt(index);
    slot->State = CookingSlotStates::Empty;
    slot->Hotpot = Tessil::String();
    slot->Rank = 0;
    slot->ProtectionDuration = 0;
    // An end time of now reads as unprotected, because FindProtectingCookingSlot asks for an end
    // later than now.
    slot->ProtectionFinishTime = Tessil::Clock::UtcNow();
    UpdateCookingSlot(index, slot);
}

// All checks come before the first change, so a false result leaves the cat and the slot untouched
// and raises no event. On success the stored slot is changed in place.
bool GameDataCache::ProtectCooking(int32_t slotIndex) {
    if (!_data || !_data->ProtectionCat) return false;
    const auto now = Tessil::Clock::UtcNow();
    if (now < _data->ProtectionCat->CoolDownFinishTime) return false;  // the cat rests
    auto slot = GetCookingSlotAt(slotIndex);
    if (!slot || slot->State != CookingSlotStates::HasHotPot || slot->Hotpot.IsNullOrEmpty()) return false;
    auto game = Game();
    auto player = PlayerConfig::Default();
    // Without a game configuration the spans are used as they are.
    auto scaled = [&](Tessil::TimeSpan span) { return game ? game->GetTimeSpan(span) : span; };

    // Until the hotpot is cooked and one hour more.
    const Tessil::TimeSpan span = (slot->FinishTime - now) + Tessil::TimeSpan::FromHours(1);
    // For a hotpot that finishes in 90 minutes the span is 2.5 hours, which gives 9000 seconds and
    // 9000000 milliseconds.
    const float hours = static_cast<float>(span.TotalHours());
    const float seconds = hours * 3600.0f;
    const auto protection = Tessil::TimeSpan::FromMilliseconds(static_cast<double>(seconds) * 1000.0);
    slot->ProtectionFinishTime = now + scaled(protection);
    // Comes from the same seconds as the end time above, so both describe one period; without a
    // game configuration the example stores 9000.
    slot->ProtectionDuration = Tessil::SaturatingTruncate<int32_t>(game ? game->GetTimeSpan(seconds) : seconds);
    const int32_t cdHours = player ? player->ProtectionCatCdHour : 0;
    // The cast to 64 bits comes first so that the whole product of hours, seconds and ticks is
    // computed in 64 bits.
    _data->ProtectionCat->CoolDownFinishTime =
        now + scaled(Tessil::TimeSpan(static_cast<int64_t>(cdHours) * 3600 * Tessil::TimeSpan::TicksPerSecond));

    // Both events wait until slot and cat are changed, so a listener to either one sees the
    // complete result. The cat's event goes first.
    auto cat = std::make_shared<Proto::ProtectionCatStateNotify>();
    cat->State = _data->ProtectionCat;
    OnProtectionCatStateUpdated(cat);
    auto cooking = std::make_shared<Proto::CookingSlotStateNotify>();
    cooking->Index = slotIndex;
    cooking->Slot = slot;
    OnCookingSlotUpdated(cooking);
    return true;
}

// ---- both kinds ----

int32_t GameDataCache::GetCookableHotpotCount() const { return std::min(GetIdleCookingSlotCount(), GetIdleHotpotCount()); }

bool GameDataCache::IsAnyHotpotLost() const {
    if (!_data) return false;
    return std::any_of(_data->HotpotSlots.begin(), _data->HotpotSlots.end(),
                       [](const auto& s) { return s && s->State == HotpotSlotStates::HotpotLost; }) ||
           std::any_of(_data->CookingSlots.begin(), _data->CookingSlots.end(),
                       [](const auto& s) { return s && s->State == CookingSlotStates::HotpotLost; });
}

}  // namespace Varnik::Model
