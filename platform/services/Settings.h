#pragma once
// Deployment settings: the values a build leaves to the place it runs in
// (server addresses, the platform number, the test accounts), read-only.
//
// The file form is "settings.conf" beside the preferences: one "key = value"
// per line, "#" starts a comment line, blank lines are skipped, white space
// around keys and values is dropped. Keys:
//   public_server_address  the login and game servers' public address
//   resource_host          the resource server's host (and port)
//   resource_scheme        "http" or "https" (default "http")
//   login_server_port      the login server's port on the public address
//                          (default: the build's own)
//   platform_number        the platform number sent to the login server (default 11)
//   developer              "true" turns the developer setting on (default off)
//   debug_user_id          the player id of the debug game login
//   analytics_app_id       the analytics service's application identifier
//                          (16 lower-case letters and digits; default the
//                          build's own, DefaultAnalyticsAppId)
//   test_operator.operator, test_operator.user_id, test_operator.user_name,
//   test_operator.token, test_operator.product_code
//                          the operator account of operator logins off the phone
// The debug player and the test operator account are only given out while the
// developer setting is on: no release install logs in as anyone by accident.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Services {

namespace SettingKeys {
inline constexpr const char* PublicServerAddress = "public_server_address";
inline constexpr const char* ResourceHost = "resource_host";
inline constexpr const char* ResourceScheme = "resource_scheme";
inline constexpr const char* LoginServerPort = "login_server_port";
inline constexpr const char* PlatformNumber = "platform_number";
inline constexpr const char* Developer = "developer";
inline constexpr const char* DebugUserId = "debug_user_id";
inline constexpr const char* AnalyticsAppId = "analytics_app_id";
inline constexpr const char* OperatorCode = "test_operator.operator";
inline constexpr const char* OperatorUserId = "test_operator.user_id";
inline constexpr const char* OperatorUserName = "test_operator.user_name";
inline constexpr const char* OperatorToken = "test_operator.token";
inline constexpr const char* OperatorProductCode = "test_operator.product_code";
}  // namespace SettingKeys

struct TestOperatorAccount {
    std::string Operator;
    std::string OpUserId;
    std::string OpUserName;
    std::string OpToken;
    std::string OpProductCode;
};

class ISettings {
public:
    // The phone build's platform number, which the login server knows.
    static constexpr int32_t DefaultPlatformNumber = 11;
    // The build's own application identifier at the analytics service.
    static constexpr const char* DefaultAnalyticsAppId = "tqlx5nawmb2kcvje";

    virtual ~ISettings() = default;
    // The raw value of a key, or nothing.
    virtual std::optional<std::string> Find(std::string_view key) const = 0;
    // What reading the settings found wrong (a file ignored, a line
    // skipped), one line each naming the source. Logged when read; the
    // program logs them again once its own log is in place, so that the
    // person who starts it sees them.
    virtual std::vector<std::string> Warnings() const { return {}; }

    // Empty when unset.
    std::string PublicServerAddress() const;
    std::string ResourceHost() const;
    // "http" unless set to "https".
    std::string ResourceScheme() const;
    // 0 (the build's own port) unless set to a port from 1 to 65535.
    int32_t LoginServerPort() const;
    // DefaultPlatformNumber unless set to a decimal 32-bit integer.
    int32_t PlatformNumber() const;
    // Off unless set to "true" (any letter case).
    bool DeveloperMode() const;
    // Empty unless the developer setting is on.
    std::string DebugUserId() const;
    // DefaultAnalyticsAppId unless set to 16 lower-case letters and digits.
    std::string AnalyticsAppId() const;
    // Nothing unless the developer setting is on and all five values are set.
    std::optional<TestOperatorAccount> TestOperator() const;
};

// Settings held in memory, for tests and tools.
class MemorySettings final : public ISettings {
public:
    MemorySettings() = default;
    std::optional<std::string> Find(std::string_view key) const override;
    void Set(std::string_view key, std::string value);

private:
    std::map<std::string, std::string, std::less<>> _values;
};

// The settings file, read once. A missing file gives every default; so does
// a file larger than MaxFileBytes or anything that is not a regular file
// (never waited on), with a warning. Lines that are no "key = value" are
// skipped with a warning naming the file and the line.
class FileSettings final : public ISettings {
public:
    static constexpr const char* FileName = "settings.conf";
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 10;

    explicit FileSettings(std::string path);
    // The file in the XDG configuration folder of the program.
    static std::unique_ptr<FileSettings> OpenDefault();

    std::optional<std::string> Find(std::string_view key) const override;
    std::vector<std::string> Warnings() const override { return _warnings; }
    const std::string& Path() const noexcept { return _path; }

    // The values of a settings text; `fileName` names the source in warnings,
    // which are logged and, given `warnings`, added to it.
    static std::map<std::string, std::string, std::less<>> Parse(std::string_view text, const std::string& fileName,
                                                                  std::vector<std::string>* warnings = nullptr);

private:
    std::string _path;
    std::map<std::string, std::string, std::less<>> _values;
    std::vector<std::string> _warnings;
};

}  // namespace Platform::Services
