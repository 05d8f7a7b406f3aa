#pragma once
// How the screens reach the match: through the match host the owner of the
// game scene's session offers to the global mapper (IMatchHost), never the
// board or its view.
#include <memory>
#include <optional>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezMapper.h"
#include "registry/IMatchHost.h"

namespace Varnik::Functions {

// The match host; none before the client's modules start.
inline std::shared_ptr<App::IMatchHost> MatchHost() {
    return Tessil::Dez::Mapping::DezMapper::GlobalGet<App::IMatchHost>();
}

// The outcome of the open match, else of the last one; none without a match.
inline std::shared_ptr<const App::MatchOutcome> MatchOutcome() {
    auto host = MatchHost();
    return host ? host->Outcome() : nullptr;
}

// Chooses the next game. Without a host there is no game scene to play it
// in: InvalidOperationException, as for a game that cannot be chosen.
inline void PlayMatch(const App::MatchPlay& play) {
    auto host = MatchHost();
    if (!host) throw Tessil::InvalidOperationException("No match host to play the chosen game.");
    host->Play(play);
}

// The defence editor on the shown match's board: started over its defence
// pieces (false without one), and its towers as they stand (none without one).
inline bool BeginMatchDefenseEdit() {
    auto host = MatchHost();
    auto* scene = host ? host->SceneParts() : nullptr;
    return scene && scene->BeginDefenseEdit();
}
inline std::optional<App::MatchDefenseEdit> MatchDefenseEdit() {
    auto host = MatchHost();
    auto* scene = host ? host->SceneParts() : nullptr;
    return scene ? scene->DefenseEdit() : std::nullopt;
}

// Posts a command to the open match; false without one.
inline bool PostToMatch(Game::MatchCommand command) {
    auto host = MatchHost();
    return host && host->Post(std::move(command));
}

}  // namespace Varnik::Functions
