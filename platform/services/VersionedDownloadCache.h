#pragma once
// Downloads kept on disk by address and version: a copy fetched for version
// N of an address is served again for N without a request, and a newer
// version replaces it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/HttpClient.h"

namespace Platform::Services {

class VersionedDownloadCache {
public:
    VersionedDownloadCache(std::shared_ptr<IHttpClient> client, std::string folder)
        : _client(std::move(client)), _folder(std::move(folder)) {}

    const std::string& Folder() const noexcept { return _folder; }
    // The file that holds (or will hold) the copy of `url` at `version`.
    std::string CachedPath(const std::string& url, int32_t version) const;
    bool IsVersionCached(const std::string& url, int32_t version) const;
    // A request for the copy: already done when cached, else a transfer into
    // the cache (the folder is created). Its SavePath is the cached file;
    // once it succeeds, the other versions of the address are removed.
    std::shared_ptr<HttpRequest> Fetch(const std::string& url, int32_t version);
    // Removes the other versions of `url` than `version`.
    void DropOtherVersions(const std::string& url, int32_t version) const noexcept;

private:
    std::string Key(const std::string& url) const;
    std::shared_ptr<IHttpClient> _client;
    std::string _folder;
};

}  // namespace Platform::Services
