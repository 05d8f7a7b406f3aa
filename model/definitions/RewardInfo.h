#pragma once
// A reward bundle: what one source actually gives.
#include <memory>
#include <vector>

#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/Cards.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_RewardInfo(F)                              \
    F(RewardTypes, Type, RewardTypes::None)                      \
    F(int32_t, Gold, 0)                                          \
    F(int32_t, Diamond, 0)                                       \
    F(int32_t, Ring, 0)                                          \
    F(int32_t, Vitality, 0)                                      \
    F(int32_t, Experience, 0)                                    \
    F(std::vector<std::shared_ptr<HotpotSlotItem>>, Hotpots)     \
    F(std::vector<std::shared_ptr<CardInstance>>, Cards)
class RewardInfo : public Tessil::Object {
    TESSIL_RECORD(RewardInfo, Tessil::Object, VARNIK_FIELDS_RewardInfo)
};
TESSIL_FIELD_NAMES(RewardInfoFields, VARNIK_FIELDS_RewardInfo)

}  // namespace Varnik::Model
