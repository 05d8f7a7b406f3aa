// A script controller's "Update" with a wrapped function context, against the
// same call made with raw interpreter calls (the context passed as a bare
// object holding a pointer). The ratio of the two is the cost of the host
// layer: budget, protected entry, wrapper with class and shared reference.
// allocs/call counts C++ heap allocations per call once warm (the
// interpreter's own heap is not counted: it is the same in both).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "duktape.h"
#include "framework/controllers/JsController.h"
#include "framework/core/testing/CountingAllocator.h"

namespace {

const char* kScript = "var n = 0; function Update(ctx) { n++; }";

void BM_JsControllerUpdate(benchmark::State& state) {
    using namespace Tessil::Extensions::JavaScript;
    auto controller = std::make_shared<JsController>(JsProgram::Parse(Tessil::String("Bench.js"), Tessil::String(kScript)));
    auto ctx = std::make_shared<Tessil::FunctionContext>(Tessil::String("update"));
    for (int i = 0; i < 1000; ++i) controller->Update(ctx);  // warm
    const long before = Tessil::Testing::AllocationCount();
    for (auto _ : state) controller->Update(ctx);
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(Tessil::Testing::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_JsControllerUpdate);

void BM_RawDuktapeUpdate(benchmark::State& state) {
    duk_context* ctx = duk_create_heap_default();
    duk_peval_string_noresult(ctx, kScript);
    auto fc = std::make_shared<Tessil::FunctionContext>(Tessil::String("update"));
    auto call = [&] {
        duk_get_global_string(ctx, "Update");
        duk_push_object(ctx);
        duk_push_pointer(ctx, fc.get());
        duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("p"));
        if (duk_pcall(ctx, 1) != DUK_EXEC_SUCCESS) std::abort();
        duk_pop(ctx);
    };
    for (int i = 0; i < 1000; ++i) call();
    const long before = Tessil::Testing::AllocationCount();
    for (auto _ : state) call();
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(Tessil::Testing::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    duk_destroy_heap(ctx);
}
BENCHMARK(BM_RawDuktapeUpdate);

}  // namespace
