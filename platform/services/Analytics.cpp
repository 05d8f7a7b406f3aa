#include "platform/services/Analytics.h"

#include "framework/core/environment/Logs.h"

namespace Platform::Services {

namespace {

const char* TypeName(AnalyticsUserType t) { return t == AnalyticsUserType::Registered ? "Registered" : "Anonymous"; }

const char* SexName(AnalyticsSex s) {
    switch (s) {
        case AnalyticsSex::Male: return "Male";
        case AnalyticsSex::Female: return "Female";
        case AnalyticsSex::Unspecified: break;
    }
    return "Unspecified";
}

void Log(const std::string& call) { Tessil::Logs::LogInfo("Analytics: " + call); }

}  // namespace

namespace AnalyticsCalls {

std::string StartSession(const std::string& appId, const std::string& channel, const std::string& version,
                         bool requestPermission) {
    return "StartSession " + appId + " " + channel + " " + version + (requestPermission ? " True" : " False");
}

std::string SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                    const Tessil::String& userName) {
    return "SetUser " + userId + " " + TypeName(type) + " " + SexName(sex) + " " + std::to_string(age) + " " +
           (userName.IsNull() ? std::string("(none)") : "\"" + userName.str() + "\"");
}

std::string SetLevel(int32_t level) { return "SetLevel " + std::to_string(level); }

}  // namespace AnalyticsCalls

void LogAnalyticsSdk::StartSession(const std::string& appId, const std::string& channel, const std::string& version,
                                   bool requestPermission) {
    Log(AnalyticsCalls::StartSession(appId, channel, version, requestPermission));
}
void LogAnalyticsSdk::SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                              const Tessil::String& userName) {
    Log(AnalyticsCalls::SetUser(userId, type, sex, age, userName));
}
void LogAnalyticsSdk::SetLevel(int32_t level) { Log(AnalyticsCalls::SetLevel(level)); }
void LogAnalyticsSdk::Resume() { Log("Resume"); }
void LogAnalyticsSdk::Stop() { Log("Stop"); }

void RecordingAnalyticsSdk::StartSession(const std::string& appId, const std::string& channel,
                                         const std::string& version, bool requestPermission) {
    _calls.push_back(AnalyticsCalls::StartSession(appId, channel, version, requestPermission));
}
void RecordingAnalyticsSdk::SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                                    const Tessil::String& userName) {
    _calls.push_back(AnalyticsCalls::SetUser(userId, type, sex, age, userName));
}
void RecordingAnalyticsSdk::SetLevel(int32_t level) { _calls.push_back(AnalyticsCalls::SetLevel(level)); }
void RecordingAnalyticsSdk::Resume() { _calls.push_back("Resume"); }
void RecordingAnalyticsSdk::Stop() { _calls.push_back("Stop"); }

}  // namespace Platform::Services
