#pragma once
// Small copies of the island's NPC icons at the top and the bottom edge of
// the screen: a copy shows while its NPC is scrolled out of sight beyond that
// edge, carries the same marks, and its press scrolls the map to the NPC.
// The copies are made once; their marks follow "Quest.GuiOnNpcIconUpdated".
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/Gui_NpcIconBehavior.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

class NpcIconDockView final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(NpcIconDockView, Tessil::LudraDez::DezBehaviour)
public:
    // How long the map's scroll to a pressed copy's NPC takes.
    static constexpr float MoveDuration = 1.0f;

    NpcIconDockView() : DezBehaviour(false) {}
    // A copy takes the settings and parts; it has made no preview icon.
    NpcIconDockView(const NpcIconDockView& other)
        : DezBehaviour(other),
          NpcIcons(other.NpcIcons),
          LocatorUp(other.LocatorUp),
          LocatorDown(other.LocatorDown),
          PreviewSpaceUp(other.PreviewSpaceUp),
          PreviewSpaceDown(other.PreviewSpaceDown),
          PreviewIconScale(other.PreviewIconScale),
          IconTemplate(other.IconTemplate) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    std::vector<Platform::Handle<Gui_NpcIconBehavior>> NpcIcons;
    Platform::Handle<Platform::SceneObject> LocatorUp;
    Platform::Handle<Platform::SceneObject> LocatorDown;
    Platform::Handle<Platform::SceneObject> PreviewSpaceUp;
    Platform::Handle<Platform::SceneObject> PreviewSpaceDown;
    float PreviewIconScale = 0.2f;
    // The layout an icon with a button is made from: the engine copies no
    // button, so such copies are made from the layout and take the icon's
    // look through ClonePropertyFrom. Empty: the icon itself is copied.
    std::string IconTemplate;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void Update() override;

    void SetupNpcButton(Gui_NpcIconBehavior& npc, int32_t index);
    void UpdateIcons(const Tessil::String& npcId);

    const std::vector<std::shared_ptr<Gui_NpcIconBehavior>>& UpIcons() const noexcept { return _npcIconsUp; }
    const std::vector<std::shared_ptr<Gui_NpcIconBehavior>>& DownIcons() const noexcept { return _npcIconsDown; }

private:
    std::shared_ptr<Gui_NpcIconBehavior> MakeCopy(const Gui_NpcIconBehavior& icon, Platform::SceneObject& parent);

    std::vector<std::shared_ptr<Gui_NpcIconBehavior>> _npcIconsUp;
    std::vector<std::shared_ptr<Gui_NpcIconBehavior>> _npcIconsDown;
};

}  // namespace VarnikScripts::GuiComponent
