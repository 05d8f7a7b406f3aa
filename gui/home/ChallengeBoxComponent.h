#pragma once
// One step of the challenge cat's window. A later step shows the stars it
// will need; the current one the stars gathered, and once full the ready
// button that opens the challenge chest (a press before that shows the
// chest's reward range beside the button); a taken step its opened chest.
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class OpenChestResult;
}

namespace VarnikScripts::GuiComponent {

class ChallengeBoxComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ChallengeBoxComponent, Tessil::LudraDez::DezBehaviour)
public:
    enum class BoxState : int32_t { UnOpened = 0, Current = 1, Opened = 2 };
    static constexpr int32_t RequestChannel = 1;
    // Where the reward range opens beside the button.
    static constexpr float DetailOffsetX = 2.9f;

    // Many boxes: none offers itself to the mapper.
    ChallengeBoxComponent() : DezBehaviour(false) {}
    // Written out because a copy is unopened until it is given its state.
    ChallengeBoxComponent(const ChallengeBoxComponent& other)
        : DezBehaviour(other), Icon(other.Icon), ChallengeButton(other.ChallengeButton),
          ProgressBar(other.ProgressBar), BoxIndex(other.BoxIndex), Ok(other.Ok) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Tessil::LudraDez::IndexedImage> Icon;
    Platform::Handle<Platform::Button> ChallengeButton;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> ProgressBar;
    int32_t BoxIndex = 0;
    Platform::Handle<Platform::Image> Ok;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    void SetState(BoxState state);
    BoxState State() const noexcept { return _state; }
    // The press of the button (it is pressable in the current state only).
    void OnButton();
    void OpenChest();

private:
    void OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result);
    void SetButtonImage(int32_t index);

    BoxState _state = BoxState::UnOpened;
};

}  // namespace VarnikScripts::GuiComponent
