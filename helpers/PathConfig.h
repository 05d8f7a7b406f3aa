#pragma once
// Where downloaded resources come from and where they are kept on the device.
// The resource address and the persistent-data folder belong to the
// preferences and the engine; they reach these helpers through the sources
// set at start-up, so the game library stays free of both.
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/base/String.h"

namespace Varnik::Helpers {

enum class ResourcePlatform : int32_t { Desktop = 0, Android = 1, IOS = 2 };

class PathConfig {
public:
    using TextSource = std::function<std::string()>;

    // The resource server's address (the preferences' resource URL).
    static void SetResourceUrlSource(TextSource source);
    // The engine's persistent-data folder.
    static void SetPersistentDataSource(TextSource source);
    static void SetPlatform(ResourcePlatform platform);

    // The resource address with the platform folder: combined with "Android/"
    // or "IOS/" on the phones; on any other platform "Android/" follows the
    // address directly. Computed on every call.
    static std::string AssetsUrl();
    // The persistent-data folder followed by "/"; cached once computed.
    static const std::string& LocalFilePath();
    // LocalFilePath combined with "Download/"; cached once computed.
    static const std::string& DownloadedPath();
    static std::string ConverToUrl(std::string_view name);

    // Joins two parts with one "/" unless the first already ends with one.
    static std::string Combine(std::string_view first, std::string_view second);

    // Tests only: forgets the sources and the cached paths.
    static void ResetForTests();
};

}  // namespace Varnik::Helpers
