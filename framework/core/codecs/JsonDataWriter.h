#pragma once
// The JSON document form of the field writer: builds a tree of the JSON
// library whose objects keep their members in the order written.
//
// Every Node(), Nodes() and Item() gives a writer object of its own, valid
// until the root is reset or destroyed; each points at the place in the tree
// where its value goes. The serialiser writes each member wholly before the
// next, and a writer that writing has already left behind (a finished sibling,
// say) or a member of a value that is no object fails with
// InvalidOperationException instead of being lost. Writing a value again
// replaces it in place.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/IDataWriter.h"
#include "framework/core/codecs/CursorArena.h"

namespace Tessil {

using JsonValue = nlohmann::ordered_json;

class JsonDataArrayWriter;

namespace JsonDetail {
struct WriteContext;
}

class JsonDataWriter final : public IDataWriter {
public:
    // Deepest nesting of objects and arrays that a writer builds. A record
    // graph deeper than this (a cycle through a member of a general type, say)
    // fails to write instead of exhausting the stack.
    static constexpr int MaxDepth = 128;

    // A root writer.
    JsonDataWriter();
    ~JsonDataWriter() override;
    JsonDataWriter(const JsonDataWriter&) = delete;
    JsonDataWriter& operator=(const JsonDataWriter&) = delete;

    // Root only: the value produced so far (JSON null when there is none).
    const JsonValue& Value() const noexcept;
    bool HasValue() const noexcept;
    // Root only: forgets the value so the writer can be reused.
    void Reset();
    // Root only: the compact text of an object or array, the plain text of any
    // other value ("null" for an absent one); absent when nothing was written.
    String ToString() const { return ToString(false); }
    // Objects and arrays indented when `niceFormat` is set.
    String ToString(bool niceFormat) const;

    IDataWriter& Node(std::string_view name) override;
    IDataArrayWriter& Nodes(std::string_view name, int32_t count) override;
    void WriteEmpty(bool empty) override;
    void WriteTypeName(std::string_view typeName) override;
    void WriteBoolean(bool value) override { Set(JsonValue(value)); }
    void WriteByte(uint8_t value) override { Set(JsonValue(static_cast<int64_t>(value))); }
    void WriteSByte(int8_t value) override { Set(JsonValue(static_cast<int64_t>(value))); }
    void WriteInt16(int16_t value) override { Set(JsonValue(static_cast<int64_t>(value))); }
    void WriteUInt16(uint16_t value) override { Set(JsonValue(static_cast<int64_t>(value))); }
    void WriteInt32(int32_t value) override { Set(JsonValue(static_cast<int64_t>(value))); }
    void WriteUInt32(uint32_t value) override { Set(JsonValue(static_cast<int64_t>(value))); }
    void WriteInt64(int64_t value) override { Set(JsonValue(value)); }
    void WriteUInt64(uint64_t value) override { Set(JsonValue(value)); }
    // A Single is widened, so it reads back exactly.
    void WriteSingle(float value) override { Set(JsonValue(static_cast<double>(value))); }
    void WriteDouble(double value) override { Set(JsonValue(value)); }
    void WriteString(const String& value) override;
    void WriteDateTime(const DateTime& value) override;
    void WriteBytes(std::span<const uint8_t> bytes) override;

    // Standard base64 with padding.
    static std::string ToBase64(std::span<const uint8_t> bytes);
    // Standard base64; white space is skipped. FormatException for anything else.
    static std::vector<uint8_t> FromBase64(std::string_view text);

private:
    friend struct JsonDetail::WriteContext;
    friend class JsonDataArrayWriter;
    template <class>
    friend class CodecDetail::CursorArena;
    // NullMarker: an absent value, stored as JSON null in the parent.
    enum class State : uint8_t { None, NullMarker, Value };

    JsonDataWriter(JsonDetail::WriteContext* context, int depth);
    bool Live() const noexcept;
    void CheckLive() const;
    // A primitive write: `v` becomes this writer's value.
    void Set(JsonValue&& v);
    // Stores `v` as this writer's value (in place when there is one already);
    // the writer must be live.
    JsonValue& Store(JsonValue&& v, State state = State::Value);

    std::unique_ptr<JsonDetail::WriteContext> _owned;  // root only
    JsonDetail::WriteContext* _ctx;
    int _depth;
    State _state = State::None;
    JsonValue* _node = nullptr;    // this writer's value in the tree
    JsonValue* _parent = nullptr;  // the object or array the value goes into
    std::string _key;
};

// The element writer of one array member; made by JsonDataWriter::Nodes.
class JsonDataArrayWriter final : public IDataArrayWriter {
public:
    IDataWriter& Item() override;
    void Finish() override {}

private:
    friend struct JsonDetail::WriteContext;
    friend class JsonDataWriter;
    template <class>
    friend class CodecDetail::CursorArena;
    JsonDataArrayWriter(JsonDetail::WriteContext* context, int depth) : _ctx(context), _depth(depth) {}

    JsonDetail::WriteContext* _ctx;
    int _depth;
    JsonValue* _array = nullptr;
};

}  // namespace Tessil
