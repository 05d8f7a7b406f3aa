#pragma once
// One battle notice of the home page's list: the opponent's name, level and
// rank, how long ago, the result line by the notice's kind, the grabbed
// hotpot, the towers and stars, the changes of gold, ring, diamonds and rank,
// and three ways on: the replay, a revenge on an attacker who won, and the
// opponent's player info. Names others typed are shown literally.
//
// A revenge acts on the notice that was tapped: after the protection dialog,
// one turn of the main-thread queue and the hotpot dialog, the request names
// that notice's position in the cache's list at send time (a notice pushed
// meanwhile shifts the positions); a notice trimmed away meanwhile sends
// nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/BattleMatchInfo.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_BattleBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::BattleNotifyItem> {
    TESSIL_CLASS(Gui_Item_BattleBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    using Digits = Platform::Handle<Tessil::LudraDez::DigiImageGroup>;
    using Object = Platform::Handle<Platform::SceneObject>;

    Gui_Item_BattleBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy keeps the layout's fields only; its
    // position in the list, info player and handler are set when it is drawn.
    Gui_Item_BattleBehavior(const Gui_Item_BattleBehavior& other)
        : ViewBehaviourOf(other), Title(other.Title), Name(other.Name), Level(other.Level), RankNum(other.RankNum),
          Time(other.Time), TowerIconGroup(other.TowerIconGroup), TowerCount(other.TowerCount),
          RankIncrementNum(other.RankIncrementNum), GoldIcon(other.GoldIcon), GoldIncrementNum(other.GoldIncrementNum),
          RingIcon(other.RingIcon), RingIncrementNum(other.RingIncrementNum), DiamondIcon(other.DiamondIcon),
          DiamondIncrementNum(other.DiamondIncrementNum), Hotpot(other.Hotpot), HotpotType(other.HotpotType),
          Star(other.Star), RevengeBtn(other.RevengeBtn), CharacterInfoBtn(other.CharacterInfoBtn),
          GetRank(other.GetRank), ReplayBtn(other.ReplayBtn) {}

    Platform::Handle<Platform::Text> Title;
    Platform::Handle<Platform::Text> Name;
    Digits Level;
    Digits RankNum;
    Platform::Handle<Platform::Text> Time;
    Object TowerIconGroup;
    Digits TowerCount;
    Digits RankIncrementNum;
    Object GoldIcon;
    Digits GoldIncrementNum;
    Object RingIcon;
    Digits RingIncrementNum;
    Object DiamondIcon;
    Digits DiamondIncrementNum;
    Platform::Handle<Platform::Image> Hotpot;
    Platform::Handle<Tessil::LudraDez::IndexedImage> HotpotType;
    Platform::Handle<Tessil::LudraDez::IndexedImage> Star;
    Platform::Handle<Platform::Button> RevengeBtn;
    Platform::Handle<Platform::Button> CharacterInfoBtn;
    Object GetRank;
    // The template's replay button.
    Platform::Handle<Platform::Button> ReplayBtn;
    // Position of the notice in the cache's notice list at the last redraw (0 = oldest).
    int32_t Index = 0;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    void Gui_Replay();
    void Gui_Revenge();
    // The player whose info the info button shows; 0 for none.
    int64_t BriefInfoPlayer() const noexcept { return _briefInfoPlayer; }

    // The revenge of `notice` once the dialogs are through: its position in
    // the cache's list now, or nothing when it is no longer there.
    static void SendRevenge(const std::shared_ptr<Varnik::Model::BattleNotifyItem>& notice);

private:
    std::function<void()> _onGetBriefInfo;
    int64_t _briefInfoPlayer = 0;
};

}  // namespace VarnikScripts::GuiComponent
