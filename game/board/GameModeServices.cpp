/*
 * Holds the services that the game modes share across the process, in one static record made on
 * first use. Install sets the queries and texts, and Queries and Texts throw until that has
 * happened. The generators need no set-up: the unseeded one is made on demand and kept, while the
 * time-seeded one is made anew for each call and belongs to the caller.
 */
#include "game/board/GameModeServices.h"

#include <chrono>

#include "framework/core/base/Exceptions.h"

namespace Varnik::GameModes {

namespace {

struct Services {
    std::shared_ptr<IGameDataQueries> Queries;
    std::shared_ptr<IGameTexts> Texts;
    std::shared_ptr<Tessil::Helpers::PlatformRandom> Unseeded;
    GameModeServices::RandomFactory TimeSeeded;
};

Services& State() {
    static Services services;
    return services;
}

}  // namespace

void GameModeServices::Install(std::shared_ptr<IGameDataQueries> queries, std::shared_ptr<IGameTexts> texts) {
    State().Queries = std::move(queries);
    State().Texts = std::move(texts);
}

void GameModeServices::ReplaceQueries(std::shared_ptr<IGameDataQueries> queries) {
    State().Queries = std::move(queries);
}

std::shared_ptr<IGameDataQueries> GameModeServices::InstalledQueries() { return State().Queries; }

IGameDataQueries& GameModeServices::Queries() {
    if (!State().Queries) throw Tessil::NullReferenceException("GameModeServices.Queries == null");
    return *State().Queries;
}

IGameTexts& GameModeServices::Texts() {
    if (!State().Texts) throw Tessil::NullReferenceException("GameModeServices.Texts == null");
    return *State().Texts;
}

Tessil::Helpers::PlatformRandom& GameModeServices::UnseededRandom() {
    // Bound by reference, so the generator made here is stored for later calls. Setting a null one
    // therefore means that the next call makes a new one.
    auto& random = State().Unseeded;
    if (!random) random = std::make_shared<Tessil::Helpers::PlatformRandom>();
    return *random;
}

void GameModeServices::SetUnseededRandom(std::shared_ptr<Tessil::Helpers::PlatformRandom> random) {
    State().Unseeded = std::move(random);
}

std::unique_ptr<Tessil::Helpers::PlatformRandom> GameModeServices::NewTimeSeededRandom() {
    // An installed factory goes first and the clock is then not read, so a test can choose the
    // seed.
    if (State().TimeSeeded) return State().TimeSeeded();
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return std::make_unique<Tessil::Helpers::PlatformRandom>(static_cast<uint64_t>(ticks));
}

void GameModeServices::SetTimeSeededRandomFactory(RandomFactory factory) { State().TimeSeeded = std::move(factory); }

// Drops the generator and the factory as well as the queries and texts.
void GameModeServices::ResetForTests() { State() = Services{}; }

}  // namespace Varnik::GameModes
