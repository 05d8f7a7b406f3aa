#pragma once
// The BSON document form of the field writer.
//
// The document is built in one pass straight into libbson's buffer instead of
// as a tree of values: a member's embedded document is opened when its first
// member (or its "@type") arrives and closed when writing moves back up to an
// outer member. Every Node(), Nodes() and Item() gives a writer object of its
// own, valid until the root is reset or destroyed. Because the bytes are
// streamed, a member can only be written while it is the one being written: a
// writer that writing has already left behind (a finished sibling, say), a
// second value for a member, or a member of a value that is no document fails
// with InvalidOperationException instead of being lost. A text that is not
// valid UTF-8 is refused when written (ArgumentException naming the member),
// since every reader of the document would refuse the whole of it.
#include <bson/bson.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/IDataWriter.h"
#include "framework/core/codecs/CursorArena.h"

namespace Tessil {

class BsonDataArrayWriter;

namespace BsonDetail {
struct WriteContext;
}

class BsonDataWriter final : public IDataWriter {
public:
    // Deepest nesting of documents and arrays that a writer builds. A record
    // graph deeper than this (a cycle through a member of a general type, say)
    // fails to write instead of exhausting the stack.
    static constexpr int MaxDepth = 128;

    // A root writer.
    BsonDataWriter();
    ~BsonDataWriter() override;
    BsonDataWriter(const BsonDataWriter&) = delete;
    BsonDataWriter& operator=(const BsonDataWriter&) = delete;

    // Root only: forgets the value so the writer can be reused; keeps the buffer.
    void Reset();
    bool HasValue() const noexcept;
    bool IsDocument() const noexcept;
    // Root only: the serialised document (32-bit length, elements, zero byte),
    // valid until the next write or Reset(); empty when the value is no document.
    std::span<const uint8_t> Bytes();
    std::vector<uint8_t> ToBytes();
    // Root only: the value as relaxed extended JSON; absent when there is none.
    String ToString();

    IDataWriter& Node(std::string_view name) override;
    IDataArrayWriter& Nodes(std::string_view name, int32_t count) override;
    void WriteEmpty(bool empty) override;
    void WriteTypeName(std::string_view typeName) override;
    void WriteBoolean(bool value) override;
    void WriteByte(uint8_t value) override { WriteInt32Element(value); }
    void WriteSByte(int8_t value) override { WriteInt32Element(value); }
    void WriteInt16(int16_t value) override { WriteInt32Element(value); }
    void WriteUInt16(uint16_t value) override { WriteInt32Element(value); }
    void WriteInt32(int32_t value) override { WriteInt32Element(value); }
    void WriteUInt32(uint32_t value) override { WriteInt64Element(value); }
    void WriteInt64(int64_t value) override { WriteInt64Element(value); }
    void WriteUInt64(uint64_t value) override;
    void WriteSingle(float value) override { WriteDouble(static_cast<double>(value)); }
    void WriteDouble(double value) override;
    void WriteString(const String& value) override;
    void WriteDateTime(const DateTime& value) override;
    void WriteBytes(std::span<const uint8_t> bytes) override;

private:
    friend struct BsonDetail::WriteContext;
    friend class BsonDataArrayWriter;
    template <class>
    friend class CodecDetail::CursorArena;

    // None: nothing written yet. Pending: an embedded document whose opening
    // waits for its first member (it may still turn out to be a scalar, as an
    // enum value carried with its type key does). Open: the document is being
    // filled. Closed: finished and left behind.
    enum class State : uint8_t { None, Null, Scalar, Pending, Open, Closed };

    BsonDataWriter(BsonDetail::WriteContext* context, int depth);
    bool Live() const noexcept;
    void Materialise(bool keepOpen);
    template <class Append>
    void Put(Append&& append, State result = State::Scalar);
    void WriteInt32Element(int32_t value);
    void WriteInt64Element(int64_t value);
    void CheckLive() const;
    // The member name shown in errors about this writer's value.
    std::string FieldName() const;

    std::unique_ptr<BsonDetail::WriteContext> _owned;  // root only
    BsonDetail::WriteContext* _ctx;
    int _depth;
    State _state = State::None;
    bool _hasTypeName = false;
    BsonDataArrayWriter* _array = nullptr;  // the array this element goes into, else a document member
    std::string _key;
    std::string _typeName;
};

// The element writer of one array member; made by BsonDataWriter::Nodes.
class BsonDataArrayWriter final : public IDataArrayWriter {
public:
    IDataWriter& Item() override;
    void Finish() override {}
    // Elements stored so far.
    uint32_t Count() const noexcept { return _count; }

private:
    friend struct BsonDetail::WriteContext;
    friend class BsonDataWriter;
    template <class>
    friend class CodecDetail::CursorArena;
    BsonDataArrayWriter(BsonDetail::WriteContext* context, int depth, std::string_view name)
        : _ctx(context), _depth(depth), _name(name) {}

    BsonDetail::WriteContext* _ctx;
    int _depth;
    uint32_t _count = 0;
    std::string _name;
};

}  // namespace Tessil
