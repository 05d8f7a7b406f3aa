#pragma once
// What every application-module test sets up before its modules and clears
// after them: the client's process-wide state, the record formatters, the
// player configuration the modules read and the endpoints at the test's own
// loopback servers.
#include <cstdint>
#include <memory>

#include "client/LoginModelFormatter.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/String.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "helpers/ServerEndPoint.h"
#include "model/definitions/PlayerConfig.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace VarnikAppTest {

// The client's globals, the host and the reactive store as a new process
// has them. The host's singleton and device too, for the tests that run the
// host (the others keep the device their fixture installed).
inline void ResetClientGlobals(bool hostObjects = true) {
    Varnik::Client::VarnikClientGlobal::ResetForTests();
    Varnik::Client::AppPrefs::ResetForTests();
    Varnik::Client::NetworkSettings::ResetForTests();
    Tessil::LudraDez::LudraDezApplication::ResetForTests();
    if (hostObjects) {
        Tessil::LudraDez::LudraDezSingleton::ResetForTests();
        Tessil::LudraDez::LudraDezDevice::ResetForTests();
    }
    Varnik::Client::Rexes::ResetForTests();
    Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
    Tessil::Dez::VirtualDom::DezTree::ResetGlobalForTests();
}

// The formatters of every record family the modules send and receive.
inline void InitializeFormatters() {
    Varnik::Model::ModelFormatter::Initialize();
    Varnik::QuestModel::QuestModelFormatter::Initialize();
    Varnik::Protocol::ProtocolFormatter::Initialize();
    Varnik::LoginModel::LoginModelFormatter::Initialize();
}

// A player configuration with room for two card decks (none: the default goes).
inline void InstallPlayerConfig(bool install = true) {
    if (!install) {
        Varnik::Model::PlayerConfig::Default(nullptr);
        return;
    }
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
