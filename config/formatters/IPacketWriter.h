#pragma once
// A sink of primitive packet values. The byte layout of each value belongs to
// the implementation.
#include <cstdint>
#include <vector>

#include "framework/core/base/String.h"

namespace Varnik::Formatters {

class IPacketWriter {
public:
    virtual ~IPacketWriter() = default;

    virtual void WriteBooleanArray(const std::vector<bool>& value) = 0;
    virtual void WriteByteArray(const std::vector<uint8_t>& value) = 0;
    virtual void WriteSByteArray(const std::vector<int8_t>& value) = 0;
    virtual void WriteInt16Array(const std::vector<int16_t>& value) = 0;
    virtual void WriteInt32Array(const std::vector<int32_t>& value) = 0;
    virtual void WriteInt64Array(const std::vector<int64_t>& value) = 0;
    virtual void WriteUInt16Array(const std::vector<uint16_t>& value) = 0;
    virtual void WriteUInt32Array(const std::vector<uint32_t>& value) = 0;
    virtual void WriteUInt64Array(const std::vector<uint64_t>& value) = 0;
    virtual void WriteSingleArray(const std::vector<float>& value) = 0;
    virtual void WriteDoubleArray(const std::vector<double>& value) = 0;
    virtual void WriteStringArray(const std::vector<Tessil::String>& value) = 0;

    virtual void WriteBoolean(bool value) = 0;
    virtual void WriteByte(uint8_t value) = 0;
    virtual void WriteSByte(int8_t value) = 0;
    virtual void WriteInt16(int16_t value) = 0;
    virtual void WriteInt32(int32_t value) = 0;
    virtual void WriteInt64(int64_t value) = 0;
    virtual void WriteUInt16(uint16_t value) = 0;
    virtual void WriteUInt32(uint32_t value) = 0;
    virtual void WriteUInt64(uint64_t value) = 0;
    virtual void WriteSingle(float value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteString(const Tessil::String& value) = 0;
};

}  // namespace Varnik::Formatters
