/*
 * Rebuilds an enum's comma-separated member list with chosen C++ names replaced by their wire
 * names. Items are trimmed, compared whole and joined again in their order: "None,EachStep_" with
 * EachStep_ mapped to __EachStep gives "None, __EachStep".
 */
#include "model/definitions/DefinitionEnums.h"

#include "framework/core/base/Exceptions.h"

namespace Varnik::Model::Detail {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string RenameEnumMembers(std::string_view memberList,
                              std::initializer_list<std::pair<std::string_view, std::string_view>> renames) {
    std::string out;
    std::size_t renamed = 0;
    while (!memberList.empty()) {
        const auto comma = memberList.find(',');
        // For the last item comma is npos, so substr takes the whole rest; the next line then
        // empties the view, which ends the loop.
        std::string_view item = Trim(memberList.substr(0, comma));
        memberList = comma == std::string_view::npos ? std::string_view{} : memberList.substr(comma + 1);
        // An empty item, as after a trailing comma, is dropped before a separator is written for
        // it.
        if (item.empty()) continue;
        for (const auto& [cppName, wireName] : renames)
            if (item == cppName) {
                item = wireName;
                ++renamed;
                break;
            }
        if (!out.empty()) out += ", ";
        out += item;
    }
    // A rename that matches nothing is a typing error in the declaration.
    if (renamed != renames.size()) throw Tessil::InvalidOperationException("Enum member rename not found.");
    return out;
}

}  // namespace Varnik::Model::Detail
