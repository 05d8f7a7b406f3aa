// Pet slots, pet and magic-item cards, card decks, professions and the
// ability values pets give in a game.
#include <algorithm>
#include <cmath>
#include <limits>

#include "cache/GameDataCache.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/VarnikException.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;

namespace {

// Tests against the fixed maximum of slots. Whether a slot is open for this player is a separate
// test against EquipPetAttackSlots.
bool InSlots(int32_t index) { return index >= 0 && index < GameDataCache::MaxEquipPetSlot; }

int32_t FindCard(const PlayerCardDeck& deck, const Tessil::String& key) {
    for (std::size_t i = 0; i < deck.Cards.size(); ++i)
        if (deck.Cards[i] == key) return static_cast<int32_t>(i);
    return -1;
}

// Float to int, toward zero, saturating; NaN gives 0.
int32_t Truncate(float value) {
    // The tests must come before the cast, because casting a NaN or an out-of-range float to int
    // is undefined. 2147483647 has no exact float and becomes 2147483648, so >= catches each value
    // that is too large. In range, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

using Resolved = GameDataCache::ResolvedPets;

// Adds up what the cards give for one ability at their levels. The pets' own cards are asked with
// the flag true. Buff cards are asked twice, for their buff value and for their ability value with
// the flag false. A card without a definition, or without a value for this ability, adds nothing.
template <class A>
float SumOf(A ability, const Resolved& pets, const Resolved* buffs) {
    float sum = 0.0f;
    for (const auto& c : pets) {
        if (!c.Info) continue;
        if (auto v = c.Info->GetAbilityValue(ability, c.Item->Level, true)) sum = sum + *v;
    }
    if (buffs) {
        for (const auto& c : *buffs) {
            if (!c.Info) continue;
            if (auto b = c.Info->GetBuffValue(ability, c.Item->Level)) sum = sum + *b;
            if (auto a = c.Info->GetAbilityValue(ability, c.Item->Level, false)) sum = sum + *a;
        }
    }
    return sum;
}

// The yes-or-no partner of SumOf, asking the same three sources with the same flags. A change to
// the sources in one belongs in the other as well. It stops at the first card that has the
// ability.
template <class A>
bool HasOf(A ability, const Resolved& pets, const Resolved* buffs) {
    for (const auto& c : pets)
        if (c.Info && c.Info->HasPetAbility(ability, true)) return true;
    if (!buffs) return false;
    for (const auto& c : *buffs)
        if (c.Info && c.Info->HasBuffAbility(ability)) return true;
    for (const auto& c : *buffs)
        if (c.Info && c.Info->HasPetAbility(ability, false)) return true;
    return false;
}

// The list rules over a card list: its cards resolved once, the buffs too.
template <class A, class Rule>
auto OverList(A ability, const GameDataCache::PetList& pets, const GameDataCache::PetList* buffs, Rule rule) {
    // The resolved entries point at pets owned by the caller's lists, so the rule has to finish
    // while those lists live, as it does here. No buff list and an empty one give the same result;
    // the first just skips the work.
    const Resolved p = GameDataCache::Resolve(pets);
    if (!buffs) return rule(ability, p, nullptr);
    const Resolved b = GameDataCache::Resolve(*buffs);
    return rule(ability, p, &b);
}

// Takes its list by value and shortens that copy, so the caller's list keeps its length. A shorter
// list comes back unchanged.
GameDataCache::PetList FirstOf(GameDataCache::PetList pets, std::size_t count) {
    if (pets.size() > count) pets.resize(count);
    return pets;
}

}  // namespace

// ---- pet slots ----

int32_t GameDataCache::GetEquipPetSlotCount() const { return _data ? _data->EquipPetAttackSlots : 0; }

// Takes a zero-based slot index. Without a config the required level is 0.
int32_t GameDataCache::GetPetSlotOpenLevel(int32_t openIndex) const {
    auto config = TazenGameConfig::Default();
    return config ? config->GetOpenEquipPetSlotLevel(openIndex) : 0;
}

bool GameDataCache::CanPetSlotOpen(int32_t openIndex) const {
    return _data && _data->CharacterLevel >= GetPetSlotOpenLevel(openIndex);
}

void GameDataCache::UpdateOpenPetSlot(int32_t attack, int32_t defend) {
    (void)defend;
    if (!_data) return;
    // The open count only grows. A smaller value leaves it alone, and the event then reports the
    // stored count.
    if (attack > _data->EquipPetAttackSlots) _data->EquipPetAttackSlots = attack;
    auto notify = std::make_shared<Proto::EquipPetOpenSlotNotify>();
    notify->EquipPetSlots = _data->EquipPetAttackSlots;
    OnEquipPetOpenSlotUpdated(notify);
}

// The same growth rule for a pushed message. The message goes on to the hook as it came, so its
// count can be lower than the stored one. It is passed on even without player data.
void GameDataCache::UpdateOpenPetSlot(const std::shared_ptr<Proto::EquipPetOpenSlotNotify>& notify) {
    if (!notify) return;
    if (_data && notify->EquipPetSlots > _data->EquipPetAttackSlots) _data->EquipPetAttackSlots = notify->EquipPetSlots;
    OnEquipPetOpenSlotUpdated(notify);
}

// Opens slots up to a target count, but only when that costs nothing. The target must be above the
// open count and within the maximum, the character level must allow the last slot wanted, and the
// price of the added slots must not be above 0. With 2 open and a target of 3, it tests slot index
// 2 and the price of one slot counted from 2.
bool GameDataCache::AutoOpenPetSlots(BattleSides side, int32_t targetSlotCount) {
    if (!_data) return false;
    const int32_t open = _data->EquipPetAttackSlots;
    if (targetSlotCount > MaxEquipPetSlot || targetSlotCount <= open) return false;
    if (!CanPetSlotOpen(targetSlotCount - 1)) return false;
    auto config = TazenGameConfig::Default();
    if (config && config->GetOpenEquipPetSlotPrice(open, targetSlotCount - open) > 0) return false;
    if (side == BattleSides::Attack)
        UpdateOpenPetSlot(targetSlotCount, 0);
    else if (side == BattleSides::Defend)
        UpdateOpenPetSlot(-1, 0);
    // New slots are filled right away, so opening one can also raise equip events. Only the first
    // two attack decks are filled.
    AutoEquipPets(CardDeckTypes::AttackA);
    AutoEquipPets(CardDeckTypes::AttackB);
    return true;
}

bool GameDataCache::AutoOpenPetSlots(BattleSides side) {
    if (!_data) return false;
    int32_t n = _data->EquipPetAttackSlots;
    bool opened = false;
    while (true) {
        n = n + 1;
        // Each count is tried in turn, and the first refusal ends the run: a slot that needs a
        // higher level or has a price also holds back the ones after it.
        if (!AutoOpenPetSlots(side, n)) break;
        opened = true;
        if (n >= MaxEquipPetSlot) break;
    }
    return opened;
}

void GameDataCache::AutoOpenPetSlots() {
    AutoOpenPetSlots(BattleSides::Attack);
    AutoOpenPetSlots(BattleSides::Defend);
}

// ---- pets, magic items and sticks ----

std::shared_ptr<PlayerPetItem> GameDataCache::GetPetItem(const Tessil::String& key) const {
    if (key.IsNullOrEmpty()) return nullptr;
    auto it = _pets.find(key);
    return it == _pets.end() ? nullptr : it->second;
}

// Keeps the order of the player's pet list. A pet whose definition cannot be found is left out,
// whatever rarity is asked for.
std::vector<std::shared_ptr<PlayerPetItem>> GameDataCache::GetPetsByRare(RareValue rare) const {
    std::vector<std::shared_ptr<PlayerPetItem>> pets;
    if (!_data) return pets;
    for (const auto& pet : _data->Pets) {
        if (!pet) continue;
        auto info = pet->GetPetObject();
        if (info && info->Rare == rare) pets.push_back(pet);
    }
    return pets;
}

std::shared_ptr<MagicItemState> GameDataCache::GetMagicItemState(MagicItemTypes type) const {
    if (!_data) return nullptr;
    for (const auto& state : _data->MagicItems)
        if (state && state->MagicItemType == type) return state;
    return nullptr;
}

std::shared_ptr<PlayerStickItem> GameDataCache::GetStickItem(const Tessil::String&) const { return nullptr; }

// Returns the pet or creates it at level 1, marked as new. It does not return null: without player
// data or with an empty key it throws, so callers that want to ignore such input test it first, as
// the UpdateCardPet methods do.
std::shared_ptr<PlayerPetItem> GameDataCache::EnsurePetItem(const Tessil::String& key) {
    if (auto pet = GetPetItem(key)) return pet;
    if (!_data) throw Tessil::NullReferenceException("data is null");
    if (key.IsNullOrEmpty()) throw Tessil::ArgumentNullException("key");
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = key;
    pet->Level = 1;
    auto info = pet->GetPetObject();
    pet->Version = info ? info->Version : 0;
    pet->IsNew = true;
    _data->Pets.push_back(pet);
    _pets[key] = pet;
    // Raised only after the pet is in both the list and the key index, so that a handler can
    // already find it with GetPetItem.
    OnPetAdded(pet);
    return pet;
}

// Finds the state by type or appends a new one. Unlike EnsurePetItem it raises no event for a new
// entry, and it throws without player data.
std::shared_ptr<MagicItemState> GameDataCache::EnsureMagicItem(MagicItemTypes type) {
    if (auto state = GetMagicItemState(type)) return state;
    if (!_data) throw Tessil::NullReferenceException("data is null");
    auto state = std::make_shared<MagicItemState>();
    state->MagicItemType = type;
    _data->MagicItems.push_back(state);
    return state;
}

// Sends a card to the update for its real type. Pet and magic-item cards carry their count along,
// a level card needs none, and a card of another type is ignored.
void GameDataCache::UpdateCards(const std::shared_ptr<CardInstance>& cards) {
    if (!cards || !cards->Card) return;
    if (auto level = std::dynamic_pointer_cast<CardLevel>(cards->Card)) {
        UpdateCardLevel(level);
    } else if (auto pet = std::dynamic_pointer_cast<CardPet>(cards->Card)) {
        UpdateCardPet(pet->Pet, cards->Count, cards->Strengthen);
    } else if (auto item = std::dynamic_pointer_cast<CardMagicItem>(cards->Card)) {
        UpdateCardMagicItem(item->MagicItemType, cards->Count);
    }
}

void GameDataCache::UpdateCardLevel(const std::shared_ptr<CardLevel>& card) {
    if (!card) return;
    // A level the player already has raises no second event, so getting the same level card again
    // changes nothing.
    if (GetPlayableLevel(card->Level)) return;
    EnsurePlayableLevel(card->Level);
    auto notify = std::make_shared<Proto::LevelAddNotify>();
    notify->Key = card->Level;
    OnLevelAdded(notify);
}

// Count and strengthen are the new totals, not amounts to add: with 5 cards stored, a count of 3
// leaves 3. For a pet the player did not have, OnPetAdded comes first and OnPetItemUpdated
// follows.
void GameDataCache::UpdateCardPet(const Tessil::String& petKey, int32_t count, int32_t strengthen) {
    if (petKey.IsNullOrEmpty() || !_data) return;
    auto pet = EnsurePetItem(petKey);
    pet->CardNum = count;
    pet->Strengthen = strengthen;
    auto notify = std::make_shared<Proto::PetItemNotify>();
    notify->Item = pet;
    OnPetItemUpdated(notify);
}

// The longer form also sets the level and both cooldown times, so it replaces the level 1 that
// EnsurePetItem gives a new pet.
void GameDataCache::UpdateCardPet(const Tessil::String& petKey, int32_t count, int32_t strengthen, int32_t level,
                                  Tessil::DateTime cdStart, Tessil::DateTime cdEnd) {
    if (petKey.IsNullOrEmpty() || !_data) return;
    auto pet = EnsurePetItem(petKey);
    pet->CardNum = count;
    pet->Strengthen = strengthen;
    pet->Level = level;
    pet->CDStartTimeStamp = cdStart;
    pet->CDEndTimeStamp = cdEnd;
    auto notify = std::make_shared<Proto::PetItemNotify>();
    notify->Item = pet;
    OnPetItemUpdated(notify);
}

// The count replaces the stored one. There is no early return for missing player data here;
// EnsureMagicItem throws in that case.
void GameDataCache::UpdateCardMagicItem(MagicItemTypes type, int32_t count) {
    auto state = EnsureMagicItem(type);
    state->CardNum = count;
    auto notify = std::make_shared<Proto::MagicItemStateNotify>();
    notify->MagicItem = state;
    OnMagicItemUpdated(notify);
}

// Sticks are not kept in the record: a stick card is accepted and ignored.
void GameDataCache::UpdateCardStick(const Tessil::String&, int32_t) {}
void GameDataCache::UpdateCardStick(const Tessil::String&, int32_t, int32_t) {}

void GameDataCache::UpdatePetItem(const std::shared_ptr<Proto::PetItemNotify>& notify) {
    if (!_data || !notify || !notify->Item || notify->Item->Pet.IsNullOrEmpty()) return;
    const auto& pushed = *notify->Item;
    // The pushed values are copied into the stored pet instead of swapping the object. The list,
    // the key index and other holders share that object, so all of them see the change. Version is
    // not among the copied fields and stays as stored.
    auto pet = EnsurePetItem(pushed.Pet);
    pet->CardNum = pushed.CardNum;
    pet->Level = pushed.Level;
    pet->IsNew = pushed.IsNew;
    pet->Strengthen = pushed.Strengthen;
    pet->CDStartTimeStamp = pushed.CDStartTimeStamp;
    pet->CDEndTimeStamp = pushed.CDEndTimeStamp;
    // The hook gets the pushed message, whose item need not be the stored object.
    OnPetItemUpdated(notify);
}

// Changes only a pet the player already has. It uses GetPetItem, not EnsurePetItem, so that
// marking a pet as seen cannot create it.
void GameDataCache::UpdatePetItemIsNew(const Tessil::String& key, bool isNew) {
    auto pet = GetPetItem(key);
    if (!pet) return;  // no pet, nothing to report
    pet->IsNew = isNew;
    auto notify = std::make_shared<Proto::PetItemNotify>();
    notify->Item = pet;
    OnPetItemUpdated(notify);
}

// ---- card decks ----

std::shared_ptr<PlayerCardDeck> GameDataCache::GetCardDeck(CardDeckTypes type) const {
    if (!_data) return nullptr;
    const auto index = static_cast<int64_t>(type);
    if (index < 0 || index > static_cast<int64_t>(CardDeckTypes::AttackE)) return nullptr;
    if (index >= static_cast<int64_t>(_data->CardDecks.size())) return nullptr;
    return _data->CardDecks[static_cast<std::size_t>(index)];
}

std::shared_ptr<PlayerCardDeck> GameDataCache::GetSelectedAttackCardDeck() const {
    return _data ? GetCardDeck(_data->SelectedAttackCardDeck) : nullptr;
}
std::shared_ptr<PlayerCardDeck> GameDataCache::GetAttackCardDeck() const { return GetSelectedAttackCardDeck(); }
// Attack and defence share one deck, so a change to the selected attack deck also changes what
// defence uses.
std::shared_ptr<PlayerCardDeck> GameDataCache::GetDefendCardDeck() const { return GetSelectedAttackCardDeck(); }

std::shared_ptr<PlayerPetItem> GameDataCache::GetEquipedPet(CardDeckTypes type, int32_t index) const {
    if (index < 0) return nullptr;
    auto deck = GetCardDeck(type);
    if (!deck || index >= static_cast<int32_t>(deck->Cards.size())) return nullptr;
    // An empty slot holds an empty key, for which GetPetItem gives null. Callers cannot tell an
    // empty slot from a bad index.
    return GetPetItem(deck->Cards[static_cast<std::size_t>(index)]);
}

std::shared_ptr<PlayerPetItem> GameDataCache::GetSelectedAttackPet(int32_t index) const {
    return _data ? GetEquipedPet(_data->SelectedAttackCardDeck, index) : nullptr;
}

bool GameDataCache::IsPetEquiped(CardDeckTypes type, const Tessil::String& petKey) const {
    if (petKey.IsNullOrEmpty()) return false;
    auto deck = GetCardDeck(type);
    return deck && FindCard(*deck, petKey) >= 0;
}

bool GameDataCache::IsPetEquiped(const Tessil::String& petKey) const {
    return _data && IsPetEquiped(_data->SelectedAttackCardDeck, petKey);
}

// Empty slots and unknown pets are dropped, so a position in the result is not a slot index: a
// deck of A, empty, B gives two pets, with B at position 1. The result holds no null entries, and
// the HasAbility methods for a battle side rely on that.
std::vector<std::shared_ptr<PlayerPetItem>> GameDataCache::GetSelectedPets(CardDeckTypes type) const {
    std::vector<std::shared_ptr<PlayerPetItem>> pets;
    auto deck = GetCardDeck(type);
    if (!deck) return pets;
    for (const auto& key : deck->Cards)
        if (auto pet = GetPetItem(key)) pets.push_back(pet);
    return pets;
}

std::vector<std::shared_ptr<PlayerPetItem>> GameDataCache::GetAttackPets() const {
    return _data ? GetSelectedPets(_data->SelectedAttackCardDeck) : PetList();
}
std::vector<std::shared_ptr<PlayerPetItem>> GameDataCache::GetDefendPets() const { return GetAttackPets(); }

CardProfession GameDataCache::GetAttackProfession() const {
    auto deck = GetSelectedAttackCardDeck();
    return deck ? deck->Profession : CardProfession::Neutral;
}

BattleSides GameDataCache::GetBattleSideByCardDeck(CardDeckTypes) noexcept { return BattleSides::Attack; }

// Puts an owned pet into an open slot. A pet not yet in the deck replaces whatever is there. A pet
// already in the deck swaps places: with X, Y, Z in the deck, putting Z at 0 gives Z, Y, X. It
// returns false when refused or when nothing would move. The unlock level is not tested here;
// CanEquipPetAt and AutoEquipPets do that themselves.
bool GameDataCache::EquipPetAt(const Tessil::String& key, CardDeckTypes type, int32_t index) {
    if (!_data || !GetPetItem(key) || !InSlots(index) || index >= _data->EquipPetAttackSlots) return false;
    // The repair must come before the deck is fetched, since it may change the decks.
    FixCardDecks();
    auto deck = GetCardDeck(type);
    if (!deck) return false;
    // Must come before the slots are indexed: the index was tested against the slot limits, not
    // against the length of this deck's card list.
    deck->EnsurePetSize(MaxEquipPetSlot);
    auto& cards = deck->Cards;
    const auto at = static_cast<std::size_t>(index);
    const int32_t p = FindCard(*deck, key);
    if (p < 0) {
        cards[at] = key;
    } else {
        // A swap needs a pet on both sides, otherwise it would just move the pet and leave a hole.
        // When the pet already sits at this index the slot is not empty, so that case goes on to
        // the next line and returns false.
        if (cards[at].IsNullOrEmpty()) throw VarnikException(VarnikStatusCode::PetPositionInvalid);
        if (p == index) return false;
        std::swap(cards[at], cards[static_cast<std::size_t>(p)]);
    }
    auto notify = std::make_shared<Proto::PetEquipNotify>();
    notify->Key = key;
    notify->CardDeck = type;
    notify->Index = index;
    OnPetEquiped(notify);
    return true;
}

// Answers without moving anything, though it may repair the decks, which is why it is not const.
// It adds the unlock-level test, and where EquipPetAt would throw for an empty swap target it
// returns false.
bool GameDataCache::CanEquipPetAt(const Tessil::String& key, CardDeckTypes type, int32_t index) {
    if (!_data || !GetPetItem(key) || !CanEquipPet(key)) return false;
    if (!InSlots(index) || index >= _data->EquipPetAttackSlots) return false;
    FixCardDecks();
    auto deck = GetCardDeck(type);
    if (!deck) return false;
    const int32_t p = FindCard(*deck, key);
    if (p < 0) return true;
    const auto at = static_cast<std::size_t>(index);
    // The deck is not resized here, so its length has to be tested before the slot is read.
    return p != index && at < deck->Cards.size() && !deck->Cards[at].IsNullOrEmpty();
}

// Without player data there is no level to compare, and the answer is yes. With it, a key that has
// no definition is refused.
bool GameDataCache::CanEquipPet(const Tessil::String& key) const {
    if (!_data) return true;
    auto info = ModelData::Get<PetInfo>(key);
    return info && CanEquipPet(*info);
}

bool GameDataCache::CanEquipPet(const PetInfo& info) const {
    return !_data || _data->CharacterLevel >= info.UnlockCharacterLevel;
}

// Equips the source cards one by one at the same positions, each with its own event. Empty source
// slots are skipped, so a pet the target holds there stays. Cards that EquipPetAt refuses, such as
// those beyond the open slots, are passed over.
void GameDataCache::CopyCardDeck(CardDeckTypes fromDeck, CardDeckTypes toDeck) {
    if (fromDeck == toDeck) return;
    auto source = GetCardDeck(fromDeck);
    if (!source || !GetCardDeck(toDeck)) return;
    const auto cards = source->Cards;  // EquipPetAt may repair the decks under us
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].IsNullOrEmpty()) continue;
        EquipPetAt(cards[i], toDeck, static_cast<int32_t>(i));
    }
}

// Fills the free open slots of a deck with pets the player may use, in the order of the pet list.
// With 3 open slots, a deck of A, free, free and the pets A, B, C, it puts B at 1 and C at 2. Pets
// already placed keep their slots.
bool GameDataCache::AutoEquipPets(CardDeckTypes type) {
    if (!_data || _data->Pets.empty()) return false;
    auto deck = GetCardDeck(type);
    if (!deck) return false;
    const int32_t slots = _data->EquipPetAttackSlots;
    bool changed = false;
    std::size_t cursor = 0;
    int32_t placed = 0;
    const auto& pets = _data->Pets;
    while (true) {
        const auto& cards = deck->Cards;
        int32_t free = -1;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].IsNull()) {
                free = static_cast<int32_t>(i);
                break;
            }
        }
        // The search finds the first free slot, so when that one is not open yet, no open slot is
        // free and the work is done.
        if (free < 0 || free >= slots) break;
        std::shared_ptr<PlayerPetItem> next;
        // The cursor keeps its place between rounds, so each pet is looked at once at most. A pet
        // that was passed over would fail the same tests again.
        while (cursor < pets.size()) {
            const auto& pet = pets[cursor++];
            if (!pet || pet->Pet.IsNullOrEmpty()) continue;
            auto info = pet->GetPetObject();
            if (!info || _data->CharacterLevel < info->UnlockCharacterLevel) continue;
            // A pet already in the deck must be skipped here: EquipPetAt would treat it as a swap
            // with an empty slot and throw.
            if (FindCard(*deck, pet->Pet) >= 0) continue;
            next = pet;
            break;
        }
        if (!next) break;
        if (!EquipPetAt(next->Pet, type, free)) break;  // refused: nothing would change on a retry
        changed = true;
        // Fetched again because EquipPetAt may have repaired the decks, and the old pointer could
        // then refer to a deck no longer in use. The count of placed pets bounds the loop.
        deck = GetCardDeck(type);
        if (!deck || ++placed >= MaxEquipPetSlot) break;
    }
    return changed;
}

bool GameDataCache::AutoEquipPets() {
    // Both calls run before the results are joined. Written as a single expression with ||, a
    // change in the first deck would skip the second.
    const bool a = AutoEquipPets(CardDeckTypes::AttackA);
    const bool b = AutoEquipPets(CardDeckTypes::AttackB);
    return a || b;
}

// Stores the selection without an event and tells whether it changed. Both ChangeCardDeck methods
// use the answer to stay silent when the deck was already selected.
bool GameDataCache::_ChangeCardDeck(CardDeckTypes deck) {
    if (!_data || deck == _data->SelectedAttackCardDeck) return false;
    _data->SelectedAttackCardDeck = deck;
    return true;
}

bool GameDataCache::ChangeCardDeck(CardDeckTypes cardDeck) {
    if (!_ChangeCardDeck(cardDeck)) return false;
    auto notify = std::make_shared<Proto::CardDeckNotify>();
    notify->CardDeck = cardDeck;
    OnCardDeckChanged(notify);
    return true;
}

bool GameDataCache::ChangeCardDeck(const std::shared_ptr<Proto::CardDeckNotify>& notify) {
    if (!notify || !_ChangeCardDeck(notify->CardDeck)) return false;
    OnCardDeckChanged(notify);
    return true;
}

// ---- professions ----

void GameDataCache::UnlockProfession(CardProfession profession) {
    // Neutral is the value used when there is no deck, and it is not stored as an unlocked
    // profession. Others are stored and reported once.
    if (profession == CardProfession::Neutral || !_data) return;
    if (!_data->CharacterAbility) return;
    auto& list = _data->CharacterAbility->Professions;
    if (std::find(list.begin(), list.end(), profession) != list.end()) return;
    list.push_back(profession);
    auto notify = std::make_shared<Proto::ProfessionUnlockNotify>();
    notify->Profession = profession;
    OnProfessionUnlocked(notify);
}

// Sets the profession of one deck, not of the player, so each deck keeps its own. The event is
// raised even when the value stays the same.
void GameDataCache::ChangeProfession(CardDeckTypes type, CardProfession profession) {
    auto deck = GetCardDeck(type);
    if (!deck) return;
    deck->Profession = profession;
    auto notify = std::make_shared<Proto::ProfessionNotify>();
    notify->CardDeck = type;
    notify->Profession = profession;
    OnProfessionChanged(notify);
}

void GameDataCache::ChangeProfession(const std::shared_ptr<Proto::ProfessionNotify>& notify) {
    if (!notify) return;
    auto deck = GetCardDeck(notify->CardDeck);
    if (!deck) return;
    deck->Profession = notify->Profession;
    OnProfessionChanged(notify);
}

// ---- abilities and score ----

GameDataCache::ResolvedPets GameDataCache::Resolve(const PetList& pets) {
    ResolvedPets out;
    out.reserve(pets.size());
    for (const auto& pet : pets)
        if (pet) out.push_back({pet.get(), pet->GetPetObject()});
    return out;
}

float GameDataCache::GetAbilitySumValue(AttackAbilities ability, const PetList& pets, const PetList* buffs) {
    return OverList(ability, pets, buffs, SumOf<AttackAbilities>);
}
float GameDataCache::GetAbilitySumValue(DefendAbilities ability, const PetList& pets, const PetList* buffs) {
    return OverList(ability, pets, buffs, SumOf<DefendAbilities>);
}
// Turns the sum into a factor: values of 0.2 and 0.1 give about 1.3. Without any matching ability
// it gives 1.0, which changes nothing when multiplied.
float GameDataCache::GetAbilityRateValue(AttackAbilities ability, const PetList& pets, const PetList* buffs) {
    return GetAbilitySumValue(ability, pets, buffs) + 1.0f;
}
float GameDataCache::GetAbilityRateValue(DefendAbilities ability, const PetList& pets, const PetList* buffs) {
    return GetAbilitySumValue(ability, pets, buffs) + 1.0f;
}
bool GameDataCache::HasAbility(AttackAbilities ability, const PetList& pets, const PetList* buffs) {
    return OverList(ability, pets, buffs, HasOf<AttackAbilities>);
}
bool GameDataCache::HasAbility(DefendAbilities ability, const PetList& pets, const PetList* buffs) {
    return OverList(ability, pets, buffs, HasOf<DefendAbilities>);
}
// For callers that have already resolved their cards; the list forms resolve them anew on each
// call.
float GameDataCache::GetAbilitySumValue(AttackAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs) {
    return SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilitySumValue(DefendAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs) {
    return SumOf(ability, pets, buffs);
}
bool GameDataCache::HasAbility(AttackAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs) {
    return HasOf(ability, pets, buffs);
}
bool GameDataCache::HasAbility(DefendAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs) {
    return HasOf(ability, pets, buffs);
}

float GameDataCache::GetScoreRate(const PetList& pets) { return GetScoreRate(Resolve(pets)); }
// Starts at 1.0 and adds each card's share, so shares add up and do not multiply: two cards giving
// 0.5 and 0.25 make 1.75. An empty list gives 1.0. Strengthen counts only as yes or no here, not
// by its amount.
float GameDataCache::GetScoreRate(const ResolvedPets& pets) {
    float rate = 1.0f;
    for (const auto& c : pets)
        if (c.Info) rate = rate + c.Info->GetScoreRate(c.Item->Level, c.Item->Strengthen > 0);
    return rate;
}

// The side makes no difference, as both sides use the selected attack deck. At most
// MaxEquipPetSlot pets count, and no buffs are added.
float GameDataCache::GetAbilityRateValue(AttackAbilities ability, BattleSides) const {
    return GetAbilityRateValue(ability, FirstOf(GetAttackPets(), MaxEquipPetSlot), nullptr);
}
float GameDataCache::GetAbilityRateValue(DefendAbilities ability, BattleSides) const {
    return GetAbilityRateValue(ability, FirstOf(GetAttackPets(), MaxEquipPetSlot), nullptr);
}
float GameDataCache::GetAbilitySumValue(AttackAbilities ability, BattleSides) const {
    return GetAbilitySumValue(ability, FirstOf(GetAttackPets(), MaxEquipPetSlot), nullptr);
}
float GameDataCache::GetAbilitySumValue(DefendAbilities ability, BattleSides) const {
    return GetAbilitySumValue(ability, FirstOf(GetAttackPets(), MaxEquipPetSlot), nullptr);
}
// Here the caller chooses the mode, while the list forms fix it to true for pets and false for
// buffs.
bool GameDataCache::HasAbility(AttackAbilities ability, BattleSides, bool staticMode) const {
    for (const auto& pet : FirstOf(GetAttackPets(), MaxEquipPetSlot))
        if (pet->HasPetAbility(ability, staticMode)) return true;
    return false;
}
bool GameDataCache::HasAbility(DefendAbilities ability, BattleSides, bool staticMode) const {
    for (const auto& pet : FirstOf(GetAttackPets(), MaxEquipPetSlot))
        if (pet->HasPetAbility(ability, staticMode)) return true;
    return false;
}
float GameDataCache::GetScoreRate(BattleSides) const { return GetScoreRate(GetAttackPets()); }
float GameDataCache::GetScoreRate(BattleSides, int32_t petCount) const {
    // A negative count is raised to 0 before the cast. Cast directly it would become a huge
    // unsigned number and keep every pet, instead of giving the plain rate of 1.0.
    return GetScoreRate(FirstOf(GetAttackPets(), static_cast<std::size_t>(std::max(petCount, 0))));
}
float GameDataCache::GetAbilityGoldRate(BattleSides side) const {
    return GetAbilityRateValue(AttackAbilities::AddGoldRate, side);
}

// A positive stored score is used as it is. Otherwise the score is worked out from the base and
// the current pets: a base of 1000 with a rate of 1.25 gives 1250. That result follows the
// selected deck and can change with it. The product is a float, so large bases may lose their last
// digits.
int32_t GameDataCache::GetDefendScore(const std::shared_ptr<PlayerHighScoreData>& highScore) const {
    if (!highScore) return 0;
    if (highScore->Score > 0) return highScore->Score;
    const float base = static_cast<float>(highScore->ScoreBase);
    const float rate = GetScoreRate(BattleSides::Defend);
    return Truncate(base * rate);
}

// Each pair counts for the smaller of its times and the pet's strengthen value, and the largest of
// these wins; they are not added up. With 3 times at strengthen 5 and 4 times at strengthen 2, the
// pairs give 3 and 2, and the result is 3. Pets the player does not have are skipped, and the
// result does not go below 0.
int32_t GameDataCache::CalPetStrengthenDefendTimes(const std::vector<std::pair<Tessil::String, int32_t>>& pairs) const {
    int32_t result = 0;
    for (const auto& [key, times] : pairs) {
        auto pet = GetPetItem(key);
        if (!pet) continue;
        result = std::max(result, std::min(times, pet->Strengthen));
    }
    return result;
}

}  // namespace Varnik::Model
