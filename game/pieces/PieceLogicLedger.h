#pragma once
// Names a logic's draws in the board's ledger, when one is attached, so that
// the runner's trace and the tests tell them from the board's own.
#include <optional>
#include <string_view>

#include "game/board/DrawLedger.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game::PieceLogic {

class LogicLedgerScope {
public:
    LogicLedgerScope(TazenBoard& board, std::string_view name) {
        if (board.Ledger) _scope.emplace(*board.Ledger, name);
    }

private:
    std::optional<DrawLedger::Scope> _scope;
};

}  // namespace Varnik::Game::PieceLogic
