// The questions the rules ask the board: searches within an area, goal
// targets, one-cell predicates over the layers, stick passage and the piece
// that answers a click. They change nothing, except the two random picks
// (one draw each, only when something qualifies) and the effects the stick
// tests play when asked.
#include <algorithm>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/DrawLedger.h"
#include "game/board/TazenBoard.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

namespace {

// The four cells that share an edge; diagonals do not count. The loops over this table do no
// bounds check, so for cell (0, 0) the getters are asked about (-1, 0) and (0, -1) and have to
// answer for cells off the field.
constexpr std::array<Int2, 4> Beside4{Int2(-1, 0), Int2(1, 0), Int2(0, -1), Int2(0, 1)};

// Empties the borrowed list on every way out of the scope, including an exception thrown by a
// caller's condition. The random picks refuse to start on a list with entries, so one left filled
// would make the next pick throw. It holds a reference, so the list must outlive it.
template <class C>
struct ScratchGuard {
    C& List;
    ~ScratchGuard() { List.clear(); }
};

// Whether a cell lies where an area mode looks, as the area layer says.
bool InArea(const BoardLayer& area, Int2 p, AreaModes mode) {
    switch (mode) {
        case AreaModes::All: return true;
        case AreaModes::Attack: return area.GetIsInAttackArea(p.U, p.V);
        case AreaModes::AttackAndBesides: return area.GetIsInOrBesideAttackArea(p.U, p.V);
        case AreaModes::Defend:
        case AreaModes::DefendThenTop: return area.GetIsInDefendArea(p.U, p.V);
        // The modes with a second pass, AttackThenDefend and AttackThenTop, end up here. ScanArea
        // must give them their own tests, since passing them to this function would match no cell.
        default: return false;
    }
}

// Lists the main layer's cells (U outer, V inner) that `accept` takes, within
// the area mode with its fallbacks; `accept` returns whether it took the cell.
template <class Accept>
void ScanArea(const BoardLayer& main, const BoardLayer& area, AreaModes mode, Accept&& accept) {
    // One sweep over the whole main layer. `accept` runs only on cells that pass `where`, and the
    // sweep does not stop at the first hit. The result says whether at least one cell was taken,
    // which is what decides on a fallback.
    auto pass = [&](auto&& where) {
        bool any = false;
        for (int32_t u = 0; u < main.SizeU(); ++u)
            for (int32_t v = 0; v < main.SizeV(); ++v)
                if (where(Int2(u, v)) && accept(Int2(u, v))) any = true;
        return any;
    };
    switch (mode) {
        case AreaModes::All:
        case AreaModes::Attack:
        case AreaModes::AttackAndBesides:
        case AreaModes::Defend:
        case AreaModes::DefendThenTop:
            pass([&](Int2 p) { return InArea(area, p, mode); });
            return;
        case AreaModes::AttackThenDefend:
            // The fallback depends on accepted cells, not on whether an attack area exists: if
            // three attack cells exist and the condition rejects all three, the defend area is
            // still searched. The second pass runs only when the first took nothing, so a result
            // never mixes both areas.
            if (!pass([&](Int2 p) { return area.GetIsInAttackArea(p.U, p.V); }))
                pass([&](Int2 p) { return area.GetIsInDefendArea(p.U, p.V); });
            return;
        // The fallback here is the row V == 0, whatever the area layer says about it. On a field 7
        // wide that offers (0, 0) to (6, 0).
        case AreaModes::AttackThenTop:
            if (!pass([&](Int2 p) { return area.GetIsInAttackArea(p.U, p.V); }))
                pass([](Int2 p) { return p.V == 0; });
            return;
        default:
            return;
    }
}

// A listing that takes one cell is sized for the whole field at once, not
// grown cell by cell.
template <class T>
void PushListed(std::vector<T>& out, const BoardLayer& main, T item) {
    // Reached only once a cell has been taken, so a search without a match reserves nothing. A 9
    // by 9 field reserves room for 81 items on the first push, and later pushes skip this because
    // the capacity is no longer zero.
    if (out.capacity() == 0) out.reserve(static_cast<std::size_t>(std::max(main.SizeU() * main.SizeV(), 1)));
    out.push_back(item);
}

}  // namespace

// ---------------------------------------------------------------- searches

std::vector<Int2> TazenBoard::FindPositions(const PositionCondition& condition, AreaModes areaMode) {
    std::vector<Int2> out;
    const BoardLayer& main = LayerMain();
    ScanArea(main, LayerArea(), areaMode, [&](Int2 p) {
        // An empty condition accepts each cell the area mode offers. Results follow the scan
        // order, so V runs fastest: (0, 0), (0, 1), and so on, then (1, 0).
        if (condition && !condition(p)) return false;
        PushListed(out, main, p);
        return true;
    });
    return out;
}

std::vector<Int2> TazenBoard::FindPositions(const PositionCondition& condition) {
    return FindPositions(condition, AreaModes::All);
}

// The returned pointers do not own the pieces, so they are good only as long as the pieces live.
// Cells without a main piece are left out, even with an empty condition.
std::vector<TazenPiece*> TazenBoard::FindMainPieces(const PieceCondition& condition, AreaModes areaMode) {
    std::vector<TazenPiece*> out;
    BoardLayer& main = LayerMain();
    ScanArea(main, LayerArea(), areaMode, [&](Int2 p) {
        TazenPiece* piece = main.GetPiece(p.U, p.V);
        // The null test has to come first, because the condition receives the piece by reference.
        if (!piece || (condition && !condition(*piece))) return false;
        PushListed(out, main, piece);
        return true;
    });
    return out;
}

TazenPiece* TazenBoard::FindMainPieceRandom(const PieceCondition& condition, AreaModes areaMode) {
    // The candidate list is a member shared between calls. Entries at this point mean another pick
    // is midway, for example a condition that calls this method again after a piece was taken. The
    // test stands before the guard, so throwing here leaves the outer pick's list untouched.
    if (!_pieceCache.empty()) throw Tessil::InvalidOperationException(std::string());
    ScratchGuard<std::vector<TazenPiece*>> guard{_pieceCache};
    BoardLayer& main = LayerMain();
    ScanArea(main, LayerArea(), areaMode, [&](Int2 p) {
        TazenPiece* piece = main.GetPiece(p.U, p.V);
        if (!piece || (condition && !condition(*piece))) return false;
        _pieceCache.push_back(piece);
        return true;
    });
    // Leaving before the draw keeps a fruitless search from using up a random number, and it
    // guarantees n >= 1 below, which the clamp needs for a valid range.
    if (_pieceCache.empty()) return nullptr;
    const int32_t n = static_cast<int32_t>(_pieceCache.size());
    // The scope must be open before the draw and stays open until the return, so the draw happens
    // under this label.
    LedgerScope scope(Ledger, "TazenBoard.FindMainPieceRandom");
    // The clamp keeps the index inside the list whatever Range returns: with 3 candidates a 3
    // would become 2.
    const int32_t i = std::clamp(Random().Range(0, n), 0, n - 1);
    // The pointer is copied into the return value before the guard's destructor clears the list.
    return _pieceCache[static_cast<std::size_t>(i)];
}

// Works like the piece pick but on its own scratch list, so a condition given to this method may
// itself call FindMainPieceRandom without tripping the check. No match gives nullopt, which keeps
// it distinct from cell (0, 0).
std::optional<Int2> TazenBoard::FindRandomPosition(const PositionCondition& condition, AreaModes areaMode) {
    if (!_int2Cache.empty()) throw Tessil::InvalidOperationException(std::string());
    ScratchGuard<std::vector<Int2>> guard{_int2Cache};
    ScanArea(LayerMain(), LayerArea(), areaMode, [&](Int2 p) {
        if (condition && !condition(p)) return false;
        _int2Cache.push_back(p);
        return true;
    });
    if (_int2Cache.empty()) return std::nullopt;
    const int32_t n = static_cast<int32_t>(_int2Cache.size());
    LedgerScope scope(Ledger, "TazenBoard.FindRandomPosition");
    const int32_t i = std::clamp(Random().Range(0, n), 0, n - 1);
    return _int2Cache[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------- goal targets

bool TazenBoard::DeadlyLocked(int32_t u, int32_t v) const {
    // Without an up layer no cell counts as deadly locked. Most predicates below ask this first,
    // and a deadly lock hides whatever lies under it from them.
    BoardLayer* up = GetLayer(LayerId::Up);
    return up && up->GetIsLockedDeadly(u, v);
}

// Null is accepted and gives false, so callers can hand over the result of GetPiece directly. The
// lock is looked up at the piece's own coordinates, not at the cell the caller asked about.
bool TazenBoard::GetIsTargetPiece(TazenPiece* piece) {
    if (!piece || piece->Info()->Key.IsNullOrEmpty() || !piece->CanPop()) return false;
    if (DeadlyLocked(piece->U(), piece->V())) return false;
    // A level goal decides alone. A battle tower the goal does not name is no target then; the
    // tower flag counts only on levels without a goal.
    if (_levelGoal) return _levelGoal->IsTargetPiece(piece);
    return piece->Info()->IsBattleTower;
}

bool TazenBoard::GetIsFoodTargetPiece(TazenPiece* piece) {
    // Requiring a level goal here rules out the battle tower fallback of GetIsTargetPiece.
    if (!piece || !piece->IsFood() || !_levelGoal) return false;
    return GetIsTargetPiece(piece);
}

bool TazenBoard::GetIsTargetPieceType(const Tessil::String& typeId, bool isSmall) {
    return _levelGoal && _levelGoal->IsTargetPieceType(typeId, isSmall);
}

// Zero is also the answer when there is no level goal, so it does not by itself show that a goal
// was reached.
int32_t TazenBoard::RestTargetCount() const { return _levelGoal ? _levelGoal->RestTargetCount() : 0; }

// Buffs are asked before pets, and the first answer other than None wins. If both are missing or
// answer None, the result is Step, so callers get a usable origin without a None check.
OriginPositionTypes TazenBoard::FindOriginPosition(AttackAbilities ability) {
    if (TazenBuffList* buffs = MyBuffList()) {
        const OriginPositionTypes at = buffs->FindPosition(ability, true);
        if (at != OriginPositionTypes::None) return at;
    }
    if (TazenPetList* pets = MyPetList()) {
        const OriginPositionTypes at = pets->FindPosition(ability);
        if (at != OriginPositionTypes::None) return at;
    }
    return OriginPositionTypes::Step;
}

// The defender's twin: its buffs, then its pets, else the tower.
OriginPositionTypes TazenBoard::FindOriginPosition(DefendAbilities ability) {
    if (TazenBuffList* buffs = DefenderBuffList()) {
        const OriginPositionTypes at = buffs->FindPosition(ability, true);
        if (at != OriginPositionTypes::None) return at;
    }
    if (TazenPetList* pets = DefenderPetList()) {
        const OriginPositionTypes at = pets->FindPosition(ability);
        if (at != OriginPositionTypes::None) return at;
    }
    return OriginPositionTypes::Tower;
}

// ---------------------------------------------------------------- cell predicates

bool TazenBoard::GetIsTarget(int32_t u, int32_t v) {
    if (DeadlyLocked(u, v)) return false;
    // One target on either layer is enough. Callers that must know which layer holds it use the
    // Main and Down variants.
    return GetIsTargetPiece(LayerMain().GetPiece(u, v)) || GetIsTargetPiece(LayerDown().GetPiece(u, v));
}
bool TazenBoard::GetIsTargetMain(int32_t u, int32_t v) {
    return !DeadlyLocked(u, v) && GetIsTargetPiece(LayerMain().GetPiece(u, v));
}
bool TazenBoard::GetIsTargetDown(int32_t u, int32_t v) {
    return !DeadlyLocked(u, v) && GetIsTargetPiece(LayerDown().GetPiece(u, v));
}
bool TazenBoard::GetIsFoodTarget(int32_t u, int32_t v) {
    return !DeadlyLocked(u, v) && GetIsFoodTargetPiece(LayerMain().GetPiece(u, v));
}
// A cell whose own main piece is a target is not beside one, but a target in its down layer
// counts. Neighbours count through their main layer only. A lone down target at (3, 4) therefore
// gives true for (3, 4) and false for (3, 5).
bool TazenBoard::GetIsBesideTarget(int32_t u, int32_t v) {
    if (GetIsTargetMain(u, v)) return false;
    if (GetIsTargetDown(u, v)) return true;
    for (Int2 o : Beside4)
        if (GetIsTargetMain(u + o.U, v + o.V)) return true;
    return false;
}
// GetIsBesideTarget says no to a cell whose main piece is itself a target; the first test brings
// those cells back when that piece is food.
bool TazenBoard::GetIsBesideTargetPoppable(int32_t u, int32_t v) { return GetIsFoodTarget(u, v) || GetIsBesideTarget(u, v); }

bool TazenBoard::GetIsTargetAdvanced(int32_t u, int32_t v, TargetFindModes mode) {
    if (DeadlyLocked(u, v)) return false;
    switch (mode) {
        case TargetFindModes::All: return GetIsTarget(u, v);
        case TargetFindModes::BlockPiece:
            // Blocking and being a target must hold on the same layer. A blocking main piece that
            // is no target, above a down target that does not block, gives false.
            return (LayerMain().GetBlockPiece(u, v) && GetIsTargetPiece(LayerMain().GetPiece(u, v))) ||
                   (LayerDown().GetBlockPiece(u, v) && GetIsTargetPiece(LayerDown().GetPiece(u, v)));
        // Only the main layer is asked about blocking the stick here, unlike GetBlockStickUp of
        // the board, which asks all three layers.
        case TargetFindModes::StickThrough: return !LayerMain().GetBlockStickUp(u, v) && GetIsTarget(u, v);
        default: return false;
    }
}

// Adds stack sizes rather than pieces: a main target with a stack of 3 over a down target with 2
// gives 5. GetIsTargetPiece refuses null and deadly locked pieces, so no separate test is needed
// before reading Info.
int32_t TazenBoard::GetTotalTargetStackCount(int32_t u, int32_t v) {
    int32_t n = 0;
    if (TazenPiece* p = LayerMain().GetPiece(u, v); GetIsTargetPiece(p)) n += p->Info()->StackNum();
    if (TazenPiece* p = LayerDown().GetPiece(u, v); GetIsTargetPiece(p)) n += p->Info()->StackNum();
    return n;
}

// Ranges from 0 to 5: one for the cell's own down target and one per neighbour. A neighbour with
// targets on both layers still adds one, and its down target counts, which GetIsBesideTarget does
// not allow.
int32_t TazenBoard::GetSiblingTargetCount(int32_t u, int32_t v) {
    int32_t n = GetIsTargetDown(u, v) ? 1 : 0;
    for (Int2 o : Beside4)
        if (GetIsTarget(u + o.U, v + o.V)) ++n;
    return n;
}

// The battle tower tests go straight to the layers without the deadly lock check, so a locked
// tower is still reported as a tower.
bool TazenBoard::GetIsBattleTower(int32_t u, int32_t v) const { return GetIsBattleTowerMain(u, v) || GetIsBattleTowerDown(u, v); }
bool TazenBoard::GetIsBattleTowerMain(int32_t u, int32_t v) const { return LayerMain().GetIsBattleTower(u, v); }
bool TazenBoard::GetIsBattleTowerDown(int32_t u, int32_t v) const { return LayerDown().GetIsBattleTower(u, v); }
bool TazenBoard::GetIsBesideBattleTower(int32_t u, int32_t v) const {
    // Same order as GetIsBesideTarget: a tower on the main layer excludes its own cell, while one
    // in the down layer includes it.
    if (GetIsBattleTowerMain(u, v)) return false;
    if (GetIsBattleTowerDown(u, v)) return true;
    for (Int2 o : Beside4)
        if (GetIsBattleTowerMain(u + o.U, v + o.V)) return true;
    return false;
}

bool TazenBoard::GetIsLandscape(int32_t u, int32_t v) const {
    if (DeadlyLocked(u, v)) return false;
    return LayerMain().GetIsLandscape(u, v) || LayerDown().GetIsLandscape(u, v);
}
bool TazenBoard::GetIsLandscapeMain(int32_t u, int32_t v) const { return !DeadlyLocked(u, v) && LayerMain().GetIsLandscape(u, v); }
bool TazenBoard::GetIsLandscapeDown(int32_t u, int32_t v) const { return !DeadlyLocked(u, v) && LayerDown().GetIsLandscape(u, v); }
// Asks the neighbours only; landscape on the cell itself neither helps nor excludes it. Each
// neighbour gets its own deadly lock check through GetIsLandscape.
bool TazenBoard::GetIsBesideLandscape(int32_t u, int32_t v) const {
    for (Int2 o : Beside4)
        if (GetIsLandscape(u + o.U, v + o.V)) return true;
    return false;
}
int32_t TazenBoard::GetSiblingLandscapeCount(int32_t u, int32_t v) const {
    // Only down-layer landscape counts for the cell itself; landscape in its main layer adds
    // nothing. The result lies between 0 and 5.
    int32_t n = GetIsLandscapeDown(u, v) ? 1 : 0;
    for (Int2 o : Beside4)
        if (GetIsLandscape(u + o.U, v + o.V)) ++n;
    return n;
}
bool TazenBoard::GetIsTargetOrLandscape(int32_t u, int32_t v) { return GetIsTarget(u, v) || GetIsLandscape(u, v); }

// Looks at main and up only. GetIsAnyObstacle is the wider test that also takes in the down layer.
bool TazenBoard::GetIsObstacle(int32_t u, int32_t v) const {
    return !DeadlyLocked(u, v) && (LayerMain().GetIsObstacle(u, v) || LayerUp().GetIsObstacle(u, v));
}
// Near leaves out cells that are obstacles themselves; GetIsBesideObstacle alone does not, so an
// obstacle next to another obstacle is beside but not near.
bool TazenBoard::GetIsNearObstacle(int32_t u, int32_t v) const { return !GetIsObstacle(u, v) && GetIsBesideObstacle(u, v); }
bool TazenBoard::GetIsBesideObstacle(int32_t u, int32_t v) const {
    for (Int2 o : Beside4)
        if (GetIsObstacle(u + o.U, v + o.V)) return true;
    return false;
}
bool TazenBoard::GetIsAnyObstacle(int32_t u, int32_t v) const {
    return !DeadlyLocked(u, v) &&
           (LayerMain().GetIsAnyObstacle(u, v) || LayerDown().GetIsAnyObstacle(u, v) || LayerUp().GetIsAnyObstacle(u, v));
}
bool TazenBoard::GetIsBoss(int32_t u, int32_t v) const { return !DeadlyLocked(u, v) && LayerMain().GetIsBoss(u, v, true); }
bool TazenBoard::GetIsBesideBoss(int32_t u, int32_t v) const {
    for (Int2 o : Beside4)
        if (GetIsBoss(u + o.U, v + o.V)) return true;
    return false;
}
bool TazenBoard::GetIsFood(int32_t u, int32_t v) const { return !DeadlyLocked(u, v) && LayerMain().GetIsFood(u, v); }
bool TazenBoard::GetIsEmptyOrSimpleFood(int32_t u, int32_t v) const {
    if (DeadlyLocked(u, v)) return false;
    // A main piece settles the answer alone: it must be food, unwrapped and not an energy piece.
    // The down layer matters only when the main cell is empty, where a blocking down piece means
    // the cell does not count as empty.
    if (TazenPiece* p = LayerMain().GetPiece(u, v))
        return p->IsFood() && !p->IsEnergyPiece() && p->WrapType == PieceWrapType::None;
    return !LayerDown().GetBlockPiece(u, v);
}
bool TazenBoard::GetIsEnergyPiece(int32_t u, int32_t v) const {
    return !DeadlyLocked(u, v) && (LayerMain().GetIsEnergyPiece(u, v) || LayerUp().GetIsEnergyPiece(u, v));
}
bool TazenBoard::GetIsWrapped(int32_t u, int32_t v) const { return !DeadlyLocked(u, v) && LayerMain().GetIsWrapped(u, v); }
bool TazenBoard::GetIsAttackableFood(int32_t u, int32_t v) const {
    if (DeadlyLocked(u, v)) return false;
    TazenPiece* p = LayerMain().GetPiece(u, v);
    return p && p->IsAttackableFood();
}
bool TazenBoard::GetIsAttackerPiece(int32_t u, int32_t v) const {
    return !DeadlyLocked(u, v) && (LayerMain().GetIsAttackerPiece(u, v) || LayerUp().GetIsAttackerPiece(u, v));
}
bool TazenBoard::GetIsDefenderPiece(int32_t u, int32_t v) const {
    return !DeadlyLocked(u, v) && (LayerMain().GetIsDefenderPiece(u, v) || LayerUp().GetIsDefenderPiece(u, v));
}
bool TazenBoard::GetCanAttack(int32_t u, int32_t v) const { return LayerMain().GetCanAttack(u, v) || LayerDown().GetCanAttack(u, v); }
bool TazenBoard::GetCanCounterAttack(int32_t u, int32_t v) const {
    return LayerMain().GetCanCounterAttack(u, v) || LayerDown().GetCanCounterAttack(u, v);
}
// The layers add up: a main value of 4 over a down value of 3 gives 7. The up layer takes no part.
int32_t TazenBoard::GetPieceAttackValue(int32_t u, int32_t v) const {
    return LayerMain().GetPieceAttackValue(u, v) + LayerDown().GetPieceAttackValue(u, v);
}
bool TazenBoard::GetAgainstCloseArea(int32_t u, int32_t v) const {
    return LayerMain().GetAgainstCloseArea(u, v) || LayerDown().GetAgainstCloseArea(u, v) || LayerUp().GetAgainstCloseArea(u, v);
}
int32_t TazenBoard::GetTotalStackCount(int32_t u, int32_t v) const {
    return LayerUp().GetTotalStackCount(u, v) + LayerMain().GetTotalStackCount(u, v) + LayerDown().GetTotalStackCount(u, v);
}
bool TazenBoard::GetBlockPiece(int32_t u, int32_t v) const {
    return LayerMain().GetBlockPiece(u, v) || LayerDown().GetBlockPiece(u, v) || LayerUp().GetBlockPiece(u, v);
}
bool TazenBoard::GetBlockStickUp(int32_t u, int32_t v) const {
    return LayerMain().GetBlockStickUp(u, v) || LayerDown().GetBlockStickUp(u, v) || LayerUp().GetBlockStickUp(u, v);
}
bool TazenBoard::GetBlockBlast(int32_t u, int32_t v) const {
    return LayerMain().GetBlockBlast(u, v) || LayerDown().GetBlockBlast(u, v) || LayerUp().GetBlockBlast(u, v);
}
DishBlockMode TazenBoard::GetBlockBlastMode(int32_t u, int32_t v) const {
    // The strongest mode wins whichever layer it comes from: Full before After before None. With
    // After on main and Full on up the result is Full, which is why the whole list is searched for
    // Full before After is considered.
    const DishBlockMode modes[] = {LayerMain().GetBlockBlastMode(u, v), LayerDown().GetBlockBlastMode(u, v),
                                   LayerUp().GetBlockBlastMode(u, v)};
    for (DishBlockMode m : modes)
        if (m == DishBlockMode::Full) return DishBlockMode::Full;
    for (DishBlockMode m : modes)
        if (m == DishBlockMode::After) return DishBlockMode::After;
    return DishBlockMode::None;
}
bool TazenBoard::GetIsLockedDeadly(int32_t u, int32_t v) const { return LayerUp().GetIsLockedDeadly(u, v); }
bool TazenBoard::GetIsLockedPoppable(int32_t u, int32_t v) const { return LayerUp().GetIsLockedPoppable(u, v); }
bool TazenBoard::GetIsBesideLockPoppable(int32_t u, int32_t v) const {
    for (Int2 o : Beside4)
        if (GetIsLockedPoppable(u + o.U, v + o.V)) return true;
    return false;
}
int32_t TazenBoard::GetLockStackCount(int32_t u, int32_t v) const {
    TazenPiece* p = LayerUp().GetPiece(u, v);
    // The && binds tighter than the ?:, so StackNum is read only from an existing lock. Other
    // pieces in the up layer give 0.
    return p && p->Info()->IsLock ? p->Info()->StackNum() : 0;
}
bool TazenBoard::GetIsInAttackArea(int32_t u, int32_t v) const { return LayerArea().GetIsInAttackArea(u, v); }
bool TazenBoard::GetIsInDefendArea(int32_t u, int32_t v) const { return LayerArea().GetIsInDefendArea(u, v); }
bool TazenBoard::GetIsBesideAttackArea(int32_t u, int32_t v) const { return LayerArea().GetIsBesideAttackArea(u, v); }
bool TazenBoard::GetIsBesideDefendArea(int32_t u, int32_t v) const { return LayerArea().GetIsBesideDefendArea(u, v); }
bool TazenBoard::GetIsInOrBesideAttackArea(int32_t u, int32_t v) const { return LayerArea().GetIsInOrBesideAttackArea(u, v); }
bool TazenBoard::GetIsInOrNearAttackArea(int32_t u, int32_t v) const { return LayerArea().GetIsInOrNearAttackArea(u, v); }
// Closed areas are kept by the down layer, unlike the attack and defend areas above, which come
// from the area layer.
bool TazenBoard::GetIsAreaClosed(int32_t u, int32_t v) const { return LayerDown().GetIsAreaClosed(u, v); }

// ---------------------------------------------------------------- stick passage and interaction

bool TazenBoard::TestBlockingStickUp(int32_t u, int32_t v, bool effect) {
    // True means the way is free and false means a piece blocks it, the reverse of
    // GetInteractionBlocked. The search stops at the first blocker in the order main, up, down, so
    // at most one piece plays the effect.
    for (BoardLayer* layer : {&LayerMain(), &LayerUp(), &LayerDown()}) {
        TazenPiece* p = layer->GetPiece(u, v);
        if (p && p->IsBlockingStickUp()) {
            if (effect)
                if (auto view = p->PieceView()) view->WrongEffect(0.2f, 0.5f);
            return false;
        }
    }
    return true;
}

// Follows the same steps and return sense as TestBlockingStickUp, but asks about sideways passage.
// A stick may be free to go up and still be blocked here.
bool TazenBoard::TestBlockingStickPan(int32_t u, int32_t v, bool effect) {
    for (BoardLayer* layer : {&LayerMain(), &LayerUp(), &LayerDown()}) {
        TazenPiece* p = layer->GetPiece(u, v);
        if (p && p->IsBlockingStickPan()) {
            if (effect)
                if (auto view = p->PieceView()) view->ShowSideBlockingNotice();
            return false;
        }
    }
    return true;
}

TazenPiece* TazenBoard::GetClickInteractionPiece(int32_t u, int32_t v) {
    TazenPiece* up = LayerUp().GetPiece(u, v);
    if (up && up->GetHasClickInteraction(*this)) return up;
    // A lock without a click interaction of its own swallows the click, so the pieces below it
    // stay out of reach. An up piece that is no lock lets the click pass on to main and then down.
    if (up && up->IsLock()) return nullptr;
    if (TazenPiece* main = LayerMain().GetPiece(u, v); main && main->GetHasClickInteraction(*this)) return main;
    if (TazenPiece* down = LayerDown().GetPiece(u, v); down && down->GetHasClickInteraction(*this)) return down;
    return nullptr;
}

void TazenBoard::DoClickInteraction(int32_t u, int32_t v) {
    // Uses the same lookup that callers can query beforehand, so the piece reported there is the
    // one that receives the click. Without such a piece nothing happens.
    if (TazenPiece* p = GetClickInteractionPiece(u, v)) p->Send_OnClickInteraction(*this);
}

// True means blocked. Only the up layer is asked, so a main or down piece that stops a stick does
// not block the interaction.
bool TazenBoard::GetInteractionBlocked(int32_t u, int32_t v, bool doEffect) {
    TazenPiece* up = LayerUp().GetPiece(u, v);
    if (!up || !up->IsBlockingStickUp()) return false;
    if (doEffect)
        if (auto view = up->PieceView()) view->WrongEffect(0.2f, 0.5f);
    return true;
}

bool TazenBoard::GetCanDrag(int32_t u, int32_t v, bool enableEmpty) const {
    // What lies above and below can veto the drag before the main piece is considered. If neither
    // does, the piece's CanDrag setting decides, and `enableEmpty` answers for a cell without a
    // main piece.
    if (LayerUp().GetBlockStickUp(u, v) || LayerDown().GetBlockPiece(u, v)) return false;
    TazenPiece* main = LayerMain().GetPiece(u, v);
    return main ? main->Info()->CanDrag : enableEmpty;
}

bool TazenBoard::GetCanPlaceAttackerPiece(int32_t u, int32_t v, bool includeImptyPlace, bool includeObstacle) const {
    if (GetBlockPiece(u, v) || GetIsLocked(u, v)) return false;
    TazenPiece* main = LayerMain().GetPiece(u, v);
    if (!main) return includeImptyPlace;
    // This must precede the CanPutInStick test, or an energy piece that allows it would be
    // accepted.
    if (main->IsEnergyPiece()) return false;
    if (main->CanPutInStick()) return true;
    // Reached only by pieces that cannot go into a stick. Obstacles pass when the caller asks for
    // them, but a boss is refused either way.
    return includeObstacle && main->IsObstacle() && !main->IsBoss();
}

void TazenBoard::ShowPieceFocus(int32_t u, int32_t v) {
    // Only the topmost piece gets the focus. The return follows even when that piece has no view,
    // so the focus never slips to a piece underneath.
    for (BoardLayer* layer : {&LayerUp(), &LayerMain(), &LayerDown()})
        if (TazenPiece* p = layer->GetPiece(u, v)) {
            if (auto view = p->PieceView()) view->ShowFocus();
            return;
        }
}

void TazenBoard::HidePieceFocus(int32_t u, int32_t v) {
    // Unlike ShowPieceFocus this goes through all three layers, so the focus is also cleared when
    // the piece that showed it is no longer the topmost one.
    for (BoardLayer* layer : {&LayerUp(), &LayerMain(), &LayerDown()})
        if (TazenPiece* p = layer->GetPiece(u, v))
            if (auto view = p->PieceView()) view->HideFocus();
}

// Main comes before down, and the up layer is not consulted, so a lock over the cell is not what
// this returns.
TazenPiece* TazenBoard::GetUpperPiece(int32_t u, int32_t v) const {
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) return main;
    return LayerDown().GetPiece(u, v);
}

// ---------------------------------------------------------------- lists

void TazenAttackablePieceList::CollectAttackablePieces() {
    _pieces.clear();
    // Any side other than MySide selects the defender pieces.
    const Infos::PieceSides want = _side == PlayerSides::MySide ? Infos::PieceSides::Attacker : Infos::PieceSides::Defender;
    // The list is a snapshot of this moment. A piece that becomes able to attack later is missing
    // until the next collection, and the stored pointers do not keep pieces alive, so collect
    // again after pieces are removed.
    _pieces = _board.FindMainPieces([want](TazenPiece& p) { return p.PieceSide == want && p.CanAttack(); },
                                    AreaModes::All);
}

// Asks each collected piece again, since one that could attack at collection time may no longer be
// able to. Before the first collection, or after an empty one, the answer is false.
bool TazenAttackablePieceList::ContainsAttackablePiece() const {
    return std::any_of(_pieces.begin(), _pieces.end(), [](TazenPiece* p) { return p && p->CanAttack(); });
}

// Filters the snapshot by what each piece can do now and keeps the collected order. The stored
// list itself is not trimmed, so a piece left out here can return in a later call.
std::vector<TazenPiece*> TazenAttackablePieceList::GetAttackablePieces() const {
    std::vector<TazenPiece*> out;
    for (TazenPiece* p : _pieces)
        if (p && p->CanAttack()) out.push_back(p);
    return out;
}

}  // namespace Varnik::Game
