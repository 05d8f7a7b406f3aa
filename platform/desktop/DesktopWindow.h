#pragma once
// The desktop window over SDL2: a resizable, high-DPI window (540 × 960
// points unless told) running the engine frame by frame. Each frame: SDL's
// events (real or pushed) into the input model, the step, the draw list,
// drawing, present, paced to the engine's target frame rate. The window only
// feeds snapshots and draws; it changes nothing in the game.
//
// Minimised, the engine gets its pause event and nothing is drawn, but the
// steps go on (the main-thread queue must not stall). Closing sends the
// application's quit event once and ends the loop after its hooks; so does
// the engine's own quit request.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SdlEvents.h"
#include "platform/render/Catalogues.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputModel.h"
#include "platform/render/LayoutAudit.h"

namespace Platform::Desktop {

// The exit code of a program that found no display to open a window on.
inline constexpr int NoDisplayExitCode = 5;
inline constexpr float MaximumFrameSeconds = 0.1f;

struct WindowOptions {
    std::string Title = "Varnik";
    int32_t Width = 540, Height = 960;  // points
    Render::ScreenShape Shape = Render::ScreenShape::Phone;
    // Above zero: every frame steps this long (checks, screenshots);
    // otherwise the measured frame time, at most MaximumFrameSeconds.
    float FixedDeltaTime = 0;
    // Wait out each frame to the engine's target frame rate (60 unless set).
    bool Paced = true;
    // SDL's offscreen video driver and a software renderer: no display needed.
    bool Offscreen = false;
    bool Audio = true;
    size_t TextCacheBytes = DefaultTextCacheBytes;
    // --frames N: run N frames and stop; --screenshot FILE: save the last one.
    int64_t Frames = -1;
    std::string Screenshot;
    // Objects whose screen rectangles the screenshot's sidecar lists.
    std::vector<std::string> SidecarObjects;

    // Reads --frames N, --screenshot FILE, --fixed-dt S, --offscreen, --mute
    // and --size WxH; false with `error` on a bad value. Other arguments are
    // left to the caller.
    bool Parse(const std::vector<std::string>& args, std::string& error);
};

// Captured output pixels, RGBA rows from the top.
struct FramePixels {
    int32_t Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
    uint32_t At(int32_t x, int32_t y) const;  // 0xRRGGBBAA
};

// Reads the renderer's output (before present).
FramePixels ReadPixels(SDL_Renderer* renderer);
// Saves pixels as a 32-bit BMP; false with SDL's error.
bool SaveBmp(const FramePixels& pixels, const std::string& path, std::string& error);

// Where the object of that name or path was drawn, everything under it
// included, in the image's pixels (rows down from the top): the bounds of its
// quads and texts in `list`, placed through the letterbox `box`. None when
// the object is missing or drew nothing.
std::optional<SDL_Rect> DrawnRect(const Engine& engine, const Render::DrawList& list, const Render::Letterbox& box,
                                  const std::string& name);
// Saves `pixels` as a BMP at `path` and its sidecar at `path` + ".json": the
// image's, the screen's and the letterbox's sizes, each named object's
// drawn rectangle (null when it drew nothing) and the frame's layout
// findings (AuditLayout of the frame when it was drawn), each
// {"rule", "object", "detail"}.
bool SaveScreenshotWithSidecar(const FramePixels& pixels, const Engine& engine, const Render::DrawList& list,
                               const Render::Letterbox& box, const std::vector<std::string>& objects,
                               const std::vector<Render::LayoutFinding>& layout, const std::string& path,
                               std::string& error);

// A renderer drawing into a memory surface: no display, no window.
class OffscreenTarget {
public:
    OffscreenTarget(int32_t width, int32_t height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    SDL_Renderer* Renderer() const noexcept { return _renderer; }
    SDL_Surface* Surface() const noexcept { return _surface; }
    FramePixels Read() const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

class DesktopWindow {
public:
    // The engine and catalogues must outlive the window's use of them; the
    // window never touches the engine from its destructor.
    DesktopWindow(Engine& engine, Render::ArtCatalogues& art, WindowOptions options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Starts SDL and opens the window, its renderer, the fonts and sound.
    // False with Error() when there is no display (or SDL does not start) or
    // the default font is missing; sound failing only warns.
    bool Open();
    const std::string& Error() const noexcept { return _error; }

    // What one frame steps; the engine's Step unless replaced (a runner's step).
    std::function<void(float dt)> StepFunction;
    // Called after the events of a frame, before its step.
    std::function<void()> BeforeStep;

    // One frame; false once the window is closed.
    bool Frame();
    // Frames until closed (or options' Frames), then the screenshot if asked;
    // the process exit code: 0, or 1 when the screenshot failed.
    int Run();
    // Asks the loop to close at the next frame, as the close button does.
    void RequestClose() noexcept { _closeRequested = true; }
    bool Closed() const noexcept { return _closed; }
    int32_t QuitEventsSent() const noexcept { return _quitSent; }

    // The last drawn frame's pixels (captured when asked before the frame).
    void CaptureNextFrame() noexcept { _capture = true; }
    const FramePixels& Captured() const noexcept { return _captured; }
    // Lets the captured frame's pixels go once they are saved: a frame of the
    // window's size is megabytes the next screen has no use for.
    void DropCapture() noexcept {
        _captured = FramePixels{};
        _capturedLayout = {};
    }
    // The layout findings of the captured frame.
    const std::vector<Render::LayoutFinding>& CapturedLayout() const noexcept { return _capturedLayout; }
    // Saves the captured frame with its JSON sidecar (FILE.json): screen
    // size, letterbox, and the named objects' rectangles in image pixels.
    bool SaveScreenshot(const std::string& path, const std::vector<std::string>& objects, std::string& error) const;
    // The union of the drawn quads and texts of `name` and its children in
    // image pixels from the top-left, or none when nothing of it was drawn.
    std::optional<SDL_Rect> ObjectRect(const std::string& name) const;

    // Brings the input model's letterbox to the window's current size (each
    // frame does so after its events; a caller placing pointer events in
    // window points does so first).
    void SyncSize();

    Render::InputModel& Input() noexcept { return *_input; }
    const Render::DrawList& List() const noexcept { return _list; }
    DrawExecutor& Executor() noexcept { return *_executor; }
    FontSet& Fonts() noexcept { return *_fonts; }
    // The letterbox the last frame was drawn through.
    const Render::Letterbox& DrawnBox() const noexcept { return _drawnBox; }
    MixerAudio& Audio() noexcept { return *_audio; }
    const Render::ITextMeasure& Measure() const noexcept { return *_measure; }
    SDL_Window* Window() const noexcept { return _window; }
    SDL_Renderer* Renderer() const noexcept { return _renderer; }
    bool TextInputOn() const noexcept { return _textInput; }
    int64_t FramesRun() const noexcept { return _frames; }

private:
    void Handle(const SDL_Event& e);
    void SyncTextInput();
    void SendQuit();

    Engine& _engine;
    Render::ArtCatalogues& _art;
    WindowOptions _options;
    std::string _error;
    bool _sdl = false, _ttf = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FontSet> _fonts;
    std::unique_ptr<TtfTextMeasure> _measure;
    std::unique_ptr<DrawExecutor> _executor;
    std::unique_ptr<MixerAudio> _audio;
    std::unique_ptr<Render::InputModel> _input;
    std::unique_ptr<Render::DrawListBuilder> _builder;
    Render::DrawList _list;
    bool _closeRequested = false, _closed = false;
    int32_t _quitSent = 0;
    bool _minimised = false;
    bool _textInput = false;
    bool _capture = false;
    FramePixels _captured;
    std::vector<Render::LayoutFinding> _capturedLayout;
    Render::Letterbox _drawnBox;
    uint64_t _lastCounter = 0;
    int64_t _frames = 0;
};

}  // namespace Platform::Desktop
