/*
 * Keeps one pointer per thread to the context in force and answers the rules' questions from it,
 * or from GamePlays when no scope is open. MatchScope sets the pointer and puts the former one
 * back when it ends.
 */
#include "game/board/MatchContext.h"

#include "game/board/GamePlays.h"

namespace Varnik::Game {

namespace {
thread_local const MatchContext* active = nullptr;
}  // namespace

MatchContext MatchContext::FromGamePlays() { return MatchContext{GamePlays::GameMode(), GamePlays::Ability()}; }

const MatchContext* CurrentMatch::Active() noexcept { return active; }

std::shared_ptr<GameModes::TazenGameMode> CurrentMatch::Mode() {
    return active ? active->Mode : GamePlays::GameMode();
}

const std::shared_ptr<GamePlayAbility>& CurrentMatch::Ability() noexcept {
    return active ? active->Ability : GamePlays::Ability();
}

bool CurrentMatch::IsInChallengeMode() {
    if (!active) return GamePlays::IsInChallengeMode();
    // The cast of a null mode gives null, so a context without a mode answers false.
    return dynamic_cast<const GameModes::GameModeChallenge*>(active->Mode.get()) != nullptr;
}

bool CurrentMatch::IsReplaying() {
    if (!active) return GamePlays::IsReplaying();
    return active->Mode && active->Mode->Replay() != nullptr;
}

bool CurrentMatch::IsPlayingLevel() {
    if (!active) return GamePlays::IsPlayingLevel();
    return active->Mode && active->Mode->PlayingLevel() != nullptr;
}

bool CurrentMatch::CountsForQuests() {
    // A battle notice is watched as a replay of the battle.
    return !IsReplaying();
}

// The former pointer is saved before it is overwritten, so nested scopes must end in reverse order
// of their opening.
MatchScope::MatchScope(const MatchContext& context) noexcept : _previous(active) { active = &context; }

MatchScope::~MatchScope() { active = _previous; }

}  // namespace Varnik::Game
