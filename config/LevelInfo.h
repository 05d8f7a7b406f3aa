#pragma once
// The static definition of one board set-up: background, spawn lists, layer
// codes, options and win condition.
//
// To be completed: only the key is declared so far; the level's other fields
// join this field list after it, in their order of reading and writing.
#include "config/XmlRecord.h"

namespace Varnik::Infos {

#define VARNIK_INFO_FIELDS_LevelInfo(F) F(Tessil::String, Key, "")

class LevelInfo : public Tessil::Object {
    VARNIK_XML_RECORD(LevelInfo, Tessil::Object, VARNIK_INFO_FIELDS_LevelInfo)
};

}  // namespace Varnik::Infos
