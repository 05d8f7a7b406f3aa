#pragma once
// The canonical dump of a finished (or running) board and its 64-bit digest,
// which a verifier compares between the recorded game and its replay. The
// dump names every value that decides a result — result, scores as bit
// patterns, step counters, the level statistics, the five layers cell by cell
// (U outer, V inner), the stick and both sides' pet energy and buff HP — in a
// fixed order, so equal games give equal text on every build.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/InfoEnums.h"

namespace Varnik::Game {

class TazenBoard;

// The five layers in dump order, with the names the dumps print them under.
struct DumpLayer {
    Infos::LayerId Id;
    const char* Name;
};
inline constexpr DumpLayer DumpLayers[] = {{Infos::LayerId::Main, "main"},
                                           {Infos::LayerId::Down, "down"},
                                           {Infos::LayerId::Up, "up"},
                                           {Infos::LayerId::Direction, "direction"},
                                           {Infos::LayerId::Area, "area"}};

std::string CanonicalDump(const TazenBoard& board);
// 64-bit FNV-1a over the text.
uint64_t Fnv1a64(std::string_view text) noexcept;
inline uint64_t ResultDigest(const TazenBoard& board) { return Fnv1a64(CanonicalDump(board)); }

}  // namespace Varnik::Game
