#pragma once
// The logic of one level or battle: the 8 x 8 field with its five piece
// layers, the game's seeded generator, the step counters and scores, the
// level goal, the replay recorder or replayer and the timed action-state
// machine that plays each step. The board view creates it and calls
// InitializeBoard once and Update every frame; pieces, skills, placers and
// poppers reach the game only through its narrow parts (BoardParts.h).
//
// Every random decision draws from the one generator (`Random()`), seeded from
// the game mode, in the order each member states; replays depend on it.
//
// The members are spread over source files by theme: set-up
// (TazenBoardSetup.cpp), the layers' ownership and the piece factory
// (TazenBoardPieces.cpp), queries (TazenBoardQueries.cpp), pops and blasts
// (TazenBoardPops.cpp), the state machine and steps (TazenBoardStates.cpp),
// areas, stick and user actions (TazenBoardMoves.cpp), battles and passives
// (TazenBoardBattle.cpp), scores (TazenBoardScore.cpp) and tutorial and
// debug hooks (TazenBoardTutorial.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GameReplay.h"
#include "game/board/GameResults.h"
#include "game/board/ILevelGoal.h"
#include "game/board/PieceArena.h"
#include "game/board/PieceRecordItem.h"
#include "game/board/StickHint.h"
#include "game/board/StickIndicators.h"
#include "game/board/TazenBoardTypes.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceActionTypes.h"
#include "game/pieces/PieceTypes.h"
#include "game/pieces/TazenPiece.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/LevelResults.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Game {

class DrawLedger;
class IPetRowHost;
class IBuffRowHost;
class PieceAction;
class PieceMatch;
class PieceMatchCollection;
class PieceMoveHintCollection;
class DirectionGroup;
class SmartPieceShuffler;
class AiRunner;
class DefenderStick;

using Infos::CrystalColor;
using Infos::DishTypes;
using Infos::PieceWrapType;
using Model::AttackAbilities;
using Model::ChallengePhase;
using Model::DefendAbilities;
using Model::LevelStats;
using Model::SkillStatusCode;

// The rows a session plays the board with: my stick and both sides' pet and
// buff rows (index 0 mine, 1 the defender's).
struct BoardRows {
    TazenStick* Stick = nullptr;
    TazenPetList* Pets[2] = {nullptr, nullptr};
    TazenBuffList* Buffs[2] = {nullptr, nullptr};
};

// The parts of the board a caller may need on their own are the narrow
// interfaces it implements (BoardCells.h, BoardPops.h, BoardAreas.h,
// BoardSteps.h, BoardBattle.h, BoardScore.h, BoardTutorialHooks.h,
// BoardPieces.h, all of them at once in BoardParts.h); pieces, logics,
// placers, poppers and skills take those, and this header is for the board's
// owner. The board is final, so calls through the board itself bind directly.
// The cell constants (PieceOffsetX, PieceOffsetY) and RecorderExInfoEnabled
// live on the parts and read the same through the board.
class TazenBoard final : public IBoardParts {
public:
    // ---- constants
    static constexpr float Duration_OpenDoor = 0.0f;
    static constexpr float Duration_StartBattle = 0.6f;
    static constexpr float Duration_LevelGoalPreview = 0.1f;
    static constexpr float Duration_Initialize = 0.8f;
    static constexpr float Duration_Initialize_TwoLayer = 2.0f;
    static constexpr float Duration_NotifyFinishStep = 0.2f;
    static constexpr float Duration_NextStep = 0.2f;
    static constexpr float Duration_MyTurn = 0.6f;
    static constexpr float Duration_DefenderTurn = 0.6f;
    static constexpr float Duration_MoveDown = 0.11f;
    static constexpr float Duration_MatchPop = 0.15f;
    static constexpr float Duration_NextSkill = 0.5f;
    static constexpr float Duration_BuffAttack = 0.1f;
    static constexpr float Duration_BuffAttackPerBuff = 0.6f;
    static constexpr float Duration_PieceAttack = 0.1f;
    static constexpr float Duration_DefendStickAttack = 1.0f;
    static constexpr float Duration_BlastIndicate_Dish = 0.2f;
    static constexpr float Duration_BlastIndicate_Dish_EffectAdd = 0.3f;
    static constexpr float Duration_BlastIndicate_Rainbow = 1.5f;
    static constexpr float Duration_BlastPop = 0.2f;
    static constexpr float Duration_Direction = 0.5f;
    static constexpr float Duration_AutoCastingMySkill = 1.0f;
    static constexpr float Duration_Reshuffle = 0.5f;
    static constexpr float Duration_Swap = 0.2f;
    static constexpr float Duration_SwapBack = 0.4f;
    static constexpr float Duration_Check_Win = 1.5f;
    static constexpr float Duration_Check_Lose = 1.5f;
    static constexpr float Duration_Win_CreateBonus = 0.1f;
    static constexpr float Duration_Win_ToBlast = 1.5f;
    static constexpr float Duration_CreateBonus_Each = 0.2f;
    static constexpr float Duration_CreateBonus_ToBlast = 1.5f;
    static constexpr float Duration_WinBlast_CheckFinal = 1.0f;
    static constexpr float Duration_WinBlast_ToFinal = 0.0f;
    static constexpr float Duration_DishTips = 3.0f;
    static constexpr float Duration_Hint = 5.0f;
    static constexpr float MoveDownDuration = 0.5f;
    static constexpr float Duration_Attack = 0.2f;
    static constexpr float Duration_Replay = 0.01f;

    // ---- construction (TazenBoardSetup.cpp)
    explicit TazenBoard(IBoardView& boardView, BoardServices services = {});
    ~TazenBoard();
    TazenBoard(const TazenBoard&) = delete;
    TazenBoard& operator=(const TazenBoard&) = delete;

    // ---- the board's numbers, read and set from outside by name
    const int32_t BoardSizeU = CellsU;
    const int32_t BoardSizeV = CellsV;
    const int32_t BoardSizeVAll = CellsV;
    // The stick's starting row and the draw ledger stay plain fields: the
    // stick reads them as such.
    int32_t StickInitialV = 7;
    // Counts the generator's draws by operation, when one is attached.
    DrawLedger* Ledger = nullptr;
    DrawLedger* LedgerOrNone() const noexcept override { return Ledger; }

    int32_t Seed() const noexcept { return _seed; }
    void SetSeed(int32_t value) noexcept { _seed = value; }
    int32_t InitialTowerCount() const noexcept { return _initialTowerCount; }
    void SetInitialTowerCount(int32_t value) noexcept { _initialTowerCount = value; }
    BoardFillOption FillOption() const noexcept { return _fillOption; }
    void SetFillOption(BoardFillOption value) noexcept { _fillOption = value; }
    bool MyStickAttackTwiceFlag() const noexcept override { return _myStickAttackTwiceFlag; }
    void SetMyStickAttackTwiceFlag(bool value) noexcept override { _myStickAttackTwiceFlag = value; }
    bool DefenderStickAttackTwiceFlag() const noexcept { return _defenderStickAttackTwiceFlag; }
    void SetDefenderStickAttackTwiceFlag(bool value) noexcept { _defenderStickAttackTwiceFlag = value; }
    ILevelGoal* LevelGoal() const noexcept { return _levelGoal; }
    void SetLevelGoal(ILevelGoal* value) noexcept { _levelGoal = value; }
    bool IsDebugging() const noexcept { return _isDebugging; }
    void SetIsDebugging(bool value) noexcept { _isDebugging = value; }
    int32_t StepTotal() const noexcept { return _stepTotal; }
    void SetStepTotal(int32_t value) noexcept { _stepTotal = value; }
    int32_t StepRest() const noexcept { return _stepRest; }
    void SetStepRest(int32_t value) noexcept { _stepRest = value; }
    int32_t StepUsed() const noexcept { return _stepUsed; }
    void SetStepUsed(int32_t value) noexcept { _stepUsed = value; }
    int32_t StepBonus() const noexcept { return _stepBonus; }
    void SetStepBonus(int32_t value) noexcept { _stepBonus = value; }
    int32_t StepShield() const noexcept { return _stepShield; }
    void SetStepShield(int32_t value) noexcept { _stepShield = value; }
    int32_t FastEnergyModeStartStep() const noexcept { return _fastEnergyModeStartStep; }
    void SetFastEnergyModeStartStep(int32_t value) noexcept { _fastEnergyModeStartStep = value; }
    float Score() const noexcept override { return _score; }
    void SetScore(float value) noexcept override { _score = value; }
    float ScoreFromDefender() const noexcept override { return _scoreFromDefender; }
    void SetScoreFromDefender(float value) noexcept override { _scoreFromDefender = value; }
    int32_t TotalCombo() const noexcept override { return _totalCombo; }
    void SetTotalCombo(int32_t value) noexcept { _totalCombo = value; }
    int32_t MaxTotalCombo() const noexcept override { return _maxTotalCombo; }
    void SetMaxTotalCombo(int32_t value) noexcept { _maxTotalCombo = value; }
    // Pop counters by piece key, of the step and of the game, and of all food.
    std::map<Tessil::String, PieceRecordItem>& RoundPiecePopRecords() noexcept { return _roundPiecePopRecords; }
    const std::map<Tessil::String, PieceRecordItem>& RoundPiecePopRecords() const noexcept {
        return _roundPiecePopRecords;
    }
    std::map<Tessil::String, PieceRecordItem>& LevelPiecePopRecords() noexcept { return _levelPiecePopRecords; }
    const std::map<Tessil::String, PieceRecordItem>& LevelPiecePopRecords() const noexcept {
        return _levelPiecePopRecords;
    }
    PieceRecordItem& RoundFoodPopRecord() noexcept override { return _roundFoodPopRecord; }
    const PieceRecordItem& RoundFoodPopRecord() const noexcept override { return _roundFoodPopRecord; }
    PieceRecordItem& LevelFoodPopRecord() noexcept { return _levelFoodPopRecord; }
    const PieceRecordItem& LevelFoodPopRecord() const noexcept { return _levelFoodPopRecord; }
    TazenPiece* LastPlacedPiece() const noexcept override { return _lastPlacedPiece; }
    void SetLastPlacedPiece(TazenPiece* value) noexcept override { _lastPlacedPiece = value; }
    int32_t LastRandomValue() const noexcept override { return _lastRandomValue; }
    void SetLastRandomValue(int32_t value) noexcept { _lastRandomValue = value; }
    int32_t LimitedPieceCount() const noexcept { return _limitedPieceCount; }
    void SetLimitedPieceCount(int32_t value) noexcept { _limitedPieceCount = value; }
    int32_t LimitedPieceStep() const noexcept { return _limitedPieceStep; }
    void SetLimitedPieceStep(int32_t value) noexcept { _limitedPieceStep = value; }
    bool TutorialDisableLevelClear() const noexcept override { return _tutorialDisableLevelClear; }
    void SetTutorialDisableLevelClear(bool value) noexcept { _tutorialDisableLevelClear = value; }
    bool TutorialDisableEnergyBall() const noexcept override { return _tutorialDisableEnergyBall; }
    void SetTutorialDisableEnergyBall(bool value) noexcept { _tutorialDisableEnergyBall = value; }
    bool TutorialDisableTurnDialog() const noexcept override { return _tutorialDisableTurnDialog; }
    void SetTutorialDisableTurnDialog(bool value) noexcept { _tutorialDisableTurnDialog = value; }
    // The pieces that may attack this turn, one list per side.
    TazenAttackablePieceList& MyAttackablePieceList() noexcept { return _myAttackablePieceList; }
    TazenAttackablePieceList& DefenderAttackablePieceList() noexcept { return _defenderAttackablePieceList; }

    // ---- accessors
    IBoardView& BoardView() const noexcept override { return _view; }
    StickIndicatorState& StickIndicatorsShown() noexcept { return _stickIndicators; }
    // The defender's stick in a battle (its kind, powers and strikes).
    DefenderStick& StickDefend() const noexcept override { return *_stickDefend; }
    // The windows and the skill panel around the board (BoardEnvironment.h).
    BoardGates& Gates() noexcept override { return _gates; }
    const BoardGates& Gates() const noexcept override { return _gates; }
    const BoardServices& Services() const noexcept override { return _services; }
    // The cell under the player's pointer, as the board input last saw it
    // (the debug hooks act there); (-1, -1) before any.
    Int2 PointerCell() const noexcept { return _pointerCell; }
    void SetPointerCell(Int2 cell) noexcept { _pointerCell = cell; }
    // Where the rules place cells and layers; the views draw there.
    const BoardUnits& Units() const noexcept override { return _services.Units; }
    // The world outside the board; a null-reference error when the view gave none.
    IBoardEnvironment& Environment() const override;
    IEffectActors& Effects() const override;
    GameScheduler& Scheduler() const override;
    const GameTime& Time() const override;
    // The services' unseeded source, else one of the board's own.
    Tessil::Helpers::PlatformRandom& PlatformRandom() override;
    // Held by work that may run after the board is gone.
    const LivenessToken& Liveness() const noexcept override { return _alive; }
    // The game's generator; an invalid-operation error before InitializeBoard.
    Tessil::Helpers::SeededRandom& Random() override;
    bool HasRandom() const noexcept override { return _rnd != nullptr; }
    const std::shared_ptr<Infos::LevelInfo>& PlayingLevel() const noexcept override { return _playingLevel; }
    Tessil::String PlayingLevelKey() const;
    // The layers exist from InitializeBoard on; before that each is an
    // invalid-operation error.
    BoardLayer& LayerMain() const override { return Layer(_layerMain); }
    BoardLayer& LayerDown() const override { return Layer(_layerDown); }
    BoardLayer& LayerUp() const override { return Layer(_layerUp); }
    BoardLayer& LayerDirection() const override { return Layer(_layerDirection); }
    BoardLayer& LayerArea() const override { return Layer(_layerArea); }
    bool HasLayers() const noexcept override { return _layerMain != nullptr; }
    // The layer of an id; none for None, an unknown id or before the layers exist.
    BoardLayer* GetLayer(LayerId id) const noexcept override;
    DirectionGroup& DirectionLines() const noexcept { return *_directionGroup; }
    bool IsAreaPieceMoving() const noexcept { return _isAreaPieceMoving; }
    GameRecorder* Record() const noexcept { return _recorder.get(); }
    GameReplayer* Replayer() const noexcept { return _replayer.get(); }
    StickHintCollection* StickHints() const noexcept override { return _stickHints.get(); }
    // Refresh the stick indicators and touch marks. The hint lists are game
    // state (the settle states, the stick tap and the tutorial read them), so
    // with `calc` the rules recalculate them here; the view only shows them.
    void CheckShowStickHint(bool calc) override;
    void CheckShowTouchHint(bool calc) override;
    LevelStats& StatsRound() noexcept override { return *_statsRound; }
    LevelStats& StatsLevel() noexcept override { return *_statsLevel; }
    const LevelStats& StatsLevel() const noexcept override { return *_statsLevel; }
    BoardActionStates ActionState() const noexcept override { return _actionState; }
    float ActionStateTimer() const noexcept override { return _actionStateTimer; }
    BoardActionPhase ActionPhase() const noexcept override { return _actionPhase; }
    GameResults GameResult() const noexcept override { return _gameResult; }
    // Tests put the board into a result without playing to it.
    void SetGameResultForTests(GameResults result) noexcept { _gameResult = result; }
    bool CanUserMoveInternal() const noexcept { return _canUserMoveInternal; }
    float TotalScore() const noexcept override { return _score + _scoreFromDefender; }
    // None when the key has no record.
    PieceRecordItem* GetRoundPiecePopRecord(const Tessil::String& key) override;
    PieceRecordItem* GetLevelPiecePopRecord(const Tessil::String& key);
    std::optional<Int2> TutorialLockedDishPosition() const noexcept override { return _tutorialLockedDishPosition; }
    bool TutorialDisableMakeDish() const noexcept override { return _tutorialDisableMakeDish; }
    bool TutorialDisableMakeMoveArea() const noexcept override { return _tutorialDisableMakeMoveArea; }
    bool TutorialDisableCloseArea() const noexcept override { return _tutorialDisableCloseArea; }
    bool TutorialDisableStickSiblingPop() const noexcept override { return _tutorialDisableStickSiblingPop; }
    const std::vector<Int2>& TutorialPositions() const noexcept override { return _tutorialPositions; }
    // The match's stick and rows, attached by whoever plays the board (its
    // session; a unit test's fixture over a bare board); none until then.
    // The rules never reach them through the views.
    void AttachRows(const BoardRows& rows) noexcept { _rows = rows; }
    TazenStick* StickMain() const noexcept override;
    TazenPetList* MyPetList() const noexcept override;
    TazenPetList* DefenderPetList() const noexcept override;
    TazenBuffList* MyBuffList() const noexcept override;
    TazenBuffList* DefenderBuffList() const noexcept override;
    // Side 0 gives my row, any other value the defender's.
    TazenPetList* GetPetList(PlayerSides side) const noexcept override;
    TazenBuffList* GetBuffList(PlayerSides side) const noexcept override;
    bool AutoStickEnabled() const;
    ChallengePhase GetChallengePhase() const noexcept { return _challengePhase; }
    const std::vector<std::shared_ptr<PieceAction>>& PiecePoppers() const noexcept { return _piecePoppers; }
    const std::vector<std::shared_ptr<PieceAction>>& PiecePlacers() const noexcept { return _piecePlacers; }
    // The pieces made so far, live or gone.
    const PieceArena<TazenPiece>& Pieces() const noexcept { return _pieces; }

    // ---- set-up (TazenBoardSetup.cpp)
    // Prepares a new game from the current game mode. A mode without a
    // playing level, or a level whose win condition finds no goal view, is an
    // invalid-operation error naming the level.
    void InitializeBoard();
    void InitializeLevel();
    void InitializeLayer();
    float InitializePiece(bool fillFood, bool animate);
    void CalculateAbility() override;
    void SetupDefenseTower();
    int32_t UpgradeTower(int32_t requestCount);
    void UpgradePieces();
    void UpgradePiece(const Tessil::String& key, int32_t maxCount);
    void CountLimitedPiece();
    void MakeStove(int32_t stoveCount);
    void RemoveStove(int32_t stoveCount);
    bool GetCanDefenseEdit(int32_t u, int32_t v) const noexcept { return (void)u, (void)v, true; }
    TazenPiece* CreatePieceOnMainLayerSafe(int32_t u, int32_t v, const Tessil::String& key, int32_t stackCount);
    void IncreaseEnergy(PlayerSides side, int32_t value) override;
    void SetStickHintEnabled(bool enabled);
    void BoardReset();
    void Restart();

    // ---- the piece factory and the board's queues (TazenBoardPieces.cpp)
    // A new piece of the type `key`, made in the board's arena and initialised,
    // in no cell; none for an empty or unknown key, a Void type or a full arena.
    TazenPiece* CreatePiece(const Tessil::String& key) override;
    TazenPiece* CreatePiece(SpawnLibraryType lib, int32_t index) override;
    TazenPiece* CreateRandomPiece(bool mustFood, SpawnLibraryType type, const Tessil::String& except) override;
    std::shared_ptr<Infos::PieceInfo> RequestLimitedPiece(SpawnLibraryType spawnType) override;
    void RecordExInfo(const Tessil::String& name, int32_t u, int32_t v, int32_t value,
                      const Tessil::String& exInfo) override;
    void AddPlacer(std::shared_ptr<PieceAction> placer, bool autoStart) override;
    void AddPopper(std::shared_ptr<PieceAction> popper, bool autoStart) override;
    void DestroyPiece(TazenPiece* piece) override;
    void UpdateBasicUI() override;

    // ---- state machine and steps (TazenBoardStates.cpp)
    void Update();
    void DoCurrentActionState();
    void GotoState(BoardActionStates state, float duration) override;
    void GotoState(BoardActionStates state, BoardActionPhase phase, float duration) override;
    void GotoPhase(BoardActionPhase phase) override;
    bool IsInIdleState() const override;
    // No energy flight or card fade of either pet row is under way.
    bool ArePetRowsIdle() const noexcept override;
    void UpdateSkillWindow();
    void DoMainDownUpLayerAction(const std::function<void(TazenPiece&)>& action);
    void IndicateDish();
    void UpdateBattle();
    void DoState_MoveDown();
    void DoState_MatchPop();
    void DoState_Direction();
    void FillFoodOnMyArea(bool animate);
    void DoRotation(RotationModes rotate) override;
    void HandleDirectionOutOfBound(TazenPiece* piece);
    void CleanPoppedBlasting();
    bool HasBlasting() const;
    void HighLightBlastings();
    float GetBlastIndicateDuration() const;
    void PopBlastings();
    void DoAreaSwap_StateBegin(const AreaSwapInfo& info);
    bool DoAreaSwap_StateAction(const AreaSwapInfo& info);
    void DoAreaSwap_MatchPop();
    void ClearAreaInfos();
    int32_t RoundRanking();
    void RaiseTutorialEvent();
    void HideSkillPanel() override;
    void NewStep() override;
    void FinishStep() override;
    void ReduceStep() override;
    void HandleStepTimeUp();
    void ResetPlayerStepEndTime();
    bool CanUserMove() const override;
    // The network and battle-clock part of CanUserMove, as the environment reports them.
    bool CheckTimeAndNetworkStatus() const;
    void RecordStep(ReplayActionType action, int32_t u, int32_t v) override;
    void RecordApply() override;
    void RecordCancel() override;
    void PerformUndo();
    bool IsReplaying() const noexcept override { return _replayer != nullptr; }
    bool IsRecording() const noexcept override { return _recorder != nullptr; }
    // The record being made; none when replaying.
    std::shared_ptr<Model::ReplayInfo> GetRecordInfo() const;

    // ---- areas, the stick and user actions (TazenBoardMoves.cpp)
    bool CreateAttackArea(int32_t u, int32_t v, AreaOpenOptions options = {}) override;
    bool CreateAttackArea(int32_t u, int32_t v, SkillOpenAreaMode mode, AreaOpenOptions options = {}) override;
    bool CeeateAttackAreaSibling4(int32_t u, int32_t v, AreaOpenOptions options = {}) override;
    bool CeeateAttackAreaSibling8(int32_t u, int32_t v, AreaOpenOptions options = {}) override;
    void CreateAttackAreaRow(int32_t v) override;
    bool RemoveAttackArea(int32_t u, int32_t v) override;
    bool RemoveAttackArea(int32_t u, int32_t v, SkillOpenAreaMode mode) override;
    bool RemoveAttackAreaSibling4(int32_t u, int32_t v) override;
    bool RemoveAttackAreaSibling8(int32_t u, int32_t v) override;
    void RemoveAllAttackArea() override;
    // Closes the filled bottom rows; run once at every new step. True when a row closed.
    bool CheckCloseArea() override;
    // Takes every closed mark, attack cell and pop-instead cover off when the level is cleared.
    void RemoveAllClosedArea() override;
    AreaModes GetAreaMode(PlayerSides side, bool tryOtherSide) const noexcept override;
    AreaModes GetFixedAreaMode(PlayerSides, bool) const noexcept override { return AreaModes::All; }
    bool DoPieceMove(int32_t uFrom, int32_t vFrom, int32_t u, int32_t v);
    void FinishPieceMove();
    void SetAreaVisible(bool visible, bool animate) override;
    void SetAreaScaleRepeatedly(bool enabled) override;
    StickTouchState StickTouch(int32_t u, int32_t v, bool exactPosition);
    PopState InternalStickTouchUV(int32_t u, int32_t v, int32_t count, bool exactPosition);
    bool GetIsHolding(int32_t u, int32_t v) const override;
    // The up layer holds a lock at the cell.
    bool GetIsLocked(int32_t u, int32_t v) const override;
    bool HasTutorialFocusingPieces() const noexcept override { return !_tutorialPositions.empty(); }

    // ---- pops and blasts (TazenBoardPops.cpp)
    PopState PopPiece(TazenPiece* piece, PopIntent intent, PopSiblingMode siblingMode,
                      PopRequest request = {}) override;
    PopState PopPosition(int32_t u, int32_t v, PopIntent intent, PopSiblingMode siblingMode,
                         PopRequest request = {}) override;
    PopState PopPositionBlast(int32_t u, int32_t v, PopSiblingMode popNeignbor, PopRequest request = {}) override;
    bool PopAsSibling(int32_t u, int32_t v, PopSiblingMode siblingMode, bool skipDefend) override;
    PopState MakeLightSourcePop(TazenPiece* piece) override;
    void MakeLightSourceDisappear(TazenPiece* piece) override;
    bool CollectPiece(TazenPiece* piece) override;
    void QueueRainbow(TazenPiece* piece, const Tessil::String& sourceTypeId, BlastOptions option) override;
    TazenPiece* QueueDish(const Tessil::String& fromTypeId, int32_t u, int32_t v, DishTypes dishType,
                          BlastOptions option, int32_t power) override;
    bool QueueEnergyPiece(int32_t u, int32_t v, const Tessil::String& typeHint) override;
    bool CheckDishReplacer(OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                           const PieceCondition& condition) override;
    void HandlePieceBlast(const PieceRef& blastingPieceRef, bool doPop) override;
    bool DoBlast(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power, PopSiblingMode popNeignbor,
                 int32_t bgIndex, BlastStrike strike) override;
    bool CheckBlastTarget(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power, int32_t bgIndex,
                          int32_t& e, int32_t& popNum, BlastStrike strike) override;
    bool CheckBlastingBlocked(int32_t u, int32_t v) override;
    void HandleBlastingArea(int32_t u, int32_t v, PlayerSides dishSide, bool isInAttackArea,
                            bool isInDefendArea) override;

    // ---- queries and predicates (TazenBoardQueries.cpp)
    std::vector<TazenPiece*> FindMainPieces(const PieceCondition& condition, AreaModes areaMode) override;
    std::vector<Int2> FindPositions(const PositionCondition& condition, AreaModes areaMode) override;
    std::vector<Int2> FindPositions(const PositionCondition& condition) override;
    TazenPiece* FindMainPieceRandom(const PieceCondition& condition, AreaModes areaMode) override;
    std::optional<Int2> FindRandomPosition(const PositionCondition& condition, AreaModes areaMode) override;
    bool GetIsTargetPiece(TazenPiece* piece) override;
    bool GetIsFoodTargetPiece(TazenPiece* piece) override;
    bool GetIsTargetPieceType(const Tessil::String& typeId, bool isSmall) override;
    int32_t RestTargetCount() const override;
    OriginPositionTypes FindOriginPosition(AttackAbilities ability) override;
    OriginPositionTypes FindOriginPosition(DefendAbilities ability) override;
    bool GetIsTarget(int32_t u, int32_t v) override;
    bool GetIsTargetMain(int32_t u, int32_t v) override;
    bool GetIsTargetDown(int32_t u, int32_t v) override;
    bool GetIsFoodTarget(int32_t u, int32_t v) override;
    bool GetIsBesideTarget(int32_t u, int32_t v) override;
    bool GetIsBesideTargetPoppable(int32_t u, int32_t v) override;
    bool GetIsTargetAdvanced(int32_t u, int32_t v, TargetFindModes mode) override;
    int32_t GetTotalTargetStackCount(int32_t u, int32_t v) override;
    int32_t GetSiblingTargetCount(int32_t u, int32_t v) override;
    bool GetIsBattleTower(int32_t u, int32_t v) const override;
    bool GetIsBattleTowerMain(int32_t u, int32_t v) const override;
    bool GetIsBattleTowerDown(int32_t u, int32_t v) const override;
    bool GetIsBesideBattleTower(int32_t u, int32_t v) const override;
    bool GetIsLandscape(int32_t u, int32_t v) const override;
    bool GetIsLandscapeMain(int32_t u, int32_t v) const override;
    bool GetIsLandscapeDown(int32_t u, int32_t v) const override;
    bool GetIsBesideLandscape(int32_t u, int32_t v) const override;
    bool GetIsNearLandscape(int32_t u, int32_t v) const override { return GetIsBesideLandscape(u, v); }
    int32_t GetSiblingLandscapeCount(int32_t u, int32_t v) const override;
    bool GetIsTargetOrLandscape(int32_t u, int32_t v) override;
    bool GetIsObstacle(int32_t u, int32_t v) const override;
    bool GetIsNearObstacle(int32_t u, int32_t v) const override;
    bool GetIsBesideObstacle(int32_t u, int32_t v) const override;
    bool GetIsAnyObstacle(int32_t u, int32_t v) const override;
    bool GetIsBoss(int32_t u, int32_t v) const override;
    bool GetIsBesideBoss(int32_t u, int32_t v) const override;
    bool GetIsFood(int32_t u, int32_t v) const override;
    bool GetIsEmptyOrSimpleFood(int32_t u, int32_t v) const override;
    bool GetIsEnergyPiece(int32_t u, int32_t v) const override;
    bool GetIsWrapped(int32_t u, int32_t v) const override;
    bool GetIsAttackableFood(int32_t u, int32_t v) const override;
    bool GetIsAttackerPiece(int32_t u, int32_t v) const override;
    bool GetIsDefenderPiece(int32_t u, int32_t v) const override;
    bool GetCanAttack(int32_t u, int32_t v) const override;
    bool GetCanCounterAttack(int32_t u, int32_t v) const override;
    int32_t GetPieceAttackValue(int32_t u, int32_t v) const override;
    bool GetAgainstCloseArea(int32_t u, int32_t v) const override;
    int32_t GetTotalStackCount(int32_t u, int32_t v) const override;
    bool GetBlockPiece(int32_t u, int32_t v) const override;
    bool GetBlockStickUp(int32_t u, int32_t v) const override;
    bool GetBlockBlast(int32_t u, int32_t v) const override;
    DishBlockMode GetBlockBlastMode(int32_t u, int32_t v) const override;
    bool GetIsLockedDeadly(int32_t u, int32_t v) const override;
    bool GetIsLockedPoppable(int32_t u, int32_t v) const override;
    bool GetIsBesideLockPoppable(int32_t u, int32_t v) const override;
    int32_t GetLockStackCount(int32_t u, int32_t v) const override;
    bool GetIsInAttackArea(int32_t u, int32_t v) const override;
    bool GetIsInDefendArea(int32_t u, int32_t v) const override;
    bool GetIsBesideAttackArea(int32_t u, int32_t v) const override;
    bool GetIsBesideDefendArea(int32_t u, int32_t v) const override;
    bool GetIsInOrBesideAttackArea(int32_t u, int32_t v) const override;
    bool GetIsInOrNearAttackArea(int32_t u, int32_t v) const override;
    bool GetIsAreaClosed(int32_t u, int32_t v) const override;
    bool TestBlockingStickUp(int32_t u, int32_t v, bool effect) override;
    bool TestBlockingStickPan(int32_t u, int32_t v, bool effect);
    TazenPiece* GetClickInteractionPiece(int32_t u, int32_t v);
    void DoClickInteraction(int32_t u, int32_t v) override;
    bool GetInteractionBlocked(int32_t u, int32_t v, bool doEffect);
    bool GetCanDrag(int32_t u, int32_t v, bool enableEmpty) const override;
    bool GetCanPlaceAttackerPiece(int32_t u, int32_t v, bool includeImptyPlace, bool includeObstacle) const override;
    void ShowPieceFocus(int32_t u, int32_t v) override;
    void HidePieceFocus(int32_t u, int32_t v) override;
    TazenPiece* GetUpperPiece(int32_t u, int32_t v) const override;
    void AddStep(int32_t i) noexcept override { _stepRest += i; }
    TazenPetList* GetSkillList(PlayerSides side) const noexcept override;

    // ---- battles and passives (TazenBoardBattle.cpp)
    void DoState_SetupBattleAssessment();
    void DoState_UpdateBattleAssessment();
    void HandleBattleStart();
    void GotoDefenseSetup();
    void ReloadMySkills();
    // The player's pets and skills from these cards (a deck changed before
    // the battle starts, as its recorded command carries them).
    void ReloadMySkills(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& cards);
    void ReloadDefenderSkills();
    bool AutoCastSkill(PlayerSides side);
    SkillStatusCode CastMyPetSkill(int32_t index, bool forceCast);
    void ShowMyPetSkillPanel(int32_t index);
    void ShowDefenderSkillPanel(int32_t index);
    bool CanBuffAttack(PlayerSides side) override;
    bool CanPieceAttack(PlayerSides side) override;
    bool ContainsAttackableBuff(PlayerSides side) override;
    bool ContainsDamagableBuff(PlayerSides side) override;
    bool ContainsAttackablePiece(PlayerSides side) override;
    bool BuffAttackOne(PlayerSides side) override;
    bool BuffAttackOne(TazenBuff* buff, float delay) override;
    int32_t BuffAttackAll(PlayerSides side, float delayStep) override;
    bool PieceAttackOne(PlayerSides side) override;
    bool PieceAttackOne(PlayerSides side, TazenPiece* piece, float delay) override;
    void HandleStepAttackDamage(int32_t amount) override;
    void HandleBuffDefeated(TazenBuff* buff) override;
    void HandleBuffDamaged(TazenBuff* buff) override;
    void OnStickOverflow() override;
    void DoState_DefenderStickAttack();
    void DefenderTurn();
    void ResetMyStickAttackTwiceFlag() noexcept override { _myStickAttackTwiceFlag = false; }
    void SetupBattleBonus();
    void UpdateBattleTimeProlonging();
    // The server refused to prolong the play time with the named status code.
    void HandleProlongBattleTimeFailed(const std::string& statusCode);
    std::shared_ptr<Model::BattleBriefInfo> GetBattleBrief();
    void HandleMyPassive_NewStep(bool twoStepAction);
    void HandleDefenderPassive_NewStep(bool twoStepAction);
    void HandleMyPassive_FinishStep();
    void FillFoods() override;
    void FillFoodOnEmptyPlace(int32_t count) override;
    std::vector<Tessil::String> GetFoodTypesInBoard() const override;
    bool ContainsPiece(int32_t u, int32_t v) const override;
    void HandleCrystalActivated(CrystalColor color) override;
    int32_t CountCrystal(CrystalColor color) const override;
    void DestroyCrystalLock(CrystalColor color) override;
    bool GameResultCheck();
    void DoState_WinBlast();
    void DoState_WinCheckFinal();
    void DoState_Clear();
    void DoState_WinCreateBonus();
    void DoState_WinFinal();
    void DoState_LoseFinal();
    void HandleWinFinal();
    void HandleLoseFinal();
    void SetupBattleSuccess() noexcept { _challengePhase = ChallengePhase::None; }

    // ---- scores (TazenBoardScore.cpp)
    void AddScore(float add) override;
    void ReduceScore(float reduce) override;
    void IncreaseCombo() override;
    void HandleSimplePopScore(int32_t popCount, int32_t u, int32_t v) override;
    void HandleSkillPopScoreOnStick(int32_t popCount) override;
    void HandleStickPopScore(int32_t popCount, int32_t powerPieceCount, int32_t rainbowPieceCount) override;
    void HandleMatchPopScore(PieceMatch& match) override;
    void HandleDishBlastScore(DishTypes dishType, int32_t popCount, int32_t u, int32_t v) override;
    void HandleRainbowBlastScore(int32_t popCount, int32_t u, int32_t v) override;
    void HandleCloseAreaScore(int32_t u, int32_t v) override;
    void HandlePieceExtraPopScore(TazenPiece* piece) override;
    void HandleFinalPopScore(float score, int32_t u, int32_t v) override;
    void HandleDefenderPopScore(float score, int32_t u, int32_t v) override;
    void HandleStickReduceScore(int32_t scoreReduce) override;

    // ---- tutorial and debug hooks (TazenBoardTutorial.cpp)
    void HighlightPieces(const std::vector<Int2>& positions, LayerId layer, bool multiple) override;
    void HighlightPieceDrag(Int2 from, Int2 to, LayerId layer) override;
    void HighlightPiecesByTypeId(const Tessil::String& typeId, LayerId layer,
                                 FingerDir direction = FingerDir::None) override;
    void CancelHighlightPieces(LayerId layer) override;
    bool CanTutorialClickAt(int32_t u, int32_t v) const override;
    void LockDishPosition(int32_t u, int32_t v) override;
    void UnlockDishPosition() override;
    void SetCanMakeDish(bool enable) override;
    void SetCanMakeMoveArea(bool enable) override;
    void SetCanCloseArea(bool enable) override;
    void SetCanStickSiblingPop(bool enable) override;
    TazenPiece* GetPieceOnMouseLocation(LayerId layer) override;
    void DebugWin() override;
    void DebugBonus() override;
    TazenPiece* DebugSetPieceOnMouseLocation(int32_t spawnIndex) override;
    TazenPiece* DebugSetPieceOnMouseLocation(const Tessil::String& key) override;
    TazenPiece* DebugSetPiece(int32_t u, int32_t v, int32_t spawnIndex) override;
    TazenPiece* DebugSetPiece(int32_t u, int32_t v, const Tessil::String& key) override;
    void DebugSetAreaOnMouseLocation() override;
    void DebugSetWrapOnMouseLocation(PieceWrapType wrap) override;
    void DebugSetLockOnMouseLocation(int32_t power) override;
    void DebugSetSmallOnMouseLocation() override;

    // The board's smart shuffler; no step of the board's flow calls it.
    SmartPieceShuffler& Reshuffler() const noexcept { return *_reshuffler; }
    // An optional computer player for my side: stepped after everything else
    // of each frame, and while one is installed the player may not act.
    // Nothing in the game installs one.
    void SetAiRunner(std::unique_ptr<AiRunner> runner);
    AiRunner* Ai() const noexcept { return _ai.get(); }

    // The board as the replayer drives it.
    IReplayPlayback& Playback();
    // The board as the pet and buff rows reach it (BoardRowHosts.h).
    class PetRowHostAdapter;
    class BuffRowHostAdapter;
    IPetRowHost& PetRowHost();
    IBuffRowHost& BuffRowHost();

private:
    // The work of each action state (TazenBoardStates.cpp).
    friend struct ActionStateHandlers;

    static BoardLayer& Layer(const std::unique_ptr<BoardLayer>& layer);
    std::unique_ptr<BoardLayer> MakeLayer(LayerId id, float z);
    // The piece at (u, v) of `layer` when the cell is not under a deadly lock.
    bool DeadlyLocked(int32_t u, int32_t v) const;
    void ClearRecords();

    IBoardView& _view;
    BoardServices _services;
    StickIndicatorState _stickIndicators;
    int32_t _seed = 0;
    int32_t _initialTowerCount = 0;
    BoardFillOption _fillOption = BoardFillOption::PushDown;
    bool _myStickAttackTwiceFlag = false;
    bool _defenderStickAttackTwiceFlag = false;
    ILevelGoal* _levelGoal = nullptr;
    bool _isDebugging = false;
    int32_t _stepTotal = 0;
    int32_t _stepRest = 0;
    int32_t _stepUsed = 0;
    int32_t _stepBonus = 0;
    int32_t _stepShield = 0;
    int32_t _fastEnergyModeStartStep = 0;
    float _score = 0.0f;
    float _scoreFromDefender = 0.0f;
    int32_t _totalCombo = 0;
    int32_t _maxTotalCombo = 0;
    std::map<Tessil::String, PieceRecordItem> _roundPiecePopRecords;
    std::map<Tessil::String, PieceRecordItem> _levelPiecePopRecords;
    PieceRecordItem _roundFoodPopRecord;
    PieceRecordItem _levelFoodPopRecord;
    TazenPiece* _lastPlacedPiece = nullptr;
    int32_t _lastRandomValue = 0;
    int32_t _limitedPieceCount = 0;
    int32_t _limitedPieceStep = 0;
    bool _tutorialDisableLevelClear = false;
    bool _tutorialDisableEnergyBall = false;
    bool _tutorialDisableTurnDialog = false;
    TazenAttackablePieceList _myAttackablePieceList;
    TazenAttackablePieceList _defenderAttackablePieceList;
    Int2 _pointerCell{-1, -1};
    BoardRows _rows;
    BoardGates _gates;
    std::unique_ptr<DefenderStick> _stickDefend;
    PieceArena<TazenPiece> _pieces;
    std::shared_ptr<Infos::LevelInfo> _playingLevel;
    std::unique_ptr<BoardLayer> _layerMain, _layerDown, _layerUp, _layerDirection, _layerArea;
    std::unique_ptr<Tessil::Helpers::SeededRandom> _rnd;
    bool _canUserMoveInternal = false;
    BoardActionStates _actionState = BoardActionStates::None;
    float _actionStateTimer = 0.0f;
    BoardActionPhase _actionPhase = BoardActionPhase::Initialize;
    bool _pieceActionDone = false;
    GameResults _gameResult = GameResults::None;
    std::unique_ptr<PieceMatchCollection> _matches;
    std::unique_ptr<StickHintCollection> _stickHints;
    bool _autoStickEnabled = true;
    std::unique_ptr<PieceMoveHintCollection> _moveHints;
    std::vector<std::shared_ptr<PieceAction>> _piecePoppers;
    std::vector<std::shared_ptr<PieceAction>> _piecePlacers;
    std::vector<PieceRef> _blastingRainbowPieces;
    std::vector<PieceRef> _blastingDishPieces;
    float _energyTipsTimer = 3.0f;
    float _slowTickTimer = 2.5f;
    bool _isAreaPieceMoving = false;
    SpecialPieceType _currentAreaMove = SpecialPieceType::None;
    std::optional<AreaSwapInfo> _areaSwapInfo;
    std::optional<AreaDragInfo> _areaDragInfo;
    std::optional<AreaLineInfo> _areaLineInfo;
    std::unique_ptr<DirectionGroup> _directionGroup;
    std::unique_ptr<SmartPieceShuffler> _reshuffler;
    std::unique_ptr<AiRunner> _ai;
    std::vector<TazenPiece*> _pieceCache;
    std::vector<Int2> _int2Cache;
    std::unique_ptr<GameRecorder> _recorder;
    std::unique_ptr<GameReplayer> _replayer;
    int32_t _scoreToOpenAttackAreaRow = 0;
    int32_t _permanentDishLength = 0;
    int32_t _defeatedFoodCount = 0;
    // The assessment's time-out has sent the player back to the main scene.
    bool _assessmentTimedOut = false;
    std::shared_ptr<LevelStats> _statsRound;
    std::shared_ptr<LevelStats> _statsLevel;
    std::vector<Int2> _tutorialPositions;
    std::optional<Int2> _tutorialLockedDishPosition;
    bool _tutorialDisableMakeDish = false;
    bool _tutorialDisableMakeMoveArea = false;
    bool _tutorialDisableCloseArea = false;
    bool _tutorialDisableStickSiblingPop = false;
    ChallengePhase _challengePhase = ChallengePhase::None;
    float _stepTime = 0.0f;
    float _prolongUpdate = 0.0f;
    Tessil::TimeSpan _gamePlayTimeSpan;
    Tessil::DateTime _lastProlongTime;
    Tessil::DateTime _battleStartTime;
    std::unique_ptr<IReplayPlayback> _playback;
    std::unique_ptr<Tessil::Helpers::PlatformRandom> _ownPlatformRandom;
    std::unique_ptr<PetRowHostAdapter> _petRowHost;
    std::unique_ptr<BuffRowHostAdapter> _buffRowHost;
    LivenessToken _alive;
};

}  // namespace Varnik::Game
