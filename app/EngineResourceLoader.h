#pragma once
// The engine behind the configuration tables' resource loader: a path names a
// template of the engine's template library (piece views are "Pieces/" plus
// the piece's resource key) or a sprite or material of its sprite assets.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "config/ResourceLoader.h"
#include "platform/engine/Engine.h"

namespace Varnik::App {

// One engine template as the tables see it.
class EngineSceneTemplate final : public Infos::SceneObjectTemplate {
    TESSIL_CLASS(EngineSceneTemplate, Infos::SceneObjectTemplate)
    EngineSceneTemplate(Platform::Engine& engine, std::shared_ptr<Platform::SceneObject> templ)
        : _engine(engine), _template(std::move(templ)) {}

    // A copy in the active scene.
    std::shared_ptr<Tessil::Object> Instantiate() const override;
    // The sprite of the sprite renderer on the template's child `childName`.
    std::shared_ptr<Tessil::Object> GetChildSprite(std::string_view childName) const override;
    const std::shared_ptr<Platform::SceneObject>& Template() const noexcept { return _template; }

private:
    Platform::Engine& _engine;
    std::shared_ptr<Platform::SceneObject> _template;
};

class EngineResourceLoader final : public Infos::IResourceLoader {
public:
    explicit EngineResourceLoader(Platform::Engine& engine) : _engine(engine) {}
    // The template (the same object on every request), sprite or material at
    // `path`; null when the engine has none, which is logged as a warning
    // naming the path (the tables then fall back as their rules say).
    std::shared_ptr<Tessil::Object> Load(std::string_view path) override;

private:
    Platform::Engine& _engine;
    std::map<std::string, std::shared_ptr<EngineSceneTemplate>, std::less<>> _templates;
};

}  // namespace Varnik::App
