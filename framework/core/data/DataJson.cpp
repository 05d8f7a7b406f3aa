// The JSON entry points of collections and layers: data files are JSON text.
#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataLayer.h"

namespace Tessil {

std::shared_ptr<DataCollection> DataCollection::LoadJson(const String& json) {
    if (json.IsNull()) throw ArgumentNullException("json");
    auto reader = JsonDataReader::Create(json.view());
    return std::make_shared<DataCollection>(reader.get());
}

void DataLayer::Load(const String& json, DataConflictMode mode) {
    if (json.IsNull()) throw ArgumentNullException("json");
    auto reader = JsonDataReader::Create(json.view());
    Load(reader.get(), mode);
}

}  // namespace Tessil
