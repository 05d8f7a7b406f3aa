#pragma once
// The local server's answers to the home screens' other requests (the
// stoves and hotpots, the cats and chests, daily work, mail, the TV, the
// revenge and the defence set-up, the card page's and the shell's small
// requests), one registration each in a single table: what the request may
// name is checked first (a bad index or key is refused with a status the
// client knows, BadRequest and the game's own), then the player's kept base
// and the wallet change, and the pushes the client's cache waits for go out
// ahead of the reply, as the real server sends them.
#include <cstddef>
#include <cstdint>

#include "framework/net/testing/LoopbackServer.h"
#include "tools/local_server/HomeRoad.h"

namespace Varnik::Tools {

class HomeRequests {
public:
    // Gold a finished hotpot without a fixed reward gives, and the hours of
    // the cats' store and the protection.
    static constexpr int32_t HotpotGold = 20;
    static constexpr int32_t CatStoreHours = 8;
    static constexpr int32_t ProtectionHours = 2;
    static constexpr int32_t ProtectionCoolDownHours = 4;
    // Diamonds for each started ten minutes a hotpot still cooks.
    static constexpr int32_t DiamondsPerTenMinutes = 1;
    // The most towers a defence set-up may hold, the places of a deck, the
    // longest hotpot the developer window may add, and the bounds of keys
    // and of the client's custom data.
    static constexpr std::size_t MaxTowers = 64;
    static constexpr int32_t MaxDeckSize = 6;
    static constexpr int32_t MaxHotpotSeconds = 7 * 24 * 3600;
    static constexpr std::size_t MaxKeyLength = 256;
    static constexpr std::size_t MaxValueLength = 4096;
    static constexpr std::size_t MaxCustomData = 256;

    // Registers every answer of the table on the game server, over `home`
    // (which must outlive the server's commands).
    static void AddCommands(Tessil::Networking::Testing::LoopbackServer& game, HomeRoad& home);
};

}  // namespace Varnik::Tools
