#pragma once
// Fonts as SDL2_ttf opens them: one TTF_Font per (file, face), opened on
// first use and kept, whatever keys name it, and set to the pixel size each
// use asks for. A face costs about 200 KiB of FreeType's and HarfBuzz's
// tables, and the screens ask for dozens of sizes (every placeholder label
// is fitted to its sprite); a size change costs only the glyphs the font had
// cached, and the texts' lines are cached as textures anyway. Each font file
// is opened once and its fonts read it through a cache of its 4 KiB blocks:
// FreeType reads a font in many small pieces, each a seek and a read (a
// system call each on a plain file), and of a CJK font's megabytes a session
// touches a few glyphs. A mapping of the file would be resident in 64 KiB
// runs around every glyph read (the kernel maps the neighbouring pages of a
// fault whatever the mapping's advice), most of the file by the main screen.
//
// The text measure over them is the one the draw list wraps lines with, so
// what is laid out is what is drawn. It keeps the widths it measured: the
// draw list measures every character of every text every frame.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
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

// A file read in blocks of BlockBytes through pread, the blocks read kept
// (the least recently used let go past MaxBlocks), so that a font's many
// small reads of the same glyphs and table entries cost a copy each.
class FontFile {
public:
    // A CJK glyph is a few hundred bytes: larger blocks hold mostly glyphs
    // never drawn. Reads of a block or more (whole tables, which FreeType
    // keeps) go to the file and are not kept.
    static constexpr size_t BlockBytes = 1024;
    // 2 MiB: the main screen's texts read about 400 blocks of the CJK default.
    static constexpr size_t MaxBlocks = 2048;

    // Null with `why` when `path` is no regular file of 1 to `maxBytes` bytes.
    static std::unique_ptr<FontFile> Open(const std::string& path, int64_t maxBytes, std::string& why);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    int64_t Size() const noexcept { return _size; }
    // Copies `count` bytes from `at` into `out`, fewer at the end of the file
    // or when a read fails; how many.
    size_t Read(int64_t at, void* out, size_t count);
    // A stream over the file for SDL (its own position; closing it leaves
    // the file open): the file must outlive it.
    SDL_RWops* Stream();
    size_t HeldBytes() const noexcept { return _blocks.size() * BlockBytes; }
    // Blocks read from the file so far.
    int64_t BlocksRead() const noexcept { return _reads; }

private:
    FontFile(int fd, int64_t size) : _fd(fd), _size(size) {}
    const uint8_t* Block(int64_t index);
    struct Kept {
        std::unique_ptr<uint8_t[]> Bytes;
        uint64_t Used = 0;
    };
    int _fd;
    int64_t _size;
    std::unordered_map<int64_t, Kept> _blocks;
    uint64_t _clock = 0;
    int64_t _lastIndex = -1;
    const uint8_t* _last = nullptr;
    int64_t _reads = 0;
};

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

    // Font files opened so far, fonts opened (each file and face once), and
    // size changes made.
    int32_t FilesRead() const noexcept { return _filesRead; }
    // The bytes of font files held in blocks now, all files together.
    size_t BlockBytes() const noexcept;
    int32_t FontsOpened() const noexcept { return static_cast<int32_t>(_open.size()); }
    int64_t Resizes() const noexcept { return _resizes; }

private:
    struct Face {
        TTF_Font* Font = nullptr;
        int32_t Size = 0;
    };
    Face* Open(const Render::FontEntry& entry, int32_t size);
    TTF_Font* Sized(Face& face, int32_t size);
    // A font file opened on first use; null with `why` when it cannot be.
    FontFile* FileOf(const std::string& path, std::string& why);
    Render::FontCatalogue& _catalogue;
    std::map<std::string, Face*, std::less<>> _byKey;    // what each key resolved to
    std::map<std::string, Face, std::less<>> _open;      // by file and face
    std::map<std::string, bool, std::less<>> _failed;    // by file and face
    // The files, read by their fonts until those close.
    std::map<std::string, std::unique_ptr<FontFile>, std::less<>> _files;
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
