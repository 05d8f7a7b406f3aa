// A steady frame allocates nothing: once a scene is made and running, its
// frames (updates in all three lists, fixed steps, running tweens with
// callbacks, repeating calls falling due, a frame timer) reuse what the first
// frames sized. Allocations are counted by replacing the global allocator, so
// this file is a test program of its own (platform_engine_allocation_tests).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "framework/core/testing/CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

namespace {

using Platform::DueCall;
using Platform::Engine;
using Platform::LoopType;
using Platform::Vector3;

class Walker final : public Platform::Component {
    TESSIL_CLASS(Walker, Platform::Component)
    void Update() override { Owner()->SetLocalPosition(Owner()->LocalPosition() + Vector3(0.01f, 0, 0)); }
    void LateUpdate() override { ++Late; }
    void FixedUpdate() override { ++Fixed; }
    int Late = 0;
    int Fixed = 0;
};

// Hands one call due every frame, as the board's scheduler does.
class EveryFrame final : public Platform::IFrameTimed {
public:
    void AdvanceFrame(Engine& engine, std::vector<DueCall>& due) override {
        DueCall d;
        d.Moment = 0.5;
        d.Sequence = engine.NextSequence();
        d.Call = [this] { ++Runs; };
        due.push_back(std::move(d));
    }
    int Runs = 0;
};

TEST(SteadyFrame, ASampleSceneRunsFramesWithoutAllocating) {
    Engine engine;
    engine.SetFixedDeltaTime(0.02f);
    auto root = engine.CreateObject("Board");
    std::vector<std::shared_ptr<Walker>> walkers;
    for (int i = 0; i < 64; ++i) {
        auto piece = engine.CreateObject("Piece" + std::to_string(i), root.get());
        walkers.push_back(piece->AddComponent<Walker>());
    }
    // A tween that never ends, with an update callback too large to sit
    // inside its std::function.
    struct Big {
        double a[6] = {};
    } big;
    int updates = 0;
    engine.Tweens()
        .MoveX(*root, 5.0f, 1.0f)
        ->SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([big, &updates] { updates += static_cast<int>(big.a[0]) + 1; });
    int repeats = 0;
    engine.RepeatingCall(0.0f, 0.05f, [&repeats] { ++repeats; });
    engine.DelayedCall(1e6f, [] {});
    EveryFrame timer;
    engine.AddFrameTimed(&timer);

    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // everything joins and sizes its lists
    const std::size_t before = Tessil::Testing::AllocationCount();
    for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60.0f);
    const std::size_t during = Tessil::Testing::AllocationCount() - before;
    engine.RemoveFrameTimed(&timer);

    EXPECT_EQ(during, 0u);
    // The frames did run everything.
    EXPECT_GE(updates, 300);
    EXPECT_GE(repeats, 90);
    EXPECT_EQ(timer.Runs, 310);
    EXPECT_EQ(walkers.front()->Late, 310);
    EXPECT_GT(walkers.front()->Fixed, 200);
}

}  // namespace
