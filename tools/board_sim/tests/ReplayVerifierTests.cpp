#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/DataStage.h"
#include "framework/core/testing/GuardedFifo.h"
#include "game/headless/JsonDepth.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioModes.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik::Game;
using Varnik::Tools::RunBoardSim;
using Json = nlohmann::ordered_json;

const std::string Content = VARNIK_SAMPLE_CONTENT;
const std::string Scenarios = Content + "/scenarios/";

int Sim(std::vector<std::string> args, std::string* text = nullptr) {
    std::ostringstream out, err;
    args.insert(args.begin(), {"--content", Content});
    const int code = RunBoardSim(args, out, err);
    if (text) *text = out.str() + err.str();
    return code;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Scratch files carry the process id: several test programs (other build
// trees on the same machine) may write the shared temporary folder at once.
std::string TempPath(const std::string& file) {
    return testing::TempDir() + "verifier_" + std::to_string(getpid()) + "_" + file;
}
std::string Temp(const std::string& name) { return TempPath(name + ".game.json"); }

// Records a run of board_sim into a game file and returns its text.
std::string Record(const std::string& name, std::vector<std::string> args) {
    const std::string path = Temp(name);
    args.insert(args.end(), {"--record", path});
    std::string text;
    Sim(args, &text);
    std::string file = Read(path);
    std::remove(path.c_str());
    return file;
}

VerifyResult Verify(const std::string& text, VerifyBounds bounds = {}) {
    Varnik::App::DataStage::Load(Content);
    return ReplayVerifier::VerifyText(Varnik::Tools::ContentDigest(Content), text, Varnik::Tools::SimulateGameFile,
                                      bounds);
}

class ReplayVerifierTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Win = Record("win_Level_1_1",
                     {"--inputs", Scenarios + "board_win_Level_1_1.json", "--level", "Level_1_1", "--seed", "1"});
        // The same win replayed from its own file: inputs timed by frame.
        const std::string path = Temp("win_again");
        Write(path, Win);
        FrameWin = Record("win_replayed", {"--replay", path});
        std::remove(path.c_str());
        BoardUndo = Record("board_tap_undo",
                           {"--inputs", Scenarios + "board_tap_undo.json", "--level", "Level_1_1", "--seed", "1", "--extras"});
    }
    static inline std::string Win, FrameWin, BoardUndo;
};

TEST_F(ReplayVerifierTest, RecordedGamesMatchAndRepeatTheirDigest) {
    for (const std::string* text : {&Win, &FrameWin, &BoardUndo}) {
        const auto first = Verify(*text);
        EXPECT_EQ(first.Result, Verdict::Match) << first.Detail;
        const auto second = Verify(*text);
        EXPECT_EQ(second.Result, Verdict::Match) << second.Detail;
        EXPECT_EQ(first.Digest, second.Digest);
        EXPECT_EQ(DigestText(first.Digest), Json::parse(*text)["summary"]["digest"].get<std::string>());
    }
    EXPECT_EQ(Json::parse(Win)["summary"]["outcome"], "win");
    EXPECT_EQ(Json::parse(FrameWin)["summary"]["digest"], Json::parse(Win)["summary"]["digest"]);
}

// One change to a recorded win and the verdict it must give.
struct Tamper {
    const char* Name;
    void (*Change)(Json& file);
    Verdict Expected;
    const char* DetailNames;
};

void SetField(Json& file, const std::string& name, const std::string& value) {
    for (auto& f : file["summary"]["fields"])
        if (f[0] == name) f[1] = value;
}

const Tamper Tampers[] = {
    {"score one off", [](Json& f) { SetField(f, "Score", "10032"); }, Verdict::Mismatch, "Score"},
    {"steps claimed", [](Json& f) { SetField(f, "StepRest", "18"); }, Verdict::Mismatch, "StepRest"},
    {"claimed a loss", [](Json& f) { f["summary"]["outcome"] = "lose"; }, Verdict::Mismatch, "outcome"},
    {"last tap dropped", [](Json& f) { f["scenario"]["inputs"].erase(8); }, Verdict::Incomplete, "used up"},
    {"other content", [](Json& f) { f["contentDigest"] = "0123456789abcdef"; }, Verdict::BadInput, "contentDigest"},
    {"unknown level", [](Json& f) { f["level"] = "Level_9_9"; }, Verdict::BadInput, "unknown level"},
    {"unknown field", [](Json& f) { f["extra"] = 1; }, Verdict::BadInput, "extra"},
    {"a tiny frame step", [](Json& f) { f["dt"] = 0.001; }, Verdict::BadInput, "1/240"},
    {"input not by frame",
     [](Json& f) {
         f["scenario"]["inputs"][0].erase("frame");
         f["scenario"]["inputs"][0]["when"] = "idle";
     },
     Verdict::BadInput, "frame"},
    {"too many steps",
     [](Json& f) {
         auto& list = f["scenario"]["inputs"];
         const Json first = list[0];
         while (list.size() <= GameFile::MaxSteps) list.push_back(first);
     },
     Verdict::BadInput, "20000"},
    {"too many checks",
     [](Json& f) {
         Json step = {{"Action", 2}, {"ExInfos", Json::array()}};
         for (int i = 0; i < 65; ++i) step["ExInfos"].push_back({{"Name", "init"}});
         f["record"] = {{"Steps", Json::array({step})}};
     },
     Verdict::BadInput, "64"},
    {"bad digest text", [](Json& f) { f["summary"]["digest"] = "xyz"; }, Verdict::BadInput, "digest"},
};

TEST_F(ReplayVerifierTest, TamperedFilesGiveTheirVerdict) {
    for (const auto& t : Tampers) {
        Json file = Json::parse(Win);
        t.Change(file);
        const auto r = Verify(file.dump());
        EXPECT_EQ(r.Result, t.Expected) << t.Name << ": " << VerdictName(r.Result) << " " << r.Detail;
        EXPECT_NE(r.Detail.find(t.DetailNames), std::string::npos) << t.Name << ": " << r.Detail;
    }
}

// The board's record names the first step where a replay parted from it.
TEST_F(ReplayVerifierTest, BoardRecordNamesTheFirstDifferingStep) {
    Json seed = Json::parse(BoardUndo);
    seed["record"]["Steps"][1]["ExInfos"][0]["Value"] = 1;
    auto r = Verify(seed.dump());
    EXPECT_EQ(r.Result, Verdict::Mismatch);
    EXPECT_EQ(r.Detail.rfind("record step 2: seed check", 0), 0u) << r.Detail;

    Json moved = Json::parse(BoardUndo);
    moved["scenario"]["inputs"][0]["u"] = 4;
    r = Verify(moved.dump());
    EXPECT_TRUE(r.Result == Verdict::Mismatch || r.Result == Verdict::Broken) << VerdictName(r.Result);
    EXPECT_EQ(r.Detail.rfind("record step 1", 0), 0u) << r.Detail;
}

TEST_F(ReplayVerifierTest, UnreadableFilesAreBadInput) {
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    for (const std::string& text : {Win.substr(0, Win.size() / 2), std::string(), deep,
                                    std::string("{\"format\":2}"), std::string(GameFile::MaxFileBytes + 1, ' ')}) {
        const auto r = Verify(text);
        EXPECT_EQ(r.Result, Verdict::BadInput) << r.Detail;
        EXPECT_FALSE(r.Detail.empty());
    }
}

// A game file to verify that is not a regular file is refused at once: a
// FIFO is never waited on, a folder never read.
TEST(BoardSimVerify, FilesThatAreNotFilesAreBadInput) {
    const Tessil::Testing::GuardedFifo fifo(TempPath("fifo.game.json"));
    const std::string folder = TempPath("folder.game.json");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo.Path(), folder}) {
        std::string text;
        EXPECT_NE(Sim({"--verify", path}, &text), 0) << path;
        EXPECT_NE(text.find(path + ": BadInput"), std::string::npos) << text;
        EXPECT_NE(text.find("not a regular file"), std::string::npos) << text;
        EXPECT_THROW(ReadGameFilePath(path), GameFileError) << path;
    }
    EXPECT_FALSE(fifo.Released());
    std::filesystem::remove(folder);
}

TEST_F(ReplayVerifierTest, TheGameTimeBoundGivesTimeLimit) {
    VerifyBounds tight;
    tight.MaxGameSeconds = 0.1;
    const auto bound = Verify(Win, tight);
    EXPECT_EQ(bound.Result, Verdict::TimeLimit) << bound.Detail;
}

TEST_F(ReplayVerifierTest, TwentyThousandUndoStepsEndWithinTheBound) {
    Json scenario = {{"mode", "board"}, {"inputs", Json::array()}};
    for (size_t i = 0; i < GameFile::MaxSteps; ++i) scenario["inputs"].push_back({{"kind", "undo"}, {"frame", 1}});
    const std::string path = TempPath("undo.json");
    Write(path, scenario.dump());
    const std::string text = Record("undo", {"--inputs", path, "--level", "Level_1_1", "--seed", "3"});
    const auto r = Verify(text);
    EXPECT_EQ(r.Result, Verdict::Match) << r.Detail;
}

TEST(ReplayVerifier, NestingIsCountedOutsideStrings) {
    const struct {
        std::string Text;
        bool Deeper;
    } cases[] = {
        {std::string(32, '[') + std::string(32, ']'), false},
        {std::string(33, '[') + std::string(33, ']'), true},
        {"{\"a\":\"" + std::string(40, '[') + "\"}", false},
        {"[\"\\\"\", " + std::string(33, '{'), true},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonNestsDeeper(c.Text, 32), c.Deeper) << c.Text;
}

TEST(ReplayVerifier, ThrowingSimulatorIsBroken) {
    GameFile f;
    f.ContentDigest = "c";
    const auto r = ReplayVerifier::Verify(
        "c", f, [](const GameFile&, const VerifyBounds&) -> SimulatedGame { throw std::runtime_error("frame 9: boom"); });
    EXPECT_EQ(r.Result, Verdict::Broken);
    EXPECT_EQ(r.Detail, "frame 9: boom");
}

// The seeded policy player's games each replay to the digest they were
// recorded with.
TEST(ReplayVerifierPolicy, PolicyGamesReplayToEqualDigests) {
    constexpr int32_t Games = 100;
    static const char* const Levels[] = {"Level_1_1", "Level_1_2", "Level_1_3", "Level_1_4"};
    for (int32_t i = 0; i < Games; ++i) {
        const std::string level = Levels[i % 4];
        const std::string mode = TempPath("policy_mode.json");
        Write(mode, Json({{"mode", "board"}}).dump());
        const std::string path = Temp("policy" + std::to_string(i));
        std::string played;
        const int code = Sim({"--inputs", mode, "--level", level, "--seed", std::to_string(100 + 2 * i), "--policy",
                              std::to_string(2 * i), "--policy-inputs", "40", "--record", path},
                             &played);
        const auto r = Verify(Read(path));
        std::remove(path.c_str());
        EXPECT_EQ(code, 0) << played;
        EXPECT_EQ(r.Result, Verdict::Match) << "game " << i << ": " << r.Detail;
    }
}

}  // namespace

namespace {

// A scenario that plays a board record on the real board.
Json BoardReplay(Json steps) {
    return {{"mode", "board"},
            {"replay",
             {{"PlayerName", "Tester"},
              {"Record", {{"Level", "Level_1_1"}, {"Seed", 287497903}, {"ExInfoEnabled", false}, {"Steps", steps}}}}}};
}

struct BrokenStep {
    const char* Name;
    Json Steps;
    const char* Text;
};

const BrokenStep BrokenSteps[] = {
    {"click on a plain food",
     Json::array({{{"Action", 0}, {"U", 3}, {"V", 7}}, {{"Action", 0}, {"U", 3}, {"V", 6}},
                  {{"Action", 2}, {"U", 3}, {"V", 7}}}),
     "回放损坏 3步 Click动作 无法触发点击"},
    {"first click outside", Json::array({{{"Action", 2}, {"U", 200}, {"V", 9}}}), "回放损坏 1步 Click动作"},
    {"first pierce outside", Json::array({{{"Action", 0}, {"U", 200}, {"V", 9}}}), "回放损坏 1步 StickPierce动作"},
    {"drag outside",
     Json::array({{{"Action", 3}, {"U", 1}, {"V", 1}}, {{"Action", 4}, {"U", 200}, {"V", 9}}}),
     "回放损坏 2步 DragMove动作 无法触发拖动"},
};

}  // namespace

// A recorded step the real board cannot carry out breaks the replay at once:
// the runner ends with replay-broken and exit 5 naming the step, the board
// idle; the verifier says Broken with the same text. The record without the
// broken step plays to its end.
TEST(BoardReplayBroken, TheRunnerAndTheVerifierEndAtOnceNamingTheStep) {
    const std::string good = TempPath("good_replay.json");
    Write(good, BoardReplay(Json::array({{{"Action", 0}, {"U", 3}, {"V", 7}}})).dump());
    std::string text;
    EXPECT_EQ(Sim({"--replay", good, "--level", "Level_1_1", "--seed", "1"}, &text), 0) << text;
    EXPECT_NE(text.find("\"result\":\"replay-done\""), std::string::npos) << text;
    const Json goodFile = Json::parse(Record("good_replay", {"--replay", good, "--level", "Level_1_1", "--seed", "1"}));
    std::remove(good.c_str());
    EXPECT_EQ(Verify(goodFile.dump()).Result, Verdict::Match);

    for (const auto& c : BrokenSteps) {
        const std::string path = TempPath("broken_replay.json");
        Write(path, BoardReplay(c.Steps).dump());
        EXPECT_EQ(Sim({"--replay", path, "--level", "Level_1_1", "--seed", "1"}, &text), 5) << c.Name << ": " << text;
        std::remove(path.c_str());
        EXPECT_NE(text.find(c.Text), std::string::npos) << c.Name << ": " << text;
        EXPECT_NE(text.find("\"result\":\"replay-broken\""), std::string::npos) << c.Name;
        EXPECT_NE(text.find("\"state\":\"Idle\""), std::string::npos) << c.Name << ": " << text;
        // Ended at once, not at the time bound.
        EXPECT_EQ(text.find("time bound"), std::string::npos) << c.Name;

        Json file = goodFile;
        file["scenario"]["replay"]["Record"]["Steps"] = c.Steps;
        const auto r = Verify(file.dump());
        EXPECT_EQ(r.Result, Verdict::Broken) << c.Name << ": " << VerdictName(r.Result) << " " << r.Detail;
        EXPECT_NE(r.Detail.find(c.Text), std::string::npos) << c.Name << ": " << r.Detail;
    }
}

// A board record that ends before its level: the board plays it through its
// own Replay state and, once it has asked for a step past the last, the run
// ends as done with the level still going, at once, not at the time bound.
// The game file of the whole record claims the win; with the record cut
// short the verifier says Incomplete.
TEST(BoardReplayShort, EndsAsDoneAtOnceAndItsGameFileIsIncomplete) {
    const Json won = Json::parse(Read(Content + "/replays/win_Level_1_1.game.json"));
    Json scenario = {{"mode", "board"}, {"replay", {{"PlayerName", "Tester"}, {"Record", won["record"]}}}};
    const std::string path = TempPath("whole_record.json");
    Write(path, scenario.dump());
    const Json wholeFile = Json::parse(Record("whole_record", {"--replay", path, "--level", "Level_1_1", "--seed", "1"}));
    ASSERT_EQ(wholeFile["summary"]["outcome"], "win") << wholeFile["summary"].dump();
    EXPECT_EQ(Verify(wholeFile.dump()).Result, Verdict::Match);

    Json& steps = scenario["replay"]["Record"]["Steps"];
    ASSERT_GT(steps.size(), 2u);
    steps.erase(steps.size() - 1);
    Write(path, scenario.dump());
    std::string text;
    EXPECT_EQ(Sim({"--replay", path, "--level", "Level_1_1", "--seed", "1", "--max-time", "60"}, &text), 0) << text;
    std::remove(path.c_str());
    EXPECT_NE(text.find("\"result\":\"replay-done\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"gameResult\":0"), std::string::npos) << "the level goes on: " << text;
    EXPECT_EQ(text.find("time bound"), std::string::npos) << text;
    const std::size_t line = text.rfind("{\"result\"");
    ASSERT_NE(line, std::string::npos) << text;
    const double endedAt = Json::parse(text.substr(line, text.find('\n', line) - line))["time"];
    EXPECT_LT(endedAt, 10.0) << "ends where the record does";

    Json cut = wholeFile;
    cut["scenario"]["replay"]["Record"]["Steps"] = steps;
    const auto r = Verify(cut.dump());
    EXPECT_EQ(r.Result, Verdict::Incomplete) << VerdictName(r.Result) << " " << r.Detail;
    EXPECT_NE(r.Detail.find("used up"), std::string::npos) << r.Detail;
}

// A board game's file without its record, or with an empty one, checks
// nothing of the board's steps: never a Match.
TEST_F(ReplayVerifierTest, ARemovedOrEmptiedBoardRecordIsBadInput) {
    ASSERT_EQ(Verify(BoardUndo).Result, Verdict::Match);
    Json removed = Json::parse(BoardUndo);
    removed.erase("record");
    Json nulled = Json::parse(BoardUndo);
    nulled["record"] = nullptr;
    Json emptied = Json::parse(BoardUndo);
    emptied["record"]["Steps"] = Json::array();
    for (const auto& [file, says] : {std::pair{removed, "record: missing"}, std::pair{nulled, "record: missing"},
                                     std::pair{emptied, "record: empty"}}) {
        const auto r = Verify(file.dump());
        EXPECT_EQ(r.Result, Verdict::BadInput) << says << ": " << VerdictName(r.Result) << " " << r.Detail;
        EXPECT_NE(r.Detail.find(says), std::string::npos) << r.Detail;
    }
}

// Malformed scenario files through the runner and game files through the
// verifier: numbers that do not fit their field, wrong types, truncated text,
// missing fields. Each is bad input naming the file and position; none ends
// by a signal or verifies as Match.
TEST_F(ReplayVerifierTest, MalformedScenarioAndGameFilesAreBadInputWithThePosition) {
    const Json record = BoardReplay(Json::array({{{"Action", 0}, {"U", 3}, {"V", 7}}}))["replay"];
    auto withStep = [&](const char* field, Json value) {
        Json s = {{"mode", "board"}, {"replay", record}};
        s["replay"]["Record"]["Steps"][0][field] = std::move(value);
        return s.dump();
    };
    const struct {
        std::string Text;
        const char* Position;
    } scenarios[] = {
        {R"({"mode":1e400})", "byte 9"},
        {R"({"mode":"board","options":{"stepLimit":9223372036854775808}})", "options.stepLimit: 9223372036854775808"},
        {R"({"mode":"board","options":{"stepLimit":-9223372036854775809}})", "options.stepLimit"},
        {R"({"mode":"board","options":{"stepLimit":NaN}})", "byte"},
        {R"({"mode":"board","options":{"stepLimit":2.5}})", "options.stepLimit"},
        {R"({"mode":"board","options":{"stepLimit":1000001}})", "options.stepLimit: 1000001 is outside"},
        {R"({"mode":"board","inputs":[{"kind":"tap","frame":1.5,"u":1,"v":1}]})", "inputs[0].frame"},
        {R"({"mode":"board","inputs":[{"kind":"tap","frame":1,"u":8,"v":1}]})", "inputs[0].u: 8 is outside"},
        {R"({"mode":"board","inputs":[{"kind":"tap","frame":1,"u":1}]})", "inputs[0].v: missing"},
        {R"({"mode":"board","inputs":[{"kind":"tap","at":1e308,"u":1,"v":1}]})", "inputs[0].at"},
        {R"({"mode":3})", "mode"},
        {R"({"mode":"board","inp)", "byte"},
        {withStep("Action", 300), "replay.Record.Steps[0].Action: 300 is outside"},
        {withStep("U", 3.5), "replay.Record.Steps[0].U: a whole number is expected"},
        {withStep("V", -1), "replay.Record.Steps[0].V: -1 is outside"},
    };
    for (const auto& c : scenarios) {
        const std::string path = TempPath("malformed.json");
        Write(path, c.Text);
        std::string text;
        EXPECT_EQ(Sim({"--inputs", path, "--level", "Level_1_1", "--seed", "1"}, &text), 2) << c.Text << ": " << text;
        std::remove(path.c_str());
        EXPECT_NE(text.find(path), std::string::npos) << c.Text << ": " << text;
        EXPECT_NE(text.find(c.Position), std::string::npos) << c.Text << ": " << text;
    }

    const std::string undo = BoardUndo;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = undo;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    const struct {
        std::string Text;
        const char* Position;
    } games[] = {
        {replaced("\"seed\": 1,", "\"seed\": 1e400,"), "byte"},
        {replaced("\"seed\": 1,", "\"seed\": 1.5,"), "seed"},
        {replaced("\"format\": 1,", "\"format\": 18446744073709551616,"), "format"},
        {replaced("\"stepLimit\": 20", "\"stepLimit\": 9223372036854775808"), "options.stepLimit: 9223372036854775808"},
        {replaced("\"dt\": 0.02", "\"dt\": NaN"), "byte"},
        {replaced("\"U\": 3", "\"U\": 256"), "record.Steps[0].U: 256 is outside"},
        {undo.substr(0, undo.size() / 3), "byte"},
    };
    for (const auto& c : games) {
        const auto r = Verify(c.Text);
        EXPECT_EQ(r.Result, Verdict::BadInput) << c.Position << ": " << VerdictName(r.Result) << " " << r.Detail;
        EXPECT_NE(r.Detail.find(c.Position), std::string::npos) << r.Detail;
    }
}

namespace {
// What reading a scenario says: its inputs and mode, or the refusal's text.
std::string ReadingOf(const std::function<Scenario()>& read) {
    try {
        const Scenario s = read();
        std::string said = s.Mode + " pets " + std::to_string(s.MyPets.size()) + " " + s.ReplayItem;
        for (const auto& in : s.Inputs) {
            said += "\n" + in.Kind + " " + std::to_string(in.Frame) + " " + in.Position;
            for (const auto& [name, value] : in.Values) said += " " + name + "=" + std::to_string(value);
        }
        return said;
    } catch (const ScenarioError& e) {
        return std::string("refused: ") + e.what();
    }
}
}  // namespace

// A game file's scenario read from the tree its reading kept says what the
// reader says of the file's scenario text: the same inputs, the same refusal
// (the first unknown field by name, as the reader's own parse orders them),
// and once the text is changed, what the new text says.
TEST_F(ReplayVerifierTest, AGameFilesScenarioReadsAsItsText) {
    ScenarioReader reader;
    RegisterScenarioGames(reader);
    RegisterLevelTestOptions(reader);
    const Json base = Json::parse(BoardUndo);
    const std::vector<std::function<void(Json&)>> edits = {
        [](Json&) {},
        [](Json& s) { s["pets"] = {{"my", Json::array({{{"pet", "Pet.Hawk"}, {"level", 3}}})}}; },
        [](Json& s) {
            s["inputs"][0]["zeta"] = 1;
            s["inputs"][0]["alpha"] = 2;
        },
        [](Json& s) { s["inputs"][0]["kind"] = "hop"; },
        [](Json& s) { s["inputs"][0]["u"] = 9; },
        [](Json& s) { s["options"]["noSuchOption"] = 1; },
        [](Json& s) { s["weather"] = "rain"; },
        [](Json& s) { s["replay"] = {{"Level", "Level_1_1"}, {"b", 1}, {"a", 2.5}}; },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        Json text = base;
        edits[i](text["scenario"]);
        GameFile file = ReadGameFile(text.dump(1));
        const std::string asText = ReadingOf([&] { return reader.ReadText(file.Scenario, "scenario"); });
        EXPECT_EQ(ReadingOf([&] { return ReadGameFileScenario(reader, file, "scenario"); }), asText) << i;
        EXPECT_EQ(i == 0 || i == 1 || i == 7, asText.rfind("refused", 0) != 0) << i << ": " << asText;
    }
    GameFile file = ReadGameFile(BoardUndo);
    file.Scenario = R"({"mode":"board","inputs":[{"kind":"tap","frame":7,"u":2,"v":3}]})";
    EXPECT_EQ(ReadingOf([&] { return ReadGameFileScenario(reader, file, "scenario"); }),
              ReadingOf([&] { return reader.ReadText(file.Scenario, "scenario"); }));
    EXPECT_NE(ReadingOf([&] { return ReadGameFileScenario(reader, file, "scenario"); }).find("tap 7"),
              std::string::npos);
}

namespace {

// The sample's win played as a main-line level by a player holding the
// game's default stick: the scenario's inputs wait for the idle board.
Json MainLineWin(const Json& player) {
    Json s = Json::parse(Read(Scenarios + "board_win_Level_1_1.json"));
    s["mode"] = "level";
    s["options"] = {{"levelNumber", 1}};
    s["player"] = player;
    return s;
}

const Json DefaultStickPlayer = {
    {"name", "Cook"},
    {"characterLevel", 1},
    {"stepLimit", 20},
    {"ability", {{"@type", "Model.ktype|CharacterAbilityInfo"}, {"Enabled", true}, {"BaseStick", "Stick.Default"}}}};

}  // namespace

// A main-line level plays in its own mode with the player its file recorded:
// the file verifies, its inputs come at the main line's frames (no opening
// energy balls for a level won by popping pieces), the same file read as a
// level test does not reach the recorded end, and the player's stick is the
// recorded one.
TEST_F(ReplayVerifierTest, AMainLineGameFilePlaysWithItsRecordedPlayer) {
    const std::string path = TempPath("main_line.json");
    Write(path, MainLineWin(DefaultStickPlayer).dump());
    const std::string text = Record("main_line", {"--inputs", path, "--level", "Level_1_1", "--seed", "1"});
    const Json file = Json::parse(text);
    EXPECT_EQ(file["summary"]["outcome"], "win");
    EXPECT_EQ(file["scenario"]["mode"], "level");
    EXPECT_EQ(file["scenario"]["player"]["ability"]["BaseStick"], "Stick.Default");
    // The level test's first tap comes 36 frames later, after the defender's balls.
    EXPECT_EQ(file["scenario"]["inputs"][0]["frame"], 91);
    const auto r = Verify(text);
    EXPECT_EQ(r.Result, Verdict::Match) << r.Detail;

    Json asTest = file;
    asTest["scenario"]["mode"] = "board";
    asTest["scenario"].erase("player");
    EXPECT_NE(Verify(asTest.dump()).Result, Verdict::Match);

    // Without the ability record the player holds the level-0 branch stick,
    // and the same taps do not win.
    Json noAbility = DefaultStickPlayer;
    noAbility.erase("ability");
    Write(path, MainLineWin(noAbility).dump());
    std::string said;
    Sim({"--inputs", path, "--level", "Level_1_1", "--seed", "1"}, &said);
    EXPECT_EQ(said.find(R"("result":"win")"), std::string::npos) << said;
    EXPECT_NE(said.find(R"("result":)"), std::string::npos) << said;
    std::remove(path.c_str());
}

// A player record the reader or the model refuses is bad input naming where.
TEST_F(ReplayVerifierTest, AMalformedPlayerRecordIsBadInput) {
    const std::string path = TempPath("bad_player.json");
    const struct {
        Json Player;
        const char* Position;
    } cases[] = {
        {3, "player: a player object is expected"},
        {{{"colour", 1}}, "player.colour: unknown field"},
        {{{"stepLimit", -1}}, "player.stepLimit: -1 is outside"},
        {{{"name", std::string(300, 'x')}}, "player.name"},
        {{{"pets", Json::array({1})}}, "player.pets[0]"},
        {{{"pets", Json(std::vector<Json>(17, Json::object()))}}, "player.pets: a list of at most 16"},
        {{{"ability", {{"@type", "Model.ktype|CharacterAbilityInfo"}, {"Enabled", "yes"}}}}, "player:"},
    };
    for (const auto& c : cases) {
        Write(path, MainLineWin(c.Player).dump());
        std::string text;
        EXPECT_EQ(Sim({"--inputs", path, "--level", "Level_1_1", "--seed", "1"}, &text), 2) << c.Position;
        EXPECT_NE(text.find(c.Position), std::string::npos) << c.Position << ": " << text;
    }
    std::remove(path.c_str());
}
