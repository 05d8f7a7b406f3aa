#pragma once
// A piece group lists the piece types that are the levels of one stack (the
// same obstacle, lock, tower, plant or garbage at growing thickness): entry i
// is level i + 1, the first the thinnest. Reading a group links each listed
// type back to it with its level.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/PieceInfo.h"
#include "config/XmlRecord.h"

namespace Varnik::Infos {

#define VARNIK_INFO_FIELDS_PieceGroup(F)             \
    F(Tessil::String, Key, "")                       \
    F(std::vector<Tessil::String>, Pieces)         \
    F(bool, FirstIsPrimary, true)

class PieceGroup : public Tessil::Object, public std::enable_shared_from_this<PieceGroup> {
    VARNIK_XML_RECORD(PieceGroup, Tessil::Object, VARNIK_INFO_FIELDS_PieceGroup)

    int32_t Pieces_Count() const noexcept;
    // The type of entry `index` (from 0), none for an unknown key;
    // IndexOutOfRangeException (message: the index) outside the list.
    std::shared_ptr<PieceInfo> GetPieces_Object(int32_t index) const;

    // The first entry; none for an empty list.
    Tessil::String PrimaryKey() const;
    // The entry of level `stack`; none when that level does not exist.
    Tessil::String GetPieceKey(int32_t stack) const;
    // The entry of level `stack` clamped into the list; none only when empty.
    Tessil::String GetPieceKeyMinMax(int32_t stack) const;

    // Links every listed type found in the piece table to this group, with its
    // level; unknown keys are passed over. A type listed twice keeps its later
    // level, a type listed by two groups the group linked last.
    void CreatePieceCache();
};

}  // namespace Varnik::Infos
