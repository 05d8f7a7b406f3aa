#include "platform/services/VersionedDownloadCache.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Platform::Services {

namespace fs = std::filesystem;

std::string VersionedDownloadCache::Key(const std::string& url) const {
    // FNV-1a of the address: a fixed-length name that no address can steer
    // outside the folder.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string VersionedDownloadCache::CachedPath(const std::string& url, int32_t version) const {
    return (fs::path(_folder) / (Key(url) + "." + std::to_string(version))).string();
}

bool VersionedDownloadCache::IsVersionCached(const std::string& url, int32_t version) const {
    std::error_code ec;
    return fs::is_regular_file(CachedPath(url, version), ec);
}

void VersionedDownloadCache::DropOtherVersions(const std::string& url, int32_t version) const noexcept {
    const std::string keep = fs::path(CachedPath(url, version)).filename().string();
    const std::string prefix = Key(url) + ".";
    std::error_code ec;
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != keep && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

std::shared_ptr<HttpRequest> VersionedDownloadCache::Fetch(const std::string& url, int32_t version) {
    const std::string path = CachedPath(url, version);
    if (IsVersionCached(url, version)) {
        auto request = std::make_shared<HttpRequest>(url, path);
        request->Complete(200, url);
        return request;
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        auto request = std::make_shared<HttpRequest>(url, path);
        request->Fail("Cannot create the download cache \"" + _folder + "\": " + ec.message());
        return request;
    }
    return _client->Get(url, path);
}

}  // namespace Platform::Services
