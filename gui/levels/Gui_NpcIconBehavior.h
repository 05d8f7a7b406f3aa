#pragma once
// The NPC of a quest site on the island map, carrying its site's quest marks:
// the main-quest mark with its pulsing light, the side-quest mark in the
// site's favourite food, the number tip (important or plain) and the new
// mark. The site view decides the marks; the NPC dock keeps copies of them.
#include <memory>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/levels/QuestLightEffect.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/quest/SiteInfo.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_NpcIconBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_NpcIconBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // Number tip backgrounds.
    static constexpr int32_t ImportantTip = 0;
    static constexpr int32_t PlainTip = 1;
    // The quest mark's sprite of a main quest.
    static constexpr int32_t MainQuestSprite = 0;

    // Icons exist in many instances: none offers itself to the mapper.
    Gui_NpcIconBehavior() : ViewBehaviour(false) {}
    // A copy takes the settings and parts; its click event and mediators are its own.
    Gui_NpcIconBehavior(const Gui_NpcIconBehavior& other)
        : ViewBehaviour(other),
          NpcId(other.NpcId),
          NpcIcon(other.NpcIcon),
          Light(other.Light),
          NumTipsGroup(other.NumTipsGroup),
          NumTipsBG(other.NumTipsBG),
          NumTipsText(other.NumTipsText),
          NewIcon(other.NewIcon),
          QuestIcon(other.QuestIcon),
          QuestLight(other.QuestLight) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Tessil::String NpcId;
    // An indexed image with a sprite per NPC id; may carry a button (the
    // press target) and a naming binding (the scripts' handle).
    Platform::Handle<Platform::SceneObject> NpcIcon;
    // Behind the NPC; also the template of the highlight's wave.
    Platform::Handle<Platform::Image> Light;
    Platform::Handle<Platform::SceneObject> NumTipsGroup;
    Platform::Handle<Platform::SceneObject> NumTipsBG;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> NumTipsText;
    Platform::Handle<Platform::SceneObject> NewIcon;
    Platform::Handle<Platform::SceneObject> QuestIcon;
    Platform::Handle<QuestLightEffect> QuestLight;

    // Sender: the icon.
    Tessil::EventList<Gui_NpcIconBehavior*> NpcButtonClicked;

    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;
    void Start() override;
    void UpdateDisplay() override {}

    // With bindDez, the naming binding takes the id with every "." turned
    // into "_", so that scripted tutorials find the icon.
    void UpdateNpcIcon(const Tessil::String& name, bool bindDez);
    void SetNpcLightVisible(bool visible);
    void SetNewIconVisible(bool visible);
    void HideNumTips();
    void UpdateNumTips(int32_t count, bool importent);
    void ShowMainQuest();
    void ShowSideQuest(const Varnik::QuestModel::SiteInfo& info);
    void HideQuest();
    void HighlightEffect();
    void ClonePropertyFrom(const Gui_NpcIconBehavior& other);

    // Raises NpcButtonClicked, as the icon's button does.
    void Press() { NpcButtonClicked.Invoke(this); }

private:
    std::vector<std::shared_ptr<void>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
