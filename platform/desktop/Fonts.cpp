#include "platform/desktop/Fonts.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <set>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Platform::Desktop {

FontSet::FontSet(Render::FontCatalogue& catalogue) : _catalogue(catalogue) {}

FontSet::~FontSet() {
    // A key that fell back shares the default's font: each font closes once.
    std::set<TTF_Font*> open;
    for (auto& [key, font] : _fonts)
        if (font) open.insert(font);
    for (TTF_Font* font : open) TTF_CloseFont(font);
}

int32_t FontSet::PixelSizeOf(float pixels) {
    if (!(pixels >= static_cast<float>(MinFontPixels))) return MinFontPixels;
    if (pixels >= static_cast<float>(MaxFontPixels)) return MaxFontPixels;
    return static_cast<int32_t>(std::lround(pixels));
}

TTF_Font* FontSet::Open(const Render::FontEntry& entry, int32_t size) {
    const std::string id = entry.File + "#" + std::to_string(entry.Face);
    if (_failed.count(id)) return nullptr;
    struct stat st {};
    std::string why;
    if (stat(entry.File.c_str(), &st) != 0) {
        why = "no such file";
    } else if (!S_ISREG(st.st_mode) || st.st_size > MaxFontFileBytes) {
        why = "not a font file of at most 64 MiB";
    } else if (TTF_Font* f = TTF_OpenFontIndex(entry.File.c_str(), size, entry.Face)) {
        return f;
    } else {
        why = TTF_GetError();
    }
    _failed[id] = true;
    if (entry.Key != "default")
        Tessil::Logs::LogWarning(Tessil::LogMessage("Font \"" + entry.Key + "\" (" + entry.File +
                                                    ") does not open: " + why + "; drawn in the default font."));
    return nullptr;
}

TTF_Font* FontSet::Get(std::string_view key, float pixels) {
    const int32_t size = PixelSizeOf(pixels);
    const Render::FontEntry& entry = _catalogue.Resolve(key);
    auto it = _fonts.find(std::make_pair(entry.Key, size));
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = Open(entry, size);
    if (!font && entry.Key != "default") {
        const Render::FontEntry& fallback = _catalogue.Resolve("default");
        auto d = _fonts.find(std::make_pair(fallback.Key, size));
        font = d != _fonts.end() ? d->second : Open(fallback, size);
        if (!font) {
            throw Tessil::InvalidOperationException("The default font " + fallback.File +
                                                    " does not open: install the package " + FontPackage + ".");
        }
        if (d == _fonts.end()) _fonts.emplace(std::make_pair(fallback.Key, size), font);
        _fonts.emplace(std::make_pair(entry.Key, size), font);
        return font;
    }
    if (!font) {
        throw Tessil::InvalidOperationException("The default font " + entry.File +
                                                " does not open: install the package " + FontPackage + ".");
    }
    _fonts.emplace(std::make_pair(entry.Key, size), font);
    return font;
}

float TtfTextMeasure::Width(const std::string& fontKey, float pixelSize, std::string_view text) const {
    if (text.empty()) return 0;
    TTF_Font* font = _fonts.Get(fontKey, pixelSize);
    _buffer.assign(text.data(), text.size());
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font, _buffer.c_str(), INT_MAX, &extent, &count) != 0) return 0;
    return static_cast<float>(extent);
}

float TtfTextMeasure::LineHeight(const std::string& fontKey, float pixelSize) const {
    return static_cast<float>(TTF_FontLineSkip(_fonts.Get(fontKey, pixelSize)));
}

}  // namespace Platform::Desktop
