#pragma once
// What wins a level: popping set numbers of set piece types, or winning a
// battle (no battle tower left on the board). The XML element of a condition
// names its class in the attribute "type", and LevelWinConditionFormatter hands
// it to the reader registered under that name. The board chooses its level
// goal by the condition's class.
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "config/InfoEnums.h"
#include "config/PolymorphicFormatter.h"
#include "config/XmlRecord.h"

namespace Varnik::Infos {

class LevelWinConditionFormatter;
class PieceInfo;

// The type of `LevelInfo::WinCondition` (a polymorphic field); it has no
// operations of its own.
class LevelWinCondition : public Tessil::Object {
    TESSIL_CLASS(LevelWinCondition, Tessil::Object)
    using XmlFormatter = LevelWinConditionFormatter;
};

class LevelWinConditionBase : public LevelWinCondition {
    TESSIL_CLASS(LevelWinConditionBase, LevelWinCondition)
};

// One piece goal: pop `Count` pieces of type `Piece` whose size passes `Sizer`.
#define VARNIK_INFO_FIELDS_PopPieceCondition(F) \
    F(Tessil::String, Piece, "")                \
    F(int32_t, Count, 0)                        \
    F(SizerTypes, Sizer, SizerTypes::None)

class PopPieceCondition : public Tessil::Object {
    VARNIK_XML_RECORD(PopPieceCondition, Tessil::Object, VARNIK_INFO_FIELDS_PopPieceCondition)

    // The type that `Piece` names, none for an empty or unknown key.
    std::shared_ptr<PieceInfo> Piece_Object() const;
};

// The goal list in order; the level goal shows and counts the first four.
#define VARNIK_INFO_FIELDS_LevelWinCondition_PopPiece(F) \
    F(std::vector<std::shared_ptr<PopPieceCondition>>, Pieces)

class LevelWinCondition_PopPiece : public LevelWinConditionBase {
    VARNIK_XML_RECORD(LevelWinCondition_PopPiece, LevelWinConditionBase,
                      VARNIK_INFO_FIELDS_LevelWinCondition_PopPiece)
};

// Its presence alone makes the level a battle; child elements are not read.
#define VARNIK_INFO_FIELDS_LevelWinCondition_Battle(F)

class LevelWinCondition_Battle : public LevelWinConditionBase {
    VARNIK_XML_RECORD(LevelWinCondition_Battle, LevelWinConditionBase, VARNIK_INFO_FIELDS_LevelWinCondition_Battle)
};

class LevelWinConditionFormatter : public PolymorphicFormatter<LevelWinCondition> {
public:
    LevelWinConditionFormatter() = delete;

    template <class T>
    static void RegisterXML(const std::string& name, Formatters::XmlReadDelegate<std::shared_ptr<T>> reader,
                            Formatters::CloneDelegate<std::shared_ptr<T>> cloner) {
        Register<T>(name, std::move(reader), std::move(cloner));
    }

    static Ptr XmlReadLevelWinCondition(pugi::xml_node e, const Ptr& defaultValue, std::string_view pathName) {
        return Read(e, defaultValue, pathName);
    }
    static List XmlReadLevelWinConditionArray(pugi::xml_node e, const List& defaultValue, std::string_view pathName) {
        return ReadArray(e, defaultValue, pathName);
    }
    static Ptr CloneLevelWinCondition(const Ptr& value) { return Clone(value); }
    static List CloneLevelWinConditionArray(const List& values) { return CloneArray(values); }
    static void XmlWriteLevelWinCondition(pugi::xml_node xmlElement, const Ptr& value) { Write(xmlElement, value); }
    static void XmlWriteLevelWinConditionArray(pugi::xml_node xmlElement, const List& values) {
        WriteArray(xmlElement, values);
    }
};

}  // namespace Varnik::Infos
