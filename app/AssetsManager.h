#pragma once
// Loads named assets out of the bundle files in the download folder, fetching
// a missing file through the download queue first, and keeps them by name.
// An asset "x" lives in the bundle file whose short name is "x" (see
// ResourceVersionCache), as the member "x" (with or without an extension).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Assets.h"
#include "platform/services/HttpClient.h"
#include "platform/services/VersionedDownloadCache.h"

namespace Varnik::AssetBundles {

class AssetsManager {
public:
    using Callback = std::function<void(const std::string&)>;
    // The most general engine object type.
    static constexpr std::string_view AnyType = "Object";

    // `cache` serves AsyncLoadRoutine; without one it is made on first use
    // over the download queue's client, in "Cache/" under the local files.
    explicit AssetsManager(std::shared_ptr<Platform::Services::VersionedDownloadCache> cache = nullptr);
    ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    void DownloadAsync(const std::string& name, Callback onResult, Callback onError);
    // The first success and error callbacks registered for a name stay. A name
    // that is loaded, loading or being fetched only registers; the type is
    // not used.
    void DownloadAsync(const std::string& name, std::string_view type, Callback onResult, Callback onError);
    void OpenOrLoadFile(const std::string& name);
    std::shared_ptr<Platform::LoadedAsset> GetResource(const std::string& name);
    void Reset();

    bool IsResLoading(const std::string& name) const;
    bool IsResLoaded(const std::string& name) const { return _dicAsset.count(name) > 0; }
    std::shared_ptr<Platform::Services::HttpRequest> GetLoadingRequest(const std::string& name) const;
    void UnrefAsset(const std::string& name) { _dicAsset.erase(name); }
    void RefAsset(const std::string&) {}
    static std::string GetAssetName(std::string_view ResName);
    void UnloadUnusedAsset();
    // The load through the versioned download cache (address and version).
    void AsyncLoadRoutine(const std::string& name, std::string_view type);

private:
    void OnSuccess(const std::string& name);
    void OnError(const std::string& name);
    // Opens the bundle file, stores its asset `assetName` under `name` and
    // unloads the bundle; false (logged) when the file is no sound bundle.
    bool LoadFromFile(const std::string& name, const std::string& assetName, const std::string& path);
    // The file of a name's bundle; empty (logged) when there is none.
    std::string BundleFileOf(const std::string& name);
    Platform::Services::VersionedDownloadCache& Cache();

    std::map<std::string, std::shared_ptr<Platform::LoadedAsset>> _dicAsset;
    std::map<std::string, Callback> _dicSuccess;
    std::map<std::string, Callback> _dicError;
    std::map<std::string, std::shared_ptr<Platform::Services::HttpRequest>> _dicLoadingReq;
    // Names whose bundle file the download queue is fetching.
    std::set<std::string> _fetching;
    std::shared_ptr<Platform::Services::VersionedDownloadCache> _cache;
    // Callbacks of the queue and routines do nothing once this manager is gone.
    std::shared_ptr<AssetsManager*> _alive;
};

}  // namespace Varnik::AssetBundles
