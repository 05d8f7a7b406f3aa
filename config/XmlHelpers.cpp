#include "config/XmlHelpers.h"

#include "framework/core/base/Exceptions.h"

namespace Varnik::Infos::Xml {

pugi::xml_node FirstChildElement(pugi::xml_node element, std::string_view name) noexcept {
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return c;
    return {};
}

FieldElements::FieldElements(pugi::xml_node element, const NameIndex& names) : _found(names.size()) {
    std::size_t visited = 0;
    std::size_t missing = names.size();
    for (pugi::xml_node c = element.first_child(); c && missing > 0; c = c.next_sibling()) {
        ++visited;
        if (c.type() != pugi::node_element) continue;
        auto it = names.find(std::string_view(c.name()));
        if (it == names.end() || _found[it->second]) continue;
        _found[it->second] = c;
        --missing;
    }
    VisitedChildren() += visited;
}

std::size_t& FieldElements::VisitedChildren() noexcept {
    thread_local std::size_t visited = 0;
    return visited;
}

bool IsAbsentRecord(pugi::xml_node element) noexcept {
    pugi::xml_attribute n = element.attribute("n");
    return n && std::string_view(n.value()) == "e";
}

void MarkAbsentRecord(pugi::xml_node element) {
    RequireElement(element);
    pugi::xml_attribute n = element.attribute("n");
    if (!n) n = element.append_attribute("n");
    n.set_value("e");
}

std::string_view LocalName(pugi::xml_node node) noexcept {
    std::string_view name = node.name();
    std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsNullEntry(pugi::xml_node child) noexcept { return LocalName(child) == "e"; }

std::string ChildPath(std::string_view path, std::string_view name) {
    std::string result;
    result.reserve(path.size() + 1 + name.size());
    result.append(path).append(1, '.').append(name);
    return result;
}

std::string IndexPath(std::string_view path, std::size_t index) { return ChildPath(path, std::to_string(index)); }

std::string InnerMarkup(pugi::xml_node element) {
    struct Writer final : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) c.print(writer, "", pugi::format_raw);
    return std::move(writer.text);
}

pugi::xml_node RequireElement(pugi::xml_node element) {
    if (!element || element.type() != pugi::node_element) throw Tessil::ArgumentNullException("element");
    return element;
}

pugi::xml_node AppendElement(pugi::xml_node element, std::string_view name) {
    RequireElement(element);
    return element.append_child(std::string(name).c_str());
}

}  // namespace Varnik::Infos::Xml
