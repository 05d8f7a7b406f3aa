#include "framework/core/data/DataObject.h"

#include <string>
#include <string_view>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/OrderedIndex.h"

namespace Tessil {

namespace {

// "<head><separator><tail>" in one allocation.
String Joined(std::string_view head, char separator, std::string_view tail) {
    std::string s;
    s.reserve(head.size() + 1 + tail.size());
    s.append(head).push_back(separator);
    s.append(tail);
    return String(std::move(s));
}

}  // namespace

DataObject::DataObject(String key) {
    if (key.IsNullOrEmpty()) throw ArgumentException("key is empty", "key");
    _key = std::move(key);
}

const DataComponent& DataObject::operator[](int32_t index) const {
    const auto components = Components();
    if (index < 0 || static_cast<std::size_t>(index) >= components.size()) throw IndexOutOfRangeException();
    return components[static_cast<std::size_t>(index)];
}

void DataObject::CheckOpen() const {
    if (_frozen) throw InvalidOperationException("DataObject is initialized and can not be modified.");
}

void DataObject::Add(const RuntimeClass* type, const std::shared_ptr<Object>& obj) {
    CheckOpen();
    if (!type) throw ArgumentNullException("type");
    if (!obj) throw ArgumentNullException("obj");
    if (!type->IsAssignableFrom(obj->GetClass())) throw ArgumentException("obj is not assignable from type", "obj");
    AddComponent(type, obj);
}

void DataObject::Add(const std::shared_ptr<Object>& obj) {
    CheckOpen();
    if (!obj) throw ArgumentNullException("obj");
    AddComponent(&obj->GetClass(), obj);
}

void DataObject::AddComponent(const RuntimeClass* type, std::shared_ptr<Object> obj) {
    if (_components.empty() && !_first.ComponentObject) {
        _first = DataComponent(type, std::move(obj));
        return;
    }
    if (_components.empty()) {
        _components.reserve(4);
        _components.push_back(std::move(_first));
        _first = DataComponent(nullptr, nullptr);
    }
    _components.emplace_back(type, std::move(obj));
}

std::shared_ptr<Object> DataObject::GetObject(const RuntimeClass* type) const {
    for (const auto& c : Components())
        if (c.ComponentType == type) return c.ComponentObject;
    return nullptr;
}

String DataObject::Prefixed(const String& prefix, char separator, const String& key) {
    return prefix.IsNullOrEmpty() ? String() : Joined(prefix.view(), separator, key.view());
}

void DataObject::Attach(DataCollection* collection, String assetKey, String dataId, std::size_t keyHash) noexcept {
    _collection = collection;
    _frozen = true;
    _assetKeyIsKey = assetKey.IsNull();
    _assetKey = std::move(assetKey);
    _assetKeyHash = _assetKeyIsKey ? keyHash : Detail::StringViewHash()(_assetKey.view());
    _dataIdIsKey = dataId.IsNull();
    _dataId = std::move(dataId);
    _dataIdHash = _dataIdIsKey ? keyHash : Detail::StringViewHash()(_dataId.view());
}

}  // namespace Tessil
