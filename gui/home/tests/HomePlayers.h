#pragma once
// The home page tests' player and records, without the test framework, so
// that the window checks and the benchmarks build the same base: the local
// server's new player, a stored hotpot slot and a battle notice.
#include <cstdint>
#include <memory>

#include "app/testing/LoggedInWorld.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"

namespace HomeTest {

using namespace Varnik::Model;
using Tessil::String;

inline std::shared_ptr<HotpotSlotItem> Stored(HotpotSlotStates state, const char* key = "", int32_t duration = 0) {
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->State = state;
    slot->Hotpot = String(key);
    slot->Duration = duration;
    return slot;
}

inline std::shared_ptr<BattleNotifyItem> Notice(const char* opponent, bool attackerWin) {
    auto notice = std::make_shared<BattleNotifyItem>();
    notice->BattleType = BattleNotifyTypes::Defend;
    notice->AttackerWin = attackerWin;
    notice->Level = String("Level_1_2");
    auto replay = std::make_shared<PlayerReplayItem>();
    replay->PlayerId = 7001;
    replay->PlayerName = String(opponent);
    replay->PlayerCharLevel = 4;
    replay->DefenderId = Varnik::App::Testing::LoggedInWorld::PlayerId;
    replay->DefenderName = String("Me");
    replay->DefenderCharLevel = 3;
    notice->Replay = replay;
    return notice;
}

// The local server's new player, before the login.
inline std::shared_ptr<GameData> NewPlayer() {
    auto player = std::make_shared<GameData>();
    player->PlayerName = String("Cook");
    player->CharacterLevel = 3;
    player->Experience = 40;
    player->Gold = 500;
    player->Diamond = 20;
    player->Vitality = 30;
    player->OpenedGameSystem = {GameSystemEnum::GoldCat, GameSystemEnum::RingCat, GameSystemEnum::ProtectCat,
                                GameSystemEnum::ChallengeCat};
    auto idle = std::make_shared<CookingSlotItem>();
    idle->State = CookingSlotStates::Empty;
    player->CookingSlots = {std::make_shared<CookingSlotItem>(), idle};
    player->HotpotSlots = {Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 3600),
                           Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold", 7200), Stored(HotpotSlotStates::Empty)};
    return player;
}

}  // namespace HomeTest
