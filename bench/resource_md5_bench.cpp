// The boot's MD5 check over 100 MiB of listed files (Md5ConsistencyCheck)
// against hashing the same files with OpenSSL's EVP directly, in the same run
// and alternating, so both read from the page cache. Counters: the seconds of
// each and their ratio (EVP time / check time; 1 means the check costs
// nothing beyond the hashing).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/ResourceDownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "helpers/MD5Helper.h"
#include "helpers/PathConfig.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Varnik::AssetsBundles::ResourceDownloadManager;
using Varnik::AssetsBundles::ResourceVersionCache;
using Varnik::Helpers::PathConfig;

constexpr size_t FileCount = 25;
constexpr size_t FileBytes = size_t{4} << 20;  // 25 x 4 MiB = 100 MiB

// The plain loop: read 64 KiB at a time, feed EVP, compare the digest bytes.
bool EvpDirect(const std::vector<std::string>& paths, const std::vector<std::vector<unsigned char>>& digests) {
    // Allocated once and reused for each file, so the loop adds little beyond reading and hashing.
    std::vector<char> buffer(64 * 1024);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool all = ctx != nullptr;
    // Testing all here ends the work at the first mismatch, and also skips it entirely if the
    // context could not be created.
    for (size_t i = 0; all && i < paths.size(); ++i) {
        std::FILE* in = std::fopen(paths[i].c_str(), "rb");
        // The initialisation restarts the shared context for each file. It is not reached when the
        // open failed, which is why the close below tests the handle. Leaving by break, not
        // return, still reaches the call that frees the context.
        if (!in || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) {
            if (in) std::fclose(in);
            all = false;
            break;
        }
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) EVP_DigestUpdate(ctx, buffer.data(), got);
        std::fclose(in);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, digest, &length);
        // Compares length as well as content: the array has room for the largest digest, but only
        // the 16 bytes MD5 writes are copied.
        all = std::vector<unsigned char>(digest, digest + length) == digests[i];
    }
    EVP_MD_CTX_free(ctx);
    return all;
}

void BM_Md5Check100MiBVsEvp(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("varnik-md5-bench-" + std::to_string(::getpid()));
    fs::create_directories(root);
    PathConfig::ResetForTests();
    const std::string data = root.string();
    // Must come before DownloadedPath is asked for below, so that the files land under the
    // temporary root. The lambda holds its own copy of the path.
    PathConfig::SetPersistentDataSource([data] { return data; });
    fs::create_directories(PathConfig::DownloadedPath());

    std::map<std::string, std::string> list;
    std::vector<std::string> paths;
    std::vector<std::vector<unsigned char>> digests;
    std::string bytes(FileBytes, '\0');
    for (size_t f = 0; f < FileCount; ++f) {
        // Mixing in f makes the files differ: byte 1 is 131 >> 3 = 16 in file 0 and 138 >> 3 = 17
        // in file 1. The cast keeps the low eight bits.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + f * 7) >> 3);
        const std::string name = "bundle" + std::to_string(f) + ".ab";
        const std::string path = PathConfig::DownloadedPath() + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the file back.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Each side gets the digest in the form it compares: a string in the list for the check,
        // raw bytes for EvpDirect.
        list[name] = Varnik::Helpers::MD5Helper::Digest(bytes.data(), bytes.size());
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
        digests.emplace_back(digest, digest + length);
        paths.push_back(path);
    }
    ResourceVersionCache::Instance().Clear();
    // Passed by address; list outlives the loop and the Clear at the end.
    ResourceVersionCache::Instance().SetVersionMd5(&list);
    // Warm the page cache for both sides.
    EvpDirect(paths, digests);

    double checkTotal = 0, evpTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const bool checked = ResourceDownloadManager::Md5ConsistencyCheck();
        const double check = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        const bool direct = EvpDirect(paths, digests);
        const double evp = std::chrono::duration<double>(Clock::now() - start).count();
        if (!checked || !direct) {
            state.SkipWithError("a digest did not match");
            break;
        }
        checkTotal += check;
        evpTotal += evp;
        // Reports the check's time alone as the iteration time; the EVP pass in the same iteration
        // shows up only in the counters.
        state.SetIterationTime(check);
    }
    // Counts the bytes of one pass per iteration, 104857600, to match the manual time, which
    // covers only the check.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileCount * FileBytes));
    state.counters["check_s"] = checkTotal / static_cast<double>(state.iterations());
    state.counters["evp_s"] = evpTotal / static_cast<double>(state.iterations());
    // With 0.20 s for EVP and 0.25 s for the check this gives 0.8, so values below 1 mean the
    // check is slower.
    state.counters["ratio"] = checkTotal > 0 ? evpTotal / checkTotal : 0;
    // The cache and the path source are process-wide, so both are reset before the directory they
    // refer to is removed.
    ResourceVersionCache::Instance().Clear();
    PathConfig::ResetForTests();
    fs::remove_all(root);
}
// A fixed count spares the library's trial runs, each of which would write the 100 MiB again.
// Manual time is needed for SetIterationTime to take effect.
BENCHMARK(BM_Md5Check100MiBVsEvp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
