// The attack skills that pop side targets, the top row, the stick's food,
// food chosen by target rules, lines, the bottom of the columns and blocks.
// Every choice draws from the skill's own generator, which the casting flow
// reseeds before the check, the aiming and the cast, so all three make the
// same draws in the same order and the aiming shows what the cast pops.
#include <algorithm>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/Geometry.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/BuffConfig.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;
using Tessil::Helpers::RandomHelper;

namespace {

// Adds a cell unless it is already there and keeps the order of first finding. Areas of
// neighbouring centres overlap: (2, 2) and (3, 2) each bring in the other's cell, which must be
// popped once.
void TakeOnce(std::vector<Int2>& cells, Int2 c) {
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
}

// The attack-area rule of the expand-area skills: a piece that pops instead
// of the one below it opens nothing.
bool OpensArea(const TazenPiece* piece) { return !(piece && piece->PopInstead()); }

}  // namespace

// ---------------------------------------------------------------- side targets

SkillStatusCode ASkill_PopSideTarget::OnDoSkill(IBoardParts& board) {
    // SkillPower is the number of pops per landing, so below 1 the effects would fly and hit
    // nothing.
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    BoardLayer& main = board.LayerMain();
    const int32_t last = main.SizeU() - 1;
    // A cell on the left or right edge qualifies through the main or the down layer. Both are
    // tested in one condition, so a cell with a target in each layer still gives one entry.
    std::vector<Int2> side = board.FindPositions(
        [&board, &main, last](Int2 p) {
            if (p.U != 0 && p.U != last) return false;
            return board.GetIsTargetPiece(main.GetPiece(p.U, p.V)) ||
                   board.GetIsTargetPiece(board.LayerDown().GetPiece(p.U, p.V));
        },
        AreaMode());
    RandomHelper::Shuffle(side, Random);
    std::vector<Int2> targets;
    for (TazenPiece* boss : board.FindMainPieces([](TazenPiece& p) { return p.IsBoss(); }, AreaMode()))
        targets.emplace_back(boss->U(), boss->V());
    // The bosses' shuffle draws after the side cells'.
    RandomHelper::Shuffle(targets, Random);
    // The bosses stand ahead of the side cells, so the limit below cuts side cells first: with 1
    // boss, 3 side cells and a maximum of 2, the boss and one side cell are hit.
    targets.insert(targets.end(), side.begin(), side.end());

    // _count is the number of landings still awaited; Land takes one off each time and the last
    // one finishes the skill. A negative maximum is raised to 0 before the cast to size_t, where
    // it would turn into a huge number.
    _count = static_cast<int32_t>(
        std::min<std::size_t>(targets.size(), static_cast<std::size_t>(std::max(0, GetPieceCountMax()))));
    // Each landing carries the generation of its own cast, so that Land can tell a late one from
    // an earlier cast and drop it.
    const uint64_t generation = CastGeneration();
    for (std::size_t i = 0; i < static_cast<std::size_t>(_count); ++i) {
        const Int2 pos = targets[i];
        EffectHandle effect = CreateEffect(board);
        // The callback may run long after this method returns. It holds the effect weakly so as
        // not to keep it alive, and it checks _alive before it touches this, because the skill may
        // have been destroyed in the meantime.
        auto land = [this, &board, pos, generation, weakEffect = std::weak_ptr<IEffectObject>(effect),
                     alive = std::weak_ptr<const bool>(_alive)] {
            if (auto landed = weakEffect.lock()) landed->DestroyAfter(0.0f);
            if (!alive.expired()) Land(board, pos, generation);
        };
        // Without an effect the landing is scheduled after the same 0.75 seconds the flight would
        // take, so _count still comes down to zero and the skill ends.
        if (!effect) {
            board.Scheduler().After(0.75f, this, land);
            continue;
        }
        board.Effects().CurveMoveToUV(*effect, pos.U, pos.V, 1.0f, 0.75f, CurvePower(), land);
    }
    return _count == 0 ? SkillStatusCode::NoTarget : SkillStatusCode::Success;
}

// A landing from an older cast returns before it touches _count, which by then belongs to the
// newer cast. A pop that fails doesn't end the loop: with SkillPower 3, three tries are made and
// the successful ones score.
void ASkill_PopSideTarget::Land(IBoardParts& board, Int2 pos, uint64_t generation) {
    if (generation != CastGeneration()) return;
    for (int32_t i = 0; i < SkillPower; ++i) {
        const PopState state =
            board.PopPosition(pos.U, pos.V, PopIntent::Normal, PopSiblingMode::ByPiece);
        if (state.Success) board.HandleSimplePopScore(1, pos.U, pos.V);
    }
    board.BoardView().PlaySound_Compo();
    --_count;
    if (_count < 1) FinishSkill();
}

// ---------------------------------------------------------------- the top row

SkillStatusCode ASkill_PopTopRow::OnDoSkill(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    // row is both the result and the stop flag: the break leaves just the inner loop, and the
    // outer one ends because row is no longer negative. Row 0 is the top, so the first row with
    // food in it is the highest.
    int32_t row = -1;
    for (int32_t v = 0; v < main.SizeV() && row < 0; ++v)
        for (int32_t u = 0; u < main.SizeU(); ++u)
            if (TazenPiece* p = main.GetPiece(u, v); p && p->IsFood()) {
                row = v;
                break;
            }
    if (row < 0) return SkillStatusCode::NoTopRow;
    for (int32_t u = 0; u < main.SizeU(); ++u) {
        // The cell is read at its turn and not collected beforehand, because a pop earlier in the
        // row may have changed what stands here.
        TazenPiece* p = main.GetPiece(u, row);
        if (!p || !p->IsFood()) continue;
        if (board.PopPosition(u, row, PopIntent::Normal, PopSiblingMode::ByPiece).Success)
            board.HandleSimplePopScore(1, u, row);
    }
    board.BoardView().PlaySound_Compo();
    // Nothing flies in this skill, so it finishes inside the cast and needs neither a count nor a
    // generation.
    FinishSkill();
    return SkillStatusCode::Success;
}

// ---------------------------------------------------------------- the stick's food

Tessil::String ASkill_PopStickFirstAndBoard::FoodType(IBoardParts& board) {
    // The top of the stick decides the type. An empty stick, no stick or a rainbow on top leaves
    // the choice to the level, which costs a draw from the skill's generator; without a level the
    // type is empty.
    TazenStick* stick = board.StickMain();
    TazenPiece* top = stick ? stick->GetPieceAt(0) : nullptr;
    if (top && !top->IsRainbow()) return top->TypeId();
    const auto& level = board.PlayingLevel();
    return level ? level->GetRandomPieceTypeId(SpawnLibraryType::Default, Random) : Tessil::String();
}

std::vector<TazenPiece*> ASkill_PopStickFirstAndBoard::FindPieces(IBoardParts& board) {
    // The type has to be settled first, because its possible draw comes before those of the
    // finder. Check, aiming and cast all come through here and so keep to one order.
    const Tessil::String type = FoodType(board);
    return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaModes::All,
                                                 [type](TazenPiece& p) { return p.TypeId() == type; });
}

SkillStatusCode ASkill_PopStickFirstAndBoard::OnCheckSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    return FindPieces(board).empty() ? SkillStatusCode::NoMatchedPieceInBoard : SkillStatusCode::Success;
}

void ASkill_PopStickFirstAndBoard::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue == 0) return;
    for (TazenPiece* p : FindPieces(board)) board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
}

SkillStatusCode ASkill_PopStickFirstAndBoard::OnDoSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    // The pieces must be chosen before the stick is popped below. The choice reads the stick's
    // top, and with that run gone another type could be on top, so the cast would hit other food
    // than the aiming showed.
    const auto pieces = FindPieces(board);
    _count = static_cast<int32_t>(
        std::min<std::size_t>(pieces.size(), static_cast<std::size_t>(std::max(0, GetPieceCountMax()))));
    // Leaves before the stick is touched: with no matching food on the board the cast must not use
    // up the stick's pieces.
    if (_count < 1) return SkillStatusCode::NoMatchedPieceInBoard;

    // The stick pops by its top piece's own type, a rainbow's too.
    if (TazenStick* stick = board.StickMain()) {
        stick->PopPieceByTypeId(stick->GetPieceTypeIdAt(0));
        stick->StickView().UpdatePiecesPosition(false);
        board.HandleSkillPopScoreOnStick(1);
    }
    const auto n = static_cast<std::size_t>(_count);
    for (std::size_t j = 0; j < n; ++j) board.BoardView().ShowSkillAiming(pieces[j]->U(), pieces[j]->V(), true);

    const uint64_t generation = CastGeneration();
    const float delay = DelayTimeSpan();
    const Tessil::String actor = Info ? Info->AttackEffectActor : Tessil::String();
    for (std::size_t j = 0; j < n; ++j) {
        TazenPiece* piece = pieces[j];
        // The projectile is created when the launch runs, not when it is planned, so a delayed one
        // starts from the focus position of that moment. Everything it needs is captured by value
        // except the board, which has to outlive the flight.
        auto launch = [this, &board, piece, generation, actor] {
            EffectHandle effect =
                board.Effects().CreateProjectileAtOriginPosition(actor, FocusPosition(), Side, true);
            auto land = [this, &board, piece, generation, weakEffect = std::weak_ptr<IEffectObject>(effect),
                         alive = std::weak_ptr<const bool>(_alive)] {
                if (!alive.expired()) Land(board, piece, weakEffect.lock(), generation);
            };
            // With no projectile the landing is timed with the same Duration(), so the piece is
            // still hit and counted.
            if (!effect) {
                board.Scheduler().After(Duration(), this, land);
                return;
            }
            board.Effects().CurveMoveToPiece(*effect, piece, 1.0f, Duration(), CurvePower(), land);
        };
        // The launches are staggered by index: with a delay of 0.1 the first goes at once, the
        // second after 0.1 and the third after 0.2. A delay of 0 sends them all together.
        if (delay > 0.0f && j > 0) {
            const float wait = delay * static_cast<float>(j);
            board.Scheduler().AfterUnscaled(wait, this, [launch, alive = std::weak_ptr<const bool>(_alive)] {
                // launch reads members of the skill, so the check has to be made before it is
                // called, not just in the landing.
                if (!alive.expired()) launch();
            });
        } else {
            launch();
        }
    }
    return SkillStatusCode::Success;
}

void ASkill_PopStickFirstAndBoard::Land(IBoardParts& board, TazenPiece* piece, const EffectHandle& effect,
                                        uint64_t generation) {
    // Done ahead of the generation check, so a projectile left from an earlier cast still shows
    // its impact and is taken away after 2 seconds.
    if (effect) {
        effect->SendMessage(Tessil::String("Impact"));
        effect->DestroyAfter(2.0f);
    }
    if (generation != CastGeneration()) return;
    // A piece gone in the air has no cell left to hit; the landing still counts.
    if (piece && piece->IsInBoard()) {
        // Type and cell are copied before the pop, since the piece may have left the board or
        // changed by the time the score and the dish need them.
        const Tessil::String type = piece->TypeId();
        const Int2 pos{piece->U(), piece->V()};
        if (auto view = piece->PieceView()) view->DestroyShape();
        const PopState state =
            board.PopPosition(pos.U, pos.V, PopIntent::Normal, PopSiblingMode::ByPiece);
        if (state.Success) {
            if (BuffConfig().CreateAttackAreaSkillPop) board.CreateAttackArea(pos.U, pos.V, SkillAreaMode);
            board.HandleSimplePopScore(1, pos.U, pos.V);
        }
        // Depends on the piece having been in the board, not on the pop succeeding, so the blast
        // is queued even where the pop failed.
        if (_blast) board.QueueDish(type, pos.U, pos.V, DishTypes::Cross, BlastOptions::None, 1);
    }
    board.BoardView().PlaySound_Compo();
    --_count;
    // The aiming marks stay up until the last projectile is down, then go before the skill
    // finishes.
    if (_count < 1) {
        board.BoardView().ClearSkillAiming();
        FinishSkill();
    }
}

// ---------------------------------------------------------------- food by target rules

std::vector<Int2> ASkill_PopFood::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindPositions(
        board, SkillValue, Random, AreaModes::All, [&board](Int2 p) { return board.GetIsBoss(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsObstacle(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsLockedPoppable(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsFood(p.U, p.V); });
}

std::vector<Int2> ASkill_PopFoodBesideTarget::FindPositions(IBoardParts& board) {
    const auto level = BuffConfig().BuffAttackLevel;
    // Levels None and Tower look for food beside a battle tower; the other levels look for food
    // beside a target that can pop.
    const bool towers = level == Infos::BuffAutoAttackLevels::None || level == Infos::BuffAutoAttackLevels::Tower;
    auto freeFood = [&board](TazenPiece& p) { return p.IsFood() && !board.GetIsLockedDeadly(p.U(), p.V()); };
    const auto pieces = PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaModes::All, [](TazenPiece& p) { return p.IsBoss(); },
        [&board](TazenPiece& p) { return board.GetIsObstacle(p.U(), p.V()); },
        [&board](TazenPiece& p) { return board.GetIsLockedPoppable(p.U(), p.V()); },
        [&board, freeFood, towers](TazenPiece& p) {
            // The neighbour test applies to free food, meaning food whose cell has no deadly lock.
            // The plain freeFood condition given last is the wider one and admits food without
            // such a neighbour.
            if (!freeFood(p)) return false;
            return towers ? board.GetIsBesideBattleTower(p.U(), p.V()) : board.GetIsBesideTargetPoppable(p.U(), p.V());
        },
        freeFood);
    std::vector<Int2> cells;
    cells.reserve(pieces.size());
    for (TazenPiece* p : pieces) cells.emplace_back(p->U(), p->V());
    return cells;
}

std::vector<Int2> ASkill_PopFoodOnDefendArea::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindAreaAcross(board, Random, GetPieceCountMax());
}

std::vector<Int2> ASkill_PopFoodOnDefendAreaUp::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindAreaFar(board, Random, GetPieceCountMax());
}

std::vector<Int2> ASkill_PopFoodExpandArea::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindToExpandArea(board, Random, GetPieceCountMax());
}

void ASkill_PopFoodExpandArea::OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) {
    // A null piece counts as opening, so the base handling is held back only when a piece is there
    // and its PopInstead() is true.
    if (OpensArea(piece)) BaseASkill_PopPosition::OnPopped(board, piece, pos);
}

std::vector<Int2> ASkill_PopFoodExpandAreaCross::FindPositions(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    std::vector<Int2> cells;
    // SkillValue counts centres here, not cells: one centre with four occupied neighbours gives
    // five cells. Neighbours without a piece in the main layer are left out. Offsets can point
    // past the edge, so this relies on GetPiece finding nothing there.
    for (const Int2 c : PieceFinderExtensions::FindToExpandArea(board, Random, SkillValue)) {
        TakeOnce(cells, c);
        for (const Int2 d : SiblingHelper::Sibling4Offsets)
            if (main.GetPiece(c.U + d.U, c.V + d.V)) TakeOnce(cells, {c.U + d.U, c.V + d.V});
    }
    return cells;
}

void ASkill_PopFoodExpandAreaCross::OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) {
    if (OpensArea(piece)) BaseASkill_PopPosition::OnPopped(board, piece, pos);
}

std::vector<Int2> ASkill_PopFoodExpandArea3x3::FindPositions(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    std::vector<Int2> cells;
    // Unlike the cross, a neighbour needs only to be on the board, whether or not a piece stands
    // there. A centre inside the board gives 9 cells, one on an edge 6 and one in a corner 4.
    for (const Int2 c : PieceFinderExtensions::FindToExpandArea(board, Random, SkillValue)) {
        TakeOnce(cells, c);
        for (const Int2 d : SiblingHelper::Sibling8Offsets)
            if (main.IsInBoardUV(c.U + d.U, c.V + d.V)) TakeOnce(cells, {c.U + d.U, c.V + d.V});
    }
    return cells;
}

void ASkill_PopFoodExpandArea3x3::OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) {
    if (OpensArea(piece)) BaseASkill_PopPosition::OnPopped(board, piece, pos);
}

// ---------------------------------------------------------------- lines of three

void ASkill_PopFoodLine3::TryAddFood(IBoardParts& board, int32_t u, int32_t v, std::vector<TazenPiece*>& results) {
    TazenPiece* p = board.LayerMain().GetPiece(u, v);
    if (p && p->IsFood()) results.push_back(p);
}

// The line stays on the board by shifting at the edges. With 8 columns, u = 3 takes 2 and 4, u = 0
// takes 1 and 2, and u = 7 takes 6 and 5. The piece itself goes in unconditionally and neighbours
// only if they are food, so a line holds one to three pieces.
void ASkill_PopFoodLine3::FillHori(IBoardParts& board, TazenPiece* piece, std::vector<TazenPiece*>& results) {
    results.push_back(piece);
    const int32_t u = piece->U(), v = piece->V();
    if (u == 0) {
        TryAddFood(board, 1, v, results);
        TryAddFood(board, 2, v, results);
        return;
    }
    TryAddFood(board, u - 1, v, results);
    TryAddFood(board, u == board.LayerMain().SizeU() - 1 ? u - 2 : u + 1, v, results);
}

// The same rule along the column: row 0 takes the two rows below it, the last row the two above
// it, and a row between them one on either side.
void ASkill_PopFoodLine3::FillVert(IBoardParts& board, TazenPiece* piece, std::vector<TazenPiece*>& results) {
    results.push_back(piece);
    const int32_t u = piece->U(), v = piece->V();
    if (v == 0) {
        TryAddFood(board, u, 1, results);
        TryAddFood(board, u, 2, results);
        return;
    }
    TryAddFood(board, u, v - 1, results);
    TryAddFood(board, u, v == board.LayerMain().SizeV() - 1 ? v - 2 : v + 1, results);
}

std::vector<TazenPiece*> ASkill_PopFoodLine3::FindPositions(IBoardParts& board) {
    const auto found = PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaModes::All,
        [&board](TazenPiece& p) { return p.IsFood() && !board.GetIsLockedPoppable(p.U(), p.V()); },
        [&board](TazenPiece& p) { return p.IsFood() && board.GetIsLockedPoppable(p.U(), p.V()); });
    // Not de-duplicated: a piece that completes another's line is popped twice.
    std::vector<TazenPiece*> results;
    for (TazenPiece* piece : found) {
        switch (_dirType) {
            case LineDirectionTypes::Horizontal: FillHori(board, piece, results); break;
            case LineDirectionTypes::Vertical: FillVert(board, piece, results); break;
            case LineDirectionTypes::Random: {
                // One draw per piece, after all of the finder's.
                const float f = Random.NextFloat();
                // Exactly 0.5 falls to the vertical side. The fixed directions make no draw here,
                // so they leave the generator where the finder left it.
                if (f > 0.5f)
                    FillHori(board, piece, results);
                else
                    FillVert(board, piece, results);
                break;
            }
            default: break;
        }
    }
    return results;
}

void ASkill_PopFoodLine3VertBottom::TryAddFood(IBoardParts& board, int32_t u, int32_t v,
                                               std::vector<TazenPiece*>& results) {
    TazenPiece* p = board.LayerMain().GetPiece(u, v);
    if (p && p->IsFood()) results.push_back(p);
}

std::vector<TazenPiece*> ASkill_PopFoodLine3VertBottom::FindPositions(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    std::vector<Int2> lowest;
    // Scans each column from the last row upwards and keeps the first food met, so a column gives
    // one cell at most and a column without food none.
    for (int32_t u = 0; u < main.SizeU(); ++u)
        for (int32_t v = main.SizeV() - 1; v >= 0; --v)
            if (TazenPiece* p = main.GetPiece(u, v); p && p->IsFood()) {
                lowest.emplace_back(u, v);
                break;
            }
    RandomHelper::Shuffle(lowest, Random);
    // The list is shuffled whole before it is cut, so the number of draws doesn't depend on
    // SkillValue. A negative value is treated as 0 and gives an empty result.
    const std::size_t n = std::min(lowest.size(), static_cast<std::size_t>(std::max(0, SkillValue)));
    std::vector<TazenPiece*> results;
    for (std::size_t i = 0; i < n; ++i) {
        const Int2 c = lowest[i];
        // The line runs upwards, since rows count down towards the top: a lowest food in row 7
        // asks for rows 7, 6 and 5. Cells without food are skipped, not replaced. From row 1 the
        // third cell is row -1, where GetPiece must find nothing.
        TryAddFood(board, c.U, c.V, results);
        TryAddFood(board, c.U, c.V - 1, results);
        TryAddFood(board, c.U, c.V - 2, results);
    }
    return results;
}

// ---------------------------------------------------------------- the bottom of the columns

int32_t ASkill_PopBottomRow::FindV(IBoardParts& board, int32_t u, const PieceCondition& condition) {
    // Without a condition every piece qualifies, which makes the scan return the lowest occupied
    // cell it is allowed to look at.
    auto meets = [&condition](TazenPiece* p) { return !condition || condition(*p); };
    for (int32_t n = IBoardCells::CellsV - 1; n >= 0; --n) {
        // A deadly lock hides its cell from the search but doesn't end it; the scan goes on with
        // the row above.
        if (board.GetIsLockedDeadly(u, n)) continue;
        TazenPiece* main = board.LayerMain().GetPiece(u, n);
        TazenPiece* down = board.LayerDown().GetPiece(u, n);
        TazenPiece* up = board.LayerUp().GetPiece(u, n);
        // An empty cell is passed over. A piece in the up layer makes the cell count as occupied
        // only if it is a lock, or if the main or down layer holds something as well.
        if (!main && !down && (!up || !up->IsLock())) continue;
        // From here the cell is occupied, so it either answers or normally ends the search. If the
        // lowest occupied cell fails the condition, the column gives -1 even when the row above it
        // would match.
        if ((main && meets(main)) || (down && meets(down))) return n;
        if (up) {
            if (meets(up)) return n;
            if (!down) return -1;
        } else if (!down) {
            return -1;
        }
        // Only an outside down piece lets the scan go on up the column.
        if (!down->Info()->IsOutSide) return -1;
    }
    return -1;
}

std::vector<Int2> ASkill_PopBottomRow::FindBottomPosition(IBoardParts& board, const PieceCondition& condition) {
    std::vector<Int2> cells;
    for (int32_t u = 0; u < IBoardCells::CellsU; ++u)
        if (const int32_t v = FindV(board, u, condition); v >= 0) cells.emplace_back(u, v);
    // Every cell draws, however few the pass takes.
    RandomHelper::Shuffle(cells, Random);
    return cells;
}

std::vector<Int2> ASkill_PopBottomRow::FindPositions(IBoardParts& board) {
    // The order of the passes is the priority: landscape, locks, obstacles, bosses and wrapped
    // pieces first, then the board's targets, then blocking pieces that can pop, and plain food
    // last.
    const PieceCondition passes[] = {
        [](TazenPiece& p) {
            return p.Info()->IsLandscape || p.IsLock() || p.IsObstacle() || p.IsBoss() ||
                   p.WrapType != PieceWrapType::None;
        },
        [&board](TazenPiece& p) { return board.GetIsTargetPiece(&p); },
        [](TazenPiece& p) { return p.Info()->CanPop && p.Info()->BlockPiece; },
        [](TazenPiece& p) { return p.IsFood(); },
    };
    // A column may serve several passes, so a cell can be held twice.
    std::vector<Int2> held;
    for (const PieceCondition& pass : passes) {
        // Both sides are widened to signed 64 bits, because the subtraction would wrap in unsigned
        // arithmetic. With SkillValue 3 and 2 cells from the first pass, 1 is missing; if the
        // second pass supplies it, the loop ends and the later passes neither search nor draw.
        const int64_t missing = static_cast<int64_t>(SkillValue) - static_cast<int64_t>(held.size());
        if (missing <= 0) break;
        const auto cells = FindBottomPosition(board, pass);
        const auto take = static_cast<std::size_t>(std::min<int64_t>(missing, static_cast<int64_t>(cells.size())));
        held.insert(held.end(), cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(take));
    }
    // The blockers stacked above each held cell pop first.
    std::vector<Int2> result;
    for (const Int2 c : held)
        for (int32_t n = c.V - 1; n >= 0; --n) {
            // Goes up from the held cell until the first cell that is no blocker. A held cell in
            // row 8 with obstacles in rows 7 and 6 and food in row 5 adds 7 and then 6.
            if (!(board.GetIsLandscape(c.U, n) || board.GetIsLockedPoppable(c.U, n) || board.GetIsObstacle(c.U, n) ||
                  board.GetIsBoss(c.U, n)))
                break;
            result.emplace_back(c.U, n);
        }
    // The held cells follow after the blockers of all columns, so the result can be longer than
    // SkillValue, which limits the held cells alone.
    result.insert(result.end(), held.begin(), held.end());
    return result;
}

// ---------------------------------------------------------------- a 3 x 3 block

SkillStatusCode ASkill_Pop3x3::OnDoSkill(IBoardParts& board) {
    // The maximum is exclusive, so the block never reaches the last column.
    const int32_t u = Random.Range(1, IBoardCells::CellsU - 2);
    // In the upper variant v is 1 or 2, so the block lies within rows 0 to 3. Either branch makes
    // one draw, after the one for u.
    const int32_t v = _upper ? Random.Range(1, 3) : Random.Range(1, IBoardCells::CellsV - 2);
    const Int2 centre{u, v};
    const uint64_t generation = CastGeneration();
    EffectHandle effect = CreateEffect(board);
    auto land = [this, &board, centre, generation, weakEffect = std::weak_ptr<IEffectObject>(effect),
                 alive = std::weak_ptr<const bool>(_alive)] {
        if (auto landed = weakEffect.lock()) landed->DestroyAfter(0.0f);
        if (!alive.expired()) Land(board, centre, generation);
    };
    // Both ways the landing comes after 1 second. There is a single one, so no count is kept and
    // Land finishes the skill itself.
    if (!effect)
        board.Scheduler().After(1.0f, this, land);
    else
        board.Effects().CurveMoveToUVMid(*effect, u, v, 1.0f, 1.0f, CurvePower(), land);
    return SkillStatusCode::Success;
}

void ASkill_Pop3x3::Land(IBoardParts& board, Int2 centre, uint64_t generation) {
    if (generation != CastGeneration()) return;
    // The centre was drawn at least one cell away from every edge, so all nine cells are on the
    // board and need no range check. They are popped one by one with no sibling mode, and the
    // result of each pop is not used, so an empty cell changes nothing in the flow.
    for (int32_t v = centre.V - 1; v <= centre.V + 1; ++v)
        for (int32_t u = centre.U - 1; u <= centre.U + 1; ++u)
            board.PopPosition(u, v, PopIntent::Normal, PopSiblingMode::None);
    board.BoardView().PlaySound_Compo();
    FinishSkill();
}

}  // namespace Varnik::Game
