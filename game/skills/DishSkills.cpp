// The skills that make, set off, carry, upgrade and refill dishes, and the
// skills of both sides that put one piece type onto dishes.
//
// Every draw of these skills comes from the skill's own generator, which the
// base reseeds before the check, the aiming and the cast; the aiming makes
// the very draws of the cast, in the same order, so it shows the cast's cells
// and dish directions. Only the board's own helpers (the dish replacers, the
// layer's shuffle and refill, a rainbow's blast) draw from the board's.
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "config/GameConfigInfo.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/BuffConfig.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/SkillHits.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using SkillStatusCode = TazenSkill::SkillStatusCode;

namespace {

// Negative limits become 0 instead of wrapping. A plain cast of -1 to size_t gives the largest
// value it can hold, so a min against a list's size would take the whole list and a reserve would
// throw; here min(5, Clamp(-1)) is 0.
std::size_t Clamp(int32_t n) noexcept { return n > 0 ? static_cast<std::size_t>(n) : 0u; }

// DishTypes::Line does not count as a line here: it stands for a direction not yet chosen, which
// RandomLine settles as Horizontal or Vertical before a dish has it.
bool IsLine(DishTypes type) noexcept { return type == DishTypes::Horizontal || type == DishTypes::Vertical; }

// One direction per line dish: below 0.5 lies flat.
DishTypes RandomLine(Tessil::Helpers::SeededRandom& random) {
    // One call takes one draw, and a value of exactly 0.5 gives Vertical. The number of calls
    // therefore matters as much as their results: an extra one would shift the draws that follow
    // in the cast but not in the aiming.
    return random.NextFloat() < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical;
}

// Takes the positions as they are now, in the order of the list. Null entries are dropped, so the
// result can be shorter than the input and its indices need not match it.
std::vector<Int2> CellsOf(const std::vector<TazenPiece*>& pieces) {
    std::vector<Int2> cells;
    cells.reserve(pieces.size());
    for (TazenPiece* p : pieces)
        if (p) cells.emplace_back(p->U(), p->V());
    return cells;
}

void PlaySound(IBoardParts& board, const char* key) {
    // Without an environment service the call is silent and the skill goes on as usual.
    if (IBoardEnvironment* env = board.Services().Environment) env->PlaySound(Tessil::String(key));
}

// Ends the cast that was running when this was made, and only while the skill lives.
std::function<void()> FinishOf(TazenSkill& skill, const std::shared_ptr<const bool>& alive) {
    // The generation is read here, when the callback is made, and compared when it runs, so a
    // timer left over from an earlier cast cannot end a later one. The liveness test must come
    // first, because the reference to the skill dangles once the skill is gone and the || then
    // stops before touching it.
    return [&skill, generation = skill.CastGeneration(), alive = std::weak_ptr<const bool>(alive)] {
        if (alive.expired() || generation != skill.CastGeneration()) return;
        skill.FinishSkill();
    };
}

// Puts a new piece's view at the skill's focus, above the board, ready to fly.
void HangAtFocus(TazenSkill& skill, IBoardParts& board, TazenPiece* piece) {
    auto view = piece ? piece->PieceView() : nullptr;
    if (!view) return;
    // The view leaves its parent before it is positioned, so the origin position taken from the
    // board view is not applied inside another parent's space.
    view->DetachFromParent();
    view->SetPosition(board.BoardView().GetOriginPosition(TazenSkill::FocusPosition(), skill.Side, false), false);
    view->SetRenderOrderFlying();
}

// Flies a piece's view to `goal` in the board view's space; the landing comes
// through the board's scheduler, as an effect's would.
void FlyPiece(TazenSkill& skill, IBoardParts& board, TazenPiece* piece, Vector3 goal, std::function<void()> land) {
    // A missing piece or view skips the movement but not the landing below. Callers count their
    // flights and wait for that many landings, so a flight without a picture must still arrive or
    // its cast would not end.
    if (auto view = piece ? piece->PieceView() : nullptr)
        view->MoveTo(goal, Ease::Linear, Ease::InOutCubic, SkillHitFlight, 0.0f);
    board.Scheduler().After(SkillHitFlight, &skill, board.Liveness().Guard(std::move(land)), CompletionRule::Updater);
}

Vector3 ViewPositionOf(TazenPiece* piece) {
    auto view = piece ? piece->PieceView() : nullptr;
    // A piece without a view yields the zero vector, which callers then use as the flight's goal;
    // just the picture is affected, since landings work by cell or piece.
    return view ? view->GetPosition(false) : Vector3{};
}

void Pulse(TazenPiece* piece) {
    if (auto view = piece ? piece->PieceView() : nullptr) {
        // Undoes the flying render order that the piece was given for its flight, so it draws
        // among the resting pieces again.
        view->SetRenderOrder(0);
        view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
    }
}

EffectHandle PieceShape(IBoardParts& board, const Tessil::String& key) {
    IEffectActors* effects = board.Services().Effects;
    // The result may be a null handle, when there is no effects service or no key is configured.
    return effects && !key.IsNullOrEmpty() ? effects->CreatePieceShape(key, 2) : nullptr;
}

// The request every placer skill starts from.
std::shared_ptr<PieceActionRequest> PlacerRequest(const TazenSkill& skill) {
    auto r = std::make_shared<PieceActionRequest>();
    r->OriginPosition = TazenSkill::FocusPosition();
    r->Side = skill.Side;
    return r;
}

// Hands the cells to the placer, keeps it and starts it at once.
SkillStatusCode StartPlacer(IBoardParts& board, std::shared_ptr<PieceAction>& slot, std::shared_ptr<PieceAction> placer,
                            std::vector<Int2> cells, std::vector<DishTypes> dishTypes = {}) {
    // When given, dishTypes runs parallel to cells: entry i is the direction of the dish on cell
    // i. It stays empty for placers whose pieces share one type or have none.
    auto multiple = std::make_shared<MultiplePieceActionRequest>();
    multiple->Positions = std::move(cells);
    multiple->DishTypes = std::move(dishTypes);
    placer->MultipleRequest = std::move(multiple);
    // This copy has to come before the move on the next line. The skill keeps its own share of the
    // placer so that UpdatePlacer can still read IsFinished.
    slot = placer;
    board.AddPlacer(std::move(placer), true);
    return SkillStatusCode::Success;
}

// The first update that sees the placer done ends the cast.
void UpdatePlacer(TazenSkill& skill, std::shared_ptr<PieceAction>& slot) {
    if (!slot || !slot->IsFinished) return;
    // The slot is emptied before the cast ends, so a later update returns at the null test and
    // cannot finish the skill a second time.
    slot.reset();
    skill.FinishSkill();
}

PieceWrapType SleepWhen(bool on) noexcept { return on ? PieceWrapType::SleepOneStep : PieceWrapType::None; }

}  // namespace

// ---------------------------------------------------------------- skills on dishes

PieceCondition BaseOnDishSkill::DishCondition() const {
    // Power picks the dishes: 1 takes horizontal and vertical ones, 2 takes crosses, and other
    // values accept food of whatever shape. Pieces that already are of the skill's own type are
    // refused, so a use is not spent on turning a piece into itself. Type and power are captured
    // by value, which keeps the condition independent of the skill object.
    return [typeId = OnGetTypeId(), power = SkillPower](TazenPiece& p) {
        if (p.TypeId() == typeId || !p.IsFood()) return false;
        if (power == 1) return IsLine(p.CompondDishType());
        if (power == 2) return p.CompondDishType() == DishTypes::Cross;
        return true;
    };
}

SkillStatusCode BaseOnDishSkill::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    // The check uses the same focus, side, area and condition as the cast, so the two agree on
    // which pieces qualify.
    return board.CheckDishReplacer(FocusPosition(), Side, _areaMode, DishCondition()) ? SkillStatusCode::Success
                                                                                     : SkillStatusCode::PlaceNotFound;
}

SkillStatusCode BaseOnDishSkill::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    // Returns how many replacements were started, up to SkillValue. With none started there is
    // nothing to wait for, and the cast is refused before a timer is made.
    const int32_t started = PopperExtension::CreatePopperDishContentChange(
        board, FocusPosition(), Side, _areaMode, DishCondition(), SkillValue, OnGetTypeId(), _soundKey);
    if (started < 1) return SkillStatusCode::NoDish;
    // The cast is held open by a timer of FinishDelay and not by the replacements themselves.
    // FinishOf makes the callback harmless if the cast has ended or the skill is gone by then.
    PopperExtension::CreatePopperTimer(board, FocusPosition(), Side, FinishDelay, FinishOf(*this, _alive));
    return SkillStatusCode::Success;
}

// The piece key is read from the config once, when the skill is built. That works for these skills
// because their type does not depend on the power.
ASkill_CreateDonutOnDish::ASkill_CreateDonutOnDish()
    : BaseOnDishSkill(BuffConfig().DonutPiece, AreaModes::All, Tessil::String("Game_PieceFly")) {}

DSkill_CreateBubbleOnDish::DSkill_CreateBubbleOnDish()
    : BaseOnDishSkill(BuffConfig().BubblePiece, AreaModes::All, Tessil::String("Game_Garbage")) {}

DSkill_CreateEggClosedOnDish::DSkill_CreateEggClosedOnDish()
    : BaseOnDishSkill(BuffConfig().EggClosedPiece, AreaModes::All, Tessil::String("Game_Garbage")) {}

DSkill_CreateGarbageOnDish::DSkill_CreateGarbageOnDish()
    : BaseOnDishSkill(BuffConfig().PrimaryGarbageKey(), AreaModes::All, Tessil::String("Game_Garbage")) {}

DSkill_CreateStoneHotOnDish::DSkill_CreateStoneHotOnDish()
    : BaseOnDishSkill(BuffConfig().StoneHotPiece, AreaModes::All, Tessil::String("Game_Garbage")) {}

DSkill_CreateStoneOnDish::DSkill_CreateStoneOnDish() : BaseOnDishSkill(AreaModes::All, Tessil::String("Game_Garbage")) {}

// The stone's key depends on SkillPower, so it is looked up on request instead of being fixed in
// the constructor. The condition and the cast both ask through here and therefore see the same
// stone.
Tessil::String DSkill_CreateStoneOnDish::OnGetTypeId() const { return BuffConfig().GetStoneKey(SkillPower); }

// ---------------------------------------------------------------- replace, shuffle, upgrade

std::vector<TazenPiece*> ASkill_ReplaceSameFood::FindPieces(IBoardParts& board) {
    // The check, the aiming and the cast all come through here, which keeps their draws alike.
    // With _upper set, only rows 0 to 3 qualify: a food at V 3 can be chosen, one at V 4 cannot.
    return PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaMode(), [upper = _upper](TazenPiece& p) {
        return p.IsFood() && (!upper || p.V() < 4);
    });
}

SkillStatusCode ASkill_ReplaceSameFood::OnCheckSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    return FindPieces(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

void ASkill_ReplaceSameFood::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue == 0) return;
    for (TazenPiece* p : FindPieces(board)) board.BoardView().ShowSkillAiming(p->U(), p->V(), true);
}

SkillStatusCode ASkill_ReplaceSameFood::OnDoSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    const auto targets = FindPieces(board);
    // Set before the first flight, as the landings count it down. It is the smaller of what was
    // found and what the skill may take: 3 foods with a limit of 5 give 3.
    _count = static_cast<int32_t>(std::min(targets.size(), Clamp(GetPieceCountMax())));
    std::shared_ptr<Infos::PieceInfo> info;
    if (const auto& level = board.PlayingLevel()) {
        LedgerScope scope(board.LedgerOrNone(), "ASkill_ReplaceSameFood.GetRandomPieceInfo");
        // One type is drawn for the whole cast, so the targets all turn into the same food. The
        // draw comes after the targets are chosen; the aiming leaves it out and still shows the
        // right cells. Moving it before FindPieces would break that.
        info = level->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, Random, true, Tessil::String(), 10);
    }
    if (!info) return SkillStatusCode::NoFood;
    const uint64_t generation = CastGeneration();
    // The loop bound is a copy because _count shrinks inside the loop when a piece cannot be made.
    // Testing against _count itself would skip targets at the end of the list.
    const std::size_t n = static_cast<std::size_t>(_count);
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* target = targets[i];
        // The new piece lands on the cell where the target stood at the cast, even if the target
        // has moved or gone by then.
        const Int2 cell{target->U(), target->V()};
        TazenPiece* piece = board.CreatePiece(info->Key);
        if (!piece) {
            // A type the board cannot make lands nothing; the cast must still end.
            --_count;
            continue;
        }
        HangAtFocus(*this, board, piece);
        FlyPiece(*this, board, piece, ViewPositionOf(target),
                 [this, &board, target, piece, cell, generation, alive = std::weak_ptr<const bool>(_alive)] {
                     if (!alive.expired()) Land(board, target, piece, cell, generation);
                 });
    }
    // Nothing in flight lands to end the cast: it ends on the next drain of
    // the main-thread queue, as a cast that found nothing does.
    if (_count < 1) Tessil::QueuedAction::Do(FinishOf(*this, _alive));
    return SkillStatusCode::Success;
}

void ASkill_ReplaceSameFood::Land(IBoardParts& board, TazenPiece* target, TazenPiece* piece, Int2 cell,
                                  uint64_t generation) {
    // Read before the target is destroyed, since the new piece takes over its dish shape: a
    // horizontal dish becomes a horizontal dish of the new food.
    const DishTypes dishType = target->CompondDishType();
    // The target may have left the board during the flight; then there is nothing to remove and
    // the new piece is still set down.
    if (target->IsInBoard()) {
        target->Pickup(board);
        target->Destroy(board);
    }
    board.LayerMain().SetPiece(cell.U, cell.V, piece, false);
    Pulse(piece);
    if (dishType != DishTypes::None) piece->MakeCompondDish(board, dishType, false);
    if (piece->IsFloating()) piece->StartFloating();
    PlaySound(board, "Game_PieceReplace");
    // The board work above is done for a late landing too, because the piece in the air needs a
    // place. Just the countdown belongs to the cast, and a landing from an older one must not
    // lower the new count.
    if (generation != CastGeneration()) return;
    if (--_count < 1) FinishSkill();
}

SkillStatusCode ASkill_Shuffle::OnDoSkill(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    // Up to SkillValue obstacles and garbage bombs are swapped for random pieces before the
    // shuffle, so the skill clears blockers as well as mixing the board.
    const auto pieces = PieceFinderExtensions::FindMainPieces(board, SkillValue, Random, AreaModes::All, [](TazenPiece& p) {
        return p.IsObstacle() || p.BombType() == BombTypes::GarbageBomb;
    });
    for (TazenPiece* p : pieces) {
        // The cell is noted before the pickup, because the replacement has to be created on it
        // afterwards.
        const int32_t u = p->U(), v = p->V();
        p->Pickup(board);
        if (p->PieceView()) p->GravityPopAndEnd(board.BoardView());
        main.CreateRandomPiece(u, v, false, true, Infos::SpawnLibraryType::Default, Tessil::String());
    }
    // Filling comes before the shuffle so that the pieces it adds are mixed in with the rest.
    board.FillFoods();
    main.Shuffle(Ease::InOutQuad, 0.8f, 0.0f, false);
    // Slightly longer than the 0.8 given to the shuffle, so the cast ends 0.05 after the pieces
    // have come to rest.
    DelayFinishSkill(board, 0.85f);
    return SkillStatusCode::Success;
}

std::vector<TazenPiece*> ASkill_UpgradeLineDish::GetPieces(IBoardParts& board) {
    auto pieces = board.FindMainPieces([](TazenPiece& p) { return IsLine(p.CompondDishType()); }, AreaModes::All);
    LedgerScope scope(board.LedgerOrNone(), "ASkill_UpgradeLineDish.GetPieces");
    // The whole list is shuffled and the callers take its first entries. The number of draws thus
    // depends on the dishes on the board and not on the skill's limit, and the aiming and the cast
    // pick the same ones.
    Tessil::Helpers::RandomHelper::Shuffle(pieces, Random);
    return pieces;
}

void ASkill_UpgradeLineDish::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1) return;
    const auto pieces = GetPieces(board);
    const std::size_t n = std::min(pieces.size(), Clamp(GetPieceCountMax()));
    for (std::size_t i = 0; i < n; ++i) board.BoardView().ShowSkillAiming(pieces[i]->U(), pieces[i]->V(), true);
}

SkillStatusCode ASkill_UpgradeLineDish::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    const auto pieces = GetPieces(board);
    _count = static_cast<int32_t>(std::min(pieces.size(), Clamp(GetPieceCountMax())));
    const uint64_t generation = CastGeneration();
    for (std::size_t i = 0; i < static_cast<std::size_t>(_count); ++i) {
        TazenPiece* piece = pieces[i];
        // The dummy is the thing seen flying, while the dish waits on the board and is changed on
        // arrival. If no dummy can be made, the flight is still scheduled and the upgrade still
        // happens.
        TazenPiece* dummy = board.CreatePiece(BuffConfig().PowerPieceDummy);
        if (auto view = dummy ? dummy->PieceView() : nullptr) view->SetImageIndex(1);
        HangAtFocus(*this, board, dummy);
        FlyPiece(*this, board, dummy, ViewPositionOf(piece),
                 [this, &board, piece, dummy, generation, alive = std::weak_ptr<const bool>(_alive)] {
                     // The dummy is removed before the liveness test, so its picture does not stay
                     // behind when the skill is gone.
                     if (dummy && dummy->PieceView()) dummy->Destroy();
                     if (!alive.expired()) Land(board, piece, generation);
                 });
    }
    return _count == 0 ? SkillStatusCode::NoDish : SkillStatusCode::Success;
}

void ASkill_UpgradeLineDish::Land(IBoardParts& board, TazenPiece* piece, uint64_t generation) {
    // A dish that left the board in the air is not touched.
    if (piece->IsInBoard()) {
        // The old shape is taken off first and the cross is made on the same piece, which keeps
        // its food type.
        piece->UnmakeCompondDishPiece();
        piece->MakeCompondDish(board, DishTypes::Cross, false);
    }
    PlaySound(board, "Game_PieceReplace");
    // The sound and the upgrade happen for a late landing as well; from here on only the running
    // cast's count is concerned.
    if (generation != CastGeneration()) return;
    if (--_count < 1) FinishSkill();
}

// ---------------------------------------------------------------- blasts

std::vector<TazenPiece*> ASkill_Blast::FindDishPieces(IBoardParts& board) {
    return FindBlastDishes(*this, board, BlastSkips::AnyObstacle);
}

std::vector<Int2> ASkill_Blast::FindNewDishPositions(IBoardParts& board, int32_t count) {
    // The conditions are in order of preference: cells beside a target, then rows 0 to 3, then the
    // rows from 4 on. They all require an empty cell or simple food, so new dishes do not replace
    // energy pieces or obstacles.
    return PieceFinderExtensions::FindPositions(
        board, count, Random, AreaMode(),
        [&board](Int2 p) { return board.GetIsBesideTarget(p.U, p.V) && board.GetIsEmptyOrSimpleFood(p.U, p.V); },
        [&board](Int2 p) { return p.V < 4 && board.GetIsEmptyOrSimpleFood(p.U, p.V); },
        [&board](Int2 p) { return p.V >= 4 && board.GetIsEmptyOrSimpleFood(p.U, p.V); });
}

std::vector<DishTypes> ASkill_Blast::GetRandomDishType(int32_t count) { return DrawBlastDishTypes(Random, count); }

SkillStatusCode ASkill_Blast::OnCheckSkill(IBoardParts&) {
    return SkillValue < 1 ? SkillStatusCode::ValueNotValid : SkillStatusCode::Success;
}

void ASkill_Blast::OnShowSkillAiming(IBoardParts& board) {
    ShowBlastAiming(
        *this, board, BlastSkips::AnyObstacle,
        [this, &board](int32_t count) { return FindNewDishPositions(board, count); }, "ASkill_Blast.GetRandomDishType");
}

SkillStatusCode ASkill_Blast::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    const auto pieces = FindDishPieces(board);
    const int32_t n = TazenSkill::GetPieceCountMax(static_cast<int32_t>(pieces.size()));
    std::vector<Int2> cells;
    std::vector<DishTypes> types;
    // Existing dishes are used first and new ones make up the shortfall. With SkillValue 5 and 3
    // dishes to set off, 2 cells are asked for; fewer may come back on a crowded board.
    if (n < GetPieceCountMax()) {
        cells = FindNewDishPositions(board, SkillValue - n);
        LedgerScope scope(board.LedgerOrNone(), "ASkill_Blast.GetRandomDishType");
        // Types are drawn for the cells really found, not for the number asked for. This keeps the
        // two lists parallel for the loop below.
        types = GetRandomDishType(static_cast<int32_t>(cells.size()));
    }
    // Both kinds of flight share one count, and it is complete before the first of them starts.
    // With 3 dishes and 2 new cells the cast ends on the fifth landing.
    _count = std::max(n, 0) + static_cast<int32_t>(cells.size());
    if (_count == 0) return SkillStatusCode::NoDish;
    const uint64_t generation = CastGeneration();
    auto alive = std::weak_ptr<const bool>(_alive);
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* piece = pieces[static_cast<std::size_t>(i)];
        FlySkillHit(*this, board, piece, Int2{piece->U(), piece->V()}, [this, &board, piece, generation, alive] {
            if (!alive.expired()) LandOnPiece(board, piece, generation);
        });
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Int2 cell = cells[i];
        const DishTypes type = types[i];
        FlySkillHit(*this, board, nullptr, cell, [this, &board, cell, type, generation, alive] {
            if (!alive.expired()) LandOnCell(board, cell, type, generation);
        });
    }
    return SkillStatusCode::Success;
}

void ASkill_Blast::LandOnPiece(IBoardParts& board, TazenPiece* piece, uint64_t generation) {
    // A landing from an older cast can simply be dropped here: the hit carries no piece, so
    // nothing would be left without a cell.
    if (generation != CastGeneration()) return;
    // Acts on what the piece has become meanwhile; a piece gone from the board takes nothing.
    if (piece->IsInBoard()) {
        if (piece->IsRainbow())
            board.QueueRainbow(piece, Tessil::String(), BlastOptions::None);
        else if (piece->IsCompondDish())
            board.QueueDish(piece->TypeId(), piece->U(), piece->V(), piece->CompondDishType(), _blastOption,
                            SkillPower);
        else if (piece->BombType() != BombTypes::None)
            board.PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece);
    }
    CountDown(generation);
}

void ASkill_Blast::LandOnCell(IBoardParts& board, Int2 pos, DishTypes dishType, uint64_t generation) {
    if (generation != CastGeneration()) return;
    const int32_t newPower = _newDishOnePower ? 1 : SkillPower;
    // The cell is read again on landing, because the board may have changed during the flight. The
    // order of the tests matters: a dish can also be food, so it must be caught before the food
    // branch, which would give it a new shape. Pieces that fit no branch are left as they are, but
    // the hit still counts.
    TazenPiece* piece = board.LayerMain().GetPiece(pos.U, pos.V);
    if (!piece) {
        board.QueueDish(Tessil::String(), pos.U, pos.V, dishType, _blastOption, newPower);
    } else if (piece->IsRainbow()) {
        board.QueueRainbow(piece, Tessil::String(), BlastOptions::None);
    } else if (piece->IsCompondDish()) {
        board.QueueDish(piece->TypeId(), pos.U, pos.V, piece->CompondDishType(), _blastOption, SkillPower);
    } else if (piece->BombType() != BombTypes::None) {
        board.PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece);
    } else if (piece->IsFood()) {
        // The dish is made first, then queued with the shape the piece has now. It uses newPower,
        // which is 1 when _newDishOnePower is set, whereas a dish already on the cell goes off
        // with the full SkillPower.
        piece->MakeCompondDish(board, dishType, false);
        board.QueueDish(piece->TypeId(), pos.U, pos.V, piece->CompondDishType(), _blastOption, newPower);
    }
    CountDown(generation);
}

void ASkill_Blast::CountDown(uint64_t generation) {
    if (generation != CastGeneration()) return;
    // Finishes on the landing that brings the count to 0. Hits that found nothing to blast come
    // here too, otherwise the count would stay above 0 and the cast would hang.
    if (--_count < 1) FinishSkill();
}

SkillStatusCode ASkill_BlastAll::OnDoSkill(IBoardParts& board) {
    // Takes energy pieces and floating pieces from the whole board, with no draw and no limit by
    // SkillValue.
    const auto pieces =
        board.FindMainPieces([](TazenPiece& p) { return p.IsEnergyPiece() || p.IsFloating(); }, AreaModes::All);
    _count = static_cast<int32_t>(pieces.size());
    if (_count == 0) return SkillStatusCode::NoDish;
    const uint64_t generation = CastGeneration();
    for (TazenPiece* piece : pieces)
        FlySkillHit(*this, board, piece, Int2{piece->U(), piece->V()},
                  [this, &board, piece, generation, alive = std::weak_ptr<const bool>(_alive)] {
                      if (!alive.expired()) Land(board, piece, generation);
                  });
    return SkillStatusCode::Success;
}

void ASkill_BlastAll::Land(IBoardParts& board, TazenPiece* piece, uint64_t generation) {
    if (generation != CastGeneration()) return;
    if (piece->IsInBoard()) {
        // The cell is kept before the blast is queued, so the score is booked where the piece
        // stood. The dishes go off with power 1 here, whatever the skill's power.
        const int32_t u = piece->U(), v = piece->V();
        if (piece->IsRainbow())
            board.QueueRainbow(piece, Tessil::String(), BlastOptions::Skill);
        else
            board.QueueDish(piece->TypeId(), u, v, piece->CompondDishType(), BlastOptions::Skill, 1);
        board.HandleSimplePopScore(1, u, v);
    }
    if (--_count < 1) FinishSkill();
}

// ---------------------------------------------------------------- dish-making placers

std::vector<DishTypes> ASkill_MakeDish::GetRandomDishType(int32_t count) {
    std::vector<DishTypes> types;
    types.reserve(Clamp(count));
    // Crosses take precedence over _dishType. Just the Line case draws, once per dish; fixed types
    // leave the generator untouched.
    const bool cross = MakesCrossDishes();
    for (int32_t i = 0; i < count; ++i) {
        if (cross)
            types.push_back(DishTypes::Cross);
        else if (_dishType == DishTypes::Line)
            types.push_back(RandomLine(Random));
        else
            types.push_back(_dishType);
    }
    return types;
}

std::vector<Int2> ASkill_MakeDish::FindPositions(IBoardParts& board) {
    int32_t count = SkillValue;
    const auto ability = CurrentMatch::Ability();
    if (ability && ability->Attack_CreateAdditionalDish > 0) {
        // Lights up the buff that grants the extra dish; the anchor itself is not used.
        (void)board.FindOriginPosition(AttackAbilities::CreateDoubleDish);
        // The bonus widens the search itself, so the check, the aiming and the cast all include
        // it: SkillValue 2 with 1 additional dish looks for 3 cells.
        count += ability->Attack_CreateAdditionalDish;
    }
    // Energy pieces are left out so that a new dish does not overwrite one that is already there.
    // Obstacles are preferred, then plain food beside a target, then rows 0 to 3, then the rest.
    auto plainFood = [](TazenPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); };
    return CellsOf(PieceFinderExtensions::FindMainPieces(
        board, count, Random, AreaModes::All, [](TazenPiece& p) { return p.IsObstacle(); },
        [&board, plainFood](TazenPiece& p) { return plainFood(p) && board.GetIsBesideTarget(p.U(), p.V()); },
        [plainFood](TazenPiece& p) { return plainFood(p) && p.V() < 4; },
        [plainFood](TazenPiece& p) { return plainFood(p) && p.V() >= 4; }));
}

SkillStatusCode ASkill_MakeDish::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    return FindPositions(board).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void ASkill_MakeDish::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue < 1) return;
    const auto cells = FindPositions(board);
    LedgerScope scope(board.LedgerOrNone(), "ASkill_MakeDish.GetRandomDishType");
    const auto types = GetRandomDishType(static_cast<int32_t>(cells.size()));
    for (std::size_t i = 0; i < cells.size(); ++i) AimWithShape(board, cells[i], CreateDishShape(board, types[i]));
}

SkillStatusCode ASkill_MakeDish::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    auto cells = FindPositions(board);
    if (cells.empty()) return SkillStatusCode::PlaceNotFound;
    const bool cross = MakesCrossDishes();
    auto r = PlacerRequest(*this);
    r->DishType = cross ? DishTypes::Cross : _dishType;
    r->WrapType = SleepWhen(BuffConfig().EnergyPieceSleepOneStep);
    r->Intent = MakeIntent::Skill;
    r->Power = 1;
    std::vector<DishTypes> directions;
    // Directions are drawn under the same condition under which GetRandomDishType draws at all.
    // Skipping the call for crosses and fixed types therefore does not set the cast's draws apart
    // from the aiming's, and those types already stand in the request.
    if (!cross && _dishType == DishTypes::Line) {
        LedgerScope scope(board.LedgerOrNone(), "ASkill_MakeDish.GetRandomDishType");
        directions = GetRandomDishType(static_cast<int32_t>(cells.size()));
    }
    return StartPlacer(board, _placer, std::make_shared<DishPlacer>(&board, std::move(r), _changeType),
                       std::move(cells), std::move(directions));
}

void ASkill_MakeDish::OnUpdateSkillCasting(IBoardParts&) { UpdatePlacer(*this, _placer); }

namespace {

// Cells that can take a bomb or a robot: a free piece that could go onto the stick.
std::vector<Int2> AttackerPieceCells(IBoardParts& board, int32_t count, Tessil::Helpers::SeededRandom& random) {
    auto free = [&board](Int2 p) { return board.GetCanPlaceAttackerPiece(p.U, p.V, false, false); };
    // Free cells beside a boss are preferred, then those beside a target, then cells that are not
    // beside a target.
    return PieceFinderExtensions::FindPositions(
        board, count, random, AreaModes::All, [&board, free](Int2 p) { return free(p) && board.GetIsBesideBoss(p.U, p.V); },
        [&board, free](Int2 p) { return free(p) && board.GetIsBesideTarget(p.U, p.V); },
        [&board, free](Int2 p) { return free(p) && !board.GetIsBesideTarget(p.U, p.V); });
}

template <class Placer>
std::shared_ptr<PieceAction> MakePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request) {
    return std::make_shared<Placer>(board, std::move(request));
}

}  // namespace

// What sets one placer skill apart from another, as a table of plain function pointers and values.
// PiecePlacerSkill runs the same check, aiming and cast for each kind, so a new piece needs a new
// Kind and no new flow.
struct PiecePlacerSkill::Kind {
    // Chooses up to count cells, best first. The check, the aiming and the cast all call it, so
    // its draws must depend on nothing but the board, the generator and count.
    std::vector<Int2> (*Find)(IBoardParts& board, Tessil::Helpers::SeededRandom& random, int32_t count);
    // The configured key of the piece that the aiming shows.
    Tessil::String Infos::GameConfigInfo::*AimPiece;
    // Whether the aiming itself shows nothing below SkillValue 1; the finders
    // of the kinds that do not test find nothing then.
    bool AimTestsValue;
    // A function and not a value, so the config is read at the cast and not while the
    // namespace-level kinds are being built.
    PieceWrapType (*Wrap)();
    MakeIntent Intent;
    // The request's power: the skill's power, else 1.
    bool SkillPowered;
    std::shared_ptr<PieceAction> (*Placer)(IBoardParts* board, std::shared_ptr<PieceActionRequest> request);
};

namespace {

// The rainbow goes on the top rows first, then the rest, in place of a piece
// that may become an energy piece; the donut first on obstacles.
const PiecePlacerSkill::Kind RainbowKind{
    [](IBoardParts& board, Tessil::Helpers::SeededRandom& random, int32_t count) {
        return CellsOf(PieceFinderExtensions::FindPiecesToReplaceEnergy(
            board, random, count, AreaModes::All, [](TazenPiece& p) { return p.V() < 4; },
            [](TazenPiece& p) { return p.V() >= 4; }, Tessil::String()));
    },
    &Infos::GameConfigInfo::RainbowPiece, false, [] { return SleepWhen(BuffConfig().EnergyPieceSleepOneStep); },
    MakeIntent::Skill, false, MakePlacer<RainbowPlacer>};

const PiecePlacerSkill::Kind DonutKind{
    [](IBoardParts& board, Tessil::Helpers::SeededRandom& random, int32_t count) {
        return CellsOf(PieceFinderExtensions::FindPiecesToReplaceEnergy(
            board, random, count, AreaModes::All, [](TazenPiece& p) { return p.IsObstacle(); },
            [](TazenPiece& p) { return p.V() < 4; }, [](TazenPiece& p) { return p.V() >= 4; }, Tessil::String()));
    },
    &Infos::GameConfigInfo::DonutPiece, false, [] { return SleepWhen(BuffConfig().EnergyPieceSleepOneStep); },
    MakeIntent::Any, false, MakePlacer<DonutPlacer>};

const PiecePlacerSkill::Kind BombKind{
    [](IBoardParts& board, Tessil::Helpers::SeededRandom& random, int32_t count) {
        return AttackerPieceCells(board, count, random);
    },
    &Infos::GameConfigInfo::BombPiece, true, [] { return SleepWhen(BuffConfig().BombPieceSleepOneStep); },
    MakeIntent::Any, true, MakePlacer<BombPlacer>};

// Shares the bomb's choice of cells. Unlike the other kinds, the robot gets its one-step sleep
// without asking the config.
const PiecePlacerSkill::Kind RobotBlueKind{
    [](IBoardParts& board, Tessil::Helpers::SeededRandom& random, int32_t count) {
        return AttackerPieceCells(board, count, random);
    },
    &Infos::GameConfigInfo::RobotPieceBlue, true, [] { return PieceWrapType::SleepOneStep; }, MakeIntent::Any, true,
    MakePlacer<RobotBluePlacer>};

}  // namespace

ASkill_MakeRainbow::ASkill_MakeRainbow() : PiecePlacerSkill(RainbowKind) {}
ASkill_MakeDonut::ASkill_MakeDonut() : PiecePlacerSkill(DonutKind) {}
ASkill_MakeBomb::ASkill_MakeBomb() : PiecePlacerSkill(BombKind) {}
ASkill_MakeRobotBlue::ASkill_MakeRobotBlue() : PiecePlacerSkill(RobotBlueKind) {}

std::vector<Int2> PiecePlacerSkill::FindPositions(IBoardParts& board) { return _kind.Find(board, Random, SkillValue); }

SkillStatusCode PiecePlacerSkill::OnCheckSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    return FindPositions(board).empty() ? SkillStatusCode::PlaceNotFound : SkillStatusCode::Success;
}

void PiecePlacerSkill::OnShowSkillAiming(IBoardParts& board) {
    if (_kind.AimTestsValue && SkillValue < 1) return;
    for (Int2 cell : FindPositions(board)) AimWithShape(board, cell, PieceShape(board, BuffConfig().*_kind.AimPiece));
}

SkillStatusCode PiecePlacerSkill::OnDoSkill(IBoardParts& board) {
    if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
    auto cells = FindPositions(board);
    if (cells.empty()) return SkillStatusCode::PlaceNotFound;
    auto r = PlacerRequest(*this);
    // Only the request and the placer's type vary by kind; from StartPlacer on, the cast runs as
    // for dishes and ends in OnUpdateSkillCasting.
    r->WrapType = _kind.Wrap();
    r->Intent = _kind.Intent;
    if (_kind.SkillPowered) r->Power = SkillPower;
    return StartPlacer(board, _placer, _kind.Placer(&board, std::move(r)), std::move(cells));
}

void PiecePlacerSkill::OnUpdateSkillCasting(IBoardParts&) { UpdatePlacer(*this, _placer); }

// ---------------------------------------------------------------- dish-moving skills

ASkill_DishBesideTarget::SiblingInfo ASkill_DishBesideTarget::CreateTargetSiblingInfo(IBoardParts& board, Int2 pos) {
    return SiblingInfo{pos, board.GetSiblingTargetCount(pos.U, pos.V)};
}

ASkill_DishBesideTarget::SiblingInfo ASkill_DishBesideTarget::CreateLandscapeSiblingInfo(IBoardParts& board,
                                                                                        Int2 pos) {
    return SiblingInfo{pos, board.GetSiblingLandscapeCount(pos.U, pos.V)};
}

std::vector<Int2> ASkill_DishBesideTarget::FindTargetPositions(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    // A cell is free when it is empty or holds plain food. Energy pieces are refused, so a dish is
    // not sent to a cell where another one stands.
    auto free = [&main](Int2 p) {
        TazenPiece* piece = main.GetPiece(p.U, p.V);
        return !piece || (piece->IsFood() && !piece->IsEnergyPiece());
    };
    std::vector<SiblingInfo> nearTargets, nearLandscape;
    for (Int2 p : board.FindPositions(
             [&board, free](Int2 c) {
                 return free(c) && (board.GetIsTargetDown(c.U, c.V) || board.GetIsBesideTargetPoppable(c.U, c.V));
             },
             AreaMode()))
        nearTargets.push_back(CreateTargetSiblingInfo(board, p));
    // This list must be complete before the second search runs, because that search uses it to
    // leave out cells already found. A cell in both lists could be paired with two dishes.
    auto isNearTarget = [&nearTargets](Int2 c) {
        return std::any_of(nearTargets.begin(), nearTargets.end(), [c](const SiblingInfo& s) { return s.Position == c; });
    };
    for (Int2 p : board.FindPositions(
             [&board, free, isNearTarget](Int2 c) {
                 return !isNearTarget(c) && free(c) &&
                        (board.GetIsLandscapeDown(c.U, c.V) || board.GetIsBesideLandscape(c.U, c.V));
             },
             AreaMode()))
        nearLandscape.push_back(CreateLandscapeSiblingInfo(board, p));

    LedgerScope scope(board.LedgerOrNone(), "ASkill_DishBesideTarget.FindTargetPositions");
    // Shuffling first and sorting afterwards makes the order random among equal counts alone.
    // Counts 1, 3, 2, 3 become 3, 3, 2, 1, with the two 3s in shuffled order. The order of the
    // shuffles is part of the result, as they share one generator.
    Tessil::Helpers::RandomHelper::Shuffle(nearTargets, Random);
    Tessil::Helpers::RandomHelper::Shuffle(nearLandscape, Random);
    // Stable, so equal counts keep the shuffled order on every platform and replays agree.
    auto byCount = [](const SiblingInfo& a, const SiblingInfo& b) { return a.SiblingCount > b.SiblingCount; };
    std::stable_sort(nearTargets.begin(), nearTargets.end(), byCount);
    std::stable_sort(nearLandscape.begin(), nearLandscape.end(), byCount);
    auto cells = CellsOf(board.FindMainPieces([](TazenPiece& p) { return p.IsBoss(); }, AreaMode()));
    Tessil::Helpers::RandomHelper::Shuffle(cells, Random);

    // Boss cells stay in front, then cells near targets, then those near landscape. Callers pair
    // dish i with cell i, so with few dishes the cells at the end get none.
    for (const SiblingInfo& s : nearTargets) cells.push_back(s.Position);
    for (const SiblingInfo& s : nearLandscape) cells.push_back(s.Position);
    return cells;
}

std::vector<TazenPiece*> ASkill_DishBesideTarget::FindDishes(IBoardParts& board, int32_t count) {
    // Crosses come before the other shapes, so they are paired with the best cells. The check, the
    // aiming and the cast pass the number of targets as count, not SkillValue; changing it in one
    // of them could change which dishes are picked there.
    return PieceFinderExtensions::FindMainPieces(
        board, count, Random, AreaMode(),
        [](TazenPiece& p) { return p.CompondDishType() == DishTypes::Cross && !p.IsObstacle(); },
        [](TazenPiece& p) { return p.IsCompondDish() && p.CompondDishType() != DishTypes::Cross && !p.IsObstacle(); });
}

namespace {

// How many flights the pairs of dishes and target cells start: a dish already
// on its cell stays, and an occupied cell sends its piece back as well.
int32_t CountFlights(IBoardParts& board, const std::vector<TazenPiece*>& dishes, const std::vector<Int2>& targets,
                     std::size_t n) {
    // Example with three pairs: a dish already on its cell adds 0, one bound for an empty cell
    // adds 1, and one bound for an occupied cell adds 2, which makes 3 flights.
    int32_t flights = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Int2 t = targets[i];
        if (dishes[i]->U() == t.U && dishes[i]->V() == t.V) continue;
        flights += board.LayerMain().GetPiece(t.U, t.V) ? 2 : 1;
    }
    return flights;
}

std::size_t PairCount(std::size_t dishes, std::size_t targets, int32_t value) {
    // With 4 dishes, 6 cells and a value of 3 there are 3 pairs. A negative value gives 0, so no
    // list is indexed beyond its end.
    return std::min({dishes, targets, Clamp(value)});
}

}  // namespace

SkillStatusCode ASkill_DishBesideTarget::OnCheckSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    const auto targets = FindTargetPositions(board);
    if (targets.empty()) return SkillStatusCode::NoTargetOnAttackArea;
    const auto dishes = FindDishes(board, static_cast<int32_t>(targets.size()));
    if (dishes.empty()) return SkillStatusCode::NoDish;
    const std::size_t n = PairCount(dishes.size(), targets.size(), SkillValue);
    // Pairs alone are not enough: if the chosen dishes all stand on their cells already, the cast
    // would move nothing and have no landing to end it.
    return CountFlights(board, dishes, targets, n) > 0 ? SkillStatusCode::Success
                                                        : SkillStatusCode::NoTargetOnAttackArea;
}

void ASkill_DishBesideTarget::OnShowSkillAiming(IBoardParts& board) {
    if (SkillValue == 0) return;
    const auto targets = FindTargetPositions(board);
    if (targets.empty()) return;
    const auto dishes = FindDishes(board, static_cast<int32_t>(targets.size()));
    const std::size_t n = PairCount(dishes.size(), targets.size(), SkillValue);
    for (std::size_t i = 0; i < n; ++i) board.BoardView().ShowSkillAiming(dishes[i]->U(), dishes[i]->V(), true);
}

SkillStatusCode ASkill_DishBesideTarget::OnDoSkill(IBoardParts& board) {
    if (SkillValue == 0) return SkillStatusCode::ValueNotValid;
    // Counted up as the flights start. The landings come later through the scheduler, so the count
    // cannot fall to 0 and end the cast while the loop is still adding to it.
    _count = 0;
    const auto targets = FindTargetPositions(board);
    const auto dishes = FindDishes(board, static_cast<int32_t>(targets.size()));
    if (dishes.empty()) return SkillStatusCode::NoDish;
    const std::size_t n = PairCount(dishes.size(), targets.size(), SkillValue);
    BoardLayer& main = board.LayerMain();
    for (std::size_t i = 0; i < n; ++i) {
        TazenPiece* dish = dishes[i];
        const Int2 to = targets[i];
        // Kept before the pickup, because an occupant of the goal cell is sent to the place the
        // dish leaves.
        const Int2 from{dish->U(), dish->V()};
        if (from == to) continue;
        // The goal cell is looked up for each pair in turn, since earlier pairs have already
        // lifted pieces off the board.
        TazenPiece* occupant = main.GetPiece(to.U, to.V);
        dish->Pickup(board);
        if (occupant) {
            occupant->Pickup(board);
            ++_count;
            ToPosition(board, occupant, from.U, from.V);
        }
        ++_count;
        ToPosition(board, dish, to.U, to.V);
    }
    return _count > 0 ? SkillStatusCode::Success : SkillStatusCode::NoTargetOnAttackArea;
}

namespace {

// The start of a carried piece's flight: under the board view where it
// stands, drawn above the rest.
void LiftForFlight(TazenPiece* piece) {
    if (auto view = piece ? piece->PieceView() : nullptr) {
        view->DetachFromParent();
        view->SetRenderOrderFlying();
    }
}

// The end of a carried piece's flight: whatever stands on the cell now goes.
void SetDown(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v) {
    board.LayerMain().SetPiece(u, v, piece, false);
    Pulse(piece);
}

}  // namespace

void ASkill_DishBesideTarget::ToPosition(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v) {
    LiftForFlight(piece);
    const uint64_t generation = CastGeneration();
    FlyPiece(*this, board, piece, board.LayerMain().GetPiecePosition(u, v),
             [this, &board, piece, u, v, generation, alive = std::weak_ptr<const bool>(_alive)] {
                 // Setting down and blasting come before the liveness test on purpose: the piece
                 // was lifted off its cell, so it must land even if the cast is over or the skill
                 // is gone. These steps use the board and the captured piece and not the skill,
                 // whose members may be touched only after the test.
                 SetDown(board, piece, u, v);
                 // Dishes go off on arrival with power 1. A plain occupant that was sent the other
                 // way just settles.
                 if (piece->CompondDishType() != DishTypes::None)
                     board.QueueDish(piece->TypeId(), u, v, piece->CompondDishType(), BlastOptions::Skill, 1);
                 if (alive.expired() || generation != CastGeneration()) return;
                 if (--_count < 1) FinishSkill();
             });
}

SkillStatusCode ASkill_DishToTop::OnDoSkill(IBoardParts& board) {
    _count = 0;
    BoardLayer& main = board.LayerMain();
    for (int32_t u = 0; u < main.SizeU(); ++u) {
        for (int32_t v = 0; v < main.SizeV(); ++v) {
            TazenPiece* energy = main.GetPiece(u, v);
            if (!energy || !energy->IsEnergyPiece()) continue;
            // Searches from the top for the first piece that is not an energy piece; empty cells
            // are passed over. With food in rows 0 and 1 and a dish in row 2, the dish goes to row
            // 0 and that food to row 2. An energy piece in row 0 has nothing above it and stays.
            for (int32_t r = 0; r < v; ++r) {
                TazenPiece* plain = main.GetPiece(u, r);
                if (!plain || plain->IsEnergyPiece()) continue;
                energy->Pickup(board);
                plain->Pickup(board);
                // The plain piece takes the freed cell at once and just slides there visually, so
                // it is not counted. The count covers the energy pieces in flight, whose landings
                // end the cast.
                main.SetPiece(u, v, plain, true, Ease::OutQuad, 0.6f, 0.0f, false);
                ++_count;
                ToPosition(board, energy, u, r);
                break;
            }
        }
    }
    return _count == 0 ? SkillStatusCode::NoDish : SkillStatusCode::Success;
}

void ASkill_DishToTop::ToPosition(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v) {
    LiftForFlight(piece);
    const uint64_t generation = CastGeneration();
    FlyPiece(*this, board, piece, board.LayerMain().GetPiecePosition(u, v),
             [this, &board, piece, u, v, generation, alive = std::weak_ptr<const bool>(_alive)] {
                 // The carried piece lands whatever has become of the cast, since it has no cell
                 // while in the air. Unlike the skill that moves dishes beside targets, this one
                 // sets nothing off on landing.
                 SetDown(board, piece, u, v);
                 if (alive.expired() || generation != CastGeneration()) return;
                 if (--_count < 1) FinishSkill();
             });
}

}  // namespace Varnik::Game
