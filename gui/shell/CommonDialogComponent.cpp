/*
 * Shows one message with one button by activating and deactivating its own object. Start registers
 * Show as the handler of CommonDialogVo records and leaves the object hidden. Show fills in the
 * texts, keeps the record's action and activates the object; OnButton hides it and runs that
 * action.
 */
#include "gui/shell/CommonDialogComponent.h"

#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::CommonDialogVo;

LayoutKindDef CommonDialogComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = CommonDialogComponent;
    return LayoutKindOf<C>("CommonDialogComponent", {Ref<C>("updateBtn", &C::UpdateBtn, {"Button"}),
                                                      Ref<C>("btnText", &C::BtnText, {"Text"}),
                                                      Ref<C>("content", &C::Content, {"Text"})});
}

void CommonDialogComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

std::string TextOf(const Tessil::String& s) { return s.IsNull() ? std::string() : s.str(); }

}  // namespace

void CommonDialogComponent::Start() {
    // The record handler and the click listener hold only this weak pointer, so neither keeps the
    // component in existence.
    std::weak_ptr<CommonDialogComponent> weak = Self<CommonDialogComponent>();
    ProvideHandlerWhileAlive<CommonDialogVo>(weak, &CommonDialogComponent::Show);
    if (auto button = UpdateBtn.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnButton();
        });
    }
    if (auto* owner = Owner()) owner->SetActive(false);
}

void CommonDialogComponent::Show(const std::shared_ptr<CommonDialogVo>& dialog) {
    // Tested before anything changes, so a null record leaves the texts and the pending callback
    // as they were.
    if (!dialog) throw Tessil::ArgumentNullException("dialog");
    if (auto content = Content.Lock()) content->Content = TextOf(dialog->ContentText);
    if (auto text = BtnText.Lock()) text->Content = TextOf(dialog->ButtonText);
    _okHandle = dialog->OnClick;
    if (auto* owner = Owner()) owner->SetActive(true);
}

void CommonDialogComponent::OnButton() {
    // Hidden before the callback runs; hiding afterwards would close a dialog that the callback
    // had just opened.
    if (auto* owner = Owner()) owner->SetActive(false);
    // Taken before it runs: a callback that opens the dialog again keeps its new one.
    auto callback = std::exchange(_okHandle, nullptr);
    if (callback) callback->Callback()();
}

}  // namespace VarnikScripts::GuiComponent
