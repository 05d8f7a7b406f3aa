#pragma once
// What the challenge and the ring chest widgets share: a view of one chest
// state that shows the progress towards opening ("12/30", the bar, "x2"
// when the amount covers two chests or more), turns into the open button
// with a spinning glow when full, and on a tap asks the game server to open
// the chest (or says why it cannot yet), handing the rewards to the chest
// opening window. A limit of 0 or less counts as reached: full, no "x".
#include <memory>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class OpenChestResult;
}

namespace VarnikScripts::GuiComponent {

class ChestProgressBehavior : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ChestState> {
    TESSIL_CLASS(ChestProgressBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;

    // The widgets live in the scene and are handed their records there: they
    // do not offer themselves to the mapper.
    ChestProgressBehavior() : ViewBehaviourOf(false) {}
    // Not the implicit copy: the event list cannot be copied, and a copy has
    // drawn nothing yet.
    ChestProgressBehavior(const ChestProgressBehavior& other)
        : ViewBehaviourOf(other),
          Text(other.Text),
          Slider(other.Slider),
          ChestBtn(other.ChestBtn),
          CanOpenButton(other.CanOpenButton),
          SliderObj(other.SliderObj),
          Glow(other.Glow),
          Times(other.Times),
          OpenSprite(other.OpenSprite),
          ChestSprite(other.ChestSprite) {}

    Platform::Handle<Platform::Text> Text;
    Platform::Handle<Platform::Image> Slider;
    Platform::Handle<Platform::Button> ChestBtn;
    Platform::Handle<Platform::SceneObject> CanOpenButton;
    Platform::Handle<Platform::SceneObject> SliderObj;
    Platform::Handle<Platform::Image> Glow;
    Platform::Handle<Platform::Text> Times;
    std::shared_ptr<Platform::Sprite> OpenSprite;
    std::shared_ptr<Platform::Sprite> ChestSprite;
    // Raised after a successful opening.
    Tessil::EventList<> PageUpdated;

    void Start() override;
    void UpdateDisplay() override;
    // The tap of ChestBtn.
    void OnChestButton();

    // Whether the last drawing showed the chest full.
    bool Full() const noexcept { return _full; }

protected:
    // ---- what the kind of chest decides
    virtual Varnik::Model::ChestTypes ChestType() const = 0;
    // The amount that opens the chest.
    virtual int32_t Limit() const = 0;
    // Whether the player may open it now.
    virtual bool CanOpen() const = 0;
    // The client text key shown when the chest cannot be opened yet.
    virtual std::string ErrorTextKey() const = 0;
    virtual Varnik::Model::ChestQuality RewardQuality() const = 0;
    // The chest state of the player's record after an opening.
    virtual std::shared_ptr<Varnik::Model::ChestState> CachedState() const = 0;
    // The icon beside the bar (a star, a ring) and the label, by fullness.
    virtual void ShowFullness(bool full) = 0;

    // The displayed record's Value (0 without one).
    int32_t Value() const;

private:
    void OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result);
    void StartSpin();
    void StopSpin();

    bool _full = false;
};

}  // namespace VarnikScripts::GuiComponent
