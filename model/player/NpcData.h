#pragma once
// Records of the game server's own storage: the public face of an NPC
// opponent, and the identity of one player or NPC. No client record holds
// them; the client carries their formatter members with the rest of the model.
#include <memory>

#include "model/player/PlayerBriefInfo.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_NpcData(F)                                  \
    F(int64_t, Id, 0)                                             \
    F(Tessil::String, PlayerName)                                 \
    F(int32_t, CharacterLevel, 0)                                 \
    F(int32_t, BattleRank, 0)                                     \
    F(int32_t, AverageDefendTowerCount, 0)                        \
    F(std::shared_ptr<Varnik::Model::PlayerBriefInfo>, Brief)
class NpcData : public Tessil::Object {
    TESSIL_RECORD(NpcData, Tessil::Object, VARNIK_FIELDS_NpcData)
};
TESSIL_FIELD_NAMES(NpcDataFields, VARNIK_FIELDS_NpcData)

// Player: a text reference that the game server keeps with the identity.
#define VARNIK_FIELDS_PlayerIdentityData(F) \
    F(int64_t, Id, 0)                       \
    F(Tessil::String, PlayerName)           \
    F(Tessil::String, PlayerPubId)          \
    F(bool, IsNpc, false)                   \
    F(Tessil::String, Player)
class PlayerIdentityData : public Tessil::Object {
    TESSIL_RECORD(PlayerIdentityData, Tessil::Object, VARNIK_FIELDS_PlayerIdentityData)
};
TESSIL_FIELD_NAMES(PlayerIdentityDataFields, VARNIK_FIELDS_PlayerIdentityData)

}  // namespace Varnik::Model
