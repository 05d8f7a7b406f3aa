#pragma once
// The engine resources that the configuration tables ask for: the view
// templates of the piece types ("Pieces/" + key). The tables see the engine
// only through this small interface, so they load and run headless; the engine
// layer installs its own loader at start-up, tests a fake.
#include <memory>
#include <string_view>

#include "config/InfoBase.h"

namespace Varnik::Infos {

// A scene-object template from which scene objects are copied.
class SceneObjectTemplate : public Tessil::Object {
    TESSIL_CLASS(SceneObjectTemplate, Tessil::Object)
    // A new scene object copied from the template.
    virtual std::shared_ptr<Tessil::Object> Instantiate() const = 0;
    // The sprite of the sprite renderer on the child object of that name; null
    // when the child or its renderer is missing.
    virtual std::shared_ptr<Tessil::Object> GetChildSprite(std::string_view childName) const = 0;
};

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // The resource at `path`, of whatever kind it is; null when there is none.
    virtual std::shared_ptr<Tessil::Object> Load(std::string_view path) = 0;
};

class ResourceLoader {
public:
    ResourceLoader() = delete;
    // The loader in use; without one every resource is missing.
    static std::shared_ptr<IResourceLoader> Current();
    static void SetCurrent(std::shared_ptr<IResourceLoader> loader);
    // The resource at `path` from the loader in use, or null.
    static std::shared_ptr<Tessil::Object> Load(std::string_view path);
};

}  // namespace Varnik::Infos
