/*
 * Defines the messages for cooking in, clearing and opening hotpot slots, as plain records whose
 * field list macros are handed to TESSIL_RECORD_DECLARED. Nothing here ties a request to its
 * reply: the catalogue rows do that, and they answer both slot-opening requests with EmptyResult.
 * Fields stand in wire order, so moving a line within a list changes the message. The two state
 * pushes carry a slot item with its index and have no request to match.
 */
#pragma once
// Cooking hotpots, the slots and their pushes.
#include <memory>

#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RewardInfo.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_StartCooking(F) F(int32_t, Index, 0)
class StartCooking : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StartCooking, Tessil::Object, VARNIK_FIELDS_StartCooking)
};

// The index has a longer name here than in the request, so code that handles both reads
// CookingSlotIndex from the reply.
#define VARNIK_FIELDS_StartCookingResult(F) F(int32_t, CookingSlotIndex, 0)
class StartCookingResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StartCookingResult, Tessil::Object, VARNIK_FIELDS_StartCookingResult)
};

#define VARNIK_FIELDS_ProtectCookingSlot(F) F(int32_t, Index, 0)
class ProtectCookingSlot : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProtectCookingSlot, Tessil::Object, VARNIK_FIELDS_ProtectCookingSlot)
};

// An empty list makes a message without fields. The class is still needed, because the catalogue
// names it as the reply of ProtectCookingSlot.
#define VARNIK_FIELDS_ProtectCookingSlotResult(F)
class ProtectCookingSlotResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProtectCookingSlotResult, Tessil::Object, VARNIK_FIELDS_ProtectCookingSlotResult)
};

// A request left at its defaults names slot 0 with ConsumeDiamond off, so a forgotten Index looks
// the same as a real request for slot 0.
#define VARNIK_FIELDS_GetCookingReward(F) \
    F(int32_t, Index, 0)                  \
    F(bool, ConsumeDiamond, false)
class GetCookingReward : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetCookingReward, Tessil::Object, VARNIK_FIELDS_GetCookingReward)
};

#define VARNIK_FIELDS_GetCookingRewardResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class GetCookingRewardResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetCookingRewardResult, Tessil::Object, VARNIK_FIELDS_GetCookingRewardResult)
};

// IsCooking: Index is a cooking slot, not a storage slot. The one slot
// request whose Boolean comes first on the wire.
#define VARNIK_FIELDS_ClearLostHotpot(F) \
    F(bool, IsCooking, false)            \
    F(int32_t, Index, 0)
class ClearLostHotpot : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClearLostHotpot, Tessil::Object, VARNIK_FIELDS_ClearLostHotpot)
};

#define VARNIK_FIELDS_ClearLostHotpotResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class ClearLostHotpotResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClearLostHotpotResult, Tessil::Object, VARNIK_FIELDS_ClearLostHotpotResult)
};

#define VARNIK_FIELDS_OpenHotpotSlot(F) \
    F(int32_t, Index, 0)                \
    F(bool, ConsumeDiamond, false)
class OpenHotpotSlot : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenHotpotSlot, Tessil::Object, VARNIK_FIELDS_OpenHotpotSlot)
};

#define VARNIK_FIELDS_OpenCookingSlot(F) \
    F(int32_t, Index, 0)                 \
    F(bool, ConsumeDiamond, false)
class OpenCookingSlot : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenCookingSlot, Tessil::Object, VARNIK_FIELDS_OpenCookingSlot)
};

#define VARNIK_FIELDS_HotpotSlotStateNotify(F) \
    F(int32_t, Index, 0)                       \
    F(std::shared_ptr<Model::HotpotSlotItem>, Slot)
class HotpotSlotStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(HotpotSlotStateNotify, Tessil::Object, VARNIK_FIELDS_HotpotSlotStateNotify)
};

#define VARNIK_FIELDS_CookingSlotStateNotify(F) \
    F(int32_t, Index, 0)                        \
    F(std::shared_ptr<Model::CookingSlotItem>, Slot)
// Slot is a CookingSlotItem here and a HotpotSlotItem in the push above, so an Index has a meaning
// only together with the class of its message.
class CookingSlotStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CookingSlotStateNotify, Tessil::Object, VARNIK_FIELDS_CookingSlotStateNotify)
};

}  // namespace Varnik::Protocol
