/*
 * Builds the download address and the local folders from sources held in one shared state. Set the
 * sources before the first path is asked for, because the two folder paths are kept after that,
 * while AssetsUrl reads its source anew.
 */
#include "helpers/PathConfig.h"

#include <optional>
#include <utility>

namespace Varnik::Helpers {

namespace {

struct PathState {
    PathConfig::TextSource resourceUrl;
    PathConfig::TextSource persistentData;
    ResourcePlatform platform = ResourcePlatform::Desktop;
    std::optional<std::string> localFilePath;
    std::optional<std::string> downloadedPath;
};

PathState& State() {
    static PathState state;
    return state;
}

// A source that was not set reads as empty text instead of throwing bad_function_call.
std::string Read(const PathConfig::TextSource& source) { return source ? source() : std::string(); }

}  // namespace

void PathConfig::SetResourceUrlSource(TextSource source) { State().resourceUrl = std::move(source); }
void PathConfig::SetPersistentDataSource(TextSource source) { State().persistentData = std::move(source); }
void PathConfig::SetPlatform(ResourcePlatform platform) { State().platform = platform; }

std::string PathConfig::Combine(std::string_view first, std::string_view second) {
    std::string out(first);
    // An empty first part gets no slash, so the result stays relative. A slash that opens the
    // second part is kept: "a/" and "/b" give "a//b".
    if (!out.empty() && out.back() != '/') out += '/';
    out += second;
    return out;
}

std::string PathConfig::AssetsUrl() {
    const std::string url = Read(State().resourceUrl);
    switch (State().platform) {
        case ResourcePlatform::Android:
            return Combine(url, "Android/");
        case ResourcePlatform::IOS:
            return Combine(url, "IOS/");
        default:
            // No slash is inserted here: address "x" gives "xAndroid/", against "x/Android/" on
            // the phones.
            return url + "Android/";
    }
}

const std::string& PathConfig::LocalFilePath() {
    PathState& s = State();
    // The optional marks whether the path was computed, so even a path made from an empty source
    // is kept.
    if (!s.localFilePath) s.localFilePath = Read(s.persistentData) + "/";
    return *s.localFilePath;
}

const std::string& PathConfig::DownloadedPath() {
    PathState& s = State();
    if (!s.downloadedPath) s.downloadedPath = Combine(LocalFilePath(), "Download/");
    return *s.downloadedPath;
}

std::string PathConfig::ConverToUrl(std::string_view name) { return AssetsUrl() + std::string(name); }

// Replacing the state destroys the cached strings, so references returned earlier must not be used
// afterwards.
void PathConfig::ResetForTests() { State() = PathState(); }

}  // namespace Varnik::Helpers
