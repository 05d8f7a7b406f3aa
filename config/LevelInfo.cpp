/*
 * Answers a level's questions about its pieces, mainly by weighted random draws from its spawn
 * lists. A spawn type selects both a list and a cached weight sum, a draw picks an entry, and the
 * entry's key is then looked up in the global piece table, which must be filled by that time. Keys
 * are resolved at each call, so a key without a record shows up as none here and not as an error.
 * Random results come from the caller's generator, so the number of draws made is part of the
 * behaviour.
 */
#include "config/LevelInfo.h"

#include <limits>
#include <string>

#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Infos {

namespace {

std::shared_ptr<PieceInfo> FindPiece(const Tessil::String& key) { return PieceInfoManager::Global().GetInfo(key, false); }

// Weights come from data: their sums wrap as 32-bit integers instead of
// overflowing.
int32_t WrappingAdd(int32_t a, int32_t b) noexcept {
    // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrappingSub(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

std::shared_ptr<PieceInfo> PieceSetup::Piece_Object() const { return FindPiece(Piece); }

std::shared_ptr<Tessil::Object> PieceSetup::CreatePieceShape() const {
    return PieceInfoManager::Global().CreatePieceShape(Piece);
}

std::shared_ptr<PieceInfo> PieceUpgradeInfo::Piece_Object() const { return FindPiece(Piece); }

const std::vector<std::shared_ptr<PieceSetup>>* LevelInfo::GetSpawnList(SpawnLibraryType type) const {
    switch (type) {
        case SpawnLibraryType::Default: return &Pieces;
        case SpawnLibraryType::A: return &PiecesA;
        case SpawnLibraryType::B: return &PiecesB;
        case SpawnLibraryType::C: return &PiecesC;
        case SpawnLibraryType::D: return &PiecesD;
        default: return nullptr;
    }
}

// Must cover the same types as GetSpawnList, since a draw needs both the list and its sum. The sum
// stays writable although the level is const.
LevelInfo::RateInfo* LevelInfo::RateInfoOf(SpawnLibraryType type) const {
    switch (type) {
        case SpawnLibraryType::Default: return &_ratePieces;
        case SpawnLibraryType::A: return &_ratePiecesA;
        case SpawnLibraryType::B: return &_ratePiecesB;
        case SpawnLibraryType::C: return &_ratePiecesC;
        case SpawnLibraryType::D: return &_ratePiecesD;
        default: return nullptr;
    }
}

// Before the first draw of this type the sum is not yet computed; Computed tells the two states
// apart.
const LevelInfo::RateInfo* LevelInfo::GetRateInfo(SpawnLibraryType type) const { return RateInfoOf(type); }

std::shared_ptr<PieceInfo> LevelInfo::GetRandomPieceInfo(SpawnLibraryType type,
                                                         Tessil::Helpers::SeededRandom& rnd) const {
    const auto* list = GetSpawnList(type);
    RateInfo* rates = RateInfoOf(type);
    if (!list || !rates) return nullptr;

    // An empty slot (a child "e", or a child that is no element) is no entry:
    // it has no weight and costs no step.
    const PieceSetup* last = nullptr;
    for (const auto& entry : *list)
        if (entry) last = entry.get();
    if (!last) return nullptr;

    // The sum is taken once, at the first draw, so later changes to the list or its weights would
    // not be noticed.
    if (!rates->Computed) {
        rates->Computed = true;
        for (const auto& entry : *list)
            if (entry) rates->RateAll = WrappingAdd(rates->RateAll, entry->Rate);
    }

    // Each entry gets its own draw against the weight still left. With weights 50, 30 and 20, a
    // first draw of 60 from 100 passes the first entry; the next draw is from 50, and 10 takes the
    // second. One call can thus use several random numbers, and a single draw instead would shift
    // every later result of the same seed.
    int32_t remaining = rates->RateAll;
    for (const auto& entry : *list) {
        if (!entry) continue;
        const int32_t x = rnd.Range(0, remaining);
        if (x < entry->Rate) return entry->Piece_Object();
        remaining = WrappingSub(remaining, entry->Rate);
    }
    // Reached when no draw fell below its entry's weight.
    return last->Piece_Object();
}

std::shared_ptr<PieceInfo> LevelInfo::GetRandomPieceInfo(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd,
                                                         bool mustFood, const Tessil::String& except,
                                                         int32_t retryCount) const {
    for (int32_t attempt = 0; attempt < retryCount; ++attempt) {
        auto info = GetRandomPieceInfo(type, rnd);
        // None ends the attempts early, be it an empty list or a drawn key without a record.
        if (!info) return nullptr;
        const bool keyPasses = except.IsNull() || !(info->Key == except);
        if (mustFood) {
            if (info->IsFood && keyPasses) return info;
        } else if (keyPasses) {
            return info;
        }
    }
    return nullptr;
}

Tessil::String LevelInfo::GetRandomPieceTypeId(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd) const {
    auto info = GetRandomPieceInfo(type, rnd);
    return info ? info->Key : Tessil::String();
}

Tessil::String LevelInfo::GetRandomPieceTypeId(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd,
                                               bool mustFood, const Tessil::String& except,
                                               int32_t retryCount) const {
    auto info = GetRandomPieceInfo(type, rnd, mustFood, except, retryCount);
    return info ? info->Key : Tessil::String();
}

PieceWrapType LevelInfo::GetRandomPieceWrapType(Tessil::Helpers::SeededRandom& rnd) const {
    // Returns before drawing, so a level without a wrap type leaves the random sequence untouched.
    if (WrapType == PieceWrapType::None) return PieceWrapType::None;
    const int32_t x = rnd.Range(0, 100);
    return x < WrapRate ? WrapType : PieceWrapType::None;
}

std::shared_ptr<PieceInfo> LevelInfo::GetPieceInfo(SpawnLibraryType type, int32_t index) const {
    const auto* list = GetSpawnList(type);
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
    const auto& entry = (*list)[static_cast<std::size_t>(index)];
    return entry ? entry->Piece_Object() : nullptr;
}

// Empty slots and unknown keys stay in the result as none, so position i matches GetPieceInfo with
// index i.
std::vector<std::shared_ptr<PieceInfo>> LevelInfo::GetPieceInfos(SpawnLibraryType type) const {
    std::vector<std::shared_ptr<PieceInfo>> result;
    const auto* list = GetSpawnList(type);
    if (!list) return result;
    result.reserve(list->size());
    for (const auto& entry : *list) result.push_back(entry ? entry->Piece_Object() : nullptr);
    return result;
}

// The index is zero-based while the fields count from 1: index 2 gives Row3. The None for other
// indexes has the value 1, not 0.
RowLogicTypes LevelInfo::GetRowLogic(int32_t index) const {
    switch (index) {
        case 0: return Row1;
        case 1: return Row2;
        case 2: return Row3;
        case 3: return Row4;
        case 4: return Row5;
        case 5: return Row6;
        case 6: return Row7;
        case 7: return Row8;
        default: return RowLogicTypes::None;
    }
}

int32_t LevelInfo::GetChallengeLevelVersion() const {
    auto challenge = Model::ModelData::Get<Model::LevelChallengeInfo>(Key);
    // A result of 0 can mean no challenge record or a stored version of 0.
    return challenge ? challenge->Version : 0;
}

std::shared_ptr<PieceInfo> LevelInfo::LimitedPiece_Object() const { return FindPiece(LimitedPiece); }

int32_t LevelSeriesInfo::Levels_Count() const noexcept {
    constexpr auto max = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(Levels.size() < max ? Levels.size() : max);
}

std::shared_ptr<LevelInfo> LevelSeriesInfo::GetLevels_Object(int32_t index) const {
    // A bad index throws, whereas a valid index whose key has no level record gives none.
    if (index < 0 || index >= Levels_Count()) throw Tessil::IndexOutOfRangeException(std::to_string(index));
    return LevelInfoManager::Global().GetInfo(Levels[static_cast<std::size_t>(index)], false);
}

}  // namespace Varnik::Infos
