// The attack skills that use what the player already has: the stick's pieces
// as ammunition, energy and favourite food, the buff rows and the board's
// empty cells.
#include <algorithm>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/environment/QueuedAction.h"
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
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

namespace {

using Alive = std::weak_ptr<const bool>;

bool Contains(const std::vector<Int2>& cells, Int2 c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

// Readies a piece view for a flight: no notice, no effects, above the board.
void PrepareFlight(TazenPiece& piece) {
    // A piece without a view has nothing to ready, and its moves are left alone; the callers then
    // time the landing by other means.
    auto view = piece.PieceView();
    if (!view) return;
    view->HideMatchNotice();
    view->StopShakeEffect();
    view->StopFloatingEffect();
    view->StopShapeEffect(true);
    view->SetRenderOrderFlying();
    piece.KillMoves();
    view->DetachFromParent();
}

// A compound dish taken off the board leaves its dish at the cell, set off.
void PickupKeepingDish(IBoardParts& board, TazenPiece& piece) {
    // All of this is read before Pickup, because the dish must be queued at the cell where the
    // piece stood.
    const int32_t u = piece.U(), v = piece.V();
    const bool onMain = piece.Layer() == LayerId::Main && piece.IsInBoard();
    const DishTypes dish = piece.CompondDishType();
    piece.Pickup(board);
    // Only a piece that stood on the main layer leaves its dish behind; a plain piece has None and
    // queues nothing.
    if (onMain && dish != DishTypes::None) board.QueueDish(piece.TypeId(), u, v, dish, BlastOptions::None, 1);
}

// Food that is not an energy piece: what the absorb skill takes, and the first choice of the
// favourite food search.
bool IsPlainFood(const TazenPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }

// Ends the cast of `generation` at the next drain of the main-thread queue.
void QueueFinish(TazenSkill& skill, const Alive& alive) {
    // The closure holds the skill by reference, so the alive token is tested before the skill is
    // touched. The generation is stored now, so a finish left over from one cast cannot end a
    // later one.
    Tessil::QueuedAction::Do([&skill, alive, generation = skill.CastGeneration()] {
        if (!alive.expired() && generation == skill.CastGeneration()) skill.FinishSkill();
    });
}

}  // namespace

// ---------------------------------------------------------------- stick food attack

ASkill_StickFoodAttack::~ASkill_StickFoodAttack() = default;

// Makes the cast's own search with the skill's Random and keeps only whether it found a cell.
SkillStatusCode ASkill_StickFoodAttack::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    return FindPositions(board, SkillValue).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void ASkill_StickFoodAttack::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return;
    for (const Int2 c : FindPositions(board, SkillValue)) board.BoardView().ShowSkillAiming(c.U, c.V, true);
}

// Finds one cell per shot, up to count. Shot i looks for food of the type that the stick holds at
// index i, so the pieces must still be on the stick. A shot that finds nothing new adds nothing,
// so the result may be shorter than count but holds no cell twice.
std::vector<Int2> ASkill_StickFoodAttack::FindPositions(IBoardParts& board, int32_t count) {
    std::vector<Int2> result;
    TazenStick* stick = board.StickMain();
    for (int32_t i = 0; i < count; ++i) {
        const Tessil::String type = stick ? stick->GetPieceTypeIdAt(i) : Tessil::String();
        auto common = [&board, type](TazenPiece& p) {
            // An empty type, as without a stick, lets food of any type through.
            return !board.GetIsLockedDeadly(p.U(), p.V()) && (type.IsNullOrEmpty() || p.TypeId() == type) &&
                   p.IsAttackableFood();
        };
        const bool attackTarget = _attackTarget;
        // The search knows nothing of the cells already taken and may name one again, so a repeat
        // is tried afresh, up to ten attempts in all. If a third shot meets only the first two
        // shots' cells, the result stays at two.
        for (int32_t attempt = 0; attempt < 10; ++attempt) {
            // The tests go from most to least wanted: food beside a boss, then beside an obstacle
            // or a lock that can pop, then other food. With _attackTarget the last group is held
            // to food beside a target.
            auto found = PieceFinderExtensions::FindMainPieces(
                board, 1, Random, AreaModes::All,
                [&board, common](TazenPiece& p) { return common(p) && board.GetIsBesideBoss(p.U(), p.V()); },
                [&board, common](TazenPiece& p) {
                    return common(p) &&
                           (board.GetIsBesideObstacle(p.U(), p.V()) || board.GetIsBesideLockPoppable(p.U(), p.V()));
                },
                [&board, common, attackTarget](TazenPiece& p) {
                    return common(p) && (!attackTarget || board.GetIsBesideTarget(p.U(), p.V()));
                });
            // The fallback drops the type, the deadly lock and the attackable tests, and prefers
            // compound dishes, then pure food, then any food.
            if (found.empty())
                found = PieceFinderExtensions::FindMainPieces(
                    board, 1, Random, AreaModes::All,
                    [](TazenPiece& p) { return p.IsFood() && p.IsCompondDish(); },
                    [](TazenPiece& p) { return p.IsPureFood(); }, [](TazenPiece& p) { return p.IsFood(); });
            // Ends the attempts for this shot alone; the outer loop goes on to the next one.
            if (found.empty() || !found.front()) break;
            const Int2 cell{found.front()->U(), found.front()->V()};
            if (!Contains(result, cell)) {
                result.push_back(cell);
                break;
            }
        }
    }
    return result;
}

SkillStatusCode ASkill_StickFoodAttack::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    // Must come before the loop below, which takes pieces off the stick: the search reads the
    // stick's types by index.
    const auto cells = FindPositions(board, SkillValue);
    for (const Int2 c : cells) board.BoardView().ShowSkillAiming(c.U, c.V, true);
    TazenStick* stick = board.StickMain();
    const float delay = DelayTimeSpan();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        TazenPiece* piece = nullptr;
        if (stick) {
            if (auto ref = stick->GetPieceRefAt(0)) piece = ref->Piece;
            stick->InternalRemoveAt(0);
        }
        if (piece) board.LayerMain().SetParent(piece);
        // Raised for each shot in this loop, even for the ones that start later, so an early
        // landing cannot bring the count to zero. With three cells it stands at 3 while the second
        // and third still wait.
        ++_count;
        const Int2 cell = cells[i];
        // Shots start one delay apart in unscaled time: at 0.2 the first leaves at once, the
        // second after 0.2 and the third after 0.4.
        if (delay > 0.0f && i > 0) {
            board.Scheduler().AfterUnscaled(delay * static_cast<float>(i), this,
                                    [this, &board, piece, cell, alive = Alive(_alive)] {
                                        if (!alive.expired()) PieceAttack(board, piece, cell.U, cell.V);
                                    });
        } else {
            PieceAttack(board, piece, cell.U, cell.V);
        }
    }
    if (stick) stick->StickView().UpdatePiecesPosition(false);
    // Nothing in flight would ever finish the cast; it still counts as cast.
    if (cells.empty()) QueueFinish(*this, _alive);
    return SkillStatusCode::Success;
}

// Sends one shot to the cell and gives its landing to one carrier: the effect's curve when there
// is an effect, else the piece's move when it has a view, else a timer of the same Duration. Two
// carriers would lower _count twice for one shot.
void ASkill_StickFoodAttack::PieceAttack(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v) {
    if (piece) PrepareFlight(*piece);
    IEffectActors* effects = board.Services().Effects;
    EffectHandle effect;
    if (effects && Info && !Info->AttackEffectActor.IsNullOrEmpty())
        effect = effects->CreateProjectile(Info->AttackEffectActor, true);
    auto view = piece ? piece->PieceView() : nullptr;
    if (effect) {
        if (view) {
            // The shape offset is added so that the effect starts on the drawn shape and not on
            // the view's own position.
            const Vector3 at = view->GetPosition(false);
            const Vector3 offset = view->ShapeOffset();
            effect->SetLocalPosition({at.x + offset.x, at.y + offset.y, at.z + offset.z});
        } else {
            effect->SetLocalPosition(
                board.BoardView().GetOriginPosition(OriginPositionTypes::Stick, PlayerSides::MySide, true));
        }
    }
    const BoardLayer& main = board.LayerMain();
    const Vector3 goal{main.GetX(u), main.GetY(v), 0.0f};
    const uint64_t generation = CastGeneration();
    // The effect is held weakly, since its own flight carries this closure; Land accepts an empty
    // handle.
    auto land = [this, &board, piece, u, v, weakEffect = std::weak_ptr<IEffectObject>(effect), generation,
                 alive = Alive(_alive)] {
        if (!alive.expired()) Land(board, piece, {u, v}, weakEffect.lock(), generation);
    };
    // The piece flies with its effect; the effect's flight (else the piece's) carries the landing.
    if (view) piece->MoveTo(goal, Ease::Linear, Ease::Linear, Duration(), 0.0f, effect ? Callback() : Callback(land));
    if (effect)
        effects->CurveMoveToGoal(*effect, goal, 1.0f, Duration(), CurvePower(), land);
    else if (!view)
        board.Scheduler().After(Duration(), this, land);
}

void ASkill_StickFoodAttack::Land(IBoardParts& board, TazenPiece* piece, Int2 pos, const EffectHandle& effect,
                                  uint64_t generation) {
    if (effect) {
        effect->SetParent(nullptr, true);
        effect->SendMessage(Tessil::String("Impact"));
        effect->DestroyAfter(2.0f);
    }
    // The shot piece goes even when the cast is no longer current, otherwise it would be left over
    // after its flight.
    if (piece) piece->Destroy(board);
    // From here on the pops and _count belong to the current cast, so a late landing of an earlier
    // one stops.
    if (generation != CastGeneration()) return;
    // A power of 3 pops the same cell three times, and only pops that succeed score.
    for (int32_t i = 0; i < SkillPower; ++i) {
        const PopState state =
            board.PopPosition(pos.U, pos.V, PopIntent::Normal, PopSiblingMode::ByPiece);
        if (state.Success) board.HandleSimplePopScore(1, pos.U, pos.V);
    }
    board.BoardView().PlaySound_Compo();
    --_count;
    // The last landing clears the aiming marks and ends the cast; with three shots the count goes
    // 2, 1, 0.
    if (_count < 1) {
        board.BoardView().ClearSkillAiming();
        FinishSkill();
    }
}

// ---------------------------------------------------------------- stick food back

ASkill_StickFoodBack::~ASkill_StickFoodBack() = default;

// Leaves the search for places to the cast, which may still answer PlaceNotFound.
SkillStatusCode ASkill_StickFoodBack::OnCheckSkill(IBoardParts&) { return SkillStatusCode::Success; }

// Sends up to SkillValue pieces back to the board. Each piece tries three searches in turn: a cell
// that completes three in a line, a food beside one of its own type, then any food. The cells
// taken by this cast gather in excepts, so no two pieces get the same one.
SkillStatusCode ASkill_StickFoodBack::OnDoSkill(IBoardParts& board) {
    board.FillFoods();
    const int32_t n = SkillValue;
    std::vector<Int2> excepts;
    if (n <= 0) return SkillStatusCode::PlaceNotFound;
    TazenStick* stick = board.StickMain();
    const auto& level = board.PlayingLevel();
    int32_t sent = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Index 0 again on each turn, since the removal below moves the stick on.
        auto top = stick ? stick->GetPieceRefAt(0) : nullptr;
        TazenPiece* piece = top ? top->Piece : nullptr;
        Tessil::String key;
        std::optional<PosOption> option;
        if (piece) {
            key = piece->TypeId();
            option = FindPoppablePosition(board, key, excepts);
        } else {
            // With no stick piece the type is free, so up to six level types are drawn until one
            // completes a run. If none does, key keeps the last draw for the searches below.
            for (int32_t t = 0; t < 6 && !option; ++t) {
                key = level ? level->GetRandomPieceTypeId(SpawnLibraryType::Default, Random) : Tessil::String();
                option = FindPoppablePosition(board, key, excepts);
            }
        }
        if (!option) option = FindRandomSiblingPlaceBackOne(board, key, excepts);
        if (!option) option = FindRandomPlaceBackOne(board, excepts);
        if (!option) break;
        // Removed only once a cell is found, so a piece without a place stays on the stick.
        if (stick) stick->InternalRemoveAt(0);
        if (!piece) {
            // A key the board cannot make sends nothing; no stick piece is lost by it.
            piece = board.CreatePiece(key);
            if (!piece) break;
            board.LayerMain().SetParent(piece);
            if (auto view = piece->PieceView())
                view->SetPosition(board.BoardView().GetOriginPosition(OriginPositionTypes::Stick, Side, true), true);
        }
        PieceBack(board, piece, option->Position.U, option->Position.V);
        ++sent;
    }
    // Nothing was sent, so nothing is in flight to finish the cast and it is refused.
    if (sent < 1) return SkillStatusCode::PlaceNotFound;
    if (stick) stick->StickView().UpdatePiecesPosition(false);
    return SkillStatusCode::Success;
}

// Lists the cells where a piece of this type would complete three in a line, then picks one at
// random. The chosen cell and its two partners go into excepts.
std::optional<ASkill_StickFoodBack::PosOption> ASkill_StickFoodBack::FindPoppablePosition(
    IBoardParts& board, const Tessil::String& pieceKey, std::vector<Int2>& excepts) {
    // Nothing completes a run of no food (empty cells and the board's edge read as none).
    if (pieceKey.IsNullOrEmpty()) return std::nullopt;
    const BoardLayer& main = board.LayerMain();
    // Gives an empty string for a cell off the board or without a piece. It cannot equal pieceKey,
    // which was tested above, so the patterns may run past the edge.
    auto key = [&main](int32_t u, int32_t v) {
        if (!main.IsInBoardUV(u, v)) return Tessil::String();
        TazenPiece* p = main.GetPiece(u, v);
        return p ? p->TypeId() : Tessil::String();
    };
    std::vector<PosOption> options;
    // Here a and b must already hold the type, and p is the cell to fill.
    auto test = [&](Int2 a, Int2 b, Int2 p) {
        if (key(a.U, a.V) != pieceKey || key(b.U, b.V) != pieceKey) return;
        if (!main.IsInBoardUV(p.U, p.V) || Contains(excepts, p) || !GetCanPlaceFoodBack(board, p)) return;
        options.push_back({p, a, b});
    };
    for (int32_t v = 0; v < main.SizeV(); ++v)
        for (int32_t u = 0; u < main.SizeU(); ++u) {
            // From (2, 5) the first three patterns fill (4, 5), (3, 5) and (2, 5) in turn, each
            // with the other two cells as partners; the next three do the same along v, as far as
            // (2, 7).
            test({u, v}, {u + 1, v}, {u + 2, v});
            test({u, v}, {u + 2, v}, {u + 1, v});
            test({u + 1, v}, {u + 2, v}, {u, v});
            test({u, v}, {u, v + 1}, {u, v + 2});
            test({u, v}, {u, v + 2}, {u, v + 1});
            test({u, v + 1}, {u, v + 2}, {u, v});
        }
    // The lambda tested only the cell to fill. This also drops runs whose partners an earlier
    // piece of the cast has used or will replace.
    std::erase_if(options, [&excepts](const PosOption& o) {
        return Contains(excepts, o.Position) || Contains(excepts, o.Match1) || Contains(excepts, o.Match2);
    });
    if (options.empty()) return std::nullopt;
    const int32_t at = Random.Range(0, static_cast<int32_t>(options.size()));
    // The clamp keeps the index inside the list whichever bounds Range includes: with four
    // options, 0 to 3.
    const PosOption chosen = options[static_cast<std::size_t>(std::clamp<int32_t>(
        at, 0, static_cast<int32_t>(options.size()) - 1))];
    // All three cells are kept from later pieces: replacing a partner would break the run before
    // it is complete.
    excepts.push_back(chosen.Position);
    excepts.push_back(chosen.Match1);
    excepts.push_back(chosen.Match2);
    return chosen;
}

// Used when no run can be completed: picks a food of another type that has a piece of pieceKey
// beside it, so the new piece at least lands next to its own kind.
std::optional<ASkill_StickFoodBack::PosOption> ASkill_StickFoodBack::FindRandomSiblingPlaceBackOne(
    IBoardParts& board, const Tessil::String& pieceKey, std::vector<Int2>& excepts) {
    const BoardLayer& main = board.LayerMain();
    auto pieces = board.FindMainPieces(
        [&](TazenPiece& p) {
            return p.IsFood() && p.TypeId() != pieceKey && main.GetIsBesidePiece(p.U(), p.V(), pieceKey) &&
                   !Contains(excepts, {p.U(), p.V()});
        },
        AreaModes::All);
    Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
    if (pieces.empty()) return std::nullopt;
    const Int2 c{pieces.front()->U(), pieces.front()->V()};
    excepts.push_back(c);
    // There is no run here, so the partners just repeat the cell; OnDoSkill reads only Position.
    return PosOption{c, c, c};
}

// The last resort takes any food whose cell this cast has not used; with none left the caller
// stops sending.
std::optional<ASkill_StickFoodBack::PosOption> ASkill_StickFoodBack::FindRandomPlaceBackOne(
    IBoardParts& board, std::vector<Int2>& excepts) {
    auto pieces = board.FindMainPieces(
        [&](TazenPiece& p) { return p.IsFood() && !Contains(excepts, {p.U(), p.V()}); }, AreaModes::All);
    Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
    if (pieces.empty()) return std::nullopt;
    const Int2 c{pieces.front()->U(), pieces.front()->V()};
    excepts.push_back(c);
    return PosOption{c, c, c};
}

// An occupied cell may be overwritten when it holds food, garbage, stone or a bubble. An empty
// cell will do unless the layer below has a block piece there.
bool ASkill_StickFoodBack::GetCanPlaceFoodBack(IBoardParts& board, Int2 pos) const {
    TazenPiece* p = board.LayerMain().GetPiece(pos.U, pos.V);
    if (p) return p->IsFood() || p->IsGarbage() || p->IsStone() || p->IsBubble();
    return !board.LayerDown().GetBlockPiece(pos.U, pos.V);
}

// Counts the piece as in flight, then moves it to the cell. The target is noted at launch for the
// landing to compare, as the board may change during the flight.
void ASkill_StickFoodBack::PieceBack(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v) {
    if (!piece) return;
    ++_count;
    TazenPiece* target = board.LayerMain().GetPiece(u, v);
    PrepareFlight(*piece);
    const BoardLayer& main = board.LayerMain();
    const Vector3 goal{main.GetX(u), main.GetY(v), 0.0f};
    const uint64_t generation = CastGeneration();
    auto land = [this, &board, piece, target, u, v, generation, alive = Alive(_alive)] {
        if (alive.expired()) return;
        DishTypes dish = DishTypes::None;
        // The cell's piece is replaced only while it still stands there.
        if (target && target->Layer() == LayerId::Main && target->U() == u && target->V() == v) {
            target->Pickup(board);
            target->Destroy(board);
            dish = target->CompondDishType();
        }
        board.LayerMain().SetPiece(u, v, piece, false);
        board.BoardView().PlaySound_Compo();
        if (auto view = piece->PieceView()) {
            view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
            view->SetRenderOrder(0);
        }
        if (dish != DishTypes::None) piece->MakeCompondDish(board, dish, false);
        // The piece is on the board by now in either case; only the count is the current cast's
        // own.
        if (generation != CastGeneration()) return;
        --_count;
        if (_count < 1) FinishSkill();
    };
    // A piece without a view lands after the same 1.2, by timer.
    if (piece->PieceView())
        piece->MoveTo(goal, Ease::Linear, Ease::Linear, 1.2f, 0.0f, land);
    else
        board.Scheduler().After(1.2f, this, land);
}

// ---------------------------------------------------------------- energy and absorb

ASkill_AbsorbAllFoodToEnergy::~ASkill_AbsorbAllFoodToEnergy() = default;

SkillStatusCode ASkill_AbsorbAllFoodToEnergy::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    return board.FindMainPieces(IsPlainFood, AreaModes::All).empty() ? SkillStatusCode::NoFood
                                                                       : SkillStatusCode::Success;
}

// Lifts the plain food off the board, gathers its views at a point near the centre, then turns it
// into energy balls. The cast runs in two steps: 0.5 for the gathering and 0.7 for the energy,
// about 1.2 in all.
SkillStatusCode ASkill_AbsorbAllFoodToEnergy::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    Vector3 gather = board.BoardView().GetOriginPosition(OriginPositionTypes::BoardCenter, PlayerSides::MySide, true);
    gather.x -= 0.5f;
    gather.y += 0.5f;
    auto pieces = board.FindMainPieces(IsPlainFood, AreaModes::All);
    int32_t num = static_cast<int32_t>(pieces.size());
    // Half is rounded down after a shuffle, so 7 pieces give a random 3 and a single piece gives
    // none.
    if (_half) {
        Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
        num = static_cast<int32_t>(static_cast<float>(num) * 0.5f);
    }
    std::vector<TazenPiece*> views;
    for (int32_t i = 0; i < num; ++i) {
        TazenPiece* piece = pieces[static_cast<std::size_t>(i)];
        PickupKeepingDish(board, *piece);
        // Only pieces with a view are listed for the shrink at the end; the others still count
        // towards the balls.
        if (auto view = piece->PieceView()) {
            view->SetRenderOrderHighLight();
            view->MoveTo(gather, Ease::InOutQuad, Ease::InOutQuad, 0.5f, 0.0f);
            views.push_back(piece);
        }
    }
    // The smaller number decides: a value of 5 with 3 pieces gives 3 balls.
    const int32_t balls = std::min(SkillValue, num);
    // Fires when the 0.5 moves above are due to end. The alive test comes first, as the closure
    // uses the skill to finish.
    PopperExtension::CreatePopperTimer(board, PositionType, Side, 0.5f, [this, &board, views, balls,
                                                                         alive = Alive(_alive)] {
        if (alive.expired()) return;
        for (TazenPiece* piece : views)
            if (piece->PieceView()) piece->ScaleInPopAndEnd(board.BoardView(), 0.0f);
        if (TazenPetList* pets = board.MyPetList(); pets && balls > 0)
            pets->AniFillEnergyBall(OriginPositionTypes::BoardCenter, balls, 0.6f);
        // Set a little longer than the 0.6 given to the energy balls, so the cast does not end
        // before them.
        DelayFinishSkill(board, 0.7f);
    });
    return SkillStatusCode::Success;
}

// Looks for food that my pet list counts as a favourite, up to SkillValue, plain food before
// energy pieces and none from locked cells. Without a pet list, or when all energy is full, the
// result is empty.
std::vector<TazenPiece*> ASkill_PickupFoodForEnergy::FindPieces(IBoardParts& board) {
    TazenPetList* pets = board.MyPetList();
    if (!pets || pets->IsAllEnergyFullyMax()) return {};
    auto liked = [this, &board, pets](TazenPiece& p) {
        return pets->ContainsFavorateFood(p.Info().get(), this) && !board.GetIsLocked(p.U(), p.V());
    };
    return PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaModes::All, [liked](TazenPiece& p) { return IsPlainFood(p) && liked(p); },
        [liked](TazenPiece& p) { return p.IsFood() && p.IsEnergyPiece() && liked(p); });
}

SkillStatusCode ASkill_PickupFoodForEnergy::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    // Tested apart from FindPieces, whose empty result for the same cases would otherwise be
    // reported as NoFood.
    TazenPetList* pets = board.MyPetList();
    if (!pets || pets->IsAllEnergyFullyMax()) return SkillStatusCode::AllPetEnergyMax;
    return FindPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void ASkill_PickupFoodForEnergy::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1) return;
    for (TazenPiece* p : FindPieces(board))
        if (p) board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
}

SkillStatusCode ASkill_PickupFoodForEnergy::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    TazenPetList* pets = board.MyPetList();
    if (!pets || pets->IsAllEnergyFullyMax()) {
        FinishSkill();
        return SkillStatusCode::AllPetEnergyMax;
    }
    const auto found = FindPieces(board);
    const int32_t n = GetPieceCountMax(static_cast<int32_t>(found.size()));
    if (n < 1) {
        FinishSkill();
        return SkillStatusCode::NoFood;
    }
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* piece = found[static_cast<std::size_t>(i)];
        if (!piece) continue;
        PickupKeepingDish(board, *piece);
        // The pets are given the piece while it still exists, so Destroy comes after.
        pets->AniFillEnergyByFood(*piece, 1, true, this, 0.6f);
        if (piece->PieceView()) piece->Destroy();
    }
    DelayFinishSkill(board, 0.7f);
    return SkillStatusCode::Success;
}

ASkill_AbsorbSameFood::~ASkill_AbsorbSameFood() = default;

// Gives the type at index 0 of the stick, or an empty string when there is no stick, no room or no
// piece. Room matters because the cast later inserts one piece.
Tessil::String ASkill_AbsorbSameFood::StickKey(IBoardParts& board) const {
    TazenStick* stick = board.StickMain();
    if (!stick || stick->RestSpace() < 1) return {};
    auto top = stick->GetPieceRefAt(0);
    return top && top->Piece ? top->Piece->TypeId() : Tessil::String();
}

// Takes the main pieces of the type with no limit from SkillValue; the shuffle changes only their
// order.
std::vector<TazenPiece*> ASkill_AbsorbSameFood::FindPieces(IBoardParts& board, const Tessil::String& key) {
    auto pieces = board.FindMainPieces([&key](TazenPiece& p) { return p.TypeId() == key; }, AreaModes::All);
    Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
    return pieces;
}

SkillStatusCode ASkill_AbsorbSameFood::OnCheckSkill(IBoardParts& board) {
    return StickKey(board).IsNullOrEmpty() ? SkillStatusCode::AtLeastOneFoodOnStick : SkillStatusCode::Success;
}

void ASkill_AbsorbSameFood::OnShowSkillAiming(IBoardParts& board) {
    const Tessil::String key = StickKey(board);
    if (key.IsNullOrEmpty()) return;
    for (TazenPiece* p : FindPieces(board, key)) board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
}

// Flies the board's pieces of the stick's type to the stick and, after 0.8, puts one new piece of
// that type at index 0 and lets the stick match. Their number does not matter to the stick: ten
// pieces also bring one.
SkillStatusCode ASkill_AbsorbSameFood::OnDoSkill(IBoardParts& board) {
    const Tessil::String key = StickKey(board);
    if (key.IsNullOrEmpty()) return SkillStatusCode::AtLeastOneFoodOnStick;
    const Vector3 stickAt = board.BoardView().GetOriginPosition(OriginPositionTypes::Stick, Side, false);
    for (TazenPiece* piece : FindPieces(board, key)) {
        PickupKeepingDish(board, *piece);
        auto view = piece->PieceView();
        // With no view there is no flight to carry the removal, so it happens at once.
        if (!view) {
            piece->Destroy(board);
            continue;
        }
        view->SetRenderOrderFlying();
        view->ScaleTo(0.5f);
        // The callback uses only the board and the piece and is guarded by the board's Liveness,
        // so it does not depend on the skill.
        piece->MoveTo(stickAt, Ease::Linear, Ease::Linear, 0.8f, 0.0f,
                      board.Liveness().Guard([&board, piece] { piece->Destroy(board); }));
    }
    ActionFlights::PlaySound(board, "Game_Pierce");
    // Keeps its own copy of key and does not use the skill, so the new piece can arrive even if
    // the skill is gone.
    PopperExtension::CreatePopperTimer(board, OriginPositionTypes::None, PlayerSides::MySide, 0.8f, [&board, key] {
        TazenStick* stick = board.StickMain();
        TazenPiece* piece = board.CreatePiece(key);
        if (!piece || !stick) return;
        stick->InternalInsert(piece, 0);
        stick->UnsafeMatchPop();
        board.UpdateBasicUI();
    });
    // Slightly later than the 0.8 timer, so the insertion and its match come before the finish.
    PopperExtension::CreatePopperTimer(board, PositionType, Side, 0.82f,
                                       [this, generation = CastGeneration(), alive = Alive(_alive)] {
                                           if (!alive.expired() && generation == CastGeneration()) FinishSkill();
                                       });
    return SkillStatusCode::Success;
}

// ---------------------------------------------------------------- buffs, weapon, heal, stick

SkillStatusCode ASkill_CreateBuff::OnCheckSkill(IBoardParts& board) {
    // The answer does not change the result: the check succeeds whatever CanCreateBuff returns.
    if (TazenBuffList* buffs = board.MyBuffList()) (void)buffs->CanCreateBuff();
    return SkillStatusCode::Success;
}

SkillStatusCode ASkill_CreateBuff::OnDoSkill(IBoardParts& board) {
    if (TazenBuffList* buffs = board.MyBuffList()) buffs->CreateBuff(PetItem, FocusPosition());
    DelayFinishSkill(board, 0.7f);
    return SkillStatusCode::Success;
}

ASkill_CreateWeapon::~ASkill_CreateWeapon() = default;

SkillStatusCode ASkill_CreateWeapon::OnDoSkill(IBoardParts& board) {
    auto stickInfo = Info ? Info->GetPetAsStickObject() : nullptr;
    TazenStick* stick = board.StickMain();
    // Both are tested before the buffs are touched, so a refused cast leaves them as they were.
    if (!stickInfo || !stick) return SkillStatusCode::ValueNotValid;
    if (TazenBuffList* buffs = board.MyBuffList()) {
        // The removal goes first; after CreateBuff it could also take the buff just made.
        buffs->RemoveWeaponBuff(Info);
        buffs->CreateBuff(PetItem, FocusPosition());
    }
    // The callback recalculates the abilities before the finish, so what follows the cast sees the
    // new stick. This happens for an outdated cast too, which only skips FinishSkill.
    stick->SetupStick(PetItem, stickInfo, true,
                      [this, &board, generation = CastGeneration(), alive = Alive(_alive)] {
                          if (alive.expired()) return;
                          board.CalculateAbility();
                          if (generation == CastGeneration()) FinishSkill();
                          board.UpdateBasicUI();
                      });
    return SkillStatusCode::Success;
}

SkillStatusCode ASkill_AddHp::OnCheckSkill(IBoardParts&) {
    return SkillValue < 1 || SkillPower < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

SkillStatusCode ASkill_AddHp::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    PopperExtension::CreateBuffHeal(board, Side, SkillValue, SkillPower, _maxLimit, 0.0f);
    DelayFinishSkill(board, 0.7f);
    return SkillStatusCode::Success;
}

SkillStatusCode ASkill_ClearStick::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    TazenStick* stick = board.StickMain();
    return !stick || stick->PieceCount() == 0 ? SkillStatusCode::StickIsEmpty : SkillStatusCode::Success;
}

// Adds the stick's preview to the base aiming; OnHideSkillAiming must take both away again.
void ASkill_ClearStick::OnShowSkillAiming(IBoardParts& board) {
    TazenSkill::OnShowSkillAiming(board);
    if (TazenStick* stick = board.StickMain()) stick->ShowClearStickPreview(SkillValue);
}

void ASkill_ClearStick::OnHideSkillAiming(IBoardParts& board) {
    TazenSkill::OnHideSkillAiming(board);
    if (TazenStick* stick = board.StickMain()) stick->HideClearStickPreview();
}

SkillStatusCode ASkill_ClearStick::OnDoSkill(IBoardParts& board) {
    // The repeated check also guarantees a stick, which is why StickMain is used below without a
    // test.
    const SkillStatusCode refusal = OnCheckSkill(board);
    if (refusal != SkillStatusCode::Success) return refusal;
    board.StickMain()->ClearStick(SkillValue, true);
    DelayFinishSkill(board, 0.5f);
    ActionFlights::PlaySound(board, "Sound_Seedling");
    return SkillStatusCode::Success;
}

// ---------------------------------------------------------------- floating and filling

ASkill_FoodFloating::~ASkill_FoodFloating() = default;

Tessil::String ASkill_FoodFloating::DrawLevelFood(IBoardParts& board) {
    const auto& level = board.PlayingLevel();
    return level ? level->GetRandomPieceTypeId(SpawnLibraryType::Default, Random, true, Tessil::String(), 10)
                 : Tessil::String();
}

// Chooses food that does not float yet, in one of three ways: of one type with _same, in rows 0 to
// 3 with _upper, else anywhere. When both flags are set, _same wins.
std::vector<TazenPiece*> ASkill_FoodFloating::GetPieces(IBoardParts& board) {
    if (_same) {
        TazenStick* stick = board.StickMain();
        auto top = stick ? stick->GetPieceRefAt(0) : nullptr;
        const Tessil::String type = top && top->Piece ? top->Piece->TypeId() : DrawLevelFood(board);
        if (type.IsNullOrEmpty()) return {};
        auto same = [type](TazenPiece& p) { return p.IsFood() && !p.IsFloating() && p.TypeId() == type; };
        // Food in the attack area is taken before food in the defend area.
        return PieceFinderExtensions::FindMainPieces(
            board, SkillValue, Random, AreaModes::All,
            [&board, same](TazenPiece& p) { return same(p) && board.GetIsInAttackArea(p.U(), p.V()); },
            [&board, same](TazenPiece& p) { return same(p) && board.GetIsInDefendArea(p.U(), p.V()); });
    }
    if (_upper)
        return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaModes::All, [](TazenPiece& p) {
            return p.IsFood() && !p.IsFloating() && p.V() >= 0 && p.V() <= 3;
        });
    return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaModes::All,
                                                 [](TazenPiece& p) { return p.IsFood() && !p.IsFloating(); });
}

SkillStatusCode ASkill_FoodFloating::OnCheckSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    if (_same) {
        TazenStick* stick = board.StickMain();
        auto top = stick ? stick->GetPieceRefAt(0) : nullptr;
        // This test draw comes before GetPieces' own, so the check may look at another type.
        if (!(top && top->Piece) && DrawLevelFood(board).IsNullOrEmpty()) return SkillStatusCode::ValueNotValid;
    }
    return GetPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void ASkill_FoodFloating::OnShowSkillAiming(IBoardParts& board) {
    for (TazenPiece* p : GetPieces(board))
        if (p) board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
}

SkillStatusCode ASkill_FoodFloating::OnDoSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    const auto pieces = GetPieces(board);
    // Set for the whole batch before the first launch, so no early landing can end the cast.
    _count = std::min(static_cast<int32_t>(pieces.size()), GetPieceCountMax());
    if (_count < 1) {
        _count = 0;
        return SkillStatusCode::NoFood;
    }
    // The bound n keeps the batch size, since landings lower _count.
    for (int32_t i = 0, n = _count; i < n; ++i) DoFloat(board, pieces[static_cast<std::size_t>(i)]);
    return SkillStatusCode::Success;
}

void ASkill_FoodFloating::DoFloat(IBoardParts& board, TazenPiece* piece) {
    IEffectActors* effects = board.Services().Effects;
    EffectHandle effect = effects ? CreateEffect(*effects, board.BoardView().GetEffectTypes()) : nullptr;
    const uint64_t generation = CastGeneration();
    auto land = [this, &board, piece, weakEffect = std::weak_ptr<IEffectObject>(effect), generation,
                 alive = Alive(_alive)] {
        // The sound and the effect's removal do not need the skill, so they come before the alive
        // test.
        ActionFlights::PlaySound(board, "Game_PieceReplace");
        if (auto landed = weakEffect.lock()) landed->DestroyAfter(0.0f);
        if (alive.expired()) return;
        // Looked up at the landing and not at launch, because the piece may have changed on the
        // way. A piece that cannot float is passed over, yet the flight still counts below.
        auto* floating = piece ? piece->GetLogic<PieceLogic::PieceLogic_SelfFloating>() : nullptr;
        if (floating && piece->IsFood()) {
            floating->SetSelfFloating();
            if (auto view = piece->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
            // The tutorial scripts hear of it after this landing has returned.
            Tessil::QueuedAction::Do(board.Liveness().Guard([&board, piece] {
                board.SetLastPlacedPiece(piece);
                ActionFlights::ControllerEvent(board, Functions::GuiTypes::FloatingPlaced);
            }));
        }
        if (generation != CastGeneration()) return;
        --_count;
        if (_count < 1) FinishSkill();
    };
    // Either way the landing comes after 0.75; without an effect or a piece the timer carries it.
    if (effect && piece)
        effects->CurveMoveToPiece(*effect, piece, 1.0f, 0.75f, CurvePower(), land);
    else
        board.Scheduler().After(0.75f, this, land);
}

ASkill_FillEmptyPlace::~ASkill_FillEmptyPlace() = default;

// Fills each main cell that has no piece and no block piece below it. One flight is started per
// cell, and _count is set to their number before the first starts.
SkillStatusCode ASkill_FillEmptyPlace::OnDoSkill(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    std::vector<Int2> empty;
    for (int32_t u = 0; u < main.SizeU(); ++u)
        for (int32_t v = 0; v < main.SizeV(); ++v)
            if (!main.GetPiece(u, v) && !board.LayerDown().GetBlockPiece(u, v)) empty.emplace_back(u, v);
    if (empty.empty()) return SkillStatusCode::NoEmptyPlace;
    _count = static_cast<int32_t>(empty.size());
    for (const Int2 c : empty) CreateRandomFood(board, c.U, c.V);
    return SkillStatusCode::Success;
}

void ASkill_FillEmptyPlace::CreateRandomFood(IBoardParts& board, int32_t u, int32_t v) {
    TazenPiece* piece = board.CreateRandomPiece(true, SpawnLibraryType::Default, Tessil::String());
    const uint64_t generation = CastGeneration();
    auto view = piece ? piece->PieceView() : nullptr;
    if (!view) {
        // Nothing to fly: the cell stays empty, and the flight still counts.
        board.Scheduler().After(0.75f, this, [this, generation, alive = Alive(_alive)] {
            if (!alive.expired()) Land(generation);
        });
        return;
    }
    // The piece is put at the focus origin before the move starts, so that the flight begins
    // there. It joins the main layer only on landing, so the cell reads as empty until then.
    view->DetachFromParent();
    view->SetPosition(board.BoardView().GetOriginPosition(FocusPosition(), Side, false), false);
    view->SetRenderOrderFlying();
    piece->MoveTo(board.Units().PiecePosition(u, v), Ease::Linear, Ease::Linear, 0.75f, 0.0f,
                 [this, &board, piece, u, v, generation, alive = Alive(_alive)] {
                     if (alive.expired()) return;
                     BoardLayer& main = board.LayerMain();
                     // A cell filled meanwhile keeps its piece.
                     if (!main.GetPiece(u, v)) {
                         main.SetPiece(u, v, piece, false);
                         if (auto v2 = piece->PieceView()) {
                             v2->SetRenderOrder(0);
                             v2->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
                         }
                     } else {
                         piece->Destroy(board);
                     }
                     ActionFlights::PlaySound(board, "Game_PieceReplace");
                     // Reached whether the piece was placed or destroyed; otherwise a cell filled
                     // meanwhile would leave the cast waiting.
                     Land(generation);
                 });
}

// Counts one flight as done and ends the cast with the last: four empty cells need four landings,
// with or without a piece. A landing from an earlier cast changes nothing.
void ASkill_FillEmptyPlace::Land(uint64_t generation) {
    if (generation != CastGeneration()) return;
    --_count;
    if (_count < 1) FinishSkill();
}

}  // namespace Varnik::Game
