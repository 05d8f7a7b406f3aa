#include "tools/board_sim/BoardSolver.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "config/InfoManagers.h"
#include "framework/core/base/NumberText.h"
#include "game/board/LevelGoals.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ScenarioBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "tools/board_sim/BoardSim.h"

namespace Varnik::Tools {

using namespace Varnik::Game;

namespace {

// One input of a script: a tap on a cell, or a tap on the stick.
struct Move {
    bool Stick = false;
    int8_t U = 0, V = 0;
};

// What a played script left on the board.
struct Probe {
    bool Played = false;
    GameOutcome Outcome = GameOutcome::Playing;
    bool Idle = false;
    int32_t StepUsed = 0, StepRest = 0, RestTargets = 0;
    float Score = 0;
    // The stick from its top: each piece's type and whether the goal wants it.
    std::vector<std::pair<Tessil::String, bool>> Stick;
    int32_t StickSize = 0, StepPierced = 0;
    // The cells worth a tap: each column's lowest piece (the rising stick
    // meets it first) and every piece that answers a click.
    std::vector<Int2> Taps;
    uint64_t Digest = 0;
    // The steps of the board's record.
    size_t RecordSteps = 0;
    // Each goal's rest, "type n" comma separated, for the log.
    std::string Goals;
};

struct Node {
    std::vector<Move> Moves;
    Probe P;
    double Value = 0;
};

ScenarioInput InputOf(const Move& m) {
    ScenarioInput in;
    in.When = ScenarioInput::Timing::WhenIdle;
    if (m.Stick) {
        in.Kind = "tapStick";
    } else {
        in.Kind = "tap";
        in.Values = {{"u", m.U}, {"v", m.V}};
    }
    return in;
}

Probe Look(TazenBoardGame& game) {
    Probe p;
    TazenBoard& board = game.Board();
    p.Played = true;
    p.Outcome = game.Outcome();
    p.Idle = game.IsIdle();
    p.StepUsed = board.StepUsed();
    p.StepRest = board.StepRest();
    p.RestTargets = board.RestTargetCount();
    p.Score = board.Score();
    p.Digest = ResultDigest(board);
    if (auto info = board.GetRecordInfo()) p.RecordSteps = info->Steps.size();
    if (auto* goal = dynamic_cast<LevelGoalPopPieceComponent*>(board.LevelGoal()))
        for (const Tessil::String& type : goal->GetTargets())
            p.Goals += (p.Goals.empty() ? "" : ", ") + type.str() + " " + std::to_string(goal->GetTargetRest(type));
    if (TazenStick* stick = board.StickMain()) {
        p.StickSize = stick->StickSize;
        p.StepPierced = stick->StepPiercedCount();
        for (int32_t i = 0; i < stick->PieceCount(); ++i) {
            TazenPiece* piece = stick->GetPieceAt(i);
            const Tessil::String type = stick->GetPieceTypeIdAt(i);
            const bool wanted =
                board.LevelGoal() && piece && board.LevelGoal()->IsTargetPieceType(type, piece->IsSmall());
            p.Stick.emplace_back(type, wanted);
        }
    }
    if (!board.HasLayers()) return p;
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t u = 0; u < 8; ++u) {
        for (int32_t v = 7; v >= 0; --v) {
            if (board.LayerMain().GetPiece(u, v) || board.LayerUp().GetPiece(u, v)) {
                p.Taps.emplace_back(u, v);
                seen.emplace(u, v);
                break;
            }
        }
    }
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (!seen.count({u, v}) && board.Playback().HasClickInteractionPiece(u, v)) p.Taps.emplace_back(u, v);
    return p;
}

// Goal pieces weigh most; then steps left, which the win turns into bonus;
// then what the stick promises: every piece held takes room, a pair of equal
// pieces is two thirds of a run (more so for a wanted kind); the score breaks ties.
double ValueOf(const Probe& p) {
    if (p.Outcome == GameOutcome::Win) return 1e9 + p.Score;
    double value = -1000.0 * p.RestTargets + 1500.0 * p.StepRest + 0.1 * p.Score;
    value -= 8.0 * static_cast<double>(p.Stick.size());
    for (size_t i = 1; i < p.Stick.size(); ++i)
        if (p.Stick[i].first == p.Stick[i - 1].first) value += p.Stick[i].second ? 12.0 : 6.0;
    return value;
}

class Solver {
public:
    Solver(std::string level, int32_t seed, const SolveBounds& bounds, std::ostream& log)
        : _level(std::move(level)), _seed(seed), _stepLimit(LevelStepLimit(_level)), _bounds(bounds), _log(log) {}

    SolveResult Run() {
        Node start;
        start.P = Play(start.Moves);
        start.Value = ValueOf(start.P);
        Keep(start);
        std::vector<Node> beam;
        if (start.P.Played && start.P.Outcome == GameOutcome::Playing && start.P.Idle) beam.push_back(start);
        while (!beam.empty() && !_won && !OutOfGames()) {
            std::vector<Node> ends;
            std::set<uint64_t> seen;
            for (const Node& n : beam) SearchStep(n, ends, seen);
            beam = Best(std::move(ends), _bounds.Beam);
            if (!beam.empty())
                _log << "solve: step " << beam.front().P.StepUsed << " targets left " << beam.front().P.RestTargets
                     << " (" << beam.front().P.Goals << ") score " << Tessil::ToInvariantString(beam.front().P.Score) << " games " << _games << '\n';
        }
        SolveResult r;
        r.Won = _won;
        r.Games = _games;
        r.StepLimit = _stepLimit;
        if (_best) {
            for (const Move& m : _best->Moves) r.Inputs.push_back(InputOf(m));
            r.Score = _best->P.Score;
            r.StepsLeft = _best->P.StepRest;
            r.RestTargets = _best->P.RestTargets;
        }
        _log << "solve: " << (_won ? "won" : "not won") << ", " << r.Inputs.size() << " inputs, score "
             << Tessil::ToInvariantString(r.Score) << ", steps left " << r.StepsLeft << ", targets left "
             << r.RestTargets << ", " << _games << " games\n";
        return r;
    }

private:
    bool OutOfGames() const { return _games >= _bounds.MaxGames; }

    Probe Play(const std::vector<Move>& moves) {
        ++_games;
        std::vector<ScenarioInput> inputs;
        for (const Move& m : moves) inputs.push_back(InputOf(m));
        Probe p;
        const int code = PlayScenarioQuietly(SolutionScenario(inputs, _stepLimit), _level, _seed, std::nullopt,
                                             [&](TazenBoardGame& game) {
                                                 p = Look(game);
                                             });
        if (code != 0) p.Played = false;
        return p;
    }

    // The best game so far: a win with the highest score, else the fewest
    // targets left, then the highest value.
    void Keep(const Node& n) {
        if (!n.P.Played) return;
        bool better = !_best;
        if (!better) {
            const bool won = n.P.Outcome == GameOutcome::Win, bestWon = _best->P.Outcome == GameOutcome::Win;
            if (won != bestWon) better = won;
            else if (n.P.RestTargets != _best->P.RestTargets) better = n.P.RestTargets < _best->P.RestTargets;
            else better = n.Value > _best->Value;
        }
        if (better) _best = n;
        if (n.P.Outcome == GameOutcome::Win) _won = true;
    }

    static std::vector<Node> Best(std::vector<Node> nodes, int32_t width) {
        // Stable: equal values keep the order they were found in.
        std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.Value > b.Value; });
        if (nodes.size() > static_cast<size_t>(width)) nodes.resize(static_cast<size_t>(width));
        return nodes;
    }

    // The taps of one step from `from`: every way found to end it goes to
    // `ends` (boards already there are skipped).
    void SearchStep(const Node& from, std::vector<Node>& ends, std::set<uint64_t>& seenEnds) {
        std::vector<Node> frontier{from};
        std::set<uint64_t> seen{from.P.Digest};
        for (int32_t depth = 0; depth <= _bounds.MaxTapsPerStep && !frontier.empty() && !OutOfGames(); ++depth) {
            std::vector<Node> next;
            for (const Node& n : frontier) {
                std::vector<Move> moves;
                // A stick tap before anything was pierced would start a hint; the solver plays its own.
                if (n.P.StepPierced > 0) moves.push_back(Move{true, 0, 0});
                if (depth < _bounds.MaxTapsPerStep)
                    for (const Int2& c : n.P.Taps)
                        moves.push_back(Move{false, static_cast<int8_t>(c.U), static_cast<int8_t>(c.V)});
                for (const Move& m : moves) {
                    if (OutOfGames()) break;
                    Node child;
                    child.Moves = n.Moves;
                    child.Moves.push_back(m);
                    child.P = Play(child.Moves);
                    if (!child.P.Played || child.P.Outcome == GameOutcome::Lose) continue;
                    // A step the board recorded by itself (a full stick's forced pop, its
                    // overflow) is a move no input chose: such scripts are left out, so a
                    // script's record holds one step per input.
                    if (child.P.RecordSteps != child.Moves.size()) continue;
                    child.Value = ValueOf(child.P);
                    Keep(child);
                    // The first win ends the search.
                    if (child.P.Outcome == GameOutcome::Win) return;
                    if (!child.P.Idle) continue;
                    if (child.P.StepUsed > from.P.StepUsed) {
                        if (seenEnds.insert(child.P.Digest).second) ends.push_back(std::move(child));
                    } else if (seen.insert(child.P.Digest).second) {
                        next.push_back(std::move(child));
                    }
                }
            }
            frontier = Best(std::move(next), _bounds.StepBeam);
        }
    }

    std::string _level;
    int32_t _seed;
    int32_t _stepLimit;
    SolveBounds _bounds;
    std::ostream& _log;
    int64_t _games = 0;
    bool _won = false;
    std::optional<Node> _best;
};

}  // namespace

SolveResult SolveLevel(const std::string& level, int32_t seed, const SolveBounds& bounds, std::ostream& log) {
    return Solver(level, seed, bounds, log).Run();
}

int32_t LevelStepLimit(const std::string& level) {
    auto info = Infos::LevelInfoManager::Global().GetInfo(Tessil::String(level), false);
    return info ? info->UserStepLimit : 0;
}

std::string SolutionScenario(const std::vector<ScenarioInput>& inputs, int32_t stepLimit) {
    std::string text = "{\n  \"mode\": \"board\",\n  \"options\": {\"stepLimit\": " + std::to_string(stepLimit) +
                       "},\n  \"inputs\": [";
    for (size_t i = 0; i < inputs.size(); ++i) {
        const ScenarioInput& in = inputs[i];
        text += i ? ",\n    " : "\n    ";
        text += "{\"kind\": \"" + in.Kind + "\", \"when\": \"idle\"";
        for (const auto& [k, v] : in.Values) text += ", \"" + k + "\": " + std::to_string(v);
        text += "}";
    }
    text += inputs.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

}  // namespace Varnik::Tools
