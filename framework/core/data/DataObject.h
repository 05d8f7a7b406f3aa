#pragma once
// One row of a data collection: typed records (components) under one key.
#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"

namespace Tessil {

class DataCollection;

namespace Detail {

// The memory a collection's rows come from: the rows it reads (each with its
// shared count, through RowAllocator) and the identity texts of every row it
// takes in, carved from a few growing blocks, so that a row costs no
// allocation of its own. It lives while its collection or any of those rows
// does: a row handed out stays whole after its collection is cleared or
// overridden. Nothing is given back before the last of them goes.
class RowArena {
public:
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

    // A new arena, held by the caller until ReleaseOwner.
    static RowArena* Create();
    // `bytes` aligned to `align` (a power of two, at most that of max_align_t).
    void* Allocate(std::size_t bytes, std::size_t align);
    // One more hold, for something that keeps what it was given. Only on
    // the owner's thread, before ReleaseOwner.
    void Retain() noexcept;
    // Lets one hold go, on any thread; the last frees the blocks.
    void Release() noexcept { Drop(1); }
    void ReleaseOwner() noexcept { Drop(_credits + 1); }

private:
    struct Block;
    RowArena() = default;
    ~RowArena();
    void Drop(std::size_t holds) noexcept;

    // Holds are taken in batches on the owner's thread (the credits not yet
    // given out are counted in _holds too), so that a row costs no atomic
    // operation to make; letting go is atomic.
    static constexpr std::size_t CreditBatch = 1u << 20;
    std::atomic<std::size_t> _holds{1};
    std::size_t _credits = 0;
    Block* _blocks = nullptr;
    char* _cursor = nullptr;
    char* _end = nullptr;
    std::size_t _nextBlock = 0;
};

// Allocates from an arena, holding it for as long as the allocation lives.
template <class T>
class RowAllocator {
public:
    using value_type = T;
    explicit RowAllocator(RowArena* arena) noexcept : _arena(arena) {}
    template <class U>
    RowAllocator(const RowAllocator<U>& other) noexcept : _arena(other.Arena()) {}

    T* allocate(std::size_t n) {
        void* p = _arena->Allocate(n * sizeof(T), alignof(T));
        _arena->Retain();
        return static_cast<T*>(p);
    }
    void deallocate(T*, std::size_t) noexcept { _arena->Release(); }

    RowArena* Arena() const noexcept { return _arena; }
    template <class U>
    bool operator==(const RowAllocator<U>& other) const noexcept {
        return _arena == other.Arena();
    }

private:
    RowArena* _arena;
};

}  // namespace Detail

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
    ~DataObject() override;

    // The collection that holds the row, or null before it joins one (or after
    // that collection is gone; the row stays frozen then).
    DataCollection* Collection() const noexcept { return _collection; }
    const String& Key() const noexcept { return _key; }
    // "<asset main key>|<key>", or the key alone without an asset main key;
    // absent before the row joins a collection.
    String AssetKey() const { return _frozen ? String(_assetKey) : String(); }
    // "<table id>.<key>", or the key alone without a table id; absent before
    // the row joins a collection.
    String DataId() const { return _frozen ? String(_dataId) : String(); }
    // The same texts without a copy (empty before the row joins), valid
    // while the row lives.
    std::string_view AssetKeyView() const noexcept { return _assetKey; }
    std::string_view DataIdView() const noexcept { return _dataId; }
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
    // Called once by the collection the row joins, with the identities it
    // made (so that joining cannot fail half-way) and the hash of the key.
    // A row whose memory does not come from the arena holding the texts
    // holds that arena itself (`held`).
    void Attach(DataCollection* collection, std::string_view assetKey, std::string_view dataId, std::size_t keyHash,
                Detail::RowArena* held) noexcept;

    DataCollection* _collection = nullptr;
    String _key;
    // Views of the key or of prefixed texts in an arena that the row's
    // memory, or _heldArena, keeps.
    std::string_view _assetKey;
    std::string_view _dataId;
    Detail::RowArena* _heldArena = nullptr;
    // Most rows hold one record: it sits in the row itself. The list holds
    // all of them once there is a second one (and the first is emptied).
    DataComponent _first{nullptr, nullptr};
    std::vector<DataComponent> _components;
    // The identities' hashes in the indexes (OrderedIndex::HashOf), taken
    // when the row joins a collection, while its texts are at hand.
    std::size_t _assetKeyHash = 0;
    std::size_t _dataIdHash = 0;
    bool _frozen = false;
};

}  // namespace Tessil
