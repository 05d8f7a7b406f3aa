#include "framework/core/codecs/InfoNodeExtensions.h"

#include <string>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Format.h"
#include "framework/core/codecs/ValueText.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil::NodeQuery {

namespace {

String NodeName(const String& name) { return name.IsNullOrEmpty() ? String("node") : name; }

// The plain text of a JSON value: texts unquoted, booleans as "True"/"False".
std::string JsonText(const JsonValue& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_boolean()) return ValueText::FormatBoolean(value.get<bool>());
    if (value.is_number_float()) return ValueText::FormatDouble(value.get<double>());
    return value.dump();
}

// A member or element whose rendering failed still shows, as an error.
void WriteErrorInfo(INodeWriter* writer, const String& name) {
    InfoNodeExtensions::WriteInfo(writer, name, name, String("Error"), String(), TextStatus::Error,
                                  String(InfoNodeExtensions::ValueIcon));
}

}  // namespace

void InfoNodeExtensions::WriteInfo(INodeWriter* writer, const String& name, const String& text, InfoAction action) {
    if (!writer) throw ArgumentNullException("writer");
    if (name.IsNull()) throw ArgumentNullException("name");
    writer->AddElement(name.view(), [&](INodeWriter& w) {
        if (!text.IsNullOrEmpty()) w.SetAttribute("text", text);
        if (action) (*action)(w);
    });
}

void InfoNodeExtensions::WriteInfo(INodeWriter* writer, const String& name, const String& text, const String& preview,
                                   const String& info, TextStatus status, const String& icon, InfoAction action) {
    if (!writer) throw ArgumentNullException("writer");
    if (name.IsNull()) throw ArgumentNullException("name");
    writer->AddElement(name.view(), [&](INodeWriter& w) {
        if (!text.IsNullOrEmpty()) w.SetAttribute("text", text);
        if (!preview.IsNullOrEmpty()) w.SetAttribute("preview", preview);
        if (!info.IsNullOrEmpty()) w.SetAttribute("info", info);
        if (status != TextStatus::Normal)
            w.SetAttribute("status", ClassOf<TextStatus>().EnumNameText(static_cast<int64_t>(status)));
        if (!icon.IsNullOrEmpty()) w.SetAttribute("icon", icon);
        if (action) (*action)(w);
    });
}

void InfoNodeExtensions::WriteObjectInfo(INodeWriter* writer, const Value& obj, const String& name) {
    if (obj.IsNone()) {
        WriteInfo(writer, name, name, String("null"), String(), TextStatus::Normal, String());
        return;
    }
    if (obj.Is<std::string>()) {
        WriteInfo(writer, name, name, String("\"" + obj.As<std::string>() + "\""), String(), TextStatus::Normal,
                  String());
        return;
    }
    if (obj.Is<std::shared_ptr<Object>>() && ObjectType::GetClassTypeInfo(obj.GetClass())) {
        JsonDataWriter json;
        ObjectType::WriteObject(json, obj);
        WriteJsonInfo(writer, json.Value(), name);
        return;
    }
    WriteInfo(writer, name, name, String(obj.ToString()), String(), TextStatus::Normal, String());
}

void InfoNodeExtensions::WriteJsonInfo(INodeWriter* writer, const JsonValue& obj, const String& name) {
    WriteJsonInfo(writer, obj, name, 0);
}

void InfoNodeExtensions::WriteJsonObject(INodeWriter* writer, const JsonValue& obj, const String& name) {
    WriteJsonObject(writer, obj, name, 0);
}

void InfoNodeExtensions::WriteJsonArray(INodeWriter* writer, const JsonValue& array, const String& name) {
    WriteJsonArray(writer, array, name, 0);
}

void InfoNodeExtensions::WriteJsonInfo(INodeWriter* writer, const JsonValue& obj, const String& name, int depth) {
    const String nodeName = NodeName(name);
    if (obj.is_object()) {
        WriteJsonObject(writer, obj, nodeName, depth);
        return;
    }
    if (obj.is_array()) {
        WriteJsonArray(writer, obj, nodeName, depth);
        return;
    }
    String preview;
    if (obj.is_null())
        preview = String("null");
    else if (obj.is_string())
        preview = String("\"" + obj.get_ref<const std::string&>() + "\"");
    else
        preview = String(JsonText(obj));
    WriteInfo(writer, nodeName, nodeName, preview, String(), TextStatus::Normal, String(ValueIcon));
}

void InfoNodeExtensions::WriteJsonObject(INodeWriter* writer, const JsonValue& obj, const String& name, int depth) {
    if (depth >= MaxDepth) throw InvalidOperationException("JSON nesting is too deep to render.");
    const String nodeName = NodeName(name);
    String preview;
    if (obj.is_object()) {
        auto text = obj.find("@text");
        if (text != obj.end()) {
            preview = String(JsonText(*text));
        } else {
            auto type = obj.find("@type");
            if (type != obj.end()) preview = String(JsonText(*type));
        }
    }
    WriteInfo(writer, nodeName, nodeName, preview, String(), TextStatus::Normal, String(StructureIcon),
              [&](INodeWriter& w) {
                  if (!obj.is_object()) return;
                  for (auto it = obj.begin(); it != obj.end(); ++it) {
                      if (it.key() == "@type" || it.key() == "@text") continue;
                      const String memberName = NodeName(String(it.key()));
                      try {
                          WriteJsonInfo(&w, it.value(), memberName, depth + 1);
                      } catch (...) {
                          WriteErrorInfo(&w, memberName);
                      }
                  }
              });
}

void InfoNodeExtensions::WriteJsonArray(INodeWriter* writer, const JsonValue& array, const String& name, int depth) {
    if (depth >= MaxDepth) throw InvalidOperationException("JSON nesting is too deep to render.");
    const String nodeName = NodeName(name);
    std::size_t count = array.is_array() ? array.size() : 0;
    WriteInfo(writer, nodeName, nodeName, String(Fmt::Format("[{0} items]", count)), String(), TextStatus::Normal,
              String(ArrayIcon), [&](INodeWriter& w) {
                  for (std::size_t i = 0; i < count; ++i) {
                      String elementName(Fmt::Format("[{0}]", i));
                      try {
                          WriteJsonInfo(&w, array[i], elementName, depth + 1);
                      } catch (...) {
                          WriteErrorInfo(&w, elementName);
                      }
                  }
              });
}

}  // namespace Tessil::NodeQuery
