#pragma once
// One hotpot storage slot of the player; the same record carries the hotpots
// of a reward bundle.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

TESSIL_ENUM(HotpotSlotStates, Empty, SlotOpening, HasHotpot, HotpotLost)

#define VARNIK_FIELDS_HotpotSlotItem(F)                 \
    F(HotpotSlotStates, State, HotpotSlotStates::Empty) \
    F(Tessil::String, Hotpot)                           \
    F(int32_t, Rank, 0)                                 \
    F(int32_t, Duration, 0)                             \
    F(bool, Protection, false)
class HotpotSlotItem : public Tessil::Object {
    TESSIL_RECORD(HotpotSlotItem, Tessil::Object, VARNIK_FIELDS_HotpotSlotItem)
};
TESSIL_FIELD_NAMES(HotpotSlotItemFields, VARNIK_FIELDS_HotpotSlotItem)

}  // namespace Varnik::Model
