/*
 * Reports a won match and plays the win sequence around the server's answer. Opening the window
 * builds a level or battle report from the match outcome, stores it and sends it; the answer fills
 * in stars and rewards and moves the goal panel, whose end sets the first stage. Update then
 * drives the stages, from counting a score or towers to the stars and the cover, after which the
 * buttons are enabled. OK hands the rewards to chest windows one after another and finally leaves
 * the match. Callbacks hold the window weakly because it can be destroyed while any of these steps
 * is pending.
 */
#include "gui/levels/WinWindowComponent.h"

#include <algorithm>
#include <exception>

#include "client/ProtocolSender.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "config/PieceInfo.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GamePlays.h"
#include "game/board/GameModes.h"
#include "game/board/StatusCodeHelper.h"
#include "game/views/IEffectActorManager.h"
#include "gui/levels/FinishReports.h"
#include "gui/levels/LayoutParts.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/StringHelper.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EffectActorKeys.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Functions::PageId;
using Varnik::Protocol::FinishBattle;
using Varnik::Protocol::FinishLevel;

namespace {

void PlaySound(const char* key) { Rexes::PlaySound().Invoke(String(key)); }

// The stored request is answered: it goes from the save whether or not the
// window still stands.
void ForgetStoredRequest() { Rexes::LocalLevelRequest().Value(Tessil::Value()); }

// Also activates the text's object, which is how the tower texts hidden during the battle set-up
// come back once there is a number to show.
void ShowText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) {
        t->Content = content;
        if (auto* obj = t->Owner()) obj->SetActive(true);
    }
}

using LayoutParts::ObjectOf;
using LayoutParts::SetActive;

}  // namespace

using namespace LayoutFields;

LayoutKindDef WinWindowComponent::LayoutKind() {
    using C = WinWindowComponent;
    return LayoutKindOf<C>(
        "WinWindowComponent",
        {Ref<C>("starType", &C::StarType, {"Image"}), Ref<C>("starGroup", &C::StarGroup, {}),
         Ref<C>("normalLevelGroup", &C::NormalLevelGroup, {}), Ref<C>("levelScoreText", &C::LevelScoreText, {"Text"}),
         Ref<C>("levelGoal", &C::LevelGoal, {}), Refs<C>("goalSlots", &C::GoalSlots, {"Image"}),
         Ref<C>("levelGoalCover", &C::LevelGoalCover, {}), Ref<C>("levelText", &C::LevelText, {"Text"}),
         Ref<C>("backButton", &C::BackButton, {"Button"}), Ref<C>("nextButton", &C::NextButton, {"Button"}),
         Ref<C>("okButton", &C::OkButton, {"Button"}), Ref<C>("challengeGroup", &C::ChallengeGroup, {}),
         Ref<C>("towerCountText", &C::TowerCountText, {"Text"}),
         Ref<C>("towerCountIncrText", &C::TowerCountIncrText, {"Text"}),
         Ref<C>("challengeText", &C::ChallengeText, {"Text"}),
         Float<C>("levelGoalMoveDuration", &C::LevelGoalMoveDuration), Float<C>("coverDuration", &C::CoverDuration),
         Float<C>("starEnlargeDuration", &C::StarEnlargeDuration),
         Float<C>("starReduceDuration", &C::StarReduceDuration),
         Float<C>("showNextButtonDuration", &C::ShowNextButtonDuration), Float<C>("star1Delay", &C::Star1Delay),
         Float<C>("star2Delay", &C::Star2Delay), Float<C>("star3Delay", &C::Star3Delay),
         Float<C>("starScaleControl", &C::StarScaleControl), Int<C>("scoreTimes", &C::ScoreTimes)});
}

void WinWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// The amount added per frame so that a count takes about scoreTimes frames. For 1000 and 30 the
// step is 33; for 20 and 50 the division gives 0 and the step is raised to 1, so the count still
// moves. A scoreTimes of 0 or less is taken as 1, which avoids a division by zero and makes the
// step the whole score.
int32_t WinWindowComponent::ScoreStep(int32_t finalScore, int32_t scoreTimes) noexcept {
    const int32_t times = std::max(scoreTimes, 1);
    return std::max(finalScore / times, 1);
}

void WinWindowComponent::Start() {
    if (auto type = StarType.Lock()) {
        // The sprite and colour of this image are kept as the look of an earned star; StartStar
        // copies them onto each star as it appears.
        _starType = type->SpriteAsset;
        _starTypeColor = type->GraphicColor;
    }
    SetActive(LevelGoalCover, false);
    std::weak_ptr<WinWindowComponent> weak = Self<WinWindowComponent>();
    // The record only triggers the opening. Its content is not read, as the window takes its data
    // from the match outcome.
    ProvideHandlerWhileAlive<Record>(weak, [](WinWindowComponent& me, const std::shared_ptr<Record>&) { me.Open(); });
    // All three buttons do the same thing and lead to the home page.
    for (const auto& part : {OkButton, NextButton, BackButton}) {
        auto button = part.Lock();
        if (!button) continue;
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->HandleOkButton(PageId::Home);
        });
    }
}

void WinWindowComponent::OnDestroy() {
    GetEngine().Tweens().Kill(Owner());
    for (const auto& part : {ObjectOf(LevelGoal), ObjectOf(LevelGoalCover), ObjectOf(OkButton), ObjectOf(NextButton),
                             ObjectOf(BackButton)})
        if (part) GetEngine().Tweens().Kill(part.get());
    // The star tweens run on the group's children, not on the group, so each child has to be
    // killed by itself.
    if (auto group = StarGroup.Lock())
        for (int32_t i = 0; i < group->ChildCount(); ++i)
            if (auto star = group->GetChild(i)) GetEngine().Tweens().Kill(star.get());
    DezBehaviour::OnDestroy();
}

// ---------------------------------------------------------------- set-up

void WinWindowComponent::Open() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    SetupWindow();
}

void WinWindowComponent::SetupWindow() {
    const auto outcome = Varnik::Functions::MatchOutcome();
    // The mode is kept in the window because the answer arrives later and still needs it, for the
    // chest quality and for the level number in the title.
    _mode = outcome ? outcome->Mode : nullptr;
    if (!_mode) {
        // Nothing to report: the window cannot be left stuck, so OK goes home.
        Tessil::Logs::LogWarning(Tessil::LogMessage("WinWindowComponent: no finished match to report."));
        _buttonEnabled = true;
        return;
    }
    _finalScore = FinishReports::FinalScore(outcome->Tally);
    // The target of the score count comes from the local tally, not from the server's answer.
    _rollingScoreFinal = _finalScore;
    _popPieceGoal = outcome->PopPieceGoal;
    ShowGoals(*_mode);
    if (_mode->BattleMatch()) {
        _battle = FinishReports::Battle(outcome->Tally, *_mode, true, false);
        SetupFinishBattle(*_mode);
    } else {
        _level = FinishReports::Level(outcome->Tally, *_mode, true, false);
        SetupFinishLevel(*_mode);
    }
}

// Fills the goal slots with the sprites of the pieces the level asked to pop, matching slot and
// piece by index. With four slots and two pieces, the first two slots show and the other two are
// hidden. Without a pop-piece condition every slot is hidden, and so is the goal panel.
void WinWindowComponent::ShowGoals(const Varnik::GameModes::TazenGameMode& mode) {
    const auto level = mode.PlayingLevel();
    // Any other kind of win condition makes the cast yield null, which leaves the goal list empty.
    const auto* condition =
        level ? dynamic_cast<const Varnik::Infos::LevelWinCondition_PopPiece*>(level->WinCondition.get()) : nullptr;
    int32_t slots = 0, shown = 0;
    for (size_t i = 0; i < GoalSlots.size(); ++i) {
        auto image = GoalSlots[i].Lock();
        if (!image) continue;
        // Counts only slots that exist, so that a layout without them keeps its panel's visibility
        // as it is.
        ++slots;
        std::shared_ptr<Platform::Sprite> sprite;
        if (condition && i < condition->Pieces.size() && condition->Pieces[i])
            if (auto info = condition->Pieces[i]->Piece_Object())
                sprite = std::dynamic_pointer_cast<Platform::Sprite>(info->GetPieceSprite());
        if (sprite) {
            image->SpriteAsset = sprite;
            ++shown;
        }
        if (auto* obj = image->Owner()) obj->SetActive(sprite != nullptr);
    }
    // A panel without slots is the layout's own business.
    if (slots > 0) SetActive(LevelGoal, shown > 0);
}

// Puts the window into its waiting state for either kind of match. OK stays active but is scaled
// to zero, so FinishStars can bring it in with a tween; the disabled flag makes HandleOkButton
// ignore a click until then.
void WinWindowComponent::CommonSetup(bool battle) {
    _buttonEnabled = false;
    SetActive(battle ? NormalLevelGroup : ChallengeGroup, false);
    SetActive(battle ? ChallengeGroup : NormalLevelGroup, true);
    SetActive(NextButton, false);
    SetActive(BackButton, false);
    if (auto ok = ObjectOf(OkButton)) ok->SetLocalScale(Platform::Vector3(0, 0, 0));
}

void WinWindowComponent::SetupFinishLevel(const Varnik::GameModes::TazenGameMode&) {
    PlaySound("Game_Win_Level");
    PlaySound("Voice_GameWin");
    CommonSetup(false);
    // Stored before sending, so the request is already kept if the send fails. It is cleared when
    // the answer arrives or the server refuses the report.
    Rexes::LocalLevelRequest().Value(Tessil::Value(_level));
    TrySendFinish();
}

void WinWindowComponent::SetupFinishBattle(const Varnik::GameModes::TazenGameMode& mode) {
    PlaySound("Game_Win_Challenge");
    PlaySound("Voice_GameWin");
    CommonSetup(true);
    // Both stay hidden until the answer brings the tower numbers; the increase stays hidden for
    // good if no tower was gained.
    SetActive(TowerCountText, false);
    SetActive(TowerCountIncrText, false);
    Rexes::LocalLevelRequest().Value(Tessil::Value(_battle));
    // The opponent chose the name: its tags are shown, never applied.
    const auto match = mode.BattleMatch();
    const std::string name = match ? Varnik::Helpers::StringHelper::EscapeRichText(match->GetPlayerDisplayName())
                                   : std::string();
    ShowText(ChallengeText, Varnik::Data::ClientText::GetChallengeWinTitleFormat(name));
    TrySendFinish();
}

// ---------------------------------------------------------------- sending

void WinWindowComponent::TrySendFinish() {
    // Sends whichever report the window holds, and is also the entry for a retry. It reads the
    // same _level or _battle object again, so a resend carries the same request; once a refusal
    // has reset both, a late retry returns without sending.
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    const Platform::Handle<WinWindowComponent> weak(Self<WinWindowComponent>());
    auto onError = [weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
        if (auto me = weak.Lock()) me->OnSendError(error);
    };
    if (!_level && !_battle) return;
    if (!sender) {
        OnSendError(std::make_shared<Tessil::ErrorResult>(String("ClientError"), String("The game client is not set up."),
                                                          String("WinWindowComponent")));
        return;
    }
    try {
        if (_level) {
            sender->SendFinishLevel(_level, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::FinishLevelResult>& result) {
                    // With the window gone there is nothing left to animate, but the stored
                    // request still has to be cleared because the server has answered.
                    if (auto me = weak.Lock()) me->FinishLevelResult(result);
                    else ForgetStoredRequest();
                })
                .OnError(onError);
        } else {
            sender->SendFinishBattle(_battle, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::FinishBattleResult>& result) {
                    if (auto me = weak.Lock()) me->FinishBattleResult(result);
                    else ForgetStoredRequest();
                })
                .OnError(onError);
        }
    } catch (const std::exception& e) {
        // A send that throws ends in the same handler as an error answer, so the player gets a
        // dialog in both cases.
        OnSendError(std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(e.what()),
                                                          String("WinWindowComponent")));
    }
}

// Splits failures in two. A framework status keeps the report and offers a resend; any other
// status, a null error included if its null status is not a framework one, drops the report,
// explains the refusal and leaves for home without rewards.
void WinWindowComponent::OnSendError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    const String status = error ? error->StatusCode : String();
    if (FinishReports::IsFrameworkStatus(status)) {
        // Worth another try: the same request, at the next slow tick.
        const Platform::Handle<WinWindowComponent> weak(Self<WinWindowComponent>());
        auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
        dialog->ForceClose = true;
        dialog->Align = Varnik::Functions::Valigns::Middle;
        dialog->Message = String(Varnik::Data::ClientText::AskForResending());
        // OK does not resend directly but queues the attempt for the slow tick. Both closures hold
        // the window weakly, so closing it in between cancels the retry.
        dialog->OnOk = Tessil::Box(Tessil::Delegate<void()>([weak] {
            Rexes::QueueSlowAction().Invoke(Tessil::Delegate<void()>([weak] {
                if (auto me = weak.Lock()) me->TrySendFinish();
            }));
        }));
        Handle<Varnik::ClientModel::OkDialogVo>(dialog);
        return;
    }
    // The game server refused the report: sending it again cannot help.
    Tessil::Logs::LogWarning(Tessil::LogMessage("The game server refused the finish report: " +
                                                (error ? error->ToString() : std::string("no error"))));
    ForgetStoredRequest();
    _level.reset();
    _battle.reset();
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Align = Varnik::Functions::Valigns::Middle;
    Varnik::Helpers::StatusCodeHelper::Initialize();
    dialog->Message = String(Varnik::Helpers::StatusCodeHelper::GetText(status.IsNull() ? std::string() : status.str()));
    Handle<Varnik::ClientModel::OkDialogVo>(dialog);
    // No reward was granted, so the list is emptied and the exit goes straight to the home page
    // instead of through the chest windows.
    _rewards.clear();
    _backPage = PageId::Home;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
    OnWinWindowFinished();
}

// ---------------------------------------------------------------- results

void WinWindowComponent::AddReward(const std::shared_ptr<Varnik::Model::RewardInfo>& reward) {
    // An empty reward is dropped here, so it never opens a chest window of its own.
    if (Varnik::Model::RewardInfo::IsNullOrEmpty(reward)) return;
    _rewards.push_back(reward);
    // The reward is kept twice: singly in _rewards, for one chest window each, and combined in
    // DelayRewards as a running total. The first reward is stored as it is when no total exists
    // yet.
    auto delay = Rexes::DelayRewards().Value();
    Rexes::DelayRewards().Value(delay ? delay->Combine(reward) : reward);
}

void WinWindowComponent::FinishLevelResult(const std::shared_ptr<Varnik::Protocol::FinishLevelResult>& result) {
    if (!result) return;
    Rexes::IsGameServerStopping().Value(result->ServerStopping);
    // Must be set before the stage starts, since the confetti and the number of stars shown both
    // read it.
    _finishStar = result->Star;
    ForgetStoredRequest();
    // The shared total starts again from empty, so amounts left from an earlier match are not
    // added to this one. It has to come before the AddReward calls.
    Rexes::DelayRewards().Value(std::make_shared<Varnik::Model::RewardInfo>());
    AddReward(result->Rewards);
    AddReward(result->SeriesRewards);
    const auto basic = _mode ? _mode->GetLevelBasicInfo() : nullptr;
    // A level sets the quality of its chests; without basic info, as for a battle, Quality1 is
    // used.
    _chestQuality = basic ? basic->FirstTimeChestQuality : Varnik::Model::ChestQuality::Quality1;
    // An absolute target, unlike the battle's, which is an offset from where the panel stands.
    MoveGoal(Platform::Vector3(0, 73, 0), false, WinWindowStages::CountScore);
    Rexes::DelayStar().Value(result->StarAdd);
    Rexes::DelayRank().Value(result->RankAdd);
}

void WinWindowComponent::FinishBattleResult(const std::shared_ptr<Varnik::Protocol::FinishBattleResult>& result) {
    if (!result) return;
    Rexes::IsGameServerStopping().Value(result->ServerStopping);
    _finishStar = result->Star;
    ForgetStoredRequest();
    Rexes::DelayRewards().Value(std::make_shared<Varnik::Model::RewardInfo>());
    AddReward(result->FirstReward);
    AddReward(result->BattleReward);
    AddReward(result->Star3Reward);
    Rexes::DelayStar().Value(result->Star);
    Rexes::DelayRank().Value(result->RankMod);
    _chestQuality = Varnik::Model::ChestQuality::Quality1;
    // Starting from the smaller number means the count only runs upwards. From 12 to 15 it starts
    // at 12 and shows "+3"; from 15 to 12 it starts at 12, the gain is 0, no increase is shown and
    // the count ends on its first frame.
    _rollingTower = std::min(result->OldDefendTower, result->NewDefendTower);
    _rollingTowerFinal = result->NewDefendTower;
    const int32_t gain = result->NewDefendTower - _rollingTower;
    ShowText(TowerCountText, std::to_string(_rollingTower));
    if (gain > 0) ShowText(TowerCountIncrText, "+" + std::to_string(gain));
    MoveGoal(Platform::Vector3(162, -229, 0), true, WinWindowStages::CountTower);
}

// Moves and enlarges the goal panel, then lets Update begin the given stage. A relative target is
// added to the position at the time of the call: a panel at (10, 20) moved by (162, -229) ends at
// (172, -209).
void WinWindowComponent::MoveGoal(Platform::Vector3 to, bool relative, WinWindowStages next) {
    const Platform::Handle<WinWindowComponent> weak(Self<WinWindowComponent>());
    auto enter = [weak, next] {
        if (auto me = weak.Lock()) me->_stage = next;
    };
    auto goal = LevelGoal.Lock();
    // With no panel or no duration there is no tween to wait for, so the end state is set at once
    // and the stage is entered directly; otherwise the sequence would not go on.
    if (!goal || LevelGoalMoveDuration <= 0) {
        if (goal) {
            goal->SetLocalScale(Platform::Vector3(1.1f, 1.1f, 1));
            goal->SetLocalPosition(relative ? goal->LocalPosition() + to : to);
        }
        enter();
        return;
    }
    auto& tweens = GetEngine().Tweens();
    tweens.Scale(*goal, Platform::Vector3(1.1f, 1.1f, 1), LevelGoalMoveDuration);
    auto move = tweens.LocalMove(*goal, relative ? goal->LocalPosition() + to : to, LevelGoalMoveDuration);
    // Only the move carries the callback; the scale runs for the same time beside it.
    move->OnComplete(enter);
}

// ---------------------------------------------------------------- frames

void WinWindowComponent::StepCount(int32_t& rolling, int32_t final, int32_t step,
                                   Platform::Handle<Platform::Text> text) {
    // One frame of a count. The current value is shown first and raised afterwards, so the
    // starting number is visible for a frame. Going from 0 to 100 with step 33 shows 0, 33, 66 and
    // 99; the next value, 132, is past the end and the text is set to exactly 100.
    if (_fast || rolling >= final) {
        Rexes::StopSoundLoop().Invoke(String("UI_ScoreCounting"));
        PlaySound("UI_ScoreCountingFinish");
        rolling = final;
        ShowText(text, std::to_string(final));
        _counting = false;
        _stage = WinWindowStages::ShowStar;
        // The confetti of the granted stars under the window.
        if (auto actors = Varnik::Views::IEffectActorManager::Global()) {
            // The confetti is decoration: a failure is logged and the stage change made above
            // stands.
            try {
                actors->StartBatch(Owner(), Varnik::Data::EffectActorKeys::GetConfettiBlast(_finishStar),
                                   Platform::Vector3(0, 200, 0), 1.0f, false);
            } catch (const std::exception& e) {
                Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("WinWindowComponent: confetti: ") + e.what()));
            }
        }
    } else {
        // One loop for the whole count: the audio module keeps it playing.
        if (!_counting) Rexes::PlaySoundLoop().Invoke(String("UI_ScoreCounting"));
        _counting = true;
        ShowText(text, std::to_string(rolling));
        // The comparison is made before the addition, so a value near INT32_MAX jumps to the final
        // number instead of overflowing.
        rolling = rolling > INT32_MAX - step ? final : rolling + step;
    }
    auto group = StarGroup.Lock();
    // A provisional number that lets the star stage begin; StartStars replaces it with the stars
    // actually earned. An empty or absent group gives 0, and the star stage ends at once.
    _starsToShow = group ? group->ChildCount() : 0;
}

void WinWindowComponent::Update() {
    switch (_stage) {
    case WinWindowStages::CountScore:
        StepCount(_rollingScore, _rollingScoreFinal, ScoreStep(_rollingScoreFinal, ScoreTimes), LevelScoreText);
        break;
    case WinWindowStages::CountTower:
        StepCount(_rollingTower, _rollingTowerFinal, 1, TowerCountText);
        break;
    case WinWindowStages::ShowStar:
        // The flag lets the stars start once, although this case runs every frame while they are
        // animating.
        if (_currentStarCount < _starsToShow && !_starFlag) {
            _starFlag = true;
            StartStars();
        }
        // Tested after the start, so a result without stars, which sets the target to 0, passes on
        // in the same frame. _coverShown keeps later frames from starting the cover again while
        // its tween runs and the stage is still ShowStar.
        if (_currentStarCount >= _starsToShow && !_coverShown) {
            _coverShown = true;
            EndStarStage();
        }
        break;
    case WinWindowStages::None:
        break;
    }
}

void WinWindowComponent::StartStars() {
    // Outside 1 to 3 no star is shown; the range also keeps the index into the three delays valid.
    if (_finishStar < 1 || _finishStar > 3) {
        _starsToShow = 0;
        return;
    }
    _starsToShow = _finishStar;
    const float delays[3] = {Star1Delay, Star2Delay, Star3Delay};
    for (int32_t k = 0; k < _finishStar; ++k) StartStar(k, delays[k]);
}

void WinWindowComponent::StartStar(int32_t index, float delay) {
    auto group = StarGroup.Lock();
    auto star = group && index < group->ChildCount() ? group->GetChild(index) : nullptr;
    const Platform::Handle<WinWindowComponent> weak(Self<WinWindowComponent>());
    auto ended = [weak] {
        if (auto me = weak.Lock()) ++me->_currentStarCount;
    };
    if (!star) {
        // A star the layout does not have counts as finished. With three earned and two in the
        // group, the total still reaches 3 and the stage can end.
        ended();
        return;
    }
    std::weak_ptr<Platform::SceneObject> weakStar = star;
    // The wait belongs to no star object, so both the window and the star are looked up again when
    // it is over.
    GetEngine().Tweens().DelayedCall(std::max(delay, 0.0f), [weak, weakStar, index, ended] {
        auto me = weak.Lock();
        auto s = weakStar.lock();
        if (!me || !s) return;
        PlaySound(("UI_Star" + std::to_string(index + 1)).c_str());
        if (auto image = s->GetComponent<Platform::Image>(); image && me->_starType) {
            image->SpriteAsset = me->_starType;
            image->GraphicColor = me->_starTypeColor;
        }
        // The scale is read after the delay and is the one the star returns to. With a
        // StarScaleControl of 0.5, a star at 1 grows to 1.5 in x and y and shrinks back to 1.
        const Platform::Vector3 scale = s->LocalScale();
        const Platform::Vector3 grown(scale.x + scale.x * me->StarScaleControl, scale.y + scale.y * me->StarScaleControl,
                                      scale.z);
        auto& tweens = me->GetEngine().Tweens();
        const float reduce = me->StarReduceDuration;
        tweens.Scale(*s, grown, me->StarEnlargeDuration)
            ->SetEase(Platform::Ease::OutQuad)
            .OnComplete([weak, weakStar, scale, reduce, ended] {
                auto w = weak.Lock();
                auto s2 = weakStar.lock();
                if (!w || !s2) return;
                // The star is counted at the end of the second tween, so the cover waits until the
                // last star has settled.
                w->GetEngine().Tweens().Scale(*s2, scale, reduce)->SetEase(Platform::Ease::OutBack).OnComplete(ended);
            });
    });
}

void WinWindowComponent::EndStarStage() {
    auto cover = LevelGoalCover.Lock();
    // The cover belongs to levels won by popping pieces; otherwise, or without a cover, the
    // sequence goes straight to its end.
    if (!_popPieceGoal || !cover) {
        FinishStars();
        return;
    }
    cover->SetActive(true);
    const Platform::Handle<WinWindowComponent> weak(Self<WinWindowComponent>());
    auto done = [weak] {
        auto me = weak.Lock();
        if (!me) return;
        PlaySound("UI_CloseBox");
        // Without a mode, or with a number below 1, there is no level to name and the title is
        // hidden.
        const int32_t number = me->_mode ? me->_mode->LevelNumber() : 0;
        if (number >= 1) ShowText(me->LevelText, Varnik::Data::ClientText::GetLevelClearedTitleFormat(number));
        else SetActive(me->LevelText, false);
        me->FinishStars();
    };
    if (CoverDuration <= 0) {
        done();
        return;
    }
    auto& tweens = GetEngine().Tweens();
    const Platform::Vector3 s = cover->LocalScale();
    tweens.LocalMove(*cover, Platform::Vector3(-1, 89, 0), CoverDuration)->SetEase(Platform::Ease::InOutQuad);
    // Shrinks by a fixed amount, not by a factor: a cover at scale 1 ends at 0.279. The tween that
    // finishes the stage is this one; the move beside it has no callback.
    tweens.Scale(*cover, Platform::Vector3(s.x - 0.721f, s.y - 0.721f, s.z - 0.721f), CoverDuration)
        ->SetEase(Platform::Ease::InOutQuad)
        .OnComplete(done);
}

void WinWindowComponent::FinishStars() {
    _finalScore = 0;
    // Stops Update from doing further work, and _starFlag is released with it.
    _stage = WinWindowStages::None;
    _starFlag = false;
    // From here on OK is accepted. The flag is set before the buttons have finished growing, so a
    // click during the tween already counts.
    _buttonEnabled = true;
    for (const auto& part : {OkButton, NextButton, BackButton}) {
        auto obj = ObjectOf(part);
        if (!obj) continue;
        // The buttons' full size is 0.5, not 1. OK grows to it from zero.
        if (ShowNextButtonDuration <= 0) obj->SetLocalScale(Platform::Vector3(0.5f, 0.5f, 1));
        else GetEngine().Tweens().Scale(*obj, Platform::Vector3(0.5f, 0.5f, 1), ShowNextButtonDuration)->SetEase(Platform::Ease::OutBack);
    }
}

// ---------------------------------------------------------------- leaving

void WinWindowComponent::HandleOkButton(PageId page) {
    if (!_buttonEnabled) return;
    // Cleared first, so a second click cannot start the reward sequence twice.
    _buttonEnabled = false;
    _backPage = page;
    SetActive(LevelGoal, false);
    SetActive(LevelGoalCover, false);
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
    // Without rewards the match is left directly; otherwise the last chest's callback leads there.
    if (_rewards.empty()) OnWinWindowFinished();
    else NextReward();
}

// Shows one reward per call and is called again by each chest window's callback. Two rewards thus
// give two chests, and the third call finds the list empty and leaves.
void WinWindowComponent::NextReward() {
    if (!_rewards.empty()) {
        auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
        chest->Reward = _rewards.front();
        // Removed before the chest is shown, so the callback moves on to the next reward instead
        // of repeating this one.
        _rewards.erase(_rewards.begin());
        chest->Quality = _chestQuality;
        const Platform::Handle<WinWindowComponent> weak(Self<WinWindowComponent>());
        chest->CallBack = Tessil::Box(Tessil::Delegate<void()>([weak] {
            if (auto me = weak.Lock()) me->NextReward();
        }));
        Rexes::ClosePopupWindows().Invoke();
        // The chest window opens once the closed pop-ups are cleared away.
        Tessil::QueuedAction::Do([weak, chest] {
            if (auto me = weak.Lock()) me->Handle<Varnik::ClientModel::ChestGetVo>(chest);
        });
        return;
    }
    // The chest window shows the character's level-up first and calls again.
    if (Rexes::RequireCharacterLevelUpPop().Value()) return;
    OnWinWindowFinished();
}

// Every way out that has handled its report or rewards ends here. The level is unset before the
// door to the main scene closes, and _backPage must already hold the page to open.
void WinWindowComponent::OnWinWindowFinished() {
    Varnik::Game::GamePlays::UnsetLevel();
    Rexes::CloseDoorToMainScene().Invoke(_backPage);
}

}  // namespace VarnikScripts::GuiComponent
