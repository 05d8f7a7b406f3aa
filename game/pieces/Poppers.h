#pragma once
// The short self-finishing shots of the board's popper list: each sends one
// projectile from an anchor to a piece or a cell and, when it lands, pops,
// floats, upgrades or hands the cell on. Their factory, `PopperExtension`,
// also builds the timers, dish placers, attackers and healers that the
// board must wait for before its state machine goes on.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pieces/Attackers.h"
#include "game/pieces/PieceAction.h"

namespace Varnik::Game {

class DishPlacer;
class DishReplacer;

// What a popper's shot does where it lands besides the pop itself, named so
// that a call reads what it asks for (`{.DoCollect = false}`). The defaults
// are those of a new action request: the pets' energy is filled from food and
// the defend area protects its targets.
struct PopperOptions {
    bool DoCollect = true;
    bool SkipDefend = false;
    // Asked for by some target poppers; it changes nothing in which targets are shot.
    bool BossTaunt = false;
};

// Pops one given piece (marked operating from construction).
class PiecePopper : public PieceAction {
public:
    PiecePopper(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, TazenPiece* piece);

protected:
    void OnStart() override;

private:
    TazenPiece* _piece;
};

// Hands the cell to a callback when its shot lands.
class PositionAction : public PieceAction {
public:
    PositionAction(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v,
                   CellCallback action);

protected:
    void OnStart() override;

private:
    int32_t _u, _v;
    CellCallback _action;
};

// Makes the food at the cell float.
class PositionFloater : public PieceAction {
public:
    PositionFloater(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v);

protected:
    void OnStart() override;

private:
    int32_t _u, _v;
};

// Pops the cell `Power` times (a power below 1 is raised to 1 in the request).
class PositionPopper : public PieceAction {
public:
    // The most pops one shot makes, whatever the data's power says.
    static constexpr int32_t MaxRepeats = 64;

    PositionPopper(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v);

protected:
    void OnStart() override;

private:
    int32_t _u, _v;
};

// Upgrades the top piece of the cell by the request's power.
class PositionUpgrader : public PieceAction {
public:
    PositionUpgrader(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v);

protected:
    void OnStart() override;

private:
    int32_t _u, _v;
};

// Builds, starts and registers the board's poppers. Every action is started
// and added to the popper list once before the factory returns.
class PopperExtension {
public:
    using Action = std::shared_ptr<PieceAction>;

    // Waits `time` seconds of game time, then calls back (none allowed).
    static std::shared_ptr<TimerAction> CreatePopperTimer(IBoardParts& board, OriginPositionTypes origin,
                                                          PlayerSides side, float time, Callback callBack);

    static void CreatePopper(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                             const std::vector<Int2>& positions, int32_t count, int32_t power,
                             PopSiblingMode popNeignbor, PopperOptions options, const Tessil::String& effectActorKey);
    // One to five layered conditions over main-layer pieces, most wanted first.
    static void CreatePopper(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                             const std::vector<PieceCondition>& conditions, int32_t count, int32_t power,
                             PopSiblingMode popNeignbor, PopperOptions options, const Tessil::String& effectActorKey);
    static void CreatePopper(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                             const PieceCondition& condition1, int32_t count, int32_t power, PopSiblingMode popNeignbor,
                             PopperOptions options, const Tessil::String& effectActorKey);
    static Action CreatePopperPosition(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, Int2 pos,
                                       int32_t power, PopSiblingMode popNeignbor, PopperOptions options,
                                       const Tessil::String& effectActorKey);
    static void CreatePopperTarget(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                   int32_t count, int32_t power, PopSiblingMode popNeignbor, PopperOptions options,
                                   const Tessil::String& effectActorKey);
    static void CreatePopperFood(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                 int32_t count, int32_t power, PopSiblingMode popNeignbor, PopperOptions options,
                                 const Tessil::String& effectActorKey);
    // A none piece is an argument-null error ("piece").
    static Action CreatePopperFood(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                   TazenPiece* piece, PopSiblingMode popNeignbor, PopperOptions options);
    static void CreatePopperFoodFloat(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                      AreaModes areaMode, int32_t count, const Tessil::String& effectActorKey);
    static void CreatePopperUpgradeAnyObstacle(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                               AreaModes areaMode, int32_t count,
                                               const Tessil::String& effectActorKey);
    static void CreatePopperPieceAction(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                        AreaModes areaMode, const PieceCondition& condition, int32_t count,
                                        CellCallback action);
    // Returns how many dish placers were built.
    static int32_t CreatePopperDish(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                    AreaModes areaMode, DishTypes dishType, const PieceCondition& condition,
                                    int32_t count, const Tessil::String& changeType, const Tessil::String& soundKey);
    static int32_t CreatePopperDishContentChange(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                                 AreaModes areaMode, const PieceCondition& condition,
                                                 int32_t count, const Tessil::String& changeType,
                                                 const Tessil::String& soundKey);
    static std::shared_ptr<BuffAttacker> CreateBuffAttack(IBoardParts& board, TazenBuff* buff, float delay);
    static std::shared_ptr<BuffAttacker> CreateBuffAttack(IBoardParts& board, PlayerSides side,
                                                          std::shared_ptr<Model::PlayerPetItem> petItem,
                                                          int32_t damage, int32_t groupAttack, float delay);
    static std::shared_ptr<PieceAttacker> CreatePieceAttack(IBoardParts& board, TazenPiece* piece, PlayerSides side,
                                                            float delay);
    static std::shared_ptr<BuffHealer> CreateBuffHeal(IBoardParts& board, PlayerSides side, int32_t count,
                                                      int32_t power, bool maxLimit, float delay);
};

}  // namespace Varnik::Game
