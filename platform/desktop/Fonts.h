#pragma once
// Fonts as SDL2_ttf opens them: one TTF_Font per (catalogue key, pixel size),
// opened on first use and kept. The text measure over them is the one the
// draw list wraps lines with, so what is laid out is what is drawn.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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

private:
    TTF_Font* Open(const Render::FontEntry& entry, int32_t size);
    Render::FontCatalogue& _catalogue;
    std::map<std::pair<std::string, int32_t>, TTF_Font*, std::less<>> _fonts;
    std::map<std::string, bool, std::less<>> _failed;  // by file and face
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
