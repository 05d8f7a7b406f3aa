/*
 * Both components work the same way: the first use, whether Start or a lookup, registers the
 * editor list with the engine and records the accepted names in _names. Lookups check that record
 * first and then fetch the object from the engine's library, so this code keeps names and the
 * engine keeps the name-to-asset mapping.
 */
#include "game/views/Libraries.h"

#include <algorithm>

#include "framework/core/environment/Logs.h"
#include "platform/engine/Engine.h"

namespace Varnik::Views {

namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps a repeated name at its first place: entries A, B, A are remembered as A, B, while the
// engine receives the third entry last under A.
void Remember(std::vector<std::string>& names, const std::string& name) {
    if (!Holds(names, name)) names.push_back(name);
}

// Produces lines such as SpriteLibraryComponent "Board": no sprite "Gem"; the first quoted name
// stays empty when the component has no object.
void Warn(std::string_view library, const Platform::Component& owner, std::string_view what, std::string_view name) {
    const Platform::SceneObject* obj = owner.Owner();
    Tessil::Logs::LogWarning(std::string(library) + " \"" + (obj ? obj->NameText() : std::string()) + "\": " +
                             std::string(what) + " \"" + std::string(name) + "\"");
}

}  // namespace

// ---- TemplateLibraryComponent

void TemplateLibraryComponent::Inititialize() {
    // An engaged _names marks the list as registered, even when it holds no names. Without an
    // owner it stays unset, so a later call tries again.
    if (_names || !Owner()) return;
    _names.emplace();
    Platform::TemplateLibrary& library = GetEngine().Templates();
    for (const auto& templ : TemplateLibrary) {
        if (!templ) continue;
        const std::string& name = templ->NameText();
        if (name.empty()) {
            Warn("TemplateLibraryComponent", *this, "a template without a name is left out", name);
            continue;
        }
        library.Register(name, templ);
        Remember(*_names, name);
    }
}

std::shared_ptr<Platform::SceneObject> TemplateLibraryComponent::GetTemplate(std::string_view name) {
    Inititialize();
    // These two cases return before the lookup warning below.
    if (name.empty() || !_names) return nullptr;
    // The engine's library is shared, so a name registered elsewhere is refused here unless this
    // component's own list has it too.
    if (Holds(*_names, name)) {
        auto templ = GetEngine().Templates().TryGet(name);
        if (templ && templ->IsAlive()) return templ;
    }
    Warn("TemplateLibraryComponent", *this, "no template", name);
    return nullptr;
}

std::vector<std::shared_ptr<Platform::SceneObject>> TemplateLibraryComponent::Templates() {
    Inititialize();
    std::vector<std::shared_ptr<Platform::SceneObject>> out;
    if (!_names) return out;
    Platform::TemplateLibrary& library = GetEngine().Templates();
    out.reserve(_names->size());
    for (const auto& name : *_names)
        if (auto templ = library.TryGet(name); templ && templ->IsAlive()) out.push_back(std::move(templ));
    return out;
}

// ---- SpriteLibraryComponent

void SpriteLibraryComponent::Inititialize() {
    if (_names || !Owner()) return;
    _names.emplace();
    Platform::SpriteLibrary& library = GetEngine().SpriteAssets();
    for (const auto& sprite : SpriteLibrary) {
        if (!sprite) continue;
        if (sprite->Key.empty()) {
            Warn("SpriteLibraryComponent", *this, "a sprite without a name is left out", sprite->Key);
            continue;
        }
        library.Register(sprite->Key, sprite);
        Remember(*_names, sprite->Key);
    }
}

std::shared_ptr<Platform::Sprite> SpriteLibraryComponent::GetSprite(std::string_view name) {
    Inititialize();
    if (name.empty() || !_names) return nullptr;
    // An asset stored under the name that is not a Sprite fails the cast and is reported like a
    // missing one.
    if (Holds(*_names, name))
        if (auto sprite = std::dynamic_pointer_cast<Platform::Sprite>(GetEngine().SpriteAssets().Find(name)))
            return sprite;
    Warn("SpriteLibraryComponent", *this, "no sprite", name);
    return nullptr;
}

}  // namespace Varnik::Views
