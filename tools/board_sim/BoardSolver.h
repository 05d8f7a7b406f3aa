#pragma once
// The level solver: finds, for a level and a board seed, a script of cell
// taps and stick taps that wins. A beam search over the idle boards: every
// candidate script is played headless from the level's start through the
// runner's own game, so what the solver finds is what the runner plays.
// Steps are the scarce resource and taps within a step are free, so each
// step is searched on its own (a narrow beam over the taps of one step, each
// ending with a stick tap or a full stick), and the boards after each step
// are kept by goal progress, the stick's promise and the score.
// Deterministic: no clock, no unordered container decides anything.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/headless/Scenario.h"

namespace Varnik::Tools {

struct SolveBounds {
    // Boards kept after each step.
    int32_t Beam = 4;
    // Unfinished steps kept while one step's taps are searched.
    int32_t StepBeam = 6;
    // Games simulated in all; the search returns the best found at the bound.
    int64_t MaxGames = 200000;
    // Taps tried within one step.
    int32_t MaxTapsPerStep = 16;
};

struct SolveResult {
    bool Won = false;
    // The script of the best game found, each input applied on an idle board.
    std::vector<Game::ScenarioInput> Inputs;
    float Score = 0;
    int32_t StepsLeft = 0;
    int32_t RestTargets = 0;
    int64_t Games = 0;
    int32_t StepLimit = 0;
};

// Searches on the loaded content; progress lines go to `log`.
SolveResult SolveLevel(const std::string& level, int32_t seed, const SolveBounds& bounds, std::ostream& log);

// A script as a board scenario (one input a line), each input timed "idle",
// with the level's step limit as the level test's.
std::string SolutionScenario(const std::vector<Game::ScenarioInput>& inputs, int32_t stepLimit);

// The step limit the level sets; 0 for an unknown level.
int32_t LevelStepLimit(const std::string& level);

}  // namespace Varnik::Tools
