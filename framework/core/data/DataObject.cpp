#include "framework/core/data/DataObject.h"

#include <string>
#include <string_view>
#include <utility>

#include "framework/core/base/Exceptions.h"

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

DataObject::DataObject(const String& key) {
    if (key.IsNullOrEmpty()) throw ArgumentException("key is empty", "key");
    _key = key;
}

const DataComponent& DataObject::operator[](int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _components.size()) throw IndexOutOfRangeException();
    return _components[static_cast<std::size_t>(index)];
}

void DataObject::CheckOpen() const {
    if (_frozen) throw InvalidOperationException("DataObject is initialized and can not be modified.");
}

void DataObject::Add(const RuntimeClass* type, const std::shared_ptr<Object>& obj) {
    CheckOpen();
    if (!type) throw ArgumentNullException("type");
    if (!obj) throw ArgumentNullException("obj");
    if (!type->IsAssignableFrom(obj->GetClass())) throw ArgumentException("obj is not assignable from type", "obj");
    _components.emplace_back(type, obj);
}

void DataObject::Add(const std::shared_ptr<Object>& obj) {
    CheckOpen();
    if (!obj) throw ArgumentNullException("obj");
    _components.emplace_back(&obj->GetClass(), obj);
}

std::shared_ptr<Object> DataObject::GetObject(const RuntimeClass* type) const {
    for (const auto& c : _components)
        if (c.ComponentType == type) return c.ComponentObject;
    return nullptr;
}

void DataObject::Attach(DataCollection* collection, const String& assetMainKey, const String& tableId) {
    _collection = collection;
    _frozen = true;
    _assetKey = assetMainKey.IsNullOrEmpty() ? _key : Joined(assetMainKey.view(), '|', _key.view());
    _dataId = tableId.IsNullOrEmpty() ? _key : Joined(tableId.view(), '.', _key.view());
}

}  // namespace Tessil
