#pragma once
// What drawing a frame costs at the least on SDL's software renderer: the
// frame's list drawn by a bare loop, each quad and each text line as one
// blended copy of a picture already at its drawn size, cut to its clip (so
// no copy is scaled), into a surface of the output's size and pixel format.
// Only that loop is timed; its pictures are made before it and kept.
//
// FrameMeter keeps the frames of a run by screen: each frame's main-thread
// CPU time, and the floor's where one was drawn, as the mean of each screen,
// with the worst and the median frame of the whole run.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"
#include "platform/render/Catalogues.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputModel.h"

namespace Platform::Desktop {

// The calling thread's CPU time in seconds.
double ThreadCpuSeconds();
// CLOCK_MONOTONIC in seconds: where a frame lies in a profiler's record.
double MonotonicSeconds();
// The process's resident set (VmRSS of /proc/self/status) in bytes; 0 when
// it cannot be read.
int64_t ResidentBytes();

class FrameFloor {
public:
    // Past this the kept pictures are dropped and made again as needed.
    static constexpr size_t MaxPictureBytes = 256u << 20;

    // The catalogue and the fonts must outlive the floor.
    FrameFloor(Render::SpriteCatalogue& sprites, FontSet& fonts, Uint32 format, int32_t width, int32_t height);
    ~FrameFloor();
    FrameFloor(const FrameFloor&) = delete;
    FrameFloor& operator=(const FrameFloor&) = delete;
    bool Ready() const noexcept { return _renderer != nullptr; }

    // Draws `list` through `box`; the CPU seconds of the loop alone.
    double Draw(const Render::DrawList& list, const Render::Letterbox& box);
    // The copies of the last draw, and the pixels they wrote.
    size_t Copies() const noexcept { return _copies.size(); }
    int64_t Pixels() const noexcept { return _pixels; }
    SDL_Renderer* Renderer() const noexcept { return _renderer; }

private:
    struct Copy {
        SDL_Texture* Texture;
        SDL_Rect Src, Dst;
        SDL_Color Tint;
    };
    struct Key {
        int32_t Texture, X, Y, W, H, Width, Height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    void Plan(const Render::DrawList& list, const Render::Letterbox& box);
    SDL_Texture* Picture(const Key& key);
    void Add(SDL_Texture* texture, const SDL_Rect& at, const SDL_Rect& clip, SDL_Color tint);

    Render::SpriteCatalogue& _sprites;
    FontSet& _fonts;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    TextTextureCache _texts;
    std::unordered_map<Key, SDL_Texture*, KeyHash> _pictures;
    size_t _pictureBytes = 0;
    std::vector<Copy> _copies;
    int64_t _pixels = 0;
};

class FrameMeter {
public:
    struct Screen {
        std::string Name;
        int64_t Frames = 0, Floored = 0;
        double Cpu = 0, Floor = 0, Worst = 0;
        double FrameMs() const { return Frames > 0 ? Cpu / static_cast<double>(Frames) * 1e3 : 0; }
        // The mean floor of the frames that have one.
        double FloorMs() const { return Floored > 0 ? Floor / static_cast<double>(Floored) * 1e3 : 0; }
        double Ratio() const { return FloorMs() > 0 ? FrameMs() / FloorMs() : 0; }
    };
    struct Frame {
        int64_t Index = 0;
        std::string Screen, Where;
        double Cpu = 0;
        double Began = 0;  // CLOCK_MONOTONIC seconds
    };

    // One frame of `screen`; `where` says what the run was doing (kept for
    // the worst frames). A negative floor: none was drawn.
    void Add(const std::string& screen, const std::string& where, double cpuSeconds, double floorSeconds = -1,
             double began = 0);
    // A memory reading taken at a screen, with what the window's caches held
    // (a line of its own in the report, after the reading).
    void NoteResident(const std::string& screen, int64_t bytes, std::string caches = {});

    // In the order first met.
    const std::vector<Screen>& Screens() const noexcept { return _screens; }
    int64_t Frames() const noexcept { return static_cast<int64_t>(_cpu.size()); }
    double WorstMs() const;
    double MedianMs() const;
    // The `n` dearest frames, dearest first.
    std::vector<Frame> Worst(size_t n) const;
    const std::vector<std::pair<std::string, int64_t>>& Resident() const noexcept { return _resident; }

    // A table a person reads and a program parses: a line per screen
    // ("screen NAME frames N frame_ms F floor_ms F ratio R worst_ms W"),
    // then "road frames N worst_ms W median_ms M worst_to_median R", the
    // worst frames ("worst ...") and the readings ("rss SCREEN MB").
    std::string Report() const;

private:
    std::vector<Screen> _screens;
    std::map<std::string, size_t, std::less<>> _byName;
    std::vector<double> _cpu;
    // The dearest frames so far, kept few.
    std::vector<Frame> _worst;
    std::vector<std::pair<std::string, int64_t>> _resident;
    std::vector<std::string> _caches;
};

}  // namespace Platform::Desktop
