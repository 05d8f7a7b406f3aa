#pragma once
// Shared by every header of the quest model: the namespace's dotted name, from
// which the class descriptors take their qualified names ("Varnik.QuestModel.X").
#include "model/registry/ModelBase.h"

namespace Varnik::QuestModel {

inline constexpr const char* TessilNamespace = "Varnik.QuestModel";

}  // namespace Varnik::QuestModel
