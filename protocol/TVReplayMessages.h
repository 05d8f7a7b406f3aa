/*
 * Declares the requests for replays and player profiles together with their replies. The replay
 * requests have no fields, while the profile requests identify a player by number or by public id.
 * Replies wrap model records in shared pointers, so a reader has to handle null before using them.
 */
#pragma once
// The TV list of other players' battles and other players' public profiles.
#include <memory>
#include <vector>

#include "model/battle/BattleMatchInfo.h"
#include "model/player/PlayerBriefInfo.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_GetTVReplays(F)
class GetTVReplays : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetTVReplays, Tessil::Object, VARNIK_FIELDS_GetTVReplays)
};

// Single items of Replays may be null as well, and they keep their place in the list through every
// packet form.
#define VARNIK_FIELDS_GetTVReplaysResult(F) F(std::vector<std::shared_ptr<Model::BattleNotifyItem>>, Replays)
class GetTVReplaysResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetTVReplaysResult, Tessil::Object, VARNIK_FIELDS_GetTVReplaysResult)
};

#define VARNIK_FIELDS_GetNewTVReplays(F)
class GetNewTVReplays : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetNewTVReplays, Tessil::Object, VARNIK_FIELDS_GetNewTVReplays)
};

// Carries one replay, not a list, in spite of the plural in its name; null means the reply holds
// none.
#define VARNIK_FIELDS_GetNewTVReplaysResult(F) F(std::shared_ptr<Model::BattleNotifyItem>, Replay)
class GetNewTVReplaysResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetNewTVReplaysResult, Tessil::Object, VARNIK_FIELDS_GetNewTVReplaysResult)
};

#define VARNIK_FIELDS_GetPlayerPublicInfo(F) F(int64_t, PlayerId, 0)
class GetPlayerPublicInfo : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetPlayerPublicInfo, Tessil::Object, VARNIK_FIELDS_GetPlayerPublicInfo)
};

// Shares its reply with GetPlayerPublicInfo; this client never sends it.
#define VARNIK_FIELDS_GetPlayerPublicInfoByPubId(F) F(Tessil::String, PlayerPubId)
class GetPlayerPublicInfoByPubId : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetPlayerPublicInfoByPubId, Tessil::Object, VARNIK_FIELDS_GetPlayerPublicInfoByPubId)
};

// No field of this record tells which of the two requests it answers.
#define VARNIK_FIELDS_GetPlayerPublicInfoResult(F) F(std::shared_ptr<Model::PlayerPublicInfo>, Info)
class GetPlayerPublicInfoResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetPlayerPublicInfoResult, Tessil::Object, VARNIK_FIELDS_GetPlayerPublicInfoResult)
};

}  // namespace Varnik::Protocol
