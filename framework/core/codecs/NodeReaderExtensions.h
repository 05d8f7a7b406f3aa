#pragma once
// Copies a node tree into a node writer, and reads node values as numbers.
#include <cstdint>

#include "framework/core/codecs/INodeReader.h"
#include "framework/core/codecs/INodeWriter.h"

namespace Tessil::NodeQuery {

class NodeReaderExtensions {
public:
    NodeReaderExtensions() = delete;

    // Value, attributes and children of `reader`, `maxDepth` levels deep (the
    // node itself is one level; a negative depth has no limit). Children below
    // the limit are written as empty elements.
    static void WriteTo(const INodeReader& reader, INodeWriter& writer, int32_t maxDepth);

    // The node's value parsed as that kind, or `defaultValue` when it has none
    // or it does not parse. Number symbols are the invariant ones on every
    // machine (a locale that writes "0,5" must not change what "0.5" means).
    static bool GetBooleanValue(const INodeReader& reader, bool defaultValue);
    static uint8_t GetByteValue(const INodeReader& reader, uint8_t defaultValue);
    static int8_t GetSByteValue(const INodeReader& reader, int8_t defaultValue);
    static int16_t GetInt16Value(const INodeReader& reader, int16_t defaultValue);
    static int32_t GetInt32Value(const INodeReader& reader, int32_t defaultValue);
    static int64_t GetInt64Value(const INodeReader& reader, int64_t defaultValue);
    static uint16_t GetUInt16Value(const INodeReader& reader, uint16_t defaultValue);
    static uint32_t GetUInt32Value(const INodeReader& reader, uint32_t defaultValue);
    static uint64_t GetUInt64Value(const INodeReader& reader, uint64_t defaultValue);
    static float GetSingleValue(const INodeReader& reader, float defaultValue);
    static double GetDoubleValue(const INodeReader& reader, double defaultValue);
    // The decimal kind's grammar (no exponent); there is no decimal type in the
    // framework, so the value is a double.
    static double GetDecimalValue(const INodeReader& reader, double defaultValue);
};

}  // namespace Tessil::NodeQuery
