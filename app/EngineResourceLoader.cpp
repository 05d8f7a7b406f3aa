/*
 * Resolves a path against the wrappers made earlier, then the engine's template library, then its
 * sprite assets, so a template hides a sprite asset of the same path.
 */
#include "app/EngineResourceLoader.h"

#include "framework/core/environment/Logs.h"

namespace Varnik::App {

std::shared_ptr<Tessil::Object> EngineSceneTemplate::Instantiate() const { return _engine.Instantiate(*_template); }

std::shared_ptr<Tessil::Object> EngineSceneTemplate::GetChildSprite(std::string_view childName) const {
    auto child = _template->FindChild(childName);
    if (!child) return nullptr;
    auto renderer = child->GetComponent<Platform::SpriteRenderer>();
    return renderer ? renderer->SpriteAsset : nullptr;
}

std::shared_ptr<Tessil::Object> EngineResourceLoader::Load(std::string_view path) {
    auto known = _templates.find(path);
    if (known != _templates.end()) return known->second;
    if (auto templ = _engine.Templates().TryGet(path)) {
        auto wrapped = std::make_shared<EngineSceneTemplate>(_engine, std::move(templ));
        // Only templates are remembered: a repeated request returns this wrapper, while sprites
        // and failed paths are asked of the engine again, so each failed request logs its own
        // warning.
        _templates.emplace(std::string(path), wrapped);
        return wrapped;
    }
    if (auto asset = _engine.SpriteAssets().Find(path)) return asset;
    Tessil::Logs::LogWarning(Tessil::LogMessage("Resource not found: \"" + std::string(path) + "\"."));
    return nullptr;
}

}  // namespace Varnik::App
