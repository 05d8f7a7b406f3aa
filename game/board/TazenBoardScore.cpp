// The board's scores: the player's score and the defender's, the running
// combo, and the handlers that turn each scoring event into an amount, add it
// and float it over the board. All arithmetic is single precision, one
// rounding per operation in the order written; shown amounts drop their
// fraction.
#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/LineMatcher.h"
#include "game/skills/GamePlayAbility.h"

namespace Varnik::Game {

namespace {

// When no configuration is available, one default-constructed GameConfigInfo stands in, so the
// handlers score by its member defaults instead of failing.
const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

int32_t Shown(float amount) noexcept { return Tessil::SaturatingTruncate<int32_t>(amount); }

// The player's score rate, then the phase factor: the clear bonus after the
// level is cleared, the battle's multiplier while the game runs, nothing
// after a win or a loss.
float Rated(float amount, GameResults result) {
    // Without an ability object both the rate and the battle multiplier count as 1. With a rate of
    // 1.5 and a BonusTimes of 2, an amount of 100 after a level clear becomes 150 and then 300.
    const auto& ability = CurrentMatch::Ability();
    const float rate = ability ? ability->Attack_ScoreRate : 1.0f;
    float rated = amount * rate;
    if (result == GameResults::LevelClear) rated = rated * Rules().BonusTimes;
    else if (result == GameResults::None) rated = rated * (ability ? ability->ScoreMultiplier : 1.0f);
    return rated;
}

float ComboScore(float rule, int32_t counter) {
    const auto& rules = Rules();
    return rules.GetCappedComboFactor(rule, counter) * rules.BaseScore;
}

}  // namespace

// Adds the amount as given, so a caller that wants the rate and phase factor must run Rated first.
// The total keeps the fractions that Shown drops, so the numbers floated over the board can add up
// to less than the score.
void TazenBoard::AddScore(float add) {
    _score = _score + add;
    _view.UpdateScore();
}

void TazenBoard::ReduceScore(float reduce) {
    // The score stops at zero: 30 less 50 gives a rest of -20, which is stored as 0.
    const float rest = _score - reduce;
    _score = rest > 0.0f ? rest : 0.0f;
    _view.UpdateScore();
}

void TazenBoard::IncreaseCombo() {
    ++_totalCombo;
    if (_totalCombo > _maxTotalCombo) _maxTotalCombo = _totalCombo;
    ++_statsRound->Combo;
    ++_statsLevel->Combo;
}

void TazenBoard::HandleSimplePopScore(int32_t popCount, int32_t u, int32_t v) {
    // popCount decides just whether anything scores. The amount follows the round's combo, so one
    // popped piece earns as much as ten.
    if (popCount < 1) return;
    const float amount = Rated(ComboScore(Rules().TotalComboTimes, _statsRound->Combo), _gameResult);
    AddScore(amount);
    _view.CreateAdditionalPopScore(u, v, Shown(amount));
}

void TazenBoard::HandleSkillPopScoreOnStick(int32_t popCount) {
    if (popCount < 1) return;
    const float amount = Rated(ComboScore(Rules().TotalComboTimes, _statsRound->Combo), _gameResult);
    AddScore(amount);
    _view.CreatePopScore(_view.GetOriginPosition(OriginPositionTypes::Stick, PlayerSides::MySide, true),
                         Shown(amount));
}

void TazenBoard::HandleStickPopScore(int32_t popCount, int32_t powerPieceCount, int32_t rainbowPieceCount) {
    const auto& r = Rules();
    // Not capped: a long run in a long combo may score beyond the combo cap.
    float amount = r.TotalComboTimes * static_cast<float>(_totalCombo);
    // With TotalComboTimes 0.1, a total combo of 5 and a BaseScore of 10, the amount so far is
    // 0.5, then 1.5, then 15.
    amount = amount + 1.0f;
    amount = amount * r.BaseScore;
    // Three pieces are the neutral length: the factor is 0 and the amount is multiplied by 1. Five
    // pieces at a StickCountTimes of 0.5 give a factor of 1 and double it.
    float factor = r.StickCountTimes * static_cast<float>(popCount - 3);
    amount = amount * (factor + 1.0f);
    factor = r.RoundStickPopTimes * static_cast<float>(_statsRound->StickPopTimes);
    amount = amount * (factor + 1.0f);
    factor = r.PowerTimes * static_cast<float>(powerPieceCount);
    amount = amount * (factor + 1.0f);
    factor = r.RainbowTimes * static_cast<float>(rainbowPieceCount);
    amount = amount * (factor + 1.0f);
    amount = Rated(amount, _gameResult);
    AddScore(amount);
    // The counters and the combo rise after the amount is fixed, so the first stick pop of a round
    // is scored with StickPopTimes 0. The board handlers below work the other way round and count
    // first.
    ++_statsRound->StickPopTimes;
    ++_statsLevel->StickPopTimes;
    IncreaseCombo();
    _view.CreatePopScore(_view.GetOriginPosition(OriginPositionTypes::Stick, PlayerSides::MySide, true),
                         Shown(amount));
}

void TazenBoard::HandleMatchPopScore(PieceMatch& match) {
    // Counted before scoring, so the first board pop of a round enters the combo factor as 1, not
    // 0.
    ++_statsRound->BoardPopTimes;
    ++_statsLevel->BoardPopTimes;
    const float amount = Rated(ComboScore(Rules().BoardPopTimes, _statsRound->BoardPopTimes), _gameResult);
    AddScore(amount);
    // The score is already added here. A match without an energy piece position loses just its
    // floating number.
    if (auto cell = match.GetEnergyPiecePosition(*this)) _view.CreatePopScore(cell->U, cell->V, Shown(amount));
}

void TazenBoard::HandleDishBlastScore(DishTypes dishType, int32_t, int32_t u, int32_t v) {
    // A dish blast counts in the step only.
    ++_statsRound->BoardPopTimes;
    const auto& r = Rules();
    // Dish types other than Cross share the line rule.
    const float rule = dishType == DishTypes::Cross ? r.BoardCrossDishTimes : r.BoardLineDishTimes;
    const float amount = Rated(ComboScore(rule, _statsRound->BoardPopTimes), _gameResult);
    AddScore(amount);
    _view.CreatePopScore(u, v, Shown(amount));
}

void TazenBoard::HandleRainbowBlastScore(int32_t, int32_t u, int32_t v) {
    ++_statsRound->BoardPopTimes;
    ++_statsLevel->BoardPopTimes;
    const float amount = Rated(ComboScore(Rules().BoardRainbowTimes, _statsRound->BoardPopTimes), _gameResult);
    AddScore(amount);
    _view.CreatePopScore(u, v, Shown(amount));
}

void TazenBoard::HandleCloseAreaScore(int32_t u, int32_t v) {
    const auto& r = Rules();
    // No combo or counter takes part, so closing an area is worth the same at each point of a
    // round.
    const float amount = Rated(r.CloseAreaTimes * r.BaseScore, _gameResult);
    AddScore(amount);
    _view.CreateAdditionalPopScore(u, v, Shown(amount));
}

void TazenBoard::HandlePieceExtraPopScore(TazenPiece* piece) {
    if (!piece || piece->ExtraScore < 1) return;
    const float amount = Rated(static_cast<float>(piece->ExtraScore), _gameResult);
    AddScore(amount);
    // A piece that is no longer on the board has no cell to float over, so its number appears at
    // the stick.
    const Vector3 at = piece->IsInBoard()
                           ? Units().PiecePositionCenter(piece->U(), piece->V())
                           : _view.GetOriginPosition(OriginPositionTypes::Stick, PlayerSides::MySide, true);
    _view.CreateTargetPopScore(at, Shown(amount));
}

void TazenBoard::HandleFinalPopScore(float score, int32_t u, int32_t v) {
    // The negated test also turns away NaN, which would otherwise spoil the running total for
    // good. The score is added without Rated, so it must arrive in its final form.
    if (!(score > 0.0f)) return;
    AddScore(score);
    _view.CreatePopScore(u, v, Shown(score));
}

void TazenBoard::HandleDefenderPopScore(float score, int32_t u, int32_t v) {
    if (!(score > 0.0f)) return;
    // Kept apart from _score, so ReduceScore and the player's rate do not touch it.
    _scoreFromDefender = _scoreFromDefender + score;
    _view.UpdateScore();
    _view.CreatePopScore(u, v, Shown(score));
}

void TazenBoard::HandleStickReduceScore(int32_t scoreReduce) {
    ReduceScore(static_cast<float>(scoreReduce));
    // The label shows the full reduction even when the score stops at zero: 50 off a score of 30
    // still floats -50.
    _view.CreateTargetPopScore(_view.GetOriginPosition(OriginPositionTypes::ScoreReduce, PlayerSides::MySide, true),
                               -scoreReduce);
}

}  // namespace Varnik::Game
