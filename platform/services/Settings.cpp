/*
 * Turns "key = value" text into a map and gives typed access to it. The typed getters all go
 * through the virtual Find, so the file and memory forms share the same defaults and checks. A
 * value that fails its check yields the default without a warning; warnings come only from reading
 * and parsing the file. The debug player and the test operator both depend on DeveloperMode.
 */
#include "platform/services/Settings.h"

#include "framework/core/codecs/ValueText.h"
#include "framework/core/environment/Logs.h"
#include "platform/services/PrivateFiles.h"
#include "platform/services/XdgFolders.h"

namespace Platform::Services {

namespace {

// Dropping '\r' lets files with Windows line ends parse the same; '\n' is already gone because
// Parse splits on it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ISettings::PublicServerAddress() const { return Find(SettingKeys::PublicServerAddress).value_or(""); }

std::string ISettings::ResourceHost() const { return Find(SettingKeys::ResourceHost).value_or(""); }

std::string ISettings::ResourceScheme() const {
    auto v = Find(SettingKeys::ResourceScheme);
    // The comparison is exact, so "HTTPS" gives "http".
    return v && *v == "https" ? "https" : "http";
}

int32_t ISettings::LoginServerPort() const {
    auto v = Find(SettingKeys::LoginServerPort);
    int32_t n = 0;
    // Text that is no number and a number out of range end the same way: "70000" gives 0, just as
    // an unset key does.
    if (v && Tessil::ValueText::TryParseInt32(*v, n) && n >= 1 && n <= 65535) return n;
    return 0;
}

int32_t ISettings::PlatformNumber() const {
    auto v = Find(SettingKeys::PlatformNumber);
    int32_t n = 0;
    // No range check here: whatever parses as a 32-bit integer is passed on.
    if (v && Tessil::ValueText::TryParseInt32(*v, n)) return n;
    return DefaultPlatformNumber;
}

bool ISettings::DeveloperMode() const {
    auto v = Find(SettingKeys::Developer);
    bool on = false;
    // The key must be present, parse as a boolean and be true; a value that does not parse leaves
    // the setting off.
    return v && Tessil::ValueText::TryParseBoolean(*v, on) && on;
}

std::string ISettings::DebugUserId() const {
    if (!DeveloperMode()) return std::string();
    return Find(SettingKeys::DebugUserId).value_or("");
}

std::string ISettings::AnalyticsAppId() const {
    auto v = Find(SettingKeys::AnalyticsAppId);
    // With the length fixed here, the loop only has to check the characters; one capital letter is
    // enough to fall back to the default.
    if (!v || v->size() != 16) return DefaultAnalyticsAppId;
    for (char c : *v)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return DefaultAnalyticsAppId;
    return *v;
}

std::optional<TestOperatorAccount> ISettings::TestOperator() const {
    if (!DeveloperMode()) return std::nullopt;
    auto op = Find(SettingKeys::OperatorCode);
    auto id = Find(SettingKeys::OperatorUserId);
    auto name = Find(SettingKeys::OperatorUserName);
    auto token = Find(SettingKeys::OperatorToken);
    auto product = Find(SettingKeys::OperatorProductCode);
    // Only presence counts: a key set to an empty value still passes, while one missing key
    // withholds the whole account.
    if (!op || !id || !name || !token || !product) return std::nullopt;
    return TestOperatorAccount{*op, *id, *name, *token, *product};
}

std::optional<std::string> MemorySettings::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void MemorySettings::Set(std::string_view key, std::string value) { _values[std::string(key)] = std::move(value); }

std::map<std::string, std::string, std::less<>> FileSettings::Parse(std::string_view text,
                                                                    const std::string& fileName,
                                                                    std::vector<std::string>* warnings) {
    std::map<std::string, std::string, std::less<>> values;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number in a warning matches
        // what an editor shows.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // Without a final newline `end` is npos: substr then takes the rest, and the next
        // statement empties `text`, which ends the loop.
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so "a = b = c" stores "b = c" under "a". A '#' further
        // along is part of the value, since comments are recognised only at the start of a line.
        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
        if (key.empty()) {
            const std::string line = "Settings file '" + fileName + "', line " + std::to_string(lineNumber) +
                                     ": not \"key = value\"; skipped.";
            Tessil::Logs::LogWarning(line);
            if (warnings) warnings->push_back(line);
            continue;
        }
        // A repeated key keeps its last value, and "a =" stores an empty text, which Find reports
        // as set.
        values[std::string(key)] = std::string(Trim(line.substr(eq + 1)));
    }
    return values;
}

FileSettings::FileSettings(std::string path) : _path(std::move(path)) {
    ReadResult read = ReadFileCapped(_path, MaxFileBytes);
    if (read.Outcome == ReadOutcome::Read) {
        // `_values` is filled only here, so later edits to the file are not seen by this object.
        _values = Parse(read.Bytes, _path, &_warnings);
    } else if (read.Outcome != ReadOutcome::Missing) {
        const std::string line =
            "Settings file '" + _path + "' cannot be read (" + read.Reason + "); every setting has its default.";
        Tessil::Logs::LogWarning(line);
        _warnings.push_back(line);
    }
}

std::unique_ptr<FileSettings> FileSettings::OpenDefault() {
    return std::make_unique<FileSettings>(JoinPath(XdgFolders::ConfigFolder(), FileName));
}

std::optional<std::string> FileSettings::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

}  // namespace Platform::Services
