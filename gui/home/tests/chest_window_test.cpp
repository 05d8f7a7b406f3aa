// The chest opening window from its layout in the logged-in world: records
// handed to the global mapper, the chest's opening second on the engine's
// frames, and the button pressed through the pointer's raycast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/ChestCardComponent.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CharacterLevelUpVo;
using Varnik::ClientModel::ChestGetVo;
using Varnik::Helpers::ResourceType;
using Varnik::Views::PopUpWindowComponent;
using VarnikScripts::GuiComponent::ChestGetWindowComponent;

std::shared_ptr<CardInstance> PetCard(const char* key, int32_t count) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = String(key);
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    card->Count = count;
    return card;
}

std::shared_ptr<HotpotSlotItem> Hotpot() {
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->Hotpot = String("Hotpot.ChestTest");
    return slot;
}

class ChestWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->Gold = 110;
        player->Ring = 30;
        auto tabby = std::make_shared<PlayerPetItem>();
        tabby->Pet = String("Pet.Tabby");
        tabby->CardNum = 7;
        player->Pets = {tabby};
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // The world's player configuration has no character levels (so no
        // gold store to measure against) and the sample's ring bank.
        PlayerConfig::Default()->CurrencyBankingMax = 1000;

        // The rewards' hotpot: a definition the test adds to the loaded content.
        auto hotpot = std::make_shared<HotpotInfo>();
        hotpot->Type = HotpotTypes::Gold;
        hotpot->Rare = RareValue::Rare;
        hotpot->ImageKey = String("R");
        hotpot->Name = String("麻辣锅");
        auto collection = std::make_shared<Tessil::DataCollection>();
        auto entry = std::make_shared<Tessil::DataObject>(String("Hotpot.ChestTest"));
        entry->Add(hotpot);
        collection->AddDataObject(entry);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);

        layout = world.engine->Templates().Instantiate("home/ChestGetWindow");
        ASSERT_NE(layout, nullptr);
        world.Step();
        world.Step();
        auto object = layout->Find("ChestGetWindow");
        ASSERT_NE(object, nullptr);
        window = object->GetComponent<ChestGetWindowComponent>();
        popUp = object->GetComponent<PopUpWindowComponent>();
        ASSERT_TRUE(window && popUp);
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener([this](const String& e) { events.push_back(e.str()); }));
        world.keep.push_back(Rexes::PlaySound().AddActionListener([this](String name) { sounds.push_back(name.str()); }));
    }

    std::shared_ptr<ChestGetVo> Record(std::shared_ptr<RewardInfo> reward, const std::string& name,
                                       ChestQuality quality = ChestQuality::Quality3) {
        auto vo = std::make_shared<ChestGetVo>();
        vo->Reward = std::move(reward);
        vo->Quality = quality;
        vo->CallBack = Tessil::Box(Tessil::Delegate<void()>([this, name] { callbacks.push_back(name); }));
        return vo;
    }
    // The chest's opening second and a frame past it.
    void Open() { world.RunFor(1.1); }
    // One tap, then the card's way to its slot.
    ::testing::AssertionResult Tap() {
        auto pressed = world.Press("NextBtn");
        world.RunFor(0.5);
        return pressed;
    }
    std::string Caption() const { return layout->Find("ChestGetWindow/IntroGroup/CardIntro")->GetComponent<Platform::Text>()->Content; }
    std::string BarText() const { return layout->Find("ChestGetWindow/ProgressBar/Value")->GetComponent<Platform::Text>()->Content; }
    bool BarShown() const { return layout->Find("ChestGetWindow/ProgressBar")->ActiveSelf(); }
    int Closes() const {
        int n = 0;
        for (const auto& e : events) n += e == Varnik::Functions::GuiTypes::OnChestWindowClose;
        return n;
    }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> layout;
    std::shared_ptr<ChestGetWindowComponent> window;
    std::shared_ptr<PopUpWindowComponent> popUp;
    std::vector<std::string> events, sounds, callbacks;
};

TEST_F(ChestWindow, RevealsCurrenciesThenHotpotsThenCardsByRarityAndClosesOnTheTapAfterTheLast) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Type = RewardTypes::Chest;
    reward->Gold = 10;
    reward->Ring = 5;
    reward->Hotpots = {Hotpot()};
    reward->Cards = {PetCard("Pet.Fox", 1), PetCard("Pet.Tabby", 3), PetCard("Pet.Mole", 1)};
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "chest"));
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(sounds.back(), "UI_OpenChestBig");
    // The closed chest of the quality, under the chests' banner.
    auto chest = layout->Find("ChestGetWindow/Chest")->GetComponent<Platform::Image>();
    EXPECT_EQ(chest->SpriteAsset, world.engine->SpriteAssets().FindAs<Platform::Sprite>("Chest/Quality3_close"));
    EXPECT_EQ(layout->Find("ChestGetWindow/Title")->GetComponent<Platform::Image>()->SpriteAsset, window->Titles[3]);

    struct Step {
        ResourceType Type;
        int32_t Num;
        const char* Caption;
        const char* Bar;  // after the count-up; none: hidden
    };
    const Step steps[] = {
        // No gold store configured: the amount, the bar full.
        {ResourceType::Currency, 10, "金币", "110"},
        {ResourceType::Currency, 5, "戒指", "30/1000"},
        {ResourceType::Hotpot, 1, "<color=#007DFFFF>麻辣锅</color>", nullptr},
        {ResourceType::Pet, 1, "<color=#FFFF00FF>新</color><color=#FFFFFFFF>Mole</color>", "1"},
        // The owned pet's cards against its level's step (2 at level 0).
        {ResourceType::Pet, 3, "<color=#FFFFFFFF>Tabby</color>", "7/2"},
        {ResourceType::Pet, 1, "<color=#FFFF00FF>新</color><color=#FF00FFFF>Fox</color>", "1"},
    };
    ASSERT_EQ(window->Rewards().size(), std::size(steps));
    // Taps during the shake do nothing.
    ASSERT_TRUE(world.Press("NextBtn"));
    EXPECT_EQ(window->Count(), 0);
    Open();
    EXPECT_EQ(chest->SpriteAsset, world.engine->SpriteAssets().FindAs<Platform::Sprite>("Chest/Quality3_open"));
    EXPECT_TRUE(layout->Find("ChestGetWindow/Light")->ActiveSelf());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window->Count(), static_cast<int32_t>(i + 1));
        const auto& entry = window->Rewards()[i];
        EXPECT_EQ(entry->Type, steps[i].Type);
        EXPECT_EQ(entry->Num, steps[i].Num);
        auto card = window->Cards()[i]->Owner();
        EXPECT_TRUE(card->ActiveSelf());
        EXPECT_EQ(window->Cards()[i]->CardNum.Lock()->text(), String("+" + std::to_string(steps[i].Num)));
        // The bar's count-up has run.
        world.RunFor(0.9);
        EXPECT_EQ(Caption(), steps[i].Caption);
        EXPECT_EQ(BarShown(), steps[i].Bar != nullptr);
        if (steps[i].Bar) {
            EXPECT_EQ(BarText(), steps[i].Bar);
        }
        ASSERT_TRUE(Tap());
        // Parked in its slot at the parked scale.
        const auto slot = ChestGetWindowComponent::GridPosition(static_cast<int32_t>(i));
        EXPECT_NEAR(card->LocalPosition().x, slot.x, 1e-3);
        EXPECT_NEAR(card->LocalPosition().y, slot.y, 1e-3);
        EXPECT_NEAR(card->LocalScale().x, ChestGetWindowComponent::ParkedScale, 1e-4);
        EXPECT_TRUE(popUp->IsPoppedUp());
    }
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(Closes(), 0);
    // The seventh tap closes.
    ASSERT_TRUE(Tap());
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(callbacks, std::vector<std::string>{"chest"});
    world.RunFor(1);
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(Closes(), 1);
}

}  // namespace
