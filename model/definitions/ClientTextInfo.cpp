/*
 * Builds the key of a display text from a runtime class or an enum value and fetches the record
 * through ModelData. Both paths return null before the lookup when the type has no registered
 * info.
 */
#include "model/definitions/ClientTextInfo.h"

#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<ClientTextInfo> ClientTextInfo::GetTextInfoByType(const Tessil::RuntimeClass* type) {
    auto info = Tessil::ObjectType::GetTypeInfo(type);
    if (!info) return nullptr;
    return ModelData::Get<ClientTextInfo>(Tessil::String(info->FullName()));
}

std::shared_ptr<ClientTextInfo> ClientTextInfo::GetTextInfoByEnumValue(const Tessil::Value& value) {
    // AsEnum below is reached only by a value that holds an enum; any other kind ends here with
    // null.
    if (value.IsNone() || !value.Is<Tessil::EnumValue>()) return nullptr;
    const Tessil::EnumValue& e = value.AsEnum();
    auto info = Tessil::ObjectType::GetEnumTypeInfo(e.Type);
    if (!info) return nullptr;
    std::string key = info->PlainName();
    key += '.';
    key += e.Type->EnumName(e.Number);
    return ModelData::Get<ClientTextInfo>(Tessil::String(std::move(key)));
}

}  // namespace Varnik::Model
