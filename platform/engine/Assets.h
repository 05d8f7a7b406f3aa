#pragma once
// Asset bundles read from the content folder: a bundle is a folder under the
// content root, an asset a file in it named with or without its extension.
// Names come from content and downloads, so none may leave the content root.
// A bundle may also be a bundle file (BundleFile.h), opened with OpenFile.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/BundleFile.h"

namespace Platform {

class AssetBundle {
public:
    AssetBundle(std::string name, std::string folder) : _name(std::move(name)), _folder(std::move(folder)) {}
    AssetBundle(std::string name, std::shared_ptr<const BundleFile> file) : _name(std::move(name)), _file(std::move(file)) {}
    // The bundle file at `path`, named by its file name; the errors of BundleFile::Open.
    static std::shared_ptr<AssetBundle> OpenFile(const std::string& path);

    const std::string& Name() const noexcept { return _name; }
    bool IsLoaded() const noexcept { return _loaded; }
    // The names of its assets (file names relative to the bundle, "/" separated), sorted.
    std::vector<std::string> AssetNames() const;
    bool Contains(std::string_view assetName) const;
    // The asset's text (UTF-8) or bytes. A missing or unsafe name is an
    // argument error naming it; reading an unloaded bundle an invalid operation.
    std::string LoadText(std::string_view assetName) const;
    std::vector<uint8_t> LoadBytes(std::string_view assetName) const;
    // Unloads the bundle; what was read from it stays with its readers.
    void Unload() noexcept { _loaded = false; }
    // The asset as an object that outlives the bundle; the errors of LoadBytes.
    std::shared_ptr<LoadedAsset> LoadAsset(std::string_view assetName) const;

private:
    // The file of an asset, or empty when there is none (or the name is unsafe).
    std::string Resolve(std::string_view assetName) const;
    std::string _name;
    std::string _folder;
    std::shared_ptr<const BundleFile> _file;
    bool _loaded = true;
};

class AssetStore {
public:
    explicit AssetStore(std::string contentRoot) : _root(std::move(contentRoot)) {}
    const std::string& ContentRoot() const noexcept { return _root; }
    // The bundle `name` (a folder under the content root). A missing or unsafe
    // name is an argument error naming it.
    std::shared_ptr<AssetBundle> LoadBundle(std::string_view name) const;

private:
    std::string _root;
};

}  // namespace Platform
