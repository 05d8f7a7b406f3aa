/*
 * Routes named sections of the two configuration documents into their process-wide tables. A
 * section that is not found reaches ReadXml as an empty node, which throws before the table is
 * emptied, so its earlier records stay. Sections read before it keep their new content.
 */
#include "config/InfoLoader.h"

#include "config/InfoManagers.h"
#include "config/XmlHelpers.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/XmlNodeReader.h"

namespace Varnik::Infos {

pugi::xml_node InfoLoader::FindSection(const pugi::xml_document& document, std::string_view name) {
    pugi::xml_node root = document.document_element();
    if (!root || std::string_view(root.name()) != "data") return {};
    return Xml::FirstChildElement(root, name);
}

void InfoLoader::ReadTextDocument(const pugi::xml_document& document) {
    TextInfoManager::NpcName().ReadXml(FindSection(document, "NPCName"), false);
}

void InfoLoader::ReadDataDocument(const pugi::xml_document& document) {
    GameConfigInfoManager::Global().ReadXml(FindSection(document, "Config"), false);
    LevelInfoManager::Global().ReadXml(FindSection(document, "Level"), false);
    PieceInfoManager::Global().ReadXml(FindSection(document, "Piece"), false);
    PieceGroupManager::Global().ReadXml(FindSection(document, "PieceGroup"), false);
    // Checked after all four sections are stored, so when this throws the new records are already
    // in the tables and nothing is rolled back.
    if (!GameConfigInfo::Default()) throw Tessil::InvalidOperationException("Default game config is not defined.");
}

void InfoLoader::ReadTextXml(std::string_view xml) {
    ReadTextDocument(*Tessil::NodeQuery::XmlNodeReader::LoadXml(xml));
}

void InfoLoader::ReadDataXml(std::string_view xml) {
    ReadDataDocument(*Tessil::NodeQuery::XmlNodeReader::LoadXml(xml));
}

}  // namespace Varnik::Infos
