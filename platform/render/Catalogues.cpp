/*
 * Turns JSON manifests into catalogues of sprites, materials, fonts and sounds, and answers
 * lookups by key. A loader parses and checks its text through Manifest, builds entries in local
 * lists while any fault throws DataException, and merges them into the catalogue as its last step.
 * Heavy work is put off: a placeholder's pixels are drawn on the first Entry call, and a tone is
 * kept as a spec from which MakeToneWav can build the bytes. TextureOf, MakeSprite and the Resolve
 * methods warn once for each missing key. LoadFolder runs the three loaders over the art folder.
 */
#include "platform/render/Catalogues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/JsonDepth.h"
#include "framework/core/helpers/PathUtility.h"
#include "framework/core/helpers/QuickJson.h"

namespace Platform::Render {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Tessil::DataException;
namespace QuickJson = Tessil::QuickJson;
using QuickJson::View;

namespace {

// Leaves by exception only, so callers can use a checked value right after the test, with no else
// branch. A given key is quoted between the file and the reason; an empty one is left out, which
// suits faults of the document as a whole.
[[noreturn]] void Fail(const std::string& file, std::string_view key, const std::string& what) {
    if (key.empty()) throw DataException(file + ": " + what);
    throw DataException(file + ": \"" + std::string(key) + "\": " + what);
}

// The log line comes first because the message is then moved into the list and must not be read
// afterwards.
void Warn(std::vector<std::string>& warnings, std::string message) {
    Tessil::Logs::LogWarning(Tessil::LogMessage(message));
    warnings.push_back(std::move(message));
}

// A manifest's document, checked as a whole, as one flat list of values: the
// quick reader's, or, for text it leaves to the general parser, that parser's
// value laid out so (the list's strings then point into it).
class Manifest {
public:
    // The quick reader is tried first, and the general parser runs only on text it does not take.
    // Either way the result ends up in _flat, so the loaders read one layout and need not know
    // which parser ran.
    Manifest(std::string_view text, const std::string& file) : _file(file) {
        // Checked before any parsing, so the work a manifest can cause is bounded.
        // LoadManifestFile already caps what it reads, but text handed straight to LoadManifest
        // meets the limit only here.
        if (text.size() > MaxManifestBytes) Fail(file, "", "manifest larger than 1 MiB");
        // What the quick reader takes nests within the bound and is JSON.
        if (!QuickJson::Parse(text, MaxManifestDepth, _flat)) {
            // Drops whatever the failed attempt put into the list, so that Flatten starts from an
            // empty document.
            _flat = QuickJson::Document();
            // Measured on the raw text, so a document nested past the bound never reaches the
            // general parser.
            if (Tessil::JsonNestsDeeper(text, MaxManifestDepth)) Fail(file, "", "manifest nested too deeply");
            // The last argument turns parse exceptions off: bad text comes back as a discarded
            // value, which the next line reports with the file's name.
            _general = Json::parse(text.begin(), text.end(), nullptr, false);
            if (_general.is_discarded()) Fail(file, "", "not valid JSON");
            QuickJson::Flatten(_general, _flat);
        }
        // Valid JSON such as [] or 3 gets this far and is refused here, so Section can look names
        // up in the root without checking its type again.
        if (!Root().IsObject()) Fail(file, "", "a manifest is a JSON object");
    }
    // A copied list could hold strings that point into the source's _general and would dangle once
    // the source is gone.
    Manifest(const Manifest&) = delete;
    Manifest& operator=(const Manifest&) = delete;

    // The object of entries under `section`; none when it is not given.
    std::optional<View> Section(const char* section) const {
        // A section that is left out is fine and gives no view, while one of the wrong type is an
        // error. This lets one manifest carry sprites without materials, or neither.
        const auto found = Root().Find(section);
        if (found && !found->IsObject()) Fail(_file, section, "must be an object of entries");
        return found;
    }

private:
    View Root() const { return View(_flat, 0); }

    // Held by reference for messages, so the string passed to the constructor must outlive this
    // object. The loaders keep both for the length of one call.
    const std::string& _file;
    // Declared before _flat so that it is destroyed after it, because the list's strings may point
    // into this value. It stays null when the quick reader took the text.
    Json _general;
    QuickJson::Document _flat;
};

// The number of entries of a section (none when it is not given).
size_t EntryCount(const std::optional<View>& section) { return section ? section->Size() : 0; }

// Reads a whole file as raw bytes. A failure names the file and, through `what`, the kind of file
// wanted.
std::string ReadFileCapped(const std::string& path, size_t cap, const std::string& what) {
    std::error_code ec;
    // The error_code form keeps a missing file from throwing a filesystem_error, so callers see
    // DataException alone. The size is compared with the cap before the buffer is allocated.
    const auto size = fs::file_size(path, ec);
    if (ec) throw DataException("Cannot read " + what + " \"" + path + "\".");
    if (size > cap) throw DataException(what + " \"" + path + "\" is larger than allowed.");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataException("Cannot read " + what + " \"" + path + "\".");
    // The size's bytes in one read, then what the file holds past them.
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<size_t>(in.gcount());
    // A read that came back short would otherwise leave zero bytes at the end of the result.
    bytes.resize(got);
    if (got == static_cast<size_t>(size))
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

// A content-relative path that stays inside the content folder and names a file.
std::string ContentFile(const std::string& root, const std::string& relative, const std::string& file,
                        std::string_view key) {
    // SafeCombine gives no value when the joined path would leave the root. That is reported apart
    // from a file that is merely absent, so the manifest's author can tell the two mistakes apart.
    const auto joined = Tessil::Helpers::PathUtility::SafeCombine(root, relative);
    if (!joined) Fail(file, key, "path \"" + relative + "\" leaves the content folder");
    std::error_code ec;
    if (!fs::is_regular_file(*joined, ec)) Fail(file, key, "file \"" + relative + "\" not found");
    return *joined;
}

// A clip's key is a relative path into the content's audio folders. Clip
// names come from scripts and data, so a key with a way out ("Music/../x"),
// an absolute or a backslashed one names nothing, even when listed.
bool IsClipPath(std::string_view key) {
    // Tested first because front() needs at least one character.
    if (key.empty() || key.front() == '/') return false;
    if (key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        // Cuts out the part between two slashes. For "Music/theme" the parts are "Music" (0 to 5)
        // and then "theme" from 6 to the end.
        const size_t slash = key.find('/', start);
        const std::string_view part = key.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // An empty part catches both "Music//x" and a trailing slash: for "Music/" the next start
        // is 6, the key's length, and substr gives an empty view there rather than throwing.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Reads an optional number with inclusive bounds. The fallback is returned as it stands, without a
// range check, so a caller must pass one that is valid. Callers that need an integer cast the
// result, which cuts the fraction: a "face" of 2.7 becomes 2.
float Number(const View& entry, std::string_view name, float fallback, float lo, float hi, const std::string& file,
             std::string_view key) {
    const auto it = entry.Find(name);
    if (!it) return fallback;
    if (!it->IsNumber()) Fail(file, key, std::string(name) + " must be a number");
    const double v = it->Double();
    // The finite test is needed on its own, since NaN compares false with both bounds and would
    // pass them.
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(file, key, std::string(name) + " out of range");
    return static_cast<float>(v);
}

// Points into the manifest's document.
std::string_view Text(const View& entry, std::string_view name, const std::string& file, std::string_view key) {
    // A missing field and an empty string both come back as an empty view, so callers treat "" as
    // not given. The view must not be kept beyond the Manifest; loaders copy it into a std::string
    // where it has to last.
    const auto it = entry.Find(name);
    if (!it) return {};
    if (!it->IsString()) Fail(file, key, std::string(name) + " must be a string");
    return it->Str();
}

// Reads #RRGGBB or #RRGGBBAA with digits in either case. `out` is written only on success, so a
// failed call leaves the caller's colour as it was.
bool ParseHexColor(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 1 and stays so for the seven-character form, whose three digit pairs fill
    // only the first three slots.
    float v[4] = {1, 1, 1, 1};
    // Takes one pair of digits per channel. "#FF8000" has (7 - 1) / 2 = 3 pairs: FF is 255 and
    // gives 1.0, 80 is 128 and gives about 0.502, 00 gives 0.
    for (size_t k = 0; k < (s.size() - 1) / 2; ++k) {
        unsigned value = 0;
        for (int d = 0; d < 2; ++d) {
            const char c = s[1 + 2 * k + static_cast<size_t>(d)];
            const int h = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (h < 0) return false;
            value = value * 16 + static_cast<unsigned>(h);
        }
        v[k] = static_cast<float>(value) / 255.0f;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

Color ColorField(const View& entry, std::string_view name, Color fallback, const std::string& file, std::string_view key) {
    // Text has already refused a value that is not a string, so an empty result means the field is
    // absent or empty, and both take the fallback.
    const std::string_view s = Text(entry, name, file, key);
    if (s.empty()) return fallback;
    Color c;
    if (!ParseHexColor(s, c)) Fail(file, key, std::string(name) + " must be #RRGGBB or #RRGGBBAA");
    return c;
}

// Reads an optional array of exactly two numbers, both held to the same inclusive range. Used for
// pivots and sizes.
Vector2 Pair(const View& entry, std::string_view name, Vector2 fallback, float lo, float hi, const std::string& file,
             std::string_view key) {
    const auto it = entry.Find(name);
    if (!it) return fallback;
    // The order of these tests matters: the size is known to be 2 before First and After step
    // through the elements.
    if (!it->IsArray() || it->Size() != 2 || !it->First().IsNumber() || !it->First().After().IsNumber())
        Fail(file, key, std::string(name) + " must be two numbers");
    const double a = it->First().Double(), b = it->First().After().Double();
    if (!std::isfinite(a) || !std::isfinite(b) || a < lo || a > hi || b < lo || b > hi)
        Fail(file, key, std::string(name) + " out of range");
    return {static_cast<float>(a), static_cast<float>(b)};
}

// Rounds to the nearest step instead of cutting, so 0.8 becomes 204. Clamping first keeps the
// result inside 0 to 255 for colours beyond the usual range.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A flat shape with a border, on transparent pixels. The shape is decided
// once; each row is filled in runs of one colour, the fill between the
// borders copied in bulk.
Pixels Placeholder(int32_t w, int32_t h, PlaceholderShape shape, Color fill, Color border, float borderWidth) {
    Pixels p;
    p.Width = w;
    p.Height = h;
    // Zeroed bytes are transparent black, so pixels outside the shape need no further writing.
    p.Rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    // The centre doubles as the half size and is divided by below, so width and height must be at
    // least 1. LoadManifest holds both to that.
    const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
    const float radius = std::min(cx, cy) * 0.25f;  // of a rounded rectangle's corners
    const uint8_t fillBytes[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    const uint8_t borderBytes[4] = {Byte(border.r), Byte(border.g), Byte(border.b), Byte(border.a)};
    // Distance inside the shape's edge (negative: outside).
    auto inside = [&](float px, float py) -> float {
        switch (shape) {
            case PlaceholderShape::Circle: {
                // Offsets are scaled by the half sizes, so an oblong image gets an ellipse. In 100
                // by 60, the point (25, 30) has dx -0.5 and dy 0, and its distance is 0.5 * 30 =
                // 15 pixels, measured on the shorter half side.
                const float dx = (px - cx) / cx, dy = (py - cy) / cy;
                return (1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(cx, cy);
            }
            case PlaceholderShape::Diamond:
                // The sum of the scaled offsets is 1 on the edge. The factor is 1 / sqrt(2), which
                // in a square image turns the distance along an axis into the distance straight to
                // the slanted edge.
                return (1.0f - std::abs(px - cx) / cx - std::abs(py - cy) / cy) * std::min(cx, cy) * 0.7071f;
            case PlaceholderShape::RoundRect: {
                // How far the point lies past the start of the corner zone on each axis, or 0
                // before it. In 100 by 60 the radius is 7.5; pixel centre (0.5, 0.5) has qx = qy =
                // 7, sqrt(98) is about 9.9, and 7.5 - 9.9 is negative, so that corner pixel stays
                // clear.
                const float qx = std::max(std::abs(px - cx) - (cx - radius), 0.0f);
                const float qy = std::max(std::abs(py - cy) - (cy - radius), 0.0f);
                const float corner = radius - std::sqrt(qx * qx + qy * qy);
                return std::min({corner, cx - std::abs(px - cx), cy - std::abs(py - cy)});
            }
            case PlaceholderShape::Rect:
                break;
        }
        // For a rectangle the nearest of the four sides decides, and working from the centre
        // covers opposite sides with one expression.
        return std::min(cx - std::abs(px - cx), cy - std::abs(py - cy));
    };
    // Every shape is convex and symmetric about the middle column, and the
    // distance never falls toward the middle: a row is clear, border, fill,
    // border, clear. Where the runs end is searched in the left half; the
    // fill in between is copied, and the right half mirrors the left.
    const auto width = static_cast<size_t>(w);
    // One full row of the fill colour, built once. Each row then copies as many of its pixels as
    // it needs.
    std::vector<uint8_t> fillRow(width * 4);
    for (size_t x = 0; x < width; ++x) std::memcpy(&fillRow[x * 4], fillBytes, 4);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = &p.Rgba[static_cast<size_t>(y) * width * 4];
        // Samples at the pixel's centre, so the top and bottom rows lie equally far from their
        // edges and the image comes out symmetric.
        const float py = static_cast<float>(y) + 0.5f;
        // Rounded up so that an odd width includes its middle column: width 5 searches columns 0
        // to 2.
        const int32_t half = (w + 1) / 2;
        // The first pixel from the left past `level`, in [0, half].
        auto firstPast = [&](float level) {
            // Binary search, valid because the distance never falls toward the middle. When no
            // pixel of the half row passes the level it returns `half`, which leaves the runs
            // below empty.
            int32_t lo = 0, hi = half;
            while (lo < hi) {
                const int32_t mid = lo + (hi - lo) / 2;
                if (inside(static_cast<float>(mid) + 0.5f, py) > level) hi = mid;
                else lo = mid + 1;
            }
            return lo;
        };
        const int32_t borderFrom = firstPast(0.0f);
        // The fill can't start before the shape does. With a border width of 0 both searches agree
        // and no border pixel is drawn.
        const int32_t fillFrom = std::max(borderFrom, firstPast(borderWidth));
        // Mirrored: pixel w-1-k matches pixel k.
        for (int32_t k = borderFrom; k < fillFrom; ++k) {
            // At the middle column of an odd width both copies write the same pixel, which does no
            // harm.
            std::memcpy(row + static_cast<size_t>(k) * 4, borderBytes, 4);
            std::memcpy(row + static_cast<size_t>(w - 1 - k) * 4, borderBytes, 4);
        }
        // A 100-pixel row through a rectangle with a border of 2 has fillFrom 2: pixels 0, 1, 98
        // and 99 are border and 100 - 4 = 96 are copied. Where the border or the clear part
        // reaches the middle the test fails, and it keeps the count from going negative before the
        // cast.
        if (fillFrom < w - fillFrom)
            std::memcpy(row + static_cast<size_t>(fillFrom) * 4, fillRow.data(),
                        static_cast<size_t>(w - 2 * fillFrom) * 4);
    }
    return p;
}

// Reads four bytes with the lowest first, whatever the machine's own byte order. The caller must
// have checked that at + 3 lies inside the buffer. The casts come before the shifts because a byte
// would otherwise be shifted as a signed int, and a high top byte would not fit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
// Writes the lowest byte first, the order Le32 reads and the WAV header needs.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

// ---- BMP

Pixels ReadBmp(const std::vector<uint8_t>& b, const std::string& name) {
    // Builds the exception without throwing it, so each check below reads as a throw and the
    // compiler sees that the path ends there.
    auto bad = [&](const std::string& why) -> DataException { return DataException("BMP \"" + name + "\": " + why); };
    if (b.size() > MaxBmpBytes) throw bad("larger than 16 MiB");
    // 54 bytes are the 14-byte file header and the 40-byte info header. With that many present,
    // the fixed offsets read below, up to byte 33, are in range.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw bad("not a BMP file");
    const uint32_t dataAt = Le32(b, 10);
    const uint32_t header = Le32(b, 14);
    if (header < 40) throw bad("unsupported header");
    const auto width = static_cast<int32_t>(Le32(b, 18));
    const auto rawHeight = static_cast<int32_t>(Le32(b, 22));
    const uint16_t bits = Le16(b, 28);
    const uint32_t compression = Le32(b, 30);
    if (bits != 24 && bits != 32) throw bad("only 24 and 32 bits a pixel are read");
    if (compression != 0 && !(compression == 3 && bits == 32)) throw bad("compressed BMPs are not read");
    // Negating the smallest 32-bit integer would overflow, so it is turned away before the sign is
    // dropped.
    if (rawHeight == INT32_MIN) throw bad("bad size");
    const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > MaxSpriteSide || height > MaxSpriteSide) throw bad("bad size");
    const size_t bpp = bits / 8;
    // Rows are padded to a multiple of 4 bytes. A 24-bit row of width 3 has 9 bytes of pixels and
    // takes (9 + 3) / 4 * 4 = 12 in the file.
    const size_t stride = (static_cast<size_t>(width) * bpp + 3) / 4 * 4;
    // The offset is tested first because the subtraction is unsigned and would wrap for an offset
    // past the end. After this line every row the loop reads lies inside the buffer.
    if (dataAt > b.size() || stride * static_cast<size_t>(height) > b.size() - dataAt) throw bad("truncated");
    Pixels p;
    p.Width = width;
    p.Height = height;
    p.Rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t fileRow = rawHeight < 0 ? y : height - 1 - y;  // rows stored bottom-up unless the height is negative
        const uint8_t* row = &b[dataAt + stride * static_cast<size_t>(fileRow)];
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* s = row + static_cast<size_t>(x) * bpp;
            uint8_t* o = &p.Rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // The file stores blue, green, red, so the first and third bytes change places. 24-bit
            // pixels carry no alpha and become opaque.
            o[0] = s[2];
            o[1] = s[1];
            o[2] = s[0];
            o[3] = bpp == 4 ? s[3] : 255;
        }
    }
    return p;
}

// ---- sprites

SpriteCatalogue::SpriteCatalogue() {
    // Puts a magenta square at index 0 before any manifest is loaded, so keys loaded later are
    // numbered from 1. It is not entered in _byKey, and no key leads to it.
    SpriteEntry magenta;
    magenta.Key = "";
    magenta.Width = magenta.Height = 16;
    magenta.Image = Placeholder(16, 16, PlaceholderShape::Rect, Color(1, 0, 1, 1), Color(1, 0, 1, 1), 0);
    _entries.push_back(std::move(magenta));
    // _entries, _pending and _made run in step, one element per texture. Anything that adds to one
    // must add to all three.
    _pending.emplace_back();
    _made.push_back(true);
}

// Checks the whole manifest into `tints`, `made` and `shapes` first, then merges them. Keys from
// earlier manifests stay, and a key named again replaces its entry but keeps its texture number.
void SpriteCatalogue::LoadManifest(std::string_view json, const std::string& file, const std::string& contentRoot) {
    const Manifest doc(json, file);
    const auto sprites = doc.Section("sprites");
    const auto materials = doc.Section("materials");
    std::map<std::string, Color, std::less<>> tints;
    for (size_t i = 0; i < EntryCount(materials); ++i) {
        const std::string_view key = materials->Key(i);
        const View entry = materials->Member(i);
        if (key.empty()) Fail(file, key, "empty key");
        if (!entry.IsObject()) Fail(file, key, "an entry is an object");
        tints[std::string(key)] = ColorField(entry, "color", Color::White(), file, key);
    }
    // Check everything, sizes and budget included, before anything is kept:
    // a bad manifest changes nothing and costs little. Placeholders' pixels
    // are made when first asked for.
    static const std::pair<const char*, PlaceholderShape> shapeNames[] = {{"rect", PlaceholderShape::Rect},
                                                                         {"roundrect", PlaceholderShape::RoundRect},
                                                                         {"circle", PlaceholderShape::Circle},
                                                                         {"diamond", PlaceholderShape::Diamond}};
    std::vector<SpriteEntry> made;
    std::vector<std::optional<PendingShape>> shapes;
    // Works on a copy of the running total, so a throw halfway through leaves _pixels as it was.
    int64_t pixels = _pixels;
    made.reserve(EntryCount(sprites));
    shapes.reserve(EntryCount(sprites));
    for (size_t i = 0; i < EntryCount(sprites); ++i) {
        const std::string_view key = sprites->Key(i);
        const View entry = sprites->Member(i);
        if (key.empty()) Fail(file, key, "empty key");
        if (!entry.IsObject()) Fail(file, key, "an entry is an object");
        SpriteEntry e;
        e.Key = key;
        e.Pivot = Pair(entry, "pivot", Vector2(0.5f, 0.5f), -10, 10, file, key);
        e.PixelsPerUnit = Number(entry, "ppu", 100, 0.001f, 100000, file, key);
        e.Label = Text(entry, "label", file, key);
        e.LabelColor = ColorField(entry, "labelColor", Color::Black(), file, key);
        e.LabelSize = Number(entry, "labelSize", 0.45f, 0.05f, 1.0f, file, key);
        const std::string bmp(Text(entry, "bmp", file, key));
        const auto side = static_cast<float>(MaxSpriteSide);
        std::optional<PendingShape> shape;
        if (!bmp.empty()) {
            // BMP files are read during the check phase, because their size counts toward the
            // budget and a broken file must stop the load before anything is kept.
            const std::string path = ContentFile(contentRoot, bmp, file, key);
            const std::string bytes = ReadFileCapped(path, MaxBmpBytes, "BMP");
            e.Image = ReadBmp(std::vector<uint8_t>(bytes.begin(), bytes.end()), bmp);
            e.Width = e.Image.Width;
            e.Height = e.Image.Height;
        } else {
            // The lower bound of 1 keeps a side from being cut to 0, which the drawing code could
            // not divide by. A size of 100.7 becomes 100.
            const Vector2 size = Pair(entry, "size", Vector2(100, 100), 1, side, file, key);
            e.Width = static_cast<int32_t>(size.x);
            e.Height = static_cast<int32_t>(size.y);
            PendingShape sh;
            sh.Fill = ColorField(entry, "color", Color(0.8f, 0.8f, 0.8f, 1), file, key);
            // Falls back to the fill colour, so a border width without a border colour draws a
            // plain shape.
            sh.Border = ColorField(entry, "border", sh.Fill, file, key);
            sh.BorderWidth = Number(entry, "borderWidth", 0, 0, side, file, key);
            std::string_view name = Text(entry, "shape", file, key);
            if (name.empty()) name = "rect";
            bool known = false;
            for (const auto& [n, value] : shapeNames)
                if (name == n) {
                    sh.Shape = value;
                    known = true;
                }
            if (!known) Fail(file, key, "shape must be rect, roundrect, circle or diamond");
            shape = sh;
        }
        // A key loaded again gives its old pixels back to the budget.
        if (auto old = _byKey.find(key); old != _byKey.end()) {
            // Only sizes are needed here, so the old entry is read directly and its placeholder is
            // not drawn.
            const SpriteEntry& o = _entries[static_cast<size_t>(old->second)];
            pixels -= static_cast<int64_t>(o.Width) * o.Height;
        }
        // Placeholders are charged for their full size though nothing is drawn yet, so drawing
        // them later can't exceed what was checked. A 100 by 100 sprite costs 10,000 pixels.
        pixels += static_cast<int64_t>(e.Width) * e.Height;
        if (pixels > SpritePixelBudget) Fail(file, key, "the sprites' pixel budget is spent");
        made.push_back(std::move(e));
        shapes.push_back(shape);
    }
    // All checks are behind this point, and the catalogue's own state changes from here on.
    _pixels = pixels;
    for (auto& [key, tint] : tints) _materials[key] = tint;
    // Room is made for all three lists before the first entry goes in. Growing may move the
    // entries, so a reference got from Entry or Find must not be held across a load.
    _entries.reserve(_entries.size() + made.size());
    _pending.reserve(_pending.size() + made.size());
    _made.reserve(_made.size() + made.size());
    _byKey.reserve(_byKey.size() + made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        SpriteEntry& e = made[i];
        // A key new to the catalogue takes the next texture.
        auto [it, fresh] = _byKey.try_emplace(e.Key, static_cast<int32_t>(_entries.size()));
        if (!fresh) {
            // The old index is kept, so texture numbers already handed out now show the new image.
            // It is set before the move, while `e` still holds its data.
            e.Texture = it->second;
            _entries[static_cast<size_t>(it->second)] = std::move(e);
            _pending[static_cast<size_t>(it->second)] = shapes[i];
            // A BMP has no pending shape and already holds its pixels, so it counts as made. A
            // placeholder counts as not made, which tells Entry to draw it even if the entry it
            // replaces had been drawn.
            _made[static_cast<size_t>(it->second)] = !shapes[i];
        } else {
            e.Texture = it->second;
            _entries.push_back(std::move(e));
            _pending.push_back(shapes[i]);
            _made.push_back(!shapes[i]);
        }
    }
}

// Returns an entry with its pixels present, drawing a placeholder if need be. It writes to the
// catalogue although it is const, so it is not a pure read. An index out of range throws from
// at().
const SpriteEntry& SpriteCatalogue::Entry(int32_t texture) const {
    SpriteEntry& e = _entries.at(static_cast<size_t>(texture));
    const auto& pending = _pending[static_cast<size_t>(texture)];
    if (pending && !_made[static_cast<size_t>(texture)]) {
        e.Image = Placeholder(e.Width, e.Height, pending->Shape, pending->Fill, pending->Border, pending->BorderWidth);
        _made[static_cast<size_t>(texture)] = true;
    }
    return e;
}

// Gives back the memory of a drawn placeholder, and the next Entry call draws it again. Returns
// false where nothing was freed: for an index out of range, a BMP, which has no shape to redraw
// from, or a placeholder without pixels.
bool SpriteCatalogue::ReleasePixels(int32_t texture) const {
    if (texture <= MissingTexture || texture >= Count()) return false;
    const auto at = static_cast<size_t>(texture);
    if (!_pending[at] || !_made[at]) return false;
    // Assigning a fresh vector frees the storage, while clear() would keep its capacity.
    _entries[at].Image.Rgba = std::vector<uint8_t>();
    // Only the image's own size is zeroed. The entry's Width and Height stay, since Entry redraws
    // from them and MakeSprite reports them.
    _entries[at].Image.Width = _entries[at].Image.Height = 0;
    _made[at] = false;
    return true;
}

void SpriteCatalogue::LoadManifestFile(const std::string& path, const std::string& contentRoot) {
    LoadManifest(ReadFileCapped(path, MaxManifestBytes, "manifest"), path, contentRoot);
}

// Goes through Entry, so a hit may draw the placeholder. A miss is silent here, unlike in
// TextureOf and MakeSprite.
const SpriteEntry* SpriteCatalogue::Find(std::string_view key) const {
    auto it = _byKey.find(key);
    return it == _byKey.end() ? nullptr : &Entry(it->second);
}

void SpriteCatalogue::NoteMissing(std::string_view key) {
    // insert reports whether the key was new, so a sprite asked for on every frame warns once and
    // not each time.
    if (_missing.insert(std::string(key)).second)
        Warn(_warnings, "Sprite not in the catalogue: \"" + std::string(key) + "\".");
}

// Yields the number alone and leaves the pixels undrawn. An unknown key still gives a usable
// texture, so callers need no error path.
int32_t SpriteCatalogue::TextureOf(std::string_view key) {
    auto it = _byKey.find(key);
    if (it != _byKey.end()) return it->second;
    NoteMissing(key);
    return MissingTexture;
}

std::shared_ptr<Sprite> SpriteCatalogue::MakeSprite(std::string_view key) {
    // The engine's sprite needs the size only: the pixels wait for the window.
    auto it = _byKey.find(key);
    if (it == _byKey.end()) {
        NoteMissing(key);
        return nullptr;
    }
    // Reads the entry directly because Entry would draw the pixels. The sprite takes its size from
    // the entry's Width and Height, which hold even when the image is empty.
    const SpriteEntry* e = &_entries[static_cast<size_t>(it->second)];
    return std::make_shared<Sprite>(e->Key, Rect(0, 0, static_cast<float>(e->Width), static_cast<float>(e->Height)),
                                    e->Pivot, e->PixelsPerUnit);
}

// A miss returns null without a warning. Install asks here first for every path, and noting misses
// would list each sprite as a missing material.
std::shared_ptr<Material> SpriteCatalogue::MakeMaterial(std::string_view key) const {
    auto it = _materials.find(key);
    if (it == _materials.end()) return nullptr;
    auto material = std::make_shared<Material>(it->first);
    material->MaterialColor = it->second;
    return material;
}

void SpriteCatalogue::Install(Engine& engine) {
    // What the catalogue does not list stays unloaded (and is listed missing).
    engine.SpriteAssets().SetSource([this](std::string_view path) -> std::shared_ptr<Tessil::Object> {
        // Materials are tried first, so a key listed as both gives the material. A path found in
        // neither is noted once, by MakeSprite. The function holds `this`, so the catalogue must
        // live as long as the engine may call it.
        if (auto material = MakeMaterial(path)) return material;
        return MakeSprite(path);
    });
}

// ---- fonts

FontCatalogue::FontCatalogue() { _fonts.emplace("default", FontEntry{"default", DefaultFontFile, 0}); }

// Collects all entries before storing any, so a faulty manifest leaves the fonts unchanged. Only
// the path's place is checked: whether the font file exists is not looked at here.
void FontCatalogue::LoadManifest(std::string_view json, const std::string& file, const std::string& contentRoot) {
    const Manifest doc(json, file);
    const auto fonts = doc.Section("fonts");
    std::vector<FontEntry> made;
    for (size_t i = 0; i < EntryCount(fonts); ++i) {
        const std::string_view key = fonts->Key(i);
        const View entry = fonts->Member(i);
        if (key.empty()) Fail(file, key, "empty key");
        if (!entry.IsObject()) Fail(file, key, "an entry is an object");
        FontEntry f;
        f.Key = key;
        const std::string path(Text(entry, "file", file, key));
        if (path.empty()) Fail(file, key, "file missing");
        f.Face = static_cast<int32_t>(Number(entry, "face", 0, 0, 255, file, key));
        if (!path.empty() && path[0] == '/') {
            // Installed fonts: only below /usr/share/fonts, without a way out.
            const fs::path p = fs::path(path).lexically_normal();
            const std::string normal = p.generic_string();
            // The prefix ends in a slash, so a sibling folder whose name merely starts with
            // "fonts" does not match.
            if (normal.rfind("/usr/share/fonts/", 0) != 0 || normal.find("/../") != std::string::npos)
                Fail(file, key, "font path \"" + path + "\" is outside the content folder and /usr/share/fonts");
            f.File = normal;
        } else {
            const auto joined = Tessil::Helpers::PathUtility::SafeCombine(contentRoot, path);
            if (!joined) Fail(file, key, "path \"" + path + "\" leaves the content folder");
            f.File = *joined;
        }
        made.push_back(std::move(f));
    }
    for (auto& f : made) _fonts[f.Key] = std::move(f);
}

void FontCatalogue::LoadManifestFile(const std::string& path, const std::string& contentRoot) {
    LoadManifest(ReadFileCapped(path, MaxManifestBytes, "manifest"), path, contentRoot);
}

const FontEntry* FontCatalogue::Find(std::string_view key) const {
    auto it = _fonts.find(key);
    return it == _fonts.end() ? nullptr : &it->second;
}

// Always gives a font: an empty key means "default" and brings no warning, while an unknown key
// warns once and then also gets "default".
const FontEntry& FontCatalogue::Resolve(std::string_view key) {
    if (key.empty()) key = "default";
    if (const FontEntry* f = Find(key)) return *f;
    if (_missing.insert(std::string(key)).second)
        Warn(_warnings, "Font not in the catalogue: \"" + std::string(key) + "\".");
    return _fonts.at("default");
}

// ---- sounds

namespace {

// The sample rate, channel count and length in frames that a tone really gets, after clamping.
// Size, duration and bytes are all worked out from this one shape, so they can't disagree.
struct ToneShape {
    int32_t Rate, Channels;
    int64_t Frames;
};

ToneShape ShapeOf(const ToneSpec& t) {
    const int32_t rate = std::clamp(t.SampleRate, 8000, 96000);
    const int32_t channels = std::clamp(t.Channels, 1, 2);
    // Computed in 64 bits and cut to whole frames: 22050 Hz for 100 ms gives 2,205,000 / 1000 =
    // 2205 frames, and 1 ms gives 22. A negative duration counts as 0.
    return {rate, channels, static_cast<int64_t>(rate) * std::clamp(t.Milliseconds, 0, MaxToneMilliseconds) / 1000};
}

}  // namespace

// The exact size MakeToneWav will produce, known without making it, which is what lets the loader
// check budgets cheaply. 2205 mono frames take 44 + 2205 * 2 = 4454 bytes.
int64_t ToneWavBytes(const ToneSpec& t) {
    const ToneShape s = ShapeOf(t);
    return 44 + s.Frames * s.Channels * 2;
}

double ToneSeconds(const ToneSpec& t) {
    // As WavLength divides the data bytes by the byte rate.
    const ToneShape s = ShapeOf(t);
    // Uses the frames really made and not the milliseconds asked for: 22 mono frames at 22050 Hz
    // are 44 / 44100, just under 0.001 seconds.
    return static_cast<double>(s.Frames * s.Channels * 2) / (s.Rate * s.Channels * 2);
}

// Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples. Out-of-range
// specs are clamped and not refused, so this also works on specs that never went through a
// manifest.
std::vector<uint8_t> MakeToneWav(const ToneSpec& t) {
    const auto [rate, channels, frames] = ShapeOf(t);
    const auto dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the 8 bytes of its own tag and size field: 44 - 8 = 36, plus the
    // samples.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, which WavLength later divides by. The next field is the bytes of one frame
    // across its channels, followed by the bits per sample.
    Put32(b, static_cast<uint32_t>(rate * channels * 2));
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    const double volume = std::clamp(static_cast<double>(t.Volume), 0.0, 1.0);
    // The finite test comes first because clamp would pass NaN through and spoil every sample.
    const double hz = std::isfinite(t.Hz) ? std::clamp(static_cast<double>(t.Hz), 1.0, 20000.0) : 440.0;
    uint32_t noise = 0x12345678u;  // the same bytes on every load
    for (int64_t i = 0; i < frames; ++i) {
        // Taken from the frame's index and not added up step by step, so rounding errors don't
        // gather over a long tone. The result is the place within one cycle, from 0 up to 1.
        const double phase = std::fmod(static_cast<double>(i) * hz / rate, 1.0);
        double v;
        switch (t.Wave) {
            case Waveform::Square: v = phase < 0.5 ? 1.0 : -1.0; break;
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back: phase 0.25 gives 0 and 0.75
            // gives 3 - 3 = 0.
            case Waveform::Triangle: v = phase < 0.5 ? phase * 4 - 1 : 3 - phase * 4; break;
            case Waveform::Sawtooth: v = phase * 2 - 1; break;
            case Waveform::Noise:
                // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same
                // on every platform.
                noise = noise * 1664525u + 1013904223u;
                // The upper 24 bits divided by 2^23 lie from 0 up to 2, and taking 1 away centres
                // them on 0.
                v = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
                break;
            default: v = std::sin(phase * 2 * std::numbers::pi); break;
        }
        // Scaling by 32767 and not 32768 keeps a full positive swing inside 16 bits. A square wave
        // at volume 0.5 gives 16383.5, which lround takes to 16384. Each channel gets the same
        // sample.
        const auto sample = static_cast<int16_t>(std::lround(v * volume * 32767.0));
        for (int32_t c = 0; c < channels; ++c) Put16(b, static_cast<uint16_t>(sample));
    }
    return b;
}

// Finds the playing time in seconds from the chunk headers alone, or -1 when the bytes can't be
// followed as a WAV file.
double WavLength(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
    uint32_t byteRate = 0;
    size_t at = 12;
    // Walks the chunks, skipping kinds it does not know. In a file from MakeToneWav, "fmt " sits
    // at 12 with a body of 16, so the next chunk is at 20 + 16 = 36, where "data" is.
    while (at + 8 <= b.size()) {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // Some files have a longer format body; the first 16 bytes hold all that is read here,
            // so only those must be present.
            if (size < 16 || body + 16 > b.size()) return -1;
            byteRate = Le32(b, body + 8);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // A rate of 0 means that no format chunk came before the data, or that it gave 0.
            // Either way there is nothing to divide by.
            if (byteRate == 0) return -1;
            // A data size larger than the rest of the file is cut to the bytes really there, so a
            // shortened file reports what it can play.
            const size_t bytes = std::min<size_t>(size, b.size() - body);
            return static_cast<double>(bytes) / byteRate;
        }
        // Keeps `at` within reach of the buffer. `body` is at most the buffer's size by the loop's
        // condition, so the subtraction can't wrap.
        if (size > b.size() - body) return -1;
        // Chunks start on even offsets, so an odd-sized body is followed by one padding byte that
        // its size does not count.
        at = body + size + (size & 1);
    }
    return -1;
}

// Checks every entry into local lists, then stores them, so a throw leaves both the sounds and
// _toneBytes unchanged. An entry with a tone uses the tone even if it names a file too.
void SoundCatalogue::LoadManifest(std::string_view json, const std::string& file, const std::string& contentRoot) {
    const Manifest doc(json, file);
    const auto sounds = doc.Section("sounds");
    // Tones are checked against their budget before any is made: a manifest
    // that asks too much costs only its parsing.
    std::vector<SoundEntry> made;
    std::vector<std::optional<ToneSpec>> tones;
    // A local running total, starting from what earlier manifests have used and written back at
    // the very end.
    int64_t toneBytes = _toneBytes;
    made.reserve(EntryCount(sounds));
    tones.reserve(EntryCount(sounds));
    for (size_t i = 0; i < EntryCount(sounds); ++i) {
        const std::string_view key = sounds->Key(i);
        const View entry = sounds->Member(i);
        if (key.empty()) Fail(file, key, "empty key");
        if (!IsClipPath(key)) Fail(file, key, "a key is a relative clip path without empty, \".\" or \"..\" parts");
        if (!entry.IsObject()) Fail(file, key, "an entry is an object");
        SoundEntry s;
        s.Key = key;
        std::optional<ToneSpec> toneSpec;
        const auto tone = entry.Find("tone");
        const std::string path(Text(entry, "file", file, key));
        if (tone) {
            if (!tone->IsObject()) Fail(file, key, "tone must be an object");
            ToneSpec t;
            t.Hz = Number(*tone, "hz", 440, 1, 20000, file, key);
            t.Milliseconds = static_cast<int32_t>(Number(*tone, "ms", 100, 1, MaxToneMilliseconds, file, key));
            t.SampleRate = static_cast<int32_t>(Number(*tone, "rate", 22050, 8000, 96000, file, key));
            t.Channels = static_cast<int32_t>(Number(*tone, "channels", 1, 1, 2, file, key));
            t.Volume = Number(*tone, "volume", 0.5f, 0, 1, file, key);
            const std::string_view wave = Text(*tone, "wave", file, key);
            static const std::pair<const char*, Waveform> waves[] = {{"sine", Waveform::Sine},
                                                                    {"square", Waveform::Square},
                                                                    {"triangle", Waveform::Triangle},
                                                                    {"sawtooth", Waveform::Sawtooth},
                                                                    {"noise", Waveform::Noise}};
            // A wave left out counts as known and keeps the default of ToneSpec.
            bool known = wave.empty();
            for (const auto& [name, w] : waves)
                if (wave == name) {
                    t.Wave = w;
                    known = true;
                }
            if (!known) Fail(file, key, "wave must be sine, square, triangle, sawtooth or noise");
            // Two limits apply: this one for a single tone and, further down, one for all tones
            // together.
            const int64_t bytes = ToneWavBytes(t);
            if (bytes > MaxToneBytes)
                Fail(file, key, "the tone takes " + std::to_string(bytes) + " bytes, more than the " +
                                    std::to_string(MaxToneBytes) + " a tone may");
            toneBytes += bytes;
            toneSpec = t;
        } else if (!path.empty()) {
            s.File = ContentFile(contentRoot, path, file, key);
            const std::string ext = fs::path(path).extension().string();
            if (ext == ".wav" || ext == ".WAV") {
                // WAV files are read whole at load time, since their length is worked out from the
                // bytes.
                const std::string bytes = ReadFileCapped(s.File, MaxSoundFileBytes, "sound");
                s.Bytes.assign(bytes.begin(), bytes.end());
                const double length = WavLength(s.Bytes);
                if (length < 0) Fail(file, key, "\"" + path + "\" is not a PCM WAV file");
                s.Length = static_cast<float>(length);
            } else if (ext == ".ogg" || ext == ".OGG") {
                // An Ogg file is not opened here beyond the check that it exists. Its length is
                // what the manifest says, or 0 when it says nothing, and Bytes stays empty.
                s.Length = Number(entry, "length", 0, 0, 3600, file, key);
            } else {
                Fail(file, key, "a sound file is .wav or .ogg");
            }
        } else {
            Fail(file, key, "a sound names a file or a tone");
        }
        // A key loaded again gives its old tone's bytes back.
        if (auto old = _sounds.find(key); old != _sounds.end() && old->second.Tone)
            toneBytes -= ToneWavBytes(*old->second.Tone);
        // Tested after the old tone was given back, so replacing a tone with one of equal size
        // works even when the budget is full. Entries that name a file don't draw on the budget
        // and aren't stopped by it.
        if (toneSpec && toneBytes > ToneBudgetBytes)
            Fail(file, key, "the tones' budget of " + std::to_string(ToneBudgetBytes) + " bytes is spent");
        made.push_back(std::move(s));
        tones.push_back(toneSpec);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        SoundEntry& s = made[i];
        if (tones[i]) {
            s.Tone = tones[i];
            // The length comes from ToneSeconds, so it is known although no sample has been made.
            s.Length = static_cast<float>(ToneSeconds(*tones[i]));
        }
        _sounds[s.Key] = std::move(s);
    }
    _toneBytes = toneBytes;
}

void SoundCatalogue::LoadManifestFile(const std::string& path, const std::string& contentRoot) {
    LoadManifest(ReadFileCapped(path, MaxManifestBytes, "manifest"), path, contentRoot);
}

const SoundEntry* SoundCatalogue::Find(std::string_view key) const {
    // A malformed name is turned away before the table is searched. Through Resolve it is then
    // reported as missing like any other.
    if (!IsClipPath(key)) return nullptr;
    auto it = _sounds.find(key);
    return it == _sounds.end() ? nullptr : &it->second;
}

// Unlike the font lookup this has no fallback: an unknown sound warns once and gives null, so
// callers must test the result.
const SoundEntry* SoundCatalogue::Resolve(std::string_view key) {
    if (const SoundEntry* s = Find(key)) return s;
    if (_missing.insert(std::string(key)).second)
        Warn(_warnings, "Sound not in the catalogue: \"" + std::string(key) + "\".");
    return nullptr;
}

std::shared_ptr<AudioClip> SoundCatalogue::MakeClip(std::string_view key) {
    // The clip gets the key and length only. The bytes, file or tone stay in the catalogue's
    // entry, reached by the same key.
    const SoundEntry* s = Resolve(key);
    return s ? std::make_shared<AudioClip>(s->Key, s->Length) : nullptr;
}

void ArtCatalogues::LoadFolder(const std::string& contentRoot) {
    std::error_code ec;
    const std::string art = (fs::path(contentRoot) / "art").string();
    // Each manifest is optional, and the error_code form makes a missing folder count as no file
    // instead of an exception. A faulty manifest still throws, and the catalogues loaded before it
    // keep what they took in.
    if (fs::is_regular_file(art + "/sprites.json", ec)) Sprites.LoadManifestFile(art + "/sprites.json", contentRoot);
    if (fs::is_regular_file(art + "/fonts.json", ec)) Fonts.LoadManifestFile(art + "/fonts.json", contentRoot);
    if (fs::is_regular_file(art + "/sounds.json", ec)) Sounds.LoadManifestFile(art + "/sounds.json", contentRoot);
}

}  // namespace Platform::Render
