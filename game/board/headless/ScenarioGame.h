#pragma once
// The small interface through which the headless runner plays one game, and
// the test game that plays through it until the board does: a seeded 8 × 8
// board of four kinds where a tap pops the group of equal neighbours, the
// views shrink the popped pieces away, and the columns refill from the top.
// It uses the views, the scheduler, the piece arena, the draw ledger and the
// environment exactly as the board's rules do, so its traces are real.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "config/LevelInfo.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/DrawLedger.h"
#include "game/board/GameReplay.h"
#include "game/board/PieceArena.h"
#include "game/board/headless/HeadlessEffects.h"
#include "game/board/headless/HeadlessViews.h"
#include "game/board/headless/Scenario.h"

namespace Varnik::Game {

enum class GameOutcome : uint8_t { Playing, Win, Lose };

const char* OutcomeName(GameOutcome outcome) noexcept;

// What a game is given.
struct GameServices {
    HeadlessContext& Context;
    HeadlessBoardView& Board;
    IEffectActors& Effects;
    IBoardEnvironment& Environment;
    DrawLedger& Ledger;
    Tessil::Helpers::PlatformRandom& PlatformRandom;
    std::shared_ptr<Infos::LevelInfo> Level;
    int32_t Seed = 0;
    const Scenario& Setup;
};

class IScenarioGame {
public:
    virtual ~IScenarioGame() = default;
    virtual void Begin() = 0;
    // The board's frame hook, run by the board view's update.
    virtual void Update() = 0;
    // Ready for the next input: nothing runs that the player must wait for.
    virtual bool IsIdle() const = 0;
    virtual GameOutcome Outcome() const = 0;
    // One due input; refusals (busy, nothing to pop) are the game's to show.
    virtual void Apply(const ScenarioInput& input) = 0;
    // One line for reports: the game's state now.
    virtual std::string DescribeState() const = 0;
    // Extra members of the runner's result line, as JSON text without braces.
    virtual std::string ResultFields() const = 0;
    // The board a replayer drives; null for a game that plays no records.
    virtual IReplayPlayback* Playback() { return nullptr; }
    // The canonical dump of the game's result state ("name=value" lines in a
    // fixed order); equal games give equal text on every build.
    virtual std::string CanonicalState() const = 0;
};

// The modes and inputs of the games the runner can play.
void RegisterScenarioGames(ScenarioReader& reader);
// Throws ScenarioError for a mode no game plays.
std::unique_ptr<IScenarioGame> CreateScenarioGame(const std::string& mode, GameServices services);

class TestTapGame final : public IScenarioGame, private IPetListClient, private IReplayPlayback {
public:
    static constexpr int32_t Size = 8;
    static constexpr int32_t Kinds = 4;

    struct Piece final : IPieceViewClient {
        Piece(int32_t id, int32_t kind, Int2 cell, TestTapGame& game) : Id(id), Kind(kind), Cell(cell), Game(game) {}
        int32_t PieceId() const noexcept override { return Id; }
        Infos::PopStyles PopStyle() const noexcept override { return Infos::PopStyles::Food; }
        void OnViewDestroyed() override;

        int32_t Id;
        int32_t Kind;
        Int2 Cell;
        bool Popped = false;
        bool ViewGone = false;
        std::weak_ptr<IPieceView> View;
        TestTapGame& Game;
    };

    // `endless`: the board never settles and never ends (a time-bound check).
    TestTapGame(GameServices services, bool endless);
    ~TestTapGame() override;

    void Begin() override;
    void Update() override { ++_frames; }
    bool IsIdle() const override;
    GameOutcome Outcome() const override { return _outcome; }
    void Apply(const ScenarioInput& input) override;
    std::string DescribeState() const override;
    std::string ResultFields() const override;
    IReplayPlayback* Playback() override { return this; }
    std::string CanonicalState() const override;

    int32_t Score() const noexcept { return _score; }
    int32_t StepsLeft() const noexcept { return _steps; }
    const Piece* At(int32_t u, int32_t v) const noexcept { return _cells[u][v]; }
    const PieceArena<Piece>& Arena() const noexcept { return _arena; }
    Tessil::Helpers::SeededRandom& Random() noexcept { return _rnd; }

private:
    // The scenario may lower the arena's cap ("pieceCap").
    static int32_t PieceCapOf(const Scenario& setup);
    Piece* Place(int32_t u, int32_t v, int32_t kind);
    void Tap(Int2 cell);
    void Refill();
    void Tick();

    void IncreaseEnergyBall(int32_t count) override { _energyBalls += count; }
    bool IsEnergyMax(TazenPet*) const override { return false; }
    void AddEnergyIncreasing(TazenPet*, int32_t) override {}
    void IncreaseEnergy(TazenPet*, int32_t) override {}
    void OnEnergyFull(TazenPet*) override {}

    // Playback: a click is a tap; the test board has no stick, drag, pets'
    // skills or undo, and a record asking for them breaks on the refusal.
    bool IsInsideBoard(int32_t u, int32_t v) const override { return u >= 0 && u < Size && v >= 0 && v < Size; }
    float FrameDeltaTime() const override { return _s.Context.Time.DeltaTime(); }
    int32_t GeneratorSeed() const override { return _rnd.Seed(); }
    bool HasClickInteractionPiece(int32_t u, int32_t v) const override {
        return IsInsideBoard(u, v) && _cells[u][v] != nullptr;
    }
    void DoClickInteraction(int32_t u, int32_t v) override { Tap(Int2(u, v)); }
    bool IsStickAutomationWorking() const override { return false; }
    [[noreturn]] static void Unsupported(const char* what);
    void StickAddAutomationTarget(int32_t, int32_t) override { Unsupported("stick"); }
    int32_t StickStepPiercedCount() const override { Unsupported("stick"); }
    void StickMatchPop(bool) override { Unsupported("stick"); }
    bool DoPieceMove(int32_t, int32_t, int32_t, int32_t) override { Unsupported("piece move"); }
    void FinishPieceMove() override { Unsupported("piece move"); }
    void StickUndoStickActions() override { Unsupported("stick"); }
    void StickTouch(int32_t, int32_t, bool) override { Unsupported("stick"); }
    int32_t CastMyPetSkill(int32_t, bool) override { Unsupported("pet skill"); }
    void HandleStepTimeUp() override { Unsupported("step timer"); }
    void PerformUndo() override { Unsupported("undo"); }

    GameServices _s;
    bool _endless;
    Tessil::Helpers::SeededRandom _rnd;
    PieceArena<Piece> _arena;
    std::array<std::array<Piece*, Size>, Size> _cells{};
    int32_t _steps = 0;
    int32_t _target = 40;
    int32_t _score = 0;
    int32_t _pendingPops = 0;
    int32_t _energyBalls = 0;
    bool _settling = false;
    int64_t _frames = 0;
    GameOutcome _outcome = GameOutcome::Playing;
    LivenessToken _alive;
};

}  // namespace Varnik::Game
