#include "gui/home/HomeLayoutKinds.h"

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "gui/cards/ChestCardComponent.h"
#include "gui/home/CastleLayoutKinds.h"
#include "gui/home/CatLayoutKinds.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/DetailWindowComponent.h"
#include "gui/home/Gui_Chest_ChallengeBehavior.h"
#include "gui/home/Gui_Chest_GoldBehavior.h"
#include "gui/home/Gui_Chest_RingBehavior.h"
#include "gui/home/Gui_Chest_TimerBehavior.h"
#include "gui/home/HomePageLayoutKinds.h"
#include "gui/home/HotpotLayoutKinds.h"
#include "gui/home/NoticeLayoutKinds.h"
#include "gui/home/ShopLayoutKinds.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

namespace {

using namespace LayoutFields;

// The fields every progress chest widget has, then its own.
template <class W>
std::vector<LayoutFieldDef> ProgressFields(std::vector<LayoutFieldDef> own) {
    using P = ChestProgressBehavior;
    std::vector<LayoutFieldDef> fields = {
        Ref<W>("text", static_cast<Platform::Handle<Platform::Text> W::*>(&P::Text), {"Text"}),
        Ref<W>("slider", static_cast<Platform::Handle<Platform::Image> W::*>(&P::Slider), {"Image"}),
        Ref<W>("chestBtn", static_cast<Platform::Handle<Platform::Button> W::*>(&P::ChestBtn), {"Button"}),
        Ref<W>("canOpenButton", static_cast<Platform::Handle<Platform::SceneObject> W::*>(&P::CanOpenButton), {}),
        Ref<W>("sliderObj", static_cast<Platform::Handle<Platform::SceneObject> W::*>(&P::SliderObj), {}),
        Ref<W>("glow", static_cast<Platform::Handle<Platform::Image> W::*>(&P::Glow), {"Image"}),
        Ref<W>("times", static_cast<Platform::Handle<Platform::Text> W::*>(&P::Times), {"Text"}),
        SpriteOf<W>("openSprite", static_cast<std::shared_ptr<Platform::Sprite> W::*>(&P::OpenSprite)),
        SpriteOf<W>("chestSprite", static_cast<std::shared_ptr<Platform::Sprite> W::*>(&P::ChestSprite))};
    for (auto& f : own) fields.push_back(std::move(f));
    return fields;
}

}  // namespace

void RegisterHomeLayoutKinds(LayoutKinds& kinds) {
    using Card = ChestCardComponent;
    kinds.Add(LayoutKindOf<Card>("ChestCardComponent", {Ref<Card>("cardNum", &Card::CardNum, {"DigiImageGroup"}),
                                                        Ref<Card>("cardHolder", &Card::CardHolder, {}),
                                                        Ref<Card>("newImage", &Card::NewImage, {"Image"})}));
    using W = ChestGetWindowComponent;
    kinds.Add(LayoutKindOf<W>("ChestGetWindowComponent",
                              {Ref<W>("cardContainer", &W::CardContainer, {}), Str<W>("cardTemplate", &W::CardTemplate),
                               Ref<W>("continueIcon", &W::ContinueIcon, {}), Ref<W>("shadow", &W::Shadow, {}),
                               Ref<W>("light", &W::Light, {}), Ref<W>("title", &W::Title, {"Image"}),
                               Ref<W>("chest", &W::Chest, {"Image"}), Ref<W>("nextBtn", &W::NextBtn, {"Button"}),
                               Ref<W>("mainUI", &W::MainUI, {}), Ref<W>("introGroup", &W::IntroGroup, {}),
                               Ref<W>("cardIntro", &W::CardIntro, {"Text"}),
                               Ref<W>("progressBar", &W::ProgressBar, {"ProgressBarComponent"}),
                               SpritesOf<W>("titles", &W::Titles)}));
    using D = DetailWindowComponent;
    std::vector<LayoutFieldDef> detail = {Ref<D>("bG", &D::BG, {"Image"})};
    const std::pair<const char*, Platform::Handle<Tessil::LudraDez::DigiImageGroup> D::*> rows[] = {
        {"hotpot", &D::Hotpot}, {"card", &D::Card}, {"gold", &D::Gold}, {"ring", &D::Ring}, {"vitality", &D::Vitality},
        {"experience", &D::Experience}, {"diamond", &D::Diamond}, {"rCard", &D::RCard}, {"sRCard", &D::SRCard},
        {"sSRCard", &D::SSRCard}};
    for (const auto& [name, member] : rows) detail.push_back(Ref<D>(name, member, {"DigiImageGroup"}));
    detail.push_back(Vec2<D>("offSetPos", &D::OffSetPos));
    detail.push_back(Float<D>("eachTipsOffSetPosY", &D::EachTipsOffSetPosY));
    detail.push_back(Float<D>("maxY", &D::MaxY));
    detail.push_back(Bool<D>("setDirection", &D::SetDirection));
    detail.push_back(Bool<D>("takesRecords", &D::TakesRecords));
    kinds.Add(LayoutKindOf<D>("DetailWindowComponent", std::move(detail)));
    using Challenge = Gui_Chest_ChallengeBehavior;
    kinds.Add(LayoutKindOf<Challenge>(
        "Gui_Chest_ChallengeBehavior",
        ProgressFields<Challenge>({Ref<Challenge>("star", &Challenge::Star, {}),
                                   Ref<Challenge>("textImage", &Challenge::TextImage, {"Image"})})));
    using Ring = Gui_Chest_RingBehavior;
    kinds.Add(LayoutKindOf<Ring>("Gui_Chest_RingBehavior",
                                 ProgressFields<Ring>({Ref<Ring>("ring", &Ring::Ring, {}),
                                                       Ref<Ring>("textImage", &Ring::TextImage, {"Text"})})));
    using Timer = Gui_Chest_TimerBehavior;
    kinds.Add(LayoutKindOf<Timer>(
        "Gui_Chest_TimerBehavior",
        {Ref<Timer>("text", &Timer::Text, {"Text"}), Ref<Timer>("slider", &Timer::Slider, {"Image"}),
         Ref<Timer>("chestBtn", &Timer::ChestBtn, {"Button"}), Ref<Timer>("canOpenButton", &Timer::CanOpenButton, {}),
         Ref<Timer>("sliderObj", &Timer::SliderObj, {}), Ref<Timer>("glow", &Timer::Glow, {"Image"}),
         Ref<Timer>("textImage", &Timer::TextImage, {"Image"}), SpriteOf<Timer>("openSprite", &Timer::OpenSprite),
         SpriteOf<Timer>("chestSprite", &Timer::ChestSprite)}));
    using Gold = Gui_Chest_GoldBehavior;
    kinds.Add(LayoutKindOf<Gold>(
        "Gui_Chest_GoldBehavior",
        {Ref<Gold>("text", &Gold::Text, {"Text"}), Ref<Gold>("chestBtn", &Gold::ChestBtn, {"Button"}),
         Ref<Gold>("canOpenButton", &Gold::CanOpenButton, {}), Ref<Gold>("glow", &Gold::Glow, {"Image"}),
         Ref<Gold>("textImage", &Gold::TextImage, {"Image"}), SpriteOf<Gold>("openSprite", &Gold::OpenSprite),
         SpriteOf<Gold>("chestSprite", &Gold::ChestSprite), Int<Gold>("index", &Gold::Index)}));
    RegisterCatLayoutKinds(kinds);
    RegisterHotpotLayoutKinds(kinds);
    RegisterCastleLayoutKinds(kinds);
    RegisterNoticeLayoutKinds(kinds);
    RegisterShopLayoutKinds(kinds);
    RegisterHomePageLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
