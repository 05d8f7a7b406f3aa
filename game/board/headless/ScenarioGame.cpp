/*
 * Chooses the game for a scenario's mode and implements a small seeded pop game. A tap collects a
 * group of equal neighbours, pays one step, empties the cells and lets the views shrink. The last
 * popped view to go triggers the refill, which closes the gaps, draws new pieces and then decides
 * between a win, a loss and a short settling time. Taps are refused until that cycle is over.
 * Piece kinds come from one seeded generator in a fixed order, so the order of the loops is part
 * of the result.
 */
#include "game/board/headless/ScenarioGame.h"

#include <algorithm>
#include <deque>

#include "game/board/Geometry.h"
#include "game/board/headless/ScenarioBoard.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

const char* OutcomeName(GameOutcome outcome) noexcept {
    switch (outcome) {
        case GameOutcome::Win: return "win";
        case GameOutcome::Lose: return "lose";
        default: return "playing";
    }
}

void RegisterScenarioGames(ScenarioReader& reader) {
    reader.RegisterInputKind("tap", InputKind{{"u", "v"}, {}});
    TazenBoardGame::RegisterInputs(reader);
    reader.RegisterModeOption("target");
    reader.RegisterModeOption("pieceCap");
}

// An unknown mode throws, so the caller never gets a null game.
std::unique_ptr<IScenarioGame> CreateScenarioGame(const std::string& mode, GameServices services) {
    if (mode == "tap") return std::make_unique<TestTapGame>(std::move(services), false);
    if (mode == "endless") return std::make_unique<TestTapGame>(std::move(services), true);
    if (mode == "board") return std::make_unique<TazenBoardGame>(std::move(services));
    throw ScenarioError("mode: unknown game mode \"" + mode + "\"");
}

// ---------------------------------------------------------------- test game

void TestTapGame::Unsupported(const char* what) {
    // Being noreturn, this lets the playback overrides that return a value consist of this call
    // alone.
    throw Tessil::NotSupportedException(std::string("The test board has no ") + what + ".");
}

// Static because it runs in the constructor's initializer list, before the arena exists.
int32_t TestTapGame::PieceCapOf(const Scenario& setup) {
    auto cap = setup.ModeOptions.find("pieceCap");
    return cap == setup.ModeOptions.end() ? PieceArena<Piece>::DefaultCap : cap->second;
}

void TestTapGame::Piece::OnViewDestroyed() {
    ViewGone = true;
    // The test of Popped comes first, so a view lost by a piece still on the board leaves the
    // count alone. With three pops pending, the first two calls leave 2 and 1, and the third
    // refills.
    if (Popped && --Game._pendingPops == 0) Game.Refill();
}

TestTapGame::TestTapGame(GameServices services, bool endless)
    : _s(std::move(services)), _endless(endless), _rnd(_s.Seed), _arena(PieceCapOf(_s.Setup)) {
    // The generator is attached before its first draw, and the destructor detaches it because the
    // ledger is only referenced here.
    _s.Ledger.Attach(_rnd, "board");
    _s.Board.HeadlessPets(PlayerSides::MySide).SetRow(nullptr, this);
    // Without a level the count stays 0, so the first pop ends the game, as a loss unless it
    // reaches the target.
    if (_s.Level) _steps = _s.Level->UserStepLimit;
    auto t = _s.Setup.ModeOptions.find("target");
    if (t != _s.Setup.ModeOptions.end()) _target = t->second;
}

TestTapGame::~TestTapGame() {
    // The scheduler, the ledger and the pet row are not owned here, so each must drop its link to
    // this game before the members go.
    _s.Context.Scheduler.Kill(this, false);
    _s.Ledger.Detach(_rnd);
    _s.Board.HeadlessPets(PlayerSides::MySide).SetRow(nullptr, nullptr);
}

TestTapGame::Piece* TestTapGame::Place(int32_t u, int32_t v, int32_t kind) {
    Piece* p = _arena.Create(kind, Int2(u, v), *this);
    // The arena answers null at its cap; a cap below the board's 64 cells would end the first fill
    // here.
    if (!p) throw Tessil::InvalidOperationException("The board holds no more pieces.");
    // The piece holds its view weakly, so each later use has to lock it and allow for a view that
    // is gone.
    p->View = _s.Board.CreatePiece();
    if (auto view = p->View.lock()) {
        view->InitializePiece(p);
        view->SetPosition(_s.Board.GetPiecePosition(u, v, false), false);
    }
    _cells[u][v] = p;
    return p;
}

void TestTapGame::Begin() {
    if (_s.Environment.HasAuthority("PreEntry") && _s.Level) _s.Board.ShowDebugLevelText(_s.Level->Key);
    _s.Board.Indicator().UpdateStepText(_steps, false);
    {
        DrawLedger::Scope scope(_s.Ledger, "Fill");
        // Column by column, top to bottom: the board's listing order.
        for (int32_t u = 0; u < Size; ++u)
            for (int32_t v = 0; v < Size; ++v) {
                const int32_t kind = _rnd.Range(0, Kinds);
                Place(u, v, kind);
            }
    }
    _s.Environment.DoControllerEvent(Functions::GuiTypes::LevelNewStep);
    if (_endless) Tick();
}

void TestTapGame::Tick() {
    // Something always runs: the board never becomes idle.
    _s.Board.ShowTargetHints(0.0f);
    // Each run books the next one a second later, with this game as owner so that the destructor
    // can kill it.
    _s.Context.Scheduler.After(1.0f, this, _alive.Guard([this] { Tick(); }));
}

bool TestTapGame::IsIdle() const {
    // An endless game is never idle, so Tap refuses each tap there.
    return !_endless && _pendingPops == 0 && !_settling && _s.Board.MyPetListMain().IsUpdaterIdle();
}

void TestTapGame::Apply(const ScenarioInput& input) {
    if (input.Kind == "tap") Tap(Int2(input.Values.at("u"), input.Values.at("v")));
}

void TestTapGame::Tap(Int2 cell) {
    Piece* start = _cells[cell.U][cell.V];
    // A running cycle, a finished game and an empty cell all end in the same note and change
    // nothing.
    if (!IsIdle() || _outcome != GameOutcome::Playing || !start) {
        _s.Context.Trace.Note(TraceKind::Game, "game", 0, "refused " + cell.ToString() + " busy");
        return;
    }
    // The group of equal neighbours, met in the grid's neighbour order.
    std::vector<Piece*> group{start};
    std::array<std::array<bool, Size>, Size> seen{};
    seen[cell.U][cell.V] = true;
    // The list grows while it is walked, so the loop uses an index: push_back may move the storage
    // and would break an iterator. Marking a cell as seen when it is added keeps it from entering
    // twice.
    for (size_t i = 0; i < group.size(); ++i)
        for (Int2 n : SiblingHelper::GetSibling4(group[i]->Cell.U, group[i]->Cell.V)) {
            if (n.U < 0 || n.U >= Size || n.V < 0 || n.V >= Size || seen[n.U][n.V]) continue;
            Piece* q = _cells[n.U][n.V];
            if (!q || q->Kind != start->Kind) continue;
            seen[n.U][n.V] = true;
            group.push_back(q);
        }
    if (group.size() < 2) {
        // A refused tap costs nothing; its shake strength is the look's own choice.
        const float strength = 0.1f + static_cast<float>(_s.PlatformRandom.NextDouble()) * 0.1f;
        // The strength comes from the platform generator, so a refused tap leaves the seeded
        // sequence, and the next refill, unchanged.
        if (auto view = start->View.lock()) view->WrongEffect(strength, 0.3f);
        _s.Environment.PlaySound("Game_Wrong");
        return;
    }
    const int32_t n = static_cast<int32_t>(group.size());
    --_steps;
    // Points grow with the square of the group: 3 pieces give 9, 6 give 36, and 7 give 49, which
    // passes the default target of 40 at once.
    _score += n * n;
    _s.Board.Indicator().UpdateStepText(_steps, _steps <= 3);
    _s.Board.CreatePopScore(cell.U, cell.V, n * n);
    _s.Board.UpdateScore();
    _s.Environment.PlaySound("Game_Pop");
    if (n >= 4) _s.Board.MyPetListMain().AniFillEnergyBall(_s.Board.GetPiecePositionCenter(cell.U, cell.V, false), 1, 0.6f);

    // The search order depends on the tapped cell; sorting by column, then row, gives a group the
    // same pop order wherever it was tapped. It must run before the cells are overwritten below.
    std::sort(group.begin(), group.end(), [](const Piece* a, const Piece* b) {
        return a->Cell.U != b->Cell.U ? a->Cell.U < b->Cell.U : a->Cell.V < b->Cell.V;
    });
    // The full count is set before any view is asked to pop, because a missing view reports back
    // inside the loop and may be the one that starts the refill.
    _pendingPops = n;
    for (int32_t i = 0; i < n; ++i) {
        Piece* p = group[static_cast<size_t>(i)];
        _cells[p->Cell.U][p->Cell.V] = nullptr;
        p->Popped = true;
        p->Cell = Int2(-1, -1);
    }
    // Views last: a view that is already gone completes at once.
    for (int32_t i = 0; i < n; ++i) {
        Piece* p = group[static_cast<size_t>(i)];
        if (auto view = p->View.lock())
            view->ScaleInPop(_s.Board, true, static_cast<float>(i) * 0.05f);
        else
            p->OnViewDestroyed();
    }
}

void TestTapGame::Refill() {
    {
        DrawLedger::Scope scope(_s.Ledger, "Refill");
        for (int32_t u = 0; u < Size; ++u) {
            // Fall: the column's pieces keep their order and sink to the bottom.
            int32_t write = Size - 1;
            // Walks up from the bottom, with write as the lowest free row. If rows 5 and 6 were
            // popped, row 7 stays, row 4 sinks to 6 and row 0 to 2, and write ends at 1, leaving
            // rows 0 and 1 to fill.
            for (int32_t v = Size - 1; v >= 0; --v) {
                Piece* p = _cells[u][v];
                if (!p) continue;
                // Cleared before the write, so a piece that stays in its row is not erased.
                _cells[u][v] = nullptr;
                _cells[u][write] = p;
                if (write != v) {
                    p->Cell = Int2(u, write);
                    if (auto view = p->View.lock()) view->SetPosition(_s.Board.GetPiecePosition(u, write, false), false);
                }
                --write;
            }
            // A full column ends with write at -1 and draws nothing.
            for (int32_t v = 0; v <= write; ++v) {
                const int32_t kind = _rnd.Range(0, Kinds);
                Piece* p = Place(u, v, kind);
                if (auto view = p->View.lock()) view->ScaleEnterEffect(0.2f, 0.0f);
            }
        }
    }
    // The target is checked before the steps, so a last step that reaches it still wins.
    if (_score >= _target) {
        _outcome = GameOutcome::Win;
        _s.Board.HandleWinFinal();
        return;
    }
    if (_steps <= 0) {
        _outcome = GameOutcome::Lose;
        _s.Board.HandleLoseFinal();
        return;
    }
    _settling = true;
    _s.Context.Scheduler.After(0.2f, this, _alive.Guard([this] {
        // Cleared before the event goes out, so settling no longer holds the board busy when the
        // new step is announced.
        _settling = false;
        _s.Environment.DoControllerEvent(Functions::GuiTypes::LevelNewStep);
    }));
}

std::string TestTapGame::DescribeState() const {
    return "score " + std::to_string(_score) + ", steps left " + std::to_string(_steps) + ", pops pending " +
           std::to_string(_pendingPops) + ", pieces made " + std::to_string(_arena.Count()) +
           (_settling ? ", settling" : "");
}

std::string TestTapGame::ResultFields() const {
    return "\"score\":" + std::to_string(_score) + ",\"steps\":" + std::to_string(_steps) +
           ",\"pieces\":" + std::to_string(_arena.Count()) + ",\"energyBalls\":" + std::to_string(_energyBalls);
}

// Kinds are listed column by column from the top, with a dash for an empty cell. Frame and piece
// counts are left out, so they cannot make equal results differ.
std::string TestTapGame::CanonicalState() const {
    std::string out = "result=" + std::string(OutcomeName(_outcome)) + "\nScore=" + std::to_string(_score) +
                      "\nStepRest=" + std::to_string(_steps) + "\nenergyBalls=" + std::to_string(_energyBalls) +
                      "\nmain=";
    for (int32_t u = 0; u < Size; ++u)
        for (int32_t v = 0; v < Size; ++v) {
            const Piece* p = _cells[u][v];
            out += p ? std::to_string(p->Kind) : std::string("-");
            out += ' ';
        }
    out += '\n';
    return out;
}

}  // namespace Varnik::Game
