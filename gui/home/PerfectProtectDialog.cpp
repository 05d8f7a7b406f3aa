/*
 * Shows the defence record held in the Rexes registry and then clears it there. Start registers
 * Show as the handler for PerfectProtectVo and lets the submit button close the pop-up window on
 * the same object. Both get a weak pointer, so neither registration keeps the dialog alive by
 * itself.
 */
#include "gui/home/PerfectProtectDialog.h"

#include <string>

#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::PerfectProtectVo;

void PerfectProtectDialog::Start() {
    std::weak_ptr<PerfectProtectDialog> weak = Self<PerfectProtectDialog>();
    ProvideHandler<PerfectProtectVo>(
        std::make_shared<CatSupport::WindowHandler<PerfectProtectDialog, PerfectProtectVo>>(weak,
                                                                                         &PerfectProtectDialog::Show));
    CatSupport::OnClick<PerfectProtectDialog>(Listeners, SubmitBtn, weak, [](PerfectProtectDialog& me) {
        if (auto window = me.GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
    });
}

LayoutKindDef PerfectProtectDialog::LayoutKind() {
    using namespace LayoutFields;
    using C = PerfectProtectDialog;
    return LayoutKindOf<C>("PerfectProtectDialog", {Ref<C>("levelText", &C::LevelText, {"Text"}),
                                                    Ref<C>("diamondText", &C::DiamondText, {"Text"}),
                                                    Ref<C>("submitBtn", &C::SubmitBtn, {"Button"})});
}

void PerfectProtectDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// The argument is ignored: the numbers come from the registry's property. The window is popped up
// before the record is checked, so it opens even when there is none.
void PerfectProtectDialog::Show(const std::shared_ptr<PerfectProtectVo>&) {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (window && !window->IsPoppedUp()) window->PopUp(true, Varnik::Functions::Valigns::Middle);
    auto& property = Varnik::Client::Rexes::PerfectProtect();
    const auto info = property.Value();
    if (!info) return;
    if (auto text = LevelText.Lock()) text->Content = "成功防御 " + std::to_string(info->LevelCount) + " 次";
    if (auto text = DiamondText.Lock()) text->Content = std::to_string(info->DiamondWinned);
    // Cleared last, after both texts have been written from info; a later Show then returns at the
    // null check unless a new record has been set.
    property.Value(nullptr);
}

}  // namespace VarnikScripts::GuiComponent
