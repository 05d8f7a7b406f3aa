/*
 * Fills and animates the score bars, stars and reward digits around a level or battle. The two
 * progress bars measure their bar's rectangle first and then size the fill as a share of it, so
 * fills depend on Start having run. Battle figures come from the current game mode's match or from
 * the match passed in, and hotpot marks are decided by the server's time. Widgets are reached
 * through handles locked at the moment of use, so one that is gone is skipped while the rest still
 * update.
 */
#include "game/views/indicator/GoalBars.h"

#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/Numeric.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/views/indicator/IndicatorParts.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/WidgetTweens.h"

namespace Varnik::Views {

using namespace IndicatorParts;

namespace {

// A rate within 0 to 1; NaN (a goal of no score) counts as none.
float Clamp01(float rate) noexcept { return rate > 0.0f ? std::min(rate, 1.0f) : 0.0f; }

// Only the width follows the rate: a 200 wide rectangle at rate 0.25 becomes 50 wide at its full
// height.
void SetBarWidth(const Handle<Platform::RectTransform>& bar, const Platform::Rect& full, float rate) {
    if (auto rect = bar.Lock()) rect->SetSize(Platform::Vector2(full.width * rate, full.height));
}

// The game mode's three-star score, at least 1.
int32_t ThreeStarScore(const std::shared_ptr<GameModes::TazenGameMode>& mode) {
    const int32_t s3 = mode ? mode->GetStarScore(3) : 0;
    // The result is a divisor in SetupAssessment, so a mode without a score, or no mode, must not
    // yield 0. With a floor of 1, a defence score of 30 gives rate 30, which UpdateProgressBar
    // caps to a full bar.
    return s3 < 1 ? 1 : s3;
}

}  // namespace

Tessil::DateTime ServerTimeNow() {
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    if (cache && cache->ServerTime()) return cache->ServerTime()->ServerNow();
    return Tessil::Clock::UtcNow();
}

// ---------------------------------------------------------------- GoalProgressBar

void GoalProgressBar::Start() {
    for (size_t i = 0; i < Stars.size(); ++i)
        if (auto icon = Stars[i].Lock(); icon && i < StarsEmpty.size()) icon->SpriteAsset = StarsEmpty[i];
    for (const auto& mark : HotpotStars) SetShown(mark, false);
    // The rectangle has to be read before the next line empties the bar; read afterwards, its
    // width would be 0 and so would that of later fills.
    if (auto bar = GoalBar.Lock()) _barRect = bar->GetRect();
    SetWidth(GoalBar, 0.0f);
    SetWidth(GoalDefenderBar, 0.0f);
    // The flags start unlit to match the empty sprites set above. Their count also bounds
    // UpdateStar, which ignores calls until this line has run.
    _starHighlighted.assign(Stars.size(), false);
}

// Both fills are measured against GoalBar's rectangle, the defender's included, so equal rates
// give equal widths.
void GoalProgressBar::SetWidth(const Handle<Platform::RectTransform>& bar, float rate) const {
    SetBarWidth(bar, _barRect, rate);
}

void GoalProgressBar::UpdateScore(int32_t score) {
    if (auto digits = ScoreText.Lock()) digits->UpdateText(Tessil::String(std::to_string(score)));
}

void GoalProgressBar::UpdateScoreProgress(float rate, float rateDefender) {
    SetWidth(GoalBar, Clamp01(rate));
    SetWidth(GoalDefenderBar, Clamp01(rateDefender));
}

bool GoalProgressBar::IsStarHighlighted(int32_t star) const {
    return star >= 1 && star <= static_cast<int32_t>(_starHighlighted.size()) &&
           _starHighlighted[static_cast<size_t>(star - 1)];
}

void GoalProgressBar::UpdateStar(int32_t star, bool highLight) {
    // Star n uses index n - 1, so 0, negative numbers and numbers past either list are dropped
    // here before the subtraction is used as an index.
    if (star < 1 || star > static_cast<int32_t>(_starHighlighted.size()) || star > static_cast<int32_t>(Stars.size()))
        return;
    const auto i = static_cast<size_t>(star - 1);
    auto icon = Stars[i].Lock();
    // Repeating the present state ends here, so a caller may report the same star on every score
    // change without restarting the swell.
    if (highLight == _starHighlighted[i]) return;
    _starHighlighted[i] = highLight;
    if (!highLight) {
        if (icon && i < StarsEmpty.size()) icon->SpriteAsset = StarsEmpty[i];
        return;
    }
    if (!icon || !icon->Owner()) return;
    KillTweens(icon.get());
    if (i < StarsHas.size()) icon->SpriteAsset = StarsHas[i];
    Platform::TweenSystem& tweens = icon->GetEngine().Tweens();
    Platform::WidgetTweens::FadeTo(tweens, *icon, 1.0f, 0.3f);
    SceneObject& obj = *icon->Owner();
    // The resting scale is read from x before the tween starts and is captured by value, so the
    // way back has a fixed target: 0.8 grows to 1.6 in 0.3 s and returns to 0.8 in another 0.3 s.
    const float base = obj.LocalScale().x;
    auto grow = tweens.Scale(obj, base * 2.0f, 0.3f);
    grow->SetEase(Platform::Ease::OutQuad).OnComplete([objRef = HandleOf(Stars[i]), base] {
        if (SceneObject* o = ObjectOf(objRef)) TweensOf(*o).Scale(*o, base, 0.3f)->SetEase(Platform::Ease::InQuad);
    });
}

void GoalProgressBar::InitializeBattleMatch() {
    auto mode = Game::GamePlays::GameMode();
    auto match = mode ? mode->BattleMatch() : nullptr;
    if (!match) return;
    const Tessil::DateTime now = ServerTimeNow();
    // Here mark n stands for hotpot n alone, unlike the preview panel, where a mark can show a
    // lower level. The loop stops at three or at the number of marks, whichever is smaller.
    for (int32_t n = 1; n <= 3 && n <= static_cast<int32_t>(HotpotStars.size()); ++n)
        SetShown(HotpotStars[static_cast<size_t>(n - 1)], match->HasHotpot(now, n));
    UpdateScoreProgress(0.0f, 0.0f);
    SetShown(ScoreText, true);
    UpdateScore(match->Score);
}

void GoalProgressBar::HideTextTarget() { SetShown(ScoreText, false); }

// ---------------------------------------------------------------- ChallengeRewardPreviewPanel

void ChallengeRewardPreviewPanel::ConfigValue(const Digits& digits, int32_t value) {
    auto d = digits.Lock();
    if (!d || !d->Owner()) return;
    if (value < 1) {
        SetShown(d->Owner()->Parent(), false);
        return;
    }
    d->UpdateText(Tessil::String(std::to_string(value)));
}

void ChallengeRewardPreviewPanel::InitializeBattleMatch(const std::shared_ptr<Model::BattleMatchInfo>& match) {
    if (!match) return;
    if (auto digits = Score.Lock()) digits->UpdateText(Tessil::String(std::to_string(match->Score)));
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    // Without loaded player data the rewards are worked out for level 0, and without a cache the
    // gold rate is a neutral 1.
    const int32_t myLevel = cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
    const float exRate = cache ? cache->GetAbilityGoldRate(Model::BattleSides::Attack) : 1.0f;
    const Digits* ranks[] = {&RewardRankStar1, &RewardRankStar2, &RewardRankStar3};
    const Digits* golds[] = {&RewardGoldStar1, &RewardGoldStar2, &RewardGoldStar3};
    for (int32_t n = 1; n <= 3; ++n) {
        ConfigValue(*ranks[n - 1], match->GetRankWin(myLevel, n));
        ConfigValue(*golds[n - 1], match->GetGoldByScoreStar(n, exRate));
    }
    const Picture* marks[] = {&HotpotStar1, &HotpotStar2, &HotpotStar3};
    // Marks are hidden first, so one with no hotpot at or below its number stays hidden.
    for (const Picture* mark : marks) SetShown(*mark, false);
    // Mark n shows the best hotpot level up to n that the match offers.
    const Tessil::DateTime now = ServerTimeNow();
    // Levels rise, so a higher one overwrites a lower one. If the match offers levels 1 and 3,
    // level 1 puts index 0 on all three marks, then level 3 puts index 2 on mark 3 alone.
    for (int32_t level = 1; level <= 3; ++level) {
        if (!match->HasHotpot(now, level)) continue;
        for (int32_t n = level; n <= 3; ++n) {
            auto image = marks[n - 1]->Lock();
            if (!image) continue;
            SetShown(image->Owner(), true);
            image->UpdateIndex(level - 1);
        }
    }
}

void ChallengeRewardPreviewPanel::SetGoalRewardVisible(bool visible) { SetShown(Owner(), visible); }

void ChallengeRewardPreviewPanel::SetGoalRewardVisibleAnimated(bool visible) {
    SceneObject* panel = Owner();
    if (!panel) return;
    // The panel is activated even when it is to go away, since the shrink has to be seen starting
    // from full size.
    panel->SetActive(true);
    // An earlier shrink must end before the scale is reset; left running, it would pull the panel
    // back to 0 and its completion would hide a panel that was just shown.
    KillTweens(panel);
    panel->SetLocalScale(Platform::Vector3::One());
    if (visible) return;
    auto shrink = TweensOf(*panel).Scale(*panel, 0.0f, 0.5f);
    shrink->SetEase(Platform::Ease::InQuad).OnComplete([panelRef = Platform::Handle<SceneObject>(panel->shared_from_this())] {
        SetShown(panelRef, false);
    });
}

// ---------------------------------------------------------------- ChallengerProgressBar

void ChallengerProgressBar::Start() {
    if (auto bar = ScoreBar.Lock()) _barRect = bar->GetRect();
    _started = true;
    WriteText(ScoreText, std::string());
}

void ChallengerProgressBar::SetupAssessment() {
    auto mode = Game::GamePlays::GameMode();
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    _levelItem = cache && mode ? cache->GetPlayableLevel(mode->PlayingLevelKey()) : nullptr;
    _myHighScore = _levelItem ? _levelItem->HighScore : 0;
    _myDefendScore = mode ? mode->GetMyDefendScore() : 0;
    // A level the player has no record of counts as new, just like one whose state says so.
    SetShown(NewIcon, !_levelItem || _levelItem->State == Model::LevelPlayState::New);
    WriteText(TitleText, "我的防守分");
    // Before Start the bar has not been measured, so the scores and title are taken over but the
    // fill is left alone and the digits stay empty.
    if (!_started) {
        WriteText(ScoreText, std::string());
        return;
    }
    if (auto bar = ScoreBar.Lock()) _barRect = bar->GetRect();
    // A defence score of 150 against a three-star score of 600 fills a quarter of the bar.
    UpdateProgressBar(static_cast<float>(_myDefendScore) / static_cast<float>(ThreeStarScore(mode)));
    WriteText(ScoreText, std::to_string(_myDefendScore));
}

void ChallengerProgressBar::UpdateHighScore(float score) {
    if (!_started) return;
    WriteText(TitleText, "我的最高分");
    SetShown(NewIcon, false);
    // Text and fill part ways here. With a high score of 1000, a score of 400 still reads 1000
    // while the bar stands at 0.4; a score of 1200 reads 1200 and the bar is capped at full.
    // Without a high score the bar is simply full, which also avoids dividing by 0.
    WriteText(ScoreText, std::to_string(std::max(Tessil::SaturatingTruncate<int32_t>(score), _myHighScore)));
    UpdateProgressBar(_myHighScore < 1 ? 1.0f : score / static_cast<float>(_myHighScore));
}

void ChallengerProgressBar::UpdateProgressBar(float rate) { SetBarWidth(ScoreBar, _barRect, std::min(rate, 1.0f)); }

}  // namespace Varnik::Views
