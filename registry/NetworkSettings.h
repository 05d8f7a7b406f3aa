#pragma once
// The built-in table of login-server and game-server endpoints and the entry
// this build uses. Ports, paths and which entries share an address are fixed
// here; the public server address and the resource host and scheme belong to
// the place the client is deployed and come from the settings.
#include <array>
#include <memory>

#include "client/NetworkTargets.h"
#include "framework/core/base/String.h"
#include "helpers/ServerEndPoint.h"

namespace Platform::Services {
class ISettings;
}

namespace Varnik::Client {

class NetworkSettings {
public:
    using EndPoints = std::array<std::shared_ptr<Helpers::ServerEndPoint>, 3>;

    static constexpr bool LocalDebug = false;
    static constexpr bool LogDebug = false;
    static constexpr bool SkipResCheck = false;
    static constexpr bool LocalResMode = false;

    // Builds both tables from the deployment values. Called once at start-up;
    // a table used before that is built without them (empty addresses).
    static void UseSettings(const Platform::Services::ISettings& settings);

    // Indexed by NetworkTargets.
    static const EndPoints& LoginServerEndPoints();
    static const EndPoints& GameServerEndPoints();

    // The same entry on every platform.
    static NetworkTargets NetworkTarget() noexcept { return NetworkTargets::Official; }
    // Null when the target lies outside the table.
    static std::shared_ptr<Helpers::ServerEndPoint> SelectedAccountLoginEndPoint();
    static std::shared_ptr<Helpers::ServerEndPoint> SelectedGameEndPoint();
    // The selected login endpoint's resource address; absent without one.
    static Tessil::String DefaultResourceUrl();

    // The player id of the debug game login: the settings' value, given only
    // while the developer setting is on; empty otherwise.
    static Tessil::String DebugUserId();

    // Tests only: the selected entries point at servers the test started.
    static void SetSelectedEndPointsForTests(std::shared_ptr<Helpers::ServerEndPoint> login,
                                             std::shared_ptr<Helpers::ServerEndPoint> game);
    // Tests only: forgets the tables and the settings' values.
    static void ResetForTests();
};

}  // namespace Varnik::Client
