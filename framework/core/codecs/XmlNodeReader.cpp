#include "framework/core/codecs/XmlNodeReader.h"

#include <fstream>
#include <sstream>

#include "framework/core/codecs/EmptyNodeReader.h"

namespace Tessil::NodeQuery {

namespace {

// Comments and processing instructions are nodes of their own; document type
// declarations are parsed only to be refused.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

bool IsText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

bool StartsWith(std::string_view s, std::size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

// Looks for a document type declaration in the prolog before the parser runs,
// so that a declaration's internal subset is never parsed at all.
bool PrologHasDoctype(std::string_view xml) {
    std::size_t i = 0;
    if (StartsWith(xml, 0, "\xEF\xBB\xBF")) i = 3;
    while (i < xml.size()) {
        char c = xml[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (StartsWith(xml, i, "<?")) {
            std::size_t e = xml.find("?>", i + 2);
            if (e == std::string_view::npos) return false;
            i = e + 2;
        } else if (StartsWith(xml, i, "<!--")) {
            std::size_t e = xml.find("-->", i + 4);
            if (e == std::string_view::npos) return false;
            i = e + 3;
        } else {
            return StartsWith(xml, i, "<!");
        }
    }
    return false;
}

// Walks the parsed tree without recursion: refuses declarations and depth.
void CheckTree(const pugi::xml_document& doc) {
    int elements = 0;
    for (pugi::xml_node top = doc.first_child(); top; top = top.next_sibling()) {
        if (top.type() == pugi::node_element)
            ++elements;
        else if (top.type() == pugi::node_doctype)
            throw XmlLoadException("DTD is prohibited in this document.");
        else if (IsText(top))
            throw XmlLoadException("Data at the root level is invalid.");
    }
    if (elements != 1) throw XmlLoadException("The document must have exactly one root element.");

    // Level 1 is the document element.
    int level = 1;
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_doctype) throw XmlLoadException("DTD is prohibited in this document.");
        if (n.type() == pugi::node_element && level > XmlNodeReader::MaxDepth)
            throw XmlLoadException("The document nests elements deeper than " +
                                   std::to_string(XmlNodeReader::MaxDepth) + " levels.");
        if (n.first_child()) {
            n = n.first_child();
            ++level;
            continue;
        }
        while (!n.next_sibling()) {
            n = n.parent();
            --level;
            if (!n || n == doc) return;
        }
        n = n.next_sibling();
    }
}

std::shared_ptr<pugi::xml_document> Parse(std::string_view xml) {
    if (xml.size() > XmlNodeReader::MaxDocumentBytes)
        throw XmlLoadException("The document is larger than " + std::to_string(XmlNodeReader::MaxDocumentBytes) +
                               " bytes.");
    if (PrologHasDoctype(xml)) throw XmlLoadException("DTD is prohibited in this document.");
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result r = doc->load_buffer(xml.data(), xml.size(), ParseOptions, pugi::encoding_auto);
    if (!r) throw XmlLoadException(std::string(r.description()) + " at offset " + std::to_string(r.offset) + ".");
    CheckTree(*doc);
    return doc;
}

}  // namespace

std::string XmlInnerText(pugi::xml_node node) {
    if (IsText(node)) return node.value();
    std::string text;
    pugi::xml_node n = node.first_child();
    while (n) {
        if (IsText(n)) text += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (n == node) return text;
        }
        if (n) n = n.next_sibling();
    }
    return text;
}

void XmlSetInnerText(pugi::xml_node element, std::string_view text) {
    while (element.first_child()) element.remove_child(element.first_child());
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

XmlNodeReader::XmlNodeReader(pugi::xml_node element, std::shared_ptr<const pugi::xml_document> document)
    : _element(element), _document(std::move(document)) {
    if (!_element || _element.type() != pugi::node_element) throw ArgumentNullException("element");
}

NodeReaderPtr XmlNodeReader::Wrap(pugi::xml_node element) const {
    return std::make_shared<XmlNodeReader>(element, _document);
}

String XmlNodeReader::NodeName() const { return String(_element.name()); }

int32_t XmlNodeReader::ChildCount() const {
    int32_t count = 0;
    for (pugi::xml_node c = _element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) ++count;
    return count;
}

String XmlNodeReader::NodeValue() const {
    pugi::xml_node first = _element.first_child();
    return IsText(first) ? String(first.value()) : String();
}

NodeReaderPtr XmlNodeReader::Node(int32_t index) const {
    if (index < 0) return EmptyNodeReader::Empty();
    pugi::xml_node c = _element.first_child();
    for (int32_t i = 0; c && i < index; ++i) c = c.next_sibling();
    if (!c || c.type() != pugi::node_element) return EmptyNodeReader::Empty();
    return Wrap(c);
}

NodeReaderPtr XmlNodeReader::Node(std::string_view name) const {
    for (pugi::xml_node c = _element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return Wrap(c);
    return EmptyNodeReader::Empty();
}

std::vector<NodeReaderPtr> XmlNodeReader::Children(std::string_view name) const {
    std::vector<NodeReaderPtr> result;
    for (pugi::xml_node c = _element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) result.push_back(Wrap(c));
    return result;
}

std::vector<NodeReaderPtr> XmlNodeReader::Children() const {
    std::vector<NodeReaderPtr> result;
    for (pugi::xml_node c = _element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) result.push_back(Wrap(c));
    return result;
}

std::vector<String> XmlNodeReader::NodeNames() const {
    std::vector<String> result;
    for (pugi::xml_node c = _element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) result.emplace_back(c.name());
    return result;
}

std::vector<NodeAttribute> XmlNodeReader::Attributes() const {
    std::vector<NodeAttribute> result;
    for (pugi::xml_attribute a = _element.first_attribute(); a; a = a.next_attribute())
        result.emplace_back(String(a.name()), String(a.value()));
    return result;
}

String XmlNodeReader::GetAttribute(std::string_view name) const {
    for (pugi::xml_attribute a = _element.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return String(a.value());
    return String();
}

std::string XmlNodeReader::ToString() const {
    std::ostringstream out;
    _element.print(out, "", pugi::format_raw);
    return out.str();
}

NodeReaderPtr XmlNodeReader::FromDocument(const std::shared_ptr<const pugi::xml_document>& doc) {
    if (!doc) throw ArgumentNullException("doc");
    return std::make_shared<XmlNodeReader>(doc->document_element(), doc);
}

std::shared_ptr<pugi::xml_document> XmlNodeReader::LoadXml(std::string_view xml) { return Parse(xml); }

std::shared_ptr<pugi::xml_document> XmlNodeReader::LoadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw XmlLoadException("Could not find file '" + fileName + "'.");
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) throw XmlLoadException("Could not read file '" + fileName + "'.");
    if (static_cast<unsigned long long>(size) > MaxDocumentBytes)
        throw XmlLoadException("The document is larger than " + std::to_string(MaxDocumentBytes) + " bytes.");
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), size)) throw XmlLoadException("Could not read file '" + fileName + "'.");
    return Parse(text);
}

NodeReaderPtr XmlNodeReader::FromFile(const std::string& fileName, bool safe) {
    if (!safe) return FromDocument(LoadFile(fileName));
    try {
        return FromDocument(LoadFile(fileName));
    } catch (const std::exception&) {
        return EmptyNodeReader::Empty();
    }
}

NodeReaderPtr XmlNodeReader::FromXml(const String& xml, bool safe) {
    if (xml.IsNullOrEmpty()) {
        if (safe) return EmptyNodeReader::Empty();
        throw ArgumentNullException("xml");
    }
    if (!safe) return FromDocument(LoadXml(xml.view()));
    try {
        return FromDocument(LoadXml(xml.view()));
    } catch (const std::exception&) {
        return EmptyNodeReader::Empty();
    }
}

}  // namespace Tessil::NodeQuery
