/*
 * Answers requests for resources by name and registers itself for them at start. OnStart walks the
 * registered GUI table, and each producer row hands the mapper a small producer object that holds
 * the module weakly. A later request passes through that object to ProduceOwn or CreateItem, which
 * look the name up in the current engine. Sprites found on templates and textures made from
 * sprites are kept in two maps, so repeated requests share one object.
 */
#include "gui/shell/ResourceSubSystem.h"

#include "framework/core/base/Exceptions.h"
#include "framework/ludra/DezBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;

std::shared_ptr<Platform::SceneObject> ResourceSubSystem::ProduceObject(const String& name) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    auto& templates = engine->Templates();
    // Only a null name skips this lookup; an empty one is tried as it stands before the fallback.
    std::shared_ptr<Platform::SceneObject> templ = name.IsNull() ? nullptr : templates.TryGet(name.str());
    if (!templ) templ = templates.TryGet(NoneCardPath);
    return templ ? engine->Instantiate(*templ) : nullptr;
}

std::shared_ptr<Platform::Sprite> ResourceSubSystem::ProduceSprite(const String& name) {
    if (name.IsNull() || name.str().empty()) return nullptr;
    const std::string& key = name.str();
    // The cache is asked before the engine, so a cached name is answered even when no engine is
    // current.
    if (auto it = _spriteCache.find(key); it != _spriteCache.end()) return it->second;
    auto* engine = Platform::Engine::Current();
    if (engine) {
        if (auto sprite = engine->SpriteAssets().FindAs<Platform::Sprite>(key)) return sprite;
        if (auto templ = engine->Templates().TryGet(key)) {
            auto renderer = templ->GetComponent<Platform::SpriteRenderer>();
            // The root's own renderer wins; the children are searched only when it has none.
            if (!renderer) renderer = templ->GetComponentInChildren<Platform::SpriteRenderer>(true);
            // A template without a sprite gives none, and nothing is cached for it.
            if (!renderer || !renderer->SpriteAsset) return nullptr;
            _spriteCache.emplace(key, renderer->SpriteAsset);
            return renderer->SpriteAsset;
        }
    }
    // Also reached without an engine when the name is not cached, whereas the other producers
    // return null in that case.
    throw Tessil::ArgumentException("Resource not found : " + key);
}

std::shared_ptr<Platform::Texture> ResourceSubSystem::ProduceTexture(const String& name) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    if (!name.IsNull())
        if (auto texture = FindTexture(engine->SpriteAssets(), name.str())) return texture;
    return FindTexture(engine->SpriteAssets(), NoneCardPath);
}

// A texture registered at the path, else the whole image of the art's sprite
// of that name: the art catalogue holds its images as sprites.
std::shared_ptr<Platform::Texture> ResourceSubSystem::FindTexture(const Platform::SpriteLibrary& assets,
                                                                  std::string_view path) {
    // One lookup serves both casts: the type of the asset found decides which branch answers.
    const auto found = assets.Find(path);
    if (auto texture = std::dynamic_pointer_cast<Platform::Texture>(found)) return texture;
    const auto sprite = std::dynamic_pointer_cast<Platform::Sprite>(found);
    if (!sprite) return nullptr;
    // The first request creates an empty slot that the next line fills; later ones get the same
    // texture object back.
    auto& texture = _textures[std::string(path)];
    if (!texture) texture = std::make_shared<Platform::Texture>(sprite->Key);
    return texture;
}

std::shared_ptr<Platform::Material> ResourceSubSystem::ProduceMaterial(const String& name) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    // "Gold" is looked up as "Materials/Gold", a null name as the bare folder prefix.
    return engine->SpriteAssets().FindAs<Platform::Material>(MaterialsFolder + (name.IsNull() ? std::string() : name.str()));
}

std::shared_ptr<Platform::SceneObject> ResourceSubSystem::CreateItem(ItemTemplateNames item, const String& name,
                                                                     bool treeId) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    auto copy = engine->Templates().Instantiate(ItemTemplatePath(item));
    if (!copy) return nullptr;
    copy->SetLocalPosition(Platform::Vector3());
    // A copy whose root has no tree component is still returned, just without an id.
    if (treeId && !name.IsNull() && !name.str().empty())
        if (auto tree = copy->GetComponent<Tessil::LudraDez::DezTreeComponent>()) tree->Id = name;
    return copy;
}

void ResourceSubSystem::OnStart() {
    // Storing the handles in Listeners ties each registration to the module's own clean-up.
    for (const GuiTableRow& row : RegisteredGuiTable())
        if (row.Kind == GuiTableRow::Kinds::Producer && row.Produce) Listeners += row.Produce(*this);
}

}  // namespace VarnikScripts::GuiComponent
