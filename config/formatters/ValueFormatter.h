#pragma once
// Primitive members under the generated formatters of the configuration
// tables: reading from and writing to an XML element, cloning, and reading from
// and writing to a packet stream, for every primitive kind and for arrays.
//
// XML reads never fail on bad text: a scalar falls back to its default, an
// array entry to the per-entry default (false, 0, empty text). Numbers and
// booleans are read and written in the invariant form on every machine.
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "config/formatters/IPacketReader.h"
#include "config/formatters/IPacketWriter.h"
#include "framework/core/base/String.h"

namespace Varnik::Formatters {

class ValueFormatter {
public:
    using String = Tessil::String;
    ValueFormatter() = delete;

    // Largest packet array: its count is written as 16 bits.
    static constexpr std::size_t MaxPacketArrayLength = 65535;

    // ---- XML read, scalar: `dftValue` when the element is absent or its inner
    // text does not parse as the kind. `pathName` names the field for the
    // record readers and is not used here.
    static bool XmlReadBoolean(pugi::xml_node element, bool dftValue, std::string_view pathName);
    static uint8_t XmlReadByte(pugi::xml_node element, uint8_t dftValue, std::string_view pathName);
    static int8_t XmlReadSByte(pugi::xml_node element, int8_t dftValue, std::string_view pathName);
    static int16_t XmlReadInt16(pugi::xml_node element, int16_t dftValue, std::string_view pathName);
    static int32_t XmlReadInt32(pugi::xml_node element, int32_t dftValue, std::string_view pathName);
    static int64_t XmlReadInt64(pugi::xml_node element, int64_t dftValue, std::string_view pathName);
    static uint16_t XmlReadUInt16(pugi::xml_node element, uint16_t dftValue, std::string_view pathName);
    static uint32_t XmlReadUInt32(pugi::xml_node element, uint32_t dftValue, std::string_view pathName);
    static uint64_t XmlReadUInt64(pugi::xml_node element, uint64_t dftValue, std::string_view pathName);
    static float XmlReadSingle(pugi::xml_node element, float dftValue, std::string_view pathName);
    static double XmlReadDouble(pugi::xml_node element, double dftValue, std::string_view pathName);
    // The inner text unchanged (not trimmed); `dftValue` when absent or empty.
    static String XmlReadString(pugi::xml_node element, const String& dftValue, std::string_view pathName);

    // ---- XML read, array: one entry per child node of the element, in order;
    // a child that is not an element (a comment) reads as the per-entry
    // default. An absent element gives an empty array; `dftValue` is not used.
    static std::vector<bool> XmlReadBooleanArray(pugi::xml_node element, const std::vector<bool>& dftValue,
                                                 std::string_view pathName);
    static std::vector<double> XmlReadDoubleArray(pugi::xml_node element, const std::vector<double>& dftValue,
                                                  std::string_view pathName);
    static std::vector<String> XmlReadStringArray(pugi::xml_node element, const std::vector<String>& dftValue,
                                                  std::string_view pathName);
    static std::vector<uint8_t> XmlReadByteArray(pugi::xml_node element, const std::vector<uint8_t>& dftValue,
                                                 std::string_view pathName);
    static std::vector<uint32_t> XmlReadUInt32Array(pugi::xml_node element, const std::vector<uint32_t>& dftValue,
                                                    std::string_view pathName);
    static std::vector<int32_t> XmlReadInt32Array(pugi::xml_node element, const std::vector<int32_t>& dftValue,
                                                  std::string_view pathName);
    static std::vector<int64_t> XmlReadInt64Array(pugi::xml_node element, const std::vector<int64_t>& dftValue,
                                                  std::string_view pathName);
    static std::vector<float> XmlReadSingleArray(pugi::xml_node element, const std::vector<float>& dftValue,
                                                 std::string_view pathName);

    // ---- XML write, scalar: the element's inner text becomes the value's
    // invariant text ("True"/"False", plain decimal, 7 or 15 significant
    // digits). The element must be present.
    static void XmlWriteBoolean(pugi::xml_node element, bool value);
    static void XmlWriteByte(pugi::xml_node element, uint8_t value);
    static void XmlWriteSByte(pugi::xml_node element, int8_t value);
    static void XmlWriteInt16(pugi::xml_node element, int16_t value);
    static void XmlWriteInt32(pugi::xml_node element, int32_t value);
    static void XmlWriteInt64(pugi::xml_node element, int64_t value);
    static void XmlWriteUInt16(pugi::xml_node element, uint16_t value);
    static void XmlWriteUInt32(pugi::xml_node element, uint32_t value);
    static void XmlWriteUInt64(pugi::xml_node element, uint64_t value);
    static void XmlWriteSingle(pugi::xml_node element, float value);
    static void XmlWriteDouble(pugi::xml_node element, double value);
    // An absent value leaves the element empty.
    static void XmlWriteString(pugi::xml_node element, const String& value);

    // ---- XML write, array: one child element per value, named after the
    // kind ("Int32", ...); nothing for an empty array.
    static void XmlWriteBooleanArray(pugi::xml_node element, const std::vector<bool>& objs);
    static void XmlWriteDoubleArray(pugi::xml_node element, const std::vector<double>& objs);
    static void XmlWriteStringArray(pugi::xml_node element, const std::vector<String>& objs);
    static void XmlWriteByteArray(pugi::xml_node element, const std::vector<uint8_t>& objs);
    static void XmlWriteUInt32Array(pugi::xml_node element, const std::vector<uint32_t>& objs);
    static void XmlWriteInt32Array(pugi::xml_node element, const std::vector<int32_t>& objs);
    static void XmlWriteInt64Array(pugi::xml_node element, const std::vector<int64_t>& objs);
    static void XmlWriteSingleArray(pugi::xml_node element, const std::vector<float>& objs);

    // ---- Clone: values are copied as they are.
    static bool CloneBoolean(bool value) { return value; }
    static uint8_t CloneByte(uint8_t value) { return value; }
    static int8_t CloneSByte(int8_t value) { return value; }
    static int16_t CloneInt16(int16_t value) { return value; }
    static int32_t CloneInt32(int32_t value) { return value; }
    static int64_t CloneInt64(int64_t value) { return value; }
    static uint16_t CloneUInt16(uint16_t value) { return value; }
    static uint32_t CloneUInt32(uint32_t value) { return value; }
    static uint64_t CloneUInt64(uint64_t value) { return value; }
    static float CloneSingle(float value) { return value; }
    static double CloneDouble(double value) { return value; }
    static String CloneString(const String& value) { return value; }

    static std::vector<bool> CloneBooleanArray(const std::vector<bool>& value) { return value; }
    static std::vector<double> CloneDoubleArray(const std::vector<double>& value) { return value; }
    static std::vector<String> CloneStringArray(const std::vector<String>& value) { return value; }
    static std::vector<uint8_t> CloneByteArray(const std::vector<uint8_t>& value) { return value; }
    static std::vector<uint32_t> CloneUInt32Array(const std::vector<uint32_t>& value) { return value; }
    static std::vector<int32_t> CloneInt32Array(const std::vector<int32_t>& value) { return value; }
    static std::vector<int64_t> CloneInt64Array(const std::vector<int64_t>& value) { return value; }
    static std::vector<float> CloneSingleArray(const std::vector<float>& value) { return value; }

    // ---- Packet, scalar: one call of the stream's operation of that kind.
    static bool ReadBoolean(IPacketReader& reader) { return reader.ReadBoolean(); }
    static uint8_t ReadByte(IPacketReader& reader) { return reader.ReadByte(); }
    static int16_t ReadInt16(IPacketReader& reader) { return reader.ReadInt16(); }
    static int32_t ReadInt32(IPacketReader& reader) { return reader.ReadInt32(); }
    static int64_t ReadInt64(IPacketReader& reader) { return reader.ReadInt64(); }
    static uint16_t ReadUInt16(IPacketReader& reader) { return reader.ReadUInt16(); }
    static uint32_t ReadUInt32(IPacketReader& reader) { return reader.ReadUInt32(); }
    static uint64_t ReadUInt64(IPacketReader& reader) { return reader.ReadUInt64(); }
    static float ReadSingle(IPacketReader& reader) { return reader.ReadSingle(); }
    static double ReadDouble(IPacketReader& reader) { return reader.ReadDouble(); }
    static String ReadString(IPacketReader& reader) { return reader.ReadString(); }

    static void WriteBoolean(IPacketWriter& writer, bool value) { writer.WriteBoolean(value); }
    static void WriteByte(IPacketWriter& writer, uint8_t value) { writer.WriteByte(value); }
    static void WriteInt16(IPacketWriter& writer, int16_t value) { writer.WriteInt16(value); }
    static void WriteInt32(IPacketWriter& writer, int32_t value) { writer.WriteInt32(value); }
    static void WriteInt64(IPacketWriter& writer, int64_t value) { writer.WriteInt64(value); }
    static void WriteUInt16(IPacketWriter& writer, uint16_t value) { writer.WriteUInt16(value); }
    static void WriteUInt32(IPacketWriter& writer, uint32_t value) { writer.WriteUInt32(value); }
    static void WriteUInt64(IPacketWriter& writer, uint64_t value) { writer.WriteUInt64(value); }
    static void WriteSingle(IPacketWriter& writer, float value) { writer.WriteSingle(value); }
    static void WriteDouble(IPacketWriter& writer, double value) { writer.WriteDouble(value); }
    static void WriteString(IPacketWriter& writer, const String& value) { writer.WriteString(value); }

    // ---- Packet, array: the count through ReadUInt16/WriteUInt16, then each
    // element through the scalar operation of its kind (UInt8 and Byte arrays
    // are the same). Writing more than 65,535 elements is refused with
    // ArgumentOutOfRangeException("value"): a cut count would corrupt the stream.
    static std::vector<bool> ReadBooleanArray(IPacketReader& reader);
    static std::vector<uint8_t> ReadUInt8Array(IPacketReader& reader);
    static std::vector<uint8_t> ReadByteArray(IPacketReader& reader);
    static std::vector<int16_t> ReadInt16Array(IPacketReader& reader);
    static std::vector<int32_t> ReadInt32Array(IPacketReader& reader);
    static std::vector<int64_t> ReadInt64Array(IPacketReader& reader);
    static std::vector<uint16_t> ReadUInt16Array(IPacketReader& reader);
    static std::vector<uint32_t> ReadUInt32Array(IPacketReader& reader);
    static std::vector<uint64_t> ReadUInt64Array(IPacketReader& reader);
    static std::vector<float> ReadSingleArray(IPacketReader& reader);
    static std::vector<double> ReadDoubleArray(IPacketReader& reader);
    static std::vector<String> ReadStringArray(IPacketReader& reader);

    static void WriteBooleanArray(IPacketWriter& writer, const std::vector<bool>& value);
    static void WriteUInt8Array(IPacketWriter& writer, const std::vector<uint8_t>& value);
    static void WriteByteArray(IPacketWriter& writer, const std::vector<uint8_t>& value);
    static void WriteInt16Array(IPacketWriter& writer, const std::vector<int16_t>& value);
    static void WriteInt32Array(IPacketWriter& writer, const std::vector<int32_t>& value);
    static void WriteInt64Array(IPacketWriter& writer, const std::vector<int64_t>& value);
    static void WriteUInt16Array(IPacketWriter& writer, const std::vector<uint16_t>& value);
    static void WriteUInt32Array(IPacketWriter& writer, const std::vector<uint32_t>& value);
    static void WriteUInt64Array(IPacketWriter& writer, const std::vector<uint64_t>& value);
    static void WriteSingleArray(IPacketWriter& writer, const std::vector<float>& value);
    static void WriteDoubleArray(IPacketWriter& writer, const std::vector<double>& value);
    static void WriteStringArray(IPacketWriter& writer, const std::vector<String>& value);
};

}  // namespace Varnik::Formatters
