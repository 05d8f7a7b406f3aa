/*
 * Start listens to each to-do count whose switch is on, and every change runs UpdateNumber. That
 * method ignores which count changed: it reads all the selected counts afresh, writes their sum to
 * the digits and shows or hides the component's object. The callbacks hold the component weakly,
 * so one that outlives it does nothing.
 */
#include "gui/shell/NumTipsComponent.h"

#include <memory>
#include <string>

#include "framework/core/environment/QueuedAction.h"
#include "gui/shell/LayoutFields.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

LayoutKindDef NumTipsComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = NumTipsComponent;
    return LayoutKindOf<C>("NumTipsComponent", {Bool<C>("mainPage", &C::MainPage), Bool<C>("cardPage", &C::CardPage),
                                                 Bool<C>("levelPage", &C::LevelPage),
                                                 Ref<C>("num", &C::Num, {"DigiImageGroup"})});
}

void NumTipsComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void NumTipsComponent::Start() {
    std::weak_ptr<NumTipsComponent> weak = Self<NumTipsComponent>();
    auto update = [weak](int32_t) {
        if (auto me = weak.lock(); me && me->IsAlive()) me->UpdateNumber();
    };
    auto follow = [&](auto& count) {
        Listeners += count.Tree()->template AddDataListener<int32_t>(count.Path(), Tessil::Delegate<void(int32_t)>(update));
    };
    if (MainPage) follow(Rexes::MainPageTodoCount());
    if (CardPage) follow(Rexes::CardPageTodoCount());
    if (LevelPage) follow(Rexes::LevelPageTodoCount());
    // Needed even with all three switches off: no listener exists then, and this call alone hides
    // the badge, its sum being 0.
    Tessil::QueuedAction::Do([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->UpdateNumber();
    });
}

void NumTipsComponent::UpdateNumber() {
    // Summed wide: counts near the limit of their type must not wrap to a negative badge.
    int64_t sum = 0;
    if (MainPage) sum += Rexes::MainPageTodoCount().Value();
    if (CardPage) sum += Rexes::CardPageTodoCount().Value();
    if (LevelPage) sum += Rexes::LevelPageTodoCount().Value();
    if (auto num = Num.Lock()) num->UpdateText(Tessil::String(std::to_string(sum)));
    // Comes after the digits are written, so the badge does not appear with an old number. Counts
    // of 2 and 3 show 5; 0 and 0 hide the object.
    if (auto* owner = Owner()) owner->SetActive(sum > 0);
}

}  // namespace VarnikScripts::GuiComponent
