// A 64 MiB file from a loopback server through the download queue, stepped
// at 60 frames a second, against one blocking curl_easy_perform of the same
// address in the same run. Counters: the seconds of each and their ratio
// (blocking time / queue time; 1 means the queue loses nothing).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/DownloadManager.h"
#include "helpers/PathConfig.h"
#include "platform/engine/Engine.h"
#include "platform/services/HttpClient.h"
#include "platform/services/testing/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Varnik::AssetsBundles::DownloadManager;
using Varnik::AssetsBundles::DownloadTask;
using Varnik::Helpers::PathConfig;

// 67,108,864 bytes. The served file is written in whole 1 MiB chunks, so this must stay a multiple
// of 1 MiB, and both downloads must end with exactly this size on disk to count.
constexpr size_t FileBytes = size_t{64} << 20;

// Returns the seconds taken, or -1 on failure. No write callback is set, so libcurl writes the
// body to the FILE* itself with fwrite.
double Blocking(const std::string& url, const std::string& path) {
    CURL* easy = curl_easy_init();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
    const auto start = Clock::now();
    const CURLcode code = curl_easy_perform(easy);
    // Closing inside the timed span counts the last buffered bytes, and the size check below needs
    // them flushed.
    std::fclose(out);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    curl_easy_cleanup(easy);
    std::error_code ec;
    // An HTTP error status still gives CURLE_OK by default, so the size is checked too. For a
    // missing file the error_code overload gives the largest value, which also fails the
    // comparison.
    if (code != CURLE_OK || fs::file_size(path, ec) != FileBytes) {
        std::fprintf(stderr, "blocking: %s\n", curl_easy_strerror(code));
        return -1;
    }
    return seconds;
}

// Steps a fresh engine until a callback sets done. The path must be where the download manager
// saves this name, because the size is read from there afterwards.
double Queued(const std::string& name, const std::string& path) {
    Platform::Engine engine;
    bool done = false, failed = false;
    DownloadManager::AddDownloadAndSaveTask(
        name, [&](const std::shared_ptr<DownloadTask>&) { done = true; },
        [&](const std::shared_ptr<DownloadTask>&) { failed = done = true; });
    (void)failed;
    const auto frame = std::chrono::microseconds(16667);
    const auto start = Clock::now();
    auto next = start;
    // done is tested once a frame, after the sleep, so the result is rounded up to a frame
    // boundary: a download that ends in the fifth step reads as about 83 ms. After 60 seconds the
    // wait is given up.
    while (!done && Clock::now() - start < std::chrono::seconds(60)) {
        engine.Step(1.0f / 60);
        // Deadlines advance from the previous deadline, not from the current time, so a slow step
        // does not shift the later ones. After a 20 ms step the sleep returns at once, and the
        // next frame still ends about 33.3 ms after the start.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::error_code ec;
    if (failed || !done || fs::file_size(path, ec) != FileBytes) {
        std::fprintf(stderr, "queue: %s%s, %llu bytes\n", failed ? "failed" : "", done ? "" : "timed out",
                     static_cast<unsigned long long>(fs::file_size(path, ec)));
        return -1;
    }
    return seconds;
}

void BM_Download64MiBQueueVsBlocking(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("varnik-dl-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "served" / "Android");
    fs::create_directories(root / "data");
    {
        // The inner scope closes the stream, and so flushes the file, before the server starts.
        std::ofstream out(root / "served" / "Android" / "big.bin", std::ios::binary);
        std::string chunk(1 << 20, '\0');
        // As 131 is odd, the bytes run through all 256 values before the pattern repeats.
        for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 131);
        for (size_t i = 0; i < FileBytes / chunk.size(); ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    Platform::Services::Testing::LoopbackHttpServer server((root / "served").string());
    const std::string base = server.BaseUrl();
    const std::string data = (root / "data").string();
    PathConfig::ResetForTests();
    // The sources capture their strings by value, so they do not depend on these locals.
    PathConfig::SetResourceUrlSource([base] { return base; });
    PathConfig::SetPersistentDataSource([data] { return data; });
    DownloadManager::ResetForTests();
    DownloadManager::SetUiLog([](Tessil::LogMessageType type, const std::string& text) {
        if (type == Tessil::LogMessageType::Error) std::fprintf(stderr, "%s\n", text.c_str());
    });
    // The argument is the client's read budget per frame (0: one read pass a frame).
    Platform::Services::HttpLimits limits;
    limits.StepBudgetMicroseconds = state.range(0);
    DownloadManager::SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(limits));

    double blockingTotal = 0, queueTotal = 0;
    for (auto _ : state) {
        // The two downloads write to different files, and the base address is joined without a
        // slash, so it has to end in one.
        const double b = Blocking(base + "Android/big.bin", (root / "blocking.bin").string());
        const double q = Queued("big.bin", PathConfig::DownloadedPath() + "big.bin");
        // Either function reports failure as a negative time. The break leads on to the resets and
        // the removal of the folder below.
        if (b < 0 || q < 0) {
            state.SkipWithError("a download failed");
            break;
        }
        blockingTotal += b;
        queueTotal += q;
        // UseManualTime takes the iteration's time from this call, so the reported time is the sum
        // of both downloads, without the work around them.
        state.SetIterationTime(b + q);
    }
    state.counters["blocking_s"] = blockingTotal / static_cast<double>(state.iterations());
    state.counters["queue_s"] = queueTotal / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of ratios: 0.9 s blocking against 1.2 s queued gives 0.75. The
    // test avoids a division by zero when the first iteration failed.
    state.counters["ratio"] = queueTotal > 0 ? blockingTotal / queueTotal : 0;
    DownloadManager::ResetForTests();
    PathConfig::ResetForTests();
    fs::remove_all(root);
}
// Two budgets with three iterations each make six pairs of downloads, 128 MiB a pair.
BENCHMARK(BM_Download64MiBQueueVsBlocking)->Arg(0)->Arg(4000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
