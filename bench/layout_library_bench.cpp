// The layout library over crafted folders at the readers' bounds, each costing
// far more than its size if the library copied or searched without care:
// - references: one file of 4,000 children and about 120,000 references to
//   them (1 MiB), read and checked, then built into objects once;
// - fan-out: one template of 4,095 objects and 100 files of a few bytes each
//   standing for it, loaded as a folder.
// The time is per folder or file. Run one alone under `/usr/bin/time -v`
// (--benchmark_filter) to see the peak memory it takes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Engine.h"

namespace {

using namespace VarnikScripts::GuiComponent;
namespace fs = std::filesystem;

constexpr int Children = 4000;
constexpr int Files = 100;

// A content folder of its own, removed with the fixture.
class Folder {
public:
    Folder() {
        static std::atomic<int> counter{0};
        _root = fs::temp_directory_path() / ("varnik_layout_bench_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(counter++));
        fs::remove_all(_root);
        fs::create_directories(_root / LayoutLibrary::Folder);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_root / LayoutLibrary::Folder / name, std::ios::binary) << text;
    }
    std::string Root() const { return _root.string(); }

private:
    fs::path _root;
};

// The root's list of references fills the file up to its bound, each naming
// one of the last children (the far end of a search through them).
std::string ReferencesFile(int& references) {
    std::string children;
    for (int i = 0; i < Children; ++i) children += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
    const std::string head = R"({"path": "Refs", "root": {"name": "R", "components": [{"kind": "ProjectileEffectScript", "trailParticles": [)";
    const std::string tail = R"(]}], "children": [)" + children + "]}}";
    std::string paths;
    references = 0;
    for (;;) {
        const std::string next = std::string(references ? "," : "") + "\"C" + std::to_string(Children - 1 - references % 10) + "\"";
        if (head.size() + paths.size() + next.size() + tail.size() > MaxLayoutBytes) break;
        paths += next;
        ++references;
    }
    return head + paths + tail;
}

void BM_LayoutReferencesRead(benchmark::State& state) {
    int references = 0;
    const std::string bytes = ReferencesFile(references);
    const LayoutSchema& schema = LayoutKinds::Global().Schema();
    for (auto _ : state) benchmark::DoNotOptimize(ReadLayout(bytes, "gui/refs.json", schema));
    state.counters["references"] = references;
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LayoutReferencesRead)->Unit(benchmark::kMillisecond);

void BM_LayoutReferencesBuild(benchmark::State& state) {
    Folder folder;
    int references = 0;
    folder.Write("refs.json", ReferencesFile(references));
    auto lib = LayoutLibrary::Load(folder.Root());
    Platform::Engine engine;
    for (auto _ : state) benchmark::DoNotOptimize(lib->Build(*lib->FindTemplate("Refs"), engine));
    state.counters["references"] = references;
}
BENCHMARK(BM_LayoutReferencesBuild)->Unit(benchmark::kMillisecond);

void BM_LayoutTemplateFanOut(benchmark::State& state) {
    Folder folder;
    std::string children;
    for (int i = 1; i < MaxLayoutObjects - 1; ++i) children += std::string(i > 1 ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
    folder.Write("big.json", R"({"path": "Big", "root": {"name": "B", "children": [)" + children + "]}}");
    for (int i = 0; i < Files; ++i)
        folder.Write("f" + std::to_string(i) + ".json",
                     R"({"path": "F)" + std::to_string(i) + R"(", "root": {"name": "F", "template": "Big"}})");
    for (auto _ : state) benchmark::DoNotOptimize(LayoutLibrary::Load(folder.Root()));
    state.counters["files"] = Files + 1;
}
BENCHMARK(BM_LayoutTemplateFanOut)->Unit(benchmark::kMillisecond);

}  // namespace
