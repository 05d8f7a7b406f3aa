// The client program's window playing the sample level in a real window
// (under a virtual X display in CI): the scenario's inputs arrive as pushed
// SDL events and must give what the scenario runner gives headless. Without
// a display the window checks are skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/Host.h"
#include "app/window/WindowGame.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"

namespace Varnik::App {
namespace {

// Plays whole games through the window, frame by frame, and judges them by what they leave behind:
// exit code, printed result line, record file and screenshots. The fixture holds one host and at
// most one game; a test opens the game with program arguments, steps it to its end, then parses
// the record and mostly hands it to the scenario runner, a separate process, to verify. A test
// that plays twice must drop the game, then replace the host, before it opens the next one. The
// output streams are shared by all games of a test, so they are cleared where a later run's text
// is examined.
const std::string Source = VARNIK_SOURCE_DIR;
const std::string Content = Source + "/content/sample";
const std::string WinInputs = Content + "/scenarios/board_win_Level_1_1.json";

// Counts quit calls in an integer that lives outside the engine, so the test can still read it
// after the window has closed. The pointer has to be set as soon as the component is added, since
// the hook dereferences it unchecked.
class QuitHooks : public Platform::Component {
    TESSIL_CLASS(QuitHooks, Platform::Component)

public:
    int* count = nullptr;
    void OnApplicationQuit() override { ++*count; }
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the first result line only, so a stream reused by a second run must be emptied first.
// Without a result the string is empty. If no newline follows, npos minus the start is still at
// least the remaining length, and substr stops at the end of the text.
std::string ResultLine(const std::string& out) {
    const auto at = out.find("{\"result\"");
    if (at == std::string::npos) return {};
    return out.substr(at, out.find('\n', at) - at);
}

class SceneWindowCheck : public ::testing::Test {
protected:
    void SetUp() override {
        host.emplace();
        // Process id and test name together keep the folders of parallel runs and of different
        // tests apart.
        dir = std::filesystem::temp_directory_path() /
              ("scene_window_check_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The game goes first because it was opened in the host's world, and the folder goes last
        // because the game's record and screenshots are written there.
        game.reset();
        host.reset();
        std::filesystem::remove_all(dir);
    }
    // The next game in a world of its own, as the next run of the program.
    void NewWorld() {
        // Callers have already reset the game here, so no window game outlives the world it was
        // opened in.
        host.reset();
        host.emplace();
    }

    // Opens the window game of `args` (after the content folder); -1 when open.
    int Open(std::vector<std::string> args) {
        args.insert(args.begin(), Content);
        SceneSetup setup;
        // A code of zero or more is final: it is returned as the program's exit code and no game
        // is made, leaving the pointer as it was.
        const int code = PrepareScene(args, true, setup, out, err);
        if (code >= 0) return code;
        // The new game is built before the assignment destroys an old one, which is why tests
        // reset the pointer between runs. The game is given the fixture's streams, so what it
        // prints can be read afterwards.
        game = std::make_unique<WindowGame>(std::move(setup), out, err);
        game->SetPaced(false);
        return game->Open();
    }
    // Opens it, or skips the check when there is no display.
    void OpenOrSkip(std::vector<std::string> args) {
        const int code = Open(std::move(args));
        // Tested before the assertion below, which would count a missing display as a failure.
        if (code == Platform::Desktop::NoDisplayExitCode) GTEST_SKIP() << err.str();
        ASSERT_EQ(code, -1) << err.str();
    }
    // Frames until the run has ended (at most `limit`).
    void PlayToEnd(int64_t limit = 20000, const std::function<void(int64_t)>& each = {}) {
        for (int64_t i = 0; i < limit && !game->Ended(); ++i) {
            if (each) each(i);
            ASSERT_TRUE(game->Frame()) << err.str();
        }
        ASSERT_TRUE(game->Ended()) << "the run did not end in " << limit << " frames";
    }
    void Push(Uint32 type, SDL_Keycode key = 0) {
        // Zeroing the union leaves no stray values in fields that are not set below. The key
        // fields are filled for key events only, as other types use the same bytes differently.
        SDL_Event e{};
        e.type = type;
        e.common.timestamp = SDL_GetTicks();
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            e.key.windowID = SDL_GetWindowID(game->Window().Window());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
        }
        // SDL returns 1 for a queued event, 0 for a filtered one and a negative value on error, so
        // anything but 1 means that the window would never see it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The scenario runner, as its own process: its output (with its errors).
    std::string BoardSim(const std::vector<std::string>& args) {
        // Single quotes make the shell pass each argument on as one word, spaces included.
        std::string command = std::string("'") + VARNIK_BOARD_SIM + "' --content '" + Content + "'";
        for (const auto& a : args) command += " '" + a + "'";
        // The pipe carries standard output only; this joins the errors to it, so a failed
        // expectation can print them.
        command += " 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return "popen failed";
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        // A runner ended by a signal has no exit status and gives -1, which no normal exit can
        // produce.
        simCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return output;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    // Declared before the game and so destroyed after it, as the game is handed both streams.
    std::ostringstream out, err;
    std::optional<Host> host;
    std::unique_ptr<WindowGame> game;
    // The exit code of the latest runner call; each call that completes overwrites it, so it is
    // checked before the next one.
    int simCode = -1;
};

// The game file's parts that the two runs share: the board's record and the summary.
void ExpectSameGame(const std::string& windowFile, const std::string& simFile) {
    // Parsed values are compared, so spacing and key order do not matter. A missing or empty file
    // makes the parse throw, which fails the test. Of the scenario only the inputs must agree.
    const auto a = nlohmann::json::parse(ReadText(windowFile));
    const auto b = nlohmann::json::parse(ReadText(simFile));
    EXPECT_EQ(a.at("record"), b.at("record"));
    EXPECT_EQ(a.at("summary"), b.at("summary"));
    EXPECT_EQ(a.at("scenario").at("inputs"), b.at("scenario").at("inputs"));
}

TEST_F(SceneWindowCheck, PushedEventsPlayTheLevelAsTheScenarioRunnerDoes) {
    // Run once, ahead of the loop: both window passes are held against this one output and record.
    const std::string sim = BoardSim({"--level", "Level_1_1", "--seed", "1", "--inputs", WinInputs, "--record",
                                      Path("sim.game.json")});
    ASSERT_EQ(simCode, 0) << sim;
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "resized to 1280x720 mid-level" : "at 540x960");
        // Without this the second pass would find the first pass's result line and compare that.
        out.str("");
        const std::string record = Path(resize ? "resized.game.json" : "window.game.json");
        OpenOrSkip({"--level", "Level_1_1", "--seed", "1", "--inputs", WinInputs, "--fixed-dt", "0.02", "--record",
                    record});
        PlayToEnd(20000, [&](int64_t frame) {
            if (resize && frame == 150) SDL_SetWindowSize(game->Window().Window(), 1280, 720);
        });
        if (resize) {
            int w = 0, h = 0;
            // Reads the size back, so the second pass cannot succeed at the old size if the resize
            // did not take hold.
            SDL_GetWindowSize(game->Window().Window(), &w, &h);
            EXPECT_EQ(w, 1280);
            EXPECT_EQ(h, 720);
        }
        EXPECT_EQ(game->ExitCode(), 0) << err.str();
        EXPECT_EQ(ResultLine(out.str()), ResultLine(sim));
        EXPECT_NE(ResultLine(out.str()).find("\"win\""), std::string::npos) << out.str();
        ExpectSameGame(record, Path("sim.game.json"));
        // The comparison above covers selected parts; here the runner itself judges the complete
        // file the window wrote.
        const std::string verified = BoardSim({"--verify", record});
        EXPECT_EQ(simCode, 0) << verified;
        EXPECT_NE(verified.find("Match"), std::string::npos) << verified;
        // Everything the level showed and played is in the sample's art.
        EXPECT_EQ(game->Art().Sprites.MissingKeys(), std::vector<std::string>{});
        EXPECT_EQ(game->Art().Fonts.MissingKeys(), std::vector<std::string>{});
        EXPECT_EQ(game->Art().Sounds.MissingKeys(), std::vector<std::string>{});
        game.reset();
        NewWorld();
    }
}

// A game played by hand in the window: a script lights one cell (the board
// takes no piece move and a tap only there while it is lit) and later takes
// the light away; the mouse's presses, moves and releases come as a
// person's, not the scenario's. The record the window writes verifies.
TEST_F(SceneWindowCheck, AGamePlayedByHandOnAHighlightedBoardRecordsWhatTheHandDid) {
    const std::string inputs = Path("lit.json");
    // The temporary stream closes at the end of this statement, so the scenario is fully on disk
    // before the game reads it. The script's cell [0, 7] is the one tapped later as (0, 7).
    std::ofstream(inputs) << R"({"mode": "board", "options": {"stepLimit": 20}, "inputs": [
        {"kind": "script", "function": "HighlightPieces", "arguments": [[[0, 7]], 1], "frame": 60},
        {"kind": "script", "function": "CancelHighlightPieces", "arguments": [1], "frame": 400},
        {"kind": "script", "function": "SetCanClearLevel", "arguments": [true], "frame": 900}]})";
    const std::string record = Path("lit.game.json");
    OpenOrSkip({"--level", "Level_1_1", "--seed", "1", "--inputs", inputs, "--fixed-dt", "0.02", "--record", record,
                "--mute", "--offscreen"});
    // The session's own frame number, the one to set against the script frames 60, 400 and 900,
    // and not a count of loop turns.
    auto frame = [&] { return game->Runner().Session().FrameCount(); };
    auto idle = [&] { return Game::MatchIsIdle(game->Runner().Session()); };
    auto until = [&](const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds plays none. After
        // 3000 frames without it the assertion below fails.
        for (int i = 0; i < 3000 && !done(); ++i) ASSERT_TRUE(game->Frame()) << err.str();
        ASSERT_TRUE(done());
    };
    // Whether the left button is down between calls; motion events report it, so a move in
    // mid-drag looks different from a hover.
    bool held = false;
    // The mouse as SDL reports it, at a cell's point in the window, a frame a call.
    auto mouse = [&](int32_t u, int32_t v, bool down, bool up) {
        const auto at = game->Runner().Board()->CellScreenPoint(u, v);
        ASSERT_TRUE(at);
        // The board gives the cell's point in screen coordinates while SDL mouse events carry
        // window coordinates, hence the conversion.
        const Platform::Vector2 p = game->Window().Input().ScreenToWindow(Platform::Vector2(at->x, at->y));
        const Uint32 id = SDL_GetWindowID(game->Window().Window());
        auto push = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.common.timestamp = SDL_GetTicks();
            if (type == SDL_MOUSEMOTION) {
                e.motion.windowID = id;
                e.motion.state = held ? SDL_BUTTON_LMASK : 0;
                e.motion.x = static_cast<Sint32>(std::lround(p.x));
                e.motion.y = static_cast<Sint32>(std::lround(p.y));
            } else {
                e.button.windowID = id;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = static_cast<Sint32>(std::lround(p.x));
                e.button.y = static_cast<Sint32>(std::lround(p.y));
            }
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        };
        // The motion is queued ahead of the button, so the pointer is already at the cell when the
        // press or release arrives. All of it is handled in the single frame played below.
        push(SDL_MOUSEMOTION);
        if (down) push(SDL_MOUSEBUTTONDOWN);
        if (up) push(SDL_MOUSEBUTTONUP);
        // Over a drag this goes true on the press, stays true for the move with neither flag, and
        // turns false on the release.
        held = (held || down) && !up;
        ASSERT_TRUE(game->Frame()) << err.str();
    };
    // Press and release fall in successive frames, never in the same one.
    auto tap = [&](int32_t u, int32_t v) {
        mouse(u, v, true, false);
        mouse(u, v, false, true);
    };
    auto drag = [&](int32_t u, int32_t v, int32_t toU, int32_t toV) {
        mouse(u, v, true, false);
        mouse(toU, toV, false, false);
        mouse(toU, toV, false, true);
    };
    const Tessil::String moveSwitch("TutorialPieceMoveDisabled");
    until([&] { return frame() > 60 && idle(); });
    // A failed ASSERT in a lambda or helper leaves only that function, so the test body has to
    // stop itself.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(game->Runner().Session().Board().Services().Environment->GetTutorialSwitch(moveSwitch));
    drag(2, 2, 3, 2);
    tap(5, 5);
    tap(0, 7);
    until([&] { return frame() > 400 && idle(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(game->Runner().Session().Board().Services().Environment->GetTutorialSwitch(moveSwitch));
    tap(5, 5);
    PlayToEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game->ExitCode(), 0) << err.str();

    // The board's record: no piece moved while lit, the lit cell's tap and
    // the one after the light pierced; the taps elsewhere nothing.
    const auto file = nlohmann::json::parse(ReadText(record));
    std::vector<int> actions;
    for (const auto& step : file.at("record").at("Steps")) actions.push_back(step.at("Action").get<int>());
    // Three taps and a drag were made but two steps are expected: the tap on (0, 7) and the second
    // tap on (5, 5).
    EXPECT_EQ(actions, (std::vector<int>{0, 0})) << file.at("record").dump();
    std::map<std::string, int> kinds;
    for (const auto& in : file.at("scenario").at("inputs")) ++kinds[in.at("kind").get<std::string>()];
    // One drag and three taps make four presses and four releases. The inputs the board ignored
    // are counted too, since the scenario keeps what the hand did and the steps keep what the
    // board accepted. A kind that never occurs reads as 0.
    EXPECT_EQ(kinds["press"], 4);
    EXPECT_EQ(kinds["release"], 4);
    EXPECT_GE(kinds["dragTo"], 1);
    EXPECT_EQ(kinds["script"], 3);
    const std::string verified = BoardSim({"--verify", record});
    EXPECT_EQ(simCode, 0) << verified;
    EXPECT_NE(verified.find("Match"), std::string::npos) << verified;
}

TEST_F(SceneWindowCheck, ARecordedGameWithDragsReplaysThroughTheWindow) {
    const std::string file = Content + "/replays/board_drags.game.json";
    // No level or seed is passed, only the recorded file; the replay is recorded anew so that the
    // runner can verify the copy.
    OpenOrSkip({"--replay", file, "--record", Path("drags.game.json"), "--mute"});
    PlayToEnd();
    EXPECT_EQ(game->ExitCode(), 0) << err.str();
    EXPECT_NE(out.str().find("(as recorded)"), std::string::npos) << out.str() << err.str();
    const std::string verified = BoardSim({"--verify", Path("drags.game.json")});
    EXPECT_NE(verified.find("Match"), std::string::npos) << verified;
}

struct Rgb {
    int r, g, b;
};

Rgb ColourOf(const nlohmann::json& sprites, const std::string& key) {
    const std::string hex = sprites.at(key).at("color").get<std::string>();
    // Skips the leading '#' and reads the rest as one number: "#FF8040" becomes 0xFF8040, which
    // the shifts split into 255, 128 and 64.
    const long v = std::strtol(hex.c_str() + 1, nullptr, 16);
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

TEST_F(SceneWindowCheck, TheFirstIdleFrameShowsExactlyTheLevelsFoods) {
    OpenOrSkip({"--level", "Level_1_1", "--seed", "1", "--fixed-dt", "0.02", "--screenshot-frames", "idle",
                "--screenshot-dir", dir.string(), "--mute"});
    for (int i = 0; i < 2000 && game->Screenshots().empty(); ++i) ASSERT_TRUE(game->Frame()) << err.str();
    ASSERT_EQ(game->Screenshots().size(), 1u) << err.str();
    const std::string shot = game->Screenshots()[0];
    EXPECT_EQ(shot, Path("Level_1_1.idle.bmp"));
    EXPECT_NE(out.str().find(shot + "\n"), std::string::npos);
    SDL_Surface* loaded = SDL_LoadBMP(shot.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so the loop below
    // can index them directly. The conversion makes a new surface, so the loaded one can be freed.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    const auto side = nlohmann::json::parse(ReadText(shot + ".json"));
    const auto& cells = side.at("cells");
    const int x0 = cells.at("x"), y0 = cells.at("y"), cw = cells.at("width"), ch = cells.at("height");
    // A tiny or empty cell area would make the colour shares below meaningless.
    ASSERT_GT(cw, 100);
    ASSERT_GT(ch, 100);

    const auto sprites = nlohmann::json::parse(ReadText(Content + "/art/sprites.json")).at("sprites");
    const std::vector<std::string> shown = {"MeetBall", "Sushi", "Sausage", "Vegetable", "Crab"};
    const std::vector<std::string> absent = {"Gel", "Carrot", "Tomato", "Mushroom", "Corn", "Fish", "Tofu"};
    std::map<std::string, int64_t> counts;
    std::map<std::string, Rgb> colours;
    for (const auto* list : {&shown, &absent})
        for (const auto& food : *list) colours[food] = ColourOf(sprites, "Pieces/Piece_Food_" + food);
    int64_t total = 0, distinct = 0;
    std::map<uint32_t, int> seen;
    for (int y = y0; y < y0 + ch; ++y)
        for (int x = x0; x < x0 + cw; ++x) {
            // Pixels of the area outside the picture are skipped and left out of the total, so the
            // shares refer to what was really read.
            if (x < 0 || y < 0 || x >= image->w || y >= image->h) continue;
            // Rows are stepped by the pitch, which may exceed the width times 4 because of
            // padding.
            const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
            ++total;
            // The post-increment yields 0 only at a colour's first sight, so each colour adds one
            // to the distinct count.
            if (seen[(uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]]++ == 0) ++distinct;
            for (const auto& [food, c] : colours)
                if (std::abs(p[0] - c.r) <= 4 && std::abs(p[1] - c.g) <= 4 && std::abs(p[2] - c.b) <= 4) ++counts[food];
        }
    SDL_FreeSurface(image);
    // Guards the division below.
    ASSERT_GT(total, 0);
    EXPECT_GT(distinct, 5) << "the frame is blank";
    for (const auto& food : shown)
        EXPECT_GE(static_cast<double>(counts[food]) / static_cast<double>(total), 0.01) << food;
    // One matching pixel is enough to fail here, while a shown food needs a hundredth of the area:
    // 400 pixels of 40000.
    for (const auto& food : absent) EXPECT_EQ(counts[food], 0) << food;
}

struct QuitCase {
    const char* name;
    Uint32 type;
    SDL_Keycode key;
};

TEST_F(SceneWindowCheck, LeavingMidLevelRunsTheQuitHooksOnceAndWritesTheMovesSoFar) {
    for (const QuitCase& c : {QuitCase{"close", SDL_QUIT, 0}, QuitCase{"Escape", SDL_KEYDOWN, SDLK_ESCAPE}}) {
        SCOPED_TRACE(c.name);
        out.str("");
        const std::string record = Path(std::string(c.name) + ".game.json");
        OpenOrSkip({"--level", "Level_1_1", "--seed", "1", "--inputs", WinInputs, "--fixed-dt", "0.02", "--record",
                    record, "--mute"});
        int hooks = 0;
        int64_t frames = 0;
        // Once the scene is loaded: loading it ends what was there before.
        for (; frames < 3; ++frames) ASSERT_TRUE(game->Frame()) << err.str();
        // The counter is a local of this loop pass; the game is reset before the pass ends, so the
        // component never outlives it.
        game->GetEngine().CreateObject("QuitHooks")->AddComponent<QuitHooks>()->count = &hooks;
        // Mid-level: some taps played, the level not won.
        while (game->Runner().Applied().size() < 3 && frames < 5000) {
            ASSERT_TRUE(game->Frame()) << err.str();
            ++frames;
        }
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(game->Frame());
        Push(c.type, c.key);
        if (c.type == SDL_KEYDOWN) Push(SDL_KEYUP, c.key);
        int64_t more = 0;
        while (game->Frame() && more < 10) ++more;
        EXPECT_LT(more, 10) << "the window did not close";
        // One more call after closing must still return false, and the hook count checked next
        // shows that it did not run the hooks again.
        EXPECT_FALSE(game->Frame());
        EXPECT_EQ(hooks, 1);
        EXPECT_EQ(game->ExitCode(), 0);
        EXPECT_NE(ResultLine(out.str()).find("\"quit\""), std::string::npos) << out.str();
        const std::string verified = BoardSim({"--verify", record});
        // The game stopped before its end, so the runner is expected to report an incomplete
        // record and not a match.
        EXPECT_NE(verified.find("Incomplete"), std::string::npos) << verified;
        game.reset();
        NewWorld();
    }
}

TEST_F(SceneWindowCheck, AnUnknownDebugLevelStopsBeforeTheWindowOpens) {
    // Calls Open directly because the refusal is the expected outcome; the skipping helper would
    // fail on any code but -1.
    EXPECT_EQ(Open({"--level", "SideLevel.S_001_01"}), 2);
    EXPECT_NE(err.str().find("SideLevel.S_001_01"), std::string::npos) << err.str();
}

TEST_F(SceneWindowCheck, WithoutADisplayTheWindowSaysSoUnlessOffscreen) {
    const char* display = std::getenv("DISPLAY");
    // Copied at once, since the pointer from getenv may not stay valid when the environment
    // changes.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(Open({"--level", "Level_1_1", "--mute"}), 5);
    // The whole stream is compared, so any other message would fail this too.
    EXPECT_EQ(err.str(), "no display\n");
    game.reset();
    NewWorld();
    err.str("");
    EXPECT_EQ(Open({"--level", "Level_1_1", "--mute", "--offscreen"}), -1) << err.str();
    game.reset();
    // The environment belongs to the whole process, so later tests need the display back. An empty
    // value means there was nothing to restore.
    if (!saved.empty()) ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace Varnik::App
