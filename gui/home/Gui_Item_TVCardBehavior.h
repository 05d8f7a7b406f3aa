#pragma once
// One pet card of a TV replay: the pet's level, the background of its rarity
// (the strengthened one with a playing halo once strengthened) and its
// picture. Turning its toggle on opens the card info once and turns the
// toggle off again.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/CardImageComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/HaloEffect.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_TVCardBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerPetItem> {
    TESSIL_CLASS(Gui_Item_TVCardBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_Item_TVCardBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy has no card picture and no toggle
    // listener of its own until it starts.
    Gui_Item_TVCardBehavior(const Gui_Item_TVCardBehavior& other)
        : ViewBehaviourOf(other), CardImage(other.CardImage), MenuBtn(other.MenuBtn), CardLevel(other.CardLevel),
          LevelBg(other.LevelBg), Light(other.Light), RareBackgrounds(other.RareBackgrounds),
          RareStrengthens(other.RareStrengthens) {}

    Platform::Handle<Platform::SceneObject> CardImage;
    Platform::Handle<Platform::Toggle> MenuBtn;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> CardLevel;
    Platform::Handle<Platform::Image> LevelBg;
    Platform::Handle<HaloEffect> Light;
    std::vector<std::shared_ptr<Platform::Sprite>> RareBackgrounds;
    std::vector<std::shared_ptr<Platform::Sprite>> RareStrengthens;

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    void ClickInfo();
    void MenuDisplay(bool on);
    std::shared_ptr<Varnik::Views::CardImageComponent> CardItem() const { return _cardItem.Lock(); }

private:
    Platform::Handle<Varnik::Views::CardImageComponent> _cardItem;
    std::shared_ptr<Tessil::IDisposable> _menuListener;
};

}  // namespace VarnikScripts::GuiComponent
