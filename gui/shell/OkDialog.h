#pragma once
// The one-button message dialog: a record handed to the mapper is published
// under "Gui.Panel.OkDialog", where the scene's bindings show it and its
// button's click binding finds the callback; the button closes the window.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/reactive/DezProperty.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/viewmodels/DialogVos.h"

namespace VarnikScripts::GuiComponent {

class OkDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(OkDialog, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::OkDialogVo;
    OkDialog() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    static constexpr const char* Path = "Gui.Panel.OkDialog";

    // The record last shown, field by field under Path, on the global tree;
    // it outlives the scenes.
    static Tessil::Dez::VirtualDom::DezProperty<std::shared_ptr<Record>>& Vo();
    // The record lets its tree go (the host's teardown).
    static void ResetForTests();

    // Offers itself as the record's handler; each callback path closes the window.
    void Start() override;
    // Publishes the record, then pops the window up in the middle.
    void Show(const std::shared_ptr<Record>& dialog);
    // Closes the window at once.
    void CloseWindow();
};

}  // namespace VarnikScripts::GuiComponent
