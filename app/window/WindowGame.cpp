/*
 * Runs one game scene in a desktop window, from parsing the options to the exit code. Open builds
 * the engine, the runner and the window in that order and hooks Step into the window. Each Frame
 * then pushes scripted events, lets the window run its frame, saves the screenshots Step asked for
 * and reports the end. Step leaves notes for Frame in _pendingShots and _endNow, since saving and
 * reporting wait until the window's frame is done. _code collects the exit code along the way.
 */
#include "app/window/WindowGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/AudioSubSystem.h"
#include "game/board/BoardPieces.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/BoardComponent.h"
#include "platform/services/ServiceSet.h"
#include "registry/AppPrefs.h"

namespace Varnik::App {

namespace {

using Platform::Vector2;

// The whole text must be one number of at least 1: "12x", "", "0", "-3" and a value too large for
// int64_t all fail.
bool ParseCount(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= 1;
}

}  // namespace

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int OpenDesktopWindow(Platform::Engine& engine, Platform::Render::ArtCatalogues& art,
                      const Platform::Desktop::WindowOptions& options, std::ostream& err,
                      std::unique_ptr<Platform::Desktop::DesktopWindow>& window) {
    if (!options.Offscreen && !HasDisplay()) {
        err << "no display\n";
        return Platform::Desktop::NoDisplayExitCode;
    }
    // The window is stored before it is opened, so after a failure the caller still holds it, and
    // `why` below refers to its error text.
    window = std::make_unique<Platform::Desktop::DesktopWindow>(engine, art, options);
    if (window->Open()) return 0;
    const std::string& why = window->Error();
    // rfind from position 0 is a prefix test: text after "no display" does not matter.
    if (why.rfind("no display", 0) == 0) {
        err << "no display\n";
        return Platform::Desktop::NoDisplayExitCode;
    }
    err << "error: " << why << '\n';
    return 1;
}

bool WindowRunOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    if (!Window.Parse(args, error)) return false;
    // The bound keeps the value after a flag in range. Taking it with ++i also means that a value
    // which looks like a flag is not read as one.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--screenshot-dir") {
            ShotDir = args[++i];
            if (ShotDir.empty()) {
                error = "--screenshot-dir: the folder is empty";
                return false;
            }
        } else if (args[i] == "--screenshot-frames") {
            const std::string& list = args[++i];
            size_t start = 0;
            // With "idle,12" the first comma is at 4 and start moves to 5; no further comma is
            // found, so the item ends at 7 and start becomes 8, past the end. Because start may
            // equal the size, an empty list or a trailing comma yields an empty item, which is
            // refused.
            while (start <= list.size()) {
                const size_t comma = std::min(list.find(',', start), list.size());
                const std::string item = list.substr(start, comma - start);
                int64_t n = 0;
                if (item == "idle") ShotIdle = true;
                else if (item == "end") ShotEnd = true;
                else if (ParseCount(item, n)) ShotFrames.push_back(n);
                else {
                    error = "--screenshot-frames: \"" + item + "\" is not idle, end or a frame number";
                    return false;
                }
                start = comma + 1;
            }
        }
    }
    return true;
}

WindowGame::WindowGame(SceneSetup setup, std::ostream& out, std::ostream& err)
    : _setup(std::move(setup)), _out(out), _err(err) {}

WindowGame::~WindowGame() {
    // SDL goes first, then the scene and its match, then what played its sounds.
    _window.reset();
    _runner.reset();
    _audio.reset();
    _queue.reset();
    _engine.reset();
}

int WindowGame::Open() {
    std::string error;
    if (!_options.Parse(_setup.Args.WindowArgs, error)) {
        _err << "varnik_client: " << error << '\n';
        return Game::RunExitBadInput;
    }
    Platform::Desktop::WindowOptions& w = _options.Window;
    Views::SceneRunOptions& o = _setup.Options;
    // A record replays at one frame step: a recorded window game steps at
    // the run's dt, not at the measured one.
    if (w.FixedDeltaTime > 0) o.Dt = w.FixedDeltaTime;
    else if (!_setup.Args.Record.empty() || w.Offscreen) w.FixedDeltaTime = o.Dt;
    // A check or an offscreen run goes as fast as it can.
    w.Paced = _paced && !w.Offscreen;
    // Inputs or a replay drive the game through pushed events. An offscreen run without them also
    // ends by itself, as nobody can play it.
    _scripted = !o.Setup.Inputs.empty() || !o.Setup.ReplayItem.empty();
    o.EndWhenInputsUsed = _scripted || w.Offscreen;

    // The level is checked against the configuration before anything opens.
    _engine = std::make_unique<Platform::Engine>();
    _queue = std::make_unique<EngineQueueScope>(*_engine);
    auto services = Platform::Services::ServiceSet::InMemory();
    Client::AppPrefs::Install(services.Preferences, services.Paths);
    _runner = std::make_unique<Views::GameSceneRunner>(*_engine);
    try {
        _runner->Start(o);
    } catch (const Game::ScenarioError& e) {
        _err << "varnik_client: " << e.what() << '\n';
        return Game::RunExitBadInput;
    }
    try {
        _art.LoadFolder(_setup.Args.Content);
    } catch (const std::exception& e) {
        _err << "error: " << e.what() << '\n';
        return 1;
    }
    _art.Sprites.Install(*_engine);
    // Zero means the window opened and falls through; Open itself returns -1 for success, because
    // its callers take any code from 0 up as the program's exit code.
    if (const int code = OpenDesktopWindow(*_engine, _art, w, _err, _window)) return code;
    // The callback holds `this`, which stays valid because the class cannot be copied and the
    // destructor drops the window first.
    _window->StepFunction = [this](float dt) { Step(dt); };
    if (w.Audio)
        _audio = Tessil::LudraDez::DezModule::Make<AudioSubSystem>(
            [this](std::string_view path) { return _art.Sounds.MakeClip(path); });
    return -1;
}

void WindowGame::PushScripted() {
    // The runner feeds the frame's presses as it would the engine.
    _events.Push(*_window, [this](Platform::Input& input) { _runner->FeedScriptTo(input); });
}

void WindowGame::Step(float dt) {
    if (_ended) {
        // The game is over; its scene still animates until the window closes.
        _engine->Step(dt);
        return;
    }
    // The window has fed the engine's input from its events.
    _runner->Step(dt, [](Platform::Input&) {});
    // Counted after the runner's step, so the first step is frame 1, as in the option's list. A
    // number listed twice still gives one shot.
    ++_frame;
    if (std::find(_options.ShotFrames.begin(), _options.ShotFrames.end(), _frame) != _options.ShotFrames.end())
        _pendingShots.push_back("frame" + std::to_string(_frame));
    // Latched even when no idle shot is wanted, so the board is not examined again after its first
    // idle frame.
    if (!_idleSeen) {
        auto* board = _runner->Board();
        if (board && board->Session().IsOpen() && Game::MatchIsIdle(board->Session())) {
            _idleSeen = true;
            if (_options.ShotIdle) _pendingShots.push_back("idle");
        }
    }
    // The end as the runner sees it before the next frame: this frame is the last.
    if (_runner->Finished()) {
        _endNow = true;
        if (_options.ShotEnd) _pendingShots.push_back("end");
    }
    if (!_pendingShots.empty()) _window->CaptureNextFrame();
}

// A failed save sets _code to 1, which End does not replace with the run's own code.
void WindowGame::SaveShot(const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(_options.ShotDir, ec);
    const std::string path = _options.ShotDir + "/" + _setup.Options.Level + "." + name + ".bmp";
    std::string error;
    if (!_window->SaveScreenshot(path, {"Board"}, error)) {
        _err << "varnik_client: screenshot: " << error << '\n';
        _code = 1;
        return;
    }
    // The sidecar gains the board's cells, (0, 0) to the far corner, in image pixels.
    if (auto* board = _runner->Board()) {
        const auto first = board->CellScreenPoint(0, 0);
        const auto last = board->CellScreenPoint(board->BoardSizeU - 1, board->BoardSizeV - 1);
        // More than one column is needed, as the spacing below divides by the columns less one.
        if (first && last && board->BoardSizeU > 1) {
            // Half a cell widens the span between the corner cells' points to their outer edges.
            // With 7 columns and points at x 100 and 400, half is 25, so the span is 75 to 425:
            // 350 pixels, 7 cells of 50. The same half serves the rows, which takes cells as
            // square.
            const float half = std::abs(last->x - first->x) / static_cast<float>(board->BoardSizeU - 1) * 0.5f;
            const Platform::Render::Letterbox& box = _window->Input().Layout();
            const float x0 = std::min(first->x, last->x) - half, x1 = std::max(first->x, last->x) + half;
            const float y0 = std::min(first->y, last->y) - half, y1 = std::max(first->y, last->y) + half;
            std::ifstream in(path + ".json");
            // Parsing without exceptions: a sidecar that is absent or malformed comes back
            // discarded and is left alone.
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (!j.is_discarded()) {
                // Screen points count up from the bottom and image rows down from the top, so the
                // upper edge y1 gives the top row. With a box at Y 150 of height 1620, y1 = 1000
                // gives row 770.
                const long left = box.X + std::lround(x0), top = box.Y + box.Height - std::lround(y1);
                j["cells"] = {{"x", left}, {"y", top}, {"width", std::lround(x1 - x0)}, {"height", std::lround(y1 - y0)}};
                std::ofstream(path + ".json", std::ios::binary | std::ios::trunc) << j.dump(2) << '\n';
            }
        }
    }
    _shots.push_back(path);
    _out << path << '\n';
}

// `left` means the window closed before the game was over. The runner is stopped before its result
// is read, and leaving counts as success.
void WindowGame::End(bool left) {
    _ended = true;
    if (left) _runner->Stop("quit");
    const Views::GameSceneRunner::Result& r = _runner->GetResult();
    if (!r.Failure.empty() && r.Code != Game::RunExitOk) _err << "varnik_client: " << r.Failure << '\n';
    _out << Game::FormatRunResult(r.Line) << '\n';
    const int code = left ? Game::RunExitOk : r.Code;
    // An earlier screenshot failure wins over the run's code, but a record that cannot be written
    // overrides both.
    if (_code == 0) _code = code;
    if (!WriteSceneRecord(_setup, r, _runner->Applied(), left, _err)) _code = Game::RunExitBadInput;
    // Digests are compared for a replay that ran to its end successfully; a difference is printed
    // and leaves the exit code as it is.
    if (_setup.Replayed && !left && r.Code == Game::RunExitOk) {
        const uint64_t digest = Game::Fnv1a64(r.Dump);
        _out << "digest " << Game::DigestText(digest)
             << (digest == _setup.Replayed->Summary.Digest
                     ? std::string(" (as recorded)")
                     : " (recorded " + Game::DigestText(_setup.Replayed->Summary.Digest) + ")")
             << '\n';
    }
    _out.flush();
}

bool WindowGame::Frame() {
    if (_closed || !_window) return false;
    // Pushed before the window's frame, so the events are already queued when it runs.
    if (!_ended && _scripted) PushScripted();
    const bool open = _window->Frame();
    for (const std::string& name : _pendingShots) SaveShot(name);
    _pendingShots.clear();
    // Comes before the closing test: if the game finishes in the very frame the window closes, its
    // real result is reported and End(true) is skipped.
    if (_endNow && !_ended) End(false);
    if (!open) {
        _closed = true;
        // Closed mid-level: the game so far.
        if (!_ended) End(true);
        return false;
    }
    if (_engine->GetInput().GetKeyDown(Platform::KeyCode::Escape)) _window->RequestClose();
    return true;
}

int WindowGame::Run() {
    while (Frame()) {
        // The loop goes on after the request until Frame sees the window closed and returns false.
        if (_ended && _options.Window.Offscreen) {
            // Nobody sees an offscreen window: it closes with the game, through the quit event.
            _window->RequestClose();
        }
    }
    return _code;
}

int RunWindowMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Declared first and so destroyed last: the process-wide flag is cleared on every return path,
    // after the game and its runner are gone.
    struct ExInfoReset {
        ~ExInfoReset() { Game::IBoardPieces::RecorderExInfoEnabled = false; }
    } exInfoReset;
    SceneSetup setup;
    if (const int code = PrepareScene(args, true, setup, out, err); code >= 0) return code;
    WindowGame game(std::move(setup), out, err);
    if (const int code = game.Open(); code >= 0) return code;
    return game.Run();
}

}  // namespace Varnik::App
