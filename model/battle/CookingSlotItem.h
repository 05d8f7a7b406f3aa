#pragma once
// The cooking slots of the home base, and the player's protection cat.
#include <memory>

#include "framework/core/base/DateTime.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class HotpotInfo;

// HasHotPot with a capital P, unlike HotpotSlotStates::HasHotpot: it is a wire name.
TESSIL_ENUM(CookingSlotStates, Empty, SlotOpening, HasHotPot, HotpotLost)

// ProtectionDuration: seconds of protection of the cooking hotpot, 0 when none.
#define VARNIK_FIELDS_CookingSlotItem(F)                   \
    F(CookingSlotStates, State, CookingSlotStates::Empty)  \
    F(Tessil::String, Hotpot)                              \
    F(int32_t, Rank, 0)                                    \
    F(Tessil::DateTime, FinishTime)                        \
    F(Tessil::DateTime, ProtectionFinishTime)              \
    F(int32_t, ProtectionDuration, 0)
class CookingSlotItem : public Tessil::Object {
    TESSIL_RECORD(CookingSlotItem, Tessil::Object, VARNIK_FIELDS_CookingSlotItem)

    // The diamonds that finish the cooking at once: the shop's price of the
    // time left until FinishTime (0 once it has passed).
    int32_t ConvertDiamondFromRestTime(Tessil::DateTime now) const;

    // The definition stored under Hotpot, or null.
    std::shared_ptr<HotpotInfo> GetHotpotObject() const;
};
TESSIL_FIELD_NAMES(CookingSlotItemFields, VARNIK_FIELDS_CookingSlotItem)

// The cat can be used again from CoolDownFinishTime on.
#define VARNIK_FIELDS_ProtectionCatState(F) \
    F(int32_t, ProtectionLevel, 0)          \
    F(Tessil::DateTime, CoolDownFinishTime)
class ProtectionCatState : public Tessil::Object {
    TESSIL_RECORD(ProtectionCatState, Tessil::Object, VARNIK_FIELDS_ProtectionCatState)
};
TESSIL_FIELD_NAMES(ProtectionCatStateFields, VARNIK_FIELDS_ProtectionCatState)

}  // namespace Varnik::Model
