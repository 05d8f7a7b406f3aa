/*
 * Gives battle code one view of both sides: some accessors are fixed to a side, others choose it
 * by PlayerSides. The Can and Contains queries answer for a whole side, the attack calls act for a
 * side or for one given buff or piece, and the Handle calls take reports of what happened. The
 * twice flag is state kept between calls, with its own read, set and reset.
 */
#pragma once
// The board as battles and passives reach it: both sides' rows, their
// attacks and the damage they take, the energy and the crystals.
#include "game/board/BoardContext.h"

namespace Varnik::Game {

// Enough for returning a reference; callers that use the stick's members need its full definition.
class DefenderStick;

class IBoardBattle : public virtual IBoardContext {
public:
    virtual TazenStick* StickMain() const noexcept = 0;
    // The defender's stick in a battle (its kind, powers and strikes).
    virtual DefenderStick& StickDefend() const noexcept = 0;
    virtual bool MyStickAttackTwiceFlag() const noexcept = 0;
    virtual void SetMyStickAttackTwiceFlag(bool value) noexcept = 0;
    virtual TazenPetList* MyPetList() const noexcept = 0;
    virtual TazenPetList* DefenderPetList() const noexcept = 0;
    virtual TazenBuffList* MyBuffList() const noexcept = 0;
    virtual TazenBuffList* DefenderBuffList() const noexcept = 0;
    virtual TazenPetList* GetPetList(PlayerSides side) const noexcept = 0;
    virtual TazenBuffList* GetBuffList(PlayerSides side) const noexcept = 0;
    virtual void CalculateAbility() = 0;
    virtual void IncreaseEnergy(PlayerSides side, int32_t value) = 0;
    // Has the same return type as GetPetList, so the compiler will not notice one being used for
    // the other.
    virtual TazenPetList* GetSkillList(PlayerSides side) const noexcept = 0;
    virtual bool CanBuffAttack(PlayerSides side) = 0;
    virtual bool CanPieceAttack(PlayerSides side) = 0;
    virtual bool ContainsAttackableBuff(PlayerSides side) = 0;
    virtual bool ContainsDamagableBuff(PlayerSides side) = 0;
    virtual bool ContainsAttackablePiece(PlayerSides side) = 0;
    virtual bool BuffAttackOne(PlayerSides side) = 0;
    // A class that overrides only one of the two BuffAttackOne forms hides the other from calls
    // made through that class, unless a using-declaration brings it back.
    virtual bool BuffAttackOne(TazenBuff* buff, float delay) = 0;
    virtual int32_t BuffAttackAll(PlayerSides side, float delayStep) = 0;
    virtual bool PieceAttackOne(PlayerSides side) = 0;
    virtual bool PieceAttackOne(PlayerSides side, TazenPiece* piece, float delay) = 0;
    virtual void HandleStepAttackDamage(int32_t amount) = 0;
    virtual void HandleBuffDefeated(TazenBuff* buff) = 0;
    virtual void HandleBuffDamaged(TazenBuff* buff) = 0;
    virtual void OnStickOverflow() = 0;
    virtual void ResetMyStickAttackTwiceFlag() noexcept = 0;
    virtual void FillFoods() = 0;
    virtual void FillFoodOnEmptyPlace(int32_t count) = 0;
    virtual void HandleCrystalActivated(CrystalColor color) = 0;
    virtual void DestroyCrystalLock(CrystalColor color) = 0;

protected:
    ~IBoardBattle() = default;
};

}  // namespace Varnik::Game
