/*
 * Keeps the login and game endpoint tables in one process-wide slot and serves the entry that the
 * build's target selects. UseSettings fills the slot from the deployment values; a read that finds
 * it empty fills it through Current without settings. The selected endpoints, the default resource
 * address and the debug user id therefore come from the same stored tables. The table accessors
 * return references into the slot, so a later UseSettings changes what they show and ResetForTests
 * ends their validity.
 */
#include "registry/NetworkSettings.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "platform/services/Settings.h"

namespace Varnik::Client {

namespace {

using Helpers::ServerEndPoint;

constexpr const char* LoopbackAddress = "127.0.0.1";
constexpr int32_t TestLoginPort = 2011;
constexpr int32_t TestGamePort = 2012;
constexpr int32_t OfficialLoginPort = 2021;
constexpr int32_t OfficialGamePort = 2112;
constexpr const char* DataPath = "/varnik/data";
constexpr const char* TestDataPath = "/varnik_test/data";

struct Tables {
    NetworkSettings::EndPoints login;
    NetworkSettings::EndPoints game;
    Tessil::String debugUserId = Tessil::String("");
};

// The resource address of one path on the resource host; empty while the
// deployment names no host, so that no address points at nowhere.
Tessil::String ResourceUrl(const std::string& scheme, const std::string& host, const char* path) {
    if (host.empty()) return Tessil::String("");
    return Tessil::String(scheme + "://" + host + path);
}

// Null settings are allowed: address and host stay empty, both resource addresses become empty,
// and the built-in ports remain.
Tables Build(const Platform::Services::ISettings* settings) {
    const std::string address = settings ? settings->PublicServerAddress() : std::string();
    const std::string host = settings ? settings->ResourceHost() : std::string();
    const std::string scheme = settings ? settings->ResourceScheme() : std::string("http");
    const Tessil::String data = ResourceUrl(scheme, host, DataPath);
    const Tessil::String testData = ResourceUrl(scheme, host, TestDataPath);
    const Tessil::String publicAddress(address);
    // A deployment may move the login server off its port (a local server on
    // a free one); the game server's place comes with the login's reply.
    const int32_t loginPort = settings && settings->LoginServerPort() ? settings->LoginServerPort() : OfficialLoginPort;
    Tables t;
    // An entry's position is its NetworkTargets value, so reordering the entries changes which
    // server is selected. Only the third takes the settings' login port.
    t.login = {std::make_shared<ServerEndPoint>(Tessil::String(LoopbackAddress), TestLoginPort, data),
               std::make_shared<ServerEndPoint>(publicAddress, TestLoginPort, testData),
               std::make_shared<ServerEndPoint>(publicAddress, loginPort, data)};
    t.game = {std::make_shared<ServerEndPoint>(Tessil::String(LoopbackAddress), TestGamePort, data),
              std::make_shared<ServerEndPoint>(publicAddress, TestGamePort, testData),
              std::make_shared<ServerEndPoint>(publicAddress, OfficialGamePort, data)};
    if (settings) t.debugUserId = Tessil::String(settings->DebugUserId());
    return t;
}

// A function-local static is constructed on first call, so callers don't depend on initialisation
// order between sources.
std::optional<Tables>& Slot() {
    static std::optional<Tables> tables;
    return tables;
}

Tables& Current() {
    auto& slot = Slot();
    if (!slot) slot = Build(nullptr);
    return *slot;
}

// With three entries, indexes 0 to 2 are served and 3 gives null.
std::shared_ptr<ServerEndPoint> Selected(const NetworkSettings::EndPoints& table) {
    const auto index = static_cast<int32_t>(NetworkSettings::NetworkTarget());
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Replaces tables an earlier read may have built; endpoints already handed out live on through
// their shared pointers.
void NetworkSettings::UseSettings(const Platform::Services::ISettings& settings) { Slot() = Build(&settings); }

const NetworkSettings::EndPoints& NetworkSettings::LoginServerEndPoints() { return Current().login; }
const NetworkSettings::EndPoints& NetworkSettings::GameServerEndPoints() { return Current().game; }

std::shared_ptr<ServerEndPoint> NetworkSettings::SelectedAccountLoginEndPoint() { return Selected(Current().login); }
std::shared_ptr<ServerEndPoint> NetworkSettings::SelectedGameEndPoint() { return Selected(Current().game); }

Tessil::String NetworkSettings::DefaultResourceUrl() {
    auto selected = SelectedAccountLoginEndPoint();
    return selected ? selected->DefaultResourceUrl : Tessil::String();
}

Tessil::String NetworkSettings::DebugUserId() { return Current().debugUserId; }

void NetworkSettings::SetSelectedEndPointsForTests(std::shared_ptr<ServerEndPoint> login,
                                                   std::shared_ptr<ServerEndPoint> game) {
    // Both checks come before the first store, so a null argument leaves both tables unchanged.
    if (!login) throw Tessil::ArgumentNullException("login");
    if (!game) throw Tessil::ArgumentNullException("game");
    auto& t = Current();
    const auto index = static_cast<std::size_t>(NetworkTarget());
    t.login[index] = std::move(login);
    t.game[index] = std::move(game);
}

// The next read builds the tables without settings until UseSettings runs again.
void NetworkSettings::ResetForTests() { Slot().reset(); }

}  // namespace Varnik::Client
