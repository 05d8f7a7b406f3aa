#pragma once
// Node reader over an XML element, and the one place where XML text from
// outside (downloads, files) becomes a document.
//
// Loading is hardened because the XML comes from downloads: a document type
// declaration is refused (so no entity can be declared, let alone expanded),
// the text is bounded in size and the elements in nesting depth, and only the
// predefined entities and character references are decoded; any other "&name;"
// stays as written. Comments are kept as nodes; white space between elements
// forms no node.
#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/INodeReader.h"

namespace Tessil::NodeQuery {

// An XML document that could not be loaded: a file that cannot be read, text
// that is not well-formed, or content refused by the limits above.
class XmlLoadException : public Exception {
public:
    using Exception::Exception;
};

class XmlNodeReader final : public INodeReader {
public:
    // Largest document accepted, in bytes of text. Configuration tables are far
    // smaller; the bound keeps a hostile download from taking the memory (a DOM
    // costs several times its text).
    static constexpr std::size_t MaxDocumentBytes = std::size_t{8} << 20;
    // Deepest element nesting accepted (the document element is depth 1).
    // Configuration files nest a handful of levels; everything that walks a
    // tree recursively relies on this bound.
    static constexpr int MaxDepth = 256;

    // `document` keeps the tree alive; it may be null when the caller owns it.
    explicit XmlNodeReader(pugi::xml_node element, std::shared_ptr<const pugi::xml_document> document = nullptr);

    pugi::xml_node Element() const noexcept { return _element; }
    const std::shared_ptr<const pugi::xml_document>& Document() const noexcept { return _document; }

    bool Exist() const override { return true; }
    String NodeName() const override;
    int32_t ChildCount() const override;
    // The text of the first child node when that is text (or CDATA), else absent.
    String NodeValue() const override;
    // `index` counts child nodes of every kind; a node that is not an element
    // gives the empty reader.
    NodeReaderPtr Node(int32_t index) const override;
    NodeReaderPtr Node(std::string_view name) const override;
    std::vector<NodeReaderPtr> Children(std::string_view name) const override;
    std::vector<NodeReaderPtr> Children() const override;
    std::vector<String> NodeNames() const override;
    std::vector<NodeAttribute> Attributes() const override;
    String GetAttribute(std::string_view name) const override;
    // The element's outer XML.
    std::string ToString() const override;

    static NodeReaderPtr FromDocument(const std::shared_ptr<const pugi::xml_document>& doc);
    // The document element of a file or a text; on any failure the empty reader
    // when `safe`, otherwise the error passes on.
    static NodeReaderPtr FromFile(const std::string& fileName, bool safe);
    static NodeReaderPtr FromXml(const String& xml, bool safe);

    // Parse with the limits above; XmlLoadException on any failure.
    static std::shared_ptr<pugi::xml_document> LoadXml(std::string_view xml);
    static std::shared_ptr<pugi::xml_document> LoadFile(const std::string& fileName);

private:
    NodeReaderPtr Wrap(pugi::xml_node element) const;

    pugi::xml_node _element;
    std::shared_ptr<const pugi::xml_document> _document;
};

// Concatenated text (and CDATA) of a node and all its descendants, in order.
std::string XmlInnerText(pugi::xml_node node);
// Replaces the content of an element by one text node (none for empty text).
void XmlSetInnerText(pugi::xml_node element, std::string_view text);

}  // namespace Tessil::NodeQuery
