/*
 * Reads and writes bundle files in the ustar tar format. Open and Parse both run Index, which
 * walks the headers once, checks them and records where each file member's data lies; Find and
 * Read then work from that list. Open leaves the data on disk and Read fetches it later, while
 * Parse keeps the bytes in memory. BundleWriter collects members with Add, and Finish lays them
 * out with the same field offsets and padding that Index expects.
 */
#include "platform/engine/BundleFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {
// Byte offsets within one 512-byte header block, shared by Index and Finish, so a change here
// alters both reading and writing.
constexpr size_t NameField = 0, NameLength = 100;
constexpr size_t ModeField = 100, UidField = 108, GidField = 116, SizeField = 124, MtimeField = 136;
constexpr size_t ChecksumField = 148, TypeField = 156, MagicField = 257, VersionField = 263;
constexpr size_t UnameField = 265, GnameField = 297, PrefixField = 345, PrefixLength = 155;

// Never returns, so Index can go on after a failed check without an else branch. An empty member
// name means the error concerns the bundle as a whole.
[[noreturn]] void Bad(const std::string& bundle, const std::string& member, const std::string& what) {
    std::string text = "Bundle \"" + bundle + "\"";
    if (!member.empty()) text += ", member \"" + member + "\"";
    throw Tessil::DataException(text + ": " + what);
}

// A NUL- or end-terminated text field.
std::string Field(const uint8_t* block, size_t offset, size_t length) {
    const char* p = reinterpret_cast<const char*>(block + offset);
    // The bound matters: a name of exactly 100 bytes fills its field and has no NUL.
    return std::string(p, strnlen(p, length));
}

// An octal number field: optional leading spaces, octal digits, then NULs or
// spaces to the end. False for anything else (base-256 sizes included).
bool Octal(const uint8_t* block, size_t offset, size_t length, uint64_t& value) {
    size_t i = 0;
    while (i < length && block[offset + i] == ' ') ++i;
    value = 0;
    size_t digits = 0;
    for (; i < length && block[offset + i] >= '0' && block[offset + i] <= '7'; ++i, ++digits) {
        // Above this limit, multiplying by 8 would push the top bits out of the 64-bit value.
        if (value > (UINT64_MAX >> 3)) return false;
        value = value * 8 + static_cast<uint64_t>(block[offset + i] - '0');
    }
    if (digits == 0) return false;
    for (; i < length; ++i)
        if (block[offset + i] != 0 && block[offset + i] != ' ') return false;
    return true;
}

bool AllZero(const uint8_t* block) {
    return std::all_of(block, block + BundleFile::BlockSize, [](uint8_t b) { return b == 0; });
}

// Rounds up to whole blocks: 0 stays 0, 1 gives 512, 512 stays 512 and 513 gives 1024.
uint64_t Padded(uint64_t size) { return (size + BundleFile::BlockSize - 1) / BundleFile::BlockSize * BundleFile::BlockSize; }

void PutOctal(uint8_t* block, size_t offset, size_t length, uint64_t value) {
    // length - 1 digits, then a NUL.
    for (size_t i = length - 1; i-- > 0;) {
        // Fills from the right, lowest three bits first: 0644 in a field of 8 becomes "0000644"
        // and a NUL.
        block[offset + i] = static_cast<uint8_t>('0' + (value & 7));
        value >>= 3;
    }
    block[offset + length - 1] = 0;
}

std::string StripBom(std::string text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}
}  // namespace

std::string LoadedAsset::Text() const { return StripBom(std::string(_bytes.begin(), _bytes.end())); }

// Accepts relative names with "/" between non-empty parts, such as "ui/icon.png". Refuses "/a",
// "a//b", "a/", "./a" and "a/../b", as well as backslashes, which some platforms take as
// separators, and embedded NULs.
bool BundleFile::IsSafeName(std::string_view name) noexcept {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Fills _members from the headers, reading no member data; readBlock must copy the 512 bytes at
// the given offset. The first bad header throws, and since Open and Parse return the object only
// after this succeeds, a half-built index never reaches a caller.
void BundleFile::Index(uint64_t fileSize, const std::function<void(uint64_t, uint8_t*)>& readBlock) {
    if (fileSize > MaxFileBytes)
        Bad(_name, {}, "the file holds " + std::to_string(fileSize) + " bytes, more than " + std::to_string(MaxFileBytes));
    // With whole blocks, `at` stays block-aligned. It therefore meets fileSize exactly, and while
    // it is below fileSize a full header block is left to read.
    if (fileSize % BlockSize != 0) Bad(_name, {}, "the file is truncated (not a whole number of 512-byte blocks)");
    std::set<std::string, std::less<>> names;
    uint8_t block[BlockSize];
    uint64_t at = 0;
    size_t entries = 0;
    while (true) {
        if (at == fileSize) Bad(_name, {}, "the file is truncated (no end-of-archive block)");
        readBlock(at, block);
        if (AllZero(block)) break;  // end of archive; the padding after it is ignored
        // Directory entries count towards the limit too, though they are not kept as members.
        if (++entries > MaxMembers) Bad(_name, {}, "more than " + std::to_string(MaxMembers) + " members");
        const std::string shortName = Field(block, NameField, NameLength);
        const std::string prefix = Field(block, PrefixField, PrefixLength);
        std::string name = prefix.empty() ? shortName : prefix + "/" + shortName;
        // Kept for error messages, as `name` is trimmed further down. A nameless header is shown
        // by its position, such as "#3".
        const std::string shown = name.empty() ? "#" + std::to_string(entries) : name;

        uint64_t stored = 0;
        if (!Octal(block, ChecksumField, 8, stored)) Bad(_name, shown, "the header checksum is unreadable");
        uint64_t sum = 0;
        // The checksum field counts as eight spaces, because the sum is taken before its own value
        // is written in.
        for (size_t i = 0; i < BlockSize; ++i)
            sum += (i >= ChecksumField && i < ChecksumField + 8) ? uint64_t{' '} : uint64_t{block[i]};
        if (sum != stored) Bad(_name, shown, "bad header checksum");
        if (std::memcmp(block + MagicField, "ustar\0", 6) != 0 || std::memcmp(block + VersionField, "00", 2) != 0)
            Bad(_name, shown, "not a POSIX ustar header");

        uint64_t size = 0;
        if (!Octal(block, SizeField, 12, size)) Bad(_name, shown, "the size field is unreadable");
        const uint64_t dataAt = at + BlockSize;
        // Compares with the bytes left after the header. With fileSize 2048 and at 512, dataAt is
        // 1024 and 1024 bytes remain, so a size of 1025 is refused.
        if (size > fileSize - dataAt || Padded(size) > fileSize - dataAt)
            Bad(_name, shown, "the member's " + std::to_string(size) + " bytes run past the end of the file");

        const char type = static_cast<char>(block[TypeField]);
        const bool directory = type == '5';
        // A NUL type is the older mark for a regular file, so it is read like '0'.
        if (type != '0' && type != '\0' && !directory) {
            Bad(_name, shown,
                type == '1' || type == '2' ? std::string("links are refused")
                                           : std::string("unsupported member type '") + (type >= 32 && type < 127 ? type : '?') + "'");
        }
        // Packers that archive a folder's contents name them "./x".
        while (name.size() >= 2 && name.compare(0, 2, "./") == 0) name.erase(0, 2);
        if (directory) {
            while (!name.empty() && name.back() == '/') name.pop_back();
            if (size != 0) Bad(_name, shown, "a directory member with data");
        }
        // An archive's own root, "./", is trimmed to nothing and accepted as a directory. A file
        // whose name ends up empty is refused. The check comes after the trimming, since
        // IsSafeName rejects "." parts and trailing slashes.
        if (!(directory && name.empty()) && !IsSafeName(name)) Bad(_name, shown, "unsafe member name");
        if (!directory) {
            // Compares trimmed names, so "./a" and "a" are duplicates.
            if (!names.insert(name).second) Bad(_name, shown, "duplicate member");
            _members.push_back({name, dataAt, size});
        }
        // Steps over the data and its padding to the next header: 700 bytes of data take 1024.
        at = dataAt + Padded(size);
    }
}

std::shared_ptr<const BundleFile> BundleFile::Open(const std::string& path) {
    std::shared_ptr<BundleFile> file(new BundleFile());
    file->_name = fs::path(path).filename().string();
    file->_path = path;
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!in || ec) throw Tessil::IOException("Cannot read bundle \"" + file->_name + "\".");
    // The lambda borrows `in` and `file`, which is enough because Index calls it only while
    // running. A short read here means the file no longer holds the size measured above.
    file->Index(size, [&](uint64_t at, uint8_t* block) {
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(block), BlockSize);
        if (static_cast<size_t>(in.gcount()) != BlockSize) Bad(file->_name, {}, "the file is truncated");
    });
    return file;
}

std::shared_ptr<const BundleFile> BundleFile::Parse(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<BundleFile> file(new BundleFile());
    file->_name = std::move(name);
    // Stored before indexing so that the member offsets refer to the bytes this object owns. _path
    // stays empty, which tells Read to use them.
    file->_bytes = std::move(bytes);
    const auto& data = file->_bytes;
    file->Index(data.size(), [&](uint64_t at, uint8_t* block) { std::memcpy(block, data.data() + at, BlockSize); });
    return file;
}

// An exact name wins at once. Otherwise the name is matched without its extension, and the
// smallest full name is taken whatever the archive order: "icon" picks "icon.jpg" over "icon.png".
// The pointer refers into _members, so it must not outlive the bundle.
const BundleFile::Member* BundleFile::Find(std::string_view assetName) const {
    if (assetName.empty()) return nullptr;
    const Member* stemMatch = nullptr;
    for (const auto& m : _members) {
        if (m.Name == assetName) return &m;
        const size_t dot = m.Name.rfind('.');
        const size_t slash = m.Name.rfind('/');
        // Skips names whose last part has no extension to drop: "readme", "v1.2/readme" (the dot
        // is in the folder) and "a/.cfg" (the dot starts the file name).
        if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash + 2)) continue;
        if (std::string_view(m.Name).substr(0, dot) == assetName && (!stemMatch || m.Name < stemMatch->Name)) stemMatch = &m;
    }
    return stemMatch;
}

std::vector<uint8_t> BundleFile::Read(std::string_view assetName) const {
    const Member* m = Find(assetName);
    if (!m)
        throw Tessil::ArgumentException(
            "Asset \"" + std::string(assetName) + "\" not found in bundle \"" + _name + "\".", "assetName");
    if (_path.empty()) return std::vector<uint8_t>(_bytes.begin() + static_cast<std::ptrdiff_t>(m->Offset),
                                                   _bytes.begin() + static_cast<std::ptrdiff_t>(m->Offset + m->Size));
    // A fresh stream for each read, so calls share no file position. The file must stay in place
    // and unchanged after Open, because the offsets come from that first pass.
    std::ifstream in(_path, std::ios::binary);
    std::vector<uint8_t> out(m->Size);
    in.seekg(static_cast<std::streamoff>(m->Offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!in || static_cast<uint64_t>(in.gcount()) != m->Size)
        throw Tessil::IOException("Bundle \"" + _name + "\", member \"" + m->Name + "\": cannot be read.");
    return out;
}

// Checks everything before storing, so a refused member leaves the writer as it was. The bytes are
// copied, and the caller may free its buffer afterwards.
BundleWriter& BundleWriter::Add(std::string_view name, std::span<const uint8_t> bytes) {
    if (!BundleFile::IsSafeName(name))
        throw Tessil::ArgumentException("Unsafe bundle member name \"" + std::string(name) + "\".", "name");
    // A name over 100 bytes must split at a slash into a prefix of up to 155 bytes and a rest of
    // up to 100. For 120 bytes with a slash at 30, the rest is 120 - 30 - 1 = 89, which fits.
    // Finish applies the same test and relies on this one having passed.
    bool fits = name.size() <= NameLength;
    for (size_t slash = name.find('/'); !fits && slash != std::string_view::npos; slash = name.find('/', slash + 1))
        fits = slash <= PrefixLength && name.size() - slash - 1 <= NameLength;
    if (!fits) throw Tessil::ArgumentException("Bundle member name too long: \"" + std::string(name) + "\".", "name");
    for (const auto& [n, b] : _members)
        if (n == name) throw Tessil::ArgumentException("Duplicate bundle member \"" + std::string(name) + "\".", "name");
    _members.emplace_back(std::string(name), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return *this;
}

BundleWriter& BundleWriter::Add(std::string_view name, std::string_view text) {
    return Add(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> BundleWriter::Finish() const {
    std::vector<uint8_t> out;
    for (const auto& [name, bytes] : _members) {
        // Zeroed, so fields that are not set and the tails of short names read back as NULs.
        uint8_t block[BundleFile::BlockSize] = {};
        std::string_view prefix, rest = name;
        if (name.size() > NameLength) {
            // The last split whose rest fits.
            for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
                if (slash <= PrefixLength && name.size() - slash - 1 <= NameLength) {
                    prefix = std::string_view(name).substr(0, slash);
                    rest = std::string_view(name).substr(slash + 1);
                    break;
                }
            }
        }
        if (!rest.empty()) std::memcpy(block + NameField, rest.data(), rest.size());
        if (!prefix.empty()) std::memcpy(block + PrefixField, prefix.data(), prefix.size());
        PutOctal(block, ModeField, 8, 0644);
        PutOctal(block, UidField, 8, 0);
        PutOctal(block, GidField, 8, 0);
        PutOctal(block, SizeField, 12, bytes.size());
        PutOctal(block, MtimeField, 12, 0);
        block[TypeField] = '0';
        std::memcpy(block + MagicField, "ustar\0", 6);
        std::memcpy(block + VersionField, "00", 2);
        (void)UnameField;
        (void)GnameField;
        // The field must hold spaces while the sum is taken, to match the way Index counts it.
        std::memset(block + ChecksumField, ' ', 8);
        uint64_t sum = 0;
        for (uint8_t b : block) sum += b;
        // Six digits, a NUL, then a space. Six are enough: 512 bytes of 255 add up to 130560,
        // below 8^6 = 262144.
        PutOctal(block, ChecksumField, 7, sum);
        block[ChecksumField + 7] = ' ';
        out.insert(out.end(), block, block + BundleFile::BlockSize);
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.resize(out.size() + (Padded(bytes.size()) - bytes.size()), 0);
    }
    // Two zero blocks close the archive; Index stops at the first. With no members the result is
    // just these 1024 bytes, which parse as an empty bundle.
    out.resize(out.size() + 2 * BundleFile::BlockSize, 0);
    return out;
}

void BundleWriter::WriteTo(const std::string& path) const {
    const auto bytes = Finish();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at that point.
    out.close();
    if (!out) throw Tessil::IOException("Cannot write bundle \"" + path + "\".");
}

}  // namespace Platform
