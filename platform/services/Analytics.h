#pragma once
// The analytics SDK the client reports a few facts to: the session start, the
// user, the character level, and the resume and stop of the session. The
// build's one implementation writes each call to the log and sends nothing;
// tests record the calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/String.h"

namespace Platform::Services {

enum class AnalyticsUserType : int32_t { Anonymous = 0, Registered = 1 };
enum class AnalyticsSex : int32_t { Unspecified = 0, Male = 1, Female = 2 };

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void StartSession(const std::string& appId, const std::string& channel, const std::string& version,
                              bool requestPermission) = 0;
    // An absent user name is no name.
    virtual void SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                         const Tessil::String& userName) = 0;
    virtual void SetLevel(int32_t level) = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

// One line per call on the information log, starting "Analytics: ".
class LogAnalyticsSdk final : public IAnalyticsSdk {
public:
    void StartSession(const std::string& appId, const std::string& channel, const std::string& version,
                      bool requestPermission) override;
    void SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                 const Tessil::String& userName) override;
    void SetLevel(int32_t level) override;
    void Resume() override;
    void Stop() override;
};

// Keeps each call as its text (the same text the log implementation writes,
// without the prefix), in order, for tests.
class RecordingAnalyticsSdk final : public IAnalyticsSdk {
public:
    void StartSession(const std::string& appId, const std::string& channel, const std::string& version,
                      bool requestPermission) override;
    void SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                 const Tessil::String& userName) override;
    void SetLevel(int32_t level) override;
    void Resume() override;
    void Stop() override;
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    void Clear() { _calls.clear(); }

private:
    std::vector<std::string> _calls;
};

// The call texts both implementations share.
namespace AnalyticsCalls {
std::string StartSession(const std::string& appId, const std::string& channel, const std::string& version,
                         bool requestPermission);
std::string SetUser(const std::string& userId, AnalyticsUserType type, AnalyticsSex sex, int32_t age,
                    const Tessil::String& userName);
std::string SetLevel(int32_t level);
}  // namespace AnalyticsCalls

}  // namespace Platform::Services
