#pragma once
// One table of definitions: rows (data objects) by key, plus raw text entries.
// A collection is built on one thread, then taken in by a data layer, which
// freezes it; from then on it is only read.
//
// Stored form (what the reader reads and WriteTo writes, members in this order):
//   "AssetKey": text, "TableId": text,
//   "Data": [ { "Key": text, "RawData": text, "Component": [ object with type key, ... ] }, ... ]
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/base/FunctionRef.h"
#include "framework/core/base/IDataReader.h"
#include "framework/core/base/IDataWriter.h"
#include "framework/core/base/String.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/OrderedIndex.h"
#include "framework/core/data/RawStringData.h"
#include "framework/core/environment/MultiThreadSecurity.h"
#include "framework/core/types/Object.h"

namespace Tessil {

class DataLayer;
namespace Detail {
struct DataJsonLoader;
}

class DataCollection : public Object {
    TESSIL_ASSET_KIND(DataCollection, "DataFamily")
    TESSIL_CLASS(DataCollection, Object)
    TESSIL_MULTITHREAD_SECURITY(ReadonlySecure);

    explicit DataCollection(const String& assetMainKey = String(), const String& tableId = String());
    // Reads the stored form; rows that fail to read are logged and skipped.
    explicit DataCollection(IDataReader* reader);
    DataCollection(const DataCollection&) = delete;
    DataCollection& operator=(const DataCollection&) = delete;
    ~DataCollection() override;

    // A collection from JSON text; text whose root is no JSON object gives an
    // empty collection without keys.
    static std::shared_ptr<DataCollection> LoadJson(const String& json);
    static std::shared_ptr<DataCollection> LoadReader(IDataReader* reader);

    // The layer holding the collection, or null while it is open (also once
    // that layer is gone).
    DataLayer* Layer() const noexcept {
        auto token = _layer.lock();
        return token ? *token : nullptr;
    }
    const String& AssetMainKey() const noexcept { return _assetMainKey; }
    const String& TableId() const noexcept { return _tableId; }

    void AddDataObject(const std::shared_ptr<DataObject>& data);
    // Room for `count` more rows, for a loader about to read that many from
    // `textBytes` of text: the row list and the key index then grow once,
    // not row by row. At most one row per 64 bytes of text is planned for
    // (rows that read nothing can be shorter), so that the room never
    // outgrows the text.
    void ExpectRows(std::size_t count, std::size_t textBytes);

    int32_t Count() const noexcept { return static_cast<int32_t>(Rows().size()); }
    // Absent outside 0 .. Count - 1.
    String GetKeyAt(int32_t index) const;
    String GetAssetKeyAt(int32_t index) const;
    String GetDataIdAt(int32_t index) const;
    std::shared_ptr<DataObject> GetDataObjectAt(int32_t index) const;
    // The row with that key, or null; an absent key is an argument-null error.
    std::shared_ptr<DataObject> GetDataObject(const String& key) const;
    bool ContainsKey(const String& key) const;

    // The record filed exactly under T in the row at a position or with a key.
    template <class T>
    std::shared_ptr<T> GetObject(int32_t index) const {
        auto row = GetDataObjectAt(index);
        return row ? row->GetObject<T>() : nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetObject(const String& key) const {
        auto row = GetDataObject(key);
        return row ? row->GetObject<T>() : nullptr;
    }
    // For each row in order, its record filed exactly under T; rows without one are left out.
    template <class T>
    std::vector<std::shared_ptr<T>> GetObjects() const {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& row : Rows())
            if (auto obj = row->GetObject<T>()) result.push_back(std::move(obj));
        return result;
    }

    // Row order.
    const std::vector<std::shared_ptr<DataObject>>& DataObjects() const noexcept { return Rows(); }
    std::vector<String> Keys() const;
    std::vector<String> AssetKeys() const;
    std::vector<String> DataIds() const;
    // The raw entries in the order read; empty when there are none.
    const RawStringDataList& RawDatas() const noexcept;
    // The same list, shared (never null).
    std::shared_ptr<const RawStringDataList> SharedRawDatas() const;

    // Writes the stored form, so that reading it back gives the same rows and
    // raw entries. A raw entry travels in its row when the keys line up and in
    // a row of its own otherwise; a row without components cannot be stored.
    void WriteTo(IDataWriter& writer) const;

    String GetName() const override { return _assetMainKey; }

private:
    friend class DataLayer;
    friend struct Detail::DataJsonLoader;
    void SetLayer(std::weak_ptr<DataLayer* const> layer) noexcept { _layer = std::move(layer); }
    void ReadData(IDataReader& reader);
    // One row; a row that fails is logged and skipped, the others still load.
    void ReadRowLogged(FunctionRef<void()> read);
    void ReadRow(IDataReader& row);
    // A row from its parts: `components` hands each component's reader to the
    // visitor it is given, so that a loader may read them one at a time.
    void ReadRow(String key, String raw, FunctionRef<void(NodeVisitor)> components);
    // AddDataObject's work, once the row is checked and its key found free;
    // `hash` is that of its key, `fromArena` when the row's memory is the
    // collection's arena.
    void AddRow(std::shared_ptr<DataObject> data, std::size_t hash, bool fromArena);
    // Made with the first row that needs it.
    Detail::RowArena& Arena();
    // "<prefix><separator><key>" in the arena, or the key itself without a prefix.
    std::string_view Identity(const String& prefix, char separator, std::string_view key);

    using RowList = std::vector<std::shared_ptr<DataObject>>;
    const RowList& Rows() const noexcept { return _dataList ? *_dataList : EmptyRows(); }
    static const RowList& EmptyRows() noexcept;

    // How many components of each class the rows hold (the first classes
    // met; rows are mostly of one or two), and in all: a layer taking the
    // collection in sizes its indexes from these.
    static constexpr std::size_t MaxCountedTypes = 16;
    std::vector<std::pair<const RuntimeClass*, std::size_t>> _componentTypes;
    std::size_t _componentCount = 0;
    // Row positions by key; the keys are the rows' own, which the row list
    // keeps alive.
    Detail::OrderedIndex<std::size_t, false> _dataDic;
    // Made with the first row. A layer taking the collection in shares it:
    // the rows, their keys and records stay as long as the layer's indexes
    // point at them, even when the collection itself is let go.
    std::shared_ptr<RowList> _dataList;
    std::shared_ptr<RawStringDataList> _rawDataList;
    // Where the rows read and the identity texts live (held until the
    // collection goes; the rows hold it too).
    Detail::RowArena* _arena = nullptr;
    // The holding layer's liveness token: a collection may outlive its layer.
    std::weak_ptr<DataLayer* const> _layer;
    String _assetMainKey;
    String _tableId;
};

}  // namespace Tessil
