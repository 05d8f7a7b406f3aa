/*
 * Carries out one recorded command by matching the text of its kind and calling the session's
 * board input, board, stick or pet row. A match scope is opened first, so whatever a branch calls
 * sees this session's context. Fields are read by name: the required ones with at, the optional
 * ones with find and a default of 0. A script command is handed on to ApplyScriptCall.
 */
#include "game/board/MatchCommands.h"

#include <bit>

#include "game/board/GameSession.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

bool IsPointerCommand(const std::string& kind) noexcept {
    return kind == "press" || kind == "dragTo" || kind == "release" || kind == "slideStick";
}

MatchCommandResult ApplyMatchCommand(GameSession& session, const MatchCommand& command) {
    const auto& v = command.Values;
    const std::string& kind = command.Kind;
    MatchScope scope(session.Context());
    BoardInput& input = session.Input();
    TazenBoard& board = session.Board();
    MatchCommandResult result;
    // True from the start: past this point only the script branch and the final else change it.
    result.Known = true;
    if (kind == "tap") {
        input.Tap(v.at("u"), v.at("v"));
    } else if (kind == "tapStick") {
        input.TapStick();
    } else if (kind == "drag") {
        input.Drag(Int2(v.at("fromU"), v.at("fromV")), Int2(v.at("toU"), v.at("toV")));
    } else if (kind == "press") {
        input.PressCell(v.at("u"), v.at("v"));
    } else if (kind == "dragTo") {
        input.DragTo(v.at("u"), v.at("v"));
    } else if (kind == "release") {
        auto stick = v.find("stick");
        input.Release(stick != v.end() && stick->second != 0);
    } else if (kind == "slideStick") {
        // The value map holds only int32_t, so a float travels as its bits: 1.0f is stored as
        // 1065353216. A numeric cast would lose the fraction.
        session.Stick().UpdateLocalPosition(std::bit_cast<float>(v.at("x")), std::bit_cast<float>(v.at("y")));
    } else if (kind == "undo") {
        input.Undo();
    } else if (kind == "debugPiece") {
        // The debug call takes no cell, so the pointer has to be moved there first.
        input.PointAt(Int2(v.at("u"), v.at("v")));
        auto index = v.find("index");
        board.DebugSetPieceOnMouseLocation(index == v.end() ? 0 : index->second);
    } else if (kind == "debugWin") {
        board.DebugWin();
    } else if (kind == "startBattle") {
        board.HandleBattleStart();
    } else if (kind == "petSkill") {
        result.SkillStatus = static_cast<int32_t>(board.CastMyPetSkill(v.at("slot"), false));
    } else if (kind == "petCard") {
        auto side = v.find("side");
        const bool defender = side != v.end() && side->second != 0;
        TazenPetList& row = session.PetRow(defender ? PlayerSides::DefenderSide : PlayerSides::MySide);
        const int32_t card = v.at("card");
        const auto& cards = row.AllPets();
        // A card outside the row presses nothing, yet the command still counts as known.
        if (card >= 0 && static_cast<size_t>(card) < cards.size()) row.PressCard(cards[static_cast<size_t>(card)]);
    } else if (kind == ScriptCommandKind) {
        result.Known = command.Script && ApplyScriptCall(session, *command.Script);
    } else {
        result.Known = false;
    }
    return result;
}

}  // namespace Varnik::Game
