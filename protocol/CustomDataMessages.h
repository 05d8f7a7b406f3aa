/*
 * Lets a client ask for the reset time and set two kinds of keyed entry: text values and on/off
 * triggers. The two setters have Result types without fields, and each has a matching notice with
 * the same fields. The lists are separate, so a field added to a setter does not reach its notice
 * by itself.
 */
#pragma once
// The daily reset time, the player's custom data and the global script triggers.
#include <memory>

#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_DailyResetTime(F)
class DailyResetTime : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DailyResetTime, Tessil::Object, VARNIK_FIELDS_DailyResetTime)
};

// Success starts false, so a reply that was never filled does not pass for one with a usable Time.
#define VARNIK_FIELDS_DailyResetTimeResult(F) \
    F(bool, Success, false)                   \
    F(Tessil::DateTime, Time)
class DailyResetTimeResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DailyResetTimeResult, Tessil::Object, VARNIK_FIELDS_DailyResetTimeResult)
};

// Value is text, so a number has to be written out first: 15 goes in as "15".
#define VARNIK_FIELDS_SetCustomData(F) \
    F(Tessil::String, Key)             \
    F(Tessil::String, Value)
class SetCustomData : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetCustomData, Tessil::Object, VARNIK_FIELDS_SetCustomData)
};

#define VARNIK_FIELDS_SetCustomDataResult(F)
class SetCustomDataResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetCustomDataResult, Tessil::Object, VARNIK_FIELDS_SetCustomDataResult)
};

// With only Key set, Enabled stays false, so turning a trigger on needs an explicit true.
#define VARNIK_FIELDS_SetClientGlobalTrigger(F) \
    F(Tessil::String, Key)                      \
    F(bool, Enabled, false)
class SetClientGlobalTrigger : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetClientGlobalTrigger, Tessil::Object, VARNIK_FIELDS_SetClientGlobalTrigger)
};

#define VARNIK_FIELDS_SetClientGlobalTriggerResult(F)
class SetClientGlobalTriggerResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetClientGlobalTriggerResult, Tessil::Object, VARNIK_FIELDS_SetClientGlobalTriggerResult)
};

// Holds a single pair, so three changed keys take three notices.
#define VARNIK_FIELDS_CustomDataNotify(F) \
    F(Tessil::String, Key)                \
    F(Tessil::String, Value)
class CustomDataNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CustomDataNotify, Tessil::Object, VARNIK_FIELDS_CustomDataNotify)
};

#define VARNIK_FIELDS_ClientGlobalTriggerNotify(F) \
    F(Tessil::String, Key)                         \
    F(bool, Enabled, false)
class ClientGlobalTriggerNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClientGlobalTriggerNotify, Tessil::Object, VARNIK_FIELDS_ClientGlobalTriggerNotify)
};

}  // namespace Varnik::Protocol
