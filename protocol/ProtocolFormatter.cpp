#include "protocol/ProtocolFormatter.h"

#include <string>

namespace Varnik::Protocol {

Tessil::String ProtocolFormatter::TypeKeyOf(const Tessil::RuntimeClass& type) {
    return Tessil::String(std::string(FamilyKey) + "|" + type.Name());
}

void ProtocolFormatter::Initialize() {
    static bool init = false;
    if (init) return;
    // Set before anything registers, so that a repeated or re-entrant call does nothing.
    init = true;
    auto family = std::make_shared<Tessil::TypeFamily>(Tessil::String(FamilyKey));
#define VARNIK_PROTOCOL_REGISTER(C, Role, Reply, Channel) family->RegisterRecord<C>(TypeKeyOf(C::StaticClass()));
    VARNIK_PROTOCOL_MESSAGES(VARNIK_PROTOCOL_REGISTER)
#undef VARNIK_PROTOCOL_REGISTER
    Tessil::ObjectType::RegisterFamily(family);
    Tessil::ObjectType::RegisterClassType(&Protocol::StaticClass());
}

}  // namespace Varnik::Protocol
