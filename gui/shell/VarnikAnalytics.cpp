#include "gui/shell/VarnikAnalytics.h"

#include <string>

#include "client/ClientGameDataCache.h"
#include "client/OpSettings.h"
#include "client/VarnikClientGlobal.h"
#include "gui/shell/LayoutKinds.h"
#include "protocol/CharacterMessages.h"
#include "framework/core/environment/Logs.h"
#include "game/views/Singleton.h"
#include "model/player/GameData.h"
#include "platform/services/ServiceSet.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Services::AnalyticsSex;
using Platform::Services::AnalyticsUserType;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

LayoutKindDef VarnikAnalytics::LayoutKind() {
    using C = VarnikAnalytics;
    return LayoutKindOf<C>("VarnikAnalytics", {});
}

namespace {

// The cache whose level-ups are reported (one subscription per cache).
std::weak_ptr<Varnik::Client::ClientGameDataCache>& SubscribedCache() {
    static std::weak_ptr<Varnik::Client::ClientGameDataCache> cache;
    return cache;
}

void ReportLevel(const Varnik::Client::ClientGameDataCache* cache) {
    if (!cache || !cache->Data()) return;
    VarnikAnalytics::Sdk().SetLevel(cache->Data()->CharacterLevel);
}

}  // namespace

const char* VarnikAnalytics::Channel() { return Varnik::Client::OpSettings::OpCode; }
const char* VarnikAnalytics::GameVersion() { return Varnik::Client::OpSettings::Version; }

Platform::Services::IAnalyticsSdk& VarnikAnalytics::Sdk() {
    if (const auto& installed = Platform::Services::ServiceSet::Installed().Analytics) return *installed;
    static Platform::Services::LogAnalyticsSdk log;
    return log;
}

void VarnikAnalytics::Start() {
    DezBehaviour::Start();
    // The build's own identifier unless the settings name another.
    const auto& settings = Platform::Services::ServiceSet::Installed().Settings;
    const std::string appId =
        settings ? settings->AnalyticsAppId() : std::string(Platform::Services::ISettings::DefaultAnalyticsAppId);
    if (settings)
        if (const auto set = settings->Find(Platform::Services::SettingKeys::AnalyticsAppId); set && *set != appId)
            Tessil::Logs::LogWarning("Analytics: the set application identifier (analytics_app_id) is not 16 lower-case "
                                     "letters and digits; the build's own is used.");
    Sdk().StartSession(appId, Channel(), GameVersion(), false);

    Listeners += Rexes::OnLoginAccountFinished().AddActionListener([](int64_t playerId) {
        Sdk().SetUser(std::to_string(playerId), AnalyticsUserType::Anonymous, AnalyticsSex::Unspecified, 0,
                      Tessil::String());
    });
    Listeners += Rexes::OnLoginGameFinished().AddActionListener([] {
        const auto& cache = VarnikClientGlobal::DataCache();
        ReportLevel(cache.get());
        if (!cache) return;
        auto& subscribed = SubscribedCache();
        if (subscribed.lock() == cache) return;
        subscribed = cache;
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weak = cache;
        cache->CharacterLevelUp.AddListener([weak](std::shared_ptr<Varnik::Protocol::CharacterLevelUpNotify>) {
            if (auto c = weak.lock()) ReportLevel(c.get());
        });
    });
    Varnik::Helpers::Singleton<VarnikAnalyticsMonitor>::Instance();
}

void VarnikAnalytics::LevelUpListener() { ReportLevel(VarnikClientGlobal::DataCache().get()); }

void VarnikAnalytics::ResetForTests() {
    SubscribedCache().reset();
    Varnik::Helpers::Singleton<VarnikAnalyticsMonitor>::ResetForTests();
}

void VarnikAnalyticsMonitor::Start() { VarnikAnalytics::Sdk().Resume(); }

void VarnikAnalyticsMonitor::OnApplicationQuit() {
    if (_stopped) return;
    _stopped = true;
    VarnikAnalytics::Sdk().Stop();
}

}  // namespace VarnikScripts::GuiComponent
