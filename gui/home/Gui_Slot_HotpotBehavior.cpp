/*
 * Draws one storage slot by clearing it and building it up again from the displayed record, and
 * animates the item inside it. UpdateDisplay and DisplayOpenInformation both begin with Reset, so
 * nothing of an earlier look carries over. The item is held by a weak handle and replaced on
 * redraw, which is why the flight and the pulse look it up afresh and do nothing when it is
 * missing. Mediators and the pulse listener are set up in Start.
 */
#include "gui/home/Gui_Slot_HotpotBehavior.h"

#include <exception>
#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/Gui_NaviBarItemBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::Rexes;
using Varnik::Model::HotpotSlotStates;
using namespace HotpotViews;

// The first string of each entry is the field's key in the layout and the braces name the
// component type wanted, so the spelling, "backgroud" included, has to match the layout data.
// Index is not among the entries.
LayoutKindDef Gui_Slot_HotpotBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Slot_HotpotBehavior;
    return LayoutKindOf<C>(
        "Gui_Slot_HotpotBehavior",
        {Ref<C>("hotpotHolder", &C::HotpotHolder, {}), Ref<C>("addBtn", &C::AddBtn, {"Button"}),
         Ref<C>("durationText", &C::DurationText, {"DigiImageGroup"}), Ref<C>("goldIcon", &C::GoldIcon, {}),
         Ref<C>("goldText", &C::GoldText, {"DigiImageGroup"}), Ref<C>("stealText", &C::StealText, {"Text"}),
         Ref<C>("openLevelText", &C::OpenLevelText, {"Text"}), Ref<C>("backgroud", &C::Backgroud, {"Image"}),
         Ref<C>("light", &C::Light, {"Image"})});
}

// The copy constructor takes over the other slot's handles as they are, so until the remap they
// still point at that slot's widgets.
void Gui_Slot_HotpotBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_Slot_HotpotBehavior::Start() {
    auto me = Self<Gui_Slot_HotpotBehavior>();
    _mediators = StartMediators<Gui_Slot_HotpotBehavior>(*this, me);
    // The listener holds the slot weakly, so the subscription neither keeps it alive nor touches
    // it once it is gone.
    const Platform::Handle<Gui_Slot_HotpotBehavior> weak(me);
    Listeners += Rexes::GuiScaleUpHotpot().AddActionListener([weak] {
        if (auto slot = weak.Lock()) slot->ScaleUpHotpot();
    });
    ViewBehaviourOf::Start();
}

void Gui_Slot_HotpotBehavior::OnDestroy() {
    DestroyMediators(_mediators);
    ViewBehaviourOf::OnDestroy();
}

std::shared_ptr<IHotpotSlot> Gui_Slot_HotpotBehavior::Face() {
    auto me = Self<Gui_Slot_HotpotBehavior>();
    if (!me) return nullptr;
    // The pointer shares ownership with the slot but points at its member _face, so whoever holds
    // the face keeps the whole slot alive.
    return std::shared_ptr<IHotpotSlot>(me, &me->_face);
}

// Emptying the handle at once keeps HotpotItem, the flight and the pulse from reaching the old
// item.
void Gui_Slot_HotpotBehavior::DestroyItem() {
    if (auto item = _hotpot.Lock()) DestroySceneObject(item->Owner());
    _hotpot = Platform::Handle<Gui_Item_HotpotBehavior>();
}

void Gui_Slot_HotpotBehavior::Reset() {
    DestroyItem();
    Show(DurationText, false);
    if (auto d = DurationText.Lock()) d->UpdateText(Tessil::String(""));
    SetText(StealText, "");
    ResetLockedLook(*this);
}

// Also serves ClearDisplay: with no record the slot stays as blank as Reset left it. Before the
// start nothing is touched.
void Gui_Slot_HotpotBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    Reset();
    const auto& record = DisplayedData();
    if (!record) return;
    // 2. An empty slot gets an item too, which shows no picture.
    if (record->State != HotpotSlotStates::SlotOpening) {
        std::shared_ptr<Gui_Item_HotpotBehavior> item;
        // A failed item is logged and the drawing goes on, so the time and the steal text still
        // appear.
        try {
            item = Produce<Gui_Item_HotpotBehavior>(Tessil::String(OwnId(*this) + ItemSuffix));
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(std::string("The hotpot slot's item: ") + e.what()));
        }
        auto holder = HotpotHolder.Lock();
        if (item && item->Owner() && holder) {
            item->Owner()->SetName(Tessil::String(OwnId(*this) + ItemSuffix));
            item->Owner()->SetParent(holder.get(), false);
            // Index and the handle are set before PerformDisplay, so the item already knows its
            // slot number when it draws.
            item->Index = Index;
            _hotpot = item;
            item->PerformDisplay(record);
        } else if (item) {
            // Without a holder the new item has no place in the slot and no handle to it is kept,
            // so it is destroyed here rather than left over.
            DestroySceneObject(item->Owner());
        }
    }
    // 3. Times in total hours.
    if (record->Duration >= 1) {
        // A Duration of 0 doesn't get here and the text stays hidden; 5400 becomes a span of one
        // and a half hours.
        Show(DurationText, true);
        if (auto d = DurationText.Lock())
            d->UpdateText(Tessil::String(RemainingText(Tessil::TimeSpan::FromSeconds(record->Duration))));
    }
    // 4.
    if (record->State == HotpotSlotStates::HotpotLost) {
        // Has to come after the duration step, because it hides again what that step may have
        // shown.
        SetText(StealText, Varnik::Data::ClientText::HotpotLost());
        Show(DurationText, false);
        if (auto d = DurationText.Lock()) d->UpdateText(Tessil::String(""));
    }
}

void Gui_Slot_HotpotBehavior::DisplayOpenInformation() {
    Reset();
    DrawLockedSlot<HotpotSlotKind>(*this);
}

// With a delay of 0.5 the item waits half a second at its starting point, flies for 0.6 and lands
// after 1.1 seconds.
void Gui_Slot_HotpotBehavior::HotpotFadeIn(Vector3 from, float delay) {
    auto item = _hotpot.Lock();
    auto holder = HotpotHolder.Lock();
    if (!item || !item->Owner() || !holder) return;
    auto* obj = item->Owner();
    const Landing landing = LiftForFlight(*obj, Owner(), from);
    const Vector3 world = landing.World, local = landing.Local;
    auto& tweens = GetEngine().Tweens();
    // Weak handles, because a redraw during the flight destroys the item; the next callback then
    // finds nothing and the chain ends.
    const Platform::Handle<Platform::SceneObject> weakObj(item->OwnerShared());
    const Platform::Handle<Platform::SceneObject> weakHolder(holder);
    // Held at `from` for `delay`, then home.
    tweens.Move(*obj, from, delay)->SetEase(Platform::Ease::Linear).OnComplete([weakObj, weakHolder, world, local] {
        auto o = weakObj.Lock();
        if (!o) return;
        o->GetEngine().Tweens().Move(*o, world, FlyDuration)->SetEase(Platform::Ease::InOutQuad).OnComplete(
            [weakObj, weakHolder, local] {
                auto o2 = weakObj.Lock();
                auto h = weakHolder.Lock();
                if (!o2 || !h) return;
                // The world position is kept on reparenting so the item doesn't jump. The stored
                // local position then seats it exactly, even if the holder moved while the flight
                // headed for the old world target.
                o2->SetParent(h.get(), true);
                o2->SetLocalPosition(local);
            });
    });
}

void Gui_Slot_HotpotBehavior::ScaleUpHotpot() {
    auto item = _hotpot.Lock();
    if (!item || !item->Owner()) return;
    // Two yoyo loops are one swing up to 1.4 and one back, 0.3 seconds together. An odd count
    // would leave the item enlarged.
    GetEngine().Tweens().Scale(*item->Owner(), 1.4f, 0.15f)->SetLoops(2, Platform::LoopType::Yoyo);
}

}  // namespace VarnikScripts::GuiComponent
