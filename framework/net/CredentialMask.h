#pragma once
// Keeps secrets out of every text that leaves the client's memory: the state
// monitor, error reports, console lines. A secret is a member named Password,
// MD5 or OpToken (any letter case); its value shows as the mask. The names and
// the free-text rule are the core's (SecretText), which the logs front applies
// to every entry.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/environment/SecretText.h"
#include "framework/core/types/Value.h"

namespace Tessil::Networking {

class CredentialMask {
public:
    static constexpr std::string_view Mask = SecretText::Mask;
    // How deep Render follows nested records and lists.
    static constexpr int MaxDepth = 8;

    static const std::vector<std::string>& SecretNames();
    static bool IsSecret(std::string_view memberName) noexcept;

    // "TestLogin { UserName: bob, Password: ******, Version: 3 }": every
    // member through the registry's exchange, nested records and lists in
    // place, secrets masked whatever their value (absent ones too, so that
    // the text does not tell whether a secret was set).
    static std::string Render(const Value& obj);

    // Masks the value after every secret name in free text, in the forms
    // `Name: value`, `Name=value` and `"Name":"value"` (spaces allowed
    // around the separator). A quoted value runs to its closing quote, a
    // bare one to the next space, comma, semicolon, bracket, quote or
    // ampersand.
    static std::string Scrub(std::string_view text);
};

}  // namespace Tessil::Networking
