#pragma once
// The definition of a stick, named by key from stick cards and pets.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_StickInfo(F)
class StickInfo : public Tessil::Object {
    TESSIL_RECORD(StickInfo, Tessil::Object, VARNIK_FIELDS_StickInfo)
};
TESSIL_FIELD_NAMES(StickInfoFields, VARNIK_FIELDS_StickInfo)

}  // namespace Varnik::Model
