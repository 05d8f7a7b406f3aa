#pragma once
// The story picture panel: shows one of its pictures, chosen by name, and
// hides again; scripts drive it through the mapper.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ScenarioPanel final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ScenarioPanel, Tessil::LudraDez::DezBehaviour)
public:
    ScenarioPanel() = default;
    // Its layout fields, copied with it.
    static LayoutKindDef LayoutKind();

    // ---- editor values
    std::vector<std::shared_ptr<Platform::Sprite>> Sprites;

    // Switches its image on and hides the panel.
    void Awake() override;
    // Shows the panel with the first picture of that name (ordinal; a
    // picture's name is its art key after the last folder); a name
    // no picture has changes nothing.
    void SetImage(std::string_view name);
    void CloseImage();
};

}  // namespace VarnikScripts::GuiComponent
