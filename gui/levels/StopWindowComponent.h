#pragma once
// The pause window of the game scene, opened by the scene's pause button:
// its give-up reports the match as given up (Cancelled) on channel 1 and
// goes home once the report is answered; a replay goes home at once with
// nothing sent. The give-up acts once until its answer or its error (an
// error shows the status text and lets the player try again).
//
// Its parts are the layout's references, checked when the layouts load:
// GiveUpButton and CloseButton of the window, and the scene's PauseButton
// (beside the window, under its canvas).
#include <cstdint>
#include <memory>

#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class StopWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(StopWindowComponent, Tessil::LudraDez::DezBehaviour)
    StopWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr const char* TemplatePath = "Levels/StopWindow";
    static constexpr int32_t RequestChannel = 1;

    // ---- parts
    Platform::Handle<Platform::Button> GiveUpButton, CloseButton, PauseButton;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    // The pause button: pops the window up.
    void SettingWindowShow();
    // The give-up button.
    void LoseAndExitThisLevel();
    void CloseWindow();
    bool ButtonEnabled() const noexcept { return _buttonEnabled; }

private:
    void OnError(const std::shared_ptr<Tessil::ErrorResult>& error);
    bool _buttonEnabled = true;
};

}  // namespace VarnikScripts::GuiComponent
