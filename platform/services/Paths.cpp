#include "platform/services/Paths.h"

#include "platform/services/PrivateFiles.h"
#include "platform/services/XdgFolders.h"

namespace Platform::Services {

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

XdgPaths::XdgPaths(std::string contentFolder)
    : _data(XdgFolders::DataFolder()), _content(WithoutTrailingSlash(std::move(contentFolder))) {
    EnsurePrivateFolder(_data);
}

}  // namespace Platform::Services
