#include "protocol/ProtocolFormatter.h"

#include <atomic>
#include <string>
#include <vector>

#include "framework/core/types/FamilyRegistration.h"

namespace Varnik::Protocol {

Tessil::String ProtocolFormatter::TypeKeyOf(const Tessil::RuntimeClass& type) {
    return Tessil::String(std::string(FamilyKey) + "|" + type.Name());
}

void ProtocolFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        // The catalogue in registration order, its three parts one after the
        // other; names come from the classes' own descriptors.
        std::vector<Tessil::FamilyEntry> entries;
        for (auto part : {RegistrationEntries1(), RegistrationEntries2(), RegistrationEntries3()})
            entries.insert(entries.end(), part.begin(), part.end());
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, entries));
        Tessil::ObjectType::RegisterClassType(&Protocol::StaticClass());
    });
}

}  // namespace Varnik::Protocol
