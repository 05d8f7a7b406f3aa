/*
 * Declares the calls by which other code takes pieces off the board, collects them or queues
 * blasts. A caller names its target by piece or by cell (u, v), mostly with a sibling mode, and
 * learns the outcome from a PopState, a bool or a piece pointer.
 */
#pragma once
// The board as pops and blasts reach it: taking a piece or a cell off,
// collecting it, and queueing the dishes and rainbows that blast later.
#include "game/board/BoardContext.h"

namespace Varnik::Game {

// The context is a virtual base, so IBoardParts, which joins this interface with others like it,
// shares one IBoardContext among them.
class IBoardPops : public virtual IBoardContext {
public:
    // Leaving out `request` passes an empty-braced PopRequest. C++ takes that default from the
    // static type of the call, so an override must not declare a different one.
    virtual PopState PopPiece(TazenPiece* piece, PopIntent intent, PopSiblingMode siblingMode,
                              PopRequest request = {}) = 0;
    virtual PopState PopPosition(int32_t u, int32_t v, PopIntent intent, PopSiblingMode siblingMode,
                                 PopRequest request = {}) = 0;
    virtual PopState PopPositionBlast(int32_t u, int32_t v, PopSiblingMode popNeignbor, PopRequest request = {}) = 0;
    virtual bool PopAsSibling(int32_t u, int32_t v, PopSiblingMode siblingMode, bool skipDefend) = 0;
    virtual PopState MakeLightSourcePop(TazenPiece* piece) = 0;
    virtual void MakeLightSourceDisappear(TazenPiece* piece) = 0;
    virtual bool CollectPiece(TazenPiece* piece) = 0;
    virtual void QueueRainbow(TazenPiece* piece, const Tessil::String& sourceTypeId, BlastOptions option) = 0;
    virtual TazenPiece* QueueDish(const Tessil::String& fromTypeId, int32_t u, int32_t v, DishTypes dishType,
                                  BlastOptions option, int32_t power) = 0;
    virtual bool QueueEnergyPiece(int32_t u, int32_t v, const Tessil::String& typeHint) = 0;
    virtual bool CheckDishReplacer(OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                   const PieceCondition& condition) = 0;
    virtual void HandlePieceBlast(const PieceRef& blastingPieceRef, bool doPop) = 0;
    virtual bool DoBlast(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power,
                         PopSiblingMode popNeignbor, int32_t bgIndex, BlastStrike strike) = 0;
    // `e` and `popNum` are non-const references: the check can change the caller's variables as
    // well as answer.
    virtual bool CheckBlastTarget(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power,
                                  int32_t bgIndex, int32_t& e, int32_t& popNum, BlastStrike strike) = 0;
    virtual bool CheckBlastingBlocked(int32_t u, int32_t v) = 0;
    virtual void HandleBlastingArea(int32_t u, int32_t v, PlayerSides dishSide, bool isInAttackArea,
                                    bool isInDefendArea) = 0;

protected:
    // Protected, so a holder of this interface cannot delete the board through it.
    ~IBoardPops() = default;
};

}  // namespace Varnik::Game
