#pragma once
// Keeps secrets out of every text that leaves the client's memory: log lines
// on any device, the network log, the state monitor, error reports. A secret
// is a member named Password, MD5 or OpToken (any letter case); its value
// shows as the mask. The logs front masks every entry before a device sees
// it, so the console and the monitor show the same text.
#include <string>
#include <string_view>
#include <vector>

namespace Tessil {

struct LogMessage;
class Value;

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

    // The value with every secret member of its records masked and its texts
    // scrubbed, nested records and lists followed to a depth of 8. A value
    // without secrets is returned as it is; otherwise the records on the way
    // to a secret are copies, so that the records logged stay untouched.
    static Value MaskValue(const Value& value);

    // The entry as devices get it: its text scrubbed, its logged value masked.
    static LogMessage MaskMessage(const LogMessage& message);
};

}  // namespace Tessil
