// The cost tests over a player record, the shop's rates and the client texts:
// which answer comes, when, and which dialog says what.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/EconomyService.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

using Tessil::String;
using Varnik::App::ConsumeState;
using Varnik::App::EconomyService;
using Varnik::ClientModel::OkDialogVo;
using Varnik::ClientModel::YesNoDialogVo;

namespace {

// Gold and diamond amounts are expected inside colour tags, while ring and vitality amounts stand
// plain in the expected messages. The whole message is compared, so a change of tag or colour
// fails the tests that show such an amount.
std::string InGold(const std::string& s) { return "<color=#FFA100FF>" + s + "</color>"; }
std::string InDiamond(const std::string& s) { return "<color=#FB00F0FF>" + s + "</color>"; }

// Collects what the service shows instead of displaying it, so a test reads the message and
// presses the buttons itself. Each list keeps its own order of arrival, but the order between a
// question and a note is not recorded.
class Dialogs final : public Tessil::Object,
                      public Tessil::Dez::Mapping::IDezHandler<YesNoDialogVo>,
                      public Tessil::Dez::Mapping::IDezHandler<OkDialogVo> {
public:
    void Handle(const std::shared_ptr<YesNoDialogVo>& v) override { Questions.push_back(v); }
    void Handle(const std::shared_ptr<OkDialogVo>& v) override { Notes.push_back(v); }
    std::vector<std::shared_ptr<YesNoDialogVo>> Questions;
    std::vector<std::shared_ptr<OkDialogVo>> Notes;
};

std::shared_ptr<Varnik::Model::ClientTextInfo> Text(const char* text) {
    auto r = std::make_shared<Varnik::Model::ClientTextInfo>();
    r->Text = String(text);
    return r;
}

class Economy : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        Tessil::DataStorage::ResetForTests();
        // This reset has to come before the handlers are offered at the end of SetUp, because they
        // are offered to the mapper that Global() returns afterwards.
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        Tessil::Environment::InitializeDevice(Device);
        // The shortfall texts end with a blank because the diamond question is appended to them
        // directly. "no diamonds" has none, since a line break follows it in the expected
        // refusals.
        VarnikModelTest::Store({
            {"ClientText.AskUseGold", {Text("use {0} gold?")}},
            {"ClientText.AskUseRing", {Text("use {0} rings?")}},
            {"ClientText.AskUseGoldRing", {Text("use {0} gold and {1} rings?")}},
            {"ClientText.NotEnoughGold", {Text("gold short. ")}},
            {"ClientText.NotEnoughRing", {Text("rings short. ")}},
            {"ClientText.NotEnoughGoldRing", {Text("gold or rings short. ")}},
            {"ClientText.NotEnoughVitality", {Text("vitality short. ")}},
            {"ClientText.NotEnoughDiamond", {Text("no diamonds")}},
            {"ClientText.AskDiamondReplaceGold", {Text("pay {0} for {1}?")}},
            {"ClientText.AskDiamondReplaceRing", {Text("pay {0} for {1}?")}},
            {"ClientText.AskDiamondReplaceGoldRing", {Text("pay {0} for {1} and {2}?")}},
            {"ClientText.AskDiamondReplaceVitalityChallenge", {Text("pay {0} for {1}?")}},
            {"ClientText.NoDiamondReplaceGold", {Text("{0} needed for {1}")}},
            {"ClientText.NoDiamondReplaceRing", {Text("{0} needed for {1}")}},
            {"ClientText.NoDiamondReplaceGoldRing", {Text("{0} needed for {1} and {2}")}},
            {"ClientText.NoDiamondReplaceVitality", {Text("{0} needed for {1}")}},
        });
        // The rates say how much one diamond replaces: 100 gold, 10 rings or 5 vitality. The
        // fixture keeps the pointer it registers as the default, so a test can change a rate
        // through Shop and the service prices with it.
        Shop = std::make_shared<Varnik::Model::ShopConfig>();
        Shop->DiamondGoldRate = 100;
        Shop->DiamondRingRate = 10;
        Shop->DiamondVitialityRate = 5;
        Varnik::Model::ShopConfig::Default(Shop);
        // The costs in the tests are chosen around these balances, such as 501 gold for a
        // shortfall of 1. Changing one of them shifts the expected shortfalls and prices.
        Player->Gold = 500;
        Player->Ring = 50;
        Player->Diamond = 20;
        Player->Vitality = 8;
        auto& mapper = *Tessil::Dez::Mapping::DezMapper::Global();
        _offers.push_back(mapper.ProvideHandler<YesNoDialogVo>(Shown));
        _offers.push_back(mapper.ProvideHandler<OkDialogVo>(Shown));
    }
    void TearDown() override {
        // The handler registrations are given up before the mapper they were made with is reset.
        _offers.clear();
        Varnik::Model::ShopConfig::Default(nullptr);
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        Tessil::DataStorage::ResetForTests();
        Tessil::Environment::ResetForTests();
    }

    EconomyService::ResultCallback Record() {
        // Answers are appended, not overwritten, so a callback that runs twice shows up as an
        // extra entry. The lambda holds the fixture by plain pointer and must not be called after
        // the test has ended.
        return [this](ConsumeState s) { Answers.push_back(s); };
    }
    static void Press(const Tessil::Extensions::Ludra::Action& button) {
        // A failed ASSERT leaves only this helper, not the calling test. It keeps an empty button
        // from being called, and the test then goes on to its own checks.
        ASSERT_TRUE(button);
        button->Callback()();
    }

    std::shared_ptr<Varnik::Model::GameData> Player = std::make_shared<Varnik::Model::GameData>();
    // The service gets a function instead of the record. Setting Player to another record or to
    // null therefore takes effect at the next call, without building a new service.
    EconomyService Service{[this] { return Player; }};
    std::shared_ptr<Varnik::Model::ShopConfig> Shop;
    // Keeps the warnings logged during a test, which lets the unusable-rate test count them.
    std::shared_ptr<Tessil::Testing::CollectingDevice> Device =
        std::make_shared<Tessil::Testing::CollectingDevice>(Tessil::Testing::CollectingDevice::Queueing::AtOnce, "economy");
    std::shared_ptr<Dialogs> Shown = std::make_shared<Dialogs>();
    std::vector<ConsumeState> Answers;

private:
    std::vector<std::shared_ptr<Tessil::IDisposable>> _offers;
};

}  // namespace

TEST_F(Economy, EnoughAnswersAtOnceWithoutADialog) {
    // Each case wraps one call, so methods with different parameters can run through the same
    // loop.
    struct Case {
        const char* Name;
        std::function<void(EconomyService&, EconomyService::ResultCallback)> Test;
    };
    // A cost equal to the balance counts as enough, and so does a cost of 0. The false argument
    // turns off the question before spending; the vitality test takes no such argument.
    const Case cases[] = {
        {"gold equal", [](auto& s, auto cb) { s.TestGoldOrDiamond(500, cb, false); }},
        {"gold zero", [](auto& s, auto cb) { s.TestGoldOrDiamond(0, cb, false); }},
        {"ring equal", [](auto& s, auto cb) { s.TestRingOrDiamond(50, cb, false); }},
        {"both equal", [](auto& s, auto cb) { s.TestGoldRingOrDiamond(500, 50, cb, false); }},
        {"both zero", [](auto& s, auto cb) { s.TestGoldRingOrDiamond(0, 0, cb, false); }},
        {"vitality equal", [](auto& s, auto cb) { s.TestVitalityOrDiamond(8, cb); }},
        {"vitality zero", [](auto& s, auto cb) { s.TestVitalityOrDiamond(0, cb); }},
    };
    for (const auto& c : cases) {
        Answers.clear();
        c.Test(Service, Record());
        // Comparing the whole list proves that the answer came during the call and came only once.
        EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::Enough}) << c.Name;
    }
    EXPECT_TRUE(Shown->Questions.empty());
    EXPECT_TRUE(Shown->Notes.empty());
}

TEST_F(Economy, AskingConfirmsFirstAndNoLeavesTheCallerWithoutAnswer) {
    // All three costs are covered by the balances, so the questions come from the true argument
    // alone and not from a shortfall.
    Service.TestGoldOrDiamond(120, Record(), true);
    Service.TestRingOrDiamond(7, Record(), true);
    Service.TestGoldRingOrDiamond(3, 4, Record(), true);
    ASSERT_EQ(Shown->Questions.size(), 3u);
    EXPECT_EQ(Shown->Questions[0]->Message.str(), "use " + InGold("120") + " gold?");
    EXPECT_EQ(Shown->Questions[1]->Message.str(), "use 7 rings?");
    EXPECT_EQ(Shown->Questions[2]->Message.str(), "use " + InGold("3") + " gold and 4 rings?");
    EXPECT_TRUE(Answers.empty());
    for (const auto& q : Shown->Questions) EXPECT_FALSE(q->OnNo) << "No only closes the dialog";
    Press(Shown->Questions[1]->OnYes);
    // Three questions are open, but only the one pressed answers. Yes gives Enough here because
    // the player's own rings cover the cost.
    EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::Enough});
}

TEST_F(Economy, AShortfallIsOfferedForDiamondsRoundedUp) {
    // Short by 1 at 100 gold a diamond costs 1 diamond.
    Service.TestGoldOrDiamond(501, Record(), false);
    // Short by 11 rings at 10 a diamond costs 2; by 3 vitality at 5, 1.
    Service.TestRingOrDiamond(61, Record(), false);
    Service.TestVitalityOrDiamond(11, Record());
    // The prices 1, 2 and 1 are within the 20 diamonds held, so each shortfall leads to a question
    // and not to a refusal. The record is not charged by asking, which is why the three calls
    // don't affect each other.
    ASSERT_EQ(Shown->Questions.size(), 3u);
    EXPECT_EQ(Shown->Questions[0]->Message.str(), "gold short. pay " + InDiamond("1") + " for " + InGold("1") + "?");
    EXPECT_EQ(Shown->Questions[1]->Message.str(), "rings short. pay " + InDiamond("2") + " for 11?");
    EXPECT_EQ(Shown->Questions[2]->Message.str(), "vitality short. pay " + InDiamond("1") + " for 3?");
    EXPECT_TRUE(Answers.empty());
    Press(Shown->Questions[0]->OnYes);
    // The answer differs from Enough so that the caller can tell a payment in diamonds from one in
    // the currency first asked for.
    EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::UseDiamond});
}

TEST_F(Economy, TheCombinedShortfallIsPricedAtTheRingRate) {
    // Only gold short, by 25: the ring shortfall shown is 0, and 25 at the
    // ring rate (10) costs 3 diamonds, not 1 at the gold rate.
    Service.TestGoldRingOrDiamond(525, 50, Record(), false);
    ASSERT_EQ(Shown->Questions.size(), 1u);
    EXPECT_EQ(Shown->Questions[0]->Message.str(),
              "gold or rings short. pay " + InDiamond("3") + " for " + InGold("25") + " and 0?");
    // Both short: the two are added before pricing (25 + 6 = 31 costs 4).
    Service.TestGoldRingOrDiamond(525, 56, Record(), false);
    // The shortfalls are 525 - 500 = 25 gold and 56 - 50 = 6 rings. Their sum of 31 divided by 10
    // is 3.1, which rounds up to 4.
    EXPECT_EQ(Shown->Questions[1]->Message.str(),
              "gold or rings short. pay " + InDiamond("4") + " for " + InGold("25") + " and 6?");
}

TEST_F(Economy, WithoutEnoughDiamondsTheRefusalComesWithCancelAtOnce) {
    Player->Diamond = 2;
    // The last argument asks for a confirmation, but no question appears: a shortfall that can't
    // be paid goes straight to the refusal. The price is 301 / 100 = 3.01, rounded up to 4,
    // against 2 diamonds held.
    Service.TestGoldOrDiamond(801, Record(), true);  // 301 short: 4 diamonds
    EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::Cancel}) << "before the OK is pressed";
    ASSERT_EQ(Shown->Notes.size(), 1u);
    EXPECT_TRUE(Shown->Questions.empty());
    EXPECT_EQ(Shown->Notes[0]->Message.str(), "no diamonds\n" + InDiamond("4") + " needed for " + InGold("301"));
    // The OK button must carry a callback, as Press fails on an empty one, yet pressing it may not
    // answer the caller a second time.
    Press(Shown->Notes[0]->OnOk);
    EXPECT_EQ(Answers.size(), 1u) << "the button does nothing more";

    // The caller's own texts.
    Service.TestDiamond(3, String("sure?"), String("get more"), Record());
    EXPECT_EQ(Shown->Notes[1]->Message.str(), "no diamonds\nget more");
    // A cost of 2 equals the diamonds held and is payable. TestDiamond still asks first, and its
    // Yes gives UseDiamond.
    Service.TestDiamond(2, String("sure?"), String("get more"), Record());
    ASSERT_EQ(Shown->Questions.size(), 1u);
    EXPECT_EQ(Shown->Questions[0]->Message.str(), "sure?");
    Press(Shown->Questions[0]->OnYes);
    EXPECT_EQ(Answers, (std::vector<ConsumeState>{ConsumeState::Cancel, ConsumeState::Cancel, ConsumeState::UseDiamond}));
}

TEST_F(Economy, AnUnusableRateMakesTheShortfallUnpayableWithOneWarning) {
    // With the largest possible balance any finite int32 price could be paid, so the refusal can
    // only come from the rate.
    Player->Diamond = std::numeric_limits<int32_t>::max();
    // Dividing by 0 gives infinity, a negative rate gives a negative price that any balance would
    // cover, and NaN compares false with every number. The same refusal is expected for all three.
    const float rates[] = {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float rate : rates) {
        Shop->DiamondGoldRate = rate;
        Answers.clear();
        Shown->Notes.clear();
        // Clearing the logs in each round makes the warning count below belong to one rate only.
        Device->ClearLogs();
        Service.TestGoldOrDiamond(600, Record(), false);
        EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::Cancel}) << rate;
        ASSERT_EQ(Shown->Notes.size(), 1u) << rate;
        // The unknown price is shown as a question mark, while the shortfall of 600 - 500 = 100
        // gold is still given as a number.
        EXPECT_EQ(Shown->Notes[0]->Message.str(), "no diamonds\n" + InDiamond("?") + " needed for " + InGold("100"));
        EXPECT_EQ(Device->Warnings().size(), 1u) << rate;
        EXPECT_TRUE(Shown->Questions.empty());
    }
    // Without a shop configuration nothing can be priced either.
    Varnik::Model::ShopConfig::Default(nullptr);
    Tessil::DataStorage::ResetForTests();
    Answers.clear();
    // Vitality is 8, so a cost of 9 is short by 1 and needs a price. Only the answer is checked
    // here, not the dialog text.
    Service.TestVitalityOrDiamond(9, Record());
    EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::Cancel});
}

TEST_F(Economy, HugeShortfallsSaturateInsteadOfWrapping) {
    // At a rate of 1 the price equals the summed shortfall, so the division can't bring an
    // overflowing sum back into range.
    Shop->DiamondRingRate = 1;
    Player->Gold = -10;  // a broken record must not turn the sum negative
    Player->Ring = 0;
    Player->Diamond = 5;
    const int32_t max = std::numeric_limits<int32_t>::max();
    // The gold shortfall would be max + 10 and is held at max, and the ring shortfall is max
    // itself. Their sum is again held at max, so the message shows the same number three times.
    // Wrapped to a negative number, the price would look payable with 5 diamonds.
    Service.TestGoldRingOrDiamond(max, max, Record(), false);
    EXPECT_EQ(Answers, std::vector<ConsumeState>{ConsumeState::Cancel});
    ASSERT_EQ(Shown->Notes.size(), 1u);
    const std::string m = std::to_string(max);
    EXPECT_EQ(Shown->Notes[0]->Message.str(), "no diamonds\n" + InDiamond(m) + " needed for " + InGold(m) + " and " + m);
}

TEST_F(Economy, CanUseComparesWithTheRecordOfTheMoment) {
    EXPECT_TRUE(Service.CanUseGold(500));
    EXPECT_FALSE(Service.CanUseGold(501));
    EXPECT_TRUE(Service.CanUseRing(50));
    EXPECT_FALSE(Service.CanUseRing(51));
    EXPECT_TRUE(Service.CanUseDiamond(20));
    // The same service answered true for 20 just before, so this shows that the balance is read
    // again on each call.
    Player->Diamond = 19;
    EXPECT_FALSE(Service.CanUseDiamond(20));
    Player = nullptr;  // before the game login every amount is 0
    EXPECT_TRUE(Service.CanUseGold(0));
    EXPECT_FALSE(Service.CanUseGold(1));
}
