// The attack skills that pop chosen cells, and their common base.
#include <algorithm>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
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
#include "game/skills/AttackSkills.h"
#include "game/skills/BuffConfig.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

// ---------------------------------------------------------------- the cell base

std::vector<Int2> BaseASkill_PopPosition::FindPositions(IBoardParts&) { return {}; }

// Land calls this once for each successful pop, before that pop is scored. An override that leaves
// out the base call gives up the attack area but not the score.
void BaseASkill_PopPosition::OnPopped(IBoardParts& board, TazenPiece*, Int2 pos) {
    if (BuffConfig().CreateAttackAreaSkillPop) board.CreateAttackArea(pos.U, pos.V, SkillAreaMode);
}

// The cells found here are not kept. OnDoSkill searches again, so the cast works on the board as
// it is at that moment.
SkillStatusCode BaseASkill_PopPosition::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    return FindPositions(board).empty() ? NotFoundStatusCode() : SkillStatusCode::Success;
}

void BaseASkill_PopPosition::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return;
    const auto targets = FindPositions(board);
    // A negative maximum must become 0 before the cast to size_t. Left at -1 it would turn into a
    // huge unsigned number, and min would let every target through.
    const std::size_t n = std::min(targets.size(), static_cast<std::size_t>(std::max(0, GetPieceCountMax())));
    for (std::size_t i = 0; i < n; ++i) board.BoardView().ShowSkillAiming(targets[i].U, targets[i].V, true);
}

// Picks the cells, then starts one flight for each; the pops happen later, in Land. Success
// therefore means the flights were started or scheduled, and the skill ends when the last of them
// lands.
SkillStatusCode BaseASkill_PopPosition::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    const auto targets = FindPositions(board);
    // _count is the number of landings still owed. It has to be set before the first launch
    // because each landing lowers it.
    _count = static_cast<int32_t>(std::min<std::size_t>(targets.size(), static_cast<std::size_t>(
                                                                           std::max(0, GetPieceCountMax()))));
    if (_count < 1) return NotFoundStatusCode();
    // Land changes _count, so the loops below run on this fixed copy.
    const auto n = static_cast<std::size_t>(_count);
    if (ShowAiming())
        for (std::size_t i = 0; i < n; ++i) board.BoardView().ShowSkillAiming(targets[i].U, targets[i].V, true);
    // Taken once for the whole cast and carried by every launch, delayed ones included, so that
    // Land can tell this cast's flights from another's.
    const uint64_t generation = CastGeneration();
    const float delay = DelayTimeSpan();
    for (std::size_t i = 0; i < n; ++i) {
        const Int2 pos = targets[i];
        // With a delay of 0.2, three cells launch at 0, 0.2 and 0.4. The first never waits, and a
        // delay of 0 launches them all at once.
        if (delay > 0.0f && i > 0) {
            // Launch i waits delay x i of real time.
            const float wait = delay * static_cast<float>(i);
            // The callback may run after the skill is destroyed. The weak copy of _alive shows
            // that, so this is used only once the token is known to be live. The board is captured
            // by plain reference and must outlive the callback.
            board.Scheduler().AfterUnscaled(wait, this,
                                    [this, &board, pos, generation, alive = std::weak_ptr<const bool>(_alive)] {
                                        if (!alive.expired()) Launch(board, pos, generation);
                                    });
        } else {
            Launch(board, pos, generation);
        }
    }
    return SkillStatusCode::Success;
}

void BaseASkill_PopPosition::Launch(IBoardParts& board, Int2 pos, uint64_t generation) {
    EffectHandle effect = CreateEffect(board);
    // The flight that calls this back belongs to the effect: a strong handle
    // here would make the effect own itself, and tearing the board down
    // mid-flight would free it twice. The effect actors keep it alive.
    auto land = [this, &board, pos, generation, weakEffect = std::weak_ptr<IEffectObject>(effect),
                 alive = std::weak_ptr<const bool>(_alive)] {
        // Cleaning up the effect comes before the _alive test and uses nothing of the skill, so
        // the effect is removed even when the skill has gone.
        if (auto landed = weakEffect.lock()) {
            landed->SendMessage(Tessil::String("Impact"));
            landed->DestroyAfter(2.0f);
        }
        if (!alive.expired()) Land(board, pos, generation);
    };
    // The weak handle is empty on this path, so the landing skips the effect and goes on to Land.
    // Dropping the cell instead would leave _count above zero and the skill unfinished.
    if (!effect) {
        // No effect to fly: the pop still lands once, after the flight's time.
        board.Scheduler().After(Duration(), this, land);
        return;
    }
    board.Effects().CurveMoveToUV(*effect, pos.U, pos.V, 1.0f, Duration(), CurvePower(), land);
}

// Applies SkillPower pops to one cell, then counts the landing. Without sibling popping, each pop
// passes ByPiece. With it, the centre is popped alone first and the neighbours follow in one
// batch.
void BaseASkill_PopPosition::Land(IBoardParts& board, Int2 pos, uint64_t generation) {
    // A flight of an earlier cast ends nothing of a later one.
    if (generation != CastGeneration()) return;
    const bool skipDefend = SkipDefend();
    if (!MultipleSiblingPopping()) {
        for (int32_t i = 0; i < SkillPower; ++i) {
            const PopState state =
                board.PopPosition(pos.U, pos.V, Intent, PopSiblingMode::ByPiece, {.SkipDefend = skipDefend});
            // A failed pop is skipped and does not end the loop: with SkillPower 3 and one
            // failure, two pops are scored, 1 each.
            if (!state.Success) continue;
            OnPopped(board, state.Piece, pos);
            board.HandleSimplePopScore(1, pos.U, pos.V);
        }
    } else {
        bool anyNeighbours = false;
        for (int32_t i = 0; i < SkillPower; ++i) {
            const PopState state =
                board.PopPosition(pos.U, pos.V, Intent, PopSiblingMode::None, {.SkipDefend = skipDefend});
            if (!state.Success) continue;
            OnPopped(board, state.Piece, pos);
            board.HandleSimplePopScore(1, pos.U, pos.V);
            // One successful pop of a piece that allows it is enough to set the flag, and later
            // pops never clear it. The piece is tested for null before it is asked.
            if (state.Piece && state.Piece->CanPopNeignbor()) anyNeighbours = true;
        }
        // Neighbours get the full SkillPower, however many centre pops succeeded: with SkillPower
        // 2, each offset is popped twice.
        if (anyNeighbours)
            for (int32_t i = 0; i < SkillPower; ++i)
                for (const Int2 d : SiblingHelper::Sibling4Offsets)
                    board.PopAsSibling(pos.U + d.U, pos.V + d.V, PopSiblingMode::PowerSibling, skipDefend);
    }
    board.BoardView().PlaySound_Compo();
    // Counts the landing whether or not a pop succeeded. For three cells _count goes 3, 2, 1, 0,
    // and only the third landing clears the aiming marks and finishes the skill.
    --_count;
    if (_count < 1) {
        board.BoardView().ClearSkillAiming();
        FinishSkill();
    }
}

// ---------------------------------------------------------------- the piece base

std::vector<TazenPiece*> BaseASkill_PopPiece::FindPositions(IBoardParts&) { return {}; }

void BaseASkill_PopPiece::OnPopped(IBoardParts& board, TazenPiece*, Int2 pos) {
    if (BuffConfig().CreateAttackAreaSkillPop) board.CreateAttackArea(pos.U, pos.V, SkillAreaMode);
}

SkillStatusCode BaseASkill_PopPiece::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    return FindPositions(board).empty() ? NotFoundStatusCode() : SkillStatusCode::Success;
}

void BaseASkill_PopPiece::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return;
    const auto pieces = FindPositions(board);
    const std::size_t n = std::min(pieces.size(), static_cast<std::size_t>(std::max(0, GetPieceCountMax())));
    for (std::size_t i = 0; i < n; ++i)
        if (pieces[i]) board.BoardView().ShowSkillAiming(pieces[i]->U(), pieces[i]->V(), true);
}

// Works like the cell base but starts every flight at once, with a fixed flight time of 0.75. The
// chosen cells are those the pieces hold when the cast begins.
SkillStatusCode BaseASkill_PopPiece::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    auto pieces = FindPositions(board);
    // Null entries go before the count is taken, because the loop below reads each piece without a
    // test and _count must equal the number of flights.
    pieces.erase(std::remove(pieces.begin(), pieces.end(), nullptr), pieces.end());
    _count = static_cast<int32_t>(
        std::min<std::size_t>(pieces.size(), static_cast<std::size_t>(std::max(0, GetPieceCountMax()))));
    if (_count < 1) return NotFoundStatusCode();
    const uint64_t generation = CastGeneration();
    const std::string effectType = board.BoardView().GetEffectTypes().StandardEffectType;
    for (std::size_t i = 0; i < static_cast<std::size_t>(_count); ++i) {
        TazenPiece* piece = pieces[i];
        // The flight goes to the cell the piece holds now, and lands once
        // even when the piece is gone by then.
        const Int2 pos{piece->U(), piece->V()};
        EffectHandle effect = board.Effects().CreateImageEffectAtOriginPosition(Tessil::String(effectType),
                                                                                FocusPosition(), Side, 2);
        // Held weakly, as the cell base's flights are: the flight carrying
        // this landing belongs to the effect.
        auto land = [this, &board, piece, pos, generation, weakEffect = std::weak_ptr<IEffectObject>(effect),
                     alive = std::weak_ptr<const bool>(_alive)] {
            // The effect goes at the moment of landing, with no impact message and no time left to
            // linger, unlike the cell base's.
            if (auto landed = weakEffect.lock()) landed->DestroyAfter(0.0f);
            if (!alive.expired()) Land(board, piece, pos, generation);
        };
        // Waits the same 0.75 as a real flight, so a missing effect changes neither the timing nor
        // the number of landings.
        if (!effect) {
            board.Scheduler().After(0.75f, this, land);
            continue;
        }
        board.Effects().CurveMoveToUV(*effect, pos.U, pos.V, 1.0f, 0.75f, CurvePower(), land);
    }
    return SkillStatusCode::Success;
}

// Pops are aimed at the stored cell; the piece is asked only whether it is still on the board.
void BaseASkill_PopPiece::Land(IBoardParts& board, TazenPiece* piece, Int2 pos, uint64_t generation) {
    if (generation != CastGeneration()) return;
    // A piece destroyed in the air (popped, no cell) takes no pops; the
    // landing still counts.
    if (piece && piece->IsInBoard()) {
        // Successes are gathered and scored in one call, where the cell base scores each pop by
        // itself. With SkillPower 3 and one failure, the call gets 2.
        int32_t successes = 0;
        for (int32_t i = 0; i < SkillPower; ++i) {
            const PopState state = board.PopPosition(pos.U, pos.V, PopIntent::Normal, PopSiblingMode::ByPiece,
                                                     {.SkipDefend = SkipDefend()});
            if (!state.Success) continue;
            ++successes;
            OnPopped(board, state.Piece, pos);
        }
        if (successes > 0) board.HandleSimplePopScore(successes, pos.U, pos.V);
    }
    board.BoardView().PlaySound_Compo();
    --_count;
    if (_count < 1) FinishSkill();
}

// ---------------------------------------------------------------- the members

std::vector<Int2> ASkill_PopTarget::FindPositions(IBoardParts& board) {
    // The order of the list matters, since the base keeps only the first GetPieceCountMax cells.
    return PieceFinderExtensions::FindTargetPositions(board, Random);
}

// Adds to each target the two cells at V - 1 and V - 2. Targets (3,5) and (3,4) give (3,5), (3,4),
// (3,3), (3,2). The base's limit then counts these cells, not the targets.
std::vector<Int2> ASkill_PopTargetButtomUp::FindPositions(IBoardParts& board) {
    std::vector<Int2> cells;
    auto take = [&](Int2 c) {
        // Near the edge the two extra cells can fall outside: for a target at V = 1, V - 2 is -1
        // and is dropped.
        if (!board.LayerMain().IsInBoardUV(c.U, c.V)) return;
        // A repeated cell keeps its first place. Listed twice, it would use up two of the limited
        // flights.
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (const Int2 t : PieceFinderExtensions::FindTargetPositions(board, Random)) {
        take(t);
        take({t.U, t.V - 1});
        take({t.U, t.V - 2});
    }
    return cells;
}

std::vector<Int2> ASkill_PopTargetOnDefendArea::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindTargetPositionsFar(board, Random);
}

void ASkill_PopTargetOnDefendArea::OnPopped(IBoardParts& board, TazenPiece* piece, Int2 pos) {
    // A piece that reports PopInstead leaves no attack area behind. Land still scores the pop, as
    // scoring is not done here.
    if (piece && piece->PopInstead()) return;
    BaseASkill_PopPosition::OnPopped(board, piece, pos);
}

// Orders the cells that are not deadly locked by total stack count, highest first, with ties in
// random order.
std::vector<Int2> ASkill_PopThick::FindPositions(IBoardParts& board) {
    std::vector<Int2> cells;
    BoardLayer& main = board.LayerMain();
    for (int32_t u = 0; u < main.SizeU(); ++u)
        for (int32_t v = 0; v < main.SizeV(); ++v)
            if (!board.GetIsLockedDeadly(u, v)) cells.emplace_back(u, v);
    // The shuffle must come before the stable sort, which keeps the order of equal keys. If A and
    // C hold 2 and B holds 3, a shuffle to C, A, B sorts to B, C, A. Without the shuffle, ties
    // would always follow the scan order.
    Tessil::Helpers::RandomHelper::Shuffle(cells, Random);
    std::vector<std::pair<int32_t, Int2>> keyed;
    keyed.reserve(cells.size());
    // The stack count is read once per cell here, not at each comparison of the sort.
    for (const Int2 c : cells) keyed.emplace_back(board.GetTotalStackCount(c.U, c.V), c);
    // The comparison has to stay strict: with >=, equal keys would break the ordering rule the
    // sort relies on.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) cells[i] = keyed[i].second;
    return cells;
}

// Passes the finder the same maximum the base applies afterwards, and four tests in this order:
// obstacle, landscape, poppable lock, food.
std::vector<Int2> ASkill_PopObstacle::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindPositions(
        board, GetPieceCountMax(), Random, AreaModes::All, [&board](Int2 p) { return board.GetIsObstacle(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsLandscape(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsLockedPoppable(p.U, p.V); },
        [&board](Int2 p) { return board.LayerMain().GetIsFood(p.U, p.V, false); });
}

// Passes SkillValue to the finder, but the base still cuts the result to GetPieceCountMax. The
// last two tests both ask for GetIsTargetDown and differ in place: inside the attack area, then
// beside it.
std::vector<Int2> ASkill_PopGarbageAndDownTarget::FindPositions(IBoardParts& board) {
    return PieceFinderExtensions::FindPositions(
        board, SkillValue, Random, AreaModes::All,
        [&board](Int2 p) { return board.LayerMain().GetIsGarbage(p.U, p.V, true) && board.GetIsInAttackArea(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsTargetDown(p.U, p.V) && board.GetIsInAttackArea(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsTargetDown(p.U, p.V) && board.GetIsBesideAttackArea(p.U, p.V); });
}

}  // namespace Varnik::Game
