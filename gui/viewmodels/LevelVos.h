#pragma once
// The windows around one level or battle and around the island map's quest
// sites: the main level's condition, the battle assessment, win and lose, the
// site dialog, the quest detail and the site chest preview. The reward-range
// record of the chest and hotpot tips is in RewardAssessmentVo.h.
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "gui/viewmodels/ViewObject.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/Levels.h"

namespace Varnik::ClientModel {

// OnOk starts the level; IsClaimed: cleared before.
#define VARNIK_FIELDS_MainLevelConditionDialogVo(F)           \
    F(std::shared_ptr<Model::LevelConditionInfo>, Condition)  \
    F(bool, IsClaimed, false)                                 \
    F(Action, OnOk)
class MainLevelConditionDialogVo : public ViewObject {
    TESSIL_RECORD(MainLevelConditionDialogVo, ViewObject, VARNIK_FIELDS_MainLevelConditionDialogVo)
};
TESSIL_FIELD_NAMES(MainLevelConditionDialogVoFields, VARNIK_FIELDS_MainLevelConditionDialogVo)

#define VARNIK_FIELDS_BattleAssessmentVo(F) F(std::shared_ptr<Model::BattleMatchInfo>, Match)
class BattleAssessmentVo : public ViewObject {
    TESSIL_RECORD(BattleAssessmentVo, ViewObject, VARNIK_FIELDS_BattleAssessmentVo)
};
TESSIL_FIELD_NAMES(BattleAssessmentVoFields, VARNIK_FIELDS_BattleAssessmentVo)

VARNIK_EMPTY_VO(WinVo, ViewObject)

// Lose() and Cancel() are the two shared instances, made on first use; they
// differ only in Cancelled.
#define VARNIK_FIELDS_LoseVo(F) F(bool, Cancelled, false)
class LoseVo : public ViewObject {
    TESSIL_RECORD(LoseVo, ViewObject, VARNIK_FIELDS_LoseVo)

    static const std::shared_ptr<LoseVo>& Lose();
    static const std::shared_ptr<LoseVo>& Cancel();
};
TESSIL_FIELD_NAMES(LoseVoFields, VARNIK_FIELDS_LoseVo)

#define VARNIK_FIELDS_SiteDialogVo(F) F(std::shared_ptr<QuestModel::SiteInfo>, Site)
class SiteDialogVo : public Tessil::Object {
    TESSIL_RECORD(SiteDialogVo, Tessil::Object, VARNIK_FIELDS_SiteDialogVo)
};
TESSIL_FIELD_NAMES(SiteDialogVoFields, VARNIK_FIELDS_SiteDialogVo)

#define VARNIK_FIELDS_QuestDetailDialogVo(F)                \
    F(std::shared_ptr<QuestModel::PlayerQuest>, Quest)      \
    F(Action, NavigateCallBack)                             \
    F(Action, ClaimCallBack)
class QuestDetailDialogVo : public Tessil::Object {
    TESSIL_RECORD(QuestDetailDialogVo, Tessil::Object, VARNIK_FIELDS_QuestDetailDialogVo)
};
TESSIL_FIELD_NAMES(QuestDetailDialogVoFields, VARNIK_FIELDS_QuestDetailDialogVo)

// Pets: pet definition keys in showing order; the record owns its list.
#define VARNIK_FIELDS_SiteChestPreviewDialogVo(F)                          \
    F(Model::PetFoodType, FoodType, Model::PetFoodType::EnergyBall)        \
    F(std::vector<Tessil::String>, Pets)
class SiteChestPreviewDialogVo : public Tessil::Object {
    TESSIL_RECORD(SiteChestPreviewDialogVo, Tessil::Object, VARNIK_FIELDS_SiteChestPreviewDialogVo)
};
TESSIL_FIELD_NAMES(SiteChestPreviewDialogVoFields, VARNIK_FIELDS_SiteChestPreviewDialogVo)

// This file's records (RewardAssessmentVo aside), for the family's catalogue.
#define VARNIK_LEVEL_VOS(R)                                                                               \
    R(MainLevelConditionDialogVo) R(BattleAssessmentVo) R(WinVo) R(LoseVo) R(SiteDialogVo) R(QuestDetailDialogVo) \
    R(SiteChestPreviewDialogVo)

}  // namespace Varnik::ClientModel
