// The attack skills that scripts and tests create directly: the two strikes
// at the defender's buffs and the fully penetrating blast of existing dishes.
//
// Their draws come from the skill's own generator only, through the piece
// finder (and, in the blast's preview, one dish direction per new dish), so
// the preview and the cast at one seed take the same dishes.
#include <algorithm>
#include <utility>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

namespace {

// Every hit of these skills flies this long, whatever the pet's emitter says.
constexpr float FlightDuration = 0.75f;

using Alive = std::weak_ptr<const bool>;

// The landing of one hit: the flying object goes first, then the act. The
// object's own flight carries this landing, so it holds the object weakly.
Callback Landing(IBoardParts& board, const EffectHandle& fx, std::function<void()> act) {
    return board.Liveness().Guard([shot = std::weak_ptr<IEffectObject>(fx), act = std::move(act)] {
        if (EffectHandle f = shot.lock()) f->DestroyAfter(0.0f);
        act();
    });
}

// Without a flying object the landing still comes after the flight's time,
// so no cast waits for good.
void LandLater(TazenSkill& skill, IBoardParts& board, Callback done) {
    board.Scheduler().After(FlightDuration, &skill, std::move(done), CompletionRule::Updater);
}

// Flies `fx` to the buff's place in its row as it stands at the launch.
void FlyToBuff(TazenSkill& skill, IBoardParts& board, const EffectHandle& fx, const TazenBuff& buff,
               std::function<void()> act) {
    Callback done = Landing(board, fx, std::move(act));
    IEffectActors* effects = board.Services().Effects;
    if (!fx || !effects) {
        LandLater(skill, board, std::move(done));
        return;
    }
    effects->CurveMoveToOriginPosition(*fx, buff.PositionType, buff.Side, 1.0f, FlightDuration, skill.CurvePower(),
                                       std::move(done));
}

// The skill's hit object flown to a piece.
void FlyToPiece(TazenSkill& skill, IBoardParts& board, TazenPiece* piece, std::function<void()> act) {
    IEffectActors* effects = board.Services().Effects;
    EffectHandle fx = effects ? skill.CreateEffect(board) : nullptr;
    Callback done = Landing(board, fx, std::move(act));
    if (!fx) {
        LandLater(skill, board, std::move(done));
        return;
    }
    effects->CurveMoveToPiece(*fx, piece, 1.0f, FlightDuration, skill.CurvePower(), std::move(done));
}

bool InRow(const TazenBuffList& row, const std::shared_ptr<TazenBuff>& buff) {
    const auto& buffs = row.Buffs();
    return std::find(buffs.begin(), buffs.end(), buff) != buffs.end();
}

// One strike at a buff by `amount`. A buff that has left its row or already
// lost its last hit points meanwhile takes nothing: it was reported once,
// and its damaged and defeated abilities must not fire a second time.
void Strike(IBoardParts& board, const std::weak_ptr<TazenBuff>& handle, int32_t amount) {
    auto buff = handle.lock();
    if (!buff || buff->Hp < 1) return;
    TazenBuffList* row = board.GetBuffList(buff->Side);
    if (!row || !InRow(*row, buff)) return;
    if (row->HandleBuffDamage(handle, amount)) board.CalculateAbility();
    board.HandleBuffDamaged(buff.get());
    if (buff->Hp < 1) board.HandleBuffDefeated(buff.get());
}

bool CrossAbility() {
    const auto ability = CurrentMatch::Ability();
    return ability && ability->Attack_CreateCrossDish;
}

}  // namespace

// ---------------------------------------------------------------- strikes at the defender's buffs

SkillStatusCode ASkill_Attack::OnDoSkill(IBoardParts& board) {
    // Only nothing at all is refused; a hit never heals, whatever the value.
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    TazenBuffList* row = board.DefenderBuffList();
    TazenBuffList::BuffPtr target = row ? row->GetBuffAt(0) : nullptr;
    if (!target) return SkillStatusCode::OpponentNotFound;
    IEffectActors* effects = board.Services().Effects;
    EffectHandle fx = effects ? effects->CreateImageEffectAtOriginPosition(
                                    Tessil::String(board.BoardView().GetEffectTypes().StandardEffectType),
                                    FocusPosition(), Side, 2)
                              : nullptr;
    FlyToBuff(*this, board, fx, *target,
              [this, &board, handle = std::weak_ptr<TazenBuff>(target), amount = SkillValue,
               generation = CastGeneration(), alive = Alive(_alive)] {
                  Strike(board, handle, amount);
                  if (!alive.expired() && generation == CastGeneration()) FinishSkill();
              });
    return SkillStatusCode::Success;
}

SkillStatusCode ASkill_AttackAll::OnDoSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    TazenBuffList* row = board.DefenderBuffList();
    // A copy: a landing may take a buff out of the row.
    const std::vector<TazenBuffList::BuffPtr> targets = row ? row->Buffs() : std::vector<TazenBuffList::BuffPtr>{};
    if (targets.empty()) return SkillStatusCode::OpponentNotFound;
    IEffectActors* effects = board.Services().Effects;
    for (const auto& target : targets) {
        if (!target) continue;
        EffectHandle fx = effects ? CreateEffect(board) : nullptr;
        FlyToBuff(*this, board, fx, *target,
                  [&board, handle = std::weak_ptr<TazenBuff>(target), amount = SkillValue] {
                      Strike(board, handle, amount);
                  });
    }
    DelayFinishSkill(board, FinishDelay);
    return SkillStatusCode::Success;
}

// ---------------------------------------------------------------- fully penetrating blast

std::vector<TazenPiece*> ASkill_BlastFullPenetrate::FindDishPieces(IBoardParts& board) {
    return PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaMode(),
        [](TazenPiece& p) { return p.IsCompondDish() && p.CompondDishType() == DishTypes::Cross && !p.IsObstacle(); },
        [](TazenPiece& p) { return p.IsCompondDish() && p.CompondDishType() != DishTypes::Cross && !p.IsObstacle(); });
}

std::vector<TazenPiece*> ASkill_BlastFullPenetrate::FindNewDishPieces(IBoardParts& board, int32_t count) {
    return PieceFinderExtensions::FindMainPieces(
        board, count, Random, AreaMode(), [&board](TazenPiece& p) { return board.GetIsBesideTarget(p.U(), p.V()); },
        [](TazenPiece& p) { return p.V() < 4; }, [](TazenPiece& p) { return p.V() >= 4; });
}

std::vector<DishTypes> ASkill_BlastFullPenetrate::GetRandomDishType(int32_t count) {
    std::vector<DishTypes> types;
    types.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // Under the cross ability every new dish is a cross, and nothing is drawn.
    const bool cross = CrossAbility();
    for (int32_t i = 0; i < count; ++i)
        types.push_back(cross ? DishTypes::Cross
                              : Random.NextFloat() < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical);
    return types;
}

SkillStatusCode ASkill_BlastFullPenetrate::OnCheckSkill(IBoardParts&) {
    return SkillValue < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

void ASkill_BlastFullPenetrate::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1) return;
    const auto pieces = FindDishPieces(board);
    const int32_t n = TazenSkill::GetPieceCountMax(static_cast<int32_t>(pieces.size()));
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* p = pieces[static_cast<std::size_t>(i)];
        board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
    }
    if (n >= GetPieceCountMax()) return;
    const auto more = FindNewDishPieces(board, SkillValue - n);
    LedgerScope scope(board.LedgerOrNone(), "ASkill_BlastFullPenetrate.GetRandomDishType");
    const auto types = GetRandomDishType(static_cast<int32_t>(more.size()));
    const bool effects = board.Services().Effects != nullptr;
    for (std::size_t i = 0; i < more.size(); ++i) {
        TazenPiece* p = more[i];
        if (EffectHandle shape = effects ? CreateDishShape(board, types[i]) : nullptr)
            board.BoardView().ShowSkillAiming(p->U(), p->V(), shape.get(), true, IBoardCells::PieceOffsetX,
                                              IBoardCells::PieceOffsetY);
        else
            board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
    }
}

SkillStatusCode ASkill_BlastFullPenetrate::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    const auto pieces = FindDishPieces(board);
    const int32_t n = TazenSkill::GetPieceCountMax(static_cast<int32_t>(pieces.size()));
    _count = std::max(n, 0);
    if (_count == 0) return SkillStatusCode::NoDish;
    const uint64_t generation = CastGeneration();
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* piece = pieces[static_cast<std::size_t>(i)];
        const Int2 cell{piece->U(), piece->V()};
        FlyToPiece(*this, board, piece, [this, &board, piece, cell, generation, alive = Alive(_alive)] {
            if (!alive.expired()) Land(board, piece, cell, generation);
        });
    }
    return SkillStatusCode::Success;
}

void ASkill_BlastFullPenetrate::Land(IBoardParts& board, TazenPiece* piece, Int2 cell, uint64_t generation) {
    if (generation != CastGeneration()) return;
    // The dish it carries now, at the cell it stood on at the launch; a piece
    // taken off the board meanwhile leaves no dish behind, and one that is
    // no longer a dish queues none.
    if (piece->IsInBoard())
        board.QueueDish(piece->TypeId(), cell.U, cell.V, piece->CompondDishType(), BlastOptions::Skill_FullPenetration,
                        SkillPower);
    if (--_count < 1) FinishSkill();
}

}  // namespace Varnik::Game
