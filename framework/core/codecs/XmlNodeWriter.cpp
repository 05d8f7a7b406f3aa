#include "framework/core/codecs/XmlNodeWriter.h"

#include <sstream>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/XmlNodeReader.h"

namespace Tessil::NodeQuery {

namespace {

constexpr unsigned SaveFormat = pugi::format_indent | pugi::format_no_declaration;

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The XML library writes any name as given; a name that is not a valid XML name
// would make the document unreadable, so it is refused here.
void CheckName(std::string_view name, const char* paramName) {
    if (name.empty()) {
        if (paramName) throw ArgumentNullException(paramName);
        throw ArgumentNullException();
    }
    bool ok = IsNameStart(static_cast<unsigned char>(name[0]));
    for (std::size_t i = 1; ok && i < name.size(); ++i) ok = IsNameChar(static_cast<unsigned char>(name[i]));
    if (!ok)
        throw ArgumentException("'" + std::string(name) + "' is not a valid XML name.", paramName ? paramName : "");
}

}  // namespace

XmlNodeWriter::XmlNodeWriter(std::string_view rootName, bool declaration)
    : _document(std::make_shared<pugi::xml_document>()) {
    CheckName(rootName, nullptr);
    if (declaration) {
        pugi::xml_node decl = _document->append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
    }
    _root = _document->append_child(std::string(rootName).c_str());
    _current = _root;
}

pugi::xml_node XmlNodeWriter::RequireCurrent() const {
    if (!_current) throw InvalidOperationException("The writer has no current element.");
    return _current;
}

void XmlNodeWriter::BeginElement(std::string_view name) {
    CheckName(name, nullptr);
    _current = RequireCurrent().append_child(std::string(name).c_str());
}

void XmlNodeWriter::AddElement(std::string_view name, const String& innerText) {
    CheckName(name, nullptr);
    pugi::xml_node child = RequireCurrent().append_child(std::string(name).c_str());
    XmlSetInnerText(child, innerText.view());
}

void XmlNodeWriter::AddElement(std::string_view name, NodeWriteAction action) {
    pugi::xml_node previous = _current;
    BeginElement(name);
    try {
        action(*this);
    } catch (...) {
        // Where EndElement would have led, even if the action left elements open.
        _current = previous;
        throw;
    }
    EndElement(name);
}

void XmlNodeWriter::EndElement(std::string_view name) {
    if (!_current || name != _current.name()) throw InvalidOperationException();
    EndElement();
}

void XmlNodeWriter::EndElement() {
    pugi::xml_node parent = RequireCurrent().parent();
    _current = parent.type() == pugi::node_element ? parent : pugi::xml_node();
}

void XmlNodeWriter::RevertElement() {
    if (_current == _root) return;
    pugi::xml_node current = RequireCurrent();
    pugi::xml_node parent = current.parent();
    if (parent.type() == pugi::node_element) {
        parent.remove_child(current);
        _current = parent;
    } else {
        _current = pugi::xml_node();
    }
}

void XmlNodeWriter::SetValue(const String& innerText) { XmlSetInnerText(RequireCurrent(), innerText.view()); }

void XmlNodeWriter::SetAttribute(std::string_view name, const String& valueToString) {
    CheckName(name, "name");
    pugi::xml_node current = RequireCurrent();
    std::string n(name);
    pugi::xml_attribute a = current.attribute(n.c_str());
    if (!a) a = current.append_attribute(n.c_str());
    a.set_value(valueToString.view().data(), valueToString.size());
}

int32_t XmlNodeWriter::ChildNodeCount() const {
    int32_t count = 0;
    for (pugi::xml_node c = RequireCurrent().first_child(); c; c = c.next_sibling()) ++count;
    return count;
}

int32_t XmlNodeWriter::AttributeCount() const {
    int32_t count = 0;
    for (pugi::xml_attribute a = RequireCurrent().first_attribute(); a; a = a.next_attribute()) ++count;
    return count;
}

std::string XmlNodeWriter::InnerText() const { return XmlInnerText(RequireCurrent()); }

bool XmlNodeWriter::IsEmptyElement() const {
    pugi::xml_node current = RequireCurrent();
    return !current.first_child() && !current.first_attribute() && XmlInnerText(current).empty();
}

void XmlNodeWriter::SaveToFile(const std::string& path) const {
    if (_current != _root) throw InvalidOperationException("Document not end");
    if (!_document->save_file(path.c_str(), "  ", SaveFormat, pugi::encoding_utf8))
        throw Exception("Could not write file '" + path + "'.");
}

std::string XmlNodeWriter::ToString() const {
    std::ostringstream out;
    _document->save(out, "  ", SaveFormat, pugi::encoding_utf8);
    return out.str();
}

}  // namespace Tessil::NodeQuery
