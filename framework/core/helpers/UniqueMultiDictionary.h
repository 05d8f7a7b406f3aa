#pragma once
// A dictionary from a key to a set of values, with a running count of all
// (key, value) pairs. A key holds a value at most once; one value may stand
// under any number of keys. Its sequences are lazy: each enumeration reads the
// dictionary as it is then, and a change made while one runs makes the next
// step fail instead of walking freed nodes.
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"

namespace Tessil::Collections {

namespace detail {

template <class T>
bool IsAbsent(const T&) noexcept {
    return false;
}
template <class T>
bool IsAbsent(const std::shared_ptr<T>& p) noexcept {
    return p == nullptr;
}
template <class T>
bool IsAbsent(T* p) noexcept {
    return p == nullptr;
}
template <class T>
bool IsAbsent(const std::optional<T>& v) noexcept {
    return !v.has_value();
}
inline bool IsAbsent(const String& s) noexcept { return s.IsNull(); }

[[noreturn]] inline void ThrowModifiedDuringEnumeration() {
    throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

}  // namespace detail

template <class TKey, class TValue>
class UniqueMultiDictionary {
    // Each key's set lives in its own shared bucket, so that an enumeration of
    // one set can go on after its key left the map (renamed, removed, cleared).
    struct Bucket {
        std::unordered_set<TValue> items;
        uint64_t version = 0;
    };
    using Map = std::unordered_map<TKey, std::shared_ptr<Bucket>>;

    enum class Walk { Keys, KeysByValue, ValuesOfKey, Values, SoloValues, FirstValues, Pairs };

public:
    template <Walk W>
    class Sequence;

    UniqueMultiDictionary() = default;

    bool Add(const TKey& key, const TValue& value) {
        CheckKey(key, "key");
        auto it = _dic.find(key);
        if (it == _dic.end()) {
            it = _dic.emplace(key, std::make_shared<Bucket>()).first;
            ++_version;
        }
        Bucket& bucket = *it->second;
        if (!bucket.items.insert(value).second) return false;
        ++bucket.version;
        ++_count;
        return true;
    }

    bool Remove(const TKey& key, const TValue& value) {
        CheckKey(key, "key");
        auto it = _dic.find(key);
        if (it == _dic.end()) return false;
        Bucket& bucket = *it->second;
        auto v = bucket.items.find(value);
        if (v == bucket.items.end()) return false;
        // Erase by position only: key and value may refer into the nodes.
        bucket.items.erase(v);
        ++bucket.version;
        --_count;
        if (bucket.items.empty()) {
            _dic.erase(it);
            ++_version;
        }
        return true;
    }

    void RemoveAll(const TKey& key) {
        CheckKey(key, "key");
        auto it = _dic.find(key);
        if (it == _dic.end()) return;
        _count -= static_cast<int32_t>(it->second->items.size());
        _dic.erase(it);
        ++_version;
    }

    // Removes the value from every key that holds it; the number of such keys.
    int32_t RemoveAllValues(const TValue& value) {
        const TValue target = value;  // the caller's value may live in a node removed below
        std::vector<TKey> keys;
        keys.reserve(_dic.size());
        for (const auto& entry : _dic) keys.push_back(entry.first);
        int32_t removed = 0;
        for (const TKey& key : keys) {
            if (Remove(key, target)) ++removed;
        }
        return removed;
    }

    void Clear() {
        if (_dic.empty()) return;
        _dic.clear();
        _count = 0;
        ++_version;
    }

    bool RenameKey(const TKey& oldKey, const TKey& newKey) {
        CheckKey(oldKey, "oldKey");
        CheckKey(newKey, "newKey");
        auto from = _dic.find(oldKey);
        if (from == _dic.end() || _dic.find(newKey) != _dic.end()) return false;
        std::shared_ptr<Bucket> bucket = std::move(from->second);
        TKey target = newKey;
        _dic.erase(from);
        _dic.emplace(std::move(target), std::move(bucket));
        ++_version;
        return true;
    }

    // Moves oldKey's values under newKey, merging them into newKey's set when
    // newKey is present (values held by both are not doubled).
    void RenameCombineKey(const TKey& oldKey, const TKey& newKey) {
        CheckKey(oldKey, "oldKey");
        CheckKey(newKey, "newKey");
        auto from = _dic.find(oldKey);
        if (from == _dic.end()) return;
        std::shared_ptr<Bucket> taken = std::move(from->second);
        TKey target = newKey;
        _dic.erase(from);
        ++_version;
        auto to = _dic.find(target);
        if (to == _dic.end()) {
            _dic.emplace(std::move(target), std::move(taken));
            return;
        }
        Bucket& into = *to->second;
        bool changed = false;
        for (const TValue& v : taken->items) {
            if (into.items.insert(v).second) {
                changed = true;
            } else {
                --_count;
            }
        }
        if (changed) ++into.version;
    }

    int32_t Count() const noexcept { return static_cast<int32_t>(_dic.size()); }
    int32_t KeyCount() const noexcept { return Count(); }
    int32_t ValueCount() const noexcept { return _count; }

    int32_t GetValueCount(const TKey& key) const {
        const Bucket* b = Find(key);
        return b ? static_cast<int32_t>(b->items.size()) : 0;
    }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    bool Contains(const TKey& key, const TValue& value) const {
        const Bucket* b = Find(key);
        return b && b->items.find(value) != b->items.end();
    }
    TValue GetFirstOrDefault(const TKey& key) const {
        const Bucket* b = Find(key);
        if (!b || b->items.empty()) return TValue{};
        return *b->items.begin();
    }

    Sequence<Walk::Keys> Keys() const { return Sequence<Walk::Keys>(this); }
    Sequence<Walk::KeysByValue> GetKeysByValue(const TValue& value) const {
        return Sequence<Walk::KeysByValue>(this, std::nullopt, value);
    }
    // The key is looked up when an enumeration starts; an absent key fails then.
    Sequence<Walk::ValuesOfKey> operator[](const TKey& key) const {
        return Sequence<Walk::ValuesOfKey>(this, key, std::nullopt);
    }
    Sequence<Walk::Values> Values() const { return Sequence<Walk::Values>(this); }
    Sequence<Walk::SoloValues> SoloValues() const { return Sequence<Walk::SoloValues>(this); }
    Sequence<Walk::FirstValues> FirstValues() const { return Sequence<Walk::FirstValues>(this); }
    Sequence<Walk::Pairs> Pairs() const { return Sequence<Walk::Pairs>(this); }

    // New sets with the same values; the values themselves are shared.
    UniqueMultiDictionary Clone() const {
        UniqueMultiDictionary copy;
        copy._dic.reserve(_dic.size());
        for (const auto& [key, bucket] : _dic) {
            auto b = std::make_shared<Bucket>();
            b->items = bucket->items;
            copy._dic.emplace(key, std::move(b));
        }
        copy._count = _count;
        return copy;
    }

    std::string ToString() const { return "UniqueMultiDictionary(" + std::to_string(Count()) + ")"; }

    class Sentinel {};

    template <Walk W>
    class Iterator {
        static constexpr bool kInner = W == Walk::ValuesOfKey || W == Walk::Values || W == Walk::Pairs;

    public:
        using iterator_category = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::conditional_t<W == Walk::Keys || W == Walk::KeysByValue, TKey,
                                              std::conditional_t<W == Walk::Pairs, std::pair<TKey, TValue>, TValue>>;

        Iterator() = default;

        decltype(auto) operator*() const {
            if constexpr (kInner) {
                CheckBucket();
                if constexpr (W == Walk::Pairs) {
                    return std::pair<TKey, TValue>(*_key, *_inner);
                } else {
                    return static_cast<const TValue&>(*_inner);
                }
            } else {
                CheckMap();
                if constexpr (W == Walk::Keys || W == Walk::KeysByValue) {
                    return static_cast<const TKey&>(_it->first);
                } else {
                    return static_cast<const TValue&>(*_it->second->items.begin());
                }
            }
        }

        Iterator& operator++() {
            if constexpr (kInner) {
                CheckBucket();
                ++_inner;
                if (_inner != _bucket->items.end()) return *this;
                if constexpr (W == Walk::ValuesOfKey) {
                    _done = true;
                    return *this;
                } else {
                    CheckMap();
                    ++_it;
                    Settle();
                }
            } else {
                CheckMap();
                ++_it;
                Settle();
            }
            return *this;
        }
        void operator++(int) { ++*this; }

        friend bool operator==(const Iterator& i, Sentinel) noexcept { return i._done; }

    private:
        friend class Sequence<W>;

        void Start(const UniqueMultiDictionary* dict, const std::optional<TKey>& key,
                   const std::optional<TValue>& value) {
            _dict = dict;
            _value = value;
            if constexpr (W == Walk::ValuesOfKey) {
                CheckKey(*key, "key");
                auto it = dict->_dic.find(*key);
                if (it == dict->_dic.end()) {
                    _done = true;
                    return;
                }
                Enter(it->second);
                if (_inner == _bucket->items.end()) _done = true;
            } else {
                _mapVersion = dict->_version;
                _it = dict->_dic.begin();
                Settle();
            }
        }

        void Enter(const std::shared_ptr<Bucket>& bucket) {
            _bucket = bucket;
            _bucketVersion = bucket->version;
            _inner = bucket->items.begin();
        }

        // Moves forward from _it to the next position that yields something.
        void Settle() {
            const auto end = _dict->_dic.end();
            for (; _it != end; ++_it) {
                const Bucket& b = *_it->second;
                if constexpr (W == Walk::Keys) {
                    break;
                } else if constexpr (W == Walk::KeysByValue) {
                    if (b.items.find(*_value) != b.items.end()) break;
                } else if constexpr (W == Walk::SoloValues) {
                    if (b.items.size() == 1) break;
                } else if constexpr (W == Walk::FirstValues) {
                    if (!b.items.empty()) break;
                } else {
                    if (!b.items.empty()) {
                        Enter(_it->second);
                        if constexpr (W == Walk::Pairs) _key.emplace(_it->first);
                        break;
                    }
                }
            }
            if (_it == end) _done = true;
        }

        void CheckMap() const {
            if (_dict->_version != _mapVersion) detail::ThrowModifiedDuringEnumeration();
        }
        void CheckBucket() const {
            if (_bucket->version != _bucketVersion) detail::ThrowModifiedDuringEnumeration();
        }

        const UniqueMultiDictionary* _dict = nullptr;
        typename Map::const_iterator _it{};
        uint64_t _mapVersion = 0;
        std::shared_ptr<Bucket> _bucket;
        typename std::unordered_set<TValue>::const_iterator _inner{};
        uint64_t _bucketVersion = 0;
        std::optional<TKey> _key;
        std::optional<TValue> _value;
        bool _done = false;
    };

    template <Walk W>
    class Sequence {
    public:
        Iterator<W> begin() const {
            Iterator<W> it;
            it.Start(_dict, _key, _value);
            return it;
        }
        Sentinel end() const noexcept { return {}; }

    private:
        friend class UniqueMultiDictionary;
        explicit Sequence(const UniqueMultiDictionary* dict, std::optional<TKey> key = std::nullopt,
                          std::optional<TValue> value = std::nullopt)
            : _dict(dict), _key(std::move(key)), _value(std::move(value)) {}

        const UniqueMultiDictionary* _dict;
        std::optional<TKey> _key;
        std::optional<TValue> _value;
    };

private:
    static void CheckKey(const TKey& key, const char* name) {
        if (detail::IsAbsent(key)) throw ArgumentNullException(name);
    }
    const Bucket* Find(const TKey& key) const {
        CheckKey(key, "key");
        auto it = _dic.find(key);
        return it == _dic.end() ? nullptr : it->second.get();
    }

    int32_t _count = 0;
    Map _dic;
    uint64_t _version = 0;
};

}  // namespace Tessil::Collections
