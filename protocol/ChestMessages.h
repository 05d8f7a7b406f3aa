/*
 * Pairs each of three requests with a Result type and adds one chest push. A chest is picked by a
 * ChestTypes value, while a site chest and a replay are picked by a string key that a getter
 * resolves to its definition. The replies hold their payload by shared pointer, which is null
 * until someone fills it.
 */
#pragma once
// Opening chests, the chest push and the stored replay of a level.
#include <memory>

#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerItems.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/Levels.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// A request starts with no chest type and with ConsumeDiamond off, so the caller sets whichever it
// wants.
#define VARNIK_FIELDS_OpenChest(F)                           \
    F(Model::ChestTypes, ChestType, Model::ChestTypes::None) \
    F(bool, ConsumeDiamond, false)
class OpenChest : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenChest, Tessil::Object, VARNIK_FIELDS_OpenChest)
};

// IsSuccess starts false, so a reply built and sent without being filled in reads as a failure.
#define VARNIK_FIELDS_OpenChestResult(F)         \
    F(bool, IsSuccess, false)                    \
    F(std::shared_ptr<Model::ChestState>, State) \
    F(std::shared_ptr<Model::RewardInfo>, Rewards)
class OpenChestResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenChestResult, Tessil::Object, VARNIK_FIELDS_OpenChestResult)
};

// The chest type is called Type here but ChestType in OpenChest.
#define VARNIK_FIELDS_ChestStateNotify(F)               \
    F(Model::ChestTypes, Type, Model::ChestTypes::None) \
    F(std::shared_ptr<Model::ChestState>, Chest)
class ChestStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ChestStateNotify, Tessil::Object, VARNIK_FIELDS_ChestStateNotify)
};

#define VARNIK_FIELDS_OpenSiteChest(F) F(Tessil::String, Site)
class OpenSiteChest : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenSiteChest, Tessil::Object, VARNIK_FIELDS_OpenSiteChest)

    // The SiteInfo definition named by Site, or null.
    std::shared_ptr<QuestModel::SiteInfo> GetSiteObject() const { return LookUp<QuestModel::SiteInfo>(Site); }
};

#define VARNIK_FIELDS_OpenSiteChestResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class OpenSiteChestResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenSiteChestResult, Tessil::Object, VARNIK_FIELDS_OpenSiteChestResult)
};

// GetLevelKeyObject runs the lookup on each call, so keep the result if it is needed twice, and
// test it for null.
#define VARNIK_FIELDS_GetReplay(F) F(Tessil::String, LevelKey)
class GetReplay : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetReplay, Tessil::Object, VARNIK_FIELDS_GetReplay)

    // The LevelBasicInfo definition named by LevelKey, or null.
    std::shared_ptr<Model::LevelBasicInfo> GetLevelKeyObject() const { return LookUp<Model::LevelBasicInfo>(LevelKey); }
};

#define VARNIK_FIELDS_GetReplayResult(F) F(std::shared_ptr<Model::PlayerReplayData>, Replay)
class GetReplayResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetReplayResult, Tessil::Object, VARNIK_FIELDS_GetReplayResult)
};

}  // namespace Varnik::Protocol
