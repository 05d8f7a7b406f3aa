/*
 * Runs the engine in an SDL2 window and turns its frames into pixels, image files and a JSON
 * description of what was drawn. Open builds the parts in order of need (SDL, fonts, window,
 * renderer, then what draws, listens and plays) and has to succeed before Frame or Run does
 * anything useful. Frame carries input to the engine, steps it, builds a draw list and draws that
 * through a letterbox. The list and the letterbox stay as members afterwards, and the text input
 * caret, object rectangles and screenshots are all worked out from them. The pixel and sidecar
 * functions take the same data as parameters, so they work without a window.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/core/environment/Logs.h"
#include "platform/desktop/FrameFloor.h"

namespace Platform::Desktop {

// ---- options

namespace {

// Work done ahead (a scene readied, sprites uploaded before they are drawn)
// takes at most this much of a frame, and sprites go up only while the frame
// is still short: a frame that is dear already takes none.
constexpr double PrepareSecondsPerFrame = 0.0015;
constexpr double UploadSecondsPerFrame = 0.0015;
constexpr double UploadWhileFrameUnder = 0.003;
// A scene let go is freed over the frames after its load, this much a frame.
constexpr double ReleaseSecondsPerFrame = 0.0002;
// A frame that used no more than this before its uploads has the most time
// any frame has for one.
constexpr double QuietFrameSeconds = 0.0015;

// Takes the whole string or fails: "12" parses, while "12a", " 12" and an empty string do not. The
// end is checked after the conversion, so `out` may already be changed when this returns false
// ("12a" leaves 12 in it).
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

// Applies arguments from left to right, so a repeated option keeps its last value and a false
// return leaves the earlier ones applied. Unknown arguments are passed over one at a time.
bool WindowOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--offscreen") {
            Offscreen = true;
        } else if (a == "--mute") {
            Audio = false;
        } else if (a == "--frames" || a == "--screenshot" || a == "--fixed-dt" || a == "--size") {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, and the index moves
            // past it so that it is not read as an option itself.
            const std::string& v = args[++i];
            if (a == "--frames") {
                if (!ParseNumber(v, Frames) || Frames < 1) {
                    error = "--frames: not a positive count: " + v;
                    return false;
                }
            } else if (a == "--screenshot") {
                Screenshot = v;
            } else if (a == "--fixed-dt") {
                // Written as !(x > 0) so that NaN, which from_chars accepts, is refused along with
                // zero and negatives.
                if (!ParseNumber(v, FixedDeltaTime) || !(FixedDeltaTime > 0) || FixedDeltaTime > 1) {
                    error = "--fixed-dt: not a step of (0, 1] seconds: " + v;
                    return false;
                }
            } else {
                // Splits at the first 'x': "540x960" gives 540 and 960. "540x" and "540x960x2"
                // both fail, because what follows that 'x' must be one whole number.
                const size_t x = v.find('x');
                if (x == std::string::npos || !ParseNumber(v.substr(0, x), Width) ||
                    !ParseNumber(v.substr(x + 1), Height) || Width < 1 || Height < 1 || Width > 16384 ||
                    Height > 16384) {
                    error = "--size: not WIDTHxHEIGHT: " + v;
                    return false;
                }
            }
        }
    }
    // A screenshot is of a fixed frame: the same frames give the same picture.
    if (!Screenshot.empty() && !(FixedDeltaTime > 0)) FixedDeltaTime = 1.0f / 60.0f;
    return true;
}

// ---- pixels

uint32_t FramePixels::At(int32_t x, int32_t y) const {
    // Outside the frame the answer is 0, which is also what a fully transparent black pixel gives.
    // An empty frame has zero sizes, so every position lands here before the buffer is indexed.
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    // Four bytes a pixel with no padding between rows: in a frame 540 wide, pixel (1, 0) starts at
    // byte 4 and pixel (0, 1) at byte 2160.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4u;
    return (uint32_t{Rgba[i]} << 24) | (uint32_t{Rgba[i + 1]} << 16) | (uint32_t{Rgba[i + 2]} << 8) | Rgba[i + 3];
}

// The sizes are set last, after the read has succeeded. A failure therefore returns a frame of
// size 0 × 0, which is how SaveBmp recognises that there is nothing to save.
FramePixels ReadPixels(SDL_Renderer* renderer) {
    FramePixels f;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return f;
    f.Rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, f.Rgba.data(), w * 4) != 0) {
        f.Rgba.clear();
        return f;
    }
    f.Width = w;
    f.Height = h;
    return f;
}

bool SaveBmp(const FramePixels& pixels, const std::string& path, std::string& error) {
    if (pixels.Width <= 0 || pixels.Height <= 0) {
        error = "no frame was captured";
        return false;
    }
    // The surface borrows the frame's buffer instead of copying it, so `pixels` must stay alive
    // until it is freed. The const_cast is there for SDL's signature; the surface is only read
    // from here.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                           pixels.Height, 32, pixels.Width * 4, SDL_PIXELFORMAT_RGBA32);
    // 24 bits: every reader takes those, and the frame is opaque.
    SDL_Surface* rgb = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    const bool ok = rgb && SDL_SaveBMP(rgb, path.c_str()) == 0;
    // SDL's error text is taken before the surfaces are freed, so that no later SDL call can
    // replace it.
    if (!ok) error = path + ": " + SDL_GetError();
    if (rgb) SDL_FreeSurface(rgb);
    if (view) SDL_FreeSurface(view);
    return ok;
}

// Collects the bounds in screen coordinates, where y goes up, and turns them into image rows at
// the end. Objects are matched by pointer through the parent chain, so the objects the list refers
// to must still exist.
std::optional<SDL_Rect> DrawnRect(const Engine& engine, const Render::DrawList& list, const Render::Letterbox& box,
                                  const std::string& name) {
    const auto obj = engine.Find(name);
    if (!obj) return std::nullopt;
    auto within = [&](const SceneObject* o) {
        for (; o; o = o->Parent())
            if (o == obj.get()) return true;
        return false;
    };
    // Starts inside out, so the first point added sets all four sides. If nothing was added, x0 is
    // still greater than x1, and the test below reports that nothing was drawn.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto add = [&](Vector2 p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    for (const Render::QuadItem& q : list.Quads)
        if (within(q.Object))
            for (const Vector2& c : q.Corners) add(c);
    for (const Render::TextItem& t : list.Texts)
        if (within(t.Object)) {
            add({t.Box.x, t.Box.y});
            add({t.Box.xMax(), t.Box.yMax()});
        }
    if (!(x0 <= x1)) return std::nullopt;
    const Render::Letterbox& b = box;
    const int left = b.X + static_cast<int>(std::lround(x0)), right = b.X + static_cast<int>(std::lround(x1));
    // Flips y, so the highest edge becomes the top row. With a letterbox at Y 0 and 960 high,
    // bounds from y 860 to 900 give top 60 and bottom 100, a rectangle 40 rows high.
    const int top = b.Y + b.Height - static_cast<int>(std::lround(y1));
    const int bottom = b.Y + b.Height - static_cast<int>(std::lround(y0));
    return SDL_Rect{left, top, right - left, bottom - top};
}

bool SaveScreenshotWithSidecar(const FramePixels& pixels, const Engine& engine, const Render::DrawList& list,
                               const Render::Letterbox& box, const std::vector<std::string>& objects,
                               const std::vector<Render::LayoutFinding>& layout, const std::string& path,
                               std::string& error) {
    // The picture is written first: without one there is no sidecar, but a sidecar that fails
    // leaves the picture on disk.
    if (!SaveBmp(pixels, path, error)) return false;
    nlohmann::json j;
    j["image"] = {{"width", pixels.Width}, {"height", pixels.Height}};
    j["screen"] = {{"width", list.ScreenWidth}, {"height", list.ScreenHeight}};
    j["letterbox"] = {{"x", box.X}, {"y", box.Y}, {"width", box.Width}, {"height", box.Height},
                      {"pixelRatio", box.PixelRatio}};
    // Starts as an empty object so that the file holds {} and not null when no names were asked
    // for. The findings below start as an empty array for the same reason.
    nlohmann::json named = nlohmann::json::object();
    for (const std::string& name : objects) {
        if (auto r = DrawnRect(engine, list, box, name))
            named[name] = {{"x", r->x}, {"y", r->y}, {"width", r->w}, {"height", r->h}};
        else
            named[name] = nullptr;
    }
    j["objects"] = std::move(named);
    nlohmann::json findings = nlohmann::json::array();
    for (const Render::LayoutFinding& f : layout)
        findings.push_back({{"rule", f.Rule}, {"object", f.Object}, {"detail", f.Detail}});
    j["layout"] = std::move(findings);
    std::ofstream out(path + ".json", std::ios::binary);
    out << j.dump(2) << '\n';
    if (!out) {
        error = path + ".json: not written";
        return false;
    }
    return true;
}

// Does not throw: if the surface or the renderer cannot be made, Renderer() stays null and Read()
// returns an empty frame.
OffscreenTarget::OffscreenTarget(int32_t width, int32_t height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface's memory, so it goes first.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

FramePixels OffscreenTarget::Read() const { return _renderer ? ReadPixels(_renderer) : FramePixels{}; }

// ---- the window

DesktopWindow::DesktopWindow(Engine& engine, Render::ArtCatalogues& art, WindowOptions options)
    : _engine(engine), _art(art), _options(std::move(options)) {}

// Also cleans up after an Open that stopped part way: the pointers and the _ttf and _sdl flags
// record how far it got, and only what was started is shut down.
DesktopWindow::~DesktopWindow() {
    if (_textInput) SDL_StopTextInput();
    // Everything drawn or played goes before the renderer, the fonts before TTF, all before SDL.
    _audio.reset();
    _executor.reset();
    _builder.reset();
    _input.reset();
    _measure.reset();
    _fonts.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_ttf) TTF_Quit();
    if (_sdl) SDL_Quit();
}

// Returns at once when a window already exists. Otherwise each step relies on the ones before it,
// and the first failure leaves its reason in _error.
bool DesktopWindow::Open() {
    if (_window) return true;
    if (_options.Offscreen) {
        // Hints are read when SDL starts its video driver and creates the renderer, so they are
        // set before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Nobody sees the window: the software renderer's picture stays in
        // the driver's own memory instead of going through a GL texture
        // (a software GL without a display) at every present.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A test or a headless run must not wait for a screensaver or a compositor.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        _error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    _sdl = true;
    // SDL falls back to its offscreen driver when there is no display: a
    // window nobody sees is only wanted when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Setting SDL_VIDEODRIVER in the environment counts as asking for such a driver, so the
    // fallback is refused only when neither the options nor the environment chose it.
    if (!_options.Offscreen && (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        _error = "no display: neither X11 nor Wayland answers";
        return false;
    }
    if (TTF_Init() != 0) {
        _error = std::string("SDL2_ttf does not start: ") + TTF_GetError();
        return false;
    }
    _ttf = true;
    _fonts = std::make_unique<FontSet>(_art.Fonts);
    // A missing default font is thrown as an exception; it becomes an ordinary failure here,
    // before any window appears.
    try {
        _fonts->RequireDefault();
    } catch (const std::exception& e) {
        _error = e.what();
        return false;
    }
    _measure = std::make_unique<TtfTextMeasure>(*_fonts);
    _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.Width,
                               _options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        _error = std::string("no display: the window does not open: ") + SDL_GetError();
        return false;
    }
    // With vsync, presenting can itself wait for the display. Frame counts that wait as time
    // spent, so it is not added to the pacing delay.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        _error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // SDL starts with text input on; the game's keys must not go to an input method.
    SDL_StopTextInput();
    _executor = std::make_unique<DrawExecutor>(_renderer, _art.Sprites, *_fonts, _options.TextCacheBytes);
    _builder = std::make_unique<Render::DrawListBuilder>(_art.Sprites, *_measure);
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetRendererOutputSize(_renderer, &dw, &dh);
    // The ratio is output pixels per window point: a window 540 points wide with 1080 pixels of
    // output gives 2.
    _input = std::make_unique<Render::InputModel>(_engine, w, h, w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f,
                                                  _options.Shape);
    // Created even when muted, because Frame drains the engine's audio into it on every step; only
    // opening the device is optional.
    _audio = std::make_unique<MixerAudio>(_art.Sounds);
    if (_options.Audio) _audio->Open();
    // The first frame measures its time from here, so the time spent opening is not part of its
    // step.
    _lastCounter = SDL_GetPerformanceCounter();
    _engine.Scenes().SetPrepareBudget(PrepareSecondsPerFrame, ThreadCpuSeconds);
    _engine.SetReleaseBudget(ReleaseSecondsPerFrame, ThreadCpuSeconds);
    return true;
}

void DesktopWindow::SyncSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetRendererOutputSize(_renderer, &dw, &dh);
    // A size of zero keeps the last usable layout and avoids dividing by a zero width.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
    const float ratio = static_cast<float>(dw) / static_cast<float>(w);
    const Render::Letterbox& now = _input->Layout();
    // Called every frame, so the input model gets a size event only when the pixels or the ratio
    // differ from its present layout. Moving to a display of another density can change the ratio.
    if (now.DrawableWidth == dw && now.DrawableHeight == dh && now.PixelRatio == ratio) return;
    _input->Apply(Render::WindowEvent::Sized(w, h, ratio));
}

void DesktopWindow::SendQuit() {
    // Both a close request and the engine's own quit lead here; the counter lets the first one
    // through and ignores the rest.
    if (_quitSent > 0) return;
    ++_quitSent;
    _engine.SendApplicationQuit();
}

void DesktopWindow::Handle(const SDL_Event& e) {
    using K = Render::WindowEventKind;
    if (e.type == SDL_QUIT) {
        // Only raises a flag. Frame acts on it after the event queue is empty, so events queued
        // behind this one are still handled.
        RequestClose();
        return;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        // The scaled pictures are target textures: their pixels are gone.
        _executor->DropScaledPictures();
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // Pause and resume are sent in pairs: a repeated minimise event sends no second
                // pause, and the shown or maximised events of a window that was never minimised
                // send no resume.
                if (!_minimised) {
                    _minimised = true;
                    _input->Apply(Render::WindowEvent::Of(K::Minimise));
                    _engine.SendApplicationPause(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                if (_minimised) {
                    _minimised = false;
                    _input->Apply(Render::WindowEvent::Of(K::Restore));
                    _engine.SendApplicationPause(false);
                }
                SyncSize();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: SyncSize(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                _input->Apply(Render::WindowEvent::Of(K::FocusLost));
                _engine.SendApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                _input->Apply(Render::WindowEvent::Of(K::FocusGained));
                _engine.SendApplicationFocus(true);
                break;
            default: break;
        }
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // Events that Translate has no counterpart for are dropped. The window's size in points is
    // read afresh for each event, so a resize earlier in the queue is already counted.
    if (auto ev = Translate(e, w, h)) _input->Apply(*ev);
}

void DesktopWindow::SyncTextInput() {
    const bool want = _input->Editing().Focused.Lock() != nullptr;
    // SDL is told only when the focus changes, not every frame.
    if (want != _textInput) {
        _textInput = want;
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    if (!want || !_list.TextInputActive) return;
    // The input method's window goes at the caret, in window points.
    const Rect c = _list.CaretRect;
    // Screen y goes up, so the caret's upper edge is yMax.
    const Vector2 topLeft = _input->ScreenToWindow({c.x, c.yMax()});
    const float ratio = _input->Layout().PixelRatio;
    // Sizes go from pixels to points and never below 1: at ratio 2 a caret 40 pixels high becomes
    // 20 points, and at ratio 3 one 1 pixel wide would round to 0 and is kept at 1.
    SDL_Rect r{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
               std::max(1, static_cast<int>(std::lround(c.width / ratio))),
               std::max(1, static_cast<int>(std::lround(c.height / ratio)))};
    SDL_SetTextInputRect(&r);
}

// The order matters: events before the step so that it sees fresh input, the draw list after the
// step so that it shows the result, and text input last because it needs the new list's caret.
bool DesktopWindow::Frame() {
    if (_closed || !_window) return false;
    const uint64_t start = SDL_GetPerformanceCounter();
    const double cpuStart = ThreadCpuSeconds();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (!_minimised) SyncSize();
    // Closing ends the frame before its step, so this frame is not counted in _frames.
    if (_closeRequested) {
        SendQuit();
        _closed = true;
        return false;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Measured from one frame's start to the next, so it includes the drawing and the pacing delay
    // of the frame before.
    const float measured = static_cast<float>(static_cast<double>(start - _lastCounter) / freq);
    _lastCounter = start;
    // A fixed step is used as given. A measured one is limited, so a stall of 0.25 s steps the
    // game by 0.1 s instead of one large jump.
    const float dt = _options.FixedDeltaTime > 0 ? _options.FixedDeltaTime
                                                 : std::clamp(measured, 0.0f, MaximumFrameSeconds);
    if (BeforeStep) BeforeStep();
    if (StepFunction)
        StepFunction(dt);
    else
        _engine.Step(dt);
    ++_frames;
    _audio->Drain(_engine.Audio());
    // A quit requested during the step ends here: the frame has been counted and its sounds passed
    // on, but it is not drawn.
    if (_engine.App().IsQuitRequested()) {
        SendQuit();
        _closed = true;
        return false;
    }
    if (!_minimised) {
        _builder->Build(_engine, &_input->Editing(), _list);
        // A copy, so that rectangles worked out later match what was drawn even if the window has
        // been resized since.
        _drawnBox = _input->Layout();
        _executor->Execute(_list, _drawnBox);
        if (_capture) {
            // Read before the present, after which the contents of the back buffer are no longer
            // defined.
            _captured = ReadPixels(_renderer);
            // Checked now, while the list's objects are as they were drawn.
            _capturedLayout = Render::AuditLayout(_list, _engine, &_art.Sprites, _measure.get());
            _executor->ReleaseSpritePixels();
            _capture = false;
        }
        // A scene due at the next frame start is built now, so that one frame
        // does not both build it and draw it first; before the present, as
        // this frame's work however frames are timed.
        _engine.AfterDraw();
        SDL_RenderPresent(_renderer);
        // The sprites of a scene on its way, while this frame has time left.
        _executor->QueueAhead(_engine.Scenes().TakeWantedSprites());
        // Each upload only when it is expected to end in time: the first of
        // a frame within the frame's bound, the rest within the uploads' own
        // share too. One that no frame has the time for goes first in a
        // quiet frame: later, its first draw would pay for it in a frame of
        // its scene's load.
        if (_executor->QueuedAhead() > 0) {
            const double uploadStart = ThreadCpuSeconds();
            // Asked before each upload with its expected cost; `first` holds while this frame's
            // uploads have used less than one upload's fixed cost. A first upload expected to take
            // 1 ms goes ahead if the frame has used under 2 ms. After 0.6 ms of uploads, another 1
            // ms one is refused, since 1.6 ms is over their 1.5 ms share.
            _executor->UploadAhead([&](double expected) {
                const double now = ThreadCpuSeconds();
                const bool first = now - uploadStart < UploadFixedSeconds;
                // The limit works out at 1.5 ms. An upload expected to take 2 ms, for example, is
                // let through as the first one of a frame that has used less than 1.5 ms so far,
                // even though it will end past the frame's 3 ms bound.
                if (first && expected >= UploadWhileFrameUnder - QuietFrameSeconds)
                    return now - cpuStart < QuietFrameSeconds;
                return now + expected - cpuStart < UploadWhileFrameUnder &&
                       (first || now + expected - uploadStart < UploadSecondsPerFrame);
            });
        }
    }
    SyncTextInput();
    if (_options.Paced) {
        const int32_t fps = _engine.TargetFrameRate() > 0 ? _engine.TargetFrameRate() : 60;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        // At 60 frames a second with 6 ms spent, about 10.7 ms are left and the delay is 10 ms:
        // the fraction is cut so that rounding cannot make the frame late. Below 1 ms it does not
        // sleep at all.
        const double left = 1.0 / fps - spent;
        if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000.0));
    }
    return true;
}

// A negative frame count runs until the window closes. The count is the window's total, so frames
// already run through Frame() are included.
int DesktopWindow::Run() {
    const bool shot = !_options.Screenshot.empty();
    while (_options.Frames < 0 || _frames < _options.Frames) {
        // Capturing has to be asked for before the frame is drawn: with Frames at 3, it is asked
        // for when two have run.
        if (shot && _frames + 1 == _options.Frames) CaptureNextFrame();
        if (!Frame()) break;
    }
    if (!shot) return 0;
    std::string error;
    // If the window closed before the last frame, nothing was captured; saving then fails and the
    // exit code is 1.
    if (!SaveScreenshot(_options.Screenshot, _options.SidecarObjects, error)) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", _options.Screenshot.c_str());
    return 0;
}

std::optional<SDL_Rect> DesktopWindow::ObjectRect(const std::string& name) const {
    return DrawnRect(_engine, _list, _drawnBox, name);
}

// The pixels and findings come from the captured frame, but the rectangles come from the last list
// drawn. They agree only while no other frame has been drawn since the capture, so save before
// running more.
bool DesktopWindow::SaveScreenshot(const std::string& path, const std::vector<std::string>& objects,
                                   std::string& error) const {
    return SaveScreenshotWithSidecar(_captured, _engine, _list, _drawnBox, objects, _capturedLayout, path, error);
}

}  // namespace Platform::Desktop
