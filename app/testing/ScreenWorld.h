#pragma once
// What both test worlds share: the program's composition root (a Host over a
// ManualClock), a headless engine whose sprites come from the sample's art
// catalogue, a recorder of everything handed to the global mapper, the
// engine's log, frames of the engine's fixed step, and the pointer pressing
// objects by name through the event system's raycast.
//
// Frames: Step runs whole frames of the fixed step; when the clock follows
// the frames (the default) each frame also moves the ManualClock by that
// step, so game time and clock time agree. RunUntil steps frames until its
// predicate holds, waiting a millisecond of real time between frames for the
// servers' sockets, and gives up after a real-time bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Host.h"
#include "app/Startup.h"
#include "app/testing/MapperRecorder.h"
#include "app/testing/WorldRecorders.h"
#include "framework/core/base/IDisposable.h"
#include "framework/core/base/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/render/Catalogues.h"

namespace Varnik::App::Testing {

// The sample content folder.
std::string SampleContent();

// An object's path from its root, "Canvas/Dialog/Ok".
std::string PathOf(const Platform::SceneObject& object);

struct EngineLine {
    Platform::LogType Type;
    std::string Text;
};

struct WorldOptions {
    // Where the clock starts.
    Tessil::DateTime ClockStart = Tessil::DateTime(2024, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc);
    // Each frame moves the clock by its step; off, the clock moves only when
    // a test moves it.
    bool ClockFollowsFrames = true;
    // The screen the engine lays its canvases out on (the window's phone shape).
    int32_t ScreenWidth = 540, ScreenHeight = 960;
};

// The GUI modules as the start-up makes them right after the app module: the
// program's registration list handed to the shell, then Mapping, Resource,
// CardImage and Gui (the start-up table's rows).
std::vector<std::function<void(Host&)>> GuiModules();
// The start-up table's GUI module rows replaced, in their place, by `slots`.
void UseGuiModules(std::vector<StartupModule>& rows, const std::vector<std::function<void(Host&)>>& slots);

class ScreenWorld {
public:
    explicit ScreenWorld(WorldOptions options = {});
    virtual ~ScreenWorld();
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // The content's GUI layouts, checked and registered in the world's engine
    // (templates and scenes) as the program registers them.
    void LoadLayouts(const std::string& content = SampleContent());

    // Wakes the client's start-up component over `plan` on an object of the
    // world's engine, as the first scene does (the registrations, the modules
    // through the world's host, the application host). A failed step fails
    // the test, naming the step.
    std::shared_ptr<Startup> WakeStartup(StartupPlan plan);

    // ---- frames
    // `n` frames of the engine's fixed step.
    void Step(int n = 1);
    // Frames of the fixed step covering `seconds` of game time.
    void RunFor(double seconds);
    // Frames until `done` holds (checked before each frame); false when the
    // real-time bound passes first.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return RunUntil(done, limit);
    }
    // Frames until `done` holds, for at most `seconds` of game time: for what
    // the frames themselves decide (a match played out), whose bound is the
    // same on a fast machine and under a sanitizer. Ten minutes of real time
    // stop a frame loop that hangs.
    bool RunUntilWithin(const std::function<bool()>& done, double seconds);
    // For what must not happen: a short bounded look.
    bool HappensSoon(const std::function<bool()>& done) { return RunUntil(done, std::chrono::milliseconds(300)); }

    // ---- the pointer
    // The screen point at the centre of an object as the pointer sees it:
    // its drawn rectangle's centre, through the camera that draws it; none
    // when it has neither a drawn graphic nor a rectangle.
    std::optional<Platform::Vector2> ScreenCentre(const Platform::SceneObject& object) const;
    // Presses and releases the pointer over the active object named `nameOrPath`
    // (a frame each), through the event system; fails naming what covers it
    // when the raycast there hits another object, or when there is no such object.
    ::testing::AssertionResult Press(std::string_view nameOrPath);
    // Presses the named InputField, then gives it `text` and ends the edit.
    ::testing::AssertionResult Type(std::string_view nameOrPath, const std::string& text);

    // ---- the mapper
    // A handler of T for the world's life that opens nothing and keeps what
    // it is handed (it takes T from handlers offered after it).
    template <class T>
    std::shared_ptr<KeptRecords<T>> KeepRecords() {
        auto kept = std::make_shared<KeptRecords<T>>();
        keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<T>(kept));
        return kept;
    }

    // ---- the engine's log
    void EngineLog(Platform::LogType type, const std::string& message, const std::string& trace = std::string());
    int LinesContaining(Platform::LogType type, const std::string& part);
    std::vector<EngineLine> Lines();

    const WorldOptions options;
    std::shared_ptr<Tessil::ManualClock> clock;
    // Before everything that reads a registry; torn down last.
    Host host;
    Platform::Render::ArtCatalogues art;
    std::unique_ptr<Platform::Engine> engine;
    MapperRecorder mapper;
    // Offers and subscriptions a test keeps for the world's life.
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;

protected:
    // Lets the host's modules go and the engine after them, before the
    // registries: a world's destructor of a derived class calls it first.
    void Close();

private:
    std::mutex _linesLock;
    std::vector<EngineLine> _lines;
    bool _closed = false;
};

}  // namespace Varnik::App::Testing
