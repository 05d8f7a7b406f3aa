#pragma once
// The board view of the game scene: it holds the match's game session (the
// rules' owner of the match) and steps it once per engine frame, holds the
// scene's anchors and answers the position queries of the scene: anchor
// kinds, skill and buff slots, the cell under the pointer. Its board units
// (Units) are the rules' too: the session gets them at the start, the piece,
// border and effect spaces stand at the corner of cell (0, 0) they give, and
// the pick grid is theirs (BoardUnits::ColumnAt and RowAt), so a cell is drawn,
// picked and aimed at from one set of numbers. Cell (u, v) of a layer lies at
// (u x CellWidth, -v x CellHeight, layer depth - 0.3 v) in those spaces.
//
// The neighbours not built yet (the in-game display, the pet and buff rows,
// the defender's stick, the windows and bars) are the recording views, and the
// world around the board is the headless environment; the displays and marks
// this view drives for the rules are recorded, not drawn, for now.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/board/GameSession.h"
#include "game/board/contracts/Views.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/EffectBoardView.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"

namespace Varnik::Views {

class EffectTypeComponent;
class StickComponent;
class PieceComponent;
class GameDebugComponent;

// What a scene's match is played with, handed in before the scene starts.
struct SceneGameSetup {
    // The game's one unseeded source (the level test's base seed, looks that
    // the rules draw); one of the board's own, seeded 0, when none.
    Tessil::Helpers::PlatformRandom* PlatformRandom = nullptr;
    // The headless environment's answers and open windows.
    Game::EnvironmentAnswers Environment;
    std::map<Game::WindowLayers, int32_t> Windows;
    // The developer setting: the debug keys need it.
    bool Developer = false;
    // First in each frame's input phase (a runner's wall clock moving with the frames).
    std::function<void(Game::GameSession&)> FrameStart;
    // Inputs that reach the rules besides the pointer and the keys (the undo
    // button, the assessment's start, a pet's cast button while those views
    // are stand-ins), run in the session's input phase after the pointer's.
    std::function<void(Game::GameSession&)> OtherInputs;
    // Heard once per frame after the views' frame (a runner's trace).
    std::function<void(Game::GameSession&)> AfterViews;
    // A frame's exception: the session goes on with the next phase.
    std::function<void(const std::string&)> OnFailure;
};

class BoardComponent final : public Tessil::LudraDez::DezBehaviour,
                             public Game::IBoardView,
                             public Helpers::IEffectBoardView {
    TESSIL_CLASS(BoardComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float PieceOffsetX = 0.5f;
    static constexpr float PieceOffsetY = -0.5f;

    BoardComponent();
    ~BoardComponent() override;

    // ---- scene values
    Tessil::String CurrentLevelKey;
    std::shared_ptr<EffectTypeComponent> EffectTypes;
    std::weak_ptr<Platform::SceneObject> PieceSpace, BorderSpace, EffectSpace, PopScoreSpace;
    std::weak_ptr<StickComponent> StickView;
    std::weak_ptr<Platform::SceneObject> TowerPosition, StepPosition, ScoreReducePosition, MyEnergyBallPosition,
        DefenderEnergyBallPosition, BoardCenterPosition, MySkillCastPosition, DefenderSkillCastPosition;
    std::vector<std::weak_ptr<Platform::SceneObject>> MySkillPositions, DefenderSkillPositions;
    // Cell size, the corner of cell (0, 0) in the board object's space and the layers' depths.
    Game::BoardUnits Units{1.0f, 1.0f, 0.0f, 0.0f, -3.0f, 3.0f, -6.0f, 4.0f, 4.0f};
    int32_t BoardSizeU = 8, BoardSizeV = 8, BoardSizeVAll = 8;
    int32_t StickInitialV = 7;

    void SetGameSetup(SceneGameSetup setup) { _setup = std::move(setup); }
    Game::GameSession& Session() noexcept { return _session; }
    // Where the views' calls are counted and traced (set its kinds and sink before the start).
    Game::ViewTrace& Trace() noexcept { return _trace; }
    // Whether the debug keys act now: the debug game mode is current and the
    // developer setting is on.
    bool DebugKeysAllowed() const;

    // ---- scene life
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Ends the match while every view it talks to is still there.
    void CloseMatch();

    // ---- the rules' board view
    VARNIK_BOARD_VIEW_OPS(VARNIK_SCENE_SHOWN_OP)
    Game::TazenBoard* BoardMain() const noexcept override;
    Game::TazenStick* StickMain() const noexcept override;
    Game::IStickView& Stick() noexcept override;
    Game::IStickDefendView& StickDefend() noexcept override { return _standIns.HeadlessStickDefend(); }
    Game::IPetListView& MyPetListMain() noexcept override { return _standIns.HeadlessPets(Game::PlayerSides::MySide); }
    Game::IPetListView& DefenderPetListMain() noexcept override {
        return _standIns.HeadlessPets(Game::PlayerSides::DefenderSide);
    }
    Game::IBuffListView& MyBuffListMain() noexcept override { return _standIns.HeadlessBuffs(Game::PlayerSides::MySide); }
    Game::IBuffListView& DefenderBuffListMain() noexcept override {
        return _standIns.HeadlessBuffs(Game::PlayerSides::DefenderSide);
    }
    Game::IIndicatorView& Indicator() noexcept override { return _standIns.Indicator(); }
    const Game::EffectTypes& GetEffectTypes() const noexcept override { return _standIns.GetEffectTypes(); }

    std::weak_ptr<Game::IPieceView> CreatePiece() override;
    Game::Vector3 GetOriginPosition(Game::OriginPositionTypes type, Game::PlayerSides side, bool global) const override;
    Game::Vector3 GetBuffPosition(Game::PlayerSides side, int32_t slot, bool global) const override;
    void CreateCloseAreaIndicate(int32_t u, int32_t v, float delay) override;

    // The skill slot anchor of a side (the stick view's object outside the list).
    Game::Vector3 GetSkillIndicatorPosition(Game::PlayerSides side, int32_t index, bool global) const;
    // The pointer in the board object's local space (depth dropped); none
    // without a main camera or for a pointer that is no number.
    std::optional<Game::Vector3> GetMousePosition() const;
    // The main layer's pick grid (the units' column and row of a board-local point).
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
    std::string StandardEffectType() override { return _standIns.GetEffectTypes().StandardEffectType; }

private:
    template <class... A>
    void Look(std::string_view call, const std::tuple<A...>& args);
    void LookPiecePosition(Game::TazenPiece* piece, Game::Vector3 position, bool global);
    Game::Vector3 AnchorPosition(const std::weak_ptr<Platform::SceneObject>& anchor, bool global) const;
    Game::Vector3 StickAnchor(bool global) const;
    Game::Vector3 LocalToWorld(Game::Vector3 local, bool global) const;
    void PlaceSpaces();
    void RunInputs();

    SceneGameSetup _setup;
    Game::ViewTrace _trace;
    Tessil::Helpers::PlatformRandom _ownRandom{0};
    // The match goes before the views it talks to (CloseMatch), whatever the
    // members' order.
    Game::GameSession _session;
    Game::HeadlessContext _context;
    Game::HeadlessBoardView _standIns;
    Game::HeadlessEffectActors _effects;
    std::optional<Game::HeadlessEnvironment> _environment;
    Game::HeadlessGoalView _goalView;
    ViewRecord _record;
    int64_t _nextPieceId = 0;
    bool _matchOpen = false;
};

template <class... A>
void BoardComponent::Look(std::string_view call, const std::tuple<A...>& args) {
    if constexpr (sizeof...(A) == 3) {
        using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        using V = std::decay_t<std::tuple_element_t<1, std::tuple<A...>>>;
        if constexpr (std::is_same_v<P, Game::TazenPiece*> && std::is_same_v<V, Game::Vector3>) {
            if (call == "SetPiecePosition") LookPiecePosition(std::get<0>(args), std::get<1>(args), std::get<2>(args));
        }
    }
}

}  // namespace Varnik::Views
