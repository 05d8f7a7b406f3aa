#pragma once
// The module through which views obtain resources by name from the global
// mapper: copies of template objects, sprites, textures, materials and the
// GUI's list item views, each a copy of its template under "ItemPrefabs/".
// Nothing is pooled: every Recycle answers false.
//
// Sprites come from the art catalogue (the engine's sprite assets) or, for a
// template object's name, from its sprite renderer; only those taken from
// template objects are cached, for the rest of the process.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/base/String.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/ItemTemplateNames.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprites.h"

namespace VarnikScripts::GuiComponent {

// Its four own producers (scene object, sprite, texture, material) and the
// item views' are small objects that call back into the module: one class
// cannot be the producer of several types, whose Produce differ only in
// what they return.
class ResourceSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(ResourceSubSystem, Tessil::LudraDez::DezModule)

    // The template shown for a missing scene object or texture.
    static constexpr const char* NoneCardPath = "NoneCard";
    static constexpr const char* MaterialsFolder = "Materials/";

    ResourceSubSystem() = default;

    // A new copy of the template at `name`, else of "NoneCard"; null when
    // that is missing too, and without an engine.
    std::shared_ptr<Platform::SceneObject> ProduceObject(const Tessil::String& name);
    // Null for an absent or empty name; the cached sprite; the sprite asset;
    // the sprite of the template object's sprite renderer (then cached).
    // Neither asset nor template: an argument error "Resource not found : "
    // and the name.
    std::shared_ptr<Platform::Sprite> ProduceSprite(const Tessil::String& name);
    // The texture asset (or the whole image of the art's sprite) at `name`,
    // else that of "NoneCard", else null.
    std::shared_ptr<Platform::Texture> ProduceTexture(const Tessil::String& name);
    // The material asset under "Materials/", or null.
    std::shared_ptr<Platform::Material> ProduceMaterial(const Tessil::String& name);
    // A copy of the item's template at local position zero; with `treeId` a
    // non-empty name becomes the copy's tree id. A missing template is the
    // engine's argument error.
    std::shared_ptr<Platform::SceneObject> CreateItem(ItemTemplateNames item, const Tessil::String& name, bool treeId);

    // The answer of T's own producer (T one of the four types above).
    template <class T>
    std::shared_ptr<T> ProduceOwn(const Tessil::String& name) {
        if constexpr (std::is_same_v<T, Platform::SceneObject>) {
            return ProduceObject(name);
        } else if constexpr (std::is_same_v<T, Platform::Sprite>) {
            return ProduceSprite(name);
        } else if constexpr (std::is_same_v<T, Platform::Texture>) {
            return ProduceTexture(name);
        } else {
            static_assert(std::is_same_v<T, Platform::Material>, "the module's own types only");
            return ProduceMaterial(name);
        }
    }
    // Offers the module as the producer of T (one of its four own types).
    template <class T>
    std::shared_ptr<Tessil::IDisposable> ProvideOwn();
    // Offers a producer of the item view T made from the item's template.
    template <class T>
    std::shared_ptr<Tessil::IDisposable> ProvideItem(ItemTemplateNames item, bool treeId);

    std::size_t CachedSpriteCount() const noexcept { return _spriteCache.size(); }

    // The producers of the registered list, in its order; withdrawn by the
    // destroy hook.
    void OnStart() override;

private:
    template <class T>
    class OwnProducer;
    template <class T>
    class ItemProducer;

    // The sprite producer's own answers by name, never emptied.
    std::map<std::string, std::shared_ptr<Platform::Sprite>, std::less<>> _spriteCache;
    std::shared_ptr<Platform::Texture> FindTexture(const Platform::SpriteLibrary& assets, std::string_view path);
    // The whole images of the art's sprites asked for as textures, made once each.
    std::map<std::string, std::shared_ptr<Platform::Texture>, std::less<>> _textures;
};

template <class T>
class ResourceSubSystem::OwnProducer final : public Tessil::Dez::Mapping::IDezProducer<T> {
public:
    explicit OwnProducer(std::weak_ptr<ResourceSubSystem> module) : _module(std::move(module)) {}
    std::shared_ptr<T> Produce(const Tessil::String& name) override {
        auto module = _module.lock();
        return module ? module->template ProduceOwn<T>(name) : nullptr;
    }
    bool Recycle(const Tessil::String&, const std::shared_ptr<T>&) override { return false; }

private:
    std::weak_ptr<ResourceSubSystem> _module;
};

template <class T>
std::shared_ptr<Tessil::IDisposable> ResourceSubSystem::ProvideOwn() {
    auto self = std::static_pointer_cast<ResourceSubSystem>(shared_from_this());
    return Mapper()->ProvideProducer<T>(std::make_shared<OwnProducer<T>>(self));
}

// The item views' producers: the view component of type T on the copy's root.
template <class T>
class ResourceSubSystem::ItemProducer final : public Tessil::Dez::Mapping::IDezProducer<T> {
public:
    ItemProducer(std::weak_ptr<ResourceSubSystem> module, ItemTemplateNames item, bool treeId)
        : _module(std::move(module)), _item(item), _treeId(treeId) {}
    std::shared_ptr<T> Produce(const Tessil::String& name) override {
        auto module = _module.lock();
        if (!module) return nullptr;
        auto copy = module->CreateItem(_item, name, _treeId);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    bool Recycle(const Tessil::String&, const std::shared_ptr<T>&) override { return false; }

private:
    std::weak_ptr<ResourceSubSystem> _module;
    ItemTemplateNames _item;
    bool _treeId;
};

template <class T>
std::shared_ptr<Tessil::IDisposable> ResourceSubSystem::ProvideItem(ItemTemplateNames item, bool treeId) {
    auto self = std::static_pointer_cast<ResourceSubSystem>(shared_from_this());
    return Mapper()->ProvideProducer<T>(std::make_shared<ItemProducer<T>>(self, item, treeId));
}

// Row makers of the program's list.
template <class T>
GuiTableRow ResourceRow(std::string name) {
    GuiTableRow row;
    row.Kind = GuiTableRow::Kinds::Producer;
    row.Name = std::move(name);
    row.Produce = [](ResourceSubSystem& module) { return module.ProvideOwn<T>(); };
    return row;
}
template <class T>
GuiTableRow ItemRow(std::string name, ItemTemplateNames item, bool treeId) {
    GuiTableRow row;
    row.Kind = GuiTableRow::Kinds::Producer;
    row.Name = std::move(name);
    row.Produce = [item, treeId](ResourceSubSystem& module) { return module.ProvideItem<T>(item, treeId); };
    return row;
}

}  // namespace VarnikScripts::GuiComponent
