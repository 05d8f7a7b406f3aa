#pragma once
// Rules over skill status codes shared by the pet rows, the board and playback.
#include "model/registry/ModelEnums.h"

namespace Varnik::Game {

class SkillExtensions {
public:
    // Whether the code counts as a cast: Success, or a code from 9 upward
    // that ends the cast at once; None, the refusals 2 to 8 and BuffIsFull (26) do not.
    static constexpr bool CanSkillCast(int32_t code) noexcept {
        return code == 1 || (code >= 9 && code != 26);
    }
    static constexpr bool CanSkillCast(Model::SkillStatusCode code) noexcept {
        return CanSkillCast(static_cast<int32_t>(code));
    }
};

}  // namespace Varnik::Game
