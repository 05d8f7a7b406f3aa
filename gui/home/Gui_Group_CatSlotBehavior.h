#pragma once
// The home page's four cats. Each stands for a game system and exists on
// screen only while the server has opened that system for the player; an
// open cat is shown while its world Y lies strictly inside the home page's
// visible band. The group hands each cat its part of the player's record.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/Gui_Item_CatChallengeBehavior.h"
#include "gui/home/Gui_Item_CatGoldBehavior.h"
#include "gui/home/Gui_Item_CatProtectBehavior.h"
#include "gui/home/Gui_Item_CatRingBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class Gui_Group_CatSlotBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
    TESSIL_CLASS(Gui_Group_CatSlotBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // The visible band of the home page, exclusive at both ends.
    static constexpr float MinY = -9.5f;
    static constexpr float MaxY = 9.5f;

    // Handed its record by the home page only.
    Gui_Group_CatSlotBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy has no mediators and its cats closed until it starts.
    Gui_Group_CatSlotBehavior(const Gui_Group_CatSlotBehavior& other)
        : ViewBehaviourOf(other), GoldCat(other.GoldCat), RingCat(other.RingCat), ProtectionCat(other.ProtectionCat),
          ChallegeCat(other.ChallegeCat) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Gui_Item_CatGoldBehavior> GoldCat;
    Platform::Handle<Gui_Item_CatRingBehavior> RingCat;
    Platform::Handle<Gui_Item_CatProtectBehavior> ProtectionCat;
    Platform::Handle<Gui_Item_CatChallengeBehavior> ChallegeCat;

    void Start() override;
    void Update() override;
    void UpdateDisplay() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;

    bool IsGoldCatOpen() const noexcept { return _isGoldCatOpen; }
    bool IsRingCatOpen() const noexcept { return _isRingCatOpen; }
    bool IsProtectedCatOpen() const noexcept { return _isProtectedCatOpen; }
    bool IsChallengeCatOpen() const noexcept { return _isChallengeCatOpen; }

private:
    void ReadFlags();

    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_Group_CatSlotBehavior>>> _mediators;
    bool _isGoldCatOpen = false;
    bool _isRingCatOpen = false;
    bool _isProtectedCatOpen = false;
    bool _isChallengeCatOpen = false;
};

}  // namespace VarnikScripts::GuiComponent
