/*
 * Holds one process-wide pair of version lists, answers lookups by file name and turns a bundle's
 * short name into its listed file. The lists are public members that the setters and Clear replace
 * as a whole. The short-name map is derived from the MD5 list on first use and outlives a change
 * to that list until Clear drops it.
 */
#include "app/ResourceVersionCache.h"

#include "framework/core/base/Exceptions.h"

namespace Varnik::AssetsBundles {

namespace {
constexpr std::string_view NumFile = "VersionNum.xml";
constexpr std::string_view Md5File = "VersionMD5.xml";
}  // namespace

ResourceVersionCache& ResourceVersionCache::Instance() {
    static ResourceVersionCache instance;
    return instance;
}

int32_t ResourceVersionCache::GetVersionNum(const std::string& fileName) const {
    auto it = VersionNum.find(fileName);
    return it == VersionNum.end() ? 1 : it->second;
}

void ResourceVersionCache::SetVersionNum(const std::map<std::string, int32_t>* map) {
    // Tested before the assignment, so a null argument leaves the old list in place; otherwise the
    // map is copied and stays the caller's.
    if (!map) throw Tessil::ArgumentNullException("map");
    VersionNum = *map;
}

void ResourceVersionCache::SetVersionMd5(const std::map<std::string, std::string>* map) {
    if (!map) throw Tessil::ArgumentNullException("map");
    VersionMD5 = *map;
}

bool ResourceVersionCache::IsVersionInfoFile(std::string_view name) noexcept { return name == NumFile || name == Md5File; }

bool ResourceVersionCache::ContainsFile(const std::string& name) const {
    // The two list files count as contained whether or not VersionNum lists them; the MD5 list is
    // not asked.
    return IsVersionInfoFile(name) || VersionNum.count(name) > 0;
}

void ResourceVersionCache::Clear() {
    VersionMD5 = {};
    VersionNum = {};
    _assetNames.reset();
}

std::optional<std::string> ResourceVersionCache::ShortName(std::string_view fileName) {
    const size_t ext = fileName.rfind('.');
    if (ext == std::string_view::npos) return std::nullopt;
    const std::string_view stem = fileName.substr(0, ext);
    // Folders are not cut off: "ui/main.ab" gives "ui/main", and ".ab" gives the empty name.
    const size_t dot = stem.rfind('.');
    return std::string(dot == std::string_view::npos ? stem : stem.substr(dot + 1));
}

std::string ResourceVersionCache::ConvertToAssetBundleName(const std::string& shortName) {
    if (!_assetNames) {
        std::map<std::string, std::string> names;
        for (const auto& [file, md5] : VersionMD5) {
            const auto name = ShortName(file);
            if (!name) throw Tessil::DataException("The listed file \"" + file + "\" has no extension.");
            auto [it, added] = names.emplace(*name, file);
            if (!added)
                throw Tessil::DataException("The listed files \"" + it->second + "\" and \"" + file +
                                            "\" have the same short name \"" + *name + "\".");
        }
        // Moved in only once the whole list has passed, so a throw above leaves no half-built map
        // behind.
        _assetNames = std::move(names);
    }
    auto it = _assetNames->find(shortName);
    return it == _assetNames->end() ? std::string() : it->second;
}

}  // namespace Varnik::AssetsBundles
