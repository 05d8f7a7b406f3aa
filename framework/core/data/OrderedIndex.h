#pragma once
// A string-keyed dictionary that enumerates in the order keys were first
// entered. Replacing an entry keeps its key's place; the only removal is
// clearing the whole index. Keys compare ordinally.
//
// Loading definition data enters every row into several of these, so an
// entry costs one hash of its key and no node of its own: the entries sit in
// one vector in order, and an open-addressed table of (hash, position) pairs
// finds them. An index that owns its keys copies their bytes into large
// blocks of its own (a key is a view of its copy, which never moves); one
// that borrows them keeps the caller's views, whose bytes the caller keeps
// alive and unchanged for as long as the index holds them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessil::Detail {

// A fast hash of short texts (row keys are a few dozen bytes): eight bytes
// at a time, folded by 128-bit products. Only the indexes' tables see it;
// nothing depends on its values beyond one process.
struct StringViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        constexpr uint64_t P0 = 0xa0761d6478bd642full;
        constexpr uint64_t P1 = 0xe7037ed1a0b428dbull;
        const char* p = s.data();
        std::size_t n = s.size();
        uint64_t seed = P0 ^ static_cast<uint64_t>(n);
        uint64_t a = 0;
        uint64_t b = 0;
        if (n <= 16) {
            if (n >= 8) {
                a = Load64(p);
                b = Load64(p + n - 8);
            } else if (n >= 4) {
                a = Load32(p);
                b = Load32(p + n - 4);
            } else if (n > 0) {
                a = (static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
                    (static_cast<uint64_t>(static_cast<unsigned char>(p[n >> 1])) << 8) |
                    static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1]));
            }
        } else {
            const char* end = p + n;
            while (end - p > 16) {
                seed = Mum(Load64(p) ^ P1, Load64(p + 8) ^ seed);
                p += 16;
            }
            a = Load64(end - 16);
            b = Load64(end - 8);
        }
        return static_cast<std::size_t>(Mum(P1 ^ static_cast<uint64_t>(s.size()), Mum(a ^ P1, b ^ seed)));
    }

private:
    static uint64_t Load64(const char* p) noexcept {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static uint64_t Load32(const char* p) noexcept {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static uint64_t Mum(uint64_t a, uint64_t b) noexcept {
        const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
        return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
    }
};

// OwnsKeys false: the index borrows its keys (see above).
template <class V, bool OwnsKeys = true>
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

    static std::size_t HashOf(std::string_view key) noexcept { return StringViewHash()(key); }

    // Null when the key is not present.
    const V* Find(std::string_view key) const {
        const std::size_t at = Lookup(key, HashOf(key));
        return at == Absent ? nullptr : &_entries[at].second;
    }
    bool Contains(std::string_view key) const { return Lookup(key, HashOf(key)) != Absent; }
    bool Contains(std::string_view key, std::size_t hash) const { return Lookup(key, hash) != Absent; }

    // Adds the key or replaces its entry in place. `hash` is HashOf(key),
    // for callers entering one key into several indexes.
    void Set(std::string_view key, V value) { Set(key, HashOf(key), std::move(value)); }
    void Set(std::string_view key, std::size_t hash, V value) {
        // One probe finds the key or the free slot it goes to: the table
        // grows first, so that the slot found stays where it is.
        GrowForOne();
        Slot& s = Probe(key, static_cast<uint32_t>(hash));
        if (s.Position != 0) {
            _entries[s.Position - 1].second = std::move(value);
            return;
        }
        Insert(s, key, static_cast<uint32_t>(hash), std::move(value));
    }
    // Adds the key when it is not present; false when it was.
    bool TryAdd(std::string_view key, V value) { return TryAdd(key, HashOf(key), std::move(value)); }
    bool TryAdd(std::string_view key, std::size_t hash, V value) {
        GrowForOne();
        Slot& s = Probe(key, static_cast<uint32_t>(hash));
        if (s.Position != 0) return false;
        Insert(s, key, static_cast<uint32_t>(hash), std::move(value));
        return true;
    }

    // Adds a key that Contains found absent, with nothing entered since.
    void AddAbsent(std::string_view key, std::size_t hash, V value) { Append(key, hash, std::move(value)); }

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

    // Asks the cache for the slot a key of that hash starts probing at, so
    // that entering many keys overlaps their memory waits.
    void Prefetch(std::size_t hash) const noexcept {
        if (!_slots.empty()) __builtin_prefetch(&_slots[static_cast<uint32_t>(hash) & (_slots.size() - 1)]);
    }

private:
    static constexpr std::size_t Absent = static_cast<std::size_t>(-1);
    // A used slot holds the low half of its key's hash and the entry's
    // position plus one; zero is free. Eight bytes, so that the table of a
    // large index stays small in the cache.
    struct Slot {
        uint32_t Tag = 0;
        uint32_t Position = 0;
    };

    std::size_t Lookup(std::string_view key, std::size_t hash) const noexcept {
        if (_slots.empty()) return Absent;
        const auto tag = static_cast<uint32_t>(hash);
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            const Slot& s = _slots[i];
            if (s.Position == 0) return Absent;
            if (s.Tag == tag && _entries[s.Position - 1].first == key) return s.Position - 1;
        }
    }

    void Append(std::string_view key, std::size_t hash, V value) {
        GrowForOne();
        Insert(Probe(key, static_cast<uint32_t>(hash)), key, static_cast<uint32_t>(hash), std::move(value));
    }

    // At most half full, so that probes stay short and always end.
    void GrowForOne() {
        if ((_entries.size() + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
    }
    // The slot of the key, or the free slot where the probe for it ends.
    Slot& Probe(std::string_view key, uint32_t tag) noexcept {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            Slot& s = _slots[i];
            if (s.Position == 0 || (s.Tag == tag && _entries[s.Position - 1].first == key)) return s;
        }
    }
    // Enters a new key into the free slot Probe found.
    void Insert(Slot& free, std::string_view key, uint32_t tag, V value) {
        if (_entries.size() >= MaxEntries) throw std::length_error("OrderedIndex is full");
        _entries.emplace_back(Keep(key), std::move(value));
        free = {tag, static_cast<uint32_t>(_entries.size())};
    }

    void Swap(OrderedIndex& other) noexcept {
        _entries.swap(other._entries);
        _slots.swap(other._slots);
        _blocks.swap(other._blocks);
        std::swap(_blockUsed, other._blockUsed);
        std::swap(_blockSize, other._blockSize);
    }

    // A copy of the key's bytes in the current block, or in a new one; a
    // borrowing index keeps the view as given.
    std::string_view Keep(std::string_view key) {
        if constexpr (!OwnsKeys) {
            return key;
        } else {
            if (key.empty()) return std::string_view();
            if (_blockSize - _blockUsed < key.size()) {
                const std::size_t size =
                    std::max(key.size(), _blocks.empty() ? FirstBlock : std::min(_blockSize * 2, MaxBlock));
                _blocks.push_back(std::unique_ptr<char[]>(new char[size]));
                _blockSize = size;
                _blockUsed = 0;
            }
            char* at = _blocks.back().get() + _blockUsed;
            std::memcpy(at, key.data(), key.size());
            _blockUsed += key.size();
            return std::string_view(at, key.size());
        }
    }

    static void Place(std::vector<Slot>& slots, uint32_t tag, uint32_t position) noexcept {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = tag & mask;
        while (slots[i].Position != 0) i = (i + 1) & mask;
        slots[i] = {tag, position};
    }

    void Rehash(std::size_t atLeast) {
        std::size_t capacity = 16;
        while (capacity < atLeast) capacity *= 2;
        if (capacity <= _slots.size()) return;
        // The new table is whole before the old one goes: failing to make it
        // leaves the index as it was.
        std::vector<Slot> grown(capacity);
        for (const Slot& s : _slots)
            if (s.Position != 0) Place(grown, s.Tag, s.Position);
        _slots.swap(grown);
    }

    static constexpr std::size_t FirstBlock = 256;
    static constexpr std::size_t MaxBlock = 64 * 1024;
    // Positions are kept in 32 bits (the table's size bounds them far below).
    static constexpr std::size_t MaxEntries = 0x7fffffff;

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

    // As OrderedIndex::Prefetch.
    void Prefetch(const void* key) const noexcept {
        if (!_slots.empty()) __builtin_prefetch(&_slots[Hash(key) & (_slots.size() - 1)]);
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
