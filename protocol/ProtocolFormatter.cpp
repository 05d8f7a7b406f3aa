#include "protocol/ProtocolFormatter.h"

#include <atomic>
#include <string>

#include "framework/core/types/FamilyRegistration.h"

namespace Varnik::Protocol {

namespace {

// The catalogue in registration order; names come from the classes' own descriptors.
#define VARNIK_PROTOCOL_ENTRY(C, Role, Reply, Channel) TESSIL_FAMILY_RECORD(C)
const Tessil::FamilyEntry RegistrationTable[] = {VARNIK_PROTOCOL_MESSAGES(VARNIK_PROTOCOL_ENTRY)};
#undef VARNIK_PROTOCOL_ENTRY

}  // namespace

Tessil::String ProtocolFormatter::TypeKeyOf(const Tessil::RuntimeClass& type) {
    return Tessil::String(std::string(FamilyKey) + "|" + type.Name());
}

void ProtocolFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
        Tessil::ObjectType::RegisterClassType(&Protocol::StaticClass());
    });
}

}  // namespace Varnik::Protocol
