#pragma once
// Fonts as SDL2_ttf opens them: one TTF_Font per (file, face, pixel size),
// opened on first use and kept, whatever keys name it. Each font file is read
// once into memory and the fonts are opened over it: FreeType reads a font
// in many small pieces, each a seek and a read on a file. The text measure
// over them is the one the draw list wraps lines with, so what is laid out is
// what is drawn.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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
    TTF_Font* Get(std::string_view key, float pixels);
    // Opens the default font at a common size: the check a program makes at
    // start so that a missing font package is one clear error.
    void RequireDefault() { Get("default", 16); }

    static int32_t PixelSizeOf(float pixels);

    // Font files read so far, and fonts opened (each file, face and size once).
    int32_t FilesRead() const noexcept { return _filesRead; }
    int32_t FontsOpened() const noexcept { return static_cast<int32_t>(_open.size()); }

private:
    TTF_Font* Open(const Render::FontEntry& entry, int32_t size);
    // The bytes of a font file, read on first use; null with `why` when it
    // cannot be read.
    const std::vector<uint8_t>* FileBytes(const std::string& path, std::string& why);
    Render::FontCatalogue& _catalogue;
    std::map<std::pair<std::string, int32_t>, TTF_Font*, std::less<>> _fonts;  // by key and size
    std::map<std::pair<std::string, int32_t>, TTF_Font*, std::less<>> _open;   // by file and face, and size
    std::map<std::string, bool, std::less<>> _failed;                          // by file and face
    // The files' bytes, read by their fonts until those close.
    std::map<std::string, std::vector<uint8_t>, std::less<>> _files;
    int32_t _filesRead = 0;
};

// Widths by the fonts' own advances (TTF_MeasureUTF8), lines by their skip.
class TtfTextMeasure final : public Render::ITextMeasure {
public:
    explicit TtfTextMeasure(FontSet& fonts) : _fonts(fonts) {}
    float Width(const std::string& fontKey, float pixelSize, std::string_view text) const override;
    float LineHeight(const std::string& fontKey, float pixelSize) const override;

private:
    FontSet& _fonts;
    mutable std::string _buffer;  // the C string TTF wants
};

}  // namespace Platform::Desktop
