#pragma once
// The updaters of every incoming game-server message (replies and pushes),
// expanded from the message table: one <Message>Updater each, named by the
// message's type key. Each applies its message to the client's data cache
// before the request's caller or the sender's event sees it; the messages
// the cache does not hold have updaters that do nothing.
#include <memory>

#include "client/ProtocolSender.h"
#include "framework/net/NetworkCommand.h"
#include "protocol/ProtocolCatalog.h"

namespace Varnik::Protocol::Updaters {

template <class T>
class MessageUpdater final : public Tessil::Networking::NetworkUpdaterOf<T> {
public:
    MessageUpdater();
    void Execute(Tessil::Networking::NetworkClient& client, const Tessil::Value& request, const std::shared_ptr<T>& result,
                 const Tessil::Networking::INetworkInfo& info) override;
};

#define VARNIK_UPDATER_ALIAS(C, Role, Reply, Channel) VARNIK_PROTOCOL_IF_INCOMING(Role, using C##Updater = MessageUpdater<C>;)
VARNIK_PROTOCOL_MESSAGES(VARNIK_UPDATER_ALIAS)
#undef VARNIK_UPDATER_ALIAS

// Instantiated once each, in the updaters' sources (ProtocolUpdaters1.cpp to 3).
#define VARNIK_UPDATER_EXTERN(C, Role, Reply, Channel) \
    VARNIK_PROTOCOL_IF_INCOMING(Role, extern template class MessageUpdater<C>;)
VARNIK_PROTOCOL_MESSAGES(VARNIK_UPDATER_EXTERN)
#undef VARNIK_UPDATER_EXTERN

// The family "Protocol.ktype" of the updaters, in table order.
class ProtocolUpdaterFamily final : public Tessil::Networking::NetworkUpdaterFamily {
    TESSIL_CLASS(ProtocolUpdaterFamily, Tessil::Networking::NetworkUpdaterFamily)

    ProtocolUpdaterFamily();
};

// Registers ProtocolUpdaterFamily as the implementation of "Protocol.ktype", once per process.
class ProtocolUpdaterInitializer {
public:
    ProtocolUpdaterInitializer() { Initialize(); }
    static void Initialize();
};

}  // namespace Varnik::Protocol::Updaters
