#pragma once
// The model's look-ups in the data storage. Every key field of a definition
// resolves through here on each call (no record holds a reference to another),
// and each look-up gives null for an empty key, a key that names nothing, or a
// record of another type.
#include <memory>
#include <vector>

#include "framework/core/data/DataStorage.h"

namespace Varnik::Model::ModelData {

template <class T>
std::shared_ptr<T> Get(const Tessil::String& idOrKey) {
    if (idOrKey.IsNullOrEmpty()) return nullptr;
    return Tessil::DataStorage::GetObject<T>(idOrKey);
}

// Every stored record of exactly class T, in the storage's order.
template <class T>
std::vector<std::shared_ptr<T>> All() {
    return Tessil::DataStorage::GetObjects<T>();
}

// The data ids of the stored records of class T, in the storage's order.
template <class T>
std::vector<Tessil::String> DataIds() {
    return Tessil::DataStorage::GetDataIds<T>();
}

// The data id under which the storage holds the record (its asset key when it
// has no data id); null for a record the storage does not hold.
Tessil::String DataIdOf(const Tessil::Object* record);
inline Tessil::String DataIdOf(const std::shared_ptr<const Tessil::Object>& record) { return DataIdOf(record.get()); }

Tessil::String AssetKeyOf(const Tessil::Object* record);
inline Tessil::String AssetKeyOf(const std::shared_ptr<const Tessil::Object>& record) { return AssetKeyOf(record.get()); }

}  // namespace Varnik::Model::ModelData
