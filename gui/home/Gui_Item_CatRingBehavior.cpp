/*
 * Switches the claim icons of the ring cat and keeps its icon box pulsing. The work hangs on the
 * global second signal, not on UpdateDisplay, and reads the cache afresh each time, so a changed
 * task or chest shows with the next signal. A tap just asks for the achievement window.
 */
#include "gui/home/Gui_Item_CatRingBehavior.h"

#include <cstddef>
#include <cstdint>

#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

void Gui_Item_CatRingBehavior::Start() {
    CatSupport::OnClick<Gui_Item_CatRingBehavior>(Listeners, ChestBtn, Self<Gui_Item_CatRingBehavior>(),
                                                  [](Gui_Item_CatRingBehavior& me) {
                                                      me.Handle<Varnik::ClientModel::AchievementVo>(
                                                          Varnik::ClientModel::AchievementVo::Empty());
                                                  });
    const Platform::Handle<Gui_Item_CatRingBehavior> weak(Self<Gui_Item_CatRingBehavior>());
    // The signal is global and can outlive the item, so the listener holds a weak handle and
    // checks that the item is alive.
    Listeners += Varnik::Client::Rexes::SecondAction().AddActionListener([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->SecondUpdate();
    });
    ViewBehaviourOf::Start();
}

LayoutKindDef Gui_Item_CatRingBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_CatRingBehavior;
    return LayoutKindOf<C>("Gui_Item_CatRingBehavior", {Ref<C>("msg", &C::Msg, {"Text"}),
                                                        Ref<C>("chestBtn", &C::ChestBtn, {"Button"}),
                                                        Ref<C>("iconBox", &C::IconBox, {})});
}

void Gui_Item_CatRingBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_CatRingBehavior::SecondUpdate() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto now = CatSupport::ServerNow();
    const auto data = cache ? cache->Data() : nullptr;
    auto box = IconBox.Lock();
    // Leaving here also skips the pulse, so a tween already running goes on undisturbed.
    if (!now || !data || !box) return;
    const int32_t children = box->ChildCount();
    // The timer chest counts on the server's clock, as the server does.
    if (children > 0) box->GetChild(0)->SetActive(cache->GetTimerChestRestTime(*now).Ticks() <= 0);
    const auto& slots = data->DailyTaskSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A box with too few children shows what it has room for.
        const int32_t child = static_cast<int32_t>(i) + 2;
        // Slot 0 uses child 2. In a box of 4 children, slots 0 and 1 fill children 2 and 3, and
        // slot 2 would need child 4, so the loop ends.
        if (child >= children) break;
        const auto& slot = slots[i];
        const auto task = slot ? slot->GetDailyTaskObject() : nullptr;
        // An empty slot or an unknown task hides the icon. With a goal of 3, a value of 3 shows it
        // until the slot is claimed.
        box->GetChild(child)->SetActive(slot && task && slot->Value >= task->MaxValue && !slot->IsClaimed);
    }
    auto& tweens = GetEngine().Tweens();
    // The pulse loops without end, so the old one must be killed first or a further tween would
    // pile up on the box every second.
    tweens.Kill(box.get());
    // Killing leaves the box at whatever scale it had reached; the new pulse has to start from the
    // base scale.
    box->SetLocalScale(_okIconScale);
    // One way takes 0.8 s, so a restart after 1 s catches the box 0.2 s into its way back.
    tweens.Scale(*box, 1.1f, 0.8f)->SetEase(Platform::Ease::OutQuad).SetLoops(-1, Platform::LoopType::Yoyo);
}

}  // namespace VarnikScripts::GuiComponent
