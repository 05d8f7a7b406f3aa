// Reading the game data from the three packed bundles of the sample content
// (what the data module does after a download pass whose bundles are all on
// the device) against the data stage's load of the same content folder, in
// the same run. BM_BundlesAgainstFolder alternates the two every iteration
// and reports the best time of each and "ratio", the bundles' best over the
// folder's (the goal is 1.1 or less).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/DataStage.h"
#include "app/DataSubSystem.h"
#include "app/ResourceVersionCache.h"
#include "app/testing/ContentPack.h"
#include "helpers/PathConfig.h"
#include "platform/services/Preferences.h"
#include "registry/Rexes.h"

namespace {

namespace fs = std::filesystem;

// The sample packed into a download folder of its own, listed in the version
// cache, and one data module over it.
struct Setup {
    Setup() {
        root = fs::temp_directory_path() / ("varnik-data-bundle-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        const std::string data = (root / "data").string();
        Varnik::Helpers::PathConfig::SetPersistentDataSource([data] { return data; });
        Varnik::Helpers::PathConfig::SetResourceUrlSource([] { return std::string("http://127.0.0.1:9/"); });
        const auto files = Varnik::App::ContentPack::Pack(VARNIK_SAMPLE_CONTENT,
                                                          Varnik::Helpers::PathConfig::DownloadedPath());
        const auto md5 = Varnik::App::ContentPack::MD5Map(files);
        Varnik::AssetsBundles::ResourceVersionCache::Instance().SetVersionMd5(&md5);
        module = std::make_shared<Varnik::App::DataSubSystem>(
            std::make_shared<Platform::Services::MemoryPreferences>());
    }
    ~Setup() { fs::remove_all(root); }

    void ReadBundles() {
        Varnik::Client::Rexes::IsAssetBundleLoaded().Value(false);
        module->DownloadAssetbundle();
        if (!Varnik::Client::Rexes::IsAssetBundleLoaded().Value())
            throw std::runtime_error("the packed sample was not read");
    }

    fs::path root;
    std::shared_ptr<Varnik::App::DataSubSystem> module;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_ReadPackedBundles(benchmark::State& state) {
    auto& setup = Shared();
    for (auto _ : state) setup.ReadBundles();
}
BENCHMARK(BM_ReadPackedBundles)->Unit(benchmark::kMillisecond);

void BM_DataStageLoad(benchmark::State& state) {
    Shared();
    for (auto _ : state) benchmark::DoNotOptimize(Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT));
}
BENCHMARK(BM_DataStageLoad)->Unit(benchmark::kMillisecond);

void BM_BundlesAgainstFolder(benchmark::State& state) {
    auto& setup = Shared();
    using Clock = std::chrono::steady_clock;
    double bestBundles = 1e30, bestFolder = 1e30;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        setup.ReadBundles();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT));
        const auto t2 = Clock::now();
        bestBundles = std::min(bestBundles, std::chrono::duration<double, std::milli>(t1 - t0).count());
        bestFolder = std::min(bestFolder, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["bundles_ms"] = bestBundles;
    state.counters["folder_ms"] = bestFolder;
    state.counters["ratio"] = bestBundles / bestFolder;
}
BENCHMARK(BM_BundlesAgainstFolder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
