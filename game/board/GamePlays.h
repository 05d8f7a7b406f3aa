#pragma once
// The game about to be played or being played: its mode, the ability totals
// made for that mode and the key of the last main-line level entered. The GUI
// chooses a game through a SetLevel operation before it loads the game scene;
// the mode stays current after the scene is left, for the windows after a match.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/base/String.h"
#include "game/board/GameModes.h"
#include "game/skills/GamePlayAbility.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/PlayerReplayItem.h"

namespace Varnik::Game {

class GamePlays {
public:
    static constexpr bool Option_DebugKey = true;
    static constexpr bool Option_MatchRainbowInBoard = true;
    static constexpr bool Option_BlastRainbowInMatch = true;
    static constexpr bool Option_BlastRainbowInStick = true;
    static constexpr bool Option_UseDishUnDownPrimary = false;
    static constexpr bool Option_StickMove = false;
    static constexpr int32_t Option_MatchDishCount_InStick = 4;
    static constexpr int32_t Option_MatchCrossDishCount_InStick = 5;
    static constexpr int32_t Option_MatchRainbowCount_InStick = 6;
    static constexpr int32_t Option_MatchDishCount_InBoard = 4;
    static constexpr int32_t Option_MatchCrossDishCount_InBoard = 4;
    static constexpr int32_t Option_MatchRainbowCount_InBoard = 5;
    static constexpr int32_t Option_OverflowGarbage = 3;
    static constexpr bool Option_ClearEmptyPositionFromMainLayer = false;
    static constexpr bool Option_EnableDefend = true;
    static constexpr bool Option_AttackSkill = false;

    static std::shared_ptr<GameModes::TazenGameMode> GameMode();
    static const std::shared_ptr<GamePlayAbility>& Ability() noexcept;
    // The key of the last main-line level entered; none after a battle was chosen.
    static const Tessil::String& LastEnterLevel();

    static bool IsInChallengeMode();
    static bool IsReplaying();
    static bool IsPlayingLevel();

    // Each builds its mode first: a failing construction leaves the previous
    // mode and totals in place.
    static void SetLevelMainLine(const Tessil::String& levelKey, int32_t levelNumber);
    static void SetLevel(std::shared_ptr<GameModes::TazenGameMode> gameMode);
    static void SetLevelMatch(std::shared_ptr<Model::BattleMatchInfo> matchInfo);
    static void SetLevelReplay(std::shared_ptr<Model::PlayerReplayItem> replayItem);
    static void SetLevelBattleNotify(std::shared_ptr<Model::BattleNotifyItem> notifyItem);
    // The player's defence board on a level drawn for the battle rank with a
    // fresh time-seeded generator.
    static void SetLevelDefenseSetup();
    static void SetLevelDefenseSetup(const Tessil::String& level, int32_t towerCount);
    // Keeps the current mode; fails with an invalid-operation error without one.
    static void SetLevelDefenseLanding();
    // Stops the level's script controller; mode, totals and last level stay.
    static void UnsetLevel();

    // The level-controller property of the reactive store: a level key starts
    // that level's script controller, none stops it. The host connects it.
    using LevelControllerSink = std::function<void(const Tessil::String& levelKey)>;
    static void SetLevelControllerSink(LevelControllerSink sink);

    static void ResetForTests();

private:
    static void Use(std::shared_ptr<GameModes::TazenGameMode> mode);
    static void SetLevelDefenseSetup(const Tessil::String* level, int32_t towerCount);
};

}  // namespace Varnik::Game
