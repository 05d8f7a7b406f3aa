// The types of the replays and the battle statistics.
#include "model/battle/PlayerDefenseInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/battle/Statistics.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Enters each type in the caller's catalog with a line of its own: Record for the classes with
// fields, Enum for the enumeration.
void AddReplayModelTypes(ModelTypeCatalog& c) {
    c.Record<PlayerReplayData>();
    c.Record<PlayerReplayItem>();
    c.Record<ReplayInfo>();
    c.Record<ReplayStep>();
    c.Record<ReplayExInfo>();
    // ReplayStep keeps its action as a plain byte, so the step's fields do not name this enum.
    c.Enum<ReplayActionType>();
    c.Record<LevelPreStat>();
    c.Record<PlayerDefenseData>();
    c.Record<LevelStatData>();
    c.Record<LevelStatItem>();
    c.Record<PetStatData>();
}

}  // namespace Varnik::Model
