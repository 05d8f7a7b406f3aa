// The type infos' descriptors are data: they live in the data storage under
// the type key, so a type's description can change with the data files.
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/Results.h"
#include "framework/core/types/TypeInfo.h"

namespace Tessil {

std::shared_ptr<TypeInfoDescriptor> TypeInfo::Descriptor() const {
    return DataStorage::GetObject<TypeInfoDescriptor>(String(FullName()));
}

std::string TypeInfo::Description() const {
    auto descriptor = Descriptor();
    return descriptor ? descriptor->Description.str() : std::string();
}

}  // namespace Tessil
