/*
 * Builds the two complete service sets, one on the user's folders and one in memory, and keeps one
 * installed set for the whole process. Both builders fill every member, while the installed set
 * starts with null pointers until Install is called.
 */
#include "platform/services/ServiceSet.h"

namespace Platform::Services {

ServiceSet ServiceSet::Desktop(const std::string& contentFolder) {
    ServiceSet set;
    auto paths = std::make_shared<XdgPaths>(contentFolder);
    set.Preferences = FilePreferences::OpenDefault();
    set.Settings = FileSettings::OpenDefault();
    // Needs the data path, so it has to run before the next line moves `paths` away and leaves it
    // null.
    set.Device = std::make_shared<LinuxDeviceIdentity>(paths->PersistentDataPath());
    set.Paths = std::move(paths);
    set.Reachability = std::make_shared<LinuxReachability>();
    set.UrlOpener = std::make_shared<XdgUrlOpener>();
    set.Analytics = std::make_shared<LogAnalyticsSdk>();
    return set;
}

ServiceSet ServiceSet::InMemory(const std::string& persistentData, const std::string& streamingAssets) {
    ServiceSet set;
    set.Preferences = std::make_shared<MemoryPreferences>();
    set.Paths = std::make_shared<FixedPaths>(persistentData, streamingAssets);
    set.Settings = std::make_shared<MemorySettings>();
    set.Device = std::make_shared<FixedDeviceIdentity>();
    set.Reachability = std::make_shared<FixedReachability>();
    set.UrlOpener = std::make_shared<RecordingUrlOpener>();
    set.Analytics = std::make_shared<RecordingAnalyticsSdk>();
    return set;
}

namespace {
ServiceSet& InstalledSet() {
    // Built on first use and never replaced as an object: Install assigns into it, so a reference
    // from Installed() shows the new services afterwards.
    static ServiceSet set;
    return set;
}
}  // namespace

void ServiceSet::Install(ServiceSet set) { InstalledSet() = std::move(set); }

const ServiceSet& ServiceSet::Installed() { return InstalledSet(); }

}  // namespace Platform::Services
