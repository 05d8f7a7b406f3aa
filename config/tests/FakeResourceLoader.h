#pragma once
// An in-memory resource loader for tests: resources are added by path, and
// every request is counted.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ResourceLoader.h"

namespace Varnik::Infos {

// A template whose copies are plain objects and whose "image" child, when
// given, carries `Sprite`.
class FakeSceneTemplate final : public SceneObjectTemplate {
    TESSIL_CLASS(FakeSceneTemplate, SceneObjectTemplate)
    explicit FakeSceneTemplate(std::string path = {}, std::shared_ptr<Tessil::Object> sprite = nullptr)
        : Path(std::move(path)), Sprite(std::move(sprite)) {}

    std::shared_ptr<Tessil::Object> Instantiate() const override {
        ++InstanceCount;
        return std::make_shared<Tessil::Object>();
    }
    std::shared_ptr<Tessil::Object> GetChildSprite(std::string_view childName) const override {
        return childName == "image" ? Sprite : nullptr;
    }

    std::string Path;
    std::shared_ptr<Tessil::Object> Sprite;
    mutable int InstanceCount = 0;
};

class FakeResourceLoader final : public IResourceLoader {
public:
    std::shared_ptr<Tessil::Object> Load(std::string_view path) override {
        Requests.emplace_back(path);
        auto it = Resources.find(std::string(path));
        return it == Resources.end() ? nullptr : it->second;
    }

    // Adds a template at `path` and returns it.
    std::shared_ptr<FakeSceneTemplate> AddTemplate(const std::string& path,
                                                   std::shared_ptr<Tessil::Object> sprite = nullptr) {
        auto t = std::make_shared<FakeSceneTemplate>(path, std::move(sprite));
        Resources[path] = t;
        return t;
    }

    std::map<std::string, std::shared_ptr<Tessil::Object>> Resources;
    std::vector<std::string> Requests;
};

}  // namespace Varnik::Infos
