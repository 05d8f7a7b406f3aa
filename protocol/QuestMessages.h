#pragma once
// The island map's sites and the player's quests: their pushes, the new mark
// and ship position, the progress the in-battle conditions counted, and the
// reward claim.
#include <memory>
#include <vector>

#include "model/definitions/RewardInfo.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_SiteStatusNotify(F) \
    F(Tessil::String, SiteId)             \
    F(bool, IsOpened, false)
class SiteStatusNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SiteStatusNotify, Tessil::Object, VARNIK_FIELDS_SiteStatusNotify)
};

// IsRemoved: the quest goes; otherwise it is added or replaces the held one.
#define VARNIK_FIELDS_QuestStatusNotify(F)             \
    F(std::shared_ptr<QuestModel::PlayerQuest>, Quest) \
    F(bool, IsRemoved, false)
class QuestStatusNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(QuestStatusNotify, Tessil::Object, VARNIK_FIELDS_QuestStatusNotify)
};

// Progress is the item's new total, not an increment.
#define VARNIK_FIELDS_QuestProgressNotify(F) \
    F(Tessil::String, Quest)                 \
    F(int32_t, ItemIndex, 0)                 \
    F(int32_t, Progress, 0)                  \
    F(bool, Completed, false)
class QuestProgressNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(QuestProgressNotify, Tessil::Object, VARNIK_FIELDS_QuestProgressNotify)

    // The QuestInfo definition named by Quest, or null.
    std::shared_ptr<QuestModel::QuestInfo> GetQuestObject() const { return LookUp<QuestModel::QuestInfo>(Quest); }
};

// The client only ever clears the mark (IsNew false).
#define VARNIK_FIELDS_UpdateQuestIsNew(F) \
    F(Tessil::String, Quest)              \
    F(bool, IsNew, false)
class UpdateQuestIsNew : public Tessil::Object {
    TESSIL_RECORD_DECLARED(UpdateQuestIsNew, Tessil::Object, VARNIK_FIELDS_UpdateQuestIsNew)

    // The QuestInfo definition named by Quest, or null.
    std::shared_ptr<QuestModel::QuestInfo> GetQuestObject() const { return LookUp<QuestModel::QuestInfo>(Quest); }
};

// Key: the site or main-line level the ship stands at.
#define VARNIK_FIELDS_UpdateShipPosition(F)                                         \
    F(QuestModel::ShipPositionTypes, Type, QuestModel::ShipPositionTypes::Homeland) \
    F(Tessil::String, Key)
class UpdateShipPosition : public Tessil::Object {
    TESSIL_RECORD_DECLARED(UpdateShipPosition, Tessil::Object, VARNIK_FIELDS_UpdateShipPosition)
};

// One counted increment of one condition item of a quest; never merged with others.
#define VARNIK_FIELDS_ModifyQuestProgressItem(F) \
    F(Tessil::String, Quest)                     \
    F(int32_t, ItemIndex, 0)                     \
    F(int32_t, ValueIncrement, 0)
class ModifyQuestProgressItem : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ModifyQuestProgressItem, Tessil::Object, VARNIK_FIELDS_ModifyQuestProgressItem)

    // The QuestInfo definition named by Quest, or null.
    std::shared_ptr<QuestModel::QuestInfo> GetQuestObject() const { return LookUp<QuestModel::QuestInfo>(Quest); }
};

// The pending increments in the order they were counted; a null item keeps its place.
#define VARNIK_FIELDS_ModifyQuestProgress(F) F(std::vector<std::shared_ptr<ModifyQuestProgressItem>>, Items)
class ModifyQuestProgress : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ModifyQuestProgress, Tessil::Object, VARNIK_FIELDS_ModifyQuestProgress)
};

#define VARNIK_FIELDS_ClaimQuestReward(F) F(Tessil::String, Quest)
class ClaimQuestReward : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimQuestReward, Tessil::Object, VARNIK_FIELDS_ClaimQuestReward)

    // The QuestInfo definition named by Quest, or null.
    std::shared_ptr<QuestModel::QuestInfo> GetQuestObject() const { return LookUp<QuestModel::QuestInfo>(Quest); }
};

// The client applies nothing of Rewards to its cache.
#define VARNIK_FIELDS_ClaimQuestRewardResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class ClaimQuestRewardResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimQuestRewardResult, Tessil::Object, VARNIK_FIELDS_ClaimQuestRewardResult)
};

}  // namespace Varnik::Protocol
