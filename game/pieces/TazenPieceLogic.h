#pragma once
// Per-kind behaviour of a board piece: a piece holds a list of logics chosen
// from its definition and forwards every board event to each of them in the
// order they were attached. A logic overrides only the hooks of its kind;
// every hook of the base does nothing, because the board sends each event to
// every piece.
#include <cstdint>

#include "game/board/Int2.h"
#include "game/board/contracts/ViewTypes.h"
#include "game/pieces/PieceTypes.h"

namespace Varnik::Game {

class BoardLayer;

class TazenPieceLogic {
public:
    virtual ~TazenPieceLogic() = default;

    // The owning piece, set right after construction.
    TazenPiece* PieceMain = nullptr;

    virtual void OnPieceInfo() {}
    virtual void OnInitialize(IBoardParts&) {}
    virtual void OnPieceAction(IBoardParts&) {}
    virtual void OnPiecePopped(IBoardParts&) {}
    virtual void OnPieceCollect(IBoardParts&) {}
    virtual void OnDirectionAction(IBoardParts&) {}
    virtual void OnPositionUpdated(IBoardParts&) {}
    virtual void OnSlowTick(IBoardParts&) {}
    virtual void OnClickInteraction(IBoardParts&) {}
    virtual void OnNextStep(IBoardParts&) {}
    virtual void OnNewStep(IBoardParts&) {}
    virtual void OnUndoBoard(IBoardParts&) {}
    virtual void OnReduceHp(IBoardParts&) {}
    virtual void DirectionMove(IBoardParts&) {}
    virtual void DirectionIndicate() {}
    // May come twice for one piece (directly and when its view goes).
    virtual void OnDestroy() {}
};

namespace PieceLogic {

// Kinds that hear every event and have no behaviour of their own here: the
// float button's particle is added when it is attached, and springs only
// look at their cell.
#define VARNIK_PIECE_LOGIC_SILENT(X) X(PieceLogic_FloatButton) X(PieceLogic_Spring)

#define VARNIK_DECLARE_SILENT_LOGIC(Name) \
    class Name : public TazenPieceLogic {};
VARNIK_PIECE_LOGIC_SILENT(VARNIK_DECLARE_SILENT_LOGIC)
#undef VARNIK_DECLARE_SILENT_LOGIC

// The player's tap that puts a floating piece onto the stick.
class PieceLogic_PutInStick : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

// Wraps one unwrapped neighbouring food in ice at each new step.
class PieceLogic_FoodFreeze : public TazenPieceLogic {
public:
    void OnNewStep(IBoardParts& board) override;
};

// Pops itself on a stove and leaves its replacement there or beside it.
class PieceLogic_PopByHeat : public TazenPieceLogic {
public:
    void OnNewStep(IBoardParts& board) override;
};

// A dish on the board: a tap only tells the player to blast it later.
class PieceLogic_EmptyDish : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

class PieceLogic_Rainbow : public TazenPieceLogic {
public:
    void OnPieceInfo() override;
};

// Food: how long it has stood on a stove, and its size and floating rules.
class PieceLogic_Food : public TazenPieceLogic {
public:
    void OnInitialize(IBoardParts& board) override { CheckStep(board); }
    void OnNewStep(IBoardParts& board) override { CheckStep(board); }
    void OnPieceCollect(IBoardParts& board) override { SetOverHot(board, 0); }
    // The cell's sizer first, then the level's row rule, which wins.
    void OnPositionUpdated(IBoardParts& board) override;
    void OnNextStep(IBoardParts& board) override;
    void OnDestroy() override;
    // Consecutive new steps on a stove.
    int32_t OverHot() const noexcept { return _overHot; }
    // An iced food only loses its ice; otherwise the level is stored and the
    // view shakes and smokes by it.
    void SetOverHot(IBoardParts& board, int32_t level);
    void SetStoveSmokeParticle(int32_t level);
    void CheckStep(IBoardParts& board);
    void ChangeToGarbage(IBoardParts& board);

private:
    int32_t _overHot = 0;
};

// A plant; grown by water at most once per step.
class PieceLogic_Plant : public TazenPieceLogic {
public:
    void OnNewStep(IBoardParts&) override { IncreasedRound = false; }
    bool IncreasedRound = false;
};

// Food that floats by itself once switched on; it stays on for the logic's life.
class PieceLogic_SelfFloating : public TazenPieceLogic {
public:
    void OnInitialize(IBoardParts& board) override { CheckStep(board); }
    void OnNewStep(IBoardParts& board) override { CheckStep(board); }
    void OnUndoBoard(IBoardParts& board) override { CheckStep(board); }
    void OnNextStep(IBoardParts& board) override;
    bool IsSelfFloating() const noexcept { return _selfFloating; }
    // Switches the logic on and starts the piece floating.
    void SetSelfFloating();
    void CheckStep(IBoardParts& board);

private:
    bool _selfFloating = false;
};

// Steps left before the piece expires.
class PieceLogic_StepLife : public TazenPieceLogic {
public:
    // With no life given yet the definition's step life.
    void OnPieceInfo() override;
    // Counts one step down; at 0 the piece expires.
    void OnNextStep(IBoardParts& board) override;
    // A life below 1 changes nothing; with a definition that turns small, the
    // piece is small exactly on its last step.
    void SetStepLife(int32_t life);
    int32_t Life() const noexcept { return _life; }

private:
    int32_t _life = 0;
};

// A stake the player presses down: while pressed it neither blocks the
// stick nor the pieces.
class PieceLogic_Stake : public TazenPieceLogic, public IDynamicPiece {
public:
    bool IsBlockingStickUp() const override { return !_pressed; }
    bool IsBlockingStickPan() const override { return !_pressed; }
    bool IsHolding() const override { return false; }
    bool BlockPiece() const override { return !_pressed; }
    bool BlockBlast() const override { return false; }
    bool IsPressed() const noexcept { return _pressed; }
    void OnClickInteraction(IBoardParts& board) override;
    void OnNewStep(IBoardParts&) override { _pressed = false; }

private:
    bool _pressed = false;
};

class PieceLogic_Bubble : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

class PieceLogic_BombBubble : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

// Alternates: one new step it notices plants beside it, the next it grows
// each of them by one stage.
class PieceLogic_Water : public TazenPieceLogic {
public:
    void OnNewStep(IBoardParts& board) override;
    bool CheckUpgradePlant(IBoardParts& board, BoardLayer& layer, int32_t u, int32_t v);
    bool ContainsUpgradablePlants(IBoardParts& board, BoardLayer& layer, int32_t u, int32_t v) const;
    bool IsReadyToUpgrade() const noexcept { return _readyToUpgrade; }

private:
    bool _readyToUpgrade = false;
};

// Hot stone and boss: the attack area never covers their cell.
class PieceLogic_StoneHot : public TazenPieceLogic {
public:
    void OnPieceAction(IBoardParts& board) override;
};

class PieceLogic_BossTianGou : public TazenPieceLogic {
public:
    void OnPieceAction(IBoardParts& board) override;
};

class PieceLogic_Crystal : public TazenPieceLogic {
public:
    void OnPiecePopped(IBoardParts& board) override;
};

class PieceLogic_Seedling : public TazenPieceLogic {
public:
    void OnPieceAction(IBoardParts& board) override { CheckPop(board); }
    void OnPositionUpdated(IBoardParts& board) override { CheckPop(board); }
    void CheckPop(IBoardParts& board);
};

class PieceLogic_LightTower : public TazenPieceLogic {
public:
    void OnReduceHp(IBoardParts& board) override;
};

class PieceLogic_Spawn : public TazenPieceLogic {
public:
    void OnPieceAction(IBoardParts& board) override;
};

class PieceLogic_Swap : public TazenPieceLogic {
public:
    void OnPieceAction(IBoardParts& board) override;
    bool CanSwap(IBoardParts& board, BoardLayer& layer, int32_t u, int32_t v) const;
};

class PieceLogic_Deliver : public TazenPieceLogic {
public:
    void OnPieceAction(IBoardParts& board) override { DoDeliver2(board); }
    void DoDeliver2(IBoardParts& board);
};

class PieceLogic_RandomFan : public TazenPieceLogic {
public:
    void OnPieceInfo() override;
    void OnDirectionAction(IBoardParts& board) override { DoRandom(board); }
    void DoRandom(IBoardParts& board);
    void RandomFanPiece(IBoardParts& board);
    static bool GetSelfFloating(TazenPiece& piece);
    static void SetSelfFloating(TazenPiece& piece);
};

// The size handed to the view's direction move.
inline constexpr float PieceLogic_Direction_Size = 0.8f;

class PieceLogic_Direction : public TazenPieceLogic {
public:
    static constexpr float Size = PieceLogic_Direction_Size;
    void OnPieceInfo() override;
    void DirectionMove(IBoardParts& board) override;
    void DirectionIndicate() override;
    void DirectionIndicateOff();
    Int2 GetTargetUV() const;
    // Degrees, by the arrow's own direction and the target's.
    float GetRotation(DirectionType targetDir) const;
};

// ---- buttons
class PieceLogic_PlaceButton : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

class PieceLogic_DeliverButton : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

class PieceLogic_RotationButton : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

class PieceLogic_SmallButton : public TazenPieceLogic {
public:
    void OnClickInteraction(IBoardParts& board) override;
};

// Spreads copies of a target piece once per step.
class PieceLogic_Clone : public TazenPieceLogic {
public:
    // More tries than any real board needs to find an occupied cell; only
    // reached when the random cells keep missing.
    static constexpr int32_t MaxRandomTries = 4096;
    // A burst never clones more often than the board has cells.
    static constexpr int32_t MaxAutoNum = 64;

    void OnPieceAction(IBoardParts& board) override;

    bool CanClone_Std(IBoardParts& board, TazenPiece& myPiece, int32_t u, int32_t v) const;
    bool CanClone_Food(IBoardParts& board, TazenPiece& myPiece, int32_t u, int32_t v) const;
    static bool IsNullOrClonePop(const TazenPiece& myPiece, const TazenPiece* piece);

    TazenPiece* DoClone(IBoardParts& board, int32_t u, int32_t v, bool fakeMove);
    void DoCloneAndAction(IBoardParts& board, int32_t u, int32_t v, bool fakeMove);
    static bool DestroyOrPopPiece(IBoardParts& board, const TazenPiece& myPiece, TazenPiece* piece);

    void CloneRandom(IBoardParts& board);
    void CloneAutoOnce(IBoardParts& board, int32_t u, int32_t v);
    void BossSkillMode();
    int32_t StepsCounted() const noexcept { return _nowRanPieceAround; }

private:
    void CloneOne(IBoardParts& board, bool food);
    void CloneEach(IBoardParts& board, bool food, bool andAction, bool eight);

    int32_t _nowRanPieceAround = 0;
};

}  // namespace PieceLogic
}  // namespace Varnik::Game
