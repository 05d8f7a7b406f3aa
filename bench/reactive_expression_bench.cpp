// A compiled binding expression evaluated per notification, against a
// hand-written function that reads the same two paths. The ratio of the two
// is the cost of binding through an expression instead of code.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/reactive/DezExpression.h"
#include "framework/reactive/DezTree.h"

namespace {

using Tessil::Value;
using Tessil::Dez::DezPath;
using Tessil::Dez::ExpressionCall;
using Tessil::Dez::ExpressionEngine;
using Tessil::Dez::VirtualDom::DezTree;

std::shared_ptr<DezTree> MakeTree() {
    auto tree = std::make_shared<DezTree>();
    tree->SetData("A", true);
    tree->SetData("B", 5);
    return tree;
}

// The engine the view binding makes for a tree.
std::shared_ptr<ExpressionEngine> MakeEngine(const std::shared_ptr<DezTree>& tree) {
    auto engine = std::make_shared<ExpressionEngine>();
    std::weak_ptr<DezTree> weak = tree;
    engine->SetFunction("get", [weak](const ExpressionCall& call) { return weak.lock()->GetData(call.PathArgument()); });
    engine->SetFunction("getBool", [weak](const ExpressionCall& call) {
        Value v = weak.lock()->GetData(call.PathArgument());
        return v.Is<bool>() ? v : call.Arg(1);
    });
    return engine;
}

void BM_CompiledExpression(benchmark::State& state) {
    auto tree = MakeTree();
    auto engine = MakeEngine(tree);
    auto compiled = engine->Compile("getBool(\"A\", false) && get(\"B\") > 3");
    for (auto _ : state) benchmark::DoNotOptimize(compiled->Evaluate());
}
BENCHMARK(BM_CompiledExpression);

void BM_HandWritten(benchmark::State& state) {
    auto tree = MakeTree();
    const DezPath a("A");
    const DezPath b("B");
    auto evaluate = [&]() -> Value {
        const Value va = tree->GetData(a);
        if (!(va.Is<bool>() && va.As<bool>())) return Value(false);
        const Value vb = tree->GetData(b);
        return Value(vb.Is<int32_t>() && vb.As<int32_t>() > 3);
    };
    for (auto _ : state) benchmark::DoNotOptimize(evaluate());
}
BENCHMARK(BM_HandWritten);

}  // namespace
