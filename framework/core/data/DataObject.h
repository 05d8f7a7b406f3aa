#pragma once
// One row of a data collection: typed records (components) under one key.
#include <cstddef>
#include <memory>
#include <span>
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
    explicit DataObject(String key);
    ~DataObject() override = default;

    // The collection that holds the row, or null before it joins one (or after
    // that collection is gone; the row stays frozen then).
    DataCollection* Collection() const noexcept { return _collection; }
    const String& Key() const noexcept { return _key; }
    // "<asset main key>|<key>", or the key alone without an asset main key.
    const String& AssetKey() const noexcept { return _assetKeyIsKey ? _key : _assetKey; }
    // "<table id>.<key>", or the key alone without a table id.
    const String& DataId() const noexcept { return _dataIdIsKey ? _key : _dataId; }
    bool IsFrozen() const noexcept { return _frozen; }

    int32_t Count() const noexcept { return static_cast<int32_t>(Components().size()); }
    // In the order added; a view of the row, which keeps them.
    std::span<const DataComponent> Components() const noexcept {
        if (!_components.empty()) return _components;
        if (_first.ComponentObject) return {&_first, 1};
        return {};
    }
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
    friend class DataLayer;
    void CheckOpen() const;
    // Files a checked, non-null record.
    void AddComponent(const RuntimeClass* type, std::shared_ptr<Object> obj);
    // "<prefix><separator><key>", or absent without a prefix (the identity
    // is the key itself then).
    static String Prefixed(const String& prefix, char separator, const String& key);
    // Called once by the collection the row joins, with the identities
    // Prefixed made (so that joining cannot fail half-way) and the hash of
    // the key.
    void Attach(DataCollection* collection, String assetKey, String dataId, std::size_t keyHash) noexcept;

    DataCollection* _collection = nullptr;
    // Made only when a prefix makes them differ from the key; a row without
    // one answers with its key, so that it keeps one copy of the text.
    String _assetKey;
    String _dataId;
    String _key;
    // Most rows hold one record: it sits in the row itself. The list holds
    // all of them once there is a second one (and the first is emptied).
    DataComponent _first{nullptr, nullptr};
    std::vector<DataComponent> _components;
    // The identities' hashes in the indexes (OrderedIndex::HashOf), taken
    // when the row joins a collection, while its texts are at hand.
    std::size_t _assetKeyHash = 0;
    std::size_t _dataIdHash = 0;
    bool _assetKeyIsKey = false;
    bool _dataIdIsKey = false;
    bool _frozen = false;
};

}  // namespace Tessil
