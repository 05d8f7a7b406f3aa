/*
 * Serves assets by name from two kinds of bundle: a folder on disk, or an opened bundle file whose
 * members stand in for files. AssetStore turns a bundle name into a folder bundle, and OpenFile
 * wraps a bundle file. Reads run from LoadText or LoadAsset through LoadBytes, which checks that
 * the bundle is still loaded, then asks the bundle file or looks up a path with Resolve and reads
 * it.
 */
#include "platform/engine/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "framework/core/helpers/PathUtility.h"

namespace Platform {

namespace fs = std::filesystem;
using Tessil::Helpers::PathUtility;

namespace {
std::vector<uint8_t> ReadAll(const std::string& file, std::string_view assetName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Tessil::IOException("Cannot read asset \"" + std::string(assetName) + "\".");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

std::shared_ptr<AssetBundle> AssetStore::LoadBundle(std::string_view name) const {
    const auto folder = PathUtility::SafeCombine(_root, name);
    // The error_code overload makes a missing or unreadable folder come back as false, so it ends
    // in the same argument error as an unsafe name.
    std::error_code ec;
    if (name.empty() || !folder || !fs::is_directory(*folder, ec))
        throw Tessil::ArgumentException("Asset bundle not found: \"" + std::string(name) + "\".", "name");
    // A new object for each call, so unloading one bundle leaves another of the same name loaded.
    return std::make_shared<AssetBundle>(std::string(name), *folder);
}

std::shared_ptr<AssetBundle> AssetBundle::OpenFile(const std::string& path) {
    auto file = BundleFile::Open(path);
    return std::make_shared<AssetBundle>(file->Name(), std::move(file));
}

std::shared_ptr<LoadedAsset> AssetBundle::LoadAsset(std::string_view assetName) const {
    return std::make_shared<LoadedAsset>(std::string(assetName), LoadBytes(assetName));
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> out;
    if (_file) {
        for (const auto& m : _file->Members()) out.push_back(m.Name);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative and with forward slashes, so a name listed here can be passed back to
        // LoadBytes.
        out.push_back(fs::relative(it->path(), _folder, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string AssetBundle::Resolve(std::string_view assetName) const {
    if (assetName.empty()) return {};
    const auto exact = PathUtility::SafeCombine(_folder, assetName);
    if (!exact) return {};
    std::error_code ec;
    if (fs::is_regular_file(*exact, ec)) return *exact;
    // Without its extension: the first file of that stem in its folder, by name.
    const fs::path wanted(*exact);
    // The search covers the asset's own folder only: "ui/icon" finds "ui/icon.png" but not
    // "ui/old/icon.png".
    const fs::path dir = wanted.parent_path();
    std::vector<std::string> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().stem() == wanted.filename() && it->path().has_extension()) matches.push_back(it->path().string());
    }
    if (matches.empty()) return {};
    // Directory order is unspecified. Sorting makes the choice repeatable: with "icon.png" and
    // "icon.jpg", "icon" gives "icon.jpg".
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

bool AssetBundle::Contains(std::string_view assetName) const {
    if (_file) return _loaded && _file->Find(assetName) != nullptr;
    return _loaded && !Resolve(assetName).empty();
}

std::vector<uint8_t> AssetBundle::LoadBytes(std::string_view assetName) const {
    if (!_loaded) throw Tessil::InvalidOperationException("Asset bundle \"" + _name + "\" is unloaded.");
    if (_file) return _file->Read(assetName);
    const std::string file = Resolve(assetName);
    if (file.empty())
        throw Tessil::ArgumentException(
            "Asset \"" + std::string(assetName) + "\" not found in bundle \"" + _name + "\".", "assetName");
    return ReadAll(file, assetName);
}

std::string AssetBundle::LoadText(std::string_view assetName) const {
    const std::vector<uint8_t> bytes = LoadBytes(assetName);
    std::string text(bytes.begin(), bytes.end());
    // Drops a leading UTF-8 byte order mark, which would otherwise show up as the first character
    // of the text.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

}  // namespace Platform
