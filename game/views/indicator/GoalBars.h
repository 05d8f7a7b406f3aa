#pragma once
// The bars of a level's or battle's progress towards its score goal: the
// score bar with its digits, two fills and three stars (and a battle's hotpot
// marks); the panel that shows before a battle what a win would bring; and
// the bar that compares the score with the player's own defence or high
// score. The board view owns and feeds them; none of them decides anything.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Model {
class BattleMatchInfo;
class PlayerLevelItem;
}  // namespace Varnik::Model

namespace Varnik::Views {

// The game server's time now, from the client's server clock; the installed
// clock's UTC time before the first synchronisation.
Tessil::DateTime ServerTimeNow();

class GoalProgressBar final : public Platform::Component {
    TESSIL_CLASS(GoalProgressBar, Platform::Component)
public:
    Platform::Handle<Platform::RectTransform> GoalBar, GoalDefenderBar;
    std::vector<Platform::Handle<Platform::Image>> HotpotStars, Stars;
    std::vector<std::shared_ptr<Platform::Sprite>> StarsHas, StarsEmpty;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ScoreText;

    void Start() override;
    void UpdateScore(int32_t score);
    // Both fills, each rate taken within 0 to 1.
    void UpdateScoreProgress(float rate, float rateDefender);
    // `star` from 1; a star swells only as it becomes lit.
    void UpdateStar(int32_t star, bool highLight);
    // A battle's marks of the hotpots its stars win, empty fills and the score to beat.
    void InitializeBattleMatch();
    void HideTextTarget();

    bool IsStarHighlighted(int32_t star) const;
    Platform::Rect BarRect() const noexcept { return _barRect; }

private:
    void SetWidth(const Platform::Handle<Platform::RectTransform>& bar, float rate) const;

    Platform::Rect _barRect;
    std::vector<bool> _starHighlighted;
};

class ChallengeRewardPreviewPanel final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ChallengeRewardPreviewPanel, Tessil::LudraDez::DezBehaviour)
public:
    using Digits = Platform::Handle<Tessil::LudraDez::DigiImageGroup>;
    using Picture = Platform::Handle<Tessil::LudraDez::IndexedImage>;

    Digits Score;
    Digits RewardRankStar1, RewardGoldStar1;
    Picture HotpotStar1;
    Digits RewardRankStar2, RewardGoldStar2;
    Picture HotpotStar2;
    Digits RewardRankStar3, RewardGoldStar3;
    Picture HotpotStar3;

    // The score to beat, the rank points and gold of one to three stars, and
    // by each star the best hotpot level up to it that the match offers.
    void InitializeBattleMatch(const std::shared_ptr<Model::BattleMatchInfo>& match);
    void SetGoalRewardVisible(bool visible);
    // Shown at full size; when not `visible`, shrinks away and hides.
    void SetGoalRewardVisibleAnimated(bool visible);

private:
    // Writes `value`; a value below 1 hides the frame around the digits instead.
    static void ConfigValue(const Digits& digits, int32_t value);
};

class ChallengerProgressBar final : public Platform::Component {
    TESSIL_CLASS(ChallengerProgressBar, Platform::Component)
public:
    Platform::Handle<Platform::RectTransform> ScoreBar;
    Platform::Handle<Platform::Text> TitleText, ScoreText;
    Platform::Handle<Platform::Image> NewIcon;

    void Start() override;
    // The player's defence score against the playing level's three-star score.
    void SetupAssessment();
    // The higher of `score` and the level's high score, filled against the high score.
    void UpdateHighScore(float score);
    // The fill, capped at full.
    void UpdateProgressBar(float rate);

    int32_t MyDefendScore() const noexcept { return _myDefendScore; }
    int32_t MyHighScore() const noexcept { return _myHighScore; }

private:
    Platform::Rect _barRect;
    std::shared_ptr<Model::PlayerLevelItem> _levelItem;
    int32_t _myDefendScore = 0, _myHighScore = 0;
    bool _started = false;
};

}  // namespace Varnik::Views
