#include "framework/core/data/DataCollection.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <unordered_map>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

namespace {

const std::shared_ptr<const RawStringDataList>& EmptyRawDatas() {
    static const std::shared_ptr<const RawStringDataList> empty = std::make_shared<const RawStringDataList>();
    return empty;
}

}  // namespace

const DataCollection::RowList& DataCollection::EmptyRows() noexcept {
    static const RowList empty;
    return empty;
}

DataCollection::DataCollection(const String& assetMainKey, const String& tableId)
    : _assetMainKey(assetMainKey), _tableId(tableId) {}

DataCollection::DataCollection(IDataReader* reader) {
    if (!reader) throw ArgumentNullException("reader");
    ReadData(*reader);
}

DataCollection::~DataCollection() {
    // Rows outliving their collection stay frozen but no longer point at it.
    if (_dataList)
        for (auto& row : *_dataList) row->_collection = nullptr;
    if (_arena) _arena->ReleaseOwner();
}

Detail::RowArena& DataCollection::Arena() {
    if (!_arena) _arena = Detail::RowArena::Create();
    return *_arena;
}

std::string_view DataCollection::Identity(const String& prefix, char separator, std::string_view key) {
    if (prefix.IsNullOrEmpty()) return key;
    const std::size_t size = prefix.size() + 1 + key.size();
    char* at = static_cast<char*>(Arena().Allocate(size, 1));
    std::memcpy(at, prefix.view().data(), prefix.size());
    at[prefix.size()] = separator;
    std::memcpy(at + prefix.size() + 1, key.data(), key.size());
    return std::string_view(at, size);
}

std::shared_ptr<DataCollection> DataCollection::LoadReader(IDataReader* reader) {
    if (!reader) throw ArgumentNullException("reader");
    return std::make_shared<DataCollection>(reader);
}

void DataCollection::ReadData(IDataReader& reader) {
    _assetMainKey = reader.Node("AssetKey").ReadString();
    _tableId = reader.Node("TableId").ReadString();
    reader.Nodes("Data", [this](IDataReader& row) { ReadRowLogged([&] { ReadRow(row); }); });
}

void DataCollection::ReadRowLogged(FunctionRef<void()> read) {
    try {
        read();
    } catch (...) {
        // One bad row never stops the file: the good rows still load.
        Logs::LogError(LogMessage(std::current_exception()));
    }
}

void DataCollection::ReadRow(IDataReader& row) {
    String key = row.Node("Key").ReadString();
    if (key.IsNullOrEmpty()) return;
    String raw = row.Node("RawData").ReadString();
    ReadRow(std::move(key), std::move(raw), [&](NodeVisitor visit) { row.Nodes("Component", visit); });
}

void DataCollection::ReadRow(String key, String raw, FunctionRef<void(NodeVisitor)> components) {
    if (key.IsNullOrEmpty()) return;
    if (!raw.IsNull()) {
        if (!_rawDataList) _rawDataList = std::make_shared<RawStringDataList>();
        _rawDataList->push_back(std::make_shared<RawStringData>(key, std::move(raw)));
    }
    const std::size_t hash = _dataDic.HashOf(key.view());
    // A row under a key already taken is still read (its errors come first),
    // then turned away: it is never made, so that it takes no room in the
    // arena, which keeps what it is given.
    const bool taken = _dataDic.Contains(key.view(), hash);
    bool turnedAway = false;
    std::shared_ptr<DataObject> data;
    try {
        components([&](IDataReader& component) {
            Value obj;
            if (!ObjectType::TryReadObject(&component, obj)) return;
            // Only records can be filed: an empty marker, an enum value or a list has no class to file under.
            auto record = obj.ObjectAs<Object>();
            if (!record) return;
            if (taken) {
                turnedAway = true;
                return;
            }
            // The row takes the key over; it is new and open, and a record
            // is always an instance of its own class.
            if (!data)
                data = std::allocate_shared<DataObject>(Detail::RowAllocator<DataObject>(&Arena()), std::move(key));
            const RuntimeClass* type = &record->GetClass();
            data->AddComponent(type, std::move(record));
        });
    } catch (...) {
        throw DataException("Data read failed. AssetMainKey:" + _assetMainKey.str() + " TableId:" + _tableId.str() +
                                " Key:" + (data ? data->Key() : key).str(),
                            std::current_exception());
    }
    if (!data && !turnedAway) return;
    if (Layer()) throw InvalidOperationException("DataCollection is initialized and can not be modified");
    if (turnedAway) throw ArgumentException("Key exists : " + key.str());
    AddRow(std::move(data), hash, true);
}

void DataCollection::AddDataObject(const std::shared_ptr<DataObject>& data) {
    if (Layer()) throw InvalidOperationException("DataCollection is initialized and can not be modified");
    if (!data) throw ArgumentNullException("data");
    if (data->_frozen) throw InvalidOperationException("DataObject is in another container");
    if (data->Key().IsNullOrEmpty()) throw ArgumentException("Key is empty");
    const std::size_t hash = _dataDic.HashOf(data->Key().view());
    if (_dataDic.Contains(data->Key().view(), hash)) throw ArgumentException("Key exists : " + data->Key().str());
    AddRow(data, hash, false);
}

void DataCollection::ExpectRows(std::size_t count, std::size_t textBytes) {
    // A row with a record is some dozens of bytes of text at the least.
    constexpr std::size_t SmallestRow = 64;
    const std::size_t rows = std::min(count, textBytes / SmallestRow);
    // A collection in a layer takes no rows, and its row list is shared.
    if (rows == 0 || Layer()) return;
    if (!_dataList) _dataList = std::make_shared<RowList>();
    const std::size_t wanted = _dataList->size() + rows;
    if (wanted > _dataList->capacity()) _dataList->reserve(std::max(wanted, _dataList->capacity() * 2));
    _dataDic.Reserve(rows);
}

void DataCollection::AddRow(std::shared_ptr<DataObject> data, std::size_t hash, bool fromArena) {
    // What may fail comes first: once the key is in, the row joins whole.
    if (!_dataList) _dataList = std::make_shared<RowList>();
    if (_dataList->size() == _dataList->capacity())
        _dataList->reserve(std::max<std::size_t>(16, _dataList->size() * 2));
    const std::string_view key = data->Key().view();
    const std::string_view assetKey = Identity(_assetMainKey, '|', key);
    const std::string_view dataId = Identity(_tableId, '.', key);
    _dataDic.AddAbsent(key, hash, _dataList->size());
    const DataObject& row = *data;
    // A row made elsewhere holds the arena only when its texts are there.
    const bool textsInArena = assetKey.data() != key.data() || dataId.data() != key.data();
    data->Attach(this, assetKey, dataId, hash, !fromArena && textsInArena ? _arena : nullptr);
    _dataList->push_back(std::move(data));
    for (const auto& component : row.Components()) {
        ++_componentCount;
        auto it = std::find_if(_componentTypes.begin(), _componentTypes.end(),
                               [&](const auto& p) { return p.first == component.ComponentType; });
        if (it != _componentTypes.end())
            ++it->second;
        else if (_componentTypes.size() < MaxCountedTypes)
            _componentTypes.emplace_back(component.ComponentType, 1);
    }
}

std::shared_ptr<DataObject> DataCollection::GetDataObjectAt(int32_t index) const {
    const RowList& rows = Rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
    return rows[static_cast<std::size_t>(index)];
}

String DataCollection::GetKeyAt(int32_t index) const {
    auto row = GetDataObjectAt(index);
    return row ? row->Key() : String();
}

String DataCollection::GetAssetKeyAt(int32_t index) const {
    auto row = GetDataObjectAt(index);
    return row ? row->AssetKey() : String();
}

String DataCollection::GetDataIdAt(int32_t index) const {
    auto row = GetDataObjectAt(index);
    return row ? row->DataId() : String();
}

std::shared_ptr<DataObject> DataCollection::GetDataObject(const String& key) const {
    if (key.IsNull()) throw ArgumentNullException("key");
    const auto* at = _dataDic.Find(key.view());
    return at ? Rows()[*at] : nullptr;
}

bool DataCollection::ContainsKey(const String& key) const {
    if (key.IsNull()) throw ArgumentNullException("key");
    return _dataDic.Contains(key.view());
}

std::vector<String> DataCollection::Keys() const {
    std::vector<String> result;
    result.reserve(Rows().size());
    for (const auto& row : Rows()) result.push_back(row->Key());
    return result;
}

std::vector<String> DataCollection::AssetKeys() const {
    std::vector<String> result;
    result.reserve(Rows().size());
    for (const auto& row : Rows()) result.push_back(row->AssetKey());
    return result;
}

std::vector<String> DataCollection::DataIds() const {
    std::vector<String> result;
    result.reserve(Rows().size());
    for (const auto& row : Rows()) result.push_back(row->DataId());
    return result;
}

const RawStringDataList& DataCollection::RawDatas() const noexcept {
    return _rawDataList ? *_rawDataList : *EmptyRawDatas();
}

std::shared_ptr<const RawStringDataList> DataCollection::SharedRawDatas() const {
    if (_rawDataList) return _rawDataList;
    return EmptyRawDatas();
}

void DataCollection::WriteTo(IDataWriter& writer) const {
    // The reader keeps rows and raw entries as two lists, so any interleaving
    // that keeps each list's order reads back the same. A raw entry joins the
    // row of its key when that row is the next one due; otherwise it goes
    // first unless its key names a row still to come.
    const RawStringDataList& raws = RawDatas();
    std::unordered_map<std::string_view, std::size_t> rowIndex;
    const RowList& rows = Rows();
    rowIndex.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rowIndex.emplace(rows[i]->Key().view(), i);

    struct Item {
        const DataObject* Row;
        const RawStringData* Raw;
    };
    std::vector<Item> plan;
    plan.reserve(rows.size() + raws.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows.size() || j < raws.size()) {
        const RawStringData* raw = j < raws.size() ? raws[j].get() : nullptr;
        const DataObject* row = i < rows.size() ? rows[i].get() : nullptr;
        if (raw && row && raw->Name == row->Key()) {
            plan.push_back({row, raw});
            ++i;
            ++j;
            continue;
        }
        bool rawWaitsForRow = false;
        if (raw && row) {
            auto it = rowIndex.find(raw->Name.view());
            rawWaitsForRow = it != rowIndex.end() && it->second > i;
        }
        if (raw && (!row || !rawWaitsForRow)) {
            plan.push_back({nullptr, raw});
            ++j;
        } else {
            plan.push_back({row, nullptr});
            ++i;
        }
    }

    writer.Node("AssetKey").WriteString(_assetMainKey);
    writer.Node("TableId").WriteString(_tableId);
    IDataArrayWriter& list = writer.Nodes("Data", static_cast<int32_t>(plan.size()));
    for (const Item& entry : plan) {
        IDataWriter& item = list.Item();
        item.Node("Key").WriteString(entry.Row ? entry.Row->Key() : entry.Raw->Name);
        // Always present so that forms without member names keep their order.
        item.Node("RawData").WriteString(entry.Raw ? entry.Raw->Data : String());
        int32_t count = entry.Row ? entry.Row->Count() : 0;
        IDataArrayWriter& parts = item.Nodes("Component", count);
        if (entry.Row)
            for (const auto& c : entry.Row->Components()) ObjectType::WriteObject(parts.Item(), Value(c.ComponentObject));
        parts.Finish();
    }
    list.Finish();
}

}  // namespace Tessil
