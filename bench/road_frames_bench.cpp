// The client program's own road, frame by frame: the local server on free
// ports and `varnik_client --frame-report FILE --frame-floor` offscreen from
// a fresh device (the name window, the main UI, the card page, home and its
// windows, the map, the first level played to its win, the chest, home and
// the map again), each in a process of its own as the run script starts
// them. Per screen: "<screen>_frame_ms", the mean main-thread CPU of its
// frames; "<screen>_floor_ms", the same frames' draw lists drawn again by a
// bare SDL loop as blended copies of pictures already at their drawn size;
// "<screen>_ratio", the one over the other. Over the whole road: the worst
// and the median frame ("worst_ms", "median_ms", "worst_to_median"). A
// second road without the floor reads the memory at the main UI
// ("main_ui_rss_mb"). Each road takes about a hundred seconds of real time:
// the boot talks to its servers in real time.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

#if defined(VARNIK_LOCAL_SERVER) && defined(VARNIK_CLIENT)

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Starts `argv` with its output to `log`; the child's id.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& log, const std::map<std::string, std::string>& env) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    FILE* out = std::fopen(log.c_str(), "w");
    if (out) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// One road from a fresh device against a fresh server; the report's text,
// or empty with `error`.
std::string Road(const fs::path& dir, bool floor, std::string& error) {
    fs::remove_all(dir);
    fs::create_directories(dir / "home/config/varnik");
    fs::create_directories(dir / "home/data");
    const pid_t server = Spawn({VARNIK_LOCAL_SERVER, "--content", VARNIK_SAMPLE_CONTENT, "--data", (dir / "server").string(),
                                "--login-port", "0", "--game-port", "0", "--http-port", "0"},
                               dir / "server.log", {});
    std::smatch m;
    const std::regex ready("local server ready: login ([0-9]+), game ([0-9]+), http ([0-9]+)");
    std::string log;
    for (int i = 0; i < 300 && !std::regex_search(log, m, ready); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        log = Slurp(dir / "server.log");
    }
    if (!std::regex_search(log, m, ready)) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        error = "the local server did not start: " + log;
        return {};
    }
    std::ofstream(dir / "home/config/varnik/settings.conf")
        << "public_server_address = 127.0.0.1\nlogin_server_port = " << m[1] << "\nresource_host = 127.0.0.1:" << m[3]
        << '\n';
    const fs::path report = dir / "frames.txt";
    std::vector<std::string> argv{VARNIK_CLIENT, VARNIK_SAMPLE_CONTENT, "--screenshot-dir", (dir / "shots").string(),
                                  "--frame-report", report.string()};
    if (floor) argv.push_back("--frame-floor");
    const pid_t client = Spawn(argv, dir / "client.log",
                               {{"XDG_CONFIG_HOME", (dir / "home/config").string()},
                                {"XDG_DATA_HOME", (dir / "home/data").string()},
                                {"SDL_AUDIODRIVER", "dummy"}});
    int status = 0;
    waitpid(client, &status, 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the road failed; see " + (dir / "client.log").string();
        return {};
    }
    return Slurp(report);
}

void BM_RoadFrames(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("road_frames_bench." + std::to_string(getpid()));
    for (auto _ : state) {
        std::string error;
        const std::string table = Road(dir / "floor", true, error);
        const std::string plain = table.empty() ? std::string() : Road(dir / "plain", false, error);
        if (table.empty() || plain.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        std::istringstream lines(table);
        std::string line;
        const std::regex screen(
            R"(^screen (\S+) frames (\d+) frame_ms ([0-9.]+) floor_ms ([0-9.]+) ratio ([0-9.]+) worst_ms ([0-9.]+))");
        const std::regex road(R"(^road frames (\d+) worst_ms ([0-9.]+) median_ms ([0-9.]+) worst_to_median ([0-9.]+))");
        std::smatch m;
        while (std::getline(lines, line)) {
            if (std::regex_search(line, m, screen)) {
                state.counters[m[1].str() + "_frame_ms"] = std::stod(m[3]);
                state.counters[m[1].str() + "_floor_ms"] = std::stod(m[4]);
                state.counters[m[1].str() + "_ratio"] = std::stod(m[5]);
            } else if (std::regex_search(line, m, road)) {
                state.counters["worst_ms"] = std::stod(m[2]);
                state.counters["median_ms"] = std::stod(m[3]);
                state.counters["worst_to_median"] = std::stod(m[4]);
            }
        }
        const std::regex rss(R"(^rss main_ui mb ([0-9.]+))");
        std::istringstream plainLines(plain);
        while (std::getline(plainLines, line))
            if (std::regex_search(line, m, rss)) state.counters["main_ui_rss_mb"] = std::stod(m[1]);
        std::printf("%s", table.c_str());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RoadFrames)->Unit(benchmark::kSecond)->Iterations(1);

#else

void BM_RoadFrames(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("built without the desktop window or the local server");
}
BENCHMARK(BM_RoadFrames)->Iterations(1);

#endif

}  // namespace
