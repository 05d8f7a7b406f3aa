// The types of the player records.
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/DevAuthority.h"
#include "model/player/GameData.h"
#include "model/player/MailInfo.h"
#include "model/player/NpcData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerInternalData.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPeriodicInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStatsInfo.h"
#include "model/player/PlayerStickItem.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddPlayerModelTypes(ModelTypeCatalog& c) {
    c.Record<GameData>("GameData");
    c.Record<NpcData>("NpcData");
    c.Record<PlayerInternalData>("PlayerInternalData");
    c.Record<PlayerIdentityData>("PlayerIdentityData");
    c.Record<PlayerStatsInfo>("PlayerStatsInfo");
    c.Record<PlayerBriefInfo>("PlayerBriefInfo");
    c.Record<PlayerPublicInfo>("PlayerPublicInfo");
    c.Record<PlayerPeriodicInfo>("PlayerPeriodicInfo");
    c.Record<CharacterAbilityInfo>("CharacterAbilityInfo");
    c.Record<ChestState>("ChestState");
    c.Record<PlayerLevelItem>("PlayerLevelItem");
    c.Record<PlayerStoryRewardItem>("PlayerStoryRewardItem");
    c.Record<PlayerPetItem>("PlayerPetItem");
    c.Record<PlayerStickItem>("PlayerStickItem");
    c.Record<PlayerCardDeck>("PlayerCardDeck");
    c.Record<MagicItemState>("MagicItemState");
    c.Record<MailState>("MailState");
    c.Enum<MailTypes>("MailTypes");
    c.Record<MailInfo>("MailInfo");
    c.Record<ChargeState>("ChargeState");
    c.Enum<DevAuthority>("DevAuthority");
    c.Record<KeyValueItem>("KeyValueItem");
    c.Enum<LevelPlayState>("LevelPlayState");
}

}  // namespace Varnik::Model
