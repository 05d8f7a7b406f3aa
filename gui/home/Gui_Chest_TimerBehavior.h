#pragma once
// The timer chest: free once its waiting time (TazenGameConfig.TimerChestHours
// from the state's StartTime) has passed on the server's clock. It redraws
// every frame, so it turns ready without any push; the glow's spin starts
// once per ready period. The cache's timer chest pushes redraw it; its
// rewards show in a first-quality chest.
#include <memory>

#include "framework/core/base/DateTime.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class OpenChestResult;
}

namespace VarnikScripts::GuiComponent {

class Gui_Chest_TimerBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ChestState> {
    TESSIL_CLASS(Gui_Chest_TimerBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;

    // Handed its records in the scene and by the cache's pushes.
    Gui_Chest_TimerBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: the event list cannot be copied, and a copy has
    // not glowed yet.
    Gui_Chest_TimerBehavior(const Gui_Chest_TimerBehavior& other)
        : ViewBehaviourOf(other),
          Text(other.Text),
          Slider(other.Slider),
          ChestBtn(other.ChestBtn),
          CanOpenButton(other.CanOpenButton),
          SliderObj(other.SliderObj),
          Glow(other.Glow),
          TextImage(other.TextImage),
          OpenSprite(other.OpenSprite),
          ChestSprite(other.ChestSprite) {}

    Platform::Handle<Platform::Text> Text;
    Platform::Handle<Platform::Image> Slider;
    Platform::Handle<Platform::Button> ChestBtn;
    Platform::Handle<Platform::SceneObject> CanOpenButton;
    Platform::Handle<Platform::SceneObject> SliderObj;
    Platform::Handle<Platform::Image> Glow;
    Platform::Handle<Platform::Image> TextImage;
    std::shared_ptr<Platform::Sprite> OpenSprite;
    std::shared_ptr<Platform::Sprite> ChestSprite;
    // Raised after a successful opening.
    Tessil::EventList<> PageUpdated;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void Update() override;
    void UpdateDisplay() override;
    void OnChestButton();

    // What is left of the waiting time at the server's now (none without a
    // record is a whole wait); zero or less is ready.
    Tessil::TimeSpan RestTime() const;
    bool Glowing() const noexcept { return _isGlow; }

private:
    void OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result);
    void ShowState(bool ready);

    bool _isGlow = false;
    float _fill = 0;
};

}  // namespace VarnikScripts::GuiComponent
