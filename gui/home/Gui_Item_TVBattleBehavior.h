#pragma once
// One TV replay of the home page: both players' names (shown literally) and
// levels, their pet cards at scale 0.13 under each side's group, the defence
// towers, the attack's star result or the defence mark, the attacker's
// profession and how long ago; the title buttons open each player's info and
// the replay button plays the battle. A side's card views are reused in
// order through one scratch pool shared by every replay item, empty between
// rebuilds; the surplus is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/Gui_Item_TVCardBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/BattleMatchInfo.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_TVBattleBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::BattleNotifyItem> {
    TESSIL_CLASS(Gui_Item_TVBattleBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr float CardScale = 0.13f;
    using Cards = std::vector<std::shared_ptr<Gui_Item_TVCardBehavior>>;

    Gui_Item_TVBattleBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy keeps the layout's fields only; its cards
    // and info handlers come with its first redraw.
    Gui_Item_TVBattleBehavior(const Gui_Item_TVBattleBehavior& other)
        : ViewBehaviourOf(other), TitleL(other.TitleL), TitleR(other.TitleR), LevelAttack(other.LevelAttack),
          LevelDefend(other.LevelDefend), TowerIconGroup(other.TowerIconGroup), TowerCount(other.TowerCount),
          TitleLBtn(other.TitleLBtn), TitleRBtn(other.TitleRBtn), Time(other.Time), RepalyBtn(other.RepalyBtn),
          CardGroupL(other.CardGroupL), CardGroupR(other.CardGroupR), DefendStatus(other.DefendStatus),
          AttackStar(other.AttackStar), AttackProfessionIcon(other.AttackProfessionIcon), Stars(other.Stars) {}

    Platform::Handle<Platform::Text> TitleL;
    Platform::Handle<Platform::Text> TitleR;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> LevelAttack;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> LevelDefend;
    Platform::Handle<Platform::SceneObject> TowerIconGroup;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> TowerCount;
    Platform::Handle<Platform::Button> TitleLBtn;
    Platform::Handle<Platform::Button> TitleRBtn;
    Platform::Handle<Platform::Text> Time;
    Platform::Handle<Platform::Button> RepalyBtn;
    Platform::Handle<Platform::SceneObject> CardGroupL;
    Platform::Handle<Platform::SceneObject> CardGroupR;
    Platform::Handle<Platform::SceneObject> DefendStatus;
    Platform::Handle<Platform::Image> AttackStar;
    Platform::Handle<Tessil::LudraDez::IndexedImage> AttackProfessionIcon;
    std::vector<std::shared_ptr<Platform::Sprite>> Stars;

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    void Gui_Replay();
    void ShowBriefInfo(int64_t playerId);

    const Cards& AttackPets() const noexcept { return _attackPets; }
    const Cards& DefendPets() const noexcept { return _defendPets; }
    // The scratch pool every replay item rebuilds its cards through.
    static const Cards& ScratchPool() noexcept { return _cacheGuiList; }
    // Empties the pool (the host's teardown): cards left by a rebuild that
    // threw would otherwise outlive their engine.
    static void ResetForTests() noexcept { _cacheGuiList.clear(); }

private:
    void SetListPet(const std::vector<std::shared_ptr<Varnik::Model::PlayerPetItem>>& pets, Cards& cards,
                    Platform::SceneObject* parent);

    std::function<void()> _onLeftPlayerInfo, _onRightPlayerInfo;
    Cards _attackPets, _defendPets;
    static Cards _cacheGuiList;
};

}  // namespace VarnikScripts::GuiComponent
