// Cloning pieces: copies of a target piece spread over the board once per step.
#include <algorithm>
#include <vector>

#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/Geometry.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenPieceLogic.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game::PieceLogic {

// Runs one cloning step for a piece that is on the board and not locked by the up layer. CloneMode
// picks the spread: one drawn neighbour, each neighbour in turn, a chain in which the copies act
// as well, or drawn cells anywhere. All of them end in DoClone, which makes the final checks and
// may still refuse a cell.
void PieceLogic_Clone::OnPieceAction(IBoardParts& board) {
    if (!PieceMain->IsInBoard()) return;
    if (board.LayerUp().GetIsLocked(PieceMain->U(), PieceMain->V())) return;
    LedgerScope scope(board.LedgerOrNone(), "PieceLogic_Clone.OnPieceAction");
    switch (PieceMain->Info()->CloneMode) {
        case Infos::PieceCloneModes::EmptyNeignborOne: CloneOne(board, false); break;
        case Infos::PieceCloneModes::FoodNeignborOne: CloneOne(board, true); break;
        case Infos::PieceCloneModes::EmptyNeignbor: CloneEach(board, false, false, false); break;
        case Infos::PieceCloneModes::FoodNeignbor: CloneEach(board, true, false, false); break;
        case Infos::PieceCloneModes::EmptyAll4: CloneEach(board, false, true, false); break;
        case Infos::PieceCloneModes::EmptyAll8: CloneEach(board, false, true, true); break;
        case Infos::PieceCloneModes::Random: CloneRandom(board); break;
        default: break;
    }
}

// Collects the qualifying neighbours first and draws once among them, so the number of draws does
// not depend on how many qualify, except that none means no draw. If DoClone then refuses the
// chosen cell, no other neighbour is tried.
void PieceLogic_Clone::CloneOne(IBoardParts& board, bool food) {
    TazenPiece& me = *PieceMain;
    // This call's own candidates: several boards may live in one process.
    std::vector<Int2> candidates;
    for (Int2 c : SiblingHelper::GetSibling4(me.U(), me.V()))
        if (food ? CanClone_Food(board, me, c.U, c.V) : CanClone_Std(board, me, c.U, c.V)) candidates.push_back(c);
    if (candidates.empty()) return;
    // The drawn number indexes the candidates in GetSibling4's order, so reordering that walk
    // would make the same seed choose another cell.
    const Int2 chosen =
        candidates[static_cast<size_t>(board.Random().Range(0, static_cast<int32_t>(candidates.size())))];
    DoClone(board, chosen.U, chosen.V, true);
}

void PieceLogic_Clone::CloneEach(IBoardParts& board, bool food, bool andAction, bool eight) {
    TazenPiece& me = *PieceMain;
    // Read once, so the walk stays around the starting cell whatever the spread does to this
    // piece.
    const Int2 origin(me.U(), me.V());
    auto each = [&](Int2 c) {
        // The piece may have been replaced by an earlier clone's spread.
        if (!me.IsInBoard()) return;
        // Tested when each cell's turn comes, not up front: a copy that acts on its own may
        // already have filled a later neighbour, which must then be refused.
        if (!(food ? CanClone_Food(board, me, c.U, c.V) : CanClone_Std(board, me, c.U, c.V))) return;
        if (andAction) DoCloneAndAction(board, c.U, c.V, true);
        else DoClone(board, c.U, c.V, true);
    };
    if (eight)
        for (Int2 c : SiblingHelper::GetSibling8(origin.U, origin.V)) each(c);
    else
        for (Int2 c : SiblingHelper::GetSibling4(origin.U, origin.V)) each(c);
}

// The target type must be known, its layer must exist, and the cell must not hold that type
// already. The last rule is what lets a chained spread of one type come to an end.
bool PieceLogic_Clone::CanClone_Std(IBoardParts& board, TazenPiece& myPiece, int32_t u, int32_t v) const {
    const auto& info = *myPiece.Info();
    if (info.CloneInDefenseArea && !board.LayerArea().GetIsInDefendArea(u, v)) return false;
    if (!board.LayerMain().IsInBoardUV(u, v)) return false;
    auto target = info.CloneTarget_Object();
    if (!target) return false;
    BoardLayer* targetLayer = board.GetLayer(target->Layer);
    if (!targetLayer) return false;
    if (targetLayer->GetPieceTypeId(u, v) == info.CloneTarget) return false;
    auto source = info.CloneSource_Object();
    // With no source type configured, the target layer decides: the cell must be empty there or
    // hold something a clone may replace.
    if (!source) return IsNullOrClonePop(myPiece, targetLayer->GetPiece(u, v));
    BoardLayer* sourceLayer = board.GetLayer(source->Layer);
    TazenPiece* there = sourceLayer ? sourceLayer->GetPiece(u, v) : nullptr;
    // With a source type, the cell must hold exactly that type on the source's own layer. What
    // sits on the target layer is not looked at here; DoClone checks it.
    return there && there->TypeId() == info.CloneSource;
}

// A main-layer food cell passes at once, without the target and source rules of CanClone_Std;
// other cells still have to meet them.
bool PieceLogic_Clone::CanClone_Food(IBoardParts& board, TazenPiece& myPiece, int32_t u, int32_t v) const {
    if (myPiece.Info()->CloneInDefenseArea && !board.LayerArea().GetIsInDefendArea(u, v)) return false;
    if (board.LayerMain().GetIsFood(u, v, false)) return true;
    return CanClone_Std(board, myPiece, u, v);
}

// An empty cell passes. A configured ClonePop narrows the choice to that single type, so other
// food is then refused; without it, food of whatever type passes.
bool PieceLogic_Clone::IsNullOrClonePop(const TazenPiece& myPiece, const TazenPiece* piece) {
    if (!piece) return true;
    const Tessil::String& pop = myPiece.Info()->ClonePop;
    if (!pop.IsNullOrEmpty()) return piece->TypeId() == pop;
    return piece->IsFood();
}

// Returns the new piece, or null when the cell refuses it. CloneRandom arrives here without a
// CanClone test, so these checks must stand on their own.
TazenPiece* PieceLogic_Clone::DoClone(IBoardParts& board, int32_t u, int32_t v, bool fakeMove) {
    TazenPiece& me = *PieceMain;
    const auto& info = *me.Info();
    // Without a configured target the piece copies its own type.
    const Tessil::String key = info.CloneTarget.IsNullOrEmpty() ? me.TypeId() : info.CloneTarget;
    auto def = Infos::PieceInfoManager::Global().GetInfo(key, true);
    if (!def) return nullptr;
    BoardLayer* layer = board.GetLayer(def->Layer);
    if (!layer || !layer->IsInBoardUV(u, v)) return nullptr;
    // An occupied cell on the target layer gives way only if it holds ordinary food. This comes
    // before the source piece is touched, so a refusal here leaves the board as it was.
    if (TazenPiece* there = layer->GetPiece(u, v))
        if (!there->IsFood() || there->IsPowerPiece || there->IsBoss()) return nullptr;
    if (auto source = info.CloneSource_Object()) {
        BoardLayer* sourceLayer = board.GetLayer(source->Layer);
        TazenPiece* there = sourceLayer ? sourceLayer->GetPiece(u, v) : nullptr;
        // The source piece is used up by the clone. If it is a target piece it stays, and the
        // clone is abandoned.
        if (there && !DestroyOrPopPiece(board, me, there)) return nullptr;
    }
    // Taken before the copy is created, so the flight starts from the cell this piece held at that
    // moment.
    const int32_t fromU = me.U(), fromV = me.V();
    TazenPiece* made = layer->CreatePiece(u, v, key, false);
    if (!made) return nullptr;
    if (auto view = made->PieceView()) {
        if (fakeMove) view->FakeMove(board.BoardView(), fromU, fromV, board.LayerMain().MoveDownDuration, Ease::OutBack);
        else view->ScaleEnterEffect(0.3f, 0.0f);
    }
    return made;
}

// Returns false, leaving the piece alone, for null and for target pieces. The ClonePop type goes
// through the board's normal pop without siblings; other pieces are simply destroyed.
bool PieceLogic_Clone::DestroyOrPopPiece(IBoardParts& board, const TazenPiece& myPiece, TazenPiece* piece) {
    if (!piece || board.GetIsTargetPiece(piece)) return false;
    const Tessil::String& pop = myPiece.Info()->ClonePop;
    if (!pop.IsNullOrEmpty() && piece->TypeId() == pop)
        board.PopPiece(piece, PopIntent::Normal, PopSiblingMode::None);
    else
        piece->Destroy(board);
    return true;
}

void PieceLogic_Clone::DoCloneAndAction(IBoardParts& board, int32_t u, int32_t v, bool fakeMove) {
    TazenPiece* made = DoClone(board, u, v, fakeMove);
    if (!made) return;
    // The copy acts at once under its own CloneMode, so a spreading type runs on depth first: the
    // first neighbour's whole chain finishes before the second neighbour is tried.
    if (auto* logic = made->GetLogic<PieceLogic_Clone>()) logic->OnPieceAction(board);
}

void PieceLogic_Clone::BossSkillMode() {
    if (auto view = PieceMain->PieceView()) view->BossTianGouSkill();
}

void PieceLogic_Clone::CloneRandom(IBoardParts& board) {
    const auto& info = *PieceMain->Info();
    const int32_t refU = PieceMain->U() - 1, refV = PieceMain->V();
    // Counts waiting turns between bursts. With CloneAutoAround 2 and the counter at 0, two calls
    // only count up, and the third bursts and resets the counter.
    if (info.CloneAutoAround > _nowRanPieceAround) {
        ++_nowRanPieceAround;
        return;
    }
    BossSkillMode();
    // 0 means one burst, a negative value none; more than the board's cells is
    // a bad value and is capped.
    const int32_t bursts = info.CloneAutoNum == 0 ? 1 : std::min(info.CloneAutoNum, MaxAutoNum);
    // A CloneAutoNum of 3 gives three independent bursts, each with its own draws. A negative one
    // skips the loop, yet the counter below is still reset.
    for (int32_t i = 0; i < bursts; ++i) CloneAutoOnce(board, refU, refV);
    _nowRanPieceAround = 0;
}

void PieceLogic_Clone::CloneAutoOnce(IBoardParts& board, int32_t u, int32_t v) {
    BoardLayer& main = board.LayerMain();
    const int32_t sizeU = main.SizeU(), sizeV = main.SizeV();
    // Without a piece outside the reference column and row no try can hit:
    // draw nothing.
    bool any = false;
    for (int32_t x = 0; x < sizeU && !any; ++x)
        for (int32_t y = 0; y < sizeV && !any; ++y) any = x != u && y != v && main.GetPiece(x, y);
    if (!any) return;
    // Each try costs two draws, column before row, including tries that miss. With reference (2,
    // 5), cells (2, 0) and (7, 5) are refused, while (3, 4) is taken if it holds a piece. After
    // MaxRandomTries misses the burst ends without a copy.
    for (int32_t tries = 0; tries < MaxRandomTries; ++tries) {
        const int32_t x = board.Random().Range(0, sizeU);
        const int32_t y = board.Random().Range(0, sizeV);
        if (x == u || y == v || !main.GetPiece(x, y)) continue;
        DoCloneAndAction(board, x, y, true);
        return;
    }
}

}  // namespace Varnik::Game::PieceLogic
