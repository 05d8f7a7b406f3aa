#pragma once
// A quest site of the island map, bound to its site definition by SiteId:
// locked (under fog, or its picture without NPC) until the server opens it,
// then its picture, its objects and its NPC with the marks of its quests.
// Pressing the NPC moves the ship there, may play a new quest's site intro
// and opens the site dialog.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/Gui_NpcIconBehavior.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_SiteBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_SiteBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // The unlock animation: the fade waits, then runs.
    static constexpr float UnlockDelay = 0.5f;
    static constexpr float UnlockFade = 1.0f;
    // The controller event of a press.
    static constexpr const char* SiteClickedEvent = "GuiTypes.ktype|SiteClicked";

    // Sites exist in many instances: none offers itself to the mapper.
    Gui_SiteBehavior() : ViewBehaviour(false) {}
    // A copy takes the settings and parts; its mediators and animation are its own.
    Gui_SiteBehavior(const Gui_SiteBehavior& other)
        : ViewBehaviour(other),
          SiteId(other.SiteId),
          Npc(other.Npc),
          UnlockedObjects(other.UnlockedObjects),
          Background(other.Background),
          LockedFog(other.LockedFog),
          ShipPosition(other.ShipPosition) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // Id or key of the site's definition; the player's opened sites and the
    // quests' owner sites must use the same string.
    Tessil::String SiteId;
    Platform::Handle<Gui_NpcIconBehavior> Npc;
    Platform::Handle<Platform::SceneObject> UnlockedObjects;
    Platform::Handle<Platform::Image> Background;
    Platform::Handle<Platform::Image> LockedFog;
    // Where the island page places the ship at this site.
    Platform::Handle<Platform::SceneObject> ShipPosition;

    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;
    void Start() override;
    void UpdateDisplay() override;

    void DoSiteUnlockAnimation();
    void DoSiteHighlightAnimation();
    void HandleButtonClick();

    bool Animating() const noexcept { return _animating; }

private:
    void OnOpenIsland();

    bool _animating = false;
    std::vector<std::shared_ptr<void>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
