/*
 * Runs the client in a desktop window, frame by frame, and can play it from a script as a person
 * at the mouse and keyboard would. RunRoadMode parses the arguments, then calls Open, which must
 * succeed before Run because Run uses the window, engine and step list that Open makes. Run
 * alternates Advance, which tests or acts on the current step, with the window's Frame; presses
 * and typing travel between the two through SDL's event queue. The step index, phase, start times
 * and pending-screenshot flag carry a step from one frame to the next. A failing step sets the
 * exit code and a done flag that ends the loop.
 */
#include "app/window/RoadGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/Host.h"
#include "app/DownloadManager.h"
#include "app/GuiTables.h"
#include "app/Startup.h"
#include "app/window/WindowGame.h"
#include "framework/core/environment/Logs.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/ScenarioGestures.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawOrder.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"
#include "platform/services/ServiceSet.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace Varnik::App {

namespace {

using Platform::Vector2;

// A monotonic clock, so a change of the system time cannot lengthen or cut short a step's limit.
// Only differences between two readings mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// std::to_string writes six decimals, so there is a point for the trimming to stop at: the zero in
// "30" is kept although it is a zero too.
std::string SecondsText(double s) {
    std::string text = std::to_string(s);
    // "30.000000" reads as "30", "2.500000" as "2.5".
    text.erase(text.find_last_not_of('0') + 1);
    // Trimming "30.000000" leaves "30.", so the bare point goes as well.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The object counts as within itself, and a null object is within nothing.
bool Within(const Platform::SceneObject* o, const Platform::SceneObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// Pieces of at most `max` bytes that end on a UTF-8 character's boundary.
std::vector<std::string> Chunks(const std::string& text, std::size_t max) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = Utf8Boundary(text, start + max);
        // Guarantees progress: with end equal to start the loop would push empty pieces for ever.
        if (end <= start) end = std::min(text.size(), start + max);  // no boundary within: not UTF-8
        out.push_back(text.substr(start, end - start));
        start = end;
    }
    return out;
}

}  // namespace

// The arguments are read twice, first by the window's options and then here. This loop therefore
// has to know the window's options too, or it would refuse them as unknown. On failure the options
// read so far stay set.
bool RoadOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    if (!Window.Parse(args, error)) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only the first argument can be the content folder; a bare word further on falls through
        // to "unknown option".
        if (i == 0 && a.rfind("--", 0) != 0) {
            Content = a;
            continue;
        }
        if (a == "--offscreen" || a == "--mute") continue;
        if (a == "--frame-floor") {
            FrameFloor = true;
            continue;
        }
        // --fixed-dt and --size are listed only so that their values are stepped over; nothing is
        // stored for them here.
        const bool valued = a == "--road" || a == "--screenshot-dir" || a == "--fixed-dt" || a == "--size" ||
                            a == "--frame-report";
        if (!valued) {
            error = a + ": unknown option";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // Moves the loop past the value, so in this pass a value is never examined as an option,
        // even if it starts with dashes.
        const std::string& v = args[++i];
        // An empty path is refused because an empty Road or FrameReport means "none" in the rest
        // of the class.
        if (a == "--road" || a == "--screenshot-dir" || a == "--frame-report") {
            if (v.empty()) {
                error = a + ": empty";
                return false;
            }
            (a == "--road" ? Road : a == "--screenshot-dir" ? ShotDir : FrameReport) = v;
        }
    }
    // Checked after the loop so that the two options may come in either order. Open makes the
    // floor only when there is a report to hold its times.
    if (FrameFloor && FrameReport.empty()) {
        error = "--frame-floor needs --frame-report";
        return false;
    }
    return true;
}

// The host and both streams are kept by reference and must outlive the game.
RoadGame::RoadGame(Host& host, RoadOptions options, std::ostream& out, std::ostream& err)
    : _host(host), _options(std::move(options)), _out(out), _err(err) {}

// Also runs after an Open that gave up half way, so any of these members may still be null here.
RoadGame::~RoadGame() {
    // SDL goes first; the modules hold the engine's objects, so they go
    // before the engine.
    _floor.reset();
    _window.reset();
    // The listener captures this object, so it has to be unsubscribed before the object is gone.
    if (_uiLog) _uiLog->Dispose();
    AssetsBundles::DownloadManager::SetUiLog(nullptr);
    _host.Stop();
    _startup.reset();
    _engine.reset();
    // Replaces the installed services with an empty set, so that this run's do not stay behind
    // globally.
    Platform::Services::ServiceSet::Install({});
}

// The road and its scenarios are read before the engine and the window exist, so a bad script ends
// with code 2 without a window being opened.
int RoadGame::Open() {
    Platform::Desktop::WindowOptions& w = _options.Window;
    // A road is played offscreen even where there is a display.
    if (!_options.Road.empty() || !HasDisplay()) w.Offscreen = true;
    // Offscreen there is nobody to play, so a road is required: with the default content folder
    // this gives content/sample/road/main.json.
    if (w.Offscreen && _options.Road.empty())
        _options.Road = (std::filesystem::path(_options.Content) / DefaultRoad).string();
    if (!_options.Road.empty()) {
        try {
            _road = RoadScript::Read(_options.Road);
        } catch (const std::exception& e) {
            _err << "varnik_client: road: " << e.what() << '\n';
            return 2;
        }
        // Steps A, B (an ifObject holding C and D) and E become A, B, C, D, E, with B's Skip at 2.
        // The cursors point into _road, which must not change from here on. Only one level of
        // "then" is unfolded.
        for (const RoadStep& step : _road->Steps) {
            _steps.push_back({&step, step.Then.size()});
            for (const RoadStep& inner : step.Then) _steps.push_back({&inner, 0});
        }
        // Both this and LabelSteps walk the flattened list, so it has to be complete by now.
        if (!ReadScenarios()) return 2;
        LabelSteps();
    }
    // The boot talks to servers in real time: offscreen frames keep its pace.
    if (w.Offscreen && !(w.FixedDeltaTime > 0)) w.FixedDeltaTime = 1.0f / 60.0f;
    w.Paced = true;

    _engine = std::make_unique<Platform::Engine>();
    // Attached before the layouts and the art are loaded, so that what the engine logs meanwhile
    // is printed. Types other than Log and Warning are labelled "error".
    _engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
        // The screenshots' paths go to the output; the client's log beside them.
        const char* kind = type == Platform::LogType::Log       ? "log"
                           : type == Platform::LogType::Warning ? "warning"
                                                                : "error";
        _err << '[' << kind << "] " << message << '\n';
    });
    try {
        // The layouts check their sprites and clips against the window's own
        // catalogues and make them from there: the art is read once.
        _art.LoadFolder(_options.Content);
        VarnikScripts::GuiComponent::LayoutLibrary::Load(_options.Content, ClientLayoutKinds(), _art.Sprites, _art.Sounds)
            ->Register(*_engine);
    } catch (const std::exception& e) {
        _err << "error: " << e.what() << '\n';
        return 1;
    }
    _art.Sprites.Install(*_engine);
    // Any code but zero ends Open and becomes the program's exit code.
    if (const int code = OpenDesktopWindow(*_engine, _art, w, _err, _window)) return code;
    // Without a report path _meter stays null, which switches off the timing and memory notes
    // everywhere else.
    if (!_options.FrameReport.empty()) {
        _meter = std::make_unique<Platform::Desktop::FrameMeter>();
        if (_options.FrameFloor) {
            int ow = 0, oh = 0;
            // The renderer's output size is in pixels and can differ from the window's size on a
            // high-density display.
            SDL_GetRendererOutputSize(_window->Renderer(), &ow, &oh);
            _floor = std::make_unique<Platform::Desktop::FrameFloor>(
                _art.Sprites, _window->Fonts(), SDL_GetWindowPixelFormat(_window->Window()), ow, oh);
        }
    }

    // The pointer reaches the GUI through one event system for the whole run.
    auto events = _engine->CreateObject("EventSystem");
    // Scene loads would otherwise take the event system with them, beginning with the first scene
    // loaded below.
    _engine->KeepAcrossLoads(events.get());
    events->AddComponent<Platform::EventSystem>();

    StartupServices services;
    try {
        services.Services = Platform::Services::ServiceSet::Desktop(_options.Content);
    } catch (const std::exception& e) {
        // No home folder to keep the device, the preferences and the downloads in.
        _err << "error: " << e.what() << '\n';
        return 1;
    }
    if (w.Audio) services.Clips = [this](std::string_view path) { return _art.Sounds.MakeClip(path); };
    // Preferences, settings and services are put in place before the Startup component is made, so
    // that they are there for whatever it runs.
    Client::AppPrefs::Install(services.Services.Preferences, services.Services.Paths);
    Client::NetworkSettings::UseSettings(*services.Services.Settings);
    AssetsBundles::DownloadManager::UseSettings(*services.Services.Settings);
    Platform::Services::ServiceSet::Install(services.Services);
    // The downloads' progress lines reach the loading screen as the boot's do.
    AssetsBundles::DownloadManager::SetUiLog(
        [](Tessil::LogMessageType type, const std::string& text) { Client::Rexes::AddUiLog().Invoke(type, Tessil::String(text)); });
    // The returned handle is kept because the destructor needs it to end the subscription.
    _uiLog = Client::Rexes::AddUiLog().AddActionListener(
        [this](Tessil::LogMessageType, Tessil::String text) { _err << "[boot] " << text.str() << '\n'; });
    _startup = _engine->CreateObject("Startup")->AddComponent<Startup>(_host, Startup::ClientPlan(services));
    // Read before the engine's log was in place: said again where it shows.
    for (const std::string& warning : services.Services.Settings->Warnings()) Tessil::Logs::LogWarning(warning);
    // The engine's log has named the step.
    if (_startup->Failure()) return 1;
    // The first scene is loaded only once the start-up has reported no failure.
    _engine->Scenes().LoadScene(FirstScene);
    // The first step's clocks start here, so the time spent on loading and start-up does not count
    // against its limit.
    _began = SteadySeconds();
    _beganGame = _engine->UnscaledTimeExact();
    // Exit codes are zero or more, so -1 can tell the caller to go on to Run.
    return -1;
}

// Reads the scenario of each play step ahead of time, those inside an ifObject included, so that a
// bad one is reported before anything is played.
bool RoadGame::ReadScenarios() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path content = fs::weakly_canonical(fs::absolute(_options.Content, ec), ec);
    // A path written with a trailing slash ends in an empty component, which would match nothing
    // in the file's path below.
    if (content.filename().empty()) content = content.parent_path();
    for (const Cursor& cursor : _steps) {
        const RoadStep& step = *cursor.Step;
        if (step.Kind != RoadStepKind::Play) continue;
        const std::string at = "varnik_client: road " + _options.Road + ": " + step.Pointer + "/scenario: ";
        // The reader has kept the path inside the folder; a link may still lead out.
        const fs::path file = fs::weakly_canonical(content / step.Scenario, ec);
        // Compares whole path components, not characters: for the folder /data/content, the file
        // /data/content2/a.json stops at "content" against "content2" and is refused, though the
        // text is a prefix.
        const auto [end, rest] = std::mismatch(content.begin(), content.end(), file.begin(), file.end());
        if (ec || end != content.end()) {
            _err << at << step.Scenario << " leads out of the content folder\n";
            return false;
        }
        try {
            Game::Scenario scenario = Views::MakeSceneScenarioReader().ReadFile(file.string());
            // Thrown, not returned, so that an unsuitable scenario is printed with the same step
            // prefix as an unreadable one.
            if (scenario.Mode != "board") throw Game::ScenarioError("mode: a board scenario is played in the game scene");
            for (const Game::ScenarioInput& in : scenario.Inputs)
                if (in.Kind != "tap" && in.Kind != "tapStick" && in.Kind != "drag")
                    throw Game::ScenarioError(in.Position + ": \"" + in.Kind +
                                              "\" is not played by the pointer (tap, tapStick and drag are)");
            // Keyed by the step's address, which stays valid as long as _road is unchanged; Play
            // looks its inputs up by it.
            _scenarios[&step] = std::move(scenario.Inputs);
        } catch (const std::exception& e) {
            _err << at << e.what() << '\n';
            return false;
        }
    }
    return true;
}

// Goes backwards, since a frame belongs to the screenshot that comes after it. Press, shot "menu",
// Play, WaitObject, shot "result", Pause first become menu, menu, level, result, result, end; the
// second pass then turns the WaitObject into "level".
void RoadGame::LabelSteps() {
    _screens.assign(_steps.size(), "end");
    std::string next = "end";
    bool playing = false;  // a play step comes before the next screenshot
    for (std::size_t i = _steps.size(); i-- > 0;) {
        const RoadStep& step = *_steps[i].Step;
        if (step.Kind == RoadStepKind::Screenshot) {
            next = step.Name;
            playing = false;
        } else if (step.Kind == RoadStepKind::Play) {
            playing = true;
        }
        _screens[i] = playing ? "level" : next;
    }
    // The waits right after a play step are the level's end playing out.
    for (std::size_t i = 1; i < _steps.size(); ++i) {
        const RoadStepKind kind = _steps[i].Step->Kind;
        // Going forwards lets a run of several waits take the label one from another. The
        // screenshot test keeps a shot that is itself named "level" from passing its name on to
        // the waits after it.
        if ((kind == RoadStepKind::WaitScene || kind == RoadStepKind::WaitObject) && _screens[i - 1] == "level" &&
            _steps[i - 1].Step->Kind != RoadStepKind::Screenshot)
            _screens[i] = "level";
    }
}

void RoadGame::WriteFrameReport() {
    if (!_meter) return;
    std::ofstream file(_options.FrameReport, std::ios::binary);
    file << _meter->Report();
    // The stream's state also covers a file that could not be opened. The failure is printed but
    // leaves the exit code alone.
    if (!file) _err << "varnik_client: " << _options.FrameReport << ": not written\n";
}

// Does not stop anything at once: the caller still has to return false, and Run may draw one more
// frame before its loop sees _done.
void RoadGame::Fail(int code, const std::string& message) {
    _err << "varnik_client: road " << _options.Road << ": " << message << '\n';
    _code = code;
    _done = true;
}

// Measures real seconds since the step began. Callers test the step's own condition first, so a
// step fulfilled late in a slow frame still passes.
bool RoadGame::Timeout(const RoadStep& step) { return SteadySeconds() - _began > step.Seconds; }

// Finds the object, then its point, then what the pointer would hit there. Callers ask again each
// frame until it succeeds or the time is up, so `why` describes the latest attempt only.
std::optional<Vector2> RoadGame::TapPoint(const RoadStep& step, std::string& why) {
    const auto target = _engine->Find(step.Object);
    if (!target || !target->ActiveInHierarchy()) {
        why = "no active object";
        return std::nullopt;
    }
    std::optional<Vector2> centre;
    if (step.At) {
        // The engine's screen counts up from its bottom edge.
        const auto& screen = _engine->Screen();
        // "At" holds fractions counted from the top left: (0.25, 0.1) on a 1280 by 720 screen
        // gives x 320 and y 0.9 * 720 = 648.
        centre = Vector2(static_cast<float>(step.At->first * screen.Width),
                         static_cast<float>((1 - step.At->second) * screen.Height));
    } else {
        // Collected afresh for each attempt, as objects may have moved or changed order since the
        // last frame.
        Platform::DrawOrder order;
        Platform::CollectDrawOrder(*_engine, order, true);
        centre = Platform::ScreenCentreOf(order, *target);
    }
    if (!centre) {
        why = "no place on the screen";
        return std::nullopt;
    }
    const auto events = _engine->FindObjectOfType<Platform::EventSystem>();
    const auto hit = events ? events->Raycast(*centre) : nullptr;
    if (!hit) {
        why = "catches no pointer";
        return std::nullopt;
    }
    // A hit on a child, such as a button's label, counts as the object; a hit on its parent does
    // not.
    if (!Within(hit.get(), *target)) {
        why = "covered by " + hit->NameText();
        return std::nullopt;
    }
    return centre;
}

// Called once a frame until it returns true. A null _gestures marks the step's first frame, so
// each way out of the step has to reset it.
bool RoadGame::Play(const RoadStep& step) {
    if (!_gestures) {
        _gestures = std::make_unique<Views::ScenarioGestures>(_scenarios.at(&step));
        _out << "road: " << step.Pointer << ": playing " << step.Scenario << '\n';
    }
    // Tested before the time limit, so inputs that were used up just in time count as played.
    if (_gestures->Used()) {
        _gestures.reset();
        return true;
    }
    if (Timeout(step)) {
        const auto board = _engine->FindObjectOfType<Views::BoardComponent>();
        // The message reads its counts from _gestures, which is why the reset comes after it.
        Fail(3, step.Pointer + ": " + step.Scenario + ": " + std::to_string(_gestures->TakenCount()) + " of " +
                    std::to_string(_gestures->Inputs().size()) + " inputs played within " + SecondsText(step.Seconds) +
                    " s" + (board && board->OpenSession() ? "" : " (no match in play)"));
        _gestures.reset();
        return false;
    }
    // The inputs due on the board of now, each at its cells' points; none
    // until the game scene plays its match.
    const auto board = _engine->FindObjectOfType<Views::BoardComponent>();
    Game::GameSession* session = board ? board->OpenSession() : nullptr;
    // Positive here, because a road is always offscreen and Open then fills in 1/60 if no step was
    // given.
    const float dt = _options.Window.FixedDeltaTime;
    // The callback holds the board, session and step by reference, so it is valid only during this
    // call. Without a session it feeds nothing.
    _events.Push(*_window, [&](Platform::Input& input) {
        if (session) _gestures->Feed(board.get(), *session, dt, _engine->TimeScale(), input, {});
    });
    return false;
}

void RoadGame::PushPointer(Uint32 type, Vector2 screen) {
    // Brings the window's size up to date before the conversion on the next line relies on it.
    _window->SyncSize();
    const Vector2 p = _window->Input().ScreenToWindow(screen);
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    // SDL's mouse events carry whole numbers, so the point is rounded to the nearest: 10.6 becomes
    // 11.
    const auto x = static_cast<Sint32>(std::lround(p.x)), y = static_cast<Sint32>(std::lround(p.y));
    const Uint32 id = SDL_GetWindowID(_window->Window());
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so the local may go. The client sees it only when the
    // queue is next read.
    SDL_PushEvent(&e);
}

void RoadGame::PushText(const std::string& text) {
    SDL_Event e{};
    // One byte of SDL's fixed text array is left for the terminator. An empty text pushes no event
    // at all.
    for (const std::string& piece : Chunks(text, sizeof e.text.text - 1)) {
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        e.text.windowID = SDL_GetWindowID(_window->Window());
        // std::string::copy writes no terminator; the zeroed event supplies it.
        piece.copy(e.text.text, piece.size());
        SDL_PushEvent(&e);
    }
}

// Both halves of the key press are queued together. Only the key code is set; scancode and
// modifiers stay zero.
void RoadGame::PushKey(SDL_Keycode key) {
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event e{};
        e.type = type;
        e.key.timestamp = SDL_GetTicks();
        e.key.windowID = SDL_GetWindowID(_window->Window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

// Needs _at to be inside the list. Returning true makes Run call Next; a failure returns false
// with _done set.
bool RoadGame::Advance() {
    const RoadStep& step = *_steps[_at].Step;
    const std::string& at = step.Pointer;
    auto active = [&](const std::string& name) {
        const auto o = _engine->Find(name);
        return o && o->ActiveInHierarchy();
    };
    auto sceneIs = [&](const std::string& name) {
        // During a load the name alone is not enough, so a scene counts only when no load is
        // running.
        return _engine->Scenes().ActiveSceneName() == name && !_engine->Scenes().IsLoading();
    };
    switch (step.Kind) {
        case RoadStepKind::WaitScene:
            if (sceneIs(step.Scene)) return true;
            if (Timeout(step))
                Fail(3, at + ": the scene \"" + step.Scene + "\" did not come within " + SecondsText(step.Seconds) +
                            " s (the active scene is \"" + _engine->Scenes().ActiveSceneName() + "\")");
            return false;
        case RoadStepKind::WaitObject:
            // One test serves both wishes: with Gone false the object must be shown, with Gone
            // true it must be inactive or missing.
            if (active(step.Object) != step.Gone) return true;
            if (Timeout(step))
                Fail(3, at + ": " + step.Object + (step.Gone ? " was still shown after " : " did not appear within ") +
                            SecondsText(step.Seconds) + " s");
            return false;
        case RoadStepKind::IfObject:
            if (active(step.Object)) return true;
            // Once the named scene is there without the object, waiting longer is pointless.
            // Running out of time skips the steps too and is no failure.
            if ((!step.Scene.empty() && sceneIs(step.Scene)) || Timeout(step)) {
                _out << "road: " << at << ": no " << step.Object << ", its steps are skipped\n";
                // Lands on the last inner step, and Next moves past it: from index 1 with a Skip
                // of 2, _at becomes 3 and then 4.
                _at += _steps[_at].Skip;
                return true;
            }
            return false;
        case RoadStepKind::Pause:
            // Counts the engine's unscaled time, not the real seconds that Timeout uses.
            return _engine->UnscaledTimeExact() - _beganGame >= step.Seconds;
        case RoadStepKind::Press:
        case RoadStepKind::Type: {
            // Each phase takes a frame of its own: move and press down, release, type, check the
            // text. The client thus handles one before the next is sent.
            if (_phase == 0) {
                std::string why;
                const auto point = TapPoint(step, why);
                if (!point) {
                    if (Timeout(step))
                        Fail(3, at + ": " + step.Object + " cannot be pressed within " + SecondsText(step.Seconds) +
                                    " s: " + why);
                    return false;
                }
                // Find cannot come back empty here, since TapPoint has just found the same object.
                // The wrong kind of object fails at once, as waiting would not change it.
                if (step.Kind == RoadStepKind::Type && !_engine->Find(step.Object)->GetComponent<Platform::InputField>()) {
                    Fail(3, at + ": " + step.Object + " is no input field");
                    return false;
                }
                // Kept so that the release goes to the same place even if the object moves in
                // between.
                _point = *point;
                PushPointer(SDL_MOUSEMOTION, _point);
                PushPointer(SDL_MOUSEBUTTONDOWN, _point);
                _phase = 1;
                return false;
            }
            if (_phase == 1) {
                PushPointer(SDL_MOUSEBUTTONUP, _point);
                _phase = 2;
                return step.Kind == RoadStepKind::Press;
            }
            if (_phase == 2) {
                // The field has the focus: the text comes as typed, Return ends the edit.
                PushText(step.Text);
                PushKey(SDLK_RETURN);
                _phase = 3;
                return false;
            }
            const auto object = _engine->Find(step.Object);
            const auto field = object ? object->GetComponent<Platform::InputField>() : nullptr;
            // Looked up again, as the object may have gone since the press. The text is compared
            // once, so a field that shortened or altered it fails the step without waiting.
            if (!field || field->GetText() != step.Text) {
                Fail(3, at + ": " + step.Object + " did not take the text \"" + step.Text + "\"");
                return false;
            }
            return true;
        }
        case RoadStepKind::Screenshot: {
            // Takes two calls around one frame: the first asks for the capture, the second, made
            // by Run after Frame, saves it.
            if (!_shotPending) {
                if (_meter) {
                    auto& executor = _window->Executor();
                    // Rounds down to whole KiB: 2047 bytes print as 1.
                    const auto kib = [](size_t bytes) { return std::to_string(bytes >> 10) + " KiB"; };
                    _meter->NoteResident(step.Name, Platform::Desktop::ResidentBytes(),
                                         "text " + kib(executor.Texts().Bytes()) + " in " +
                                             std::to_string(executor.Texts().Count()) + ", scaled " +
                                             kib(executor.ScaledPictures().Bytes()) + " in " +
                                             std::to_string(executor.ScaledPictures().Count()) + ", sprites " +
                                             std::to_string(executor.Uploads()) + " (" + std::to_string(executor.SpriteTextures()) +
                                             " held, " + kib(executor.SpriteBytes()) + ", made again " +
                                             std::to_string(executor.Reuploads()) + "), font blocks " +
                                             kib(_window->Fonts().BlockBytes()) + ", music started " +
                                             std::to_string(_window->Audio().MusicStarted()));
                }
                _window->CaptureNextFrame();
                _shotPending = true;
                return false;
            }
            // Cleared before saving, so that no failure below leaves the flag set.
            _shotPending = false;
            std::error_code ec;
            // The error code is not looked at; whether the step fails is decided by the save
            // below.
            std::filesystem::create_directories(_options.ShotDir, ec);
            const std::string path = (std::filesystem::path(_options.ShotDir) / (step.Name + RoadScript::ShotExtension)).string();
            std::string error;
            if (!_window->SaveScreenshot(path, step.Objects, error)) {
                Fail(1, at + ": screenshot " + path + ": " + error);
                return false;
            }
            _window->DropCapture();
            _out << path << '\n';
            // Flushed so that a program reading the output learns of the file as soon as it is
            // written.
            _out.flush();
            return true;
        }
        case RoadStepKind::PinSeed:
            Views::LevelTestComponent::PinSeed(step.Seed);
            _out << "road: " << at << ": the main line's boards draw from seed " << step.Seed << '\n';
            return true;
        case RoadStepKind::Play:
            return Play(step);
    }
    return false;
}

// Both clocks restart, so each step's limit or pause counts from its own beginning.
void RoadGame::Next() {
    ++_at;
    _phase = 0;
    _began = SteadySeconds();
    _beganGame = _engine->UnscaledTimeExact();
}

int RoadGame::Run() {
    bool open = true;
    while (open && !_done) {
        // At most one step is finished here per frame, so even steps that are done at once take a
        // frame each.
        if (_road && _at < _steps.size() && Advance()) Next();
        // A frame that takes a screenshot reads its pixels and checks its
        // layout: the road's work, not the client's.
        const bool timed = _meter && !_shotPending;
        const double start = timed ? Platform::Desktop::ThreadCpuSeconds() : 0;
        const double began = timed ? Platform::Desktop::MonotonicSeconds() : 0;
        // False ends the loop; a window closed by the player leaves _code at 0.
        open = _window->Frame();
        if (timed && open) {
            const double cpu = Platform::Desktop::ThreadCpuSeconds() - start;
            // Drawn after the frame's CPU time was taken, so its cost is not counted in it.
            // Without a floor, -1 stands in for the time.
            const double floor = _floor ? _floor->Draw(_window->List(), _window->DrawnBox()) : -1;
            // Advance may just have finished the last step, and then _at is past the list and must
            // not be used as an index.
            const bool onRoad = _road && _at < _steps.size();
            _meter->Add(onRoad ? _screens[_at] : "end",
                        (onRoad ? _steps[_at].Step->Pointer + " " : std::string()) + _engine->Scenes().ActiveSceneName(),
                        cpu, floor, began);
        }
        // A screenshot step asked for this frame: its pixels and the draw
        // list its sidecar's rectangles come from are the frame's own.
        if (_shotPending && !_done && Advance()) Next();
        // Comes after the screenshot's second half, so a road that ends on a screenshot finishes
        // in that same frame.
        if (_road && !_done && _at >= _steps.size()) {
            _out << "road: played to its end\n";
            _done = true;
        }
    }
    // Written after a failed step or a closed window as well, with the frames timed so far.
    WriteFrameReport();
    return _code;
}

int RunRoadMode(Host& host, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RoadOptions options;
    std::string error;
    if (!options.Parse(args, error)) {
        err << "varnik_client: " << error << '\n';
        return 2;
    }
    RoadGame game(host, std::move(options), out, err);
    // Either way out destroys the game, so the destructor's shutdown order applies to a failed
    // Open too.
    if (const int code = game.Open(); code >= 0) return code;
    return game.Run();
}

}  // namespace Varnik::App
