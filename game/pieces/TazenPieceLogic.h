#pragma once
// Per-kind behaviour of a board piece: a piece holds a list of logics chosen
// from its definition and forwards every board event to each of them in the
// order they were attached. A logic overrides only the hooks of its kind;
// every hook of the base does nothing, because the board sends each event to
// every piece.
#include <cstdint>

#include "game/board/contracts/ViewTypes.h"
#include "game/pieces/PieceTypes.h"

namespace Varnik::Game {

class TazenPieceLogic {
public:
    virtual ~TazenPieceLogic() = default;

    // The owning piece, set right after construction.
    TazenPiece* PieceMain = nullptr;

    virtual void OnPieceInfo() {}
    virtual void OnInitialize(TazenBoard&) {}
    virtual void OnPieceAction(TazenBoard&) {}
    virtual void OnPiecePopped(TazenBoard&) {}
    virtual void OnPieceCollect(TazenBoard&) {}
    virtual void OnDirectionAction(TazenBoard&) {}
    virtual void OnPositionUpdated(TazenBoard&) {}
    virtual void OnSlowTick(TazenBoard&) {}
    virtual void OnClickInteraction(TazenBoard&) {}
    virtual void OnNextStep(TazenBoard&) {}
    virtual void OnNewStep(TazenBoard&) {}
    virtual void OnUndoBoard(TazenBoard&) {}
    virtual void OnReduceHp(TazenBoard&) {}
    virtual void DirectionMove(TazenBoard&) {}
    virtual void DirectionIndicate() {}
    // May come twice for one piece (directly and when its view goes).
    virtual void OnDestroy() {}
};

namespace PieceLogic {

// The kinds whose reactions are not written yet: they hear every event and
// do nothing.
#define VARNIK_PIECE_LOGIC_SILENT(X)                                                                         \
    X(PieceLogic_PutInStick) X(PieceLogic_FoodFreeze) X(PieceLogic_PopByHeat)                                \
    X(PieceLogic_EmptyDish) X(PieceLogic_Rainbow) X(PieceLogic_Bubble)                   \
    X(PieceLogic_BombBubble) X(PieceLogic_Water) X(PieceLogic_StoneHot) X(PieceLogic_BossTianGou)            \
    X(PieceLogic_Crystal) X(PieceLogic_Seedling) X(PieceLogic_LightTower) X(PieceLogic_Spawn)                \
    X(PieceLogic_Swap) X(PieceLogic_Deliver) X(PieceLogic_Spring) X(PieceLogic_RandomFan)                    \
    X(PieceLogic_Direction) X(PieceLogic_FloatButton) X(PieceLogic_PlaceButton) X(PieceLogic_DeliverButton) \
    X(PieceLogic_RotationButton) X(PieceLogic_SmallButton) X(PieceLogic_Clone)

#define VARNIK_DECLARE_SILENT_LOGIC(Name) \
    class Name : public TazenPieceLogic {};
VARNIK_PIECE_LOGIC_SILENT(VARNIK_DECLARE_SILENT_LOGIC)
#undef VARNIK_DECLARE_SILENT_LOGIC

// Food: how long it has stood on a stove, and its size and floating rules.
class PieceLogic_Food : public TazenPieceLogic {
public:
    // Consecutive new steps on a stove.
    int32_t OverHot() const noexcept { return _overHot; }
    // An iced food only loses its ice; otherwise the level is stored and the
    // view shakes and smokes by it.
    void SetOverHot(TazenBoard& board, int32_t level);
    void SetStoveSmokeParticle(int32_t level);
    void CheckStep(TazenBoard& board);
    void ChangeToGarbage(TazenBoard& board);

private:
    int32_t _overHot = 0;
};

// A plant; grown by water at most once per step.
class PieceLogic_Plant : public TazenPieceLogic {
public:
    bool IncreasedRound = false;
};

// Food that floats by itself once switched on; it stays on for the logic's life.
class PieceLogic_SelfFloating : public TazenPieceLogic {
public:
    bool IsSelfFloating() const noexcept { return _selfFloating; }
    // Switches the logic on and starts the piece floating.
    void SetSelfFloating();
    void CheckStep(TazenBoard& board);

private:
    bool _selfFloating = false;
};

// Steps left before the piece expires.
class PieceLogic_StepLife : public TazenPieceLogic {
public:
    // With no life given yet the definition's step life.
    void OnPieceInfo() override;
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

private:
    bool _pressed = false;
};

// The size handed to the view's direction move.
inline constexpr float PieceLogic_Direction_Size = 0.8f;

}  // namespace PieceLogic
}  // namespace Varnik::Game
