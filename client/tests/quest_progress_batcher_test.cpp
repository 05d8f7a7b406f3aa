// Batched quest progress on a game client whose transport is the test: one
// request in flight on channel 5, the items handed in meanwhile going out
// together afterwards, and failed items put back behind them.
#include <memory>
#include <string>
#include <vector>

#include "client/QuestProgressBatcher.h"
#include "client/tests/ClientTestSupport.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace VarnikClientTest;
using Varnik::Client::QuestProgressBatcher;

namespace {

std::shared_ptr<ModifyQuestProgressItem> Item(const char* quest, int32_t index, int32_t increment) {
    auto item = std::make_shared<ModifyQuestProgressItem>();
    item->Quest = String(quest);
    item->ItemIndex = index;
    item->ValueIncrement = increment;
    return item;
}

class QuestProgressBatcherTest : public ClientFixture {
protected:
    std::unique_ptr<QuestProgressBatcher> Make() {
        return std::make_unique<QuestProgressBatcher>([this] { return sender.get(); });
    }
    // The items of each progress request sent so far.
    std::vector<std::vector<std::shared_ptr<ModifyQuestProgressItem>>> Batches() const {
        std::vector<std::vector<std::shared_ptr<ModifyQuestProgressItem>>> batches;
        for (const auto& frame : client->Frames()) {
            auto request = frame.Object.ObjectAs<ModifyQuestProgress>();
            if (!request) continue;
            EXPECT_EQ(frame.Channel, 5);
            EXPECT_EQ(frame.Method, NetworkDeliveryMethods::ReliableOrdered);
            batches.push_back(request->Items);
        }
        return batches;
    }
    void Succeed() { Reply(std::make_shared<EmptyResult>(), 5); }
};

using Items = std::vector<std::shared_ptr<ModifyQuestProgressItem>>;

}  // namespace

TEST_F(QuestProgressBatcherTest, ItemsHandedInDuringASendWaitAndGoOutTogether) {
    auto batcher = Make();
    auto a = Item("Quest_1", 0, 1);
    batcher->Handle(a);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0], Items{a});
    EXPECT_TRUE(batcher->Pending().empty());
    // The same quest item twice travels as two items.
    auto b = Item("Quest_1", 0, 2);
    auto c = Item("Quest_1", 0, 2);
    batcher->Handle(b);
    batcher->Handle(c);
    batcher->Update();
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_EQ(batcher->Pending(), (Items{b, c}));
    // The empty result frees the channel; the next step sends the rest.
    Succeed();
    EXPECT_EQ(Batches().size(), 1u);
    batcher->Update();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1], (Items{b, c}));
    Succeed();
    batcher->Update();
    EXPECT_EQ(Batches().size(), 2u);
}

TEST_F(QuestProgressBatcherTest, AFailedSendPutsItsItemsBehindTheNewerOnes) {
    auto batcher = Make();
    auto a = Item("Quest_1", 0, 1);
    auto b = Item("Quest_2", 1, 1);
    auto c = Item("Quest_3", 2, 4);
    batcher->Handle(a);
    batcher->Handle(b);
    batcher->Handle(c);
    ReplyError("ServerInternalError", 5);
    EXPECT_EQ(batcher->Pending(), (Items{b, c, a}));
    batcher->Update();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1], (Items{b, c, a}));
}

TEST_F(QuestProgressBatcherTest, ADroppedConnectionLosesNoIncrement) {
    auto batcher = Make();
    auto a = Item("Quest_1", 0, 1);
    batcher->Handle(a);
    // The parked request fails with the connection.
    client->ReportClosed();
    EXPECT_EQ(batcher->Pending(), Items{a});
    auto b = Item("Quest_1", 1, 1);
    batcher->Handle(b);
    batcher->Update();
    EXPECT_EQ(Batches().size(), 1u);
    // Waiting while disconnected sends nothing and logs nothing per step.
    EXPECT_FALSE(device->HasTextContaining("connection is closed"));
    client->SetConnected(true);
    batcher->Update();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1], (Items{a, b}));
}

TEST_F(QuestProgressBatcherTest, ABusyChannelOrNoClientMakesTheItemsWait) {
    auto batcher = Make();
    // Someone else's request on channel 5.
    sender->SendGetBattleBrief(std::make_shared<GetBattleBrief>());
    auto a = Item("Quest_1", 0, 1);
    batcher->Handle(a);
    EXPECT_TRUE(Batches().empty());
    Reply(std::make_shared<GetBattleBriefResult>(), 5);
    batcher->Update();
    EXPECT_EQ(Batches().size(), 1u);
    // Before the game client exists.
    QuestProgressBatcher early([] { return static_cast<ProtocolSender*>(nullptr); });
    early.Handle(a);
    early.Update();
    EXPECT_EQ(early.Pending(), Items{a});
}

TEST_F(QuestProgressBatcherTest, RefusesNothingToHandle) {
    auto batcher = Make();
    try {
        batcher->Handle(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "item");
    }
    EXPECT_TRUE(batcher->Pending().empty());
    EXPECT_EQ(client->FrameCount(), 0u);
    EXPECT_THROW(QuestProgressBatcher(nullptr), ArgumentNullException);
}

TEST_F(QuestProgressBatcherTest, AReplyAfterTheBatcherIsGoneDoesNothing) {
    auto batcher = Make();
    batcher->Handle(Item("Quest_1", 0, 1));
    batcher.reset();
    EXPECT_NO_THROW(ReplyError("ServerInternalError", 5));
    EXPECT_FALSE(device->HasTextContaining("failed"));
}
