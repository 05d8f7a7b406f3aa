/*
 * Serves fonts by key and pixel size, and the widths and line heights measured with them.
 * FontSet::Get resolves a key through the catalogue, opens the face over a FontFile's stream if it
 * is new, and sets the size before handing the font out. When SDL_ttf needs bytes, the stream
 * callbacks lead to FontFile::Read, which takes small pieces from the blocks that Block keeps.
 * Faces point at streams and streams at files, so teardown runs in that order. TtfTextMeasure sits
 * on top and goes to the set just for what it has not yet measured.
 */
#include "platform/desktop/Fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Platform::Desktop {

// ---- font files

std::unique_ptr<FontFile> FontFile::Open(const std::string& path, int64_t maxBytes, std::string& why) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "no such file";
        return nullptr;
    }
    struct stat st {};
    // The checks run on the open descriptor, not on the path, so the file measured is the file
    // read later. An empty file is refused too, so _size is at least 1 from here on.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > maxBytes) {
        close(fd);
        // The shift turns bytes into whole MiB: 67108864 >> 20 is 64.
        why = "not a font file of at most " + std::to_string(maxBytes >> 20) + " MiB";
        return nullptr;
    }
    return std::unique_ptr<FontFile>(new FontFile(fd, static_cast<int64_t>(st.st_size)));
}

FontFile::~FontFile() { close(_fd); }

// Returns the kept bytes of one block, reading it first if needed, or null when the read fails.
// The pointer holds only until a later call evicts that block, so Read copies out of it at once.
const uint8_t* FontFile::Block(int64_t index) {
    // Consecutive small reads mostly hit one block, so this skips the hash lookup. The use stamp
    // need not be renewed: the last block returned already has the newest one.
    if (index == _lastIndex) return _last;
    auto it = _blocks.find(index);
    if (it == _blocks.end()) {
        if (_blocks.size() >= MaxBlocks) {
            // A linear scan for the smallest stamp. It runs just when a new block is wanted and
            // the cache is full, next to a system call, so hits pay nothing for it.
            auto oldest = _blocks.begin();
            for (auto b = _blocks.begin(); b != _blocks.end(); ++b)
                if (b->second.Used < oldest->second.Used) oldest = b;
            _blocks.erase(oldest);
        }
        auto bytes = std::make_unique<uint8_t[]>(BlockBytes);
        const int64_t at = index * static_cast<int64_t>(BlockBytes);
        // The last block may be short: in a file of 2500 bytes block 2 starts at 2048 and wants
        // 452. The rest of its buffer stays zero, and Read never copies from there because it cuts
        // its count to the file's size.
        const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(BlockBytes), _size - at));
        size_t got = 0;
        while (got < want) {
            const ssize_t n = pread(_fd, bytes.get() + got, want - got, static_cast<off_t>(at) + static_cast<off_t>(got));
            // A signal can interrupt the call before any byte arrives; that is no failure, so it
            // is tried again. A return of 0 means the file ends sooner than its size said.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // The eviction above may have freed the block _last points to, so the shortcut has to be
        // switched off along with the failure.
        if (got < want) {
            // Not kept: the next read tries again.
            _lastIndex = -1;
            return nullptr;
        }
        ++_reads;
        it = _blocks.emplace(index, Kept{std::move(bytes), 0}).first;
    }
    // The clock rises with each lookup, so stamps are unique and the smallest marks the block
    // unused for longest.
    it->second.Used = ++_clock;
    _lastIndex = index;
    _last = it->second.Bytes.get();
    return _last;
}

size_t FontFile::Read(int64_t at, void* out, size_t count) {
    if (at < 0 || at >= _size) return 0;
    // From here the request lies wholly inside the file. With 2500 bytes, a read of 1000 at 2000
    // becomes 500: 48 bytes from the end of block 1, then 452 from block 2.
    count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), _size - at));
    auto* to = static_cast<uint8_t*>(out);
    size_t done = 0;
    if (count >= BlockBytes) {
        // A whole table, which the font keeps a copy of: read as it is, not kept.
        while (done < count) {
            // pread takes its own offset and leaves the descriptor's position alone, so several
            // streams can share one file without disturbing each other.
            const ssize_t n = pread(_fd, to + done, count - done, static_cast<off_t>(at) + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        return done;
    }
    while (done < count) {
        const int64_t pos = at + static_cast<int64_t>(done);
        const uint8_t* block = Block(pos / static_cast<int64_t>(BlockBytes));
        if (!block) break;
        const size_t in = static_cast<size_t>(pos % static_cast<int64_t>(BlockBytes));
        const size_t n = std::min(count - done, BlockBytes - in);
        std::memcpy(to + done, block + in, n);
        done += n;
    }
    return done;
}

namespace {

// The state of one stream, owned by its SDL_RWops: Stream allocates it and StreamClose deletes it.
// File is borrowed.
struct StreamAt {
    FontFile* File;
    int64_t Pos = 0;
};

StreamAt& StreamOf(SDL_RWops* rw) { return *static_cast<StreamAt*>(rw->hidden.unknown.data1); }

Sint64 StreamSize(SDL_RWops* rw) { return StreamOf(rw).File->Size(); }

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    StreamAt& s = StreamOf(rw);
    const int64_t base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.Pos : s.File->Size();
    // An unknown whence has already been given the end as its base, so it must be refused before
    // the base is used. SDL_SetError returns -1, which is what SDL expects of a failed seek.
    if (whence != RW_SEEK_SET && whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("bad seek");
    if (base + offset < 0) return SDL_SetError("seek before the start");
    // A position past the end is accepted; reads there return 0 because FontFile::Read checks the
    // range.
    s.Pos = base + offset;
    return s.Pos;
}

size_t StreamRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    StreamAt& s = StreamOf(rw);
    // SDL counts in objects, Read in bytes. With 10 bytes left, asking for 3 objects of 4 copies
    // 10 bytes, moves the position by 10 and returns 2.
    const size_t got = s.File->Read(s.Pos, out, size * count);
    s.Pos += static_cast<int64_t>(got);
    return got / size;
}

size_t StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a font file is read only");
    return 0;
}

int StreamClose(SDL_RWops* rw) {
    delete static_cast<StreamAt*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* FontFile::Stream() {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = new StreamAt{this};
    return rw;
}

// ---- the set

FontSet::FontSet(Render::FontCatalogue& catalogue) : _catalogue(catalogue) {}

// TTF_CloseFont needs SDL_ttf still running, so the set has to be destroyed before TTF_Quit.
FontSet::~FontSet() {
    // Keys share fonts (a key that fell back, two keys of one file): each
    // font is in _open once. The files go after their fonts.
    for (auto& [id, face] : _open) TTF_CloseFont(face.Font);
}

int32_t FontSet::PixelSizeOf(float pixels) {
    // Written as a negation so that NaN, which fails every comparison, also gives the smallest
    // size. Both limits are tested before rounding, so lround never sees an infinity or a value
    // too big for the result. 15.5 gives 16.
    if (!(pixels >= static_cast<float>(MinFontPixels))) return MinFontPixels;
    if (pixels >= static_cast<float>(MaxFontPixels)) return MaxFontPixels;
    return static_cast<int32_t>(std::lround(pixels));
}

size_t FontSet::BlockBytes() const noexcept {
    size_t n = 0;
    for (const auto& [path, file] : _files) n += file->HeldBytes();
    return n;
}

FontFile* FontSet::FileOf(const std::string& path, std::string& why) {
    // The map owns each file through a pointer, so the address returned stays good while other
    // files are added.
    if (auto it = _files.find(path); it != _files.end()) return it->second.get();
    std::unique_ptr<FontFile> file = FontFile::Open(path, MaxFontFileBytes, why);
    if (!file) return nullptr;
    ++_filesRead;
    return _files.emplace(path, std::move(file)).first->second.get();
}

FontSet::Face* FontSet::Open(const Render::FontEntry& entry, int32_t size) {
    // The face index is part of the id because one file can hold several faces: each is a font of
    // its own, over the same FontFile.
    const std::string id = entry.File + "#" + std::to_string(entry.Face);
    // A failure is remembered for the set's lifetime, which keeps a broken font from being
    // reopened and warned about at every use.
    if (_failed.count(id)) return nullptr;
    // The face may be at another size than asked for; Get passes it through Sized for that reason.
    // Map nodes do not move, so _byKey can hold these pointers.
    if (auto it = _open.find(id); it != _open.end()) return &it->second;
    std::string why;
    if (FontFile* file = FileOf(entry.File, why)) {
        // The font closes its stream; the file stays for the set's other fonts.
        if (SDL_RWops* rw = file->Stream()) {
            // The 1 hands the stream to SDL_ttf, which closes it even when opening fails, so it
            // must not be closed here.
            if (TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, size, entry.Face))
                return &_open.emplace(id, Face{f, size}).first->second;
            why = TTF_GetError();
        } else {
            why = SDL_GetError();
        }
    }
    _failed[id] = true;
    // No warning for the default font: there is nothing to fall back to, and Get throws instead.
    if (entry.Key != "default")
        Tessil::Logs::LogWarning(Tessil::LogMessage("Font \"" + entry.Key + "\" (" + entry.File +
                                                    ") does not open: " + why + "; drawn in the default font."));
    return nullptr;
}

TTF_Font* FontSet::Sized(Face& face, int32_t size) {
    // Size is updated only when SDL_ttf accepts the change, so after a failure the next call tries
    // again.
    if (face.Size != size && TTF_SetFontSize(face.Font, size) == 0) {
        face.Size = size;
        ++_resizes;
    }
    return face.Font;
}

TTF_Font* FontSet::Get(std::string_view key, float pixels) {
    const int32_t size = PixelSizeOf(pixels);
    const Render::FontEntry& entry = _catalogue.Resolve(key);
    // The lookup uses the key of the resolved entry, not the caller's, so all names that resolve
    // to one entry share one record.
    if (auto it = _byKey.find(entry.Key); it != _byKey.end()) return Sized(*it->second, size);
    Face* face = Open(entry, size);
    if (!face && entry.Key != "default") {
        const Render::FontEntry& fallback = _catalogue.Resolve("default");
        auto d = _byKey.find(fallback.Key);
        // The default may already be open under its own key; otherwise it is opened now and
        // recorded below, before the failing key is.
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
    // After a fallback this ties the failing key to the default's face, so later calls for it end
    // at the first lookup.
    _byKey.emplace(entry.Key, face);
    return Sized(*face, size);
}

float TtfTextMeasure::Width(const std::string& fontKey, float pixelSize, std::string_view text) const {
    if (text.empty()) return 0;
    const int32_t size = FontSet::PixelSizeOf(pixelSize);
    // The key is font, rounded size and text, with a separator between them so that neighbouring
    // parts cannot run together. Building it in a reused buffer spares an allocation on most hits.
    // Sizes 15.6 and 16.2 both become 16 and share a width.
    _buffer.assign(fontKey);
    _buffer += '\x1f';
    _buffer += std::to_string(size);
    _buffer += '\x1f';
    _buffer.append(text.data(), text.size());
    if (auto it = _widths.find(_buffer); it != _widths.end()) return it->second;
    // The key is copied out first because _buffer is about to hold the bare text: a string_view
    // need not end in a zero byte, and SDL_ttf wants a C string.
    std::string key = _buffer;
    TTF_Font* font = _fonts.Get(fontKey, pixelSize);
    _buffer.assign(text.data(), text.size());
    int extent = 0, count = 0;
    const float width =
        TTF_MeasureUTF8(font, _buffer.c_str(), INT_MAX, &extent, &count) != 0 ? 0 : static_cast<float>(extent);
    // Everything is dropped at once when full, which needs no record of use; texts still on screen
    // are measured again at their next use.
    if (_widths.size() >= MaxKeptWidths) _widths.clear();
    _widths.emplace(std::move(key), width);
    return width;
}

float TtfTextMeasure::LineHeight(const std::string& fontKey, float pixelSize) const {
    const int32_t size = FontSet::PixelSizeOf(pixelSize);
    // Looking here first also spares the shared font a size change when the height is already
    // known.
    auto key = std::make_pair(fontKey, size);
    if (auto it = _lineSkips.find(key); it != _lineSkips.end()) return it->second;
    const auto skip = static_cast<float>(TTF_FontLineSkip(_fonts.Get(fontKey, pixelSize)));
    _lineSkips.emplace(std::move(key), skip);
    return skip;
}

}  // namespace Platform::Desktop
