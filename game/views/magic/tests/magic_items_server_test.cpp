// The magic-item bar against a real game server on 127.0.0.1: one request
// per confirmation on channel 1 with the right payment, counts only from the
// server's push, and a refused use shown. Every wait is bounded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "client/testing/LoopbackGameServer.h"
#include "framework/core/base/Clock.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"
#include "game/views/magic/MagicItemBar.h"
#include "game/views/magic/tests/MagicTestSupport.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Views;
using namespace VarnikMagicTest;
using Tessil::String;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::MagicItemTypes;
using VarnikClientTest::LoopbackGameServer;
namespace Model = Varnik::Model;
namespace Protocol = Varnik::Protocol;

// Given to both the loopback server and the login request, so the two agree.
constexpr const char* Token = "magic-token";
constexpr float Frame = 0.02f;

// Runs the real bar and the real TCP client against a loopback server. Tests call the entries the
// buttons use, answer the caught dialogs with Press, and then compare what the server recorded
// with what the cache and labels hold. Each test logs in first, since SetUp only prepares the
// client and does not connect it.
class MagicItemsOnTheServer : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Client::Rexes::ResetForTests();
        NetTest::RegisterNetTestFamily();
        Model::ModelFormatter::Initialize();
        Varnik::QuestModel::QuestModelFormatter::Initialize();
        Protocol::ProtocolFormatter::Initialize();
        Tessil::DataStorage::ResetForTests();
        StoreMagicTexts();
        // A manual clock stands at a fixed time, and no test here advances it.
        Tessil::Clock::SetForTests(clock);
        auto player = std::make_shared<Model::PlayerConfig>();
        player->MaxCardCeckCount = 2;
        Model::PlayerConfig::Default(player);
        // With a default-made shop configuration the price comes out as 1, which the tests expect
        // in PriceQuestion(1).
        Model::ShopConfig::Default(std::make_shared<Model::ShopConfig>());
        VarnikClientGlobal::ResetForTests();
        client = std::make_shared<Tessil::Networking::Client::LongTermTcpNetworkClient>(Tessil::PacketFormats::Bson,
                                                                                          true, true, true);
        client->SetName(String("GameClient"));
        // Sets up the global client whose sender and data cache the components use; without a
        // sender each request would end in the local error dialog.
        VarnikClientGlobal::InitializeClient(client);
        offers = DialogCatcher::Offer(dialogs);
        list = MagicItemBar::Build(engine).Lock();
        // Build leaves the group hidden, so it is shown before the engine steps a frame.
        list->Owner()->SetActive(true);
        engine.Step(Frame);
    }
    void TearDown() override {
        // The offers sit in the global mapper, so they are withdrawn first; otherwise this test's
        // catcher would stay registered for the next one.
        for (const auto& offer : offers) offer->Dispose();
        // Works on a copy of the roots, because destroying objects changes what the engine holds.
        // The alive check skips a root that has already gone.
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) engine.DestroyImmediate(root.get());
        VarnikClientGlobal::ResetForTests();
        client.reset();
        Model::ShopConfig::Default(nullptr);
        Model::PlayerConfig::Default(nullptr);
        Tessil::Clock::ResetForTests();
        Tessil::DataStorage::ResetForTests();
        Varnik::Client::Rexes::ResetForTests();
    }

    // Connected and logged in; the player's record holds no magic items.
    void LogIn() {
        client->Connect("127.0.0.1", server.Port());
        // Waits for both ends: the client may report a connection before the server has its
        // session, and PushAll needs that session to reach the client.
        ASSERT_TRUE(device->WaitUntil([&] { return client->IsConnected() && server.Server().SessionCount() > 0; }));
        auto login = std::make_shared<Protocol::GameLogin>();
        login->PlayerId = 42;
        login->MD5 = String(Token);
        bool done = false;
        VarnikClientGlobal::Sender()->SendGameLogin(login)->OnResult(
            [&](const std::shared_ptr<Protocol::GameLoginResult>&) { done = true; });
        ASSERT_TRUE(device->WaitUntil([&] { return done; }));
        // The magic-item request uses channel 1 as well, so the test starts only when that channel
        // is free.
        ASSERT_TRUE(Idle());
    }
    bool Idle() { return device->WaitUntil([&] { return !client->IsChannelBusy(1); }); }
    // The server's count push, seen by the cache.
    void PushCount(MagicItemTypes type, int32_t count) {
        auto notify = std::make_shared<Protocol::MagicItemStateNotify>();
        notify->MagicItem = std::make_shared<Model::MagicItemState>();
        notify->MagicItem->MagicItemType = type;
        notify->MagicItem->CardNum = count;
        // The push goes on channel 0, apart from the request channel that Idle watches.
        server.Server().PushAll(Tessil::Value(notify), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
        // Waits for a state to exist as well as for its number, so a pushed 0 is told apart from
        // having no state at all.
        ASSERT_TRUE(device->WaitUntil([&] {
            auto state = VarnikClientGlobal::DataCache()->GetMagicItemState(type);
            return state && state->CardNum == count;
        }));
    }
    // Waits until the server has seen `n` uses and the reply is back.
    bool UsesReach(std::size_t n) {
        // The test is at least n, so extra requests do not fail here; tests that need exactly one
        // check the size afterwards.
        return device->WaitUntil([&] { return server.MagicItemUses().size() >= n; }) && Idle();
    }
    // A heartbeat answered: anything sent before it has reached the server.
    void RoundTrip() {
        bool beat = false;
        VarnikClientGlobal::Sender()
            ->SendHeartBeat(std::make_shared<Protocol::HeartBeat>())
            ->OnResult([&](const std::shared_ptr<Protocol::HeartBeatResult>&) { beat = true; });
        ASSERT_TRUE(device->WaitUntil([&] { return beat; }));
    }
    std::string Count(MagicItemTypes type) {
        // Follows the list to the component, its GameMagicItem and the label. The type must be one
        // the bar has a button for, as no step checks for null.
        return list->GetMagicItem(type)->MagicItem()->CardNumText.Lock()->Content;
    }

    // Members are destroyed in reverse order, so the device outlives the server, the client and
    // the engine.
    Tessil::Networking::Testing::ScopedDevice device;
    std::shared_ptr<Tessil::ManualClock> clock =
        std::make_shared<Tessil::ManualClock>(Tessil::DateTime(2024, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc));
    // The player id must be the one LogIn sends, 42.
    LoopbackGameServer server{42, String(Token)};
    std::shared_ptr<Tessil::Networking::Client::LongTermTcpNetworkClient> client;
    Platform::Engine engine;
    std::shared_ptr<DialogCatcher> dialogs = std::make_shared<DialogCatcher>();
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
    std::shared_ptr<GameMagicItemList> list;
};

TEST_F(MagicItemsOnTheServer, AConfirmedAddStepWithACountGoesOutOnceFreeOnChannelOne) {
    LogIn();
    PushCount(MagicItemTypes::AddStep, 2);
    list->GetMagicItem(MagicItemTypes::AddStep)->GUI_UseMagic();
    ASSERT_TRUE(dialogs->LastYesNo);
    EXPECT_EQ(dialogs->LastYesNo->Message, AddStepText);
    Press(dialogs->LastYesNo->OnYes);
    ASSERT_TRUE(UsesReach(1));
    // The heartbeat gives a wrongly doubled request time to arrive before the size is compared
    // with 1.
    RoundTrip();
    const auto uses = server.MagicItemUses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].Type, MagicItemTypes::AddStep);
    EXPECT_FALSE(uses[0].ConsumeDiamond);
    EXPECT_EQ(uses[0].Channel, 1);
    // The reply changes no count and shows nothing.
    EXPECT_EQ(VarnikClientGlobal::DataCache()->GetMagicItemState(MagicItemTypes::AddStep)->CardNum, 2);
    // One entry means the add-step confirmation was the only dialog: no diamond question and no
    // error.
    EXPECT_EQ(dialogs->Log.size(), 1u);
}

// Covers both ways of having no count: first no state at all after the login, then a pushed state
// of 0. Each must lead to the same price question.
TEST_F(MagicItemsOnTheServer, WithoutACountTheDiamondQuestionDecidesThePayment) {
    LogIn();
    auto addStep = list->GetMagicItem(MagicItemTypes::AddStep);

    // No: nothing goes out.
    addStep->GUI_UseMagic();
    ASSERT_TRUE(dialogs->LastYesNo);
    EXPECT_EQ(dialogs->LastYesNo->Message.str(), PriceQuestion(1));
    Press(dialogs->LastYesNo->OnNo);
    // Proves an absence: once the heartbeat is answered, an empty list means that declining sent
    // nothing, not that a request was still on its way.
    RoundTrip();
    EXPECT_TRUE(server.MagicItemUses().empty());

    // Yes: paid with diamonds.
    PushCount(MagicItemTypes::AddStep, 0);
    // Forgets the first question, so that LastYesNo can only be the new one and the log counts
    // from zero.
    dialogs->Clear();
    addStep->GUI_UseMagic();
    ASSERT_TRUE(dialogs->LastYesNo);
    EXPECT_EQ(dialogs->LastYesNo->Message.str(), PriceQuestion(1));
    Press(dialogs->LastYesNo->OnYes);
    ASSERT_TRUE(UsesReach(1));
    RoundTrip();
    const auto uses = server.MagicItemUses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].Type, MagicItemTypes::AddStep);
    EXPECT_TRUE(uses[0].ConsumeDiamond);
    EXPECT_EQ(uses[0].Channel, 1);
    // The paid path shows the price question alone; the add-step confirmation does not follow it.
    EXPECT_EQ(dialogs->Log.size(), 1u);
}

// Follows one label through empty, 5, 5 and 4, to show that neither a push nor a use changes it
// without GameItemDisplay, and that only a push changes the number.
TEST_F(MagicItemsOnTheServer, APushedCountShowsAtTheNextRefresh) {
    LogIn();
    list->GameItemDisplay();
    EXPECT_EQ(Count(MagicItemTypes::ClearOne), "");

    PushCount(MagicItemTypes::ClearOne, 5);
    // The cache already holds 5 here, but the label has not been refreshed.
    EXPECT_EQ(Count(MagicItemTypes::ClearOne), "");
    list->GameItemDisplay();
    EXPECT_EQ(Count(MagicItemTypes::ClearOne), "5");

    // A use leaves the count to the server.
    list->GetMagicItem(MagicItemTypes::ClearOne)->UseMagicItem(2, 2);
    // With 5 held, the cell item goes out without a question, so no dialog is pressed. Waiting for
    // the reply makes the next refresh show the count after the use was answered.
    ASSERT_TRUE(UsesReach(1));
    list->GameItemDisplay();
    EXPECT_EQ(Count(MagicItemTypes::ClearOne), "5");
    PushCount(MagicItemTypes::ClearOne, 4);
    list->GameItemDisplay();
    EXPECT_EQ(Count(MagicItemTypes::ClearOne), "4");
}

TEST_F(MagicItemsOnTheServer, ARefusedUseOpensTheOkDialogWithItsStatusText) {
    LogIn();
    // Must be set before the use, as it applies to the next magic-item request the server gets.
    server.RefuseNextMagicItemWith("NotEnoughDiamond");
    list->GetMagicItem(MagicItemTypes::AllPieceRandom)->UseMagicItem();
    ASSERT_TRUE(dialogs->LastYesNo);
    // Shuffle has no count after the login, so this yes answers the diamond question and the
    // refused request is a paid one.
    Press(dialogs->LastYesNo->OnYes);
    // The refusal comes back over the network, so the test waits for the dialog itself.
    ASSERT_TRUE(device->WaitUntil([&] { return dialogs->LastOk != nullptr; }));
    EXPECT_EQ(dialogs->LastOk->Message, NoDiamondText);
    const auto uses = server.MagicItemUses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].Type, MagicItemTypes::AllPieceRandom);
    EXPECT_TRUE(uses[0].ConsumeDiamond);
}

}  // namespace
