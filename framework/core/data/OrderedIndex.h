#pragma once
// A string-keyed dictionary that enumerates in the order keys were first
// entered. Replacing an entry keeps its key's place; the only removal is
// clearing the whole index. Keys compare ordinally.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Tessil::Detail {

struct StringViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

template <class V>
class OrderedIndex {
public:
    using Entry = std::pair<std::string, V>;

    std::size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }

    // Null when the key is not present.
    const V* Find(std::string_view key) const {
        auto it = _positions.find(key);
        return it == _positions.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(std::string_view key) const { return _positions.find(key) != _positions.end(); }

    // Adds the key or replaces its entry in place.
    void Set(std::string_view key, V value) {
        auto it = _positions.find(key);
        if (it != _positions.end()) {
            _entries[it->second].second = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }
    // Adds the key when it is not present; false when it was.
    bool TryAdd(std::string_view key, V value) {
        if (_positions.find(key) != _positions.end()) return false;
        Append(key, std::move(value));
        return true;
    }

    void Clear() {
        _positions.clear();
        _entries.clear();
    }

    // Entries in order. A deque never moves its elements on append, so the
    // views that the position table keeps into the keys stay valid.
    const std::deque<Entry>& Entries() const noexcept { return _entries; }

private:
    void Append(std::string_view key, V value) {
        _entries.emplace_back(std::string(key), std::move(value));
        _positions.emplace(std::string_view(_entries.back().first), _entries.size() - 1);
    }

    std::deque<Entry> _entries;
    std::unordered_map<std::string_view, std::size_t, StringViewHash, std::equal_to<>> _positions;
};

}  // namespace Tessil::Detail
