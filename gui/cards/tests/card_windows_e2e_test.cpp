// A pet levelled up end to end in the kit's logged-in world: the card info
// window's level-up button pressed through the pointer, one PetLevelUp on
// channel 1 to the loopback game server, which pushes the levelled pet and
// the character's new level ahead of its reply; the window redraws at once,
// the level-up window's pet part follows, its next button flies the
// experience from the level-up button and reopens the window with the
// character part.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/CardInfoWindowComponent.h"
#include "gui/cards/LevelupComponent.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "protocol/CharacterMessages.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using namespace CardWindowTesting;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;
using namespace VarnikScripts::GuiComponent;

class CardWindowsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        world.withSupport = true;
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 2;
        player->Gold = 1000;
        player->Ring = 100;
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = String("Pet.Tabby");
        pet->Level = 1;
        pet->CardNum = 3;
        player->Pets = {pet};
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        auto sample = Tessil::DataStorage::GetObject<PlayerConfig>(String("Config.Player"));
        ASSERT_TRUE(sample && sample->CharacterLevelMax() >= 3);
        auto config = std::make_shared<PlayerConfig>(*sample);
        config->MaxCardCeckCount = PlayerConfig::Default()->MaxCardCeckCount;
        PlayerConfig::Default(config);

        info = world.engine->Templates().Instantiate("Cards/CardInfoWindow");
        levelup = world.engine->Templates().Instantiate("Cards/LevelupWindow");
        ASSERT_TRUE(info && levelup);
        // The header's experience counter, where the experience flies.
        auto header = Child(*world.engine, "Header", nullptr);
        fly = header->AddComponent<CurrencyFlyEffectComponent>();
        experience = Child(*world.engine, "Experience", header.get());
        experience->AddComponent<Platform::Image>();
        fly->ExperienceTarget = experience;
        world.Step(2);
        window = info->Find("CardInfoWindow")->GetComponent<CardInfoWindowComponent>();
        levelWindow = levelup->Find("LevelupWindow")->GetComponent<LevelupComponent>();
        levelPopUp = levelup->Find("LevelupWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>();
        ASSERT_TRUE(window && levelWindow && levelPopUp);
        world.keep.push_back(
            Rexes::PlaySound().AddActionListener([this](const String& s) { sounds.push_back(s.str()); }));
    }
    int Flying() const { return static_cast<int>(fly->Owner()->Children().size()) - 1; }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> info, levelup, experience;
    std::shared_ptr<CurrencyFlyEffectComponent> fly;
    std::shared_ptr<CardInfoWindowComponent> window;
    std::shared_ptr<LevelupComponent> levelWindow;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> levelPopUp;
    std::vector<std::string> sounds;
};

TEST_F(CardWindowsRoad, ALevelUpRedrawsAtOnceAndTheLevelUpWindowShowsThePetThenTheCharacter) {
    world.gameServer.Reply<P::PetLevelUp, P::PetLevelUpResult>([&](const P::PetLevelUp& request) {
        // The levelled pet and the character's new level come ahead of the reply.
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = request.Key;
        pet->Level = 2;
        pet->CardNum = 0;
        auto petPush = std::make_shared<P::PetItemNotify>();
        petPush->Item = pet;
        auto levelPush = std::make_shared<P::CharacterLevelUpNotify>();
        levelPush->CharacterLevel = 3;
        const auto method = Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered;
        world.gameServer.Server().PushAll(Tessil::Value(petPush), method, 0);
        world.gameServer.Server().PushAll(Tessil::Value(levelPush), method, 0);
        auto result = std::make_shared<P::PetLevelUpResult>();
        result->Key = request.Key;
        result->ExperienceAdd = 40;
        return result;
    });
    auto open = std::make_shared<CM::CardInfoVo>();
    open->Pet = world.Cache()->GetPetItem(String("Pet.Tabby"));
    open->State = CM::CardUseState::UnEquip;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CardInfoVo>(open);
    // Pressed once the window has grown to its place.
    world.RunFor(0.4);
    ASSERT_TRUE(Shown(window->SubmitBtn));
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/SubmitBtn"));

    ASSERT_TRUE(world.WaitFor([&] { return levelPopUp->IsPoppedUp(); }, std::chrono::seconds(3)))
        << ::testing::PrintToString(world.gameServer.Log());
    EXPECT_EQ(world.gameServer.ChannelsOf("PetLevelUp"), std::vector<int32_t>{1});
    const auto requests = world.gameServer.Taken<P::PetLevelUp>();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const P::PetLevelUp& r) { return r.Key.str() == "Pet.Tabby" && !r.ConsumeDiamond; }),
              1);
    // The card info window shows the new level, and no level-up (no cards left).
    EXPECT_EQ(TextOf(window->CardLevel), Varnik::Data::ClientText::GetLvFormat(std::string("2")));
    EXPECT_FALSE(Shown(window->SubmitBtn));
    EXPECT_EQ(window->ShownPet()->Level, 2);
    // The pet part, with the level of the pushed record.
    auto card = levelWindow->CardLevelup.Lock();
    auto character = levelWindow->CharacterLvUp.Lock();
    EXPECT_TRUE(card->Owner()->ActiveSelf());
    EXPECT_EQ(card->CardLevel.Lock()->text().str(), "2");
    EXPECT_TRUE(Rexes::RequireCharacterLevelUpPop().Value());

    world.Step(12);
    EXPECT_EQ(Flying(), 0);
    ASSERT_TRUE(world.Press("LevelupWindowCanvas/LevelupWindow/CardPart/NextBtn"));
    world.RunFor(0.3);
    // The experience flies from the level-up button to the header.
    EXPECT_GT(Flying(), 0);
    // The same window again, with the character part of level 3 over level 2.
    EXPECT_TRUE(levelPopUp->IsPoppedUp());
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_TRUE(character->Owner()->ActiveSelf());
    EXPECT_FALSE(Rexes::RequireCharacterLevelUpPop().Value());
    const auto config = PlayerConfig::Default();
    const auto c = config->GetCharLevelConfigMinMax(3);
    const auto p = config->GetCharLevelConfigMinMax(2);
    EXPECT_EQ(character->GoldAdd.Lock()->text().str(), "+" + std::to_string(c->GoldStorageMax - p->GoldStorageMax));
    EXPECT_EQ(character->LevelImage.Lock()->currentSprite, 2);
    EXPECT_EQ(world.gameServer.ChannelsOf("PetLevelUp").size(), 1u);
}

TEST_F(CardWindowsRoad, ARefusedLevelUpShowsTheStatusTextAndKeepsTheWindow) {
    auto dialogs = world.KeepRecords<CM::OkDialogVo>();
    world.gameServer.Refuse<P::PetLevelUp>("NotEnoughGold");
    auto open = std::make_shared<CM::CardInfoVo>();
    open->Pet = world.Cache()->GetPetItem(String("Pet.Tabby"));
    open->State = CM::CardUseState::UnEquip;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CardInfoVo>(open);
    // Pressed once the window has grown to its place.
    world.RunFor(0.4);
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/SubmitBtn"));
    ASSERT_TRUE(world.WaitFor([&] { return !dialogs->Shown.empty(); }));
    EXPECT_FALSE(dialogs->Shown[0]->Message.IsNullOrEmpty());
    EXPECT_FALSE(levelPopUp->IsPoppedUp());
    EXPECT_TRUE(Shown(window->SubmitBtn));
}

TEST_F(CardWindowsRoad, AReplyAfterTheWindowClosedStillRedrawsItButNotAfterItIsGone) {
    world.gameServer.Reply<P::PetLevelUp, P::PetLevelUpResult>([](const P::PetLevelUp& request) {
        auto result = std::make_shared<P::PetLevelUpResult>();
        result->Key = request.Key;
        return result;
    });
    // A copy of the cache's record: the reply redraws with the cache's own.
    auto open = std::make_shared<CM::CardInfoVo>();
    open->Pet = std::make_shared<PlayerPetItem>(*world.Cache()->GetPetItem(String("Pet.Tabby")));
    open->State = CM::CardUseState::UnEquip;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CardInfoVo>(open);
    // Pressed once the window has grown to its place.
    world.RunFor(0.4);
    window->SubmitAction()();
    window->ClosePopUp();
    ASSERT_TRUE(world.WaitFor([&] { return levelPopUp->IsPoppedUp(); }));
    EXPECT_EQ(window->ShownPet(), world.Cache()->GetPetItem(String("Pet.Tabby")));
    levelWindow->ClosePopUp();
    world.RunFor(0.5);

    // Once the window is gone, its reply is dropped.
    window->SubmitAction()();
    world.engine->Destroy(info.get());
    // Its reply read, so that the look below sees what it did.
    ASSERT_TRUE(world.WaitFor(
        [&] { return world.gameServer.ChannelsOf("PetLevelUp").size() == 2u && !world.GameClient()->IsChannelBusy(1); }));
    EXPECT_FALSE(world.HappensSoon([&] { return levelPopUp->IsPoppedUp(); }));
}

}  // namespace
