#pragma once
// Packs a content folder into what the resource server hands out: the three
// data bundles and the two version lists with their MD5 texts.
//
//   data.ab     member "data.bytes": the definition store in its compressed
//               form (a 32-bit little-endian length, then one LZ4 block) -
//               the folder's data.lz4 as it is, else its data.json (or the
//               options' JSON) packed with the folder's controller scripts,
//               each under its key unless the JSON already holds that key
//   Sarnivo.ab  member "Sarnivo.xml": the folder's config.xml
//   Text.ab     member "Text.xml": the folder's text.xml
//   Version/VersionNum.xml  <VersionNum><File FileName=".." Num=".."/>...</VersionNum>
//   Version/VersionMD5.xml  <VersionMD5><File FileName=".." MD5=".."/>...</VersionMD5>
//
// The output folder is what the resource address points at: a test serves
// its parent with the folder named "Android".
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Varnik::App {

// One file of the version lists.
struct PackedFile {
    // Relative to the output folder, "/" separated.
    std::string FileName;
    int32_t Num = 1;
    // 16 upper-case hex pairs joined by "-"; empty exempts the file from the check.
    std::string MD5;
    // False leaves the file out of the MD5 list (the client then never fetches it).
    bool InMD5List = true;
};

struct ContentPackOptions {
    // The version number of every file that Nums does not name.
    int32_t Num = 1;
    std::map<std::string, int32_t> Nums;
    // JSON text packed as the definition store in place of the folder's.
    std::optional<std::string> DataJson;
};

class ContentPack {
public:
    ContentPack() = delete;

    static constexpr const char* DataBundle = "data.ab";
    static constexpr const char* ConfigBundle = "Sarnivo.ab";
    static constexpr const char* TextBundle = "Text.ab";
    static constexpr const char* NumList = "Version/VersionNum.xml";
    static constexpr const char* MD5List = "Version/VersionMD5.xml";

    // Writes the three bundles into `out` (made when missing, files replaced),
    // then both lists over them; the listed files in list order. A missing
    // asset of the folder is an IOException naming it.
    static std::vector<PackedFile> Pack(const std::filesystem::path& content, const std::filesystem::path& out,
                                        const ContentPackOptions& options = {});

    // The compressed form of the definition store's text.
    static std::vector<uint8_t> Compress(std::string_view text);
    // A bundle file holding one member.
    static std::vector<uint8_t> Bundle(std::string_view member, std::span<const uint8_t> bytes);

    // Writes both lists into `out` for files that are already there (any file
    // a test wants listed). An entry without MD5 gets the digest of its file
    // (an IOException when the file is missing); `files` is updated.
    static void WriteVersionLists(const std::filesystem::path& out, std::vector<PackedFile>& files);
    static std::string VersionNumXml(const std::vector<PackedFile>& files);
    static std::string VersionMD5Xml(const std::vector<PackedFile>& files);
    // The lists as the resource version cache holds them.
    static std::map<std::string, int32_t> NumMap(const std::vector<PackedFile>& files);
    static std::map<std::string, std::string> MD5Map(const std::vector<PackedFile>& files);
};

}  // namespace Varnik::App
