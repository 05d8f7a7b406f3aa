#pragma once
// The record of the static game rules: a key and 146 settings of the board,
// the stick, the pieces, battles, energy, the character abilities, scoring and
// the round ranking. The Config section may hold several records; the one
// keyed "default" is the one in use (`Default`), and every rule asks it for a
// setting at the moment the rule applies. The defaults are part of the rules:
// a configuration that leaves an element out gets them.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/AbilityLevelUpInfo.h"
#include "config/InfoEnums.h"
#include "config/XmlRecord.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Infos {

class LevelInfo;
class PieceGroup;
class PieceInfo;

// The settings in the order of reading and writing.
#define VARNIK_INFO_FIELDS_GameConfigInfo(F)                              \
    F(Tessil::String, Key, "")                                            \
    F(int32_t, OverflowPunish, 5)                                         \
    F(std::vector<Tessil::String>, AllLevels)                           \
    F(std::vector<Tessil::String>, MainLevels)                          \
    F(int32_t, DefaultVitalityConsume, 0)                                 \
    F(int32_t, AttackInitialDishLength, 2)                                \
    F(int32_t, DefendInitialDishLength, 1)                                \
    F(bool, OptionFullMoveMode, false)                                    \
    F(bool, OptionTwoStepStove, false)                                    \
    F(bool, OptionOverrideFloatingFood, false)                            \
    F(bool, OptionRemoveButtomLock, false)                                \
    F(bool, OptionProtectTargetFromDefendArea, false)                     \
    F(bool, OptionAutoFillEmpty, false)                                   \
    F(bool, OptionCloseDirection, false)                                  \
    F(bool, OptionDishFoodFloating, false)                                \
    F(bool, MoveDishBlast, false)                                         \
    F(bool, CanMoveFloatingPiece, false)                                  \
    F(int32_t, FillFoodCountEachStep, 3)                                  \
    F(float, InitialStepShieldMultiplier, 0.3f)                           \
    F(bool, ShieldAbsorbGroupAttack, false)                               \
    F(bool, AutoCastMySkill, false)                                       \
    F(bool, CanManualCastMySkill, false)                                  \
    F(bool, ShowDefenderCards, false)                                     \
    F(bool, StepTimeUpPunishment, false)                                  \
    F(bool, EnergyPieceSleepOneStep, false)                               \
    F(bool, BombPieceSleepOneStep, false)                                 \
    F(bool, StickOverflowLost, false)                                     \
    F(bool, StickOverflowClearAll, false)                                 \
    F(bool, StickOverflowReduceStep, false)                               \
    F(bool, StickFullIndicator, false)                                    \
    F(bool, AutoStickEnabled, false)                                      \
    F(bool, OptionAreaModeEnabled, false)                                 \
    F(bool, OptionCanCreateAttackArea, false)                             \
    F(bool, CreateAttackAreaFar, false)                                   \
    F(bool, CreateAttackAreaBomb, false)                                  \
    F(bool, CreateAttackAreaStick, false)                                 \
    F(bool, CreateAttackAreaPopTarget, false)                             \
    F(bool, CreateAttackAreaDish, false)                                  \
    F(bool, CreateAttackAreaRainbow, false)                               \
    F(bool, CreateAttackAreaSkillPop, false)                              \
    F(bool, CreateAttackAreaSkillPlace, false)                            \
    F(bool, OptionScoreGrowArea, false)                                   \
    F(int32_t, BuffCountMax, 8)                                           \
    F(bool, BuffIsUniqueInBoard, false)                                   \
    F(bool, AttackerBuffSleep, false)                                     \
    F(bool, DefenderBuffSleep, false)                                     \
    F(bool, AbilityBuffSleep, false)                                      \
    F(bool, BuffReduceHpEachStep, false)                                  \
    F(bool, BuffShieldAccumulate, false)                                  \
    F(bool, BuffRestAttackTower, false)                                   \
    F(bool, BuffRestAttackStep, false)                                    \
    F(bool, BuffAbilityOrder, false)                                      \
    F(bool, BuffHalfAttackCounter, false)                                 \
    F(BuffAutoAttackLevels, BuffAttackLevel, BuffAutoAttackLevels::None)  \
    F(int32_t, AttackerInitialEnergy, 3)                                  \
    F(int32_t, DefenderInitialEnergy, 3)                                  \
    F(int32_t, AttackerIncreaseEnergyEachStep, 1)                         \
    F(int32_t, DefenderIncreaseEnergyEachStep, 1)                         \
    F(int32_t, IncreaseEnergyEmptyRound, 1)                               \
    F(int32_t, IncreaseEnergyRestRounds, 1)                               \
    F(int32_t, StorageEnergyMax, 10)                                      \
    F(bool, DefenderInitMaxEnergy, false)                                 \
    F(bool, SameFoodEnergyShare, false)                                   \
    F(bool, StickIncreaseMyEnergyOnly, false)                             \
    F(bool, PopTowerIncreaseMyEnergy, false)                              \
    F(bool, PopLandscapeIncreaseMyEnergy, false)                          \
    F(bool, CloseAreaAddMyEnergy, false)                                  \
    F(bool, CloseAreaAddDefenderEnergy, false)                            \
    F(bool, FillMyPetsBeforeFinishStep, false)                            \
    F(int32_t, LightTowerEmitCount, 3)                                    \
    F(int32_t, MaxShield, 50)                                             \
    F(int32_t, PfsMatch4CreateShield, 3)                                  \
    F(int32_t, PfsMatch5CreateShield, 5)                                  \
    F(int32_t, PfsMatch6CreateShield, 6)                                  \
    F(int32_t, PfsMatch4AddEnergy, 1)                                     \
    F(int32_t, PfsMatch5AddEnergy, 2)                                     \
    F(int32_t, PfsMatch6AddEnergy, 3)                                     \
    F(int32_t, PfsMatch4AddHp, 3)                                         \
    F(int32_t, PfsMatch5AddHp, 5)                                         \
    F(int32_t, PfsMatch6AddHp, 8)                                         \
    F(int32_t, PfsMatchAddHpAmout, 1)                                     \
    F(int32_t, PfsStepShieldEachStep, 3)                                  \
    F(int32_t, PfsInitEnergyBall, 5)                                      \
    F(int32_t, PfsMoreEnergyBallStorage, 5)                               \
    F(int32_t, PfsFillEnergyFood, 3)                                      \
    F(int32_t, PfsClearObstacle, 3)                                       \
    F(float, BaseScore, 0.0f)                                             \
    F(float, BonusTimes, 0.0f)                                            \
    F(float, TotalComboTimes, 0.0f)                                       \
    F(float, StickCountTimes, 0.0f)                                       \
    F(float, RoundStickPopTimes, 0.0f)                                    \
    F(float, SpecialTimes, 0.0f)                                          \
    F(float, PowerTimes, 0.0f)                                            \
    F(float, RainbowTimes, 0.0f)                                          \
    F(float, BoardPopTimes, 0.0f)                                         \
    F(float, BoardLineDishTimes, 0.0f)                                    \
    F(float, BoardCrossDishTimes, 0.0f)                                   \
    F(float, BoardRainbowTimes, 0.0f)                                     \
    F(float, ComboTimesMax, 10.0f)                                        \
    F(float, CloseAreaTimes, 1.0f)                                        \
    F(int32_t, PetDefeatedAddEnergy_Normal, 0)                            \
    F(int32_t, PetDefeatedAddEnergy_Rare, 0)                              \
    F(int32_t, PetDefeatedAddEnergy_Epic, 0)                              \
    F(int32_t, PetDefeatedAddEnergy_Legend, 0)                            \
    F(Tessil::String, StonePieces, "")                                    \
    F(Tessil::String, LockPieces, "")                                     \
    F(Tessil::String, GarbagePieces, "")                                  \
    F(Tessil::String, IcePieces, "")                                      \
    F(std::vector<Tessil::String>, FavorateFoods)                       \
    F(Tessil::String, LeafPiece, "")                                      \
    F(Tessil::String, StoneHotPiece, "")                                  \
    F(Tessil::String, EggClosedPiece, "")                                 \
    F(Tessil::String, EggOpenedPiece, "")                                 \
    F(Tessil::String, PowerPieceDummy, "")                                \
    F(Tessil::String, RainbowPiece, "")                                   \
    F(Tessil::String, DonutPiece, "")                                     \
    F(Tessil::String, DishHori, "")                                       \
    F(Tessil::String, DishVert, "")                                       \
    F(Tessil::String, DishAutoLine, "")                                   \
    F(Tessil::String, DishAround, "")                                     \
    F(Tessil::String, BombPiece, "")                                      \
    F(Tessil::String, BombGarbagePiece, "")                               \
    F(Tessil::String, BubblePiece, "")                                    \
    F(Tessil::String, StovePiece, "")                                     \
    F(Tessil::String, LightSourcePiece, "")                               \
    F(Tessil::String, TianGouPiece, "")                                   \
    F(Tessil::String, RobotPieceBlue, "")                                 \
    F(Tessil::String, RobotPieceRed, "")                                  \
    F(Tessil::String, BoarPiece, "")                                      \
    F(Tessil::String, AttackAreaPiece, "")                                \
    F(Tessil::String, DefendAreaPiece, "")                                \
    F(Tessil::String, ClosedAreaPiece, "")                                \
    F(std::vector<std::shared_ptr<AbilityLevelUpInfo>>, AbilityLevelUp) \
    F(bool, TestMode, false)                                              \
    F(Tessil::String, TestLevel, "")                                      \
    F(bool, AllTestMode, false)                                           \
    F(bool, SetStepTo100, false)                                          \
    F(int32_t, TestMaxStickPieces, 0)                                     \
    F(int32_t, TestDishPower, 0)                                          \
    F(int32_t, AroundCombo, 0)                                            \
    F(int32_t, AroundDishNum, 0)                                          \
    F(int32_t, AroundDishPop, 0)                                          \
    F(int32_t, AroundRainbowPop, 0)                                       \
    F(int32_t, AroundRainbowNum, 0)                                       \
    F(int32_t, RankingOne, 0)                                             \
    F(int32_t, RankingTwo, 0)                                             \
    F(int32_t, RankingThree, 0)                                          

// The settings that name a special piece type, each with its `_Object` look-up.
#define VARNIK_GAME_CONFIG_PIECE_KEYS(K) \
    K(LeafPiece) K(StoneHotPiece) K(EggClosedPiece) K(EggOpenedPiece) K(PowerPieceDummy) \
    K(RainbowPiece) K(DonutPiece) K(DishHori) K(DishVert) K(DishAutoLine) K(DishAround) K(BombPiece) \
    K(BombGarbagePiece) K(BubblePiece) K(StovePiece) K(LightSourcePiece) K(TianGouPiece) \
    K(RobotPieceBlue) K(RobotPieceRed) K(BoarPiece) K(AttackAreaPiece) K(DefendAreaPiece) \
    K(ClosedAreaPiece)

// The settings that name a piece group (a stack), each with its `_Object` look-up.
#define VARNIK_GAME_CONFIG_GROUP_KEYS(K) K(StonePieces) K(LockPieces) K(GarbagePieces) K(IcePieces)

class GameConfigInfo : public Tessil::Object {
    VARNIK_XML_RECORD(GameConfigInfo, Tessil::Object, VARNIK_INFO_FIELDS_GameConfigInfo)

    // The record keyed "default" of the rules table. Cached once found; while
    // the table lacks the key every call asks again and gives none. Emptying
    // the table forgets the cached record: a configuration read again must not
    // keep playing by the rules of the one it replaced.
    static std::shared_ptr<GameConfigInfo> Default();
    static void ForgetDefault() noexcept;
    // Tests only: forgets the cached record.
    static void ResetDefaultForTests();

    // Does nothing.
    void Setup() {}

    // ---- Key look-ups, asked of their tables at each call: none for an empty
    // key or one that names nothing.
#define VARNIK_DECLARE_PIECE_KEY_OBJECT(N) std::shared_ptr<PieceInfo> N##_Object() const;
    VARNIK_GAME_CONFIG_PIECE_KEYS(VARNIK_DECLARE_PIECE_KEY_OBJECT)
#undef VARNIK_DECLARE_PIECE_KEY_OBJECT
#define VARNIK_DECLARE_GROUP_KEY_OBJECT(N) std::shared_ptr<PieceGroup> N##_Object() const;
    VARNIK_GAME_CONFIG_GROUP_KEYS(VARNIK_DECLARE_GROUP_KEY_OBJECT)
#undef VARNIK_DECLARE_GROUP_KEY_OBJECT
    std::shared_ptr<LevelInfo> TestLevel_Object() const;

    // The piece key of stack level `stack` of the group: entry `stack` - 1
    // clamped into the list (below 1 the first, beyond it the last); none when
    // the group is missing or empty.
    Tessil::String GetStoneKey(int32_t stack) const;
    Tessil::String GetLockKey(int32_t stack) const;
    Tessil::String GetGarbageKey(int32_t stack) const;
    Tessil::String GetIceKey(int32_t stack) const;
    // The group's first entry, the base piece of the stack; none when the
    // group is missing or empty. There is no primary ice key.
    Tessil::String PrimaryStoneKey() const;
    Tessil::String PrimaryLockKey() const;
    Tessil::String PrimaryGarbageKey() const;

    // ---- Index look-ups: the record of entry `index` (none when its key names
    // nothing); IndexOutOfRangeException (message: the index) outside the list.
    int32_t FavorateFoods_Count() const noexcept;
    std::shared_ptr<PieceInfo> GetFavorateFoods_Object(int32_t index) const;
    int32_t AllLevels_Count() const noexcept;
    std::shared_ptr<LevelInfo> GetAllLevels_Object(int32_t index) const;
    int32_t MainLevels_Count() const noexcept;
    std::shared_ptr<LevelInfo> GetMainLevels_Object(int32_t index) const;

    // The position in `MainLevels` of the level of `AllLevels` entry `index`;
    // -1 when it is no main level. An entry that names no level matches nothing.
    int32_t MainLevelIndex(int32_t index) const;
    // The position in `AllLevels` of the level of `MainLevels` entry `index`; -1
    // when there is none.
    int32_t MainToAllLevel(int32_t index) const;
    bool IsMainLevel(int32_t index) const;

    // The energy for a defeated pet of that rarity; the Normal value for any
    // value that is no rarity.
    int32_t GetEnergyAdd(Model::RareValue rare) const;
    // The first present table of `type`, in list order; none without one.
    std::shared_ptr<AbilityLevelUpInfo> FindAbilityLevelUp(AbilityTypes type) const;

    // ---- The arithmetic of a few rules, in the precision the rules state.
    // The step shield at the start of play: the integer part of
    // `InitialStepShieldMultiplier` x the total steps, in single precision.
    int32_t GetInitialStepShield(int32_t totalSteps) const;
    // A side's shield after a shield of `value` is given to it while it holds
    // one of `shield`: their sum with `BuffShieldAccumulate` or when the giver
    // asks to add, else the larger; at most `MaxShield` either way.
    int32_t GetShieldAfterGain(int32_t shield, int32_t value, bool add) const;
    // The capped combo factor of counter `counter` with weight `rule`: the
    // smaller of rule x counter + 1 and `ComboTimesMax`, in single precision.
    float GetCappedComboFactor(float rule, int32_t counter) const;
    // The rank of a round, 0 to 3, from its weighted counts (32-bit wrapping
    // sums, as the rules' integers are).
    int32_t GetRoundRank(int32_t combo, int32_t lineDishMade, int32_t lineDishBlast, int32_t rainbowMade,
                         int32_t rainbowBlast) const;
};

}  // namespace Varnik::Infos
