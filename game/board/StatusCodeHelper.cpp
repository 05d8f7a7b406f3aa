/*
 * Turns the name of a status code into its enumeration value, its text key or the text shown to
 * the player. Two tables keyed by name, shared by the whole program, are filled together on the
 * first lookup: first from the framework's codes, then from three model enumerations. Text lookup
 * goes from name to key to text, and falls back to the name itself when no key is known.
 */
#include "game/board/StatusCodeHelper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/core/types/RuntimeClass.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"

namespace Varnik::Helpers {

// Guards the filling of both tables; it turns true only after the last enumeration has been added.
bool StatusCodeHelper::_init = false;

// The map is a function-local static, so it is constructed on first use and does not depend on the
// initialization order of other source files.
std::unordered_map<std::string, StatusCodeValue>& StatusCodeHelper::CodeToEnum() {
    static std::unordered_map<std::string, StatusCodeValue> map;
    return map;
}

std::unordered_map<std::string, Tessil::String>& StatusCodeHelper::CodeToKey() {
    static std::unordered_map<std::string, Tessil::String> map;
    return map;
}

Tessil::String StatusCodeHelper::GetKey(Tessil::StatusCodes status) {
    using Tessil::StatusCodes;
    // The key is not always built from the enumerator's name: NotLoggedIn maps to a key ending in
    // UnLogin. A code without a case yields its bare name as the key, with no ClientText prefix.
    switch (status) {
        case StatusCodes::None: return "ClientText.StatusCodes_None";
        case StatusCodes::ServerInternalError: return "ClientText.StatusCodes_ServerInternalError";
        case StatusCodes::ServerNoResponse: return "ClientText.StatusCodes_ServerNoResponse";
        case StatusCodes::ServerNotImplemented: return "ClientText.StatusCodes_ServerNotImplemented";
        case StatusCodes::UnknownRequest: return "ClientText.StatusCodes_UnknownRequest";
        case StatusCodes::ConnectionClosed: return "ClientText.StatusCodes_ConnectionClosed";
        case StatusCodes::ClientError: return "ClientText.StatusCodes_ClientError";
        case StatusCodes::ChannelNotIdle: return "ClientText.StatusCodes_ChannelNotIdle";
        case StatusCodes::NotLoggedIn: return "ClientText.StatusCodes_UnLogin";
        case StatusCodes::NoPermission: return "ClientText.StatusCodes_NoPermission";
        case StatusCodes::InvalidCast: return "ClientText.StatusCodes_InvalidCast";
        default: return Tessil::String(Tessil::ToString(status));
    }
}

namespace {

template <class E>
void AddModelEnum(std::unordered_map<std::string, StatusCodeValue>& toEnum,
                  std::unordered_map<std::string, Tessil::String>& toKey) {
    std::vector<Tessil::EnumMember> members = Tessil::ClassOf<E>().EnumMembers();
    // Ascending value; among equal values the declaration order stays.
    std::stable_sort(members.begin(), members.end(),
                     [](const Tessil::EnumMember& a, const Tessil::EnumMember& b) { return a.Value < b.Value; });
    // Entries are stored by name, so two names with one value both get an entry and share the key
    // of that value.
    for (const Tessil::EnumMember& member : members) {
        const E value = static_cast<E>(member.Value);
        toEnum.insert_or_assign(member.Name, StatusCodeValue(value));
        toKey.insert_or_assign(member.Name, Model::Texts::EnumText<E>::GetKey(value));
    }
}

}  // namespace

void StatusCodeHelper::Initialize() {
    if (_init) return;
    auto& toEnum = CodeToEnum();
    auto& toKey = CodeToKey();
    // The framework's codes have no reflected member table; its own name
    // table is the source, read over the value range its members use.
    for (int32_t v = 0; v <= 255; ++v) {
        const auto code = static_cast<Tessil::StatusCodes>(v);
        const std::string name = Tessil::ToString(code);
        Tessil::StatusCodes parsed{};
        // The name must parse back to the same number. If several numbers shared one fallback
        // name, at most the one it parses to would be kept.
        if (!Tessil::TryParseStatusCodes(name, parsed) || parsed != code) continue;
        toEnum.insert_or_assign(name, StatusCodeValue(code));
        toKey.insert_or_assign(name, GetKey(code));
    }
    // Order matters where names repeat: insert_or_assign lets the later enumeration win, so a name
    // in both the framework's codes and ChallengePhase ends with the ChallengePhase value and key.
    AddModelEnum<Model::VarnikStatusCode>(toEnum, toKey);
    AddModelEnum<Model::AccountStatusCode>(toEnum, toKey);
    AddModelEnum<Model::ChallengePhase>(toEnum, toKey);
    // Set last, so if filling throws, the next lookup fills again and simply overwrites the
    // entries already there.
    _init = true;
}

std::optional<StatusCodeValue> StatusCodeHelper::GetEnumObject(const std::string& code) {
    Initialize();
    const auto& map = CodeToEnum();
    // The match is exact, including case; an unknown name gives nullopt rather than a default
    // code.
    const auto it = map.find(code);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

Tessil::String StatusCodeHelper::GetKey(const std::string& code) {
    Initialize();
    const auto& map = CodeToKey();
    const auto it = map.find(code);
    // GetText recognizes an unknown name by this default-constructed key.
    if (it == map.end()) return Tessil::String();
    return it->second;
}

std::string StatusCodeHelper::GetText(const std::string& code) {
    const Tessil::String key = GetKey(code);
    // A name no enumeration holds has no key to look up: the player is shown
    // the name (a code newer than the client), never the marker of an empty key.
    if (key.IsNull()) return code.empty() ? std::string(TextHelper::MissingText) : code;
    // Unless a model enumeration reuses the name, "NotLoggedIn" arrives here as
    // ClientText.StatusCodes_UnLogin.
    return TextHelper::GetText(key);
}

}  // namespace Varnik::Helpers
