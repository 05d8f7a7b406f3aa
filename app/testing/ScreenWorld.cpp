/*
 * Builds a headless engine around the program's host and drives it as a player would. Construction
 * loads the art, sizes the screen and hooks the log; a test then wakes the start-up or loads
 * layouts and advances through Step, which the run loops and the pointer share. Press finds an
 * object, checks by raycast that it can be reached, and only then feeds input; Type builds on
 * Press. Close takes the parts down in a fixed order.
 */
#include "app/testing/ScreenWorld.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

#include "app/GuiTables.h"
#include "framework/core/base/Exceptions.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawOrder.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"

#ifndef VARNIK_SOURCE_DIR
#error "the kit needs VARNIK_SOURCE_DIR"
#endif

namespace Varnik::App::Testing {

std::string SampleContent() { return std::string(VARNIK_SOURCE_DIR) + "/content/sample"; }

std::string PathOf(const Platform::SceneObject& object) {
    std::string path = object.NameText();
    // Parents are put in front while walking up: "Ok", then "Dialog/Ok", then "Canvas/Dialog/Ok".
    for (const Platform::SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->NameText() + "/" + path;
    return path;
}

ScreenWorld::ScreenWorld(WorldOptions worldOptions)
    : options(std::move(worldOptions)),
      clock(std::make_shared<Tessil::ManualClock>(options.ClockStart)),
      host(HostOptions{nullptr, clock}) {
    art.LoadFolder(SampleContent());
    engine = std::make_unique<Platform::Engine>();
    engine->Screen().Width = options.ScreenWidth;
    engine->Screen().Height = options.ScreenHeight;
    art.Sprites.Install(*engine);
    engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
        // The lock lets a line be logged on another thread while a test reads the list.
        std::lock_guard<std::mutex> g(_linesLock);
        _lines.push_back({type, message});
    });
}

ScreenWorld::~ScreenWorld() { Close(); }

namespace {
// The start-up table's GUI modules, in its order.
constexpr std::string_view GuiRows[] = {"MappingSubSystem", "ResourceSubSystem", "CardImageSubSystem", "GuiSubSystem"};

bool IsGuiRow(const StartupModule& row) {
    for (auto name : GuiRows)
        if (row.Name == name) return true;
    return false;
}
}  // namespace

// The slots keep the table's order but lose their row names. UseGuiModules names them again by
// position, so a test that swaps one module should keep its index.
std::vector<std::function<void(Host&)>> GuiModules() {
    std::vector<std::function<void(Host&)>> slots;
    // The GUI modules take no device service.
    for (auto& row : Startup::Modules(StartupServices{}))
        if (IsGuiRow(row)) slots.push_back(std::move(row.Make));
    return slots;
}

void UseGuiModules(std::vector<StartupModule>& rows, const std::vector<std::function<void(Host&)>>& slots) {
    auto first = std::find_if(rows.begin(), rows.end(), IsGuiRow);
    if (first == rows.end()) throw Tessil::InvalidOperationException("The start-up table has no GUI module.");
    // The position is saved as an index because the erase below invalidates iterators. No GUI row
    // stands before the first one, so the index still fits afterwards: with GUI rows at 1 to 4,
    // the replacements go in at 1.
    const auto at = first - rows.begin();
    rows.erase(std::remove_if(rows.begin(), rows.end(), IsGuiRow), rows.end());
    std::vector<StartupModule> gui;
    // Slots beyond the four known names are numbered from one, so index 4 becomes "GUI module 5".
    for (std::size_t i = 0; i < slots.size(); ++i)
        gui.push_back({i < std::size(GuiRows) ? std::string(GuiRows[i]) : "GUI module " + std::to_string(i + 1), slots[i]});
    rows.insert(rows.begin() + at, gui.begin(), gui.end());
}

std::shared_ptr<Startup> ScreenWorld::WakeStartup(StartupPlan plan) {
    auto holder = engine->CreateObject("Startup");
    auto startup = holder->AddComponent<Startup>(host, std::move(plan));
    // The failure is recorded without ending the test, and the component is still returned for the
    // caller to inspect.
    if (const auto& failed = startup->Failure())
        ADD_FAILURE() << "the start-up failed at " << failed->Step << ": " << failed->Message;
    return startup;
}

void ScreenWorld::LoadLayouts(const std::string& content) {
    VarnikScripts::GuiComponent::LayoutLibrary::Load(content, ClientLayoutKinds())->Register(*engine);
}

void ScreenWorld::Close() {
    // A derived destructor calls this first and the base destructor calls it again; the flag makes
    // the second call do nothing.
    if (_closed) return;
    _closed = true;
    // A queued tree action left in the host's queue would keep the tree, and
    // through its hooks the modules, alive: the host drains what is left.
    host.Stop();
    // The kept offers and subscriptions go while the engine and mapper still exist. The recorder
    // stops only after the engine, so it can still see what dying objects hand over.
    keep.clear();
    engine.reset();
    mapper.Stop();
    host.Teardown();
}

void ScreenWorld::Step(int n) {
    for (int i = 0; i < n; ++i) {
        const float dt = engine->FixedDeltaTime();
        // The step in whole ticks: fifty frames of 0.02 s are one second on the clock.
        if (options.ClockFollowsFrames)
            clock->Advance(Tessil::TimeSpan(std::llround(static_cast<double>(dt) * Tessil::TimeSpan::TicksPerSecond)));
        // The clock has already moved, so code run in this frame reads a time that includes the
        // frame's own step.
        engine->Step(dt);
    }
}

void ScreenWorld::RunFor(double seconds) {
    // A float step of 0.02 widens to slightly less, so one second divides to about 50.000001 and a
    // bare ceil would give 51 frames. Taking off 0.001 first gives 50.
    const double dt = engine->FixedDeltaTime();
    // Whole frames; a remainder below a thousandth of a frame is rounding.
    const auto frames = static_cast<int>(std::ceil(seconds / dt - 1e-3));
    Step(frames > 0 ? frames : 0);
}

bool ScreenWorld::RunUntilWithin(const std::function<bool()>& done, double seconds) {
    const double dt = engine->FixedDeltaTime();
    const auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-3));
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    // The predicate is checked before the bounds, so it gets a last look after the final frame,
    // and a bound of zero seconds still checks it once.
    for (long i = 0; !done(); ++i) {
        if (i >= frames || std::chrono::steady_clock::now() > end) return false;
        Step();
    }
    return true;
}

bool ScreenWorld::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // This bound is real time, so the number of frames that fit in it varies with the machine.
        if (std::chrono::steady_clock::now() > end) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {

// The walk starts at the object itself, so a hit on a button or on a label inside it both count as
// the button.
bool Within(const Platform::SceneObject* o, const Platform::SceneObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

std::string Describe(Platform::Vector2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

}  // namespace

std::optional<Platform::Vector2> ScreenWorld::ScreenCentre(const Platform::SceneObject& object) const {
    Platform::DrawOrder order;
    // The draw order is collected anew on each call, so the point follows objects that have moved
    // since the last one.
    Platform::CollectDrawOrder(*engine, order, true);
    return Platform::ScreenCentreOf(order, object);
}

::testing::AssertionResult ScreenWorld::Press(std::string_view nameOrPath) {
    const auto target = engine->Find(nameOrPath);
    if (!target) return ::testing::AssertionFailure() << "no active object named " << nameOrPath;
    const auto centre = ScreenCentre(*target);
    if (!centre) return ::testing::AssertionFailure() << PathOf(*target) << " has no place on the screen";
    auto events = engine->FindObjectOfType<Platform::EventSystem>();
    if (!events) {
        // The scene brings none: one for the world's life, as a scene's own would be.
        auto holder = engine->CreateObject("EventSystem");
        engine->KeepAcrossLoads(holder.get());
        events = holder->AddComponent<Platform::EventSystem>();
        Step();
    }
    // The ray is cast before any input is fed, so a failed press leaves the pointer alone and
    // never reaches the covering object.
    const auto hit = events->Raycast(*centre);
    if (!hit)
        return ::testing::AssertionFailure() << PathOf(*target) << " at " << Describe(*centre)
                                             << " catches no pointer (nothing there is a raycast target)";
    if (!Within(hit.get(), *target))
        return ::testing::AssertionFailure() << PathOf(*target) << " at " << Describe(*centre) << " is covered by "
                                             << PathOf(*hit);
    auto& input = engine->GetInput();
    // Down and up are fed in separate frames, and both frames have run by the time success is
    // returned.
    input.FeedPointerPosition(*centre);
    input.FeedPointerDown();
    Step();
    input.FeedPointerUp();
    Step();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenWorld::Type(std::string_view nameOrPath, const std::string& text) {
    const auto target = engine->Find(nameOrPath);
    if (!target) return ::testing::AssertionFailure() << "no active object named " << nameOrPath;
    const auto field = target->GetComponent<Platform::InputField>();
    if (!field) return ::testing::AssertionFailure() << PathOf(*target) << " is no InputField";
    // Pressing first makes a covered field fail before its text changes.
    if (auto pressed = Press(nameOrPath); !pressed) return pressed;
    // Checked after the press, because the frames it ran may have changed the field's state.
    if (!field->IsInteractable()) return ::testing::AssertionFailure() << PathOf(*target) << " takes no input";
    // The text is set in one call, not key by key, and no frame runs afterwards; a test waiting
    // for a later effect steps the world itself.
    field->SetText(text);
    field->EndEdit();
    return ::testing::AssertionSuccess();
}

void ScreenWorld::EngineLog(Platform::LogType type, const std::string& message, const std::string& trace) {
    engine->App().Log(type, message, trace);
}

int ScreenWorld::LinesContaining(Platform::LogType type, const std::string& part) {
    std::lock_guard<std::mutex> g(_linesLock);
    int n = 0;
    for (const auto& l : _lines)
        if (l.Type == type && l.Text.find(part) != std::string::npos) ++n;
    return n;
}

std::vector<EngineLine> ScreenWorld::Lines() {
    std::lock_guard<std::mutex> g(_linesLock);
    // A copy is returned, so the caller can walk it without the lock while logging goes on.
    return _lines;
}

}  // namespace Varnik::App::Testing
