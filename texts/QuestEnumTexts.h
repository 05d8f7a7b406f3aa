#pragma once
// The display-text classes of the quest model's enumerations. They are the
// model's enum texts over the quest family, so their keys carry its type key:
// "QuestModel.ktype|QuestTypes.MainQuest".
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "texts/EnumText.h"

namespace Varnik::QuestModel::Texts {

namespace Detail {
// The quest family ("QuestModel.ktype").
struct QuestModelFamily {
    static void Initialize();
};
}  // namespace Detail

using GameModeConditionsText = Model::Texts::EnumText<GameModeConditions, Detail::QuestModelFamily>;
using QuestTypesText = Model::Texts::EnumText<QuestTypes, Detail::QuestModelFamily>;
using ShipPositionTypesText = Model::Texts::EnumText<ShipPositionTypes, Detail::QuestModelFamily>;

}  // namespace Varnik::QuestModel::Texts
