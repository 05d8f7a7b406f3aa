#pragma once
// Reads the JSON document form. Members are found by name (a member asked for
// in document order is found without a scan); a missing member reads as
// absent. Every Node() gives a reader of its own, valid as long as the root:
// two children held at once read their own values. The element reader given
// to a Nodes() visitor, and what is read from it, last until the visitor
// returns. Numbers and texts convert to the kind asked for as the platform's
// general conversion does; a value that cannot be converted fails the read.
#include <memory>
#include <string_view>

#include "framework/core/base/IDataReader.h"
#include "framework/core/codecs/CursorArena.h"
#include "framework/core/codecs/JsonDataWriter.h"

namespace Tessil {

namespace JsonDetail {
struct ReadContext;
}

class JsonDataReader final : public IDataReader {
public:
    // Deepest nesting of objects and arrays that parsed text may have.
    static constexpr int MaxDepth = 128;

    // A reader over a value of the JSON library, which must outlive it.
    explicit JsonDataReader(const JsonValue& value);
    ~JsonDataReader() override;
    JsonDataReader(const JsonDataReader&) = delete;
    JsonDataReader& operator=(const JsonDataReader&) = delete;

    // Parses the text: a reader over the result when it is a JSON object,
    // EmptyDataReader::Empty() for any other value. Malformed text, or text
    // nested deeper than MaxDepth, fails with FormatException.
    static std::shared_ptr<IDataReader> Create(std::string_view json);
    // The parse alone. Objects keep their members in text order; a name given
    // twice keeps its first place and its last value.
    static JsonValue Parse(std::string_view json);

    IDataReader& Node(std::string_view name) override;
    void Nodes(std::string_view name, NodeVisitor visit) override;
    bool ReadIsEmpty() override;
    String ReadTypeName() override;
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
    friend struct JsonDetail::ReadContext;
    template <class>
    friend class CodecDetail::CursorArena;
    struct Owning {};
    JsonDataReader(Owning, JsonValue&& document);
    JsonDataReader(JsonDetail::ReadContext* context, int depth, const JsonValue* value, std::size_t serial,
                   std::size_t parentSerial);
    JsonDataReader& Child(const JsonValue* value);
    const JsonValue* Find(std::string_view name);
    template <class T>
    T ReadInteger();

    std::unique_ptr<JsonDetail::ReadContext> _owned;  // root only
    JsonDetail::ReadContext* _ctx;
    int _depth;
    const JsonValue* _value;  // null: nothing (a missing member)
    std::size_t _cursor = 0;  // where the next member is looked for first
    std::size_t _serial = 0;        // creation order among the root's readers (the root is 0)
    std::size_t _parentSerial = 0;  // the reader this one was taken from
};

}  // namespace Tessil
