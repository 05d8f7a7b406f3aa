#pragma once
// The file form of an asset bundle: a POSIX ustar archive, uncompressed. Each
// regular-file member is one asset named by its path; directory members are
// allowed and hold nothing.
//
// Bundle files arrive from the resource server, so the reader trusts nothing
// in them: every header's checksum is checked, member sizes must lie within
// the file, names must be plain relative paths, links and other special
// members are refused, and the member count and file size are capped before
// anything is allocated for them. Every error names the bundle and, where
// there is one, the member.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "platform/engine/SceneObject.h"

namespace Platform {

// One asset read out of a bundle; it stays valid after the bundle is unloaded.
class LoadedAsset final : public Tessil::Object {
    TESSIL_CLASS(LoadedAsset, Tessil::Object)
    LoadedAsset() = default;
    LoadedAsset(std::string name, std::vector<uint8_t> bytes) : _name(std::move(name)), _bytes(std::move(bytes)) {}
    const std::string& Name() const noexcept { return _name; }
    const std::vector<uint8_t>& Bytes() const noexcept { return _bytes; }
    // The bytes as UTF-8 text, without a leading byte-order mark.
    std::string Text() const;

private:
    std::string _name;
    std::vector<uint8_t> _bytes;
};

class BundleFile {
public:
    static constexpr std::size_t BlockSize = 512;
    static constexpr std::size_t MaxMembers = 1024;
    static constexpr uint64_t MaxFileBytes = uint64_t{512} << 20;

    struct Member {
        std::string Name;
        uint64_t Offset = 0;  // of the data, from the start of the file
        uint64_t Size = 0;
    };

    // Reads the index of the bundle file at `path` (the data stays on disk
    // until loaded). DataException on a malformed bundle, IOException when the
    // file cannot be read.
    static std::shared_ptr<const BundleFile> Open(const std::string& path);
    // The same over bytes in memory (kept by the bundle); `name` names it in errors.
    static std::shared_ptr<const BundleFile> Parse(std::vector<uint8_t> bytes, std::string name);

    const std::string& Name() const noexcept { return _name; }
    // Regular-file members in file order.
    const std::vector<Member>& Members() const noexcept { return _members; }
    // The member of that name, or else the first (by name) whose name without
    // its extension is `assetName`; null when none.
    const Member* Find(std::string_view assetName) const;
    // The member's bytes; ArgumentException naming a missing asset.
    std::vector<uint8_t> Read(std::string_view assetName) const;

    // A member name a bundle may hold: relative, "/" separated, no empty, "."
    // or ".." part, no backslash or NUL.
    static bool IsSafeName(std::string_view name) noexcept;

private:
    BundleFile() = default;
    void Index(uint64_t fileSize, const std::function<void(uint64_t, uint8_t*)>& readBlock);

    std::string _name;
    std::string _path;              // when on disk
    std::vector<uint8_t> _bytes;    // when in memory
    std::vector<Member> _members;
};

// Writes bundle files (for tests and content packing).
class BundleWriter {
public:
    // Adds a regular-file member; ArgumentException for an unsafe, duplicate or
    // too long name (at most 100 bytes, or a 155-byte folder part and a
    // 100-byte rest).
    BundleWriter& Add(std::string_view name, std::span<const uint8_t> bytes);
    BundleWriter& Add(std::string_view name, std::string_view text);
    // The archive: the members, then two zero blocks.
    std::vector<uint8_t> Finish() const;
    // Finish() written to `path`; IOException when it cannot be written.
    void WriteTo(const std::string& path) const;

private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> _members;
};

}  // namespace Platform
