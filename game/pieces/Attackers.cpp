/*
 * Turns the attacks of buffs and pieces, and the healing of buffs, into projectile flights whose
 * landings apply the effect. An action goes from OnStart, through an optional delay, to DoAttack
 * or DoHeal, which picks the goals and launches the shots, largely through AttackHelper. Each
 * action counts its own flights in _num and finishes when the last one lands, or at once when none
 * was launched. Strikes made in return fly with an empty callback, so they never hold an action
 * open. A shot must be counted when it is launched, because its landing takes one off the count.
 */
#include "game/pieces/Attackers.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/ActionFlights.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using namespace ActionFlights;
using Model::AttackAbilities;

namespace {

// Gives a lambda shared ownership, so the action outlives its delay and its flights. The action
// must already be held by a shared_ptr, which rules out a call from a constructor.
template <class T>
std::shared_ptr<T> SelfOf(T* action) {
    return std::static_pointer_cast<T>(action->shared_from_this());
}

// The key is empty when there is no client effect config; CommonHeal behaves the same way.
Tessil::String CommonShot() {
    auto config = Model::ClientEffectConfig::Default();
    return config ? config->PopFoodEachStep : Tessil::String();
}
Tessil::String CommonHeal() {
    auto config = Model::ClientEffectConfig::Default();
    return config ? config->FloatFoodEachStep : Tessil::String();
}

PlayerSides Other(PlayerSides side) {
    return side == PlayerSides::MySide ? PlayerSides::DefenderSide : PlayerSides::MySide;
}

// The row's own handle of a buff, so that a landing sees whether it is still there.
std::weak_ptr<TazenBuff> HandleOf(IBoardParts& board, TazenBuff* buff) {
    if (!buff) return {};
    // A raw pointer cannot yield a weak handle, so the row's shared entries are searched for the
    // same address. A buff that is no longer in its row gives an empty handle.
    if (TazenBuffList* row = board.GetBuffList(buff->Side))
        for (const auto& b : row->Buffs())
            if (b.get() == buff) return b;
    return {};
}

// The buff a strike at `buff` hits: its row's shield when there is one.
TazenBuffList::BuffPtr DefenderOf(IBoardParts& board, TazenBuff* buff) {
    // The buff must not be null here: its side picks the row before HandleOf could test it.
    TazenBuffList* row = board.GetBuffList(buff->Side);
    if (row)
        if (auto shield = row->GetShield()) return shield;
    // Null when the buff has left its row; AttackBuff allows for that.
    auto own = HandleOf(board, buff).lock();
    return own;
}

// The board, not the action, is passed as owner of the wait that replaces a missing effect.
void FlyShot(IBoardParts& board, const EffectHandle& fx, float duration,
             const std::function<void(IEffectActors&, IEffectObject&, Callback)>& move, std::function<void()> landed) {
    FlyEffect(board, fx, duration, &board, move, std::move(landed));
}

// Without an effects service the handle is null, and FlyEffect then waits out the duration, so the
// damage lands with nothing to see.
EffectHandle ShotAt(IBoardParts& board, const Tessil::String& key, OriginPositionTypes origin, PlayerSides side) {
    IEffectActors* effects = board.Services().Effects;
    return effects ? effects->CreateProjectileAtOriginPosition(key, origin, side, true) : nullptr;
}
EffectHandle ShotFrom(IBoardParts& board, const Tessil::String& key, Vector3 position) {
    IEffectActors* effects = board.Services().Effects;
    return effects ? effects->CreateProjectileAtLocalPosition(key, position, true) : nullptr;
}

// Cell pops of a landing; the repeat count comes from data and is capped.
void PopCell(IBoardParts& board, Int2 pos, int32_t damage) {
    // A damage of 3 pops the cell three times if the cap allows it; zero or less pops nothing.
    const int32_t times = std::min(damage, AttackHelper::MaxCellPops);
    for (int32_t i = 0; i < times; ++i)
        board.PopPosition(pos.U, pos.V, PopIntent::Attack, PopSiblingMode::ByPiece);
    // Played once per landing, whatever the number of pops, even when there were none.
    board.BoardView().PlaySound_Compo();
}

// The damage is fixed when the shot starts, so a change to the attacker during the flight has no
// effect on it.
void AttackCell(IBoardParts& board, const EffectHandle& fx, Int2 pos, int32_t damage, float duration,
                Callback callBack) {
    FlyShot(board, fx, duration,
            [pos, duration](IEffectActors& e, IEffectObject& o, Callback cb) {
                // The duration is clamped here as well, because After clamps it only on the path
                // without an effect.
                e.CurveMoveToUVMid(o, pos.U, pos.V, 1.0f, Wait(duration), 3.0f, std::move(cb));
            },
            [&board, fx = std::weak_ptr<IEffectObject>(fx), pos, damage, cb = std::move(callBack)] {
                Impact(fx);
                PopCell(board, pos, damage);
                // Called last, so an action that finishes on this landing does so after the pops
                // are applied.
                if (cb) cb();
            });
}

void DamageBuff(IBoardParts& board, const std::weak_ptr<TazenBuff>& handle, int32_t damage) {
    // The shared pointer keeps the buff alive through the calls below, even if handling the damage
    // drops it from its row.
    auto defender = handle.lock();
    // Several shots may be under way to one buff. Once a landing has brought Hp to 0, later ones
    // stop here, so the defeat is not reported again.
    if (!defender || defender->Hp <= 0) return;
    TazenBuffList* row = board.GetBuffList(defender->Side);
    // Abilities are recalculated only when the row reports true, and before the board hears of the
    // damage.
    if (row && row->HandleBuffDamage(handle, damage)) board.CalculateAbility();
    board.HandleBuffDamaged(defender.get());
    // Hp is read again because the row's damage handling above may have changed it.
    if (defender->Hp < 1) board.HandleBuffDefeated(defender.get());
}

// A shot at the buff's defender; `damage` is read at the landing.
void AttackBuff(IBoardParts& board, TazenBuff* buff, const EffectHandle& fx, float duration,
                std::function<int32_t()> damage, Callback callBack) {
    // The defender is chosen at launch. A shield raised during the flight does not step in, and
    // one that falls does not pass the hit on to the buff behind it.
    auto defender = DefenderOf(board, buff);
    // Without a defender the shot still flies to the buff's own slot, and its empty handle makes
    // the landing harmless.
    const Vector3 slot = board.BoardView().GetBuffPosition(buff->Side, defender ? defender->Index : buff->Index, false);
    std::weak_ptr<TazenBuff> handle = defender;
    FlyShot(board, fx, duration,
            [slot, duration](IEffectActors& e, IEffectObject& o, Callback cb) {
                e.CurveMoveToLocalPosition(o, slot, 1.0f, Wait(duration), 3.0f, std::move(cb));
            },
            [&board, fx = std::weak_ptr<IEffectObject>(fx), handle, damage = std::move(damage), cb = std::move(callBack)] {
                Impact(fx);
                DamageBuff(board, handle, damage());
                if (cb) cb();
            });
}

// The goal and its side only steer the shot; the board receives nothing but the damage.
void AttackSteps(IBoardParts& board, const EffectHandle& fx, OriginPositionTypes goal, PlayerSides goalSide,
                 int32_t damage, float duration, Callback callBack) {
    FlyShot(board, fx, duration,
            [goal, goalSide, duration](IEffectActors& e, IEffectObject& o, Callback cb) {
                e.CurveMoveToOriginPosition(o, goal, goalSide, 1.0f, Wait(duration), 3.0f, std::move(cb));
            },
            [&board, fx = std::weak_ptr<IEffectObject>(fx), damage, cb = std::move(callBack)] {
                Impact(fx);
                board.HandleStepAttackDamage(damage);
                if (cb) cb();
            });
}

Vector3 CellPosition(IBoardParts& board, Int2 pos) { return board.Units().PiecePosition(pos.U, pos.V); }

}  // namespace

// ---------------------------------------------------------------- projectiles

void AttackHelper::HandleBuffAttackPiece(IBoardParts& board, TazenBuff* buff, Int2 pos, float duration,
                                         Callback callBack) {
    // With a null buff nothing flies and callBack is not run, so a caller that counts the landing
    // must pass a real buff.
    if (!buff) return;
    // A buff without a pet card strikes for 0: the shot flies and lands but pops nothing.
    const int32_t damage = buff->PetItem ? buff->PetItem->GetAttack(buff->Side, 0) : 0;
    AttackCell(board, ShotAt(board, GetEffectKey(buff), buff->PositionType, buff->Side), pos, damage, duration,
               std::move(callBack));
}

void AttackHelper::HandleAttackPieceFromOriginPosition(IBoardParts& board, OriginPositionTypes originPosition,
                                                       PlayerSides side, int32_t damage,
                                                       const Tessil::String& effectKey, Int2 pos, float duration,
                                                       Callback callBack) {
    AttackCell(board, ShotAt(board, effectKey, originPosition, side), pos, damage, duration, std::move(callBack));
}

void AttackHelper::HandleAttackPieceFromVectorPosition(IBoardParts& board, Vector3 position, int32_t damage,
                                                       const Tessil::String& effectKey, Int2 pos, float duration,
                                                       Callback callBack) {
    AttackCell(board, ShotFrom(board, effectKey, position), pos, damage, duration, std::move(callBack));
}

void AttackHelper::HandleAttackPieceByPiece(IBoardParts& board, Int2 attackPos, Int2 pos, float duration,
                                            Callback callBack) {
    // The attack value is read before the shot leaves, so the attacking piece may be gone by the
    // landing.
    const int32_t damage = board.GetPieceAttackValue(attackPos.U, attackPos.V);
    AttackCell(board, ShotFrom(board, CommonShot(), CellPosition(board, attackPos)), pos, damage, duration,
               std::move(callBack));
}

void AttackHelper::HandleAttackBuffByPiece(IBoardParts& board, TazenBuff* buff, Int2 pos, float duration,
                                           Callback callBack) {
    if (!buff) return;
    // `pos` is the cell of the attacking piece, not of a target: it supplies both the damage and
    // the starting point.
    const int32_t damage = board.GetPieceAttackValue(pos.U, pos.V);
    AttackBuff(board, buff, ShotFrom(board, CommonShot(), CellPosition(board, pos)), duration,
               [damage] { return damage; }, std::move(callBack));
}

void AttackHelper::HandleAttackBuffFromVectorPosition(IBoardParts& board, TazenBuff* buff, Vector3 fromPosition,
                                                      int32_t attack, float duration, Callback callBack) {
    if (!buff) return;
    // An attack of 0 or less still hits for 1, while 7 stays 7.
    const int32_t damage = std::max(attack, 1);
    AttackBuff(board, buff, ShotFrom(board, CommonShot(), fromPosition), duration, [damage] { return damage; },
               std::move(callBack));
}

void AttackHelper::HandleBuffCounterAttack(IBoardParts& board, TazenBuff* buff, TazenBuff* counterBuff,
                                           float duration, Callback callBack) {
    // `buff` is the one being hit and `counterBuff` the one striking back; both are needed, and
    // without them callBack is not run.
    if (!buff || !counterBuff) return;
    // The key comes from data: plain concatenation, no format string.
    Tessil::Logs::LogDebug(Tessil::LogMessage(std::string("Counter attack : ") + counterBuff->PetKey().str()));
    const Vector3 from = board.BoardView().GetBuffPosition(counterBuff->Side, counterBuff->Index, false);
    std::weak_ptr<TazenBuff> counter = HandleOf(board, counterBuff);
    // Used only if the counter-attacker has gone by the landing; otherwise its Attack at that
    // moment counts.
    const int32_t attackAtStart = counterBuff->Attack;
    AttackBuff(board, buff, ShotFrom(board, GetEffectKey(counterBuff), from), duration,
               [counter, attackAtStart] {
                   auto c = counter.lock();
                   int32_t attack = c ? c->Attack : attackAtStart;
                   // Integer halving drops the remainder, so 5 becomes 2. The floor is applied
                   // afterwards, so halving cannot take the damage below BaseCounterDamage.
                   if (Rules().BuffHalfAttackCounter) attack /= 2;
                   return std::max(attack, BaseCounterDamage);
               },
               std::move(callBack));
}

void AttackHelper::HandleAttackStepFromOriginPosition(IBoardParts& board, OriginPositionTypes originPosition,
                                                      PlayerSides side, int32_t attack,
                                                      const Tessil::String& effectKey, float duration,
                                                      Callback callBack) {
    // The shot crosses to the side opposite `side`, whereas the two step attacks below fly to
    // MySide whatever the attacker.
    AttackSteps(board, ShotAt(board, effectKey, originPosition, side), OriginPositionTypes::Step, Other(side), attack,
                duration, std::move(callBack));
}

void AttackHelper::HandleAttackStepByPiece(IBoardParts& board, Int2 attackPos, float duration, Callback callBack) {
    const int32_t damage = board.GetPieceAttackValue(attackPos.U, attackPos.V);
    AttackSteps(board, ShotFrom(board, CommonShot(), CellPosition(board, attackPos)), OriginPositionTypes::Step,
                PlayerSides::MySide, damage, duration, std::move(callBack));
}

void AttackHelper::HandleAttackStepFromVectorPosition(IBoardParts& board, Vector3 fromPosition, int32_t attack,
                                                      const Tessil::String& effectKey, float duration,
                                                      Callback callBack) {
    AttackSteps(board, ShotFrom(board, effectKey, fromPosition), OriginPositionTypes::Step, PlayerSides::MySide, attack,
                duration, std::move(callBack));
}

Tessil::String AttackHelper::GetEffectKey(const TazenBuff* buff) {
    // A buff's own effect key wins; a missing buff, a missing record or an empty key falls back to
    // the common shot.
    if (buff && buff->Info && !buff->Info->AttackEffectActor.IsNullOrEmpty()) return buff->Info->AttackEffectActor;
    return CommonShot();
}

// ---------------------------------------------------------------- attackers and healers

namespace {

// The result is used as possibly null: callers test the row before reading its slots.
TazenBuffList* OtherRow(IBoardParts& board, PlayerSides side) {
    return side == PlayerSides::MySide ? board.DefenderBuffList() : board.MyBuffList();
}
TazenBuffList* OwnRow(IBoardParts& board, PlayerSides side) {
    return side == PlayerSides::MySide ? board.MyBuffList() : board.DefenderBuffList();
}

void ReadyEffect(TazenBuff* buff) {
    if (!buff) return;
    // The view is held weakly, so a buff whose view is gone strikes without the effect.
    if (auto view = buff->BuffView.lock()) view->ReadyAttackEffect(2.0f, 0.3f);
}

// Runs the work after the request's delay in real time, or at once.
void AfterDelay(PieceAction& a, std::function<void()> work) {
    const float delay = a.Request().Delay;
    // A delay of 0, a negative one or NaN runs the work inside the caller, so OnStart may already
    // launch every shot, or finish the action, before it returns.
    if (delay > 0.0f)
        AfterRealTime(a.Board(), delay, &a, std::move(work));
    else
        work();
}

// The one cell of a strike at the defender's board (or at my pieces), by layered conditions; none when none.
std::optional<Int2> FindStrikeCell(IBoardParts& board, std::vector<PositionCondition> layers) {
    if (layers.empty()) return std::nullopt;
    // One cell is requested, drawn with the board's generator so that a replay picks the same one.
    // The span views the local vector, which outlives the call.
    auto cells = PieceFinderExtensions::FindPositions(board, 1, board.Random(), AreaModes::All,
                                                      std::span<const PositionCondition>(layers));
    if (cells.empty()) return std::nullopt;
    return cells.front();
}

// Looks for attacker bombs in the main layer and for attacker pieces. When neither exists, the
// attackers turn to the steps instead.
std::optional<Int2> FindMyEnergyPieceCell(IBoardParts& board) {
    return FindStrikeCell(board, {[&board](Int2 p) { return board.LayerMain().GetIsAttackerBomb(p.U, p.V); },
                                  [&board](Int2 p) { return board.GetIsAttackerPiece(p.U, p.V); }});
}

int32_t StickReturnAttack(IBoardParts& board) {
    TazenBuffList* mine = board.MyBuffList();
    auto weapon = mine ? mine->FindWeapon() : nullptr;
    // No weapon, or a weapon with an Attack of 0, still returns 1.
    return std::max(weapon ? weapon->Attack : 1, 1);
}

}  // namespace

// The action does not own the buff, which must stay alive until the shots have been launched,
// delay included. Landings no longer use it.
BuffAttacker::BuffAttacker(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, TazenBuff* buff)
    : PieceAction(board, std::move(request)), _buff(buff) {
    if (!_buff) throw Tessil::ArgumentNullException("buff");
    // The card is null for a shield. The record then comes from the buff itself, and OnStart
    // refuses the strike.
    _petItem = _buff->PetItem;
    _info = _petItem ? _petItem->GetPetObject() : _buff->Info;
    // Both values are taken at construction, so changes during the start delay do not count.
    if (_petItem) {
        _attack = _petItem->GetAttack(Request().Side, 0);
        _groupAttack = _petItem->GetGroupAttack(0);
    }
}

BuffAttacker::BuffAttacker(IBoardParts* board, std::shared_ptr<PieceActionRequest> request,
                           std::shared_ptr<Model::PlayerPetItem> petItem, int32_t damage, int32_t groupAttack)
    : PieceAction(board, std::move(request)), _petItem(std::move(petItem)), _attack(damage), _groupAttack(groupAttack) {
    // The argument has been moved from by now, so the member is what must be tested.
    if (!_petItem) throw Tessil::ArgumentNullException("petItem");
    _info = _petItem->GetPetObject();
}

Tessil::String BuffAttacker::GetEffectKey() const {
    // Works from the record rather than the buff, so a strike built from a card alone finds its
    // effect too.
    if (_info && !_info->AttackEffectActor.IsNullOrEmpty()) return _info->AttackEffectActor;
    return CommonShot();
}

void BuffAttacker::OnStart() {
    // A buff without a pet card (a shield) has nothing to strike with.
    if (!_petItem) {
        Tessil::Logs::LogWarning("BuffAttacker: the buff has no pet card; no strike");
        // No landing will come to set the flag, so it is set here.
        IsFinished = true;
        return;
    }
    AfterDelay(*this, [self = SelfOf(this)] { self->Guard("BuffAttacker.DoAttack", [&] { self->DoAttack(); }); });
}

void BuffAttacker::Counted() { ++_num; }
void BuffAttacker::Landed() {
    // With three shots the count runs 2, 1, 0, and the third landing finishes the action.
    if (--_num < 1) IsFinished = true;
}

void BuffAttacker::DoAttack() {
    IBoardParts& board = Board();
    const PlayerSides side = Request().Side;
    TazenBuffList* row = OtherRow(board, side);
    auto shield = row ? row->GetShield() : nullptr;
    // The group value counts slots beyond slot 0, so 2 covers slots 2, 1 and 0. A negative value
    // leaves slot 0 alone.
    const int32_t group = std::clamp(_groupAttack, 0, MaxGroupAttack);
    int32_t misses = 0;
    if (shield && Rules().ShieldAbsorbGroupAttack) {
        // The shield draws the whole volley: a group of 2 sends three shots at its slot. No slot
        // counts as missed, so no leftover strike follows.
        for (int32_t i = 0; i <= group; ++i) AttackOneBuff(*row, shield->Index);
    } else {
        // Runs from the farthest slot to slot 0. With buffs in 2 and 0 and a weapon in 1, two
        // shots fly and misses is 1; a missing row makes every slot a miss.
        for (int32_t i = group; i >= 0; --i) {
            auto buff = row ? row->GetBuffAt(i) : nullptr;
            if (buff && !buff->IsWeapon)
                AttackOneBuff(*row, i);
            else
                ++misses;
        }
    }
    if (misses > 0) {
        if (side == PlayerSides::MySide) {
            // My side makes one board strike per missed slot, so two misses can give two strikes.
            if (Rules().BuffRestAttackTower)
                for (int32_t i = 0; i < misses; ++i) AttackBase_MySide();
        } else if (Rules().BuffRestAttackStep) {
            // The defender makes a single strike however many slots were missed.
            AttackBase_DefenderSide();
        }
    }
    // Landings never run inside this call, so a count of zero here means that nothing was
    // launched.
    if (_num < 1) IsFinished = true;
}

void BuffAttacker::AttackOneBuff(TazenBuffList& row, int32_t index) {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    const OriginPositionTypes goal = TazenBuff::GetPositionType(index);
    ReadyEffect(_buff);
    Counted();
    EffectHandle fx = ShotAt(board, GetEffectKey(), r.OriginPosition, r.Side);
    const PlayerSides goalSide = Other(r.Side);
    // The counter-strike starts with the shot and is not counted.
    if (_buff) {
        // The counter ability is judged by the buff in the slot at launch; the landing looks the
        // slot up again.
        auto target = row.GetBuffAt(index);
        if (target && target->PetItem && target->PetItem->HasPetAbility(AttackAbilities::CounterAttack))
            AttackHelper::HandleBuffCounterAttack(board, _buff, target.get(), r.Duration, {});
    }
    TazenBuffList* rowPtr = &row;
    FlyShot(board, fx, r.Duration,
            [goal, goalSide, d = r.Duration](IEffectActors& e, IEffectObject& o, Callback cb) {
                e.CurveMoveToOriginPosition(o, goal, goalSide, 1.0f, Wait(d), 3.0f, std::move(cb));
            },
            [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx), rowPtr, index] {
                self->Guard("BuffAttacker.Landing", [&] {
                    Impact(fx);
                    IBoardParts& b = self->Board();
                    // The hit goes to whichever buff holds the slot at the landing, not to the one
                    // aimed at, unlike AttackBuff, which keeps a handle.
                    auto target = rowPtr->GetBuffAt(index);
                    if (target && target->Hp > 0) DamageBuff(b, target, self->_attack);
                    // Outside the condition, so a shot at an empty slot or a defeated buff still
                    // releases its count.
                    self->Landed();
                });
            });
}

void BuffAttacker::AttackBase_MySide() {
    IBoardParts& board = Board();
    auto level = Rules().BuffAttackLevel;
    // The ability overrides the configured level, even None.
    if (_buff && _buff->HasPetAbility(AttackAbilities::NoOpponentAttackTarget))
        level = Infos::BuffAutoAttackLevels::AllTargets;
    // Bosses, defender bombs, and obstacles or locked poppable cells are candidates at each level
    // handled below.
    std::vector<PositionCondition> layers{
        [&board](Int2 p) { return board.GetIsBoss(p.U, p.V); },
        [&board](Int2 p) { return board.LayerMain().GetIsDefenderBomb(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsObstacle(p.U, p.V) || board.LayerUp().GetIsLockedPoppable(p.U, p.V); }};
    // The level only widens the choice: None adds no layer but still strikes, Tower adds battle
    // towers, and AllTargets adds targets. An unlisted value cancels the strike.
    switch (level) {
        case Infos::BuffAutoAttackLevels::None: break;
        case Infos::BuffAutoAttackLevels::Tower:
            layers.push_back([&board](Int2 p) { return board.GetIsBattleTower(p.U, p.V); });
            break;
        case Infos::BuffAutoAttackLevels::AllTargets:
            layers.push_back([&board](Int2 p) { return board.GetIsTarget(p.U, p.V); });
            break;
        default: return;
    }
    auto cell = FindStrikeCell(board, std::move(layers));
    // Nothing has been counted yet, so leaving here cannot hold the action open; DoAttack finishes
    // it if no other shot flew.
    if (!cell) return;
    StrikeCell(*cell);
}

void BuffAttacker::StrikeCell(Int2 cell) {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    ReadyEffect(_buff);
    Counted();
    AttackHelper::HandleAttackPieceFromOriginPosition(board, r.OriginPosition, r.Side, _attack, GetEffectKey(), cell,
                                                      r.Duration, LandedCallback());
    // The struck cell answers with its attack value as of now, before the shot has popped
    // anything.
    if (_buff && board.GetCanCounterAttack(cell.U, cell.V))
        AttackHelper::HandleAttackBuffByPiece(board, _buff, cell, r.Duration, {});
}

Callback BuffAttacker::LandedCallback() {
    return [self = SelfOf(this)] { self->Landed(); };
}

// True means that a shot was launched and counted, not that it has landed.
bool BuffAttacker::AttackMyEnergyPiece() {
    auto cell = FindMyEnergyPieceCell(Board());
    if (!cell) return false;
    StrikeCell(*cell);
    return true;
}

void BuffAttacker::AttackStep() {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    ReadyEffect(_buff);
    Counted();
    AttackHelper::HandleAttackStepFromOriginPosition(board, r.OriginPosition, r.Side, _attack, GetEffectKey(),
                                                     r.Duration, LandedCallback());
    // The steps hit back from my side with my weapon's Attack, or with 1 if there is none.
    if (_buff)
        AttackHelper::HandleAttackBuffFromVectorPosition(
            board, _buff, board.BoardView().GetOriginPosition(OriginPositionTypes::Step, PlayerSides::MySide, false),
            StickReturnAttack(board), r.Duration, {});
}

void BuffAttacker::AttackBase_DefenderSide() {
    // Exactly one of the two happens: the steps are struck only when no energy cell was found.
    if (!AttackMyEnergyPiece()) AttackStep();
}

PieceAttacker::PieceAttacker(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, TazenPiece* piece)
    : PieceAction(board, std::move(request)), _piece(piece) {
    if (!_piece) throw Tessil::ArgumentNullException("piece");
    _attack = _piece->Attack;
    _groupAttack = _piece->Info()->GroupAttack;
}

void PieceAttacker::OnStart() {
    AfterDelay(*this, [self = SelfOf(this)] { self->Guard("PieceAttacker.DoAttack", [&] { self->DoAttack(); }); });
}

void PieceAttacker::Landed() {
    if (--_num < 1) IsFinished = true;
}
Callback PieceAttacker::LandedCallback() {
    return [self = SelfOf(this)] { self->Landed(); };
}

TazenPiece* PieceAttacker::FindOpponentBoss() {
    IBoardParts& board = Board();
    const PieceSides otherSide =
        Request().Side == PlayerSides::MySide ? PieceSides::Defender : PieceSides::Attacker;
    auto bosses = board.FindMainPieces([otherSide](TazenPiece& p) { return p.IsBoss() && p.PieceSide == otherSide; },
                                       AreaModes::All);
    if (bosses.empty()) return nullptr;
    // Shuffling first settles ties at random, yet repeatably, since the generator is the board's.
    Tessil::Helpers::RandomHelper::Shuffle(bosses, board.Random());
    const int32_t u = _piece->U(), v = _piece->V();
    // Stable: equal distances keep their shuffled order, so a replay picks the same boss.
    std::stable_sort(bosses.begin(), bosses.end(), [u, v](TazenPiece* a, TazenPiece* b) {
        // Distance is counted in columns plus rows. From (2,3), a boss at (4,4) is 3 away and one
        // at (2,7) is 4 away, so the first is chosen.
        return std::abs(a->U() - u) + std::abs(a->V() - v) < std::abs(b->U() - u) + std::abs(b->V() - v);
    });
    return bosses.front();
}

void PieceAttacker::DoAttack() {
    IBoardParts& board = Board();
    const PlayerSides side = Request().Side;
    // A boss takes the whole attack as a single shot; the group value and the buff row are then
    // ignored.
    if (TazenPiece* boss = FindOpponentBoss()) {
        AttackOnePiece(boss->U(), boss->V());
    } else {
        TazenBuffList* row = OtherRow(board, side);
        auto shield = row ? row->GetShield() : nullptr;
        const int32_t group = std::clamp(_groupAttack, 0, BuffAttacker::MaxGroupAttack);
        // A flag is enough here, because a piece makes at most one leftover strike, unlike a buff
        // on my side.
        bool missed = false;
        if (shield && Rules().ShieldAbsorbGroupAttack) {
            for (int32_t i = 0; i <= group; ++i) AttackOneBuff(*row, shield->Index);
        } else {
            for (int32_t i = group; i >= 0; --i) {
                auto buff = row ? row->GetBuffAt(i) : nullptr;
                if (buff && !buff->IsWeapon)
                    AttackOneBuff(*row, i);
                else
                    missed = true;
            }
        }
        // Pieces on my side get no leftover strike; their missed slots are simply lost.
        if (missed && side == PlayerSides::DefenderSide && Rules().BuffRestAttackStep)
            if (!AttackMyEnergyPiece()) AttackStep();
    }
    if (_num < 1) IsFinished = true;
}

// Read at each launch, so a piece that moved during the delay fires from its present cell.
Int2 PieceAttacker::Cell() const { return Int2(_piece->U(), _piece->V()); }

void PieceAttacker::AttackOnePiece(int32_t u, int32_t v) {
    IBoardParts& board = Board();
    const float d = Request().Duration;
    ++_num;
    AttackHelper::HandleAttackPieceByPiece(board, Cell(), Int2(u, v), d, LandedCallback());
    // The same shot with the cells swapped. Both attack values are read before either lands, so
    // the struck piece answers at its full value.
    if (board.GetCanCounterAttack(u, v)) AttackHelper::HandleAttackPieceByPiece(board, Int2(u, v), Cell(), d, {});
}

void PieceAttacker::AttackOneBuff(TazenBuffList& row, int32_t index) {
    IBoardParts& board = Board();
    auto buff = row.GetBuffAt(index);
    // Checked before counting, so an empty slot leaves no flight to wait for.
    if (!buff) return;
    const float d = Request().Duration;
    ++_num;
    // The helper redirects the shot to the row's shield if there is one, even when
    // ShieldAbsorbGroupAttack is off and the loop aimed at another slot.
    AttackHelper::HandleAttackBuffByPiece(board, buff.get(), Cell(), d, LandedCallback());
    // The answer depends on the buff aimed at, even if a shield takes the hit.
    if (buff->PetItem && buff->PetItem->HasPetAbility(AttackAbilities::CounterAttack))
        AttackHelper::HandleBuffAttackPiece(board, buff.get(), Cell(), d, {});
}

bool PieceAttacker::AttackMyEnergyPiece() {
    auto cell = FindMyEnergyPieceCell(Board());
    if (!cell) return false;
    ++_num;
    AttackHelper::HandleAttackPieceByPiece(Board(), Cell(), *cell, Request().Duration, LandedCallback());
    return true;
}

void PieceAttacker::AttackStep() {
    IBoardParts& board = Board();
    const float d = Request().Duration;
    ++_num;
    AttackHelper::HandleAttackStepByPiece(board, Cell(), d, LandedCallback());
    // The steps answer by popping the attacker's own cell as many times as my weapon's Attack,
    // within the cap on cell pops.
    AttackHelper::HandleAttackPieceFromVectorPosition(
        board, board.BoardView().GetOriginPosition(OriginPositionTypes::Step, PlayerSides::MySide, false),
        StickReturnAttack(board), CommonShot(), Cell(), d, {});
}

BuffHealer::BuffHealer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, bool maxLimit)
    : PieceAction(board, std::move(request)), _maxLimit(maxLimit) {}

Tessil::String BuffHealer::GetEffectKey() const {
    // A key in the request takes precedence over the common healing effect.
    return Request().EffectActorKey.IsNullOrEmpty() ? CommonHeal() : Request().EffectActorKey;
}

void BuffHealer::OnStart() {
    AfterDelay(*this, [self = SelfOf(this)] { self->Guard("BuffHealer.DoHeal", [&] { self->DoHeal(); }); });
}

void BuffHealer::DoHeal() {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    TazenBuffList* row = OwnRow(board, r.Side);
    std::vector<int32_t> indexes;
    // A Count of 0 or less heals nobody.
    if (row && r.Count > 0)
        for (const auto& buff : row->Buffs()) {
            if (static_cast<int32_t>(indexes.size()) >= r.Count) break;
            // Takes the first Count buffs that have a pet card, in row order. With a Count of 2
            // and a row of shield, A, B, C, the shield is skipped and A and B are healed.
            if (buff->PetItem) indexes.push_back(buff->Index);
        }
    for (int32_t index : indexes) {
        ++_num;
        EffectHandle fx = ShotAt(board, GetEffectKey(), r.OriginPosition, r.Side);
        const OriginPositionTypes goal = TazenBuff::GetPositionType(index);
        FlyShot(board, fx, r.Duration,
                [goal, side = r.Side, d = r.Duration](IEffectActors& e, IEffectObject& o, Callback cb) {
                    e.CurveMoveToOriginPosition(o, goal, side, 1.0f, Wait(d), 3.0f, std::move(cb));
                },
                [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx), row, index] {
                    self->Guard("BuffHealer.Landing", [&] {
                        Impact(fx);
                        // The slot's index is what was kept, and the request's Power is read at
                        // the landing rather than at launch.
                        row->HandleBuffHeal(index, self->Request().Power, self->_maxLimit);
                        if (--self->_num < 1) self->IsFinished = true;
                    });
                });
    }
    // Covers an empty selection, where no landing would ever finish the action.
    if (_num < 1) IsFinished = true;
}

}  // namespace Varnik::Game
