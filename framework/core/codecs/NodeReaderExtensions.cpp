/*
 * Walks a node reader to replay its content into a node writer, and turns node values into typed
 * values with a fallback. The copy recurses through the callbacks that the writer runs for each
 * new element. The typed getters share one template and differ only in the ValueText parser they
 * pass to it.
 */
#include "framework/core/codecs/NodeReaderExtensions.h"

#include "framework/core/codecs/ValueText.h"

namespace Tessil::NodeQuery {

namespace {

// T is deduced from both the default and the parser, so the two must agree exactly. The parser
// writes to a local, and a failed parse returns the caller's default.
template <class T>
T GetValue(const INodeReader& reader, T defaultValue, bool (*parse)(std::string_view, T&) noexcept) {
    String value = reader.NodeValue();
    if (value.IsNull()) return defaultValue;
    T result{};
    return parse(value.view(), result) ? result : defaultValue;
}

}  // namespace

void NodeReaderExtensions::WriteTo(const INodeReader& reader, INodeWriter& writer, int32_t maxDepth) {
    if (maxDepth == 0) return;
    // A negative depth is passed on unchanged and so never reaches 0. With maxDepth 2 the node and
    // its children are filled, while grandchildren arrive with 0 and stay empty elements.
    const int32_t childDepth = maxDepth > 0 ? maxDepth - 1 : maxDepth;
    writer.SetValue(reader.NodeValue());
    for (const auto& [name, value] : reader.Attributes()) writer.SetAttribute(name.view(), value);
    for (const auto& child : reader.Children()) {
        const INodeReader& c = *child;
        // The lambda refers to the child held by this loop's vector, so the writer has to run it
        // before AddElement returns.
        writer.AddElement(c.NodeName().view(), [&c, childDepth](INodeWriter& w) { WriteTo(c, w, childDepth); });
    }
}

bool NodeReaderExtensions::GetBooleanValue(const INodeReader& r, bool d) {
    return GetValue(r, d, &ValueText::TryParseBoolean);
}
// Out-of-range text counts as unparsable: "256" gives the default, not a wrapped 0.
uint8_t NodeReaderExtensions::GetByteValue(const INodeReader& r, uint8_t d) {
    return GetValue(r, d, &ValueText::TryParseByte);
}
int8_t NodeReaderExtensions::GetSByteValue(const INodeReader& r, int8_t d) {
    return GetValue(r, d, &ValueText::TryParseSByte);
}
int16_t NodeReaderExtensions::GetInt16Value(const INodeReader& r, int16_t d) {
    return GetValue(r, d, &ValueText::TryParseInt16);
}
int32_t NodeReaderExtensions::GetInt32Value(const INodeReader& r, int32_t d) {
    return GetValue(r, d, &ValueText::TryParseInt32);
}
int64_t NodeReaderExtensions::GetInt64Value(const INodeReader& r, int64_t d) {
    return GetValue(r, d, &ValueText::TryParseInt64);
}
uint16_t NodeReaderExtensions::GetUInt16Value(const INodeReader& r, uint16_t d) {
    return GetValue(r, d, &ValueText::TryParseUInt16);
}
uint32_t NodeReaderExtensions::GetUInt32Value(const INodeReader& r, uint32_t d) {
    return GetValue(r, d, &ValueText::TryParseUInt32);
}
uint64_t NodeReaderExtensions::GetUInt64Value(const INodeReader& r, uint64_t d) {
    return GetValue(r, d, &ValueText::TryParseUInt64);
}
float NodeReaderExtensions::GetSingleValue(const INodeReader& r, float d) {
    return GetValue(r, d, &ValueText::TryParseSingle);
}
double NodeReaderExtensions::GetDoubleValue(const INodeReader& r, double d) {
    return GetValue(r, d, &ValueText::TryParseDouble);
}
// Unlike GetDoubleValue this accepts a trailing sign, "12.5-" being -12.5, and falls back to the
// default for "1e3" or "NaN".
double NodeReaderExtensions::GetDecimalValue(const INodeReader& r, double d) {
    return GetValue(r, d, &ValueText::TryParseDecimal);
}

}  // namespace Tessil::NodeQuery
