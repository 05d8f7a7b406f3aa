/*
 * Declares the records exchanged with the game server around a session, each as a field list macro
 * and a class that hands this list to TESSIL_RECORD_DECLARED. The list is the one place where a
 * field gets its type, name and initial value, and it has to be defined before its class. The
 * classes add no code of their own; encoding, cloning and equality are reached through the family
 * that ProtocolFormatter registers. Nested records are shared pointers that can still be null
 * after decoding.
 */
#pragma once
// Logins, the heartbeat, naming and the session-wide pushes.
#include <memory>
#include <vector>

#include "model/battle/BattleMatchInfo.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerItems.h"
#include "model/registry/ModelEnums.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// A row reads type, name, initial value. The type must not contain a comma outside parentheses,
// because the preprocessor would split it into two arguments. PlayerId needs its 64 bits: the
// tests fill such fields with values above 5000000000.
#define VARNIK_FIELDS_DebugLogin(F) F(int64_t, PlayerId, 0)
class DebugLogin : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugLogin, Tessil::Object, VARNIK_FIELDS_DebugLogin)
};

// The player id, time and token of the login server's reply, passed on
// unchanged. MD5 is a secret: it never goes to a log.
#define VARNIK_FIELDS_GameLogin(F) \
    F(int64_t, PlayerId, 0)        \
    F(Tessil::DateTime, Time)      \
    F(Tessil::String, MD5)
class GameLogin : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GameLogin, Tessil::Object, VARNIK_FIELDS_GameLogin)
};

// Data is required (the data cache refuses a null record); PerfectProtects
// may be null.
#define VARNIK_FIELDS_GameLoginResult(F)                                        \
    F(std::shared_ptr<Model::GameData>, Data)                                   \
    F(Tessil::String, PubId)                                                    \
    F(Tessil::DateTime, ServerTime)                                             \
    F(std::shared_ptr<Model::PerfectProtectInfo>, PerfectProtects)              \
    F(std::vector<std::shared_ptr<Model::BattleNotifyItem>>, BattleNotifyItems) \
    F(std::vector<std::shared_ptr<Model::PlayerLevelItem>>, MainLevels)         \
    F(Tessil::String, Notice)                                                   \
    F(Tessil::String, GameResVersion)
// Both lists may hold null items, and these keep their place through a round trip. A clone made
// with autoNew replaces them with new records.
class GameLoginResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GameLoginResult, Tessil::Object, VARNIK_FIELDS_GameLoginResult)
};

// Has the same single field as DebugLogin but is a separate message, since the type key is built
// from the class name: "Protocol.ktype|ReLogin".
#define VARNIK_FIELDS_ReLogin(F) F(int64_t, PlayerId, 0)
class ReLogin : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ReLogin, Tessil::Object, VARNIK_FIELDS_ReLogin)
};

// Carries less than GameLoginResult: no PubId, PerfectProtects, MainLevels, Notice or
// GameResVersion, so a receiver cannot refresh those from this reply.
#define VARNIK_FIELDS_ReLoginResult(F)        \
    F(std::shared_ptr<Model::GameData>, Data) \
    F(Tessil::DateTime, ServerTime)           \
    F(int32_t, RestProtectTimeSpan, 0)        \
    F(std::vector<std::shared_ptr<Model::BattleNotifyItem>>, BattleNotifyItems)
class ReLoginResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ReLoginResult, Tessil::Object, VARNIK_FIELDS_ReLoginResult)
};

// An empty list still makes a complete message. The type key alone tells the receiver what
// arrived, and two instances are equal because no field can differ.
#define VARNIK_FIELDS_HeartBeat(F)
class HeartBeat : public Tessil::Object {
    TESSIL_RECORD_DECLARED(HeartBeat, Tessil::Object, VARNIK_FIELDS_HeartBeat)
};

#define VARNIK_FIELDS_HeartBeatResult(F) \
    F(Tessil::DateTime, ServerTime)      \
    F(Tessil::String, GameResVersion)
class HeartBeatResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(HeartBeatResult, Tessil::Object, VARNIK_FIELDS_HeartBeatResult)
};

#define VARNIK_FIELDS_SetPlayerName(F) F(Tessil::String, Name)
class SetPlayerName : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetPlayerName, Tessil::Object, VARNIK_FIELDS_SetPlayerName)
};

// A new reply reads as a failure until IsSuccessed is set. It carries neither the name nor a
// reason.
#define VARNIK_FIELDS_SetPlayerNameResult(F) F(bool, IsSuccessed, false)
class SetPlayerNameResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetPlayerNameResult, Tessil::Object, VARNIK_FIELDS_SetPlayerNameResult)
};

// The tests fill enum fields with the value 1, so an initial value equal to 1 would make the check
// that resets each field fail.
#define VARNIK_FIELDS_KickedNotify(F) F(Model::KickedReasons, Reason, Model::KickedReasons::None)
class KickedNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(KickedNotify, Tessil::Object, VARNIK_FIELDS_KickedNotify)
};

#define VARNIK_FIELDS_PlayerNameUpdateNotify(F) \
    F(Tessil::String, Name)                     \
    F(Tessil::String, PubId)
class PlayerNameUpdateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PlayerNameUpdateNotify, Tessil::Object, VARNIK_FIELDS_PlayerNameUpdateNotify)
};

// The tests cover whole seconds only, so do not count on finer parts of Time surviving every
// encoding.
#define VARNIK_FIELDS_ServerTimeUpdateNotify(F) F(Tessil::DateTime, Time)
class ServerTimeUpdateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ServerTimeUpdateNotify, Tessil::Object, VARNIK_FIELDS_ServerTimeUpdateNotify)
};

#define VARNIK_FIELDS_GameHeadlineMessageNotify(F) \
    F(Tessil::DateTime, Time)                      \
    F(Tessil::String, Message)
class GameHeadlineMessageNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GameHeadlineMessageNotify, Tessil::Object, VARNIK_FIELDS_GameHeadlineMessageNotify)
};

// Stats starts null, and a null record comes back as null in every packet form, so a reader has to
// check it.
#define VARNIK_FIELDS_PlayerBriefUpdateNotify(F) F(std::shared_ptr<Model::PlayerBriefInfo>, Stats)
class PlayerBriefUpdateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PlayerBriefUpdateNotify, Tessil::Object, VARNIK_FIELDS_PlayerBriefUpdateNotify)
};

#define VARNIK_FIELDS_ServerHeadUpMessageNotify(F) F(Tessil::String, Message)
class ServerHeadUpMessageNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ServerHeadUpMessageNotify, Tessil::Object, VARNIK_FIELDS_ServerHeadUpMessageNotify)
};

// Index starts at 0, so an unset index looks the same as index 0. The two flags are independent;
// the record does not tie one to the other.
#define VARNIK_FIELDS_MailStateNotify(F) \
    F(int32_t, Index, 0)                 \
    F(bool, MailChecked, false)          \
    F(bool, RewardClaimed, false)
class MailStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(MailStateNotify, Tessil::Object, VARNIK_FIELDS_MailStateNotify)
};

}  // namespace Varnik::Protocol
