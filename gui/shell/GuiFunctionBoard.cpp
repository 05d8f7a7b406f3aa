// The script functions over the game scene's board: its tutorial switches,
// its UI, queries of pieces and positions, pieces made, replaced, frozen and
// lit, highlights, and the game-mode queries. The match host is asked at
// each call (GuiFunctionBoardAccess.h). Every change to the match goes to its game session as a
// script command (game/board/ScriptCommands.h): the session applies it at
// the input phase of its next step and the game's record keeps it, so that a
// tutorial level replays without its script.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/ScriptCommands.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiFunctionBoardAccess.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace Varnik::Functions {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Game::Int2;
using Varnik::Game::ScriptArgument;
using Varnik::Game::ScriptCall;

using BoardAccess::Post;
using BoardAccess::SceneParts;
using BoardAccess::WithBoard;

namespace {

using Cells = std::vector<std::shared_ptr<UVPosition>>;

// Both bounds are half-open: on the 8 x 8 board (7, 7) passes, while (8, 0) and (-1, 3) fail. It
// takes a reference, so callers test the pointer for null first.
bool OnBoard(const UVPosition& p) {
    const int32_t size = Game::ScriptCallBounds::BoardSize;
    return p.U >= 0 && p.U < size && p.V >= 0 && p.V < size;
}

// A script's cells as the board takes them: at most 64, each on the board,
// else the script's argument error.
std::vector<Int2> CheckedCells(const Cells& positions) {
    // The raw list size is tested before nulls are dropped, so 65 entries of which one is null
    // still throw, although only 64 cells would remain.
    if (positions.size() > Game::ScriptCallBounds::MaxCells)
        throw Tessil::ArgumentException("more than 64 cells (" + std::to_string(positions.size()) + ")", "positions");
    std::vector<Int2> cells;
    cells.reserve(positions.size());
    for (const auto& p : positions) {
        // Skipping nulls keeps the order of the other cells but can shorten the list, even to an
        // empty one, which is returned like any other.
        if (!p) continue;
        if (!OnBoard(*p))
            throw Tessil::ArgumentException(
                "the cell (" + std::to_string(p->U) + ", " + std::to_string(p->V) + ") is off the board", "positions");
        cells.emplace_back(p->U, p->V);
    }
    return cells;
}

void PostCells(const char* function, const Cells& positions, int32_t layerId) {
    // The check runs before Post looks for a session, so a bad cell raises the argument error even
    // when there is no board. The layer id is passed on unchecked.
    std::vector<Int2> cells = CheckedCells(positions);
    Post(function, {std::move(cells), layerId});
}

// A command argument carries plain text, so a null string goes out as the empty one; the receiver
// of the command cannot tell the two apart.
std::string Text(const String& s) { return s.IsNull() ? std::string() : s.str(); }

template <class Mode>
bool ModeIs() {
    // The cast also accepts classes derived from Mode, and a null game mode casts to null, which
    // gives false instead of failing.
    return std::dynamic_pointer_cast<Mode>(Game::GamePlays::GameMode()) != nullptr;
}

bool HasBoard() { return BoardAccess::BoardReads() != nullptr; }

}  // namespace

// The text names the command for the session, so it must stay in step with the names the session
// knows. Post's result is dropped here, so the script does not learn whether a session took the
// command.
void GuiFunction::RemoveAllAttackArea(Ctx) { Post("RemoveAllAttackArea"); }
void GuiFunction::SetCanClearLevel(Ctx, bool canClearLevel) { Post("SetCanClearLevel", {canClearLevel}); }
void GuiFunction::SetCanFillEnergyBall(Ctx, bool canFill) { Post("SetCanFillEnergyBall", {canFill}); }
void GuiFunction::SetCanShowTurnDialog(Ctx, bool canShow) { Post("SetCanShowTurnDialog", {canShow}); }

int32_t GuiFunction::GetRestTargetCount(Ctx) {
    // The first argument is the answer without a board, so a script cannot tell "no targets left"
    // from "no board" by the 0 alone.
    return WithBoard(0, [](App::IMatchBoardReads& board) { return board.GoalRestTargetCount(); });
}

void GuiFunction::SetMagicItemVisible(Ctx, bool visible) {
    // This goes straight to the scene and not through Post, so it does not become a script command
    // of the session.
    if (auto* scene = SceneParts()) scene->SetMagicItemGroupVisible(visible);
}

void GuiFunction::SetSettingButtonVisible(Ctx, bool visible) {
    if (auto* scene = SceneParts()) scene->SetSettingButtonVisible(visible);
}

void GuiFunction::SetCanMakeMoveArea(Ctx, bool enable) { Post("SetCanMakeMoveArea", {enable}); }
void GuiFunction::SetCanCloseArea(Ctx, bool enable) { Post("SetCanCloseArea", {enable}); }
void GuiFunction::SetCanStickSiblingPop(Ctx, bool enable) { Post("SetCanStickSiblingPop", {enable}); }

void GuiFunction::FirstBattleIntro(Ctx) { throw Tessil::NotImplementedException("GuiFunction.FirstBattleIntro"); }

void GuiFunction::ShowBigMessage(Ctx, String message) {
    if (auto* scene = SceneParts()) scene->ShowBigNotifyText(message);
}

std::shared_ptr<UVPosition> GuiFunction::GetLastPlacedPosition(Ctx) {
    const App::MatchCell cell = WithBoard(App::MatchCell{}, [](App::IMatchBoardReads& board) { return board.LastPlacedCell(); });
    // The result is a new object even without a board, so a script has to test for (-1, -1) and
    // not for null.
    return std::make_shared<UVPosition>(cell.U, cell.V);
}

String GuiFunction::GetLastPlacedTypeId(Ctx) {
    return WithBoard(String(), [](App::IMatchBoardReads& board) { return board.LastPlacedTypeId(); });
}

std::vector<std::shared_ptr<UVPosition>> GuiFunction::GetPiecePositionsByTypeId(Ctx, String typeId, int32_t layerId) {
    return WithBoard(Cells(), [&](App::IMatchBoardReads& board) {
        Cells cells;
        // Each cell is copied into a new UVPosition, so a script that changes a returned position
        // leaves the board as it was.
        for (const App::MatchCell& c : board.CellsOfType(typeId, layerId)) cells.push_back(std::make_shared<UVPosition>(c.U, c.V));
        return cells;
    });
}

void GuiFunction::SetMoveEnabled(Ctx, bool enable) {
    // A true result means the session has the command, and the switch must not be written here as
    // well. Only otherwise is the shared flag set directly; it holds the opposite sense, so enable
    // = true stores false.
    if (Post("SetMoveEnabled", {enable})) return;
    Rexes::TutorialPieceMoveDisabled().Value(!enable);
}

void GuiFunction::SetDragAreaVisible(Ctx, bool visible, bool animate) {
    Post("SetDragAreaVisible", {visible, animate});
}

void GuiFunction::SetDragAreaScaleRepeatedly(Ctx, bool enabled) { Post("SetDragAreaScaleRepeatedly", {enabled}); }

void GuiFunction::CreatePieceMainLayer(Ctx, int32_t u, int32_t v, String pieceId) {
    Post("CreatePieceMainLayer", {u, v, Text(pieceId)});
}

int32_t GuiFunction::GetPieceCount(Ctx, String pieceKey, int32_t layerId) {
    return WithBoard(0, [&](App::IMatchBoardReads& board) { return board.CountOfKey(pieceKey, layerId); });
}

void GuiFunction::ReplaceRandomPiece(Ctx, String pieceId, int32_t count, Model::PieceFindOptions findOption, int32_t hp,
                                     int32_t attack) {
    // Arguments travel by position, so their order is part of the command's format. The enum goes
    // as its number, and count is passed as given, with no limit applied here.
    Post("ReplaceRandomPiece", {Text(pieceId), count, static_cast<int32_t>(findOption), hp, attack});
}

void GuiFunction::PlacePieceFromBase(Ctx, String pieceId, int32_t u, int32_t v, Model::PlayerSides fromBaseSide) {
    Post("PlacePieceFromBase", {Text(pieceId), u, v, static_cast<int32_t>(fromBaseSide)});
}

void GuiFunction::FreezeAllFoods(Ctx) { Post("FreezeAllFoods"); }
void GuiFunction::MakeLightFoods(Ctx, int32_t count) { Post("MakeLightFoods", {count}); }

bool GuiFunction::IsInBattle(Ctx) {
    // Both tests are needed, because the game mode can still be set when no board stands;
    // IsInBattleLastLevel relies on exactly that.
    return HasBoard() && ModeIs<GameModes::GameModeChallenge>();
}

bool GuiFunction::IsInMainLevel(Ctx) {
    return HasBoard() && ModeIs<GameModes::GameModeLevel>();
}

bool GuiFunction::IsInPractice(Ctx ctx) { return IsInMainLevel(std::move(ctx)); }

// The mode left behind by the last level answers here. For one and the same state this and
// IsInBattle cannot both be true, and without any mode both are false.
bool GuiFunction::IsInBattleLastLevel(Ctx) { return !HasBoard() && ModeIs<GameModes::GameModeChallenge>(); }

bool GuiFunction::IsInPracticeLastLevel(Ctx) { return !HasBoard() && ModeIs<GameModes::GameModeLevel>(); }

void GuiFunction::HighlightPieces(Ctx, Cells positions, int32_t layerId, FingerDir) {
    PostCells("HighlightPieces", positions, layerId);
}

void GuiFunction::HighlightPiecesMultiple(Ctx, Cells positions, int32_t layerId) {
    PostCells("HighlightPiecesMultiple", positions, layerId);
}

void GuiFunction::HighlightPieceDrag(Ctx, std::shared_ptr<UVPosition> posFrom, std::shared_ptr<UVPosition> posTo,
                                     int32_t layerId, FingerDir) {
    // Unlike the list highlights, which throw for a cell off the board, this returns quietly. Both
    // ends must be valid: a drag from (3, 4) to (3, 8) posts nothing, not even the start cell.
    if (!posFrom || !posTo || !OnBoard(*posFrom) || !OnBoard(*posTo)) return;
    Post("HighlightPieceDrag", {Int2(posFrom->U, posFrom->V), Int2(posTo->U, posTo->V), layerId});
}

void GuiFunction::HighlightPiecesNoHint(Ctx, Cells positions, int32_t layerId) {
    // The session receives the same command as from HighlightPiecesMultiple, with the same checks
    // on the cells, so its record cannot tell the two calls apart.
    PostCells("HighlightPiecesMultiple", positions, layerId);
}

void GuiFunction::HighlightPiecesByTypeId(Ctx, String typeId, int32_t layerId) {
    Post("HighlightPiecesByTypeId", {Text(typeId), layerId});
}

void GuiFunction::CancelHighlightPieces(Ctx, int32_t layerId) { Post("CancelHighlightPieces", {layerId}); }

void GuiFunction::HighlightMoveAera(Ctx, float x, float y, float width, float height, bool enable) {
    // Handed directly to the scene with enable as its last argument, so turning the highlight off
    // takes this same path and CancelHighlightPieces is not involved.
    if (auto* scene = SceneParts()) scene->HighlightMoveArea(x, y, width, height, enable);
}

}  // namespace Varnik::Functions
