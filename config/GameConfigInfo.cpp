/*
 * Answers questions about the rules record: which record is in force, which piece, group or level
 * a key setting names, and what a few rule formulas yield. Key look-ups go through the global
 * tables at each call and store no result here. Only the default record is held, in one
 * process-wide slot that Default fills and ForgetDefault empties. The formulas change nothing and
 * work from their arguments and the record's own settings.
 */
#include "config/GameConfigInfo.h"

#include <limits>
#include <string>

#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Infos {

namespace {

// Returned by reference so that filling and forgetting act on the same slot; as a function-local
// static it is built on first use, whatever the start-up order.
std::shared_ptr<GameConfigInfo>& DefaultCache() {
    static std::shared_ptr<GameConfigInfo> cache;
    return cache;
}

int32_t CountOf(const std::vector<Tessil::String>& list) noexcept { return Model::CountOf(list.size()); }

const Tessil::String& EntryAt(const std::vector<Tessil::String>& list, int32_t index) {
    if (index < 0 || index >= CountOf(list)) throw Tessil::IndexOutOfRangeException(std::to_string(index));
    return list[static_cast<std::size_t>(index)];
}

std::shared_ptr<PieceGroup> FindGroup(const Tessil::String& key) { return PieceGroupManager::Global().GetInfo(key, false); }

Tessil::String GroupKey(const Tessil::String& group, int32_t stack) {
    auto found = FindGroup(group);
    return found ? found->GetPieceKeyMinMax(stack) : Tessil::String();
}

Tessil::String GroupPrimaryKey(const Tessil::String& group) {
    auto found = FindGroup(group);
    return found ? found->PrimaryKey() : Tessil::String();
}

// Compares keys, not pointers, so two distinct records with one key count as the same level. The
// null tests also keep two unresolved entries from matching each other.
bool SameLevel(const std::shared_ptr<LevelInfo>& a, const std::shared_ptr<LevelInfo>& b) {
    return a && b && a->Key == b->Key;
}

// Multiplies as unsigned because signed overflow is undefined in C++, while unsigned arithmetic
// wraps modulo 2^32.
uint32_t WrappingProduct(int32_t weight, int32_t count) noexcept {
    return static_cast<uint32_t>(weight) * static_cast<uint32_t>(count);
}

}  // namespace

std::shared_ptr<GameConfigInfo> GameConfigInfo::Default() {
    auto& cache = DefaultCache();
    // The caller receives shared ownership, so a record still in use survives ForgetDefault.
    if (!cache) cache = GameConfigInfoManager::Global().GetInfo("default", false);
    return cache;
}

void GameConfigInfo::ForgetDefault() noexcept { DefaultCache().reset(); }

void GameConfigInfo::ResetDefaultForTests() { ForgetDefault(); }

// One definition per listed setting: LeafPiece yields LeafPiece_Object, which looks up the key
// stored in LeafPiece.
#define VARNIK_DEFINE_PIECE_KEY_OBJECT(N)                                   \
    std::shared_ptr<PieceInfo> GameConfigInfo::N##_Object() const {         \
        return PieceInfoManager::Global().GetInfo(N, false);                \
    }
VARNIK_GAME_CONFIG_PIECE_KEYS(VARNIK_DEFINE_PIECE_KEY_OBJECT)
#undef VARNIK_DEFINE_PIECE_KEY_OBJECT

#define VARNIK_DEFINE_GROUP_KEY_OBJECT(N) \
    std::shared_ptr<PieceGroup> GameConfigInfo::N##_Object() const { return FindGroup(N); }
VARNIK_GAME_CONFIG_GROUP_KEYS(VARNIK_DEFINE_GROUP_KEY_OBJECT)
#undef VARNIK_DEFINE_GROUP_KEY_OBJECT

std::shared_ptr<LevelInfo> GameConfigInfo::TestLevel_Object() const {
    return LevelInfoManager::Global().GetInfo(TestLevel, false);
}

Tessil::String GameConfigInfo::GetStoneKey(int32_t stack) const { return GroupKey(StonePieces, stack); }
Tessil::String GameConfigInfo::GetLockKey(int32_t stack) const { return GroupKey(LockPieces, stack); }
Tessil::String GameConfigInfo::GetGarbageKey(int32_t stack) const { return GroupKey(GarbagePieces, stack); }
Tessil::String GameConfigInfo::GetIceKey(int32_t stack) const { return GroupKey(IcePieces, stack); }
Tessil::String GameConfigInfo::PrimaryStoneKey() const { return GroupPrimaryKey(StonePieces); }
Tessil::String GameConfigInfo::PrimaryLockKey() const { return GroupPrimaryKey(LockPieces); }
Tessil::String GameConfigInfo::PrimaryGarbageKey() const { return GroupPrimaryKey(GarbagePieces); }

int32_t GameConfigInfo::FavorateFoods_Count() const noexcept { return CountOf(FavorateFoods); }

std::shared_ptr<PieceInfo> GameConfigInfo::GetFavorateFoods_Object(int32_t index) const {
    return PieceInfoManager::Global().GetInfo(EntryAt(FavorateFoods, index), false);
}

int32_t GameConfigInfo::AllLevels_Count() const noexcept { return CountOf(AllLevels); }

std::shared_ptr<LevelInfo> GameConfigInfo::GetAllLevels_Object(int32_t index) const {
    return LevelInfoManager::Global().GetInfo(EntryAt(AllLevels, index), false);
}

int32_t GameConfigInfo::MainLevels_Count() const noexcept { return CountOf(MainLevels); }

std::shared_ptr<LevelInfo> GameConfigInfo::GetMainLevels_Object(int32_t index) const {
    return LevelInfoManager::Global().GetInfo(EntryAt(MainLevels, index), false);
}

// Resolves both entries and returns the first match, so a repeated level gives its lowest
// position. The index is checked only inside the loop: with an empty MainLevels the answer is -1
// for any index, otherwise one outside AllLevels throws.
int32_t GameConfigInfo::MainLevelIndex(int32_t index) const {
    for (int32_t i = 0; i < MainLevels_Count(); ++i)
        if (SameLevel(GetMainLevels_Object(i), GetAllLevels_Object(index))) return i;
    return -1;
}

// The reverse mapping, by the same scan. If AllLevels names levels A, B, C and MainLevels names C,
// A, then entry 0 here gives 2, while MainLevelIndex(0) gives 1.
int32_t GameConfigInfo::MainToAllLevel(int32_t index) const {
    for (int32_t i = 0; i < AllLevels_Count(); ++i)
        if (SameLevel(GetAllLevels_Object(i), GetMainLevels_Object(index))) return i;
    return -1;
}

bool GameConfigInfo::IsMainLevel(int32_t index) const { return MainLevelIndex(index) >= 0; }

int32_t GameConfigInfo::GetEnergyAdd(Model::RareValue rare) const {
    switch (rare) {
        case Model::RareValue::Rare: return PetDefeatedAddEnergy_Rare;
        case Model::RareValue::Epic: return PetDefeatedAddEnergy_Epic;
        case Model::RareValue::Legend: return PetDefeatedAddEnergy_Legend;
        default: return PetDefeatedAddEnergy_Normal;
    }
}

std::shared_ptr<AbilityLevelUpInfo> GameConfigInfo::FindAbilityLevelUp(AbilityTypes type) const {
    // Empty slots in the list are skipped before their type is read.
    for (const auto& table : AbilityLevelUp)
        if (table && table->AbilityType == type) return table;
    return nullptr;
}

int32_t GameConfigInfo::GetInitialStepShield(int32_t totalSteps) const {
    // With the default multiplier 0.3, 25 steps give about 7.5 and so a shield of 7.
    const float shield = InitialStepShieldMultiplier * static_cast<float>(totalSteps);
    return Model::TruncateToInt32(shield);
}

// With a cap of 50, holding 40 and gaining 20 gives 50 when adding (60 capped) and 40 otherwise.
// The lower clamp only keeps the narrowing cast in range; a negative result is not raised to zero.
int32_t GameConfigInfo::GetShieldAfterGain(int32_t shield, int32_t value, bool add) const {
    // In 64 bits, so that no sum of data wraps past the cap.
    int64_t result = (add || BuffShieldAccumulate) ? int64_t{shield} + value : (shield > value ? shield : value);
    if (result > MaxShield) result = MaxShield;
    if (result < std::numeric_limits<int32_t>::min()) result = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(result);
}

// A counter of 0 gives 1 unless the cap is lower. With weight 0.5 and cap 10, counter 4 gives 3
// and counter 20 gives 10 instead of 11.
float GameConfigInfo::GetCappedComboFactor(float rule, int32_t counter) const {
    float factor = rule * static_cast<float>(counter);
    factor = factor + 1.0f;
    return factor < ComboTimesMax ? factor : ComboTimesMax;
}

int32_t GameConfigInfo::GetRoundRank(int32_t combo, int32_t lineDishMade, int32_t lineDishBlast, int32_t rainbowMade,
                                     int32_t rainbowBlast) const {
    uint32_t sum = WrappingProduct(AroundCombo, combo);
    sum += WrappingProduct(AroundDishNum, lineDishMade);
    sum += WrappingProduct(AroundDishPop, lineDishBlast);
    sum += WrappingProduct(AroundRainbowNum, rainbowMade);
    sum += WrappingProduct(AroundRainbowPop, rainbowBlast);
    // Back to signed before ranking, so that a negative total compares below the thresholds
    // instead of as a huge number.
    const auto total = static_cast<int32_t>(sum);
    // Thresholds are inclusive and tested in ascending order: with 10, 20 and 30, a total of 20
    // ranks 1 and 31 ranks 3. With all three at their default 0, any positive total ranks 3.
    if (total <= RankingOne) return 0;
    if (total <= RankingTwo) return 1;
    if (total <= RankingThree) return 2;
    return 3;
}

}  // namespace Varnik::Infos
