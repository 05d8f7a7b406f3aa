#pragma once
// The pieces a data file is read in: the loader walks the file's outer shape
// (the collections, their rows, each row's component list) itself, and hands
// each value inside it to the JSON parser as a document of its own. Parser
// memory stays that of the largest piece, not of the file.
//
// Internal to the data loader.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/core/base/IDataReader.h"
#include "framework/core/codecs/CursorArena.h"
#include "framework/core/data/DataJsonText.h"

namespace Tessil::Detail {

static_assert(JsonTextPadding >= simdjson::SIMDJSON_PADDING);

// A text may begin with the UTF-8 byte order mark: the JSON library passes
// over it there, and only there, so the loader's walks start past it too.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
inline std::size_t PastByteOrderMark(std::string_view text) noexcept {
    return text.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
}

// The text gives up on a piece it cannot take as it stands; the loader then
// reads the whole file the checked way, which raises the exact error.
struct PieceRefused {};

// JSON text and the positions of its values. Ends are found by position
// alone; a piece whose end was found wrongly is refused by the parser.
class PieceText {
public:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    PieceText(std::string_view text, bool padded) noexcept : _t(text), _padded(padded) {}

    std::size_t Size() const noexcept { return _t.size(); }
    const char* Data() const noexcept { return _t.data(); }
    std::string_view Text(std::size_t begin, std::size_t end) const noexcept { return _t.substr(begin, end - begin); }
    char At(std::size_t p) const noexcept { return p < _t.size() ? _t[p] : '\0'; }
    // Whether the parser may read its padding past `end` in place.
    bool PaddedAfter(std::size_t end) const noexcept { return _padded || _t.size() - end >= JsonTextPadding; }

    // Past the blanks at p: the first byte that is none, or the end.
    std::size_t SkipSpace(std::size_t p) const noexcept;
    // Past the closing quote of the text at p (a quote), or None.
    std::size_t EndOfString(std::size_t p) const noexcept;
    // The end of the value at p, and how many objects and arrays it nests.
    std::size_t EndOfValue(std::size_t p, int& depth) const noexcept;
    // A text body that reads as it stands: no escape, no control character,
    // well-formed UTF-8.
    static bool IsPlain(std::string_view body) noexcept;

    // A run of whole elements of an array, from p (an element's start, or
    // the array's end) to End, at most `budget` bytes long. Closed: End is
    // the array's closing bracket. End == p: the element at p alone is
    // longer. None: the text ends first. The run ends after an element, so
    // that it parses as the elements of a list of its own; text that is not
    // well formed may be cut anywhere, and is refused by the parser then.
    struct Run {
        std::size_t End = None;
        bool Closed = false;
    };
    Run ElementsWithin(std::size_t p, std::size_t budget) const noexcept;

    // How a pretty-printed list is laid out: the blanks that begin the line
    // of its opening bracket, which begin the line of its closing one too,
    // and those that begin the line of its first element, as they begin the
    // last line of each element. Not known when the list is not laid out on
    // lines.
    struct Layout {
        std::string_view Outer;
        std::string_view Inner;
        bool Known = false;
    };
    // The layout of the list at `list`, whose first element is at `first`.
    Layout LayoutOf(std::size_t list, std::size_t first) const noexcept;
    // The run ElementsWithin would find, as the layout shows it, without a
    // scan: a line break never stands inside a text, so the lines are the
    // list's own. Only a guess, for the parser to confirm; End None when the
    // layout shows no end within the budget.
    Run LaidOutElementsWithin(std::size_t p, std::size_t budget, const Layout& layout) const noexcept;

private:
    static bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    std::string_view _t;
    bool _padded;
};

// For tests: the block scan of ElementsWithin takes the form every x86-64
// has (SSE2), which processors without AVX2 run, in place of the one chosen at
// run time; false gives the choice back.
void UseNarrowScan(bool narrow) noexcept;

class PieceParser {
public:
    PieceParser();
    // The value of text[begin, end); false when it is no single JSON value.
    // The element lasts until the next call.
    bool Parse(const PieceText& text, std::size_t begin, std::size_t end, simdjson::dom::element& value);
    // Whether text[begin, end) is a single JSON value, keeping nothing.
    bool Check(const PieceText& text, std::size_t begin, std::size_t end);

private:
    simdjson::dom::parser _parser;
};

class PieceReader;

struct PieceMember {
    // The key's length and first and last bytes: most names that differ
    // differ here, so few comparisons look at the bytes.
    static uint32_t TagOf(std::string_view key) noexcept {
        if (key.empty()) return 0;
        return static_cast<uint32_t>(key.size() & 0xFFFF) | static_cast<uint32_t>(static_cast<uint8_t>(key.front())) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(key.back())) << 24;
    }

    // One bit of 64 for a tag: an object's names together set the bits of
    // its names, so a name whose bit is clear is not among them.
    static uint64_t BitOf(uint32_t tag) noexcept { return uint64_t{1} << ((tag * 0x9E3779B1u) >> 26); }

    // Whether a key is the name asked for, given that their tags are equal.
    // Names are short: they are compared here, not by a library call.
    static bool SameKey(std::string_view key, std::string_view name) noexcept {
        const std::size_t n = name.size();
        if (key.size() != n) return false;
        const char* a = key.data();
        const char* b = name.data();
        if (n >= 8 && n <= 16) {
            uint64_t x[2], y[2];
            std::memcpy(&x[0], a, 8);
            std::memcpy(&y[0], b, 8);
            std::memcpy(&x[1], a + n - 8, 8);
            std::memcpy(&y[1], b + n - 8, 8);
            return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
        }
        if (n < 8) {
            // The tags matched the first and last bytes.
            for (std::size_t i = 1; i + 1 < n; ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
        return std::memcmp(a, b, n) == 0;
    }

    std::string_view Key;
    uint32_t Tag;
    simdjson::dom::element Value;
};

struct PieceContext {
    // Every reader taken from the current piece's root.
    CodecDetail::CursorArena<PieceReader> Readers;
    // The members of the objects read so far, each object's in one run.
    std::vector<PieceMember> Members;
};

// Reads a parsed piece exactly as the JSON reader reads the same text from
// the library's tree: a name given twice reads its last value, conversions
// and nesting limits are the same.
class PieceReader final : public IDataReader {
public:
    // The root of a piece; the context's readers are cleared.
    PieceReader(PieceContext& context, simdjson::dom::element value);
    PieceReader(PieceContext* context, int depth, bool present, simdjson::dom::element value, std::size_t serial,
                std::size_t parentSerial) noexcept
        : _ctx(context),
          _depth(depth),
          _present(present),
          _value(value),
          _serial(serial),
          _parentSerial(parentSerial) {}
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    IDataReader& Node(std::string_view name) override;
    void Nodes(std::string_view name, NodeVisitor visit) override;
    MemberText ReadMemberText(std::string_view name, std::string_view& text) override;
    bool ReadMemberNumber(std::string_view name, NumberKind kind, void* value) override;
    bool ReadIsEmpty() override;
    String ReadTypeName() override;
    bool ReadTypeNameText(std::string_view& text) override;
    bool ReadBoolean() override;
    uint8_t ReadByte() override;
    int8_t ReadSByte() override;
    int16_t ReadInt16() override;
    uint16_t ReadUInt16() override;
    int32_t ReadInt32() override;
    uint32_t ReadUInt32() override;
    int64_t ReadInt64() override;
    uint64_t ReadUInt64() override;
    float ReadSingle() override;
    double ReadDouble() override;
    String ReadString() override;
    DateTime ReadDateTime() override;
    std::vector<uint8_t> ReadBytes() override;

private:
    bool IsObject() const noexcept { return _present && _value.type() == simdjson::dom::element_type::OBJECT; }
    // Most lookups are told here: a name known absent by its bit, or the
    // member where the last lookup left off.
    bool Find(std::string_view name, simdjson::dom::element& found) {
        if (_membersBegin == Unlisted) ListMembers();
        const uint32_t tag = PieceMember::TagOf(name);
        // Records ask for every field, and many are left out: most of those
        // are known absent here.
        if ((_names & PieceMember::BitOf(tag)) == 0) return false;
        if (_uniqueNames) {
            const PieceMember& m = _ctx->Members[_membersBegin + _cursor];
            if (m.Tag == tag && PieceMember::SameKey(m.Key, name)) {
                found = m.Value;
                _cursor = _cursor + 1 == _membersCount ? 0 : _cursor + 1;
                return true;
            }
        }
        return Search(name, tag, found);
    }
    bool Search(std::string_view name, uint32_t tag, simdjson::dom::element& found);
    void ListMembers();
    PieceReader& Child(bool present, simdjson::dom::element value);

    static constexpr uint32_t Unlisted = static_cast<uint32_t>(-1);
    // Objects with more members than this are searched whole for each name.
    static constexpr uint32_t MaxOrderedMembers = 64;

    PieceContext* _ctx;
    int _depth;
    bool _present;  // false: nothing (a missing member)
    simdjson::dom::element _value;
    std::size_t _serial;
    std::size_t _parentSerial;
    // This object's run in the context's members, listed at the first lookup.
    uint32_t _membersBegin = Unlisted;
    uint32_t _membersCount = 0;
    // Where the next lookup starts: records read their fields in the order
    // they were written, so the name asked for is nearly always the next one.
    uint32_t _cursor = 0;
    bool _uniqueNames = false;
    // The bits of the names of this object's members (PieceMember::BitOf).
    uint64_t _names = 0;
};

}  // namespace Tessil::Detail
