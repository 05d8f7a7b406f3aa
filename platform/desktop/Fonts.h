#pragma once
// Fonts as SDL2_ttf opens them: one TTF_Font per (file, face), opened on
// first use and kept, whatever keys name it, and set to the pixel size each
// use asks for. A face costs about 200 KiB of FreeType's and HarfBuzz's
// tables, and the screens ask for dozens of sizes (every placeholder label
// is fitted to its sprite); a size change costs only the glyphs the font had
// cached, and the texts' lines are cached as textures anyway. Each font file
// is mapped into memory once and its fonts read it there: FreeType reads a
// font in many small pieces, each a seek and a read on a file, and of a CJK
// font's megabytes a session touches a few glyphs.
//
// The text measure over them is the one the draw list wraps lines with, so
// what is laid out is what is drawn. It keeps the widths it measured: the
// draw list measures every character of every text every frame.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Catalogues.h"
#include "platform/render/Text.h"

namespace Platform::Desktop {

inline constexpr const char* FontPackage = "fonts-wqy-microhei";
// A font file from content larger than this is refused (the CJK default is
// about 5 MiB).
inline constexpr int64_t MaxFontFileBytes = 64ll << 20;
inline constexpr int32_t MinFontPixels = 1;
inline constexpr int32_t MaxFontPixels = 512;

class FontSet {
public:
    // TTF_Init must have succeeded; the catalogue must outlive this set.
    explicit FontSet(Render::FontCatalogue& catalogue);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font of `key` at `pixels` (rounded, 1 to 512). A font that does not
    // open falls back to the default one, warned once; when the default one
    // does not open either this throws, naming the path and the package.
    // Keys of one file and face share one font: it is at this size until
    // the next Get of that face.
    TTF_Font* Get(std::string_view key, float pixels);
    // Opens the default font at a common size: the check a program makes at
    // start so that a missing font package is one clear error.
    void RequireDefault() { Get("default", 16); }

    static int32_t PixelSizeOf(float pixels);

    // Font files mapped so far, fonts opened (each file and face once), and
    // size changes made.
    int32_t FilesRead() const noexcept { return _filesRead; }
    int32_t FontsOpened() const noexcept { return static_cast<int32_t>(_open.size()); }
    int64_t Resizes() const noexcept { return _resizes; }

private:
    struct Face {
        TTF_Font* Font = nullptr;
        int32_t Size = 0;
    };
    struct Mapped {
        const uint8_t* Data = nullptr;
        size_t Size = 0;
    };
    Face* Open(const Render::FontEntry& entry, int32_t size);
    TTF_Font* Sized(Face& face, int32_t size);
    // A font file mapped on first use; null with `why` when it cannot be.
    const Mapped* FileBytes(const std::string& path, std::string& why);
    Render::FontCatalogue& _catalogue;
    std::map<std::string, Face*, std::less<>> _byKey;    // what each key resolved to
    std::map<std::string, Face, std::less<>> _open;      // by file and face
    std::map<std::string, bool, std::less<>> _failed;    // by file and face
    // The files' bytes, read by their fonts until those close.
    std::map<std::string, Mapped, std::less<>> _files;
    int32_t _filesRead = 0;
    int64_t _resizes = 0;
};

// Widths by the fonts' own advances (TTF_MeasureUTF8), lines by their skip.
class TtfTextMeasure final : public Render::ITextMeasure {
public:
    // Widths kept before the kept ones are let go (a few MiB at most).
    static constexpr size_t MaxKeptWidths = 1u << 15;

    explicit TtfTextMeasure(FontSet& fonts) : _fonts(fonts) {}
    float Width(const std::string& fontKey, float pixelSize, std::string_view text) const override;
    float LineHeight(const std::string& fontKey, float pixelSize) const override;
    size_t KeptWidths() const noexcept { return _widths.size(); }

private:
    FontSet& _fonts;
    mutable std::string _buffer;  // the C string TTF wants, and the keys
    mutable std::unordered_map<std::string, float> _widths;  // by key, size and text
    mutable std::map<std::pair<std::string, int32_t>, float, std::less<>> _lineSkips;
};

}  // namespace Platform::Desktop
