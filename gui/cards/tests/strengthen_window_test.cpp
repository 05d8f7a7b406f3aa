// The strengthening window from its sample layout in the logged-in world,
// the game server's clock set to the world's: the gold road's price and
// answers for an unowned pet, the strengthen line, the cool-down on the card
// picture by the server clock, the clearing offer, the requests of both roads
// on channel 1, the ring road handing on to the card info window, a gold
// reply whose offer is gone, and the stick upgrade playing itself out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ServerDateTime.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/StrengthenComponent.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/StringHelper.h"
#include "model/player/GameData.h"
#include "protocol/PetMessages.h"
#include "protocol/ShopMessages.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using namespace CardWindowTesting;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Data::ClientText;
using Varnik::Helpers::StringHelper;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;
using VarnikScripts::GuiComponent::StickUpgradeComponent;
using VarnikScripts::GuiComponent::StrengthenComponent;

// The path starts at the instantiated canvas, and world.Press looks the button up by it.
constexpr const char* BuyPath = "StrengthenWindowCanvas/StrengthenWindow/BuyOneBtn";

// The window is created once per test and then driven from outside: Open hands it a record, Press
// clicks its button, and the outcome is read from its labels, the recorded dialogs and the
// requests the server counted.
class StrengthenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        world.withSupport = true;
        // One clock for both sides, so the cool-downs agree.
        world.gameServer.ServerTicks.store(world.clock->UtcNow().Ticks());
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 10;
        // Far above the price of 10 shown for the unowned tabby, so its refusal is not for want of
        // gold.
        player->Gold = 1000;
        player->Ring = 1000;
        player->Diamond = 5000;
        auto corgi = std::make_shared<PlayerPetItem>();
        corgi->Pet = String("Pet.Corgi");
        corgi->Level = 5;
        // Two short of the 5 at which the tests treat the corgi as full; the strengthen line is
        // checked against that difference.
        corgi->Strengthen = 3;
        player->Pets = {corgi};
        world.LogIn(player);
        // A fatal failure inside LogIn does not end SetUp by itself.
        ASSERT_FALSE(HasFatalFailure());
        root = world.engine->Templates().Instantiate("Cards/StrengthenWindow");
        ASSERT_TRUE(root);
        world.Step(2);
        auto object = root->Find("StrengthenWindow");
        // The window's logic and its pop-up behaviour are two components of the same object, so
        // both are fetched from it.
        window = object->GetComponent<StrengthenComponent>();
        popUp = object->GetComponent<Varnik::Views::PopUpWindowComponent>();
        ASSERT_TRUE(window && popUp);
        // Recording starts after the login and before any test opens the window, so the tests can
        // expect exact counts and read the first entry.
        oks = world.KeepRecords<CM::OkDialogVo>();
        yesNos = world.KeepRecords<CM::YesNoDialogVo>();
        infos = world.KeepRecords<CM::CardInfoVo>();
    }

    Tessil::DateTime ServerNow() const { return world.Cache()->ServerTime()->ServerNow(); }
    // The item is the cache's own, not a copy: changes to it are seen by whatever else reads the
    // cached pet, and its pointer can be compared.
    std::shared_ptr<PlayerPetItem> Corgi() const { return world.Cache()->GetPetItem(String("Pet.Corgi")); }
    // The two arguments choose the road. A pet without an offer is strengthened for rings, an
    // offer without a pet is bought for gold, and a record with neither opens nothing new.
    void Open(const std::shared_ptr<PlayerPetItem>& pet, const std::shared_ptr<ShopCardItem>& offer) {
        auto vo = std::make_shared<CM::StrengthenVo>();
        vo->PlayerPet = pet;
        vo->ShopCard = offer;
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::StrengthenVo>(vo);
    }
    // Only the card key is filled in; the other fields keep their defaults.
    static std::shared_ptr<ShopCardItem> Offer(const char* card) {
        auto offer = std::make_shared<ShopCardItem>();
        offer->Card = String(card);
        return offer;
    }
    // Looked up again on every call through the window's current card picture, so a test should
    // call it after Open. The result is null when the handle no longer has its object.
    std::shared_ptr<Tessil::LudraDez::ProgressBarComponent> Bar() const {
        return window->CardImage()->CardNumProgress.Lock();
    }

    // Declared first and therefore destroyed last, after the pointers to the window and the
    // records are released.
    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<StrengthenComponent> window;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<CM::OkDialogVo>> oks;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<CM::YesNoDialogVo>> yesNos;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<CM::CardInfoVo>> infos;
};

TEST_F(StrengthenWindow, AnOfferOfAnUnownedPetShowsTheFirstGoldPriceAndCannotBeBought) {
    Open(nullptr, Offer("Pet.Tabby"));
    world.Step();
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(TextOf(window->PriceLabel), "10");
    EXPECT_TRUE(Shown(window->PriceGold));
    EXPECT_FALSE(Shown(window->PriceRing));
    EXPECT_EQ(TextOf(window->Times), ClientText::Strengthen());
    EXPECT_EQ(window->GetChild().size(), 3u);
    ASSERT_TRUE(world.Press(BuyPath));
    ASSERT_EQ(oks->Shown.size(), 1u);
    // An unowned pet is refused with the same message as a fully strengthened one.
    EXPECT_EQ(oks->Shown[0]->Message.str(), ClientText::MaxStrengthen());
    // The absence of a request can only be shown by giving it time to appear.
    EXPECT_FALSE(world.HappensSoon([&] { return world.gameServer.Count("ShopBuyStrengthen on channel 1") > 0; }));

    // An empty record opens nothing new; a second set-up keeps three boxes.
    Open(nullptr, nullptr);
    Open(Corgi(), nullptr);
    EXPECT_EQ(window->GetChild().size(), 3u);
}

TEST_F(StrengthenWindow, TheStrengthenLineCountsWhatIsLeft) {
    Open(Corgi(), nullptr);
    // Five minus the corgi's three leaves 2. The labels are already set when Open returns, so no
    // frame is needed.
    EXPECT_EQ(TextOf(window->Times), ClientText::Strengthen() + " x" + StringHelper::StringYellow("2"));
    EXPECT_TRUE(Shown(window->PriceRing));
    EXPECT_EQ(TextOf(window->PriceLabel), std::to_string(Corgi()->GetStrengthenRing()));

    // A copy, so the cached corgi keeps its three.
    auto full = std::make_shared<PlayerPetItem>(*Corgi());
    full->Strengthen = 5;
    Open(full, nullptr);
    // With nothing left the count is dropped altogether; the line does not read x0.
    EXPECT_EQ(TextOf(window->Times), ClientText::Strengthen());
    ASSERT_TRUE(world.Press(BuyPath));
    ASSERT_EQ(oks->Shown.size(), 1u);
    EXPECT_EQ(oks->Shown[0]->Message.str(), ClientText::MaxStrengthen());
}

TEST_F(StrengthenWindow, TheCoolDownShowsItsRemainingTimeByTheServerClockAndOffersClearing) {
    auto pet = Corgi();
    // Taken once, so the cases share one reference time and the expected texts can be exact.
    const auto now = ServerNow();
    // Ten minutes with four elapsed leave 0:06:00 and a fill of 4 / 10 = 0.4, the elapsed share.
    // Hours are not turned into days, so 26 hours read 26:00:00. In the last case the start is ten
    // minutes ahead and the end five: the end is still to come, yet the bar stays hidden because
    // the end precedes the start.
    struct Case {
        Tessil::TimeSpan length, elapsed;
        bool shown;
        std::string text;
        float fill;
    } cases[] = {
        {Tessil::TimeSpan::FromMinutes(10), Tessil::TimeSpan::FromMinutes(4), true, "0:06:00", 0.4f},
        {Tessil::TimeSpan::FromHours(26), Tessil::TimeSpan(), true, "26:00:00", 0.0f},
        {Tessil::TimeSpan::FromMinutes(10), Tessil::TimeSpan::FromMinutes(11), false, "", 0},
        // An end that is not after its start hides the bar.
        {Tessil::TimeSpan(), Tessil::TimeSpan(), false, "", 0},
        {Tessil::TimeSpan::FromMinutes(-5), Tessil::TimeSpan::FromMinutes(-10), false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pet->CDStartTimeStamp = now - c.elapsed;
        pet->CDEndTimeStamp = pet->CDStartTimeStamp + c.length;
        Open(pet, nullptr);
        // Called directly instead of waiting a second, so the bar is refreshed without the clock
        // moving past the expected remaining time.
        window->OnSecondAction();
        auto bar = Bar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->Owner()->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(bar->PercentTxt.Lock()->Content, c.text);
            EXPECT_NEAR(bar->Slider.Lock()->FillAmount(), c.fill, 0.001f);
        }
    }

    // In its cool-down the buy button offers clearing for the diamond price.
    pet->CDStartTimeStamp = now - Tessil::TimeSpan::FromMinutes(4);
    pet->CDEndTimeStamp = pet->CDStartTimeStamp + Tessil::TimeSpan::FromMinutes(10);
    Open(pet, nullptr);
    // Outside a cool-down the button would take the strengthening road, and the checks below would
    // test something else.
    ASSERT_TRUE(pet->IsInCD());
    world.gameServer.Reply<P::PetClearStrengthenCD, Tessil::EmptyResult>(std::make_shared<Tessil::EmptyResult>());
    ASSERT_TRUE(world.Press(BuyPath));
    ASSERT_EQ(yesNos->Shown.size(), 1u);
    EXPECT_NE(yesNos->Shown[0]->Message.str().find(StringHelper::StringDiamond(std::to_string(pet->ClearCDDiamond()))),
              std::string::npos);
    // The press has only asked so far; no strengthening was sent alongside the question.
    EXPECT_EQ(world.gameServer.Count("PetStrengthen on channel 1"), 0);
    // Callback() returns the stored function and the second pair of parentheses runs it, as a
    // press on Yes would.
    yesNos->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return world.gameServer.Count("PetClearStrengthenCD on channel 1") == 1; }));
}

TEST_F(StrengthenWindow, ARingStrengtheningHandsThePetToTheCardInfoWindowAndCloses) {
    // The reply is built from the request, so the result names the pet that was actually sent.
    world.gameServer.Reply<P::PetStrengthen, P::PetStrengthenResult>([](const P::PetStrengthen& request) {
        auto result = std::make_shared<P::PetStrengthenResult>();
        result->Key = request.Key;
        return result;
    });
    Open(Corgi(), nullptr);
    world.Step();
    ASSERT_TRUE(world.Press(BuyPath));
    ASSERT_TRUE(world.WaitFor([&] { return !infos->Shown.empty(); }));
    // Comparing the whole list proves two things: the request used channel 1, and it was sent
    // exactly once.
    EXPECT_EQ(world.gameServer.ChannelsOf("PetStrengthen"), std::vector<int32_t>{1});
    const auto sent = world.gameServer.Taken<P::PetStrengthen>();
    const auto count = [&](auto pred) { return std::count_if(sent.begin(), sent.end(), pred); };
    // With one request in the list, a count of 0 here means it did not ask to pay with diamonds,
    // and the 1 below means it named the corgi.
    EXPECT_EQ(count([](const P::PetStrengthen& r) { return r.ConsumeDiamond; }), 0);
    EXPECT_EQ(count([](const P::PetStrengthen& r) { return r.Key.str() == "Pet.Corgi"; }), 1);
    const auto& info = infos->Shown[0];
    // Compares pointers: the card info window receives the cached pet itself.
    EXPECT_EQ(info->Pet, Corgi());
    EXPECT_EQ(info->State, CM::CardUseState::Equip);
    EXPECT_EQ(info->EquipIndex, 0);
    EXPECT_EQ(info->Side, PlayerSides::MySide);
    // Closing takes time, so half a second passes before the window is checked.
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
}

TEST_F(StrengthenWindow, AGoldReplyWhoseOfferIsGoneClosesTheWindow) {
    // The player owns the corgi; the shop's offer list holds none of it.
    world.gameServer.Reply<P::ShopBuyStrengthen, P::ShopBuyStrengthenResult>(std::make_shared<P::ShopBuyStrengthenResult>());
    // The offer names a pet the player owns, so unlike the tabby's it passes the check and the
    // request goes out.
    Open(nullptr, Offer("Pet.Corgi"));
    world.Step();
    ASSERT_TRUE(world.Press(BuyPath));
    ASSERT_TRUE(world.WaitFor([&] { return world.gameServer.Count("ShopBuyStrengthen on channel 1") == 1; }));
    ASSERT_TRUE(world.WaitFor([&] { return !popUp->IsPoppedUp(); }));
    // The missing offer raises no dialog, and the tips still report the success before the window
    // goes.
    EXPECT_TRUE(oks->Shown.empty());
    EXPECT_NE(TextOf(window->Tips).find(ClientText::StrengthenSuccess()), std::string::npos);
}

TEST_F(StrengthenWindow, TheStickUpgradePlaysItselfOutAndGoes) {
    auto stick = world.engine->Templates().Instantiate("Tutorial/StickUpgrade");
    ASSERT_TRUE(stick);
    // A height other than zero tells a motion around the placed position from one that ends at
    // zero: after 0.6 seconds the stick must be at 40.
    stick->SetLocalPosition(Platform::Vector3(0, 40, 0));
    auto component = stick->GetComponent<StickUpgradeComponent>();
    world.Step();
    EXPECT_TRUE(Shown(component->OldStick));
    EXPECT_FALSE(Shown(component->NewStick));
    world.RunFor(0.6);
    EXPECT_NEAR(stick->LocalPosition().y, 40.0f, 0.01f);
    // By 1.6 seconds in total the new stick has replaced the old one.
    world.RunFor(1.0);
    EXPECT_FALSE(Shown(component->OldStick));
    EXPECT_TRUE(Shown(component->NewStick));
    // The handle does not keep the object alive. The test's own two pointers are dropped next,
    // since otherwise they could keep the stick in memory and Lock would still find it.
    Platform::Handle<Platform::SceneObject> handle(stick);
    stick.reset();
    component.reset();
    world.RunFor(3.0);
    EXPECT_FALSE(handle.Lock());
}

}  // namespace
