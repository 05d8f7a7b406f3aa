#pragma once
// A string-keyed dictionary that enumerates in the order keys were first
// entered. Replacing an entry keeps its key's place; the only removal is
// clearing the whole index. Keys compare ordinally.
//
// Loading definition data enters every row into several of these, so an
// entry costs one hash of its key and no node of its own: the entries sit in
// one vector in order, an open-addressed table of (hash, position) pairs
// finds them, and the keys' bytes are copied into large blocks the index
// owns (a key is a view of its copy, which never moves).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessil::Detail {

struct StringViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

template <class V>
class OrderedIndex {
public:
    using Entry = std::pair<std::string_view, V>;

    OrderedIndex() = default;
    // The keys view the index's own blocks: moving keeps them, copying would not.
    OrderedIndex(const OrderedIndex&) = delete;
    OrderedIndex& operator=(const OrderedIndex&) = delete;
    OrderedIndex(OrderedIndex&& other) noexcept { Swap(other); }
    OrderedIndex& operator=(OrderedIndex&& other) noexcept {
        if (this != &other) {
            Clear();
            Swap(other);
        }
        return *this;
    }

    std::size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }

    // Null when the key is not present.
    const V* Find(std::string_view key) const {
        const std::size_t at = Lookup(key, StringViewHash()(key));
        return at == Absent ? nullptr : &_entries[at].second;
    }
    bool Contains(std::string_view key) const { return Lookup(key, StringViewHash()(key)) != Absent; }

    // Adds the key or replaces its entry in place.
    void Set(std::string_view key, V value) {
        const std::size_t hash = StringViewHash()(key);
        const std::size_t at = Lookup(key, hash);
        if (at != Absent) {
            _entries[at].second = std::move(value);
            return;
        }
        Append(key, hash, std::move(value));
    }
    // Adds the key when it is not present; false when it was.
    bool TryAdd(std::string_view key, V value) {
        const std::size_t hash = StringViewHash()(key);
        if (Lookup(key, hash) != Absent) return false;
        Append(key, hash, std::move(value));
        return true;
    }

    // Room for `more` keys beyond those present, so that entering them
    // neither regrows the table nor moves the entries.
    void Reserve(std::size_t more) {
        const std::size_t wanted = _entries.size() + more;
        // Geometric, so that many small reservations stay linear overall.
        if (wanted > _entries.capacity()) _entries.reserve(std::max(wanted, _entries.capacity() * 2));
        if (wanted * 2 > _slots.size()) Rehash(wanted * 2);
    }

    void Clear() {
        _slots.clear();
        _entries.clear();
        _blocks.clear();
        _blockUsed = _blockSize = 0;
    }

    // Entries in order.
    const std::vector<Entry>& Entries() const noexcept { return _entries; }

private:
    static constexpr std::size_t Absent = static_cast<std::size_t>(-1);
    // A used slot holds the entry's position plus one; zero is free.
    struct Slot {
        std::size_t Hash = 0;
        std::size_t Position = 0;
    };

    std::size_t Lookup(std::string_view key, std::size_t hash) const noexcept {
        if (_slots.empty()) return Absent;
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = _slots[i];
            if (s.Position == 0) return Absent;
            if (s.Hash == hash && _entries[s.Position - 1].first == key) return s.Position - 1;
        }
    }

    void Append(std::string_view key, std::size_t hash, V value) {
        // At most half full, so that probes stay short and always end.
        if ((_entries.size() + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
        _entries.emplace_back(Keep(key), std::move(value));
        Place(hash, _entries.size());
    }

    void Swap(OrderedIndex& other) noexcept {
        _entries.swap(other._entries);
        _slots.swap(other._slots);
        _blocks.swap(other._blocks);
        std::swap(_blockUsed, other._blockUsed);
        std::swap(_blockSize, other._blockSize);
    }

    // A copy of the key's bytes in the current block, or in a new one.
    std::string_view Keep(std::string_view key) {
        if (key.empty()) return std::string_view();
        if (_blockSize - _blockUsed < key.size()) {
            const std::size_t size = std::max(key.size(), _blocks.empty() ? FirstBlock : std::min(_blockSize * 2, MaxBlock));
            _blocks.push_back(std::unique_ptr<char[]>(new char[size]));
            _blockSize = size;
            _blockUsed = 0;
        }
        char* at = _blocks.back().get() + _blockUsed;
        std::memcpy(at, key.data(), key.size());
        _blockUsed += key.size();
        return std::string_view(at, key.size());
    }

    void Place(std::size_t hash, std::size_t position) noexcept {
        const std::size_t mask = _slots.size() - 1;
        std::size_t i = hash & mask;
        while (_slots[i].Position != 0) i = (i + 1) & mask;
        _slots[i] = {hash, position};
    }

    void Rehash(std::size_t atLeast) {
        std::size_t capacity = 16;
        while (capacity < atLeast) capacity *= 2;
        if (capacity <= _slots.size()) return;
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(capacity, Slot{});
        for (const Slot& s : old)
            if (s.Position != 0) Place(s.Hash, s.Position);
    }

    static constexpr std::size_t FirstBlock = 256;
    static constexpr std::size_t MaxBlock = 64 * 1024;

    std::vector<Entry> _entries;
    std::vector<Slot> _slots;
    std::vector<std::unique_ptr<char[]>> _blocks;
    std::size_t _blockUsed = 0;
    std::size_t _blockSize = 0;
};

}  // namespace Tessil::Detail

namespace Tessil::Detail {

// A map keyed by object address, open-addressed like OrderedIndex: one slot
// per entry, no node of its own. Only clearing removes.
template <class V>
class PointerIndex {
public:
    std::size_t size() const noexcept { return _count; }

    // Null when the key is not present.
    const V* Find(const void* key) const noexcept {
        if (!key || _slots.empty()) return nullptr;
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const Slot& s = _slots[i];
            if (!s.Key) return nullptr;
            if (s.Key == key) return &s.Value;
        }
    }

    // Adds the key or replaces its value; a null key is ignored.
    void Set(const void* key, V value) {
        if (!key) return;
        if ((_count + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
        Slot& s = Probe(_slots, key);
        if (!s.Key) {
            s.Key = key;
            ++_count;
        }
        s.Value = std::move(value);
    }

    void Reserve(std::size_t more) {
        if ((_count + more) * 2 > _slots.size()) Rehash((_count + more) * 2);
    }

    void Clear() {
        _slots.clear();
        _count = 0;
    }

private:
    struct Slot {
        const void* Key = nullptr;
        V Value{};
    };

    static std::size_t Hash(const void* key) noexcept {
        // Addresses share their low bits (alignment): mix them in from above.
        const auto k = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 20);
    }
    static Slot& Probe(std::vector<Slot>& slots, const void* key) noexcept {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = Hash(key) & mask;
        while (slots[i].Key && slots[i].Key != key) i = (i + 1) & mask;
        return slots[i];
    }

    void Rehash(std::size_t atLeast) {
        std::size_t capacity = 16;
        while (capacity < atLeast) capacity *= 2;
        if (capacity <= _slots.size()) return;
        std::vector<Slot> old = std::move(_slots);
        _slots.clear();
        _slots.resize(capacity);
        for (Slot& s : old)
            if (s.Key) {
                Slot& to = Probe(_slots, s.Key);
                to.Key = s.Key;
                to.Value = std::move(s.Value);
            }
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

}  // namespace Tessil::Detail
