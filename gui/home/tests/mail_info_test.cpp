// The mail list and its items (rows, age, rewards, the claim button and its
// road) and the player info window for the player and for another player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "gui/home/CharaterInfoComponent.h"
#include "gui/levels/ShipComponent.h"
#include "gui/home/tests/NoticeWorld.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Sprites.h"
#include "protocol/MailMessages.h"
#include "protocol/SessionMessages.h"

namespace NoticeTest {
namespace {

// Builds a mail with no time and without setting the claimed flag; a test that depends on either
// sets it itself. The checked flag is the one the claim button follows.
std::shared_ptr<MailState> Mail(const char* title, int32_t gold = 0, int32_t diamonds = 0, bool checked = false) {
    auto mail = std::make_shared<MailState>();
    mail->Title = String(title);
    mail->Content = String("text");
    mail->RewardGolds = gold;
    mail->RewardDiamonds = diamonds;
    mail->MailChecked = checked;
    return mail;
}

class Mails : public NoticeWorld {
protected:
    // The list goes into the cached record first and that record is then drawn, so the list on
    // screen and the one in the cache are the same.
    void Show(std::vector<std::shared_ptr<MailState>> list) {
        world.Cache()->Data()->Mails = std::move(list);
        mailList->PerformDisplay(world.Cache()->Data());
        world.Step();
    }
    // The index is the mail's place in the list, not its row on screen, which runs the other way.
    // A missing item makes at() throw, so the test fails instead of reading past the end.
    std::shared_ptr<Gui_Item_MailBehavior> Item(std::size_t i) const { return mailList->Items().at(i); }
    bool Interactable(const Gui_Item_MailBehavior& item) const {
        return item.GetButton.Lock()->Interactable;
    }
};

TEST_F(Mails, TheNewestIsTheTopRowAndEveryRedrawMakesItemsAnew) {
    int updates = 0;
    auto subscription = mailList->PageUpdated.Subscribe([&updates] { ++updates; });
    Show({Mail("first"), Mail("second"), Mail("third")});
    ASSERT_EQ(mailList->Items().size(), 3u);
    // Rows are 150 high and the last mail is on top. With three mails, index 2 stands at -378.64
    // and index 0 two rows lower, at -378.64 - 2 * 150 = -678.64. The list's height below is 3 *
    // 150 = 450.
    EXPECT_FLOAT_EQ(Item(2)->Owner()->LocalPosition().y, -378.64f);
    EXPECT_FLOAT_EQ(Item(0)->Owner()->LocalPosition().y, -678.64f);
    EXPECT_FLOAT_EQ(Item(0)->Owner()->LocalPosition().z, 1);
    // Each item keeps its index in the list although the rows are drawn in reverse; a claim sends
    // this index to the server.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Item(static_cast<std::size_t>(i))->ItemIndex, i);
    EXPECT_EQ(SeenAt(*Item(2), "Title"), "third");
    EXPECT_FLOAT_EQ(SpanHeight(mails), 450);
    EXPECT_EQ(updates, 1);
    // Held on purpose, so that after the redraw the old item can still be asked whether it is
    // alive.
    const auto old = Item(0);
    // An empty list must clear what was drawn before: the items, their objects and the height. It
    // also counts as an update, so the count goes from 1 to 2.
    Show({});
    EXPECT_TRUE(mailList->Items().empty());
    EXPECT_TRUE(mails->Children().empty());
    EXPECT_FALSE(old->IsAlive());
    EXPECT_FLOAT_EQ(SpanHeight(mails), 0);
    EXPECT_EQ(updates, 2);
}

TEST_F(Mails, TheButtonFollowsTheCheckedFlagAndRewardsShowWhenThereAreAny) {
    // The button is shown when the mail is checked or has a reward, and can be pressed as long as
    // the mail is not checked. So an unchecked mail with nothing attached hides its button, which
    // still keeps the claim caption and its enabled state. The reward icons follow the amounts
    // alone and stay on a claimed mail.
    struct Case {
        const char* what;
        int32_t gold, diamonds;
        bool checked;
        bool button, enabled;
        const char* caption;
    } cases[] = {
        {"gold to claim", 50, 0, false, true, true, "领取"},
        {"diamonds to claim", 0, 5, false, true, true, "领取"},
        {"nothing attached", 0, 0, false, false, true, "领取"},
        {"nothing attached, checked", 0, 0, true, true, false, "已领取"},
        {"claimed", 50, 5, true, true, false, "已领取"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mail = Mail("m", c.gold, c.diamonds, c.checked);
        // Set to the opposite of the checked flag, so a button drawn from it would be wrong in
        // each of the cases.
        mail->RewardClaimed = !c.checked;  // the flag the button does not follow
        Show({mail});
        const auto item = Item(0);
        EXPECT_EQ(Active(*item, "GetButton"), c.button);
        EXPECT_EQ(Interactable(*item), c.enabled);
        EXPECT_EQ(TextAt(*item, "GetButton/Label"), c.caption);
        EXPECT_EQ(Active(*item, "GoldItem"), c.gold >= 1);
        EXPECT_EQ(Active(*item, "GoldItemNum"), c.gold >= 1);
        EXPECT_EQ(Active(*item, "DimondItem"), c.diamonds >= 1);
        // The number is read only where it is shown; a hidden one has no expected content.
        if (c.gold >= 1) {
            EXPECT_EQ(DigitsAt(*item, "GoldItemNum"), std::to_string(c.gold));
        }
    }
}

TEST_F(Mails, AgeIsCountedInWholeDaysOnTheServersClock) {
    // Whole days of 24 hours count, not calendar dates: 3 hours are 0 days and read as today, 30
    // hours are 1 day and read as yesterday. From 2 days on the number is shown. A mail dated two
    // days ahead of the clock reads like one two days old, so the sign is dropped.
    struct Case {
        TimeSpan ago;
        const char* text;
    } cases[] = {{TimeSpan::FromHours(3), "今天"},
                 {TimeSpan::FromHours(30), "昨天"},
                 {TimeSpan::FromDays(5), "5天前"},
                 {-TimeSpan::FromDays(2), "2天前"}};
    // The server's clock is days away from the device's: an age taken on the
    // device's clock would be far off.
    world.clock->Advance(TimeSpan::FromDays(7));
    // Checks that the setup works: if the two clocks were close, an age taken on the wrong one
    // would still give the right text. The distance counts, not its direction.
    ASSERT_GT(std::abs((Now() - Tessil::Clock::UtcNow()).TotalDays()), 1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto mail = Mail("m");
        mail->Time = Now() - c.ago;
        Show({mail});
        EXPECT_EQ(TextAt(*Item(0), "Time"), c.text);
    }
}

TEST_F(Mails, TextsOthersWroteAreShownAsWritten) {
    // Title and content both carry tags that a rich text would apply. They have to appear as plain
    // characters, so that a sender cannot style the reader's screen.
    auto mail = Mail("<color=#FF0000>X</color>");
    mail->Content = String("<b>bold</b> <size=80>big</size>");
    Show({mail});
    EXPECT_EQ(SeenAt(*Item(0), "Title"), "<color=#FF0000>X</color>");
    EXPECT_EQ(SeenAt(*Item(0), "Content"), "<b>bold</b> <size=80>big</size>");
}

TEST_F(Mails, AClaimSendsTheIndexFliesTheRewardsAndThePushShowsItClaimed) {
    auto ui = world.engine->CreateObject("Header");
    auto effect = ui->AddComponent<CurrencyFlyEffectComponent>();
    // The target has the same name the flying icons will have, which is why the pointer is kept:
    // the search below has to tell them apart.
    auto goldTarget = world.engine->CreateObject("GoldIcon", ui.get());
    effect->GoldTarget = goldTarget;
    effect->DiamondTarget = world.engine->CreateObject("DiamondIcon", ui.get());
    world.Step();
    // One request leads to two messages: the push, which marks the mail as claimed, and the
    // result, which carries the rewards. The push takes its index from the request, so a wrong
    // index would mark another mail.
    world.gameServer.Reply<Varnik::Protocol::ClaimMailReward, Varnik::Protocol::ClaimMailRewardResult>(
        [this](const Varnik::Protocol::ClaimMailReward& r) {
            auto push = std::make_shared<Varnik::Protocol::MailStateNotify>();
            push->Index = r.Index;
            push->MailChecked = true;
            push->RewardClaimed = true;
            world.gameServer.PushAll(Tessil::Value(push));
            auto result = std::make_shared<Varnik::Protocol::ClaimMailRewardResult>();
            result->Rewards = std::make_shared<RewardInfo>();
            result->Rewards->Gold = 50;
            return result;
        });
    // The gift is second in the list, so the index sent must be 1; a default of 0 would point at
    // the other mail.
    Show({Mail("old"), Mail("gift", 50)});
    const auto item = Item(1);
    item->GetButton.Lock()->OnClick.Invoke();
    // The push and the result can come in different frames, in either order,
    // and the flight starts with the result: watch every frame for both.
    bool flew = false;
    // Once seen, the flight stays noted, because the icons may be gone again by the time the
    // caption changes. The caption is read from the item held since before the click, so the push
    // has to reach that very item.
    const auto claimedAndFlown = [&] {
        // An icon in flight is recognised as a child of the header that has the target's name but
        // is not the target.
        for (const auto& c : ui->Children())
            if (c != goldTarget && c->NameText() == "GoldIcon") flew = true;
        return flew && TextAt(*item, "GetButton/Label") == "已领取";
    };
    EXPECT_TRUE(world.WaitFor(claimedAndFlown)) << "the gold flies from the button to the header";
    EXPECT_EQ(TextAt(*item, "GetButton/Label"), "已领取");
    const auto claims = world.gameServer.Taken<Varnik::Protocol::ClaimMailReward>();
    // Gives -1 when no claim has arrived, since back() on an empty list is undefined; the check
    // then fails with a clear number.
    EXPECT_EQ(claims.empty() ? -1 : claims.back().Index, 1);
    EXPECT_EQ(world.gameServer.Count("ClaimMailReward on channel 1"), 1);
    EXPECT_FALSE(Interactable(*item));
}

TEST_F(Mails, ARefusedClaimShowsTheStatusAndStaysClaimable) {
    world.gameServer.Refuse<Varnik::Protocol::ClaimMailReward>("MailNotFound");
    Show({Mail("gift", 50)});
    // Calls the claim directly, without the button; the road of the press is covered by the test
    // above.
    Item(0)->ClaimReward();
    // The refusal reaches the client as an error result handed to the mapper, and that is where it
    // is waited for.
    ASSERT_TRUE(world.WaitFor([this] { return !world.mapper.Of<Tessil::ErrorResult>().empty(); }));
    EXPECT_EQ(world.mapper.Of<Tessil::ErrorResult>().back()->StatusCode, String("MailNotFound"));
    // The button changes with the mail's state, not with the sending of the claim, so after a
    // refusal the player can try again.
    EXPECT_TRUE(Interactable(*Item(0)));
    EXPECT_EQ(TextAt(*Item(0), "GetButton/Label"), "领取");
}

// The tests work with two global configurations, so both are saved before a test and put back
// after it. The window is looked up once and kept, because opening it again draws into the same
// component.
class PlayerInfo : public NoticeWorld {
protected:
    void SetUp() override {
        NoticeWorld::SetUp();
        // A fatal failure in the base set-up does not stop this function by itself, and the lines
        // below need the windows.
        ASSERT_FALSE(HasFatalFailure());
        info = windows->Find("CharaterInfoWindow")->GetComponent<CharaterInfoComponent>();
        ASSERT_TRUE(info);
        savedBattle = BattleConfig::Default();
        // The sample's player configuration, with its character levels.
        savedPlayer = PlayerConfig::Default();
        // Clearing the default makes the next read produce a new configuration. The check below
        // makes sure that this happened and that the old object did not come back.
        PlayerConfig::Default(nullptr);
        ASSERT_TRUE(PlayerConfig::Default() && PlayerConfig::Default() != savedPlayer);
    }
    // Runs after a failed test as well, so a test may replace the defaults and assert freely
    // without restoring them itself.
    void TearDown() override {
        BattleConfig::Default(savedBattle);
        PlayerConfig::Default(savedPlayer);
        NoticeWorld::TearDown();
    }
    std::string Stat(const char* name) const { return DigitsAt(*info, std::string(name) + "/Value"); }
    std::shared_ptr<Platform::Sprite> Castle() const { return info->BattleImage.Lock()->SpriteAsset; }
    std::shared_ptr<Platform::Sprite> CastleOf(int level) const {
        return world.engine->SpriteAssets().FindAs<Platform::Sprite>("Castle/" + std::to_string(level));
    }
    std::shared_ptr<CharaterInfoComponent> info;
    std::shared_ptr<BattleConfig> savedBattle;
    std::shared_ptr<PlayerConfig> savedPlayer;
};

TEST_F(PlayerInfo, TheOwnRecordWithItsLevelsSettings) {
    auto& data = *world.Cache()->Data();
    data.CharacterLevel = 2;
    data.BattleRank = 150;
    data.AverageDefendTowerCount = 7;
    data.Stats = std::make_shared<PlayerBriefInfo>();
    data.Stats->WinTimes = 11;
    data.Stats->WinStar3Times = 4;
    data.Stats->ProtectedTimes = 9;
    data.PlayerName = String("<color=#FF0000>X</color>");
    // The expected numbers are read from the settings of level 2, the level given to the player
    // above, so the test holds when the sample's values change.
    const auto settings = PlayerConfig::Default()->GetCharLevelConfig(2);
    ASSERT_TRUE(settings);
    // The window is opened twice to see the id line both ways: the prefix is expected only
    // together with an id.
    for (const char* id : {"", "ABC"}) {
        SCOPED_TRACE(id);
        world.Cache()->PlayerPubId(String(id));
        // The record handed over is an empty one and works as the signal to open; what the window
        // shows comes from the cached player.
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::MyPlayerInfoVo>(
            Varnik::ClientModel::MyPlayerInfoVo::Empty());
        EXPECT_TRUE(PoppedUp("CharaterInfoWindow"));
        EXPECT_EQ(SeenAt(*info, "PubId"), std::string(id).empty() ? "" : "ID : " + std::string(id));
    }
    EXPECT_EQ(SeenAt(*info, "Name"), "<color=#FF0000>X</color>");
    EXPECT_EQ(Stat("WinTimes"), "11");
    EXPECT_EQ(Stat("WinStar3Times"), "4");
    EXPECT_EQ(Stat("ProtectedTimes"), "9");
    EXPECT_EQ(Stat("CharacterLevel"), "2");
    EXPECT_EQ(Stat("GoldCatPerHour"), std::to_string(settings->GoldCatPerHour));
    // The names differ here: this counter is filled from the setting that holds the protection
    // hours.
    EXPECT_EQ(Stat("ProtectingCatMaxTimes"), std::to_string(settings->ProtectionCatHours));
    EXPECT_EQ(Stat("VitalityMax"), std::to_string(settings->VitalityMax));
    EXPECT_EQ(Stat("GameStep"), std::to_string(settings->GameStep));
    EXPECT_EQ(DigitsAt(*info, "Rank"), "150");
    EXPECT_EQ(DigitsAt(*info, "Tower"), "7");
    // A castle picture that does not exist comes back as null, and two nulls would compare equal,
    // so the picture is checked first.
    ASSERT_TRUE(CastleOf(2));
    EXPECT_EQ(Castle(), CastleOf(2));
    // The rank level counts from 1 and the sails from 0, hence the difference of one.
    EXPECT_EQ(info->ShipSail(), world.Cache()->GetRankLevel() - 1);
    EXPECT_EQ(windows->Find("CharaterInfoWindow/Ship")->GetComponent<ShipComponent>()->SailIndex(), info->ShipSail());
}

TEST_F(PlayerInfo, AnotherPlayersInfoShowsTheirCastleAndRankStep) {
    // The steps are changed on a copy; the saved configuration stays whole for the tear-down to
    // put back.
    auto bands = std::make_shared<BattleConfig>(*savedBattle);
    bands->RankConfigs.clear();
    for (int32_t rank : {0, 100, 200, 300}) {
        auto band = std::make_shared<RankConfig>();
        band->Rank = rank;
        bands->RankConfigs.push_back(band);
    }
    // Called after the last step is added and before the copy becomes the default, so that readers
    // meet a cache that fits the new steps.
    bands->CreateCache();
    BattleConfig::Default(bands);
    auto other = std::make_shared<Varnik::ClientModel::PlayerInfoVo>();
    other->Info = std::make_shared<PlayerPublicInfo>();
    other->Info->PlayerName = String("Ann");
    // Tags in another player's id must appear as written, like those in a name.
    other->Info->PlayerPubId = String("<b>P1</b>");
    other->Info->CharacterLevel = 3;
    other->Info->BattleRank = 250;
    other->Info->AverageDefendTowerCount = 5;
    // Without statistics the counters stay as the last opening drew them.
    world.Cache()->Data()->Stats = std::make_shared<PlayerBriefInfo>();
    // The own window is opened first to leave a 1 in the win counter. The other player's record
    // has no statistics, so this 1 must still be there after the second opening.
    world.Cache()->Data()->Stats->WinTimes = 1;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::MyPlayerInfoVo>(
        Varnik::ClientModel::MyPlayerInfoVo::Empty());
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::PlayerInfoVo>(other);
    EXPECT_TRUE(PoppedUp("CharaterInfoWindow"));
    EXPECT_EQ(SeenAt(*info, "Name"), "Ann");
    EXPECT_EQ(SeenAt(*info, "PubId"), "ID : <b>P1</b>");
    EXPECT_EQ(DigitsAt(*info, "Rank"), "250");
    EXPECT_EQ(DigitsAt(*info, "Tower"), "5");
    EXPECT_EQ(Stat("CharacterLevel"), "3");
    EXPECT_EQ(Stat("WinTimes"), "1");
    // With steps at 0, 100, 200 and 300, rank 250 has reached the one at 200, which is index 2
    // counted from 0.
    EXPECT_EQ(info->ShipSail(), 2) << "the third rank step";
    EXPECT_EQ(windows->Find("CharaterInfoWindow/Ship")->GetComponent<ShipComponent>()->SailIndex(), info->ShipSail());
    ASSERT_TRUE(CastleOf(3));
    EXPECT_EQ(Castle(), CastleOf(3));

    // No record: nothing changes.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::PlayerInfoVo>(
        std::make_shared<Varnik::ClientModel::PlayerInfoVo>());
    // A record without player information must leave the window as it is, so the last player's
    // name is still shown.
    EXPECT_EQ(SeenAt(*info, "Name"), "Ann");
}

}  // namespace
}  // namespace NoticeTest
