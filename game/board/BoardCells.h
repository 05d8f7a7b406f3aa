/*
 * Answers questions about single cells, mostly by a (u, v) pair, and offers searches that return
 * pieces or positions matching a condition. The layer accessors expose the storage itself, while
 * the cell queries return plain flags, counts or modes, so rules can ask about a cell without
 * knowing which layer holds the answer. Many questions come in families: the cell as a whole, its
 * Main or Down part, and the cells beside or near it. Queries marked const can be asked of a
 * read-only board; the target queries, apart from RestTargetCount, and the searches need a mutable
 * one.
 */
#pragma once
// The board as its cells answer: the five layers and what stands, is open,
// is locked or is blocked at a cell, and the searches over them.
#include "game/board/BoardContext.h"

namespace Varnik::Game {

// Virtual inheritance lets one board class implement several of these interfaces over a single
// shared IBoardContext. The price is that a static_cast from IBoardContext down to this type does
// not compile; dynamic_cast is needed.
class IBoardCells : public virtual IBoardContext {
public:
    // Where a piece sits inside its cell, in cell units.
    static constexpr float PieceOffsetX = 0.5f;
    // The sign differs from the x offset: from a cell origin at (3, 2) the two offsets lead to
    // (3.5, 1.5), half a cell along each axis.
    static constexpr float PieceOffsetY = -0.5f;
    // The field's size in cells.
    static constexpr int32_t CellsU = 8;
    // With CellsU this makes 8 * 8 = 64 cells, and zero-based coordinates run from 0 to 7. Both
    // are compile-time constants, so they can size arrays.
    static constexpr int32_t CellsV = 8;

    virtual BoardLayer& LayerMain() const = 0;
    virtual BoardLayer& LayerDown() const = 0;
    virtual BoardLayer& LayerUp() const = 0;
    virtual BoardLayer& LayerDirection() const = 0;
    virtual BoardLayer& LayerArea() const = 0;
    // The five accessors above return references, which cannot express a missing layer; this is
    // the question to ask first where the layers may not exist yet.
    virtual bool HasLayers() const noexcept = 0;
    // Returns a pointer, which unlike the references above can be null, so test it before use.
    virtual BoardLayer* GetLayer(LayerId id) const noexcept = 0;
    virtual bool GetIsHolding(int32_t u, int32_t v) const = 0;
    virtual bool GetIsLocked(int32_t u, int32_t v) const = 0;
    // The list is returned by value, so later board changes do not alter it while a caller loops.
    // The pointers in it do not own their pieces: one removed during the loop may leave a later
    // entry stale.
    virtual std::vector<TazenPiece*> FindMainPieces(const PieceCondition& condition, AreaModes areaMode) = 0;
    virtual std::vector<Int2> FindPositions(const PositionCondition& condition, AreaModes areaMode) = 0;
    virtual std::vector<Int2> FindPositions(const PositionCondition& condition) = 0;
    virtual TazenPiece* FindMainPieceRandom(const PieceCondition& condition, AreaModes areaMode) = 0;
    // An empty optional means no position was found. Do not use (0, 0) for that, since it is a
    // real cell.
    virtual std::optional<Int2> FindRandomPosition(const PositionCondition& condition, AreaModes areaMode) = 0;
    virtual bool GetIsTargetPiece(TazenPiece* piece) = 0;
    virtual bool GetIsFoodTargetPiece(TazenPiece* piece) = 0;
    // Needs only a type id and a size, so it can be asked about a piece that is not on the board.
    virtual bool GetIsTargetPieceType(const Tessil::String& typeId, bool isSmall) = 0;
    virtual int32_t RestTargetCount() const = 0;
    virtual OriginPositionTypes FindOriginPosition(AttackAbilities ability) = 0;
    // The overload is chosen by the type of the ability alone, so a value of the wrong ability
    // type silently asks the other question.
    virtual OriginPositionTypes FindOriginPosition(DefendAbilities ability) = 0;
    virtual bool GetIsTarget(int32_t u, int32_t v) = 0;
    virtual bool GetIsTargetMain(int32_t u, int32_t v) = 0;
    virtual bool GetIsTargetDown(int32_t u, int32_t v) = 0;
    virtual bool GetIsFoodTarget(int32_t u, int32_t v) = 0;
    virtual bool GetIsBesideTarget(int32_t u, int32_t v) = 0;
    virtual bool GetIsBesideTargetPoppable(int32_t u, int32_t v) = 0;
    virtual bool GetIsTargetAdvanced(int32_t u, int32_t v, TargetFindModes mode) = 0;
    virtual int32_t GetTotalTargetStackCount(int32_t u, int32_t v) = 0;
    virtual int32_t GetSiblingTargetCount(int32_t u, int32_t v) = 0;
    virtual bool GetIsBattleTower(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBattleTowerMain(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBattleTowerDown(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideBattleTower(int32_t u, int32_t v) const = 0;
    virtual bool GetIsLandscape(int32_t u, int32_t v) const = 0;
    virtual bool GetIsLandscapeMain(int32_t u, int32_t v) const = 0;
    virtual bool GetIsLandscapeDown(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideLandscape(int32_t u, int32_t v) const = 0;
    virtual bool GetIsNearLandscape(int32_t u, int32_t v) const = 0;
    virtual int32_t GetSiblingLandscapeCount(int32_t u, int32_t v) const = 0;
    virtual bool GetIsTargetOrLandscape(int32_t u, int32_t v) = 0;
    virtual bool GetIsObstacle(int32_t u, int32_t v) const = 0;
    virtual bool GetIsNearObstacle(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideObstacle(int32_t u, int32_t v) const = 0;
    virtual bool GetIsAnyObstacle(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBoss(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideBoss(int32_t u, int32_t v) const = 0;
    virtual bool GetIsFood(int32_t u, int32_t v) const = 0;
    virtual bool GetIsEmptyOrSimpleFood(int32_t u, int32_t v) const = 0;
    virtual bool GetIsEnergyPiece(int32_t u, int32_t v) const = 0;
    virtual bool GetIsWrapped(int32_t u, int32_t v) const = 0;
    virtual bool GetIsAttackableFood(int32_t u, int32_t v) const = 0;
    virtual bool GetIsAttackerPiece(int32_t u, int32_t v) const = 0;
    virtual bool GetIsDefenderPiece(int32_t u, int32_t v) const = 0;
    virtual bool GetCanAttack(int32_t u, int32_t v) const = 0;
    virtual bool GetCanCounterAttack(int32_t u, int32_t v) const = 0;
    virtual int32_t GetPieceAttackValue(int32_t u, int32_t v) const = 0;
    virtual bool GetAgainstCloseArea(int32_t u, int32_t v) const = 0;
    virtual int32_t GetTotalStackCount(int32_t u, int32_t v) const = 0;
    virtual bool GetBlockPiece(int32_t u, int32_t v) const = 0;
    virtual bool GetBlockStickUp(int32_t u, int32_t v) const = 0;
    virtual bool GetBlockBlast(int32_t u, int32_t v) const = 0;
    // Tells the kind of blocking where GetBlockBlast gives only yes or no; use this one when the
    // caller must treat the modes differently.
    virtual DishBlockMode GetBlockBlastMode(int32_t u, int32_t v) const = 0;
    virtual bool GetIsLockedDeadly(int32_t u, int32_t v) const = 0;
    virtual bool GetIsLockedPoppable(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideLockPoppable(int32_t u, int32_t v) const = 0;
    virtual int32_t GetLockStackCount(int32_t u, int32_t v) const = 0;
    virtual bool GetIsInAttackArea(int32_t u, int32_t v) const = 0;
    virtual bool GetIsInDefendArea(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideAttackArea(int32_t u, int32_t v) const = 0;
    virtual bool GetIsBesideDefendArea(int32_t u, int32_t v) const = 0;
    virtual bool GetIsInOrBesideAttackArea(int32_t u, int32_t v) const = 0;
    virtual bool GetIsInOrNearAttackArea(int32_t u, int32_t v) const = 0;
    virtual bool GetIsAreaClosed(int32_t u, int32_t v) const = 0;
    virtual bool GetCanDrag(int32_t u, int32_t v, bool enableEmpty) const = 0;
    // The two flags are neighbouring bools without defaults, so swapping them still compiles. A
    // call ending in (true, false) lets empty places count and leaves obstacles out; (false, true)
    // asks the reverse.
    virtual bool GetCanPlaceAttackerPiece(int32_t u, int32_t v, bool includeImptyPlace, bool includeObstacle) const = 0;
    virtual TazenPiece* GetUpperPiece(int32_t u, int32_t v) const = 0;
    virtual std::vector<Tessil::String> GetFoodTypesInBoard() const = 0;
    virtual bool ContainsPiece(int32_t u, int32_t v) const = 0;
    virtual int32_t CountCrystal(CrystalColor color) const = 0;

protected:
    ~IBoardCells() = default;
};

}  // namespace Varnik::Game
