#include "gui/home/NoticeLayoutKinds.h"

#include "gui/home/BattleDetalWindowComponent.h"
#include "gui/home/CharaterInfoComponent.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/home/Gui_Group_MailBehavior.h"
#include "gui/home/Gui_Group_TVBattleBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/ToolTips.h"

namespace VarnikScripts::GuiComponent {

void RegisterNoticeLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"}, text = {"Text"},
                                   image = {"Image"}, indexed = {"IndexedImage"}, none = {};

    kinds.Add(LayoutKindOf<Gui_Group_BattleStateBehavior>("Gui_Group_BattleStateBehavior", {}));
    kinds.Add(LayoutKindOf<Gui_Group_TVBattleBehavior>("Gui_Group_TVBattleBehavior", {}));
    using Mails = Gui_Group_MailBehavior;
    kinds.Add(LayoutKindOf<Mails>("Gui_Group_MailBehavior", {Str<Mails>("mailItem", &Mails::MailItem)}));
    kinds.Add(LayoutKindOf<TVWindowComponent>("TVWindowComponent", {}));

    using B = Gui_Item_BattleBehavior;
    kinds.Add(LayoutKindOf<B>(
        "Gui_Item_BattleBehavior",
        {Ref<B>("title", &B::Title, text), Ref<B>("name", &B::Name, text), Ref<B>("level", &B::Level, digits),
         Ref<B>("rankNum", &B::RankNum, digits), Ref<B>("time", &B::Time, text),
         Ref<B>("towerIconGroup", &B::TowerIconGroup, none), Ref<B>("towerCount", &B::TowerCount, digits),
         Ref<B>("rankIncrementNum", &B::RankIncrementNum, digits), Ref<B>("goldIcon", &B::GoldIcon, none),
         Ref<B>("goldIncrementNum", &B::GoldIncrementNum, digits), Ref<B>("ringIcon", &B::RingIcon, none),
         Ref<B>("ringIncrementNum", &B::RingIncrementNum, digits), Ref<B>("diamondIcon", &B::DiamondIcon, none),
         Ref<B>("diamondIncrementNum", &B::DiamondIncrementNum, digits), Ref<B>("hotpot", &B::Hotpot, image),
         Ref<B>("hotpotType", &B::HotpotType, indexed), Ref<B>("star", &B::Star, indexed),
         Ref<B>("revengeBtn", &B::RevengeBtn, button), Ref<B>("characterInfoBtn", &B::CharacterInfoBtn, button),
         Ref<B>("getRank", &B::GetRank, none), Ref<B>("replayBtn", &B::ReplayBtn, button)}));

    using T = Gui_Item_TVBattleBehavior;
    kinds.Add(LayoutKindOf<T>(
        "Gui_Item_TVBattleBehavior",
        {Ref<T>("titleL", &T::TitleL, text), Ref<T>("titleR", &T::TitleR, text),
         Ref<T>("levelAttack", &T::LevelAttack, digits), Ref<T>("levelDefend", &T::LevelDefend, digits),
         Ref<T>("towerIconGroup", &T::TowerIconGroup, none), Ref<T>("towerCount", &T::TowerCount, digits),
         Ref<T>("titleLBtn", &T::TitleLBtn, button), Ref<T>("titleRBtn", &T::TitleRBtn, button),
         Ref<T>("time", &T::Time, text), Ref<T>("repalyBtn", &T::RepalyBtn, button),
         Ref<T>("cardGroupL", &T::CardGroupL, none), Ref<T>("cardGroupR", &T::CardGroupR, none),
         Ref<T>("defendStatus", &T::DefendStatus, none), Ref<T>("attackStar", &T::AttackStar, image),
         Ref<T>("attackProfessionIcon", &T::AttackProfessionIcon, indexed), SpritesOf<T>("stars", &T::Stars)}));

    using C = Gui_Item_TVCardBehavior;
    kinds.Add(LayoutKindOf<C>(
        "Gui_Item_TVCardBehavior",
        {Ref<C>("cardImage", &C::CardImage, none), Ref<C>("menuBtn", &C::MenuBtn, {"Toggle"}),
         Ref<C>("cardLevel", &C::CardLevel, digits), Ref<C>("levelBg", &C::LevelBg, image),
         Ref<C>("light", &C::Light, {"HaloEffect"}), SpritesOf<C>("rareBackgrounds", &C::RareBackgrounds),
         SpritesOf<C>("rareStrengthens", &C::RareStrengthens)}));

    using M = Gui_Item_MailBehavior;
    kinds.Add(LayoutKindOf<M>(
        "Gui_Item_MailBehavior",
        {Ref<M>("title", &M::Title, text), Ref<M>("content", &M::Content, text),
         Ref<M>("goldItem", &M::GoldItem, image), Ref<M>("dimondItem", &M::DimondItem, image),
         Ref<M>("goldItemNum", &M::GoldItemNum, digits), Ref<M>("dimondItemNum", &M::DimondItemNum, digits),
         Ref<M>("getButton", &M::GetButton, button), Ref<M>("time", &M::Time, text)}));

    using D = BattleDetalWindowComponent;
    kinds.Add(LayoutKindOf<D>(
        "BattleDetalWindowComponent",
        {Ref<D>("nextButton", &D::NextButton, button), Ref<D>("previousButton", &D::PreviousButton, button),
         Ref<D>("rankText", &D::RankText, digits), Ref<D>("rankLevel", &D::RankLevel, digits),
         Refs<D>("chestDetailButton", &D::ChestDetailButton, button)}));

    using I = CharaterInfoComponent;
    kinds.Add(LayoutKindOf<I>(
        "CharaterInfoComponent",
        {Ref<I>("infoText", &I::InfoText, text), Ref<I>("titleText", &I::TitleText, text),
         Ref<I>("winTimes", &I::WinTimes, none), Ref<I>("winStar3Times", &I::WinStar3Times, none),
         Ref<I>("protectedTimes", &I::ProtectedTimes, none),
         Ref<I>("perfectProtectedTimes", &I::PerfectProtectedTimes, none),
         Ref<I>("goldCatPerHour", &I::GoldCatPerHour, none),
         Ref<I>("protectingCatMaxTimes", &I::ProtectingCatMaxTimes, none),
         Ref<I>("characterLevel", &I::CharacterLevel, none), Ref<I>("vitalityMax", &I::VitalityMax, none),
         Ref<I>("gameStep", &I::GameStep, none), Ref<I>("battleImage", &I::BattleImage, image),
         Ref<I>("name", &I::Name, text), Ref<I>("pubId", &I::PubId, text), Ref<I>("rank", &I::Rank, digits),
         Ref<I>("tower", &I::Tower, digits)}));

    // The shell has no kind for a tool-tip trigger: the notice's hotpot and
    // diamond icons carry plain ones whose text the row sets.
    if (!kinds.Contains("TooltipTrigger")) {
        using Tip = Varnik::Views::TooltipTrigger;
        kinds.Add(LayoutKindOf<Tip>("TooltipTrigger", {Str<Tip>("text", &Tip::text)}));
    }
}

}  // namespace VarnikScripts::GuiComponent
