#pragma once
// The ring cat: the shortcut to the achievement and daily-work window. Once a
// second (also while hidden) its icon box tells what can be claimed: child 0
// the timer chest, child 2 + i the finished, unclaimed daily task slot i
// (child 1 is not its own); the box's pulse restarts every second.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_CatRingBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
    TESSIL_CLASS(Gui_Item_CatRingBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_Item_CatRingBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> Msg;
    Platform::Handle<Platform::Button> ChestBtn;
    Platform::Handle<Platform::SceneObject> IconBox;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    // The per-second drawing of the icons.
    void SecondUpdate();

    Platform::Vector3& OkIconScale() noexcept { return _okIconScale; }

private:
    Platform::Vector3 _okIconScale = Platform::Vector3(1, 1, 1);
};

}  // namespace VarnikScripts::GuiComponent
