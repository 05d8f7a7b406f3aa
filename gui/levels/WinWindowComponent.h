#pragma once
// The window of the game scene that opens when a level or a battle is won
// (a WinVo handed to the mapper by the board view). It builds the finish
// report (FinishReports), stores it under "level" of the local save before
// sending it on channel 1, and shows the result: the score or the towers
// counting up, the stars, the confetti and the cleared title; its OK button
// opens one chest window per reward and then leaves for the home page.
//
// A send that fails with a framework status (a transport failure, a busy
// channel, a time-out) asks to send again, and the same request goes again
// at the next slow tick; a refusal by the game server cannot succeed on a
// resend: its text is shown, the stored request is removed and the player
// goes home. A reply that comes after the window is gone still removes the
// stored request.
//
// The window's parts are the layout's references (its kind in gui/levels),
// checked when the layouts load: StarGroup (the stars, in order), StarType
// (an image whose sprite and colour a won star takes), NormalLevelGroup,
// LevelScoreText, LevelGoal (with its goal slots, an image each that a
// target's piece picture takes), LevelGoalCover, LevelText, the three buttons,
// ChallengeGroup, TowerCountText, TowerCountIncrText, ChallengeText. A part
// the layout leaves out shows nothing; the counting and the report do not
// depend on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/definitions/RewardInfo.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"

namespace Varnik::GameModes {
class TazenGameMode;
}

namespace VarnikScripts::GuiComponent {

enum class WinWindowStages : int32_t { None = 0, CountScore = 1, CountTower = 2, ShowStar = 3 };

class WinWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(WinWindowComponent, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::WinVo;
    WinWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr const char* TemplatePath = "Levels/WinWindow";
    static constexpr int32_t RequestChannel = 1;

    // ---- editor values
    float LevelGoalMoveDuration = 0.4f, CoverDuration = 0.3f, StarEnlargeDuration = 0.15f,
          StarReduceDuration = 0.2f, ShowNextButtonDuration = 0.3f;
    float Star1Delay = 0.1f, Star2Delay = 0.4f, Star3Delay = 0.7f;
    float StarScaleControl = 0.5f;
    // Frames over which the score counts up; below 1 counts as 1.
    int32_t ScoreTimes = 30;

    // ---- parts
    Platform::Handle<Platform::Image> StarType;
    Platform::Handle<Platform::SceneObject> StarGroup, NormalLevelGroup, LevelGoal, LevelGoalCover, ChallengeGroup;
    Platform::Handle<Platform::Text> LevelScoreText, LevelText, TowerCountText, TowerCountIncrText, ChallengeText;
    Platform::Handle<Platform::Button> BackButton, NextButton, OkButton;
    std::vector<Platform::Handle<Platform::Image>> GoalSlots;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Update() override;
    void OnDestroy() override;

    // The board scene's hand-over of a won match: pops the window up and sets it up.
    void Open();
    // The window's fast control: the counting ends on its next frame.
    void EasyButtonClick() { _fast = true; }
    // OK, Next and Back: leave for `page` once the rewards are shown.
    void HandleOkButton(Varnik::Functions::PageId page);
    // Sends the pending report (none: nothing).
    void TrySendFinish();

    // ---- what the window shows and holds, for its tests
    WinWindowStages Stage() const noexcept { return _stage; }
    bool ButtonsEnabled() const noexcept { return _buttonEnabled; }
    int32_t FinishStar() const noexcept { return _finishStar; }
    int32_t StarsToShow() const noexcept { return _starsToShow; }
    int32_t CurrentStarCount() const noexcept { return _currentStarCount; }
    const std::shared_ptr<Varnik::Protocol::FinishLevel>& PendingLevelRequest() const noexcept { return _level; }
    const std::shared_ptr<Varnik::Protocol::FinishBattle>& PendingBattleRequest() const noexcept { return _battle; }
    size_t PendingRewardCount() const noexcept { return _rewards.size(); }
    // The integer step of the score count: max(1, final / ScoreTimes).
    static int32_t ScoreStep(int32_t finalScore, int32_t scoreTimes) noexcept;

    // The results, as the requests' futures hand them (public for the tests
    // that answer without a server).
    void FinishLevelResult(const std::shared_ptr<Varnik::Protocol::FinishLevelResult>& result);
    void FinishBattleResult(const std::shared_ptr<Varnik::Protocol::FinishBattleResult>& result);
    void OnSendError(const std::shared_ptr<Tessil::ErrorResult>& error);

private:
    void SetupWindow();
    void SetupFinishLevel(const Varnik::GameModes::TazenGameMode& mode);
    void SetupFinishBattle(const Varnik::GameModes::TazenGameMode& mode);
    void CommonSetup(bool battle);
    // The goal panel shows the level's first four pop-piece targets, one a
    // slot; a panel with no target to show (a battle) is hidden, not drawn
    // as an empty box.
    void ShowGoals(const Varnik::GameModes::TazenGameMode& mode);
    void MoveGoal(Platform::Vector3 to, bool relative, WinWindowStages next);
    void StepCount(int32_t& rolling, int32_t final, int32_t step, Platform::Handle<Platform::Text> text);
    void StartStars();
    void StartStar(int32_t index, float delay);
    void EndStarStage();
    void FinishStars();
    void NextReward();
    void OnWinWindowFinished();
    void AddReward(const std::shared_ptr<Varnik::Model::RewardInfo>& reward);

    // A won star's picture, read from StarType when the window starts.
    std::shared_ptr<Platform::Sprite> _starType;
    Platform::Color _starTypeColor = Platform::Color::White();

    bool _buttonEnabled = false;
    bool _fast = false;
    WinWindowStages _stage = WinWindowStages::None;
    int32_t _currentStarCount = 0;
    bool _starFlag = false;
    bool _coverShown = false;
    bool _counting = false;
    int32_t _starsToShow = 0;
    int32_t _finalScore = 0;
    std::shared_ptr<Varnik::Protocol::FinishLevel> _level;
    std::shared_ptr<Varnik::Protocol::FinishBattle> _battle;
    int32_t _finishStar = 0;
    std::vector<std::shared_ptr<Varnik::Model::RewardInfo>> _rewards;
    Varnik::Model::ChestQuality _chestQuality = Varnik::Model::ChestQuality::Quality1;
    int32_t _rollingTower = 0, _rollingTowerFinal = 0;
    int32_t _rollingScore = 0, _rollingScoreFinal = 0;
    Varnik::Functions::PageId _backPage = Varnik::Functions::PageId::Home;
    // What the match was, read when it was handed over.
    std::shared_ptr<Varnik::GameModes::TazenGameMode> _mode;
    bool _popPieceGoal = false;
};

}  // namespace VarnikScripts::GuiComponent
