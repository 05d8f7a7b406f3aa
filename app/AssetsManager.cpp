/*
 * Turns an asset name into a loaded asset and tells the caller through callbacks registered by
 * name. A request looks up the bundle file listed for the name, opens it from the download folder
 * when it is there, and otherwise queues a download that opens it on arrival. AsyncLoadRoutine is
 * a second way in: it fetches by address and version through the cache and polls the request from
 * a frame routine. Both ways end in LoadFromFile and then in OnSuccess or OnError. Work that
 * finishes later holds the manager through _alive, so it can outlast the manager without touching
 * it.
 */
#include "app/AssetsManager.h"

#include <filesystem>
#include <system_error>

#include "app/DownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "framework/core/environment/Logs.h"
#include "helpers/PathConfig.h"
#include "game/views/RoutineHelper.h"

namespace Varnik::AssetBundles {

namespace fs = std::filesystem;
using AssetsBundles::DownloadManager;
using AssetsBundles::DownloadTask;
using AssetsBundles::ResourceVersionCache;
using Helpers::PathConfig;
using Tessil::LogMessageType;

// _alive holds a pointer back to this manager; callbacks keep a weak reference to that cell and
// not to the manager itself.
AssetsManager::AssetsManager(std::shared_ptr<Platform::Services::VersionedDownloadCache> cache)
    : _cache(std::move(cache)), _alive(std::make_shared<AssetsManager*>(this)) {}

// Nulling the cell, besides releasing it, also covers a callback that holds a locked reference at
// this moment: it sees a null pointer.
AssetsManager::~AssetsManager() { *_alive = nullptr; }

void AssetsManager::DownloadAsync(const std::string& name, Callback onResult, Callback onError) {
    DownloadAsync(name, AnyType, std::move(onResult), std::move(onError));
}

void AssetsManager::DownloadAsync(const std::string& name, std::string_view, Callback onResult, Callback onError) {
    // The callbacks are registered before the load starts, because a file already on disk is
    // opened and reported within this same call.
    if (onResult && !_dicSuccess.count(name)) _dicSuccess.emplace(name, std::move(onResult));
    if (onError && !_dicError.count(name)) _dicError.emplace(name, std::move(onError));
    if (!_dicAsset.count(name) && !IsResLoading(name)) OpenOrLoadFile(name);
}

// An exception from the lookup, an unlisted name and an unsafe file name all come back as an empty
// string, which is the one failure callers test for.
std::string AssetsManager::BundleFileOf(const std::string& name) {
    std::string file;
    try {
        file = ResourceVersionCache::Instance().ConvertToAssetBundleName(name);
    } catch (const std::exception& e) {
        DownloadManager::WriteUiLog(LogMessageType::Error, "Cannot load \"" + name + "\": " + e.what());
        return {};
    }
    if (file.empty()) {
        DownloadManager::WriteUiLog(LogMessageType::Error, "Cannot load \"" + name + "\": no listed bundle file has that name.");
    } else if (!DownloadManager::IsSafeName(file)) {
        // The list comes from the server: its names stay inside the download folder.
        DownloadManager::WriteUiLog(LogMessageType::Error, "Cannot load \"" + name + "\": unsafe file name \"" + file + "\".");
        return {};
    }
    return file;
}

bool AssetsManager::LoadFromFile(const std::string& name, const std::string& assetName, const std::string& path) {
    try {
        auto bundle = Platform::AssetBundle::OpenFile(path);
        auto asset = bundle->LoadAsset(assetName);
        // The asset is stored only after both the open and the load have succeeded, so a failure
        // leaves whatever was held under the name before. It is taken out before the bundle is
        // unloaded.
        _dicAsset[name] = std::move(asset);
        bundle->Unload();
        return true;
    } catch (const std::exception& e) {
        DownloadManager::WriteUiLog(LogMessageType::Error, "Cannot load \"" + name + "\": " + e.what());
        return false;
    }
}

void AssetsManager::OpenOrLoadFile(const std::string& name) {
    const std::string file = BundleFileOf(name);
    if (file.empty()) return OnError(name);
    const std::string path = PathConfig::Combine(PathConfig::DownloadedPath(), file);
    // The error code overload reports a file system error as "not there" instead of throwing, so
    // such a path goes on to the download.
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (!LoadFromFile(name, name, path)) return OnError(name);
        Tessil::Logs::LogDebug("Open AssstBundle File :" + name);
        return OnSuccess(name);
    }
    // The name is marked before the task is queued: IsResLoading then holds back a second download
    // of the same file, and a completion can only come after the mark it erases.
    _fetching.insert(name);
    std::weak_ptr<AssetsManager*> alive = _alive;
    DownloadManager::AddDownloadAndSaveTask(
        file,
        [alive, name, path](const std::shared_ptr<DownloadTask>& task) {
            auto owner = alive.lock();
            // The response is disposed before the owner is checked, so it is released even when
            // the manager is gone.
            if (task->Response) task->Response->Dispose();
            if (!owner || !*owner) return;
            AssetsManager& self = **owner;
            // The mark goes before the callbacks run, so a callback that asks sees the name as no
            // longer loading.
            self._fetching.erase(name);
            if (self.LoadFromFile(name, name, path))
                self.OnSuccess(name);
            else
                self.OnError(name);
        },
        [alive, name](const std::shared_ptr<DownloadTask>&) {
            auto owner = alive.lock();
            if (!owner || !*owner) return;
            (*owner)->_fetching.erase(name);
            (*owner)->OnError(name);
        });
}

void AssetsManager::OnSuccess(const std::string& name) {
    auto it = _dicSuccess.find(name);
    if (it == _dicSuccess.end()) return;
    // The callback is moved out and its entry erased before the call. It runs once, and it may
    // register the same name again or call Reset without disturbing the function that is running.
    auto callback = std::move(it->second);
    _dicSuccess.erase(it);
    if (callback) callback(name);
}

void AssetsManager::OnError(const std::string& name) {
    // The error callback stays registered until Reset.
    if (auto it = _dicError.find(name); it != _dicError.end()) {
        // A copy is called, so a callback that clears the map through Reset does not destroy
        // itself while it runs.
        auto callback = it->second;
        if (callback) callback(name);
    }
    // Dropping the success callback lets the next request for the name register its own;
    // DownloadAsync keeps an entry that already exists.
    _dicSuccess.erase(name);
}

std::shared_ptr<Platform::LoadedAsset> AssetsManager::GetResource(const std::string& name) {
    // The caller shares ownership, so an asset handed out here survives UnrefAsset and Reset for
    // as long as the caller holds it.
    if (auto it = _dicAsset.find(name); it != _dicAsset.end()) return it->second;
    DownloadManager::WriteUiLog(LogMessageType::Error, "<GetResource Failed> Res not exist, res.Name = " + name);
    if (IsResLoading(name)) DownloadManager::WriteUiLog(LogMessageType::Error, "<GetResource Failed> The res is still loading");
    return nullptr;
}

void AssetsManager::Reset() {
    _dicAsset.clear();
    _dicSuccess.clear();
    _dicError.clear();
    // A running AsyncLoadRoutine compares its request with this map at each step, so emptying the
    // map ends it without a callback.
    _dicLoadingReq.clear();
    _fetching.clear();
}

bool AssetsManager::IsResLoading(const std::string& name) const {
    return _dicLoadingReq.count(name) > 0 || _fetching.count(name) > 0;
}

std::shared_ptr<Platform::Services::HttpRequest> AssetsManager::GetLoadingRequest(const std::string& name) const {
    auto it = _dicLoadingReq.find(name);
    return it == _dicLoadingReq.end() ? nullptr : it->second;
}

std::string AssetsManager::GetAssetName(std::string_view ResName) {
    // "ui/icons/coin" gives "coin", and a name without a slash comes back whole.
    const size_t slash = ResName.rfind('/');
    return std::string(slash == std::string_view::npos ? ResName : ResName.substr(slash + 1));
}

void AssetsManager::UnloadUnusedAsset() {
    // Assets are shared objects: one that nothing holds any more is freed
    // with its last holder, so the engine has nothing left to sweep.
}

Platform::Services::VersionedDownloadCache& AssetsManager::Cache() {
    if (!_cache)
        _cache = std::make_shared<Platform::Services::VersionedDownloadCache>(
            DownloadManager::HttpClient(), PathConfig::Combine(PathConfig::LocalFilePath(), "Cache"));
    return *_cache;
}

void AssetsManager::AsyncLoadRoutine(const std::string& name, std::string_view) {
    const std::string file = BundleFileOf(name);
    if (file.empty()) return OnError(name);
    const std::string url = PathConfig::ConverToUrl(file);
    // The version belongs to the bundle file, not to the asset name, and forms the cache key
    // together with the address.
    const int32_t version = ResourceVersionCache::Instance().GetVersionNum(file);
    Tessil::Logs::LogDebug("Load " + url + " at version " + std::to_string(version));
    auto& cache = Cache();
    if (!cache.IsVersionCached(url, version)) Tessil::Logs::LogDebug("Version Is not Cached, which will download from net!");
    // The engine is checked before the fetch, so without one no request is started or left
    // registered as loading.
    auto helper = Helpers::RoutineHelper::Instance();
    if (!helper) {
        Tessil::Logs::LogError("Cannot load \"" + name + "\": no engine to run the load.");
        return OnError(name);
    }
    DownloadManager::EnsureFrameStep();
    auto request = cache.Fetch(url, version);
    _dicLoadingReq[name] = request;
    std::weak_ptr<AssetsManager*> alive = _alive;
    // The routine shares ownership of the cache. Cache() above has already created it, so this
    // reference is not null.
    auto cacheRef = _cache;
    // The flag lives on the heap because the routine's lambda is not mutable and must remember it
    // from one step to the next.
    auto loading = std::make_shared<bool>(false);
    helper->StartRoutine([alive, name, url, version, request, cacheRef, loading]() -> bool {
        auto owner = alive.lock();
        if (!owner || !*owner) return false;
        AssetsManager& self = **owner;
        // The request's identity is compared, not just its presence: a routine also stops when a
        // later load has put another request under the same name.
        if (self.GetLoadingRequest(name) != request) return false;  // reset meanwhile
        if (!request->IsDone()) return true;
        if (!request->Succeeded()) {
            Tessil::Logs::LogError("Load of " + url + " failed: " + request->Error());
            // The entry is erased before the callback, so the name no longer counts as loading
            // when the caller hears of the failure.
            self._dicLoadingReq.erase(name);
            self.OnError(name);
            return false;
        }
        // The asset loads a frame after its bundle arrived.
        if (!*loading) {
            *loading = true;
            // If the request is done at step 5, that step only sets the flag, and step 6 opens the
            // file.
            return true;
        }
        self._dicLoadingReq.erase(name);
        if (!self.LoadFromFile(name, GetAssetName(name), request->SavePath())) {
            self.OnError(name);
            return false;
        }
        // Other versions are dropped only once this one has proved readable; a failed load returns
        // above and leaves them in the cache.
        cacheRef->DropOtherVersions(url, version);
        self.OnSuccess(name);
        return false;
    });
}

}  // namespace Varnik::AssetBundles
