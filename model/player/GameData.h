#pragma once
// The player's whole game record, as the game server sends it.
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/player/DevAuthority.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_GameData(F)                                       \
    F(int32_t, CharacterLevel, 0)                                       \
    F(int32_t, BattleRank, 0)                                           \
    F(std::vector<GameSystemEnum>, OpenedGameSystem)                    \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, Pets)                \
    F(CardDeckTypes, SelectedAttackCardDeck, CardDeckTypes::AttackA)    \
    F(std::vector<std::shared_ptr<PlayerCardDeck>>, CardDecks)          \
    F(DevAuthorityList, Authority)                                      \
    F(std::shared_ptr<PlayerBriefInfo>, Stats)
class GameData : public Tessil::Object {
    TESSIL_RECORD(GameData, Tessil::Object, VARNIK_FIELDS_GameData)
};
TESSIL_FIELD_NAMES(GameDataFields, VARNIK_FIELDS_GameData)

}  // namespace Varnik::Model
