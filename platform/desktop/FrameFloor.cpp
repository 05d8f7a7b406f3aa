/*
 * Redraws a frame's draw list with a software renderer as plain texture copies, times that, and
 * gathers frame times into a report. FrameFloor::Draw first has Plan turn the list into clipped
 * copies, with pictures already scaled to their size on screen, and then times just the clearing
 * and copying. Picture and the text cache keep textures between frames, so a repeated frame
 * prepares little. FrameMeter is separate: its caller feeds it CPU seconds, a floor time where
 * there is one, and memory readings, and Report prints them per screen and for the whole run.
 */
#include "platform/desktop/FrameFloor.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Platform::Desktop {

namespace {

// A negative side counts as empty too, so callers need not clean up a rectangle before testing it.
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// The screen rectangle `r` (y up) in output pixels from the top-left.
SDL_Rect ToOutput(const Render::Letterbox& box, const Rect& r) {
    // The edges are rounded, not the size, so two rectangles that share an edge still meet without
    // a gap or an overlap. The y axis is flipped within the box: with Height 600 and box.Y 10, a
    // rectangle from y 100 to 150 gives rows 450 to 500 and starts at output row 460. An inverted
    // rectangle ends up with size 0.
    const auto x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
    const auto y0 = static_cast<int>(std::lround(static_cast<float>(box.Height) - r.yMax()));
    const auto y1 = static_cast<int>(std::lround(static_cast<float>(box.Height) - r.y));
    return SDL_Rect{box.X + x0, box.Y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

double ThreadCpuSeconds() {
    timespec t{};
    // Counts only the time this thread spends running, so waiting and other threads' work do not
    // enter the figure.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double MonotonicSeconds() {
    timespec t{};
    // This clock does not jump when the system time is set. Its starting point is arbitrary, so a
    // value means something only against another from the same clock.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int64_t ResidentBytes() {
    // The kernel gives the figure in units of 1024 bytes: a line reading 2048 kB returns 2097152.
    // Where the file or the line cannot be read the result is 0.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            // The 6 skips the label and its colon; sscanf passes over the blanks before the
            // number.
            long long kb = 0;
            if (std::sscanf(line.c_str() + 6, "%lld", &kb) == 1) return static_cast<int64_t>(kb) * 1024;
        }
    return 0;
}

// ---- the floor

size_t FrameFloor::KeyHash::operator()(const Key& k) const noexcept {
    size_t h = 0;
    // Multiplying before mixing in each field makes the order count, so a key with its width and
    // height swapped does not simply hash alike. The arithmetic is unsigned and may wrap.
    for (int32_t v : {k.Texture, k.X, k.Y, k.W, k.H, k.Width, k.Height}) h = h * 1000003u ^ std::hash<int32_t>{}(v);
    return h;
}

FrameFloor::FrameFloor(Render::SpriteCatalogue& sprites, FontSet& fonts, Uint32 format, int32_t width, int32_t height)
    : _sprites(sprites), _fonts(fonts) {
    // The renderer draws into this surface's memory, with no window involved, so the surface must
    // live as long as the renderer does.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
}

FrameFloor::~FrameFloor() {
    // Textures belong to the renderer, and destroying it frees those still alive. They therefore
    // go first, then the renderer, then the surface it draws into.
    _texts.Clear();
    for (auto& [key, texture] : _pictures) SDL_DestroyTexture(texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

// Returns the part of a sprite the key names, already scaled to the key's Width and Height, as a
// texture. Scaling once here leaves Draw with copies of equal size on both sides. A null result is
// not kept, so the next request tries again.
SDL_Texture* FrameFloor::Picture(const Key& key) {
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    // Four bytes a pixel: a picture of 100 by 50 counts as 20000.
    const size_t bytes = static_cast<size_t>(key.Width) * static_cast<size_t>(key.Height) * 4u;
    if (_pictureBytes + bytes > MaxPictureBytes) {
        for (auto& [k, texture] : _pictures) SDL_DestroyTexture(texture);
        _pictures.clear();
        _pictureBytes = 0;
    }
    SDL_Surface* at = SDL_CreateRGBSurfaceWithFormat(0, key.Width, key.Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!at) return nullptr;
    // A negative index stands for a quad without a texture. It leaves px null and takes the white
    // fill below, which the tint then colours.
    const Render::Pixels* px = key.Texture >= 0 ? &_sprites.Entry(key.Texture).Image : nullptr;
    if (px && px->Width > 0 && px->Height > 0) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px->Rgba.data()), px->Width,
                                                               px->Height, 32, px->Width * 4, SDL_PIXELFORMAT_RGBA32);
        // A surface with alpha blends by default, which would multiply the colours by their alpha
        // here and once more when drawn: white at alpha 128 would be stored as mid grey. Without
        // blending the pixels are carried over as they are.
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_Rect src{key.X, key.Y, key.W, key.H};
        SDL_BlitScaled(view, &src, at, nullptr);
        SDL_FreeSurface(view);
    } else {
        SDL_FillRect(at, nullptr, SDL_MapRGBA(at->format, 255, 255, 255, 255));
    }
    // The view above borrowed the sprite's pixels without copying them, so they may be released
    // only once the scaling is done.
    if (key.Texture >= 0) _sprites.ReleasePixels(key.Texture);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, at);
    SDL_FreeSurface(at);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _pictures.emplace(key, texture);
    _pictureBytes += bytes;
    return texture;
}

void FrameFloor::Add(SDL_Texture* texture, const SDL_Rect& at, const SDL_Rect& clip, SDL_Color tint) {
    // A null texture is accepted so that Plan can pass on a failed Picture directly.
    if (!texture || tint.a == 0) return;
    const SDL_Rect seen = Intersect(at, clip);
    if (Empty(seen)) return;
    // The source rectangle is the visible part measured from the texture's own corner. For a 100
    // wide target at x 10 and a clip starting at x 30, it starts at 20 and is 80 wide. It has the
    // destination's size, so nothing is scaled at this point.
    _copies.push_back({texture, SDL_Rect{seen.x - at.x, seen.y - at.y, seen.w, seen.h}, seen, tint});
    // Overlapping copies count each time, since each one is drawn. Widening before the product
    // keeps it from overflowing an int.
    _pixels += int64_t{seen.w} * seen.h;
}

// Fills _copies in the order of passes and items, which is also the painting order: later copies
// cover earlier ones.
void FrameFloor::Plan(const Render::DrawList& list, const Render::Letterbox& box) {
    _copies.clear();
    _pixels = 0;
    const SDL_Rect output{0, 0, _surface->w, _surface->h};
    // The letterbox may reach beyond the surface, so every later clip starts from the part that
    // lies on it.
    const SDL_Rect screen = Intersect(SDL_Rect{box.X, box.Y, box.Width, box.Height}, output);
    for (const Render::CameraPass& pass : list.Passes) {
        // An overlay pass covers the whole screen area; any other is held to its viewport.
        const SDL_Rect passClip = pass.Overlay ? screen : Intersect(screen, ToOutput(box, pass.Viewport));
        if (Empty(passClip)) continue;
        // A pass that claims more items than the list holds is cut short. Text and quad indices
        // out of range are skipped below in the same spirit.
        const size_t end = std::min<size_t>(list.Items.size(), size_t{pass.FirstItem} + pass.ItemCount);
        for (size_t i = pass.FirstItem; i < end; ++i) {
            const Render::DrawItem& item = list.Items[i];
            if (item.What == Render::DrawItem::Kind::Text) {
                if (item.Index >= list.Texts.size()) continue;
                const Render::TextItem& t = list.Texts[item.Index];
                const SDL_Rect clip = t.HasClip ? Intersect(passClip, ToOutput(box, t.Clip)) : passClip;
                for (const Render::TextLineItem& line : t.Lines) {
                    const TextTextureCache::Line& l = _texts.Get(_renderer, _fonts, t.FontKey, t.PixelSize, line);
                    // The line's origin is its top left corner, measured upwards from the bottom
                    // of the box: with box.Y 0 and Height 720, an origin at y 700 lands on row 20.
                    const SDL_Rect at{box.X + static_cast<int>(std::lround(line.Origin.x)),
                                      box.Y + box.Height - static_cast<int>(std::lround(line.Origin.y)), l.Width,
                                      l.Height};
                    // White at full alpha leaves the texture's own colours unchanged.
                    Add(l.Texture, at, clip, SDL_Color{255, 255, 255, 255});
                }
                continue;
            }
            if (item.Index >= list.Quads.size()) continue;
            const Render::QuadItem& q = list.Quads[item.Index];
            const SDL_Rect clip = q.HasClip ? Intersect(passClip, ToOutput(box, q.Clip)) : passClip;
            if (Empty(clip)) continue;
            // The quad's upright bounds, and the part of its picture the UVs take.
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            float u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
            // Taking the least and greatest of the four corners gives a rotated quad its upright
            // box. Mirrored UVs come out in rising order, so the picture is taken unmirrored.
            for (int k = 0; k < 4; ++k) {
                x0 = std::min(x0, q.Corners[k].x);
                x1 = std::max(x1, q.Corners[k].x);
                y0 = std::min(y0, q.Corners[k].y);
                y1 = std::max(y1, q.Corners[k].y);
                u0 = std::min(u0, q.Uv[k].x);
                u1 = std::max(u1, q.Uv[k].x);
                v0 = std::min(v0, q.Uv[k].y);
                v1 = std::max(v1, q.Uv[k].y);
            }
            const float bottom = static_cast<float>(box.Y + box.Height);
            // Casting drops the fraction: a quad from x 10.6 to 20.4 gets x 10 and width 9. One
            // less than a pixel wide gets width 0 and is skipped.
            const SDL_Rect at{static_cast<int>(static_cast<float>(box.X) + x0), static_cast<int>(bottom - y1),
                              static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
            if (Empty(at)) continue;
            // The tint is not part of the key, so untextured quads of one size share a single
            // white picture whatever their colours.
            Key key{-1, 0, 0, 0, 0, at.w, at.h};
            if (q.Texture >= 0) {
                // An index beyond the catalogue shows the catalogue's missing picture instead of
                // dropping the quad.
                const int32_t index = q.Texture < _sprites.Count() ? q.Texture : Render::SpriteCatalogue::MissingTexture;
                const Render::SpriteEntry& e = _sprites.Entry(index);
                // Turns a UV coordinate into a pixel edge, kept within the picture: 0.25 of a 64
                // pixel side is 16, and 1.2 gives 64.
                const auto px = [](float f, int32_t side) {
                    return std::clamp(static_cast<int32_t>(std::lround(f * static_cast<float>(side))), 0, side);
                };
                key = Key{index, px(u0, e.Width), px(v0, e.Height), 0, 0, at.w, at.h};
                // The far edge minus the near one, but at least 1: where both u values are 0.5 on
                // a 64 pixel side, X is 32 and W is 1.
                key.W = std::max(1, px(u1, e.Width) - key.X);
                key.H = std::max(1, px(v1, e.Height) - key.Y);
            }
            Add(Picture(key), at, clip, ToSdl(q.Tint));
        }
    }
}

double FrameFloor::Draw(const Render::DrawList& list, const Render::Letterbox& box) {
    if (!_renderer) return 0;
    // Planning scales pictures and fetches line textures, work that should not count as drawing,
    // so it comes before the clock is read.
    Plan(list, box);
    const double start = ThreadCpuSeconds();
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    for (const Copy& c : _copies) {
        // Colour and alpha are state of the texture, and one texture may serve several copies with
        // different tints, so both are set anew before each copy.
        SDL_SetTextureColorMod(c.Texture, c.Tint.r, c.Tint.g, c.Tint.b);
        SDL_SetTextureAlphaMod(c.Texture, c.Tint.a);
        SDL_RenderCopy(_renderer, c.Texture, &c.Src, &c.Dst);
    }
    // SDL may queue render commands. The flush carries them out before the clock is read again;
    // without it the time could cover little more than the queueing.
    SDL_RenderFlush(_renderer);
    return ThreadCpuSeconds() - start;
}

// ---- the meter

void FrameMeter::Add(const std::string& screen, const std::string& where, double cpu, double floor, double began) {
    auto it = _byName.find(screen);
    if (it == _byName.end()) {
        // The map holds positions, not pointers, because _screens may move its elements as it
        // grows. The vector keeps the screens in the order they first appeared, which is the order
        // of the report.
        it = _byName.emplace(screen, _screens.size()).first;
        _screens.push_back(Screen{screen});
    }
    Screen& s = _screens[it->second];
    ++s.Frames;
    s.Cpu += cpu;
    s.Worst = std::max(s.Worst, cpu);
    // A negative floor means that none was measured for this frame. Such frames are left out of
    // both the floor sum and its count, while a floor of 0 does count.
    if (floor >= 0) {
        ++s.Floored;
        s.Floor += floor;
    }
    // The index is taken before the time is appended, so the first frame is number 0.
    const Frame frame{static_cast<int64_t>(_cpu.size()), screen, where, cpu, began};
    _cpu.push_back(cpu);
    constexpr size_t Kept = 16;
    if (_worst.size() < Kept || cpu > _worst.back().Cpu) {
        // The list runs from slowest to fastest, so the comparison is reversed. Among equal times
        // the earlier frame stays in front: 7 added to 9, 7, 5 goes behind the first 7. When the
        // list overflows, the fastest is dropped.
        auto at = std::upper_bound(_worst.begin(), _worst.end(), cpu,
                                   [](double c, const Frame& f) { return c > f.Cpu; });
        _worst.insert(at, frame);
        if (_worst.size() > Kept) _worst.pop_back();
    }
}

void FrameMeter::NoteResident(const std::string& screen, int64_t bytes, std::string caches) {
    // The two lists grow together, and Report pairs them by position.
    _resident.emplace_back(screen, bytes);
    _caches.push_back(std::move(caches));
}

double FrameMeter::WorstMs() const { return _worst.empty() ? 0 : _worst.front().Cpu * 1e3; }

double FrameMeter::MedianMs() const {
    if (_cpu.empty()) return 0;
    // nth_element reorders what it works on, and _cpu has to stay in frame order, hence the copy.
    std::vector<double> sorted = _cpu;
    const size_t mid = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid), sorted.end());
    double median = sorted[mid];
    if (sorted.size() % 2 == 0) {
        // With an even count the median is the mean of the middle two. For 1, 2, 3 and 10, mid is
        // 2 and sorted[2] is 3; the greatest value before it is 2, which gives 2.5. nth_element
        // puts no larger value in front, but does not sort that part, so the maximum is searched
        // for.
        const double below = *std::max_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid));
        median = (median + below) / 2;
    }
    return median * 1e3;
}

std::vector<FrameMeter::Frame> FrameMeter::Worst(size_t n) const {
    // Add keeps at most 16 frames, so a larger n returns just those.
    return {_worst.begin(), _worst.begin() + static_cast<std::ptrdiff_t>(std::min(n, _worst.size()))};
}

std::string FrameMeter::Report() const {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(3);
    for (const Screen& s : _screens)
        out << "screen " << s.Name << " frames " << s.Frames << " frame_ms " << s.FrameMs() << " floor_ms "
            << s.FloorMs() << " ratio " << s.Ratio() << " worst_ms " << s.Worst * 1e3 << '\n';
    // Worked out once, since each call copies all the frame times.
    const double median = MedianMs();
    // With no frames, or a median of 0, the ratio is printed as 0 instead of dividing by zero.
    out << "road frames " << Frames() << " worst_ms " << WorstMs() << " median_ms " << median << " worst_to_median "
        << (median > 0 ? WorstMs() / median : 0) << '\n';
    for (const Frame& f : Worst(8))
        out << "worst frame " << f.Index << " screen " << f.Screen << " ms " << f.Cpu * 1e3 << " began "
            << f.Began << " at " << f.Where << '\n';
    // The precision stays set on the stream, so the memory lines that follow have one decimal
    // where the times above have three.
    out.precision(1);
    for (size_t i = 0; i < _resident.size(); ++i) {
        out << "rss " << _resident[i].first << " mb " << static_cast<double>(_resident[i].second) / (1 << 20) << '\n';
        if (!_caches[i].empty()) out << "caches " << _resident[i].first << ' ' << _caches[i] << '\n';
    }
    return out.str();
}

}  // namespace Platform::Desktop
