/*
 * Takes over a player's record, repairs it in place and builds lookup tables that share the
 * record's own objects. SetData drives this through RebuildGameDataCache, whose steps depend on
 * their order: absent parts are filled before later steps dereference them, and pets are pruned
 * before the decks are handled. Main levels and battle notices are rebuilt separately, from lists
 * the caller passes in. The getters at the end read the tables or the record and repair nothing.
 */
#include "cache/GameDataCache.h"

#include <algorithm>
#include <string>

#include "framework/core/base/Clock.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezTree.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/quest/QuestInfo.h"

namespace Varnik::Model {

namespace {

// The clock's ticks folded into a seed; the sequence need not be reproducible.
int32_t ClockSeed() {
    const auto ticks = static_cast<uint64_t>(Tessil::Clock::UtcNow().Ticks());
    // The upper half is folded into the lower one before the cut to 32 bits, so both count: ticks
    // of 0x100000002 give 2 ^ 1 = 3.
    return static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

// Cuts the list to the number of values in the curve and never lengthens it: five slots against a
// curve of three leave the first three, while two slots stay two.
template <class T>
void TrimTo(std::vector<T>& list, const std::shared_ptr<ValueLevelUpInfo>& curve, const char* what) {
    if (!curve) {
        Tessil::Logs::LogWarning(std::string("GameDataCache: no ") + what + " opening curve, slots kept as sent");
        return;
    }
    // A negative count is raised to zero before the cast; as an unsigned size it would be huge and
    // nothing would be trimmed.
    const auto count = static_cast<std::size_t>(std::max(curve->GetValueCount(), 0));
    if (list.size() > count) list.resize(count);
}

}  // namespace

GameDataCache::GameDataCache()
    : _rnd(ClockSeed()),
      _dezTree(std::make_shared<Tessil::Dez::VirtualDom::DezTree>()),
      _alive(std::make_shared<GameDataCache*>(this)) {}

// The delegated constructor has finished before SetData runs, so the tree and the alive marker
// exist by then. If SetData throws on a null record, the destructor still runs.
GameDataCache::GameDataCache(std::shared_ptr<GameData> data) : GameDataCache() { SetData(std::move(data)); }

// The shared marker is set to null first, so whoever holds a copy of it can tell that the cache is
// gone, even while the listeners are being disposed.
GameDataCache::~GameDataCache() {
    *_alive = nullptr;
    DisposeKeyListeners();
}

void GameDataCache::SetData(std::shared_ptr<GameData> data) {
    // Thrown before anything is replaced, so a null argument leaves the previous record and its
    // tables in place.
    if (!data) throw Tessil::ArgumentNullException();
    _data = std::move(data);
    RebuildGameDataCache();
    if (_dezTree) InitializeDez();
    // Comes last, when the tables are rebuilt and the tree is initialised for the new record.
    OnDataSet();
}

// Gives each absent sub-record a default. FixProfession dereferences CharacterAbility without a
// check, so this has to run before it.
void GameDataCache::FillAbsentParts() {
    auto& d = *_data;
    if (!d.CharacterAbility) {
        d.CharacterAbility = std::make_shared<CharacterAbilityInfo>();
        d.CharacterAbility->Enabled = false;
        auto config = TazenGameConfig::Default();
        d.CharacterAbility->BaseStick = config ? config->Lv0BranchStick : Tessil::String();
    }
    // The lists of the record are never absent here; only its records can be.
    if (!d.ProtectionCat) {
        d.ProtectionCat = std::make_shared<ProtectionCatState>();
        d.ProtectionCat->ProtectionLevel = 1;
        // A finish time of now means that a new cat starts with no cooldown left to wait for.
        d.ProtectionCat->CoolDownFinishTime = Tessil::Clock::UtcNow();
    }
    if (!d.Stats) d.Stats = std::make_shared<PlayerBriefInfo>();
    if (!d.ShipPosition) d.ShipPosition = std::make_shared<Varnik::QuestModel::ShipPositionItem>();
}

void GameDataCache::FixHotpot() {
    // Without a config both curves are null, so TrimTo warns for each list and leaves it whole.
    auto config = TazenGameConfig::Default();
    TrimTo(_data->HotpotSlots, config ? config->GetHotpotSlotOpenLevelsObject() : nullptr, "hotpot-slot");
    TrimTo(_data->CookingSlots, config ? config->GetCookingSlotOpenLevelsObject() : nullptr, "cooking-slot");
}

void GameDataCache::UpdatePetVersions() {
    for (const auto& pet : _data->Pets) {
        if (!pet) continue;
        // When two pets share a key, the later one takes the index entry.
        if (!pet->Pet.IsNull()) _pets[pet->Pet] = pet;
        auto info = pet->GetPetObject();
        // The version is taken from the definition whatever the record held; a pet without a
        // definition gets 0.
        pet->Version = info ? info->Version : 0;
    }
}

// Indexes the quests that have a definition and drops the others from the record. The dropped ones
// are gathered first and erased after the loop, because erasing inside it would invalidate the
// iteration. Null entries are gathered too and go the same way.
void GameDataCache::IndexQuests() {
    std::vector<std::shared_ptr<PlayerQuest>> removed;
    for (const auto& quest : _data->Quests) {
        auto info = quest ? quest->GetQuestObject() : nullptr;
        if (!info) {
            removed.push_back(quest);
            continue;
        }
        _quests[quest->Quest] = quest;
        if (!info->OwnerSite.IsNullOrEmpty()) _questsBySite.Add(info->OwnerSite, quest);
        OnQuestAdded(quest, true);
    }
    if (removed.empty()) return;
    auto& quests = _data->Quests;
    quests.erase(std::remove_if(quests.begin(), quests.end(),
                                [&](const std::shared_ptr<PlayerQuest>& q) {
                                    return std::find(removed.begin(), removed.end(), q) != removed.end();
                                }),
                 quests.end());
}

void GameDataCache::FixCards() {
    auto& pets = _data->Pets;
    // Walks from the back, so an erase shifts only entries that were already checked.
    for (std::size_t i = pets.size(); i-- > 0;) {
        if (!pets[i] || !pets[i]->GetIsEnabled()) pets.erase(pets.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Brings the decks to the configured number, then corrects each deck's profession and has the
// later decks filled with the first one as source.
void GameDataCache::FixCardDecks() {
    auto& d = *_data;
    auto& decks = d.CardDecks;
    auto newDeck = [](const std::vector<Tessil::String>& cards) {
        auto deck = std::make_shared<PlayerCardDeck>();
        deck->Cards = cards;
        return deck;
    };
    // A null entry cannot be repaired in place: it becomes an empty deck.
    for (auto& deck : decks)
        if (!deck) deck = std::make_shared<PlayerCardDeck>();
    if (decks.empty()) decks.push_back(newDeck(d.EquipedPets));
    // Also runs right after the line above has added the first deck, so an empty list gets both
    // older card lists. With a configured count of 1 the second deck is removed again below.
    if (decks.size() == 1) decks.push_back(newDeck(d.EquipedPetsB));

    auto player = PlayerConfig::Default();
    // A missing config counts as 0 and is raised to 1 below, because decks.front() needs at least
    // one deck.
    int32_t n = player ? player->MaxCardCeckCount : 0;
    if (n < 1) {
        Tessil::Logs::LogWarning("GameDataCache: MaxCardCeckCount " + std::to_string(n) + " is below 1, one deck kept");
        n = 1;
    }
    while (static_cast<int32_t>(decks.size()) < n) decks.push_back(std::make_shared<PlayerCardDeck>());
    while (static_cast<int32_t>(decks.size()) > n) decks.pop_back();

    for (auto& deck : decks) deck->EnsurePetSize(MaxEquipPetSlot);

    const auto& first = decks.front()->Cards;
    // Counts the first deck's non-null cards; the other decks are given this number as their fill
    // target.
    const auto filled = static_cast<int32_t>(
        std::count_if(first.begin(), first.end(), [](const Tessil::String& c) { return !c.IsNull(); }));

    static const std::vector<CardProfession> none;
    const auto& allowed = player ? player->CardDeckProfessions : none;
    const auto& unlocked = d.CharacterAbility ? d.CharacterAbility->Professions : none;
    auto holds = [](const std::vector<CardProfession>& list, CardProfession p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    for (std::size_t i = 0; i < decks.size(); ++i) {
        auto& deck = *decks[i];
        // Copied before any change, so both tests look at the profession as sent. Failing either
        // one makes the deck Neutral, and without a config nothing is allowed.
        const auto p = deck.Profession;
        if (!holds(allowed, p)) deck.Profession = CardProfession::Neutral;
        if (!holds(unlocked, p)) deck.Profession = CardProfession::Neutral;
        if (i > 0) deck.CheckFillCard(filled, decks.front()->Cards);
    }
}

void GameDataCache::FixDailyTask() {
    // The collection holds slots by identity, so those of a previous record would go on being
    // advanced if it were not cleared.
    _dailyTaskCollection.Clear();
    auto& slots = _data->DailyTaskSlots;
    for (const auto& slot : slots) _dailyTaskCollection.AddDailyTask(slot);
    const auto copy = slots;
    slots.clear();
    std::unordered_set<Tessil::String> seen;
    for (const auto& slot : copy) {
        if (!slot || slot->DailyTask.IsNullOrEmpty()) continue;
        // The first slot of each task stays and the order is kept: tasks A, B, A become A, B.
        if (!seen.insert(slot->DailyTask).second) continue;
        slots.push_back(slot);
    }
}

// Adds the abilities that the player's professions grant, skipping those already held, so running
// it again adds nothing. Neutral and Cooking grant none here.
void GameDataCache::FixProfession() {
    auto& ability = *_data->CharacterAbility;
    const auto professions = ability.Professions;
    for (auto profession : professions) {
        if (profession == CardProfession::Neutral || profession == CardProfession::Cooking) continue;
        for (auto granted : CharacterAbilityInfo::GetProfessionAbilities(profession)) {
            if (std::find(ability.Abilities.begin(), ability.Abilities.end(), granted) == ability.Abilities.end())
                ability.Abilities.push_back(granted);
        }
    }
}

void GameDataCache::RebuildGameDataCache() {
    if (!_data) return;
    FillAbsentParts();
    FixHotpot();
    _pets.clear();
    _quests.clear();
    _questsBySite.Clear();
    UpdatePetVersions();
    // Refilled from scratch: a re-login must not find the previous record's items.
    _storyRewards.clear();
    _customDatas.clear();
    _disabledClientGlobalTriggers.clear();
    for (const auto& reward : _data->StoryRewards)
        if (reward && !reward->Reward.IsNull()) _storyRewards[reward->Reward] = reward;
    for (const auto& item : _data->CustomDatas)
        if (item && !item->Key.IsNull()) _customDatas[item->Key] = item;
    for (const auto& key : _data->DisabledClientGlobalTriggers)
        if (!key.IsNull()) _disabledClientGlobalTriggers.insert(key);
    IndexQuests();
    FixCards();
    // The pet index holds exactly the pets that are left.
    for (auto it = _pets.begin(); it != _pets.end();) {
        // Compared by identity: pets were indexed before FixCards pruned the list, so entries for
        // removed pets are still present at this point.
        if (std::find(_data->Pets.begin(), _data->Pets.end(), it->second) == _data->Pets.end())
            it = _pets.erase(it);
        else
            ++it;
    }
    // By now the pet list holds only enabled pets, and this call leaves at least one deck for the
    // automatic steps that follow.
    FixCardDecks();
    AutoOpenPetSlots(BattleSides::Attack);
    AutoOpenPetSlots(BattleSides::Defend);
    AutoEquipPets(CardDeckTypes::AttackA);
    AutoEquipPets(CardDeckTypes::AttackB);
    FixDailyTask();
    FixProfession();
}

void GameDataCache::RebuildLevelCache(const std::vector<std::shared_ptr<PlayerLevelItem>>* data) {
    // Null means no new data and keeps the old levels, whereas an empty list clears them.
    if (!data) return;
    _mainLevels.clear();
    _mainLevelList.clear();
    for (const auto& level : *data) {
        if (!level || level->Level.IsNull()) continue;
        // The first entry of a repeated level wins, and the list grows only with the map, so both
        // hold the same levels while the list keeps their order.
        if (_mainLevels.emplace(level->Level, level).second) _mainLevelList.push_back(level);
    }
}

void GameDataCache::RebuildBattleNotifyItems(const std::vector<std::shared_ptr<BattleNotifyItem>>* items) {
    if (!items) return;
    _battleNotifyItemList = *items;
}

int32_t GameDataCache::GetRankLevel() const {
    if (!_data) throw Tessil::NullReferenceException("data is null");
    auto config = BattleConfig::Default();
    if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    // The index counts from zero and the level from one: index 0 is level 1.
    return config->GetRankIndex(_data->BattleRank) + 1;
}

std::shared_ptr<GameDataCache::PlayerQuest> GameDataCache::GetQuest(const Tessil::String& key) const {
    auto it = _quests.find(key);
    return it == _quests.end() ? nullptr : it->second;
}

// Returns a new list holding the same quest objects, so changing the list leaves the index alone.
// A null or unknown site gives an empty one.
std::vector<std::shared_ptr<GameDataCache::PlayerQuest>> GameDataCache::GetQuestsBySite(const Tessil::String& site) const {
    std::vector<std::shared_ptr<PlayerQuest>> quests;
    if (site.IsNull() || !_questsBySite.ContainsKey(site)) return quests;
    for (const auto& q : _questsBySite[site]) quests.push_back(q);
    return quests;
}

}  // namespace Varnik::Model
