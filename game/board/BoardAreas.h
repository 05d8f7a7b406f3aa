/*
 * Declares the calls through which game rules change the board's area without knowing the class
 * behind them. Opening comes in single-cell, mode, sibling and row forms; removal has the same
 * forms except the row, plus one call for everything. Closed rows have a check and a removal of
 * their own.
 */
#pragma once
// The board as the attack area and the closed rows change: opening and
// taking back area cells, and closing the filled bottom rows.
#include "game/board/BoardContext.h"

namespace Varnik::Game {

class IBoardAreas : public virtual IBoardContext {
public:
    // Default arguments follow the static type of the caller's pointer, so an override declaring
    // another default would behave differently when called through its own class.
    virtual bool CreateAttackArea(int32_t u, int32_t v, AreaOpenOptions options = {}) = 0;
    virtual bool CreateAttackArea(int32_t u, int32_t v, SkillOpenAreaMode mode, AreaOpenOptions options = {}) = 0;
    virtual bool CeeateAttackAreaSibling4(int32_t u, int32_t v, AreaOpenOptions options = {}) = 0;
    virtual bool CeeateAttackAreaSibling8(int32_t u, int32_t v, AreaOpenOptions options = {}) = 0;
    virtual void CreateAttackAreaRow(int32_t v) = 0;
    virtual bool RemoveAttackArea(int32_t u, int32_t v) = 0;
    virtual bool RemoveAttackArea(int32_t u, int32_t v, SkillOpenAreaMode mode) = 0;
    virtual bool RemoveAttackAreaSibling4(int32_t u, int32_t v) = 0;
    virtual bool RemoveAttackAreaSibling8(int32_t u, int32_t v) = 0;
    virtual void RemoveAllAttackArea() = 0;
    virtual bool CheckCloseArea() = 0;
    virtual void RemoveAllClosedArea() = 0;
    virtual AreaModes GetAreaMode(PlayerSides side, bool tryOtherSide) const noexcept = 0;
    virtual AreaModes GetFixedAreaMode(PlayerSides, bool) const noexcept = 0;
    virtual void SetAreaVisible(bool visible, bool animate) = 0;
    virtual void SetAreaScaleRepeatedly(bool enabled) = 0;

protected:
    // Protected, so a holder of this interface cannot delete the board through it.
    ~IBoardAreas() = default;
};

}  // namespace Varnik::Game
