// The defence skills that put pieces on the attacker's way: obstacles, bombs,
// frozen food, eggs and the boss through the placer factory, dishes with a
// non-food content, sleeping red robots, and locks. Most only queue placers;
// the board starts and steps them while it is idle or the defender's skill
// runs. The cells a skill chooses itself are drawn from the skill's own
// generator, which the base reseeds before every check, aiming and cast, so
// a replay and the aiming see the cells the cast takes.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/Placers.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/BuffConfig.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/GamePlayAbility.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

namespace {

// The board stands still this long after a placing cast before the skill ends.
constexpr float kFinishDelay = 0.7f;

// Where the defender's pet wants its pieces; a card without a definition has no preference.
PieceFindOptions DefendFindOption(const TazenSkill& skill) {
    return skill.Info ? skill.Info->DefendFindOption : PieceFindOptions::None;
}

// `SkillValue` placers from one factory call each, then the timed finish.
template <class MakeOne>
SkillStatusCode PlaceEach(TazenSkill& skill, IBoardParts& board, MakeOne makeOne) {
    if (skill.SkillValue < 1) return SkillStatusCode::ValueNotValid;
    // The count is read again before each pass.
    for (int32_t i = 0; i < skill.SkillValue; ++i) makeOne();
    skill.DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

}  // namespace

// ---------------------------------------------------------------- the placer family

SkillStatusCode DSkill_CreateGarbage::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerGarbage(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                              SkillPower, 0.0f);
    });
}

// The same placers as the garbage skill: the pet's find option is what sends them to the bottom.
SkillStatusCode DSkill_CreateGarbageBottom::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerGarbage(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                              SkillPower, 0.0f);
    });
}

SkillStatusCode DSkill_CreateStone::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerStone(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                            SkillPower, 0.0f);
    });
}

SkillStatusCode DSkill_CreateStoneHot::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerStoneHot(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                               SkillPower, 0.0f);
    });
}

SkillStatusCode DSkill_CreateStove::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerStove(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                            SkillPower, 0.0f);
    });
}

SkillStatusCode DSkill_CreateIce::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerIce(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                          SkillPower, 0.0f);
    });
}

SkillStatusCode DSkill_FreezeFood::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreateFreezeFood(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                           SkillPower, 0.0f);
    });
}

SkillStatusCode DSkill_CreateTianGou::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    const PieceFindOptions option = DefendFindOption(*this);
    const int32_t count = SkillValue;
    for (int32_t i = 0; i < count; ++i)
        PlacerExtensions::CreatePlacerBossTianGou(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                                  SkillPower, 0.0f);
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_CreateBubble::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerBubble(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option,
                                             0.0f);
    });
}

SkillStatusCode DSkill_CreateEgg::OnDoSkill(IBoardParts& board) {
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceEach(*this, board, [&] {
        PlacerExtensions::CreatePlacerEgg(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, option, _opened,
                                          0.0f);
    });
}

// One placer that turns `SkillValue` pieces into bomb garbage.
SkillStatusCode DSkill_CreateBombGarbage::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    PlacerExtensions::CreatePlacerBombGarbage(board, FocusPosition(), Side, AreaModes::All, SkillAreaMode, SkillValue,
                                              SkillPower, Tessil::String());
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

// ---------------------------------------------------------------- the dish family

Infos::DishTypes DSkill_BaseDishSkill::DishType() const {
    const auto ability = CurrentMatch::Ability();
    if (SkillPower > 1 || (ability && ability->Defend_CreateCrossDish)) return Infos::DishTypes::Cross;
    return Infos::DishTypes::Line;
}

SkillStatusCode DSkill_BaseDishSkill::CreateDishes(IBoardParts& board, const Tessil::String& content,
                                                   bool alwaysCross) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    int32_t count = SkillValue;
    const auto ability = CurrentMatch::Ability();
    if (ability && ability->Defend_CreateAdditionalDish > 0) {
        // Lights up the defender's buffs that grant the extra dishes; the origin itself is not used.
        board.FindOriginPosition(DefendAbilities::CreateDoubleDishAndBomb);
        count += ability->Defend_CreateAdditionalDish;
    }
    for (int32_t i = 0; i < count; ++i) {
        const Infos::DishTypes dishType = alwaysCross ? Infos::DishTypes::Cross : DishType();
        // None while a tutorial forbids dishes: that dish is skipped.
        if (auto placer = PlacerExtensions::CreatePlacerDish(board, FocusPosition(), Side, AreaModes::All,
                                                             SkillAreaMode, dishType, Tessil::String(), content,
                                                             0.0f))
            placer->Start();
    }
    DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

SkillStatusCode DSkill_CreateDishStone::OnDoSkill(IBoardParts& board) {
    return CreateDishes(board, BuffConfig().GetStoneKey(SkillPower), false);
}

SkillStatusCode DSkill_CreateDishGarbage::OnDoSkill(IBoardParts& board) {
    return CreateDishes(board, BuffConfig().PrimaryGarbageKey(), false);
}

SkillStatusCode DSkill_CreateDishBubble::OnDoSkill(IBoardParts& board) {
    return CreateDishes(board, BuffConfig().BubblePiece, false);
}

SkillStatusCode DSkill_CreateDishStoneHotLine::OnDoSkill(IBoardParts& board) {
    return CreateDishes(board, BuffConfig().StoneHotPiece, false);
}

SkillStatusCode DSkill_CreateDishStoneHotCross::OnDoSkill(IBoardParts& board) {
    return CreateDishes(board, BuffConfig().StoneHotPiece, true);
}

// ---------------------------------------------------------------- red robots

std::vector<Int2> DSkill_CreateRobotRed::FindCells(IBoardParts& board) {
    // Only onto a piece an attacker piece may replace: no empty cells, no obstacles.
    auto placeable = [&board](Int2 p) { return board.GetCanPlaceAttackerPiece(p.U, p.V, false, false); };
    return PieceFinderExtensions::FindPositions(
        board, SkillValue, Random, AreaModes::All,
        [&board, placeable](Int2 p) { return board.GetIsBesideBoss(p.U, p.V) && placeable(p); },
        [&board, placeable](Int2 p) { return board.GetIsBesideTarget(p.U, p.V) && placeable(p); },
        [&board, placeable](Int2 p) { return !board.GetIsBesideTarget(p.U, p.V) && placeable(p); });
}

SkillStatusCode DSkill_CreateRobotRed::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    return FindCells(board).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void DSkill_CreateRobotRed::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1) return;
    const Tessil::String robot = BuffConfig().RobotPieceRed;
    for (const Int2 c : FindCells(board)) {
        EffectHandle shape = board.Effects().CreatePieceShape(robot, 2);
        board.BoardView().ShowSkillAiming(c.U, c.V, shape.get(), true, 0.5f, -0.5f);
    }
}

SkillStatusCode DSkill_CreateRobotRed::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    std::vector<Int2> cells = FindCells(board);
    if (cells.empty()) return SkillStatusCode::PlaceNotFound;
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = FocusPosition();
    request->Side = Side;
    request->Power = SkillPower;
    // The robots sleep through the attacker's next step.
    request->WrapType = PieceWrapType::SleepOneStep;
    auto placer = std::make_shared<RobotRedPlacer>(&board, std::move(request));
    _placer = placer;
    placer->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    placer->MultipleRequest->Positions = std::move(cells);
    board.AddPlacer(placer, true);
    return SkillStatusCode::Success;
}

// The skill ends with its placer, not on a timer.
void DSkill_CreateRobotRed::OnUpdateSkillCasting(IBoardParts&) {
    if (!_placer || !_placer->IsFinished) return;
    _placer.reset();
    FinishSkill();
}

// ---------------------------------------------------------------- locks

namespace {

// One lock placer for the skill: a request of the skill's origin, side and
// power, the cells when the skill chose them, and the timed finish.
template <class Fill>
SkillStatusCode PlaceLocks(TazenSkill& skill, IBoardParts& board, bool startNow, Fill fill,
                           std::optional<std::vector<Int2>> cells = std::nullopt) {
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = TazenSkill::FocusPosition();
    request->Side = skill.Side;
    request->Power = skill.SkillPower;
    request->Delay = 0.0f;
    fill(*request);
    auto placer = std::make_shared<LockPlacer>(&board, std::move(request));
    if (cells) {
        placer->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
        placer->MultipleRequest->Positions = std::move(cells);
    }
    board.AddPlacer(placer, startNow);
    skill.DelayFinishSkill(board, kFinishDelay);
    return SkillStatusCode::Success;
}

bool LockValuesValid(const TazenSkill& skill) { return skill.SkillValue >= 1 && skill.SkillPower >= 1; }

// The first `count` cells of a sequence (all of it when shorter).
std::vector<Int2> First(std::vector<Int2> cells, int32_t count) {
    if (static_cast<int64_t>(cells.size()) > count) cells.resize(static_cast<std::size_t>(std::max(0, count)));
    return cells;
}

}  // namespace

SkillStatusCode DSkill_CreateLock::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    return PlaceLocks(*this, board, false, [this](PieceActionRequest& r) {
        r.AreaMode = _areaMode.value_or(AreaMode());
        r.OpenAreaMode = SkillAreaMode;
        r.FindOption = _placeOption;
        r.Count = SkillValue;
    });
}

SkillStatusCode DSkill_CreateLockOnAttackArea::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    return PlaceLocks(*this, board, true, [this](PieceActionRequest& r) {
        r.AreaMode = OppositeAreaMode();
        r.FindOption = _placeOption;
        r.Count = SkillValue;
    });
}

SkillStatusCode DSkill_CreateLockOnBoundary::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    const PieceFindOptions option = DefendFindOption(*this);
    return PlaceLocks(*this, board, true, [this, option](PieceActionRequest& r) {
        r.AreaMode = AreaModes::All;
        r.FindOption = option;
        r.Count = SkillValue;
    });
}

// Unlocked pieces on or beside the attack area's boundary, each with its four
// side neighbours; a piece shared by two crosses is locked once.
SkillStatusCode DSkill_CreateLockOnBoundaryCross::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    auto free = [&board](TazenPiece& p) { return !board.LayerUp().GetIsLocked(p.U(), p.V()); };
    const std::vector<TazenPiece*> centres = PieceFinderExtensions::FindMainPieces(
        board, SkillValue, Random, AreaModes::All,
        [&board, free](TazenPiece& p) { return free(p) && p.IsFood() && board.GetIsBesideAttackArea(p.U(), p.V()); },
        [&board, free](TazenPiece& p) {
            return free(p) && p.IsObstacle() && board.GetIsBesideAttackArea(p.U(), p.V());
        },
        [&board, free](TazenPiece& p) { return free(p) && p.IsFood() && board.GetIsInAttackArea(p.U(), p.V()); },
        [&board, free](TazenPiece& p) { return free(p) && p.IsObstacle() && board.GetIsInAttackArea(p.U(), p.V()); });
    BoardLayer& main = board.LayerMain();
    std::vector<TazenPiece*> pieces;
    auto take = [&](TazenPiece* piece) {
        if (piece && std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    };
    auto at = [&main](int32_t u, int32_t v) -> TazenPiece* {
        // The rows above the board hold no lockable cell.
        return main.IsInBoardUV(u, v) ? main.GetPiece(u, v) : nullptr;
    };
    for (TazenPiece* centre : centres) {
        const int32_t u = centre->U(), v = centre->V();
        take(centre);
        take(at(u - 1, v));
        take(at(u + 1, v));
        take(at(u, v - 1));
        take(at(u, v + 1));
    }
    std::vector<Int2> cells;
    cells.reserve(pieces.size());
    for (TazenPiece* piece : pieces) cells.emplace_back(piece->U(), piece->V());
    return PlaceLocks(
        *this, board, true, [](PieceActionRequest& r) { r.AreaMode = AreaModes::All; }, std::move(cells));
}

// Goal targets in the attack area, then beside it, each with the two cells above it.
SkillStatusCode DSkill_CreateLockOnTargetButtomUp::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    const std::vector<Int2> targets = PieceFinderExtensions::FindPositions(
        board, SkillValue, Random, AreaModes::All,
        [&board](Int2 p) { return board.GetIsTarget(p.U, p.V) && board.GetIsInAttackArea(p.U, p.V); },
        [&board](Int2 p) { return board.GetIsTarget(p.U, p.V) && board.GetIsBesideAttackArea(p.U, p.V); });
    const BoardLayer& main = board.LayerMain();
    std::vector<Int2> cells;
    auto take = [&](Int2 c) {
        if (!main.IsInBoardUV(c.U, c.V)) return;
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (const Int2 t : targets) {
        take(t);
        take({t.U, t.V - 1});
        take({t.U, t.V - 2});
    }
    return PlaceLocks(
        *this, board, true, [this](PieceActionRequest& r) { r.AreaMode = OppositeAreaMode(); }, std::move(cells));
}

// The thickest stacks. No shuffle: equal stacks keep the column-by-column order.
SkillStatusCode DSkill_CreateLockThick::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    std::vector<Int2> cells = board.FindPositions([&board](Int2 p) { return !board.GetIsLockedDeadly(p.U, p.V); });
    std::vector<std::pair<int32_t, Int2>> keyed;
    keyed.reserve(cells.size());
    for (const Int2 c : cells) keyed.emplace_back(board.GetTotalStackCount(c.U, c.V), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) cells[i] = keyed[i].second;
    return PlaceLocks(
        *this, board, false,
        [this](PieceActionRequest& r) {
            r.AreaMode = _areaMode.value_or(AreaMode());
            r.OpenAreaMode = SkillAreaMode;
            r.Count = SkillValue;
        },
        First(std::move(cells), SkillValue));
}

// An unlocked target comes twice in the finder's sequence (it is also weaker
// than the lock); the cut keeps such repeats, since the cells are part of
// recorded games.
SkillStatusCode DSkill_LockTarget::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    auto cells = First(PieceFinderExtensions::FindTargetPositionsForLock(board, Random, SkillPower), SkillValue);
    return PlaceLocks(
        *this, board, true, [this](PieceActionRequest& r) { r.AreaMode = OppositeAreaMode(); }, std::move(cells));
}

SkillStatusCode DSkill_LockTargetOnAttackArea::OnDoSkill(IBoardParts& board) {
    if (!LockValuesValid(*this)) return SkillStatusCode::ValueNotValid;
    auto cells = First(PieceFinderExtensions::FindTargetPositionsForLockFar(board, Random, SkillPower), SkillValue);
    return PlaceLocks(
        *this, board, true, [this](PieceActionRequest& r) { r.AreaMode = OppositeAreaMode(); }, std::move(cells));
}

}  // namespace Varnik::Game
