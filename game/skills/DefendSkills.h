#pragma once
// The defence skills (the defender's pets), named with their constructor
// options; see AttackSkills.h for how a class not written yet behaves.
#include <optional>

#include "game/skills/AttackSkills.h"

namespace Varnik::Game {

class DSkill_CreateBuff : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateBuff)
};

class DSkill_Blast : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_Blast)
};

class DSkill_CreateWeapon : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateWeapon)
};

class DSkill_PickupFoodForEnergy : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_PickupFoodForEnergy)
};

class DSkill_Shuffle : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_Shuffle)
};

class DSkill_CreateGarbage : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateGarbage)
};

class DSkill_CreateGarbageBottom : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateGarbageBottom)
};

class DSkill_CreateStone : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateStone)
};

class DSkill_CreateStoneHot : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateStoneHot)
};

class DSkill_CreateBubble : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateBubble)
};

class DSkill_CreateBombGarbage : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateBombGarbage)
};

class DSkill_CreateTianGou : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateTianGou)
};

class DSkill_CreateDishStone : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateDishStone)
};

class DSkill_CreateDishGarbage : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateDishGarbage)
};

class DSkill_CreateDishStoneHotLine : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateDishStoneHotLine)
};

class DSkill_CreateDishStoneHotCross : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateDishStoneHotCross)
};

class DSkill_CreateDishBubble : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateDishBubble)
};

class DSkill_CreateEggClosedOnDish : public BaseOnDishSkill {
public:
    DSkill_CreateEggClosedOnDish();
    VARNIK_SKILL_WRITTEN(DSkill_CreateEggClosedOnDish)
};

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
    VARNIK_SKILL_DECLARED(DSkill_CreateStove)
};

class DSkill_CreateIce : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateIce)
};

class DSkill_CreateRobotRed : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateRobotRed)
};

class DSkill_FreezeFood : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_FreezeFood)
};

class DSkill_CreateLockOnBoundary : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateLockOnBoundary)
};

class DSkill_CreateLockOnBoundaryCross : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateLockOnBoundaryCross)
};

class DSkill_LockTarget : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_LockTarget)
};

class DSkill_LockTargetOnAttackArea : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_LockTargetOnAttackArea)
};

class DSkill_CreateLockOnTargetButtomUp : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_CreateLockOnTargetButtomUp)
};

class DSkill_MakeFoodSmall : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_MakeFoodSmall)
};

class DSkill_ForcePushFoodToStick : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_ForcePushFoodToStick)
};

class DSkill_PickupFood : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_PickupFood)
};

class DSkill_DishToBottom : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_DishToBottom)
};

class DSkill_DownGradeDish : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_DownGradeDish)
};

class DSkill_BlastAllOneLengthBubble : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(DSkill_BlastAllOneLengthBubble)
};

class DSkill_CreateLock : public TazenSkill {
public:
    DSkill_CreateLock(PieceFindOptions placeOption, std::optional<AreaModes> areaMode) : _placeOption(placeOption), _areaMode(areaMode) {}
    VARNIK_SKILL_DECLARED(DSkill_CreateLock)

    // Constructor options.
    PieceFindOptions _placeOption;
    std::optional<AreaModes> _areaMode;
};

class DSkill_CreateLockOnAttackArea : public TazenSkill {
public:
    explicit DSkill_CreateLockOnAttackArea(PieceFindOptions placeOption) : _placeOption(placeOption) {}
    VARNIK_SKILL_DECLARED(DSkill_CreateLockOnAttackArea)

    // Constructor options.
    PieceFindOptions _placeOption;
};

class DSkill_CreateLockThick : public TazenSkill {
public:
    explicit DSkill_CreateLockThick(std::optional<AreaModes> areaMode) : _areaMode(areaMode) {}
    VARNIK_SKILL_DECLARED(DSkill_CreateLockThick)

    // Constructor options.
    std::optional<AreaModes> _areaMode;
};

class DSkill_CreateEgg : public TazenSkill {
public:
    explicit DSkill_CreateEgg(bool opened) : _opened(opened) {}
    VARNIK_SKILL_DECLARED(DSkill_CreateEgg)

    // Constructor options.
    bool _opened;
};

class DSkill_RemoveDish : public TazenSkill {
public:
    explicit DSkill_RemoveDish(bool all) : _all(all) {}
    VARNIK_SKILL_DECLARED(DSkill_RemoveDish)

    // Constructor options.
    bool _all;
};

class DSkill_RemoveLineDish : public TazenSkill {
public:
    explicit DSkill_RemoveLineDish(bool all) : _all(all) {}
    VARNIK_SKILL_DECLARED(DSkill_RemoveLineDish)

    // Constructor options.
    bool _all;
};

class DSkill_RemoveCrossDish : public TazenSkill {
public:
    explicit DSkill_RemoveCrossDish(bool all) : _all(all) {}
    VARNIK_SKILL_DECLARED(DSkill_RemoveCrossDish)

    // Constructor options.
    bool _all;
};

class DSkill_AddHp : public TazenSkill {
public:
    explicit DSkill_AddHp(bool maxLimit) : _maxLimit(maxLimit) {}
    VARNIK_SKILL_DECLARED(DSkill_AddHp)

    // Constructor options.
    bool _maxLimit;
};

class DSkill_AbsorbAllFoodToEnergy : public TazenSkill {
public:
    explicit DSkill_AbsorbAllFoodToEnergy(bool half) : _half(half) {}
    VARNIK_SKILL_DECLARED(DSkill_AbsorbAllFoodToEnergy)

    // Constructor options.
    bool _half;
};

}  // namespace Varnik::Game
