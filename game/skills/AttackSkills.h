#pragma once
// The attack skills (my side's pets) and the skill that repeats the last one.
// Each class is named here with its constructor options so the factory can
// build every row; a class whose cast is not written yet refuses to cast
// with a not-implemented error naming itself, and keeps the base's other hooks.
#include <string_view>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/board/Int2.h"
#include "game/skills/TazenSkill.h"

// The class's name for the factory's table, and its cast until it is written.
// The factory hands out no object of a class still marked this way, so a pet
// whose skill class is not written simply has no skill.
#define VARNIK_SKILL_DECLARED(Class)                                                           \
    static constexpr bool IsWritten = false;                                                   \
    std::string_view SkillClassName() const override { return #Class; }                        \
    SkillStatusCode OnDoSkill(TazenBoard&) override {                                          \
        throw Tessil::NotImplementedException(#Class ".OnDoSkill");                            \
    }

// The class's name for the factory's table, for a class whose hooks are written.
#define VARNIK_SKILL_WRITTEN(Class)                                                            \
    static constexpr bool IsWritten = true;                                                    \
    std::string_view SkillClassName() const override { return #Class; }

namespace Varnik::Game {

class PieceAction;

// The direction of a line of three.
enum class LineDirectionTypes : int32_t { Random = 0, Horizontal = 1, Vertical = 2 };

// Repeats the skill its own side used last, through a fresh skill from the
// factory for that skill's card, under this skill's seed.
class Skill_UseLastSkill : public TazenSkill {
public:
    ~Skill_UseLastSkill() override;
    VARNIK_SKILL_WRITTEN(Skill_UseLastSkill)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    void OnHideSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    void OnUpdateSkillCasting(TazenBoard& board) override;

    void InstallSkill(const std::shared_ptr<TazenSkill>& skill);
    const std::shared_ptr<TazenSkill>& RepeatedSkill() const noexcept { return _skill; }

private:
    // The row's last used skill, none when it is none or this very skill, or
    // itself repeats (two of these would rebuild each other without end).
    std::shared_ptr<TazenSkill> LastSkill(TazenBoard& board) const;
    // A fresh skill of the last skill's card with this skill's seed, so the
    // check and the aiming draw what the cast will draw and the other pet's
    // own skill is left alone.
    std::shared_ptr<TazenSkill> FreshCopy(const TazenSkill& last) const;
    void Skill_SkillFinished();

    std::shared_ptr<TazenSkill> _skill;
    std::shared_ptr<TazenSkill> _aiming;
    Tessil::EventList<>::HandlerId _finishedId = 0;
};

// The base of the attack skills that hit chosen cells: each target gets a
// flight of the pet's effect, and on arrival `SkillPower` pops.
class BaseASkill_PopPosition : public TazenSkill {
public:
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    // Own hooks, in slot order.
    virtual SkillStatusCode NotFoundStatusCode() const { return SkillStatusCode::CanNotUse; }
    virtual bool SkipDefend() const { return true; }
    virtual bool MultipleSiblingPopping() const { return false; }
    virtual bool ShowAiming() const { return true; }
    virtual std::vector<Int2> FindPositions(TazenBoard& board);
    virtual void OnPopped(TazenBoard& board, TazenPiece* piece, Int2 pos);

    // Targets of the running cast whose pops have not landed yet.
    int32_t Count() const noexcept { return _count; }

private:
    void Launch(TazenBoard& board, Int2 pos, uint64_t generation);
    void Land(TazenBoard& board, Int2 pos, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// The base of the attack skills that hit chosen pieces: each piece's cell,
// taken at the cast, gets a flight of the board's standard effect, and on
// arrival `SkillPower` pops. Its cast shows no aiming; its preview does.
class BaseASkill_PopPiece : public TazenSkill {
public:
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    // Own hooks, in slot order.
    virtual SkillStatusCode NotFoundStatusCode() const { return SkillStatusCode::CanNotUse; }
    virtual std::vector<TazenPiece*> FindPositions(TazenBoard& board);
    virtual bool SkipDefend() const { return false; }
    virtual void OnPopped(TazenBoard& board, TazenPiece* piece, Int2 pos);

    // Pieces of the running cast whose pops have not landed yet.
    int32_t Count() const noexcept { return _count; }

private:
    void Land(TazenBoard& board, TazenPiece* piece, Int2 pos, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_CreateBuff : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_CreateBuff)
};

class ASkill_CreateWeapon : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_CreateWeapon)
};

class ASkill_PickupFoodForEnergy : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PickupFoodForEnergy)
};

// Sets off every energy or floating piece of the board.
class ASkill_BlastAll : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_BlastAll)
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    int32_t Count() const noexcept { return _count; }

private:
    void Land(TazenBoard& board, TazenPiece* piece, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Lifts every energy piece of a column to the topmost ordinary piece above it.
class ASkill_DishToTop : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_DishToTop)
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    // Flies a picked-up piece to the cell and sets it there.
    void ToPosition(TazenBoard& board, TazenPiece* piece, int32_t u, int32_t v);

    int32_t Count() const noexcept { return _count; }

private:
    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Carries dishes, cross dishes first, beside bosses, targets and landscape,
// swapping them with what stands there, and sets each carried dish off.
class ASkill_DishBesideTarget : public TazenSkill {
public:
    struct SiblingInfo {
        Int2 Position;
        int32_t SiblingCount = 0;
    };
    static SiblingInfo CreateTargetSiblingInfo(TazenBoard& board, Int2 pos);
    static SiblingInfo CreateLandscapeSiblingInfo(TazenBoard& board, Int2 pos);

    VARNIK_SKILL_WRITTEN(ASkill_DishBesideTarget)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    std::vector<Int2> FindTargetPositions(TazenBoard& board);
    std::vector<TazenPiece*> FindDishes(TazenBoard& board, int32_t count);
    // Flies a picked-up piece to the cell and sets it there; a dish is queued to blast.
    void ToPosition(TazenBoard& board, TazenPiece* piece, int32_t u, int32_t v);

    int32_t Count() const noexcept { return _count; }

private:
    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_FillEmptyPlace : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_FillEmptyPlace)
};

class ASkill_ClearStick : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_ClearStick)
};

class ASkill_MakeRainbow : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeRainbow)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    void OnUpdateSkillCasting(TazenBoard& board) override;

    std::vector<Int2> FindPositions(TazenBoard& board);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

private:
    std::shared_ptr<PieceAction> _placer;
};

class ASkill_MakeBomb : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeBomb)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    void OnUpdateSkillCasting(TazenBoard& board) override;

    std::vector<Int2> FindPositions(TazenBoard& board);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

private:
    std::shared_ptr<PieceAction> _placer;
};

class ASkill_MakeDonut : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeDonut)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    void OnUpdateSkillCasting(TazenBoard& board) override;

    std::vector<Int2> FindPositions(TazenBoard& board);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

private:
    std::shared_ptr<PieceAction> _placer;
};

// The skills of both sides that put one piece type onto dishes in place of
// their food; a member only names the type, the area and the sound.
class BaseOnDishSkill : public TazenSkill {
public:
    BaseOnDishSkill(Tessil::String typeId, AreaModes areaMode, Tessil::String soundKey)
        : _typeId(std::move(typeId)), _areaMode(areaMode), _soundKey(std::move(soundKey)) {}
    BaseOnDishSkill(AreaModes areaMode, Tessil::String soundKey) : _areaMode(areaMode), _soundKey(std::move(soundKey)) {}

    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    // The type the skill places.
    virtual Tessil::String OnGetTypeId() const { return _typeId; }
    // The dishes a cast may change, chosen by the power.
    PieceCondition DishCondition() const;

    // How long after the cast the skill finishes.
    static constexpr float FinishDelay = 1.1f;

protected:
    Tessil::String _typeId;
    AreaModes _areaMode;
    Tessil::String _soundKey;

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_CreateDonutOnDish : public BaseOnDishSkill {
public:
    ASkill_CreateDonutOnDish();
    VARNIK_SKILL_WRITTEN(ASkill_CreateDonutOnDish)
};

class ASkill_MakeRobotBlue : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeRobotBlue)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    void OnUpdateSkillCasting(TazenBoard& board) override;

    std::vector<Int2> FindPositions(TazenBoard& board);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

private:
    std::shared_ptr<PieceAction> _placer;
};

class ASkill_PopBottomRow : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopBottomRow)
};

class ASkill_PopFood : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFood)
};

class ASkill_PopFoodBesideTarget : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodBesideTarget)
};

class ASkill_PopFoodLine3VertBottom : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodLine3VertBottom)
};

class ASkill_PopFoodOnDefendArea : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodOnDefendArea)
};

class ASkill_PopFoodOnDefendAreaUp : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodOnDefendAreaUp)
};

class ASkill_PopFoodExpandArea : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodExpandArea)
};

class ASkill_PopFoodExpandAreaCross : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodExpandAreaCross)
};

class ASkill_PopFoodExpandArea3x3 : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopFoodExpandArea3x3)
};

class ASkill_PopSideTarget : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopSideTarget)
};

class ASkill_PopTarget : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTarget)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoTarget; }
    std::vector<Int2> FindPositions(TazenBoard& board) override;
};

class ASkill_PopTargetButtomUp : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTargetButtomUp)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoTargetOnAttackArea; }
    int32_t GetPieceCountMax() const override { return SkillValue * 3; }
    std::vector<Int2> FindPositions(TazenBoard& board) override;
};

class ASkill_PopTargetOnDefendArea : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTargetOnDefendArea)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoTarget; }
    std::vector<Int2> FindPositions(TazenBoard& board) override;
    void OnPopped(TazenBoard& board, TazenPiece* piece, Int2 pos) override;
};

class ASkill_PopThick : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopThick)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    bool MultipleSiblingPopping() const override { return true; }
    std::vector<Int2> FindPositions(TazenBoard& board) override;
};

class ASkill_PopTopRow : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_PopTopRow)
};

class ASkill_PopObstacle : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopObstacle)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoObstacle; }
    std::vector<Int2> FindPositions(TazenBoard& board) override;
};

class ASkill_PopGarbageAndDownTarget : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopGarbageAndDownTarget)
    std::vector<Int2> FindPositions(TazenBoard& board) override;
};

// Removes obstacles and garbage bombs, refills the board and shuffles it.
class ASkill_Shuffle : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_Shuffle)
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
};

class ASkill_StickFoodBack : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_StickFoodBack)
};

// Turns line dishes into cross dishes.
class ASkill_UpgradeLineDish : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_UpgradeLineDish)
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    std::vector<TazenPiece*> GetPieces(TazenBoard& board);
    int32_t Count() const noexcept { return _count; }

private:
    void Land(TazenBoard& board, TazenPiece* piece, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_AbsorbSameFood : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_AbsorbSameFood)
};

class ASkill_Attack : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_Attack)
};

class ASkill_AttackAll : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_AttackAll)
};

class ASkill_BlastFullPenetrate : public TazenSkill {
public:
    VARNIK_SKILL_DECLARED(ASkill_BlastFullPenetrate)
};

class ASkill_Blast : public TazenSkill {
public:
    ASkill_Blast(BlastOptions blastOption, bool newDishOnePower) : _blastOption(blastOption), _newDishOnePower(newDishOnePower) {}
    VARNIK_SKILL_WRITTEN(ASkill_Blast)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    // Existing dishes to set off, cross dishes first.
    std::vector<TazenPiece*> FindDishPieces(TazenBoard& board);
    // Cells for `count` new dishes.
    std::vector<Int2> FindNewDishPositions(TazenBoard& board, int32_t count);
    std::vector<Infos::DishTypes> GetRandomDishType(int32_t count);
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    BlastOptions _blastOption;
    bool _newDishOnePower;

private:
    void LandOnPiece(TazenBoard& board, TazenPiece* piece, uint64_t generation);
    void LandOnCell(TazenBoard& board, Int2 pos, Infos::DishTypes dishType, uint64_t generation);
    void CountDown(uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_FoodFloating : public TazenSkill {
public:
    ASkill_FoodFloating(bool upper, bool same) : _upper(upper), _same(same) {}
    VARNIK_SKILL_DECLARED(ASkill_FoodFloating)

    // Constructor options.
    bool _upper;
    bool _same;
};

class ASkill_MakeDish : public TazenSkill {
public:
    ASkill_MakeDish(Infos::DishTypes dishType, Tessil::String changeType) : _dishType(dishType), _changeType(std::move(changeType)) {}
    VARNIK_SKILL_WRITTEN(ASkill_MakeDish)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;
    void OnUpdateSkillCasting(TazenBoard& board) override;

    std::vector<Int2> FindPositions(TazenBoard& board);
    std::vector<Infos::DishTypes> GetRandomDishType(int32_t count);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

    // The running placer, none while idle; then the constructor options.
    std::shared_ptr<PieceAction> _placer;
    Infos::DishTypes _dishType;
    Tessil::String _changeType;
};

class ASkill_Pop3x3 : public TazenSkill {
public:
    explicit ASkill_Pop3x3(bool upper) : _upper(upper) {}
    VARNIK_SKILL_DECLARED(ASkill_Pop3x3)

    // Constructor options.
    bool _upper;
};

class ASkill_PopFoodLine3 : public TazenSkill {
public:
    explicit ASkill_PopFoodLine3(LineDirectionTypes dirType) : _dirType(dirType) {}
    VARNIK_SKILL_DECLARED(ASkill_PopFoodLine3)

    // Constructor options.
    LineDirectionTypes _dirType;
};

class ASkill_PopStickFirstAndBoard : public TazenSkill {
public:
    explicit ASkill_PopStickFirstAndBoard(bool blast) : _blast(blast) {}
    VARNIK_SKILL_DECLARED(ASkill_PopStickFirstAndBoard)

    // Constructor options.
    bool _blast;
};

class ASkill_ReplaceSameFood : public TazenSkill {
public:
    explicit ASkill_ReplaceSameFood(bool upper) : _upper(upper) {}
    VARNIK_SKILL_WRITTEN(ASkill_ReplaceSameFood)
    SkillStatusCode OnCheckSkill(TazenBoard& board) override;
    void OnShowSkillAiming(TazenBoard& board) override;
    SkillStatusCode OnDoSkill(TazenBoard& board) override;

    std::vector<TazenPiece*> FindPieces(TazenBoard& board);
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    bool _upper;

private:
    void Land(TazenBoard& board, TazenPiece* target, TazenPiece* piece, Int2 cell, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_StickFoodAttack : public TazenSkill {
public:
    explicit ASkill_StickFoodAttack(bool attackTarget) : _attackTarget(attackTarget) {}
    VARNIK_SKILL_DECLARED(ASkill_StickFoodAttack)

    // Constructor options.
    bool _attackTarget;
};

class ASkill_AbsorbAllFoodToEnergy : public TazenSkill {
public:
    explicit ASkill_AbsorbAllFoodToEnergy(bool half) : _half(half) {}
    VARNIK_SKILL_DECLARED(ASkill_AbsorbAllFoodToEnergy)

    // Constructor options.
    bool _half;
};

class ASkill_AddHp : public TazenSkill {
public:
    explicit ASkill_AddHp(bool maxLimit) : _maxLimit(maxLimit) {}
    VARNIK_SKILL_DECLARED(ASkill_AddHp)

    // Constructor options.
    bool _maxLimit;
};

}  // namespace Varnik::Game
