// The board view's displays of a game's phases and its end: the score's
// numbers for the goal bar, the score pops and the reduce pops' sign, the
// reward preview, the deferred assessment window, the defence set-up and the
// final dialogs.
#include <cmath>
#include <limits>

#include "framework/core/environment/QueuedAction.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/views/HaloEffects.h"
#include "game/views/SceneObjectHelper.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/DefenseSetupComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/battle/BattleConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using Client::Rexes;

namespace {

constexpr const char* LevelTestEnded = "关卡测试结束";
constexpr const char* ReplayEnded = "回放已结束";

// Towards zero, saturating; NaN is 0.
int32_t Truncate(float value) noexcept {
    // NaN is the only value unequal to itself. It has to leave before the cast, because casting
    // NaN or an out-of-range float to an integer is undefined.
    if (!(value == value)) return 0;
    // 2147483648.0f is 2^31 and exact as a float, while 2147483647 would round up to it, so this
    // bound takes the first float that no longer fits.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Without a global mapper the dialog is dropped silently.
void Hand(const std::shared_ptr<ClientModel::OkDialogVo>& dialog) {
    if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle(dialog);
}

std::shared_ptr<ClientModel::OkDialogVo> OkDialog(const char* message) {
    auto dialog = std::make_shared<ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(message);
    return dialog;
}

// The replay is over: its OK leaves the scene for the home page.
std::shared_ptr<ClientModel::OkDialogVo> ReplayEndedDialog() {
    auto dialog = OkDialog(ReplayEnded);
    // The handler captures nothing, so the dialog may outlive the board view that asked for it.
    dialog->OnOk = Tessil::Box(Tessil::Delegate<void()>(
        [] { Rexes::CloseDoorToMainScene().Invoke(Functions::PageId::Home); }));
    return dialog;
}

}  // namespace

// ---------------------------------------------------------------- score

BoardComponent::ScoreProgress BoardComponent::ComputeScoreProgress(float score, float fromDefender, int32_t star1,
                                                                   int32_t star2, int32_t star3) {
    // Works out the goal bar's figures from plain numbers. With score 300, 100 from the defender
    // and stars at 200, 350 and 500: the total is 400, Total is 0.8, Mine is 0.6, the text is 300
    // and the first two stars are lit. The text leaves the defender's part out, while the stars
    // count it.
    ScoreProgress p;
    // Keeps the divisor at 1 or more: a third star at 0, 1 or below gives 1, so the shares never
    // divide by zero.
    const float d = star3 < 2 ? 1.0f : static_cast<float>(star3);
    const float total = score + fromDefender;
    p.Total = total / d;
    p.Mine = (total - fromDefender) / d;
    p.ScoreText = Truncate(score);
    // The third star is compared with the divisor and not with star3, so it lights just when Total
    // reaches 1, even for a star3 of 0.
    p.Stars = {total >= static_cast<float>(star1), total >= static_cast<float>(star2), total >= d};
    return p;
}

// The pop shows a loss whichever sign the rules pass: 5 and -5 both give -5, and 0 gives no pop.
// Only positive values are negated, so the smallest integer cannot overflow.
std::optional<int32_t> BoardComponent::ReducePopValue(int32_t value) noexcept {
    if (value == 0) return std::nullopt;
    return value > 0 ? -value : value;
}

// ---------------------------------------------------------------- score pops

std::shared_ptr<Platform::SceneObject> BoardComponent::CreatePopScoreAt(
    const std::shared_ptr<Platform::SceneObject>& type, Game::Vector3 position, int32_t value) {
    // Returns null and creates nothing when the type or the pop space is missing.
    auto space = PopScoreSpace.lock();
    if (!type || !space) return nullptr;
    auto pop = GetEngine().Instantiate(*type, nullptr, false);
    pop->SetParent(space.get(), false);
    // Placed after the parenting, so the position holds whatever placement the space itself has.
    pop->SetPosition(ToEngine(position));
    // The pop rises and goes by itself.
    if (auto component = pop->GetComponent<PopScoreComponent>())
        if (auto text = component->ScoreText.Lock()) text->Content = std::to_string(value);
    return pop;
}

// Picks the pop's type by the call's name; other names draw nothing. Only the reduce pop passes
// through the sign rule, so the other three show their value as given, 0 included.
void BoardComponent::LookPopScore(std::string_view call, Game::Vector3 position, int32_t value) {
    if (call == "CreatePopScore") CreatePopScoreAt(PopScoreType, position, value);
    else if (call == "CreateAdditionalPopScore") CreatePopScoreAt(AdditionalPopScoreType, position, value);
    else if (call == "CreateTargetPopScore") CreatePopScoreAt(TargetPopScoreType, position, value);
    else if (call == "CreateReduceHpPop")
        if (const auto shown = ReducePopValue(value)) CreatePopScoreAt(ReduceHpPopScoreType, position, *shown);
}

// Goes through the named call so that the sign and zero rules apply here too: 3 pops up as -3.
void BoardComponent::CreateReduceHpPop(Game::Vector3 position, int32_t value) {
    LookPopScore("CreateReduceHpPop", position, value);
}

void BoardComponent::DrawScore() {
    Game::TazenBoard* board = BoardMain();
    auto mode = Game::CurrentMatch::Mode();
    // Without a board or mode the figures of the last draw stay in _shownScore.
    if (!board || !mode) return;
    // Stored before the bar is looked up, so the figures are kept up to date even while there is
    // no goal bar.
    _shownScore = ComputeScoreProgress(board->Score(), board->ScoreFromDefender(), mode->GetStarScore(1),
                                       mode->GetStarScore(2), mode->GetStarScore(3));
    auto bar = GoalBar.lock();
    if (!bar) return;
    bar->UpdateScoreProgress(_shownScore.Total, _shownScore.Mine);
    bar->UpdateScore(_shownScore.ScoreText);
    // Stars are numbered from 1 on the bar and from 0 in the array, hence the shift by one.
    for (int32_t star = 1; star <= 3; ++star) bar->UpdateStar(star, _shownScore.Stars[static_cast<size_t>(star - 1)]);
}

// Scaled to zero first so that the bar grows from nothing. The target is the fixed scale 1 and not
// the size it had before, so repeated calls end at the same size.
void BoardComponent::ShowGoalBarGrowing() {
    auto bar = GoalBar.lock();
    Platform::SceneObject* obj = bar ? bar->Owner() : nullptr;
    if (!obj) return;
    obj->SetActive(true);
    obj->SetLocalScale(Platform::Vector3(0, 0, 0));
    GetEngine().Tweens().Scale(*obj, 1.0f, GoalBarGrowDuration);
}

// Accepts null, so callers can pass the result of an expired weak pointer directly.
void BoardComponent::HideBar(Platform::Component* bar) {
    if (Platform::SceneObject* obj = bar ? bar->Owner() : nullptr) obj->SetActive(false);
}

// ---------------------------------------------------------------- phases

void BoardComponent::SetRewardPreviewVisible(bool visible, bool animated) {
    auto panel = RewardPanel.lock();
    if (!panel) return;
    if (animated) panel->SetGoalRewardVisibleAnimated(visible);
    else panel->SetGoalRewardVisible(visible);
}

// Turns the scene over to the assessment: the loading loop stops, the pieces are hidden unless the
// config previews the board, and the reward preview appears at once. The piece space hidden here
// is shown again by the "SetupBattleStart" call.
void BoardComponent::ShowBattleMatchAssessment() {
    Rexes::StopSoundLoop().Invoke(Tessil::String("Game_PieceInitialize"));
    if (auto space = PieceSpace.lock()) {
        auto config = Model::BattleConfig::Default();
        // A missing config counts as no preview and hides the pieces.
        space->SetActive(config && config->BoardPreview);
    }
    SetRewardPreviewVisible(true, false);
    auto mode = Game::CurrentMatch::Mode();
    auto assessment = std::make_shared<ClientModel::BattleAssessmentVo>();
    // The match is read now and not when the queue drains, so a later change of the current match
    // does not alter this window.
    assessment->Match = mode ? mode->BattleMatch() : nullptr;
    // Two drains late: the board has entered its assessment state by then.
    Tessil::QueuedAction::Do([assessment] {
        // The lambdas hold the assessment and not the board view, so the view may be gone when
        // they run.
        Tessil::QueuedAction::Do([assessment] {
            if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle(assessment);
        });
    });
    // The display's own calls, not the rules': they are not traced.
    if (auto hud = IndicatorView.lock()) {
        hud->SetSettingButtonVisible(false);
        hud->UpdateStickNumVisible(false);
    }
}

void BoardComponent::ShowDefenseSetup() {
    // Get-or-add keeps a repeated set-up from putting a second component on the object.
    if (Owner()) Helpers::SceneObjectHelper::GetOrAddComponent<DefenseSetupComponent>(*Owner());
    SetRewardPreviewVisible(false, false);
    if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global())
        mapper->Handle(ClientModel::DefenseSetupVo::Empty());
}

// ---------------------------------------------------------------- the end

std::shared_ptr<ClientModel::OkDialogVo> BoardComponent::FinalDialog(bool debugGame, bool replaying) {
    // Tested before the replay, so a debug game that is also a replay gets the test's message and
    // an OK without the way home.
    if (debugGame) return OkDialog(LevelTestEnded);
    // A won replay ends like a lost one: the player is not left in the scene.
    if (replaying) return ReplayEndedDialog();
    // Null tells the caller to show its own win or lose window.
    return nullptr;
}

void BoardComponent::ShowWinFinal() {
    Rexes::TimeScale().Value(1.0f);
    auto mode = Game::CurrentMatch::Mode();
    const Game::TazenBoard* board = BoardMain();
    // A missing board counts as no replay and a missing mode as no debug game, so the normal win
    // window still appears without them.
    if (auto dialog = FinalDialog(mode && mode->IsDebuging(), board && board->Replayer())) Hand(dialog);
    else if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle(ClientModel::WinVo::Empty());
}

void BoardComponent::ShowLoseFinal() {
    // As after a win, whatever replay speed was set.
    Rexes::TimeScale().Value(1.0f);
    auto mode = Game::CurrentMatch::Mode();
    const Game::TazenBoard* board = BoardMain();
    // The special dialogs are the same as after a win; only the fallback window differs.
    if (auto dialog = FinalDialog(mode && mode->IsDebuging(), board && board->Replayer())) Hand(dialog);
    else if (const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle(ClientModel::LoseVo::Lose());
}

// Posts a command instead of touching the board. With no match open the request is dropped and
// _session is not used.
void BoardComponent::GuiPerformUndo() {
    // Reaches the board in the next input phase, as the runner's undo does.
    if (_matchOpen) _session->Post(Game::MatchCommand{"undo", {}});
}

}  // namespace Varnik::Views
