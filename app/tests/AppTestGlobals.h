#pragma once
// What application-module tests set up in their host's world before their
// modules: the player configuration the modules read and the endpoints at the
// test's own loopback servers.
#include <cstdint>
#include <memory>

#include "framework/core/base/String.h"
#include "helpers/ServerEndPoint.h"
#include "model/definitions/PlayerConfig.h"
#include "registry/NetworkSettings.h"

namespace VarnikAppTest {

// A player configuration with room for two card decks (the host's teardown
// takes it away again).
inline void InstallPlayerConfig() {
    auto player = std::make_shared<Varnik::Model::PlayerConfig>();
    player->MaxCardCeckCount = 2;
    Varnik::Model::PlayerConfig::Default(player);
}

// The login endpoint at `loginIp`:`loginPort`, the game endpoint at the test's game server.
inline void SelectEndPoints(const Tessil::String& loginIp, int32_t loginPort, int32_t gamePort) {
    Varnik::Client::NetworkSettings::SetSelectedEndPointsForTests(
        std::make_shared<Varnik::Helpers::ServerEndPoint>(loginIp, loginPort, Tessil::String("")),
        std::make_shared<Varnik::Helpers::ServerEndPoint>(Tessil::String("127.0.0.1"), gamePort, Tessil::String("")));
}
inline void SelectLoopbackEndPoints(int32_t loginPort, int32_t gamePort) {
    SelectEndPoints(Tessil::String("127.0.0.1"), loginPort, gamePort);
}

}  // namespace VarnikAppTest
