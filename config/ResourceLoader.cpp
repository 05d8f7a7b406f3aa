#include "config/ResourceLoader.h"

#include <utility>

namespace Varnik::Infos {

namespace {
std::shared_ptr<IResourceLoader>& CurrentLoader() {
    static std::shared_ptr<IResourceLoader> loader;
    return loader;
}
}  // namespace

std::shared_ptr<IResourceLoader> ResourceLoader::Current() { return CurrentLoader(); }

void ResourceLoader::SetCurrent(std::shared_ptr<IResourceLoader> loader) { CurrentLoader() = std::move(loader); }

std::shared_ptr<Tessil::Object> ResourceLoader::Load(std::string_view path) {
    const std::shared_ptr<IResourceLoader> loader = CurrentLoader();
    return loader ? loader->Load(path) : nullptr;
}

}  // namespace Varnik::Infos
