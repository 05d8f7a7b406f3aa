#include "framework/core/data/DataJsonPieces.h"

#include <cstdint>
#include <cstring>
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

// Eight bytes at a time: most of a data file is text and indentation, where
// nothing the walk looks for occurs, so whole words of it are passed over.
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

}  // namespace

std::size_t PieceText::EndOfString(std::size_t p) const noexcept {
    const std::size_t n = _t.size();
    const char* const t = _t.data();
    std::size_t q = p + 1;
    for (;;) {
        while (q + 8 <= n && !HasStringStop(Word(t + q))) q += 8;
        if (q >= n) return None;
        const char c = t[q];
        if (c == '"') return q + 1;
        q += c == '\\' ? 2 : 1;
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
        while (p < n) {
            if (p + 8 <= n && !HasValueStop(Word(t + p))) {
                p += 8;
                continue;
            }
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
                case '}':
                case ']':
                    if (--open == 0) return p + 1;
                    break;
                default:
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
    bool ascii = true;
    for (const char c : body) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '\\') return false;
        if (u >= 0x80) ascii = false;
    }
    return ascii || simdjson::validate_utf8(body.data(), body.size());
}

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
}

bool PieceReader::Find(std::string_view name, element& found) const {
    // Every member is looked at: a name given twice reads its last value.
    bool any = false;
    const simdjson::dom::object object = _value.get_object().value_unsafe();
    for (const auto member : object) {
        if (member.key == name) {
            found = member.value;
            any = true;
        }
    }
    return any;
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

void PieceReader::Nodes(std::string_view name, NodeVisitor visit) {
    if (!IsObject()) return;
    element member;
    if (!Find(name, member) || member.type() != element_type::ARRAY) return;
    auto& arena = _ctx->Readers;
    const simdjson::dom::array elements = member.get_array().value_unsafe();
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
