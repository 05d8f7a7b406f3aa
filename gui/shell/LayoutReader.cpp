#include "gui/shell/LayoutReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/JsonDepth.h"

namespace VarnikScripts::GuiComponent {

namespace {

using Json = nlohmann::json;

// Every object adds two levels (the object and its children's list), and a
// node's deepest values (a component's list field) three more: a file of
// MaxLayoutDepth objects stays below this, anything deeper is refused before
// it is parsed.
constexpr int32_t MaxJsonDepth = 2 * MaxLayoutDepth + 8;
constexpr size_t MaxNameLength = 256;

void AppendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

std::string Child(const std::string& pointer, std::string_view key) {
    std::string out;
    out.reserve(pointer.size() + 1 + key.size());
    out += pointer;
    out += '/';
    AppendEscaped(out, key);
    return out;
}
std::string Child(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

// A JSON pointer made only when a refusal names it: most values are fine,
// and their pointers would be text nobody reads.
class Where {
public:
    explicit Where(const std::string& text) : _text(&text) {}
    Where(const Where& up, std::string_view key) : _up(&up), _key(key), _isKey(true) {}
    Where(const Where& up, size_t index) : _up(&up), _index(index) {}
    Where(const Where&) = delete;
    Where& operator=(const Where&) = delete;

    std::string Text() const {
        std::string out;
        Append(out);
        return out;
    }

private:
    void Append(std::string& out) const {
        if (!_up) {
            out += *_text;
            return;
        }
        _up->Append(out);
        out += '/';
        if (_isKey) AppendEscaped(out, _key);
        else out += std::to_string(_index);
    }

    const Where* _up = nullptr;
    const std::string* _text = nullptr;
    std::string_view _key;
    size_t _index = 0;
    bool _isKey = false;
};

// ---- the parsed text

enum class JsonType : uint8_t { Null, False, True, Integer, Unsigned, Float, String, Array, Object };

// One value of the parsed text, its members or elements after it. `Next` is
// the index past its whole value; an object's members are a key (a string)
// and its value, found in key order through the document's member list.
struct JsonValue {
    JsonType Type = JsonType::Null;
    uint32_t Size = 0;  // a string's bytes, a list's elements, an object's members
    uint32_t Next = 0;
    union {
        const char* Str;
        int64_t Int;
        uint64_t Uint;
        double Float;
        uint32_t Members;  // an object's first entry in the member list
    };
    JsonValue() : Str(nullptr) {}
};

struct JsonDocument {
    std::vector<JsonValue> Values;
    // Each object's members as the indices of their keys, ordered by key as
    // the standard string order has them (the order the reader checks them in).
    std::vector<uint32_t> Members;
    // Strings that held escapes, decoded; a deque keeps them where they are.
    std::deque<std::string> Decoded;
    // What the text was parsed into when the quick parser left it to the
    // general one.
    Json Fallback;
};

bool KeyLess(const JsonValue& a, const JsonValue& b) {
    return std::string_view(a.Str, a.Size) < std::string_view(b.Str, b.Size);
}

// A strict parser for what layouts are made of. It takes only text that the
// general parser takes too, to the same values, with no key given twice and
// no deeper than MaxJsonDepth; anything else (malformed text, a number it
// cannot read exactly, a surrogate escape, a byte order mark) it leaves to
// the general parser, which refuses it with its own words or reads it.
class QuickParser {
public:
    QuickParser(std::string_view text, JsonDocument& doc)
        : _at(text.data()), _end(text.data() + text.size()), _doc(doc) {}

    bool Parse() {
        _doc.Values.reserve(_doc.Values.size() + static_cast<size_t>(_end - _at) / 8 + 8);
        if (!Value(0)) return false;
        SkipSpace();
        return _at == _end;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    void SkipSpace() {
        while (_at != _end && IsSpace(*_at)) ++_at;
    }

    uint32_t Push(JsonType type) {
        _doc.Values.emplace_back();
        _doc.Values.back().Type = type;
        return static_cast<uint32_t>(_doc.Values.size() - 1);
    }

    bool Value(int32_t depth) {
        SkipSpace();
        if (_at == _end) return false;
        switch (*_at) {
        case '{': return Object(depth + 1);
        case '[': return Array(depth + 1);
        case '"': return String();
        case 't': return Literal("true", JsonType::True);
        case 'f': return Literal("false", JsonType::False);
        case 'n': return Literal("null", JsonType::Null);
        default: return Number();
        }
    }

    bool Literal(std::string_view word, JsonType type) {
        if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) return false;
        _at += word.size();
        _doc.Values[Push(type)].Next = static_cast<uint32_t>(_doc.Values.size());
        return true;
    }

    bool Object(int32_t depth) {
        if (depth > MaxJsonDepth) return false;
        ++_at;
        const uint32_t self = Push(JsonType::Object);
        const size_t keysFrom = _keys.size();
        SkipSpace();
        if (_at != _end && *_at == '}') {
            ++_at;
        } else {
            while (true) {
                SkipSpace();
                if (_at == _end || *_at != '"') return false;
                _keys.push_back(static_cast<uint32_t>(_doc.Values.size()));
                if (!String()) return false;
                SkipSpace();
                if (_at == _end || *_at != ':') return false;
                ++_at;
                if (!Value(depth)) return false;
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
        const auto& values = _doc.Values;
        std::sort(from, _keys.end(), [&values](uint32_t a, uint32_t b) { return KeyLess(values[a], values[b]); });
        for (auto it = from; it + 1 < _keys.end(); ++it)
            if (!KeyLess(values[*it], values[*(it + 1)])) return false;
        JsonValue& v = _doc.Values[self];
        v.Size = static_cast<uint32_t>(_keys.end() - from);
        v.Members = static_cast<uint32_t>(_doc.Members.size());
        v.Next = static_cast<uint32_t>(_doc.Values.size());
        _doc.Members.insert(_doc.Members.end(), from, _keys.end());
        _keys.resize(keysFrom);
        return true;
    }

    bool Array(int32_t depth) {
        if (depth > MaxJsonDepth) return false;
        ++_at;
        const uint32_t self = Push(JsonType::Array);
        uint32_t size = 0;
        SkipSpace();
        if (_at != _end && *_at == ']') {
            ++_at;
        } else {
            while (true) {
                if (!Value(depth)) return false;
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
        JsonValue& v = _doc.Values[self];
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

    bool String() {
        ++_at;
        const char* start = _at;
        while (true) {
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
        JsonValue& v = _doc.Values[Push(JsonType::String)];
        v.Str = start;
        v.Size = static_cast<uint32_t>(_at - start);
        v.Next = static_cast<uint32_t>(_doc.Values.size());
        ++_at;
        return true;
    }

    // The rest of a string that holds an escape, decoded from `start`.
    bool Escaped(const char* start) {
        std::string& out = _doc.Decoded.emplace_back(start, _at);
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
        JsonValue& v = _doc.Values[Push(JsonType::String)];
        v.Str = out.data();
        v.Size = static_cast<uint32_t>(out.size());
        v.Next = static_cast<uint32_t>(_doc.Values.size());
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number() {
        const char* start = _at;
        const bool negative = *_at == '-';
        if (negative) ++_at;
        if (_at == _end || !Digit(*_at)) return false;
        const char* digits = _at;
        if (*_at == '0') ++_at;
        else
            while (_at != _end && Digit(*_at)) ++_at;
        const size_t intDigits = static_cast<size_t>(_at - digits);
        bool isFloat = false;
        if (_at != _end && *_at == '.') {
            isFloat = true;
            ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            while (_at != _end && Digit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            isFloat = true;
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            while (_at != _end && Digit(*_at)) ++_at;
        }
        JsonValue& v = _doc.Values[Push(JsonType::Float)];
        v.Next = static_cast<uint32_t>(_doc.Values.size());
        if (!isFloat) {
            // Up to 18 digits fit either way; longer ones are the general parser's.
            if (intDigits > 18) return false;
            uint64_t u = 0;
            for (const char* p = digits; p != _at; ++p) u = u * 10 + static_cast<uint64_t>(*p - '0');
            if (negative) {
                v.Type = JsonType::Integer;
                v.Int = -static_cast<int64_t>(u);
            } else {
                v.Type = JsonType::Unsigned;
                v.Uint = u;
            }
            return true;
        }
        // Rounded correctly, as the general parser's strtod rounds; a number
        // beyond a double's range either way is left to it.
        double d = 0;
        const auto [end, ec] = std::from_chars(start, _at, d);
        if (ec != std::errc() || end != _at) return false;
        v.Float = d;
        return true;
    }

    const char* _at;
    const char* _end;
    JsonDocument& _doc;
    std::vector<uint32_t> _keys;  // the open objects' keys so far
};

// The general parser's document in the same form, for the text the quick
// parser left to it. Its objects hold their members in key order already.
void Flatten(const Json& value, JsonDocument& doc) {
    const uint32_t self = static_cast<uint32_t>(doc.Values.size());
    doc.Values.emplace_back();
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary: doc.Values[self].Type = JsonType::Null; break;
    case Json::value_t::boolean: doc.Values[self].Type = value.get<bool>() ? JsonType::True : JsonType::False; break;
    case Json::value_t::number_integer:
        doc.Values[self].Type = JsonType::Integer;
        doc.Values[self].Int = value.get<int64_t>();
        break;
    case Json::value_t::number_unsigned:
        doc.Values[self].Type = JsonType::Unsigned;
        doc.Values[self].Uint = value.get<uint64_t>();
        break;
    case Json::value_t::number_float:
        doc.Values[self].Type = JsonType::Float;
        doc.Values[self].Float = value.get<double>();
        break;
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        doc.Values[self].Type = JsonType::String;
        doc.Values[self].Str = s.data();
        doc.Values[self].Size = static_cast<uint32_t>(s.size());
        break;
    }
    case Json::value_t::array:
        doc.Values[self].Type = JsonType::Array;
        doc.Values[self].Size = static_cast<uint32_t>(value.size());
        for (const auto& e : value) Flatten(e, doc);
        break;
    case Json::value_t::object: {
        std::vector<uint32_t> keys;
        for (const auto& [key, member] : value.items()) {
            keys.push_back(static_cast<uint32_t>(doc.Values.size()));
            doc.Values.emplace_back();
            doc.Values.back().Type = JsonType::String;
            doc.Values.back().Str = key.data();
            doc.Values.back().Size = static_cast<uint32_t>(key.size());
            doc.Values.back().Next = static_cast<uint32_t>(doc.Values.size());
            Flatten(member, doc);
        }
        doc.Values[self].Type = JsonType::Object;
        doc.Values[self].Size = static_cast<uint32_t>(keys.size());
        doc.Values[self].Members = static_cast<uint32_t>(doc.Members.size());
        doc.Members.insert(doc.Members.end(), keys.begin(), keys.end());
        break;
    }
    }
    doc.Values[self].Next = static_cast<uint32_t>(doc.Values.size());
}

// A value of the parsed text, as the reader asks about it.
class JsonView {
public:
    JsonView(const JsonDocument& doc, uint32_t index) : _doc(&doc), _index(index) {}

    JsonType Type() const { return At().Type; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsBoolean() const { return Type() == JsonType::True || Type() == JsonType::False; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsObject() const { return Type() == JsonType::Object; }
    bool IsInteger() const { return Type() == JsonType::Integer || Type() == JsonType::Unsigned; }
    bool IsUnsigned() const { return Type() == JsonType::Unsigned; }
    bool IsNumber() const { return IsInteger() || Type() == JsonType::Float; }

    bool Bool() const { return Type() == JsonType::True; }
    std::string_view Str() const { return {At().Str, At().Size}; }
    int64_t Int() const { return At().Int; }
    uint64_t Uint() const { return At().Uint; }
    double Double() const {
        switch (Type()) {
        case JsonType::Integer: return static_cast<double>(At().Int);
        case JsonType::Unsigned: return static_cast<double>(At().Uint);
        default: return At().Float;
        }
    }
    size_t Size() const { return At().Size; }

    // A list's elements in order.
    JsonView First() const { return {*_doc, _index + 1}; }
    JsonView After() const { return {*_doc, At().Next}; }
    JsonView operator[](size_t i) const {
        JsonView e = First();
        while (i--) e = e.After();
        return e;
    }

    // An object's i-th member in key order.
    std::string_view Key(size_t i) const {
        const JsonValue& k = _doc->Values[_doc->Members[At().Members + i]];
        return {k.Str, k.Size};
    }
    JsonView Member(size_t i) const { return {*_doc, _doc->Members[At().Members + i] + 1}; }
    std::optional<JsonView> Find(std::string_view key) const {
        for (size_t i = 0; i < Size(); ++i)
            if (Key(i) == key) return Member(i);
        return std::nullopt;
    }

    Json ToJson() const {
        switch (Type()) {
        case JsonType::Null: return Json(nullptr);
        case JsonType::False: return Json(false);
        case JsonType::True: return Json(true);
        case JsonType::Integer: return Json(Int());
        case JsonType::Unsigned: return Json(Uint());
        case JsonType::Float: return Json(At().Float);
        case JsonType::String: return Json(std::string(Str()));
        case JsonType::Array: {
            Json out = Json::array();
            auto& list = out.get_ref<Json::array_t&>();
            list.reserve(Size());
            JsonView e = First();
            for (size_t i = 0; i < Size(); ++i, e = e.After()) list.push_back(e.ToJson());
            return out;
        }
        case JsonType::Object: {
            Json out = Json::object();
            for (size_t i = 0; i < Size(); ++i) out.emplace(std::string(Key(i)), Member(i).ToJson());
            return out;
        }
        }
        return Json();
    }

private:
    const JsonValue& At() const { return _doc->Values[_index]; }
    const JsonDocument* _doc;
    uint32_t _index;
};

// Builds the document value by value as the parser reads it, as the parser's
// own builder would, but refuses a key given twice in one object, which that
// builder lets the later one win in silence. The pointer of the second key
// is made only then: the frames hold their keys as views into the document.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(Json& root) : _root(root) {}

    std::optional<std::string> Repeated;  // the JSON pointer of a key given twice
    std::optional<size_t> Byte;           // where the text stopped being JSON

    bool null() override { return Add(Json(nullptr)), true; }
    bool boolean(bool v) override { return Add(Json(v)), true; }
    bool number_integer(number_integer_t v) override { return Add(Json(v)), true; }
    bool number_unsigned(number_unsigned_t v) override { return Add(Json(v)), true; }
    bool number_float(number_float_t v, const string_t&) override { return Add(Json(v)), true; }
    bool string(string_t& v) override { return Add(Json(std::move(v))), true; }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))), true; }
    bool start_object(std::size_t) override { return _frames.push_back({Add(Json::object()), {}}), true; }
    bool start_array(std::size_t) override { return _frames.push_back({Add(Json::array()), {}}), true; }
    bool end_object() override { return _frames.pop_back(), true; }
    bool end_array() override { return _frames.pop_back(), true; }
    bool key(string_t& k) override {
        Frame& top = _frames.back();
        auto [it, fresh] = top.Value->get_ref<Json::object_t&>().emplace(std::move(k), nullptr);
        if (!fresh) {
            Repeated = PointerOf(it->first);
            return false;
        }
        top.Key = it->first;
        _slot = &it->second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e)) Byte = parse->byte;
        return false;
    }

private:
    struct Frame {
        Json* Value;
        std::string_view Key;  // an object's current member
    };

    Json* Add(Json&& v) {
        if (_frames.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Json& top = *_frames.back().Value;
        if (top.is_array()) {
            auto& list = top.get_ref<Json::array_t&>();
            list.push_back(std::move(v));
            return &list.back();
        }
        *_slot = std::move(v);
        return _slot;
    }

    std::string PointerOf(std::string_view key) const {
        std::string pointer;
        for (size_t i = 0; i + 1 < _frames.size(); ++i) {
            const Json& v = *_frames[i].Value;
            pointer = v.is_array() ? Child(pointer, v.size() - 1) : Child(pointer, _frames[i].Key);
        }
        return Child(pointer, key);
    }

    Json& _root;
    std::vector<Frame> _frames;
    Json* _slot = nullptr;
};

void CheckRefTarget(const LayoutNode* target, bool hasRect, const std::string& pointer, std::string_view path,
                    const std::vector<std::string>& kinds, const std::string& file) {
    if (!target) FailLayout(file, pointer, "no object \"" + std::string(path) + "\" in this layout");
    if (kinds.empty()) return;
    for (const auto& kind : kinds) {
        if (kind == "RectTransform" ? hasRect : target->FindComponent(kind) != nullptr) return;
    }
    std::string list;
    for (const auto& kind : kinds) list += (list.empty() ? "" : " or ") + kind;
    FailLayout(file, pointer, "object \"" + std::string(path) + "\" has no " + list);
}

struct PendingRef {
    std::string Pointer;
    std::string_view Path;  // into the parsed text, which outlives the checks
    const LayoutFieldSchema* Field;
};

class Reader {
public:
    Reader(const std::string& file, const LayoutSchema& schema) : _file(file), _schema(schema) {}

    LayoutDocument Read(std::string_view bytes) {
        if (bytes.size() > MaxLayoutBytes) Fail("", "larger than 1 MiB");
        JsonDocument parsed;
        if (!QuickParser(bytes, parsed).Parse()) {
            // The general parser refuses it in its words, or reads what the
            // quick one does not.
            parsed.Values.clear();
            parsed.Members.clear();
            if (Tessil::JsonNestsDeeper(bytes, MaxJsonDepth)) Fail("", "nested too deeply");
            DocumentBuilder builder(parsed.Fallback);
            if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
                if (builder.Repeated) Fail(*builder.Repeated, "a key given twice in one object");
                Fail("", builder.Byte ? "not valid JSON (at byte " + std::to_string(*builder.Byte) + ")" : "not valid JSON");
            }
            Flatten(parsed.Fallback, parsed);
        }
        const JsonView doc(parsed, 0);
        if (!doc.IsObject()) Fail("", "a layout is a JSON object");

        LayoutDocument out;
        out.File = _file;
        bool named = false;
        std::optional<JsonView> root;
        const std::string top;
        const Where base(top);
        for (size_t i = 0; i < doc.Size(); ++i) {
            const std::string_view key = doc.Key(i);
            const Where at(base, key);
            if (key == "path" || key == "scene") {
                if (named) Fail(at, "a layout is one template (\"path\") or one scene (\"scene\")");
                named = true;
                out.Kind = key == "path" ? LayoutDocumentKind::Template : LayoutDocumentKind::Scene;
                out.Path = Name(doc.Member(i), at);
            } else if (key == "root") {
                root = doc.Member(i);
            } else {
                Fail(at, "unknown field \"" + std::string(key) + "\"");
            }
        }
        if (!named) Fail("", "neither \"path\" nor \"scene\" is given");
        if (!root) Fail("", "\"root\" is missing");
        out.Root = Node(*root, "/root", 1);
        out.ObjectCount = _objects;
        // One walk a reference: one that meets a template object waits for
        // the library, which knows the template's tree.
        LayoutChildIndex children;
        for (const auto& ref : _refs) {
            const LayoutNode* target = children.Walk(out.Root, ref.Path, true);
            if (target && !target->Template.empty())
                out.DeferredRefs.push_back(LayoutDeferredRef{ref.Pointer, std::string(ref.Path), ref.Field->RefKinds});
            else
                CheckRefTarget(target, target && target->Rect, ref.Pointer, ref.Path, ref.Field->RefKinds, _file);
        }
        return out;
    }

private:
    [[noreturn]] void Fail(std::string_view pointer, const std::string& message) const {
        FailLayout(_file, pointer, message);
    }
    [[noreturn]] void Fail(const Where& at, const std::string& message) const { FailLayout(_file, at.Text(), message); }

    template <class P>
    std::string Name(const JsonView& value, const P& at) const {
        if (!value.IsString()) Fail(at, "wrong type: takes a string");
        const std::string_view s = value.Str();
        if (s.empty()) Fail(at, "must not be empty");
        if (s.size() > MaxNameLength) Fail(at, "longer than " + std::to_string(MaxNameLength) + " bytes");
        return std::string(s);
    }

    template <class P>
    float Number(const JsonView& value, const P& at) const {
        if (!value.IsNumber()) Fail(at, "wrong type: takes a number");
        const double d = value.Double();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(at, "out of range for a number");
        return static_cast<float>(d);
    }

    template <class P>
    int32_t Integer(const JsonView& value, const P& at, int64_t low, int64_t high) const {
        if (!value.IsInteger()) Fail(at, "wrong type: takes an integer");
        int64_t v = 0;
        if (value.IsUnsigned()) {
            const uint64_t u = value.Uint();
            if (u > static_cast<uint64_t>(high)) Fail(at, "out of range");
            v = static_cast<int64_t>(u);
        } else {
            v = value.Int();
        }
        if (v < low || v > high) Fail(at, "out of range");
        return static_cast<int32_t>(v);
    }

    template <size_t N>
    std::array<float, N> Numbers(const JsonView& value, const Where& at) const {
        if (!value.IsArray() || value.Size() != N)
            Fail(at, "wrong type: takes a list of " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        JsonView e = value.First();
        for (size_t i = 0; i < N; ++i, e = e.After()) out[i] = Number(e, Where(at, i));
        return out;
    }

    template <class P>
    const JsonView& Object(const JsonView& value, const P& at) const {
        if (!value.IsObject()) Fail(at, "wrong type: takes an object");
        return value;
    }

    LayoutRect Rect(const JsonView& value, const Where& at) const {
        LayoutRect r;
        Object(value, at);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            const JsonView v = value.Member(i);
            const Where p(at, key);
            if (key == "anchorMin") r.AnchorMin = Numbers<2>(v, p);
            else if (key == "anchorMax") r.AnchorMax = Numbers<2>(v, p);
            else if (key == "pivot") r.Pivot = Numbers<2>(v, p);
            else if (key == "anchoredPosition") r.AnchoredPosition = Numbers<2>(v, p);
            else if (key == "sizeDelta") r.SizeDelta = Numbers<2>(v, p);
            else Fail(p, "unknown field \"" + std::string(key) + "\"");
        }
        return r;
    }

    LayoutTransform Transform(const JsonView& value, const Where& at) const {
        LayoutTransform t;
        Object(value, at);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            const JsonView v = value.Member(i);
            const Where p(at, key);
            if (key == "position") t.Position = Numbers<3>(v, p);
            else if (key == "scale") t.Scale = Numbers<3>(v, p);
            else if (key == "rotation") t.Rotation = Numbers<3>(v, p);
            else Fail(p, "unknown field \"" + std::string(key) + "\"");
        }
        return t;
    }

    LayoutNode Node(const JsonView& value, std::string pointer, int32_t depth) {
        if (depth > MaxLayoutDepth) Fail(pointer, "objects nested deeper than " + std::to_string(MaxLayoutDepth));
        if (++_objects > MaxLayoutObjects) Fail(pointer, "more than " + std::to_string(MaxLayoutObjects) + " objects");
        LayoutNode node;
        node.Pointer = std::move(pointer);
        const Where here(node.Pointer);
        bool named = false;
        std::optional<JsonView> children;
        Object(value, here);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            const JsonView v = value.Member(i);
            const Where p(here, key);
            if (key == "template") {
                node.Template = Name(v, p);
            } else if (key == "name") {
                node.Name = Name(v, p);
                if (node.Name.find('/') != std::string::npos) Fail(p, "a name holds no \"/\"");
                named = true;
            } else if (key == "active") {
                if (!v.IsBoolean()) Fail(p, "wrong type: takes true or false");
                node.Active = v.Bool();
                node.ActiveGiven = true;
            } else if (key == "layer") {
                node.Layer = Integer(v, p, 0, 31);
            } else if (key == "tag") {
                node.Tag = Name(v, p);
            } else if (key == "rect") {
                node.Rect = Rect(v, p);
            } else if (key == "transform") {
                node.Transform = Transform(v, p);
            } else if (key == "components") {
                if (!v.IsArray()) Fail(p, "wrong type: takes a list");
                node.Components.reserve(v.Size());
                const std::string list = node.Pointer + "/components";
                JsonView e = v.First();
                for (size_t k = 0; k < v.Size(); ++k, e = e.After()) node.Components.push_back(Component(e, Child(list, k)));
            } else if (key == "children") {
                if (!v.IsArray()) Fail(p, "wrong type: takes a list");
                children = v;
            } else {
                Fail(p, "unknown field \"" + std::string(key) + "\"");
            }
        }
        if (!named) Fail(here, "\"name\" is missing");
        if (!node.Template.empty() && (!node.Components.empty() || children))
            Fail(here, "a template object takes no components or children");
        if (node.Rect && node.Transform) Fail(here, "\"rect\" and \"transform\": one or the other");
        if (children) {
            const std::string list = node.Pointer + "/children";
            node.Children.reserve(children->Size());
            JsonView e = children->First();
            for (size_t i = 0; i < children->Size(); ++i, e = e.After())
                node.Children.push_back(Node(e, Child(list, i), depth + 1));
        }
        // One component of a kind per object: behaviours find them by kind.
        for (size_t i = 0; i < node.Components.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (node.Components[i].Kind == node.Components[j].Kind)
                    Fail(Child(node.Components[i].Pointer, "kind"),
                         "a second \"" + node.Components[i].Kind + "\" on one object");
        return node;
    }

    LayoutComponent Component(const JsonView& value, std::string pointer) {
        LayoutComponent c;
        c.Pointer = std::move(pointer);
        const Where here(c.Pointer);
        Object(value, here);
        const auto kindValue = value.Find("kind");
        if (!kindValue) Fail(here, "\"kind\" is missing");
        const Where kindAt(here, "kind");
        if (!kindValue->IsString()) Fail(kindAt, "wrong type: takes a string");
        c.Kind = std::string(kindValue->Str());
        const LayoutKindSchema* kind = _schema.FindKind(c.Kind);
        if (!kind) Fail(kindAt, "unknown kind \"" + c.Kind + "\"");
        c.Fields.reserve(value.Size() - 1);
        for (size_t i = 0; i < value.Size(); ++i) {
            const std::string_view key = value.Key(i);
            if (key == "kind") continue;
            std::string p = Child(c.Pointer, key);
            const LayoutFieldSchema* field = kind->FindField(key);
            if (!field) Fail(p, "unknown field \"" + std::string(key) + "\" of kind \"" + c.Kind + "\"");
            const JsonView v = value.Member(i);
            CheckValue(*field, v, p);
            c.Fields.push_back(LayoutField{std::string(key), v.ToJson(), std::move(p)});
        }
        return c;
    }

    template <class P>
    void CheckString(const JsonView& v, const P& at) const {
        if (!v.IsString()) Fail(at, "wrong type: takes a string");
    }

    template <class P>
    void CheckSprite(const JsonView& v, const P& at) const {
        CheckString(v, at);
        if (!_schema.SpriteKnown(v.Str())) Fail(at, "unknown sprite key \"" + std::string(v.Str()) + "\"");
    }

    void CheckValue(const LayoutFieldSchema& field, const JsonView& v, const std::string& p) {
        switch (field.Type) {
        case LayoutFieldType::Bool:
            if (!v.IsBoolean()) Fail(p, "wrong type: takes true or false");
            break;
        case LayoutFieldType::Int:
            Integer(v, p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
            break;
        case LayoutFieldType::Float: Number(v, p); break;
        case LayoutFieldType::String: CheckString(v, p); break;
        case LayoutFieldType::Char: {
            CheckString(v, p);
            const std::string_view s = v.Str();
            if (s.size() != 1 || s[0] < 0x20 || s[0] > 0x7E) Fail(p, "takes one ASCII character");
            break;
        }
        case LayoutFieldType::TextKey: Name(v, p); break;
        case LayoutFieldType::SpriteKey: CheckSprite(v, p); break;
        case LayoutFieldType::SpriteKeys:
        case LayoutFieldType::Strings: {
            if (!v.IsArray()) Fail(p, "wrong type: takes a list of strings");
            const Where list(p);
            JsonView e = v.First();
            for (size_t i = 0; i < v.Size(); ++i, e = e.After()) {
                if (field.Type == LayoutFieldType::SpriteKeys) CheckSprite(e, Where(list, i));
                else CheckString(e, Where(list, i));
            }
            break;
        }
        case LayoutFieldType::Vector2: Numbers<2>(v, Where(p)); break;
        case LayoutFieldType::Vector3: Numbers<3>(v, Where(p)); break;
        case LayoutFieldType::Vector4: Numbers<4>(v, Where(p)); break;
        case LayoutFieldType::Color: {
            CheckString(v, p);
            const std::string_view s = v.Str();
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
            for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
            if (!ok) Fail(p, "takes a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            break;
        }
        case LayoutFieldType::Enum: {
            CheckString(v, p);
            const std::string_view s = v.Str();
            bool ok = false;
            for (const auto& choice : field.Choices) ok = ok || choice == s;
            if (!ok) {
                std::string list;
                for (const auto& choice : field.Choices) list += (list.empty() ? "" : ", ") + choice;
                Fail(p, "unknown value \"" + std::string(s) + "\" (takes " + list + ")");
            }
            break;
        }
        case LayoutFieldType::Ref:
            CheckString(v, p);
            _refs.push_back(PendingRef{p, v.Str(), &field});
            break;
        case LayoutFieldType::Refs: {
            if (!v.IsArray()) Fail(p, "wrong type: takes a list of object paths");
            JsonView e = v.First();
            for (size_t i = 0; i < v.Size(); ++i, e = e.After()) {
                std::string at = Child(p, i);
                CheckString(e, at);
                _refs.push_back(PendingRef{std::move(at), e.Str(), &field});
            }
            break;
        }
        case LayoutFieldType::ClipKey: {
            CheckString(v, p);
            if (!_schema.ClipKnown(v.Str())) Fail(p, "unknown sound clip key \"" + std::string(v.Str()) + "\"");
            break;
        }
        }
    }

    const std::string& _file;
    const LayoutSchema& _schema;
    int32_t _objects = 0;
    std::vector<PendingRef> _refs;
};

}  // namespace

const char* LayoutFieldTypeName(LayoutFieldType type) noexcept {
    switch (type) {
    case LayoutFieldType::Bool: return "bool";
    case LayoutFieldType::Int: return "integer";
    case LayoutFieldType::Float: return "number";
    case LayoutFieldType::String: return "string";
    case LayoutFieldType::Char: return "character";
    case LayoutFieldType::TextKey: return "text key";
    case LayoutFieldType::SpriteKey: return "sprite key";
    case LayoutFieldType::SpriteKeys: return "sprite keys";
    case LayoutFieldType::Strings: return "strings";
    case LayoutFieldType::Vector2: return "[x, y]";
    case LayoutFieldType::Vector3: return "[x, y, z]";
    case LayoutFieldType::Vector4: return "[a, b, c, d]";
    case LayoutFieldType::Color: return "colour";
    case LayoutFieldType::Enum: return "name";
    case LayoutFieldType::Ref: return "object path";
    case LayoutFieldType::Refs: return "object paths";
    case LayoutFieldType::ClipKey: return "sound clip key";
    }
    return "?";
}

const LayoutFieldSchema* LayoutKindSchema::FindField(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

void LayoutSchema::AddKind(LayoutKindSchema kind) {
    if (kind.Name.empty()) throw Tessil::InvalidOperationException("A layout kind needs a name.");
    if (_kinds.count(kind.Name)) throw Tessil::InvalidOperationException("Layout kind \"" + kind.Name + "\" is already registered.");
    std::string name = kind.Name;
    _kinds.emplace(std::move(name), std::move(kind));
}

const LayoutKindSchema* LayoutSchema::FindKind(std::string_view name) const {
    auto it = _kinds.find(name);
    return it == _kinds.end() ? nullptr : &it->second;
}

const LayoutField* LayoutComponent::Find(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

const LayoutComponent* LayoutNode::FindComponent(std::string_view kind) const {
    for (const auto& c : Components)
        if (c.Kind == kind) return &c;
    return nullptr;
}

const LayoutNode* LayoutChildIndex::Child(const LayoutNode& parent, std::string_view name) {
    // A few children are quicker to look through than to index.
    constexpr size_t Indexed = 8;
    if (parent.Children.size() <= Indexed) {
        for (const auto& child : parent.Children)
            if (child.Name == name) return &child;
        return nullptr;
    }
    auto [it, fresh] = _byParent.try_emplace(&parent);
    if (fresh) {
        it->second.reserve(parent.Children.size());
        for (const auto& child : parent.Children) it->second.emplace(child.Name, &child);  // the first of a name stays
    }
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
}

bool NextLayoutPathStep(std::string_view& path, std::string_view& step) noexcept {
    const size_t slash = path.find('/');
    step = path.substr(0, slash);
    if (slash == std::string_view::npos) {
        path = {};
    } else {
        path.remove_prefix(slash + 1);
        if (path.empty()) return false;  // a trailing "/"
    }
    return !step.empty();
}

const LayoutNode* LayoutChildIndex::Walk(const LayoutNode& root, std::string_view path, bool stopAtTemplate) {
    const LayoutNode* node = &root;
    std::string_view step;
    while (!path.empty() && !(stopAtTemplate && !node->Template.empty())) {
        if (!NextLayoutPathStep(path, step)) return nullptr;
        node = Child(*node, step);
        if (!node) return nullptr;
    }
    return node;
}

void CheckLayoutRef(const LayoutNode* target, bool hasRect, const LayoutDeferredRef& ref, const std::string& file) {
    CheckRefTarget(target, hasRect, ref.Pointer, ref.Path, ref.RefKinds, file);
}

LayoutDocument ReadLayout(std::string_view bytes, const std::string& file, const LayoutSchema& schema) {
    return Reader(file, schema).Read(bytes);
}

void FailLayout(const std::string& file, std::string_view pointer, const std::string& message) {
    std::string text = file;
    text += ": ";
    if (!pointer.empty()) {
        text.append(pointer);
        text += ": ";
    }
    text += message;
    throw Tessil::DataException(text);
}

}  // namespace VarnikScripts::GuiComponent
