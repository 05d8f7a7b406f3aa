#pragma once
// The one place the client reaches the game-server connection, the request
// sender and the player data cache. InitializeClient wires the three once at
// start-up; until then all three are null, and they are never replaced.
//
// The three are only named here: a user includes the header of the one it
// calls (client/ClientGameDataCache.h, client/ProtocolSender.h,
// framework/net/NetworkClient.h), so that a source reading the cache does not
// compile the request sender as well.
#include <memory>

namespace Tessil::Networking {
class NetworkClient;
}  // namespace Tessil::Networking
namespace Varnik::Protocol::Updaters {
class ProtocolSender;
}  // namespace Varnik::Protocol::Updaters

namespace Varnik::Client {

class ClientGameDataCache;

class VarnikClientGlobal {
public:
    VarnikClientGlobal() = delete;

    static const std::shared_ptr<Tessil::Networking::NetworkClient>& GameClient() noexcept { return State().Client; }
    static const std::shared_ptr<Varnik::Protocol::Updaters::ProtocolSender>& Sender() noexcept { return State().Sender; }
    static const std::shared_ptr<ClientGameDataCache>& DataCache() noexcept { return State().Cache; }

    // Registers the protocol's updaters on the client, creates the sender
    // bound to it and the data cache without data. A null client is an
    // argument error naming "client". A second call changes nothing: the
    // same client fails with the duplicate-updater error, another one with
    // an invalid-operation error.
    static void InitializeClient(const std::shared_ptr<Tessil::Networking::NetworkClient>& client);

    // Tests only: back to the state before set-up.
    static void ResetForTests();

private:
    struct Globals {
        std::shared_ptr<Tessil::Networking::NetworkClient> Client;
        std::shared_ptr<Varnik::Protocol::Updaters::ProtocolSender> Sender;
        std::shared_ptr<ClientGameDataCache> Cache;
    };
    static Globals& State() noexcept;
};

}  // namespace Varnik::Client
