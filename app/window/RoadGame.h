#pragma once
// The client program from its boot, in the desktop window: `varnik_client
// [CONTENT] [--road FILE] [--offscreen] [--mute] [--size WxH] [--fixed-dt S]
// [--screenshot-dir D] [--frame-report FILE [--frame-floor]]`. The start-up component makes the client's modules
// over the desktop services (the settings file names the servers) and the
// window opens on "GameBegin": the version check, the resource update, the
// logins, the name window of a new player, the main UI.
//
// With a display and no road the player plays. Without a display, or with
// --road FILE (default <content>/road/main.json), the window is drawn
// offscreen and a road script (app/RoadScript.h) plays the client: its
// presses and typing go in as SDL events at the objects' window points, as
// a player's would, and each screenshot step saves <dir>/<name>.bmp with its
// sidecar (FILE.json) of the named objects' rectangles, its path printed.
// With --frame-report FILE the road's frames are timed by screen (each
// frame's main-thread CPU time, counted to the screen of the road's next
// screenshot, or to "level" from the steps leading to a play step through
// the waits right after it; the frames that take a screenshot are left out)
// and the memory read at each screenshot; FILE gets the table
// (platform/desktop/FrameFloor.h) when the road ends.
// --frame-floor draws each timed frame's list again by the bare floor loop.
// A play step's scenario inputs go in the same way, as the direct game's
// scripted ones do: gestures at the cells' window points on the board of
// the game scene once it plays its match.
//
// Exit codes: 0 the road played through (or the player closed the window),
// 1 the layouts, the art, the window or the start-up failed (printed), 2 a
// bad option, a bad road script (file and JSON pointer printed) or a play
// step's scenario that cannot be read or played (its step named), 3 a step
// of the road did not come to pass within its time (the step printed), 5 no
// display and no way to draw offscreen.
#include <SDL.h>

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RoadScript.h"
#include "app/window/ScriptedEvents.h"
#include "framework/core/base/IDisposable.h"
#include "game/headless/Scenario.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FrameFloor.h"
#include "platform/engine/Engine.h"
#include "platform/render/Catalogues.h"

namespace Varnik::Views {
class ScenarioGestures;
}

namespace Varnik::App {

class Host;
class Startup;

struct RoadOptions {
    std::string Content = "content/sample";
    Platform::Desktop::WindowOptions Window;
    // The road script; empty: none, unless there is no display (then the
    // content's road/main.json).
    std::string Road;
    std::string ShotDir = "build/screenshots/road";
    std::string FrameReport;
    bool FrameFloor = false;

    // `args` are the program's arguments after its name; false with `error`.
    bool Parse(const std::vector<std::string>& args, std::string& error);
};

class RoadGame {
public:
    static constexpr const char* FirstScene = "GameBegin";
    static constexpr const char* DefaultRoad = "road/main.json";

    RoadGame(Host& host, RoadOptions options, std::ostream& out, std::ostream& err);
    ~RoadGame();
    RoadGame(const RoadGame&) = delete;
    RoadGame& operator=(const RoadGame&) = delete;

    // Reads the road, the layouts and the art, opens the window and wakes the
    // start-up. -1 when the client runs; otherwise the exit code.
    int Open();
    // Frames until the road ends or the window closes; the exit code.
    int Run();

private:
    struct Cursor {
        // The step flattened: an ifObject's "then" follows it, skipped as a whole.
        const RoadStep* Step;
        std::size_t Skip;
    };
    // One road step's share of a frame; true when the step is done.
    bool Advance();
    void Next();
    bool Timeout(const RoadStep& step);
    // The object's point on the engine's screen (its centre, or the step's
    // "at") when the pointer's raycast there hits it (or a child); none
    // otherwise, with why in `why`.
    std::optional<Platform::Vector2> TapPoint(const RoadStep& step, std::string& why);
    void PushPointer(Uint32 type, Platform::Vector2 screen);
    void PushText(const std::string& text);
    void PushKey(SDL_Keycode key);
    void Fail(int code, const std::string& message);
    // The screen each flattened step's frames count to.
    void LabelSteps();
    void WriteFrameReport();
    // Reads the scenarios of the road's play steps; false (printed) for one
    // that cannot be read or played by the pointer in the client.
    bool ReadScenarios();
    // A play step's frame: its gestures pushed as the window's events.
    bool Play(const RoadStep& step);

    Host& _host;
    RoadOptions _options;
    std::ostream& _out;
    std::ostream& _err;
    std::optional<RoadScript> _road;
    std::vector<Cursor> _steps;
    std::vector<std::string> _screens;  // by flattened step
    std::size_t _at = 0;
    // The current step: its phase, when it began (steady seconds and the
    // engine's unscaled time), and a press's point.
    int _phase = 0;
    double _began = 0, _beganGame = 0;
    Platform::Vector2 _point;
    bool _shotPending = false;
    // The play steps' inputs, and the gestures of the one playing.
    std::map<const RoadStep*, std::vector<Game::ScenarioInput>> _scenarios;
    std::unique_ptr<Views::ScenarioGestures> _gestures;
    ScriptedEvents _events;
    int _code = 0;
    bool _done = false;

    Platform::Render::ArtCatalogues _art;
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<Platform::Desktop::DesktopWindow> _window;
    std::shared_ptr<Startup> _startup;
    std::shared_ptr<Tessil::IDisposable> _uiLog;
    std::unique_ptr<Platform::Desktop::FrameMeter> _meter;
    std::unique_ptr<Platform::Desktop::FrameFloor> _floor;
};

// `args` are the program's arguments after its name.
int RunRoadMode(Host& host, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Varnik::App
