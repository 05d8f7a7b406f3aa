#pragma once
// The board's five layers as a grid a person can read, for the runner's
// per-step trace: one row per V, one cell per U, each piece by its key without
// the "Piece_" prefix, with its wrap ("[Ice]"), a small size ("(s)") and, for a
// food that stands on heat, its heat count ("^2"). A layer without pieces is
// one line.
#include <string>

namespace Varnik::Game {

class TazenBoard;

std::string LayerText(const TazenBoard& board);

}  // namespace Varnik::Game
