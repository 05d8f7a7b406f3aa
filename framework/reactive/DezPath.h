#pragma once
// The address of a place in a reactive tree: dot-separated key items and
// bracketed index items ("a.[2].b"). Immutable and shared; equality and hash
// are those of the text, so "a.[01]" walks to the node of "a.[1]" but is
// another listener set.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/String.h"

namespace Tessil::Dez {

class PathItem {
public:
    // The empty key item.
    PathItem() noexcept : _key(std::string()), _index(-1), _hash(ComputeHash(_key, -1)) {}
    PathItem(String key, int32_t index) : _key(std::move(key)), _index(index), _hash(ComputeHash(_key, index)) {}

    static PathItem OfKey(std::string_view key) { return PathItem(String(key), -1); }
    static PathItem OfIndex(int32_t index) { return PathItem(String(), index); }
    // The key item of the empty text: the local item of every root.
    static const PathItem& Empty();

    // Absent for an index item.
    const String& Key() const noexcept { return _key; }
    // -1 for a key item.
    int32_t Index() const noexcept { return _index; }
    bool IsIndex() const noexcept { return _key.IsNull(); }

    // The key when present (also empty), else "[index]".
    std::string ToString() const;
    void AppendText(std::string& out) const;

    friend bool operator==(const PathItem& a, const PathItem& b) noexcept {
        return a._hash == b._hash && a._index == b._index && a._key == b._key;
    }
    std::size_t Hash() const noexcept { return _hash; }
    // The hash of the item's text form ("[3]" for an index item).
    std::size_t TextHash() const noexcept;

private:
    static std::size_t ComputeHash(const String& key, int32_t index) noexcept;

    String _key;
    int32_t _index;
    std::size_t _hash;
};

struct PathItemHash {
    std::size_t operator()(const PathItem& i) const noexcept { return i.Hash(); }
};

class DezPath {
public:
    // The empty path.
    DezPath() noexcept = default;
    // Parses the text; any text parses. Absent or empty text gives the empty path.
    DezPath(std::string_view text);      // NOLINT: texts convert to paths
    DezPath(const char* text);           // NOLINT
    DezPath(const std::string& text);    // NOLINT
    DezPath(const String& text);         // NOLINT

    static const DezPath& Empty();
    // The absent path, which tree operations refuse.
    static DezPath Absent() noexcept {
        DezPath p;
        p._absent = true;
        return p;
    }
    bool IsAbsent() const noexcept { return _absent; }
    // A path of items whose joined text the caller has built already.
    static DezPath FromParts(std::string text, std::vector<PathItem> items) { return Make(std::move(text), std::move(items)); }

    int32_t Count() const noexcept { return _impl ? static_cast<int32_t>(_impl->items.size()) : 0; }
    // Throws IndexOutOfRangeException outside 0 .. Count-1.
    const PathItem& operator[](int32_t i) const;
    std::span<const PathItem> Items() const noexcept {
        if (!_impl) return {};
        return std::span<const PathItem>(_impl->items);
    }

    const std::string& ToString() const noexcept;
    std::size_t Hash() const noexcept { return _impl ? _impl->hash : EmptyHash(); }

    DezPath Append(const PathItem& item) const;
    DezPath Append(std::string_view text) const { return Append(DezPath(text)); }
    DezPath Append(const char* text) const { return Append(DezPath(text)); }
    DezPath Append(const std::string& text) const { return Append(DezPath(text)); }
    DezPath Append(const String& text) const { return Append(DezPath(text)); }
    DezPath Append(int32_t index) const { return Append(PathItem::OfIndex(index)); }
    DezPath Append(const DezPath& path) const;

    // Two absent paths are equal; an absent and a present one are not.
    friend bool operator==(const DezPath& a, const DezPath& b) noexcept {
        if (a._absent || b._absent) return a._absent == b._absent;
        if (a._impl == b._impl) return true;
        return a.Hash() == b.Hash() && a.ToString() == b.ToString();
    }

private:
    struct Impl {
        std::string text;
        std::size_t hash = 0;
        std::vector<PathItem> items;
    };
    static std::size_t EmptyHash() noexcept;
    static DezPath Make(std::string text, std::vector<PathItem> items);
    void Parse(std::string_view text);

    std::shared_ptr<const Impl> _impl;  // null for the empty path
    bool _absent = false;
};

// An absent left path counts as the empty path.
DezPath operator+(const DezPath& path, std::string_view text);
inline DezPath operator+(const DezPath& path, const char* text) { return path + std::string_view(text ? text : ""); }
inline DezPath operator+(const DezPath& path, const std::string& text) { return path + std::string_view(text); }
DezPath operator+(const DezPath& path, const String& text);
DezPath operator+(const DezPath& path, int32_t index);

// Transparent, so a set can be found by a text built in place.
struct DezPathHash {
    using is_transparent = void;
    std::size_t operator()(const DezPath& p) const noexcept { return p.Hash(); }
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
};
struct DezPathEqual {
    using is_transparent = void;
    bool operator()(const DezPath& a, const DezPath& b) const noexcept { return a == b; }
    bool operator()(std::string_view a, const DezPath& b) const noexcept { return !b.IsAbsent() && a == b.ToString(); }
    bool operator()(const DezPath& a, std::string_view b) const noexcept { return !a.IsAbsent() && a.ToString() == b; }
};

}  // namespace Tessil::Dez

template <>
struct std::hash<Tessil::Dez::DezPath> {
    std::size_t operator()(const Tessil::Dez::DezPath& p) const noexcept { return p.Hash(); }
};
