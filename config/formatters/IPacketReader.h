#pragma once
// A source of primitive packet values. The byte layout of each value belongs
// to the implementation.
#include <cstdint>
#include <vector>

#include "framework/core/base/String.h"

namespace Varnik::Formatters {

class IPacketReader {
public:
    virtual ~IPacketReader() = default;

    virtual bool ReadBoolean() = 0;
    virtual uint8_t ReadByte() = 0;
    virtual int8_t ReadSByte() = 0;
    virtual int16_t ReadInt16() = 0;
    virtual int32_t ReadInt32() = 0;
    virtual int64_t ReadInt64() = 0;
    virtual uint16_t ReadUInt16() = 0;
    virtual uint32_t ReadUInt32() = 0;
    virtual uint64_t ReadUInt64() = 0;
    virtual float ReadSingle() = 0;
    virtual double ReadDouble() = 0;
    virtual Tessil::String ReadString() = 0;

    virtual std::vector<bool> ReadBooleanArray() = 0;
    virtual std::vector<uint8_t> ReadByteArray() = 0;
    virtual std::vector<int8_t> ReadSByteArray() = 0;
    virtual std::vector<int16_t> ReadInt16Array() = 0;
    virtual std::vector<int32_t> ReadInt32Array() = 0;
    virtual std::vector<int64_t> ReadInt64Array() = 0;
    virtual std::vector<uint16_t> ReadUInt16Array() = 0;
    virtual std::vector<uint32_t> ReadUInt32Array() = 0;
    virtual std::vector<uint64_t> ReadUInt64Array() = 0;
    virtual std::vector<float> ReadSingleArray() = 0;
    virtual std::vector<double> ReadDoubleArray() = 0;
    virtual std::vector<Tessil::String> ReadStringArray() = 0;
};

}  // namespace Varnik::Formatters
