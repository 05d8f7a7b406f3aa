#pragma once
// The player record keeps the quests whose rewards were claimed; the record
// belongs to the quest model.
#include "model/quest/PlayerQuest.h"

namespace Varnik::Model {
using Varnik::QuestModel::PlayerClaimedQuest;
}  // namespace Varnik::Model
