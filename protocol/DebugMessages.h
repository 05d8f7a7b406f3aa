#pragma once
// The developer window's requests, and the client error report.
#include <memory>

#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// Duration is the server's to interpret.
#define VARNIK_FIELDS_DebugAddHotpot(F) \
    F(Tessil::String, Hotpot)           \
    F(int32_t, Duration, 0)
class DebugAddHotpot : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugAddHotpot, Tessil::Object, VARNIK_FIELDS_DebugAddHotpot)

    // The HotpotInfo definition named by Hotpot, or null.
    std::shared_ptr<Model::HotpotInfo> GetHotpotObject() const { return LookUp<Model::HotpotInfo>(Hotpot); }
};

#define VARNIK_FIELDS_DebugAddHotpotResult(F) F(Tessil::DateTime, ServerTime)
class DebugAddHotpotResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugAddHotpotResult, Tessil::Object, VARNIK_FIELDS_DebugAddHotpotResult)
};

#define VARNIK_FIELDS_DebugAddBattleNotify(F) F(std::shared_ptr<Model::BattleNotifyItem>, Notify)
class DebugAddBattleNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugAddBattleNotify, Tessil::Object, VARNIK_FIELDS_DebugAddBattleNotify)
};

#define VARNIK_FIELDS_DebugAddBattleNotifyResult(F)
class DebugAddBattleNotifyResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugAddBattleNotifyResult, Tessil::Object, VARNIK_FIELDS_DebugAddBattleNotifyResult)
};

#define VARNIK_FIELDS_DebugSetCurrency(F)                     \
    F(Model::CurrencyTypes, Type, Model::CurrencyTypes::None) \
    F(int32_t, Value, 0)
class DebugSetCurrency : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugSetCurrency, Tessil::Object, VARNIK_FIELDS_DebugSetCurrency)
};

#define VARNIK_FIELDS_DebugSetCurrencyResult(F)
class DebugSetCurrencyResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugSetCurrencyResult, Tessil::Object, VARNIK_FIELDS_DebugSetCurrencyResult)
};

// Operator: the build's store channel; ResUrl: the stored resource address;
// Error: the log message; Detial (spelt so on the wire): its stack trace.
// Error and Detial leave the client only after the credential scrubber.
#define VARNIK_FIELDS_DebugClientError(F) \
    F(Tessil::String, Operator)           \
    F(Tessil::String, AppVersion)         \
    F(Tessil::String, ResUrl)             \
    F(Tessil::String, Error)              \
    F(Tessil::String, Detial)
class DebugClientError : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugClientError, Tessil::Object, VARNIK_FIELDS_DebugClientError)
};

#define VARNIK_FIELDS_DebugClientErrorResult(F)
class DebugClientErrorResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DebugClientErrorResult, Tessil::Object, VARNIK_FIELDS_DebugClientErrorResult)
};

}  // namespace Varnik::Protocol
