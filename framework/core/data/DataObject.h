#pragma once
// One row of a data collection: typed records (components) under one key.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"

namespace Tessil {

class DataCollection;

// One typed record of a row, filed under ComponentType (its own class or a base).
struct DataComponent {
    DataComponent(const RuntimeClass* type, std::shared_ptr<Object> obj)
        : ComponentType(type), ComponentObject(std::move(obj)) {}

    const RuntimeClass* ComponentType;
    std::shared_ptr<Object> ComponentObject;
};

class DataObject : public Object {
    TESSIL_CLASS(DataObject, Object)
    // An absent or empty key fails with ArgumentException("key is empty", "key").
    explicit DataObject(const String& key);
    ~DataObject() override = default;

    // The collection that holds the row, or null before it joins one (or after
    // that collection is gone; the row stays frozen then).
    DataCollection* Collection() const noexcept { return _collection; }
    const String& Key() const noexcept { return _key; }
    // "<asset main key>|<key>", or the key alone without an asset main key.
    const String& AssetKey() const noexcept { return _assetKey; }
    // "<table id>.<key>", or the key alone without a table id.
    const String& DataId() const noexcept { return _dataId; }
    bool IsFrozen() const noexcept { return _frozen; }

    int32_t Count() const noexcept { return static_cast<int32_t>(_components.size()); }
    const std::vector<DataComponent>& Components() const noexcept { return _components; }
    // Throws IndexOutOfRangeException outside 0 .. Count - 1.
    const DataComponent& operator[](int32_t index) const;

    // Files `obj` under `type`, which `obj` must be an instance of.
    void Add(const RuntimeClass* type, const std::shared_ptr<Object>& obj);
    // Files `obj` under its own class.
    void Add(const std::shared_ptr<Object>& obj);

    // The record of the first component filed exactly under `type`, or null.
    std::shared_ptr<Object> GetObject(const RuntimeClass* type) const;
    // The same as a T; a record filed under a class derived from T is not found.
    template <class T>
    std::shared_ptr<T> GetObject() const {
        return std::dynamic_pointer_cast<T>(GetObject(&ClassOf<T>()));
    }

    String GetName() const override { return _key; }

private:
    friend class DataCollection;
    void CheckOpen() const;
    // Called once by the collection the row joins.
    void Attach(DataCollection* collection, const String& assetMainKey, const String& tableId);

    DataCollection* _collection = nullptr;
    String _assetKey;
    String _dataId;
    String _key;
    std::vector<DataComponent> _components;
    bool _frozen = false;
};

}  // namespace Tessil
