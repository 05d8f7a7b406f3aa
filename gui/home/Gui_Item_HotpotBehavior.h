#pragma once
// One hotpot as the storage slots and the cooking slots show it: its picture
// ("Hotpot/Hotpot_<image>", "Hotpot/Empty_<image>" when lost), its type's
// icon and name, its level ("N阶" from the rank bands), and a menu opened by
// its select toggle: cook for a stored hotpot; protect and collect early
// with diamonds for a cooking one; the grabbed button for a lost one. The
// select toggle joins the home page's hotpot toggle group, so one menu is
// open at a time.
//
// A hotpot key without a definition draws no picture, type name or level;
// a type outside the icon list leaves the icon as it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/DetailWindowComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/IHotpotItem.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_HotpotBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::HotpotSlotItem> {
    TESSIL_CLASS(Gui_Item_HotpotBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr const char* PictureFolder = "Hotpot/";

    // Many items exist at once: none is offered as the handler of its record.
    Gui_Item_HotpotBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy's face is its own, and its mediators and diamond action are not copied.
    Gui_Item_HotpotBehavior(const Gui_Item_HotpotBehavior& other)
        : ViewBehaviourOf(other), HotpotType(other.HotpotType), Icon(other.Icon), ProtectBtn(other.ProtectBtn),
          CookingBtn(other.CookingBtn), DiamondOpenBtn(other.DiamondOpenBtn), Selected(other.Selected),
          DetailWindow(other.DetailWindow), TypeIcon(other.TypeIcon), SelectBtn(other.SelectBtn),
          GrabbedBtn(other.GrabbedBtn), HotpotLevel(other.HotpotLevel), Index(other.Index),
          IsCooking(other.IsCooking), HotpotTypes(other.HotpotTypes) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> HotpotType;
    Platform::Handle<Platform::Image> Icon;
    Platform::Handle<Platform::Button> ProtectBtn;
    Platform::Handle<Platform::Button> CookingBtn;
    Platform::Handle<Platform::Button> DiamondOpenBtn;
    Platform::Handle<Platform::SceneObject> Selected;
    Platform::Handle<DetailWindowComponent> DetailWindow;
    Platform::Handle<Platform::Image> TypeIcon;
    Platform::Handle<Platform::Toggle> SelectBtn;
    Platform::Handle<Platform::Button> GrabbedBtn;
    Platform::Handle<Platform::Text> HotpotLevel;
    // The slot that holds the item: a storage slot, or a cooking slot when IsCooking.
    int32_t Index = 0;
    bool IsCooking = false;
    // Set by the cooking slot: asks to collect early with diamonds.
    std::function<void()> DiamondOpen;
    // One type icon per hotpot type, by its value.
    std::vector<std::shared_ptr<Platform::Sprite>> HotpotTypes;

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    void SetMenuShow(bool show);
    bool IsMenuShowing() const;
    // The menu follows the toggle; opening it plays its sound.
    void UpdateMenuShowing();
    // The 1-based position of the first rank band above the record's rank,
    // else the number of bands (0 without any).
    int32_t GetHotpotRankLv() const;
    // The definition's rarity as a number; 0 without one.
    int32_t GetHotpotRare() const;
    std::shared_ptr<Varnik::Model::HotpotInfo> Definition() const;

    // The item as the script functions see it.
    std::shared_ptr<IHotpotItem> Face();

private:
    class ItemFace final : public IHotpotItem {
    public:
        explicit ItemFace(Gui_Item_HotpotBehavior& item) : _item(item) {}
        int32_t Index() const override { return _item.Index; }
        void SetMenuShow(bool show) override { _item.SetMenuShow(show); }
        std::shared_ptr<Platform::SceneObject> Selected() override { return _item.Selected.Lock(); }
        std::shared_ptr<Platform::Button> ProtectBtn() override { return _item.ProtectBtn.Lock(); }
        std::shared_ptr<Platform::Button> DiamondOpenBtn() override { return _item.DiamondOpenBtn.Lock(); }
        std::shared_ptr<Platform::Toggle> SelectBtn() override { return _item.SelectBtn.Lock(); }

    private:
        Gui_Item_HotpotBehavior& _item;
    };

    void SetPicture(bool lost);
    void JoinToggleGroup();
    bool ProtectionCatAvailable() const;

    ItemFace _face{*this};
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_Item_HotpotBehavior>>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
