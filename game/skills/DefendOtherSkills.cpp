// The defence skills that work against the attacker's dishes, food and stick,
// or for the defender's own energy, health and buffs: they set off the
// defender's obstacle dishes, take dishes away, weaken or sink them, shrink,
// take or absorb food, push food onto the attacker's stick, reshuffle, heal,
// and turn the pet into a buff or a weapon.
//
// Every draw of these skills comes from the skill's own generator, which the
// base reseeds before the check, the aiming and the cast; only the board's
// helpers (random food, the layer's shuffle) draw from the board's. Landings
// act on the cells and pieces the cast remembered when it started them.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
#include "game/pieces/DefenderStick.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/SkillHits.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

namespace {

using Alive = std::weak_ptr<const bool>;

// The board stands still this long after a cast before the skill ends.
constexpr float kFinishDelay = 0.7f;
// A taken piece's flight to the skill's focus.
constexpr float kTakeDuration = 1.0f;
// The timer placer that keeps the board's placer list busy after some casts.
constexpr float kPlacerHold = 0.8f;

// Compound dishes are not excluded here: the pickup for energy filters with this test and still
// has to handle a dish among its finds.
bool IsPlainFood(const TazenPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }
bool IsLineDish(const TazenPiece& p) {
    return p.CompondDishType() == DishTypes::Horizontal || p.CompondDishType() == DishTypes::Vertical;
}
bool IsCrossDish(const TazenPiece& p) { return p.CompondDishType() == DishTypes::Cross; }

// The result holds plain pointers in the order the board search gives them. Callers that want a
// random choice shuffle it themselves with the skill's generator.
std::vector<TazenPiece*> CompoundDishes(IBoardParts& board, AreaModes area = AreaModes::All) {
    return board.FindMainPieces([](TazenPiece& p) { return p.IsCompondDish(); }, area);
}

// A piece without a view is left alone, so callers may lift first and only afterwards decide how
// the landing is to be timed.
void LiftForFlight(TazenPiece& piece) {
    if (auto view = piece.PieceView()) {
        view->DetachFromParent();
        view->SetRenderOrderFlying();
    }
}

// A piece already picked up flies, halved, to the skill's focus and is gone
// on arrival; one without a view goes after the flight's time all the same.
void TakeToFocus(TazenSkill& skill, IBoardParts& board, TazenPiece* piece) {
    LiftForFlight(*piece);
    // The callback outlives this call and holds the board by reference, hence the wrapping in the
    // board's liveness guard. It captures the piece but not the skill.
    Callback gone = board.Liveness().Guard([&board, piece] { piece->Destroy(board); });
    auto view = piece->PieceView();
    if (!view) {
        // No view means no movement that could report an arrival, so the scheduler runs the same
        // callback after the same 1.0 seconds. The return keeps the view calls below from meeting
        // a null view.
        board.Scheduler().After(kTakeDuration, &skill, std::move(gone), CompletionRule::Updater);
        return;
    }
    view->ScaleTo(0.5f);
    piece->MoveTo(board.BoardView().GetOriginPosition(TazenSkill::FocusPosition(), skill.Side, false), Ease::Linear,
                  Ease::InOutCubic, kTakeDuration, 0.0f, std::move(gone));
}

// Null is accepted for the piece as well as for its view; in both cases nothing happens.
void Pulse(TazenPiece* piece) {
    if (auto view = piece ? piece->PieceView() : nullptr) {
        view->SetRenderOrder(0);
        view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
    }
}

// The timer carries an empty callback, since only its presence for 0.8 seconds matters. That is
// slightly longer than the 0.7 second finish delay used by the casts that call it.
void HoldPlacers(TazenSkill& skill, IBoardParts& board) {
    PlacerExtensions::CreatePlacerTimer(board, TazenSkill::FocusPosition(), skill.Side, kPlacerHold, {});
}

// The remove family: the matching dishes in board order, no draw.
SkillStatusCode RemoveDishes(TazenSkill& skill, IBoardParts& board, bool all, bool (*matches)(const TazenPiece&)) {
    // When all dishes are to go, the value is never read, so a zero value is refused only for the
    // limited form.
    if (!all && skill.SkillValue < 1) return SkillStatusCode::ValueNotValid;
    const auto pieces = board.FindMainPieces([matches](TazenPiece& p) { return matches(p); }, AreaModes::All);
    int32_t n = static_cast<int32_t>(pieces.size());
    // The result bounds the index into the list below, so it must not exceed the count passed in.
    if (!all) n = skill.GetPieceCountMax(n);
    if (n < 1) return SkillStatusCode::NoDish;
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* piece = pieces[static_cast<std::size_t>(i)];
        // The pickup has to come first, because the flight helper expects a piece already taken up
        // and only handles its view and its end. The list was gathered before the loop, so these
        // pickups do not disturb the iteration.
        piece->Pickup(board);
        TakeToFocus(skill, board, piece);
    }
    // The finish delay of 0.7 seconds is shorter than the 1.0 second flights, so pieces can still
    // be in the air when the skill ends.
    skill.DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

// The shared remove routine takes a plain function pointer, so the member test needs this free
// function around it.
bool AnyCompoundDish(const TazenPiece& p) { return p.IsCompondDish(); }

}  // namespace

// ---------------------------------------------------------------- dishes and obstacles

SkillStatusCode DSkill_Blast::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    auto obstacles = board.FindMainPieces([](TazenPiece& p) { return p.IsObstacle() && p.IsEnergyPiece(); },
                                          AreaModes::All);
    auto bombs = board.FindMainPieces([](TazenPiece& p) { return p.BombType() == BombTypes::GarbageBomb; },
                                      AreaModes::All);
    // The two lists are shuffled apart and joined afterwards, so energy obstacles keep precedence
    // over garbage bombs when the count is limited. With three obstacles, two bombs and a count of
    // four, all three obstacles and one randomly chosen bomb are hit.
    Tessil::Helpers::RandomHelper::Shuffle(obstacles, Random);
    Tessil::Helpers::RandomHelper::Shuffle(bombs, Random);
    // A garbage-bomb obstacle dish stands in both lists and is blasted twice.
    obstacles.insert(obstacles.end(), bombs.begin(), bombs.end());
    _count = GetPieceCountMax(static_cast<int32_t>(obstacles.size()));
    if (_count < 1) return SkillStatusCode::NoDish;
    for (int32_t i = 0; i < _count; ++i) {
        TazenPiece* piece = obstacles[static_cast<std::size_t>(i)];
        // The cell is copied at cast time and the hit is given no piece, so the landing pops
        // whatever stands on that cell by then. A piece listed twice therefore has its cell popped
        // twice.
        const Int2 cell{piece->U(), piece->V()};
        FlySkillHit(*this, board, nullptr, cell, [&board, cell] {
            board.PopPosition(cell.U, cell.V, PopIntent::Normal, PopSiblingMode::ByPiece);
        });
    }
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_BlastAllOneLengthBubble::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    return CompoundDishes(board, AreaMode()).empty() ? SkillStatusCode::NoDish : SkillStatusCode::Success;
}

SkillStatusCode DSkill_BlastAllOneLengthBubble::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    auto dishes = CompoundDishes(board);
    // Since every dish is hit, the draw decides only the order in which the hits are started.
    Tessil::Helpers::RandomHelper::Shuffle(dishes, Random);
    if (dishes.empty()) return SkillStatusCode::NoDish;
    // Every dish goes, whatever the value.
    for (TazenPiece* piece : dishes) {
        const Int2 cell{piece->U(), piece->V()};
        FlySkillHit(*this, board, piece, cell, [&board, piece, cell] {
            // The dish's blast is queued at the cell remembered from the cast, while its type and
            // dish kind are read from the piece on landing.
            board.QueueDish(piece->TypeId(), cell.U, cell.V, piece->CompondDishType(),
                            BlastOptions::Skill_OneAndBubble, 1);
        });
    }
    DelayFinishSkill(board, kFinishDelay);
    HoldPlacers(*this, board);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_DishToBottom::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    auto dishes = CompoundDishes(board);
    // This caps how many dishes are tried, not how many sink. With a value of 2 and three dishes,
    // a first dish without food below it is skipped and the third is not tried in its place.
    const std::size_t n = std::min(dishes.size(), static_cast<std::size_t>(SkillValue));
    if (n == 0) return SkillStatusCode::NoDish;
    Tessil::Helpers::RandomHelper::Shuffle(dishes, Random);
    BoardLayer& main = board.LayerMain();
    int32_t moved = 0;
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* dish = dishes[i];
        const int32_t u = dish->U(), v = dish->V();
        // The search runs from the last row up towards the dish and stops at the first plain food,
        // so the dish goes as far down as it can. In a column of eight rows with the dish in row
        // 2, garbage in row 7 and food in row 6, k ends at 6: the food moves to row 2 and the dish
        // flies to row 6.
        int32_t k = main.SizeV() - 1;
        TazenPiece* food = nullptr;
        for (; k > v; --k) {
            TazenPiece* p = main.GetPiece(u, k);
            if (p && IsPlainFood(*p)) {
                food = p;
                break;
            }
        }
        if (!food) continue;
        // Both pieces are taken up before either is set down, so neither cell still holds its old
        // piece during the exchange.
        dish->Pickup(board);
        food->Pickup(board);
        // The food takes the dish's old cell at once, but the dish is entered in the layer only
        // when it lands. A later dish of the same column searches the column as this exchange left
        // it.
        main.SetPiece(u, v, food, true, Ease::OutQuad, 0.6f, 0.0f, false);
        LiftForFlight(*dish);
        Callback land = board.Liveness().Guard([&board, dish, u, k] {
            BoardLayer& layer = board.LayerMain();
            // The target cell is open during the flight, so another piece may have settled there.
            // It is destroyed first to make room; the comparison keeps the dish from destroying
            // itself.
            if (TazenPiece* there = layer.GetPiece(u, k); there && there != dish) layer.DestroyPiece(u, k);
            layer.SetPiece(u, k, dish, false, Ease::OutBack);
            Pulse(dish);
        });
        // Only one branch runs, so the landing callback is moved once. Without a view the
        // scheduler stands in for the flight, and the dish still reaches the layer after the same
        // time.
        if (dish->PieceView())
            dish->MoveTo(main.GetPiecePosition(u, k), Ease::Linear, Ease::InOutCubic, SkillHitFlight, 0.0f,
                         std::move(land));
        else
            board.Scheduler().After(SkillHitFlight, this, std::move(land), CompletionRule::Updater);
        ++moved;
    }
    // Dishes existed, but none had plain food below it. Nothing was picked up, so the cast is
    // refused before any placer or finish timer is started.
    if (moved == 0) return SkillStatusCode::NoDish;
    HoldPlacers(*this, board);
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_DownGradeDish::OnDoSkill(IBoardParts& board) {
    // No value check: every cross dish is weakened.
    const auto crosses = board.FindMainPieces([](TazenPiece& p) { return IsCrossDish(p); }, AreaModes::All);
    if (crosses.empty()) return SkillStatusCode::NoDish;
    // Each cross dish gets a placer of its own, aimed at the cell where the dish stands now.
    for (TazenPiece* p : crosses)
        PlacerExtensions::CreatePlacerDishDownGrade(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, p->U(),
                                                    p->V());
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_RemoveDish::OnDoSkill(IBoardParts& board) {
    return RemoveDishes(*this, board, _all, AnyCompoundDish);
}

SkillStatusCode DSkill_RemoveLineDish::OnDoSkill(IBoardParts& board) {
    return RemoveDishes(*this, board, _all, IsLineDish);
}

SkillStatusCode DSkill_RemoveCrossDish::OnDoSkill(IBoardParts& board) {
    return RemoveDishes(*this, board, _all, IsCrossDish);
}

// ---------------------------------------------------------------- food, stick, energy and buffs

DSkill_AbsorbAllFoodToEnergy::~DSkill_AbsorbAllFoodToEnergy() = default;

SkillStatusCode DSkill_AbsorbAllFoodToEnergy::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    // The check applies the same food filter and area as the cast, and makes no draw, since only
    // the existence of food matters.
    return board.FindMainPieces(IsPlainFood, AreaModes::All).empty() ? SkillStatusCode::NoFood
                                                                       : SkillStatusCode::Success;
}

SkillStatusCode DSkill_AbsorbAllFoodToEnergy::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    Vector3 gather =
        board.BoardView().GetOriginPosition(OriginPositionTypes::BoardCenter, PlayerSides::DefenderSide, true);
    gather.x -= 0.5f;
    gather.y += 0.5f;
    auto pieces = board.FindMainPieces(IsPlainFood, AreaModes::All);
    int32_t m = static_cast<int32_t>(pieces.size());
    // The shuffle is needed only here, where some food stays behind. The cast to an integer rounds
    // down: seven pieces give 3.5 and so 3 are taken, and a single piece gives 0.
    if (_half) {
        Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
        m = static_cast<int32_t>(static_cast<float>(m) * 0.5f);
    }
    std::vector<TazenPiece*> views;
    for (int32_t i = 0; i < m; ++i) {
        TazenPiece* piece = pieces[static_cast<std::size_t>(i)];
        // Every chosen piece leaves the board, but only those with a view fly to the gathering
        // point and are remembered for the pop at the end.
        piece->Pickup(board);
        if (auto view = piece->PieceView()) {
            view->SetRenderOrderHighLight();
            view->MoveTo(gather, Ease::InOutQuad, Ease::InOutQuad, 0.5f, 0.0f);
            views.push_back(piece);
        }
    }
    // The balls are limited by the skill value and by the food really taken: a value of 5 with
    // three pieces gives three balls. Zero pieces give zero balls, and the timer below still
    // finishes the skill.
    const int32_t balls = std::min(SkillValue, m);
    // The timer lasts as long as the 0.5 second gathering flight, so the pop follows the arrival.
    // The finish is requested only inside its callback, which puts the end of the skill about 1.2
    // seconds after the cast.
    PopperExtension::CreatePopperTimer(board, PositionType, Side, 0.5f,
                                       [this, &board, views, balls, alive = Alive(_alive)] {
                                           // The callback uses the skill itself, for the finish at
                                           // its end, so it must first learn from the weak pointer
                                           // whether the skill still exists.
                                           if (alive.expired()) return;
                                           for (TazenPiece* piece : views)
                                               if (piece->PieceView()) piece->ScaleInPopAndEnd(board.BoardView(), 0.0f);
                                           if (TazenPetList* pets = board.DefenderPetList(); pets && balls > 0)
                                               pets->AniFillEnergyBall(OriginPositionTypes::BoardCenter, balls, 0.6f);
                                           DelayFinishSkill(board, kFinishDelay);
                                       });
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_AddHp::OnCheckSkill(IBoardParts&) {
    return SkillValue < 1 || SkillPower < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

SkillStatusCode DSkill_AddHp::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
    // Value and power are handed on separately along with the limit; the healing itself is left to
    // the popper.
    PopperExtension::CreateBuffHeal(board, PlayerSides::DefenderSide, SkillValue, SkillPower, _maxLimit, 0.0f);
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_CreateBuff::OnDoSkill(IBoardParts& board) {
    // Without a buff list no buff is made, yet the skill still finishes and reports success.
    if (TazenBuffList* buffs = board.DefenderBuffList()) buffs->CreateBuff(PetItem, FocusPosition());
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_CreateWeapon::OnDoSkill(IBoardParts& board) {
    // The pet must offer a stick object, because the cast turns it into the defender's stick.
    // Refusing here leaves buffs and stick untouched.
    if (!Info || !Info->GetPetAsStickObject()) return SkillStatusCode::ValueNotValid;
    if (TazenBuffList* buffs = board.DefenderBuffList()) {
        // The removal comes before the creation, so that it cannot catch the buff this cast is
        // about to add.
        buffs->RemoveWeaponBuff(Info);
        buffs->CreateBuff(PetItem, FocusPosition());
    }
    board.StickDefend().SetupStick(PetItem);
    // The abilities are calculated after both the buff list and the stick have changed, so that
    // the calculation sees the new weapon; the display is refreshed last.
    board.CalculateAbility();
    DelayFinishSkill(board, kFinishDelay);
    board.UpdateBasicUI();
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_ForcePushFoodToStick::OnDoSkill(IBoardParts& board) {
    TazenStick* stick = board.StickMain();
    // A stick with a single free place is refused outright, since one insertion would already fill
    // it.
    if (SkillValue == 0 || !stick || stick->RestSpace() < 2) return SkillStatusCode::ValueNotValid;
    ActionFlights::PlaySound(board, "Game_Pierce");
    // The attacker keeps at least one free place.
    for (int32_t i = 0; i < SkillValue; ++i) {
        if (TazenPiece* piece = board.CreateRandomPiece(true, SpawnLibraryType::Default, Tessil::String()))
            stick->InternalInsert(piece, false);
        // Tested after each insertion, this ends the loop early. With four free places and a value
        // of 5, three pieces go in and the loop stops at one free place. A piece that could not be
        // created still uses up one round.
        if (stick->RestSpace() < 2) break;
    }
    board.UpdateBasicUI();
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_MakeFoodSmall::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    auto shrinkable = [](TazenPiece& p) { return IsPlainFood(p) && !p.IsSmall(); };
    // The finder receives two filters, the attack area first and the defend area second, and both
    // admit only plain food that is not small yet.
    auto pieces = PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaModes::All,
        [&board, shrinkable](TazenPiece& p) { return shrinkable(p) && board.GetIsInAttackArea(p.U(), p.V()); },
        [&board, shrinkable](TazenPiece& p) { return shrinkable(p) && board.GetIsInDefendArea(p.U(), p.V()); });
    Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
    const std::size_t n = std::min(pieces.size(), static_cast<std::size_t>(SkillValue));
    if (n == 0) return SkillStatusCode::NoFood;
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* piece = pieces[i];
        // The effect goes on arrival whether or not the piece is still there,
        // so a target that left the board leaves no object behind.
        FlySkillHit(*this, board, piece, Int2{piece->U(), piece->V()}, [&board, piece] {
            // The piece was chosen at cast time and may have left the board during the flight;
            // then neither the shrinking nor the sound nor the event takes place.
            if (!piece->IsInBoard()) return;
            piece->SetSmall(true);
            ActionFlights::PlaySound(board, "Game_Garbage");
            // The tutorial scripts hear of it after this landing has returned.
            Tessil::QueuedAction::Do(board.Liveness().Guard([&board, piece] {
                // The piece is recorded before the event is sent, so that a listener asking for
                // the last placed piece finds this one.
                board.SetLastPlacedPiece(piece);
                ActionFlights::ControllerEvent(board, Functions::GuiTypes::SmallPlaced);
            }));
        });
    }
    DelayFinishSkill(board, kFinishDelay);
    HoldPlacers(*this, board);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_PickupFood::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    // Energy pieces count here too, unlike in the plain food test, while a piece that is being
    // operated is left out.
    auto pieces = board.FindMainPieces([](TazenPiece& p) { return p.IsFood() && !p.IsOperating; }, AreaModes::All);
    Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
    const std::size_t n = std::min(pieces.size(), static_cast<std::size_t>(SkillValue));
    // With no matching food the loop does nothing, and the cast still finishes with success.
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* piece = pieces[i];
        piece->Pickup(board);
        TakeToFocus(*this, board, piece);
    }
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

std::vector<TazenPiece*> DSkill_PickupFoodForEnergy::FindPieces(IBoardParts& board) {
    // Check, aiming and cast all come through here. As the generator is reseeded before each of
    // them, an unchanged board gives the same draw, so the aiming marks the pieces the cast will
    // take.
    TazenPetList* pets = board.DefenderPetList();
    if (!pets || pets->IsAllEnergyFullyMax()) return {};
    auto liked = [this, pets](TazenPiece& p) { return IsPlainFood(p) && pets->ContainsFavorateFood(p.Info().get(), this); };
    // Liked food on unlocked cells forms the first group and liked food on locked cells the
    // second, so the two filters never match the same piece.
    return PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaModes::All,
        [liked, &board](TazenPiece& p) { return liked(p) && !board.GetIsLocked(p.U(), p.V()); },
        [liked, &board](TazenPiece& p) { return liked(p) && board.GetIsLocked(p.U(), p.V()); });
}

SkillStatusCode DSkill_PickupFoodForEnergy::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    TazenPetList* pets = board.DefenderPetList();
    // The search returns an empty list for full energy as well as for missing food, so this case
    // is tested separately to report the right status.
    if (!pets || pets->IsAllEnergyFullyMax()) return SkillStatusCode::AllPetEnergyMax;
    return FindPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void DSkill_PickupFoodForEnergy::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1) return;
    for (TazenPiece* p : FindPieces(board)) board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
}

SkillStatusCode DSkill_PickupFoodForEnergy::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    TazenPetList* pets = board.DefenderPetList();
    // Both refusals end the cast at once: nothing is in the air.
    if (!pets || pets->IsAllEnergyFullyMax()) {
        FinishSkill();
        return SkillStatusCode::AllPetEnergyMax;
    }
    const auto found = FindPieces(board);
    // The finder already receives the value; this cap makes sure that no more pieces than that are
    // taken.
    const std::size_t n = std::min(found.size(), static_cast<std::size_t>(SkillValue));
    if (n == 0) {
        FinishSkill();
        return SkillStatusCode::NoFood;
    }
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* piece = found[i];
        if (piece->IsCompondDish()) {
            // Cell and dish kind are read before the pickup, because the blast must be queued for
            // the place the dish stood on, and a piece taken up need no longer know it.
            const int32_t u = piece->U(), v = piece->V();
            const DishTypes dish = piece->CompondDishType();
            piece->Pickup(board);
            board.QueueDish(piece->TypeId(), u, v, dish, BlastOptions::None, 1);
        } else {
            piece->Pickup(board);
        }
        // The energy animation reads the piece, so it has to be started before the piece is
        // destroyed.
        pets->AniFillEnergyByFood(*piece, 1, true, this, 0.6f);
        if (piece->PieceView()) piece->Destroy();
    }
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_Shuffle::OnDoSkill(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    // Compound dishes, floating pieces and bombs are exchanged for random pieces, but garbage and
    // bosses stay even when they match one of these.
    const auto specials = PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaModes::All, [](TazenPiece& p) {
        return (p.IsCompondDish() || p.IsFloating() || p.BombType() == BombTypes::Bomb) && !p.IsGarbage() && !p.IsBoss();
    });
    for (TazenPiece* p : specials) {
        // The cell is noted before the pickup, since the replacement is created on exactly that
        // cell.
        const int32_t u = p->U(), v = p->V();
        p->Pickup(board);
        if (p->PieceView()) p->GravityPopAndEnd(board.BoardView());
        main.CreateRandomPiece(u, v, false, true, SpawnLibraryType::Default, Tessil::String());
    }
    BoardLayer& down = board.LayerDown();
    // A cell counts as a hole only when both layers are empty there, so a cell covered by a piece
    // of the lower layer is not filled. The list is complete before the first hole is filled.
    const auto holes = board.FindPositions(
        [&main, &down](Int2 c) { return !main.GetPiece(c.U, c.V) && !down.GetPiece(c.U, c.V); }, AreaModes::All);
    for (const Int2 c : holes) {
        TazenPiece* piece = board.CreateRandomPiece(true, SpawnLibraryType::Default, Tessil::String());
        // If no piece could be created, the hole simply stays open and the next one is tried.
        if (!piece) continue;
        main.SetPiece(c.U, c.V, piece, false, Ease::OutBack);
        Pulse(piece);
    }
    // This comes last so that replacements and newly filled cells are mixed in with the rest.
    main.Shuffle(Ease::InOutQuad, 0.8f, 0.0f, false);
    // The shuffle moves pieces for 0.8 seconds, so the usual delay of 0.7 would end the skill
    // while they are still moving.
    DelayFinishSkill(board, 0.85f);
    return SkillStatusCode::Success;
}

}  // namespace Varnik::Game
