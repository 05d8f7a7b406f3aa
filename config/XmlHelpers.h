#pragma once
// The layout rules that every configuration record shares: how a field finds
// its element, how an absent record and a null list entry are marked, and how
// the paths of nested records are formed.
#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Varnik::Infos::Xml {

// The first child element named exactly `name`, or none. Only elements count:
// a processing instruction of that name is no field.
pugi::xml_node FirstChildElement(pugi::xml_node element, std::string_view name) noexcept;

// The first child element of each of a record's field names, found in one
// pass over the children: a record read stays linear in its children however
// many unknown elements it carries (a field-by-field search is not).
class FieldElements {
public:
    // Field names to their position in the record's field order.
    using NameIndex = std::unordered_map<std::string_view, std::size_t>;
    FieldElements(pugi::xml_node element, const NameIndex& names);
    pugi::xml_node operator[](std::size_t field) const noexcept { return _found[field]; }
    // Children visited by the look-ups made on this thread (a measure for tests).
    static std::size_t& VisitedChildren() noexcept;

private:
    std::vector<pugi::xml_node> _found;
};

// The element carries n="e": the writer's mark for an absent record.
bool IsAbsentRecord(pugi::xml_node element) noexcept;
void MarkAbsentRecord(pugi::xml_node element);

// The node's name without its namespace prefix.
std::string_view LocalName(pugi::xml_node node) noexcept;
// A list child whose local name is "e" stands for a null entry.
bool IsNullEntry(pugi::xml_node child) noexcept;

// `path` + "." + `name`, and `path` + "." + `index`.
std::string ChildPath(std::string_view path, std::string_view name);
std::string IndexPath(std::string_view path, std::size_t index);

// The element's children as markup, entities escaped again: the raw form of a
// key as the editor wrote it.
std::string InnerMarkup(pugi::xml_node element);

// A new child element appended to `element`; ArgumentNullException("element")
// when there is no element to write into.
pugi::xml_node AppendElement(pugi::xml_node element, std::string_view name);
// ArgumentNullException("element") unless `element` is an element.
pugi::xml_node RequireElement(pugi::xml_node element);

}  // namespace Varnik::Infos::Xml
