#pragma once
// Other players' public information, cached after the first answer, and the
// player window that shows it. The support module answers.
#include <cstdint>
#include <memory>

#include "model/player/PlayerBriefInfo.h"

namespace Varnik::App {

class IInfoCacheService {
public:
    virtual ~IInfoCacheService() = default;
    // The cached entry; none when absent (nothing is asked).
    virtual std::shared_ptr<Model::PlayerPublicInfo> GetPlayerInfo(int64_t playerId) = 0;
    // Opens the player window, asking the server for a player not yet seen.
    virtual void ShowPlayerInfo(int64_t playerId) = 0;
};

}  // namespace Varnik::App
