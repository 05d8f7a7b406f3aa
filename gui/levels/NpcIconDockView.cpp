/*
 * Makes two small copies of each icon in NpcIcons when the view starts, one under each preview
 * space, and then decides on every update which of them to show by comparing the icon's height
 * with the two locators. NpcIcons, _npcIconsUp and _npcIconsDown run in parallel, so one index
 * names an icon and both its copies, and a press handler carries that index instead of a pointer.
 * An update event for an NPC id makes the copies take the icon's properties again.
 */
#include "gui/levels/NpcIconDockView.h"

#include <exception>
#include <string>

#include "framework/core/environment/Logs.h"
#include "framework/ludra/DezComponent.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Templates.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef NpcIconDockView::LayoutKind() {
    using C = NpcIconDockView;
    return LayoutKindOf<C>(
        "NpcIconDockView",
        {Refs<C>("npcIcons", &C::NpcIcons, {"Gui_NpcIconBehavior"}), Ref<C>("locatorUp", &C::LocatorUp, {}),
         Ref<C>("locatorDown", &C::LocatorDown, {}), Ref<C>("previewSpaceUp", &C::PreviewSpaceUp, {}),
         Ref<C>("previewSpaceDown", &C::PreviewSpaceDown, {}), Float<C>("previewIconScale", &C::PreviewIconScale),
         Str<C>("iconTemplate", &C::IconTemplate)});
}

void NpcIconDockView::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// The copy takes the icon's object name, and one factor scales all three axes: the default
// PreviewIconScale of 0.2 gives a local scale of (0.2, 0.2, 0.2). Null means that no usable copy
// was made, and callers must allow for it.
std::shared_ptr<Gui_NpcIconBehavior> NpcIconDockView::MakeCopy(const Gui_NpcIconBehavior& icon,
                                                              Platform::SceneObject& parent) {
    if (!icon.Owner()) return nullptr;
    std::shared_ptr<Platform::SceneObject> copy;
    // Either way of making the copy may throw. The error is logged and this one copy is given up,
    // so the loop in Start goes on with the remaining icons.
    try {
        copy = IconTemplate.empty() ? GetEngine().Instantiate(*icon.Owner(), &parent, false)
                                    : GetEngine().Templates().Instantiate(IconTemplate, &parent);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(std::string("NpcIconDockView: ") + e.what());
        return nullptr;
    }
    if (!copy) return nullptr;
    copy->SetName(icon.Owner()->GetName());
    copy->SetLocalScale(Platform::Vector3(PreviewIconScale, PreviewIconScale, PreviewIconScale));
    auto view = copy->GetComponent<Gui_NpcIconBehavior>();
    // Scripts find the icon itself, never a copy.
    if (auto npc = view ? view->NpcIcon.Lock() : nullptr)
        if (auto dez = npc->GetComponent<Tessil::LudraDez::DezComponent>()) dez->Id = String();
    return view;
}

void NpcIconDockView::Start() {
    auto up = PreviewSpaceUp.Lock();
    auto down = PreviewSpaceDown.Lock();
    for (std::size_t i = 0; i < NpcIcons.size(); ++i) {
        auto icon = NpcIcons[i].Lock();
        const auto index = static_cast<int32_t>(i);
        auto top = icon && up ? MakeCopy(*icon, *up) : nullptr;
        // A missing copy is stored as null and not skipped, which keeps the indices aligned. If
        // icon 1 of three is gone, the list holds copy, null, copy, and index 2 still means the
        // third NPC.
        _npcIconsUp.push_back(top);
        if (top) SetupNpcButton(*top, index);
        auto bottom = icon && down ? MakeCopy(*icon, *down) : nullptr;
        _npcIconsDown.push_back(bottom);
        if (bottom) SetupNpcButton(*bottom, index);
    }
    // The listener holds the view weakly, so the subscription does not keep it alive, and an event
    // that arrives after its end does nothing.
    const Platform::Handle<NpcIconDockView> weak(Self<NpcIconDockView>());
    Listeners += Rexes::GuiOnNpcIconUpdated().AddActionListener([weak](String npcId) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateIcons(npcId);
    });
}

void NpcIconDockView::SetupNpcButton(Gui_NpcIconBehavior& npc, int32_t index) {
    const Platform::Handle<NpcIconDockView> weak(Self<NpcIconDockView>());
    // Lives as long as the copy.
    npc.NpcButtonClicked.Add([weak, index](Gui_NpcIconBehavior*) {
        // The icon is looked up at the moment of the press, so the map scrolls to where the NPC
        // stands now. The range test covers a change to the public NpcIcons list after the copies
        // were made.
        auto me = weak.Lock();
        if (!me || index < 0 || static_cast<std::size_t>(index) >= me->NpcIcons.size()) return;
        auto icon = me->NpcIcons[static_cast<std::size_t>(index)].Lock();
        if (!icon || !icon->Owner()) return;
        Rexes::MoveIslandScreenGlobal().Invoke(icon->Owner()->Position(), MoveDuration);
    });
}

// Stops at the first icon with this id, so a second icon with the same id is not refreshed. The
// size tests allow a call before Start has filled the two lists.
void NpcIconDockView::UpdateIcons(const String& npcId) {
    for (std::size_t i = 0; i < NpcIcons.size(); ++i) {
        auto icon = NpcIcons[i].Lock();
        if (!icon || icon->NpcId != npcId) continue;
        if (i < _npcIconsUp.size() && _npcIconsUp[i]) _npcIconsUp[i]->ClonePropertyFrom(*icon);
        if (i < _npcIconsDown.size() && _npcIconsDown[i]) _npcIconsDown[i]->ClonePropertyFrom(*icon);
        return;
    }
}

// With locators at y 4 and y -4, an icon at 5 shows just its upper copy, one at -5 just its lower
// copy, and one at 0 or exactly 4 neither. If either locator is missing, the copies keep the state
// they have.
void NpcIconDockView::Update() {
    auto up = LocatorUp.Lock();
    auto down = LocatorDown.Lock();
    if (!up || !down) return;
    const float top = up->Position().y;
    const float bottom = down->Position().y;
    auto show = [](const std::shared_ptr<Gui_NpcIconBehavior>& copy, bool shown) {
        // SetActive is called on a change of state alone, not on each update.
        if (copy && copy->Owner() && copy->Owner()->ActiveSelf() != shown) copy->Owner()->SetActive(shown);
    };
    for (std::size_t i = 0; i < NpcIcons.size(); ++i) {
        auto icon = NpcIcons[i].Lock();
        const auto* copyUp = i < _npcIconsUp.size() ? &_npcIconsUp[i] : nullptr;
        const auto* copyDown = i < _npcIconsDown.size() ? &_npcIconsDown[i] : nullptr;
        const bool active = icon && icon->Owner() && icon->Owner()->ActiveInHierarchy();
        // The 0 is a filler: for an inactive icon the tests below stop at `active` and never
        // compare it.
        const float y = active ? icon->Owner()->Position().y : 0;
        if (copyUp) show(*copyUp, active && y > top);
        if (copyDown) show(*copyDown, active && y < bottom);
    }
}

}  // namespace VarnikScripts::GuiComponent
