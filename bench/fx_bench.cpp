// One frame of effect objects driven by the engine against a plain loop doing
// the same arithmetic on a vector of structs: 1,000 curve flights
// (CurvedGoalUpdater), 1,000 gravity throws (GravityFxUpdater) and 1,000
// shakes (ShakeComponent), each kind alone and the three together. Reports
// ns per object, heap allocations per frame (counted by the shared
// counting allocator; the empty engine's frame is the baseline) and, at the
// end, ns per object and the ratio engine / plain per kind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/views/FxUpdates.h"
#include "game/views/ShakeEffects.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Tweens.h"
#include "framework/core/testing/CountingAllocator.h"

namespace {

using Platform::Quaternion;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;
using namespace Varnik::FxUpdates;

constexpr int kObjects = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no flight lands and no throw ends while measured.
constexpr float kForever = 1e9f;

// Bit flags, so one benchmark argument can pick any mix: 7 is all three kinds and 0 adds no
// objects at all.
enum Kind : int { Curve = 1, Gravity = 2, Shake = 4 };

// Lays objects on a grid 40 wide at a spacing of 0.25. Callers pass i for x and i / 40 for y, so
// object 85 sits at x = 5 * 0.25 = 1.25 and y = 2 * 0.25 = 0.5.
float Coordinate(int i) { return static_cast<float>(i % 40) * 0.25f; }

// Makes up to three objects per grid cell, one for each bit set in kinds, and leaves a shared
// handle to each in keep. Positions, goals and durations here have to agree with the PlainWorld
// constructor, or the ratio would compare different work.
void AddObjects(Platform::Engine& engine, int kinds, std::vector<std::shared_ptr<SceneObject>>& keep) {
    for (int i = 0; i < kObjects; ++i) {
        const Vector3 at(Coordinate(i), Coordinate(i / 40), 0);
        if (kinds & Curve) {
            auto o = engine.CreateObject("curve");
            o->SetLocalPosition(at);
            o->AddComponent<FxUpdateComponent>()->AddUpdater(
                std::make_shared<CurvedGoalUpdater>(Vector3(5, -5, 0), Vector3(0.5f, 0.5f, 1), kForever, 2, nullptr));
            keep.push_back(std::move(o));
        }
        if (kinds & Gravity) {
            auto o = engine.CreateObject("gravity");
            o->SetLocalPosition(at);
            auto g = std::make_shared<GravityFxUpdater>();
            g->Duration = kForever;
            o->AddComponent<FxUpdateComponent>()->AddUpdater(g);
            keep.push_back(std::move(o));
        }
        if (kinds & Shake) {
            auto o = engine.CreateObject("shake");
            o->SetLocalPosition(at);
            o->AddComponent<Varnik::Views::ShakeComponent>();
            keep.push_back(std::move(o));
        }
    }
}

// With kinds = 7 this gives 3000, with one bit set 1000. Report and Ratios both rely on it
// matching what AddObjects creates.
int ObjectCount(int kinds) { return kObjects * ((kinds & Curve ? 1 : 0) + (kinds & Gravity ? 1 : 0) + (kinds & Shake ? 1 : 0)); }

// Takes the allocations of the whole measured loop and spreads them over its iterations, one frame
// each; the fallback of 1 keeps a run with no iterations from dividing by zero.
void Report(benchmark::State& state, int objects, uint64_t allocations) {
    state.counters["objects"] = objects;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}

void BM_Engine(benchmark::State& state) {
    const int kinds = static_cast<int>(state.range(0));
    Platform::Engine engine;
    engine.Random().Seed(1);
    // Declared after the engine, so these handles are released before the engine is destroyed.
    std::vector<std::shared_ptr<SceneObject>> keep;
    AddObjects(engine, kinds, keep);
    // Start everything and let every list and reused buffer reach its size.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    // Read after the warm-up, so that creating and starting the objects does not count towards the
    // frames.
    const uint64_t before = Tessil::Testing::AllocationCount();
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, ObjectCount(kinds), Tessil::Testing::AllocationCount() - before);
}

// ---- the same arithmetic on plain structs

struct CurveState {
    // p and s are the current position and scale, moved in place by each step. c is the fixed
    // control point, and m is the point between c and the goal that p chases.
    Vector3 p, s = Vector3::One(), goal, goalScale;
    Vector2 c, m;
    float elapsed = 0, duration = kForever;
};

struct GravityState {
    Vector3 p, s = Vector3::One();
    Quaternion r;
    float speedX, speedY, spin, scale = 1, startTime = 0;
};

// origin stays where the object was placed, while p wanders around it between from and to. leg
// starts at -1 so that the first step, which falls in leg 0, counts as a new leg and draws a
// target.
struct ShakeState {
    Vector3 origin, p, from, to;
    Quaternion r, fromR, toR;
    float position = 0;
    int32_t leg = -1;
};

// The baseline: one tightly packed vector per kind, stepped kind by kind, with a single random
// generator shared by the set-up and the shakes.
struct PlainWorld {
    std::vector<CurveState> curves;
    std::vector<GravityState> throws;
    std::vector<ShakeState> shakes;
    Platform::VisualRandom random;
    float time = 0;

    explicit PlainWorld(int kinds) {
        random.Seed(1);
        for (int i = 0; i < kObjects; ++i) {
            const Vector3 at(Coordinate(i), Coordinate(i / 40), 0);
            if (kinds & Curve) {
                CurveState c;
                c.p = at;
                c.goal = Vector3(5, -5, 0);
                c.goalScale = Vector3(0.5f, 0.5f, 1);
                // A random angle over a full turn places the control point on a circle of radius 2
                // around the start.
                const float a = random.Range(0.0f, 6.2831855f);
                c.c = Vector2(at.x + 2 * std::cos(a), at.y + 2 * std::sin(a));
                c.m = Vector2(at.x, at.y);
                curves.push_back(c);
            }
            if (kinds & Gravity) {
                GravityState g;
                g.p = at;
                g.speedX = random.Range(0.3f, 0.8f);
                g.speedY = random.Range(0.3f, 0.8f);
                g.spin = random.Range(-5.0f, 5.0f);
                throws.push_back(g);
            }
            if (kinds & Shake) {
                ShakeState s;
                s.origin = s.p = at;
                shakes.push_back(s);
            }
        }
    }

    // Time advances first, then the curves, throws and shakes run in turn. Only the shakes draw
    // random numbers here.
    void Step(float dt) {
        time += dt;
        for (auto& c : curves) {
            c.elapsed += dt;
            float t = c.elapsed / c.duration;
            // A zero duration with zero elapsed time divides 0 by 0; treating that NaN as 1 sends
            // the object straight to its goal.
            t = std::isnan(t) ? 1 : std::fmin(t, 1.0f);
            if (t >= 1) {
                c.p = c.goal;
                c.s = c.goalScale;
                continue;
            }
            // Squaring makes the position start slowly, while the scale below uses t itself: at t
            // = 0.5 the position's share is 0.25 and the scale's is 0.5.
            const float k = t * t;
            c.m.x = c.c.x + k * (c.goal.x - c.c.x);
            c.m.y = c.c.y + k * (c.goal.y - c.c.y);
            // Closes a share k of the gap left from the current position, not from the start, so
            // the path depends on the number of steps. m must already be updated for this step.
            c.p = Vector3(c.p.x + k * (c.m.x - c.p.x), c.p.y + k * (c.m.y - c.p.y), c.p.z + k * (c.goal.z - c.p.z));
            c.s = Vector3(c.s.x + t * (c.goalScale.x - c.s.x), c.s.y + t * (c.goalScale.y - c.s.y),
                          c.s.z + t * (c.goalScale.z - c.s.z));
        }
        for (auto& g : throws) {
            // Damping is per step and ignores dt: a speed of 0.5 becomes 0.4, then 0.32. speedY
            // settles at -0.04, where (-0.04 - 0.01) * 0.8 gives -0.04 again.
            g.speedX = g.speedX * 0.8f;
            g.speedY = (g.speedY - 0.01f) * 0.8f;
            g.scale = g.scale * 0.97f;
            g.p = Vector3(g.p.x + g.speedX, g.p.y + g.speedY, g.p.z);
            g.r = g.r * Quaternion::AngleAxis(g.spin, Vector3(0, 0, 1));
            g.s = Vector3(g.scale, g.scale, 1);
            // s was already written from scale above, so a zero set here would reach it in the
            // following step.
            if (time - g.startTime > kForever) g.scale = 0;
        }
        constexpr float step = 0.03f;
        for (auto& s : shakes) {
            s.position += dt;
            const float legs = std::floor(s.position / step);
            const int32_t leg = static_cast<int32_t>(legs);
            // A leg lasts 0.03 s against a frame of about 0.0167 s, so a new target comes roughly
            // every second frame: positions 0.0167, 0.0333 and 0.05 fall in legs 0, 1 and 1.
            if (leg != s.leg) {
                s.leg = leg;
                const float rx = random.Range(-0.05f, 0.05f);
                const float ry = random.Range(-0.05f, 0.05f);
                const float rz = random.Range(-5.0f, 5.0f);
                // The new leg starts from wherever the last one got to, which avoids a jump when a
                // frame steps past the leg's end.
                s.from = s.p;
                s.fromR = s.r;
                // Offsets are taken from origin rather than p, so the shake cannot drift away over
                // time.
                s.to = Vector3(s.origin.x + rx, s.origin.y + ry, s.origin.z);
                s.toR = Quaternion::Euler(0, 0, rz);
            }
            // Eases the fraction of the current leg that has passed: at position 0.05 in leg 1 it
            // is (0.05 - 0.03) / 0.03, about 0.67.
            const float e = Platform::Evaluate(Platform::DefaultEase, (s.position - legs * step) / step);
            s.p = Vector3::Lerp(s.from, s.to, e);
            s.r = Quaternion::Slerp(s.fromR, s.toR, e);
        }
    }
};

// Mirrors BM_Engine: the same kinds, frame time and 120 warm-up frames, so both sides are measured
// from the same point of the effects.
void BM_Plain(benchmark::State& state) {
    const int kinds = static_cast<int>(state.range(0));
    PlainWorld world(kinds);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    const uint64_t before = Tessil::Testing::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrame);
        // Letting the vectors' storage escape makes ClobberMemory cover it, so the compiler has to
        // carry out the writes of every step.
        benchmark::DoNotOptimize(world.curves.data());
        benchmark::DoNotOptimize(world.throws.data());
        benchmark::DoNotOptimize(world.shakes.data());
        benchmark::ClobberMemory();
    }
    Report(state, ObjectCount(kinds), Tessil::Testing::AllocationCount() - before);
}

void Kinds(benchmark::internal::Benchmark* b) {
    b->ArgName("kinds");
    // The braces turn the single flags into int, since the combined value is already an int and
    // the list needs one element type.
    for (int k : {int{Curve}, int{Gravity}, int{Shake}, Curve | Gravity | Shake}) b->Arg(k);
    b->Unit(benchmark::kMicrosecond);
}

// The engine's own frame with nothing in it: what a frame costs and allocates
// before any effect runs.
void EmptyFrame(benchmark::internal::Benchmark* b) {
    b->ArgName("kinds")->Arg(0);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Engine)->Apply(EmptyFrame);
BENCHMARK(BM_Engine)->Apply(Kinds);
BENCHMARK(BM_Plain)->Apply(Kinds);

// Prints engine / plain for each kind once every run is in.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Keeps the time of each plain run by name, leaving out aggregates and failed runs, then
    // prints as usual. Under repetitions the last one overwrites the earlier ones.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) _times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Call once all benchmarks have run. A kind is skipped if either side has no time, as when a
    // filter left it out, or if the plain time is not positive.
    void Ratios() const {
        const std::map<int, const char*> names = {
            {Curve, "curve flight"}, {Gravity, "gravity throw"}, {Shake, "shake"}, {Curve | Gravity | Shake, "all three"}};
        for (const auto& [k, name] : names) {
            // Must match the names the library builds from ArgName and Arg in Kinds, such as
            // BM_Plain/kinds:4; renaming either side makes the lookup miss.
            const std::string arg = "/kinds:" + std::to_string(k);
            auto e = _times.find("BM_Engine" + arg), p = _times.find("BM_Plain" + arg);
            if (e == _times.end() || p == _times.end() || p->second <= 0) continue;
            // The stored times are in microseconds, the unit set in Kinds, hence the factor of
            // 1000: 50 us for 1000 objects is 50 ns each.
            std::printf("%-14s engine %8.1f ns/object, plain %8.1f ns/object, ratio %.2f\n", name,
                        e->second * 1000.0 / ObjectCount(k), p->second * 1000.0 / ObjectCount(k),
                        e->second / p->second);
        }
    }

private:
    std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so whatever the next check finds is a mistyped or
    // unknown option and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    benchmark::Shutdown();
    return 0;
}
