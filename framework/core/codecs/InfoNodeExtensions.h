#pragma once
// Writes info nodes (a display tree for inspection) through any node writer,
// and renders values as info nodes: plain values by their text, registered
// records by way of their JSON form, JSON trees member by member.
//
// An info node is one element named by the node's name with the attributes
// "text", "preview", "info", "status" and "icon", each only when it has a value.
#include <optional>

#include "framework/core/base/String.h"
#include "framework/core/codecs/INodeWriter.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/codecs/TextStatus.h"
#include "framework/core/types/Value.h"

namespace Tessil::NodeQuery {

class InfoNodeExtensions {
public:
    InfoNodeExtensions() = delete;

    static constexpr const char* ValueIcon = "*CoreIcon|Value";
    static constexpr const char* StructureIcon = "*CoreIcon|Structure";
    static constexpr const char* ArrayIcon = "*CoreIcon|Array";
    // JSON nesting rendered before a deeper value shows as an error node.
    static constexpr int MaxDepth = 128;

    // Runs inside the new node, for its children.
    using InfoAction = std::optional<NodeWriteAction>;

    // ArgumentNullException naming "writer" or "name" when either is absent.
    static void WriteInfo(INodeWriter* writer, const String& name, const String& text,
                          InfoAction action = std::nullopt);
    static void WriteInfo(INodeWriter* writer, const String& name, const String& text, const String& preview,
                          const String& info, TextStatus status, const String& icon,
                          InfoAction action = std::nullopt);

    // Null as preview "null", a text as its quoted preview, a registered record
    // through its JSON form, anything else by its text form.
    static void WriteObjectInfo(INodeWriter* writer, const Value& obj, const String& name);
    // An absent or empty name becomes "node".
    static void WriteJsonInfo(INodeWriter* writer, const JsonValue& obj, const String& name);
    static void WriteJsonObject(INodeWriter* writer, const JsonValue& obj, const String& name);
    static void WriteJsonArray(INodeWriter* writer, const JsonValue& array, const String& name);

private:
    static void WriteJsonInfo(INodeWriter* writer, const JsonValue& obj, const String& name, int depth);
    static void WriteJsonObject(INodeWriter* writer, const JsonValue& obj, const String& name, int depth);
    static void WriteJsonArray(INodeWriter* writer, const JsonValue& array, const String& name, int depth);
};

}  // namespace Tessil::NodeQuery
