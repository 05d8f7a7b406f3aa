#pragma once
// What a level or tutorial script asks of a match: its calls that change the
// board, draw from the board's generator or set a switch the rules read. A
// script does not touch the match itself: it posts such a call to the game
// session as a "script" command, which the session applies at the input
// phase of its next step, in the match's context, and which the game's
// record keeps (function, arguments, frame). A replay applies the recorded
// calls without any script.
//
// The table below is the one list of those calls: each names its parameters,
// so that a call from a script or from a game file is checked the same way
// before anything is applied.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/board/Int2.h"

namespace Varnik::Model {
class PlayerPetItem;
}

namespace Varnik::Game {

class GameSession;
class TazenBoard;
struct MatchCommand;

// What one parameter takes: true or false, a whole number, a number, a text
// (a piece's type id), one board cell, or a list of cells.
enum class ScriptParameter : uint8_t { Bool, Int, Float, Text, Cell, Cells };

using ScriptArgument = std::variant<bool, int32_t, float, std::string, Int2, std::vector<Int2>>;

// The parameter kind an argument holds.
ScriptParameter KindOf(const ScriptArgument& argument) noexcept;

struct ScriptCall {
    std::string Function;
    std::vector<ScriptArgument> Arguments;
};

struct ScriptCommand {
    std::string_view Function;
    std::vector<ScriptParameter> Parameters;
    void (*Apply)(TazenBoard& board, const ScriptCall& call);
};

// The bounds of a call's arguments.
struct ScriptCallBounds {
    // A list of cells (a highlight) holds at most this many.
    static constexpr std::size_t MaxCells = 64;
    // A text argument (a type id) is at most this long.
    static constexpr std::size_t MaxTextBytes = 256;
    // A hold lasts at most this many seconds.
    static constexpr float MaxHoldSeconds = 3600.0f;
    // The board's cells: every cell argument lies on it.
    static constexpr int32_t BoardSize = 8;
};

// The whole table, and one command by its function name (null when none).
std::span<const ScriptCommand> ScriptCommands();
const ScriptCommand* FindScriptCommand(std::string_view function);

// What is wrong with a call ("unknown script command ...", "argument 2: ...")
// or empty when it may be applied.
std::string ScriptCallFault(const ScriptCall& call);

// A call as a trace shows it: ReplaceRandomPiece("Piece_Stone_1", 4, 1, 0, 0).
std::string ScriptCallText(const ScriptCall& call);

// The kind of the match command that carries a script call.
inline constexpr std::string_view ScriptCommandKind = "script";
MatchCommand MakeScriptCommand(ScriptCall call);

// Applies a call to the session's match, inside its context (or to a board,
// in the context current); false, and nothing changed, for a call with a
// fault.
bool ApplyScriptCall(GameSession& session, const ScriptCall& call);
bool ApplyScriptCall(TazenBoard& board, const ScriptCall& call);

// The switch the rules read for the player's piece moves, as the board's
// environment keeps it ("SetMoveEnabled"); "SetTutorialSwitch" sets it or any
// other tutorial switch the rules read by name.
inline constexpr std::string_view PieceMoveSwitch = "TutorialPieceMoveDisabled";

// ---- the attack deck chosen before a battle starts

// The call that reloads the player's pets and skills from a changed attack
// deck while the board waits in its battle assessment: "ReloadMySkills" with
// the deck's pets as one text of "key:level" entries joined by commas (at
// most six, as a scenario's pets; those past the text's bound are left out).
// The call carries the pets, so that a replay reloads the same ones.
ScriptCall ReloadMySkillsCall(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets);
inline constexpr std::size_t MaxDeckPets = 6;

}  // namespace Varnik::Game
