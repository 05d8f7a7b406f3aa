#pragma once
// The window benches' frame times: each frame's cost in the process's CPU
// time (the software renderer's threads included; what a loaded machine
// changes least) and in wall time, reported as the average and the worst of
// each and "ratio_to_budget", the average CPU frame over the 8 ms budget.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace VarnikBench {

class FrameTimes {
public:
    static constexpr double BudgetSeconds = 0.008;

    // Times one frame.
    template <class Frame>
    auto Time(Frame&& frame) {
        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        auto result = frame();
        _lastWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        _lastCpu = ProcessCpuSeconds() - cpu0;
        return result;
    }
    // Counts the frame just timed.
    void Count() {
        ++_frames;
        _cpu += _lastCpu;
        _wall += _lastWall;
        _cpuWorst = std::max(_cpuWorst, _lastCpu);
        _wallWorst = std::max(_wallWorst, _lastWall);
    }
    double LastWall() const noexcept { return _lastWall; }
    int64_t Frames() const noexcept { return _frames; }

    void Report(benchmark::State& state) const {
        const double n = _frames > 0 ? static_cast<double>(_frames) : 1;
        state.counters["cpu_frame_ms"] = _cpu / n * 1e3;
        state.counters["worst_cpu_frame_ms"] = _cpuWorst * 1e3;
        state.counters["wall_frame_ms"] = _wall / n * 1e3;
        state.counters["worst_wall_frame_ms"] = _wallWorst * 1e3;
        state.counters["ratio_to_budget"] = _cpu / n / BudgetSeconds;
    }

private:
    static double ProcessCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    int64_t _frames = 0;
    double _cpu = 0, _wall = 0, _cpuWorst = 0, _wallWorst = 0, _lastCpu = 0, _lastWall = 0;
};

}  // namespace VarnikBench
