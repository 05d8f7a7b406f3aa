// The board's pop routines: every removal of a piece with game effects goes
// through PopPiece, whatever asked for it; around it the entry points by cell
// (a plain pop, a blast, a neighbour's pop), the rainbow and dish queues, the
// light-source rule and the goal collection without a pop; and what one queued
// dish or rainbow does, in its indicate pass and in its blast pass.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/EffectActorInfo.h"
#include "gui/types/GuiTypes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Game {

namespace {

// Callers need no null test: when no default config is set, a default-constructed one answers
// instead.
const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

// May hold null, so each use tests it and falls back to a base value such as length 1.
const std::shared_ptr<GamePlayAbility>& AbilityOrNone() { return CurrentMatch::Ability(); }

// Up, right, down, left; V grows downwards.
constexpr std::array<Int2, 4> Sides{Int2{0, -1}, Int2{1, 0}, Int2{0, 1}, Int2{-1, 0}};
// The 3 x 3 block: centre, then up and clockwise.
constexpr std::array<Int2, 9> Block{Int2{0, 0},  Int2{0, -1}, Int2{1, -1}, Int2{1, 0}, Int2{1, 1},
                                    Int2{0, 1},  Int2{-1, 1}, Int2{-1, 0}, Int2{-1, -1}};

// ByPiece is not included, because there the piece itself decides; PopPiece asks CanPopNeignbor
// for that mode.
bool Spreads(PopSiblingMode mode) noexcept {
    return mode == PopSiblingMode::Sibling || mode == PopSiblingMode::PowerSibling;
}

// Bomb and Skill share one key, and intents without a case, such as Attack or Replace, report as a
// normal pop.
std::string_view PopEventKey(PopIntent intent) noexcept {
    switch (intent) {
        case PopIntent::Sibling: return Functions::GuiTypes::PiecePopSibling;
        case PopIntent::MatchInBoard: return Functions::GuiTypes::PiecePopMatch;
        case PopIntent::Blast: return Functions::GuiTypes::PiecePopBlast;
        case PopIntent::StickTouch: return Functions::GuiTypes::PiecePopStickTouch;
        case PopIntent::Bomb:
        case PopIntent::Skill: return Functions::GuiTypes::PiecePopSkill;
        default: return Functions::GuiTypes::PiecePopNormal;
    }
}

}  // namespace

// ---------------------------------------------------------------- one piece

namespace {

// The pop records by type and of food, and the extra pop power that a match
// or a blast starts from here.
void CountPop(TazenBoard& board, TazenPiece& piece, PopIntent intent) {
    const Tessil::String primary = piece.PrimaryTypeId();
    auto count = [&](std::map<Tessil::String, PieceRecordItem>& records) {
        auto it = records.find(primary);
        // The first pop of a type creates its record, so the maps hold only types that have been
        // hit.
        if (it == records.end()) it = records.emplace(primary, PieceRecordItem(primary)).first;
        it->second.Add(intent);
    };
    count(board.RoundPiecePopRecords());
    count(board.LevelPiecePopRecords());
    if (piece.IsFood()) {
        board.RoundFoodPopRecord().Add(intent);
        board.LevelFoodPopRecord().Add(intent);
    }
}

void StartExtraPopPower(TazenBoard& board, PopIntent intent, Int2 cell,
                        const std::shared_ptr<GamePlayAbility>& ability) {
    auto effects = Model::ClientEffectConfig::Default();
    // Match and blast are exclusive, and each needs its power to be at least 1. The match popper
    // spreads to siblings, while the blast popper uses None and stays with its target.
    if (intent == PopIntent::MatchInBoard && ability && ability->Attack_AdditionalPopPower >= 1) {
        PopperExtension::CreatePopperPosition(board, board.FindOriginPosition(AttackAbilities::AdditionalPopPower),
                                              PlayerSides::MySide, cell, ability->Attack_AdditionalPopPower,
                                              PopSiblingMode::Sibling, {},
                                              effects ? effects->AdditionalPopPower : Tessil::String());
    } else if (intent == PopIntent::Blast && ability && ability->Attack_AdditionalDishPower >= 1) {
        PopperExtension::CreatePopperPosition(board, board.FindOriginPosition(AttackAbilities::AdditionalDishPower),
                                              PlayerSides::MySide, cell, ability->Attack_AdditionalDishPower,
                                              PopSiblingMode::None, {},
                                              effects ? effects->AdditionalDishPower : Tessil::String());
    }
}

void PlaySound(TazenBoard& board, const char* key) {
    if (IBoardEnvironment* env = board.Services().Environment) env->PlaySound(key);
}

// A rainbow struck by an attack goes without a blast; one popped with
// rainbow queueing waits for its blast. None: pop it as any piece.
std::optional<PopState> PopRainbow(TazenBoard& board, TazenPiece* piece, PopIntent intent, bool queueRainbow) {
    // The attack case is tested first, so an attacked rainbow leaves at once even when the request
    // allows queueing.
    if (intent == PopIntent::Attack) {
        PlaySound(board, "Game_Attack_Mid");
        piece->Pickup(board);
        piece->Popped = true;
        piece->Destroy(board);
        return PopState::GetSuccess(PopResult::Pop, piece);
    }
    if (queueRainbow) {
        // The empty source makes QueueRainbow draw the food itself. The result counts as a success
        // although the piece is still on the board, waiting for its blast.
        board.QueueRainbow(piece, Tessil::String(), BlastOptions::None);
        return PopState::GetSuccess(PopResult::QueueRainbow, piece);
    }
    return std::nullopt;
}

void FillEnergyFromFood(TazenBoard& board, TazenPiece& piece, bool inBoard,
                        const std::shared_ptr<GamePlayAbility>& ability) {
    // Energy goes to the player's pets once, and once more for food popped outside the board under
    // Attack_StickDoubleEnergy. The other side is fed only while the game is undecided, and for
    // food outside the board only if StickIncreaseMyEnergyOnly is off. So stick food can give 2
    // fills to one side and 1 to the other.
    if (TazenPetList* mine = board.MyPetList()) {
        mine->AniFillEnergyByFood(piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
        if (!inBoard && ability && ability->Attack_StickDoubleEnergy)
            mine->AniFillEnergyByFood(piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
    }
    if (board.GameResult() == GameResults::None && (inBoard || !Rules().StickIncreaseMyEnergyOnly))
        if (TazenPetList* theirs = board.DefenderPetList())
            theirs->AniFillEnergyByFood(piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
}

// The goal takes the piece, else its view plays the pop.
void CollectOrPlayPop(TazenBoard& board, TazenPiece* piece, const std::shared_ptr<IPieceView>& view) {
    bool collected = false;
    if (board.LevelGoal()) {
        collected = board.LevelGoal()->HandleCollect(piece, board.Liveness().Guard([&board] {
            // A late call (a flight landing after the game ended) must not start the end again.
            if (board.ActionState() == BoardActionStates::Idle && board.GameResult() == GameResults::None)
                board.GotoState(BoardActionStates::GameResult, TazenBoard::Duration_Check_Win);
        }));
    }
    // A collected piece is left to the goal and gets no pop animation here; the combo shows how
    // many targets this round has collected, including this one.
    if (collected) {
        ++board.StatsRound().TargetCollected;
        ++board.StatsLevel().TargetCollected;
        board.BoardView().Indicator().ShowCombo(board.StatsRound().TargetCollected);
    } else if (view && piece->IsShown()) {
        piece->DoPopAndEnd(board.BoardView());
    }
}

// Where the popped piece was, read before it leaves its cell.
struct PoppedPlace {
    int32_t U = 0, V = 0;
    LayerId Layer = LayerId::None;
    bool InBoard = false;
    DishTypes Dish = DishTypes::None;
};

// A stacked piece leaves its next stack in the cell; a compound dish without
// one is queued to blast (an attack only sounds). True when a stack was set.
bool LeaveStackOrDish(TazenBoard& board, TazenPiece* piece, const PoppedPlace& at, PopIntent intent, bool makeStack,
                      const Tessil::String& nextStack) {
    const int32_t u = at.U, v = at.V;
    const LayerId layer = at.Layer;
    const DishTypes dishType = at.Dish;
    const bool inBoard = at.InBoard;
    // A next stack closes the dish branch even when no lower piece can be set, for instance
    // because the piece was not in the board. The dish is then not queued and the result is false.
    if (makeStack && !nextStack.IsNullOrEmpty()) {
        if (BoardLayer* target = board.GetLayer(layer); target && inBoard) {
            if (TazenPiece* lower = board.CreatePiece(nextStack)) {
                target->SetPiece(u, v, lower, false);
                // The unpaid extra score moves down with the stack: a piece carrying 3 over a
                // lower piece with none leaves that one with 3. PopPiece pays out only when no
                // further stack follows, so the amount is paid once.
                lower->ExtraScore += piece->ExtraScore;
                if (dishType != DishTypes::None) lower->MakeCompondDish(board, dishType, false);
                return true;
            }
        }
    } else if (dishType != DishTypes::None && inBoard) {
        // A stone in the last row of the main layer does not blast its dish: with SizeV 10 that is
        // v 9. A closed egg is excepted in any row.
        const bool bottomStone = layer == LayerId::Main && piece->IsStone() && v == board.LayerMain().SizeV() - 1;
        if (!bottomStone && piece->TypeId() != Rules().EggClosedPiece) {
            if (intent == PopIntent::Attack) PlaySound(board, "Game_Attack_Mid");
            else board.QueueDish(piece->TypeId(), u, v, dishType, BlastOptions::None, 1);
        }
    }
    return false;
}

// Each of the nine cells is struck Attack times, and a failed strike does not end the series. With
// Attack 3, a piece of Hp 3 goes to 2, then 1, and pops on the third strike, giving one hit.
// SkipDefend lets the bomb reach targets in the defend area.
void DetonateBomb(TazenBoard& board, const TazenPiece& piece, int32_t u, int32_t v) {
    for (Int2 d : Block) {
        const int32_t cu = u + d.U, cv = v + d.V;
        int32_t hits = 0;
        for (int32_t k = 0; k < piece.Attack; ++k) {
            if (board.PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None, {.SkipDefend = true}).Success) {
                board.HandleSimplePopScore(1, cu, cv);
                ++hits;
            }
        }
        if (Rules().CreateAttackAreaBomb) board.CreateAttackArea(cu, cv);
        // Counts successful pops in this cell, so the number appears only when several layers or
        // stacks went, not for Hp that was merely reduced.
        if (hits >= 2) board.BoardView().CreateReduceHpPop(cu, cv, hits);
    }
    PopperExtension::CreatePopperTimer(board, OriginPositionTypes::Stick, PlayerSides::MySide, 0.2f, {});
    PlaySound(board, "Game_Bomb");
    board.BoardView().StartEffectActorUV(u, v, Tessil::String(Data::EffectActorKeys::Bomb));
}

// The counterpart for the other side: one strike per cell, the defend area still protects targets,
// and attack area is removed instead of created. The whole block is popped before any garbage is
// laid, otherwise a later strike or its side effects could hit the new garbage.
void DetonateGarbageBomb(TazenBoard& board, const TazenPiece& piece, int32_t u, int32_t v) {
    for (Int2 d : Block) {
        const int32_t cu = u + d.U, cv = v + d.V;
        if (board.PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None).Success)
            board.HandleSimplePopScore(1, cu, cv);
        board.RemoveAttackArea(cu, cv);
    }
    const Tessil::String garbage = Rules().GetGarbageKey(piece.Attack);
    BoardLayer& main = board.LayerMain();
    auto fill = [&](int32_t cu, int32_t cv) {
        if (TazenPiece* made = main.CreatePiece(cu, cv, garbage, false))
            if (auto madeView = made->PieceView()) madeView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
    };
    for (Int2 d : Block) {
        const int32_t cu = u + d.U, cv = v + d.V;
        // Pops may have left a lower stack, a queued dish or a resisting piece in the cell, so
        // only cells now empty on the main layer are filled.
        if (!main.IsInBoardUV(cu, cv) || main.GetPiece(cu, cv)) continue;
        TazenPiece* below = board.LayerDown().GetPiece(cu, cv);
        if (below && below->BlockPiece()) continue;
        fill(cu, cv);
    }
    // The bomb's own cell gets garbage even over a blocking piece on the down layer, which the
    // loop above would have skipped. If the loop has filled it already, nothing happens.
    if (main.IsInBoardUV(u, v) && !main.GetPiece(u, v)) fill(u, v);
    PopperExtension::CreatePopperTimer(board, OriginPositionTypes::Stick, PlayerSides::DefenderSide, 0.2f, {});
    PlaySound(board, "Game_Bomb");
    board.BoardView().StartEffectActorUV(u, v, Tessil::String(Data::EffectActorKeys::BombGarbage));
}

void CountPopStats(TazenBoard& board, const TazenPiece& piece, const Infos::PieceInfo& info) {
    // The three tests are independent, so one piece can raise several counters, and each counter
    // rises for the level and the round alike.
    for (LevelStats* stats : {&board.StatsLevel(), &board.StatsRound()}) {
        if (info.IsBattleTower) ++stats->TowerPopTimes;
        if (piece.IsAnyObstacle()) ++stats->ObstaclePopTimes;
        if (piece.IsBoss()) ++stats->BossPopTimes;
    }
}

void FillEnergyFromTowerOrLandscape(TazenBoard& board, const Infos::PieceInfo& info, const Vector3& from) {
    // A piece that is both tower and landscape still gives a single fill, since both rules meet in
    // one condition.
    const auto& rules = Rules();
    if ((info.IsBattleTower && rules.PopTowerIncreaseMyEnergy) ||
        (info.IsLandscape && rules.PopLandscapeIncreaseMyEnergy))
        if (TazenPetList* mine = board.MyPetList()) mine->AniFillEnergyAll(from, 1, TazenPetList::Duration_FillEnergy);
}

// A main-layer piece that leaves its cell empty pops the down layer's piece
// that goes with it.
void PopLayerBelow(TazenBoard& board, TazenPiece& piece, const PoppedPlace& at, PopRequest request) {
    // Must run after the stack or dish has been placed: a lower stack or a queued dish occupies
    // the cell again, and the down layer's piece then stays covered.
    const int32_t u = at.U, v = at.V;
    if (at.Layer != LayerId::Main || !at.InBoard || board.LayerMain().GetPiece(u, v) || !piece.CanPopLayerDown())
        return;
    TazenPiece* down = board.LayerDown().GetPiece(u, v);
    if (down && down->ShouldRemoveFromLayerDown() &&
        board.PopPiece(down, PopIntent::Sibling, PopSiblingMode::None, request).Success)
        board.HandleSimplePopScore(1, u, v);
}

}  // namespace

// The order is fixed: counting, special pieces, then the checks that use up the hit (defence, Hp,
// wrap), then the removal, and last whatever follows from the empty cell. A failed result can
// therefore still have changed the piece, so callers read the PopResult to tell a lost Hp or wrap
// from a refusal.
PopState TazenBoard::PopPiece(TazenPiece* piece, PopIntent intent, PopSiblingMode siblingMode, PopRequest request) {
    // Pieces already popped are refused here. That is what ends chains of pops that lead back to
    // the same piece, such as two bombs within each other's block.
    if (!piece || piece->Popped || !piece->CanPop()) return PopState::GetFailed();

    // Copied now because Pickup takes the piece out of its cell, while the stack, the dish and the
    // neighbours further down still need the old place.
    const PoppedPlace at{piece->U(), piece->V(), piece->Layer(), piece->IsInBoard(), piece->CompondDishType()};
    const int32_t u = at.U;
    const int32_t v = at.V;
    const bool inBoard = at.InBoard;
    const auto info = piece->Info();
    const auto& rules = Rules();
    auto ability = AbilityOrNone();

    // Counted before defence, Hp and wrap are looked at, so a hit that only lowers Hp is also
    // recorded. An Hp 2 piece popped by two hits adds two entries.
    CountPop(*this, *piece, intent);
    // Neighbours popped from here skip the defence exactly when this cell is attack area.
    const bool inAttackArea = inBoard && HasLayers() && GetIsInAttackArea(u, v);
    StartExtraPopPower(*this, intent, Int2{u, v}, ability);
    if (_services.Environment)
        _services.Environment->DoControllerAction(Tessil::String(PopEventKey(intent)), Tessil::String(piece->ToString()));

    if (piece->IsRainbow())
        if (auto rainbow = PopRainbow(*this, piece, intent, request.QueueRainbow)) return *rainbow;

    // A dish already waiting for its blast cannot be popped again. The hit is passed to its
    // neighbours if the mode spreads, and the dish stays queued.
    if (piece->IsBlastingDish()) {
        if (Spreads(siblingMode) && inBoard && !GetIsLockedDeadly(u, v))
            for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, inAttackArea);
        return PopState::GetFailed();
    }

    // Has to come before the unwrap further down, which sets the wrap to None.
    if (piece->WrapType == PieceWrapType::Light) MakeLightSourcePop(piece);

    CountPopStats(*this, *piece, *info);

    auto view = piece->PieceView();
    const Vector3 globalPosition = view ? view->GetPosition(true) : Vector3{};

    // Targets in the defend area resist unless the request skips the defence, as bombs do and as
    // neighbours of an attack area cell do. Nothing has been taken from the piece at this point.
    if (!request.SkipDefend && rules.OptionProtectTargetFromDefendArea && inBoard && GetIsTargetPiece(piece) &&
        GetIsInDefendArea(u, v))
        return PopState::GetFailed(PopResult::DefendArea);

    if (RecorderExInfoEnabled) RecordExInfo("PopPiece", u, v, piece->Hp, piece->TypeId());

    // Hp 2 needs two hits: the first leaves 1 and returns ReduceHp, the second leaves 0 and goes
    // on. A piece that starts at 0 goes on at the first hit.
    if (piece->Hp > 0) {
        piece->ReduceHp(*this, 1);
        if (piece->Hp > 0) return PopState::GetFailed(PopResult::ReduceHp);
    }

    // The wrap takes the hit in place of the piece. Reached only with no Hp left, so a wrapped
    // piece with Hp 1 loses both Hp and wrap to the first hit and pops on the second. Replace goes
    // through the wrap at once.
    if (TazenHelper::PopInstead(piece->WrapType) && intent != PopIntent::Replace) {
        piece->SetWrap(PieceWrapType::None);
        return PopState::GetFailed(PopResult::Unwrap);
    }

    if (info->FavorateFoodIndex >= 1 && request.CollectEnergy) FillEnergyFromFood(*this, *piece, inBoard, ability);

    const Tessil::String nextStack = info->NextStackPiece();
    // Paid only when no lower stack will follow; otherwise LeaveStackOrDish hands the score to the
    // next piece.
    if (piece->ExtraScore >= 1 && (!request.MakeStack || nextStack.IsNullOrEmpty())) HandlePieceExtraPopScore(piece);

    // The removal order matters: leave the cell, mark as popped, then notify, so listeners find
    // the cell free and the piece finished. The view then returns to its old world position before
    // the goal or the pop animation takes over.
    piece->Pickup(*this);
    piece->Popped = true;
    piece->Send_OnPiecePopped(*this);
    if (view && piece->IsShown()) view->SetPosition(globalPosition, true);

    if (info->PopCreateAttackArea) CreateAttackArea(u, v);
    CollectOrPlayPop(*this, piece, view);
    const bool stackSet = LeaveStackOrDish(*this, piece, at, intent, request.MakeStack, nextStack);

    // A tower with a stack left is not finished, so its energy comes with the last stack.
    if (!stackSet) FillEnergyFromTowerOrLandscape(*this, *info, globalPosition);
    PopLayerBelow(*this, *piece, at, request);

    // A compound dish does not spread here, because its queued blast does the reaching out. Small
    // pieces, pieces outside the board and deadly locked cells do not spread either.
    const bool neighbours = siblingMode == PopSiblingMode::ByPiece ? piece->CanPopNeignbor() : Spreads(siblingMode);
    if (neighbours && at.Dish == DishTypes::None && inBoard && !GetIsLockedDeadly(u, v) && !piece->IsSmall())
        for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, inAttackArea);

    // Comes last, when the bomb has left its cell and is marked as popped, so the centre strike
    // meets what lies there now and not the bomb itself.
    if (piece->BombType() == BombTypes::Bomb) DetonateBomb(*this, *piece, u, v);
    else if (piece->BombType() == BombTypes::GarbageBomb) DetonateGarbageBomb(*this, *piece, u, v);

    return PopState::GetSuccess(PopResult::Pop, piece);
}

// ---------------------------------------------------------------- by cell

PopState TazenBoard::PopPosition(int32_t u, int32_t v, PopIntent intent, PopSiblingMode siblingMode,
                                 PopRequest request) {
    // A piece on the up layer that pops instead takes the whole hit, and the layers beneath are
    // not touched. ByPiece becomes None for it, so it spreads only when the caller asked for it
    // outright.
    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->PopInstead())
        return PopPiece(up, intent, Spreads(siblingMode) ? siblingMode : PopSiblingMode::None, request);
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        // Here a rainbow is queued whatever request.QueueRainbow says; an attack goes on to
        // PopPiece, which removes it without a blast.
        if (main->IsRainbow() && intent != PopIntent::Attack) {
            QueueRainbow(main, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, main);
        }
        return PopPiece(main, intent, siblingMode, request);
    }
    if (TazenPiece* down = LayerDown().GetPiece(u, v))
        return PopPiece(down, intent, siblingMode, request);
    // An empty cell still passes the hit to its four neighbours, but the result is a failure
    // because nothing was popped in the cell itself.
    if (Spreads(siblingMode))
        for (Int2 d : Sides) PopAsSibling(u + d.U, v + d.V, siblingMode, request.SkipDefend);
    return PopState::GetFailed();
}

PopState TazenBoard::PopPositionBlast(int32_t u, int32_t v, PopSiblingMode popNeignbor, PopRequest request) {
    // The topmost piece decides: if it withstands blasts, the blast ends there and does not fall
    // through to a lower layer. Of the spreading modes only Sibling survives on the up layer;
    // PowerSibling becomes None.
    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->PopInstead()) {
        if (!up->CanPopByBlast()) return PopState::GetFailed();
        return PopPiece(up, PopIntent::Blast,
                        popNeignbor == PopSiblingMode::Sibling ? PopSiblingMode::Sibling : PopSiblingMode::None,
                        request);
    }
    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        if (!main->CanPopByBlast()) return PopState::GetFailed();
        if (main->IsRainbow()) {
            QueueRainbow(main, Tessil::String(), BlastOptions::None);
            return PopState::GetSuccess(PopResult::QueueRainbow, main);
        }
        return PopPiece(main, PopIntent::Blast, popNeignbor, request);
    }
    // Unlike PopPosition, an empty cell does not spread a blast to its neighbours.
    TazenPiece* down = LayerDown().GetPiece(u, v);
    if (!down || !down->CanPopByBlast()) return PopState::GetFailed();
    return PopPiece(down, PopIntent::Blast, popNeignbor, request);
}

// Returns true when the neighbour was open to a sibling pop, even if the hit only lowered its Hp
// or was refused by the defence. skipDefend doubles as the sign that the hit came from an attack
// area cell.
bool TazenBoard::PopAsSibling(int32_t u, int32_t v, PopSiblingMode siblingMode, bool skipDefend) {
    // Read before the pop, because afterwards the target may be gone from the cell.
    const bool targetOrLandscape = GetIsTarget(u, v) || GetIsLandscape(u, v);
    TazenPiece* piece = nullptr;
    for (BoardLayer* layer : {&LayerUp(), &LayerMain(), &LayerDown()}) {
        TazenPiece* p = layer->GetPiece(u, v);
        if (p && p->CanPop()) {
            piece = p;
            break;
        }
    }
    if (!piece) return false;
    if (!piece->CanPopByNeignbor(siblingMode == PopSiblingMode::PowerSibling)) {
        auto ability = AbilityOrNone();
        // The ability opens one exception: a compound dish on the main layer can be set off by a
        // pop beside it although it normally ignores neighbours.
        const bool nearDish = piece->Layer() == LayerId::Main && piece->IsCompondDish() && ability &&
                              ability->Attack_PopNearDish;
        if (!nearDish) return false;
        FindOriginPosition(AttackAbilities::PopNearDish);
    }
    // Mode None keeps the pop from spreading on, so a sibling pop reaches one cell out and does
    // not run across the board.
    if (PopPosition(u, v, PopIntent::Sibling, PopSiblingMode::None, {.SkipDefend = skipDefend}).Success)
        HandleSimplePopScore(1, u, v);
    if (targetOrLandscape && skipDefend && Rules().CreateAttackAreaPopTarget) CreateAttackArea(u, v);
    return true;
}

// ---------------------------------------------------------------- light sources

PopState TazenBoard::MakeLightSourcePop(TazenPiece* piece) {
    if (!piece) return PopState::GetFailed();
    const auto& rules = Rules();
    // The rule applies only while the light source is a goal of the level; otherwise the caller's
    // piece simply goes on with its own pop.
    if (!GetIsTargetPieceType(rules.LightSourcePiece, piece->IsSmall())) return PopState::GetFailed();
    auto absorbing = FindMainPieces([](TazenPiece& p) { return p.Info()->AbsorbLightSource; }, AreaModes::All);
    auto view = piece->PieceView();
    const Vector3 local = view ? view->GetPosition(false) : Vector3{};
    if (absorbing.empty()) {
        // With nothing to absorb the light, a new light piece is made at the old piece's position
        // and popped straight away, so the goal can collect it. It is in no cell, hence no
        // neighbours are hit.
        TazenPiece* light = CreatePiece(rules.LightSourcePiece);
        if (!light) return PopState::GetFailed();
        if (auto lightView = light->PieceView()) lightView->SetPosition(local, false);
        return PopPiece(light, PopIntent::MatchInStick, PopSiblingMode::ByPiece);
    }
    {
        LedgerScope scope(Ledger, "TazenBoard.MakeLightSourcePop");
        // The list is shuffled with the board's generator and the first entry taken. The draws
        // belong to the recorded sequence, so replacing this by a single pick would shift the
        // draws that follow.
        Tessil::Helpers::RandomHelper::Shuffle(absorbing, Random());
    }
    TazenPiece* chosen = absorbing.front();
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = OriginPositionTypes::FixedPosition;
    request->FixedOriginLocalPosition = local;
    request->FindOption = PieceFindOptions::FixedPosition;
    request->FixedPosition = Int2{chosen->U(), chosen->V()};
    request->Side = PlayerSides::MySide;
    request->Count = 1;
    AddPlacer(std::make_shared<LightSourcePlacer>(this, request), true);
    // A failure although a light is on its way: the placer does the work later, and nothing has
    // been popped yet.
    return PopState::GetFailed();
}

void TazenBoard::MakeLightSourceDisappear(TazenPiece* piece) {
    if (!piece) return;
    // Unlike MakeLightSourcePop, this asks neither the goal nor the absorbing pieces; the light is
    // created just to be seen falling away from the old position.
    TazenPiece* light = CreatePiece(Rules().LightSourcePiece);
    if (!light) return;
    auto from = piece->PieceView();
    if (auto view = light->PieceView()) {
        if (from) view->SetPosition(from->GetPosition(true), true);
        light->GravityPopAndEnd(_view);
    }
    if (_services.Environment) _services.Environment->PlaySound("Game_Garbage");
}

// ---------------------------------------------------------------- collection and queues

bool TazenBoard::CollectPiece(TazenPiece* piece) {
    // Collection passes over Hp, wrap, stacks and neighbours, which PopPiece would honour. Pieces
    // already popped and dishes waiting to blast are refused unchanged.
    if (!piece || piece->Popped || piece->IsBlastingDish()) return false;
    auto view = piece->PieceView();
    const Vector3 local = view ? view->GetPosition(false) : Vector3{};
    piece->Pickup(*this);
    piece->Popped = true;
    piece->Send_OnPiecePopped(*this);
    if (view && piece->IsShown()) view->SetPosition(local, false);
    // The callback may run after a delay, so it tests state and result again at that time; without
    // the test a late arrival could enter the result state twice.
    if (_levelGoal && _levelGoal->HandleCollect(piece, Liveness().Guard([this] {
            if (_actionState == BoardActionStates::Idle && _gameResult == GameResults::None)
                GotoState(BoardActionStates::GameResult, Duration_Check_Win);
        }))) {
        ++_statsRound->TargetCollected;
        ++_statsLevel->TargetCollected;
        _view.Indicator().ShowCombo(_statsRound->TargetCollected);
        return true;
    }
    if (view && piece->IsShown()) piece->DoPopAndEnd(_view);
    // False here does not mean the piece is still there: it has left the board, only the goal did
    // not take it.
    return false;
}

void TazenBoard::QueueRainbow(TazenPiece* piece, const Tessil::String& sourceTypeId, BlastOptions option) {
    // A null or non-rainbow piece is a caller's mistake and throws, whereas a rainbow already
    // popped is quietly ignored.
    if (!piece || !piece->IsRainbow()) throw Tessil::InvalidOperationException();
    if (piece->Popped) return;
    piece->IsOperating = true;
    if (auto view = piece->PieceView()) {
        view->StartShakeEffect(0.05f, 5.0f, 0.03f);
        view->ReadyBlastEffect();
    }
    Tessil::String source = sourceTypeId;
    auto sourceInfo = source.IsNullOrEmpty() ? nullptr : Infos::PieceInfoManager::Global().GetInfo(source, false);
    // A food must be named for the blast. An empty or unknown source, or one that matches
    // everything, names none, so one is drawn from the level; without a level it stays empty.
    if (!sourceInfo || sourceInfo->CanMatchAll) {
        LedgerScope scope(Ledger, "TazenBoard.QueueRainbow");
        source = _playingLevel ? _playingLevel->GetRandomPieceTypeId(SpawnLibraryType::Default, Random())
                               : Tessil::String();
    }
    // The entry keeps the cell and layer as they are now, since the blast picks the piece up
    // later. Power 0 still strikes once, because DoBlast raises it to at least 1.
    PieceRef ref(piece, piece->CompondDishType(), piece->Layer(), piece->U(), piece->V(), 0, source);
    ref.BlastOption = option;
    _blastingRainbowPieces.push_back(ref);
}

TazenPiece* TazenBoard::QueueDish(const Tessil::String& fromTypeId, int32_t u, int32_t v, DishTypes dishType,
                                  BlastOptions option, int32_t power) {
    const auto& rules = Rules();
    Tessil::String key;
    switch (dishType) {
        case DishTypes::Horizontal: key = rules.DishHori; break;
        case DishTypes::Vertical: key = rules.DishVert; break;
        case DishTypes::Cross: key = rules.DishAutoLine; break;
        case DishTypes::Around: key = rules.DishAround; break;
        default: return nullptr;
    }
    // The queued dish is a new piece of its own; an unknown dish type returned null above, before
    // anything was created.
    TazenPiece* dish = CreatePiece(key);
    if (!dish) return nullptr;
    // Placed before the entry is built, because the entry reads the layer from the dish.
    LayerMain().SetPiece(u, v, dish, false);
    // Remembers what the dish was made from; DoBlast uses it to choose the number of strikes and
    // what stays behind in the struck cells.
    dish->PickedDishContentId = fromTypeId;
    PieceRef ref(dish, dish->CompondDishType(), dish->Layer(), u, v, power, fromTypeId);
    ref.BlastOption = option;
    _blastingDishPieces.push_back(ref);
    return dish;
}

bool TazenBoard::QueueEnergyPiece(int32_t u, int32_t v, const Tessil::String& typeHint) {
    TazenPiece* piece = LayerMain().GetPiece(u, v);
    if (!piece) return false;
    // Dishes and bombs are set off by an ordinary pop. True is returned whatever came of it, so it
    // means that the cell held something to trigger, not that the piece is gone.
    if (piece->IsCompondDish() || piece->BombType() != BombTypes::None) {
        PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece);
        return true;
    }
    if (piece->IsRainbow()) {
        QueueRainbow(piece, typeHint, BlastOptions::None);
        return true;
    }
    return false;
}

// Tells whether at least one idle compound dish lies in the area. The origin and side play no
// part, and an empty condition accepts every dish.
bool TazenBoard::CheckDishReplacer(OriginPositionTypes, PlayerSides, AreaModes areaMode,
                                   const PieceCondition& condition) {
    for (TazenPiece* p : FindMainPieces(
             [&condition](TazenPiece& p) { return p.IsCompondDish() && !p.IsOperating && (!condition || condition(p)); },
             areaMode))
        if (p) return true;
    return false;
}

// ---------------------------------------------------------------- blasts

namespace {

// The unit steps of a dish line's walks, in walking order.
constexpr std::array<Int2, 2> WalkHori{Int2{-1, 0}, Int2{1, 0}};
constexpr std::array<Int2, 2> WalkVert{Int2{0, -1}, Int2{0, 1}};
constexpr std::array<Int2, 4> WalkCross{Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}};
// Up, then clockwise.
constexpr std::array<Int2, 8> AroundCells{Int2{0, -1}, Int2{1, -1}, Int2{1, 0},  Int2{1, 1},
                                          Int2{0, 1},  Int2{-1, 1}, Int2{-1, 0}, Int2{-1, -1}};

// The food a rainbow clears is drawn again at most this often before it gives up.
constexpr int32_t RainbowSearches = 6;

// Obstacles and bosses count as strong. HandlePieceBlast gives their dishes to the defender's
// side, and DoBlast limits them to one strike. Empty and unknown ids are not strong.
bool IsStrongContent(const Tessil::String& typeId) {
    if (typeId.IsNullOrEmpty()) return false;
    auto info = Infos::PieceInfoManager::Global().GetInfo(typeId, false);
    return info && (info->IsObstacle || info->IsBoss);
}

}  // namespace

bool TazenBoard::CheckBlastingBlocked(int32_t u, int32_t v) {
    // Cells outside the board count as blocked, so the later lookups run only for real cells.
    if (!LayerMain().IsInBoardUV(u, v)) return true;
    if (GetBlockBlastMode(u, v) == DishBlockMode::Full) return true;
    auto ability = AbilityOrNone();
    if (ability && ability->Defend_CannotPop2StackIce) {
        // A stacked ice that would only lose a layer holds the blast.
        if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
            const auto& info = main->Info();
            if (info->BlockBlastMode == DishBlockMode::After && info->NextStackPiece() != info->PrimaryStackPiece())
                return true;
        }
    }
    return false;
}

void TazenBoard::HandleBlastingArea(int32_t u, int32_t v, PlayerSides dishSide, bool, bool) {
    // Dishes of the defender's side shrink the attack area under their path; the player's own
    // extend it, provided the rules allow it.
    if (dishSide == PlayerSides::DefenderSide) {
        RemoveAttackArea(u, v);
    } else if (Rules().CreateAttackAreaDish) {
        CreateAttackArea(u, v);
    }
}

bool TazenBoard::DoBlast(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power,
                         PopSiblingMode popNeignbor, int32_t bgIndex, BlastStrike strike) {
    // The indicate pass ends here: it marks the cell, changes no piece and reports no pop.
    if (!strike.DoPop) {
        _view.MakeBlastingBG(u, v, bgIndex, true);
        return false;
    }
    const Tessil::String content =
        blastingPieceRef.Piece ? blastingPieceRef.Piece->PickedDishContentId : Tessil::String();
    const bool oneAndBubble = blastingPieceRef.BlastOption == BlastOptions::Skill_OneAndBubble;
    // Power 3 gives up to 3 strikes, while strong content or the bubble skill gives 1 whatever the
    // power.
    const int32_t strikes = oneAndBubble || IsStrongContent(content) ? 1 : std::max(power, 1);
    bool popped = false;
    for (int32_t i = 0; i < strikes; ++i) {
        // The first failure ends the series, unlike in DetonateBomb. A piece of Hp 2 struck with
        // power 3 drops to 1, which counts as failed, and the other two strikes are lost. Extra
        // power therefore goes into further stacks or layers, not into Hp.
        if (!PopPositionBlast(u, v, popNeignbor, {.SkipDefend = strike.SourceInAttackArea}).Success) break;
        popped = true;
    }
    for (TazenPiece* p : {LayerMain().GetPiece(u, v), LayerDown().GetPiece(u, v)})
        if (p)
            if (auto view = p->PieceView()) view->StopShakeEffect();

    const auto& rules = Rules();
    auto ability = AbilityOrNone();
    // What is left in the cell, first match wins: the bubble skill, then garbage, stone or bubble
    // content, then the defender's abilities. Index 3 is passed for a rainbow's targets, which
    // exempts them from the last two.
    Tessil::String leftBehind;
    if (oneAndBubble) {
        leftBehind = rules.BubblePiece;
    } else if (!content.IsNullOrEmpty() && (content == rules.PrimaryGarbageKey() || content == rules.PrimaryStoneKey() ||
                                            content == rules.StoneHotPiece || content == rules.BubblePiece)) {
        leftBehind = content;
    } else if (bgIndex != 3 && ability && ability->Defend_DishBlastingToStone) {
        leftBehind = rules.PrimaryStoneKey();
    } else if (bgIndex != 3 && ability && ability->Defend_DishBlastingToBubble) {
        leftBehind = rules.BubblePiece;
    }
    // Placed after the strikes, so this blast does not hit its own leftover.
    if (!leftBehind.IsNullOrEmpty())
        CreatePieceOnMainLayerSafe(u, v, leftBehind, ability ? ability->Defend_DishPower : 1);

    _view.MakeDishPopEffectUV(u, v, bgIndex);
    return popped;
}

// Returns whether the walk may go on past this cell, not whether something popped; pops are added
// to popNum, and e counts the blocking cells struck so far in this arm.
bool TazenBoard::CheckBlastTarget(const PieceRef& blastingPieceRef, int32_t u, int32_t v, int32_t power,
                                  int32_t bgIndex, int32_t& e, int32_t& popNum, BlastStrike strike) {
    if (!LayerMain().IsInBoardUV(u, v)) return false;
    const BlastOptions option = blastingPieceRef.BlastOption;
    // Penetrating skills strike and go on regardless of block modes; only the edge of the board
    // stops them.
    if (option == BlastOptions::Skill_Penetration || option == BlastOptions::Skill_FullPenetration) {
        if (DoBlast(blastingPieceRef, u, v, power, PopSiblingMode::None, bgIndex, strike)) ++popNum;
        return true;
    }
    // Read before the strike, which may remove the blocking piece and with it the mode.
    const DishBlockMode mode = GetBlockBlastMode(u, v);
    if (mode == DishBlockMode::Full) return false;
    auto ability = AbilityOrNone();
    if (ability && ability->Defend_CannotPop2StackIce)
        if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
            const auto& info = main->Info();
            if (info->BlockBlastMode == DishBlockMode::After && info->NextStackPiece() != info->PrimaryStackPiece())
                return false;
        }
    if (DoBlast(blastingPieceRef, u, v, power, PopSiblingMode::None, bgIndex, strike)) ++popNum;
    // Such a cell is struck first and then counts as a block. With Attack_DishBlastThough 1, the
    // first one gives e 1 and the walk goes on, the second gives 2 and ends it; with no ability
    // the first one already ends it.
    if (mode == DishBlockMode::After) {
        ++e;
        return e <= (ability ? ability->Attack_DishBlastThough : 0);
    }
    return true;
}

namespace {

// What one blast pass of a queued piece needs: the entry (its power, option
// and drawn food), whether it pops or only shows, and the sides it counts on.
struct BlastPass {
    PieceRef& Ref;
    TazenPiece* Piece;
    bool DoPop;
    bool SourceInAttackArea;
    PlayerSides DishSide;
};

void CountBlastStat(TazenBoard& board, int32_t LevelStats::*field) {
    // Blasts after the game is decided still play but no longer enter the statistics.
    if (board.GameResult() != GameResults::None) return;
    ++(board.StatsRound().*field);
    ++(board.StatsLevel().*field);
}

// A dish strikes its own cell and walks its lines (or its ring) up to
// `length` cells; the indicate pass only marks what the blast pass will pop.
void BlastDish(TazenBoard& board, const BlastPass& pass, int32_t length) {
    const PieceRef& ref = pass.Ref;
    const int32_t u = ref.U, v = ref.V;
    const bool doPop = pass.DoPop;
    const DishTypes dishType = pass.Piece->Info()->DishType;
    const int32_t power = ref.Power;
    const BlastStrike strike{.DoPop = doPop, .SourceInAttackArea = pass.SourceInAttackArea};
    int32_t popNum = 0;
    auto walkLines = [&](std::span<const Int2> steps, int32_t bgIndex) {
        // A blocked own cell cancels the whole dish: the caller returns without score, sound or
        // combo.
        if (board.CheckBlastingBlocked(u, v)) return false;
        // If the dish's own cell blocks, every arm starts with one block used up, so with
        // Attack_DishBlastThough 1 the first blocking cell already ends the arm.
        const int32_t start = board.GetBlockBlastMode(u, v) == DishBlockMode::After ? 1 : 0;
        if (board.DoBlast(ref, u, v, power, PopSiblingMode::None, bgIndex, strike)) ++popNum;
        if (length < 1) return true;
        for (Int2 step : steps) {
            // Reset for each arm, and the break below ends only the current one. At u 4 with
            // length 2, a left arm stopped at 3 does not keep the right arm from reaching 5 and 6.
            int32_t e = start;
            for (int32_t k = 1; k <= length; ++k) {
                const int32_t cu = u + step.U * k;
                const int32_t cv = v + step.V * k;
                if (!board.CheckBlastTarget(ref, cu, cv, power, bgIndex, e, popNum, strike)) break;
                if (doPop) board.HandleBlastingArea(cu, cv, pass.DishSide, false, false);
            }
        }
        return true;
    };
    switch (dishType) {
        case DishTypes::Horizontal:
            if (!walkLines(WalkHori, 0)) return;
            break;
        case DishTypes::Vertical:
            if (!walkLines(WalkVert, 0)) return;
            break;
        case DishTypes::Cross:
            if (!walkLines(WalkCross, 1)) return;
            break;
        case DishTypes::Around:
            // The ring takes no account of length or block modes and leaves the dish's own cell
            // unstruck.
            for (Int2 d : AroundCells) {
                if (board.DoBlast(ref, u + d.U, v + d.V, power, PopSiblingMode::None, 0, strike)) ++popNum;
                if (doPop) board.HandleBlastingArea(u + d.U, v + d.V, pass.DishSide, false, false);
            }
            break;
        default: return;
    }
    IBoardEnvironment* env = board.Services().Environment;
    if (doPop) {
        // Blasts launched with a skill option do not raise the combo.
        if (ref.BlastOption == BlastOptions::None) board.IncreaseCombo();
        board.BoardView().Indicator().ShowOneStepCombo();
        board.HandleDishBlastScore(dishType, popNum, u, v);
        if (env) env->PlaySound("Game_DishPop");
        // Around dishes are counted together with cross dishes.
        const bool line = dishType == DishTypes::Horizontal || dishType == DishTypes::Vertical;
        CountBlastStat(board, line ? &LevelStats::LineDishBlast : &LevelStats::CrossDishBlast);
        if (env) env->DoControllerAction(Functions::GuiTypes::DishBlast, Tessil::String(pass.Piece->ToString()));
    } else if (env) {
        env->PlaySound("Game_DishIndicate");
    }
}

// After a rainbow's targets: the blast pass scores it and pops the stick's
// pieces of its food; the indicate pass lifts it and darkens the screen.
void FinishRainbow(TazenBoard& board, const BlastPass& pass, int32_t popNum) {
    IBoardEnvironment* env = board.Services().Environment;
    IIndicatorView& hud = board.BoardView().Indicator();
    auto view = pass.Piece->PieceView();
    if (pass.DoPop) {
        // Undoes the flying order that the indicate pass gave the view.
        if (view) view->SetRenderOrder(0);
        if (pass.Ref.BlastOption == BlastOptions::None) board.IncreaseCombo();
        hud.ShowOneStepCombo();
        hud.HideBlackScreen(0.8f);
        board.HandleRainbowBlastScore(popNum, pass.Ref.U, pass.Ref.V);
        if (env) env->PlaySound("Game_RainbowBlast");
        CountBlastStat(board, &LevelStats::RainbowBlast);
        // Uses the food as last redrawn, so the stick loses the same kind that was cleared on the
        // board.
        if (TazenStick* stick = board.StickMain()) stick->PopPieceByTypeId(pass.Ref.OverrideTypeId);
        if (env) env->DoControllerAction(Functions::GuiTypes::RainbowBlast, Tessil::String(pass.Piece->ToString()));
    } else {
        if (view) {
            view->SetRenderOrderFlying();
            view->ScaleTo(1.5f);
            view->RainbowHaloEffect();
        }
        // Paired with HideBlackScreen in the blast pass; an indicate pass without a following
        // blast would leave the screen dark.
        hud.ShowBlackScreen(0.6f, 0.8f);
        if (env) env->PlaySound("Game_RainbowIndicate");
    }
}

}  // namespace

// Called with doPop false to show a queued entry and with true to carry it out. Both passes share
// this path, so what is marked and what is struck follow the same rules.
void TazenBoard::HandlePieceBlast(const PieceRef& blastingPieceRef, bool doPop) {
    TazenPiece* piece = blastingPieceRef.Piece;
    if (!piece) return;
    // Worked on as a copy: the food may be redrawn below, and pops can append to the queues, which
    // may move the entries a reference points to.
    PieceRef ref = blastingPieceRef;
    const int32_t u = ref.U;
    const int32_t v = ref.V;
    auto ability = AbilityOrNone();

    const PlayerSides dishSide = IsStrongContent(ref.OverrideTypeId) ? PlayerSides::DefenderSide : PlayerSides::MySide;
    // Read before HandleBlastingArea changes the area of this very cell; read afterwards, a blast
    // could count itself as coming from attack area.
    bool sourceInAttackArea = HasLayers() && LayerArea().IsInBoardUV(u, v) && GetIsInAttackArea(u, v);
    // The permanent length helps the player's dishes only: Attack_DishLength 2 and a permanent 1
    // reach 3 cells, while a defender's dish with Defend_DishLength 2 reaches 2. The two skill
    // options below replace the result.
    int32_t length = dishSide == PlayerSides::DefenderSide
                         ? (ability ? ability->Defend_DishLength : 1)
                         : (ability ? ability->Attack_DishLength : 1) + _permanentDishLength;
    if (ref.BlastOption == BlastOptions::Skill_FullPenetration) length = 8;
    else if (ref.BlastOption == BlastOptions::Skill_OneAndBubble) length = 1;

    // Needed further down, where Pickup may already have taken the piece out of the board.
    const bool wasInBoard = piece->IsInBoard();
    if (doPop) {
        piece->Pickup(*this);
        if (piece->PieceView()) piece->DoPopAndEnd(_view);
        HandleBlastingArea(u, v, dishSide, false, false);
    }

    if (piece->IsBlastingDish()) {
        BlastDish(*this, BlastPass{ref, piece, doPop, sourceInAttackArea, dishSide}, length);
        return;
    }

    if (!piece->IsRainbow()) return;

    // The drawn food is kept in the queued entry, so the blast clears what the indication showed.
    auto keepDraw = [this, piece](const Tessil::String& typeId) {
        // Matched by piece because ref is a copy; writing only to the copy would let the blast
        // pass draw a different food.
        for (PieceRef& queued : _blastingRainbowPieces)
            if (queued.Piece == piece) queued.OverrideTypeId = typeId;
    };
    auto draw = [this]() {
        LedgerScope scope(Ledger, "TazenBoard.HandlePieceBlast");
        return _playingLevel ? _playingLevel->GetRandomPieceTypeId(SpawnLibraryType::Default, Random())
                             : Tessil::String();
    };
    if (ref.OverrideTypeId.IsNullOrEmpty()) {
        ref.OverrideTypeId = draw();
        keepDraw(ref.OverrideTypeId);
    }
    if (ref.OverrideTypeId.IsNullOrEmpty()) return;
    // A rainbow blasting from outside the board has no cell to judge by and is treated as coming
    // from attack area, so the defence does not protect its targets.
    if (!wasInBoard) sourceInAttackArea = true;

    std::vector<TazenPiece*> found;
    // A food with no piece on the board is replaced by a new draw and searched for again. If all
    // six searches fail, found stays empty and the rainbow finishes with a pop count of 0.
    for (int32_t search = 0; search < RainbowSearches; ++search) {
        const Tessil::String food = ref.OverrideTypeId;
        found = FindMainPieces([&food](TazenPiece& p) { return p.TypeId() == food; }, AreaModes::All);
        if (!found.empty()) break;
        ref.OverrideTypeId = draw();
        keepDraw(ref.OverrideTypeId);
    }
    int32_t popNum = 0;
    for (TazenPiece* target : found) {
        if (!target) continue;
        const int32_t tu = target->U();
        const int32_t tv = target->V();
        if (auto view = target->PieceView()) {
            if (doPop) view->SetRenderOrder(0);
            else view->SetRenderOrderFlying();
        }
        // ByPiece lets each target decide whether its neighbours are hit too, unlike the dish
        // strikes, which use None.
        if (DoBlast(ref, tu, tv, ref.Power, PopSiblingMode::ByPiece, 3,
                    {.DoPop = doPop, .SourceInAttackArea = sourceInAttackArea}))
            ++popNum;
        if (doPop && Rules().CreateAttackAreaRainbow) CreateAttackArea(tu, tv);
    }
    FinishRainbow(*this, BlastPass{ref, piece, doPop, sourceInAttackArea, dishSide}, popNum);
}

}  // namespace Varnik::Game
