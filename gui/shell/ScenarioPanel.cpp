/*
 * Keeps the image component enabled from Awake on and shows or hides the picture by switching the
 * whole owner object, so SetImage and CloseImage need only toggle that object.
 */
#include "gui/shell/ScenarioPanel.h"

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Sprites.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef ScenarioPanel::LayoutKind() {
    using namespace LayoutFields;
    using C = ScenarioPanel;
    return LayoutKindOf<C>("ScenarioPanel", {SpritesOf<C>("sprites", &C::Sprites)});
}

namespace {
// A picture's name: its art key after the last folder ("Story/Village" is "Village").
std::string_view NameOf(const Platform::Sprite& sprite) {
    // The result is a view into the sprite's own key, so it must not outlive the sprite.
    std::string_view key = sprite.Key;
    const auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}
}  // namespace

void ScenarioPanel::Awake() {
    DezBehaviour::Awake();
    if (auto image = GetComponent<Platform::Image>()) image->SetEnabled(true);
    if (Owner()) Owner()->SetActive(false);
}

void ScenarioPanel::SetImage(std::string_view name) {
    for (const auto& sprite : Sprites) {
        // Empty list entries are skipped, and the first match ends the search.
        if (!sprite || NameOf(*sprite) != name) continue;
        if (Owner()) Owner()->SetActive(true);
        if (auto image = GetComponent<Platform::Image>()) image->SpriteAsset = sprite;
        return;
    }
}

void ScenarioPanel::CloseImage() {
    // The last picture stays assigned to the image while the panel is hidden.
    if (Owner()) Owner()->SetActive(false);
}

}  // namespace VarnikScripts::GuiComponent
