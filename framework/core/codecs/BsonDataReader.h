#pragma once
// Reads the BSON document form. The whole document is checked once when the
// reader is made (element lengths, UTF-8 of names and texts, nesting depth),
// without recursion, so that a hostile body fails there and later reads walk
// only sound data. Members are found by name: a member asked for in document
// order is found without a scan, and the first look-up out of order indexes the
// document's members once for every reader of it, so a read costs time linear
// in the document whatever the member order, and memory a bounded multiple of
// its size (DecodeMemoryCap). Every Node() gives a reader of its own, valid as long as the
// root: two children held at once read their own values. The element reader
// given to a Nodes() visitor, and what is read from it, last until the visitor
// returns. The reader does not copy the bytes: they must outlive it.
#include <bson/bson.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/core/base/IDataReader.h"
#include "framework/core/codecs/CursorArena.h"

namespace Tessil {

namespace BsonDetail {
struct ReadContext;
struct MemberIndex;
}

class BsonDataReader final : public IDataReader {
public:
    // Deepest nesting of documents and arrays that a body may have.
    static constexpr int MaxDepth = 128;
    // Most members one document or array may hold. The server's records and
    // lists stay far below it; a body of millions of tiny members is refused
    // when the reader is made, before any member is indexed.
    static constexpr std::size_t MaxMembers = 65536;
    // What decoding may hold beside the document's own bytes (its readers and
    // member indexes): DecodeMemoryBase plus DecodeMemoryFactor bytes per
    // byte of the document. Past it a read fails with FormatException.
    static constexpr std::size_t DecodeMemoryBase = std::size_t(1) << 20;
    static constexpr std::size_t DecodeMemoryFactor = 16;
    static std::size_t DecodeMemoryCap(std::size_t documentSize) noexcept;

    // One serialised document at the start of `document`.
    explicit BsonDataReader(std::span<const uint8_t> document);
    // The document held in `length` bytes of `buffer` from `offset`.
    BsonDataReader(std::span<const uint8_t> buffer, int32_t offset, int32_t length);
    // A document of the library (not copied).
    explicit BsonDataReader(const bson_t& document);
    ~BsonDataReader() override;
    BsonDataReader(const BsonDataReader&) = delete;
    BsonDataReader& operator=(const BsonDataReader&) = delete;

    // Checks the document held in that part of `buffer` and returns its bytes.
    // InvalidOperationException when the bytes hold no document (length header
    // or terminator wrong), FormatException when the document is malformed or
    // nested deeper than MaxDepth.
    // nested deeper than MaxDepth or holding more than MaxMembers in one document.
    static std::span<const uint8_t> LoadBsonDocument(std::span<const uint8_t> buffer, int32_t offset, int32_t length);
    // The type key of a document whose first member is "@type" (as the writer
    // puts it), from the document's first bytes alone: `head` may stop short of
    // the document's end. Absent when it cannot be told.
    static String PeekTypeName(std::span<const uint8_t> head);

    IDataReader& Node(std::string_view name) override;
    void Nodes(std::string_view name, NodeVisitor visit) override;
    bool ReadIsEmpty() override;
    String ReadTypeName() override;
    bool ReadBoolean() override;
    uint8_t ReadByte() override { return static_cast<uint8_t>(IntegerValue()); }
    int8_t ReadSByte() override { return static_cast<int8_t>(IntegerValue()); }
    int16_t ReadInt16() override { return static_cast<int16_t>(IntegerValue()); }
    uint16_t ReadUInt16() override { return static_cast<uint16_t>(IntegerValue()); }
    int32_t ReadInt32() override { return static_cast<int32_t>(IntegerValue()); }
    uint32_t ReadUInt32() override { return static_cast<uint32_t>(IntegerValue()); }
    int64_t ReadInt64() override { return IntegerValue(); }
    uint64_t ReadUInt64() override;
    float ReadSingle() override;
    double ReadDouble() override;
    String ReadString() override;
    DateTime ReadDateTime() override;
    std::vector<uint8_t> ReadBytes() override;

    // Bytes the decoding of the whole document holds now, and at most so far.
    std::size_t DecodeMemory() const noexcept;
    std::size_t PeakDecodeMemory() const noexcept;

private:
    friend struct BsonDetail::ReadContext;
    template <class>
    friend class CodecDetail::CursorArena;
    BsonDataReader(BsonDetail::ReadContext* context, int depth, const bson_iter_t& element, std::size_t serial,
                   std::size_t parentSerial);
    void Open(std::span<const uint8_t> document);
    bool IsDocument() const noexcept;
    bool Find(std::string_view name, bson_iter_t& found);
    bson_iter_t FindOrThrow(std::string_view name);
    BsonDataReader& Child(const bson_iter_t& element);
    bson_type_t ElementType() const noexcept;
    // The element as a 64-bit integer: integers as they are, doubles truncated
    // toward zero (saturating, NaN as 0), anything else 0. Narrower reads keep
    // its low-order bits.
    int64_t IntegerValue() const noexcept;

    std::unique_ptr<BsonDetail::ReadContext> _owned;  // root only
    BsonDetail::ReadContext* _ctx;
    int _depth;
    bool _isRoot = false;     // the reader holds the top document itself
    bool _docReady = false;   // _docData is set
    bool _hasCursor = false;
    std::size_t _serial = 0;        // creation order among the root's readers (the root is 0)
    std::size_t _parentSerial = 0;  // the reader this one was taken from
    const uint8_t* _docData = nullptr;  // the held document's bytes
    uint32_t _docLength = 0;
    const BsonDetail::MemberIndex* _index = nullptr;  // the document's, from the first look-up out of order
    bson_iter_t _element{};  // the element this reader holds (not for the root)
    bson_iter_t _cursor{};   // at the member found last
};

}  // namespace Tessil
