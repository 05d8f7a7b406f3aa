#pragma once
// A quest whose reward the player has claimed, kept by the game server in its
// own player record. It belongs to the quest model; the client only carries it.
#include "framework/core/base/DateTime.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// DurationHours: a duration the game server records with the claim.
#define VARNIK_FIELDS_PlayerClaimedQuest(F) \
    F(Tessil::String, Quest)                \
    F(Tessil::DateTime, ClaimTime)          \
    F(float, DurationHours, 0.0f)
class PlayerClaimedQuest : public Tessil::Object {
    TESSIL_RECORD(PlayerClaimedQuest, Tessil::Object, VARNIK_FIELDS_PlayerClaimedQuest)
};

}  // namespace Varnik::Model
