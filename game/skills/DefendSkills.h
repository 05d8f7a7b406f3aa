/*
 * Turns a defender pet's numbers into board changes: SkillValue usually sets how many and
 * SkillPower how strong, and the OnDoSkill overrides hand both to placer factories or placers. The
 * placing skills return ValueNotValid for a SkillValue below 1 before they place anything; the
 * lock skills ask the same of SkillPower. After a successful cast they end on a timed finish,
 * except the red robot skill, which is polled until its placer is done. The non-food dish skills
 * share one casting routine in their base and differ in the content key and the dish shape.
 * Constructor options stay in fields and are read at cast time.
 */
#pragma once
// The defence skills (the defender's pets), named with their constructor
// options.
#include <memory>
#include <optional>
#include <vector>

#include "game/skills/AttackSkills.h"

namespace Varnik::Game {

// A forward declaration is enough here, because a shared_ptr member or reference does not need the
// complete type.
class PieceAction;

// Turns the pet into a buff of the defender's row.
class DSkill_CreateBuff : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateBuff)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Sets off the defender's own obstacle dishes and garbage bombs.
class DSkill_Blast : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_Blast)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // The cells blasted by the last cast.
    int32_t Count() const noexcept { return _count; }

private:
    // Zero until a cast has run, so Count() can be read at any time.
    int32_t _count = 0;
};

// Makes the pet the defender's stick weapon.
class DSkill_CreateWeapon : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateWeapon)
    bool RequireUndoStickAction() const override { return true; }
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_PickupFoodForEnergy : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_PickupFoodForEnergy)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Favourite food of the defender's other pets, unlocked first; none while every pet is full.
    std::vector<TazenPiece*> FindPieces(IBoardParts& board);
};

// Swaps special pieces for plain food, fills the holes and shuffles the board.
class DSkill_Shuffle : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_Shuffle)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Makes one factory call per unit of SkillValue: a value of 3 gives three separate placers and a
// single 0.7 second finish delay after the last.
class DSkill_CreateGarbage : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateGarbage)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Differs from the plain garbage skill by its card data alone. With no card definition the find
// option is None and both skills make identical calls.
class DSkill_CreateGarbageBottom : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateGarbageBottom)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_CreateStone : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateStone)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_CreateStoneHot : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateStoneHot)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// SkillPower is not passed to the bubble factory, so SkillValue alone scales this cast.
class DSkill_CreateBubble : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateBubble)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Makes a single factory call with SkillValue as an argument, so a value of 4 means one placer,
// not four. The card's find option is not passed on.
class DSkill_CreateBombGarbage : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateBombGarbage)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Copies SkillValue before its loop, so a change to the value during placement does not alter the
// number of bosses. The skills built on PlaceEach read the value again on each pass.
class DSkill_CreateTianGou : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateTianGou)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// The defence skills that make dishes with a non-food content: line dishes,
// or cross dishes at a power above 1 or with the defender's cross-dish ability.
class DSkill_BaseDishSkill : public TazenSkill {
public:
    // Evaluated anew for every dish of a cast. Power 1 without the ability gives Line, while power
    // 2 gives Cross even when the match has no ability object.
    Infos::DishTypes DishType() const;

protected:
    // Makes the skill's dishes (plus the additional ones the defender's buffs
    // grant), each changed to `content`, of `DishType()` unless `alwaysCross`.
    SkillStatusCode CreateDishes(IBoardParts& board, const Tessil::String& content, bool alwaysCross);
};

// SkillPower acts twice here: it selects the stone key and, above 1, also turns the dishes into
// crosses.
class DSkill_CreateDishStone : public DSkill_BaseDishSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateDishStone)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// SkillValue is checked before the additional dishes are added: value 2 with 1 additional makes
// three dishes, but value 0 with 1 additional is refused.
class DSkill_CreateDishGarbage : public DSkill_BaseDishSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateDishGarbage)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Line is only the default shape: the cast still asks DishType(), so power 2 or the cross-dish
// ability yields crosses.
class DSkill_CreateDishStoneHotLine : public DSkill_BaseDishSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateDishStoneHotLine)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Passes alwaysCross, so neither the power nor the ability affects the shape.
class DSkill_CreateDishStoneHotCross : public DSkill_BaseDishSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateDishStoneHotCross)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_CreateDishBubble : public DSkill_BaseDishSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateDishBubble)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_CreateEggClosedOnDish : public BaseOnDishSkill {
public:
    DSkill_CreateEggClosedOnDish();
    VARNIK_SKILL_WRITTEN(DSkill_CreateEggClosedOnDish)
};

// Overrides OnGetTypeId because the stone key depends on SkillPower; a key stored by the
// constructor would go stale if the power changed afterwards.
class DSkill_CreateStoneOnDish : public BaseOnDishSkill {
public:
    DSkill_CreateStoneOnDish();
    VARNIK_SKILL_WRITTEN(DSkill_CreateStoneOnDish)
    // The stone of the skill's power, read at each use.
    Tessil::String OnGetTypeId() const override;
};

class DSkill_CreateGarbageOnDish : public BaseOnDishSkill {
public:
    DSkill_CreateGarbageOnDish();
    VARNIK_SKILL_WRITTEN(DSkill_CreateGarbageOnDish)
};

class DSkill_CreateBubbleOnDish : public BaseOnDishSkill {
public:
    DSkill_CreateBubbleOnDish();
    VARNIK_SKILL_WRITTEN(DSkill_CreateBubbleOnDish)
};

class DSkill_CreateStoneHotOnDish : public BaseOnDishSkill {
public:
    DSkill_CreateStoneHotOnDish();
    VARNIK_SKILL_WRITTEN(DSkill_CreateStoneHotOnDish)
};

class DSkill_CreateStove : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateStove)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_CreateIce : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateIce)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Checking, aiming and casting all call FindCells, which draws from Random. They agree only while
// each starts from the same seed and board, so an extra draw in one of them would make the aiming
// show other cells than the cast takes.
class DSkill_CreateRobotRed : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateRobotRed)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    // Stores the placer and starts it through the board without a timed finish. A refused cast
    // returns before _placer is set.
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
    // Does nothing until the placer reports IsFinished. It clears _placer before FinishSkill(), so
    // Placer() is already null when the finish runs.
    void OnUpdateSkillCasting(IBoardParts& board) override;

    // The robot placer of the running cast; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

private:
    // Beside a boss first, then beside a goal target, then anywhere else.
    std::vector<Int2> FindCells(IBoardParts& board);

    std::shared_ptr<PieceAction> _placer;
};

class DSkill_FreezeFood : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_FreezeFood)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Leaves the choice of cells to one lock placer, which gets SkillValue as its Count and the card's
// find option.
class DSkill_CreateLockOnBoundary : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateLockOnBoundary)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// SkillValue counts centres, not locks. Centres (3,4) and (4,4), with a separate piece on every
// cell, give 8 pieces instead of 10, as each centre is also the other's neighbour. Only centres
// must be unlocked; neighbours are skipped just when off the board or empty.
class DSkill_CreateLockOnBoundaryCross : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateLockOnBoundaryCross)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Repeats use up SkillValue: a sequence A, B, A, B cut at 3 leaves A, B, A, which is two distinct
// cells. Removing duplicates first would change the cells of a replay.
class DSkill_LockTarget : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_LockTarget)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_LockTargetOnAttackArea : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_LockTargetOnAttackArea)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// SkillValue counts targets, and V decreases upwards. Targets (4,5) and (4,4) give (4,5), (4,4),
// (4,3) and (4,2): the overlap is taken once, and cells off the board are dropped.
class DSkill_CreateLockOnTargetButtomUp : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_CreateLockOnTargetButtomUp)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_MakeFoodSmall : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_MakeFoodSmall)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_ForcePushFoodToStick : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_ForcePushFoodToStick)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_PickupFood : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_PickupFood)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_DishToBottom : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_DishToBottom)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_DownGradeDish : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_DownGradeDish)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_BlastAllOneLengthBubble : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(DSkill_BlastAllOneLengthBubble)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class DSkill_CreateLock : public TazenSkill {
public:
    // The find option comes from this constructor, not from the card as in the boundary lock. The
    // placer is added with the start flag off, unlike that of the attack-area lock.
    DSkill_CreateLock(PieceFindOptions placeOption, std::optional<AreaModes> areaMode) : _placeOption(placeOption), _areaMode(areaMode) {}
    VARNIK_SKILL_WRITTEN(DSkill_CreateLock)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    PieceFindOptions _placeOption;
    // When empty, the cast falls back to the skill's own AreaMode().
    std::optional<AreaModes> _areaMode;
};

class DSkill_CreateLockOnAttackArea : public TazenSkill {
public:
    explicit DSkill_CreateLockOnAttackArea(PieceFindOptions placeOption) : _placeOption(placeOption) {}
    VARNIK_SKILL_WRITTEN(DSkill_CreateLockOnAttackArea)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    PieceFindOptions _placeOption;
};

// Ranks cells that are not deadly locked by total stack count and keeps the first SkillValue.
// Stacks 2, 5, 5, 1 with value 2 keep both fives in their found order. The sort must stay stable,
// or ties could pick other cells.
class DSkill_CreateLockThick : public TazenSkill {
public:
    explicit DSkill_CreateLockThick(std::optional<AreaModes> areaMode) : _areaMode(areaMode) {}
    VARNIK_SKILL_WRITTEN(DSkill_CreateLockThick)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    std::optional<AreaModes> _areaMode;
};

class DSkill_CreateEgg : public TazenSkill {
public:
    // The flag goes straight to the egg factory, which is not given SkillPower.
    explicit DSkill_CreateEgg(bool opened) : _opened(opened) {}
    VARNIK_SKILL_WRITTEN(DSkill_CreateEgg)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _opened;
};

class DSkill_RemoveDish : public TazenSkill {
public:
    explicit DSkill_RemoveDish(bool all) : _all(all) {}
    VARNIK_SKILL_WRITTEN(DSkill_RemoveDish)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _all;
};

class DSkill_RemoveLineDish : public TazenSkill {
public:
    explicit DSkill_RemoveLineDish(bool all) : _all(all) {}
    VARNIK_SKILL_WRITTEN(DSkill_RemoveLineDish)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _all;
};

class DSkill_RemoveCrossDish : public TazenSkill {
public:
    explicit DSkill_RemoveCrossDish(bool all) : _all(all) {}
    VARNIK_SKILL_WRITTEN(DSkill_RemoveCrossDish)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _all;
};

class DSkill_AddHp : public TazenSkill {
public:
    explicit DSkill_AddHp(bool maxLimit) : _maxLimit(maxLimit) {}
    VARNIK_SKILL_WRITTEN(DSkill_AddHp)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _maxLimit;
};

class DSkill_AbsorbAllFoodToEnergy : public TazenSkill {
public:
    explicit DSkill_AbsorbAllFoodToEnergy(bool half) : _half(half) {}
    ~DSkill_AbsorbAllFoodToEnergy() override;
    VARNIK_SKILL_WRITTEN(DSkill_AbsorbAllFoodToEnergy)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _half;

private:
    // A weak_ptr taken from this token expires with the skill, provided nobody else keeps a strong
    // copy.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Varnik::Game
