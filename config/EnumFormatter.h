#pragma once
// The XML formatter of a configuration enum. A value is written as its member
// name and read back by exact comparison with the member names: letter case
// counts and no white space is trimmed, because the editor writes the names
// verbatim. Each enum's formatter is this template under the enum's own name
// (DishTypesFormatter is EnumFormatter<DishTypes>).
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/XmlHelpers.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/types/RuntimeClass.h"

namespace Varnik::Infos {

template <class E>
class EnumFormatter {
    static_assert(std::is_enum_v<E>, "EnumFormatter formats enums");

public:
    EnumFormatter() = delete;

    // The member whose name equals the element's text; `dftValue` for any
    // other text (the empty text included) and for an absent element.
    static E XmlReadString(pugi::xml_node e, E dftValue, std::string_view /*pathName*/) {
        if (!e || e.type() != pugi::node_element) return dftValue;
        const Tessil::EnumMember* m = Tessil::ClassOf<E>().FindMember(Tessil::NodeQuery::XmlInnerText(e));
        return m ? static_cast<E>(m->Value) : dftValue;
    }

    // One entry per child node, in order. A child named "e" is the integer 0
    // (for enums that start at 1 that is no member: nothing set it); any other
    // child reads with the first-declared member as default, so a comment gives
    // that member. An absent element gives an empty list; `dftValue` is unused.
    static std::vector<E> XmlReadStringArray(pugi::xml_node e, const std::vector<E>& /*dftValue*/,
                                             std::string_view pathName) {
        std::vector<E> result;
        if (!e) return result;
        const E first = FirstDeclared();
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
            if (Xml::IsNullEntry(c))
                result.push_back(static_cast<E>(0));
            else
                result.push_back(XmlReadString(c, first, pathName));
        }
        return result;
    }

    // The member's name as the element's text; a value that is no member leaves
    // the element untouched.
    static void XmlWriteString(pugi::xml_node e, E value) {
        Xml::RequireElement(e);
        if (const Tessil::EnumMember* m = Tessil::ClassOf<E>().FindMemberByValue(static_cast<int64_t>(value)))
            Tessil::NodeQuery::XmlSetInnerText(e, m->Name);
    }

    // One child per entry, named after the enum type.
    static void XmlWriteStringArray(pugi::xml_node e, const std::vector<E>& objs) {
        if (objs.empty()) return;
        const std::string& typeName = Tessil::ClassOf<E>().Name();
        for (E v : objs) XmlWriteString(Xml::AppendElement(e, typeName), v);
    }

    static E CloneString(E value) { return value; }
    static std::vector<E> CloneArray(const std::vector<E>& value) { return value; }

    // The member listed first, the list reader's entry default.
    static E FirstDeclared() {
        const auto& members = Tessil::ClassOf<E>().EnumMembers();
        return members.empty() ? static_cast<E>(0) : static_cast<E>(members.front().Value);
    }
};

}  // namespace Varnik::Infos
