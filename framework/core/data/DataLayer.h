#pragma once
// One layer of the data storage: takes in data collections and indexes their
// rows' records by class and by two identities, the data id ("T.k1") and the
// asset key ("A|k1"). Every index enumerates in the order its keys were first
// entered. Each layer guards its indexes with its own re-entrant lock; the
// sequences it hands out are copies taken under that lock, so later changes
// to the layer never disturb a caller that is still walking one.
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/base/FunctionRef.h"
#include "framework/core/base/IDataReader.h"
#include "framework/core/base/String.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataConflictMode.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/OrderedIndex.h"
#include "framework/core/environment/MultiThreadSecurity.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"

namespace Tessil {

class DataStorage;
namespace Detail {
struct StorageState;
}

class DataLayer : public Object {
    TESSIL_CLASS(DataLayer, Object)
    TESSIL_MULTITHREAD_SECURITY(LockedSecure);

    // An empty layer, not in the storage.
    DataLayer();
    DataLayer(const DataLayer&) = delete;
    DataLayer& operator=(const DataLayer&) = delete;
    ~DataLayer() override = default;

    // Takes a collection in and freezes it; its rows' records become searchable.
    void AddCollection(const std::shared_ptr<DataCollection>& collection, DataConflictMode mode);
    // Takes in every collection of the document member "DataCollection", in
    // order; an error stops the load and keeps what was taken in before.
    void Load(IDataReader* reader, DataConflictMode mode);
    // The same over JSON text; text whose root is no JSON object loads nothing.
    void Load(const String& json, DataConflictMode mode);
    // Runs `load`, whose AddCollection calls file their rows together when it
    // ends (or fails), each index sized once for all of them; the loads above
    // run this way. Lookups made meanwhile still see every row taken in, and a
    // collection taken in with DataConflictMode::Throw is filed at once.
    void LoadBatch(FunctionRef<void()> load);
    std::shared_ptr<DataCollection> LoadCollection(IDataReader* reader, DataConflictMode mode);
    std::shared_ptr<DataCollection> LoadCollection(const String& json, DataConflictMode mode);

    // The collection with that table id, else with that asset main key, else null.
    std::shared_ptr<DataCollection> GetCollection(const String& idOrKey) const;
    // That collection's raw entries, or null without such a collection.
    std::shared_ptr<const RawStringDataList> GetRawData(const String& idOrKey) const;

    // One record filed exactly under `type`, by data id first, then by asset
    // key, then through a raw-data resolver registered for `type`; absent for
    // none. For the string class the key itself.
    Value GetObject(const String& idOrKey, const RuntimeClass* type) const;
    // The record filed exactly under T, or null (also when it is not a T).
    template <class T>
    std::shared_ptr<T> GetObject(const String& idOrKey) const {
        if (idOrKey.IsNullOrEmpty()) return nullptr;
        return GetObject(idOrKey, &ClassOf<T>()).template ObjectAs<T>();
    }

    // The records filed exactly under T by asset key, in index order (a copy).
    template <class T>
    std::vector<std::shared_ptr<T>> GetObjects() const {
        std::vector<std::shared_ptr<T>> result;
        std::lock_guard<std::recursive_mutex> lock(_sync);
        Settle();
        if (const RecordIndex* index = FindIndex(_datasByAssetKey, &ClassOf<T>())) {
            result.reserve(index->size());
            for (const auto& entry : index->Entries())
                if (auto obj = std::dynamic_pointer_cast<T>(entry.second->ComponentObject))
                    result.push_back(std::move(obj));
        }
        return result;
    }
    template <class T>
    std::vector<String> GetAssetKeys() const {
        return GetAssetKeys(&ClassOf<T>());
    }
    template <class T>
    std::vector<String> GetDataIds() const {
        return GetDataIds(&ClassOf<T>());
    }
    // Untyped forms of the sequences above.
    std::vector<std::shared_ptr<Object>> GetObjects(const RuntimeClass* type) const;
    std::vector<String> GetAssetKeys(const RuntimeClass* type) const;
    std::vector<String> GetDataIds(const RuntimeClass* type) const;

    // The asset key of the record's row; a text gives itself; absent for an
    // absent value or a record this layer does not know.
    String GetAssetKey(const Value& obj) const;
    // As GetAssetKey, giving the row's data id (its asset key when it has none).
    String GetDataId(const Value& obj) const;
    // The row of a record, or null.
    std::shared_ptr<DataObject> GetDataObject(const Value& obj) const;

    // Releases every collection and empties every index.
    void Clear();

    // Whether the layer is the storage's default layer or is pushed onto it.
    bool InStorage() const noexcept { return _inStorage; }

private:
    friend class DataStorage;
    friend struct Detail::StorageState;
    // Records by a row identity. The keys are the rows' own texts and the
    // values their components: the row lists held below keep both alive.
    using RecordIndex = Detail::OrderedIndex<const DataComponent*, false>;
    using RecordIndexes = std::unordered_map<const RuntimeClass*, RecordIndex>;
    using CollectionIndex = Detail::OrderedIndex<std::shared_ptr<DataCollection>>;

    static const RecordIndex* FindIndex(const RecordIndexes& indexes, const RuntimeClass* type) {
        auto it = indexes.find(type);
        return it == indexes.end() ? nullptr : &it->second;
    }
    // Rows taken in whose records are not filed yet, with their conflict mode.
    struct PendingRows {
        std::shared_ptr<const DataCollection::RowList> Rows;
        DataConflictMode Mode;
    };
    // Files the pending rows, in the order their collections came.
    void FilePending();
    void FileRows(const DataCollection::RowList& rows, DataConflictMode mode);
    void EndBatch();
    // Lookups file pending rows first. The layer itself is never const (it
    // lives in shared pointers made as non-const), only the lookup methods.
    void Settle() const {
        if (!_pending.empty()) const_cast<DataLayer*>(this)->FilePending();
    }
    std::shared_ptr<DataObject> FindRow(const Value& obj) const;

    mutable std::recursive_mutex _sync;
    // The row lists of the collections taken in, shared with them: a
    // collection let go leaves its rows here (no longer pointing at it).
    std::vector<std::shared_ptr<const DataCollection::RowList>> _rowLists;
    CollectionIndex _collectionsByAssetKey;
    CollectionIndex _collectionsByTableId;
    RecordIndexes _datasByDataId;
    RecordIndexes _datasByAssetKey;
    // A record's row, as its place in one of the row lists.
    Detail::PointerIndex<const std::shared_ptr<DataObject>*> _dataObjectLookBack;
    std::vector<PendingRows> _pending;
    // The pending rows' components by class (as counted by their
    // collections) and in all.
    std::vector<std::pair<const RuntimeClass*, std::size_t>> _pendingTypes;
    std::size_t _pendingComponents = 0;
    int _batchDepth = 0;
    bool _inStorage = false;
    // Collections hold this instead of the layer, so that one outliving the
    // layer sees no layer rather than a dangling one.
    std::shared_ptr<DataLayer* const> _token;
};

}  // namespace Tessil
