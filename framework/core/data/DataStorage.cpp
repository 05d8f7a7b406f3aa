#include "framework/core/data/DataStorage.h"

#include <string>
#include <unordered_map>

#include "framework/core/base/Exceptions.h"

namespace Tessil {

namespace Detail {

struct StorageState {
    StorageState() : defaultLayer(std::make_shared<DataLayer>()), dataLayer(defaultLayer) {
        defaultLayer->_inStorage = true;
    }
    std::shared_ptr<DataLayer> defaultLayer;
    std::shared_ptr<DataLayer> dataLayer;
    std::vector<std::shared_ptr<DataLayer>> stack;
    std::unordered_map<const RuntimeClass*, std::shared_ptr<RawStringDataResolver<>>> rawDataResolvers;
};

}  // namespace Detail

namespace {

using Detail::StorageState;

// Re-created by ResetForTests; the layers' own state lives in the layers.
std::unique_ptr<StorageState>& StateSlot() {
    static std::unique_ptr<StorageState> state = std::make_unique<StorageState>();
    return state;
}

StorageState& State() { return *StateSlot(); }

}  // namespace

const std::shared_ptr<DataLayer>& DataStorage::CurrentLayer() { return State().dataLayer; }

const std::shared_ptr<DataLayer>& DataStorage::DefaultLayer() { return State().defaultLayer; }

const std::vector<std::shared_ptr<DataLayer>>& DataStorage::Stack() { return State().stack; }

void DataStorage::PushDataLayer(const std::shared_ptr<DataLayer>& dataLayer) {
    if (!dataLayer) throw ArgumentNullException("dataLayer");
    if (dataLayer->_inStorage) throw ArgumentException("Data layer is already in storage.", "dataLayer");
    StorageState& s = State();
    s.stack.push_back(s.dataLayer);
    s.dataLayer = dataLayer;
    dataLayer->_inStorage = true;
}

std::shared_ptr<DataLayer> DataStorage::PopDataLayer() {
    StorageState& s = State();
    if (s.stack.empty()) return nullptr;
    std::shared_ptr<DataLayer> popped = std::move(s.dataLayer);
    s.dataLayer = std::move(s.stack.back());
    s.stack.pop_back();
    popped->_inStorage = false;
    return popped;
}

std::shared_ptr<DataCollection> DataStorage::GetCollection(const String& idOrKey) {
    if (auto c = CurrentLayer()->GetCollection(idOrKey)) return c;
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto c = (*it)->GetCollection(idOrKey)) return c;
    return nullptr;
}

std::shared_ptr<const RawStringDataList> DataStorage::GetRawData(const String& idOrKey) {
    auto collection = GetCollection(idOrKey);
    return collection ? collection->SharedRawDatas() : nullptr;
}

Value DataStorage::GetObject(const String& idOrKey, const RuntimeClass* type) {
    if (idOrKey.IsNullOrEmpty()) return Value();
    if (!type) throw ArgumentNullException("type");
    if (auto obj = CurrentLayer()->GetObject(idOrKey, type)) return obj;
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto obj = (*it)->GetObject(idOrKey, type)) return obj;
    return Value();
}

String DataStorage::GetAssetKey(const Value& obj) {
    if (obj.IsNone()) return String();
    if (obj.Is<std::string>()) return obj.AsString();
    String key = CurrentLayer()->GetAssetKey(obj);
    if (!key.IsNull()) return key;
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        key = (*it)->GetAssetKey(obj);
        if (!key.IsNull()) return key;
    }
    return String();
}

String DataStorage::GetDataId(const Value& obj) {
    if (obj.IsNone()) return String();
    if (obj.Is<std::string>()) return obj.AsString();
    String id = CurrentLayer()->GetDataId(obj);
    if (!id.IsNull()) return id;
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        id = (*it)->GetDataId(obj);
        if (!id.IsNull()) return id;
    }
    return String();
}

std::shared_ptr<DataObject> DataStorage::GetDataObject(const Value& obj) {
    if (obj.IsNone()) return nullptr;
    if (auto row = CurrentLayer()->GetDataObject(obj)) return row;
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto row = (*it)->GetDataObject(obj)) return row;
    return nullptr;
}

std::vector<std::shared_ptr<Object>> DataStorage::GetObjects(const RuntimeClass* type) {
    auto result = CurrentLayer()->GetObjects(type);
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto more = (*it)->GetObjects(type);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

std::vector<String> DataStorage::GetAssetKeys(const RuntimeClass* type) {
    auto result = CurrentLayer()->GetAssetKeys(type);
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto more = (*it)->GetAssetKeys(type);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

std::vector<String> DataStorage::GetDataIds(const RuntimeClass* type) {
    auto result = CurrentLayer()->GetDataIds(type);
    const auto& stack = Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto more = (*it)->GetDataIds(type);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

void DataStorage::AddCollection(const std::shared_ptr<DataCollection>& collection, DataConflictMode mode) {
    CurrentLayer()->AddCollection(collection, mode);
}

void DataStorage::Load(IDataReader* reader, DataConflictMode mode) { CurrentLayer()->Load(reader, mode); }

void DataStorage::Load(const String& json, DataConflictMode mode) { CurrentLayer()->Load(json, mode); }

std::shared_ptr<DataCollection> DataStorage::LoadCollection(IDataReader* reader, DataConflictMode mode) {
    return CurrentLayer()->LoadCollection(reader, mode);
}

std::shared_ptr<DataCollection> DataStorage::LoadCollection(const String& json, DataConflictMode mode) {
    return CurrentLayer()->LoadCollection(json, mode);
}

void DataStorage::Clear() {
    while (auto layer = PopDataLayer()) layer->Clear();
    CurrentLayer()->Clear();
}

void DataStorage::RegisterResolver(const RuntimeClass* type, std::shared_ptr<RawStringDataResolver<>> resolver) {
    auto& resolvers = State().rawDataResolvers;
    if (resolvers.find(type) != resolvers.end())
        throw ArgumentException("An item with the same key has already been added. Key: " + type->QualifiedName(),
                                "key");
    resolvers.emplace(type, std::move(resolver));
}

std::shared_ptr<RawStringDataResolver<>> DataStorage::FindResolver(const RuntimeClass* type) {
    const auto& resolvers = State().rawDataResolvers;
    auto it = resolvers.find(type);
    return it == resolvers.end() ? nullptr : it->second;
}

bool DataStorage::ContainsRawDataResolver(const RuntimeClass* type) {
    const auto& resolvers = State().rawDataResolvers;
    return resolvers.find(type) != resolvers.end();
}

std::shared_ptr<Object> DataStorage::CreateObjectFromRawData(const String& idOrKey,
                                                             const std::shared_ptr<RawStringData>& data,
                                                             const RuntimeClass* type) {
    if (!data) throw ArgumentNullException("data");
    auto resolver = FindResolver(type);
    return resolver ? resolver->CreateObject(idOrKey, data) : nullptr;
}

void DataStorage::ResetForTests() {
    Clear();
    StateSlot() = std::make_unique<StorageState>();
}

}  // namespace Tessil
