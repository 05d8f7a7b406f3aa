// The card page's equip slots in the logged-in world, their widgets made by
// hand and their card items from a producer the test offers: the lock
// display one fixed step after SetOpenSlot, the shake of open slots only, the
// staggered drop, the card drawn, hidden and kept, an empty pet key, the
// open request on channel 1 and its controller event or error, and the
// fly-in that returns the card to its holder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/net/NetworkClient.h"
#include "gui/cards/tests/CardTestSupport.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"
#include "gui/cards/Gui_Slot_EquipMediator.h"
#include "game/views/ShakeEffects.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CardUseState;
using VarnikScripts::GuiComponent::Gui_CardItemBehavior;
using VarnikScripts::GuiComponent::Gui_Slot_EquipBehavior;
namespace P = Varnik::Protocol;

// Sets only the key and the level, and each call makes a new record. A pet handed to
// PerformDisplay is therefore a different object from the one with the same key in the player's
// list.
std::shared_ptr<PlayerPetItem> Pet(const char* key) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = 1;
    return pet;
}

// Each test gets its own logged-in world and an empty page. Slots are built by hand with MakeSlot,
// time moves only when a test steps the world, and results are read from the widgets, from the
// recorded controller events or from the game server's list of taken messages.
class EquipSlot : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 30;
        player->Gold = 5000;
        player->EquipPetAttackSlots = 2;
        player->Pets = {Pet("Pet.Tabby"), Pet("Pet.Dragon")};
        world.LogIn(player);
        // A fatal gtest assertion leaves only the function it stands in. Without this check, a
        // failure recorded during LogIn would let SetUp carry on with a half-made world.
        ASSERT_FALSE(HasFatalFailure());
        CardTesting::RegisterCardTemplate(*world.engine);
        // Keys are appended in the order they arrive, so a test can compare the whole list and
        // notice an extra event as well as an absent one. The registration is held in world.keep,
        // which lasts as long as the world.
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener(
            [this](const String& key) { events.push_back(key.str()); }));
        page = world.engine->CreateObject("Slots");
        page->AddComponent<Platform::RectTransform>();
    }

    std::shared_ptr<Platform::SceneObject> Child(const char* name, Platform::SceneObject* parent) {
        auto obj = world.engine->CreateObject(name, parent);
        obj->AddComponent<Platform::RectTransform>();
        return obj;
    }
    // Builds a slot with its own set of widgets under the page. The slot stands at x = 3 times its
    // index, so slot 1 is at 3 and slot 2 at 6, which keeps the holders apart when a test compares
    // positions.
    std::shared_ptr<Gui_Slot_EquipBehavior> MakeSlot(int32_t index) {
        auto obj = Child(("Slot" + std::to_string(index)).c_str(), page.get());
        obj->SetLocalPosition(Platform::Vector3(static_cast<float>(index) * 3, 0, 0));
        auto slot = obj->AddComponent<Gui_Slot_EquipBehavior>();
        slot->CardHolder = Child("Holder", obj.get());
        slot->GoldIcon = Child("GoldIcon", obj.get());
        slot->Light = Child("Light", obj.get());
        slot->GoldText = Child("Price", obj.get())->AddComponent<Tessil::LudraDez::DigiImageGroup>();
        slot->LevelOpenText = Child("LevelOpen", obj.get())->AddComponent<Platform::Text>();
        slot->AddBtn = Child("Add", obj.get())->AddComponent<Platform::Button>();
        slot->SelectBtn = Child("Select", obj.get())->AddComponent<Platform::Button>();
        slot->Index = index;
        // The widgets and Index are assigned before this step, so the slot's first step already
        // finds them in place.
        world.Step();
        return slot;
    }
    // For a handle to a scene object this overload wins over the template below, which goes
    // through the component's owner instead. Both dereference Lock() unchecked, so the widget must
    // still be alive.
    static bool Shown(const Platform::Handle<Platform::SceneObject>& obj) { return obj.Lock()->ActiveSelf(); }
    template <class T>
    static bool Shown(const Platform::Handle<T>& c) {
        return c.Lock()->Owner()->ActiveSelf();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> page;
    std::vector<std::string> events;
};

TEST_F(EquipSlot, TheLockDisplayFollowsOneFixedStepAfterSetOpenSlot) {
    auto open = MakeSlot(1);
    auto next = MakeSlot(2);
    auto later = MakeSlot(3);
    const auto& cache = world.Cache();
    // The first argument marks the slot open, the second marks it as one that may be opened next.
    // Slot 1 gets true for the first, slot 2 gets false and then true, and slot 3 gets false twice
    // because 3 <= 2 fails whatever CanPetSlotOpen answers.
    for (auto& slot : {open, next, later})
        slot->SetOpenSlot(slot->Index < 2, cache->CanPetSlotOpen(slot->Index) && slot->Index <= 2);
    // Nothing shows before the step.
    EXPECT_FALSE(Shown(next->AddBtn));
    world.Step();

    // One row for each state: an open slot shows none of the lock widgets, the next one shows
    // price, button and light, and a later one shows only the level at which it opens.
    struct Case {
        std::shared_ptr<Gui_Slot_EquipBehavior> slot;
        bool price, button, light, level;
        std::string priceText, levelText;
    } cases[] = {
        {open, false, false, false, false, "", ""},
        {next, true, true, true, false,
         std::to_string(TazenGameConfig::Default()->GetOpenEquipPetSlotPrice(2, 1)), ""},
        {later, false, false, false, true, "",
         Varnik::Data::ClientText::GetLvOpenFormat(std::to_string(cache->GetPetSlotOpenLevel(3)))},
    };
    // The expected price is looked up in the configuration, so the literal pins the lookup itself.
    // Otherwise a wrong price could match on both sides.
    EXPECT_EQ(cases[1].priceText, "100");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot->Index);
        EXPECT_EQ(Shown(c.slot->GoldText), c.price);
        EXPECT_EQ(Shown(c.slot->GoldIcon), c.price);
        EXPECT_EQ(Shown(c.slot->AddBtn), c.button);
        EXPECT_EQ(Shown(c.slot->Light), c.light);
        EXPECT_EQ(Shown(c.slot->LevelOpenText), c.level);
        // Checked for every row, so a slot that shows no price must also hold an empty price text.
        // The level text is compared only where it is shown.
        EXPECT_EQ(c.slot->GoldText.Lock()->text().str(), c.priceText);
        if (c.level) {
            EXPECT_EQ(c.slot->LevelOpenText.Lock()->Content, c.levelText);
        }
    }
}

TEST_F(EquipSlot, OnlyOpenSlotsShakeAndTakeTheirSelectButton) {
    auto open = MakeSlot(0);
    auto locked = MakeSlot(3);
    open->SetOpenSlot(true, true);
    locked->SetOpenSlot(false, false);
    world.Step();
    EXPECT_FALSE(open->SelectBtn.Lock()->Interactable);
    // No step runs between Shake and the checks below, so the button and the ShakeEffect on the
    // holder must change within the call. The locked slot gets the same call and must ignore it.
    open->Shake(true);
    locked->Shake(true);
    EXPECT_TRUE(open->SelectBtn.Lock()->Interactable);
    EXPECT_FALSE(locked->SelectBtn.Lock()->Interactable);
    EXPECT_TRUE(open->CardHolder.Lock()->GetComponent<Varnik::Views::ShakeEffect>());
    EXPECT_FALSE(locked->CardHolder.Lock()->GetComponent<Varnik::Views::ShakeEffect>());
    // Gives the shake five frames to run, so that the holder's position after the click is that of
    // a shake stopped midway.
    world.Step(5);

    // The select button stops the shake and names the slot.
    std::vector<int32_t> chosen;
    world.keep.push_back(Rexes::GuiSwapEquipPetToIndex().AddActionListener([&](int32_t i) { chosen.push_back(i); }));
    EXPECT_TRUE(open->SelectBtn.Lock()->Click());
    EXPECT_EQ(chosen, std::vector<int32_t>{0});
    EXPECT_FALSE(open->SelectBtn.Lock()->Interactable);
    // MakeSlot gives the holder no offset, so zero is its resting place, and the click must bring
    // it back there exactly.
    EXPECT_EQ(open->CardHolder.Lock()->LocalPosition(), Platform::Vector3(0, 0, 0));
}

TEST_F(EquipSlot, TheHoldersDropInOneAfterTheOther) {
    std::vector<std::shared_ptr<Gui_Slot_EquipBehavior>> slots = {MakeSlot(0), MakeSlot(1), MakeSlot(2)};
    // The holders are hidden by the call itself, before any frame passes. A holder that becomes
    // active again has therefore started its drop.
    for (auto& slot : slots) slot->CardSimpleFadeIn();
    for (auto& slot : slots) EXPECT_FALSE(Shown(slot->CardHolder));
    // 0.02 s frames: slot i starts at 0.1 s times i and lands 0.15 s later.
    const auto shownAfter = [&](int frames) {
        world.Step(frames);
        std::vector<bool> shown;
        for (auto& slot : slots) shown.push_back(Shown(slot->CardHolder));
        return shown;
    };
    // Frames add up over the three calls: 2, 7 and 12 frames are 0.04, 0.14 and 0.24 s. Slot 1
    // starts at 0.1 s and slot 2 at 0.2 s, so each look falls after one more start and before the
    // next.
    EXPECT_EQ(shownAfter(2), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shownAfter(5), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(shownAfter(5), (std::vector<bool>{true, true, true}));
    // Brings the total to 22 frames, or 0.44 s. The last slot lands at 0.2 + 0.15 = 0.35 s, so all
    // three must be at rest.
    world.Step(10);
    for (auto& slot : slots) EXPECT_FLOAT_EQ(slot->CardHolder.Lock()->LocalPosition().y, 0.0f);
}

TEST_F(EquipSlot, TheCardIsMadeOnceHiddenWhenEmptyAndAnEmptyKeyIsLogged) {
    auto slot = MakeSlot(1);
    slot->PerformDisplay(Pet("Pet.Tabby"));
    auto card = slot->EquippedCard();
    ASSERT_TRUE(card);
    // The slot's index is part of the card's tree id, which keeps the ids of several slots' cards
    // distinct.
    EXPECT_EQ(card->GetComponent<Tessil::LudraDez::DezTreeComponent>()->Id.str(), "Slot1_Card");
    EXPECT_EQ(card->Owner()->GetName().str(), "PetCard");
    EXPECT_EQ(card->Owner()->Parent(), slot->CardHolder.Lock().get());
    EXPECT_FLOAT_EQ(card->Owner()->LocalScale().x, 0.28f);
    EXPECT_EQ(card->UseState(), CardUseState::Equip);
    EXPECT_EQ(card->EquipIndex, 1);
    EXPECT_EQ(card->DisplayedData()->Pet.str(), "Pet.Tabby");

    // A null pet hides the card but does not destroy it. The next pet must reuse that same object,
    // which the identity check and the child count of one below confirm.
    slot->PerformDisplay(nullptr);
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    slot->PerformDisplay(Pet("Pet.Dragon"));
    EXPECT_TRUE(card->Owner()->ActiveSelf());
    EXPECT_EQ(slot->EquippedCard(), card);
    EXPECT_EQ(slot->CardHolder.Lock()->ChildCount(), 1);

    // A record without a key draws the slot empty and says "Pet".
    auto blank = std::make_shared<PlayerPetItem>();
    slot->PerformDisplay(blank);
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "Pet: the equip slot 1"), 1);

    // The card's buttons follow the page's pending choice.
    slot->PerformDisplay(Pet("Pet.Dragon"));
    // The toggle and the button are added by hand to the card already made. The slot must look
    // them up when SetEquipButtonEnabled is called, because they did not exist when the card was
    // created.
    card->MenuBtn = Child("Menu", card->Owner())->AddComponent<Platform::Toggle>();
    Child("Use", card->Owner())->AddComponent<Platform::Button>();
    slot->SetEquipButtonEnabled(false);
    EXPECT_FALSE(card->MenuBtn.Lock()->Interactable);
    EXPECT_FALSE(card->Owner()->GetComponentInChildren<Platform::Button>(true)->Interactable);
    slot->SetEquipButtonEnabled(true);
    EXPECT_TRUE(card->MenuBtn.Lock()->Interactable);
}

TEST_F(EquipSlot, OpeningASlotSendsTheAttackSideOnChannelOneAndTellsTheControllers) {
    // The answer is set up before the request goes out, so the server has it ready when the
    // message arrives.
    world.gameServer.Reply<P::OpenPetSlot, Tessil::EmptyResult>(Tessil::EmptyResult::Empty());
    auto slot = MakeSlot(2);
    // Returns a callable, and the message goes out when that is called. The false passed to it is
    // matched below by UseDiamond being unset.
    auto request = slot->RequestOpenEquipSlot();
    ASSERT_TRUE(request);
    request(false);
    const std::string opened(Varnik::Functions::GuiTypes::EquipSlotOpened);
    // The reply comes back over the network client, so the event is waited for and not expected
    // straight after the call.
    ASSERT_TRUE(world.WaitFor([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{opened});
    const auto sent = world.gameServer.Taken<P::OpenPetSlot>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type, BattleSides::Attack);
    // The message asks for a number of slots, not for a particular one: Count is 1 although this
    // slot's index is 2.
    EXPECT_EQ(sent[0].Count, 1);
    EXPECT_FALSE(sent[0].UseDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenPetSlot"), std::vector<int32_t>{1});
}

TEST_F(EquipSlot, AFailedOpenGoesToTheMapperAndAReplyAfterTheSlotIsGoneIsDropped) {
    // Counts all errors the mapper has recorded so far, so a total still at 1 at the end of the
    // test means the second request added none.
    const auto errors = [&] { return world.mapper.Of<Tessil::ErrorResult>().size(); };
    world.gameServer.Refuse<P::OpenPetSlot>("NotEnoughGold");
    auto slot = MakeSlot(2);
    slot->RequestOpenEquipSlot()(true);
    ASSERT_TRUE(world.WaitFor([&] { return errors() == 1; }));
    EXPECT_TRUE(events.empty());

    // The second request would succeed, so a slot that still handled its reply would raise the
    // opened event. That makes the empty event list at the end meaningful.
    world.gameServer.Reply<P::OpenPetSlot, Tessil::EmptyResult>(Tessil::EmptyResult::Empty());
    slot->RequestOpenEquipSlot()(false);
    // Destroyed after the request has been sent and before its reply is waited for, which is the
    // order this case is about.
    world.engine->Destroy(slot->OwnerShared());
    world.Step();
    // Its reply read, so that the look below sees what it did.
    ASSERT_TRUE(world.WaitFor([&] {
        // Two taken messages count the refused request and this one. That alone shows only that
        // the server received it, while a channel no longer busy shows that the reply has come in.
        return world.gameServer.ChannelsOf("OpenPetSlot").size() == 2 &&
               !world.GameClient()->IsChannelBusy(VarnikScripts::GuiComponent::Gui_Slot_EquipMediator::OpenPetSlotChannel);
    }));
    world.Step(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(errors(), 1u);
}

TEST_F(EquipSlot, TheFlyInStartsAtTheGivenPlaceAndEndsInTheHolder) {
    auto slot = MakeSlot(1);
    slot->PerformDisplay(Pet("Pet.Tabby"));
    auto card = slot->EquippedCard();
    auto* obj = card->Owner();
    // Taken before the flight starts, in world coordinates, because the card changes its parent on
    // the way and its local position would not be comparable.
    const Platform::Vector3 home = obj->Position();
    const Platform::Vector3 from(-5, -4, 0);
    slot->CardEquipFadeIn(from);
    // Above the slots while it flies, from the given place.
    EXPECT_EQ(obj->Parent(), page.get());
    EXPECT_EQ(obj->Position(), from);
    // Half-way it is still on its way.
    world.Step(15);
    // 15 frames are 0.3 s. Less the 0.1 s delay, that is 0.2 s of the 0.4 s flight, so x must lie
    // strictly between the start and home.
    EXPECT_EQ(obj->Parent(), page.get());
    EXPECT_GT(obj->Position().x, from.x);
    EXPECT_LT(obj->Position().x, home.x);
    // 0.1 s delay and 0.4 s across.
    world.Step(12);
    // 27 frames in all are 0.54 s, just past the 0.5 s the flight takes, so the card must be back
    // under its holder.
    EXPECT_EQ(obj->Parent(), slot->CardHolder.Lock().get());
    EXPECT_EQ(obj->LocalPosition(), Platform::Vector3(0, 0, 0));
    // The local position is set exactly, but the world position is worked out through the parents,
    // so it is compared with a small tolerance.
    EXPECT_NEAR(obj->Position().x, home.x, 1e-4);
    EXPECT_NEAR(obj->Position().y, home.y, 1e-4);
}

}  // namespace
