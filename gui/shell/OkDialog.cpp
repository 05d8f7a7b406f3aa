#include "gui/shell/OkDialog.h"

#include <string>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezTree.h"
#include "gui/shell/DialogRecord.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/types/GuiTypes.h"
#include "gui/windows/PopUpWindows.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Dez::VirtualDom::DezProperty;
using Tessil::Dez::VirtualDom::DezTree;

LayoutKindDef OkDialog::LayoutKind() {
    using C = OkDialog;
    // The pop-up dialogs find their window on their own object.
    return LayoutKindOf<C>("OkDialog", {});
}

namespace {
DialogRecord<OkDialog::Record>& Slot() {
    static DialogRecord<OkDialog::Record> slot(OkDialog::Path);
    return slot;
}
}  // namespace

DezProperty<std::shared_ptr<OkDialog::Record>>& OkDialog::Vo() { return Slot().Get(); }

void OkDialog::ResetForTests() { Slot().Reset(); }

void OkDialog::Start() {
    Vo();
    std::weak_ptr<OkDialog> weak = Self<OkDialog>();
    ProvideHandlerWhileAlive<Record>(weak, &OkDialog::Show);
    for (const char* field : {"OnOk"}) {
        Listeners += DezTree::Global()->AddActionListener<>(
            Tessil::Dez::DezPath(std::string(Path) + "." + field), Tessil::Delegate<void()>([weak] {
                if (auto me = weak.lock(); me && me->IsAlive()) me->CloseWindow();
            }));
    }
}

void OkDialog::Show(const std::shared_ptr<Record>& dialog) {
    if (!dialog) throw Tessil::ArgumentNullException("dialog");
    // The copy writes the callback paths too, which reaches the close
    // listeners; closing here as well makes an open dialog always pop up
    // again with the new content (a popped window does not pop up twice).
    Vo().SetValueDeep(dialog);
    CloseWindow();
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(dialog->ForceClose, Varnik::Functions::Valigns::Middle);
}

void OkDialog::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
}

}  // namespace VarnikScripts::GuiComponent
