// What acts by itself at the step boundaries, and the small board operations
// those passives share: filling empty cells with food, the food kinds on the
// board, and the crystal locks that open when their last crystal goes.
#include <algorithm>
#include <optional>
#include <vector>

#include "config/GameConfigInfo.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/BoardLayer.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/EffectActorInfo.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

namespace {

using Infos::GameConfigInfo;
using Tessil::Helpers::RandomHelper;

// The effect key a passive's popper shows, none without the configuration.
Tessil::String EffectKey(Tessil::String Model::ClientEffectConfig::*field) {
    // The field is named by a member pointer, so one helper serves each key the passives need. The
    // string is returned by value, so it stays valid after the local `config` handle is gone.
    auto config = Model::ClientEffectConfig::Default();
    return config ? (*config).*field : Tessil::String();
}

// Draws one of the favourite foods of the side's in-board pets and sends that
// many food placers of it; no pets or no favourite food draws nothing.
void FillEnergyFood(TazenBoard& board, PlayerSides side, int32_t count, OriginPositionTypes origin) {
    TazenPetList* pets = board.GetPetList(side);
    // Leaving here, or below when no favourite food is found, comes before the Range call, so a
    // passive with nothing to do takes no pick from the board's generator.
    if (!pets || count < 1) return;
    const std::vector<Tessil::String> foods = pets->FindFavorateFoods();
    if (foods.empty()) return;
    Tessil::String food;
    {
        // Ledger may be null, hence the optional scope. The inner braces end it right after the
        // food is picked, so what CreateFoodPlacers draws from the same generator does not fall
        // under this name.
        std::optional<DrawLedger::Scope> scope;
        if (board.Ledger) scope.emplace(*board.Ledger, "TazenBoard.FillEnergyFood");
        const int32_t i = board.Random().Range(0, static_cast<int32_t>(foods.size()));
        // The clamp keeps the index inside the list whatever Range returns at its upper edge: with
        // 3 foods, 3 would become 2. The upper bound is never below 0 because an empty list has
        // already returned.
        food = foods[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int32_t>(foods.size()) - 1))];
    }
    PlacerExtensions::CreateFoodPlacers(board, food, count, board.Random(), origin, side, 0.8f);
}

// Pops up to `count` obstacles, bosses first, then obstacles, poppable locks,
// landscape and food.
void PopObstacles(TazenBoard& board, int32_t count, OriginPositionTypes origin) {
    std::vector<Int2> positions;
    {
        // Only the choice of cells is recorded under this name; the scope closes before the popper
        // is created.
        std::optional<DrawLedger::Scope> scope;
        if (board.Ledger) scope.emplace(*board.Ledger, "TazenBoard.PopObstacleEachStep");
        // The order of the predicates is the order of priority, so moving one changes which cells
        // are taken when there are more candidates than `count`.
        positions = PieceFinderExtensions::FindPositions(
            board, count, board.Random(), AreaModes::All, [&board](Int2 p) { return board.GetIsBoss(p.U, p.V); },
            [&board](Int2 p) { return board.GetIsObstacle(p.U, p.V); },
            [&board](Int2 p) { return board.GetIsLockedPoppable(p.U, p.V); },
            [&board](Int2 p) { return board.GetIsLandscape(p.U, p.V); },
            [&board](Int2 p) { return board.LayerMain().GetIsFood(p.U, p.V, false); });
    }
    // The side is fixed to MySide, so this helper fits the player's passives only. The positions
    // are handed over even when the search found none.
    PopperExtension::CreatePopper(board, origin, PlayerSides::MySide, AreaModes::All, positions, count, 1,
                                  PopSiblingMode::None, {}, EffectKey(&Model::ClientEffectConfig::PopObstacleEachStep));
}

// Takes up to `count` of the pieces (shuffled with the board's generator) off
// the board: each flies to the defender pet that holds `ability`, or falls off
// the board when no pet holds it.
void PickUpPieces(TazenBoard& board, std::vector<TazenPiece*> pieces, int32_t count, DefendAbilities ability,
                  const char* scopeName) {
    // With no candidates nothing is shuffled and no origin is looked up, so the generator stays
    // where it was. The vector is a by-value copy, so the shuffle below does not reorder a list
    // the caller keeps.
    if (pieces.empty()) return;
    {
        std::optional<DrawLedger::Scope> scope;
        if (board.Ledger) scope.emplace(*board.Ledger, scopeName);
        // Shuffling the whole list and taking its front gives a random choice without repeats:
        // from 5 candidates and a count of 2, the first two after the shuffle go.
        RandomHelper::Shuffle(pieces, board.Random());
    }
    // A negative count is raised to 0 before the cast. Cast directly, -1 would become a huge
    // unsigned number and the min would take every candidate.
    const std::size_t n = std::min(pieces.size(), static_cast<std::size_t>(std::max(count, 0)));
    board.FindOriginPosition(ability);
    TazenPetList* pets = board.DefenderPetList();
    // A missing pet list is treated like a list in which no pet holds the ability: both give None
    // and lead to the falling branch below.
    const OriginPositionTypes petAt = pets ? pets->FindPosition(ability) : OriginPositionTypes::None;
    IEffectActors* effects = board.Services().Effects;
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* piece = pieces[i];
        auto view = piece->PieceView();
        // The position is read before the pickup and before the view is scaled away, because the
        // flying shape has to start where the piece stood.
        const Vector3 at = view ? view->GetPosition(false) : Vector3{};
        piece->Pickup(board);
        // The piece is marked at once, although in the flying case the object itself is destroyed
        // only when the landing callback runs.
        piece->Popped = true;
        if (view) view->SetRenderOrderFlying();
        // Without a destination there is no flight and no landing callback. A piece with a view
        // leaves through the gravity animation, and one without a view has nothing to animate and
        // is destroyed directly.
        if (petAt == OriginPositionTypes::None) {
            if (view) piece->GravityPopAndEnd(board.BoardView());
            else piece->Destroy(board);
            continue;
        }
        // The flight is the piece's shape; the piece itself goes when it lands.
        EffectHandle shape = effects ? effects->CreatePieceShape(piece->TypeId(), 0) : nullptr;
        // The callback runs later and holds the board by reference and the piece by raw pointer,
        // so it is wrapped by the board's Liveness guard. The shape is held weakly, so the
        // callback does not keep the effect alive by itself.
        auto land = board.Liveness().Guard([&board, piece, fx = std::weak_ptr<IEffectObject>(shape)] {
            // The effect may already be gone at landing; the lock then yields null and the piece
            // is still destroyed on the next line.
            if (EffectHandle f = fx.lock()) f->DestroyAfter(0.0f);
            piece->Destroy(board);
        });
        if (shape && effects) {
            shape->SetLocalPosition(at);
            // The piece's own view is shrunk away so that it is not seen next to the shape that
            // flies in its place.
            if (view) view->ScaleToZero(0.0f);
            effects->CurveMoveToOriginPosition(*shape, petAt, PlayerSides::DefenderSide, 0.5f, 1.0f, 3.0f,
                                               std::move(land));
        } else {
            // With no shape there is no flight to report a landing, so the scheduler runs the same
            // callback after a delay. Either way the piece reaches its Destroy call through
            // `land`.
            board.Scheduler().After(1.0f, piece, std::move(land));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- step passives

void TazenBoard::HandleMyPassive_NewStep(bool) {
    const auto& a = CurrentMatch::Ability();
    auto mode = CurrentMatch::Mode();
    auto config = GameConfigInfo::Default();
    // Only the ability and the layers are required. `mode` and `config` may be null, and then just
    // the passives that read them are skipped.
    if (!a || !HasLayers()) return;
    TazenPetList* pets = MyPetList();
    // The tutorial switch holds back this passive alone; the energy for the higher one below does
    // not test it.
    if (a->Attack_AddEnergy > 0 && !_tutorialDisableEnergyBall && pets)
        pets->AniFillEnergyBall(FindOriginPosition(AttackAbilities::AddEnergy), a->Attack_AddEnergy, 0.6f);
    if (a->Attack_AddEnergyForHigherOne > 0) {
        // The origin is looked up even when there is no pet list; only the animation depends on
        // the pets.
        const OriginPositionTypes origin = FindOriginPosition(AttackAbilities::AddEnergyForHigherOne);
        if (pets)
            pets->AniFillEnergyForHigherOne(_view.GetOriginPosition(origin, PlayerSides::MySide, true),
                                            a->Attack_AddEnergyForHigherOne, 0.6f);
    }
    if (a->Attack_StickClearEachStep) {
        FindOriginPosition(AttackAbilities::StickClearEachStep);
        if (TazenStick* stick = StickMain()) stick->ClearStick();
    }
    if (a->Attack_FillEmptyPlace) {
        FindOriginPosition(AttackAbilities::FillEmptyPlace);
        BoardLayer& main = LayerMain();
        std::vector<Int2> empty;
        // A cell counts as empty when the main layer has no piece and the lower layer has no block
        // piece there. The cells are gathered first, so the set to fill is settled before the
        // first new piece changes the board.
        for (Int2 c : main.FindPositions([&](Int2 p) { return !main.GetPiece(p.U, p.V) && !LayerDown().GetBlockPiece(p.U, p.V); }))
            empty.push_back(c);
        // This scope has no block of its own and lasts to the end of the passive, so the random
        // choice of each created piece is recorded under the one name.
        std::optional<DrawLedger::Scope> scope;
        if (Ledger) scope.emplace(*Ledger, "TazenBoard.FillEmptyPlace");
        for (Int2 c : empty) {
            TazenPiece* piece = main.CreateRandomPiece(c.U, c.V, false, true, SpawnLibraryType::Default, Tessil::String());
            if (auto view = piece ? piece->PieceView() : nullptr) view->ScaleEnterEffect(0.3f, 0.0f);
        }
    }
    if (a->Attack_CreateDishEachStep > 0) {
        const OriginPositionTypes origin = FindOriginPosition(AttackAbilities::CreateDishEachStep);
        for (int32_t i = 0; i < a->Attack_CreateDishEachStep; ++i) {
            auto placer = PlacerExtensions::CreatePlacerDish(*this, origin, PlayerSides::MySide, AreaModes::All,
                                                             DishTypes::Line, Tessil::String(), Tessil::String(), 0.0f);
            // The placer may be null or may already be running when it comes back, so it is
            // started here only if neither is the case.
            if (placer && !placer->IsStarted()) placer->Start();
        }
    }
    if (a->Attack_FillEnergyFoodEachStep > 0)
        FillEnergyFood(*this, PlayerSides::MySide, a->Attack_FillEnergyFoodEachStep,
                       FindOriginPosition(AttackAbilities::FillEnergyFoodEachStep));
    // This is a second, independent source for the same effect, so both can act in one step, each
    // with its own food pick. The configured amount needs no test here because FillEnergyFood
    // returns for counts below 1.
    if (mode && config && mode->GetCharacterAbility(Model::CharacterAbilities::FillEnergyFoodEachStep))
        FillEnergyFood(*this, PlayerSides::MySide, config->PfsFillEnergyFood, OriginPositionTypes::Step);
    if (a->Attack_PopObstacleEachStep > 0)
        PopObstacles(*this, a->Attack_PopObstacleEachStep, FindOriginPosition(AttackAbilities::PopObstacleEachStep));
    // Unlike FillEnergyFood, PopObstacles does not reject a count below 1 itself, so the
    // configured amount is tested before the call.
    if (mode && config && config->PfsClearObstacle > 0 &&
        mode->GetCharacterAbility(Model::CharacterAbilities::ClearObstacleEachStep))
        PopObstacles(*this, config->PfsClearObstacle, OriginPositionTypes::Step);
}

namespace {

// The defender's passives at a new step, in their order: energy, the
// pieces its placers put on the board, its dish passives, then the rest.
void DefenderEnergyPassives(TazenBoard& board, const std::shared_ptr<GamePlayAbility>& a, TazenPetList* pets) {
    // `a` is dereferenced without a test in this helper and the three that follow;
    // HandleDefenderPassive_NewStep has already returned if it is null. `pets` may still be null
    // here.
    constexpr PlayerSides side = PlayerSides::DefenderSide;
    if (a->Defend_AddEnergy > 0 && !board.TutorialDisableEnergyBall() && pets)
        pets->AniFillEnergyBall(board.FindOriginPosition(DefendAbilities::AddEnergy), a->Defend_AddEnergy, 0.6f);
    if (a->Defend_AddEnergyForHigherOne > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddEnergyForHigherOne);
        if (pets)
            pets->AniFillEnergyForHigherOne(board.BoardView().GetOriginPosition(origin, side, true),
                                            a->Defend_AddEnergyForHigherOne, 0.6f);
    }
}

// Puts the defender's new pieces on the board. Most passives look up their origin once and then
// create one placer per unit of the ability value, so a value of 3 gives three placers from the
// same origin. `collected` matters only to the first passive.
void DefenderPlacerPassives(TazenBoard& board, const std::shared_ptr<GamePlayAbility>& a, int32_t collected) {
    constexpr PlayerSides side = PlayerSides::DefenderSide;
    constexpr SkillOpenAreaMode one = SkillOpenAreaMode::One;
    constexpr PieceFindOptions up7 = PieceFindOptions::FoodUp7;
    auto repeat = [](int32_t n, const auto& make) {
        for (int32_t i = 0; i < n; ++i) make();
    };
    // Runs only if the round collected no target: with `collected` at 0 and a value of 2, two
    // stone placers are made; with `collected` at 1, none.
    if (collected <= 0 && a->Defend_NoComboPopAddStone >= 1) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::NoComboPopAddStone);
        repeat(a->Defend_NoComboPopAddStone, [&] {
            PlacerExtensions::CreatePlacerStone(board, origin, side, AreaModes::All, one, up7, 1, 0.0f);
        });
    }
    if (a->Defend_AddGarbageEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddGarbageEachStep);
        repeat(a->Defend_AddGarbageEachStep, [&] {
            PlacerExtensions::CreatePlacerGarbage(board, origin, side, AreaModes::All, one, up7, 1, 0.0f);
        });
    }
    if (a->Defend_AddBubbleEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddBubbleEachStep);
        repeat(a->Defend_AddBubbleEachStep, [&] {
            PlacerExtensions::CreatePlacerBubble(board, origin, side, AreaModes::All, SkillOpenAreaMode::None,
                                                 PieceFindOptions::FoodAll, 0.0f);
        });
    }
    // Independent of the stones for a round without targets above, so the two add up: values of 2
    // and 1 give three stone placers when nothing was collected.
    if (a->Defend_AddStoneEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddStoneEachStep);
        repeat(a->Defend_AddStoneEachStep, [&] {
            PlacerExtensions::CreatePlacerStone(board, origin, side, AreaModes::All, one, up7, 1, 0.0f);
        });
    }
    if (a->Defend_AddStoneHotEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddStoneHotEachStep);
        repeat(a->Defend_AddStoneHotEachStep, [&] {
            PlacerExtensions::CreatePlacerStoneHot(board, origin, side, AreaModes::All, one, up7, 1, 0.0f);
        });
    }
    if (a->Defend_AddEggClosedEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddEggClosedEachStep);
        repeat(a->Defend_AddEggClosedEachStep, [&] {
            PlacerExtensions::CreatePlacerEgg(board, origin, side, AreaModes::All, one, up7, false, 0.0f);
        });
    }
    if (a->Defend_AddLockEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::AddLockEachStep);
        repeat(a->Defend_AddLockEachStep, [&] {
            PlacerExtensions::CreatePlacerLock(board, origin, side, AreaModes::All, one, up7, 1, 0.0f);
        });
    }
    // Here the whole amount goes into a single call instead of being repeated, so one placer
    // request covers all the targets to lock.
    if (a->Defend_LockTargetEachStep > 0)
        PlacerExtensions::CreatePlacerLockOnTarget(board, board.FindOriginPosition(DefendAbilities::LockTargetEachStep),
                                                   side, AreaModes::All, one, PieceFindOptions::TargetNotLocked,
                                                   a->Defend_LockTargetEachStep, 0.0f);
}

// Works on dishes: takes some away, blasts some, adds new ones, then changes the food in others.
// `config` may be null, in which case the piece keys read from it become empty strings.
void DefenderDishPassives(TazenBoard& board, const std::shared_ptr<GamePlayAbility>& a, const GameConfigInfo* config,
                          const Tessil::String& garbageKey) {
    constexpr PlayerSides side = PlayerSides::DefenderSide;
    constexpr SkillOpenAreaMode one = SkillOpenAreaMode::One;
    auto repeat = [](int32_t n, const auto& make) {
        for (int32_t i = 0; i < n; ++i) make();
    };
    // Dishes that are being operated on are left out, so a pickup does not take a piece another
    // action is still handling.
    if (a->Defend_PickupDishEachStep > 0)
        PickUpPieces(board,
                     board.FindMainPieces([](TazenPiece& p) { return p.IsCompondDish() && !p.IsOperating; },
                                          AreaModes::All),
                     a->Defend_PickupDishEachStep, DefendAbilities::PickUpDishEachStep,
                     "TazenBoard.PickUpDishEachStep");
    // The defender's blast goes for dishes that count as obstacles. The player's blast in
    // HandleMyPassive_FinishStep uses the opposite test, so the two never select by the same
    // condition.
    if (a->Defend_BlastEachStep > 0)
        PopperExtension::CreatePopper(board, board.FindOriginPosition(DefendAbilities::BlastEachStep), side,
                                      AreaModes::All,
                                      PieceCondition([](TazenPiece& p) { return p.IsCompondDish() && p.IsObstacle(); }),
                                      a->Defend_BlastEachStep, 1, PopSiblingMode::None, {}, Tessil::String());
    if (a->Defend_CreateDishEachStep > 0) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::CreateDishEachStep);
        repeat(a->Defend_CreateDishEachStep, [&] {
            auto placer = PlacerExtensions::CreatePlacerDish(board, origin, side, AreaModes::All, one, DishTypes::Line,
                                                             Tessil::String(), garbageKey, 0.0f);
            if (placer && !placer->IsStarted()) placer->Start();
        });
    }
    // One condition serves all the content changes below: the dish must hold food and must not be
    // in the middle of another operation.
    const PieceCondition foodDish = [](TazenPiece& p) { return p.IsCompondDish() && p.IsFood() && !p.IsOperating; };
    // Each row ties an ability value to the ability whose origin is shown and the piece key the
    // food turns into. The rows run from top to bottom, so their order is part of the behaviour.
    const struct {
        int32_t Count;
        DefendAbilities Ability;
        Tessil::String Into;
    } changes[] = {
        {a->Defend_DishFoodToStoneEachStep, DefendAbilities::DishFoodToStoneEachStep,
         config ? config->GetStoneKey(1) : Tessil::String()},
        {a->Defend_DishFoodToStoneHotEachStep, DefendAbilities::DishFoodToStoneHotEachStep,
         config ? config->StoneHotPiece : Tessil::String()},
        {a->Defend_DishFoodToGarbageEachStep, DefendAbilities::DishFoodToGarbageEachStep, garbageKey},
        {a->Defend_DishFoodToEggClosedEachStep, DefendAbilities::DishFoodToEggClosedEachStep,
         config ? config->EggClosedPiece : Tessil::String()},
        {a->Defend_DishFoodToBubbleEachStep, DefendAbilities::DishFoodToBubbleEachStep,
         config ? config->BubblePiece : Tessil::String()},
    };
    // A row with a count of 0 creates no popper and looks up no origin: counts of 1, 0, 2, 0, 0
    // give two poppers, one for stone and one for garbage.
    for (const auto& change : changes)
        if (change.Count > 0)
            PopperExtension::CreatePopperDishContentChange(board, board.FindOriginPosition(change.Ability), side,
                                                           AreaModes::All, foodDish, change.Count, change.Into,
                                                           Tessil::String("Game_Garbage"));
}

// Runs last of the defender's groups and mixes placing, picking up, filling and upgrading. As with
// the stones, `collected` decides only its first passive.
void DefenderOtherPassives(TazenBoard& board, const std::shared_ptr<GamePlayAbility>& a, int32_t collected) {
    constexpr PlayerSides side = PlayerSides::DefenderSide;
    constexpr SkillOpenAreaMode one = SkillOpenAreaMode::One;
    constexpr PieceFindOptions up7 = PieceFindOptions::FoodUp7;
    auto repeat = [](int32_t n, const auto& make) {
        for (int32_t i = 0; i < n; ++i) make();
    };
    // Comes on top of the locks DefenderPlacerPassives adds each step, so a round without a
    // collected target can bring both.
    if (collected <= 0 && a->Defend_MakeLockIfNoMatch >= 1) {
        const OriginPositionTypes origin = board.FindOriginPosition(DefendAbilities::MakeLockIfNoMatch);
        repeat(a->Defend_MakeLockIfNoMatch, [&] {
            PlacerExtensions::CreatePlacerLock(board, origin, side, AreaModes::All, one, up7, 1, 0.0f);
        });
    }
    // The food kind is drawn from the level being played, so without a level this passive does
    // nothing.
    if (a->Defend_PickupSameFoodEachStep > 0 && board.PlayingLevel()) {
        Tessil::String food;
        {
            // The kind and the pieces are two separate random choices: this scope covers the kind
            // alone, and PickUpPieces opens its own for the shuffle.
            std::optional<DrawLedger::Scope> scope;
            if (board.Ledger) scope.emplace(*board.Ledger, "TazenBoard.PickUpSameFoodKind");
            food = board.PlayingLevel()->GetRandomPieceTypeId(SpawnLibraryType::Default, board.Random(), true,
                                                              Tessil::String(), 10);
        }
        // An empty kind means there is nothing to match, so the board is not searched.
        if (!food.IsNullOrEmpty())
            PickUpPieces(board,
                         board.FindMainPieces(
                             [&food](TazenPiece& p) {
                                 // Energy pieces and pieces in operation are spared even if the
                                 // kind fits: of 6 matching pieces with one of each, 4 remain as
                                 // candidates, and a value of 3 takes three of them.
                                 return p.TypeId() == food && !p.IsEnergyPiece() && !p.IsOperating;
                             },
                             AreaModes::All),
                         a->Defend_PickupSameFoodEachStep, DefendAbilities::PickUpSameFoodEachStep,
                         "TazenBoard.PickUpSameFoodEachStep");
    }
    // Passing the defender's side makes FillEnergyFood choose among the favourite foods of the
    // defender's pets.
    if (a->Defend_FillEnergyFoodEachStep > 0)
        FillEnergyFood(board, side, a->Defend_FillEnergyFoodEachStep,
                       board.FindOriginPosition(DefendAbilities::FillEnergyFoodEachStep));
    if (a->Defend_UpgradeObstacleOrBoss >= 1)
        PopperExtension::CreatePopperUpgradeAnyObstacle(
            board, board.FindOriginPosition(DefendAbilities::UpgrageObstacleOrBoss), side, AreaModes::All,
            a->Defend_UpgradeObstacleOrBoss, EffectKey(&Model::ClientEffectConfig::UpgradeGarbageOrBossEachStep));
}

}  // namespace

// Reads the shared inputs once and then runs the four groups in a fixed order. The order also
// fixes the sequence in which they draw from the board's generator, so swapping two groups can
// change the random results of a step.
void TazenBoard::HandleDefenderPassive_NewStep(bool) {
    const auto& a = CurrentMatch::Ability();
    // The local handle keeps the configuration alive for the whole call, which is what lets
    // DefenderDishPassives receive it as a plain pointer.
    auto config = GameConfigInfo::Default();
    if (!a || !HasLayers()) return;
    // Read before the step start clears the round.
    const int32_t collected = StatsRound().TargetCollected;
    TazenPetList* pets = DefenderPetList();
    const Tessil::String garbageKey = config ? config->PrimaryGarbageKey() : Tessil::String();
    DefenderEnergyPassives(*this, a, pets);
    DefenderPlacerPassives(*this, a, collected);
    DefenderDishPassives(*this, a, config.get(), garbageKey);
    DefenderOtherPassives(*this, a, collected);
}

// The player's passives at the end of a step. No configuration is tested here because EffectKey
// answers with an empty string when there is none.
void TazenBoard::HandleMyPassive_FinishStep() {
    const auto& a = CurrentMatch::Ability();
    if (!a || !HasLayers()) return;
    constexpr PlayerSides side = PlayerSides::MySide;
    using Fx = Model::ClientEffectConfig;
    if (a->Attack_PopFoodEachStep > 0)
        PopperExtension::CreatePopperFood(*this, FindOriginPosition(AttackAbilities::PopFoodEachStep), side,
                                          AreaModes::All, a->Attack_PopFoodEachStep, 1, PopSiblingMode::Sibling, {},
                                          EffectKey(&Fx::PopFoodEachStep));
    // The ability value goes into the second number and the first is fixed at 1, the reverse of
    // the food popper above. The two calls look alike, so take care when copying one to the other.
    if (a->Attack_PopTargetEachStep > 0)
        PopperExtension::CreatePopperTarget(*this, FindOriginPosition(AttackAbilities::PopTargetEachStep), side,
                                            AreaModes::All, 1, a->Attack_PopTargetEachStep, PopSiblingMode::ByPiece,
                                            {.SkipDefend = true, .BossTaunt = true}, EffectKey(&Fx::PopTargetEachStep));
    if (a->Attack_FloatFoodEachStep > 0)
        PopperExtension::CreatePopperFoodFloat(*this, FindOriginPosition(AttackAbilities::FloatFoodEachStep), side,
                                               AreaModes::All, a->Attack_FloatFoodEachStep,
                                               EffectKey(&Fx::FloatFoodEachStep));
    if (a->Attack_BlastEachStep > 0)
        PopperExtension::CreatePopper(
            *this, FindOriginPosition(AttackAbilities::BlastEachStep), side, AreaModes::All,
            PieceCondition([](TazenPiece& p) { return p.IsCompondDish() && !p.IsObstacle(); }), a->Attack_BlastEachStep,
            1, PopSiblingMode::None, {}, EffectKey(&Fx::BlastEachStep));
    // Makes up to the given number of matching swaps by itself: fill the gaps, search for possible
    // moves, shuffle them, and carry out the first ones.
    if (a->Attack_MoveMatchPiece >= 1) {
        // Filling comes before the search so that the new food can take part in the moves that are
        // found.
        FillFoods();
        // Its own list: the idle hint the player sees is not disturbed, and a
        // replay makes the same swaps.
        PieceMoveHintCollection hints;
        hints.Calculate(*this, false, false);
        // The number of swaps is limited by the moves found: 5 moves and a value of 2 give two
        // swaps, 1 move gives one. The value is at least 1 here, so the cast cannot wrap.
        const std::size_t n = std::min(hints.Hints.size(), static_cast<std::size_t>(a->Attack_MoveMatchPiece));
        // Without a possible move there is no shuffle, no swap and no timer, though the food
        // filled in above stays.
        if (n >= 1) {
            FindOriginPosition(AttackAbilities::MoveMatchPiece);
            {
                std::optional<DrawLedger::Scope> scope;
                if (Ledger) scope.emplace(*Ledger, "TazenBoard.MoveMatchPiece");
                RandomHelper::Shuffle(hints.Hints, Random());
            }
            for (std::size_t i = 0; i < n; ++i) {
                const PieceMoveHint& h = hints.Hints[i];
                LayerMain().SwapPiece(h.FromU, h.FromV, h.ToU, h.ToV, Ease::Linear, 0.0f);
                _view.MakeBlastingBG(h.FromU, h.FromV, 1, false);
                _view.MakeBlastingBG(h.ToU, h.ToV, 1, false);
            }
            // One timer is created for all the swaps together, after the last of them, not one for
            // each.
            PopperExtension::CreatePopperTimer(*this, OriginPositionTypes::Stick, side, 0.3f, {});
        }
    }
}

// Uses the same test for an empty cell as the FillEmptyPlace passive, but creates each piece
// through the board and then sets it on the main layer itself. HandleMyPassive_FinishStep relies
// on it before searching for moves.
void TazenBoard::FillFoods() {
    if (!HasLayers()) return;
    BoardLayer& main = LayerMain();
    std::vector<Int2> empty;
    for (Int2 c : main.FindPositions([&](Int2 p) { return !main.GetPiece(p.U, p.V) && !LayerDown().GetBlockPiece(p.U, p.V); }))
        empty.push_back(c);
    for (Int2 c : empty) {
        TazenPiece* piece = CreateRandomPiece(true, SpawnLibraryType::Default, Tessil::String());
        // If no piece could be made, the cell simply stays empty and the next one is tried.
        if (!piece) continue;
        main.SetPiece(c.U, c.V, piece, false);
        if (auto view = piece->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
    }
}

// Lists each food kind on the main layer once, in the order in which it is first met: pieces of
// kinds A, B, A give A, B. The strings are copies, so the list outlives the pieces.
std::vector<Tessil::String> TazenBoard::GetFoodTypesInBoard() const {
    std::vector<Tessil::String> kinds;
    if (!HasLayers()) return kinds;
    for (TazenPiece* p : LayerMain().FindPieces([](TazenPiece& piece) { return piece.IsFood(); }))
        if (std::find(kinds.begin(), kinds.end(), p->TypeId()) == kinds.end()) kinds.push_back(p->TypeId());
    return kinds;
}

// A piece on any of the three layers is enough. Without layers the answer is false rather than an
// error.
bool TazenBoard::ContainsPiece(int32_t u, int32_t v) const {
    if (!HasLayers()) return false;
    return LayerUp().GetPiece(u, v) || LayerMain().GetPiece(u, v) || LayerDown().GetPiece(u, v);
}

// Counts matching pieces on the main layer only. None always gives 0, so a caller that takes 0 to
// mean the last crystal is gone must rule out None first, as HandleCrystalActivated does.
int32_t TazenBoard::CountCrystal(CrystalColor color) const {
    if (color == CrystalColor::None || !HasLayers()) return 0;
    int32_t n = 0;
    for (TazenPiece* p : LayerMain().FindPieces([color](TazenPiece& piece) { return piece.MatchCrystal(color); })) {
        (void)p;
        ++n;
    }
    return n;
}

// Locks are looked for on the upper layer, while CountCrystal looks at the main layer. The color
// must be equal to the lock's own.
void TazenBoard::DestroyCrystalLock(CrystalColor color) {
    if (!HasLayers()) return;
    std::vector<TazenPiece*> locks;
    for (TazenPiece* p : LayerUp().FindPieces(
             [color](TazenPiece& piece) { return piece.Info()->IsLock && piece.Info()->Crystal == color; }))
        locks.push_back(p);
    // Destroying runs over the gathered list, so the search has finished before the layer starts
    // to change.
    for (TazenPiece* lock : locks) DestroyPiece(lock);
}

// Opens the locks of a color once no crystal of it is left: with one remaining the call returns,
// with none the locks are destroyed first and the event is sent afterwards.
void TazenBoard::HandleCrystalActivated(CrystalColor color) {
    if (color == CrystalColor::None || CountCrystal(color) > 0) return;
    DestroyCrystalLock(color);
    // Yellow is the fallback for whatever is neither red nor blue, so a further color would need
    // its own branch here. None cannot reach this point.
    const std::string_view key = color == CrystalColor::Red    ? Functions::GuiTypes::RedCrystalUnlocked
                                 : color == CrystalColor::Blue ? Functions::GuiTypes::BlueCrystalUnlocked
                                                               : Functions::GuiTypes::YellowCrystalUnlocked;
    // The environment is optional; without it the locks still open and only the event is left out.
    if (_services.Environment) _services.Environment->DoControllerEvent(key);
}

}  // namespace Varnik::Game
