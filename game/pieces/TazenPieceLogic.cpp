/*
 * Carries out how single pieces react to board events: a tap that moves a piece to the stick, food
 * that heats on a stove until it becomes garbage, and pieces that float, freeze, pop by heat or
 * expire after some steps. Each logic works on its owner through PieceMain and on the board passed
 * in, and keeps little state itself: a heat count, a floating switch, a life. The stove and
 * floating checks look at the piece in the same cell of the down layer. Methods that remove their
 * own piece first copy the cell and whatever names the successor, then create the successor from
 * those copies.
 */
#include "game/pieces/TazenPieceLogic.h"

#include <vector>

#include "config/GameConfigInfo.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/RandomHelper.h"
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
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "model/registry/LevelResults.h"
#include "texts/ClientText.h"

namespace Varnik::Game::PieceLogic {

using ActionFlights::Rules;

// ---------------------------------------------------------------- the tap onto the stick

void PieceLogic_PutInStick::OnClickInteraction(IBoardParts& board) {
    TazenPiece& piece = *PieceMain;
    // A sleeping piece answers with the wrong effect and a notice and stops here, before any step
    // is recorded or pierced.
    if (piece.WrapType == PieceWrapType::SleepOneStep) {
        if (auto view = piece.PieceView()) view->WrongEffect(0.2f, 0.5f);
        board.BoardView().Indicator().ShowNotifyText(
            Tessil::String(Data::ClientText::Game_Notice_PieceSleepOneStep()), false);
        return;
    }
    // Copied up front, because the piece's own cell may change once it goes onto the stick.
    const int32_t u = piece.U(), v = piece.V();
    // A floating piece in an unlocked cell can be tapped freely; a resting or locked one needs the
    // pick-up-anywhere ability, and without an ability object the tap is ignored.
    if (!piece.IsFloating() || board.GetIsLocked(u, v)) {
        const auto& ability = CurrentMatch::Ability();
        if (!ability || !ability->Attack_StickPickUpAnywhere) return;
    }
    TazenStick* stick = board.StickMain();
    if (!stick) return;
    // Recorded before the stick acts, so the click stands ahead of the pop step that
    // HandleAutoMatchPop may record through MatchPop.
    board.RecordStep(ReplayActionType::Click, u, v);
    stick->DoStickPierceAction(u, v, false, true);
    PopperExtension::CreatePopperTimer(board, OriginPositionTypes::Stick, PlayerSides::MySide, 0.1f, nullptr);
    stick->HandleAutoMatchPop();
    board.CheckShowStickHint(true);
    board.CheckShowTouchHint(true);
}

// ---------------------------------------------------------------- food

void PieceLogic_Food::SetOverHot(IBoardParts&, int32_t level) {
    // Ice takes the heat of one step: it melts and the count stays.
    if (PieceMain->WrapType == PieceWrapType::Ice) {
        PieceMain->SetWrap(PieceWrapType::None);
        return;
    }
    // Stored even when there is no view, so heating does not depend on anything being shown.
    _overHot = level;
    auto view = PieceMain->PieceView();
    if (!view) return;
    // Level 1 matches none of the branches: the food has begun to heat but shows nothing yet. From
    // level 2 the shake values step up, while the smoke goes no higher than 3.
    if (level <= 0 || level > 5) {
        view->StopShakeEffect();
        view->RemoveStoveSmokeParticle();
    } else if (level == 2) {
        view->StartShakeEffect(0.04f, 5.0f, 0.06f);
        SetStoveSmokeParticle(2);
    } else if (level == 3) {
        view->StartShakeEffect(0.11f, 10.0f, 0.04f);
        SetStoveSmokeParticle(3);
    } else if (level >= 4) {
        view->StartShakeEffect(0.2f, 20.0f, 0.03f);
        SetStoveSmokeParticle(3);
    }
}

void PieceLogic_Food::SetStoveSmokeParticle(int32_t level) {
    if (auto view = PieceMain->PieceView()) view->SetStoveSmokeParticle(level);
}

void PieceLogic_Food::CheckStep(IBoardParts& board) {
    // Off the stove an unwrapped food falls straight back to 0, so heat has to build up without a
    // break. With the two-step option, checks on a stove give 1, 2 and then 3, which makes
    // garbage; otherwise the limit is 5. An iced food spends one check on melting, which is why
    // the limit is compared with the stored count afterwards.
    TazenPiece* below = board.LayerDown().GetPiece(PieceMain->U(), PieceMain->V());
    if (below && below->IsStove()) SetOverHot(board, _overHot + 1);
    else if (_overHot > 0) SetOverHot(board, 0);
    const int32_t limit = Rules().OptionTwoStepStove ? 3 : 5;
    if (_overHot >= limit) ChangeToGarbage(board);
}

void PieceLogic_Food::ChangeToGarbage(IBoardParts& board) {
    // The food goes first; from here on only the remembered cell is used.
    const LayerId layerId = PieceMain->Layer();
    const DishTypes dish = PieceMain->CompondDishType();
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    PieceMain->Destroy(board);
    _overHot = 0;

    BoardLayer* layer = board.GetLayer(layerId);
    // An empty key or a missing layer leaves the cell without garbage, yet the energy and the
    // sound below still follow.
    const Tessil::String key = Rules().GetGarbageKey(4);
    TazenPiece* garbage = layer && !key.IsNullOrEmpty() ? layer->CreatePiece(u, v, key, false) : nullptr;
    if (garbage) {
        if (auto view = garbage->PieceView()) view->ChangeToGarbageEffect();
        // A dish the food carried passes to the garbage instead of going with the food.
        if (dish != DishTypes::None) garbage->MakeCompondDish(board, dish, false);
    }
    const auto& ability = CurrentMatch::Ability();
    if (ability && ability->Defend_StoveMakeGarbageAddEnergy > 0)
        board.IncreaseEnergy(PlayerSides::DefenderSide, ability->Defend_StoveMakeGarbageAddEnergy);
    ActionFlights::PlaySound(board, "Game_Garbage");
}

void PieceLogic_Food::OnPositionUpdated(IBoardParts& board) {
    // Without layers there is no cell below to read. If neither the sizer below nor the row has a
    // size rule, the piece keeps its present size.
    if (!board.HasLayers()) return;
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    if (TazenPiece* below = board.LayerDown().GetPiece(u, v)) {
        if (below->Info()->Sizer == Infos::SizerTypes::Large) PieceMain->SetSmall(false);
        else if (below->Info()->Sizer == Infos::SizerTypes::Small) PieceMain->SetSmall(true);
    }
    if (const auto& level = board.PlayingLevel()) {
        const auto row = level->GetRowLogic(v);
        if (row == Infos::RowLogicTypes::Large) PieceMain->SetSmall(false);
        else if (row == Infos::RowLogicTypes::Small) PieceMain->SetSmall(true);
    }
}

void PieceLogic_Food::OnNextStep(IBoardParts&) { PieceMain->StopFloating(); }

void PieceLogic_Food::OnDestroy() {
    if (auto view = PieceMain->PieceView()) view->RemoveStoveSmokeParticle();
}

// ---------------------------------------------------------------- floating

void PieceLogic_SelfFloating::SetSelfFloating() {
    _selfFloating = true;
    // The switch can be set before the logic has an owner; CheckStep then starts the floating
    // later.
    if (PieceMain) PieceMain->StartFloating();
}

void PieceLogic_SelfFloating::CheckStep(IBoardParts& board) {
    TazenPiece* below = board.LayerDown().GetPiece(PieceMain->U(), PieceMain->V());
    // Either source is enough: the logic's own switch or a piece below that makes things float.
    if (_selfFloating || (below && below->MakeFloating())) PieceMain->StartFloating();
    else if (PieceMain->IsFloating()) PieceMain->StopFloating();
}

// Ends the floating even while the switch is on. The switch itself stays, so the next CheckStep
// starts the piece again.
void PieceLogic_SelfFloating::OnNextStep(IBoardParts&) { PieceMain->StopFloating(); }

// ---------------------------------------------------------------- freezing and heat

void PieceLogic_FoodFreeze::OnNewStep(IBoardParts& board) {
    LedgerScope scope(board.LedgerOrNone(), "PieceLogic_FoodFreeze.OnNewStep");
    // A list of this call's own: boards and freezers do not share it.
    std::vector<Int2> candidates;
    BoardLayer& main = board.LayerMain();
    for (Int2 c : SiblingHelper::GetSibling4(PieceMain->U(), PieceMain->V())) {
        // Food that already has a wrap is passed over, so freezing never replaces another wrap.
        TazenPiece* p = main.GetPiece(c.U, c.V);
        if (p && p->IsFood() && p->WrapType == PieceWrapType::None) candidates.push_back(c);
    }
    // Returns before the draw, so a freezer with no open neighbour does not advance the board's
    // random sequence.
    if (candidates.empty()) return;
    const Int2 chosen = candidates[static_cast<size_t>(board.Random().Range(0, static_cast<int32_t>(candidates.size())))];
    if (TazenPiece* p = main.GetPiece(chosen.U, chosen.V)) p->SetWrap(PieceWrapType::Ice);
}

void PieceLogic_PopByHeat::OnNewStep(IBoardParts& board) {
    LedgerScope scope(board.LedgerOrNone(), "PieceLogic_PopByHeat.OnNewStep");
    const int32_t u = PieceMain->U(), v = PieceMain->V();
    TazenPiece* below = board.LayerDown().GetPiece(u, v);
    if (!below || !below->IsStove()) return;
    // The cell and the replacement are both read before PopPiece, since the piece may no longer be
    // usable after it.
    auto replacement = PieceMain->Info()->PopByHeatReplacement_Object();
    board.PopPiece(PieceMain, PopIntent::Normal, PopSiblingMode::ByPiece);
    if (!replacement) return;
    BoardLayer* layer = board.GetLayer(replacement->Layer);
    if (!layer) return;
    // The replacement takes the piece's own cell if that is empty on its layer. Otherwise the
    // empty neighbours inside the board are shuffled and the first one is used, and with none
    // empty no replacement appears.
    if (!layer->GetPiece(u, v)) {
        if (TazenPiece* made = layer->CreatePiece(u, v, replacement->Key, false))
            if (auto view = made->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
        return;
    }
    std::vector<Int2> free;
    for (Int2 c : SiblingHelper::GetSibling4(u, v))
        if (layer->IsInBoardUV(c.U, c.V) && !layer->GetPiece(c.U, c.V)) free.push_back(c);
    if (free.empty()) return;
    Tessil::Helpers::RandomHelper::Shuffle(free, board.Random());
    if (TazenPiece* made = layer->CreatePiece(free[0].U, free[0].V, replacement->Key, false))
        if (auto view = made->PieceView()) view->FakeMove(board.BoardView(), u, v, 0.3f, Ease::OutBack);
}

// ---------------------------------------------------------------- dishes and rainbows

void PieceLogic_EmptyDish::OnClickInteraction(IBoardParts& board) {
    board.BoardView().Indicator().ShowNotifyText(Tessil::String(Data::ClientText::Game_Notice_BlastDishLater()),
                                                 false);
}

void PieceLogic_Rainbow::OnPieceInfo() {
    if (auto view = PieceMain->PieceView()) view->BackLightEffect(2);
}

// ---------------------------------------------------------------- step life

void PieceLogic_StepLife::OnPieceInfo() {
    // A life given earlier through SetStepLife is kept; 0 counts as not yet given.
    if (_life == 0 && PieceMain) _life = PieceMain->Info()->StepLife;
}

void PieceLogic_StepLife::SetStepLife(int32_t life) {
    if (life < 1) return;
    _life = life;
    if (PieceMain && PieceMain->Info()->StepLifeTurnSmall) PieceMain->SetSmall(life == 1);
}

void PieceLogic_StepLife::OnNextStep(IBoardParts& board) {
    TazenPiece& piece = *PieceMain;
    if (!piece.IsInBoard()) return;
    // With a life of 2, the first step leaves 1, where the piece may turn small, and the second
    // reaches 0 and expires it. A life still at 0 drops to -1 and expires on its first step.
    _life -= 1;
    if (_life > 0) {
        if (_life == 1 && piece.Info()->StepLifeTurnSmall) piece.SetSmall(true);
        return;
    }
    const LayerId layerId = piece.Layer();
    const int32_t u = piece.U(), v = piece.V();
    // A dish expires through its blast: the blast is queued and this method leaves the piece
    // itself alone.
    if (piece.IsCompondDish()) {
        board.QueueDish(piece.TypeId(), u, v, piece.CompondDishType(), BlastOptions::None, 1);
        return;
    }
    // An empty successor means the piece is picked up and popped. Otherwise it is picked up and
    // destroyed first, so the cell is clear when the successor is created there.
    const Tessil::String next = piece.Info()->NextStackPiece();
    if (next.IsNullOrEmpty()) {
        piece.Pickup(board);
        if (piece.PieceView()) piece.DoPopAndEnd(board.BoardView());
        return;
    }
    piece.Pickup(board);
    piece.Destroy(board);
    if (BoardLayer* layer = board.GetLayer(layerId)) layer->CreatePiece(u, v, next, false);
}

}  // namespace Varnik::Game::PieceLogic
