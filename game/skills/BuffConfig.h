#pragma once
// The game configuration the buff rules read; its defaults without one.
#include "config/GameConfigInfo.h"

namespace Varnik::Game {

inline const Infos::GameConfigInfo& BuffConfig() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

}  // namespace Varnik::Game
