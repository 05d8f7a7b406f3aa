#pragma once
// The client program's window: the game scene of a SceneSetup played in the
// desktop window. The window's loop drives the scene's runner with the
// window's snapshots and its measured frame time (or a fixed one). A
// scenario's inputs are pushed as SDL mouse and key events at the cells'
// window points through the letterbox, one frame of the press after another,
// so they take the path a player's clicks take; without inputs the player
// plays. At the end the result line is printed (and the record written); the
// window stays until Escape or close, which send the application's quit
// event. Offscreen (SDL's offscreen driver, software renderer), the run ends
// with the game and chosen frames are saved as BMP screenshots.
#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneMode.h"
#include "app/window/ScriptedEvents.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/Catalogues.h"

namespace Varnik::App {

class AudioSubSystem;

// Whether the environment names a display (X11 or Wayland).
bool HasDisplay();
// Opens the desktop window over `engine` (offscreen when `options` say so)
// into `window`: 0, or the program's exit code with its line on `err` -
// NoDisplayExitCode for "no display", 1 for any other failure.
int OpenDesktopWindow(Platform::Engine& engine, Platform::Render::ArtCatalogues& art,
                      const Platform::Desktop::WindowOptions& options, std::ostream& err,
                      std::unique_ptr<Platform::Desktop::DesktopWindow>& window);

struct WindowRunOptions {
    Platform::Desktop::WindowOptions Window;
    // "idle" (the board's first idle frame), "end" (the run's last frame) and
    // frame numbers (counted from 1).
    bool ShotIdle = false, ShotEnd = false;
    std::vector<int64_t> ShotFrames;
    std::string ShotDir = "build/screenshots";

    // The window's options of a SceneArgs (--offscreen, --mute, --fixed-dt S,
    // --size WxH, --screenshot-frames L, --screenshot-dir D); false with `error`.
    bool Parse(const std::vector<std::string>& args, std::string& error);
};

class WindowGame {
public:
    WindowGame(SceneSetup setup, std::ostream& out, std::ostream& err);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Whether a window's frames wait out the frame rate (checks run unpaced);
    // set before Open. Offscreen frames never wait.
    void SetPaced(bool paced) noexcept { _paced = paced; }
    // Reads the window's options, starts the run (the level checked against
    // the configuration first), loads the art and opens the window. -1 when
    // it is open; otherwise the exit code (2 bad input, 5 no display).
    int Open();
    // One frame; false once the window has closed.
    bool Frame();
    // Frames until the window closes (offscreen: until the run ends); the exit code.
    int Run();

    // The run's end has been reported (result line, record).
    bool Ended() const noexcept { return _ended; }
    // The exit code so far: the run's once it ended, 0 for a game left.
    int ExitCode() const noexcept { return _code; }
    const std::vector<std::string>& Screenshots() const noexcept { return _shots; }
    Platform::Desktop::DesktopWindow& Window() noexcept { return *_window; }
    Views::GameSceneRunner& Runner() noexcept { return *_runner; }
    Platform::Engine& GetEngine() noexcept { return *_engine; }
    Platform::Render::ArtCatalogues& Art() noexcept { return _art; }

private:
    void PushScripted();
    void Step(float dt);
    void End(bool left);
    void SaveShot(const std::string& name);

    SceneSetup _setup;
    std::ostream& _out;
    std::ostream& _err;
    WindowRunOptions _options;
    Platform::Render::ArtCatalogues _art;
    std::unique_ptr<Platform::Engine> _engine;
    // The game's queued actions at the engine's fixed steps (gone before the engine).
    std::unique_ptr<EngineQueueScope> _queue;
    std::unique_ptr<Views::GameSceneRunner> _runner;
    std::unique_ptr<Platform::Desktop::DesktopWindow> _window;
    std::shared_ptr<AudioSubSystem> _audio;
    // The scenario's feed, read back frame by frame to be pushed as events.
    ScriptedEvents _events;
    bool _scripted = false;
    bool _ended = false, _closed = false, _idleSeen = false;
    bool _endNow = false;
    int64_t _frame = 0;
    bool _paced = true;
    std::vector<std::string> _pendingShots;
    std::vector<std::string> _shots;
    int _code = 0;
};

// `args` are the program's arguments after its name.
int RunWindowMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Varnik::App
