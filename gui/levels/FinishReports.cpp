/*
 * Builds the requests that tell the server how a match ended, and recognises them again when they
 * come back from storage. Level and Battle both start from CommonInfo and then overwrite what a
 * loss, a debugged win or a battle reports differently, so the order of these steps matters. The
 * GivenUp pair reads no tally and leaves the remaining fields at their defaults.
 */
#include "gui/levels/FinishReports.h"

#include <cstdint>
#include <variant>

#include "framework/core/base/Numeric.h"
#include "game/board/GameModes.h"
#include "game/board/StatusCodeHelper.h"
#include "model/registry/LevelResults.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Model::FinishLevelInfo;

namespace {

// The fields a level and a battle report share.
std::shared_ptr<FinishLevelInfo> CommonInfo(const Varnik::App::MatchTally& board,
                                            const Varnik::GameModes::TazenGameMode& mode) {
    auto info = std::make_shared<FinishLevelInfo>();
    info->LevelKey = mode.PlayingLevelKey();
    info->StepUsed = board.StepUsed;
    info->MaxCombo = board.MaxCombo;
    info->Record = board.Record;
    // The stats are copied into an object of the report's own, so later changes to the board's
    // stats do not reach a report that waits to be sent.
    info->Stats = board.Stats ? std::make_shared<Varnik::Model::LevelStats>(*board.Stats) : nullptr;
    info->Score = FinishReports::FinalScore(board);
    info->TargetRests = board.RestTargets;
    // Follows from the count alone; the callers below override it for a loss or a debugged win.
    info->TargetCleared = info->TargetRests == 0;
    info->TowerCleared = board.TowersCleared;
    return info;
}

}  // namespace

int32_t FinishReports::Truncate(double value) noexcept { return Tessil::SaturatingTruncate<int32_t>(value); }

int32_t FinishReports::FinalScore(const Varnik::App::MatchTally& board) {
    // The sum in single precision, as the board adds its scores.
    return Tessil::SaturatingTruncate<int32_t>(board.Score + board.ScoreFromDefender);
}

std::shared_ptr<Varnik::Protocol::FinishLevel> FinishReports::Level(const Varnik::App::MatchTally& board,
                                                                    const Varnik::GameModes::TazenGameMode& mode,
                                                                    bool won, bool cancelled) {
    auto request = std::make_shared<Varnik::Protocol::FinishLevel>();
    request->Info = CommonInfo(board, mode);
    auto& info = *request->Info;
    info.Cancelled = cancelled;
    // Whether the match was cancelled has no part in this choice. An undebugged win keeps the
    // values of CommonInfo unchanged.
    if (!won) {
        info.TargetCleared = false;
        info.TowerCleared = false;
        info.IsDebugging = board.IsDebugging;
    } else if (board.IsDebugging) {
        const int32_t three = mode.GetStarScore(3);
        // One above the three-star mark, so a mark of 30000 reports 30001. A mark already at
        // INT32_MAX is kept, since adding one would overflow.
        info.Score = three == INT32_MAX ? three : three + 1;
        info.TargetCleared = true;
        info.TowerCleared = true;
        info.IsDebugging = true;
        info.TargetRests = 0;
    }
    return request;
}

std::shared_ptr<Varnik::Protocol::FinishBattle> FinishReports::Battle(const Varnik::App::MatchTally& board,
                                                                      const Varnik::GameModes::TazenGameMode& mode,
                                                                      bool won, bool cancelled) {
    auto request = std::make_shared<Varnik::Protocol::FinishBattle>();
    request->Info = CommonInfo(board, mode);
    auto& info = *request->Info;
    info.Cancelled = cancelled;
    if (!won) {
        // Replaces the sum set by CommonInfo: with 800 on the board and 150 from the defender, a
        // win reports 950 and a loss 800.
        info.Score = Tessil::SaturatingTruncate<int32_t>(board.Score);
        info.TargetCleared = false;
        info.TowerCleared = false;
    }
    info.StepRest = board.StepRest;
    // Unlike in a level report, the flag is passed on for wins and losses alike and changes no
    // score or goal.
    info.IsDebugging = board.IsDebugging;
    info.TowerCount = board.InitialTowerCount;
    info.OnStageAttackPets = board.MyOnStagePets;
    info.DefeatedAttackPets = board.MyDefeatedPets;
    info.OnStageDefendPets = board.DefenderOnStagePets;
    info.DefeatedDefendPets = board.DefenderDefeatedPets;
    info.Towers = mode.DefenseTowers();
    return request;
}

std::shared_ptr<Varnik::Protocol::FinishLevel> FinishReports::GivenUpLevel(const Varnik::GameModes::TazenGameMode& mode) {
    auto request = std::make_shared<Varnik::Protocol::FinishLevel>();
    request->Info = std::make_shared<FinishLevelInfo>();
    request->Info->LevelKey = mode.PlayingLevelKey();
    request->Info->Cancelled = true;
    return request;
}

std::shared_ptr<Varnik::Protocol::FinishBattle> FinishReports::GivenUpBattle(const Varnik::GameModes::TazenGameMode& mode) {
    auto request = std::make_shared<Varnik::Protocol::FinishBattle>();
    request->Info = std::make_shared<FinishLevelInfo>();
    request->Info->LevelKey = mode.PlayingLevelKey();
    request->Info->Cancelled = true;
    request->Info->Towers = mode.DefenseTowers();
    return request;
}

bool FinishReports::IsFrameworkStatus(const Tessil::String& status) {
    if (status.IsNullOrEmpty()) return false;
    // The status names are set up before the lookup that depends on them.
    Varnik::Helpers::StatusCodeHelper::Initialize();
    const auto value = Varnik::Helpers::StatusCodeHelper::GetEnumObject(status.str());
    // The lookup can yield values of several enumerations; the type held, not the number, tells a
    // framework code from another one.
    return value && std::holds_alternative<Tessil::StatusCodes>(*value);
}

bool FinishReports::IsReport(const Tessil::Value& stored) {
    // The type alone is not enough: a report without its info is turned down, and SendStored then
    // removes it.
    if (auto level = stored.ObjectAs<Varnik::Protocol::FinishLevel>()) return level->Info != nullptr;
    if (auto battle = stored.ObjectAs<Varnik::Protocol::FinishBattle>()) return battle->Info != nullptr;
    return false;
}

}  // namespace VarnikScripts::GuiComponent
