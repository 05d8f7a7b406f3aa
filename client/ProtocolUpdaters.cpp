/*
 * Fills the updater family from the message table and registers that family's class under the same
 * key it is built with.
 */
#include "client/ProtocolUpdaters.h"

#include "framework/core/types/ObjectType.h"
#include "protocol/ProtocolFormatter.h"

namespace Varnik::Protocol::Updaters {

ProtocolUpdaterFamily::ProtocolUpdaterFamily()
    : Tessil::Networking::NetworkUpdaterFamily(Tessil::String(ProtocolFormatter::FamilyKey), Tessil::String()) {
#define VARNIK_UPDATER_REGISTER(C, Role, Reply, Channel) \
    VARNIK_PROTOCOL_IF_INCOMING(Role, RegisterUpdater(std::make_shared<C##Updater>());)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_UPDATER_REGISTER)
#undef VARNIK_UPDATER_REGISTER
}

void ProtocolUpdaterInitializer::Initialize() {
    // Set before registering, so every later call returns at once and the class is not registered
    // a second time.
    static bool init = false;
    if (init) return;
    init = true;
    Tessil::ObjectType::RegisterAssetImplement(Tessil::String(ProtocolFormatter::FamilyKey),
                                               &ProtocolUpdaterFamily::StaticClass(), nullptr);
}

}  // namespace Varnik::Protocol::Updaters
