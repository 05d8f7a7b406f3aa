#pragma once
// The attack skills (my side's pets) and the skill that repeats the last one.
// Each class is named here with its constructor options so the factory can
// build every row; a few classes no row makes are for scripts and tests that
// create them directly.
#include <optional>
#include <string_view>
#include <vector>

#include "game/board/Int2.h"
#include "game/skills/TazenSkill.h"

// The class's name for the factory's table.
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
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    void OnHideSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
    void OnUpdateSkillCasting(IBoardParts& board) override;

    void InstallSkill(const std::shared_ptr<TazenSkill>& skill);
    const std::shared_ptr<TazenSkill>& RepeatedSkill() const noexcept { return _skill; }

private:
    // The row's last used skill, none when it is none or this very skill, or
    // itself repeats (two of these would rebuild each other without end).
    std::shared_ptr<TazenSkill> LastSkill(IBoardParts& board) const;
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
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Own hooks, in slot order.
    virtual SkillStatusCode NotFoundStatusCode() const { return SkillStatusCode::CanNotUse; }
    virtual bool SkipDefend() const { return true; }
    virtual bool MultipleSiblingPopping() const { return false; }
    virtual bool ShowAiming() const { return true; }
    virtual std::vector<Int2> FindPositions(IBoardParts& board);
    virtual void OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos);

    // Targets of the running cast whose pops have not landed yet.
    int32_t Count() const noexcept { return _count; }

private:
    void Launch(IBoardParts& board, Int2 pos, uint64_t generation);
    void Land(IBoardParts& board, Int2 pos, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// The base of the attack skills that hit chosen pieces: each piece's cell,
// taken at the cast, gets a flight of the board's standard effect, and on
// arrival `SkillPower` pops. Its cast shows no aiming; its preview does.
class BaseASkill_PopPiece : public TazenSkill {
public:
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Own hooks, in slot order.
    virtual SkillStatusCode NotFoundStatusCode() const { return SkillStatusCode::CanNotUse; }
    virtual std::vector<TazenPiece*> FindPositions(IBoardParts& board);
    virtual bool SkipDefend() const { return false; }
    virtual void OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos);

    // Pieces of the running cast whose pops have not landed yet.
    int32_t Count() const noexcept { return _count; }

private:
    void Land(IBoardParts& board, TazenPiece* piece, Int2 pos, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_CreateBuff : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_CreateBuff)
    bool RequireUndoStickAction() const override { return true; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Makes the pet the main stick's weapon; it finishes when the stick is set up.
class ASkill_CreateWeapon : public TazenSkill {
public:
    ~ASkill_CreateWeapon() override;
    VARNIK_SKILL_WRITTEN(ASkill_CreateWeapon)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_PickupFoodForEnergy : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PickupFoodForEnergy)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Favourite food of my other pets, plain food first; none while every pet is full.
    std::vector<TazenPiece*> FindPieces(IBoardParts& board);
};

// Sets off every energy or floating piece of the board.
class ASkill_BlastAll : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_BlastAll)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    int32_t Count() const noexcept { return _count; }

private:
    void Land(IBoardParts& board, TazenPiece* piece, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Lifts every energy piece of a column to the topmost ordinary piece above it.
class ASkill_DishToTop : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_DishToTop)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
    // Flies a picked-up piece to the cell and sets it there.
    void ToPosition(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v);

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
    static SiblingInfo CreateTargetSiblingInfo(IBoardParts& board, Int2 pos);
    static SiblingInfo CreateLandscapeSiblingInfo(IBoardParts& board, Int2 pos);

    VARNIK_SKILL_WRITTEN(ASkill_DishBesideTarget)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    std::vector<Int2> FindTargetPositions(IBoardParts& board);
    std::vector<TazenPiece*> FindDishes(IBoardParts& board, int32_t count);
    // Flies a picked-up piece to the cell and sets it there; a dish is queued to blast.
    void ToPosition(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v);

    int32_t Count() const noexcept { return _count; }

private:
    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_FillEmptyPlace : public TazenSkill {
public:
    ~ASkill_FillEmptyPlace() override;
    VARNIK_SKILL_WRITTEN(ASkill_FillEmptyPlace)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // One random food from the board's generator, flown from my skill focus to the cell.
    void CreateRandomFood(IBoardParts& board, int32_t u, int32_t v);
    // Flights still under way.
    int32_t Count() const noexcept { return _count; }

private:
    void Land(uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_ClearStick : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_ClearStick)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    void OnHideSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// The skills that put one kind of piece on the cells their finder picks. They
// share one course (check, aim, cast, finish when the placer is done); what
// differs between them is their kind's data: the finder, the piece the aiming
// shows, the request's wrap, intent and power, and the placer.
class PiecePlacerSkill : public TazenSkill {
public:
    struct Kind;

    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
    void OnUpdateSkillCasting(IBoardParts& board) override;

    std::vector<Int2> FindPositions(IBoardParts& board);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

protected:
    explicit PiecePlacerSkill(const Kind& kind) noexcept : _kind(kind) {}

private:
    const Kind& _kind;
    std::shared_ptr<PieceAction> _placer;
};

class ASkill_MakeRainbow : public PiecePlacerSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeRainbow)
    ASkill_MakeRainbow();
};

class ASkill_MakeBomb : public PiecePlacerSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeBomb)
    ASkill_MakeBomb();
};

class ASkill_MakeDonut : public PiecePlacerSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeDonut)
    ASkill_MakeDonut();
};

// The skills of both sides that put one piece type onto dishes in place of
// their food; a member only names the type, the area and the sound.
class BaseOnDishSkill : public TazenSkill {
public:
    BaseOnDishSkill(Tessil::String typeId, AreaModes areaMode, Tessil::String soundKey)
        : _typeId(std::move(typeId)), _areaMode(areaMode), _soundKey(std::move(soundKey)) {}
    BaseOnDishSkill(AreaModes areaMode, Tessil::String soundKey) : _areaMode(areaMode), _soundKey(std::move(soundKey)) {}

    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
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

class ASkill_MakeRobotBlue : public PiecePlacerSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_MakeRobotBlue)
    ASkill_MakeRobotBlue();
};

// The lowest cell of columns, chosen by kind (blockers, goal targets,
// blocking pieces, food), each with the blockers stacked above it, which pop first.
class ASkill_PopBottomRow : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopBottomRow)
    bool RequireUndoStickAction() const override { return false; }
    int32_t GetPieceCountMax() const override { return 64; }
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoButtomRow; }
    bool MultipleSiblingPopping() const override { return true; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;

    // The cells of the columns whose row `FindV` finds, shuffled.
    std::vector<Int2> FindBottomPosition(IBoardParts& board, const PieceCondition& condition);
    // The row that decides column u under the condition (none: every piece), or -1.
    int32_t FindV(IBoardParts& board, int32_t u, const PieceCondition& condition);
};

// Bosses, obstacles and poppable locks before plain food, anywhere on the board.
class ASkill_PopFood : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFood)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    bool MultipleSiblingPopping() const override { return true; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

// As PopFood over the main layer's pieces, preferring food by the battle
// towers or the targets, as the buff attack level says.
class ASkill_PopFoodBesideTarget : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodBesideTarget)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    bool MultipleSiblingPopping() const override { return true; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

// Lines of three food rising from the lowest food of random columns.
class ASkill_PopFoodLine3VertBottom : public BaseASkill_PopPiece {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodLine3VertBottom)
    int32_t GetPieceCountMax() const override { return SkillValue * 3; }
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    std::vector<TazenPiece*> FindPositions(IBoardParts& board) override;

private:
    static void TryAddFood(IBoardParts& board, int32_t u, int32_t v, std::vector<TazenPiece*>& results);
};

// Cells across the attack area: away from it first, then the defend area.
class ASkill_PopFoodOnDefendArea : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodOnDefendArea)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

// Cells of the defend area, top row first.
class ASkill_PopFoodOnDefendAreaUp : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodOnDefendAreaUp)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

// Cells beside the attack area; what they held opens more of it.
class ASkill_PopFoodExpandArea : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodExpandArea)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
    void OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) override;
};

// PopFoodExpandArea's cells, each with its occupied cross neighbours.
class ASkill_PopFoodExpandAreaCross : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodExpandAreaCross)
    int32_t GetPieceCountMax() const override { return SkillValue * 5; }
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    bool SkipDefend() const override { return true; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
    void OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) override;
};

// PopFoodExpandArea's cells, each with the 3 x 3 block around it.
class ASkill_PopFoodExpandArea3x3 : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodExpandArea3x3)
    int32_t GetPieceCountMax() const override { return SkillValue * 9; }
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    bool SkipDefend() const override { return true; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
    void OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) override;
};

// Bosses first, then goal targets of the leftmost and rightmost columns.
class ASkill_PopSideTarget : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopSideTarget)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Flights of the running cast that have not landed yet.
    int32_t Count() const noexcept { return _count; }

private:
    void Land(IBoardParts& board, Int2 pos, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_PopTarget : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTarget)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoTarget; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

class ASkill_PopTargetButtomUp : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTargetButtomUp)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoTargetOnAttackArea; }
    int32_t GetPieceCountMax() const override { return SkillValue * 3; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

class ASkill_PopTargetOnDefendArea : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTargetOnDefendArea)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoTarget; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
    void OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) override;
};

class ASkill_PopThick : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopThick)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    bool MultipleSiblingPopping() const override { return true; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

// Every food of the highest row that holds food, at once.
class ASkill_PopTopRow : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopTopRow)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

class ASkill_PopObstacle : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopObstacle)
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoObstacle; }
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

class ASkill_PopGarbageAndDownTarget : public BaseASkill_PopPosition {
public:
    VARNIK_SKILL_WRITTEN(ASkill_PopGarbageAndDownTarget)
    std::vector<Int2> FindPositions(IBoardParts& board) override;
};

// Removes obstacles and garbage bombs, refills the board and shuffles it.
class ASkill_Shuffle : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_Shuffle)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
};

// Puts the stick's top pieces back on the board, each where it completes a
// run of three of its food when such a place exists.
class ASkill_StickFoodBack : public TazenSkill {
public:
    // One way to put a piece back: the receiving cell and the two cells of
    // the same food it makes a run with (all three the cell for no run).
    struct PosOption {
        Int2 Position;
        Int2 Match1;
        Int2 Match2;
    };

    ~ASkill_StickFoodBack() override;
    VARNIK_SKILL_WRITTEN(ASkill_StickFoodBack)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Each chosen option's cells go into `excepts`.
    std::optional<PosOption> FindPoppablePosition(IBoardParts& board, const Tessil::String& pieceKey,
                                                  std::vector<Int2>& excepts);
    std::optional<PosOption> FindRandomSiblingPlaceBackOne(IBoardParts& board, const Tessil::String& pieceKey,
                                                           std::vector<Int2>& excepts);
    std::optional<PosOption> FindRandomPlaceBackOne(IBoardParts& board, std::vector<Int2>& excepts);
    bool GetCanPlaceFoodBack(IBoardParts& board, Int2 pos) const;
    void PieceBack(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v);
    // Pieces sent back and not yet landed.
    int32_t Count() const noexcept { return _count; }

private:
    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Turns line dishes into cross dishes.
class ASkill_UpgradeLineDish : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_UpgradeLineDish)
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    std::vector<TazenPiece*> GetPieces(IBoardParts& board);
    int32_t Count() const noexcept { return _count; }

private:
    void Land(IBoardParts& board, TazenPiece* piece, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Sucks every board piece of the stick's top type into the stick, which gains one such piece.
class ASkill_AbsorbSameFood : public TazenSkill {
public:
    ~ASkill_AbsorbSameFood() override;
    VARNIK_SKILL_WRITTEN(ASkill_AbsorbSameFood)
    bool RequireUndoStickAction() const override { return false; }
    bool AutoMatchPopStick() const override { return false; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

private:
    // The stick's top type when the stick has a free place; none otherwise.
    Tessil::String StickKey(IBoardParts& board) const;
    std::vector<TazenPiece*> FindPieces(IBoardParts& board, const Tessil::String& key);

    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Strikes the defender's first buff with one flight by `SkillValue`; it
// finishes when that flight lands.
class ASkill_Attack : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_Attack)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Strikes every buff of the defender's row by `SkillValue`, one flight each,
// and finishes by a timer that runs out as the flights land. In the frame
// where both fall due the board's timer goes first, so the finish may come
// just before the last landings of that same frame.
class ASkill_AttackAll : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_AttackAll)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // How long after the cast the skill finishes: a hundredth past its 0.75 s flights.
    static constexpr float FinishDelay = 0.76f;

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Sets off up to `SkillValue` existing dishes, cross dishes first, fully
// penetrating with `SkillPower`; it never makes a dish.
class ASkill_BlastFullPenetrate : public TazenSkill {
public:
    VARNIK_SKILL_WRITTEN(ASkill_BlastFullPenetrate)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Existing dishes to set off, cross dishes first; obstacles are left out.
    std::vector<TazenPiece*> FindDishPieces(IBoardParts& board);
    // The pieces the preview marks for `count` new dishes.
    std::vector<TazenPiece*> FindNewDishPieces(IBoardParts& board, int32_t count);
    std::vector<Infos::DishTypes> GetRandomDishType(int32_t count);
    // Hits still in flight in the running cast.
    int32_t Count() const noexcept { return _count; }

private:
    void Land(IBoardParts& board, TazenPiece* piece, Int2 cell, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_Blast : public TazenSkill {
public:
    ASkill_Blast(BlastOptions blastOption, bool newDishOnePower) : _blastOption(blastOption), _newDishOnePower(newDishOnePower) {}
    VARNIK_SKILL_WRITTEN(ASkill_Blast)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Existing dishes to set off, cross dishes first.
    std::vector<TazenPiece*> FindDishPieces(IBoardParts& board);
    // Cells for `count` new dishes.
    std::vector<Int2> FindNewDishPositions(IBoardParts& board, int32_t count);
    std::vector<Infos::DishTypes> GetRandomDishType(int32_t count);
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    BlastOptions _blastOption;
    bool _newDishOnePower;

private:
    void LandOnPiece(IBoardParts& board, TazenPiece* piece, uint64_t generation);
    void LandOnCell(IBoardParts& board, Int2 pos, Infos::DishTypes dishType, uint64_t generation);
    void CountDown(uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_FoodFloating : public TazenSkill {
public:
    ASkill_FoodFloating(bool upper, bool same) : _upper(upper), _same(same) {}
    ~ASkill_FoodFloating() override;
    VARNIK_SKILL_WRITTEN(ASkill_FoodFloating)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // The food pieces to make float, at most SkillValue, in order.
    std::vector<TazenPiece*> GetPieces(IBoardParts& board);
    void DoFloat(IBoardParts& board, TazenPiece* piece);
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    bool _upper;
    bool _same;

private:
    // With an empty stick, a food type drawn from the level; none when it gives none.
    Tessil::String DrawLevelFood(IBoardParts& board);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_MakeDish : public TazenSkill {
public:
    ASkill_MakeDish(Infos::DishTypes dishType, Tessil::String changeType) : _dishType(dishType), _changeType(std::move(changeType)) {}
    VARNIK_SKILL_WRITTEN(ASkill_MakeDish)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;
    void OnUpdateSkillCasting(IBoardParts& board) override;

    std::vector<Int2> FindPositions(IBoardParts& board);
    std::vector<Infos::DishTypes> GetRandomDishType(int32_t count);
    // The running placer; none while idle.
    const std::shared_ptr<PieceAction>& Placer() const noexcept { return _placer; }

    // The running placer, none while idle; then the constructor options.
    std::shared_ptr<PieceAction> _placer;
    Infos::DishTypes _dishType;
    Tessil::String _changeType;
};

// A 3 x 3 block around a random centre, one flight.
class ASkill_Pop3x3 : public TazenSkill {
public:
    explicit ASkill_Pop3x3(bool upper) : _upper(upper) {}
    VARNIK_SKILL_WRITTEN(ASkill_Pop3x3)
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _upper;

private:
    void Land(IBoardParts& board, Int2 centre, uint64_t generation);

    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Lines of three food through randomly found food.
class ASkill_PopFoodLine3 : public BaseASkill_PopPiece {
public:
    explicit ASkill_PopFoodLine3(LineDirectionTypes dirType) : _dirType(dirType) {}
    VARNIK_SKILL_WRITTEN(ASkill_PopFoodLine3)
    int32_t GetPieceCountMax() const override { return SkillValue * 3; }
    SkillStatusCode NotFoundStatusCode() const override { return SkillStatusCode::NoFood; }
    std::vector<TazenPiece*> FindPositions(IBoardParts& board) override;

    void FillHori(IBoardParts& board, TazenPiece* piece, std::vector<TazenPiece*>& results);
    void FillVert(IBoardParts& board, TazenPiece* piece, std::vector<TazenPiece*>& results);
    void TryAddFood(IBoardParts& board, int32_t u, int32_t v, std::vector<TazenPiece*>& results);

    // Constructor options.
    LineDirectionTypes _dirType;
};

// The stick's pieces of the top piece's food, then board pieces of that food.
class ASkill_PopStickFirstAndBoard : public TazenSkill {
public:
    explicit ASkill_PopStickFirstAndBoard(bool blast) : _blast(blast) {}
    VARNIK_SKILL_WRITTEN(ASkill_PopStickFirstAndBoard)
    // The pieces on the stick are what it pops first.
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // The stick's top food, or one drawn from the level when the top is none or a rainbow.
    Tessil::String FoodType(IBoardParts& board);
    // Up to `SkillValue` main-layer pieces of that food.
    std::vector<TazenPiece*> FindPieces(IBoardParts& board);
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    bool _blast;

private:
    void Land(IBoardParts& board, TazenPiece* piece, const EffectHandle& effect, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_ReplaceSameFood : public TazenSkill {
public:
    explicit ASkill_ReplaceSameFood(bool upper) : _upper(upper) {}
    VARNIK_SKILL_WRITTEN(ASkill_ReplaceSameFood)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    std::vector<TazenPiece*> FindPieces(IBoardParts& board);
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    bool _upper;

private:
    void Land(IBoardParts& board, TazenPiece* target, TazenPiece* piece, Int2 cell, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// Throws the stick's top pieces at board pieces of the same food.
class ASkill_StickFoodAttack : public TazenSkill {
public:
    explicit ASkill_StickFoodAttack(bool attackTarget) : _attackTarget(attackTarget) {}
    ~ASkill_StickFoodAttack() override;
    VARNIK_SKILL_WRITTEN(ASkill_StickFoodAttack)
    bool RequireUndoStickAction() const override { return false; }
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    void OnShowSkillAiming(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // At most `count` cells in stick order, no cell twice.
    std::vector<Int2> FindPositions(IBoardParts& board, int32_t count);
    // Flies the piece (none for a pure projectile from the stick) to the cell.
    void PieceAttack(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v);
    // Flights launched and not yet landed.
    int32_t Count() const noexcept { return _count; }

    // Constructor options.
    bool _attackTarget;

private:
    void Land(IBoardParts& board, TazenPiece* piece, Int2 pos, const EffectHandle& effect, uint64_t generation);

    int32_t _count = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_AbsorbAllFoodToEnergy : public TazenSkill {
public:
    explicit ASkill_AbsorbAllFoodToEnergy(bool half) : _half(half) {}
    ~ASkill_AbsorbAllFoodToEnergy() override;
    VARNIK_SKILL_WRITTEN(ASkill_AbsorbAllFoodToEnergy)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _half;

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

class ASkill_AddHp : public TazenSkill {
public:
    explicit ASkill_AddHp(bool maxLimit) : _maxLimit(maxLimit) {}
    VARNIK_SKILL_WRITTEN(ASkill_AddHp)
    SkillStatusCode OnCheckSkill(IBoardParts& board) override;
    SkillStatusCode OnDoSkill(IBoardParts& board) override;

    // Constructor options.
    bool _maxLimit;
};

}  // namespace Varnik::Game
