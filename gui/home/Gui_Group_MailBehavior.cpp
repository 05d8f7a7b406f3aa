/*
 * Redraws the mail list by throwing away every child of the owner and making one item per mail
 * from the template. The loop walks the record from its oldest mail and works out each row from
 * the end, so the newest lands on top. The height computed there is stored, and a later enable
 * applies it again without a redraw. Update only culls the items that the last redraw made.
 */
#include "gui/home/Gui_Group_MailBehavior.h"

#include <exception>

#include "framework/core/environment/Logs.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/home/NoticeViews.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

LayoutKindDef Gui_Group_MailBehavior::LayoutKind() {
    using C = Gui_Group_MailBehavior;
    return LayoutKindOf<C>("Gui_Group_MailBehavior", {LayoutFields::Str<C>("mailItem", &C::MailItem)});
}

void Gui_Group_MailBehavior::OnEnable() {
    ViewBehaviourOf::OnEnable();
    // Before Start nothing has been drawn, so there is no height to apply yet.
    if (IsStarted()) SetSpanHeight();
}

void Gui_Group_MailBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_MailBehavior::UpdateDisplay() {
    if (!IsStarted() || !Owner()) return;
    _items.clear();
    // Taken off the list first, so that no old row is found before it goes.
    const auto children = Owner()->Children();
    for (const auto& child : children) {
        child->SetParent(nullptr, false);
        HotpotViews::DestroySceneObject(child.get());
    }
    const auto& data = DisplayedData();
    const std::size_t count = data ? data->Mails.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Platform::SceneObject> copy;
        try {
            copy = GetEngine().Templates().Instantiate(MailItem, Owner(), false);
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(std::string("The mail item: ") + e.what()));
        }
        auto item = copy ? copy->GetComponent<Gui_Item_MailBehavior>() : nullptr;
        // Null after a logged throw, or when the copy carries no mail item component. The loop
        // stops here and the rows already placed stay.
        if (!item) break;
        // With 3 mails, mail 0 gets r = 2 and y = -300 - 378.64 = -678.64, while mail 2 gets r = 0
        // and y = -378.64.
        const std::size_t r = count - 1 - i;
        copy->SetLocalScale(Vector3(1, 1, 1));
        copy->SetLocalPosition(Vector3(0, -RowHeight * static_cast<float>(r) + Top, Depth));
        item->ItemIndex = static_cast<int32_t>(i);
        _items.push_back(item);
        item->PerformDisplay(data->Mails[i]);
    }
    _height = static_cast<float>(count) * RowHeight;
    SetSpanHeight();
}

void Gui_Group_MailBehavior::SetSpanHeight() {
    NoticeViews::SetSpanHeight(Owner(), _height);
    PageUpdated.Invoke();
}

void Gui_Group_MailBehavior::Update() {
    for (const auto& item : _items)
        if (item) NoticeViews::Cull(item->Owner(), MinY, MaxY);
}

}  // namespace VarnikScripts::GuiComponent
