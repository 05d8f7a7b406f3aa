// Obstacles, special pieces and buttons.
#include <memory>
#include <string>
#include <vector>

#include "config/GameConfigInfo.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/Geometry.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/ActionFlights.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "model/registry/LevelResults.h"
#include "texts/ClientText.h"

namespace Varnik::Game::PieceLogic {

namespace {

void PopNormal(IBoardParts& board, TazenPiece* piece, PopSiblingMode sibling) {
    board.PopPiece(piece, PopIntent::Normal, sibling);
}

// Does nothing on a board without a main stick. The tap handlers call it when the click itself is
// to be the step, so that a stick in progress does not carry over into it.
void UndoStick(IBoardParts& board) {
    if (TazenStick* stick = board.StickMain()) stick->UndoStickActions();
}

void Notice(IBoardParts& board, const std::string& text) {
    board.BoardView().Indicator().ShowNotifyText(Tessil::String(text), false);
}

// Fills the empty main-layer cells around (u, v) from the up layer's library,
// each new piece arriving from (u, v). Whether any cell was empty.
bool DeliverAround(IBoardParts& board, int32_t u, int32_t v) {
    BoardLayer& main = board.LayerMain();
    const std::vector<Int2> empty = main.GetEmptyNeignbors(u, v);
    if (empty.empty()) return false;
    // The library is looked up once, at the centre cell, and serves every neighbour; a cell that
    // names none uses the default library.
    SpawnLibraryType library = board.LayerUp().GetCreationLibrary(u, v);
    if (library == SpawnLibraryType::None) library = SpawnLibraryType::Default;
    for (Int2 c : empty) {
        TazenPiece* made = board.CreateRandomPiece(false, library, Tessil::String());
        // A piece that could not be made leaves its cell empty, and the remaining cells are still
        // tried. The result stays true, because it reports that there were empty cells and not how
        // many were filled.
        if (!made) continue;
        main.SetPiece(c.U, c.V, made, false, Ease::OutBack);
        if (auto view = made->PieceView()) view->FakeMove(board.BoardView(), u, v, 0.2f, Ease::OutBack);
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- taps

void PieceLogic_Stake::OnClickInteraction(IBoardParts& board) {
    // A stake can be pressed once. This return and the one for food lying beneath it come before
    // anything is recorded, so such a click costs no step.
    if (_pressed) return;
    TazenPiece* below = board.LayerDown().GetPiece(PieceMain->U(), PieceMain->V());
    if (below && below->IsFood()) return;
    UndoStick(board);
    _pressed = true;
    board.RecordStep(ReplayActionType::Click, PieceMain->U(), PieceMain->V());
    board.FinishStep();
}

void PieceLogic_Bubble::OnClickInteraction(IBoardParts& board) {
    // Copied before the pop, since both the recorded click and the score need the cell the bubble
    // occupied.
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    UndoStick(board);
    board.RecordStep(ReplayActionType::Click, u, v);
    PopNormal(board, PieceMain, PopSiblingMode::None);
    board.HandleSimplePopScore(1, u, v);
    board.FinishStep();
}

void PieceLogic_BombBubble::OnClickInteraction(IBoardParts& board) {
    TazenPiece& piece = *PieceMain;
    // A wrapped bubble only shakes and shows a notice, with separate wording for the one-step
    // sleep. Nothing is recorded or counted, so the player keeps the step.
    if (piece.WrapType != PieceWrapType::None) {
        if (auto view = piece.PieceView()) view->WrongEffect(0.2f, 0.5f);
        Notice(board, piece.WrapType == PieceWrapType::SleepOneStep ? Data::ClientText::Game_Notice_PieceSleepOneStep()
                                                                    : Data::ClientText::Game_Notice_PieceWrapped());
        return;
    }
    board.RecordStep(ReplayActionType::Click, piece.U(), piece.V());
    board.StatsRound().SkillUseTimes += 1;
    board.StatsLevel().SkillUseTimes += 1;
    PopNormal(board, &piece, PopSiblingMode::None);
    bool forceFinish = true;
    const auto& ability = CurrentMatch::Ability();
    // With this ability, the first bomb tapped while the flag is clear sets it and leaves the step
    // open for another action. A bomb tapped while the flag is set skips this block and finishes
    // the step as usual.
    if (ability && ability->Attack_StickAttackTwice && !board.MyStickAttackTwiceFlag()) {
        board.CheckShowStickHint(true);
        board.CheckShowTouchHint(true);
        Notice(board, Data::ClientText::Game_Notice_StickAttackTwice());
        board.SetMyStickAttackTwiceFlag(true);
        board.CheckShowTouchHint(true);
        forceFinish = false;
    }
    // The stick is matched here rather than undone as in the plain bubble. MatchPop is told
    // whether the step must end; without a stick, the step is finished directly, and only when it
    // is not being held open.
    if (TazenStick* stick = board.StickMain()) stick->MatchPop(forceFinish);
    else if (forceFinish) board.FinishStep();
}

// ---------------------------------------------------------------- step actions

void PieceLogic_StoneHot::OnPieceAction(IBoardParts& board) { board.RemoveAttackArea(PieceMain->U(), PieceMain->V()); }

void PieceLogic_BossTianGou::OnPieceAction(IBoardParts& board) {
    board.RemoveAttackArea(PieceMain->U(), PieceMain->V());
}

void PieceLogic_Crystal::OnPiecePopped(IBoardParts& board) {
    // Only a piece whose stack number is 1 activates the crystal. One that pops at stack number 3
    // or 2 activates nothing.
    if (PieceMain->Info()->StackNum() == 1) board.HandleCrystalActivated(PieceMain->Info()->Crystal);
}

// A seedling is collected once water lies under it on the down layer. The water is looked up
// first, because the cell is found through the seedling's own position, and is popped after the
// collection.
void PieceLogic_Seedling::CheckPop(IBoardParts& board) {
    if (!PieceMain->IsInBoard()) return;
    TazenPiece* below = board.LayerDown().GetPiece(PieceMain->U(), PieceMain->V());
    if (!below || below->Info()->SpecialType != SpecialPieceType::Water) return;
    board.CollectPiece(PieceMain);
    PopNormal(board, below, PopSiblingMode::ByPiece);
}

// Sends light from the centre of the tower's cell to the player's own side, choosing among all
// food; the rules set how many are emitted.
void PieceLogic_LightTower::OnReduceHp(IBoardParts& board) {
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = OriginPositionTypes::FixedPosition;
    request->FixedOriginLocalPosition = board.Units().PiecePositionCenter(PieceMain->U(), PieceMain->V());
    request->Side = PlayerSides::MySide;
    request->Count = ActionFlights::Rules().LightTowerEmitCount;
    request->FindOption = PieceFindOptions::FoodAll;
    auto placer = std::make_shared<LightSourcePlacer>(&board, request);
    // Handed to the board before it starts, because this method's own reference ends on return.
    board.AddPlacer(placer, false);
    placer->Start();
}

void PieceLogic_Spawn::OnPieceAction(IBoardParts& board) {
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    // Checked before a piece is created, so a blocked or occupied cell does not use up a random
    // piece.
    if (board.LayerDown().GetBlockPiece(u, v) || board.LayerMain().GetPiece(u, v)) return;
    TazenPiece* made = board.CreateRandomPiece(false, PieceMain->Info()->SpawnLibrary, Tessil::String());
    if (!made) return;
    board.LayerMain().SetPiece(u, v, made, false, Ease::OutBack);
    if (auto view = made->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
}

// An empty cell is acceptable, and the piece then simply moves there. A neighbour that swaps on
// its own is refused, so two such pieces never trade places with each other.
bool PieceLogic_Swap::CanSwap(IBoardParts& board, BoardLayer& layer, int32_t u, int32_t v) const {
    if (!layer.IsInBoardUV(u, v) || board.GetBlockPiece(u, v) || board.GetIsLocked(u, v)) return false;
    TazenPiece* there = layer.GetPiece(u, v);
    return !there || !there->Info()->DoSwapAction;
}

void PieceLogic_Swap::OnPieceAction(IBoardParts& board) {
    LedgerScope scope(board.LedgerOrNone(), "PieceLogic_Swap.OnPieceAction");
    BoardLayer* layer = board.GetLayer(PieceMain->Layer());
    if (!layer) return;
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    std::vector<Int2> candidates;
    // The order is fixed as up, down, left, right, and the draw indexes into it. At (3, 3) with
    // only left and right open, the candidates are (2, 3) and (4, 3), and a draw of 1 picks the
    // right one. Changing the order would change what a seed replays.
    for (Int2 c : {Int2(u, v - 1), Int2(u, v + 1), Int2(u - 1, v), Int2(u + 1, v)})
        if (CanSwap(board, *layer, c.U, c.V)) candidates.push_back(c);
    if (candidates.empty()) return;
    const Int2 chosen =
        candidates[static_cast<size_t>(board.Random().Range(0, static_cast<int32_t>(candidates.size())))];
    // Must be read before the cells are emptied below, or the neighbour could no longer be found
    // through the layer.
    TazenPiece* other = layer->GetPiece(chosen.U, chosen.V);
    if (other && other->BlockPiece()) return;
    TazenPiece* self = PieceMain;
    // Both cells are emptied before either is filled, so neither piece is set down on top of the
    // other.
    layer->PickPiece(chosen.U, chosen.V);
    layer->PickPiece(u, v);
    layer->SetPiece(chosen.U, chosen.V, self, true, Ease::OutBack);
    // When the chosen cell was empty there is nothing to bring back, and the piece's old cell
    // stays empty.
    if (other) layer->SetPiece(u, v, other, true, Ease::OutBack);
}

// Unlike the deliver button, this ignores whether anything was filled and neither records nor
// finishes a step.
void PieceLogic_Deliver::DoDeliver2(IBoardParts& board) { DeliverAround(board, PieceMain->U(), PieceMain->V()); }

// ---------------------------------------------------------------- plants and water

bool PieceLogic_Water::ContainsUpgradablePlants(IBoardParts&, BoardLayer& layer, int32_t u, int32_t v) const {
    TazenPiece* p = layer.GetPiece(u, v);
    return p && p->Info()->IsPlant;
}

// Replaces a plant with its next larger stage, found through PrevStackPiece. Returns false and
// changes nothing when the cell has no plant, the plant has already grown, or there is no larger
// stage on this same layer.
bool PieceLogic_Water::CheckUpgradePlant(IBoardParts& board, BoardLayer& layer, int32_t u, int32_t v) {
    TazenPiece* plant = layer.GetPiece(u, v);
    if (!plant || !plant->Info()->IsPlant) return false;
    auto* logic = plant->GetLogic<PieceLogic_Plant>();
    if (!logic || logic->IncreasedRound) return false;
    auto larger = plant->Info()->PrevStackPiece_Object();
    if (!larger || larger->Layer != layer.Id()) return false;
    // Created before the old plant is destroyed, so a failed creation leaves the plant standing.
    TazenPiece* grown = board.CreatePiece(larger->Key);
    if (!grown) return false;
    plant->Destroy(board);
    layer.SetPiece(u, v, grown, false, Ease::OutBack);
    if (auto view = grown->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
    // Marks the new plant, so that a second water piece reaching the same cell, or another pass
    // over it, does not grow it again while the mark stands.
    if (auto* grownLogic = grown->GetLogic<PieceLogic_Plant>()) grownLogic->IncreasedRound = true;
    return true;
}

// Works over two steps: one finds a plant nearby and starts the shaking, the next grows the
// plants. The growing step returns without looking for plants again, so with plants always in
// reach and nothing armed at first, growth falls on the second, fourth and sixth step.
void PieceLogic_Water::OnNewStep(IBoardParts& board) {
    BoardLayer* layers[] = {&board.LayerMain(), &board.LayerDown(), &board.LayerUp()};
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    auto view = PieceMain->PieceView();
    if (_readyToUpgrade) {
        if (view) view->StopShakeEffect();
        _readyToUpgrade = false;
        bool grew = false;
        // Covers five cells on three layers. The upgrade call stands to the left of the || so that
        // it runs for every one of them; with the operands exchanged, the first plant to grow
        // would keep the rest from being tried.
        for (Int2 c : SiblingHelper::GetSibling4AndSelf(u, v))
            for (BoardLayer* layer : layers) grew = CheckUpgradePlant(board, *layer, c.U, c.V) || grew;
        if (grew && view) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
        return;
    }
    for (Int2 c : SiblingHelper::GetSibling4AndSelf(u, v))
        for (BoardLayer* layer : layers)
            if (ContainsUpgradablePlants(board, *layer, c.U, c.V)) {
                // One plant is enough to arm the water, so the search stops at the first. The test
                // asks only for a plant, not whether it can still grow, so an armed step may end
                // with nothing grown.
                if (view) view->StartShakeEffect(0.01f, 5.0f, 0.09f);
                _readyToUpgrade = true;
                return;
            }
}

// ---------------------------------------------------------------- the random fan

void PieceLogic_RandomFan::OnPieceInfo() {
    if (auto view = PieceMain->PieceView()) view->HideRandomFan();
}

// The animation starts at once, and the piece changes only when the 0.4 timer fires. The cell's
// contents are therefore read in RandomFanPiece and not here.
void PieceLogic_RandomFan::DoRandom(IBoardParts& board) {
    if (auto view = PieceMain->PieceView()) view->DoRandomFan();
    IBoardParts* at = &board;
    PopperExtension::CreatePopperTimer(board, OriginPositionTypes::None, PlayerSides::MySide, 0.4f,
                                       [this, at] { RandomFanPiece(*at); });
}

// A piece without the floating logic counts as not floating.
bool PieceLogic_RandomFan::GetSelfFloating(TazenPiece& piece) {
    auto* logic = piece.GetLogic<PieceLogic_SelfFloating>();
    return logic && logic->IsSelfFloating();
}

void PieceLogic_RandomFan::SetSelfFloating(TazenPiece& piece) {
    if (auto* logic = piece.GetLogic<PieceLogic_SelfFloating>()) logic->SetSelfFloating();
}

// Runs after the delay, so it first checks that the fan is still on the board. A blocking piece
// beneath stops it, an empty cell receives a new piece, and ordinary food is exchanged; non-food
// and pieces that match everything are left alone.
void PieceLogic_RandomFan::RandomFanPiece(IBoardParts& board) {
    if (!PieceMain->IsInBoard()) return;
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    BoardLayer& main = board.LayerMain();
    TazenPiece* food = main.GetPiece(u, v);
    TazenPiece* below = board.LayerDown().GetPiece(u, v);
    if (below && below->BlockPiece()) return;
    if (!food) {
        if (TazenPiece* made = board.CreateRandomPiece(true, SpawnLibraryType::Default, Tessil::String()))
            main.SetPiece(u, v, made, false, Ease::OutBack);
        return;
    }
    if (!food->IsFood() || food->CanMatchAll()) return;
    // The traits are copied out before the food is destroyed, and put on the replacement
    // afterwards. A small, floating piece thus comes back small, and floating too if its
    // replacement has that logic.
    const DishTypes dish = food->CompondDishType();
    const bool small = food->IsSmall();
    const bool floating = GetSelfFloating(*food);
    const Tessil::String key = food->TypeId();
    food->Destroy(board);
    TazenPiece* made = board.CreateRandomPiece(true, SpawnLibraryType::Default, key);
    if (!made) return;
    main.SetPiece(u, v, made, false, Ease::OutBack);
    if (dish != DishTypes::None) made->MakeCompondDish(board, dish, false);
    if (small) made->SetSmall(true);
    if (floating) SetSelfFloating(*made);
}

// ---------------------------------------------------------------- direction arrows

void PieceLogic_Direction::OnPieceInfo() {
    if (auto view = PieceMain->PieceView()) view->HideDirectionLight();
}

// The neighbouring cell the arrow points to; v grows downwards, so Up from (3, 3) is (3, 2). A
// piece without one of the four directions gives its own cell. The result is not checked against
// the board's edges.
Int2 PieceLogic_Direction::GetTargetUV() const {
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    switch (PieceMain->Info()->Direction) {
        case DirectionType::Dir_Up: return {u, v - 1};
        case DirectionType::Dir_Down: return {u, v + 1};
        case DirectionType::Dir_Left: return {u - 1, v};
        case DirectionType::Dir_Right: return {u + 1, v};
        default: return {u, v};
    }
}

// The turn in degrees from this arrow's direction to that of the cell it leads to, 0 when either
// has none of the four directions.
float PieceLogic_Direction::GetRotation(DirectionType target) const {
    auto col = [](DirectionType d) {
        switch (d) {
            case DirectionType::Dir_Up: return 1;
            case DirectionType::Dir_Down: return 2;
            case DirectionType::Dir_Left: return 3;
            case DirectionType::Dir_Right: return 4;
            default: return 0;
        }
    };
    // Rows are the own direction and columns the target's, both in the order up, down, left,
    // right, with column 0 for no direction. Positive values turn counter-clockwise: up to left is
    // 90, up to right is -90, and opposites are 180.
    static constexpr float table[4][5] = {
        {0, 0, 180, 90, -90}, {0, 180, 0, -90, 90}, {0, -90, 90, 0, 180}, {0, 90, -90, 180, 0}};
    const int own = col(PieceMain->Info()->Direction);
    // Rows start at direction 1, so an own value of 0 must be caught before the subtraction makes
    // it a negative index.
    return own == 0 ? 0.0f : table[own - 1][col(target)];
}

// Only drives the view: it moves the arrow's picture towards the target cell, turning it to match
// the arrow found there. No piece changes its cell here.
void PieceLogic_Direction::DirectionMove(IBoardParts& board) {
    const Int2 target = GetTargetUV();
    const float rotation = GetRotation(board.LayerDirection().GetPieceDirection(target.U, target.V));
    if (auto view = PieceMain->PieceView()) view->DirectionMove(board.BoardView(), target, rotation, Size);
}

void PieceLogic_Direction::DirectionIndicate() {
    if (auto view = PieceMain->PieceView()) view->DirectionIndicate();
}

void PieceLogic_Direction::DirectionIndicateOff() {
    if (auto view = PieceMain->PieceView()) view->DirectionIndicateOff();
}

// ---------------------------------------------------------------- buttons

void PieceLogic_PlaceButton::OnClickInteraction(IBoardParts& board) {
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    // Tested before PickOne, so no piece is taken off the stick unless there is room to put it
    // down.
    if (board.LayerMain().GetPiece(u, v)) return;
    TazenStick* stick = board.StickMain();
    TazenPiece* piece = stick ? stick->PickOne() : nullptr;
    // Covers both a board without a stick and a stick that gives up no piece. Past this point the
    // stick is known to exist, which the MatchPop call below relies on.
    if (!piece) return;
    board.LayerMain().SetPiece(u, v, piece, true, Ease::OutBack);
    board.RecordStep(ReplayActionType::Click, u, v);
    stick->MatchPop(true);
}

void PieceLogic_DeliverButton::OnClickInteraction(IBoardParts& board) {
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    // A click with no empty cell around the button is ignored: it is not recorded and costs no
    // step.
    if (!DeliverAround(board, u, v)) return;
    board.RecordStep(ReplayActionType::Click, u, v);
    // The stick's MatchPop is told to finish the step; without a stick, the board finishes it
    // directly.
    if (TazenStick* stick = board.StickMain()) stick->MatchPop(true);
    else board.FinishStep();
}

void PieceLogic_RotationButton::OnClickInteraction(IBoardParts& board) {
    // The stick is undone before the board turns, while its pieces still match the cells they were
    // taken from.
    UndoStick(board);
    board.DoRotation(PieceMain->Info()->RotationMode);
    board.RecordStep(ReplayActionType::Click, PieceMain->U(), PieceMain->V());
    board.FinishStep();
}

void PieceLogic_SmallButton::OnClickInteraction(IBoardParts& board) {
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    // Only food that is not small yet counts. When no neighbour qualifies, the click is dropped
    // before the stick is undone or anything is recorded, so pressing the button again beside
    // small pieces costs nothing.
    auto pieces = board.LayerMain().GetNeignbors(u, v, [](TazenPiece& p) { return p.IsFood() && !p.IsSmall(); });
    if (pieces.empty()) return;
    for (TazenPiece* p : pieces) p->SetSmall(true);
    UndoStick(board);
    board.RecordStep(ReplayActionType::Click, u, v);
    board.FinishStep();
}

}  // namespace Varnik::Game::PieceLogic
