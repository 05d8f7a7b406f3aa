#include "model/registry/ModelData.h"

namespace Varnik::Model::ModelData {

namespace {
// The storage finds a record by its identity; a record asking about itself
// has only its address, so it is handed over without taking ownership.
Tessil::Value Unowned(const Tessil::Object* record) {
    return Tessil::Value(std::shared_ptr<Tessil::Object>(std::shared_ptr<void>(), const_cast<Tessil::Object*>(record)));
}
}  // namespace

Tessil::String DataIdOf(const Tessil::Object* record) {
    if (!record) return Tessil::String();
    return Tessil::DataStorage::GetDataId(Unowned(record));
}

Tessil::String AssetKeyOf(const Tessil::Object* record) {
    if (!record) return Tessil::String();
    return Tessil::DataStorage::GetAssetKey(Unowned(record));
}

}  // namespace Varnik::Model::ModelData
