// The magic-item buttons over a game client whose transport is the test:
// which entry checks, asks, confirms or sends, the price of the diamond
// question, the counts shown, and a failed request shown as an OK dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/RecordingDevice.h"
#include "game/views/magic/MagicItemBar.h"
#include "game/views/magic/tests/MagicTestSupport.h"
#include "game/views/scene/BoardUIComponent.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/MagicItemMessages.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Views;
using namespace VarnikMagicTest;
using Tessil::String;
using Tessil::Networking::NetworkDeliveryMethods;
using Tessil::Networking::Testing::FakeTransport;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::MagicItemTypes;
namespace Model = Varnik::Model;
namespace Protocol = Varnik::Protocol;

// Time passed to the engine for one step. Ten steps add up to 0.2, which is the span the highlight
// test gives a move to finish.
constexpr float Frame = 0.02f;

// The switch has no default, so a compiler can warn when an enumerator is added without a name
// here. A value outside the enum falls through to its number: 42 becomes "42".
std::string TypeName(MagicItemTypes type) {
    switch (type) {
        case MagicItemTypes::ClearStick: return "ClearStick";
        case MagicItemTypes::ClearOne: return "ClearOne";
        case MagicItemTypes::ClearKind: return "ClearKind";
        case MagicItemTypes::AddStep: return "AddStep";
        case MagicItemTypes::AllPieceRandom: return "AllPieceRandom";
        case MagicItemTypes::ClearCross: return "ClearCross";
    }
    return std::to_string(static_cast<int>(type));
}

// The client, the shop configuration and the registries live in globals, so the fixture resets
// them around each test. The tests then drive buttons on a real engine, read what happened from
// the dialog catcher and the transport's frames, and play the server through the reply helpers.
class MagicItems : public ::testing::Test {
protected:
    // Order matters here: the resets come before the steps that fill state again, and NewClient
    // must run before SetData, because it throws the old client away together with its cache. The
    // cache is given the same object the fixture keeps in data, and the tests rely on it seeing
    // later changes to that object without another SetData.
    void SetUp() override {
        Varnik::Client::Rexes::ResetForTests();
        Model::ModelFormatter::Initialize();
        Protocol::ProtocolFormatter::Initialize();
        Tessil::DataStorage::ResetForTests();
        StoreMagicTexts();
        NewClient();
        VarnikClientGlobal::DataCache()->SetData(data);
        offers = DialogCatcher::Offer(dialogs);
    }
    // Objects are destroyed before the client globals are reset, so nothing in the scene is left
    // running against a client that is gone. The root list is copied first, because destroying
    // objects while walking the engine's own list could invalidate the loop, and the liveness
    // check skips a root that went away in the meantime.
    void TearDown() override {
        for (const auto& offer : offers) offer->Dispose();
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) engine.DestroyImmediate(root.get());
        VarnikClientGlobal::ResetForTests();
        Model::ShopConfig::Default(nullptr);
        Tessil::DataStorage::ResetForTests();
        Varnik::Client::Rexes::ResetForTests();
    }

    // A client set up afresh: its cache has no player data yet.
    void NewClient() {
        // Resetting first makes this usable in the middle of a test too. The transport is reported
        // connected before the client is initialized with it. Afterwards Sent() reads the new
        // transport, so frames of the previous one are no longer counted.
        VarnikClientGlobal::ResetForTests();
        client = std::make_shared<FakeTransport>();
        client->SetName(String("GameClient"));
        client->ReportConnected();
        VarnikClientGlobal::InitializeClient(client);
    }
    // Appends a state and does not replace one of the same type. A test that changes a count calls
    // HoldNothing first, otherwise two states for one item would stand in the list.
    void Hold(MagicItemTypes type, int32_t count) {
        auto state = std::make_shared<Model::MagicItemState>();
        state->MagicItemType = type;
        state->CardNum = count;
        data->MagicItems.push_back(state);
    }
    void HoldNothing() { data->MagicItems.clear(); }
    // An empty list still installs a configuration, one without entries. That is a different case
    // from Default(nullptr), where there is no configuration at all.
    void Shop(std::vector<std::pair<MagicItemTypes, int32_t>> prices) {
        auto shop = std::make_shared<Model::ShopConfig>();
        for (auto [type, diamond] : prices) {
            auto price = std::make_shared<Model::MagicItemDiamondConsume>();
            price->MagicItemType = type;
            price->Diamond = diamond;
            shop->DiamondOnMagicItems.push_back(price);
        }
        Model::ShopConfig::Default(shop);
    }
    // The requests sent, as "Type diamond|free on channel N".
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& frame : client->Frames()) {
            // A frame that carries another kind of object gives null and is skipped, so the size
            // of the result is the number of item uses sent.
            auto use = frame.Object.ObjectAs<Protocol::UseMagicItem>();
            if (!use) continue;
            sent.push_back(TypeName(use->MagicItemType) + (use->ConsumeDiamond ? " diamond" : " free") +
                           " on channel " + std::to_string(frame.Channel));
        }
        return sent;
    }
    // What the player saw and what went out, in that order.
    std::vector<std::string> Seen() const {
        // Dialogs are listed before requests whatever their real order was, so a comparison with
        // this list shows what happened but not whether a dialog came before or after a request.
        std::vector<std::string> seen = dialogs->Log;
        for (auto& s : Sent()) seen.push_back("sent " + s);
        return seen;
    }
    // Answers an outstanding request so that channel 1 is idle again, and forgets what was seen.
    void Settle() {
        // The frames double as the record of what is still unanswered: a frame present here gets a
        // reply, so a test that has already replied must clear the frames itself. The reply names
        // ClearStick whichever item was asked for, since it serves to free the channel. Player
        // data and shop prices are left as they are.
        if (!Sent().empty()) ReplyResult(MagicItemTypes::ClearStick);
        client->ClearFrames();
        dialogs->Clear();
    }
    // Delivers a success as the server would, on channel 1, where the requests go out. The packet
    // is keyed by the class of its object.
    void ReplyResult(MagicItemTypes type) {
        auto result = std::make_shared<Protocol::UseMagicItemResult>();
        result->MagicItemType = type;
        client->NotifyPacket(Tessil::ObjectType::GetTypeKey(&Protocol::UseMagicItemResult::StaticClass()),
                             Tessil::Value(result), NetworkDeliveryMethods::ReliableOrdered, 1);
    }
    // Takes the same route as a result but carries an ErrorResult. The status is the part the
    // tests vary; the other two texts are fixed filler, and the expected dialogs do not contain
    // them.
    void ReplyError(const char* status) {
        auto error = std::make_shared<Tessil::ErrorResult>(String(status), String("refused"), String("server"));
        client->NotifyPacket(Tessil::ObjectType::GetTypeKey(&Tessil::ErrorResult::StaticClass()), Tessil::Value(error),
                             NetworkDeliveryMethods::ReliableOrdered, 1);
    }
    template <class C>
    std::shared_ptr<C> Button(MagicItemTypes type) {
        auto button = MakeButton<C>(engine, type);
        engine.Step(Frame);
        return button;
    }

    // Members are destroyed in reverse order, so the device, declared first, outlives the engine
    // and everything declared after it.
    Tessil::Networking::Testing::ScopedDevice device;
    Platform::Engine engine;
    std::shared_ptr<Model::GameData> data = std::make_shared<Model::GameData>();
    std::shared_ptr<FakeTransport> client;
    std::shared_ptr<DialogCatcher> dialogs = std::make_shared<DialogCatcher>();
    // Handles returned when the dialog catcher was offered. TearDown disposes them first, while
    // the catcher and the engine still exist.
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
};

// ---- which entry does what

enum class Entry { Gui, Use, UseAt };

// One row of the table below. It holds a factory instead of a button because the test builds a
// fresh button for each count.
struct EntryCase {
    const char* What;
    std::function<std::shared_ptr<MagicBaseComponent>(Platform::Engine&)> Make;
    Entry Call;
    // What shows or goes out first, holding one of the item and holding none.
    std::vector<std::string> WithOne, WithNone;
};

// Wraps a component class in a plain function type, so that one table can hold buttons of
// different classes. The type is captured by value because the lambda outlives this call. Unlike
// Button, it does not step the engine, so the caller does.
template <class C>
std::function<std::shared_ptr<MagicBaseComponent>(Platform::Engine&)> Of(MagicItemTypes type) {
    return [type](Platform::Engine& e) -> std::shared_ptr<MagicBaseComponent> { return MakeButton<C>(e, type); };
}

TEST_F(MagicItems, EachEntryChecksAsksConfirmsOrSendsAsItsItemDoes) {
    // With no entry for any item the price falls back to 1, which is why the expected question is
    // PriceQuestion(1) throughout.
    Shop({});
    const std::string confirm = std::string("yes-no: ") + AddStepText, price = "yes-no: " + PriceQuestion(1);
    const std::vector<std::string> nothing;
    const auto sent = [](const char* type) { return std::vector<std::string>{std::string("sent ") + type + " free on channel 1"}; };
    // The class decides which entry acts, not the item type. ClearRow carries the ClearOne type,
    // yet it sends when used and does nothing on a cell, while ClearOne sends from both. The
    // shuffle, when one is held, expects the same confirmation text as add step.
    const EntryCase cases[] = {
        {"add step, its button", Of<AddStepComponent>(MagicItemTypes::AddStep), Entry::Gui, {confirm}, {price}},
        {"add step, used", Of<AddStepComponent>(MagicItemTypes::AddStep), Entry::Use, {confirm}, {price}},
        {"add step, on a cell", Of<AddStepComponent>(MagicItemTypes::AddStep), Entry::UseAt, nothing, nothing},
        {"shuffle, its button", Of<PieceRandomComponent>(MagicItemTypes::AllPieceRandom), Entry::Gui, nothing, nothing},
        {"shuffle, used", Of<PieceRandomComponent>(MagicItemTypes::AllPieceRandom), Entry::Use, {confirm}, {price}},
        {"clear stick, its button", Of<ClearStickComponent>(MagicItemTypes::ClearStick), Entry::Gui, {"clear stick"}, {"clear stick"}},
        {"clear stick, used", Of<ClearStickComponent>(MagicItemTypes::ClearStick), Entry::Use, sent("ClearStick"), {price}},
        {"clear one, on a cell", Of<ClearOneComponent>(MagicItemTypes::ClearOne), Entry::UseAt, sent("ClearOne"), {price}},
        {"clear one, its button", Of<ClearOneComponent>(MagicItemTypes::ClearOne), Entry::Gui, nothing, nothing},
        {"clear one, used", Of<ClearOneComponent>(MagicItemTypes::ClearOne), Entry::Use, sent("ClearOne"), {price}},
        {"clear kind, on a cell", Of<ClearKindComponent>(MagicItemTypes::ClearKind), Entry::UseAt, sent("ClearKind"), {price}},
        {"clear cross, on a cell", Of<ClearCrossComponent>(MagicItemTypes::ClearCross), Entry::UseAt, sent("ClearCross"), {price}},
        {"clear row, used", Of<ClearRowComponent>(MagicItemTypes::ClearOne), Entry::Use, sent("ClearOne"), {price}},
        {"clear row, on a cell", Of<ClearRowComponent>(MagicItemTypes::ClearOne), Entry::UseAt, nothing, nothing},
        {"clear column, used", Of<ClearColumnComponent>(MagicItemTypes::ClearKind), Entry::Use, sent("ClearKind"), {price}},
    };
    for (const auto& c : cases) {
        for (const int32_t count : {1, 0}) {
            SCOPED_TRACE(std::string(c.What) + ", holding " + std::to_string(count));
            auto button = c.Make(engine);
            engine.Step(Frame);
            HoldNothing();
            // The round with 0 adds a state whose count is 0, so it differs from having no state
            // at all, which a later test covers.
            Hold(button->MagicItem()->MagicType, count);
            switch (c.Call) {
                case Entry::Gui: button->GUI_UseMagic(); break;
                case Entry::Use: button->UseMagicItem(); break;
                case Entry::UseAt: button->UseMagicItem(3, 4); break;
            }
            EXPECT_EQ(Seen(), count ? c.WithOne : c.WithNone);
            // Without the answer given here, the request would stay outstanding and the next row's
            // use would fail at once instead of being sent. It comes before the button is
            // destroyed, so the reply still finds its sender alive.
            Settle();
            engine.DestroyImmediate(button->Owner());
        }
    }
}

TEST_F(MagicItems, TheCellItemsKeepTheLastCellTheyWereGiven) {
    auto clearOne = Button<ClearOneComponent>(MagicItemTypes::ClearOne);
    // With three held, the use needs no payment question and the request goes out at once.
    Hold(MagicItemTypes::ClearOne, 3);
    clearOne->UseMagicItem(3, 4);
    EXPECT_EQ(clearOne->U(), 3);
    EXPECT_EQ(clearOne->V(), 4);
    // The request carries no cell.
    EXPECT_EQ(Sent(), std::vector<std::string>{"ClearOne free on channel 1"});
}

// ---- answers

TEST_F(MagicItems, OneRequestPerConfirmationPayingOnlyWhenTheCountIsUsedUp) {
    // A price of 4 differs from the fallback of 1, so the question checked below proves that the
    // configured entry was read.
    Shop({{MagicItemTypes::AddStep, 4}});
    struct Case {
        int32_t Count;
        bool Yes;
        std::vector<std::string> Sent;
    };
    // Holding 2, yes sends a free use. Holding 0, yes sends one paid with diamonds. No sends
    // nothing in either case.
    const Case cases[] = {
        {2, true, {"AddStep free on channel 1"}},
        {2, false, {}},
        {0, true, {"AddStep diamond on channel 1"}},
        {0, false, {}},
    };
    auto addStep = Button<AddStepComponent>(MagicItemTypes::AddStep);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + (c.Yes ? " yes" : " no"));
        HoldNothing();
        // For a count of 0 no state is added, so the list stays empty. The count check further
        // down therefore avoids at(0) in that case, as it would throw.
        if (c.Count) Hold(MagicItemTypes::AddStep, c.Count);
        addStep->GUI_UseMagic();
        ASSERT_TRUE(dialogs->LastYesNo);
        EXPECT_EQ(dialogs->LastYesNo->Message.str(), c.Count ? std::string(AddStepText) : PriceQuestion(4));
        Press(c.Yes ? dialogs->LastYesNo->OnYes : dialogs->LastYesNo->OnNo);
        EXPECT_EQ(Sent(), c.Sent);
        // The answer opens nothing further; the count is the server's to change.
        EXPECT_EQ(dialogs->Log.size(), 1u);
        // The cached count is the same after the request as before it: with 2 held it still reads
        // 2, so the view does not deduct the use on its own.
        EXPECT_EQ(c.Count ? data->MagicItems.at(0)->CardNum : 0, c.Count);
        Settle();
    }
}

TEST_F(MagicItems, TheClearStickDialogComesFirstAndItsYesRunsTheCheck) {
    auto clearStick = Button<ClearStickComponent>(MagicItemTypes::ClearStick);
    clearStick->GUI_UseMagic();
    EXPECT_EQ(Seen(), std::vector<std::string>{"clear stick"});
    // Kept in a local because Settle clears the catcher, while the same dialog is pressed again
    // after that.
    auto dialog = dialogs->LastClearStick;
    ASSERT_TRUE(dialog);
    Press(dialog->OnNo);
    EXPECT_EQ(Seen(), std::vector<std::string>{"clear stick"});

    // Holding none: the price question; with one, at once.
    Press(dialog->OnYes);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"clear stick", "yes-no: " + PriceQuestion(1)}));
    Settle();
    // The item arrives after the dialog was opened, and its yes now sends without a question. The
    // count is therefore read at the press, not when the dialog was made.
    Hold(MagicItemTypes::ClearStick, 1);
    Press(dialog->OnYes);
    EXPECT_EQ(Seen(), std::vector<std::string>{"sent ClearStick free on channel 1"});
    Settle();

    clearStick->NoOpenShop();
    EXPECT_EQ(Seen(), std::vector<std::string>{"ok: The shop is closed."});
    // Closing the notice opens nothing else, so the log still holds the one entry.
    Press(dialogs->LastOk->OnOk);
    EXPECT_EQ(dialogs->Log.size(), 1u);
}

// No item is held and no shop is configured, so each use starts with the price question. Pressing
// no must leave that question as the only dialog and send nothing.
TEST_F(MagicItems, ADeclinedPaymentStaysSilentForEveryItem) {
    const std::function<std::shared_ptr<MagicBaseComponent>()> makers[] = {
        [&] { return Button<AddStepComponent>(MagicItemTypes::AddStep); },
        [&] { return Button<PieceRandomComponent>(MagicItemTypes::AllPieceRandom); },
        [&] { return Button<ClearStickComponent>(MagicItemTypes::ClearStick); },
        [&] { return Button<ClearOneComponent>(MagicItemTypes::ClearOne); },
        [&] { return Button<ClearKindComponent>(MagicItemTypes::ClearKind); },
        [&] { return Button<ClearCrossComponent>(MagicItemTypes::ClearCross); },
        [&] { return Button<ClearRowComponent>(MagicItemTypes::ClearOne); },
    };
    for (const auto& make : makers) {
        auto button = make();
        SCOPED_TRACE(button->GetClass().Name());
        button->UseMagicItem();
        ASSERT_TRUE(dialogs->LastYesNo);
        Press(dialogs->LastYesNo->OnNo);
        EXPECT_EQ(dialogs->Log.size(), 1u);
        EXPECT_TRUE(Sent().empty());
        Settle();
    }
}

// ---- the price and the count read

TEST_F(MagicItems, ThePriceIsTheShopsAtLeastOneAndOneWithoutAnEntry) {
    struct Case {
        const char* What;
        bool WithShop;
        std::vector<std::pair<MagicItemTypes, int32_t>> Prices;
        int32_t Price;
    };
    // The price is the larger of 1 and the entry: -3 and 0 both give 1, and 7 gives 7. In the last
    // case another item's entry of 5 comes first, so code that took the first entry without
    // comparing types would ask for 5.
    const Case cases[] = {
        {"no shop configuration", false, {}, 1},
        {"no entry for the item", true, {{MagicItemTypes::ClearStick, 5}}, 1},
        {"an entry of 0", true, {{MagicItemTypes::AddStep, 0}}, 1},
        {"a negative entry", true, {{MagicItemTypes::AddStep, -3}}, 1},
        {"an entry of 7", true, {{MagicItemTypes::ClearStick, 5}, {MagicItemTypes::AddStep, 7}}, 7},
    };
    auto addStep = Button<AddStepComponent>(MagicItemTypes::AddStep);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.WithShop)
            Shop(c.Prices);
        else
            Model::ShopConfig::Default(nullptr);
        addStep->GUI_UseMagic();
        EXPECT_EQ(Seen(), std::vector<std::string>{"yes-no: " + PriceQuestion(c.Price)});
        Settle();
    }
}

TEST_F(MagicItems, NoCountToReadIsACountOfZero) {
    auto addStep = Button<AddStepComponent>(MagicItemTypes::AddStep);
    struct Case {
        const char* What;
        std::function<void()> Arrange;
    };
    // The case without player data has to stay last. NewClient replaces the cache the fixture
    // filled, so states added to data afterwards would no longer reach the button.
    const Case cases[] = {
        {"no state of the item", [&] { Hold(MagicItemTypes::ClearOne, 3); }},
        {"a count of 0", [&] { Hold(MagicItemTypes::AddStep, 0); }},
        {"a negative count", [&] { Hold(MagicItemTypes::AddStep, -2); }},
        {"a null state", [&] { data->MagicItems.push_back(nullptr); }},
        {"no player data", [&] { NewClient(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        HoldNothing();
        c.Arrange();
        addStep->GUI_UseMagic();
        EXPECT_EQ(Seen(), std::vector<std::string>{"yes-no: " + PriceQuestion(1)});
        Settle();
    }
    // Before the client is set up there is no cache at all: still the question,
    // and its yes fails as an unsent request.
    VarnikClientGlobal::ResetForTests();
    // The button outlives the client here, so both the count check and the send have to cope with
    // the globals being gone.
    addStep->GUI_UseMagic();
    Press(dialogs->LastYesNo->OnYes);
    // Two entries are expected, the question and then the failure. The assertion stops the test
    // before the index below could run past the end.
    ASSERT_EQ(dialogs->Log.size(), 2u);
    // Finding the prefix at position 0 is a test for how the text starts, so the wording of the
    // failure is left open.
    EXPECT_EQ(dialogs->Log[1].rfind("ok: ", 0), 0u);
}

// The display tells apart two cases that a use treats alike: a state with count 0 shows "0", while
// a missing state or a missing cache shows an empty text. Both lead to the price question when the
// item is used.
TEST_F(MagicItems, AButtonShowsItsCachedCountAndAnEmptyCountWhenNoneCanBeRead) {
    auto button = Button<AddStepComponent>(MagicItemTypes::AddStep);
    auto item = button->MagicItem();
    ASSERT_TRUE(item);
    auto count = item->CardNumText.Lock();
    auto name = item->SkillNameText.Lock();
    item->Name = String("Add step");

    Hold(MagicItemTypes::AddStep, 3);
    item->MagicItemDisplay();
    EXPECT_EQ(count->Content, "3");
    EXPECT_EQ(name->Content, "Add step");
    EXPECT_EQ(item->CardNum, 3);

    // Without a state the count empties; the name stays as it was.
    name->Content = "kept";
    // The marker text set just before shows whether the name is written: it survives, so a display
    // without a state touches the count text and leaves the name alone.
    HoldNothing();
    item->MagicItemDisplay();
    EXPECT_EQ(count->Content, "");
    EXPECT_EQ(name->Content, "kept");

    Hold(MagicItemTypes::AddStep, 0);
    item->MagicItemDisplay();
    EXPECT_EQ(count->Content, "0");
    VarnikClientGlobal::ResetForTests();
    item->MagicItemDisplay();
    EXPECT_EQ(count->Content, "");
}

// ---- a failed request

TEST_F(MagicItems, AFailedRequestShowsItsStatusTextAndASuccessShowsNothing) {
    struct Case {
        const char* Reply;  // null: a result
        std::vector<std::string> Shown;
    };
    // The next round can send again after either kind of reply, so the rows also show that an
    // error frees the channel just as a result does.
    const Case cases[] = {
        {nullptr, {}},
        {"NotEnoughDiamond", {std::string("ok: ") + NoDiamondText}},
        // A status no list holds shows its own name, never an empty key.
        {"NoSuchStatus", {"ok: NoSuchStatus"}},
    };
    auto clearOne = Button<ClearOneComponent>(MagicItemTypes::ClearOne);
    Hold(MagicItemTypes::ClearOne, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reply ? c.Reply : "a result");
        clearOne->UseMagicItem(1, 1);
        ASSERT_EQ(Sent().size(), 1u);
        if (c.Reply)
            ReplyError(c.Reply);
        else
            ReplyResult(MagicItemTypes::ClearOne);
        EXPECT_EQ(dialogs->Log, c.Shown);
        // Settle would not do here: the frame is still recorded, so it would send a second reply
        // to a request that has already been answered.
        client->ClearFrames();
        dialogs->Clear();
    }
    // A second use while the first is out fails at once, and says so.
    clearOne->UseMagicItem(1, 1);
    // No reply is given between the two uses. The frame count stays at 1, and the dialog comes
    // from the refused second use, not from the server.
    clearOne->UseMagicItem(1, 1);
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_EQ(dialogs->Log[0].rfind("ok: ", 0), 0u);
}

TEST_F(MagicItems, AReplyAfterTheButtonIsGoneShowsNothing) {
    auto clearOne = Button<ClearOneComponent>(MagicItemTypes::ClearOne);
    Hold(MagicItemTypes::ClearOne, 1);
    clearOne->UseMagicItem(0, 0);
    ASSERT_EQ(Sent().size(), 1u);
    // The button goes away while its request is outstanding. The error that follows is one that
    // does open a dialog on a living button, so an empty log means the reply was dropped.
    engine.DestroyImmediate(clearOne->Owner());
    ReplyError("NotEnoughDiamond");
    EXPECT_TRUE(dialogs->Log.empty());
}

// ---- the bar

TEST_F(MagicItems, TheBarFindsItsButtonsAndForwardsOnlyTheUsesItAllows) {
    auto list = MagicItemBar::Build(engine).Lock();
    ASSERT_TRUE(list);
    engine.Step(Frame);
    struct Find {
        MagicItemTypes Type;
        bool Found;
    };
    // Five types have a button on the bar. ClearCross is a valid type without one, and 42 lies
    // outside the enum; both must give null and not some other button.
    for (const Find f : {Find{MagicItemTypes::ClearStick, true}, Find{MagicItemTypes::ClearOne, true},
                         Find{MagicItemTypes::ClearKind, true}, Find{MagicItemTypes::AddStep, true},
                         Find{MagicItemTypes::AllPieceRandom, true}, Find{MagicItemTypes::ClearCross, false},
                         Find{static_cast<MagicItemTypes>(42), false}}) {
        auto button = list->GetMagicItem(f.Type);
        ASSERT_EQ(button != nullptr, f.Found) << static_cast<int>(f.Type);
        if (button) {
            EXPECT_EQ(button->MagicItem()->MagicType, f.Type);
        }
    }

    struct Use {
        MagicItemTypes Type;
        bool AnyWindowOpen;
        std::vector<std::string> Seen;
    };
    const std::string price = "yes-no: " + PriceQuestion(1);
    // Nothing is held, so a use that is let through shows up as the price question and an empty
    // list means it was stopped. ClearOne and ClearKind are stopped although the bar has buttons
    // for them, and an open window stops even types that pass otherwise.
    const Use uses[] = {
        {MagicItemTypes::ClearOne, false, {}},
        {MagicItemTypes::ClearKind, false, {}},
        {MagicItemTypes::ClearCross, false, {}},
        {MagicItemTypes::AddStep, true, {}},
        {MagicItemTypes::ClearStick, true, {}},
        {MagicItemTypes::AddStep, false, {price}},
        // The list runs the check itself: no clear-stick dialog.
        {MagicItemTypes::ClearStick, false, {price}},
        {MagicItemTypes::AllPieceRandom, false, {price}},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(std::to_string(static_cast<int>(u.Type)) + (u.AnyWindowOpen ? " with a window open" : ""));
        list->UseMagicItem(u.Type, 3, 4, u.AnyWindowOpen);
        EXPECT_EQ(Seen(), u.Seen);
        Settle();
    }
}

TEST_F(MagicItems, TheBarRefreshesEveryCountAndItsButtonsCallTheirEntries) {
    auto list = MagicItemBar::Build(engine).Lock();
    ASSERT_TRUE(list);
    auto group = list->Owner();
    EXPECT_EQ(group->NameText(), MagicItemBar::GroupName);
    // The bar is built switched off, so it has to be activated before the step and the clicks
    // below.
    EXPECT_FALSE(group->ActiveSelf());
    group->SetActive(true);
    engine.Step(Frame);

    Hold(MagicItemTypes::ClearStick, 1);
    Hold(MagicItemTypes::AddStep, 12);
    list->GameItemDisplay();
    std::vector<std::string> counts;
    for (const auto& b : MagicItemBar::Buttons())
        counts.push_back(list->GetMagicItem(b.Type)->MagicItem()->CardNumText.Lock()->Content);
    // The values follow the order of Buttons(): clear stick first with 1, add step fourth with 12.
    // The other three have no state, so their texts are empty and not "0".
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "", "", "12", ""}));

    // A click on the clear-stick button opens its dialog; on the shuffle button, the check.
    list->GetMagicItem(MagicItemTypes::ClearStick)->Owner()->GetComponent<Platform::Button>()->Click();
    // GUI_UseMagic of the shuffle does nothing, as the table of entries shows, so the question
    // expected here means that the click reaches a different entry.
    list->GetMagicItem(MagicItemTypes::AllPieceRandom)->Owner()->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"clear stick", "yes-no: " + PriceQuestion(1)}));
}

TEST_F(MagicItems, TheBoardUISwitchingTheBarOnRefreshesItsCounts) {
    auto list = MagicItemBar::Build(engine).Lock();
    ASSERT_TRUE(list);
    auto holder = engine.CreateObject("Board");
    auto ui = holder->AddComponent<BoardUIComponent>();
    ui->SkillGroup = list->Owner()->weak_from_this();
    engine.Step(Frame);
    // Looks the text up again on each call, so the checks below read the current content.
    const auto count = [&] { return list->GetMagicItem(MagicItemTypes::AddStep)->MagicItem()->CardNumText.Lock()->Content; };

    Hold(MagicItemTypes::AddStep, 3);
    ui->SetMagicItemGroupVisible(true);
    EXPECT_TRUE(list->Owner()->ActiveSelf());
    EXPECT_EQ(count(), "3");
    // Switched off, the hidden bar hears nothing; on again, it shows the new count.
    HoldNothing();
    Hold(MagicItemTypes::AddStep, 5);
    ui->SetMagicItemGroupVisible(false);
    // The data already says 5 when the bar is switched off, so a refresh caused by switching off
    // would show up here as 5.
    EXPECT_EQ(count(), "3");
    ui->SetMagicItemGroupVisible(true);
    EXPECT_EQ(count(), "5");
}

TEST_F(MagicItems, HighlightsMoveTheButtonAndAddUp) {
    auto list = MagicItemBar::Build(engine).Lock();
    list->Owner()->SetActive(true);
    engine.Step(Frame);
    auto button = list->GetMagicItem(MagicItemTypes::AddStep)->Owner();
    // All three coordinates start at distinct nonzero values, which makes it visible which of them
    // a highlight changes.
    button->SetLocalPosition(Platform::Vector3(1, 2, 3));
    list->SetItemHighLight(MagicItemTypes::AddStep, true);
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    // The highlight keeps the first coordinate, raises the second by 10, from 2 to 12, and sets
    // the third to 0.
    EXPECT_EQ(button->LocalPosition(), Platform::Vector3(1, 12, 0));
    list->SetItemHighLight(MagicItemTypes::AddStep, true);
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    // The second highlight adds another 10, from 12 to 22, and switching off takes 10 away again.
    // The button therefore ends at 12 and not at its starting 2: moves accumulate, and one
    // switch-off undoes one switch-on.
    list->SetItemHighLight(MagicItemTypes::AddStep, false);
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    EXPECT_EQ(button->LocalPosition(), Platform::Vector3(1, 12, 0));
    // No button for the type: nothing moves.
    list->SetItemHighLight(MagicItemTypes::ClearCross, true);
}

}  // namespace
