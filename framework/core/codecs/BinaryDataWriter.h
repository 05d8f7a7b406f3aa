#pragma once
// The compact binary form: values in write order, little-endian, no names.
// The buffer is reused across packets and only ever grows (by doubling).
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "framework/core/base/IDataWriter.h"

namespace Tessil {

class BinaryDataWriter final : public IDataWriter, public IDataArrayWriter {
public:
    BinaryDataWriter() : _buffer(256) {}
    explicit BinaryDataWriter(int32_t initialSize);

    int32_t Offset() const noexcept { return _offset; }
    void Offset(int32_t offset);
    const std::vector<uint8_t>& Buffer() const noexcept { return _buffer; }
    uint8_t* Data() noexcept { return _buffer.data(); }
    std::vector<uint8_t> ToBytes();
    std::span<const uint8_t> Written() const noexcept { return {_buffer.data(), static_cast<std::size_t>(_offset)}; }
    void Reset() noexcept { _offset = 0; }
    void WriteRawBytes(std::span<const uint8_t> bytes);
    void EnsureSize(int64_t size) {
        if (static_cast<int64_t>(_offset) + size > static_cast<int64_t>(_buffer.size())) Grow(static_cast<int64_t>(_offset) + size);
    }
    void EnsureTotalLength(int64_t length);

    IDataWriter& Node(std::string_view) override { return *this; }
    IDataArrayWriter& Nodes(std::string_view name, int32_t count) override;
    void WriteEmpty(bool empty) override { Put<uint8_t>(empty ? 0 : 1); }
    void WriteTypeName(std::string_view typeName) override;
    void WriteBoolean(bool value) override { Put<uint8_t>(value ? 1 : 0); }
    void WriteByte(uint8_t value) override { Put(value); }
    void WriteSByte(int8_t value) override;
    void WriteInt16(int16_t value) override { Put(value); }
    void WriteUInt16(uint16_t value) override { Put(value); }
    void WriteInt32(int32_t value) override { Put(value); }
    void WriteUInt32(uint32_t value) override { Put(value); }
    void WriteInt64(int64_t value) override { Put(value); }
    void WriteUInt64(uint64_t value) override { Put(value); }
    void WriteSingle(float value) override { Put(value); }
    void WriteDouble(double value) override { Put(value); }
    void WriteString(const String& value) override;
    void WriteDateTime(const DateTime& value) override { Put<int64_t>(value.Ticks()); }
    void WriteBytes(std::span<const uint8_t> bytes) override;

    IDataWriter& Item() override { return *this; }
    void Finish() override {}

private:
    void Grow(int64_t length);
    template <class T>
    void Put(T v) {
        EnsureSize(sizeof(T));
        // The machines we run on are little-endian; the static_assert keeps it honest.
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(_buffer.data() + _offset, &v, sizeof(T));
        _offset += static_cast<int32_t>(sizeof(T));
    }

    std::vector<uint8_t> _buffer;
    int32_t _offset = 0;
};

}  // namespace Tessil
