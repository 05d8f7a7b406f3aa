// The stoves and the hotpot storage end to end in the kit's logged-in world:
// taps through the pointer, the slot requests on channel 1 to the loopback
// game server, its pushes ahead of the replies, the chest opening window
// revealing a cooked hotpot's reward, and the reward flying home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/tests/HotpotScreen.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/RewardInfo.h"
#include "protocol/HotpotMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace HotpotTesting;
using Tessil::TimeSpan;
using Varnik::App::Testing::PathOf;
using Varnik::Client::Rexes;
namespace P = Varnik::Protocol;

class HotpotRoad : public HotpotScreen {
protected:
    // Each test calls this itself, after preparing its player, and must check HasFatalFailure
    // afterwards, because an assertion failing in here does not end the test. The window and its
    // pop-up state are two components of the same object.
    void Start(std::shared_ptr<GameData> player) {
        Open(std::move(player));
        ASSERT_FALSE(HasFatalFailure());
        windows = world.engine->Templates().Instantiate("home/ChestGetWindow");
        ASSERT_TRUE(windows);
        // The header's counters the rewards fly to, as the main UI has them.
        fly = world.engine->CreateObject("Fly");
        flight = fly->AddComponent<CurrencyFlyEffectComponent>();
        counter = world.engine->CreateObject("GoldCounter");
        flight->GoldTarget = counter;
        world.Step(2);
        window = windows->Find("ChestGetWindow")->GetComponent<ChestGetWindowComponent>();
        popUp = windows->Find("ChestGetWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>();
        ASSERT_TRUE(window && popUp);
    }
    // Pushes go out on channel 0 and unordered, apart from the requests on channel 1, so the tests
    // wait for their effects instead of relying on arrival order.
    void Push(const std::shared_ptr<Tessil::Object>& notify) {
        world.gameServer.Server().PushAll(Tessil::Value(notify), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }
    // The finish time is counted from the world's clock and may be in the past: -5 gives a hotpot
    // done five seconds ago, 900 one with fifteen minutes left.
    std::shared_ptr<CookingSlotItem> Cooking(const char* hotpot, double finishIn) {
        auto slot = std::make_shared<CookingSlotItem>();
        slot->State = CookingSlotStates::HasHotPot;
        slot->Hotpot = String(hotpot);
        slot->FinishTime = Now() + TimeSpan::FromSeconds(finishIn);
        return slot;
    }

    std::shared_ptr<Platform::SceneObject> windows, fly, counter;
    std::shared_ptr<CurrencyFlyEffectComponent> flight;
    std::shared_ptr<ChestGetWindowComponent> window;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
};

TEST_F(HotpotRoad, ACookedStoveCollectsThroughTheChestWindowAndTheRewardFliesHome) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 5;
    Start(player);
    ASSERT_FALSE(HasFatalFailure());
    // The slots are written straight into the cached data after the screen is open, so the stoves
    // show them only after the Redraw.
    world.Cache()->Data()->CookingSlots = {Cooking("Hotpot.Gold", -5)};
    Redraw();
    auto stove = stoves->GetSlotAt(0);
    ASSERT_TRUE(stove->CanOpenHotpot());

    // One object serves as both the pushed storage slot and the hotpot in the reward, so the two
    // messages describe the same prize.
    auto won = Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card");
    world.gameServer.Reply<P::GetCookingReward, P::GetCookingRewardResult>([&](const P::GetCookingReward&) {
        // The new states are pushed ahead of the reply, as the server does.
        auto emptied = std::make_shared<P::CookingSlotStateNotify>();
        // A default slot item at index 0 stands for the emptied stove.
        emptied->Index = 0;
        emptied->Slot = std::make_shared<CookingSlotItem>();
        Push(emptied);
        auto stored = std::make_shared<P::HotpotSlotStateNotify>();
        stored->Index = 0;
        stored->Slot = won;
        Push(stored);
        auto result = std::make_shared<P::GetCookingRewardResult>();
        result->Rewards = std::make_shared<RewardInfo>();
        result->Rewards->Gold = 20;
        result->Rewards->Hotpots = {won};
        return result;
    });
    // The listener holds this counter by reference, so it is disposed at the end of the test.
    int homeward = 0;
    auto scroll = Rexes::GuiCheckTweenToHotpot().AddActionListener([&] { ++homeward; });
    ASSERT_TRUE(world.Press(PathOf(*stove->ChestBtn.Lock()->Owner())));
    ASSERT_TRUE(world.WaitFor([&] { return popUp->IsPoppedUp(); }, std::chrono::seconds(3)))
        << ::testing::PrintToString(world.gameServer.Log());
    const auto asked = world.gameServer.Taken<P::GetCookingReward>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Index, 0);
    // The hotpot had already finished, so collecting it asks for no diamonds.
    EXPECT_FALSE(asked[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("GetCookingReward"), std::vector<int32_t>{1});
    EXPECT_EQ(window->Quality(), ChestQuality::Quality3) << "the rare hotpot's chest";
    // The push emptied the stove.
    ASSERT_TRUE(world.WaitFor([&] { return !stove->HotpotItem() && storage->GetSlotAt(0)->HotpotItem(); }));
    // The chest button stays up while the window is open even though the stove is empty, so it is
    // CanOpenHotpot, not the button, that tells whether there is something to collect.
    EXPECT_TRUE(Active(*stove, "ChestBtn"));
    EXPECT_FALSE(stove->CanOpenHotpot());

    // Counted before the window closes, so that a higher count afterwards means a new icon has
    // taken off.
    const auto icons = fly->ChildCount();
    // The pop-up is checked again after the wait because the window may close during it, and
    // pressing a button that is gone would fail the test. Six taps bound the loop if it does not
    // close.
    for (int taps = 0; taps < 6 && popUp->IsPoppedUp(); ++taps) {
        world.RunFor(1.1);
        if (popUp->IsPoppedUp()) {
            ASSERT_TRUE(world.Press("NextBtn"));
        }
    }
    world.RunFor(0.5);
    ASSERT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(homeward, 1);
    // The gold flies from the stove, and the won hotpot into its storage slot.
    ASSERT_TRUE(world.WaitFor([&] { return fly->ChildCount() > icons; }));
    auto item = storage->GetSlotAt(0)->HotpotItem();
    ASSERT_TRUE(item);
    // The slot already owns the item while it flies, but the item hangs under the holder only once
    // it lands.
    EXPECT_NE(item->Owner()->Parent(), storage->GetSlotAt(0)->HotpotHolder.Lock().get()) << "on its way";
    world.RunFor(0.8);
    EXPECT_EQ(item->Owner()->Parent(), storage->GetSlotAt(0)->HotpotHolder.Lock().get());
    scroll->Dispose();
}

TEST_F(HotpotRoad, BuyingAStoveAsksThenTheServersPushAddsItAndARefusalShowsItsStatus) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 3;
    player->Gold = 1000;
    player->CookingSlots = {std::make_shared<CookingSlotItem>()};
    Start(player);
    ASSERT_FALSE(HasFatalFailure());
    auto questions = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();
    auto oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    // The reply itself is empty. The new stove comes from the push, which echoes the requested
    // index, so the list can grow only through that message.
    world.gameServer.Reply<P::OpenCookingSlot, Tessil::EmptyResult>([&](const P::OpenCookingSlot& r) {
        auto opened = std::make_shared<P::CookingSlotStateNotify>();
        opened->Index = r.Index;
        opened->Slot = std::make_shared<CookingSlotItem>();
        Push(opened);
        return std::make_shared<Tessil::EmptyResult>();
    });
    ASSERT_EQ(stoves->Items().size(), 2u);
    ASSERT_TRUE(world.Press(PathOf(*stoves->GetSlotAt(1)->AddBtn.Lock()->Owner())));
    ASSERT_EQ(questions->Shown.size(), 1u);
    // Pressing the button just raises the question; the request waits for the yes.
    EXPECT_EQ(world.gameServer.TakenCount<P::OpenCookingSlot>(), 0u);
    questions->Shown[0]->OnYes->Callback()();
    // From two entries to three: the first stove, the one just bought and the next one for sale.
    ASSERT_TRUE(world.WaitFor([&] { return stoves->Items().size() == 3; }));
    const auto asked = world.gameServer.Taken<P::OpenCookingSlot>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Index, 1);
    EXPECT_FALSE(asked[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenCookingSlot"), std::vector<int32_t>{1});
    EXPECT_FALSE(Active(*stoves->GetSlotAt(1), "AddBtn"));

    // Level and gold are raised so that the third stove gets as far as its question. The refusal
    // then comes from the server, not from a check on the client.
    world.Cache()->Data()->CharacterLevel = 6;
    world.Cache()->Data()->Gold = 3000;
    Redraw();
    world.gameServer.Refuse<P::OpenCookingSlot>("NotEnoughGold");
    ASSERT_TRUE(world.Press(PathOf(*stoves->GetSlotAt(2)->AddBtn.Lock()->Owner())));
    // The record keeps the earlier question, so the new one is the second, at index 1.
    ASSERT_EQ(questions->Shown.size(), 2u);
    questions->Shown[1]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_FALSE(oks->Shown[0]->Message.IsNullOrEmpty());
    EXPECT_EQ(stoves->Items().size(), 3u);
}

TEST_F(HotpotRoad, ProtectIsOfferedOnlyWhileTheCatIsReadyAndSendsTheStovesIndex) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 5;
    player->ProtectionCat = std::make_shared<ProtectionCatState>();
    Start(player);
    ASSERT_FALSE(HasFatalFailure());
    auto oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    // The protection is blocked for 60 seconds, while both stoves cook for 900 and still have 839
    // left after the clock moves on by 61.
    world.Cache()->Data()->ProtectionCat->CoolDownFinishTime = Now() + TimeSpan::FromSeconds(60);
    world.Cache()->Data()->CookingSlots = {Cooking("Hotpot.Card", 900), Cooking("Hotpot.Gold", 900)};
    Redraw();
    auto item = stoves->GetSlotAt(1)->HotpotItem();
    ASSERT_TRUE(item);
    item->SetMenuShow(true);
    EXPECT_FALSE(Active(*item, "Selected/ProtectBtn")) << "the cat cools down";
    item->SetMenuShow(false);
    world.clock->Advance(TimeSpan::FromSeconds(61));
    // The menu is closed and shown again around the clock's move, so the button is judged with the
    // new time.
    item->SetMenuShow(true);
    ASSERT_TRUE(Active(*item, "Selected/ProtectBtn"));
    world.gameServer.Refuse<P::ProtectCookingSlot>("DataNotFound");
    ASSERT_TRUE(world.Press(PathOf(*item->ProtectBtn.Lock()->Owner())));
    // The refusal's dialog proves that the request made the round trip, so its channel can be read
    // from the log.
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_EQ(world.gameServer.ChannelsOf("ProtectCookingSlot"), std::vector<int32_t>{1});
}

}  // namespace
