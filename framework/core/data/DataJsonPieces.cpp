#include "framework/core/data/DataJsonPieces.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The block scan also has a form for processors with AVX2 and carry-less
// multiplication (nearly every x86-64 of the last decade), chosen at run time.
#define TESSIL_PIECES_WIDE_SCAN 1
#endif
#include <string>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonScalar.h"

namespace Tessil::Detail {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using JsonDetail::JsonScalar;

// Deep enough for every piece the checked path accepts; the loader bounds
// nesting itself, counting the containers around each piece.
constexpr std::size_t ParserDepth = 1024;
constexpr std::size_t FirstCapacity = 16 * 1024;

JsonScalar Describe(bool present, const element& v) {
    JsonScalar s;
    if (!present) return s;
    switch (v.type()) {
        case element_type::BOOL:
            s.Type = JsonScalar::Kind::Boolean;
            s.Boolean = v.get_bool().value_unsafe();
            break;
        case element_type::INT64: {
            // The JSON library keeps a value of zero or more as unsigned.
            const int64_t i = v.get_int64().value_unsafe();
            if (i >= 0) {
                s.Type = JsonScalar::Kind::Unsigned;
                s.Unsigned = static_cast<uint64_t>(i);
            } else {
                s.Type = JsonScalar::Kind::Integer;
                s.Integer = i;
            }
            break;
        }
        case element_type::UINT64:
            s.Type = JsonScalar::Kind::Unsigned;
            s.Unsigned = v.get_uint64().value_unsafe();
            break;
        case element_type::DOUBLE:
            s.Type = JsonScalar::Kind::Float;
            s.Float = v.get_double().value_unsafe();
            break;
        case element_type::STRING:
            s.Type = JsonScalar::Kind::Text;
            s.Text = v.get_string().value_unsafe();
            break;
        case element_type::OBJECT:
            s.Type = JsonScalar::Kind::Object;
            s.TypeName = "object";
            break;
        case element_type::ARRAY:
            s.Type = JsonScalar::Kind::Object;
            s.TypeName = "array";
            break;
        case element_type::NULL_VALUE:
            break;
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Text

namespace {

// Most of a data file is text and indentation, where nothing the walk looks
// for occurs: sixteen bytes at a time are passed over with SSE2 (every x86-64
// has it), else eight at a time in a plain word.
constexpr uint64_t Ones = 0x0101010101010101ull;
constexpr uint64_t Highs = 0x8080808080808080ull;

uint64_t Word(const char* at) noexcept {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}
// Whether any byte of w is c.
bool HasByte(uint64_t w, unsigned char c) noexcept {
    const uint64_t v = w ^ (Ones * c);
    return ((v - Ones) & ~v & Highs) != 0;
}
// Whether any byte of w is a quote or a backslash.
bool HasStringStop(uint64_t w) noexcept { return HasByte(w, '"') || HasByte(w, '\\'); }
// Whether any byte of w is a quote or a bracket ('{' and '[' differ from
// each other only in 0x20, as do '}' and ']').
bool HasValueStop(uint64_t w) noexcept {
    const uint64_t folded = w | (Ones * 0x20);
    return HasByte(w, '"') || HasByte(folded, '{') || HasByte(folded, '}');
}
bool IsValueStop(char c) noexcept {
    const char folded = static_cast<char>(c | 0x20);
    return c == '"' || folded == '{' || folded == '}';
}

#if defined(__SSE2__)
__m128i Load16(const char* at) noexcept { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
unsigned StringStops16(const char* at) noexcept {
    const __m128i v = Load16(at);
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))));
}
unsigned ValueStops16(const char* at) noexcept {
    const __m128i v = Load16(at);
    const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
    const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
    const __m128i open = _mm_cmpeq_epi8(folded, _mm_set1_epi8('{'));
    const __m128i close = _mm_cmpeq_epi8(folded, _mm_set1_epi8('}'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(quote, _mm_or_si128(open, close))));
}
// Bytes that keep a text from reading as it stands: a control character, a
// backslash, or a byte of a multi-byte sequence (negative as a signed byte,
// so below 0x20 too).
unsigned PlainStops16(const char* at) noexcept {
    const __m128i v = Load16(at);
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))));
}
// Bytes that are no blank: a pretty-printed file indents every line, and a
// run of a line break and its indentation is passed over in one step.
unsigned NonBlanks16(const char* at) noexcept {
    const __m128i v = Load16(at);
    const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    return ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
}
#endif

// The first quote or backslash at q or after it, or n.
std::size_t NextStringStop(const char* t, std::size_t q, std::size_t n) noexcept {
#if defined(__SSE2__)
    for (; q + 16 <= n; q += 16)
        if (const unsigned m = StringStops16(t + q)) return q + static_cast<std::size_t>(std::countr_zero(m));
#endif
    while (q + 8 <= n && !HasStringStop(Word(t + q))) q += 8;
    while (q < n && t[q] != '"' && t[q] != '\\') ++q;
    return q;
}

// The first quote or bracket at p or after it, or n.
std::size_t NextValueStop(const char* t, std::size_t p, std::size_t n) noexcept {
#if defined(__SSE2__)
    for (; p + 16 <= n; p += 16)
        if (const unsigned m = ValueStops16(t + p)) return p + static_cast<std::size_t>(std::countr_zero(m));
#endif
    while (p + 8 <= n && !HasValueStop(Word(t + p))) p += 8;
    while (p < n && !IsValueStop(t[p])) ++p;
    return p;
}

}  // namespace

std::size_t PieceText::SkipSpace(std::size_t p) const noexcept {
    const std::size_t n = _t.size();
    const char* const t = _t.data();
    // Most calls stand on a byte that is no blank, or on a single space.
    if (p < n && !IsSpace(t[p])) return p;
#if defined(__SSE2__)
    for (; p + 16 <= n; p += 16)
        if (const unsigned m = NonBlanks16(t + p)) return p + static_cast<std::size_t>(std::countr_zero(m));
#endif
    while (p < n && IsSpace(t[p])) ++p;
    return p;
}

std::size_t PieceText::EndOfString(std::size_t p) const noexcept {
    const std::size_t n = _t.size();
    const char* const t = _t.data();
    std::size_t q = p + 1;
    for (;;) {
        q = NextStringStop(t, q, n);
        if (q >= n) return None;
        if (t[q] == '"') return q + 1;
        q += 2;  // a backslash and the character it escapes
    }
}

std::size_t PieceText::EndOfValue(std::size_t p, int& depth) const noexcept {
    depth = 0;
    const std::size_t n = _t.size();
    const char* const t = _t.data();
    const char c = At(p);
    if (c == '"') {
        const std::size_t end = EndOfString(p);
        return end == None ? n : end;
    }
    if (c == '{' || c == '[') {
        int open = 0;
        for (p = NextValueStop(t, p, n); p < n; p = NextValueStop(t, p, n)) {
            switch (t[p]) {
                case '"': {
                    const std::size_t end = EndOfString(p);
                    if (end == None) return n;
                    p = end;
                    continue;
                }
                case '{':
                case '[':
                    if (++open > depth) depth = open;
                    break;
                default:  // '}' or ']'
                    if (--open == 0) return p + 1;
                    break;
            }
            ++p;
        }
        return n;
    }
    while (p < n) {
        const char d = t[p];
        if (d == ',' || d == '}' || d == ']' || IsSpace(d)) break;
        ++p;
    }
    return p;
}

bool PieceText::IsPlain(std::string_view body) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Plain ASCII, nearly every text, is passed over sixteen bytes at a time.
    while (i + 16 <= body.size() && PlainStops16(body.data() + i) == 0) i += 16;
#endif
    bool ascii = true;
    for (const char c : body.substr(i)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '\\') return false;
        if (u >= 0x80) ascii = false;
    }
    return ascii || simdjson::validate_utf8(body.data(), body.size());
}

namespace {

// The bytes of a 64-byte block that are a quote, a backslash, an opening or
// a closing bracket, or a comma, one bit each.
struct BlockMasks {
    uint64_t Quote = 0;
    uint64_t Backslash = 0;
    uint64_t Open = 0;
    uint64_t Close = 0;
    uint64_t Comma = 0;
};

BlockMasks MasksOf(const char* at) noexcept {
    BlockMasks m;
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) {
        const __m128i v = Load16(at + 16 * k);
        const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
        const auto bits = [&](__m128i eq) {
            return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(eq))) << (16 * k);
        };
        m.Quote |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
        m.Backslash |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
        m.Open |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')));
        m.Close |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
        m.Comma |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const char c = at[i];
        const char folded = static_cast<char>(c | 0x20);
        const uint64_t bit = uint64_t{1} << i;
        if (c == '"') m.Quote |= bit;
        if (c == '\\') m.Backslash |= bit;
        if (folded == '{') m.Open |= bit;
        if (folded == '}') m.Close |= bit;
        if (c == ',') m.Comma |= bit;
    }
#endif
    return m;
}

// Each bit set where an odd number of bits at or below it are set: over the
// unescaped quotes, the bytes inside texts (opening quote included).
uint64_t PrefixXor(uint64_t x) noexcept {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

#if defined(TESSIL_PIECES_WIDE_SCAN)
__attribute__((target("avx2"))) inline uint64_t Bits32(__m256i eq, int k) noexcept {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(eq))) << (32 * k);
}

__attribute__((target("avx2"))) inline BlockMasks WideMasksOf(const char* at) noexcept {
    BlockMasks m;
    for (int k = 0; k < 2; ++k) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * k));
        const __m256i folded = _mm256_or_si256(v, _mm256_set1_epi8(0x20));
        m.Quote |= Bits32(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"')), k);
        m.Backslash |= Bits32(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\\')), k);
        m.Open |= Bits32(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('{')), k);
        m.Close |= Bits32(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('}')), k);
        m.Comma |= Bits32(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(',')), k);
    }
    return m;
}

// PrefixXor as one carry-less multiplication by all ones.
__attribute__((target("pclmul"))) inline uint64_t WidePrefixXor(uint64_t x) noexcept {
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<int64_t>(x)), _mm_set1_epi8(-1), 0);
    return static_cast<uint64_t>(_mm_cvtsi128_si64(product));
}

bool WideScan() noexcept {
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
    return wide;
}
#endif

std::atomic<bool> narrowScanOnly{false};

// The bytes of a block that a backslash escapes: each one after a run of an
// odd number of backslashes, counted on from the block before (`carry`, 1
// when that one ended in such a run; set for the next block). Texts whose
// every character is escaped are common (non-ASCII text written as
// hexadecimal escapes), so there is no loop per backslash: runs starting on
// even and odd bits are added up separately, and where a carry ends shows
// each run's length to be odd or even.
uint64_t EscapedBy(uint64_t backslash, uint64_t& carry) noexcept {
    constexpr uint64_t Even = 0x5555555555555555ull;
    constexpr uint64_t Odd = ~Even;
    const uint64_t starts = backslash & ~(backslash << 1);
    const uint64_t evenStartMask = Even ^ carry;  // a run going on from before starts "odd"
    const uint64_t evenStarts = starts & evenStartMask;
    const uint64_t oddStarts = starts & ~evenStartMask;
    const uint64_t evenCarries = backslash + evenStarts;
    uint64_t oddCarries = 0;
    const bool endsOdd = __builtin_add_overflow(backslash, oddStarts, &oddCarries);
    oddCarries |= carry;
    carry = endsOdd ? 1 : 0;
    return (evenCarries & ~backslash & Odd) | (oddCarries & ~backslash & Even);
}

// Bits [from, to) of a word.
uint64_t BitsBetween(unsigned from, unsigned to) noexcept {
    if (from >= to) return 0;
    const uint64_t below = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    return below & ~((uint64_t{1} << from) - 1);
}

}  // namespace

namespace {

// The scan of ElementsWithin, over the blocks' masks as `Scan` finds them.
template <class Scan>
[[gnu::always_inline]] inline PieceText::Run ElementsWithinOf(const char* const t, const std::size_t n, std::size_t p,
                                                              std::size_t budget, bool padded) noexcept {
    const std::size_t limit = budget > n - std::min(p, n) ? n : p + budget;  // the furthest end allowed
    std::size_t lastCut = p;
    uint64_t inText = 0;       // all ones while a text runs on from the block before
    uint64_t escapedFirst = 0;  // 1: the block before ended with an escaping backslash
    long depth = 0;
    alignas(16) char tail[64];
    for (std::size_t b = p; b < n; b += 64) {
        // A block beyond the end of what may be read ends in zero bytes.
        const char* at = t + b;
        if (n - b < 64 && !padded) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, t + b, n - b);
            at = tail;
        }
        BlockMasks m = Scan::Masks(at);
        if (n - b < 64) {
            const uint64_t inside = (uint64_t{1} << (n - b)) - 1;
            m.Quote &= inside, m.Backslash &= inside, m.Open &= inside, m.Close &= inside, m.Comma &= inside;
        }
        const uint64_t escaped = m.Backslash != 0 || escapedFirst ? EscapedBy(m.Backslash, escapedFirst) : 0;
        const uint64_t texts = Scan::Prefix(m.Quote & ~escaped) ^ inText;
        inText = static_cast<uint64_t>(static_cast<int64_t>(texts) >> 63);
        const uint64_t opens = m.Open & ~texts;
        const uint64_t closes = m.Close & ~texts;
        // Inside an element nested deeper than the block has closing
        // brackets, no element ends in the block: most blocks pass so.
        if (const int closing = std::popcount(closes); depth > closing) {
            depth += std::popcount(opens) - closing;
            if (b + 64 > limit) return {lastCut, false};
            continue;
        }
        uint64_t brackets = opens | closes;
        const uint64_t commas = m.Comma & ~texts;
        // Between two brackets the depth stays: a comma there at depth zero
        // ends an element too.
        unsigned from = 0;
        for (;;) {
            const unsigned i = brackets ? static_cast<unsigned>(std::countr_zero(brackets)) : 64;
            if (depth == 0) {
                if (const uint64_t c = commas & BitsBetween(from, i)) {
                    const std::size_t cut = b + 63 - static_cast<std::size_t>(std::countl_zero(c));
                    if (cut > limit) return {lastCut, false};
                    lastCut = cut;
                }
            }
            if (i == 64) break;
            brackets &= brackets - 1;
            from = i + 1;
            if (opens >> i & 1) {
                ++depth;
                continue;
            }
            if (--depth == 0) {
                const std::size_t cut = b + i + 1;
                if (cut > limit) return {lastCut, false};
                lastCut = cut;
            } else if (depth < 0) {
                const std::size_t close = b + i;
                return close <= limit ? PieceText::Run{close, true} : PieceText::Run{lastCut, false};
            }
        }
        if (b + 64 > limit) return {lastCut, false};
    }
    return {};
}

struct NarrowScan {
    static BlockMasks Masks(const char* at) noexcept { return MasksOf(at); }
    static uint64_t Prefix(uint64_t x) noexcept { return PrefixXor(x); }
};

#if defined(TESSIL_PIECES_WIDE_SCAN)
struct WideScanOps {
    __attribute__((target("avx2"))) static BlockMasks Masks(const char* at) noexcept { return WideMasksOf(at); }
    __attribute__((target("pclmul"))) static uint64_t Prefix(uint64_t x) noexcept { return WidePrefixXor(x); }
};

// The first closing bracket in t[from, to) with a line break `back` bytes
// before it (from >= back), looked for in whole steps of 32 bytes; None when
// the steps find none, `from` then where they ended.
__attribute__((target("avx2"))) std::size_t WideLaidOutClose(const char* t, std::size_t& from, std::size_t to,
                                                             std::size_t back) noexcept {
    std::size_t i = from;
    for (; i + 32 <= to; i += 32) {
        const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i));
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i - back));
        const __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(text, _mm256_set1_epi8(']')),
                                              _mm256_cmpeq_epi8(before, _mm256_set1_epi8('\n')));
        if (const auto m = static_cast<uint32_t>(_mm256_movemask_epi8(both)); m != 0) {
            from = i;
            return i + static_cast<std::size_t>(std::countr_zero(m));
        }
    }
    from = i;
    return PieceText::None;
}

__attribute__((target("avx2,pclmul"))) PieceText::Run WideElementsWithin(const char* t, std::size_t n, std::size_t p,
                                                                         std::size_t budget, bool padded) noexcept {
    return ElementsWithinOf<WideScanOps>(t, n, p, budget, padded);
}
#endif

}  // namespace

PieceText::Run PieceText::ElementsWithin(std::size_t p, std::size_t budget) const noexcept {
    // Past the text's end, a block is read in place only when padding follows.
    const bool padded = PaddedAfter(_t.size());
#if defined(TESSIL_PIECES_WIDE_SCAN)
    if (WideScan() && !narrowScanOnly.load(std::memory_order_relaxed))
        return WideElementsWithin(_t.data(), _t.size(), p, budget, padded);
#endif
    return ElementsWithinOf<NarrowScan>(_t.data(), _t.size(), p, budget, padded);
}

PieceText::Layout PieceText::LayoutOf(std::size_t list, std::size_t first) const noexcept {
    // The line of the opening bracket is looked for this far back, no further.
    constexpr std::size_t MaxLine = 256;
    Layout layout;
    const std::size_t n = _t.size();
    if (list >= n || first > n || first <= list) return layout;
    const char* const t = _t.data();
    std::size_t lineStart = list;
    while (lineStart > 0 && list - lineStart < MaxLine && t[lineStart - 1] != '\n') --lineStart;
    if (lineStart == 0 ? list >= MaxLine : t[lineStart - 1] != '\n') return layout;
    std::size_t outerEnd = lineStart;
    while (outerEnd < list && (t[outerEnd] == ' ' || t[outerEnd] == '\t')) ++outerEnd;
    std::size_t innerStart = first;
    while (innerStart > list + 1 && (t[innerStart - 1] == ' ' || t[innerStart - 1] == '\t')) --innerStart;
    if (t[innerStart - 1] != '\n') return layout;
    layout.Outer = _t.substr(lineStart, outerEnd - lineStart);
    layout.Inner = _t.substr(innerStart, first - innerStart);
    layout.Known = true;
    return layout;
}

PieceText::Run PieceText::LaidOutElementsWithin(std::size_t p, std::size_t budget, const Layout& layout) const noexcept {
    const std::size_t n = _t.size();
    if (!layout.Known || p >= n) return {};
    const char* const t = _t.data();
    const std::size_t limit = budget > n - p ? n : p + budget;  // the furthest end allowed
    // Whether the bracket at i begins a line after the blanks `indent`.
    const auto beginsLine = [&](std::size_t i, std::string_view indent) {
        return i > p + indent.size() && t[i - indent.size() - 1] == '\n' &&
               std::memcmp(t + i - indent.size(), indent.data(), indent.size()) == 0;
    };
    // The list's closing bracket, if it comes within the budget: a bracket
    // with a line break just before its line's blanks.
    const std::size_t closeTo = std::min(n, limit + 1);
    const std::size_t back = layout.Outer.size() + 1;
    std::size_t i = p + back;
#if defined(TESSIL_PIECES_WIDE_SCAN)
    if (WideScan() && !narrowScanOnly.load(std::memory_order_relaxed)) {
        // The same scan, 32 bytes a step: it passes over each run of rows once.
        for (std::size_t at; (at = WideLaidOutClose(t, i, closeTo, back)) != None; i = at + 1)
            if (beginsLine(at, layout.Outer)) return {at, true};
    }
#endif
#if defined(__SSE2__)
    for (; i + 16 <= closeTo; i += 16) {
        const __m128i brackets = _mm_cmpeq_epi8(Load16(t + i), _mm_set1_epi8(']'));
        const __m128i breaks = _mm_cmpeq_epi8(Load16(t + i - back), _mm_set1_epi8('\n'));
        for (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(brackets, breaks))); m != 0; m &= m - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(m));
            if (beginsLine(at, layout.Outer)) return {at, true};
        }
    }
#endif
    for (; i < closeTo; ++i)
        if (t[i] == ']' && beginsLine(i, layout.Outer)) return {i, true};
    // Else the last element that ends within it: an object whose closing
    // line begins as the first element's line, a comma or the list's end
    // after it.
    for (std::size_t end = limit; end > p + 1;) {
        const auto* hit = static_cast<const char*>(memrchr(t + p + 1, '}', end - (p + 1)));
        if (!hit) break;
        const auto i = static_cast<std::size_t>(hit - t);
        if (beginsLine(i, layout.Inner)) {
            const char after = At(SkipSpace(i + 1));
            if (after == ',' || after == ']') return {i + 1, false};
        }
        end = i;
    }
    return {};
}

void UseNarrowScan(bool narrow) noexcept { narrowScanOnly.store(narrow, std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// Parser

PieceParser::PieceParser() {
    // Failing here is not final: a parse that needs the room asks again.
    if (_parser.allocate(FirstCapacity, ParserDepth) != simdjson::SUCCESS) _parser = simdjson::dom::parser();
}

bool PieceParser::Parse(const PieceText& text, std::size_t begin, std::size_t end, element& value) {
    if (end <= begin || end > text.Size()) return false;
    return !_parser.parse(text.Data() + begin, end - begin, !text.PaddedAfter(end)).get(value);
}

bool PieceParser::Check(const PieceText& text, std::size_t begin, std::size_t end) {
    element ignored;
    return Parse(text, begin, end, ignored);
}

// ---------------------------------------------------------------------------
// Reader

PieceReader::PieceReader(PieceContext& context, element value) : PieceReader(&context, 0, true, value, 0, 0) {
    context.Readers.Clear();
    context.Members.clear();
}

void PieceReader::ListMembers() {
    auto& members = _ctx->Members;
    const std::size_t begin = members.size();
    bool unique = true;
    uint64_t names = 0;
    const simdjson::dom::object object = _value.get_object().value_unsafe();
    for (const auto member : object) {
        const std::string_view key = member.key;
        const uint32_t tag = PieceMember::TagOf(key);
        const uint64_t bit = PieceMember::BitOf(tag);
        if (members.size() - begin >= MaxOrderedMembers) {
            unique = false;
        } else if (unique && (names & bit) != 0) {
            // Only a name whose bit is taken may be given twice.
            for (std::size_t i = begin; i < members.size() && unique; ++i)
                unique = members[i].Tag != tag || !PieceMember::SameKey(members[i].Key, key);
        }
        names |= bit;
        members.push_back({key, tag, member.value});
    }
    _membersBegin = static_cast<uint32_t>(begin);
    _membersCount = static_cast<uint32_t>(members.size() - begin);
    _uniqueNames = unique;
    _names = names;
}

bool PieceReader::Search(std::string_view name, uint32_t tag, element& found) {
    const PieceMember* const m = _ctx->Members.data() + _membersBegin;
    const uint32_t n = _membersCount;
    if (!_uniqueNames) {
        // A name given twice reads its last value.
        bool any = false;
        for (uint32_t i = 0; i < n; ++i) {
            if (m[i].Tag == tag && PieceMember::SameKey(m[i].Key, name)) {
                found = m[i].Value;
                any = true;
            }
        }
        return any;
    }
    // Every name once: the first found is the only one. The member at the
    // cursor was asked already.
    for (uint32_t k = 1, i = _cursor; k < n; ++k) {
        if (++i == n) i = 0;
        if (m[i].Tag == tag && PieceMember::SameKey(m[i].Key, name)) {
            found = m[i].Value;
            _cursor = i + 1 == n ? 0 : i + 1;
            return true;
        }
    }
    return false;
}

PieceReader& PieceReader::Child(bool present, element value) {
    if (_depth + 1 > JsonDataReader::MaxDepth + 1) ThrowNestingTooDeep();
    auto& arena = _ctx->Readers;
    return arena.Emplace(_ctx, _depth + 1, present, value, arena.Size() + 1, _serial);
}

IDataReader& PieceReader::Node(std::string_view name) {
    if (!IsObject()) return EmptyDataReader::Empty();
    element found;
    const bool present = Find(name, found);
    return Child(present, found);
}

IDataReader::MemberText PieceReader::ReadMemberText(std::string_view name, std::string_view& text) {
    // A node too deep is refused by Node, which reads it then.
    if (!IsObject() || _depth + 1 > JsonDataReader::MaxDepth + 1) return MemberText::Other;
    element found;
    if (!Find(name, found)) return MemberText::Absent;
    if (found.type() != element_type::STRING) return MemberText::Other;
    text = found.get_string().value_unsafe();
    return MemberText::Text;
}

bool PieceReader::ReadMemberNumber(std::string_view name, NumberKind kind, void* value) {
    // A node too deep is refused by Node, which reads it then.
    if (!IsObject() || _depth + 1 > JsonDataReader::MaxDepth + 1) return false;
    element found;
    const bool present = Find(name, found);
    const JsonScalar s = Describe(present, found);
    using JsonDetail::ToInteger;
    switch (kind) {
        case NumberKind::Boolean:
            *static_cast<bool*>(value) = JsonDetail::ToBoolean(s);
            break;
        case NumberKind::Byte:
            *static_cast<uint8_t*>(value) = ToInteger<uint8_t>(s);
            break;
        case NumberKind::SByte:
            *static_cast<int8_t*>(value) = ToInteger<int8_t>(s);
            break;
        case NumberKind::Int16:
            *static_cast<int16_t*>(value) = ToInteger<int16_t>(s);
            break;
        case NumberKind::UInt16:
            *static_cast<uint16_t*>(value) = ToInteger<uint16_t>(s);
            break;
        case NumberKind::Int32:
            *static_cast<int32_t*>(value) = ToInteger<int32_t>(s);
            break;
        case NumberKind::UInt32:
            *static_cast<uint32_t*>(value) = ToInteger<uint32_t>(s);
            break;
        case NumberKind::Int64:
            *static_cast<int64_t*>(value) = ToInteger<int64_t>(s);
            break;
        case NumberKind::UInt64:
            *static_cast<uint64_t*>(value) = ToInteger<uint64_t>(s);
            break;
        case NumberKind::Single:
            *static_cast<float*>(value) = JsonDetail::ToSingle(s);
            break;
        case NumberKind::Double:
            *static_cast<double*>(value) = JsonDetail::ToDouble(s);
            break;
    }
    return true;
}

void PieceReader::Nodes(std::string_view name, NodeVisitor visit) {
    if (!IsObject()) return;
    element member;
    if (!Find(name, member) || member.type() != element_type::ARRAY) return;
    auto& arena = _ctx->Readers;
    const simdjson::dom::array elements = member.get_array().value_unsafe();
    // (The members listed meanwhile stay until the next piece: each object is
    // listed once, so they are bounded by the piece.)
    for (const element e : elements) {
        const std::size_t mark = arena.Size();
        visit(Child(true, e));
        // As the JSON reader does: what was read from the element is freed
        // unless a reader taken meanwhile came from elsewhere.
        bool onlyFromElement = true;
        for (std::size_t i = mark + 1; i < arena.Size() && onlyFromElement; ++i)
            onlyFromElement = arena.At(i)._parentSerial > mark;
        if (onlyFromElement) arena.Truncate(mark);
    }
}

bool PieceReader::ReadIsEmpty() { return !_present || _value.type() == element_type::NULL_VALUE; }

String PieceReader::ReadTypeName() {
    if (!IsObject()) return String();
    element t;
    if (!Find("@type", t) || t.type() != element_type::STRING) return String();
    return String(t.get_string().value_unsafe());
}

bool PieceReader::ReadTypeNameText(std::string_view& text) {
    element t;
    text = IsObject() && Find("@type", t) && t.type() == element_type::STRING ? t.get_string().value_unsafe()
                                                                              : std::string_view();
    return true;
}

bool PieceReader::ReadBoolean() { return JsonDetail::ToBoolean(Describe(_present, _value)); }
uint8_t PieceReader::ReadByte() { return JsonDetail::ToInteger<uint8_t>(Describe(_present, _value)); }
int8_t PieceReader::ReadSByte() { return JsonDetail::ToInteger<int8_t>(Describe(_present, _value)); }
int16_t PieceReader::ReadInt16() { return JsonDetail::ToInteger<int16_t>(Describe(_present, _value)); }
uint16_t PieceReader::ReadUInt16() { return JsonDetail::ToInteger<uint16_t>(Describe(_present, _value)); }
int32_t PieceReader::ReadInt32() { return JsonDetail::ToInteger<int32_t>(Describe(_present, _value)); }
uint32_t PieceReader::ReadUInt32() { return JsonDetail::ToInteger<uint32_t>(Describe(_present, _value)); }
int64_t PieceReader::ReadInt64() { return JsonDetail::ToInteger<int64_t>(Describe(_present, _value)); }
uint64_t PieceReader::ReadUInt64() { return JsonDetail::ToInteger<uint64_t>(Describe(_present, _value)); }
float PieceReader::ReadSingle() { return JsonDetail::ToSingle(Describe(_present, _value)); }
double PieceReader::ReadDouble() { return JsonDetail::ToDouble(Describe(_present, _value)); }

String PieceReader::ReadString() {
    if (!_present) return String();
    const element_type type = _value.type();
    if (type == element_type::OBJECT || type == element_type::ARRAY) {
        // Rare: a container read as text is the library's compact form of
        // it, with a repeated name merged as its tree merges it.
        const JsonValue tree = JsonDataReader::Parse(simdjson::minify(_value));
        return JsonDataReader(tree).ReadString();
    }
    return JsonDetail::ToText(Describe(_present, _value));
}

DateTime PieceReader::ReadDateTime() {
    String s = ReadString();
    DateTime d;
    if (s.IsNull() || !DateTime::TryParse(s.view(), d)) return DateTime();
    return d;
}

std::vector<uint8_t> PieceReader::ReadBytes() {
    String s = ReadString();
    if (s.IsNull()) throw ArgumentNullException("s");
    return JsonDataWriter::FromBase64(s.view());
}

}  // namespace Tessil::Detail
