#pragma once
// A player's command to a match, as the game's record keeps it: a kind and
// its fields (cells, a slot). Whatever raises one (the pointer's gestures in
// a scene, a button or a card of the views, a scenario's or a replay's
// inputs) comes to the rules through one function, inside the step of the
// match it is for.
//
// The kinds: "tap" (u, v), "tapStick", "drag" (fromU, fromV, toU, toV),
// "undo", "debugPiece" (u, v, index), "debugWin", "startBattle", "petSkill"
// (slot: my in-board pet cast as its skill button casts it), "petCard"
// (side 0 mine or 1 the defender's, card: its place in the row's cards,
// pressed as a card is pressed) and "script" (a script's call of the
// script command table, ScriptCommands.h, in Script). A window's opening or
// close is its owner's: the rules take no such kind.
//
// The pointer as the scene reads it frame by frame reaches the board input
// as kinds of its own, so that a game played by hand replays call for call:
// "press" (u, v: the cell under the pointer, on the board or off it),
// "dragTo" (u, v), "release" (stick: 1 on the stick's action area) and
// "slideStick" (x, y: the stick's new place, each float's bit pattern).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Varnik::Game {

class GameSession;
struct ScriptCall;

struct MatchCommand {
    std::string Kind;
    std::map<std::string, int32_t> Values;
    // The call of a "script" command; none for any other kind.
    std::shared_ptr<const ScriptCall> Script = nullptr;
};

// What applying a command did.
struct MatchCommandResult {
    // Whether the rules know the kind; an unknown one changes nothing (nor
    // does a "script" command whose call names no command or has bad
    // arguments).
    bool Known = false;
    // A cast's status ("petSkill").
    std::optional<int32_t> SkillStatus;
};

// Where the match's own parts send a command raised outside the step (a
// card's press heard from its view): the session queues it for its next
// input phase.
class IMatchCommands {
public:
    virtual ~IMatchCommands() = default;
    virtual void Post(MatchCommand command) = 0;
};

// Whether `kind` is one of the pointer's kinds above.
bool IsPointerCommand(const std::string& kind) noexcept;
// The bounds of a pointer cell as a record keeps it (the pointer's cell off
// the board is clamped to them; the board reads any cell outside as off).
inline constexpr int32_t PointerCellBound = 1000000;

// Applies `command` to the session's match now, in the match's context. A
// field the kind needs and the command lacks throws std::out_of_range.
MatchCommandResult ApplyMatchCommand(GameSession& session, const MatchCommand& command);

}  // namespace Varnik::Game
