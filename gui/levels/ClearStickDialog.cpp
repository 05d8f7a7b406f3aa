/*
 * Keeps the two actions of the latest record and runs the one the player picks. Start registers
 * Open as the record's handler and wires both buttons to Answer, which HandleYes and HandleNo
 * reach as well.
 */
#include "gui/levels/ClearStickDialog.h"

#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using namespace LayoutFields;

LayoutKindDef ClearStickDialog::LayoutKind() {
    using C = ClearStickDialog;
    return LayoutKindOf<C>("ClearStickDialog", {Ref<C>("yesButton", &C::YesButton, {"Button"}),
                                                Ref<C>("noButton", &C::NoButton, {"Button"})});
}

void ClearStickDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ClearStickDialog::Start() {
    std::weak_ptr<ClearStickDialog> weak = Self<ClearStickDialog>();
    ProvideHandlerWhileAlive<Record>(weak, &ClearStickDialog::Open);
    for (const auto& [part, yes] : {std::pair{YesButton, true}, std::pair{NoButton, false}}) {
        auto button = part.Lock();
        if (!button) continue;
        Listeners += button->OnClick.Subscribe([weak, yes = yes] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->Answer(yes);
        });
    }
}

void ClearStickDialog::Open(const std::shared_ptr<Record>& record) {
    // A null record still opens the window, with no answers: either press then just closes it.
    _onYes = record ? record->OnYes : nullptr;
    _onNo = record ? record->OnNo : nullptr;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

void ClearStickDialog::HandleYes() { Answer(true); }
void ClearStickDialog::HandleNo() { Answer(false); }

void ClearStickDialog::Answer(bool yes) {
    // The chosen action is taken before both fields are cleared and runs last, so a callback that
    // opens this dialog again keeps its new answers, and a second press finds nothing to call.
    auto taken = yes ? _onYes : _onNo;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
    _onYes = nullptr;
    _onNo = nullptr;
    if (taken && taken->Callback()) taken->Callback()();
}

}  // namespace VarnikScripts::GuiComponent
