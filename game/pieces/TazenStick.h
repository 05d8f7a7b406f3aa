#pragma once
// The attacking player's skewer: the ordered food pieces taken from the
// board (index 0 the top, the newest) and the fitted stick definition that
// sets how many it holds and how its runs pop. It also keeps the pieces
// pierced in the current step and the user actions that pierced them, so
// that a step can be undone until its pieces pop. Its picture is the stick
// view handed to the constructor.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "game/board/PieceArena.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceTypes.h"

namespace Varnik::Game {

class StickAutomation;
class StickFoodHint;
class TazenBoard;
class TazenPetList;
class UserAction;

// What a pierce of the stick did.
enum class ActionState : int32_t { None = 0, Pierce = 1, TouchFinishStep = 2, TouchOnly = 3 };

class TazenStick {
public:
    // `board` is the board view that holds the stick view. A none stick view
    // is an argument-null error ("stickComp").
    TazenStick(IStickView* stickComp, IBoardView* board);
    ~TazenStick();
    TazenStick(const TazenStick&) = delete;
    TazenStick& operator=(const TazenStick&) = delete;

    // ---- state
    IStickView& StickView() const noexcept { return *_view; }
    IBoardView* Board() const noexcept { return _board; }
    bool StickEnabled = false;
    int32_t TutorialStickPopCountMin = 0;
    std::shared_ptr<Model::PlayerPetItem> PetItem;
    std::shared_ptr<Model::StickInfo> StickInfo;
    int32_t StickSize = 0;
    int32_t StickAttackPower = 0;
    bool AutoMatchPop = true;
    bool AutoFinishStep = false;
    // The pierce's look: the pulse of a piece put on the stick, and the
    // effect spawned at the pierced cell (none for an empty key) with its time.
    float PierceScale = 1.2f;
    float PierceScaleDuration = 0.1f;
    float PierceEffectDuration = 0.3f;
    Tessil::String PierceEffect;

    // ---- where the stick is; the rules move it and the view follows
    // The last touched cell: where the next pierce acts.
    int32_t LastU() const noexcept { return _lastU; }
    int32_t LastV() const noexcept { return _lastV; }
    void SetLastUV(int32_t u, int32_t v);
    // The piece that shows the focus mark.
    TazenPiece* FocusPiece() const noexcept { return _focusPiece; }
    void FocusPiece(TazenPiece* piece);
    // The rest height: two rows below the board's StickInitialV row, half a unit lower.
    float GetStickInitialY() const;
    // The main layer's column and row under the stick's present position.
    int32_t GetStickU() const;
    int32_t GetStickV() const;
    // Moves the stick to (x, y) in the board view's plane.
    void UpdateLocalPosition(float x, float y);

    int32_t PieceCount() const noexcept { return static_cast<int32_t>(_pieces.size()); }
    bool IsFull() const noexcept { return PieceCount() >= StickSize; }
    int32_t RestSpace() const noexcept { return StickSize > PieceCount() ? StickSize - PieceCount() : 0; }
    bool HasStick() const noexcept { return StickInfo != nullptr; }
    bool IsStartupStick() const noexcept;
    int32_t StepPiercedCount() const noexcept { return static_cast<int32_t>(_stepPieces.size()); }
    bool IsAutomationWorking() const noexcept;
    StickAutomation& Automation() const noexcept { return *_automation; }
    const std::vector<std::shared_ptr<PieceRef>>& Pieces() const noexcept { return _pieces; }
    const std::vector<std::shared_ptr<PieceRef>>& StepPieces() const noexcept { return _stepPieces; }
    const std::shared_ptr<Model::StickInfo>& DefaultStick() const noexcept { return _defaultStick; }
    // The undoable user actions of the current step, in the order they were done.
    const std::vector<std::shared_ptr<UserAction>>& Actions() const noexcept { return _actions; }
    // The pop threshold: the tutorial minimum when it is 1 or more, else 3.
    int32_t PopThreshold() const noexcept { return TutorialStickPopCountMin >= 1 ? TutorialStickPopCountMin : 3; }

    // ---- set-up and tear-down
    // Loads the current mode's default stick (now, or once the rules record
    // is loaded) and enables the stick at once. No default stick is a
    // null-reference error "Default stick not found.".
    void Initialize();
    // A none `info` takes the default stick; none of either is a null-reference error.
    void SetupStick(std::shared_ptr<Model::PlayerPetItem> petItem, std::shared_ptr<Model::StickInfo> info,
                    bool animate, Callback callBack);
    void DisableStick(bool animate, Callback callBack);
    void SetStickLength(int32_t length);
    // Drops the actions and every piece (their views go); the step list stays.
    void ResetClear();

    // ---- piercing and inserting
    ActionState DoStickPierceAction(int32_t u, int32_t v, bool exactPosition, bool includeFloating);
    ActionState DoStickPierceAction(bool exactPosition, bool includeFloating);
    std::shared_ptr<PieceRef> InternalInsert(TazenPiece* piece, bool canUndo);
    void InternalInsert(std::shared_ptr<PieceRef> pieceRef, bool canUndo);
    // Puts a piece onto the stick at an index (clamped to the list), without
    // undo and without arranging; a none piece does nothing.
    void InternalInsert(TazenPiece* piece, int32_t index);

    // ---- taking pieces off
    std::shared_ptr<PieceRef> InternalRemoveTop();
    std::shared_ptr<PieceRef> InternalRemoveAt(int32_t index);
    void InternalRemove(const std::shared_ptr<PieceRef>& piece);
    TazenPiece* PickOne();
    int32_t PopPieceFromTop(int32_t index, int32_t count, bool increaseEnergy);
    int32_t PopPieceFromBottom(int32_t count, bool increaseEnergy);
    void ClearStick();
    void ClearStick(int32_t count, bool increaseEnergy);
    void ShowClearStickPreview(int32_t count);
    void HideClearStickPreview();

    // ---- queries; an index outside the list gives none
    std::shared_ptr<PieceRef> GetPieceRefAt(int32_t index) const;
    TazenPiece* GetPieceAt(int32_t index) const;
    Tessil::String GetPieceTypeIdAt(int32_t index) const;
    bool ContainsPiece(const Tessil::String& typeId) const;
    bool ContainsPiece(const TazenPiece* piece) const;
    int32_t GetPieceCountInARowFromTop(const Tessil::String& typeId) const;

    // ---- undo and step lists
    int32_t UndoStickActions();
    void CreateSwapAreaOnActions();

    // ---- automation
    bool UpdateStickAutomation();
    void StopAutomation();
    void AddAutomationTarget(int32_t u, int32_t v);
    void AddAutomationClick(int32_t u, int32_t v);
    void StartHintAutomation(const std::shared_ptr<StickFoodHint>& hint);
    // A pop command behind the queued work (a short tap on the stick while it works).
    void AddAutomationPopCommand();

    // ---- run matching and popping
    bool Match(bool pop);
    bool Match_UniversalPiece(bool pop);
    bool Match_PowerPiece(bool pop);
    bool Match_Standard(bool pop);
    bool CheckMatch();
    bool InternalMatchPop();
    bool UnsafeMatchPop();
    bool MatchPop(bool forceFinishStep);
    bool HandleAutoMatchPop();
    void HandlePop_Range(int32_t index, int32_t count, const Tessil::String& typeId);
    void HandlePop_List(std::vector<int32_t> matchedIndexes, const Tessil::String& typeId);
    void IndicatePop_Range(int32_t index, int32_t count);
    void IndicatePop_List(const std::vector<int32_t>& matchedIndexes);
    bool HandleMatch3(const Tessil::String& typeId);
    bool HandleMatch4(const Tessil::String& typeId);
    bool HandleMatch5(const Tessil::String& typeId);
    bool HandleMatch6(const Tessil::String& typeId, int32_t count);
    void HandlePostPop(const Tessil::String& typeId);
    void PopPieceByTypeId(const Tessil::String& typeId);
    bool CanOverflowLostStick() const;
    void HandleStickOverflow();
    // The session's board; without one the stick reaches it through the board view.
    void AttachBoard(TazenBoard* board) noexcept;
    // The board the stick plays on: the attached one, else the board view's.
    TazenBoard* BoardModel() const noexcept;
    // The game's scheduler, on which what waits for the stick's slides waits
    // (the attached board's when none is given).
    void AttachScheduler(GameScheduler* scheduler) noexcept { _scheduler = scheduler; }

private:
    void LoadDefaultStick();
    void RefreshBoardDisplay();
    IIndicatorView* Hud() const noexcept;
    TazenPetList* MyPets() const noexcept;
    std::shared_ptr<PieceRef> MakeSlot(TazenPiece* piece) const;
    // Takes a slot's piece back to the board and lets it fall away, with its energy when asked.
    void DropPiece(TazenPiece* piece, bool increaseEnergy);
    // Pops one piece that left the stick as part of a run of `kind`.
    void PopOnBoard(TazenPiece* piece, const Tessil::String& kind, bool collectEnergy, int32_t& powerPieces,
                    int32_t& rainbowPieces);
    bool LimitOneEnergy() const noexcept;
    // The kind of a run that has none: one of the board's foods, else one the level draws.
    Tessil::String DrawRunKind();
    void HandleRunBonus(int32_t count, const Tessil::String& kind);
    void FinishRunPop(int32_t count, int32_t powerPieces, int32_t rainbowPieces, const Tessil::String& kind);
    void ShowRun(const std::vector<int32_t>& indexes);
    void ResetPieceEffects();
    void ClearStepLists();
    // What waits for the stick's slides: on the game's scheduler, while the stick lives.
    void Later(float seconds, Callback fn);

    IStickView* _view;
    IBoardView* _board;
    TazenBoard* _boardModel = nullptr;
    GameScheduler* _scheduler = nullptr;
    std::vector<std::shared_ptr<PieceRef>> _pieces;
    std::vector<std::shared_ptr<PieceRef>> _stepPieces;
    std::vector<std::shared_ptr<UserAction>> _actions;
    std::shared_ptr<Model::StickInfo> _defaultStick;
    // Held by the view's callbacks, which may come after the stick is gone.
    std::unique_ptr<StickAutomation> _automation;
    int32_t _lastU = -1, _lastV = -1;
    TazenPiece* _focusPiece = nullptr;
    float _x = 0, _y = 0;
    LivenessToken _alive;
};

}  // namespace Varnik::Game
