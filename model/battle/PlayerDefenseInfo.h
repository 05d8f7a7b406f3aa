#pragma once
// Defence set-ups: a level board with towers on it, the defending pets and a
// card deck; a keyed collection of set-ups (the server's); and the summary of
// the player's perfect defences shown once after login.
#include <memory>
#include <vector>

#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class LevelBasicInfo;

// LevelVersion: left 0 by the client. Score: the defence score, base of the
// star thresholds. TowerCount: the tower count the board raises the set-up to
// (within the chapter's limit); a player's set-ups are ranked by it.
// TowerIncrement: neither set nor read by the client.
#define VARNIK_FIELDS_PlayerDefenseInfo(F)                              \
    F(Tessil::String, Level)                                            \
    F(int32_t, LevelVersion, 0)                                         \
    F(int32_t, Score, 0)                                                \
    F(std::vector<std::shared_ptr<PlayerDefenseTowerItem>>, Towers)     \
    F(int32_t, TowerCount, 0)                                           \
    F(int32_t, TowerIncrement, 0)                                       \
    F(bool, TowerModified, false)                                       \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, Pets)                \
    F(std::shared_ptr<PlayerCardDeck>, CardDeck)
class PlayerDefenseInfo : public Tessil::Object {
    TESSIL_RECORD(PlayerDefenseInfo, Tessil::Object, VARNIK_FIELDS_PlayerDefenseInfo)

    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
    // Restores a missing tower list. Lists here are never absent (an absent
    // list reads and exchanges as empty), so there is nothing to restore.
    void EnsureDataValid() noexcept {}
};
TESSIL_FIELD_NAMES(PlayerDefenseInfoFields, VARNIK_FIELDS_PlayerDefenseInfo)

// Id: the key of a level definition.
#define VARNIK_FIELDS_PlayerDefenseData(F) \
    F(Tessil::String, Id)                  \
    F(std::vector<std::shared_ptr<PlayerDefenseInfo>>, DefenseSetups)
class PlayerDefenseData : public Tessil::Object {
    TESSIL_RECORD(PlayerDefenseData, Tessil::Object, VARNIK_FIELDS_PlayerDefenseData)

    // The level definition stored under Id, or null.
    std::shared_ptr<LevelBasicInfo> GetIdObject() const;
};
TESSIL_FIELD_NAMES(PlayerDefenseDataFields, VARNIK_FIELDS_PlayerDefenseData)

// The number of successful defences and the diamonds they won.
#define VARNIK_FIELDS_PerfectProtectInfo(F) \
    F(int32_t, LevelCount, 0)               \
    F(int32_t, DiamondWinned, 0)
class PerfectProtectInfo : public Tessil::Object {
    TESSIL_RECORD(PerfectProtectInfo, Tessil::Object, VARNIK_FIELDS_PerfectProtectInfo)
};
TESSIL_FIELD_NAMES(PerfectProtectInfoFields, VARNIK_FIELDS_PerfectProtectInfo)

}  // namespace Varnik::Model
