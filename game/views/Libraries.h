#pragma once
// Scene components that hand out templates and sprites by name. Each puts its
// editor list into the engine's library of that kind (a later entry of a name
// replaces an earlier one) and answers for the names of its own list; the
// engine's library is the one store. Names come from content: an unknown one
// gives none and a warning naming it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/views/ViewsNamespace.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

class TemplateLibraryComponent final : public Platform::Component {
    TESSIL_CLASS(TemplateLibraryComponent, Platform::Component)
    TemplateLibraryComponent() = default;
    // A copy registers its list again when it is first used.
    TemplateLibraryComponent(const TemplateLibraryComponent& other)
        : Platform::Component(other), TemplateLibrary(other.TemplateLibrary) {}

    std::vector<std::shared_ptr<Platform::SceneObject>> TemplateLibrary;

    // Registers the list once, by object name in list order; later calls and
    // later changes of the list change nothing.
    void Inititialize();
    // None for an empty name or one not in the list (with a warning).
    std::shared_ptr<Platform::SceneObject> GetTemplate(std::string_view name);
    // One per distinct name, in the order the names first appear.
    std::vector<std::shared_ptr<Platform::SceneObject>> Templates();

    void Start() override { Inititialize(); }

private:
    std::optional<std::vector<std::string>> _names;
};

class SpriteLibraryComponent final : public Platform::Component {
    TESSIL_CLASS(SpriteLibraryComponent, Platform::Component)
    SpriteLibraryComponent() = default;
    SpriteLibraryComponent(const SpriteLibraryComponent& other)
        : Platform::Component(other), SpriteLibrary(other.SpriteLibrary) {}

    std::vector<std::shared_ptr<Platform::Sprite>> SpriteLibrary;

    void Inititialize();
    std::shared_ptr<Platform::Sprite> GetSprite(std::string_view name);

    void Start() override { Inititialize(); }

private:
    std::optional<std::vector<std::string>> _names;
};

}  // namespace Varnik::Views
