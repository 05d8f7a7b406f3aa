/*
 * Drives the indicators of a running level: numbers, pop-up notices, timers, shakes, skill names
 * and the replay speed. Calls from the rules enter through the wrapper that RulesView returns,
 * which records them and passes them on, while direct calls to the component leave no record.
 * Start runs Initialize once to store the resting scales, positions and colour that later
 * animations return to, so it has to come before them. The notices share one slot, so a new one
 * replaces the one on screen.
 */
#include "game/views/indicator/IndicatorComponent.h"

#include "framework/core/base/Format.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/views/indicator/IndicatorParts.h"
#include "gui/viewmodels/CardVos.h"
#include "helpers/DateTimeHelper.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace Varnik::Views {

using namespace IndicatorParts;
using Client::Rexes;

namespace {

// Channels are copied as they are, without rescaling or colour space conversion.
Platform::Color ToEngine(Game::Color c) noexcept { return Platform::Color(c.r, c.g, c.b, c.a); }

}  // namespace

// The rules' calls: entered in the trace under the recording display's name, then shown.
#define VARNIK_INDICATOR_TRACED_OP(name, params, args) \
    void name params override {                        \
        _record(#name, std::forward_as_tuple args);    \
        _display.name args;                            \
    }

// Sits between the rules and the display. The display's calls among its own methods, such as
// ShowNotifyText to ShowBigNotifyText, do not pass through here, so they add no entries of their
// own.
class IndicatorComponent::Traced final : public Game::IIndicatorView {
public:
    explicit Traced(IndicatorComponent& display) : _display(display) {}
    void Attach(Game::ViewTrace* trace) noexcept { _record.Attach(trace, "hud", 0); }

    // The list expands to one recording override for each of its operations. The two
    // ShowBigNotifyText overloads are written out below; they share one name in the trace and
    // differ there only in their arguments.
    VARNIK_INDICATOR_VIEW_OPS(VARNIK_INDICATOR_TRACED_OP)
    void ShowBigNotifyText(const Tessil::String& text) override {
        _record("ShowBigNotifyText", std::forward_as_tuple(text));
        _display.ShowBigNotifyText(text);
    }
    void ShowBigNotifyText(const Tessil::String& text, Game::Color color) override {
        _record("ShowBigNotifyText", std::forward_as_tuple(text, color));
        _display.ShowBigNotifyText(text, color);
    }

private:
    // A plain reference is enough because the component owns this object through _rules and so
    // outlives it.
    IndicatorComponent& _display;
    ViewRecord _record;
};

#undef VARNIK_INDICATOR_TRACED_OP

// Traced only stores the reference in its constructor, so it can be handed the component while
// that is still being constructed.
IndicatorComponent::IndicatorComponent() : _rules(std::make_unique<Traced>(*this)) {}

// Defined here, where Traced is a complete type, because destroying _rules needs its full
// definition.
IndicatorComponent::~IndicatorComponent() = default;

Game::IIndicatorView& IndicatorComponent::RulesView() noexcept { return *_rules; }

void IndicatorComponent::Attach(Game::ViewTrace* trace) noexcept { _rules->Attach(trace); }

// Wraps a member action for use as a callback. The component is looked up again when the callback
// fires, so a click that arrives after it has gone does nothing.
std::function<void()> IndicatorComponent::Later(std::function<void(IndicatorComponent&)> fn) {
    return [self = Ref<IndicatorComponent>(Self<IndicatorComponent>()), fn = std::move(fn)] {
        if (auto me = self.Lock()) fn(*me);
    };
}

// ---------------------------------------------------------------- scene life

void IndicatorComponent::Start() {
    DezBehaviour::Start();
    if (auto button = StickIconButton.Lock())
        Listeners += button->OnClick.Subscribe(Later([](IndicatorComponent& me) {
            me.Handle<ClientModel::StickInfoTipsVo>(std::make_shared<ClientModel::StickInfoTipsVo>());
        }));
    if (auto button = ReplaySpeedButton.Lock())
        Listeners += button->OnClick.Subscribe(Later([](IndicatorComponent& me) { me.HandleReplaySpeedChanged(); }));
    Initialize();
}

void IndicatorComponent::Initialize() {
    // A second pass could store a scale or position that an animation has moved meanwhile, and
    // later animations would then return to the wrong place.
    if (_init) return;
    _init = true;
    RecordHomes();
    HideTransients();
    if (auto image = StepImageDisplay.Lock())
        if (auto mode = Game::GamePlays::GameMode())
            image->UpdateIndex(static_cast<int32_t>(mode->GetCardDeckProfession(Game::PlayerSides::MySide)));
    SetShown(ReplaySpeedButton, false);
}

// Stores the layout as the scene set it up, before anything moves. The enlarged variants derive
// from it: a pop indicator at scale 2 gets 2.2 as its big scale, and a mascot at 2 gets 2.4.
void IndicatorComponent::RecordHomes() {
    if (SceneObject* down = ObjectOf(DownIndicator)) {
        _touchIndicatorScale = down->LocalScale();
        down->SetActive(false);
    }
    if (SceneObject* step = ObjectOf(StepDisplay)) _stepDisplay_scale = step->LocalScale();
    // A shield count that arrived before this point keeps its display on screen.
    if (_stepShieldCache < 1) SetShown(StepShieldDisplay, false);
    if (SceneObject* pop = ObjectOf(PopIndicator)) {
        _indicatorPos = pop->LocalPosition();
        _indicatorScale = pop->LocalScale();
        _indicatorScaleBig = _indicatorScale * 1.1f;
    }
    if (SceneObject* rotator = ObjectOf(PopRotator)) _rotatorScaleBig = rotator->LocalScale() * 1.1f;
    if (SceneObject* undo = ObjectOf(UndoButton)) {
        _undoPos = undo->LocalPosition();
        // The outside position lies 200 local units to the right of home: x 300 gives 500.
        _undoPosOut = _undoPos + Platform::Vector3(200, 0, 0);
    }
    if (SceneObject* combo = ObjectOf(Combo)) _comboOriginScale = combo->LocalScale();
    if (SceneObject* mascot = ObjectOf(MascotIndicator)) {
        _mascotScale = mascot->LocalScale();
        _mascotScaleBig = _mascotScale * 1.2f;
    }
}

void IndicatorComponent::HideTransients() {
    for (SceneObject* obj :
         {ObjectOf(UndoButton), ObjectOf(ComboIndicator), ObjectOf(PoppingIndicator), ObjectOf(BlackScreen),
          ObjectOf(MatchCountIndicator), ObjectOf(AutoFillClosedIndicator), ObjectOf(RankLvOne), ObjectOf(RankLvTwo),
          ObjectOf(RankLvThree), ObjectOf(LevelClear), ObjectOf(ReduceOneStep), ObjectOf(BigNotifyText),
          ObjectOf(SmallNotifyText), ObjectOf(RestTime)})
        SetShown(obj, false);
    if (auto stepTime = StepTime.Lock()) {
        SetShown(stepTime->Owner(), false);
        // UpdateStepTime turns this text red below ten seconds and needs the original colour to
        // change it back.
        _stepTimeColor = stepTime->GraphicColor;
    }
    if (SceneObject* big = ObjectOf(StepTimeBig)) {
        big->SetActive(false);
        // Deactivating the object leaves its scale unchanged, so the resting value can still be
        // read here for the countdown's pulse.
        _stepTimeBigScale = big->LocalScale();
    }
    SetShown(MySkillName, false);
    SetShown(DefenderSkillName, false);
}

// ---------------------------------------------------------------- numbers

void IndicatorComponent::UpdateStepText(int32_t step, bool red) {
    if (step == _stepCache) return;
    const int32_t old = _stepCache;
    _stepCache = step;
    WriteNumber(StepTextDisplay, step);
    SceneObject* group = ObjectOf(StepDisplay);
    if (group) {
        KillTweens(group);
        // A pulse cut short may leave the group enlarged, so it goes back to its recorded scale
        // before the next one starts.
        group->SetLocalScale(_stepDisplay_scale);
    }
    if (auto digits = StepTextDisplay.Lock()) digits->UpdateColor(red ? Red : Platform::Color::White());
    // Only a gain pulses: going from 12 to 15 swells the group, going from 15 to 14 just rewrites
    // the number.
    if (group && old < step) Pulse(*group, _stepDisplay_scale, 1.5f, 0.2f, Platform::Ease::OutQuad);
}

void IndicatorComponent::UpdateStepShieldText(int32_t shield, bool ani) {
    if (shield == _stepShieldCache) return;
    // Falling to 0 hides the group, though the number beneath is still written.
    SetShown(StepShieldDisplay, shield > 0);
    _stepShieldCache = shield;
    WriteNumber(StepShieldTextDisplay, shield);
    if (!ani) return;
    if (SceneObject* group = ObjectOf(StepShieldDisplay)) {
        KillTweens(group);
        // This group's resting scale is taken to be one, unlike the step display, whose scale is
        // recorded from the scene.
        group->SetLocalScale(Platform::Vector3::One());
        Pulse(*group, Platform::Vector3::One(), 1.8f, 0.3f, Platform::Ease::OutQuad);
    }
    PlaySound("Game_BuffPlace");
}

// Calls here change nothing on screen; the profession picture is chosen in Initialize from the
// deck of the player's own side.
void IndicatorComponent::UpdateProfession(Game::PlayerSides, Game::CardProfession) {}

void IndicatorComponent::UpdateTowerText(int32_t tower) { WriteNumber(TowerTextDisplay, tower); }

void IndicatorComponent::UpdateStickNumVisible(bool visible) {
    SceneObject* group = ObjectOf(StickNumGroup);
    if (!group) return;
    group->SetActive(visible);
    // Stops a pop-in still under way, whether the group is being hidden or is about to start
    // growing again from zero.
    KillTweens(group);
    if (!visible) return;
    group->SetLocalScale(Platform::Vector3::Zero());
    TweensOf(*group).Scale(*group, 1.0f, 0.5f)->SetEase(Platform::Ease::OutBack);
}

void IndicatorComponent::UpdateStickNumText(int32_t current, int32_t max) {
    // Reaching the limit already counts as full: 9 of 10 is white, 10 of 10 is red.
    const Platform::Color color = current < max ? Platform::Color::White() : Red;
    for (const auto& digits : {StickNumTextDisplay, StickMaxNumTextDisplay}) SetShown(digits, true);
    WriteNumber(StickNumTextDisplay, current);
    WriteNumber(StickMaxNumTextDisplay, max);
    for (const auto& digits : {StickNumTextDisplay, StickMaxNumTextDisplay})
        if (auto d = digits.Lock()) d->UpdateColor(color);
}

void IndicatorComponent::HideStickNumText() {
    SetShown(StickNumTextDisplay, false);
    SetShown(StickMaxNumTextDisplay, false);
}

void IndicatorComponent::UpdateDishLenText(int32_t dishLen) { WriteNumber(DishLenTextDisplay, dishLen); }

// Takes a fraction and shows whole percent, so 0.856 reads 86%.
void IndicatorComponent::UpdateScoreRate(float scoreRate) {
    if (auto digits = ScoreRateDisplay.Lock())
        digits->UpdateText(Tessil::String(Tessil::Fmt::FormatSafe("{0:0}%", scoreRate * 100.0f)));
}

// ---------------------------------------------------------------- switches and shakes

void IndicatorComponent::SetSettingButtonVisible(bool visible) { SetShown(SettingButton, visible); }
void IndicatorComponent::SetAutoFillClosed(bool closed) { SetShown(AutoFillClosedIndicator, closed); }
void IndicatorComponent::SetRestTimeEnabled(bool enabled) { SetShown(RestTime, enabled); }
void IndicatorComponent::SetReplaySpeedButtonEnabled(bool enabled) { SetShown(ReplaySpeedButton, enabled); }

void IndicatorComponent::ShakeMainBody(float strength) { Shake(MainBody, strength); }
void IndicatorComponent::ShakeStep(float strength) { Shake(StepDisplay, strength); }
void IndicatorComponent::ShakeProgressBody() { Shake(ProgressBody, 4.0f); }

void IndicatorComponent::Shake(const Obj& target, float strength) {
    SceneObject* obj = ObjectOf(target);
    if (!obj) return;
    // An earlier shake completes first, which puts the object back.
    TweensOf(*obj).Kill(obj, true);
    // Home must be read after the kill above. Read during a shake, it would be an offset position,
    // and repeated shakes would carry the object away from its place.
    const Platform::Vector3 home = obj->LocalPosition();
    // In the screen's plane: a shake in depth would change the drawing order.
    auto shake = TweensOf(*obj).ShakePosition(*obj, 1.0f, Platform::Vector3(strength, strength, 0), 10, 90, false, true);
    shake->OnComplete([target, home] {
        if (SceneObject* o = ObjectOf(target)) o->SetLocalPosition(home);
    });
    PlaySound("Game_GarbageTouch");
}

// ---------------------------------------------------------------- notices

void IndicatorComponent::ShowScaleUp(const Obj& target, float scale, float duration, std::function<void()> onComplete) {
    // A new notice takes the one on screen down at once; that one's completion never runs.
    if (SceneObject* current = ObjectOf(_currentRankObj)) {
        // This happens before the new target is looked up, so the old notice disappears even if
        // the new one does not exist.
        KillTweens(current);
        current->SetActive(false);
    }
    SceneObject* obj = ObjectOf(target);
    _currentRankObj = target;
    if (!obj) return;
    // The pop-up's scale is relative to the notice's own resting scale (a
    // text is scaled to its pixels), which it has before its first pop-up.
    auto rest = _noticeRestScales.find(obj);
    // Only the first scale seen is kept. A notice that has finished is left at scale 0, and
    // storing that would make its later pop-ups grow to nothing.
    if (rest == _noticeRestScales.end()) rest = _noticeRestScales.emplace(obj, obj->LocalScale()).first;
    obj->SetActive(true);
    obj->SetLocalScale(Platform::Vector3::Zero());
    KillTweens(obj);
    // A resting scale of 2 with factor 0.5 grows to 1. A notice with a 0.5 s duration takes 0.5 s
    // to grow, waits 0.75 s and shrinks in 0.35 s, 1.6 s in all.
    auto grow = TweensOf(*obj).Scale(*obj, rest->second * scale, duration);
    grow->SetEase(Platform::Ease::OutBack).OnComplete([target, onComplete = std::move(onComplete)] {
        SceneObject* o = ObjectOf(target);
        // If the notice is destroyed during the growth, the chain ends here and onComplete is not
        // called.
        if (!o) return;
        auto shrink = TweensOf(*o).Scale(*o, 0.0f, 0.35f);
        shrink->SetDelay(0.75f).SetEase(Platform::Ease::InQuad).OnComplete([target, onComplete] {
            SetShown(target, false);
            if (onComplete) onComplete();
        });
    });
}

void IndicatorComponent::ShowRank(int32_t nowRank) {
    // The upper bounds are inclusive: a rank equal to LvOneRank shows nothing, one equal to
    // LvTwoRank still shows the first sign, and one equal to LvThreeRank the second. Anything
    // higher gets the third, which the defaults below stand for.
    if (nowRank <= LvOneRank) return;
    const Obj* sign = &RankLvThree;
    const char* voice = "Voice_Rank3";
    if (nowRank <= LvTwoRank) {
        sign = &RankLvOne;
        voice = "Voice_Rank1";
    } else if (nowRank <= LvThreeRank) {
        sign = &RankLvTwo;
        voice = "Voice_Rank2";
    }
    ShowScaleUp(*sign, 0.5f, 0.5f, {});
    PlaySound(voice);
}

void IndicatorComponent::ShowLevelClear() {
    PlaySound("Voice_BonusTime");
    PlaySound("Game_Act_Bonus");
    ShowScaleUp(LevelClear, 0.9f, 0.5f, {});
}

void IndicatorComponent::ShowReduceOneStep() { ShowScaleUp(ReduceOneStep, 0.9f, 0.5f, {}); }

void IndicatorComponent::ShowDefendEditStart() {
    if (auto text = BigNotifyText.Lock()) {
        // The label is shared with ShowBigNotifyText, which may have left it in another colour.
        text->GraphicColor = Platform::Color::White();
        text->Content = Data::ClientText::Game_Notice_DefendEditStart();
    }
    ShowScaleUp(HandleOf(BigNotifyText), 0.5f, 0.5f, {});
}

void IndicatorComponent::ShowBigNotifyText(const Tessil::String& text) {
    ShowBigNotifyText(text, Platform::Color::White(), {});
}

void IndicatorComponent::ShowBigNotifyText(const Tessil::String& text, Game::Color color) {
    ShowBigNotifyText(text, ToEngine(color), {});
}

// The other two overloads end up here with an empty callback. A given callback runs after the
// growth, the wait and the shrink: 0.3 + 0.75 + 0.35 = 1.4 s of tween time.
void IndicatorComponent::ShowBigNotifyText(const Tessil::String& text, Platform::Color color, std::function<void()> onComplete) {
    if (auto label = BigNotifyText.Lock()) {
        label->Content = text.str();
        label->GraphicColor = color;
    }
    ShowScaleUp(HandleOf(BigNotifyText), 0.5f, 0.3f, std::move(onComplete));
}

void IndicatorComponent::ShowSmallNotifyText(const Tessil::String& text) {
    WriteText(SmallNotifyText, text.str());
    // Small and big texts use the same notice slot, so this also takes down a big text still on
    // screen.
    ShowScaleUp(HandleOf(SmallNotifyText), 0.5f, 0.3f, {});
}

void IndicatorComponent::ShowNotifyText(const Tessil::String& text, bool big) {
    if (big) ShowBigNotifyText(text);
    else ShowSmallNotifyText(text);
}

// ---------------------------------------------------------------- timers

void IndicatorComponent::UpdateRestTime(Tessil::TimeSpan span, bool exTime) {
    auto label = RestTime.Lock();
    if (!label || !label->Owner()) return;
    // An update brings back a hidden label, so the timer needs no separate call to show it.
    if (!label->Owner()->ActiveSelf()) label->Owner()->SetActive(true);
    std::string text = Helpers::DateTimeHelper::GetTimeSpanString(span);
    label->Content = exTime ? "加时 " + text : std::move(text);
}

void IndicatorComponent::HideRestTime() {
    if (IsShown(RestTime)) SetShown(RestTime, false);
}

// From ten seconds up only the small timer shows, in its own colour. At 9 it reads "-9-" in red
// and the big one appears with the same text; back at 10 both changes are undone.
void IndicatorComponent::UpdateStepTime(int32_t seconds) {
    const std::string text = Tessil::Fmt::FormatSafe("-{0}-", seconds);
    auto small = StepTime.Lock();
    if (small && small->Owner()) {
        if (!small->Owner()->ActiveSelf()) small->Owner()->SetActive(true);
        if (small->Content != text) small->Content = text;
    }
    auto big = StepTimeBig.Lock();
    if (seconds >= 10) {
        if (small) small->GraphicColor = _stepTimeColor;
        if (IsShown(StepTimeBig)) SetShown(StepTimeBig, false);
    } else {
        if (small) small->GraphicColor = Red;
        if (big && big->Owner()) {
            if (!big->Owner()->ActiveSelf()) big->Owner()->SetActive(true);
            if (big->Content != text) big->Content = text;
        }
    }
    // Calls may come more often than once a second; only a changed second gets past here, so the
    // pulse is not restarted halfway.
    if (seconds == _lastStepTime) return;
    _lastStepTime = seconds;
    // The pulse runs while the big timer is hidden too.
    if (SceneObject* obj = ObjectOf(StepTimeBig)) {
        KillTweens(obj);
        // Each pulse starts from the recorded scale, otherwise one interrupted by the next second
        // would add to its size.
        obj->SetLocalScale(_stepTimeBigScale);
        Pulse(*obj, _stepTimeBigScale, 1.5f, 0.2f, Platform::DefaultEase);
    }
}

// The last second stays remembered, so a timer that returns at that same second does not pulse
// until the value changes.
void IndicatorComponent::HideStepTime() {
    if (IsShown(StepTime)) SetShown(StepTime, false);
    if (IsShown(StepTimeBig)) SetShown(StepTimeBig, false);
}

// ---------------------------------------------------------------- replay speed, skills, background

void IndicatorComponent::HandleReplaySpeedChanged() {
    // The speed cycles 1, 2, 4 and back to 1; any other value stays as it is and is still written
    // out below.
    switch (_replaySpeed) {
        case 1: _replaySpeed = 2; break;
        case 2: _replaySpeed = 4; break;
        case 4: _replaySpeed = 1; break;
        default: break;
    }
    if (SceneObject* button = ObjectOf(ReplaySpeedButton))
        if (auto label = button->GetComponentInChildren<Platform::Text>(true))
            label->Content = Tessil::Fmt::FormatSafe("{0}x", _replaySpeed);
    Rexes::TimeScale().Value(static_cast<float>(_replaySpeed));
}

void IndicatorComponent::ShowSkillText(Game::PlayerSides side, const Tessil::String& text) {
    const bool mine = side == Game::PlayerSides::MySide;
    // Sides other than these two leave both names untouched.
    if (!mine && side != Game::PlayerSides::DefenderSide) return;
    const Label& shown = mine ? MySkillName : DefenderSkillName;
    SetShown(shown, true);
    WriteText(shown, text.str());
    // At most one skill name is left showing: the player's own hides the defender's and the other
    // way round.
    SetShown(mine ? DefenderSkillName : MySkillName, false);
}

void IndicatorComponent::HideSkillText() {
    SetShown(MySkillName, false);
    SetShown(DefenderSkillName, false);
}

void IndicatorComponent::UpdateBackground(int32_t index, Game::SceneColorMode colorMode) {
    auto background = Background.Lock();
    if (!background) return;
    background->UpdateIndex(index);
    // Starting from white clears the tint of an earlier dawn or dark scene when the new mode is
    // neither.
    Platform::Color tint = Platform::Color::White();
    if (colorMode == Game::SceneColorMode::Dawn) tint = BackgroundColorDawn;
    else if (colorMode == Game::SceneColorMode::Dark) tint = BackgroundColorDark;
    if (auto renderer = background->GetComponent<Platform::SpriteRenderer>()) renderer->SpriteColor = tint;
}

}  // namespace Varnik::Views
