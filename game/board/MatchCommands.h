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

// Applies `command` to the session's match now, in the match's context. A
// field the kind needs and the command lacks throws std::out_of_range.
MatchCommandResult ApplyMatchCommand(GameSession& session, const MatchCommand& command);

}  // namespace Varnik::Game
