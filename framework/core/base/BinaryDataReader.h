#pragma once
// Reads the binary form back. The reader is bounded to the body it was given:
// every length and count is checked against what is left before use. It sits
// with the reader interface (not with the codecs, which include it from
// codecs/BinaryDataReader.h) because the record tables call it directly.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IDataReader.h"

namespace Tessil {

class BinaryDataReader final : public IDataReader {
public:
    explicit BinaryDataReader(std::span<const uint8_t> data, int32_t start = 0);

    int32_t Offset() const noexcept { return _offset; }
    int32_t Remaining() const noexcept { return static_cast<int32_t>(_data.size()) - _offset; }

    IDataReader& Node(std::string_view) override { return *this; }
    void Nodes(std::string_view name, NodeVisitor visit) override;
    BinaryDataReader* AsBinary() noexcept override { return this; }
    // Nodes for callers that know the reader: visit() once per element, the
    // element being this reader, with the same checks.
    template <class F>
    void ForEachNode(F&& visit) {
        const uint16_t count = ReadListCount();
        for (uint16_t i = 0; i < count; ++i) {
            CheckElementAhead();
            visit();
        }
    }
    // The count ahead, bounded by what is left (every element takes a byte).
    int32_t ListLengthHint(std::string_view) override {
        if (Remaining() < 2) return -1;
        uint16_t count;
        std::memcpy(&count, _data.data() + _offset, sizeof count);
        return std::min<int32_t>(count, Remaining() - 2);
    }
    bool ReadIsEmpty() override { return Get<uint8_t>() == 0; }
    String ReadTypeName() override;
    bool ReadBoolean() override { return Get<uint8_t>() != 0; }
    uint8_t ReadByte() override { return Get<uint8_t>(); }
    int8_t ReadSByte() override;
    int16_t ReadInt16() override { return Get<int16_t>(); }
    uint16_t ReadUInt16() override { return Get<uint16_t>(); }
    int32_t ReadInt32() override { return Get<int32_t>(); }
    uint32_t ReadUInt32() override { return Get<uint32_t>(); }
    int64_t ReadInt64() override { return Get<int64_t>(); }
    uint64_t ReadUInt64() override { return Get<uint64_t>(); }
    float ReadSingle() override { return Get<float>(); }
    double ReadDouble() override { return Get<double>(); }
    String ReadString() override;
    // The text's bytes in the body, for callers that copy them once into
    // storage of their own; valid while the body is.
    std::string_view ReadStringView();
    // The element count of a list, as ForEachNode reads it.
    uint16_t ReadListCount() { return Get<uint16_t>(); }
    // Before each element of a list: every element takes at least one byte, so
    // a count larger than what is left cannot be genuine, and stopping early
    // keeps junk from looping.
    void CheckElementAhead() const {
        if (Remaining() <= 0) throw ArgumentOutOfRangeException("offset", "Read past the end of the data.");
    }
    DateTime ReadDateTime() override;
    std::vector<uint8_t> ReadBytes() override;

private:
    void Need(int64_t n) const {
        if (n < 0 || n > Remaining()) throw ArgumentOutOfRangeException("offset", "Read past the end of the data.");
    }
    template <class T>
    T Get() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, _data.data() + _offset, sizeof(T));
        _offset += static_cast<int32_t>(sizeof(T));
        return v;
    }

    std::span<const uint8_t> _data;
    int32_t _offset;
};

}  // namespace Tessil
