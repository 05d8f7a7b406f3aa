#pragma once
// The in-game display around the board: rest steps, step shield, stick and
// tower counts, dish length, score rate, the round's rank signs, notices, the
// battle's timers, skill names, the replay speed button and the background;
// and the stick's operation indicators, the combo badges and counter, the undo
// button and the black screen.
//
// It only shows. The rules reach it through RulesView(), which enters each of
// their calls in the view trace (as the recording display does) and then shows
// it; the other views call the operations on the component directly, so their
// calls are not the rules' in the trace. Nothing here answers the rules or
// fires what they wait for: the tutorial events of the ready-to-pop and
// stick-full indicators are the rules' own.
//
// Caches keep per-frame calls cheap: a rest-step or step-shield value already
// shown, and a step-timer second already pulsed, change nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/board/contracts/Views.h"
#include "game/views/RandomSprite.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

#define VARNIK_INDICATOR_DECLARE_OVERRIDE(name, params, args) void name params override;

class IndicatorComponent final : public Tessil::LudraDez::DezBehaviour, public Game::IIndicatorView {
    TESSIL_CLASS(IndicatorComponent, Tessil::LudraDez::DezBehaviour)
public:
    template <class T>
    using Ref = Platform::Handle<T>;
    using Obj = Platform::Handle<Platform::SceneObject>;
    using Digits = Platform::Handle<Tessil::LudraDez::DigiImageGroup>;
    using Label = Platform::Handle<Platform::Text>;
    // The names the rules' table of display calls uses.
    using CardProfession = Game::CardProfession;
    using PlayerSides = Game::PlayerSides;
    using SceneColorMode = Game::SceneColorMode;

    IndicatorComponent();
    ~IndicatorComponent() override;

    // White with no alpha: where the ring and the popping flash fade to.
    static constexpr Platform::Color Color_Transparent{1, 1, 1, 0};
    static constexpr Platform::Color Red{1, 0, 0, 1};

    // ---- scene values (StepTime and MascotIndicator may be absent)
    Ref<Platform::Button> StickIconButton;
    Obj SettingButton;
    Obj StepDisplay;
    Ref<Tessil::LudraDez::IndexedImage> StepImageDisplay;
    Digits StepTextDisplay;
    Obj StepShieldDisplay;
    Digits StepShieldTextDisplay;
    Ref<Tessil::LudraDez::IndexedImage> TowerImageDisplay;
    Digits TowerTextDisplay;
    Obj StickNumGroup;
    Digits StickNumTextDisplay, StickMaxNumTextDisplay, DishLenTextDisplay, ScoreRateDisplay;
    Label RestTime, StepTime, StepTimeBig;
    Obj MainBody, ProgressBody;
    Ref<Helpers::RandomSprite> Background;
    Platform::Color BackgroundColorDawn = Platform::Color::White();
    Platform::Color BackgroundColorDark = Platform::Color::White();
    Obj DownIndicator, PierceIndicator, StickTouchIndicator, PopIndicator, FullIndicator, FinishIndicator,
        ComboIndicator, MascotIndicator, MoveRotator;
    Label StickOperationText;
    Obj PopRotator;
    Ref<Platform::SpriteRenderer> BlackScreen;
    Ref<Platform::Button> UndoButton;
    Ref<Platform::Button> ReplaySpeedButton;
    Obj PoppingIndicator;
    Ref<Helpers::RandomSprite> MatchCountIndicator;
    Obj AutoFillClosedIndicator;
    Ref<Tessil::LudraDez::DigiSprite> Combo;
    Label BigNotifyText, SmallNotifyText;
    Obj RankLvOne, RankLvTwo, RankLvThree, LevelClear, ReduceOneStep;
    Label MySkillName, DefenderSkillName;
    int32_t LvOneRank = 0, LvTwoRank = 0, LvThreeRank = 0;

    // ---- scene life
    // Subscribes to the stick icon and the replay speed button, then Initialize.
    void Start() override;
    // Once: records the home positions, scales and colours and hides every
    // passing element. The board view calls it at its start too.
    void Initialize();

    // The display as the rules call it (their calls traced, then shown).
    Game::IIndicatorView& RulesView() noexcept;
    // Where the rules' calls are entered (none: not traced).
    void Attach(Game::ViewTrace* trace) noexcept;

    // ---- the display
    VARNIK_INDICATOR_VIEW_OPS(VARNIK_INDICATOR_DECLARE_OVERRIDE)
    void ShowBigNotifyText(const Tessil::String& text) override;
    void ShowBigNotifyText(const Tessil::String& text, Game::Color color) override;
    // In `color`, then `onComplete` (may be empty) when it has shrunk away.
    void ShowBigNotifyText(const Tessil::String& text, Platform::Color color, std::function<void()> onComplete);
    void UpdateTowerText(int32_t tower);
    void ShakeProgressBody();
    void SetRestTimeEnabled(bool enabled);
    void SetReplaySpeedButtonEnabled(bool enabled);
    // The next replay speed: 1, 2, 4, then 1 again, into Rexes.TimeScale.
    void HandleReplaySpeedChanged();
    void ShowSkillText(Game::PlayerSides side, const Tessil::String& text);

    // ---- the stick indicators and combos beyond the rules' calls
    void ShowMatchCount(int32_t count);
    void ShowStickHintIndicator();
    void HideStickHintIndicators();
    // Draws the ready-to-pop, stick-full and combo badges over the tutorial's dimmer.
    void SetStickIndicatorHighlight(bool highLight);

    // ---- what tests and neighbours read
    int32_t ReplaySpeed() const noexcept { return _replaySpeed; }
    bool IsInitialized() const noexcept { return _init; }
    std::shared_ptr<Platform::SceneObject> CurrentNotice() const { return _currentRankObj.Lock(); }

private:
    class Traced;

    void ShowScaleUp(const Obj& obj, float scale, float duration, std::function<void()> onComplete);
    void Shake(const Obj& obj, float strength);
    void PopIn(const Obj& indicator, bool attention);
    void PopIndicatorAnimation(const Obj& indicator);
    void PopRotatorAnimation();
    void ComboIndicatorAniOut();
    void ShowOperationText(std::string_view key);
    void RecordHomes();
    void HideTransients();
    // `fn` run on this component later, unless it is gone by then.
    std::function<void()> Later(std::function<void(IndicatorComponent&)> fn);

    std::unique_ptr<Traced> _rules;
    int32_t _replaySpeed = 1;
    bool _init = false;
    int32_t _stepCache = 0, _stepShieldCache = 0;
    Platform::Vector3 _stepDisplay_scale = Platform::Vector3::One();
    Platform::Vector3 _touchIndicatorScale = Platform::Vector3::One();
    Platform::Vector3 _indicatorPos, _indicatorScale = Platform::Vector3::One(),
                                     _indicatorScaleBig = Platform::Vector3::One();
    Platform::Vector3 _rotatorScaleBig = Platform::Vector3::One();
    Platform::Vector3 _undoPos, _undoPosOut;
    Platform::Vector3 _comboOriginScale = Platform::Vector3::One();
    Platform::Vector3 _mascotScale = Platform::Vector3::One(), _mascotScaleBig = Platform::Vector3::One();
    bool _fullIndicatorShown = false, _undoShown = false;
    Platform::Color _stepTimeColor = Platform::Color::White();
    int32_t _lastStepTime = 0;
    Platform::Vector3 _stepTimeBigScale = Platform::Vector3::One();
    Obj _currentRankObj;
    std::map<const Platform::SceneObject*, Platform::Vector3> _noticeRestScales;
};

}  // namespace Varnik::Views
