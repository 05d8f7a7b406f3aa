#include "framework/core/data/DataObject.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/OrderedIndex.h"

namespace Tessil {

struct Detail::RowArena::Block {
    Block* Next;
};

namespace {

// Blocks start small (most collections hold a few rows) and double.
constexpr std::size_t FirstBlock = 1024;
constexpr std::size_t MaxBlock = 64 * 1024;

}  // namespace

Detail::RowArena* Detail::RowArena::Create() { return new RowArena(); }

Detail::RowArena::~RowArena() {
    while (_blocks) {
        Block* next = _blocks->Next;
        ::operator delete(static_cast<void*>(_blocks));
        _blocks = next;
    }
}

void* Detail::RowArena::Allocate(std::size_t bytes, std::size_t align) {
    auto at = (reinterpret_cast<std::uintptr_t>(_cursor) + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
    if (!_cursor || at + bytes > reinterpret_cast<std::uintptr_t>(_end)) {
        const std::size_t wanted = std::max(_nextBlock ? _nextBlock : FirstBlock, bytes);
        // The header takes a max_align_t of its own, so that what follows is aligned.
        constexpr std::size_t header = (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        char* raw = static_cast<char*>(::operator new(header + wanted));
        auto* block = reinterpret_cast<Block*>(raw);
        block->Next = _blocks;
        _blocks = block;
        _cursor = raw + header;
        _end = _cursor + wanted;
        _nextBlock = std::min(wanted * 2, MaxBlock);
        at = reinterpret_cast<std::uintptr_t>(_cursor);
    }
    _cursor = reinterpret_cast<char*>(at + bytes);
    return reinterpret_cast<void*>(at);
}

void Detail::RowArena::Retain() noexcept {
    if (_credits == 0) {
        _holds.fetch_add(CreditBatch, std::memory_order_relaxed);
        _credits = CreditBatch;
    }
    --_credits;
}

void Detail::RowArena::Drop(std::size_t holds) noexcept {
    if (_holds.fetch_sub(holds, std::memory_order_acq_rel) == holds) delete this;
}

DataObject::DataObject(String key) {
    if (key.IsNullOrEmpty()) throw ArgumentException("key is empty", "key");
    _key = std::move(key);
}

DataObject::~DataObject() {
    if (_heldArena) _heldArena->Release();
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

void DataObject::Attach(DataCollection* collection, std::string_view assetKey, std::string_view dataId,
                        std::size_t keyHash, Detail::RowArena* held) noexcept {
    _collection = collection;
    _frozen = true;
    if (held) {
        held->Retain();
        _heldArena = held;
    }
    const std::string_view key = _key.view();
    _assetKey = assetKey;
    _dataId = dataId;
    _assetKeyHash = assetKey.data() == key.data() && assetKey.size() == key.size()
                        ? keyHash
                        : Detail::StringViewHash()(assetKey);
    _dataIdHash = dataId.data() == key.data() && dataId.size() == key.size() ? keyHash
                                                                              : Detail::StringViewHash()(dataId);
}

}  // namespace Tessil
