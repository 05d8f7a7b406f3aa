// The host's per-step beat: one fixed step with ten modules' per-step work
// and a drain of sixteen queued actions, against calling the same work and
// actions directly; and handing a record to a typed view through the mapper.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/environment/Environment.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/LudraDezApplication.h"
#include "platform/engine/Engine.h"

using namespace Tessil;
using namespace Tessil::LudraDez;

namespace {

inline constexpr const char* TessilNamespace = "Bench";

class StepModule : public DezModule {
public:
    // The listener is bound through a shared pointer to the module itself, so the module must
    // already be owned by a shared_ptr when this runs; shared_from_this fails otherwise. The cast
    // is needed to name StepModule's own Step.
    void OnStart() override {
        auto self = std::static_pointer_cast<StepModule>(shared_from_this());
        Listeners += LudraDezApplication::UpdateAction().AddActionListener(Delegate<void()>::Bind(self, &StepModule::Step));
    }
    void Step() { ++Steps; }
    int64_t Steps = 0;
};

class Record : public Object {
    TESSIL_CLASS(Record, Object)
};

class RecordView : public ViewBehaviourOf<Record> {
    TESSIL_CLASS(RecordView, ViewBehaviour)
    void UpdateDisplay() override { ++Shown; }
    int64_t Shown = 0;
};

struct Host {
    // The modules are made before Initialize, and one step runs here so that the work of the first
    // frame stays out of the timed loops.
    Host() {
        engine = std::make_unique<Platform::Engine>();
        for (int i = 0; i < 10; ++i) modules.push_back(DezModule::Make<StepModule>());
        LudraDezApplication::Initialize();
        LudraDezSingleton::Instance();
        engine->Step(engine->FixedDeltaTime());
    }
    // Quit runs while the engine still exists; the process-wide state is reset only after the
    // engine is gone, so that the next Host, in this or another benchmark, does not inherit it.
    // The modules outlive all of this, as members go after the body.
    ~Host() {
        LudraDezApplication::Quit();
        engine.reset();
        LudraDezApplication::ResetForTests();
        LudraDezSingleton::ResetForTests();
        LudraDezDevice::ResetForTests();
        Dez::Mapping::DezMapper::ResetGlobalForTests();
        Dez::VirtualDom::DezTree::ResetGlobalForTests();
    }
    std::unique_ptr<Platform::Engine> engine;
    std::vector<std::shared_ptr<StepModule>> modules;
};

void BM_FixedStepTenModulesSixteenActions(benchmark::State& state) {
    Host host;
    int64_t ran = 0;
    for (auto _ : state) {
        // Each action refers to the local ran, which is destroyed before host, so none may be left
        // to run during the host's teardown.
        for (int i = 0; i < 16; ++i) QueuedAction::Do([&ran] { ++ran; });
        host.engine->Step(host.engine->FixedDeltaTime());
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_FixedStepTenModulesSixteenActions);

// The same work without the host: ten direct calls and sixteen std::function
// calls from a vector, inside an engine frame.
void BM_DirectCallsInAnEngineFrame(benchmark::State& state) {
    Platform::Engine engine;
    std::vector<std::shared_ptr<StepModule>> modules;
    // Plain make_shared with no call to OnStart: the loop calls Step itself.
    for (int i = 0; i < 10; ++i) modules.push_back(std::make_shared<StepModule>());
    std::vector<std::function<void()>> actions;
    int64_t ran = 0;
    for (auto _ : state) {
        // Refilled in each iteration so that making the actions is timed here too. After 3
        // iterations ran is 48 and each module's Steps is 3.
        for (int i = 0; i < 16; ++i) actions.emplace_back([&ran] { ++ran; });
        engine.Step(engine.FixedDeltaTime());
        for (auto& m : modules) m->Step();
        for (auto& a : actions) a();
        // Clearing keeps the vector's capacity, so later iterations refill it without growing it.
        actions.clear();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_DirectCallsInAnEngineFrame);

void BM_HandleRecordToTypedView(benchmark::State& state) {
    Host host;
    auto view = host.engine->CreateObject("view")->AddComponent<RecordView>();
    // A frame of zero length, run after the view is added and before the timing.
    host.engine->Step(0.0f);
    auto record = std::make_shared<Record>();
    // Fetched once, outside the timing, and used only while host lives, since its destructor
    // resets the global mapper.
    const auto& mapper = Dez::Mapping::DezMapper::Global();
    for (auto _ : state) mapper->Handle(record);
    benchmark::DoNotOptimize(view->Shown);
}
BENCHMARK(BM_HandleRecordToTypedView);

}  // namespace
