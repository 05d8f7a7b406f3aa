/*
 * Holds the one current game in a function-local static and replaces it through the SetLevel
 * calls. Each setter prepares its input, builds a mode and passes it to Use, which swaps mode and
 * ability totals as a pair. An exception on the way leaves the earlier game current. Only a
 * main-line level also remembers its key and notifies the level controller, both after the swap
 * has succeeded.
 */
#include "game/board/GamePlays.h"

#include "framework/core/base/Exceptions.h"
#include "model/battle/BattleConfig.h"

namespace Varnik::Game {

namespace {

struct Current {
    Tessil::String LastEnterLevel;
    std::shared_ptr<GameModes::TazenGameMode> Mode;
    std::shared_ptr<GamePlayAbility> Ability;
    GamePlays::LevelControllerSink LevelController;
};

Current& State() {
    static Current current;
    return current;
}

// Without a connected sink the key is dropped, and a sink connected later is not told about it.
void SetLevelController(const Tessil::String& key) {
    if (State().LevelController) State().LevelController(key);
}

}  // namespace

// Returned by value, so a caller keeps its mode alive across a later SetLevel. Ability() returns a
// reference to the slot itself, whose content changes with the next Use; copy it to keep it.
std::shared_ptr<GameModes::TazenGameMode> GamePlays::GameMode() { return State().Mode; }
const std::shared_ptr<GamePlayAbility>& GamePlays::Ability() noexcept { return State().Ability; }
const Tessil::String& GamePlays::LastEnterLevel() { return State().LastEnterLevel; }

bool GamePlays::IsInChallengeMode() {
    // A landing mode that wraps a battle gives false here, although its BattleMatch() returns that
    // battle.
    return dynamic_cast<const GameModes::GameModeChallenge*>(State().Mode.get()) != nullptr;
}

bool GamePlays::IsReplaying() { return State().Mode && State().Mode->Replay() != nullptr; }

bool GamePlays::IsPlayingLevel() { return State().Mode && State().Mode->PlayingLevel() != nullptr; }

void GamePlays::Use(std::shared_ptr<GameModes::TazenGameMode> mode) {
    // The totals read the current mode, so the mode is stored first; should
    // they fail, the previous pair comes back.
    auto previous = State().Mode;
    State().Mode = mode;
    try {
        // The slot is assigned only after the totals are complete, so on failure the old totals
        // are still there and only the mode needs restoring.
        State().Ability = std::make_shared<GamePlayAbility>(std::move(mode));
    } catch (...) {
        State().Mode = std::move(previous);
        throw;
    }
}

void GamePlays::SetLevelMainLine(const Tessil::String& levelKey, int32_t levelNumber) {
    Use(std::make_shared<GameModes::GameModeLevel>(levelKey, levelNumber));
    State().LastEnterLevel = levelKey;
    SetLevelController(levelKey);
}

void GamePlays::SetLevel(std::shared_ptr<GameModes::TazenGameMode> gameMode) {
    if (!gameMode) throw Tessil::ArgumentNullException("gameMode");
    Use(std::move(gameMode));
}

void GamePlays::SetLevelMatch(std::shared_ptr<Model::BattleMatchInfo> matchInfo) {
    Use(std::make_shared<GameModes::GameModeChallenge>(std::move(matchInfo)));
    State().LastEnterLevel = Tessil::String();
}

void GamePlays::SetLevelReplay(std::shared_ptr<Model::PlayerReplayItem> replayItem) {
    Use(std::make_shared<GameModes::GameModeReplay>(std::move(replayItem)));
}

void GamePlays::SetLevelBattleNotify(std::shared_ptr<Model::BattleNotifyItem> notifyItem) {
    Use(std::make_shared<GameModes::GameModeBattleNotify>(notifyItem));
}

// The null pointer means "draw a level"; an empty key passed by reference still counts as a given
// level.
void GamePlays::SetLevelDefenseSetup() { SetLevelDefenseSetup(nullptr, 0); }

void GamePlays::SetLevelDefenseSetup(const Tessil::String& level, int32_t towerCount) {
    SetLevelDefenseSetup(&level, towerCount);
}

void GamePlays::SetLevelDefenseSetup(const Tessil::String* level, int32_t towerCount) {
    auto& queries = GameModes::GameModeServices::Queries();
    auto defense = std::make_shared<Model::PlayerDefenseInfo>();
    if (level) {
        defense->Level = *level;
        defense->TowerCount = towerCount;
    } else {
        auto config = Model::BattleConfig::Default();
        if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
        auto data = queries.Data();
        if (!data) throw Tessil::NullReferenceException("GameData == null");
        auto random = GameModes::GameModeServices::NewTimeSeededRandom();
        defense->Level = config->GetRandomLevel(data->BattleRank, *random);
    }
    defense->Pets = queries.GetAttackPets();
    Use(std::make_shared<GameModes::GameModeDefenseSetup>(std::move(defense)));
}

void GamePlays::SetLevelDefenseLanding() {
    if (!State().Mode) throw Tessil::InvalidOperationException("GamePlays.SetLevelDefenseLanding without a game mode");
}

void GamePlays::UnsetLevel() { SetLevelController(Tessil::String()); }

void GamePlays::SetLevelControllerSink(LevelControllerSink sink) { State().LevelController = std::move(sink); }

// Also drops the controller sink, so a test that needs it must connect it again.
void GamePlays::ResetForTests() { State() = Current{}; }

}  // namespace Varnik::Game
