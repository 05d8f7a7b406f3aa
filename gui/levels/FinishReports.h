#pragma once
// The one place the finish reports of a match are built and told apart: the
// win window, the lose window, giving up from the pause window and the
// module that sends a stored report all use these. A report reads the
// finished match from its tally (what the match host read off its board)
// and the match's own mode (not the mode GamePlays names next); the replay
// record and the level stats are the board's.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "framework/core/types/Value.h"
#include "gui/levels/LevelsNamespace.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"
#include "registry/IMatchHost.h"

namespace Varnik::GameModes {
class TazenGameMode;
}

namespace VarnikScripts::GuiComponent {

class FinishReports {
public:
    FinishReports() = delete;

    // The board's score and the score taken from the defender, cut toward
    // zero (saturating; NaN counts 0).
    static int32_t FinalScore(const Varnik::App::MatchTally& board);
    static int32_t Truncate(double value) noexcept;

    // The level report. A won level the developer helped (the board's
    // debugging flag) reports the three-star score plus one with both goals
    // cleared and no rest targets; a lost or given-up one (`won` false)
    // reports neither goal cleared and the board's debugging flag as it is.
    static std::shared_ptr<Varnik::Protocol::FinishLevel> Level(const Varnik::App::MatchTally& board,
                                                                const Varnik::GameModes::TazenGameMode& mode,
                                                                bool won, bool cancelled);
    // The battle report: the rows' pets on the board and defeated, the mode's
    // towers and the board's tower count and steps left. A lost one reports
    // the board's own score (without the defender's share) and no goal cleared.
    static std::shared_ptr<Varnik::Protocol::FinishBattle> Battle(const Varnik::App::MatchTally& board,
                                                                  const Varnik::GameModes::TazenGameMode& mode,
                                                                  bool won, bool cancelled);

    // The reports of a game given up from the pause window: the mode's level,
    // score 0, no goal cleared, Cancelled; a battle's with the mode's towers.
    static std::shared_ptr<Varnik::Protocol::FinishLevel> GivenUpLevel(const Varnik::GameModes::TazenGameMode& mode);
    static std::shared_ptr<Varnik::Protocol::FinishBattle> GivenUpBattle(const Varnik::GameModes::TazenGameMode& mode);

    // Whether an error's status names a framework code (a transport failure,
    // a busy channel, a time-out): worth sending again. Any other name, one
    // no enumeration holds among them, is the game server's refusal.
    static bool IsFrameworkStatus(const Tessil::String& status);

    // A stored value as a finish report: a FinishLevel or FinishBattle
    // carrying its info; none for anything else.
    static bool IsReport(const Tessil::Value& stored);
};

}  // namespace VarnikScripts::GuiComponent
