// The developer window on the kit's game server: the rank buttons, the debug
// hotpot and notice, all on channel 1; and nothing of it in a run without
// the developer setting.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/data/DataStorage.h"
#include "framework/net/NetworkClient.h"
#include "gui/shell/DebugWindowComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/RankConfig.h"
#include "platform/services/ServiceSet.h"
#include "protocol/DebugMessages.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Protocol;
using namespace VarnikScripts::GuiComponent;

// What the server took, copied on its socket thread.
struct Taken {
    // The reply functions run on the server's socket thread while the test body reads on its own,
    // so both sides hold this lock around the vectors.
    std::mutex lock;
    std::vector<std::pair<Varnik::Model::CurrencyTypes, int32_t>> currency;
    std::vector<std::pair<std::string, int32_t>> hotpots;
    // Keeps the message's own shared pointer, so a notice outlives the request that brought it.
    std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>> notices;
};

// SetUp leaves the developer setting alone. A test calls Developer before Open, because whether
// the scene gets the debug components depends on the setting at that moment.
class DebugWindow : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn();
        // A failed assertion inside LogIn only returns from LogIn, so SetUp has to look for it and
        // stop by itself.
        ASSERT_FALSE(HasFatalFailure());
        // The reply functions capture this shared pointer by value, not the fixture, so a reply
        // that runs late on the socket thread still has a record to write to.
        auto taken = this->taken;
        world.gameServer.Reply<DebugSetCurrency, DebugSetCurrencyResult>(
            std::function<std::shared_ptr<DebugSetCurrencyResult>(const DebugSetCurrency&)>([taken](const DebugSetCurrency& r) {
                std::lock_guard<std::mutex> g(taken->lock);
                // Recorded before the result is returned. ServerTook relies on this order: once
                // the client has read the answer, the entry is in the vector.
                taken->currency.emplace_back(r.Type, r.Value);
                return std::make_shared<DebugSetCurrencyResult>();
            }));
        world.gameServer.Reply<DebugAddHotpot, DebugAddHotpotResult>(
            std::function<std::shared_ptr<DebugAddHotpotResult>(const DebugAddHotpot&)>([taken](const DebugAddHotpot& r) {
                std::lock_guard<std::mutex> g(taken->lock);
                taken->hotpots.emplace_back(r.Hotpot.str(), r.Duration);
                return std::make_shared<DebugAddHotpotResult>();
            }));
        world.gameServer.Reply<DebugAddBattleNotify, DebugAddBattleNotifyResult>(
            std::function<std::shared_ptr<DebugAddBattleNotifyResult>(const DebugAddBattleNotify&)>(
                [taken](const DebugAddBattleNotify& r) {
                    std::lock_guard<std::mutex> g(taken->lock);
                    taken->notices.push_back(r.Notify);
                    return std::make_shared<DebugAddBattleNotifyResult>();
                }));
    }
    // Install is static, so what a test installed would outlast its fixture. The empty set lets go
    // of this world's settings.
    void TearDown() override { Platform::Services::ServiceSet::Install({}); }

    void Developer(bool on) {
        world.settings->Set(Platform::Services::SettingKeys::Developer, on ? "true" : "false");
        Platform::Services::ServiceSet set;
        set.Settings = world.settings;
        Platform::Services::ServiceSet::Install(std::move(set));
    }
    // The window's layout made into the scene and popped up.
    std::shared_ptr<Platform::SceneObject> Open() {
        auto root = world.engine->Templates().Instantiate("Debug/DebugWindow");
        // These frames let the layout's objects start before the window is popped up.
        world.Step(2);
        // The result of Find is used unchecked, so the layout must hold a DebugWindow object with
        // or without the developer setting; only the pop-up component is optional.
        if (auto w = root->Find("DebugWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>())
            w->PopUp(false, Varnik::Functions::Valigns::Middle);
        world.RunFor(0.5);
        return root;
    }
    // Counts by a label such as "DebugSetCurrency on channel 1", so a request sent on another
    // channel is not seen here.
    int Requests(const std::string& type) { return world.gameServer.Count(type + " on channel 1"); }
    // The server took `n` of them and its last reply is read: what the
    // answer recorded is there, and the channel is free for the next request.
    bool ServerTook(const std::string& type, int n) {
        // The count runs over the whole test and never starts again, so a second request of the
        // same type is awaited with n = 2.
        return world.WaitFor(
            [&] { return world.gameServer.Count(type + " on channel 1") >= n && !world.GameClient()->IsChannelBusy(1); });
    }
    // Lets any request still on its way arrive.
    void Settle() {
        world.Step(5);
        // The condition is never true, so the wait runs its full time. Tests call this before they
        // check that nothing was sent, since a count of 0 taken at once would prove little.
        world.HappensSoon([] { return false; });
    }

    LoggedInWorld world;
    std::shared_ptr<Taken> taken = std::make_shared<Taken>();
};

TEST_F(DebugWindow, TheFirstRankButtonSends501AndTheOthersTheirRankPlusOne) {
    Developer(true);
    auto config = Varnik::Model::BattleConfig::Default();
    ASSERT_TRUE(config);
    // The expected value below reads RankConfigs[1], so the list needs two entries.
    ASSERT_GE(config->RankConfigs.size(), 2u);
    auto root = Open();
    ASSERT_TRUE(world.Press("Rank1"));
    // Waiting between the presses also fixes the order of the two entries compared below.
    ASSERT_TRUE(ServerTook("DebugSetCurrency", 1));
    ASSERT_TRUE(world.Press("Rank2"));
    ASSERT_TRUE(ServerTook("DebugSetCurrency", 2));
    // Taken only after the waits: a lock held during them would block the reply function that they
    // wait for.
    std::lock_guard<std::mutex> g(taken->lock);
    using Varnik::Model::CurrencyTypes;
    // Button 1 sends a fixed 501 whatever the configuration says. Button 2 takes entry 1 of the
    // list, so a Rank of 600 there would go out as 601.
    EXPECT_EQ(taken->currency, (std::vector<std::pair<CurrencyTypes, int32_t>>{
                                   {CurrencyTypes::Rank, 501}, {CurrencyTypes::Rank, config->RankConfigs[1]->Rank + 1}}));
    // Pins the number behind the name, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int32_t>(CurrencyTypes::Rank), 7);
    EXPECT_EQ(world.gameServer.ChannelsOf("DebugSetCurrency"), (std::vector<int32_t>{1, 1}));
}

TEST_F(DebugWindow, AButtonWithoutARankConfigurationAndTheTowerCountSendNothing) {
    Developer(true);
    auto config = Varnik::Model::BattleConfig::Default();
    ASSERT_TRUE(config);
    // A configuration list shorter than the buttons: the second button is silent.
    const auto kept = config->RankConfigs;
    // Shortens the list inside the object that Default() returned, not in a copy, so that the
    // window meets the short list when the button is pressed.
    config->RankConfigs.resize(1);
    auto root = Open();
    auto window = root->Find("DebugWindow")->GetComponent<DebugWindowComponent>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(world.Press("Rank2"));
    // Ranks count from 1, so 0 lies before the list and 100 past the one entry left. Neither may
    // index the list or send a request.
    window->DebugSetRank(0);
    window->DebugSetRank(100);
    window->DebugIncreaseTowerCount(3);
    window->DebugIncreaseTowerCount(-1);
    // The change was made in place, so the full list has to be put back before the test ends.
    config->RankConfigs = kept;
    Settle();
    EXPECT_EQ(Requests("DebugSetCurrency"), 0);
    // Asks for the type on every channel, where Requests would look at channel 1 alone.
    EXPECT_TRUE(world.gameServer.ChannelsOf("DebugIncreaseTowerCount").empty());
}

TEST_F(DebugWindow, AddSlotSendsAnAvailableHotpotForFiveAndTheNoticeIsAMadeUpDefence) {
    Developer(true);
    auto root = Open();
    // The sample defines no hotpot: without an available one nothing is sent.
    Varnik::Model::HotpotInfo::CreateCache();
    // Guards the premise of the first half: with an entry in this cache the press could send a
    // request.
    ASSERT_TRUE(Varnik::Model::HotpotInfo::HotpotAvailable().Cache().empty());
    ASSERT_TRUE(world.Press("AddSlot"));
    Settle();
    EXPECT_EQ(Requests("DebugAddHotpot"), 0);
    // Two available ones (weight above 0) and one that is not.
    auto collection = std::make_shared<Tessil::DataCollection>();
    for (const auto& [key, weight] : std::vector<std::pair<std::string, float>>{
             {"Hotpot_DebugA", 1.0f}, {"Hotpot_DebugB", 2.0f}, {"Hotpot_DebugNone", 0.0f}}) {
        auto info = std::make_shared<Varnik::Model::HotpotInfo>();
        info->RandomWeight = weight;
        // This key is what the request carries as Hotpot, and what the check below compares with
        // the cache.
        auto data = std::make_shared<Tessil::DataObject>(Tessil::String(key));
        data->Add(info);
        collection->AddDataObject(data);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    // The available hotpots come from a cache, which is built again here to take in the collection
    // just added.
    Varnik::Model::HotpotInfo::CreateCache();
    ASSERT_FALSE(Varnik::Model::HotpotInfo::HotpotAvailable().Cache().empty());
    ASSERT_TRUE(world.Press("AddSlot"));
    ASSERT_TRUE(ServerTook("DebugAddHotpot", 1));
    ASSERT_TRUE(world.Press("AddBattleNotify"));
    ASSERT_TRUE(ServerTook("DebugAddBattleNotify", 1));
    std::lock_guard<std::mutex> g(taken->lock);
    ASSERT_EQ(taken->hotpots.size(), 1u);
    bool available = false;
    // Accepts any key in the cache, so the test does not depend on which of the available hotpots
    // was picked.
    for (const auto& [key, info] : Varnik::Model::HotpotInfo::HotpotAvailable().Cache())
        available = available || key.str() == taken->hotpots[0].first;
    EXPECT_TRUE(available) << taken->hotpots[0].first;
    EXPECT_EQ(taken->hotpots[0].second, 5);
    ASSERT_EQ(taken->notices.size(), 1u);
    const auto& n = *taken->notices[0];
    EXPECT_EQ(n.BattleType, Varnik::Model::BattleNotifyTypes::Defend);
    EXPECT_EQ(n.GoldMod, 1000);
    EXPECT_FALSE(n.AttackerWin);
    ASSERT_TRUE(n.Replay);
    EXPECT_EQ(n.Replay->PlayerId, 25);
    EXPECT_EQ(n.Replay->PlayerName, "Test");
    EXPECT_EQ(n.RankMod, 0);
}

TEST_F(DebugWindow, RebootFiresTheForcedReboot) {
    Developer(true);
    int reboots = 0;
    // The listener holds the local counter by reference while the signal is global, so it is
    // disposed before the counter goes out of scope.
    auto keep = Rexes::ForceReboot().AddActionListener([&] { ++reboots; });
    auto root = Open();
    root->Find("DebugWindow")->GetComponent<DebugWindowComponent>()->DebugReboot();
    // No frame runs in between: the signal fires within the call itself.
    EXPECT_EQ(reboots, 1);
    keep->Dispose();
}

TEST_F(DebugWindow, WithoutTheDeveloperSettingTheSceneHoldsNeitherComponentAndNothingIsSent) {
    for (const char* setting : {"false", "unset"}) {
        SCOPED_TRACE(setting);
        // Compares the text, since == on two C strings would compare their addresses. "unset"
        // means no settings service at all, which must count as off just like "false".
        if (std::string(setting) == "unset")
            Platform::Services::ServiceSet::Install({});
        else
            Developer(false);
        auto root = Open();
        EXPECT_EQ(root->GetComponentInChildren<DezDebugComponent>(true), nullptr);
        EXPECT_EQ(root->GetComponentInChildren<DebugWindowComponent>(true), nullptr);
        // The results of these presses are ignored on purpose, as only the absence of requests
        // matters here.
        world.Press("Rank1");
        world.Press("AddSlot");
        world.Press("AddBattleNotify");
        // Even a window kept by code sends nothing.
        DebugWindowComponent stray;
        // Rank 1 needs no configuration to send its 501, so the missing setting is the only thing
        // left to stop this call.
        stray.DebugSetRank(1);
        stray.DebugAddSlot();
        stray.DebugAddBattleNotify();
        Settle();
        EXPECT_EQ(Requests("DebugSetCurrency") + Requests("DebugAddHotpot") + Requests("DebugAddBattleNotify"), 0);
        // Removes this pass's window, so the next pass searches and presses only its own.
        world.engine->Destroy(root);
        world.Step();
    }
}

TEST_F(DebugWindow, TheMirrorFollowsTheInputSwitchesAndTheSignalFlag) {
    Developer(true);
    auto root = Open();
    auto mirror = root->GetComponent<DezDebugComponent>();
    ASSERT_TRUE(mirror);
    Rexes::GuiInputEnabledCustom().Value(false);
    Rexes::IsGameSignalWeak().Value(true);
    // The mirror copies the switches during a frame, so its fields are read only after a step.
    world.Step();
    EXPECT_FALSE(mirror->InputEnabledCustom);
    EXPECT_TRUE(mirror->SignalWeak);
    // This switch is not set by the test, so the mirror is compared with its current value and not
    // with a constant.
    EXPECT_EQ(mirror->InputEnabled, Rexes::GuiInputEnabled().Value());
    Rexes::GuiInputEnabledCustom().Value(true);
    Rexes::IsGameSignalWeak().Value(false);
    world.Step();
    EXPECT_TRUE(mirror->InputEnabledCustom);
    EXPECT_FALSE(mirror->SignalWeak);
}

}  // namespace
