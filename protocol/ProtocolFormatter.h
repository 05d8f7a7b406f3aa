#pragma once
// The game-server message family "Protocol.ktype": registers every message
// class of the catalogue once, in the catalogue's order, each under
// "Protocol.ktype|" and its class name with the record machinery's five
// members, and offers those members (Read, Write, Clone, ObjectEquals,
// Exchange) on untyped values.
#include <span>

#include "protocol/ProtocolCatalog.h"

namespace Tessil {
struct FamilyEntry;
}

namespace Varnik::Protocol {

class ProtocolFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "Protocol.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    ProtocolFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards, re-entrant calls included.
    static void Initialize();

    // The catalogue's rows in registration order.
    static std::span<const CatalogRow> RegistrationOrder() { return CatalogRows; }
    // "Protocol.ktype|" and the class's own name.
    static Tessil::String TypeKeyOf(const Tessil::RuntimeClass& type);

    // Read<T>, Write<T>, Clone<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.

private:
    // The registration entries of the table's three parts, each defined with
    // its part's descriptors (ProtocolCatalog1.cpp to 3).
    static std::span<const Tessil::FamilyEntry> RegistrationEntries1();
    static std::span<const Tessil::FamilyEntry> RegistrationEntries2();
    static std::span<const Tessil::FamilyEntry> RegistrationEntries3();
};

}  // namespace Varnik::Protocol
