/*
 * Takes collections into one layer and answers lookups by table id, asset key, data id and record.
 * AddCollection indexes the collection itself at once but queues its rows; FilePending then enters
 * them into per-class record indexes and the look-back from record to row. Inside LoadBatch the
 * queue grows until the outermost batch ends, except under Throw mode. The indexes hold raw
 * pointers into row lists kept in _rowLists, so those lists must outlive the index entries. One
 * recursive mutex guards this state, and the record lookups call Settle before reading the record
 * indexes.
 */
#include "framework/core/data/DataLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

namespace {

// Applies the conflict mode to one key. The hash must be the one this index computes for the key,
// as the overload below obtains it; rows carry theirs ready made, so filing them hashes nothing
// again.
template <class V, bool OwnsKeys>
void Enter(Detail::OrderedIndex<V, OwnsKeys>& index, std::string_view key, std::size_t hash, const V& value,
           DataConflictMode mode) {
    switch (mode) {
        case DataConflictMode::Default:
        case DataConflictMode::Override:
            index.Set(key, hash, value);
            break;
        case DataConflictMode::Ignore:
            index.TryAdd(key, hash, value);
            break;
        case DataConflictMode::Throw:
            // TryAdd reports false when the key is taken, and only this mode turns that into an
            // error; Ignore drops the same result and the earlier entry stays.
            if (!index.TryAdd(key, hash, value))
                throw ArgumentException("An item with the same key has already been added. Key: " + std::string(key),
                                        "key");
            break;
        default:
            // An unknown mode enters nothing.
            break;
    }
}

template <class V, bool OwnsKeys>
void Enter(Detail::OrderedIndex<V, OwnsKeys>& index, std::string_view key, const V& value, DataConflictMode mode) {
    Enter(index, key, index.HashOf(key), value, mode);
}

}  // namespace

// The token is a shared cell holding this layer's address; the same one is handed to each
// collection through SetLayer.
DataLayer::DataLayer() : _token(std::make_shared<DataLayer* const>(this)) {}

// Attaches a collection and makes it findable. A null collection, or one that already has a layer,
// this one included, is refused before anything changes. A collection may lack an asset key or a
// table id: the empty one is not indexed, and the rows are queued all the same.
void DataLayer::AddCollection(const std::shared_ptr<DataCollection>& collection, DataConflictMode mode) {
    if (!collection) throw ArgumentNullException("collection");
    std::lock_guard<std::recursive_mutex> lock(_sync);
    if (collection->Layer()) throw ArgumentException("Collection is in another data layer", "collection");
    collection->SetLayer(_token);
    // Held first: whatever of the collection the indexes take in below
    // points into its rows.
    if (collection->_dataList) _rowLists.push_back(collection->_dataList);
    const String& assetMainKey = collection->AssetMainKey();
    const String& tableId = collection->TableId();
    if (!assetMainKey.IsNullOrEmpty()) Enter(_collectionsByAssetKey, assetMainKey.view(), collection, mode);
    if (!tableId.IsNullOrEmpty()) Enter(_collectionsByTableId, tableId.view(), collection, mode);
    if (collection->_dataList) {
        // Throw mode reports a clash while this collection is the one being
        // taken in: what came before it is filed first, then it alone.
        if (mode == DataConflictMode::Throw) FilePending();
        // The mode travels with the rows, since collections with different modes can wait in the
        // same queue.
        _pending.push_back({collection->_dataList, mode});
        // Adds this collection's counts per class to the waiting ones: with A at 100 waiting, a
        // collection of 50 A and 20 B leaves A at 150 and B at 20. The linear search suits the
        // handful of classes expected.
        for (const auto& [type, count] : collection->_componentTypes) {
            auto it = std::find_if(_pendingTypes.begin(), _pendingTypes.end(),
                                   [type = type](const auto& p) { return p.first == type; });
            if (it != _pendingTypes.end())
                it->second += count;
            else
                _pendingTypes.emplace_back(type, count);
        }
        _pendingComponents += collection->_componentCount;
        // Outside a batch the rows are filed right away. Throw mode files even within one, so a
        // clash surfaces from the call that added the collection and not at the batch's end.
        if (_batchDepth == 0 || mode == DataConflictMode::Throw) FilePending();
    }
    if (!assetMainKey.IsNullOrEmpty())
        ObjectType::RegisterAssetImplement(assetMainKey, &DataCollection::StaticClass(), nullptr);
}

// Files the queued rows in the order their collections were added, each with its own mode.
// Conflicts therefore resolve as if every collection had been filed on arrival. The caller holds
// the lock.
void DataLayer::FilePending() {
    if (_pending.empty()) return;
    // Taken out first: a clash thrown below leaves nothing pending, and what
    // was filed before it stays filed.
    std::vector<PendingRows> pending = std::move(_pending);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    _pending.clear();
    // Rows are mostly of a few classes, counted as they joined their
    // collections: each index grows once for all the pending rows.
    for (const auto& [type, count] : _pendingTypes) {
        _datasByAssetKey[type].Reserve(count);
        _datasByDataId[type].Reserve(count);
    }
    _dataObjectLookBack.Reserve(_pendingComponents);
    _pendingTypes.clear();
    _pendingComponents = 0;
    for (const auto& p : pending) FileRows(*p.Rows, p.Mode);
}

// Enters each component under its row's asset key and data id in the indexes of its class. The
// addresses of components and of the list's row pointers are stored, so the list must not be
// resized or reordered afterwards.
void DataLayer::FileRows(const DataCollection::RowList& rows, DataConflictMode mode) {
    // A collection's rows nearly all hold records of one class: its two
    // indexes are looked up once per run of that class, not per record.
    const RuntimeClass* lastType = nullptr;
    RecordIndex* byAssetKey = nullptr;
    RecordIndex* byDataId = nullptr;
    const std::size_t count = rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The rows, their components and the indexes' slots are far apart in
        // memory: each is asked for a few rows before it is needed.
        if (i + 16 < count) {
            const char* ahead = reinterpret_cast<const char*>(rows[i + 16].get());
            for (std::size_t line = 0; line < sizeof(DataObject); line += 64) __builtin_prefetch(ahead + line);
        }
        // Reading the row 8 ahead is cheap by now, as its memory was requested 8 rows earlier. The
        // index pointers are null until the first component has been met, hence the second
        // condition.
        if (i + 8 < count && byAssetKey) {
            const DataObject& ahead = *rows[i + 8];
            byAssetKey->Prefetch(ahead._assetKeyHash);
            byDataId->Prefetch(ahead._dataIdHash);
            const auto components = ahead.Components();
            if (!components.empty()) _dataObjectLookBack.Prefetch(components.front().ComponentObject.get());
        }
        const auto& row = rows[i];
        const std::string_view assetKey = row->AssetKeyView();
        const std::string_view dataId = row->DataIdView();
        for (const auto& component : row->Components()) {
            if (component.ComponentType != lastType || !byAssetKey) {
                lastType = component.ComponentType;
                byAssetKey = &_datasByAssetKey[lastType];
                byDataId = &_datasByDataId[lastType];
            }
            // A row's identities are never empty: its key is not.
            Enter(*byAssetKey, assetKey, row->_assetKeyHash, &component, mode);
            Enter(*byDataId, dataId, row->_dataIdHash, &component, mode);
            // Set whatever the mode: under Ignore, a record whose key was already taken still
            // leads back to its own row. Under Throw, a clash above leaves before this line.
            _dataObjectLookBack.Set(component.ComponentObject.get(), &row);
        }
    }
}

// Batches may nest: the depth goes 1, 2, 1, 0 and only the return to 0 files the rows. The lock
// covers the counter alone and is not held by this method while load runs.
void DataLayer::LoadBatch(FunctionRef<void()> load) {
    {
        std::lock_guard<std::recursive_mutex> lock(_sync);
        ++_batchDepth;
    }
    try {
        load();
    } catch (...) {
        // What was taken in before the failure stays, filed.
        EndBatch();
        throw;
    }
    EndBatch();
}

void DataLayer::EndBatch() {
    std::lock_guard<std::recursive_mutex> lock(_sync);
    if (--_batchDepth == 0) FilePending();
}

void DataLayer::Load(IDataReader* reader, DataConflictMode mode) {
    if (!reader) throw ArgumentNullException("reader");
    LoadBatch([&] {
        reader->Nodes("DataCollection",
                      [&](IDataReader& node) { AddCollection(DataCollection::LoadReader(&node), mode); });
    });
}

// Reading happens before the layer is touched, so a failed read adds nothing. Under Ignore the
// returned collection may differ from the one GetCollection finds by the same key.
std::shared_ptr<DataCollection> DataLayer::LoadCollection(IDataReader* reader, DataConflictMode mode) {
    auto collection = DataCollection::LoadReader(reader);
    AddCollection(collection, mode);
    return collection;
}

std::shared_ptr<DataCollection> DataLayer::LoadCollection(const String& json, DataConflictMode mode) {
    auto collection = DataCollection::LoadJson(json);
    AddCollection(collection, mode);
    return collection;
}

std::shared_ptr<DataCollection> DataLayer::GetCollection(const String& idOrKey) const {
    if (idOrKey.IsNullOrEmpty()) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(_sync);
    // Table ids win over asset keys when one text is both. The pointer is copied out under the
    // lock, so the result stays alive after a Clear.
    if (const auto* c = _collectionsByTableId.Find(idOrKey.view())) return *c;
    if (const auto* c = _collectionsByAssetKey.Find(idOrKey.view())) return *c;
    return nullptr;
}

std::shared_ptr<const RawStringDataList> DataLayer::GetRawData(const String& idOrKey) const {
    auto collection = GetCollection(idOrKey);
    return collection ? collection->SharedRawDatas() : nullptr;
}

// Tries the data id, then the asset key, then raw data. If "5" is the data id of one record and
// the asset key of another of that class, the first is returned. An empty id gives an empty value
// before the type is even checked.
Value DataLayer::GetObject(const String& idOrKey, const RuntimeClass* type) const {
    if (idOrKey.IsNullOrEmpty()) return Value();
    if (!type) throw ArgumentNullException("type");
    std::lock_guard<std::recursive_mutex> lock(_sync);
    // Asked for as a string, an id is its own value, and nothing is looked up.
    if (type == &PrimitiveClass(ValueKind::String)) return Value(idOrKey);
    Settle();
    if (const RecordIndex* index = FindIndex(_datasByDataId, type))
        if (const auto* obj = index->Find(idOrKey.view())) return Value((*obj)->ComponentObject);
    if (const RecordIndex* index = FindIndex(_datasByAssetKey, type))
        if (const auto* obj = index->Find(idOrKey.view())) return Value((*obj)->ComponentObject);
    if (DataStorage::ContainsRawDataResolver(type)) {
        std::shared_ptr<DataCollection> collection;
        if (const auto* c = _collectionsByTableId.Find(idOrKey.view()))
            collection = *c;
        else if (const auto* c2 = _collectionsByAssetKey.Find(idOrKey.view()))
            collection = *c2;
        if (!collection) return Value();
        // Made anew on every lookup and never indexed: callers cache what they need.
        for (const auto& entry : collection->RawDatas()) {
            auto obj = DataStorage::CreateObjectFromRawData(idOrKey, entry, type);
            // The first raw entry that yields an object of the requested class, or one derived
            // from it, wins; a null result moves on to the next entry.
            if (obj && type->IsAssignableFrom(obj->GetClass())) return Value(obj);
        }
    }
    return Value();
}

// Goes by the asset key index, so a record that lost its key to another in a conflict is not
// listed.
std::vector<std::shared_ptr<Object>> DataLayer::GetObjects(const RuntimeClass* type) const {
    std::vector<std::shared_ptr<Object>> result;
    std::lock_guard<std::recursive_mutex> lock(_sync);
    Settle();
    if (const RecordIndex* index = FindIndex(_datasByAssetKey, type)) {
        result.reserve(index->size());
        for (const auto& entry : index->Entries()) result.push_back(entry.second->ComponentObject);
    }
    return result;
}

namespace {

template <class Index>
std::vector<String> KeysOf(const Index* index) {
    std::vector<String> result;
    // A null index means there are no keys to list, and gives an empty list.
    if (!index) return result;
    result.reserve(index->size());
    for (const auto& entry : index->Entries()) result.emplace_back(entry.first);
    return result;
}

}  // namespace

std::vector<String> DataLayer::GetAssetKeys(const RuntimeClass* type) const {
    std::lock_guard<std::recursive_mutex> lock(_sync);
    Settle();
    return KeysOf(FindIndex(_datasByAssetKey, type));
}

std::vector<String> DataLayer::GetDataIds(const RuntimeClass* type) const {
    std::lock_guard<std::recursive_mutex> lock(_sync);
    Settle();
    return KeysOf(FindIndex(_datasByDataId, type));
}

// Matches by the record's address, not its content: an equal copy finds no row, nor does an object
// GetObject made from raw data. Values that hold no object give null.
std::shared_ptr<DataObject> DataLayer::FindRow(const Value& obj) const {
    const auto* record = std::get_if<std::shared_ptr<Object>>(&obj.storage());
    if (!record) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(_sync);
    Settle();
    const auto* row = _dataObjectLookBack.Find(record->get());
    // The index stores the address of the row pointer in its list, so one dereference reaches that
    // address and the second the shared pointer, which is copied out.
    return row ? **row : nullptr;
}

String DataLayer::GetAssetKey(const Value& obj) const {
    if (obj.IsNone()) return String();
    // Text is taken to be a key already and returned unchanged, matching how GetObject treats the
    // string class.
    if (obj.Is<std::string>()) return obj.AsString();
    auto row = FindRow(obj);
    return row ? row->AssetKey() : String();
}

String DataLayer::GetDataId(const Value& obj) const {
    if (obj.IsNone()) return String();
    if (obj.Is<std::string>()) return obj.AsString();
    auto row = FindRow(obj);
    if (!row) return String();
    String id = row->DataId();
    // Only a null data id falls back on the asset key; an empty one that is not null is returned
    // as it is.
    return id.IsNull() ? row->AssetKey() : id;
}

std::shared_ptr<DataObject> DataLayer::GetDataObject(const Value& obj) const {
    if (obj.IsNone()) return nullptr;
    return FindRow(obj);
}

// Detaches the collections, so that AddCollection accepts them again, and drops all entries and
// queued rows. The batch depth is left alone: a Clear during a batch does not end it.
void DataLayer::Clear() {
    std::lock_guard<std::recursive_mutex> lock(_sync);
    for (const auto& entry : _collectionsByAssetKey.Entries()) {
        entry.second->SetLayer({});
        // Undoes the registration made in AddCollection, and needs the key, so it runs before the
        // index is cleared.
        ObjectType::UnregisterAssetImplement(String(entry.first), &DataCollection::StaticClass());
    }
    for (const auto& entry : _collectionsByTableId.Entries()) {
        // A collection released above already has no layer.
        if (entry.second->Layer() == this) entry.second->SetLayer({});
    }
    _collectionsByAssetKey.Clear();
    _collectionsByTableId.Clear();
    _datasByAssetKey.clear();
    _datasByDataId.clear();
    _dataObjectLookBack.Clear();
    _pending.clear();
    _pendingTypes.clear();
    _pendingComponents = 0;
    // Last: the indexes cleared above pointed into these rows.
    _rowLists.clear();
}

}  // namespace Tessil
