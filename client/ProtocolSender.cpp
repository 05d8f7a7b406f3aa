#include "client/ProtocolSender.h"

#include "framework/core/types/ObjectType.h"
#include "protocol/ProtocolFormatter.h"

namespace Varnik::Protocol::Updaters {

ProtocolSender::ProtocolSender() {
#define VARNIK_SENDER_RECEIVER(C, Role, Reply, Channel)                                                          \
    VARNIK_PROTOCOL_IF_INCOMING(Role, RegisterReceiver(&C::StaticClass(), [this](const Tessil::Value& package) { \
                                    C##Notify.Dispatch(package);                                                 \
                                });)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_SENDER_RECEIVER)
#undef VARNIK_SENDER_RECEIVER
}

ProtocolSender::~ProtocolSender() = default;

void ProtocolSenderInitializer::Initialize() {
    static bool init = false;
    if (init) return;
    init = true;
    Tessil::ObjectType::RegisterAssetImplement(Tessil::String(ProtocolFormatter::FamilyKey),
                                               &ProtocolSender::StaticClass(), nullptr);
}

}  // namespace Varnik::Protocol::Updaters
