#pragma once
// What a match reads of the game chosen for it: the mode and the ability
// totals made for that mode, captured when the match starts. GamePlays keeps
// choosing the next game for the GUI and the scripts; a later SetLevel (a
// replay watched, a battle notice) leaves a running match as it was, until
// the match is restarted on it (the script command "Restart").
//
// The rules reach the context of the match they are playing through
// CurrentMatch: a session makes its context current on its thread for every
// call into its rules (MatchScope). Rules run outside any session (unit tests
// of a bare board) read the game GamePlays has chosen.
#include <memory>

#include "game/board/GameModes.h"
#include "game/skills/GamePlayAbility.h"

namespace Varnik::Game {

struct MatchContext {
    std::shared_ptr<GameModes::TazenGameMode> Mode;
    std::shared_ptr<GamePlayAbility> Ability;

    // The game GamePlays has chosen, as it is now.
    static MatchContext FromGamePlays();
};

class CurrentMatch {
public:
    static std::shared_ptr<GameModes::TazenGameMode> Mode();
    // The slot itself, not a copy: the rules ask it on every query of a piece,
    // and a copy costs two atomic counts. It stays valid as long as the scope.
    static const std::shared_ptr<GamePlayAbility>& Ability() noexcept;
    static bool IsInChallengeMode();
    static bool IsReplaying();
    static bool IsPlayingLevel();
    // Whether what the match raises counts for the player's quests: never
    // while a recorded game is watched (a replay, a battle notice). Every
    // receiver that hands the board's events to the quest listeners asks this.
    static bool CountsForQuests();
    // The context in force on this thread; null outside every scope.
    static const MatchContext* Active() noexcept;
};

// Makes `context` current on this thread until it goes; scopes nest. The
// scope keeps only a pointer: the context must outlive it, so a temporary
// one is refused.
class MatchScope {
public:
    explicit MatchScope(const MatchContext& context) noexcept;
    explicit MatchScope(const MatchContext&&) = delete;
    explicit MatchScope(MatchContext&&) = delete;
    ~MatchScope();
    MatchScope(const MatchScope&) = delete;
    MatchScope& operator=(const MatchScope&) = delete;

private:
    const MatchContext* _previous;
};

}  // namespace Varnik::Game
