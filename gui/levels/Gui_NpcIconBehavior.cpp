/*
 * Draws an NPC icon with the quest marks laid over it and turns a press on its button into the
 * NpcButtonClicked event. Awake hides the number tip, new mark and quest mark, Start wires the
 * button, and after that the owner drives the marks through the setters. No data is read for a
 * redraw, so the visible parts themselves hold the state, and ClonePropertyFrom reads it back from
 * another icon. Showing a quest mark hides the number tip, while showing a tip leaves the quest
 * mark alone, so the order of those calls matters.
 */
#include "gui/levels/Gui_NpcIconBehavior.h"

#include <string>

#include "framework/core/environment/Logs.h"
#include "framework/ludra/DezComponent.h"
#include "game/views/EffectHelper.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;
using Tessil::String;
using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef Gui_NpcIconBehavior::LayoutKind() {
    using C = Gui_NpcIconBehavior;
    return LayoutKindOf<C>(
        "Gui_NpcIconBehavior",
        {TStr<C>("npcId", &C::NpcId), Ref<C>("npcIcon", &C::NpcIcon, {}), Ref<C>("light", &C::Light, {"Image"}),
         Ref<C>("numTipsGroup", &C::NumTipsGroup, {}), Ref<C>("numTipsBG", &C::NumTipsBG, {}),
         Ref<C>("numTipsText", &C::NumTipsText, {"DigiImageGroup"}), Ref<C>("newIcon", &C::NewIcon, {}),
         Ref<C>("questIcon", &C::QuestIcon, {}), Ref<C>("questLight", &C::QuestLight, {"QuestLightEffect"})});
}

void Gui_NpcIconBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_NpcIconBehavior::Awake() {
    ViewBehaviour::Awake();
    QS::Show(NumTipsGroup, false);
    QS::Show(NewIcon, false);
    QS::Show(QuestIcon, false);
    if (auto light = QuestLight.Lock()) light->SetLightEnable(false);
}

void Gui_NpcIconBehavior::Start() {
    _mediators = QS::Mediators(*this);
    auto icon = NpcIcon.Lock();
    if (auto button = icon ? icon->GetComponent<Platform::Button>() : nullptr) {
        // The listener captures a weak handle, so a press that arrives after the icon is gone is
        // dropped instead of reaching a dead object.
        const Platform::Handle<Gui_NpcIconBehavior> weak(Self<Gui_NpcIconBehavior>());
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->Press();
        });
    }
    // Applies an id that came with the layout; with an empty one the sprite stays as it was laid
    // out.
    if (!NpcId.IsNullOrEmpty())
        if (auto indexed = QS::IndexedOf(NpcIcon)) indexed->UpdateName(NpcId);
    ViewBehaviour::Start();
}

void Gui_NpcIconBehavior::UpdateNpcIcon(const String& name, bool bindDez) {
    NpcId = name;
    if (auto indexed = QS::IndexedOf(NpcIcon)) indexed->UpdateName(name);
    if (!bindDez) return;
    auto icon = NpcIcon.Lock();
    auto dez = icon ? icon->GetComponent<Tessil::LudraDez::DezComponent>() : nullptr;
    if (!dez) return;
    std::string id = name.str();
    // Only the binding gets the rewritten id: "npc.a.1" becomes "npc_a_1" there, while NpcId and
    // the sprite name keep the dots.
    for (char& c : id)
        if (c == '.') c = '_';
    dez->Id = String(id);
    dez->UpdateBinds();
}

void Gui_NpcIconBehavior::SetNpcLightVisible(bool visible) { QS::Show(Light, visible); }
void Gui_NpcIconBehavior::SetNewIconVisible(bool visible) { QS::Show(NewIcon, visible); }
void Gui_NpcIconBehavior::HideNumTips() { QS::Show(NumTipsGroup, false); }
void Gui_NpcIconBehavior::HideQuest() { QS::Show(QuestIcon, false); }

// The count is printed as given, so 0 would show a tip reading "0"; to clear the tip, call
// HideNumTips.
void Gui_NpcIconBehavior::UpdateNumTips(int32_t count, bool importent) {
    QS::Show(NumTipsGroup, true);
    QS::SetSprite(NumTipsBG, importent ? ImportantTip : PlainTip);
    if (auto text = NumTipsText.Lock()) text->text(String(std::to_string(count)));
}

void Gui_NpcIconBehavior::ShowMainQuest() {
    QS::Show(NumTipsGroup, false);
    QS::Show(QuestIcon, true);
    QS::SetSprite(QuestIcon, MainQuestSprite);
    if (auto light = QuestLight.Lock()) light->SetLightEnable(true);
}

void Gui_NpcIconBehavior::ShowSideQuest(const Varnik::QuestModel::SiteInfo& info) {
    QS::Show(NumTipsGroup, false);
    QS::Show(QuestIcon, true);
    // The numeric value of FavFood is the sprite index, so the mark's sprites must stay in the
    // order of that enum.
    QS::SetSprite(QuestIcon, static_cast<int32_t>(info.FavFood));
    // An earlier ShowMainQuest leaves the light on, so it is switched off here.
    if (auto light = QuestLight.Lock()) light->SetLightEnable(false);
}

void Gui_NpcIconBehavior::HighlightEffect() {
    if (auto light = Light.Lock(); light && Owner())
        Varnik::Helpers::EffectHelper::WaveEffect(*light, *Owner(), 3, 5, 1, 0.2f);
    Rexes::PlaySound().Invoke(String("UI_QuestComplete"));
}

// Copies what the other icon shows, not its handles: both keep their own parts. An empty id is
// logged, but the copying goes on. Passing false for bindDez leaves this icon's naming binding
// untouched.
void Gui_NpcIconBehavior::ClonePropertyFrom(const Gui_NpcIconBehavior& other) {
    if (other.NpcId.IsNullOrEmpty())
        Tessil::Logs::LogError("NpcId is empty : " + (other.Owner() ? other.Owner()->NameText() : std::string()));
    UpdateNpcIcon(other.NpcId, false);
    QS::Show(Light, QS::IsShown(other.Light));
    QS::Show(NewIcon, QS::IsShown(other.NewIcon));
    QS::Show(NumTipsGroup, QS::IsShown(other.NumTipsGroup));
    // A negative index is not copied, so this icon then keeps the background it has.
    if (const int32_t sprite = QS::SpriteOf(other.NumTipsBG); sprite >= 0) QS::SetSprite(NumTipsBG, sprite);
    auto from = other.NumTipsText.Lock();
    if (auto to = NumTipsText.Lock(); to && from) to->text(from->text());
    QS::Show(QuestIcon, QS::IsShown(other.QuestIcon));
    if (const int32_t sprite = QS::SpriteOf(other.QuestIcon); sprite >= 0) QS::SetSprite(QuestIcon, sprite);
    auto otherLight = other.QuestLight.Lock();
    // A missing light on the other icon counts as off.
    if (auto light = QuestLight.Lock()) light->SetLightEnable(otherLight && otherLight->LightEnabled());
}

}  // namespace VarnikScripts::GuiComponent
