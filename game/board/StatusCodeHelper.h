#pragma once
// Failed requests carry only the name of a status code, not the enumeration it
// came from. StatusCodeHelper turns such a name back into its value (so callers
// can tell a transport failure from a game refusal) and into the display text
// shown to the player.
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "framework/core/base/StatusCodes.h"
#include "framework/core/base/String.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Helpers {

// A status code of any of the four enumerations a server error may name.
using StatusCodeValue =
    std::variant<Tessil::StatusCodes, Model::VarnikStatusCode, Model::AccountStatusCode, Model::ChallengePhase>;

class StatusCodeHelper {
public:
    StatusCodeHelper() = delete;

    // Builds the name tables; nothing once they are built. A name held by
    // several enumerations keeps the value of the one read last (framework,
    // game server, login server, challenge phase, in that order).
    static void Initialize();

    // The text key of a framework code; the member's name (an undefined
    // value's number) for codes without a client text of their own.
    static Tessil::String GetKey(Tessil::StatusCodes status);

    // The value a code name stands for; none for a name no enumeration holds.
    static std::optional<StatusCodeValue> GetEnumObject(const std::string& code);
    // The text key of a code name; a null key for a name no enumeration holds.
    static Tessil::String GetKey(const std::string& code);
    // The display text of a code name: the missing-text marker and the key
    // when the text is not stored; the name itself for a name no enumeration
    // holds (the marker alone only for an empty name).
    static std::string GetText(const std::string& code);

private:
    static bool _init;
    static std::unordered_map<std::string, StatusCodeValue>& CodeToEnum();
    static std::unordered_map<std::string, Tessil::String>& CodeToKey();
};

}  // namespace Varnik::Helpers
