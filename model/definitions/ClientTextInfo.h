#pragma once
// Display texts are data: a text record holds the text of one thing, a longer
// description and a brief form, stored under a key that names the thing (a
// registered type's key, an enum member's key, a definition's asset key...).
#include <memory>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_ClientTextInfo(F) \
    F(Tessil::String, Text)             \
    F(Tessil::String, Description)      \
    F(Tessil::String, Brief)
class ClientTextInfo : public Tessil::Object {
    TESSIL_RECORD(ClientTextInfo, Tessil::Object, VARNIK_FIELDS_ClientTextInfo)

    // The record stored under the registered type key of a class ("Model.ktype|LvCondition_PetObtain");
    // null for a class no family registered, or without a record.
    static std::shared_ptr<ClientTextInfo> GetTextInfoByType(const Tessil::RuntimeClass* type);
    // The record of one enum member, keyed by the enum's plain name, a point and
    // the member's name ("Model.ktype|GameSystemEnum.RingCat"); a value that is
    // no member is keyed by its number. Null for an absent value.
    static std::shared_ptr<ClientTextInfo> GetTextInfoByEnumValue(const Tessil::Value& value);
    template <class E>
    static std::shared_ptr<ClientTextInfo> GetTextInfoByEnumValue(E value) {
        return GetTextInfoByEnumValue(Tessil::Value(value));
    }
};
TESSIL_FIELD_NAMES(ClientTextInfoFields, VARNIK_FIELDS_ClientTextInfo)

// No fields: its presence under a key marks that a dialog exists under that key.
#define VARNIK_FIELDS_DialogHolderInfo(F)
class DialogHolderInfo : public Tessil::Object {
    TESSIL_RECORD(DialogHolderInfo, Tessil::Object, VARNIK_FIELDS_DialogHolderInfo)
};
TESSIL_FIELD_NAMES(DialogHolderInfoFields, VARNIK_FIELDS_DialogHolderInfo)

}  // namespace Varnik::Model
