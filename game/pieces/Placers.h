/*
 * Declares actions that put something on the board or change what is there, plus a factory that
 * builds them from plain arguments. The action classes derive from PieceAction and differ in the
 * hooks they override: some define only the start, others also react once a piece has been placed.
 * Details of what to place and where travel in a shared PieceActionRequest. Some constructors
 * write into that request, so its other holders see the change. Values that do not travel in the
 * request are kept as members of the action itself.
 */
#pragma once
// The placers: actions that bring a new piece, a mark or a wrap onto the
// board with a short flight from an anchor of the board view, and the
// factory through which the board, the stick, the skills and the scripts
// start them. Each is built with the board and one shared request.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/board/contracts/Effects.h"
#include "game/pieces/PieceAction.h"

namespace Varnik::Game {

// ---------------------------------------------------------------- simple placers

// Places a piece of the request's type at the first preset cell or the cell the request finds.
class PiecePlacer : public PieceAction {
public:
    using PieceAction::PieceAction;

protected:
    // Protected, so outside code goes through the public Start, as Launch in Poppers.cpp does, and
    // the base class leads from there to this hook.
    void OnStart() override;
};

// Replaces pieces of the upper rows by an energy piece (bombs, robots).
class BaseEnergyPiecePlacer : public PieceAction {
public:
    using PieceAction::PieceAction;
    // These strings are public, and the bomb and robot subclasses declare nothing but a
    // constructor, so the subclasses differ by what is set at construction and not by overrides.
    // An object built straight from this base through the inherited constructor begins with
    // default-constructed strings.
    Tessil::String PieceKey;
    Tessil::String PlaceEventKey;
    Tessil::String SoundStart;
    Tessil::String SoundPlaced;

protected:
    // One implementation serves the bomb and robot subclasses, because none of them overrides it;
    // a change here reaches all four.
    void OnStart() override;
    void OnPiecePlaced(TazenPiece* piece) override;
};

class BombPlacer : public BaseEnergyPiecePlacer {
public:
    // Takes the same parameters as the base constructor but is declared anew, since an inherited
    // constructor would leave the base's strings at their defaults.
    BombPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
};
class BombGarbagePlacer : public BaseEnergyPiecePlacer {
public:
    BombGarbagePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
};
class RobotBluePlacer : public BaseEnergyPiecePlacer {
public:
    RobotBluePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
};
class RobotRedPlacer : public BaseEnergyPiecePlacer {
public:
    RobotRedPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
};

// Obstacle placers: replace one chosen piece by an obstacle or a boss.
#define VARNIK_OBSTACLE_PLACERS(X) \
    X(StonePlacer) X(StoneHotPlacer) X(GarbagePlacer) X(IcePlacer) X(BubblePlacer) X(BossTianGouPlacer) X(StovePlacer)

// Stamps out one class per name. X(StonePlacer), for example, becomes a complete class StonePlacer
// with the inherited constructors and both hooks declared. A name added to the list therefore also
// needs its own definitions of OnStart and OnPiecePlaced, or the program will not link. The
// closing semicolon is part of the macro, which is why the list has no separators.
#define VARNIK_DECLARE_OBSTACLE_PLACER(Name)               \
    class Name : public PieceAction {                      \
    public:                                                \
        using PieceAction::PieceAction;                    \
                                                           \
    protected:                                             \
        void OnStart() override;                           \
        void OnPiecePlaced(TazenPiece* piece) override;    \
    };
// Expands to seven classes. Only the declaring macro is undefined afterwards; the list macro stays
// defined, so a file that includes this header can run a macro of its own over the same names.
VARNIK_OBSTACLE_PLACERS(VARNIK_DECLARE_OBSTACLE_PLACER)
#undef VARNIK_DECLARE_OBSTACLE_PLACER

class EggPlacer : public PieceAction {
public:
    // The extra `opened` argument is why this class declares a constructor where its neighbours
    // inherit theirs.
    EggPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, bool opened);

protected:
    void OnStart() override;
    void OnPiecePlaced(TazenPiece* piece) override;

private:
    // Kept as a member because neither hook has a parameter that could carry it: OnStart takes
    // nothing and OnPiecePlaced takes only the piece.
    bool _opened;
};

// Does nothing until its owner finishes it; meanwhile it holds the player back.
class EmptyPlacer : public PieceAction {
public:
    using PieceAction::PieceAction;
    // Sets the flag and nothing else, so a second call changes nothing. No flight or timer in this
    // class ends the action by itself: the owner must keep its pointer and call this, or the
    // action stays unfinished.
    void Finish() noexcept { IsFinished = true; }
};

// ---------------------------------------------------------------- dish and donut placers

class DishPlacer : public PieceAction {
public:
    // `changeType` (a piece key, or none to keep the content) replaces each new dish's content.
    DishPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, Tessil::String changeType);

protected:
    // Land takes its flight count by reference. Flights can land after this function has returned,
    // so the counter has to live as long as the last of them and cannot be a plain local variable
    // here.
    void OnStart() override;

private:
    // One flight's landing; `remaining` is the count of flights still in the air.
    void Land(TazenPiece* target, TazenPiece* marker, const EffectHandle& fx, DishTypes dishType, int32_t& remaining);
    // The action's own string, held from construction so that a landing does not depend on the
    // caller's argument still existing.
    Tessil::String _changeType;
};

// Works on dishes that are already on the board. Unlike DishPlacer it has no constructor argument
// for the new content; CreatePopperDishContentChange in Poppers.cpp puts that into the request's
// TypeHint instead.
class DishReplacer : public PieceAction {
public:
    // Writes NotEnergy into the shared request's additional flags.
    DishReplacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
    // False when the cell holds no dish.
    bool ReplaceDish(int32_t posU, int32_t posV, const Tessil::String& key, float duration, float delay,
                     const Tessil::String& soundKey);

protected:
    void OnStart() override;
};

// The target is a cell named by the caller, not one searched for through the find options of the
// request.
class DishDownGradePlacer : public PieceAction {
public:
    DishDownGradePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v);

protected:
    void OnStart() override;

private:
    // Coordinates are stored instead of a piece pointer, so there is no pointer to go stale if the
    // cell's content changes between creation and the later idle step on which the board starts
    // the action.
    int32_t _u, _v;
};

class PieceRemovePlacer : public PieceAction {
public:
    // The parameters end in two integers and a bool. An integer converts to bool without an error,
    // so keep `pop` last and pass it as a real bool.
    PieceRemovePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v,
                      bool pop);

protected:
    void OnStart() override;

private:
    int32_t _u, _v;
    bool _pop;
};

class DonutPlacer : public PieceAction {
public:
    using PieceAction::PieceAction;

protected:
    void OnStart() override;
};

// ---------------------------------------------------------------- power, rainbow, lock, freeze, light

class PowerPlacer : public PieceAction {
public:
    using PieceAction::PieceAction;

protected:
    void OnStart() override;
};

// Overrides both hooks, so part of its work waits until a piece has been placed, in contrast to
// PowerPlacer and DonutPlacer, which override only the start.
class RainbowPlacer : public PieceAction {
public:
    using PieceAction::PieceAction;

protected:
    void OnStart() override;
    void OnPiecePlaced(TazenPiece* piece) override;
};

class LockPlacer : public PieceAction {
public:
    // Forces LayerUpEmpty into the shared request's additional flags.
    LockPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
    // The lock piece of the request's power.
    Tessil::String GetLockKey() const;

protected:
    // The lock piece follows from the request's power through GetLockKey, so the power has to be
    // in the request before the action starts.
    void OnStart() override;
};

class FreezePlacer : public PieceAction {
public:
    using PieceAction::PieceAction;

protected:
    void OnStart() override;
    void OnPiecePlaced(TazenPiece* piece) override;
};

class LightSourcePlacer : public PieceAction {
public:
    using PieceAction::PieceAction;

protected:
    void OnStart() override;
};

// ---------------------------------------------------------------- factory

// Builds a placer from arguments and registers it with the board's placer
// list without starting it (the board starts it on its next idle step).
class PlacerExtensions {
public:
    using Placer = std::shared_ptr<PieceAction>;

    // The request comes as a shared pointer. A caller that keeps its copy and changes a field
    // later can thereby change what the placer reads, so give each placer a request of its own.
    static Placer CreatePiecePlacer(IBoardParts& board, std::shared_ptr<PieceActionRequest> request);
    // Draws from `rnd` advance the caller's generator. With a seeded generator the order of such
    // calls is part of the outcome, and moving one changes the results of those after it.
    static Placer CreateFoodPlacer(IBoardParts& board, int32_t u, int32_t v, Tessil::Helpers::SeededRandom& rnd,
                                   OriginPositionTypes originPosition, PlayerSides side, float duration);
    // Returns nothing, so a caller that has to watch or wait for single placers must go through
    // the board's placer list or use CreateFoodPlacer.
    static void CreateFoodPlacers(IBoardParts& board, const Tessil::String& key, int32_t count,
                                  Tessil::Helpers::SeededRandom& rnd, OriginPositionTypes originPosition,
                                  PlayerSides side, float duration);
    static Placer CreatePlacerDish(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                   AreaModes areaMode, DishTypes dishType, const Tessil::String& typeIdHint,
                                   const Tessil::String& changeType, float scoreAdd);
    // Differs from the overload above only by `openAreaMode`, which the shorter form does not let
    // the caller choose.
    static Placer CreatePlacerDish(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                   AreaModes areaMode, SkillOpenAreaMode openAreaMode, DishTypes dishType,
                                   const Tessil::String& typeIdHint, const Tessil::String& changeType,
                                   float scoreAdd);
    static Placer CreatePlacerPowerPiece(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                         AreaModes areaMode, SkillOpenAreaMode openAreaMode,
                                         const Tessil::String& typeIdHint);
    static Placer CreatePlacerRainbow(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                      AreaModes areaMode, int32_t count, const Tessil::String& typeIdHint);
    // `count` goes into one call that returns one placer, whereas the cell-based CreatePopper in
    // Poppers.cpp launches a separate action for each cell.
    static Placer CreatePlacerRainbow(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                      AreaModes areaMode, SkillOpenAreaMode openAreaMode, int32_t count,
                                      const Tessil::String& typeIdHint);
    static Placer CreatePlacerDonut(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                    AreaModes areaMode, SkillOpenAreaMode openAreaMode, int32_t count,
                                    const Tessil::String& typeIdHint);
    static Placer CreatePlacerLightSource(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                          AreaModes areaMode, SkillOpenAreaMode openAreaMode,
                                          const Tessil::String& typeIdHint, float scoreAdd);
    static Placer CreatePlacerBomb(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                   AreaModes areaMode, SkillOpenAreaMode openAreaMode, int32_t count,
                                   const Tessil::String& typeIdHint);
    // `count` and `power` are neighbours of the same type, so the compiler accepts them in either
    // order; 3 and 1 mean three bombs of power one only in the declared order.
    static Placer CreatePlacerBombGarbage(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                          AreaModes areaMode, SkillOpenAreaMode openAreaMode, int32_t count,
                                          int32_t power, const Tessil::String& typeIdHint);
    // `stack` is an integer and `delay` a float, and C++ converts silently between them. Arguments
    // of 2 and 0.5f, given in the wrong order, would arrive as a stack of 0 and a delay of 2.
    static Placer CreatePlacerGarbage(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                      AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                      int32_t stack, float delay);
    static Placer CreatePlacerStone(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                    AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                    int32_t stack, float delay);
    static Placer CreatePlacerIce(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                  AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                  int32_t stack, float delay);
    static Placer CreateFreezeFood(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                   AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                   int32_t stack, float delay);
    // Same shape as the garbage, stone and ice functions, but the integer before `delay` is a step
    // life here. In the two functions that follow, the same slot holds a life and then hit points.
    static Placer CreatePlacerStove(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                    AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                    int32_t stepLife, float delay);
    static Placer CreatePlacerStoneHot(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                       AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                       int32_t life, float delay);
    static Placer CreatePlacerBossTianGou(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                          AreaModes areaMode, SkillOpenAreaMode openAreaMode,
                                          PieceFindOptions option, int32_t hp, float delay);
    // Has no integer between `option` and `delay`. A 3 written there by analogy with the functions
    // above compiles and becomes a delay of 3.
    static Placer CreatePlacerBubble(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                     AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                     float delay);
    // `opened` comes before `delay`, and a float converts to bool: 0.5f in that place would read
    // as true.
    static Placer CreatePlacerEgg(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                  AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                  bool opened, float delay);
    static Placer CreatePlacerLock(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                   AreaModes areaMode, SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                   int32_t power, float delay);
    // Takes exactly the same parameters as CreatePlacerLock, so the compiler cannot tell when one
    // is called in place of the other.
    static Placer CreatePlacerLockOnTarget(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                           AreaModes areaMode, SkillOpenAreaMode openAreaMode,
                                           PieceFindOptions option, int32_t power, float delay);
    static Placer CreatePlacerPieceRemove(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                          AreaModes areaMode, SkillOpenAreaMode openAreaMode, int32_t u, int32_t v,
                                          bool pop);
    static Placer CreatePlacerDishDownGrade(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                            AreaModes areaMode, SkillOpenAreaMode openAreaMode, int32_t u,
                                            int32_t v);
    // Returns the concrete type and not the general Placer, because Finish is declared on
    // EmptyPlacer and the caller needs it to end the wait.
    static std::shared_ptr<EmptyPlacer> CreatePlacerEmpty(IBoardParts& board, OriginPositionTypes origin,
                                                          PlayerSides side);
    // A timer of `time` seconds, registered and not started.
    static std::shared_ptr<TimerAction> CreatePlacerTimer(IBoardParts& board, OriginPositionTypes origin,
                                                          PlayerSides side, float time, Callback callBack);
};

}  // namespace Varnik::Game
