// Part 3 of the message table, compiled apart from the other two: the
// descriptor functions of its classes (defined here once, not inline in every
// file that includes a message header) and its entries of the family's
// registration table, whose record members are instantiated here.
#include "protocol/ProtocolFormatter.h"

#include "framework/core/types/FamilyRegistration.h"

namespace Varnik::Protocol {

#define VARNIK_PROTOCOL_CLASS_DEFINITIONS(C, Role, Reply, Channel) TESSIL_CLASS_DEFINITIONS(C)
VARNIK_PROTOCOL_MESSAGES_3(VARNIK_PROTOCOL_CLASS_DEFINITIONS)
#undef VARNIK_PROTOCOL_CLASS_DEFINITIONS

namespace {

#define VARNIK_PROTOCOL_ENTRY(C, Role, Reply, Channel) TESSIL_FAMILY_RECORD(C)
const Tessil::FamilyEntry Entries[] = {VARNIK_PROTOCOL_MESSAGES_3(VARNIK_PROTOCOL_ENTRY)};
#undef VARNIK_PROTOCOL_ENTRY

}  // namespace

std::span<const Tessil::FamilyEntry> ProtocolFormatter::RegistrationEntries3() { return Entries; }

}  // namespace Varnik::Protocol
