#include "platform/desktop/Fonts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Platform::Desktop {

FontSet::FontSet(Render::FontCatalogue& catalogue) : _catalogue(catalogue) {}

FontSet::~FontSet() {
    // Keys share fonts (a key that fell back, two keys of one file): each
    // font is in _open once. The files' bytes go after their fonts.
    for (auto& [id, face] : _open) TTF_CloseFont(face.Font);
    for (auto& [path, file] : _files) munmap(const_cast<uint8_t*>(file.Data), file.Size);
}

int32_t FontSet::PixelSizeOf(float pixels) {
    if (!(pixels >= static_cast<float>(MinFontPixels))) return MinFontPixels;
    if (pixels >= static_cast<float>(MaxFontPixels)) return MaxFontPixels;
    return static_cast<int32_t>(std::lround(pixels));
}

const FontSet::Mapped* FontSet::FileBytes(const std::string& path, std::string& why) {
    if (auto it = _files.find(path); it != _files.end()) return &it->second;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "no such file";
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > MaxFontFileBytes) {
        close(fd);
        why = "not a font file of at most 64 MiB";
        return nullptr;
    }
    void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (data == MAP_FAILED) {
        why = "not mapped";
        return nullptr;
    }
    ++_filesRead;
    return &_files.emplace(path, Mapped{static_cast<const uint8_t*>(data), static_cast<size_t>(st.st_size)})
                .first->second;
}

FontSet::Face* FontSet::Open(const Render::FontEntry& entry, int32_t size) {
    const std::string id = entry.File + "#" + std::to_string(entry.Face);
    if (_failed.count(id)) return nullptr;
    if (auto it = _open.find(id); it != _open.end()) return &it->second;
    std::string why;
    if (const Mapped* bytes = FileBytes(entry.File, why)) {
        // The font reads the bytes where they are; closing it frees only the RWops.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->Data, static_cast<int>(bytes->Size))) {
            if (TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, size, entry.Face))
                return &_open.emplace(id, Face{f, size}).first->second;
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

TTF_Font* FontSet::Sized(Face& face, int32_t size) {
    if (face.Size != size && TTF_SetFontSize(face.Font, size) == 0) {
        face.Size = size;
        ++_resizes;
    }
    return face.Font;
}

TTF_Font* FontSet::Get(std::string_view key, float pixels) {
    const int32_t size = PixelSizeOf(pixels);
    const Render::FontEntry& entry = _catalogue.Resolve(key);
    if (auto it = _byKey.find(entry.Key); it != _byKey.end()) return Sized(*it->second, size);
    Face* face = Open(entry, size);
    if (!face && entry.Key != "default") {
        const Render::FontEntry& fallback = _catalogue.Resolve("default");
        auto d = _byKey.find(fallback.Key);
        face = d != _byKey.end() ? d->second : Open(fallback, size);
        if (!face) {
            throw Tessil::InvalidOperationException("The default font " + fallback.File +
                                                    " does not open: install the package " + FontPackage + ".");
        }
        _byKey.emplace(fallback.Key, face);
    }
    if (!face) {
        throw Tessil::InvalidOperationException("The default font " + entry.File +
                                                " does not open: install the package " + FontPackage + ".");
    }
    _byKey.emplace(entry.Key, face);
    return Sized(*face, size);
}

float TtfTextMeasure::Width(const std::string& fontKey, float pixelSize, std::string_view text) const {
    if (text.empty()) return 0;
    const int32_t size = FontSet::PixelSizeOf(pixelSize);
    _buffer.assign(fontKey);
    _buffer += '\x1f';
    _buffer += std::to_string(size);
    _buffer += '\x1f';
    _buffer.append(text.data(), text.size());
    if (auto it = _widths.find(_buffer); it != _widths.end()) return it->second;
    std::string key = _buffer;
    TTF_Font* font = _fonts.Get(fontKey, pixelSize);
    _buffer.assign(text.data(), text.size());
    int extent = 0, count = 0;
    const float width =
        TTF_MeasureUTF8(font, _buffer.c_str(), INT_MAX, &extent, &count) != 0 ? 0 : static_cast<float>(extent);
    if (_widths.size() >= MaxKeptWidths) _widths.clear();
    _widths.emplace(std::move(key), width);
    return width;
}

float TtfTextMeasure::LineHeight(const std::string& fontKey, float pixelSize) const {
    const int32_t size = FontSet::PixelSizeOf(pixelSize);
    auto key = std::make_pair(fontKey, size);
    if (auto it = _lineSkips.find(key); it != _lineSkips.end()) return it->second;
    const auto skip = static_cast<float>(TTF_FontLineSkip(_fonts.Get(fontKey, pixelSize)));
    _lineSkips.emplace(std::move(key), skip);
    return skip;
}

}  // namespace Platform::Desktop
