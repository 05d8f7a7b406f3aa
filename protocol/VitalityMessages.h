/*
 * Declares the requests and replies for recovering vitality and collecting from the cats, and the
 * pushes that report balances and cat states. The requests have no fields, so they cannot say how
 * much is wanted; the amounts come back in the replies. The gold and ring messages mirror each
 * other but remain separate classes, each with its own type key.
 */
#pragma once
// Vitality recovery, the gold and ring cats and the currency pushes.
#include <memory>

#include "model/battle/CookingSlotItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_VitalityRecover(F)
class VitalityRecover : public Tessil::Object {
    TESSIL_RECORD_DECLARED(VitalityRecover, Tessil::Object, VARNIK_FIELDS_VitalityRecover)
};

// Success starts false and RecoverTime is a plain value that cannot be null, so read Success to
// learn the outcome.
#define VARNIK_FIELDS_VitalityRecoverResult(F) \
    F(bool, Success, false)                    \
    F(Tessil::DateTime, RecoverTime)
class VitalityRecoverResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(VitalityRecoverResult, Tessil::Object, VARNIK_FIELDS_VitalityRecoverResult)
};

#define VARNIK_FIELDS_GoldCatReceive(F)
class GoldCatReceive : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GoldCatReceive, Tessil::Object, VARNIK_FIELDS_GoldCatReceive)
};

// Gold starts at 0, so an unset amount and a collected amount of 0 look the same.
#define VARNIK_FIELDS_GoldCatReceiveResult(F) F(int32_t, Gold, 0)
class GoldCatReceiveResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GoldCatReceiveResult, Tessil::Object, VARNIK_FIELDS_GoldCatReceiveResult)
};

#define VARNIK_FIELDS_RingCatReceive(F)
class RingCatReceive : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RingCatReceive, Tessil::Object, VARNIK_FIELDS_RingCatReceive)
};

#define VARNIK_FIELDS_RingCatReceiveResult(F) F(int32_t, Ring, 0)
class RingCatReceiveResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RingCatReceiveResult, Tessil::Object, VARNIK_FIELDS_RingCatReceiveResult)
};

// Value is the new balance. The cache works the change out itself from the
// balance it held, so Increment is carried but not read.
#define VARNIK_FIELDS_CurrencyUpdateNotify(F)                         \
    F(Model::CurrencyTypes, CurrencyType, Model::CurrencyTypes::None) \
    F(int32_t, Value, 0)                                              \
    F(int32_t, Increment, 0)
// With a held balance of 120 and a Value of 150, the change is 30 whatever Increment says. A
// repeated push then yields a change of 0.
class CurrencyUpdateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CurrencyUpdateNotify, Tessil::Object, VARNIK_FIELDS_CurrencyUpdateNotify)
};

#define VARNIK_FIELDS_GoldCatStateNotify(F) F(Tessil::DateTime, LastReceiveTime)
class GoldCatStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GoldCatStateNotify, Tessil::Object, VARNIK_FIELDS_GoldCatStateNotify)
};

// A field added to the gold cat's list does not appear here; the two lists are independent.
#define VARNIK_FIELDS_RingCatStateNotify(F) F(Tessil::DateTime, LastReceiveTime)
class RingCatStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RingCatStateNotify, Tessil::Object, VARNIK_FIELDS_RingCatStateNotify)
};

// Unlike the other two cat pushes, this one nests a whole record, and State may be null.
#define VARNIK_FIELDS_ProtectionCatStateNotify(F) F(std::shared_ptr<Model::ProtectionCatState>, State)
class ProtectionCatStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProtectionCatStateNotify, Tessil::Object, VARNIK_FIELDS_ProtectionCatStateNotify)
};

}  // namespace Varnik::Protocol
