#pragma once
// The one-button dialog of the boot and login screens: no pop-up window, it
// only shows and hides its object. A press hides it and runs the pending
// callback once; a record handed before the press replaces the callback.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class CommonDialogComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CommonDialogComponent, Tessil::LudraDez::DezBehaviour)
    CommonDialogComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    Platform::Handle<Platform::Button> UpdateBtn;
    Platform::Handle<Platform::Text> BtnText;
    Platform::Handle<Platform::Text> Content;

    // Offers itself as the record's handler, follows the button, hides.
    void Start() override;
    void Show(const std::shared_ptr<Varnik::ClientModel::CommonDialogVo>& dialog);
    bool HasPendingCallback() const noexcept { return _okHandle != nullptr; }

private:
    void OnButton();

    Varnik::ClientModel::Action _okHandle;
};

}  // namespace VarnikScripts::GuiComponent
