// A won level's reward as rows of card pictures, end to end: the loopback
// game server pushes the player's new gold and experience ahead of its
// finish reply, and the rows and the card image module's pictures (over the
// sample's templates) come out in reveal order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/data/DataStorage.h"
#include "framework/net/NetworkPackages.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/CardImageFactoryHelper.h"
#include "gui/shell/ICardImageFactory.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "protocol/LevelMessages.h"
#include "protocol/VitalityMessages.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Helpers::CardImageFactoryHelper;
using Varnik::Helpers::ResourceType;
namespace P = Varnik::Protocol;

// The picture factory's pet rows start from a card instance that wraps the pet's key; count
// becomes the row's Num.
std::shared_ptr<CardInstance> PetCard(const char* key, int32_t count) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = String(key);
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    card->Count = count;
    return card;
}

// Value is the player's new total, not the amount gained: 250 gold and a reward of 100 are pushed
// as 350.
std::shared_ptr<P::CurrencyUpdateNotify> Currency(CurrencyTypes type, int32_t value) {
    auto push = std::make_shared<P::CurrencyUpdateNotify>();
    push->CurrencyType = type;
    push->Value = value;
    return push;
}

TEST(RewardRowsWorld, AFinishedLevelsRewardBecomesOnePicturePerRowInRevealOrder) {
    LoggedInWorld world;
    auto player = std::make_shared<GameData>();
    player->Gold = 250;
    player->Experience = 110;
    auto tabby = std::make_shared<PlayerPetItem>();
    tabby->Pet = String("Pet.Tabby");
    // This equals the three tabby cards in the reward, and the tabby's row is expected with a
    // Total of 0.
    tabby->CardNum = 3;
    player->Pets = {tabby};
    world.LogIn(player);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // The reward's hotpot: a definition the test adds to the loaded content.
    auto hotpot = std::make_shared<HotpotInfo>();
    hotpot->Type = HotpotTypes::Gold;
    hotpot->Rare = RareValue::Epic;
    // The expected picture key Hotpot.Hotpot_SR ends in this image key, not in the definition's
    // own key Hotpot.RewardTest.
    hotpot->ImageKey = String("SR");
    auto collection = std::make_shared<Tessil::DataCollection>();
    auto entry = std::make_shared<Tessil::DataObject>(String("Hotpot.RewardTest"));
    entry->Add(hotpot);
    collection->AddDataObject(entry);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);

    auto reward = std::make_shared<RewardInfo>();
    reward->Gold = 100;
    reward->Experience = 80;
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->Hotpot = String("Hotpot.RewardTest");
    reward->Hotpots = {slot};
    // The rows come out in the opposite order: Mole, Tabby, Dragon.
    reward->Cards = {PetCard("Pet.Dragon", 1), PetCard("Pet.Tabby", 3), PetCard("Pet.Mole", 1)};
    auto result = std::make_shared<P::FinishLevelResult>();
    result->Rewards = reward;
    world.gameServer.Reply<P::FinishLevel, P::FinishLevelResult>(result);
    // The server's pushes of the new amounts reach the cache first; the
    // experience a level-up spent is gone.
    for (auto push : {Currency(CurrencyTypes::Gold, 350), Currency(CurrencyTypes::Experience, 30)})
        world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    // The rows take their totals from the cache, so both amounts must have arrived before the rows
    // are made. With the old gold still cached, the first row would not come out at 250. The
    // pushes are sent unordered, hence one condition over both values.
    ASSERT_TRUE(world.WaitFor([&] {
        const auto data = world.Cache()->Data();
        return data->Gold == 350 && data->Experience == 30;
    }));

    // The reply handler fills this by reference, and it stays null until the reply is handled. The
    // wait below must therefore end before Rewards is read.
    std::shared_ptr<P::FinishLevelResult> arrived;
    Varnik::Client::VarnikClientGlobal::Sender()
        ->SendFinishLevel(std::make_shared<P::FinishLevel>())
        ->OnResult([&](const std::shared_ptr<P::FinishLevelResult>& r) { arrived = r; });
    ASSERT_TRUE(world.WaitFor([&] { return arrived != nullptr; }));

    const auto rows = CardImageFactoryHelper::CreateReceiveItems(arrived->Rewards);
    // Total is the amount before the reward: 350 - 100 = 250 gold. For experience 30 - 80 would
    // fall below zero, since the level-up spent part of it, and the row shows the 30 itself. A
    // null PictureKey means that a picture must exist but its key is not compared.
    struct Expected {
        ResourceType Type;
        int32_t Total, Num;
        const char* PictureKey;
    };
    const Expected expected[] = {{ResourceType::Currency, 250, 100, nullptr},
                                 {ResourceType::Currency, 30, 80, nullptr},
                                 {ResourceType::Hotpot, 1, 1, "Hotpot.Hotpot_SR"},
                                 {ResourceType::Pet, 0, 1, "Pet.Mole"},
                                 {ResourceType::Pet, 0, 3, "Pet.Tabby"},
                                 {ResourceType::Pet, 0, 1, "Pet.Dragon"}};
    // Fatal, because the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), std::size(expected));

    auto factory = Tessil::Dez::Mapping::DezMapper::Global()->Get<VarnikScripts::GuiComponent::ICardImageFactory>();
    ASSERT_TRUE(factory);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->Type, expected[i].Type);
        EXPECT_EQ(rows[i]->Total, expected[i].Total);
        EXPECT_EQ(rows[i]->Num, expected[i].Num);
        // CreateCard reports through this reference. A fresh false for every row keeps one pet's
        // answer from reaching the next.
        bool isNew = false;
        auto picture = CardImageFactoryHelper::CreateCard(factory.get(), rows[i], isNew);
        ASSERT_TRUE(picture);
        if (expected[i].PictureKey) {
            EXPECT_EQ(picture->Key().str(), expected[i].PictureKey);
        }
        // Only the tabby is the player's, and it is not new.
        if (rows[i]->Type == ResourceType::Pet) {
            // The pet rows of the table have a PictureKey, which std::string needs, as it cannot
            // be built from null. The conversion also makes this a comparison of text instead of
            // addresses.
            EXPECT_EQ(isNew, std::string(expected[i].PictureKey) != "Pet.Tabby");
        }
    }
}

}  // namespace
