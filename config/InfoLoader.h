#pragma once
// Reading the two configuration documents into the tables, in the order that
// the data module follows at boot: first the text document (the opponents'
// names), then the configuration document (rules, levels, piece types and
// piece groups). Piece types come before piece groups because a group links
// the types that it lists. Errors of the reading are not caught here.
//
// Text from outside is parsed by the framework's hardened XML loader: a
// document type declaration, an oversized text or too deep a nesting is
// refused with XmlLoadException before any table changes.
#include <pugixml.hpp>
#include <string_view>

namespace Varnik::Infos {

class InfoLoader {
public:
    InfoLoader() = delete;

    // The first child element `name` of the root element "data"; none when the
    // root is not "data" (such a document has no sections) or lacks it.
    static pugi::xml_node FindSection(const pugi::xml_document& document, std::string_view name);

    // Section "NPCName" into TextInfoManager::NpcName, replacing what it held.
    static void ReadTextDocument(const pugi::xml_document& document);
    // Sections "Config", "Level", "Piece" and "PieceGroup", in that order, each
    // replacing its table; then InvalidOperationException "Default game config
    // is not defined." when no rules record is keyed "default".
    static void ReadDataDocument(const pugi::xml_document& document);

    // The same from XML text.
    static void ReadTextXml(std::string_view xml);
    static void ReadDataXml(std::string_view xml);
};

}  // namespace Varnik::Infos
