#pragma once
// Writes a node tree into a new XML document.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "framework/core/codecs/INodeWriter.h"

namespace Tessil::NodeQuery {

class XmlNodeWriter final : public INodeWriter {
public:
    // With `declaration` the document starts with <?xml version="1.0" encoding="utf-8"?>.
    XmlNodeWriter(std::string_view rootName, bool declaration);

    // Appends a child element to the current one and makes it current.
    void BeginElement(std::string_view name);
    // Appends a child element holding `innerText`; the current element stays.
    void AddElement(std::string_view name, const String& innerText);
    // BeginElement, the action, EndElement. When the action fails the writer is
    // back at this element's parent before the failure passes on.
    void AddElement(std::string_view name, NodeWriteAction action) override;
    // InvalidOperationException when the current element is not called `name`.
    void EndElement(std::string_view name);
    void EndElement();
    // Removes the current element and returns to its parent; nothing at the root.
    void RevertElement();

    using INodeWriter::SetAttribute;
    // Replaces the current element's content by that text.
    void SetValue(const String& innerText) override;
    // An absent value writes empty text.
    void SetAttribute(std::string_view name, const String& valueToString) override;

    int32_t ChildNodeCount() const;
    int32_t AttributeCount() const;
    std::string InnerText() const;
    bool IsEmptyElement() const;

    // The current element: none after the root was ended.
    pugi::xml_node Current() const noexcept { return _current; }
    pugi::xml_node Root() const noexcept { return _root; }

    // InvalidOperationException "Document not end" unless the current element is the root.
    void SaveToFile(const std::string& path) const;
    const std::shared_ptr<pugi::xml_document>& GetDocument() const noexcept { return _document; }
    std::string ToString() const;

private:
    pugi::xml_node RequireCurrent() const;

    std::shared_ptr<pugi::xml_document> _document;
    pugi::xml_node _root;
    pugi::xml_node _current;
};

}  // namespace Tessil::NodeQuery
