#pragma once
// Keeps secrets out of every text that leaves the client's memory: log lines
// on any device, the network log, the state monitor, error reports. A secret
// is a member named Password, MD5 or OpToken (any letter case); its value
// shows as the mask. The logs front masks every entry before a device sees
// it, so the console and the monitor show the same text.
#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace Tessil {

struct LogMessage;

class SecretText {
public:
    static constexpr std::string_view Mask = "******";

    static const std::vector<std::string>& SecretNames();
    static bool IsSecret(std::string_view memberName) noexcept;

    // Masks the value after every secret name in free text, in the forms
    // `Name: value`, `Name=value` and `"Name":"value"` (spaces allowed
    // around the separator). A quoted value runs to its closing quote, a
    // bare one to the next space, comma, semicolon, bracket, quote or
    // ampersand.
    static std::string Scrub(std::string_view text);

    // Masks the object a log entry carries (LogMessage::Data). The value
    // types install theirs (SecretValues.h) when the type registry starts:
    // the logs sit below them.
    using DataMask = std::any (*)(const std::any& data);
    static void InstallDataMask(DataMask mask) noexcept;

    // The entry as devices get it: its text scrubbed, its logged object masked.
    static LogMessage MaskMessage(const LogMessage& message);
};

}  // namespace Tessil
