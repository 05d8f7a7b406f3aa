/*
 * Builds and queries the catalogue of enabled pets, and works out one pet's stats from its upgrade
 * tables, stick and abilities. CreateCache reads the stored pets and fills one shared catalogue of
 * keys; the level, rank, food and chest lookups only read that catalogue, so they find no pets
 * until it has run and miss later changes to the definitions. Rank lookups also need the battle
 * configuration. The getters of a single pet resolve its keys in the storage at each call, and the
 * stats of a side go through SideValue.
 */
#include "model/definitions/PetInfo.h"

#include <algorithm>
#include <unordered_set>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/UniqueMultiDictionary.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/DefinitionMath.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

using KeyLists = std::vector<std::vector<Tessil::String>>;

// The lists of one kind of unlock level: exact, cumulative, and cumulative per rarity.
struct LevelLists {
    // The outer index is the level minus 1, and the six outer vectors have the same size after
    // CacheLevels, so one index fits them all.
    KeyLists exact, all, n, r, sr, ssr;

    void Clear() {
        for (KeyLists* l : {&exact, &all, &n, &r, &sr, &ssr}) l->clear();
    }
    // Null stands for a rarity outside the four: CacheLevels then files the pet in no rarity list,
    // and Cumulative answers with the empty list.
    KeyLists* ByRare(RareValue rare) {
        switch (rare) {
            case RareValue::Normal: return &n;
            case RareValue::Rare: return &r;
            case RareValue::Epic: return &sr;
            case RareValue::Legend: return &ssr;
        }
        return nullptr;
    }
};

struct PetCatalog {
    LevelLists charLevels;
    LevelLists rankLevels;
    Tessil::Collections::UniqueMultiDictionary<PetFoodType, Tessil::String> petsByFood;
    std::unordered_set<Tessil::String> petsUnlockableInChest;
};

PetCatalog& Catalog() {
    static PetCatalog catalog;
    return catalog;
}

// The lookups return references, so "nothing found" needs an empty list that outlives the call.
const std::vector<Tessil::String>& NoKeys() {
    static const std::vector<Tessil::String> none;
    return none;
}

// Works in two passes: the first finds the highest usable unlock level to size the lists, the
// second files the keys. The member pointer selects the unlock field, so character and rank levels
// share this code. With pet A at level 1 and pet B at level 3, exact becomes [A], [], [B] and all
// becomes [A], [A], [A, B].
void CacheLevels(LevelLists& lists, const std::vector<std::shared_ptr<PetInfo>>& pets,
                 int32_t PetInfo::*unlockLevel) {
    // The resize below keeps the entries that already exist, so without this a second run would
    // add every key again.
    lists.Clear();
    int32_t count = 0;
    for (const auto& pet : pets) {
        if (!pet || !pet->GetIsEnabled()) continue;
        const int32_t u = (*pet).*unlockLevel;
        // Levels outside 1 to MaxUnlockLevel must not count here: one huge value in the data would
        // enlarge all six lists. A pet left at the default level 0 joins no level list.
        if (u >= 1 && u <= PetInfo::MaxUnlockLevel) count = std::max(count, u);
    }
    for (KeyLists* l : {&lists.exact, &lists.all, &lists.n, &lists.r, &lists.sr, &lists.ssr})
        l->resize(static_cast<std::size_t>(count));
    for (const auto& pet : pets) {
        if (!pet || !pet->GetIsEnabled()) continue;
        const int32_t u = (*pet).*unlockLevel;
        if (u < 1 || u > PetInfo::MaxUnlockLevel) continue;
        const Tessil::String key = ModelData::DataIdOf(pet);
        const auto first = static_cast<std::size_t>(u - 1);
        lists.exact[first].push_back(key);
        KeyLists* rare = lists.ByRare(pet->Rare);
        // The key goes into its own level and each later one, so a cumulative query is a single
        // index with no merging. Keys within a list follow the storage order, not the unlock
        // level.
        for (std::size_t i = first; i < static_cast<std::size_t>(count); ++i) {
            lists.all[i].push_back(key);
            if (rare) (*rare)[i].push_back(key);
        }
    }
}

// Does not clamp, unlike Cumulative: with three levels, 0 and 4 both give the empty list.
const std::vector<Tessil::String>& Exact(const KeyLists& lists, int32_t level) {
    if (level < 1 || static_cast<std::size_t>(level) > lists.size()) return NoKeys();
    return lists[static_cast<std::size_t>(level - 1)];
}

// Clamps the level to the lists: with three levels, 0 reads the first list and 9 the last, because
// a level beyond the highest unlock level has unlocked everything.
const std::vector<Tessil::String>& Cumulative(const KeyLists* lists, int32_t level) {
    if (!lists || lists->empty()) return NoKeys();
    // Must come before the cast below: -1 as a size_t would be huge and select the last list
    // instead of the first.
    if (level <= 1) return lists->front();
    if (static_cast<std::size_t>(level) >= lists->size()) return lists->back();
    return (*lists)[static_cast<std::size_t>(level - 1)];
}

const BattleConfig& RequireBattleConfig() {
    auto config = BattleConfig::Default();
    if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    return *config;
}

// The rank level of a battle rank: the band's index from 0, plus 1.
int32_t RankLevelOf(int32_t rank) { return WrapAdd(RequireBattleConfig().GetRankIndex(rank), 1); }

std::string GetText(const Tessil::String& key) {
    if (auto text = ModelData::Get<ClientTextInfo>(key)) return text->Text.str();
    return "miss-text:" + key.str();
}

}  // namespace

// Safe to repeat, since each part is cleared before it is filled, but a rebuild destroys the inner
// vectors: references returned earlier by the level and rank lookups must not be used afterwards.
// All parts are filled from the same list of pets and leave out disabled and abandoned ones.
void PetInfo::CreateCache() {
    PetCatalog& c = Catalog();
    const auto pets = ModelData::All<PetInfo>();
    CacheLevels(c.charLevels, pets, &PetInfo::UnlockCharacterLevel);
    CacheLevels(c.rankLevels, pets, &PetInfo::UnlockRankLevel);
    c.petsByFood.Clear();
    for (const auto& pet : pets)
        if (pet && pet->GetIsEnabled()) c.petsByFood.Add(pet->FavorateFood, ModelData::DataIdOf(pet));
    c.petsUnlockableInChest.clear();
    for (const auto& pet : pets)
        if (pet && pet->GetIsEnabled() && pet->UnlockInChest) c.petsUnlockableInChest.insert(ModelData::DataIdOf(pet));
}

const std::vector<Tessil::String>& PetInfo::GetPetsInCharacterLevel(int32_t charLevel) {
    return Exact(Catalog().charLevels.exact, charLevel);
}

const std::vector<Tessil::String>& PetInfo::GetPetsInRankLevel(int32_t rankLevel) {
    return Exact(Catalog().rankLevels.exact, rankLevel);
}

const std::vector<Tessil::String>& PetInfo::GetPetsByCharacterLevel(int32_t level) {
    return Cumulative(&Catalog().charLevels.all, level);
}

const std::vector<Tessil::String>& PetInfo::GetPetsByCharacterLevel(int32_t level, RareValue rare) {
    return Cumulative(Catalog().charLevels.ByRare(rare), level);
}

// Band index 2 becomes rank level 3, whose list sits at index 2. The added 1 fits the band index
// to lists that count levels from 1.
const std::vector<Tessil::String>& PetInfo::GetPetsByRank(int32_t rank) {
    return Cumulative(&Catalog().rankLevels.all, RankLevelOf(rank));
}

// The rank level is worked out before Cumulative looks at the list, so a missing battle
// configuration fails even for a rarity that has no lists.
const std::vector<Tessil::String>& PetInfo::GetPetsByRank(int32_t rank, RareValue rare) {
    return Cumulative(Catalog().rankLevels.ByRare(rare), RankLevelOf(rank));
}

// Returns a copy, which stays valid across a rebuild. Pets are filed under their own FavorateFood
// alone, so those that accept Any are found under Any and not under each food; MatchFood is the
// test that counts them in.
std::vector<Tessil::String> PetInfo::GetPetsByFavFood(PetFoodType foodType) {
    std::vector<Tessil::String> keys;
    for (const auto& k : Catalog().petsByFood[foodType]) keys.push_back(k);
    return keys;
}

bool PetInfo::ContainsFoodPet(PetFoodType foodType, const Tessil::String& pet) {
    if (pet.IsNull()) return false;
    return Catalog().petsByFood.Contains(foodType, pet);
}

bool PetInfo::IsUnlockableInChest(const Tessil::String& pet) {
    return Catalog().petsUnlockableInChest.count(pet) != 0;
}

// Asks the storage and not the catalogue, so it also works before CreateCache and sees the current
// flags.
bool PetInfo::GetPetKeyIsEnabled(const Tessil::String& pet) {
    const auto info = ModelData::Get<PetInfo>(pet);
    return info && info->GetIsEnabled();
}

// Both conditions must hold. An Epic pet with unlock level 2 needs NPC level 6, or 4 when it
// unlocks in a chest; one with unlock level 8 needs 8 either way. An unknown key gives false. The
// enabled flags play no part here, so a caller that cares must check them itself.
bool PetInfo::CanNpcUse(const Tessil::String& pet, int32_t npcCharLevel) {
    const auto info = ModelData::Get<PetInfo>(pet);
    if (!info || info->UnlockCharacterLevel > npcCharLevel) return false;
    switch (info->Rare) {
        case RareValue::Rare: return npcCharLevel >= (info->UnlockInChest ? 3 : 5);
        case RareValue::Epic: return npcCharLevel >= (info->UnlockInChest ? 4 : 6);
        case RareValue::Legend: return npcCharLevel >= (info->UnlockInChest ? 5 : 7);
        // Normal pets, and values outside the four, have no threshold beyond the unlock level.
        default: return true;
    }
}

std::string PetInfo::GetPetName(const Tessil::String& key) {
    if (auto pet = ModelData::Get<PetInfo>(key)) return GetText(ModelData::AssetKeyOf(pet));
    return GetText(key);
}

std::string PetInfo::GetPetName(const std::shared_ptr<PetInfo>& info) {
    if (!info) return GetText(Tessil::String("???"));
    return GetText(ModelData::AssetKeyOf(info));
}

// ---- One pet ----

bool PetInfo::MatchFood(PetFoodType foodType) const noexcept {
    // The test is one-sided: a pet whose food is Any matches every food, but asking for Any
    // matches only such pets.
    return foodType == FavorateFood || FavorateFood == PetFoodType::Any;
}

// Static so that it can be asked about a null pet. The key check has to stay first, because it
// throws for null before the flags are read through the pointer. A pet that is both abandoned and
// disabled is reported as abandoned.
void PetInfo::AssertIsValid(const PetInfo* pet) {
    const Tessil::String id = ModelData::DataIdOf(pet);
    if (id.IsNull()) throw Tessil::InvalidOperationException("PetInfo key is not defined");
    if (pet->Abandoned) throw Tessil::InvalidOperationException("Pet is abandoned : " + id.str());
    if (!pet->Enabled) throw Tessil::InvalidOperationException("Pet is not enabled : " + id.str());
}

std::shared_ptr<ValueLevelUpInfo> PetInfo::GetScoreRateObject() const {
    return ModelData::Get<ValueLevelUpInfo>(ScoreRate);
}
std::shared_ptr<StickInfo> PetInfo::GetPetAsStickObject() const { return ModelData::Get<StickInfo>(PetAsStick); }
std::shared_ptr<EffectActorInfo> PetInfo::GetAttackEffectActorObject() const {
    return ModelData::Get<EffectActorInfo>(AttackEffectActor);
}
std::shared_ptr<EffectActorInfo> PetInfo::GetDefendEffectActorObject() const {
    return ModelData::Get<EffectActorInfo>(DefendEffectActor);
}

std::shared_ptr<CardLevelUpInfo> PetInfo::GetCardLevelUpInfo() const {
    return RequireTazenGameConfig().GetCardLevelUpInfo(Rare);
}

int32_t PetInfo::GetLevelMax() const {
    const auto table = GetCardLevelUpInfo();
    return table ? CountOf(table->LevelUps.size()) : 0;
}

// Levels count from 1 and the curve from 0, so level 5 reads the curve at 4. If that gives 2.0 and
// StrengthenEffectRate is 1.5, a strengthened pet gets 3.0. The battle configuration is needed
// only when strengthen is true and a curve exists.
float PetInfo::GetScoreRate(int32_t level, bool strengthen) const {
    const auto curve = GetScoreRateObject();
    if (!curve) return 0.0f;
    const float rate = curve->GetValue(WrapSub(level, 1), Rare);
    return strengthen ? rate * RequireBattleConfig().StrengthenEffectRate : rate;
}

namespace {
// The first entry of the ability in that mode, or null. A pointer into the
// list: asking or reading a value takes no share of the entry (a battle's
// totals read some ninety abilities of every card).
template <class List, class Ability>
const typename List::value_type* FirstEntry(const List& list, Ability ability, bool staticMode) {
    // Null entries are skipped, and a later entry with the same ability and mode is not reached.
    // The pointer is good only while the list stays unchanged.
    for (const auto& e : list)
        if (e && e->Ability == ability && e->StaticMode == staticMode) return &e;
    return nullptr;
}
}  // namespace

// Copies the shared pointer out of the list, so the caller holds a share of the entry, unlike the
// checks and value reads below.
std::shared_ptr<AttackAbilityInfo> PetInfo::GetAbility(Varnik::Model::AttackAbilities ability, bool staticMode) const {
    const auto* entry = FirstEntry(AttackAbilities, ability, staticMode);
    return entry ? *entry : nullptr;
}
std::shared_ptr<DefendAbilityInfo> PetInfo::GetAbility(Varnik::Model::DefendAbilities ability, bool staticMode) const {
    const auto* entry = FirstEntry(DefendAbilities, ability, staticMode);
    return entry ? *entry : nullptr;
}
bool PetInfo::HasPetAbility(Varnik::Model::AttackAbilities ability, bool staticMode) const {
    return FirstEntry(AttackAbilities, ability, staticMode) != nullptr;
}
bool PetInfo::HasPetAbility(Varnik::Model::DefendAbilities ability, bool staticMode) const {
    return FirstEntry(DefendAbilities, ability, staticMode) != nullptr;
}
std::optional<float> PetInfo::GetAbilityValue(Varnik::Model::AttackAbilities ability, int32_t level,
                                              bool staticMode) const {
    const auto* entry = FirstEntry(AttackAbilities, ability, staticMode);
    // No value means the pet lacks the ability in this mode, which callers can tell apart from an
    // entry whose value is 0. The level is passed on as it is, without the minus 1 of
    // GetScoreRate.
    if (!entry) return std::nullopt;
    return (*entry)->GetValue(level, Rare);
}
std::optional<float> PetInfo::GetAbilityValue(Varnik::Model::DefendAbilities ability, int32_t level,
                                              bool staticMode) const {
    const auto* entry = FirstEntry(DefendAbilities, ability, staticMode);
    if (!entry) return std::nullopt;
    return (*entry)->GetValue(level, Rare);
}

// The pet's own buff is compared first, which saves the stick lookup. A pet without a buff holds
// None, so asking it for None answers true.
bool PetInfo::HasBuffAbility(Varnik::Model::AttackAbilities ability) const {
    if (ability == AttackBuff) return true;
    const auto stick = GetPetAsStickObject();
    return stick && stick->HasAttackAbility(ability);
}
bool PetInfo::HasBuffAbility(Varnik::Model::DefendAbilities ability) const {
    if (ability == DefendBuff) return true;
    const auto stick = GetPetAsStickObject();
    return stick && stick->HasDefendAbility(ability);
}
// The pet's own buff wins: its value comes from the upgrade tables, and a stick value for the same
// ability is not added. Attack buffs read MySide, so Upgrades plus AttackUpgrades.
std::optional<float> PetInfo::GetBuffValue(Varnik::Model::AttackAbilities ability, int32_t level) const {
    if (ability == AttackBuff) return static_cast<float>(GetSkillValue(level, PlayerSides::MySide));
    const auto stick = GetPetAsStickObject();
    if (!stick) return std::nullopt;
    return stick->GetAttackAbilityValue(ability, level, Rare);
}
// Defence buffs read DefenderSide, so Upgrades plus DefendUpgrades; otherwise the order is that of
// the attack version.
std::optional<float> PetInfo::GetBuffValue(Varnik::Model::DefendAbilities ability, int32_t level) const {
    if (ability == DefendBuff) return static_cast<float>(GetSkillValue(level, PlayerSides::DefenderSide));
    const auto stick = GetPetAsStickObject();
    if (!stick) return std::nullopt;
    return stick->GetDefendAbilityValue(ability, level, Rare);
}

// The pet keeps ownership of the table. Null can mean a table the data leaves out or an unknown
// side, so SideValue checks the side itself.
const SkillUpgradeInfo* PetInfo::SideTable(PlayerSides side) const noexcept {
    switch (side) {
        case PlayerSides::MySide: return AttackUpgrades.get();
        case PlayerSides::DefenderSide: return DefendUpgrades.get();
    }
    return nullptr;
}

// The member pointer names the stat to read, so the side getters below share one rule. With 10 in
// Upgrades and 4 in AttackUpgrades at a level, MySide gives 14; DefenderSide without a table gives
// 10.
int32_t PetInfo::SideValue(int32_t level, PlayerSides side, int32_t (SkillUpgradeInfo::*get)(int32_t) const) const {
    // Without this an unknown side would still return the common table's value.
    if (side != PlayerSides::MySide && side != PlayerSides::DefenderSide) return 0;
    // A table the data leaves out counts 0.
    const SkillUpgradeInfo* sideTable = SideTable(side);
    const int32_t common = Upgrades ? (Upgrades.get()->*get)(level) : 0;
    const int32_t own = sideTable ? (sideTable->*get)(level) : 0;
    return WrapAdd(common, own);
}

int32_t PetInfo::GetSkillEnergy(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetSkillEnergy);
}
int32_t PetInfo::GetSkillValue(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetSkillValue);
}
int32_t PetInfo::GetSkillPower(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetSkillPower);
}
int32_t PetInfo::GetBuffDuration(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetBuffDuration);
}
int32_t PetInfo::GetAttack(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetAttack);
}
int32_t PetInfo::GetGroupAttack(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetGroupAttack);
}
int32_t PetInfo::GetMultiple(int32_t level, PlayerSides side) const {
    return SideValue(level, side, &SkillUpgradeInfo::GetMultiple);
}
int32_t PetInfo::GetStickLength(int32_t level, PlayerSides side) const {
    const auto stick = GetPetAsStickObject();
    // Without a stick the result is 0 even if the upgrade tables hold stick lengths.
    if (!stick) return 0;
    // SideValue already gives 0 for an unknown side, but the stick's own length would still be
    // added to it.
    if (side != PlayerSides::MySide && side != PlayerSides::DefenderSide) return 0;
    // Table values of 2 and 1 with a stick of length 3 give 6.
    return WrapAdd(SideValue(level, side, &SkillUpgradeInfo::GetStickLength), stick->StickLength);
}

// Compares finished sums, not the side tables alone: with 5 in common, 2 for attack and 4 for
// defence it is the larger of 7 and 9, so 9.
int32_t PetInfo::GetBuffDuration(int32_t level) const {
    return std::max(GetBuffDuration(level, PlayerSides::MySide), GetBuffDuration(level, PlayerSides::DefenderSide));
}
int32_t PetInfo::GetAttack(int32_t level) const {
    return std::max(GetAttack(level, PlayerSides::MySide), GetAttack(level, PlayerSides::DefenderSide));
}
// Both sides already include the stick's own length, so taking the larger counts it once.
int32_t PetInfo::GetStickLength(int32_t level) const {
    return std::max(GetStickLength(level, PlayerSides::MySide), GetStickLength(level, PlayerSides::DefenderSide));
}
int32_t PetInfo::GetGroupAttack(int32_t level) const {
    return std::max(GetGroupAttack(level, PlayerSides::MySide), GetGroupAttack(level, PlayerSides::DefenderSide));
}
int32_t PetInfo::GetMultiple(int32_t level) const {
    return std::max(GetMultiple(level, PlayerSides::MySide), GetMultiple(level, PlayerSides::DefenderSide));
}

}  // namespace Varnik::Model
