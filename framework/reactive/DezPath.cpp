/*
 * Splits dotted text into key and index items and joins items back into dotted text. Parsing and
 * both Append forms end in Make, which puts the text, its hash and the items into one block that
 * copies of the path share and nothing changes afterwards. The items decide where a walk through
 * the tree goes, while the text, kept exactly as it was given, decides which path it is. An empty
 * text parses to no block at all, so the accessors here check for null first.
 */
#include "framework/reactive/DezPath.h"

#include <functional>

#include "framework/core/base/Exceptions.h"

namespace Tessil::Dez {

namespace {

bool IsSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The lenient integer reading of an index item: white space around the number
// and one leading sign; the value must fit 32 bits. Only 0 or more makes an index.
bool ReadIndex(std::string_view s, int32_t& out) noexcept {
    std::size_t i = 0;
    std::size_t n = s.size();
    while (i < n && IsSpace(s[i])) ++i;
    while (n > i && IsSpace(s[n - 1])) --n;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= n) return false;
    int64_t value = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value can't overflow 64 bits however long the text is.
        // 2147483648 still passes here and is refused by the range check below.
        if (value > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) value = -value;
    // With a minus sign only zero gets through: "[-0]" reads as index 0, while "[-3]" fails and
    // stays a key.
    if (value < INT32_MIN || value > INT32_MAX || value < 0) return false;
    out = static_cast<int32_t>(value);
    return true;
}

PathItem ParseSegment(std::string_view seg) {
    // The size check keeps a lone "[" from counting as both brackets. A failed number is no error:
    // "[]" and "[x]" become keys with their brackets kept.
    if (seg.size() >= 2 && seg.front() == '[' && seg.back() == ']') {
        int32_t index = 0;
        if (ReadIndex(seg.substr(1, seg.size() - 2), index)) return PathItem::OfIndex(index);
    }
    return PathItem(String(seg), -1);
}

}  // namespace

std::size_t PathItem::TextHash() const noexcept {
    if (!_key.IsNull()) return _hash;  // the hash of the key text
    char buf[16];
    std::size_t n = 0;
    buf[n++] = '[';
    char digits[12];
    std::size_t d = 0;
    // Negated in 64 bits, because -INT32_MIN does not fit an int32_t.
    uint32_t v = static_cast<uint32_t>(_index < 0 ? -static_cast<int64_t>(_index) : _index);
    do {
        digits[d++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    // The digits were produced last one first, so they are copied backwards: 120 is collected as
    // "021" and written as "[120]".
    if (_index < 0) buf[n++] = '-';
    while (d) buf[n++] = digits[--d];
    buf[n++] = ']';
    return std::hash<std::string_view>()(std::string_view(buf, n));
}

const PathItem& PathItem::Empty() {
    static const PathItem empty;
    return empty;
}

void PathItem::AppendText(std::string& out) const {
    if (!_key.IsNull()) {
        out += _key.str();
        return;
    }
    out += '[';
    out += std::to_string(_index);
    out += ']';
}

std::string PathItem::ToString() const {
    std::string s;
    AppendText(s);
    return s;
}

std::size_t PathItem::ComputeHash(const String& key, int32_t index) noexcept {
    // Adding 1 keeps index 0 from hashing to 0, and the multiplication spreads neighbouring
    // indexes. This differs from the hash of "[0]" as text, which TextHash gives.
    if (key.IsNull()) return (static_cast<std::size_t>(static_cast<uint32_t>(index)) + 1) * 0x9e3779b97f4a7c15ull;
    return std::hash<std::string_view>()(key.view());
}

const DezPath& DezPath::Empty() {
    static const DezPath empty;
    return empty;
}

std::size_t DezPath::EmptyHash() noexcept {
    static const std::size_t h = std::hash<std::string_view>()(std::string_view());
    return h;
}

DezPath::DezPath(std::string_view text) { Parse(text); }
DezPath::DezPath(const char* text) {
    if (text) Parse(text);
}
DezPath::DezPath(const std::string& text) { Parse(text); }
DezPath::DezPath(const String& text) {
    if (!text.IsNull()) Parse(text.view());
}

void DezPath::Parse(std::string_view text) {
    if (text.empty()) return;
    std::vector<PathItem> items;
    std::size_t start = 0;
    // Each dot ends an item, so n dots give n + 1 items: "a..b" has an empty key in the middle and
    // "a." has one at the end.
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        items.push_back(ParseSegment(text.substr(start, end - start)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    *this = Make(std::string(text), std::move(items));
}

DezPath DezPath::Make(std::string text, std::vector<PathItem> items) {
    auto impl = std::make_shared<Impl>();
    // The hash must be taken before the text is moved away on the next line.
    impl->hash = std::hash<std::string_view>()(text);
    impl->text = std::move(text);
    impl->items = std::move(items);
    DezPath p;
    p._impl = std::move(impl);
    return p;
}

const PathItem& DezPath::operator[](int32_t i) const {
    // An empty path has Count 0, so this check also keeps a null _impl from being used.
    if (i < 0 || i >= Count()) throw IndexOutOfRangeException();
    return _impl->items[static_cast<std::size_t>(i)];
}

const std::string& DezPath::ToString() const noexcept {
    static const std::string empty;
    return _impl ? _impl->text : empty;
}

// The item goes in whole, without parsing: a key "b.c" adds one item, although the resulting text
// looks like two.
DezPath DezPath::Append(const PathItem& item) const {
    std::string text;
    const std::string& left = ToString();
    text.reserve(left.size() + 1 + (item.IsIndex() ? 12 : item.Key().size()));
    if (!left.empty()) {
        text = left;
        text += '.';
    }
    item.AppendText(text);
    std::vector<PathItem> items;
    items.reserve(static_cast<std::size_t>(Count()) + 1);
    if (_impl) items.assign(_impl->items.begin(), _impl->items.end());
    items.push_back(item);
    return Make(std::move(text), std::move(items));
}

DezPath DezPath::Append(const DezPath& path) const {
    const std::string& left = ToString();
    std::string text;
    if (!left.empty()) {
        text = left;
        text += '.';
    }
    // The right text is copied as it is spelled, so "a" and "[01].b" give "a.[01].b", not
    // "a.[1].b".
    text += path.ToString();
    std::vector<PathItem> items;
    items.reserve(static_cast<std::size_t>(Count() + path.Count()));
    if (_impl) items.assign(_impl->items.begin(), _impl->items.end());
    for (const PathItem& i : path.Items()) items.push_back(i);
    return Make(std::move(text), std::move(items));
}

DezPath operator+(const DezPath& path, std::string_view text) {
    const DezPath& left = path.IsAbsent() ? DezPath::Empty() : path;
    // The text is parsed first, so "a" + "b.c" adds two items.
    return left.Append(text);
}

DezPath operator+(const DezPath& path, const String& text) {
    const DezPath& left = path.IsAbsent() ? DezPath::Empty() : path;
    return left.Append(text);
}

DezPath operator+(const DezPath& path, int32_t index) {
    const DezPath& left = path.IsAbsent() ? DezPath::Empty() : path;
    return left.Append(index);
}

}  // namespace Tessil::Dez
