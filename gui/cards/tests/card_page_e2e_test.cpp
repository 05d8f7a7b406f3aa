// The card page used with the pointer in the sample's main UI, against the
// test game server: nine owned pets, two open positions. A new card's tap,
// equipping a pet into slot 1 with the server's push before its reply, a
// refused move, unlocking the next slot with gold after a yes, and an
// equip the server refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/cards/tests/CardPageWorld.h"
#include "gui/cards/tests/CardTestSupport.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/TazenGameConfig.h"
#include "protocol/PetMessages.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::PathOf;
using Varnik::Client::Rexes;
namespace P = Varnik::Protocol;
namespace VM = Varnik::ClientModel;

class CardPageRoad : public CardTesting::CardPageWorld {
protected:
    void SetUp() override {
        oks = world.KeepRecords<VM::OkDialogVo>();
        questions = world.KeepRecords<VM::YesNoDialogVo>();
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener(
            [this](const String& key) { events.push_back(key.str()); }));
        // Position 0 empty, Corgi in position 1; Hawk is new.
        auto player = CardTesting::SamplePlayer();
        player->CardDecks[0]->Cards[0] = String();
        for (auto& pet : player->Pets)
            if (pet->Pet.str() == "Pet.Hawk") pet->IsNew = true;
        Open(player);
        ASSERT_FALSE(HasFatalFailure());
        // Two more pets made from the sample's tabby: the cache keeps only
        // pets it knows, so they join it once they are defined.
        CardTesting::AddPet("Pet.Extra1", CardProfession::Cooking, PetFoodType::Sushi, 1);
        CardTesting::AddPet("Pet.Extra2", CardProfession::Warrior, PetFoodType::Sausage, 1);
        for (const char* key : {"Pet.Extra1", "Pet.Extra2"})
            world.Cache()->Data()->Pets.push_back(CardTesting::OwnedPet(key));
        Redraw();
        oks->Shown.clear();
    }
    std::string CardPath(const std::string& key, const char* child) const {
        for (const auto& card : page->PetGroup.Lock()->PetCards())
            if (card->DisplayedData() && card->DisplayedData()->Pet.str() == key)
                return PathOf(*card->Owner()) + "/" + child;
        return "(no card " + key + ")";
    }
    std::string SlotPath(int i, const char* child) const {
        return PathOf(*page->EquipSlot(i)->Owner()) + "/" + child;
    }
    // The equips the server took.
    std::vector<P::EquipPetAt> Sent() const { return world.gameServer.Taken<P::EquipPetAt>(); }
    std::vector<std::string> Oks() const {
        std::vector<std::string> texts;
        for (const auto& d : oks->Shown) texts.push_back(d->Message.str());
        return texts;
    }
    // Equipping `key` into `index` as the server does it: the push, then the
    // reply. It holds the server, not the fixture: it may run on a server
    // thread while the test is torn down.
    void ServeEquips() {
        auto& server = world.gameServer;
        server.Reply<P::EquipPetAt, Tessil::EmptyResult>([&server](const P::EquipPetAt& r) {
            auto push = std::make_shared<P::PetEquipNotify>();
            push->Key = r.Key;
            push->CardDeck = r.CardDeck;
            push->Index = r.Index;
            server.PushAll(Tessil::Value(push));
            return Tessil::EmptyResult::Empty();
        });
    }

    std::shared_ptr<Varnik::App::Testing::KeptRecords<VM::OkDialogVo>> oks;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<VM::YesNoDialogVo>> questions;
    std::vector<std::string> events;
};

TEST_F(CardPageRoad, ANewCardsTapClearsItsMarkOnChannelTwoAndOpensItsInfo) {
    ASSERT_EQ(GroupPets().size(), 8u);
    world.gameServer.Reply<P::UpdatePetIsNew, Tessil::EmptyResult>(Tessil::EmptyResult::Empty());
    ASSERT_TRUE(world.Press(CardPath("Pet.Hawk", "MenuBtn")));
    ASSERT_TRUE(world.WaitFor([&] { return world.gameServer.TakenCount<P::UpdatePetIsNew>() > 0; }));
    const auto marks = world.gameServer.Taken<P::UpdatePetIsNew>();
    EXPECT_EQ(marks[0].Key.str(), "Pet.Hawk");
    EXPECT_FALSE(marks[0].IsNew);
    EXPECT_EQ(world.gameServer.ChannelsOf("UpdatePetIsNew"), std::vector<int32_t>{2});
    const auto infos = world.mapper.Of<VM::CardInfoVo>();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->Pet->Pet.str(), "Pet.Hawk");
}

TEST_F(CardPageRoad, EquippingIntoSlotOneSendsTheDeckAndThePushRedrawsThePage) {
    ServeEquips();
    Rexes::GuiEquipPet().Invoke(String("Pet.Dragon"));
    world.Step();
    ASSERT_TRUE(world.Press(SlotPath(1, "SelectBtn")));
    // The push redraws the slot and the reply clears the focus and starts the
    // flight; they can come in different frames, in either order.
    ASSERT_TRUE(world.WaitFor([&] {
        return SlotPets()[1] == "Pet.Dragon" && Rexes::FocusingPetCard().Value().IsNullOrEmpty();
    })) << SlotPets()[1] << " focusing " << Rexes::FocusingPetCard().Value().str();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Key.str(), "Pet.Dragon");
    EXPECT_EQ(sent[0].CardDeck, CardDeckTypes::AttackA);
    EXPECT_EQ(sent[0].Index, 1);
    EXPECT_EQ(world.gameServer.ChannelsOf("EquipPetAt"), std::vector<int32_t>{1});
    world.RunFor(1.0);
    // The card flew into slot 1; the owned group lost Dragon and got Corgi back.
    auto card = page->EquipSlot(1)->EquippedCard();
    EXPECT_EQ(card->Owner()->Parent(), page->EquipSlot(1)->CardHolder.Lock().get());
    EXPECT_EQ(card->Owner()->LocalPosition(), Platform::Vector3(0, 0, 0));
    EXPECT_TRUE(Rexes::FocusingPetCard().Value().IsNullOrEmpty());
    const auto group = GroupPets();
    EXPECT_EQ(group.size(), 8u);
    EXPECT_EQ(std::count(group.begin(), group.end(), "Pet.Dragon"), 0);
    EXPECT_EQ(std::count(group.begin(), group.end(), "Pet.Corgi"), 1);
    EXPECT_EQ(world.Cache()->GetCardDeck(CardDeckTypes::AttackA)->Cards[1].str(), "Pet.Dragon");

    // Moving it onto the empty open position is refused and the choice stays.
    Rexes::GuiSwapPet().Invoke(1, String("Pet.Dragon"));
    world.Step();
    ASSERT_TRUE(world.Press(SlotPath(0, "SelectBtn")));
    world.Step(5);
    EXPECT_EQ(Oks(), std::vector<std::string>{Varnik::Data::ClientText::NoEquipSlot()});
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(page->EmptyButton.Lock()->Interactable);
    EXPECT_EQ(Mediator()->Mode(), EquipActionModes::Swap);
}

TEST_F(CardPageRoad, UnlockingTheNextSlotWithGoldAfterAYesOpensIt) {
    world.gameServer.Reply<P::OpenPetSlot, Tessil::EmptyResult>([&](const P::OpenPetSlot&) {
        auto push = std::make_shared<P::EquipPetOpenSlotNotify>();
        push->EquipPetSlots = 3;
        world.gameServer.PushAll(Tessil::Value(push));
        return Tessil::EmptyResult::Empty();
    });
    auto slot = page->EquipSlot(2);
    ASSERT_FALSE(slot->IsOpened());
    ASSERT_TRUE(world.Press(SlotPath(2, "AddBtn")));
    // The economy service asks first: the price in gold.
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_NE(questions->Shown[0]->Message.str().find(
                  std::to_string(TazenGameConfig::Default()->GetOpenEquipPetSlotPrice(2, 1))),
              std::string::npos)
        << questions->Shown[0]->Message.str();
    EXPECT_TRUE(world.gameServer.ChannelsOf("OpenPetSlot").empty());
    ASSERT_TRUE(questions->Shown[0]->OnYes);
    questions->Shown[0]->OnYes->Callback()();
    const std::string opened(Varnik::Functions::GuiTypes::EquipSlotOpened);
    // The reply tells the controllers and the push opens the slot: wait for both.
    ASSERT_TRUE(world.WaitFor([&] { return std::count(events.begin(), events.end(), opened) == 1 && slot->IsOpened(); }));
    const auto opens = world.gameServer.Taken<P::OpenPetSlot>();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].Type, BattleSides::Attack);
    EXPECT_EQ(opens[0].Count, 1);
    EXPECT_FALSE(opens[0].UseDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenPetSlot"), std::vector<int32_t>{1});
    world.Step(2);
    EXPECT_TRUE(slot->IsOpened());
    EXPECT_FALSE(slot->AddBtn.Lock()->Owner()->ActiveSelf());
    // The next position now offers its unlock.
    EXPECT_TRUE(page->EquipSlot(3)->AddBtn.Lock()->Owner()->ActiveSelf());
}

TEST_F(CardPageRoad, AnEquipTheServerRefusesShowsItsStatusTextAndClearsTheFocus) {
    world.gameServer.Refuse<P::EquipPetAt>("PetPositionInvalid");
    Rexes::GuiEquipPet().Invoke(String("Pet.Dragon"));
    world.Step();
    ASSERT_TRUE(world.Press(SlotPath(1, "SelectBtn")));
    const std::string text = Varnik::Model::Texts::GetText(VarnikStatusCode::PetPositionInvalid);
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_EQ(Oks(), std::vector<std::string>{text});
    EXPECT_TRUE(Rexes::FocusingPetCard().Value().IsNullOrEmpty());
    EXPECT_EQ(GroupPets().size(), 8u);
    EXPECT_EQ(SlotPets()[1], "Pet.Corgi");
}

}  // namespace
