#pragma once
// The condition that opens a main level, shown by the island map's level
// items in the main UI's window layer (a MainLevelConditionDialogVo handed
// to the mapper): the condition's text, the player's progress towards it,
// the reward that comes with it, and Start once it is met. A condition that
// counts battles offers Goto, which asks the home page for a challenge
// while the dialog stays open.
//
// Its parts are the layout's references, checked when the layouts load:
// CurrencyIcon (an indexed image, one picture per currency number),
// CurrencyNumber (text), StartButton, GotoButton, CloseButton, ConditionText
// (text), Progress (a progress bar with its text), OkIcon and LockIcon.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/LevelVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class MainLevelConditionDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(MainLevelConditionDialog, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::MainLevelConditionDialogVo;
    MainLevelConditionDialog() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr const char* TemplatePath = "Levels/MainLevelConditionDialog";

    // ---- parts
    Platform::Handle<Tessil::LudraDez::IndexedImage> CurrencyIcon;
    Platform::Handle<Platform::Text> CurrencyNumber, ConditionText;
    Platform::Handle<Platform::Button> StartButton, GotoButton, CloseButton;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> Progress;
    Platform::Handle<Platform::SceneObject> OkIcon, LockIcon;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Open(const std::shared_ptr<Record>& record);
    void Gui_Close();
    void Gui_Start();
    void Gui_Goto();

    const std::shared_ptr<Record>& Shown() const noexcept { return _record; }

private:
    std::shared_ptr<Record> _record;
};

}  // namespace VarnikScripts::GuiComponent
