// The card page of the sample's main UI in the logged-in world: the redraw
// from the record with its queued steps, the deck toggles and the one deck
// change sent for quick changes, equipping and moving through the shared
// "Gui.EquipPet" path, refused targets, the totals, a short deck and a pet no
// longer owned, and replies after the page is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/data/DataStorage.h"
#include "framework/net/NetworkClient.h"
#include "game/views/ShakeEffects.h"
#include "gui/cards/Gui_PageCardMediator.h"
#include "gui/cards/tests/CardPageWorld.h"
#include "gui/cards/tests/CardTestSupport.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "protocol/PetMessages.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using CardTesting::CardPageWorld;
using Tessil::String;
using Varnik::Client::Rexes;
namespace P = Varnik::Protocol;

// Opens the page on the sample player before each test and keeps the OK dialogs shown from then
// on. Tests change the cache's record in place and redraw, or invoke the Rexes commands that the
// cards and slots use.
class CardPage : public CardPageWorld {
protected:
    void SetUp() override {
        dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
        Open(CardTesting::SamplePlayer());
        // The login's notice.
        dialogs->Shown.clear();
    }
    // The texts of the dialogs since Shown was last cleared, oldest first.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& d : dialogs->Shown) texts.push_back(d->Message.str());
        return texts;
    }
    // A slot counts as a target when its card holder has a ShakeEffect and its select button can
    // be pressed. A false result means that at least one of the two is missing.
    bool Shaking(int i) const {
        auto holder = page->EquipSlot(i)->CardHolder.Lock();
        auto shake = holder->GetComponent<Varnik::Views::ShakeEffect>();
        return shake && page->EquipSlot(i)->SelectBtn.Lock()->Interactable;
    }
    std::string Digits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& d) const {
        return d.Lock()->text().str();
    }

    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::OkDialogVo>> dialogs;
};

// Deck A holds Tabby and Corgi in positions 0 and 1, and an empty text stands for a slot without a
// card. The group must leave out the pets in the deck, or one pet would be offered twice.
TEST_F(CardPage, TheRedrawShowsTheSelectedDeckAndTheOwnedPetsOutsideIt) {
    ASSERT_EQ(page->EquipedPetSlots.size(), 6u);
    EXPECT_EQ(SlotPets(), (std::vector<std::string>{"Pet.Tabby", "Pet.Corgi", "", "", "", ""}));
    // Five owned pets outside the deck; the sample's Retired is not owned.
    EXPECT_EQ(GroupPets().size(), 5u);
    for (const auto& key : GroupPets()) EXPECT_NE(key, "Pet.Tabby");
    EXPECT_TRUE(page->SelectedAttackA.Lock()->IsOn());
    EXPECT_EQ(page->EquipSlot(1)->EquippedCard()->EquipIndex, 1);
    // Slot 2 is the next one to open, slot 3 shows its level.
    EXPECT_TRUE(page->EquipSlot(2)->AddBtn.Lock()->Owner()->ActiveSelf());
    EXPECT_TRUE(page->EquipSlot(3)->LevelOpenText.Lock()->Owner()->ActiveSelf());
    for (auto* obj : {page->EquipSlot(0)->Owner(), page->ScoreRateAttack.Lock().get()}) {
        SCOPED_TRACE(obj->GetName().str());
        EXPECT_TRUE(obj->ActiveInHierarchy());
        EXPECT_GT(PetGroupGrid::SeenY(*obj), -9.5f);
        EXPECT_LT(PetGroupGrid::SeenY(*obj), 9.5f);
    }
}

// PerformDisplay draws at once but leaves the totals, the toggles and the scroll height to steps
// queued for the next fixed step. Overwriting a total and MaxY in between shows that the queued
// steps write them: values set during the redraw itself would be lost here.
TEST_F(CardPage, TheTotalsTogglesAndScrollHeightFollowAtTheNextFixedStep) {
    page->PerformDisplay(world.Cache()->Data());
    // Reset between the redraw and its queued steps.
    page->ScoreRateAttackText.Lock()->UpdateText(String(""));
    auto drag = pageObj->GetComponent<ScreenDragPageComponent>();
    drag->MaxY = -1;
    world.Step();
    const auto& cache = world.Cache();
    EXPECT_EQ(Digits(page->ScoreRateAttackText),
              Gui_PageCardBehavior::ScoreRateText(cache->GetScoreRate(BattleSides::Attack)));
    EXPECT_EQ(Digits(page->VitalityText), std::to_string(cache->GetBattleVitiality()));
    EXPECT_EQ(Digits(page->StepText), std::to_string(cache->GetPlayerGameStepLimit(true)));
    // The page can scroll as far as the heights of the owned and the unopened group together.
    const float spans = page->PetGroup.Lock()->GetComponent<Gui_SpanBehavior>()->Height +
                        page->UnopenGroup.Lock()->GetComponent<Gui_SpanBehavior>()->Height;
    EXPECT_FLOAT_EQ(drag->MaxY, spans);
    // Toggles A to C for the sample's top level; the selected one grey.
    const auto config = PlayerConfig::Default()->GetCharLevelConfigMinMax(30);
    ASSERT_TRUE(config);
    for (int k = 0; k < 5; ++k) {
        auto toggle = page->DeckToggle(static_cast<CardDeckTypes>(k));
        SCOPED_TRACE(k);
        // Toggle k is shown when the level allows more than k decks, so a count of 3 shows k = 0,
        // 1 and 2. Only the red channel is compared for the grey.
        EXPECT_EQ(toggle->Owner()->ActiveSelf(), config->CardDeckCount > k);
        const auto color = toggle->Owner()->GetComponent<Platform::Graphic>()->GraphicColor;
        EXPECT_FLOAT_EQ(color.r, k == 0 ? 0.5f : 1.0f);
    }
}

// The rate is a factor, so 1.25 reads as 125%. These rates are all exact as floats, so the cases
// say nothing about how a fraction of a percent is rounded.
TEST_F(CardPage, TheScoreRateReadsAsAWholePercent) {
    const struct {
        float rate;
        const char* text;
    } cases[] = {{1.25f, "125%"}, {1.0f, "100%"}, {0.0f, "0%"}, {2.5f, "250%"}};
    for (const auto& c : cases) EXPECT_EQ(Gui_PageCardBehavior::ScoreRateText(c.rate), c.text) << c.rate;
}

TEST_F(CardPage, QuickDeckChangesSendOnlyTheLastOneASecondLater) {
    // Counts the deck changes the server has received, by the channel noted for each request.
    const auto changes = [&] { return world.gameServer.ChannelsOf("ChangeCardDeck").size(); };
    world.gameServer.Reply<P::ChangeCardDeck, Tessil::EmptyResult>(Tessil::EmptyResult::Empty());
    // The toggle of the deck in use changes nothing, also from the redraw.
    auto a = page->SelectedAttackA.Lock();
    // Switching off and on again raises a real change of the toggle for the deck already in use.
    // It must not start the delayed send, or the count of one request further down would not hold.
    a->SetIsOn(false);
    a->SetIsOn(true);
    Redraw();
    EXPECT_EQ(world.Cache()->Data()->SelectedAttackCardDeck, CardDeckTypes::AttackA);

    // Deck B gets a pet that deck A lacks, so the slots can tell which deck is drawn.
    world.Cache()->GetCardDeck(CardDeckTypes::AttackB)->Cards = {String("Pet.Dragon"), String(), String(), String(),
                                                                 String(), String()};
    // Each change starts the one-second wait again. The last toggle comes 0.6 s after the first,
    // and the loop ends 0.3 s after the last.
    for (auto deck : {CardDeckTypes::AttackB, CardDeckTypes::AttackC, CardDeckTypes::AttackB}) {
        page->DeckToggle(deck)->SetIsOn(true);
        world.RunFor(0.3);
    }
    EXPECT_EQ(world.Cache()->Data()->SelectedAttackCardDeck, CardDeckTypes::AttackB);
    EXPECT_TRUE(page->SelectedAttackB.Lock()->IsOn());
    // The slots show deck B at once.
    EXPECT_EQ(SlotPets(), (std::vector<std::string>{"Pet.Dragon", "", "", "", "", ""}));
    // Now 0.9 s have passed since the last change but 1.5 s since the first. A wait counted from
    // the first change would already have sent its request.
    world.RunFor(0.6);
    EXPECT_EQ(changes(), 0u);
    ASSERT_TRUE(world.WaitFor([&] { return changes() == 1; }));
    // Leaves time for a second request, so that the single channel entry below proves that the
    // earlier choices were dropped and not just late.
    world.RunFor(1.5);
    EXPECT_EQ(world.gameServer.ChannelsOf("ChangeCardDeck"), std::vector<int32_t>{4});
    std::vector<CardDeckTypes> sent;
    for (const auto& r : world.gameServer.Taken<P::ChangeCardDeck>()) sent.push_back(r.CardDeck);
    EXPECT_EQ(sent, std::vector<CardDeckTypes>{CardDeckTypes::AttackB});
}

// An equip carries only the pet's key, a move the slot it leaves and the key. Both set the
// mediator's mode and wait for a target slot or for a click on the empty button.
TEST_F(CardPage, EquipAndMoveShareOnePathAndAreToldApartByTheirArguments) {
    auto mediator = Mediator();
    ASSERT_TRUE(mediator);
    Rexes::GuiEquipPet().Invoke(String("Pet.Dragon"));
    EXPECT_EQ(mediator->Mode(), EquipActionModes::Equip);
    EXPECT_EQ(Rexes::FocusingPetCard().Value().str(), "Pet.Dragon");
    EXPECT_TRUE(page->EmptyButton.Lock()->Interactable);
    EXPECT_FALSE(Rexes::GuiScreenDragEnabled().Value());
    // Every open slot shakes, the others do not.
    EXPECT_TRUE(Shaking(0));
    // Slot 1 already holds Corgi: an occupied open slot is a target as well.
    EXPECT_TRUE(Shaking(1));
    EXPECT_FALSE(Shaking(3));
    // The owned group shows only the focusing card.
    EXPECT_EQ(GroupPets(), std::vector<std::string>{"Pet.Dragon"});

    // The empty button cancels the choice. All that the equip changed has to be undone here:
    // focus, shaking slots, the blocked screen drag and the narrowed owned group.
    page->EmptyButton.Lock()->Click();
    EXPECT_TRUE(Rexes::FocusingPetCard().Value().IsNullOrEmpty());
    EXPECT_FALSE(page->EmptyButton.Lock()->Interactable);
    EXPECT_FALSE(Shaking(0));
    EXPECT_TRUE(Rexes::GuiScreenDragEnabled().Value());
    EXPECT_EQ(GroupPets().size(), 5u);

    // The move of slot 0's pet: the focus stays unset and slot 0 keeps still.
    Rexes::GuiSwapPet().Invoke(0, String("Pet.Tabby"));
    EXPECT_EQ(mediator->Mode(), EquipActionModes::Swap);
    // With the focus unset during a move, the mediator's own key is what tells which pet is
    // moving.
    EXPECT_EQ(mediator->EquipKey().str(), "Pet.Tabby");
    EXPECT_TRUE(Rexes::FocusingPetCard().Value().IsNullOrEmpty());
    EXPECT_FALSE(Shaking(0));
    EXPECT_TRUE(Shaking(1));
}

// A refused target is not a cancel: the dialog appears, but the mode, the focus and the empty
// button stay as they were, so the player can pick another slot. Nothing may be sent to the
// server.
TEST_F(CardPage, RefusedTargetsShowTheirDialogAndKeepTheChoice) {
    auto mediator = Mediator();
    ASSERT_TRUE(mediator);
    const std::string noSlot = Varnik::Data::ClientText::NoEquipSlot();
    const struct {
        const char* name;
        std::function<void()> start;
        int32_t target;
        EquipActionModes mode;
    } cases[] = {
        {"a locked position", [] { Rexes::GuiEquipPet().Invoke(String("Pet.Dragon")); }, 3, EquipActionModes::Equip},
        {"beyond the deck", [] { Rexes::GuiEquipPet().Invoke(String("Pet.Dragon")); }, 6, EquipActionModes::Equip},
        {"a deck pet onto an empty open position",
         [this] {
             // Empty positions come as empty texts from the server, or as none.
             world.Cache()->GetCardDeck(CardDeckTypes::AttackA)->Cards[1] = String("");
             Rexes::GuiSwapPet().Invoke(0, String("Pet.Tabby"));
         },
         1, EquipActionModes::Swap},
        {"a deck pet onto a position of none",
         [this] {
             world.Cache()->GetCardDeck(CardDeckTypes::AttackA)->Cards[1] = String();
             Rexes::GuiSwapPet().Invoke(0, String("Pet.Tabby"));
         },
         1, EquipActionModes::Swap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Shown.clear();
        c.start();
        // Compared with its value before the attempt, since an equip has a focus to keep and a
        // move has none.
        const auto focus = Rexes::FocusingPetCard().Value();
        Rexes::GuiSwapEquipPetToIndex().Invoke(c.target);
        EXPECT_EQ(Messages(), std::vector<std::string>{noSlot});
        EXPECT_EQ(mediator->Mode(), c.mode);
        EXPECT_EQ(Rexes::FocusingPetCard().Value(), focus);
        EXPECT_TRUE(page->EmptyButton.Lock()->Interactable);
        // Ends the choice that the refusal left open, so the next case does not start in the mode
        // of this one.
        page->EmptyButton.Lock()->Click();
    }
    // Lets a few frames pass, so that a request sent by mistake has a chance to show up before the
    // check.
    world.Step(5);
    EXPECT_TRUE(world.gameServer.ChannelsOf("EquipPetAt").empty());
}

TEST_F(CardPage, AProfessionLockedPetGoesOnlyOnItsOwnProfessionsDeck) {
    // The sample's fox is a locked Spell pet; a locked Neutral one goes anywhere.
    CardTesting::AddPet("Pet.LockedNeutral", CardProfession::Neutral, PetFoodType::Any, 1);
    // The lock belongs to the pet's definition in DataStorage, not to the player's owned pet.
    Tessil::DataStorage::GetObject<PetInfo>(String("Pet.LockedNeutral"))->ProfessionLock = true;
    // A precondition of the sample: on a Spell deck the fox would be allowed and the refusal below
    // would not come.
    ASSERT_NE(world.Cache()->GetAttackProfession(), CardProfession::Spell);
    Rexes::GuiEquipPet().Invoke(String("Pet.Fox"));
    EXPECT_EQ(Messages(), std::vector<std::string>{Varnik::Model::Texts::GetText(VarnikStatusCode::PetEquipProfessionLock)});
    // This refusal comes before a choice exists, so unlike a refused target it leaves no mode and
    // no focus behind.
    EXPECT_EQ(Mediator()->Mode(), EquipActionModes::None);
    EXPECT_TRUE(Rexes::FocusingPetCard().Value().IsNullOrEmpty());

    Rexes::GuiEquipPet().Invoke(String("Pet.LockedNeutral"));
    EXPECT_EQ(Mediator()->Mode(), EquipActionModes::Equip);
    // Still the fox's dialog alone; the neutral pet added none.
    EXPECT_EQ(dialogs->Shown.size(), 1u);
    // A key without definition is ignored.
    Rexes::GuiEquipPet().Invoke(String("Pet.Nobody"));
    EXPECT_EQ(Mediator()->EquipKey().str(), "Pet.LockedNeutral");
}

TEST_F(CardPage, AShortDeckAndAPetNoLongerOwnedDrawEmptySlots) {
    // Past the cache's repair: three positions, one naming a pet not owned.
    auto deck = world.Cache()->GetCardDeck(CardDeckTypes::AttackA);
    deck->Cards = {String("Pet.Corgi"), String("Pet.Gone"), String("Pet.Tabby")};
    Redraw();
    // Slots past the end of the three positions must draw empty instead of reading beyond the
    // deck, and the unowned pet leaves a gap without moving Tabby up from position 2.
    EXPECT_EQ(SlotPets(), (std::vector<std::string>{"Pet.Corgi", "", "Pet.Tabby", "", "", ""}));
    // Eight positions: the six slots show the first six.
    deck->Cards = {String(), String("Pet.Dragon"), String(), String(), String(), String(), String("Pet.Fox"),
                   String("Pet.Hawk")};
    Redraw();
    EXPECT_EQ(SlotPets(), (std::vector<std::string>{"", "Pet.Dragon", "", "", "", ""}));
}

// While the page lives, the answer to an equip clears the focus. The second half uses this: after
// the page is destroyed, a focus that stays set shows that the reply was dropped.
TEST_F(CardPage, AFailedEquipClearsTheFocusAndAReplyAfterThePageIsGoneIsDropped) {
    const auto errors = [&] { return world.mapper.Of<Tessil::ErrorResult>().size(); };
    world.gameServer.Refuse<P::EquipPetAt>("PetPositionInvalid");
    Rexes::GuiEquipPet().Invoke(String("Pet.Dragon"));
    Rexes::GuiSwapEquipPetToIndex().Invoke(1);
    ASSERT_TRUE(world.WaitFor([&] { return errors() == 1; }));
    EXPECT_TRUE(Rexes::FocusingPetCard().Value().IsNullOrEmpty());
    EXPECT_EQ(GroupPets().size(), 5u);
    EXPECT_EQ(SlotPets()[1], "Pet.Corgi");

    // A reply held until the page is gone changes nothing.
    std::atomic<bool> release{false};
    // The handler holds the reply until release is set. The flag is atomic because the server's
    // thread reads it while the test's thread writes it.
    world.gameServer.Reply<P::EquipPetAt, Tessil::EmptyResult>([&](const P::EquipPetAt&) {
        for (int i = 0; i < 5000 && !release.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Tessil::EmptyResult::Empty();
    });
    Rexes::GuiEquipPet().Invoke(String("Pet.Dragon"));
    Rexes::GuiSwapEquipPetToIndex().Invoke(1);
    // Two requests, as the refused one counts too. Waiting for the second makes sure that it is on
    // its way before the page is destroyed.
    ASSERT_TRUE(world.WaitFor([&] { return world.gameServer.ChannelsOf("EquipPetAt").size() == 2; }));
    world.engine->Destroy(pageObj);
    world.Step();
    // Only after the destroy and a step, so the reply cannot reach a page that is still there.
    release.store(true);
    // The held reply read, so that the look below sees what it did.
    ASSERT_TRUE(world.WaitFor([&] { return !world.GameClient()->IsChannelBusy(Gui_PageCardMediator::EquipPetAtChannel); }));
    // The focus is still Dragon from the last equip, and nothing may clear it any more.
    EXPECT_FALSE(world.HappensSoon([&] { return Rexes::FocusingPetCard().Value().IsNullOrEmpty(); }));
    EXPECT_EQ(errors(), 1u);
}

TEST_F(CardPage, AClickedPetCardIsKeptInView) {
    auto card = page->PetGroup.Lock()->PetCards().at(0);
    auto* obj = card->Owner();
    // Put the card where the camera sees it at -4, 0 and 7.
    const auto placeAt = [&](float seen) {
        const float base = PetGroupGrid::SeenY(*obj);
        const float unit = PetGroupGrid::SeenY(*obj, obj->Position() + Platform::Vector3(0, 1, 0)) - base;
        auto p = obj->Position();
        p.y += (seen - base) / unit;
        obj->SetPosition(p);
    };
    // The seen height is brought into the range from -3 to 6.2: a card below is raised to -3, one
    // above is lowered to 6.2, and one inside stays where it is.
    const struct {
        float seen, after;
    } cases[] = {{-4.0f, -3.0f}, {0.0f, 0.0f}, {7.0f, 6.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        placeAt(c.seen);
        page->ClickCardFitCamera(*card);
        world.RunFor(0.3);
        EXPECT_NEAR(PetGroupGrid::SeenY(*obj), c.after, 1e-3);
    }
    // Outside any span the page goes back to its top.
    auto loose = world.engine->CreateObject("Loose");
    auto looseCard = loose->AddComponent<Gui_CardItemBehavior>();
    pageObj->SetLocalPosition(Platform::Vector3(3, 40, 2));
    page->ClickCardFitCamera(*looseCard);
    // The page keeps its x of 3, while both y and z go to 0. This happens at once, with no time
    // run in between.
    EXPECT_EQ(pageObj->LocalPosition(), Platform::Vector3(3, 0, 0));
}

TEST_F(CardPage, AProfessionPushForTheSelectedDeckSetsTheButtonsImageOnly) {
    auto button = page->ProfessionButton.Lock();
    ASSERT_TRUE(button);
    auto image = button->Owner()->GetComponent<Tessil::LudraDez::IndexedImage>();
    ASSERT_TRUE(image);
    const auto push = [&](CardDeckTypes deck, CardProfession profession) {
        auto notify = std::make_shared<P::ProfessionNotify>();
        notify->CardDeck = deck;
        notify->Profession = profession;
        world.gameServer.PushAll(Tessil::Value(notify));
    };
    push(CardDeckTypes::AttackA, CardProfession::Warrior);
    // The image's sprite index is the number of the profession. Waiting for Warrior first gives
    // the next push a known state to be compared with.
    ASSERT_TRUE(world.WaitFor([&] { return image->currentSprite == static_cast<int32_t>(CardProfession::Warrior); }))
        << image->currentSprite;
    // Another deck's profession is not the page's.
    push(CardDeckTypes::AttackB, CardProfession::Spell);
    // The push needs time to arrive, so the check watches for a while instead of looking once,
    // which would pass before the push was handled.
    EXPECT_FALSE(world.HappensSoon([&] { return image->currentSprite == static_cast<int32_t>(CardProfession::Spell); }));
    // Without character abilities the button stays hidden.
    EXPECT_FALSE(button->Owner()->ActiveSelf());
}

TEST_F(CardPage, AGoldChangeRedrawsTheOwnedGroupAndTheSlotsFromTheShownRecord) {
    auto data = world.Cache()->Data();
    data->Pets.push_back(CardTesting::OwnedPet("Pet.Tabby.Copy"));
    CardTesting::AddPet("Pet.Tabby.Copy", CardProfession::Cooking, PetFoodType::Sushi, 1);
    world.Cache()->GetCardDeck(CardDeckTypes::AttackA)->Cards[1] = String();
    // Called without a Redraw, so the new group and the emptied slot can only come from this call
    // reading the record that was changed in place.
    page->UpdateCurrency();
    // The five pets from before, the new copy, and Corgi, which is back in the group since its
    // position was emptied.
    EXPECT_EQ(GroupPets().size(), 7u);
    EXPECT_EQ(SlotPets()[1], "");
}

}  // namespace
