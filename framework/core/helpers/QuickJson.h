#pragma once
// A quick, strict reader of JSON text into one flat list of values, for the
// readers of outside files that spend their time parsing: it takes only text
// that nlohmann's parser takes too, to the same values, with no key given
// twice and nested no deeper than the caller's bound. Anything else
// (malformed text, a number it cannot read exactly, a surrogate escape, a
// byte order mark, a repeated key) it leaves to that parser, so that a
// caller's refusals and their words stay that parser's.
#include <cstdint>
#include <forward_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessil::QuickJson {

enum class Type : uint8_t { Null, False, True, Integer, Unsigned, Float, String, Array, Object };

// One value of the list, its members or elements after it. `Next` is the
// index past its whole value; an object's members are a key (a string) and
// its value, found in key order through the document's member list.
struct Value {
    QuickJson::Type Type = QuickJson::Type::Null;
    uint32_t Size = 0;  // a string's bytes, a list's elements, an object's members
    uint32_t Next = 0;
    union {
        const char* Str;
        int64_t Int;     // Integer: a number written with a minus
        uint64_t Uint;   // Unsigned: one written without
        double Float;
        uint32_t Members;  // an object's first entry in the member list
    };
    Value() : Str(nullptr) {}
};

// Strings point into the parsed text (which must outlive the document), or
// into the document when they held escapes.
struct Document {
    std::vector<Value> Values;
    // Each object's members as the indices of their keys, in the order of
    // nlohmann's objects (std::string's order), which is the order its
    // readers meet them in.
    std::vector<uint32_t> Members;
    // Strings that held escapes, decoded; a list keeps them where they are
    // (and an empty one costs nothing).
    std::forward_list<std::string> Decoded;

    // Empty again, its lists keeping their room for the next text.
    void Clear() noexcept {
        Values.clear();
        Members.clear();
        Decoded.clear();
    }
};

// Fills an empty `doc` with `text`; false when the text is left to nlohmann's
// parser (the document then holds nothing of use). Objects and lists nest at
// most `maxDepth` deep (the outermost is 1).
bool Parse(std::string_view text, int maxDepth, Document& doc);

// An empty `doc` made to hold what nlohmann's parser made, its strings
// pointing into `value`.
void Flatten(const nlohmann::json& value, Document& doc);

// What nlohmann::json::parse(text, nullptr, false) makes of `text` (a
// discarded value when it is not JSON), quicker for well-formed text.
nlohmann::json ParseJson(std::string_view text, int maxDepth);

// A value of a document, as readers ask about it.
class View {
public:
    View(const Document& doc, uint32_t index) : _doc(&doc), _index(index) {}

    QuickJson::Type Type() const { return At().Type; }
    bool IsString() const { return Type() == QuickJson::Type::String; }
    bool IsBoolean() const { return Type() == QuickJson::Type::True || Type() == QuickJson::Type::False; }
    bool IsArray() const { return Type() == QuickJson::Type::Array; }
    bool IsObject() const { return Type() == QuickJson::Type::Object; }
    bool IsInteger() const { return Type() == QuickJson::Type::Integer || Type() == QuickJson::Type::Unsigned; }
    bool IsUnsigned() const { return Type() == QuickJson::Type::Unsigned; }
    bool IsNumber() const { return IsInteger() || Type() == QuickJson::Type::Float; }

    bool Bool() const { return Type() == QuickJson::Type::True; }
    std::string_view Str() const { return {At().Str, At().Size}; }
    int64_t Int() const { return At().Int; }
    uint64_t Uint() const { return At().Uint; }
    // Any number as a double, as nlohmann's get<double> gives it.
    double Double() const {
        switch (Type()) {
        case QuickJson::Type::Integer: return static_cast<double>(At().Int);
        case QuickJson::Type::Unsigned: return static_cast<double>(At().Uint);
        default: return At().Float;
        }
    }
    size_t Size() const { return At().Size; }

    // A list's first element, and the value after this one in its list.
    View First() const { return {*_doc, _index + 1}; }
    // Where in the document's list it is: a value's members and elements
    // are the indices from its own up to (not with) its After's.
    uint32_t Index() const { return _index; }
    View After() const { return {*_doc, At().Next}; }

    // An object's i-th member in key order.
    std::string_view Key(size_t i) const {
        const Value& k = _doc->Values[_doc->Members[At().Members + i]];
        return {k.Str, k.Size};
    }
    View Member(size_t i) const { return {*_doc, _doc->Members[At().Members + i] + 1}; }
    std::optional<View> Find(std::string_view key) const {
        for (size_t i = 0; i < Size(); ++i)
            if (Key(i) == key) return Member(i);
        return std::nullopt;
    }

    nlohmann::json ToJson() const;

private:
    const Value& At() const { return _doc->Values[_index]; }
    const Document* _doc;
    uint32_t _index;
};

}  // namespace Tessil::QuickJson
