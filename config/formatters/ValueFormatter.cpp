#include "config/formatters/ValueFormatter.h"

#include <string>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/ValueText.h"
#include "framework/core/codecs/XmlNodeReader.h"

namespace Varnik::Formatters {

namespace {

using Tessil::String;
namespace VT = Tessil::ValueText;
using Tessil::NodeQuery::XmlInnerText;
using Tessil::NodeQuery::XmlSetInnerText;

// The parse is the invariant one, built on std::from_chars. A culture-aware
// parse would read "0.5" as five (or fail) on a machine whose locale writes
// decimal commas, and the configuration tables are the same files everywhere.
template <class T>
using Parser = bool (*)(std::string_view, T&) noexcept;

template <class T>
T ReadScalar(pugi::xml_node element, T dftValue, Parser<T> parse) {
    if (!element) return dftValue;
    const std::string text = XmlInnerText(element);
    T result{};
    return parse(text, result) ? result : dftValue;
}

String ReadText(pugi::xml_node element, const String& dftValue) {
    if (!element) return dftValue;
    std::string text = XmlInnerText(element);
    if (text.empty()) return dftValue;
    return String(std::move(text));
}

// One entry per child node; the read gets the child when it is an element and
// an absent element otherwise.
template <class T, class Read>
std::vector<T> ReadArray(pugi::xml_node element, Read read) {
    std::vector<T> result;
    if (!element) return result;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        result.push_back(read(c.type() == pugi::node_element ? c : pugi::xml_node()));
    return result;
}

pugi::xml_node RequireElement(pugi::xml_node element) {
    if (!element) throw Tessil::ArgumentNullException("element");
    if (element.type() != pugi::node_element) throw Tessil::ArgumentException("The node is not an element.", "element");
    return element;
}

void WriteText(pugi::xml_node element, std::string_view text) { XmlSetInnerText(RequireElement(element), text); }

template <class T, class Write>
void WriteArray(pugi::xml_node element, const std::vector<T>& objs, const char* elementName, Write write) {
    if (objs.empty()) return;
    RequireElement(element);
    for (const auto& v : objs) write(element.append_child(elementName), v);
}

void CheckPacketLength(std::size_t size) {
    if (size > ValueFormatter::MaxPacketArrayLength) throw Tessil::ArgumentOutOfRangeException("value");
}

template <class T, class Read>
std::vector<T> ReadPacketArray(IPacketReader& reader, Read read) {
    const uint16_t count = reader.ReadUInt16();
    std::vector<T> result;
    result.reserve(count);
    for (uint16_t i = 0; i < count; ++i) result.push_back(read());
    return result;
}

template <class T, class Write>
void WritePacketArray(IPacketWriter& writer, const std::vector<T>& value, Write write) {
    CheckPacketLength(value.size());
    writer.WriteUInt16(static_cast<uint16_t>(value.size()));
    for (const auto& v : value) write(v);
}

}  // namespace

// ---- XML read, scalar

bool ValueFormatter::XmlReadBoolean(pugi::xml_node e, bool d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseBoolean);
}
uint8_t ValueFormatter::XmlReadByte(pugi::xml_node e, uint8_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseByte);
}
int8_t ValueFormatter::XmlReadSByte(pugi::xml_node e, int8_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseSByte);
}
int16_t ValueFormatter::XmlReadInt16(pugi::xml_node e, int16_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseInt16);
}
int32_t ValueFormatter::XmlReadInt32(pugi::xml_node e, int32_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseInt32);
}
int64_t ValueFormatter::XmlReadInt64(pugi::xml_node e, int64_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseInt64);
}
uint16_t ValueFormatter::XmlReadUInt16(pugi::xml_node e, uint16_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseUInt16);
}
uint32_t ValueFormatter::XmlReadUInt32(pugi::xml_node e, uint32_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseUInt32);
}
uint64_t ValueFormatter::XmlReadUInt64(pugi::xml_node e, uint64_t d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseUInt64);
}
float ValueFormatter::XmlReadSingle(pugi::xml_node e, float d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseSingle);
}
double ValueFormatter::XmlReadDouble(pugi::xml_node e, double d, std::string_view) {
    return ReadScalar(e, d, &VT::TryParseDouble);
}
String ValueFormatter::XmlReadString(pugi::xml_node e, const String& d, std::string_view) { return ReadText(e, d); }

// ---- XML read, array

std::vector<bool> ValueFormatter::XmlReadBooleanArray(pugi::xml_node e, const std::vector<bool>&, std::string_view) {
    return ReadArray<bool>(e, [](pugi::xml_node c) { return ReadScalar(c, false, &VT::TryParseBoolean); });
}
std::vector<double> ValueFormatter::XmlReadDoubleArray(pugi::xml_node e, const std::vector<double>&, std::string_view) {
    return ReadArray<double>(e, [](pugi::xml_node c) { return ReadScalar(c, 0.0, &VT::TryParseDouble); });
}
std::vector<String> ValueFormatter::XmlReadStringArray(pugi::xml_node e, const std::vector<String>&, std::string_view) {
    return ReadArray<String>(e, [](pugi::xml_node c) { return ReadText(c, String("")); });
}
std::vector<uint8_t> ValueFormatter::XmlReadByteArray(pugi::xml_node e, const std::vector<uint8_t>&, std::string_view) {
    return ReadArray<uint8_t>(e, [](pugi::xml_node c) { return ReadScalar<uint8_t>(c, 0, &VT::TryParseByte); });
}
std::vector<uint32_t> ValueFormatter::XmlReadUInt32Array(pugi::xml_node e, const std::vector<uint32_t>&,
                                                         std::string_view) {
    return ReadArray<uint32_t>(e, [](pugi::xml_node c) { return ReadScalar<uint32_t>(c, 0, &VT::TryParseUInt32); });
}
std::vector<int32_t> ValueFormatter::XmlReadInt32Array(pugi::xml_node e, const std::vector<int32_t>&,
                                                       std::string_view) {
    return ReadArray<int32_t>(e, [](pugi::xml_node c) { return ReadScalar<int32_t>(c, 0, &VT::TryParseInt32); });
}
std::vector<int64_t> ValueFormatter::XmlReadInt64Array(pugi::xml_node e, const std::vector<int64_t>&,
                                                       std::string_view) {
    return ReadArray<int64_t>(e, [](pugi::xml_node c) { return ReadScalar<int64_t>(c, 0, &VT::TryParseInt64); });
}
std::vector<float> ValueFormatter::XmlReadSingleArray(pugi::xml_node e, const std::vector<float>&, std::string_view) {
    return ReadArray<float>(e, [](pugi::xml_node c) { return ReadScalar(c, 0.0f, &VT::TryParseSingle); });
}

// ---- XML write, scalar

void ValueFormatter::XmlWriteBoolean(pugi::xml_node e, bool v) { WriteText(e, VT::FormatBoolean(v)); }
void ValueFormatter::XmlWriteByte(pugi::xml_node e, uint8_t v) { WriteText(e, VT::FormatUnsigned(v)); }
void ValueFormatter::XmlWriteSByte(pugi::xml_node e, int8_t v) { WriteText(e, VT::FormatInteger(v)); }
void ValueFormatter::XmlWriteInt16(pugi::xml_node e, int16_t v) { WriteText(e, VT::FormatInteger(v)); }
void ValueFormatter::XmlWriteInt32(pugi::xml_node e, int32_t v) { WriteText(e, VT::FormatInteger(v)); }
void ValueFormatter::XmlWriteInt64(pugi::xml_node e, int64_t v) { WriteText(e, VT::FormatInteger(v)); }
void ValueFormatter::XmlWriteUInt16(pugi::xml_node e, uint16_t v) { WriteText(e, VT::FormatUnsigned(v)); }
void ValueFormatter::XmlWriteUInt32(pugi::xml_node e, uint32_t v) { WriteText(e, VT::FormatUnsigned(v)); }
void ValueFormatter::XmlWriteUInt64(pugi::xml_node e, uint64_t v) { WriteText(e, VT::FormatUnsigned(v)); }
void ValueFormatter::XmlWriteSingle(pugi::xml_node e, float v) { WriteText(e, VT::FormatSingle(v)); }
void ValueFormatter::XmlWriteDouble(pugi::xml_node e, double v) { WriteText(e, VT::FormatDouble(v)); }
void ValueFormatter::XmlWriteString(pugi::xml_node e, const String& v) { WriteText(e, v.view()); }

// ---- XML write, array

void ValueFormatter::XmlWriteBooleanArray(pugi::xml_node e, const std::vector<bool>& objs) {
    WriteArray(e, objs, "Boolean", [](pugi::xml_node c, bool v) { XmlWriteBoolean(c, v); });
}
void ValueFormatter::XmlWriteDoubleArray(pugi::xml_node e, const std::vector<double>& objs) {
    WriteArray(e, objs, "Double", [](pugi::xml_node c, double v) { XmlWriteDouble(c, v); });
}
void ValueFormatter::XmlWriteStringArray(pugi::xml_node e, const std::vector<String>& objs) {
    WriteArray(e, objs, "String", [](pugi::xml_node c, const String& v) { XmlWriteString(c, v); });
}
void ValueFormatter::XmlWriteByteArray(pugi::xml_node e, const std::vector<uint8_t>& objs) {
    WriteArray(e, objs, "Byte", [](pugi::xml_node c, uint8_t v) { XmlWriteByte(c, v); });
}
void ValueFormatter::XmlWriteUInt32Array(pugi::xml_node e, const std::vector<uint32_t>& objs) {
    WriteArray(e, objs, "UInt32", [](pugi::xml_node c, uint32_t v) { XmlWriteUInt32(c, v); });
}
void ValueFormatter::XmlWriteInt32Array(pugi::xml_node e, const std::vector<int32_t>& objs) {
    WriteArray(e, objs, "Int32", [](pugi::xml_node c, int32_t v) { XmlWriteInt32(c, v); });
}
void ValueFormatter::XmlWriteInt64Array(pugi::xml_node e, const std::vector<int64_t>& objs) {
    WriteArray(e, objs, "Int64", [](pugi::xml_node c, int64_t v) { XmlWriteInt64(c, v); });
}
void ValueFormatter::XmlWriteSingleArray(pugi::xml_node e, const std::vector<float>& objs) {
    WriteArray(e, objs, "Single", [](pugi::xml_node c, float v) { XmlWriteSingle(c, v); });
}

// ---- Packet, array

std::vector<bool> ValueFormatter::ReadBooleanArray(IPacketReader& r) {
    return ReadPacketArray<bool>(r, [&r] { return r.ReadBoolean(); });
}
std::vector<uint8_t> ValueFormatter::ReadUInt8Array(IPacketReader& r) {
    return ReadPacketArray<uint8_t>(r, [&r] { return r.ReadByte(); });
}
std::vector<uint8_t> ValueFormatter::ReadByteArray(IPacketReader& r) { return ReadUInt8Array(r); }
std::vector<int16_t> ValueFormatter::ReadInt16Array(IPacketReader& r) {
    return ReadPacketArray<int16_t>(r, [&r] { return r.ReadInt16(); });
}
std::vector<int32_t> ValueFormatter::ReadInt32Array(IPacketReader& r) {
    return ReadPacketArray<int32_t>(r, [&r] { return r.ReadInt32(); });
}
std::vector<int64_t> ValueFormatter::ReadInt64Array(IPacketReader& r) {
    return ReadPacketArray<int64_t>(r, [&r] { return r.ReadInt64(); });
}
std::vector<uint16_t> ValueFormatter::ReadUInt16Array(IPacketReader& r) {
    return ReadPacketArray<uint16_t>(r, [&r] { return r.ReadUInt16(); });
}
std::vector<uint32_t> ValueFormatter::ReadUInt32Array(IPacketReader& r) {
    return ReadPacketArray<uint32_t>(r, [&r] { return r.ReadUInt32(); });
}
std::vector<uint64_t> ValueFormatter::ReadUInt64Array(IPacketReader& r) {
    return ReadPacketArray<uint64_t>(r, [&r] { return r.ReadUInt64(); });
}
std::vector<float> ValueFormatter::ReadSingleArray(IPacketReader& r) {
    return ReadPacketArray<float>(r, [&r] { return r.ReadSingle(); });
}
std::vector<double> ValueFormatter::ReadDoubleArray(IPacketReader& r) {
    return ReadPacketArray<double>(r, [&r] { return r.ReadDouble(); });
}
std::vector<String> ValueFormatter::ReadStringArray(IPacketReader& r) {
    return ReadPacketArray<String>(r, [&r] { return r.ReadString(); });
}

void ValueFormatter::WriteBooleanArray(IPacketWriter& w, const std::vector<bool>& v) {
    WritePacketArray(w, v, [&w](bool x) { w.WriteBoolean(x); });
}
void ValueFormatter::WriteUInt8Array(IPacketWriter& w, const std::vector<uint8_t>& v) {
    WritePacketArray(w, v, [&w](uint8_t x) { w.WriteByte(x); });
}
void ValueFormatter::WriteByteArray(IPacketWriter& w, const std::vector<uint8_t>& v) { WriteUInt8Array(w, v); }
void ValueFormatter::WriteInt16Array(IPacketWriter& w, const std::vector<int16_t>& v) {
    WritePacketArray(w, v, [&w](int16_t x) { w.WriteInt16(x); });
}
void ValueFormatter::WriteInt32Array(IPacketWriter& w, const std::vector<int32_t>& v) {
    WritePacketArray(w, v, [&w](int32_t x) { w.WriteInt32(x); });
}
void ValueFormatter::WriteInt64Array(IPacketWriter& w, const std::vector<int64_t>& v) {
    WritePacketArray(w, v, [&w](int64_t x) { w.WriteInt64(x); });
}
void ValueFormatter::WriteUInt16Array(IPacketWriter& w, const std::vector<uint16_t>& v) {
    WritePacketArray(w, v, [&w](uint16_t x) { w.WriteUInt16(x); });
}
void ValueFormatter::WriteUInt32Array(IPacketWriter& w, const std::vector<uint32_t>& v) {
    WritePacketArray(w, v, [&w](uint32_t x) { w.WriteUInt32(x); });
}
void ValueFormatter::WriteUInt64Array(IPacketWriter& w, const std::vector<uint64_t>& v) {
    WritePacketArray(w, v, [&w](uint64_t x) { w.WriteUInt64(x); });
}
void ValueFormatter::WriteSingleArray(IPacketWriter& w, const std::vector<float>& v) {
    WritePacketArray(w, v, [&w](float x) { w.WriteSingle(x); });
}
void ValueFormatter::WriteDoubleArray(IPacketWriter& w, const std::vector<double>& v) {
    WritePacketArray(w, v, [&w](double x) { w.WriteDouble(x); });
}
void ValueFormatter::WriteStringArray(IPacketWriter& w, const std::vector<String>& v) {
    WritePacketArray(w, v, [&w](const String& x) { w.WriteString(x); });
}

}  // namespace Varnik::Formatters
