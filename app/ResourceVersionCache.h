#pragma once
// The process-wide copy of the version lists that the last resource update
// accepted, and the mapping from a bundle's short name to its file.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Varnik::AssetsBundles {

class ResourceVersionCache {
public:
    static ResourceVersionCache& Instance();

    std::map<std::string, std::string> VersionMD5;
    std::map<std::string, int32_t> VersionNum;

    // The listed number, or 1 for a file that is not listed.
    int32_t GetVersionNum(const std::string& fileName) const;
    // Replace a list; a missing list is an argument error. The short-name map is kept.
    void SetVersionNum(const std::map<std::string, int32_t>* map);
    void SetVersionMd5(const std::map<std::string, std::string>* map);
    bool ContainsFile(const std::string& name) const;
    static bool IsVersionInfoFile(std::string_view name) noexcept;
    void Clear();
    // The file whose short name this is, or the empty text. The map is built
    // from the MD5 list on the first call and kept until Clear; building it is
    // a DataException when two files share a short name or a file name has no
    // extension (the map then stays unbuilt, so every later call says so too).
    std::string ConvertToAssetBundleName(const std::string& shortName);
    // "data.ab" -> "data", "ui.main.ab" -> "main"; nothing without an extension.
    static std::optional<std::string> ShortName(std::string_view fileName);

private:
    std::optional<std::map<std::string, std::string>> _assetNames;
};

}  // namespace Varnik::AssetsBundles
