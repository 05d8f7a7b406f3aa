#pragma once
// The device services one program uses, handed to the modules that need
// them: the desktop set for the program, the in-memory set for tests, so no
// module test needs a home folder.
#include <memory>
#include <string>

#include "platform/services/Analytics.h"
#include "platform/services/DeviceIdentity.h"
#include "platform/services/Paths.h"
#include "platform/services/Preferences.h"
#include "platform/services/Reachability.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"

namespace Platform::Services {

struct ServiceSet {
    std::shared_ptr<IPreferences> Preferences;
    std::shared_ptr<IPaths> Paths;
    std::shared_ptr<ISettings> Settings;
    std::shared_ptr<IDeviceIdentity> Device;
    std::shared_ptr<IReachability> Reachability;
    std::shared_ptr<IUrlOpener> UrlOpener;
    std::shared_ptr<IAnalyticsSdk> Analytics;

    // The Linux services under the user's XDG folders; `contentFolder` is the
    // program's read-only content (the streaming assets).
    static ServiceSet Desktop(const std::string& contentFolder);
    // Memory preferences and settings, fixed folders, identity and
    // reachability, and an opener and an analytics SDK that record.
    static ServiceSet InMemory(const std::string& persistentData = "/nonexistent/data",
                               const std::string& streamingAssets = "/nonexistent/content");

    // The set of the running program, for scene components, which the
    // program does not construct: the composition root installs it once; an
    // empty set until then (Install(ServiceSet{}) clears it in tests).
    static void Install(ServiceSet set);
    static const ServiceSet& Installed();
};

}  // namespace Platform::Services
