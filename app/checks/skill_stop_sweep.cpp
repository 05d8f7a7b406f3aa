// Leaving a battle in the middle of a skill's cast ends cleanly, whatever
// skill the battle pets have. For every attack and defence skill type, a copy
// of the sample content whose battle pets (the won battle's) carry that skill
// plays the won battle's inputs in the client's headless game scene, and the
// run is stopped, as the client's time bound stops it, at every 1/30 s
// through the 1.6 s after each cast of the swapped side: its flights, timers
// and pictures still under way when the scene goes.
//
// The battle is played once per type: at each stop the process forks and the
// child ends the run there, tears the scene and the host down in the client
// program's order and exits with the time bound's code; a double free, a
// use after free or a leak (under the sanitizers) ends it otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConsoleDevice.h"
#include "app/Host.h"
#include "app/SceneMode.h"
#include "framework/core/base/NumberText.h"
#include "game/board/TazenBoard.h"
#include "game/headless/RunResult.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {

namespace fs = std::filesystem;
using Varnik::Game::PlayerSides;

const fs::path Sample = VARNIK_SOURCE_DIR "/content/sample";
const fs::path WonBattle = Sample / "scenarios" / "board_battle_won.json";
constexpr const char* Level = "Battle_1_1";
constexpr const char* Seed = "7";
// Stops every 1/30 s, 48 of them: through the 1.6 s after a cast.
constexpr double StopStep = 1.0 / 30.0;
constexpr int StopsAfterCast = 48;
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the leak check at exit costs as much as the rest of
// a stop: every eighth stop ends through exit() and is checked for leaks, the
// others end with _Exit once the run is torn down (the teardown, where a
// double free or a use after free shows, runs at every stop).
constexpr int LeakCheckEvery = 8;
#else
constexpr int LeakCheckEvery = 1;
#endif

struct SkillType {
    PlayerSides Side;  // my pets' attack skill, or the defender's defence skill
    const char* Name;
};

void PrintTo(const SkillType& type, std::ostream* os) {
    *os << (type.Side == PlayerSides::MySide ? "attack skill " : "defence skill ") << type.Name;
}

// An attack skill whose targets the sample's battle never has, and the
// defence skill the defender gets in its copy so that there are some.
struct Partner {
    const char* Attack;
    const char* Defend;
};
constexpr Partner Partners[] = {
    {"PopGarbageAndDownTarget", "CreateGarbage"},
};

// Every type that makes a skill (a type that makes none has no cast to stop).
std::vector<SkillType> SkillTypes() {
    return {
#define ATTACK_SKILL(type, Class, args) {PlayerSides::MySide, #type},
#define ATTACK_NO_SKILL(type)
#define DEFEND_SKILL(type, Class, args) {PlayerSides::DefenderSide, #type},
#define DEFEND_NO_SKILL(type)
#include "game/skills/SkillTables.def"
#undef ATTACK_SKILL
#undef ATTACK_NO_SKILL
#undef DEFEND_SKILL
#undef DEFEND_NO_SKILL
    };
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets `field` of every pet record keyed by one of `pets`; the number of
// records changed.
int SetPetField(nlohmann::ordered_json& node, const std::vector<std::string>& pets, const char* field,
                const std::string& value) {
    int changed = 0;
    if (node.is_object()) {
        const auto key = node.find("Key");
        const auto components = node.find("Component");
        if (key != node.end() && key->is_string() && components != node.end() && components->is_array() &&
            std::find(pets.begin(), pets.end(), key->get<std::string>()) != pets.end()) {
            for (auto& c : *components)
                if (c.is_object() && c.value("@type", std::string()) == "Model.ktype|PetInfo" && c.contains(field)) {
                    c[field] = value;
                    ++changed;
                }
            return changed;
        }
    }
    if (node.is_structured())
        for (auto& child : node) changed += SetPetField(child, pets, field, value);
    return changed;
}

// The sample content in which the won battle's pets of the type's side (my
// pets for an attack skill, the defender's for a defence skill) carry the
// skill type; gone with the test.
class ContentCopy {
public:
    explicit ContentCopy(const SkillType& type)
        : _dir(fs::path(testing::TempDir()) /
               ("skill_stop_sweep_" + std::string(type.Name) + "_" + std::to_string(getpid()))) {
        fs::remove_all(_dir);
        fs::copy(Sample, _dir, fs::copy_options::recursive);
        const auto scenario = nlohmann::ordered_json::parse(ReadText(WonBattle));
        auto data = nlohmann::ordered_json::parse(ReadText(Sample / "data.json"));
        const auto swap = [&](PlayerSides side, const char* skill) {
            std::vector<std::string> pets;
            const bool mine = side == PlayerSides::MySide;
            for (const auto& p : scenario.at("pets").at(mine ? "my" : "defender"))
                pets.push_back(p.at("pet").get<std::string>());
            const int changed = SetPetField(data, pets, mine ? "AttackSkill" : "DefendSkill", skill);
            return !pets.empty() && static_cast<std::size_t>(changed) == pets.size();
        };
        _swapped = swap(type.Side, type.Name);
        if (type.Side == PlayerSides::MySide)
            for (const Partner& p : Partners)
                if (std::string_view(p.Attack) == type.Name)
                    _swapped = swap(PlayerSides::DefenderSide, p.Defend) && _swapped;
        std::ofstream(_dir / "data.json", std::ios::binary | std::ios::trunc) << data.dump(1);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const fs::path& Dir() const noexcept { return _dir; }
    // Every battle pet of the side was changed.
    bool Swapped() const noexcept { return _swapped; }

private:
    fs::path _dir;
    bool _swapped = false;
};

// The client program's headless run, held so that a forked child can end it
// where the parent stands.
struct SceneRun {
    std::unique_ptr<Varnik::App::Host> Host;
    Varnik::App::SceneSetup Setup;
    std::unique_ptr<Platform::Engine> Engine;
    std::unique_ptr<Varnik::App::EngineQueueScope> Queue;
    std::unique_ptr<Varnik::Views::GameSceneRunner> Runner;

    // What the program does once its run has ended: the runner, the engine's
    // queue, the engine, then the host go.
    void TearDown() {
        Runner.reset();
        Queue.reset();
        Engine.reset();
        Host.reset();
    }
};

// The casts the side's pets began so far (refused ones too: each counts).
uint64_t Casts(Varnik::Views::GameSceneRunner& runner, PlayerSides side) {
    if (!runner.Session().IsOpen()) return 0;
    auto* pets = runner.Session().Board().GetPetList(side);
    uint64_t casts = 0;
    if (pets)
        for (const auto& pet : pets->AllPets())
            if (pet && pet->Skill) casts += pet->Skill->CastGeneration();
    return casts;
}

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return -1;
}

// Ends the run in a child at the parent's moment, as the time bound ends it;
// empty when the child exited with the time bound's code, else what it did
// and the end of its output.
std::string StopInChild(SceneRun& run, const fs::path& log, bool checkLeaks) {
    // Forking copies only the calling thread: the run must have no other.
    if (const int threads = ThreadCount(); threads != 1) return std::to_string(threads) + " threads at the fork";
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        run.Runner->Stop("time-bound");
        run.TearDown();
        std::fflush(nullptr);
        if (!checkLeaks) std::_Exit(Varnik::Game::RunExitTimeBound);
        std::exit(Varnik::Game::RunExitTimeBound);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "waitpid failed";
    if (WIFEXITED(status) && WEXITSTATUS(status) == Varnik::Game::RunExitTimeBound) return {};
    std::string what = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                       : WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                             : "status " + std::to_string(status);
    std::string out = ReadText(log);
    if (out.size() > 4000) out = "..." + out.substr(out.size() - 4000);
    return what + "\n" + out;
}

class SkillStopSweep : public testing::TestWithParam<SkillType> {};

TEST_P(SkillStopSweep, StoppedThroughEachCastEndsAsTheTimeBoundSays) {
    const SkillType type = GetParam();
    const ContentCopy content(type);
    ASSERT_TRUE(content.Swapped()) << "the battle pets are not in the sample's definitions";
    const fs::path log = content.Dir() / "stop.log";

    SceneRun run;
    run.Host = std::make_unique<Varnik::App::Host>(
        Varnik::App::HostOptions{std::make_shared<Varnik::App::ConsoleDevice>(), nullptr});
    Varnik::Client::Rexes::ApplicationStarted().Value(false);
    const std::vector<std::string> args = {content.Dir().string(), "--headless", "--level", Level,
                                           "--seed", Seed, "--inputs", WonBattle.string()};
    std::ostringstream out, err;
    ASSERT_EQ(Varnik::App::PrepareScene(args, false, run.Setup, out, err), -1) << err.str();
    run.Engine = std::make_unique<Platform::Engine>();
    run.Queue = std::make_unique<Varnik::App::EngineQueueScope>(*run.Engine);
    run.Runner = std::make_unique<Varnik::Views::GameSceneRunner>(*run.Engine);
    run.Runner->Start(run.Setup.Options);
    const float dt = run.Setup.Options.Dt;

    std::vector<double> stops;
    std::size_t next = 0;
    uint64_t seen = 0;
    int casts = 0, children = 0;
    // The first few stops that failed in full; the rest are counted.
    constexpr std::size_t Reported = 4;
    std::vector<std::string> failures;
    int failed = 0;
    while (!run.Runner->Finished()) {
        const double now = run.Runner->Session().TimeExact();
        // The time bound is checked before each frame; several stops due at
        // once end the same run.
        bool due = false;
        while (next < stops.size() && stops[next] <= now) {
            ++next;
            due = true;
        }
        if (due) {
            ++children;
            const bool checkLeaks = (children - 1) % LeakCheckEvery == 0;
            if (std::string failure = StopInChild(run, log, checkLeaks); !failure.empty()) {
                ++failed;
                if (failures.size() < Reported)
                    failures.push_back("stopped at t=" + Tessil::ToInvariantString(now) + " (as --max-time " +
                                       Tessil::ToInvariantString(now) + " stops it): " + failure);
            }
        }
        run.Runner->Step(dt);
        const uint64_t count = Casts(*run.Runner, type.Side);
        if (count != seen) {
            seen = count;
            ++casts;
            const double at = run.Runner->Session().TimeExact();
            for (int k = 0; k <= StopsAfterCast; ++k) stops.push_back(at + StopStep * k);
            std::sort(stops.begin() + static_cast<std::ptrdiff_t>(next), stops.end());
        }
    }
    const auto result = run.Runner->GetResult();
    run.TearDown();
    EXPECT_EQ(result.Code, Varnik::Game::RunExitOk) << result.Failure;
    EXPECT_GT(casts, 0) << "no cast to stop in";
    for (const auto& f : failures) ADD_FAILURE() << f;
    EXPECT_EQ(failed, 0) << "of " << children << " stops failed";
    std::printf("%s: %d casts, %d stops\n", type.Name, casts, children);
}

std::string TypeName(const testing::TestParamInfo<SkillType>& info) {
    return std::string(info.param.Side == PlayerSides::MySide ? "Attack_" : "Defend_") + info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(EverySkillType, SkillStopSweep, testing::ValuesIn(SkillTypes()), TypeName);

}  // namespace
