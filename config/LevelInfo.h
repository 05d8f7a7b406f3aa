#pragma once
// The static definition of one board set-up: background, music and map icon,
// the five weighted spawn lists, the wrap of new pieces, a limited piece, the
// stack raises made at set-up, the win condition, the cell codes of the five
// layers, refill and direction options, the logic of each row and a few reward
// and star values. Every board plays one of these.
//
// A replay recreates its board only if every draw below uses the same
// generator steps in the same order, so the step counts are part of the
// contract: each entry examined by a weighted draw costs exactly one step.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/InfoEnums.h"
#include "config/LevelWinCondition.h"
#include "config/XmlRecord.h"
#include "framework/core/helpers/SeededRandom.h"

namespace Varnik::Infos {

class PieceInfo;

// One entry of a spawn list: a piece type and its weight in the draw.
#define VARNIK_INFO_FIELDS_PieceSetup(F) \
    F(Tessil::String, Piece, "")         \
    F(int32_t, Rate, 100)

class PieceSetup : public Tessil::Object {
    VARNIK_XML_RECORD(PieceSetup, Tessil::Object, VARNIK_INFO_FIELDS_PieceSetup)

    // The type that `Piece` names, none for an empty or unknown key.
    std::shared_ptr<PieceInfo> Piece_Object() const;
    // A new view of that type; none when the key is not in the piece table.
    std::shared_ptr<Tessil::Object> CreatePieceShape() const;
};

// A stack raise at board set-up: pieces of `Piece` are raised toward `Count`.
#define VARNIK_INFO_FIELDS_PieceUpgradeInfo(F) \
    F(Tessil::String, Piece, "")               \
    F(int32_t, Count, 0)

class PieceUpgradeInfo : public Tessil::Object {
    VARNIK_XML_RECORD(PieceUpgradeInfo, Tessil::Object, VARNIK_INFO_FIELDS_PieceUpgradeInfo)

    std::shared_ptr<PieceInfo> Piece_Object() const;
};

// The configured fields, in the order of reading, writing and cloning.
#define VARNIK_INFO_FIELDS_LevelInfo(F)                                      \
    F(Tessil::String, Key, "")                                               \
    F(Tessil::String, Remark, "")                                            \
    F(int32_t, SceneId, 0)                                                   \
    F(SceneColorMode, SceneColorStyle, SceneColorMode::Normal)               \
    F(int32_t, BgmId, 0)                                                     \
    F(LevelIconType, Icon, LevelIconType::Normal)                            \
    F(std::vector<std::shared_ptr<PieceSetup>>, Pieces)                    \
    F(std::vector<std::shared_ptr<PieceSetup>>, PiecesA)                   \
    F(std::vector<std::shared_ptr<PieceSetup>>, PiecesB)                   \
    F(std::vector<std::shared_ptr<PieceSetup>>, PiecesC)                   \
    F(std::vector<std::shared_ptr<PieceSetup>>, PiecesD)                   \
    F(PieceWrapType, WrapType, PieceWrapType::None)                          \
    F(int32_t, WrapRate, 0)                                                  \
    F(Tessil::String, LimitedPiece, "")                                      \
    F(int32_t, LimitedPieceCount, 0)                                         \
    F(int32_t, LimitedPieceStepSpan, 0)                                      \
    F(SpawnLibraryType, LimitedPieceSpawn, SpawnLibraryType::None)           \
    F(std::vector<std::shared_ptr<PieceUpgradeInfo>>, PieceUpgrades)       \
    F(int32_t, UserStepLimit, 10)                                            \
    F(Tessil::Polymorphic<std::shared_ptr<LevelWinCondition>>, WinCondition)                    \
    F(Tessil::String, LayerMain, "")                                         \
    F(Tessil::String, LayerDown, "")                                         \
    F(Tessil::String, LayerUP, "")                                           \
    F(Tessil::String, LayerDirection, "")                                    \
    F(Tessil::String, LayerArea, "")                                         \
    F(BoardFillOption, FillOption, BoardFillOption::SlideDown)               \
    F(bool, AutoFillOnTop, true)                                             \
    F(bool, DoDirection, false)                                              \
    F(bool, DisableAutoStick, false)                                         \
    F(RotationModes, BoardRotationMode, RotationModes::None)                 \
    F(RowLogicTypes, Row1, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row2, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row3, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row4, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row5, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row6, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row7, RowLogicTypes::None)                              \
    F(RowLogicTypes, Row8, RowLogicTypes::None)                              \
    F(int32_t, WinSilverAdd, 0)                                              \
    F(int32_t, WinGoldAdd, 0)                                                \
    F(int32_t, WinVitalityAdd, 0)                                            \
    F(int32_t, WinStarOne, 0)                                                \
    F(int32_t, WinStarTwo, 0)                                                \
    F(int32_t, WinStarThree, 0)

class LevelInfo : public Tessil::Object {
    VARNIK_XML_RECORD(LevelInfo, Tessil::Object, VARNIK_INFO_FIELDS_LevelInfo)

    // The summed weight of one spawn list, computed at its first draw and kept
    // for the life of the record (a clone starts with new, empty caches).
    class RateInfo {
    public:
        bool Computed = false;
        int32_t RateAll = 0;
    };

    // ---- Draws from a spawn list, all from the caller's seeded generator.
    // The weighted draw: none without a step when `type` names no list or the
    // list is empty; otherwise one step per entry examined, the last entry
    // when none was taken. An entry whose key names no type gives none.
    std::shared_ptr<PieceInfo> GetRandomPieceInfo(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd) const;
    // Up to `retryCount` whole weighted draws until one gives a type that is
    // food when `mustFood` and whose key differs from `except` (any key when
    // `except` is none); a draw that gives none ends it with none.
    std::shared_ptr<PieceInfo> GetRandomPieceInfo(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd,
                                                  bool mustFood, const Tessil::String& except,
                                                  int32_t retryCount) const;
    // The key of what the matching draw gives; none when it gives none.
    Tessil::String GetRandomPieceTypeId(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd) const;
    Tessil::String GetRandomPieceTypeId(SpawnLibraryType type, Tessil::Helpers::SeededRandom& rnd, bool mustFood,
                                        const Tessil::String& except, int32_t retryCount) const;
    // `WrapType` with the chance `WrapRate` percent: one step, none for the
    // wrap `None`.
    PieceWrapType GetRandomPieceWrapType(Tessil::Helpers::SeededRandom& rnd) const;

    // ---- Look-ups, no chance involved.
    // The type of entry `index` of the list; none outside it or without a list.
    std::shared_ptr<PieceInfo> GetPieceInfo(SpawnLibraryType type, int32_t index) const;
    // The types of the list's entries in order (none for an unknown key);
    // empty without a list.
    std::vector<std::shared_ptr<PieceInfo>> GetPieceInfos(SpawnLibraryType type) const;
    // `Row1` ... `Row8` for 0 ... 7; `None` for any other index.
    RowLogicTypes GetRowLogic(int32_t index) const;
    // The version of the challenge-level definition stored under `Key`; 0
    // without one.
    int32_t GetChallengeLevelVersion() const;
    std::shared_ptr<PieceInfo> LimitedPiece_Object() const;

    // The spawn list of `type` and its weight cache; none for `None` and any
    // value that names no list.
    const std::vector<std::shared_ptr<PieceSetup>>* GetSpawnList(SpawnLibraryType type) const;
    const RateInfo* GetRateInfo(SpawnLibraryType type) const;

private:
    RateInfo* RateInfoOf(SpawnLibraryType type) const;

    // Written at the first draw from each list; records are otherwise read-only.
    mutable RateInfo _ratePieces;
    mutable RateInfo _ratePiecesA;
    mutable RateInfo _ratePiecesB;
    mutable RateInfo _ratePiecesC;
    mutable RateInfo _ratePiecesD;
};

// A list of level keys. Its reader is registered with the others, but no
// section is read into a table of series and nothing in the client reads one.
#define VARNIK_INFO_FIELDS_LevelSeriesInfo(F) \
    F(Tessil::String, Key, "")                \
    F(std::vector<Tessil::String>, Levels)

class LevelSeriesInfo : public Tessil::Object {
    VARNIK_XML_RECORD(LevelSeriesInfo, Tessil::Object, VARNIK_INFO_FIELDS_LevelSeriesInfo)

    int32_t Levels_Count() const noexcept;
    // The level of entry `index`, none for an unknown key;
    // IndexOutOfRangeException (message: the index) outside the list.
    std::shared_ptr<LevelInfo> GetLevels_Object(int32_t index) const;
};

}  // namespace Varnik::Infos
