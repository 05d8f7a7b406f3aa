/*
 * Keeps the whole ladder of castle entries in place but spends drawing work only on those in view.
 * A redraw positions the entries, switches them off and remembers the one of the player's level.
 * The per-frame pass then does the drawing, acting only when an entry's active state differs from
 * what its height asks for. Scrolling to the player's entry relies on the position set by a
 * redraw, so it has no effect before one has found that entry.
 */
#include "gui/home/Gui_PageCastleBehavior.h"

#include <exception>
#include <string>

#include "framework/core/environment/Logs.h"
#include "framework/reactive/Disposables.h"
#include "game/views/SceneObjectHelper.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "helpers/UpdateList.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::Rexes;

LayoutKindDef Gui_PageCastleBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_PageCastleBehavior;
    return LayoutKindOf<C>("Gui_PageCastleBehavior",
                           {Ref<C>("container", &C::Container, {}), Ref<C>("buttonBack", &C::ButtonBack, {"Button"}),
                            Ref<C>("castleObject", &C::CastleObject, {"LevelScreenDragComponent"})});
}

void Gui_PageCastleBehavior::OnCopied(const Platform::CopyMap& map) {
    MainUIPage::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_PageCastleBehavior::Start() {
    auto self = Self<Gui_PageCastleBehavior>();
    for (const auto& mediator : GetMediators<Gui_PageCastleBehavior>(self)) {
        // The action holds the mediator strongly, so it lives until Listeners is disposed and is
        // destroyed then.
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator))
            Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    if (auto back = ButtonBack.Lock()) {
        const Platform::Handle<Gui_PageCastleBehavior> weak(self);
        Listeners += back->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock(); me && me->IsAlive()) Rexes::GuiBackHomePage().Invoke();
        });
    }
    MainUIPage::Start();
}

void Gui_PageCastleBehavior::OnDestroy() {
    _items.clear();
    MainUIPage::OnDestroy();
}

void Gui_PageCastleBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    // The pool has to take over the old entries before the list is emptied and filled again from
    // it.
    Varnik::Helpers::UpdateList<std::shared_ptr<Gui_Item_CastleBehavior>, bool> pool(_items, false);
    _items.clear();
    const auto& data = DisplayedData();
    // Without a record the level is 0. Entries are numbered from 1, so none matches and the
    // remembered entry stays.
    const int32_t level = data ? data->CharacterLevel : 0;
    auto container = Container.Lock();
    float offset = 0;
    for (int32_t i = 0; i < CastleLevels; ++i) {
        auto item = pool.MarkAndGetItemSafe(i, true);
        // An entry whose object is dead or about to go is treated as missing and produced anew.
        if (item && (!item->IsAlive() || !item->Owner() || item->Owner()->IsGoingAway())) item = nullptr;
        if (!item) {
            try {
                item = Produce<Gui_Item_CastleBehavior>();
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string("The castle item: ") + e.what()));
            }
            // Stops instead of skipping, so the ladder may end early but has no gap in its levels.
            if (!item || !item->Owner()) break;
            // Named by level, so that each entry has a path of its own.
            item->Owner()->SetName(Tessil::String("Castle" + std::to_string(i + 1)));
            item->Owner()->SetParent(container.get(), false);
            item->Owner()->SetLocalScale(Vector3(1, 1, 1));
            if (auto rank = item->RankImg.Lock(); rank && rank->Owner())
                rank->Owner()->SetLocalScale(Vector3(0.4f, 0.4f, 0.4f));
        }
        _items.push_back(item);
        item->RankLevel = i + 1;
        // Each entry starts below the entries above it.
        offset += item->GetItemSpace(i);
        // The offset already includes this entry's own GetItemSpace: with spaces of 5, 8 and 8 the
        // first three entries sit at y -5, -13 and -21.
        item->Owner()->SetLocalPosition(Vector3(0, -offset, 1));
        // The band test activates and draws the entries in view; one shown
        // until now lets its cards go, so that only entries in view hold any.
        if (item->Owner()->ActiveSelf()) {
            // Switching it off is also what gets the new data drawn: Update draws an entry only
            // when it goes from inactive to active, so one left active would keep its old content.
            item->Owner()->SetActive(false);
            item->ClearDisplay();
        }
        if (item->RankLevel == level) {
            _currentRank = Platform::Handle<Gui_Item_CastleBehavior>(item);
            _currentRankLevel = level;
        }
    }
    for (const auto& unused : pool.GetItems(false))
        if (unused && unused->Owner()) GetEngine().Destroy(unused->Owner());
}

void Gui_PageCastleBehavior::Update() {
    // The band is in the main camera's units (a screen canvas's world is in
    // pixels); without a camera, an entry's own world height.
    const SeenHeights seen(GetEngine());
    for (const auto& item : _items) {
        auto* obj = item ? item->Owner() : nullptr;
        if (!obj || obj->IsGoingAway()) continue;
        // Both limits are exclusive: an entry at exactly -15 or 25 counts as out of view.
        const float y = seen.Y(*obj);
        const bool inside = VisibleMinY < y && y < VisibleMaxY;
        // Most frames end here for an entry; only crossing a limit costs a draw or a clear.
        if (inside == obj->ActiveSelf()) continue;
        obj->SetActive(inside);
        if (inside) {
            item->PerformDisplay(DisplayedData());
        } else {
            item->ClearDisplay();
        }
    }
}

void Gui_PageCastleBehavior::SetIsOpen(bool isOpen, bool /*animation*/, float /*duration*/) {
    if (Owner()) Owner()->SetActive(isOpen);
}

void Gui_PageCastleBehavior::ScrollToCurrentRankLevel() {
    auto current = _currentRank.Lock();
    auto drag = CastleObject.Lock();
    auto* dragged = drag ? drag->Owner() : nullptr;
    if (!current || !current->Owner() || !dragged) return;
    const float y = current->Owner()->LocalPosition().y;
    // An entry at 0 or higher has not been placed below the top, so there is nothing to scroll to.
    if (y >= 0) return;
    const Vector3 at = dragged->LocalPosition();
    // Only the height changes. An entry at y -100 puts the content at 135 + 100 = 235, so entries
    // further down push it higher.
    dragged->SetLocalPosition(Vector3(at.x, ScrollTop - y, at.z));
}

}  // namespace VarnikScripts::GuiComponent
