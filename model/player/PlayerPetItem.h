#pragma once
// A pet card that the player owns.
#include <memory>

#include "framework/core/base/DateTime.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class PetInfo;

#define VARNIK_FIELDS_PlayerPetItem(F)             \
    F(Tessil::String, Pet)                         \
    F(int32_t, Version, 0)                         \
    F(int32_t, Level, 0)                           \
    F(int32_t, CardNum, 0)                         \
    F(bool, IsNew, false)                          \
    F(int32_t, Strengthen, 0)                      \
    F(Tessil::DateTime, CDStartTimeStamp)          \
    F(Tessil::DateTime, CDEndTimeStamp)
class PlayerPetItem : public Tessil::Object {
    TESSIL_RECORD(PlayerPetItem, Tessil::Object, VARNIK_FIELDS_PlayerPetItem)
    // The pet definition stored under Pet, or null.
    std::shared_ptr<PetInfo> GetPetObject() const;
};
TESSIL_FIELD_NAMES(PlayerPetItemFields, VARNIK_FIELDS_PlayerPetItem)

}  // namespace Varnik::Model
