#pragma once
// A short keyed text that comes with the configuration data: in the client,
// the names given to computer-controlled opponents.
#include "config/XmlRecord.h"

namespace Varnik::Infos {

#define VARNIK_INFO_FIELDS_TextInfo(F) \
    F(Tessil::String, Key, "")         \
    F(Tessil::String, Text, "")        \
    F(Tessil::String, Description, "") \
    F(Tessil::String, Preview, "")

class TextInfo : public Tessil::Object {
    VARNIK_XML_RECORD(TextInfo, Tessil::Object, VARNIK_INFO_FIELDS_TextInfo)
};

}  // namespace Varnik::Infos
