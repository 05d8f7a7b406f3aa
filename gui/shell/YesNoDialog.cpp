#include "gui/shell/YesNoDialog.h"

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

LayoutKindDef YesNoDialog::LayoutKind() {
    using C = YesNoDialog;
    return LayoutKindOf<C>("YesNoDialog", {});
}

namespace {
DialogRecord<YesNoDialog::Record>& Slot() {
    static DialogRecord<YesNoDialog::Record> slot(YesNoDialog::Path);
    return slot;
}
}  // namespace

DezProperty<std::shared_ptr<YesNoDialog::Record>>& YesNoDialog::Vo() { return Slot().Get(); }

void YesNoDialog::ResetForTests() { Slot().Reset(); }

void YesNoDialog::Start() {
    Vo();
    std::weak_ptr<YesNoDialog> weak = Self<YesNoDialog>();
    ProvideHandlerWhileAlive<Record>(weak, &YesNoDialog::Show);
    for (const char* field : {"OnYes", "OnNo"}) {
        Listeners += DezTree::Global()->AddActionListener<>(
            Tessil::Dez::DezPath(std::string(Path) + "." + field), Tessil::Delegate<void()>([weak] {
                if (auto me = weak.lock(); me && me->IsAlive()) me->CloseWindow();
            }));
    }
}

void YesNoDialog::Show(const std::shared_ptr<Record>& dialog) {
    if (!dialog) throw Tessil::ArgumentNullException("dialog");
    // The copy writes the callback paths too, which reaches the close
    // listeners; closing here as well makes an open dialog always pop up
    // again with the new content (a popped window does not pop up twice).
    Vo().SetValueDeep(dialog);
    CloseWindow();
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(dialog->ForceClose, Varnik::Functions::Valigns::Middle);
}

void YesNoDialog::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
}

}  // namespace VarnikScripts::GuiComponent
