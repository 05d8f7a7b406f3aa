#include "platform/desktop/Fonts.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <fstream>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Platform::Desktop {

FontSet::FontSet(Render::FontCatalogue& catalogue) : _catalogue(catalogue) {}

FontSet::~FontSet() {
    // Keys share fonts (a key that fell back, two keys of one file): each
    // font is in _open once. The files' bytes go after their fonts.
    for (auto& [id, font] : _open) TTF_CloseFont(font);
}

int32_t FontSet::PixelSizeOf(float pixels) {
    if (!(pixels >= static_cast<float>(MinFontPixels))) return MinFontPixels;
    if (pixels >= static_cast<float>(MaxFontPixels)) return MaxFontPixels;
    return static_cast<int32_t>(std::lround(pixels));
}

const std::vector<uint8_t>* FontSet::FileBytes(const std::string& path, std::string& why) {
    if (auto it = _files.find(path); it != _files.end()) return &it->second;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        why = "no such file";
        return nullptr;
    }
    if (!S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > MaxFontFileBytes) {
        why = "not a font file of at most 64 MiB";
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        why = "not read whole";
        return nullptr;
    }
    ++_filesRead;
    return &_files.emplace(path, std::move(bytes)).first->second;
}

TTF_Font* FontSet::Open(const Render::FontEntry& entry, int32_t size) {
    const std::string id = entry.File + "#" + std::to_string(entry.Face);
    if (_failed.count(id)) return nullptr;
    if (auto it = _open.find(std::make_pair(id, size)); it != _open.end()) return it->second;
    std::string why;
    if (const std::vector<uint8_t>* bytes = FileBytes(entry.File, why)) {
        // The font reads the bytes where they are; closing it frees only the RWops.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
            if (TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, size, entry.Face)) {
                _open.emplace(std::make_pair(id, size), f);
                return f;
            }
            why = TTF_GetError();
        } else {
            why = SDL_GetError();
        }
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
