/*
 * Carries a skill's hit to a piece or cell and runs its act on landing, and gives the blast skills
 * one search, one dish draw and one preview. FlySkillHit wraps the act with SkillHitLanding and
 * hands that callback to exactly one carrier: the effect's curve, or the scheduler when there is
 * no effect. ShowBlastAiming marks dishes from FindBlastDishes, then draws a type for each new
 * cell and shows it through AimWithShape. The draws take from the skill's own Random, so their
 * order and number shape whatever is drawn after them.
 */
#include "game/skills/SkillHits.h"

#include <algorithm>
#include <utility>

#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/GamePlayAbility.h"

namespace Varnik::Game {

using Infos::DishTypes;

Callback SkillHitLanding(IBoardParts& board, const EffectHandle& fx, std::function<void()> act) {
    return board.Liveness().Guard([shot = std::weak_ptr<IEffectObject>(fx), act = std::move(act)] {
        // An object that is already gone gives no handle here, and the act still runs.
        if (EffectHandle f = shot.lock()) f->DestroyAfter(0.0f);
        act();
    });
}

void LandAfterFlight(TazenSkill& skill, IBoardParts& board, Callback done) {
    board.Scheduler().After(SkillHitFlight, &skill, std::move(done), CompletionRule::Updater);
}

void FlySkillHit(TazenSkill& skill, IBoardParts& board, TazenPiece* piece, Int2 cell, std::function<void()> act) {
    IEffectActors* effects = board.Services().Effects;
    EffectHandle fx = effects ? skill.CreateEffect(board) : nullptr;
    Callback done = SkillHitLanding(board, fx, std::move(act));
    // There are two ways to have no object: the board has no effect actors, or CreateEffect gave
    // none. Both take the timer.
    if (!fx) {
        LandAfterFlight(skill, board, std::move(done));
        return;
    }
    if (piece)
        effects->CurveMoveToPiece(*fx, piece, 1.0f, SkillHitFlight, skill.CurvePower(), std::move(done));
    else
        effects->CurveMoveToUV(*fx, cell.U, cell.V, 1.0f, SkillHitFlight, skill.CurvePower(), std::move(done));
}

bool MakesCrossDishes() {
    // Without a current ability the answer is false, so directions are drawn.
    const auto ability = CurrentMatch::Ability();
    return ability && ability->Attack_CreateCrossDish;
}

std::vector<DishTypes> DrawBlastDishTypes(Tessil::Helpers::SeededRandom& random, int32_t count) {
    std::vector<DishTypes> types;
    // A negative count would turn into a huge size in the cast, so it reserves nothing; the loop
    // then adds nothing either.
    types.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const bool cross = MakesCrossDishes();
    for (int32_t i = 0; i < count; ++i)
        types.push_back(cross ? DishTypes::Cross
                              : random.NextFloat() < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical);
    return types;
}

void AimWithShape(IBoardParts& board, Int2 cell, const EffectHandle& shape) {
    if (shape)
        board.BoardView().ShowSkillAiming(cell.U, cell.V, shape.get(), true, IBoardCells::PieceOffsetX,
                                          IBoardCells::PieceOffsetY);
    else
        board.BoardView().ShowSkillAiming(cell.U, cell.V, true);
}

std::vector<TazenPiece*> FindBlastDishes(TazenSkill& skill, IBoardParts& board, BlastSkips skips) {
    const auto skipped = [skips](const TazenPiece& p) {
        return skips == BlastSkips::AnyObstacle ? p.IsAnyObstacle() : p.IsObstacle();
    };
    return PieceFinderExtensions::FindMainPieces(
        board, skill.SkillValue, skill.Random, skill.AreaMode(),
        [&skipped](TazenPiece& p) { return p.IsCompondDish() && p.CompondDishType() == DishTypes::Cross && !skipped(p); },
        [&skipped](TazenPiece& p) { return p.IsCompondDish() && p.CompondDishType() != DishTypes::Cross && !skipped(p); });
}

void ShowBlastAiming(TazenSkill& skill, IBoardParts& board, BlastSkips skips,
                     const std::function<std::vector<Int2>(int32_t count)>& newDishCells, std::string_view drawName) {
    if (skill.SkillValue < 1) return;
    const auto dishes = FindBlastDishes(skill, board, skips);
    const int32_t n = skill.GetPieceCountMax(static_cast<int32_t>(dishes.size()));
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* p = dishes[static_cast<std::size_t>(i)];
        board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
    }
    // With a value of 3 and one dish marked, two cells are asked for; when the dishes alone reach
    // the maximum, no type is drawn.
    if (n >= skill.GetPieceCountMax()) return;
    const auto cells = newDishCells(skill.SkillValue - n);
    // Opened after the cells are found and before the types are drawn, so the name covers the type
    // draws and not the cell search.
    LedgerScope scope(board.LedgerOrNone(), drawName);
    const auto types = DrawBlastDishTypes(skill.Random, static_cast<int32_t>(cells.size()));
    const bool effects = board.Services().Effects != nullptr;
    // Without effect actors (a board without views) there is no picture to show.
    for (std::size_t i = 0; i < cells.size(); ++i)
        AimWithShape(board, cells[i], effects ? skill.CreateDishShape(board, types[i]) : nullptr);
}

}  // namespace Varnik::Game
