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
#include "game/skills/SkillHits.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

namespace {

using Alive = std::weak_ptr<const bool>;

// Flies `fx` to the buff's place in its row as it stands at the launch.
void FlyToBuff(TazenSkill& skill, IBoardParts& board, const EffectHandle& fx, const TazenBuff& buff,
               std::function<void()> act) {
    Callback done = SkillHitLanding(board, fx, std::move(act));
    IEffectActors* effects = board.Services().Effects;
    if (!fx || !effects) {
        LandAfterFlight(skill, board, std::move(done));
        return;
    }
    effects->CurveMoveToOriginPosition(*fx, buff.PositionType, buff.Side, 1.0f, SkillHitFlight, skill.CurvePower(),
                                       std::move(done));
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
    return FindBlastDishes(*this, board, BlastSkips::Obstacle);
}

std::vector<TazenPiece*> ASkill_BlastFullPenetrate::FindNewDishPieces(IBoardParts& board, int32_t count) {
    return PieceFinderExtensions::FindMainPieces(
        board, count, Random, AreaMode(), [&board](TazenPiece& p) { return board.GetIsBesideTarget(p.U(), p.V()); },
        [](TazenPiece& p) { return p.V() < 4; }, [](TazenPiece& p) { return p.V() >= 4; });
}

std::vector<DishTypes> ASkill_BlastFullPenetrate::GetRandomDishType(int32_t count) {
    return DrawBlastDishTypes(Random, count);
}

SkillStatusCode ASkill_BlastFullPenetrate::OnCheckSkill(IBoardParts&) {
    return SkillValue < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

// The preview marks new dishes on pieces that the cast never makes.
void ASkill_BlastFullPenetrate::OnShowSkillAiming(IBoardParts& board) {
    ShowBlastAiming(
        *this, board, BlastSkips::Obstacle,
        [this, &board](int32_t count) {
            std::vector<Int2> cells;
            for (TazenPiece* p : FindNewDishPieces(board, count)) cells.emplace_back(p->U(), p->V());
            return cells;
        },
        "ASkill_BlastFullPenetrate.GetRandomDishType");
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
        FlySkillHit(*this, board, piece, cell, [this, &board, piece, cell, generation, alive = Alive(_alive)] {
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
