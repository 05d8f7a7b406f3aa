/*
 * Wires the connection, the request sender and the data cache into one process-wide set, after
 * checks that throw before anything is stored.
 */
#include "client/VarnikClientGlobal.h"

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ProtocolUpdaters.h"
#include "framework/net/NetworkClient.h"

namespace Varnik::Client {

VarnikClientGlobal::Globals& VarnikClientGlobal::State() noexcept {
    // Built on first use, so it does not depend on the order in which other sources' statics are
    // set up.
    static Globals globals;
    return globals;
}

void VarnikClientGlobal::InitializeClient(const std::shared_ptr<Tessil::Networking::NetworkClient>& client) {
    if (!client) throw Tessil::ArgumentNullException("client");
    auto& state = State();
    // Checked before anything changes: a second set-up must not half-apply.
    if (state.Client && state.Client != client)
        throw Tessil::InvalidOperationException("The game client is already initialized with another client.");
    // Every name is checked before the family is registered, so a clash leaves both client and
    // globals as they were.
    auto family = std::make_shared<Varnik::Protocol::Updaters::ProtocolUpdaterFamily>();
    for (const auto& updater : family->Updaters())
        if (client->GetUpdater(updater->GetName()))
            throw Tessil::ArgumentException("Updater name is already registered : " + updater->GetName().str());
    client->RegisterUpdaterFamily(family);
    state.Client = client;
    state.Sender = std::make_shared<Varnik::Protocol::Updaters::ProtocolSender>();
    // The sender gets a raw pointer; the reference stored in the globals keeps the client alive
    // behind it.
    state.Sender->SetRequester(client.get());
    state.Cache = std::make_shared<ClientGameDataCache>();
    state.Cache->Sender(state.Sender.get());
}

void VarnikClientGlobal::ResetForTests() {
    auto& state = State();
    if (state.Sender) state.Sender->SetRequester(nullptr);
    state.Cache.reset();
    state.Sender.reset();
    state.Client.reset();
}

}  // namespace Varnik::Client
