#pragma once
// The board view of the game scene: it shows the match of a game session
// that its owner (the client's game scene module, the scene's runner, a test:
// SceneMatch.h) holds and hands in before the scene starts as a weak handle.
// As it starts it attaches the scene's views and asks the owner to open the
// match over them; the owner steps and closes it. The view forwards the
// player's input to the session in its input phase; it holds the
// scene's anchors and answers the position queries of the scene: anchor
// kinds, skill and buff slots, the cell under the pointer. Its board units
// (Units) are the rules' too: the session gets them at the start and the
// piece, border and effect spaces stand at the corner of cell (0, 0) they
// give. Cell (u, v) of a layer lies at (u x CellWidth, -v x CellHeight,
// layer depth - 0.3 v) in those spaces, and its picture hangs half a cell
// right of and below that corner.
//
// The pick grid has offsets of its own (OffsetX, OffsetY) and floors before
// negating the row, so row v covers [OffsetY - v, OffsetY - v + 1): the scene
// puts the grid one cell below the units' corner, where the pictures are.
//
// A scene without one of the rules' views (the rows, the defender's stick,
// the goal bar) plays on a recording one in its place; the effect objects are
// the scene's own, timed as headless; the world around the board is the
// scene's board environment. Every call of the rules on this scene's views
// is recorded, as the headless run records it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/board/GameSession.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoardTypes.h"
#include "game/board/contracts/Views.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/EffectBoardView.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/BoardMarks.h"
#include "game/views/scene/SceneBoardEnvironment.h"
#include "game/views/scene/SceneEffectActors.h"
#include "game/views/scene/SceneGoalView.h"
#include "game/views/scene/ViewRecord.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Widgets.h"
#include "registry/IMatchHost.h"

namespace Varnik::Views {

class EffectTypeComponent;
class StickComponent;
class PieceComponent;
class GameDebugComponent;
class IndicatorComponent;
class GoalProgressBar;
class ChallengerProgressBar;
class GamePetListComponent;
class GameBuffListComponent;
class StickDefendComponent;
class StickSiblingPopEffect;
class ChallengeRewardPreviewPanel;
class BoardUIComponent;
class IMatchOwner;

// What a scene's match is played with, handed in before the scene starts.
struct SceneGameSetup {
    // The game's one unseeded source (the level test's base seed, looks that
    // the rules draw); one of the board's own, seeded 0, when none.
    Tessil::Helpers::PlatformRandom* PlatformRandom = nullptr;
    // The world's answers of a host that plays the world's part (a runner);
    // none: the client's own (data cache, game connection, registry).
    std::optional<Game::EnvironmentAnswers> Environment;
    std::map<Game::WindowLayers, int32_t> Windows;
    // Who counts the board's events for the player's quests (none: nobody),
    // and how a piece the events name travels to them and to the scripts.
    IBoardEventListeners* QuestListeners = nullptr;
    SceneBoardEnvironment::PieceBox PieceBox;
    // The developer setting: the debug keys need it.
    bool Developer = false;
    // First in each frame's input phase (a runner's wall clock moving with the frames).
    std::function<void(Game::GameSession&)> FrameStart;
    // A runner's inputs that reach the rules besides the pointer and the keys
    // (a scripted undo, the assessment's start, a pet's cast), run in the
    // session's input phase after the pointer's; the scene's own buttons
    // post theirs to the session.
    std::function<void(Game::GameSession&)> OtherInputs;
    // Heard once per frame after the views' frame (a runner's trace).
    std::function<void(Game::GameSession&)> AfterViews;
};

class BoardComponent final : public Tessil::LudraDez::DezBehaviour,
                             public Game::IBoardView,
                             public Helpers::IEffectBoardView,
                             public App::IMatchSceneParts {
    TESSIL_CLASS(BoardComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float PieceOffsetX = 0.5f;
    static constexpr float PieceOffsetY = -0.5f;

    BoardComponent();
    ~BoardComponent() override;

    // ---- scene values
    std::shared_ptr<EffectTypeComponent> EffectTypes;
    std::weak_ptr<Platform::SceneObject> PieceSpace, BorderSpace, EffectSpace, PopScoreSpace;
    std::weak_ptr<StickComponent> StickView;
    // The in-game display (the recording one without it) and the score and challenger bars.
    std::weak_ptr<IndicatorComponent> IndicatorView;
    std::weak_ptr<GoalProgressBar> GoalBar;
    // The level goals' bar (its counters and the battle's tower); the
    // recording one stands in for a missing one.
    std::weak_ptr<SceneGoalView> LevelGoalView;
    std::weak_ptr<ChallengerProgressBar> MyBar;
    // The battle's rows and the defender's stick; the recording ones stand in for a missing one.
    std::weak_ptr<GamePetListComponent> MyPetList, DefenderPetList;
    std::weak_ptr<GameBuffListComponent> MyBuffList, DefenderBuffList;
    std::weak_ptr<StickDefendComponent> StickDefendView;
    std::weak_ptr<StickSiblingPopEffect> SiblingPopEffect;
    // The buttons of the board scene that scripts show and hide.
    std::weak_ptr<BoardUIComponent> UI;
    std::weak_ptr<Platform::SceneObject> TowerPosition, StepPosition, ScoreReducePosition, MyEnergyBallPosition,
        DefenderEnergyBallPosition, BoardCenterPosition, MySkillCastPosition, DefenderSkillCastPosition;
    std::vector<std::weak_ptr<Platform::SceneObject>> MySkillPositions, DefenderSkillPositions;
    // The player titles and the developer's level text; absent ones show nothing.
    std::weak_ptr<Platform::Text> MyInfoText, OpponentInfoText, DebugInfoText;
    // The battle's reward preview; none shows nothing.
    std::weak_ptr<ChallengeRewardPreviewPanel> RewardPanel;
    // The four kinds of score pop: PopScoreComponent templates (none pops nothing).
    std::shared_ptr<Platform::SceneObject> PopScoreType, AdditionalPopScoreType, TargetPopScoreType,
        ReduceHpPopScoreType;
    // Cell size, the corner of cell (0, 0) in the board object's space and the layers' depths.
    Game::BoardUnits Units{1.0f, 1.0f, 0.0f, 0.0f, -3.0f, 3.0f, -6.0f, 4.0f, 4.0f};
    // The pick grid's offset in the board object's space.
    float OffsetX = 0.0f, OffsetY = 0.0f;
    int32_t BoardSizeU = 8, BoardSizeV = 8, BoardSizeVAll = 8;
    int32_t StickInitialV = 7;

    void SetGameSetup(SceneGameSetup setup) { _setup = std::move(setup); }
    // The session whose match this view shows and its owner, handed in
    // before the start (SceneMatch::Show). Once per view.
    void ShowMatch(std::weak_ptr<IMatchOwner> owner, std::weak_ptr<Game::GameSession> session);
    // The session shown; throws InvalidOperationException before ShowMatch
    // and once the session is gone.
    Game::GameSession& Session() const;
    bool HasSession() const noexcept { return _session != nullptr; }
    // Where the views' calls are counted and traced (set its kinds and sink before the start).
    Game::ViewTrace& Trace() noexcept { return _trace; }
    // Whether the debug keys act now: the debug game mode is current and the
    // developer setting is on.
    bool DebugKeysAllowed() const;

    // The rules' views of this scene that are recording stand-ins, for
    // want of the scene's own (none in the built scene), and the match's
    // services that are: the goal view without the scene's goal bar (the
    // effect actors are always the scene's).
    std::vector<std::string_view> StandInViews() const;
    std::vector<std::string_view> StandInServices() const;
    // The effect objects the rules made here, with their pictures.
    const SceneEffectActors& Effects() const { return Shown().Effects; }

    // ---- scene life
    void Start() override;
    void OnDestroy() override;
    // Asks the owner to end the match while every view it talks to is still there.
    void CloseMatch();

    // ---- the owner's calls as it opens and closes the match (SceneMatch)
    // The views attached, and what the match is opened with.
    Game::SessionServices AttachViews();
    // The match is open (its rules exist): the views take their models.
    void MatchOpened();
    // The match has begun: the scene's own hooks on it.
    void MatchBegun();
    // The match is about to close: the views let go of it.
    void DetachViews();

    // ---- the scene's parts the scripts show and hide (through the match host)
    void SetMagicItemGroupVisible(bool visible) override;
    void SetSettingButtonVisible(bool visible) override;
    void ShowBigNotifyText(const Tessil::String& text) override;
    void ShowUndo() override;
    void HighlightMoveArea(float x, float y, float width, float height, bool enable) override;
    std::shared_ptr<Platform::SceneObject> HighlightTemplate() override;
    bool BeginDefenseEdit() override;
    std::optional<App::MatchDefenseEdit> DefenseEdit() override;

    // ---- what scripts ask of the shown match
    // The session while its match is open, else none.
    Game::GameSession* OpenSession() const noexcept { return _matchOpen ? _session : nullptr; }
    // Posts a script's call to the match: applied at the input phase of the
    // session's next step and kept in the game's record. False, and nothing
    // posted, without an open match or for a call with a fault.
    bool PostScript(Game::ScriptCall call);

    // ---- the rules' board view
    VARNIK_BOARD_VIEW_OPS(VARNIK_SCENE_SHOWN_OP)
    Game::TazenBoard* BoardMain() const noexcept override;
    Game::TazenStick* StickMain() const noexcept override;
    Game::IStickView& Stick() noexcept override;
    Game::IStickDefendView& StickDefend() noexcept override;
    Game::IPetListView& MyPetListMain() noexcept override;
    Game::IPetListView& DefenderPetListMain() noexcept override;
    Game::IBuffListView& MyBuffListMain() noexcept override;
    Game::IBuffListView& DefenderBuffListMain() noexcept override;
    Game::IIndicatorView& Indicator() noexcept override;
    const Game::EffectTypes& GetEffectTypes() const noexcept override;

    std::weak_ptr<Game::IPieceView> CreatePiece() override;
    Game::Vector3 GetOriginPosition(Game::OriginPositionTypes type, Game::PlayerSides side, bool global) const override;
    Game::Vector3 GetBuffPosition(Game::PlayerSides side, int32_t slot, bool global) const override;
    void CreateCloseAreaIndicate(int32_t u, int32_t v, float delay) override;

    // The skill slot anchor of a side (the stick view's object outside the list).
    Game::Vector3 GetSkillIndicatorPosition(Game::PlayerSides side, int32_t index, bool global) const;
    // The pointer in the board object's local space (depth dropped); none
    // without a main camera or for a pointer that is no number.
    std::optional<Game::Vector3> GetMousePosition() const;
    // The up layer's position of cell (u, v), and the same half a cell right
    // and half a cell up; a global request is turned from the board object's
    // space into the world's.
    Game::Vector3 GetPiecePosition(int32_t u, int32_t v, bool global) const;
    Game::Vector3 GetPiecePositionCenter(int32_t u, int32_t v, bool global) const;
    // The main layer's pick grid: column floor((x - OffsetX) / CellWidth), row
    // -floor((y - OffsetY) / CellHeight) of a board-local point; far points
    // saturate, no bounds are checked.
    Game::Int2 PickCell(float x, float y) const noexcept;
    // The cell under the pointer; (-1, -1) without one.
    Game::Int2 GetMouseUVPosition() const;
    // Where the pick grid's cell (u, v) is on the screen (its centre), through the main camera.
    std::optional<Platform::Vector3> CellScreenPoint(int32_t u, int32_t v) const;

    // ---- the effect helpers' board view
    Platform::SceneObject& ViewObject() override { return *Owner(); }
    Platform::Vector3 GetPiecePosition(int32_t u, int32_t v) override;
    Platform::Vector3 GetShapeOffset(Platform::SceneObject& pieceView) override;
    float GetMidX(int32_t u) override { return (static_cast<float>(u) + 0.5f) * Units.CellWidth; }
    float GetMidY(int32_t v) override { return -(static_cast<float>(v) + 0.5f) * Units.CellHeight; }
    float GetPieceZ() override { return Units.LayerMainZ; }
    float GetCellDepth() override { return 0.3f; }
    Platform::Vector3 GetOriginPosition(Helpers::OriginPositionTypes type, Model::PlayerSides side) override;
    std::string StandardEffectType() override { return GetEffectTypes().StandardEffectType; }

    // ---- marks, highlights and board effects (besides the rules' calls)
    // Marks every current touch hint's cell and removes the other marks;
    // clears them all at a game's result, without stick touches or with a full stick.
    void ShowStickTouchAiming();
    // Shows (or restarts the pop-in of) the touch mark of one cell.
    void ShowStickTouchAiming(int32_t u, int32_t v, float offsetX, float offsetY);
    void ShowTargetHighLight(Game::TargetFindModes mode, TargetShowModes showMode, bool flashing);
    void SetTargetHighLightFlashing(bool flashing) { _marks.SetHighlightsFlashing(flashing); }
    void SetMyBorderFlashing(bool flashing) { _marks.SetBordersFlashing(flashing); }
    const BoardMarks& Marks() const noexcept { return _marks; }
    // Cell (u, v) of a layer of depth `layerZ` in the board object's local space.
    Platform::Vector3 CellLocal(int32_t u, int32_t v, float layerZ) const noexcept;
    // The combo sound's name for a round's combo count.
    static std::string ComboSoundName(int32_t combo);
    // The effect actor of a dish pop of `amount`.
    static std::string_view DishPopActorKey(int32_t amount) noexcept;

    // ---- displays and the end of the game
    // The goal bar's numbers for a board score, a defender score and the
    // three star scores (a three-star score below 2 counts as 1).
    struct ScoreProgress {
        float Total = 0, Mine = 0;
        int32_t ScoreText = 0;
        std::array<bool, 3> Stars{};
    };
    static ScoreProgress ComputeScoreProgress(float score, float fromDefender, int32_t star1, int32_t star2,
                                              int32_t star3);
    // The number a reduce pop shows for `value`; none for 0.
    static std::optional<int32_t> ReducePopValue(int32_t value) noexcept;
    // The OK dialog that ends a debug game ("关卡测试结束", no action) or a
    // replay, won or lost ("回放已结束", its OK goes home); none for a
    // played game, whose win or lose window opens.
    static std::shared_ptr<ClientModel::OkDialogVo> FinalDialog(bool debugGame, bool replaying);
    // The goal bar's numbers of the last score change.
    const ScoreProgress& ShownScore() const noexcept { return _shownScore; }
    // The scene's undo button: posted to the session, the board undoes in
    // its next input phase while it accepts moves.
    void GuiPerformUndo();
    // A score pop of `value` from `type` at a world position under the pop
    // space; none without the template or the space.
    std::shared_ptr<Platform::SceneObject> CreatePopScoreAt(const std::shared_ptr<Platform::SceneObject>& type,
                                                            Game::Vector3 position, int32_t value);
    // A reduce pop at a world position, for the other views of the scene (a
    // hit buff card's total): not a rules call, so drawn but not recorded.
    void CreateReduceHpPop(Game::Vector3 position, int32_t value);

private:
    template <class... A>
    void Look(std::string_view call, const std::tuple<A...>& args);
    // The rules' calls this view draws, picked by name; any other is only recorded.
    template <class... T>
    void Show(std::string_view, const T&...) {}
    void Show(std::string_view call);
    void Show(std::string_view call, bool value);
    void Show(std::string_view call, float value);
    void Show(std::string_view call, int32_t value);
    void Show(std::string_view call, const Tessil::String& text);
    void Show(std::string_view call, int32_t u, int32_t v);
    void Show(std::string_view call, int32_t u, int32_t v, bool highLightMyArea);
    void Show(std::string_view call, int32_t u, int32_t v, int32_t amount);
    void Show(std::string_view call, int32_t u, int32_t v, const Tessil::String& name);
    void Show(std::string_view call, int32_t u, int32_t v, int32_t bgIndex, bool shake);
    void Show(std::string_view call, int32_t u, int32_t v, Game::IEffectObject* effect, bool highLightMyArea,
              float offsetX, float offsetY);
    void Show(std::string_view call, Game::TazenPiece* piece, Game::Vector3 position, bool global);
    void Show(std::string_view call, Game::TazenPet* pet);
    void Show(std::string_view call, Game::Vector3 position, int32_t value);
    void Show(std::string_view call, const std::shared_ptr<Model::BattleMatchInfo>& match);
    void Show(std::string_view call, const Tessil::String& typeId, Game::LayerId layer, Game::DirectionType dir);
    void Show(std::string_view call, Game::Int2 from, Game::Int2 to);
    void Show(std::string_view call, const std::vector<Game::Int2>& positions, Game::LayerId layer, bool multiple);
    void Show(std::string_view call, Game::LayerId layer);
    void LookPiecePosition(Game::TazenPiece* piece, Game::Vector3 position, bool global);

    // marks (BoardAiming.cpp)
    void DrawSkillAiming(int32_t u, int32_t v, bool highLightMyArea);
    void ShowSkillAimingWith(int32_t u, int32_t v, Game::IEffectObject* effect, bool highLightMyArea, float offsetX,
                             float offsetY);
    void DrawUnaimedDimmed();
    void DrawClearSkillAiming();
    void DrawMyBorder();
    void RefreshMarks();
    bool HasGameResult() const;
    // effects (BoardEffects.cpp)
    void DrawBlastingBG(int32_t u, int32_t v, int32_t bgIndex, bool shake);
    void PopInBackground(int32_t u, int32_t v, int32_t spriteIndex, float delay);
    void CreateAreaEffect(const std::shared_ptr<Platform::SceneObject>& type, int32_t u, int32_t v);
    void DrawRowLogicEffects();
    void DrawTargetHints(float delay);
    void StartEffectActorUV(int32_t u, int32_t v, const std::string& name);
    void PlaySoundCombo();
    // displays (BoardDisplays.cpp)
    void DrawScore();
    void ShowGoalBarGrowing();
    static void HideBar(Platform::Component* bar);
    static constexpr float GoalBarGrowDuration = 0.5f;
    void ShowWinFinal();
    void ShowLoseFinal();
    void ShowBattleMatchAssessment();
    void ShowDefenseSetup();
    void LookSiblingPop(int32_t u, int32_t v);
    void HandRowsTo(bool open);
    // score pops and the reward preview (BoardDisplays.cpp)
    void LookPopScore(std::string_view call, Game::Vector3 position, int32_t value);
    void SetRewardPreviewVisible(bool visible, bool animated);
    // tutorials (BoardTutorials.cpp)
    void TutorialByTypeId(const Tessil::String& typeId, Game::LayerId layer);
    void TutorialDrag(Game::Int2 from, Game::Int2 to);
    void TutorialHighlight(const std::vector<Game::Int2>& positions, Game::LayerId layer, bool multiple);
    void TutorialCancel(Game::LayerId layer);
    // The stick-hint check's hint indicator, as the rules left it.
    void ShowStickHintStep();
    Game::Vector3 AnchorPosition(const std::weak_ptr<Platform::SceneObject>& anchor, bool global) const;
    Game::Vector3 StickAnchor(bool global) const;
    Game::Vector3 LocalToWorld(Game::Vector3 local, bool global) const;
    void PlaceSpaces();
    void RunInputs();
    // The scene's windows: their counts reach the rules' gates, the skill
    // tips show the pets the rules open them for.
    void AttachWindows();
    void LookSkillPanel(Game::TazenPet* pet);
    void LookUpdateSkillWindow(bool skillEnabled);
    void LookCloseSkillTips();

    // What stands on the session's clock: the recording stand-ins and the
    // scene's effect objects, made once the session is handed in.
    struct ShownParts {
        ShownParts(Game::GameSession& session, Game::ViewTrace& trace, BoardComponent& board);
        Game::HeadlessContext Context;
        Game::HeadlessBoardView StandIns;
        SceneEffectActors Effects;
        Game::HeadlessGoalView StandInGoal;
    };
    ShownParts& Shown() const;
    // The match closes and the view lets go of the session and of what
    // stands on its clock: at its own end, or the session's (SessionGone).
    void LetGoSession();
    // The shown session goes while this view stays (held past its engine,
    // as at its destruction).
    void SessionGone();
    // A main-line level's board under the level test's pinned seed draws
    // its seed from the pin (LevelTestComponent::PinSeed).
    static void PinSeedOfLevel();

    SceneGameSetup _setup;
    Game::ViewTrace _trace;
    Tessil::Helpers::PlatformRandom _ownRandom{0};
    // The match goes before the views it talks to (CloseMatch), whatever the
    // members' order; the session is its owner's, held here weakly (the
    // pointer is valid until the session's gone handler).
    std::weak_ptr<IMatchOwner> _owner;
    std::weak_ptr<Game::GameSession> _sessionHandle;
    Game::GameSession* _session = nullptr;
    std::unique_ptr<ShownParts> _shown;
    std::optional<SceneBoardEnvironment> _environment;
    std::shared_ptr<SceneGoalView> _goal;
    ViewRecord _record;
    int64_t _nextPieceId = 0;
    bool _matchOpen = false;
    BoardMarks _marks;
    // The pieces aimed at by the current skill marks (kept by the view: the
    // rules never read them).
    std::vector<std::weak_ptr<PieceComponent>> _aimedPieces;
    // The rules changed their stick hints: the marks follow in the views' frame.
    bool _touchHintsChanged = false;
    // A stick-hint check ran: its hint indicator follows in the views' frame.
    bool _stickHintChecked = false;
    bool _destroying = false;
    ScoreProgress _shownScore;
};

template <class... A>
void BoardComponent::Look(std::string_view call, const std::tuple<A...>& args) {
    std::apply([&](const auto&... a) { Show(call, a...); }, args);
}

}  // namespace Varnik::Views
