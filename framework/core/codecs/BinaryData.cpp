#include <bit>
#include <string>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"

namespace Tessil {

BinaryDataWriter::BinaryDataWriter(int32_t initialSize) {
    if (initialSize < 1) throw ArgumentOutOfRangeException("initialSize");
    _buffer.resize(static_cast<std::size_t>(initialSize));
}

void BinaryDataWriter::Offset(int32_t offset) {
    if (offset < 0) throw ArgumentOutOfRangeException("offset");
    _offset = offset;
}

void BinaryDataWriter::Grow(int64_t length) { EnsureTotalLength(length); }

void BinaryDataWriter::EnsureTotalLength(int64_t length) {
    if (length > INT32_MAX) throw InvalidOperationException("Binary buffer would exceed 2 GiB.");
    std::size_t n = _buffer.size();
    if (static_cast<int64_t>(n) >= length) return;
    while (static_cast<int64_t>(n) < length) n *= 2;
    _buffer.resize(n);
}

std::vector<uint8_t> BinaryDataWriter::ToBytes() {
    EnsureTotalLength(_offset);
    return std::vector<uint8_t>(_buffer.begin(), _buffer.begin() + _offset);
}

void BinaryDataWriter::WriteRawBytes(std::span<const uint8_t> bytes) {
    EnsureSize(static_cast<int64_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(_buffer.data() + _offset, bytes.data(), bytes.size());
    _offset += static_cast<int32_t>(bytes.size());
}

IDataArrayWriter& BinaryDataWriter::Nodes(std::string_view, int32_t count) {
    if (count < 0 || count > 0xFFFF)
        throw InvalidOperationException("A binary list holds 0 to 65535 elements, not " + std::to_string(count) + ".");
    Put<uint16_t>(static_cast<uint16_t>(count));
    return *this;
}

void BinaryDataWriter::WriteTypeName(std::string_view typeName) {
    if (typeName.empty()) throw ArgumentNullException("typeName");
    if (typeName.size() > 255)
        throw InvalidOperationException("A binary type key holds at most 255 bytes: " + std::string(typeName.substr(0, 64)) +
                                        "...");
    EnsureSize(static_cast<int64_t>(typeName.size()) + 1);
    _buffer[static_cast<std::size_t>(_offset)] = static_cast<uint8_t>(typeName.size());
    std::memcpy(_buffer.data() + _offset + 1, typeName.data(), typeName.size());
    _offset += static_cast<int32_t>(typeName.size()) + 1;
}

void BinaryDataWriter::WriteSByte(int8_t) { throw NotImplementedException("BinaryDataWriter.WriteSByte"); }

void BinaryDataWriter::WriteString(const String& value) {
    const std::string& s = value.str();
    if (s.size() > static_cast<std::size_t>(INT32_MAX - 6)) throw InvalidOperationException("Text too long.");
    int32_t n = static_cast<int32_t>(s.size());
    int32_t header = n >= 0xFFFF ? 6 : 2;
    EnsureSize(static_cast<int64_t>(header) + n);
    uint8_t* p = _buffer.data() + _offset;
    if (header == 2) {
        uint16_t len = static_cast<uint16_t>(n);
        std::memcpy(p, &len, 2);
    } else {
        uint16_t esc = 0xFFFF;
        std::memcpy(p, &esc, 2);
        std::memcpy(p + 2, &n, 4);
    }
    if (n) std::memcpy(p + header, s.data(), static_cast<std::size_t>(n));
    _offset += header + n;
}

void BinaryDataWriter::WriteBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX - 4)) throw InvalidOperationException("Byte array too long.");
    Put<int32_t>(static_cast<int32_t>(bytes.size()));
    WriteRawBytes(bytes);
}

BinaryDataReader::BinaryDataReader(std::span<const uint8_t> data, int32_t start) : _data(data), _offset(start) {
    if (data.size() > static_cast<std::size_t>(INT32_MAX)) throw ArgumentOutOfRangeException("data");
    if (start < 0 || start > static_cast<int32_t>(data.size())) throw ArgumentOutOfRangeException("start");
}

void BinaryDataReader::Nodes(std::string_view, NodeVisitor visit) {
    ForEachNode([&] { visit(*this); });
}

String BinaryDataReader::ReadTypeName() {
    uint8_t n = Get<uint8_t>();
    Need(n);
    const std::string_view text(reinterpret_cast<const char*>(_data.data() + _offset), n);
    _offset += n;
    return String(text);
}

int8_t BinaryDataReader::ReadSByte() { throw NotImplementedException("BinaryDataReader.ReadSByte"); }

String BinaryDataReader::ReadString() { return String(ReadStringView()); }

std::string_view BinaryDataReader::ReadStringView() {
    int64_t n = Get<uint16_t>();
    if (n == 0xFFFF) {
        int32_t len = Get<int32_t>();
        if (len < 0) throw ArgumentOutOfRangeException("length", "Negative text length.");
        n = len;
    }
    Need(n);
    const std::string_view text(reinterpret_cast<const char*>(_data.data() + _offset), static_cast<std::size_t>(n));
    _offset += static_cast<int32_t>(n);
    return text;
}

DateTime BinaryDataReader::ReadDateTime() {
    uint64_t ticks = Get<uint64_t>();
    if (ticks > static_cast<uint64_t>(DateTime::MaxTicks)) throw ArgumentOutOfRangeException("ticks");
    return DateTime(static_cast<int64_t>(ticks));
}

std::vector<uint8_t> BinaryDataReader::ReadBytes() {
    int32_t n = Get<int32_t>();
    if (n < 0) throw ArgumentOutOfRangeException("length", "Negative byte array length.");
    Need(n);
    std::vector<uint8_t> b(_data.begin() + _offset, _data.begin() + _offset + n);
    _offset += n;
    return b;
}

}  // namespace Tessil
