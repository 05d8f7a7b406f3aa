#include "framework/core/helpers/QuickJson.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tessil::QuickJson {

using Json = nlohmann::json;

namespace {

// std::string's order of two keys (bytes as unsigned, then length); keys
// mostly differ in their first byte.
int KeyCompare(const Value& a, const Value& b) {
    const size_t n = std::min(a.Size, b.Size);
    if (n != 0 && a.Str[0] != b.Str[0])
        return static_cast<unsigned char>(a.Str[0]) < static_cast<unsigned char>(b.Str[0]) ? -1 : 1;
    if (const int c = n != 0 ? std::memcmp(a.Str, b.Str, n) : 0; c != 0) return c;
    return a.Size < b.Size ? -1 : a.Size > b.Size ? 1 : 0;
}

// A key's first eight bytes (zeros past its end) as a number whose order is
// std::string's order of keys that differ in them: where one key ends
// first, the other is longer with the same bytes, or differs earlier.
// `readable` bytes from the key on may be read.
uint64_t Prefix(const char* key, size_t size, size_t readable) {
    const size_t n = std::min<size_t>(size, 8);
    if (n == 0) return 0;
    uint64_t word = 0;
    std::memcpy(&word, key, readable >= 8 ? 8 : n);
    // The first byte the most significant.
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return n == 8 ? word : word & ~(~0ull >> (8 * n));
}

// Recursive descent over the text, one value of the list a value of the
// text; each object's keys are sorted as it closes, meeting a twin there.
class Parser {
public:
    Parser(std::string_view text, int maxDepth, Document& doc)
        : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth), _doc(doc) {}

    bool Parse() {
        // About one value in 16 bytes of indented text, up to twice that
        // in dense text; more grows the list.
        _doc.Values.reserve(_doc.Values.size() + static_cast<size_t>(_end - _at) / 8 + 16);
        _keys.reserve(64);
        if (!ParseValue(0)) return false;
        SkipSpace();
        return _at == _end;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Indented text is mostly a line break and a run of spaces: sixteen
    // bytes looked at together find where the run ends.
    void SkipSpace() {
        if (_at == _end || !IsSpace(*_at)) return;
#if defined(__SSE2__)
        while (_end - _at >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_at));
            const __m128i space = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                                               _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
            const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xFFFFu;
            if (others != 0) {
                _at += __builtin_ctz(others);
                return;
            }
            _at += 16;
        }
#endif
        while (_at != _end && IsSpace(*_at)) {
            ++_at;
            uint64_t word = 0;
            while (_end - _at >= 8 && (std::memcpy(&word, _at, 8), word == 0x2020202020202020ull)) _at += 8;
        }
    }

    // A value at the list's end; its other fields are the caller's to set.
    Value& Push(Type type) {
        Value& v = _doc.Values.emplace_back();
        v.Type = type;
        return v;
    }
    uint32_t Last() const { return static_cast<uint32_t>(_doc.Values.size() - 1); }
    uint32_t End() const { return static_cast<uint32_t>(_doc.Values.size()); }

    bool ParseValue(int32_t depth) {
        SkipSpace();
        if (_at == _end) return false;
        switch (*_at) {
        case '{': return Object(depth + 1);
        case '[': return Array(depth + 1);
        case '"': return String();
        case 't': return Literal("true", Type::True);
        case 'f': return Literal("false", Type::False);
        case 'n': return Literal("null", Type::Null);
        default: return Number();
        }
    }

    bool Literal(std::string_view word, Type type) {
        if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) return false;
        _at += word.size();
        Value& v = Push(type);
        v.Next = End();
        return true;
    }

    bool Object(int32_t depth) {
        if (depth > _maxDepth) return false;
        ++_at;
        Push(Type::Object);
        const uint32_t self = Last();
        const size_t keysFrom = _keys.size();
        SkipSpace();
        if (_at != _end && *_at == '}') {
            ++_at;
        } else {
            while (true) {
                SkipSpace();
                if (_at == _end || *_at != '"') return false;
                const char* text = _at + 1;
                if (!String()) return false;
                // A key read from the text may be read on past its end.
                const Value& key = _doc.Values.back();
                const size_t readable = key.Str == text ? static_cast<size_t>(_end - text) : key.Size;
                _keys.push_back({Prefix(key.Str, key.Size, readable), Last(),
                                 static_cast<uint32_t>(_keys.size() - keysFrom)});
                SkipSpace();
                if (_at == _end || *_at != ':') return false;
                ++_at;
                if (!ParseValue(depth)) return false;
                SkipSpace();
                if (_at == _end) return false;
                if (*_at == ',') {
                    ++_at;
                    continue;
                }
                if (*_at != '}') return false;
                ++_at;
                break;
            }
        }
        // The members in key order; a key given twice meets its twin there.
        const auto from = _keys.begin() + static_cast<std::ptrdiff_t>(keysFrom);
        if (!SortKeys(_keys.data() + keysFrom, _keys.size() - keysFrom)) return false;
        Value& v = _doc.Values[self];
        v.Size = static_cast<uint32_t>(_keys.end() - from);
        v.Members = static_cast<uint32_t>(_doc.Members.size());
        v.Next = static_cast<uint32_t>(_doc.Values.size());
        for (auto it = from; it != _keys.end(); ++it) _doc.Members.push_back(it->Index);
        _keys.resize(keysFrom);
        return true;
    }

    bool Array(int32_t depth) {
        if (depth > _maxDepth) return false;
        ++_at;
        Push(Type::Array);
        const uint32_t self = Last();
        uint32_t size = 0;
        SkipSpace();
        if (_at != _end && *_at == ']') {
            ++_at;
        } else {
            while (true) {
                if (!ParseValue(depth)) return false;
                ++size;
                SkipSpace();
                if (_at == _end) return false;
                if (*_at == ',') {
                    ++_at;
                    continue;
                }
                if (*_at != ']') return false;
                ++_at;
                break;
            }
        }
        Value& v = _doc.Values[self];
        v.Size = size;
        v.Next = static_cast<uint32_t>(_doc.Values.size());
        return true;
    }

    // The bytes of a well-formed UTF-8 sequence starting at `p` (none: 0).
    static size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
        const auto in = [](unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; };
        const size_t left = static_cast<size_t>(end - p);
        const unsigned char c = p[0];
        if (in(c, 0xC2, 0xDF)) return left >= 2 && in(p[1], 0x80, 0xBF) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3) return 0;
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return in(p[1], lo, hi) && in(p[2], 0x80, 0xBF) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4) return 0;
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            return in(p[1], lo, hi) && in(p[2], 0x80, 0xBF) && in(p[3], 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Whether none of eight bytes ends or escapes a string, is a control
    // character or starts a multi-byte character.
    static bool Plain(uint64_t word) {
        constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        const auto hasZero = [](uint64_t v) { return (v - ones) & ~v & highs; };
        return (hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) | ((word - ones * 0x20) & ~word & highs) |
                (word & highs)) == 0;
    }

    bool String() {
        ++_at;
        const char* start = _at;
        while (true) {
#if defined(__SSE2__)
            // Sixteen bytes at a time to the first that ends or escapes the
            // string, is a control character or starts a multi-byte one.
            bool stopped = false;
            while (_end - _at >= 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_at));
                const __m128i stops =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                                 _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F)));
                const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops) | _mm_movemask_epi8(v));
                if (mask != 0) {
                    _at += __builtin_ctz(mask);
                    stopped = true;
                    break;
                }
                _at += 16;
            }
            // Fewer than sixteen bytes left: eight at a time.
            if (!stopped)
#endif
            {
                uint64_t word = 0;
                while (_end - _at >= 8 && (std::memcpy(&word, _at, 8), Plain(word))) _at += 8;
            }
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') break;
            if (c == '\\') return Escaped(start);
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++_at;
                continue;
            }
            const size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(_at), reinterpret_cast<const unsigned char*>(_end));
            if (n == 0) return false;
            _at += n;
        }
        Value& v = Push(Type::String);
        v.Str = start;
        v.Size = static_cast<uint32_t>(_at - start);
        v.Next = End();
        ++_at;
        return true;
    }

    // The rest of a string that holds an escape, decoded from `start`.
    bool Escaped(const char* start) {
        std::string& out = _doc.Decoded.emplace_front(start, _at);
        while (true) {
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t n =
                    Utf8Length(reinterpret_cast<const unsigned char*>(_at), reinterpret_cast<const unsigned char*>(_end));
                if (n == 0) return false;
                out.append(_at, n);
                _at += n;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                ++_at;
                continue;
            }
            if (++_at == _end) return false;
            switch (*_at++) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (_end - _at < 4) return false;
                uint32_t code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = Hex(_at[i]);
                    if (h < 0) return false;
                    code = code * 16 + static_cast<uint32_t>(h);
                }
                _at += 4;
                if (code >= 0xD800 && code <= 0xDFFF) return false;  // surrogates: the general parser's
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default: return false;
            }
        }
        ++_at;
        Value& v = Push(Type::String);
        v.Str = out.data();
        v.Size = static_cast<uint32_t>(out.size());
        v.Next = End();
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number() {
        const char* start = _at;
        const bool negative = *_at == '-';
        if (negative) ++_at;
        if (_at == _end || !Digit(*_at)) return false;
        // The digits as one integer while there are few enough of them to
        // make a double exactly.
        uint64_t mantissa = 0;
        const char* digits = _at;
        if (*_at == '0') ++_at;
        else
            while (_at != _end && Digit(*_at)) mantissa = mantissa * 10 + static_cast<uint64_t>(*_at++ - '0');
        const size_t intDigits = static_cast<size_t>(_at - digits);
        size_t fractionDigits = 0;
        bool isFloat = false;
        if (_at != _end && *_at == '.') {
            isFloat = true;
            ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            const char* fraction = _at;
            while (_at != _end && Digit(*_at)) mantissa = mantissa * 10 + static_cast<uint64_t>(*_at++ - '0');
            fractionDigits = static_cast<size_t>(_at - fraction);
        }
        int32_t exponent = 0;
        bool exponentSmall = true;
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            isFloat = true;
            ++_at;
            const bool minus = _at != _end && *_at == '-';
            if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            while (_at != _end && Digit(*_at)) {
                if (exponent < 1000) exponent = exponent * 10 + (*_at - '0');
                else exponentSmall = false;
                ++_at;
            }
            if (minus) exponent = -exponent;
        }
        Value& v = Push(Type::Float);
        v.Next = End();
        if (!isFloat) {
            // Up to 18 digits fit either way; longer ones are the general parser's.
            if (intDigits > 18) return false;
            if (negative) {
                v.Type = Type::Integer;
                v.Int = -static_cast<int64_t>(mantissa);
            } else {
                v.Type = Type::Unsigned;
                v.Uint = mantissa;
            }
            return true;
        }
        // Up to 15 digits are a double exactly, and so is a power of ten up
        // to 22: one multiplication or division rounds once, correctly.
        static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const int32_t scale = exponent - static_cast<int32_t>(fractionDigits);
        if (exponentSmall && intDigits + fractionDigits <= 15 && scale >= -22 && scale <= 22) {
            const auto m = static_cast<double>(mantissa);
            const double d = scale < 0 ? m / Powers[-scale] : m * Powers[scale];
            v.Float = negative ? -d : d;
            return true;
        }
        // Otherwise rounded as the general parser's strtod rounds; a number
        // beyond a double's range either way is left to it.
        double d = 0;
        const auto [end, ec] = std::from_chars(start, _at, d);
        if (ec != std::errc() || end != _at) return false;
        v.Float = d;
        return true;
    }

    const char* _at;
    const char* _end;
    int _maxDepth;
    Document& _doc;
    // The open objects' keys so far: a key's first bytes, its value's
    // index and its place among its object's keys in the text.
    struct KeyAt {
        uint64_t Prefix;
        uint32_t Index;
        uint32_t Place;
    };

    // Keys that differ in their first eight bytes are in order by them;
    // others by all their bytes.
    int Compare(const KeyAt& a, const KeyAt& b) const {
        if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix ? -1 : 1;
        return KeyCompare(_doc.Values[a.Index], _doc.Values[b.Index]);
    }

    // Sorts an object's `n` keys; false when a key is given twice. Objects
    // of a text mostly repeat the keys of others of their size in the same
    // order: the order found last for that size is tried first, and kept
    // when its keys come out strictly ascending.
    bool SortKeys(KeyAt* keys, size_t n) {
        if (n < 2) return true;
        if (n <= Remembered && _orderKnown[n]) {
            KeyAt sorted[Remembered];
            for (size_t i = 0; i < n; ++i) sorted[i] = keys[_orders[n][i]];
            bool ascending = true;
            for (size_t i = 1; i < n && ascending; ++i) ascending = Compare(sorted[i - 1], sorted[i]) < 0;
            if (ascending) {
                std::copy(sorted, sorted + n, keys);
                return true;
            }
        }
        // By insertion: objects are small.
        for (size_t i = 1; i < n; ++i) {
            const KeyAt key = keys[i];
            size_t at = i;
            for (; at != 0; --at) {
                const int c = Compare(keys[at - 1], key);
                if (c == 0) return false;
                if (c < 0) break;
                keys[at] = keys[at - 1];
            }
            keys[at] = key;
        }
        if (n <= Remembered) {
            for (size_t i = 0; i < n; ++i) _orders[n][i] = static_cast<uint8_t>(keys[i].Place);
            _orderKnown[n] = true;
        }
        return true;
    }

    static constexpr size_t Remembered = 24;
    std::vector<KeyAt> _keys;
    // By an object's number of keys: the places of its keys in key order.
    uint8_t _orders[Remembered + 1][Remembered] = {};
    bool _orderKnown[Remembered + 1] = {};
};

}  // namespace

void Flatten(const Json& value, Document& doc) {
    const uint32_t self = static_cast<uint32_t>(doc.Values.size());
    doc.Values.emplace_back();
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary: doc.Values[self].Type = Type::Null; break;
    case Json::value_t::boolean: doc.Values[self].Type = value.get<bool>() ? Type::True : Type::False; break;
    case Json::value_t::number_integer:
        doc.Values[self].Type = Type::Integer;
        doc.Values[self].Int = value.get<int64_t>();
        break;
    case Json::value_t::number_unsigned:
        doc.Values[self].Type = Type::Unsigned;
        doc.Values[self].Uint = value.get<uint64_t>();
        break;
    case Json::value_t::number_float:
        doc.Values[self].Type = Type::Float;
        doc.Values[self].Float = value.get<double>();
        break;
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        doc.Values[self].Type = Type::String;
        doc.Values[self].Str = s.data();
        doc.Values[self].Size = static_cast<uint32_t>(s.size());
        break;
    }
    case Json::value_t::array:
        doc.Values[self].Type = Type::Array;
        doc.Values[self].Size = static_cast<uint32_t>(value.size());
        for (const auto& e : value) Flatten(e, doc);
        break;
    case Json::value_t::object: {
        std::vector<uint32_t> keys;
        for (const auto& [key, member] : value.items()) {
            keys.push_back(static_cast<uint32_t>(doc.Values.size()));
            doc.Values.emplace_back();
            doc.Values.back().Type = Type::String;
            doc.Values.back().Str = key.data();
            doc.Values.back().Size = static_cast<uint32_t>(key.size());
            doc.Values.back().Next = static_cast<uint32_t>(doc.Values.size());
            Flatten(member, doc);
        }
        doc.Values[self].Type = Type::Object;
        doc.Values[self].Size = static_cast<uint32_t>(keys.size());
        doc.Values[self].Members = static_cast<uint32_t>(doc.Members.size());
        doc.Members.insert(doc.Members.end(), keys.begin(), keys.end());
        break;
    }
    }
    doc.Values[self].Next = static_cast<uint32_t>(doc.Values.size());
}

bool Parse(std::string_view text, int maxDepth, Document& doc) { return Parser(text, maxDepth, doc).Parse(); }

Json ParseJson(std::string_view text, int maxDepth) {
    Document doc;
    if (Parse(text, maxDepth, doc)) return View(doc, 0).ToJson();
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

Json View::ToJson() const {
    switch (Type()) {
    case QuickJson::Type::Null: return Json(nullptr);
    case QuickJson::Type::False: return Json(false);
    case QuickJson::Type::True: return Json(true);
    case QuickJson::Type::Integer: return Json(Int());
    case QuickJson::Type::Unsigned: return Json(Uint());
    case QuickJson::Type::Float: return Json(At().Float);
    case QuickJson::Type::String: return Json(std::string(Str()));
    case QuickJson::Type::Array: {
        Json out = Json::array();
        auto& list = out.get_ref<Json::array_t&>();
        list.reserve(Size());
        View e = First();
        for (size_t i = 0; i < Size(); ++i, e = e.After()) list.push_back(e.ToJson());
        return out;
    }
    case QuickJson::Type::Object: {
        // The members come in the map's own order: each goes in at its end.
        Json out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        for (size_t i = 0; i < Size(); ++i) members.emplace_hint(members.end(), std::string(Key(i)), Member(i).ToJson());
        return out;
    }
    }
    return Json();
}

}  // namespace Tessil::QuickJson
