// The battle notice list and its rows: newest first at most the configured
// number, the result line by kind with names shown literally, the changes,
// the revenge and replay roads and the battle details window.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "gui/home/BattleDetalWindowComponent.h"
#include "gui/levels/ShipComponent.h"
#include "gui/home/CharaterInfoComponent.h"
#include "gui/home/tests/NoticeWorld.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/ToolTips.h"
#include "helpers/StringHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RankConfig.h"
#include "model/registry/Levels.h"
#include "protocol/BattleMessages.h"
#include "protocol/TVReplayMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace NoticeTest {
namespace {

using Varnik::Client::Rexes;
using Varnik::ClientModel::OkDialogVo;
using Varnik::ClientModel::YesNoDialogVo;
using Varnik::Data::ClientText;

// Every test here pushes notices into the cache or hands a list to ShowNotices, then reads the
// rows that came of it; a row's place and its Index run in opposite directions, which the tests
// have to keep apart.
class BattleNotices : public NoticeWorld {
protected:
    // Rows count from the top, so 0 is the newest notice. The returned pointer shares ownership,
    // which lets a test hold a row after the list has dropped it and ask whether it is still
    // alive.
    std::shared_ptr<Gui_Item_BattleBehavior> Row(std::size_t r) const { return noticeList->Items().at(r); }
};

// Four notices go into a cache that keeps three, so A falls out and the rows read D, C, B. The
// same list is then shown with fewer notices and with no limit configured, and PageUpdated has to
// fire once for each of these redraws.
TEST_F(BattleNotices, NewestFirstAtMostTheMaximumWithViewsReusedByRow) {
    KeepAtMost(3);
    int updates = 0;
    // The subscription is held in a local so that the handler stays attached up to the last count.
    auto subscription = noticeList->PageUpdated.Subscribe([&updates] { ++updates; });
    std::vector<std::shared_ptr<BattleNotifyItem>> pushed;
    for (const char* name : {"A", "B", "C", "D"}) {
        pushed.push_back(Notice(BattleNotifyTypes::Defend, false, name));
        world.Cache()->AddBattleNotify(pushed.back());
    }
    Redraw();
    ASSERT_EQ(noticeList->Items().size(), 3u) << "the cache keeps the newest three";
    EXPECT_EQ(updates, 1);
    const char* expected[] = {"D", "C", "B"};
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Row 0 is pushed[3], D, and row 2 is pushed[1], B. The comparison is by pointer, so the
        // row must hold the cached notice itself and not a copy with the same name.
        EXPECT_EQ(Row(r)->DisplayedData(), pushed[3 - r]);
        // Index is the place in the cache's list, which runs oldest first. With B, C, D kept, the
        // top row D has index 2 and the bottom row B index 0.
        EXPECT_EQ(Row(r)->Index, static_cast<int32_t>(2 - r));
        EXPECT_EQ(SeenAt(*Row(r), "Title"), expected[r]);
        const auto at = Row(r)->Owner()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, 0);
        // The first row hangs 354 below the origin and each further one 115 lower: -354, -469,
        // -584.
        EXPECT_FLOAT_EQ(at.y, -354.0f - 115.0f * static_cast<float>(r));
        EXPECT_FLOAT_EQ(at.z, 1);
        EXPECT_FLOAT_EQ(Row(r)->Owner()->LocalScale().x, 1);
    }
    // Three rows of 115 make 345. The content object must get the same height as the list reports,
    // as that is the span that can be scrolled.
    EXPECT_FLOAT_EQ(noticeList->Height(), 345);
    EXPECT_FLOAT_EQ(SpanHeight(notices), 345);

    // Fewer notices: the top row's view is kept, the surplus goes.
    const auto top = Row(0);
    // Row 2 has to be held before the redraw, since afterwards the list has no such row to ask.
    const auto gone = Row(2);
    // The list is given oldest first, A then B, so B lands on the top row, in the view that showed
    // D before.
    ShowNotices({pushed[0], pushed[1]});
    ASSERT_EQ(noticeList->Items().size(), 2u);
    EXPECT_EQ(Row(0), top);
    EXPECT_EQ(SeenAt(*Row(0), "Title"), "B");
    EXPECT_FALSE(gone->IsAlive());
    EXPECT_FLOAT_EQ(SpanHeight(notices), 230);
    EXPECT_EQ(updates, 2);

    // Without a match configuration no notice is shown.
    MatchConfig::Default(std::make_shared<MatchConfig>());
    // The limit comes from the default MatchConfig, so an empty one drops every row although the
    // cache still has notices. The height goes back to 0 and the update still fires.
    Redraw();
    EXPECT_TRUE(noticeList->Items().empty());
    EXPECT_FLOAT_EQ(SpanHeight(notices), 0);
    EXPECT_EQ(updates, 3);
}

// Visibility is tested twice: right after the layout, before a frame has run, and again after the
// content alone has moved.
TEST_F(BattleNotices, RowsOutsideTheBandAreInactiveAtLayoutAndEachFrame) {
    KeepAtMost(20);
    std::vector<std::shared_ptr<BattleNotifyItem>> list;
    // Twelve rows stay under the limit of 20 and span 1380 px, which is enough for the first and
    // the last never to be in view together.
    for (int i = 0; i < 12; ++i) list.push_back(Notice(BattleNotifyTypes::Defend, false));
    ShowNotices(list);
    ASSERT_EQ(noticeList->Items().size(), 12u);
    // The camera sees 10 units each way over the screen's height: the top
    // row is at the middle, rows 115 px apart further down leave the band.
    EXPECT_TRUE(Row(0)->Owner()->ActiveSelf());
    EXPECT_FALSE(Row(11)->Owner()->ActiveSelf());
    // Scrolled up, the last row comes in and the first goes out.
    notices->SetLocalPosition(Platform::Vector3(0, 354 + 115 * 11, 0));
    // Row 11 lies at -354 - 115 * 11 = -1619, and the content was moved up by just that much, so
    // it now stands where the origin was. Nothing redraws the list here; the frame's own check
    // must switch both rows.
    world.Step();
    EXPECT_TRUE(Row(11)->Owner()->ActiveSelf());
    EXPECT_FALSE(Row(0)->Owner()->ActiveSelf());
}

// Each case is seen from the player's side. In an attack the opponent is the defender and a win of
// the attacker is good news; in either kind of defence the opponent is the attacker and the same
// win is a loss, written in red.
TEST_F(BattleNotices, ResultLineTitleAndOpponentFollowTheKind) {
    KeepAtMost(20);
    struct Case {
        BattleNotifyTypes type;
        bool attackerWin;
        const char* opponent;
        int64_t opponentId;  // 0: a system opponent
        // With a system opponent the name field may be a number: "3" is turned into the text of
        // GetNpcName(3). "3a" is not wholly a number, so it must stay as it is and not be read as
        // 3.
        std::string title;
        std::string line;
        bool red;
        const char* rank;
        const char* level;
    } cases[] = {
        {BattleNotifyTypes::Attack, true, "Bob", Attacker, "Bob", ClientText::GetChallengeSuccessFormat("Bob"), false,
         "260", "6"},
        {BattleNotifyTypes::Attack, false, "Bob", Attacker, "Bob", ClientText::GetChallengeFailFormat("Bob"), true,
         "260", "6"},
        {BattleNotifyTypes::Attack, true, "3", 0, Varnik::TextHelper::GetNpcName(3),
         ClientText::GetChallengeSuccessFormat(Varnik::TextHelper::GetNpcName(3)), false, "260", "6"},
        {BattleNotifyTypes::Attack, true, "3a", 0, "3a", ClientText::GetChallengeSuccessFormat("3a"), false, "260",
         "6"},
        {BattleNotifyTypes::Defend, true, "Ann", Attacker, "Ann", ClientText::GetDefendFailFormat("Ann"), true, "140",
         "4"},
        {BattleNotifyTypes::Defend, false, "Ann", Attacker, "Ann", ClientText::GetDefendSuccessFormat("Ann"), false,
         "140", "4"},
        {BattleNotifyTypes::RevengeDefend, true, "Ann", Attacker, "Ann", ClientText::GetDefendFailFormat("Ann"), true,
         "140", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opponent) + " " + std::to_string(static_cast<int>(c.type)) +
                     (c.attackerWin ? " won" : " lost"));
        auto notice = Notice(c.type, c.attackerWin, c.opponent);
        // The opponent's id sits on a different side of the replay for each kind, so the case sets
        // only the side the row should read. BriefInfoPlayer below gives 0 for a system opponent.
        if (c.type == BattleNotifyTypes::Attack)
            notice->Replay->DefenderId = c.opponentId;
        else
            notice->Replay->PlayerId = c.opponentId;
        ShowNotices({notice});
        const auto row = Row(0);
        EXPECT_EQ(SeenAt(*row, "Title"), c.title);
        EXPECT_EQ(SeenAt(*row, "Name"), c.line);
        const auto color = At(*row, "Name")->GetComponent<Platform::Text>()->GraphicColor;
        // The green channel alone tells the two colours apart: 0 for a lost result, 1 for a good
        // one.
        EXPECT_FLOAT_EQ(color.g, c.red ? 0.0f : 1.0f);
        // Rank and level differ between the sides, 260 and 6 for an attack against 140 and 4 for a
        // defence, so reading them from the wrong side fails here.
        EXPECT_EQ(DigitsAt(*row, "RankNum"), c.rank);
        EXPECT_EQ(DigitsAt(*row, "LevelDigits"), c.level);
        EXPECT_EQ(row->BriefInfoPlayer(), c.opponentId);
    }
    // A notice of no kind changes none of the opponent's lines and shows no one.
    ShowNotices({Notice(BattleNotifyTypes::Defend, false, "Ann")});
    // Ann's notice was drawn first so that the reused row has something to leave standing. The
    // title stays "Ann" after Zed's notice, while the player behind the info button is cleared to
    // 0, so no stale profile can be opened.
    auto none = Notice(BattleNotifyTypes::None, false, "Zed");
    ShowNotices({none});
    EXPECT_EQ(SeenAt(*Row(0), "Title"), "Ann");
    EXPECT_EQ(Row(0)->BriefInfoPlayer(), 0);
}

// Names are free text and the row's lines are rich text, so a name with tags must not colour the
// line. The expected strings keep their tags; markup taken as such would leave only the X to be
// seen.
TEST_F(BattleNotices, NamesOthersTypedAreShownAsWritten) {
    KeepAtMost(20);
    const std::string typed = "<color=#FF0000>X</color>";
    for (auto type : {BattleNotifyTypes::Attack, BattleNotifyTypes::Defend}) {
        SCOPED_TRACE(static_cast<int>(type));
        ShowNotices({Notice(type, true, typed.c_str())});
        EXPECT_EQ(SeenAt(*Row(0), "Title"), typed);
        // The name is only a part of the result line, so it is searched for and not compared
        // whole. On failure the raw content is printed, which shows what the text component was
        // given.
        EXPECT_NE(SeenAt(*Row(0), "Name").find(typed), std::string::npos) << TextAt(*Row(0), "Name");
    }
    // A system opponent's name that is no number is still someone's text.
    auto npc = Notice(BattleNotifyTypes::Attack, true, typed.c_str());
    // An id of 0 puts the notice on the system opponent's road, where a number would be looked up.
    // This name is no number, so it falls back to the written text and must be kept literal there
    // too.
    npc->Replay->DefenderId = 0;
    ShowNotices({npc});
    EXPECT_EQ(SeenAt(*Row(0), "Title"), typed);
}

// Gold, rank and diamonds get the same value, so the three displays are held to one rule: 25 reads
// "+25", -25 reads "-25", and 0 leaves no digits and no icon.
TEST_F(BattleNotices, ChangesShowTheirSignOrHideTheirIcon) {
    KeepAtMost(20);
    struct Case {
        int32_t value;
        const char* text;
        bool shown;
    } cases[] = {{25, "+25", true}, {-25, "-25", true}, {0, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto notice = Notice(BattleNotifyTypes::Defend, true);
        notice->GoldMod = c.value;
        notice->RankMod = c.value;
        notice->DiamondMod = c.value;
        ShowNotices({notice});
        const auto row = Row(0);
        EXPECT_EQ(DigitsAt(*row, "GoldIncrementNum"), c.text);
        EXPECT_EQ(Active(*row, "GoldIcon"), c.shown);
        EXPECT_EQ(DigitsAt(*row, "RankIncrementNum"), c.text);
        EXPECT_EQ(Active(*row, "GetRank"), c.shown);
        EXPECT_EQ(DigitsAt(*row, "DiamondIncrementNum"), c.text);
        EXPECT_EQ(Active(*row, "DiamondIcon"), c.shown);
        // The tooltip is the same for a gain and a loss, as it follows the kind and result of the
        // notice and not the sign. With a change of 0 the icon is hidden and its tooltip is not
        // looked at.
        if (c.shown) {
            EXPECT_EQ(At(*row, "DiamondIcon")->GetComponent<Varnik::Views::TooltipTrigger>()->text,
                      ClientText::DefendScoreDown());
        }
    }
}

// The button needs a plain Defend notice that the attacker won, and no revenge still running. Held
// defences, the defence against a revenge and the player's own attacks offer none.
TEST_F(BattleNotices, RevengeButtonFollowsTheServerClock) {
    KeepAtMost(20);
    struct Case {
        const char* what;
        BattleNotifyTypes type;
        bool attackerWin;
        bool started;
        // Minutes from the server's present time, where a negative number lies in the past. It
        // matters only once a revenge was started: 30 hides the button, -1 shows it again.
        int endInMinutes;
        bool shown;
    } cases[] = {
        {"a lost defence", BattleNotifyTypes::Defend, true, false, 0, true},
        {"a held defence", BattleNotifyTypes::Defend, false, false, 0, false},
        {"a revenge running", BattleNotifyTypes::Defend, true, true, 30, false},
        {"a revenge over", BattleNotifyTypes::Defend, true, true, -1, true},
        {"a revenge's defence", BattleNotifyTypes::RevengeDefend, true, false, 0, false},
        {"an attack", BattleNotifyTypes::Attack, true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto notice = Notice(c.type, c.attackerWin);
        notice->RevengeStarted = c.started;
        // The end is built from Now(), the clock of the fixture, so the cases do not depend on the
        // time of the machine that runs them.
        notice->RevengeEndTime = Now() + TimeSpan::FromMinutes(c.endInMinutes);
        ShowNotices({notice});
        EXPECT_EQ(Active(*Row(0), "RevengeBtn"), c.shown);
    }
}

// One notice is drawn with every extra filled in and then with none. The second half works on the
// same row, so each part must be actively hidden and not merely left unset.
TEST_F(BattleNotices, HotpotStarsTowersAndTime) {
    KeepAtMost(20);
    auto notice = Notice(BattleNotifyTypes::Defend, true);
    notice->Hotpot = std::make_shared<HotpotBattleItem>();
    notice->Hotpot->Hotpot = String("Hotpot.Gold");
    // Stars count from 1 and the sprites from 0, so two stars are expected as sprite 1 below.
    notice->Replay->Star = 2;
    notice->Replay->TowerCount = 3;
    notice->Time = Now() - TimeSpan::FromHours(5);
    ShowNotices({notice});
    auto row = Row(0);
    ASSERT_TRUE(Active(*row, "Hotpot"));
    EXPECT_TRUE(Active(*row, "HotpotType"));
    const auto definition = notice->Hotpot->GetHotpotObject();
    // The definition must be found for the key, or the sprite and tooltip checks after it would
    // have nothing to compare with.
    ASSERT_TRUE(definition);
    EXPECT_EQ(At(*row, "HotpotType")->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite,
              static_cast<int32_t>(definition->Type));
    EXPECT_EQ(At(*row, "Hotpot")->GetComponent<Varnik::Views::TooltipTrigger>()->text,
              Varnik::TextHelper::GetText(definition->Name));
    EXPECT_EQ(At(*row, "Star")->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite, 1);
    EXPECT_TRUE(Active(*row, "Star"));
    EXPECT_EQ(DigitsAt(*row, "TowerCount"), "3");
    EXPECT_TRUE(Active(*row, "TowerIconGroup"));
    // The row shows the age of the notice, not its time: five hours before the server's present
    // reads "5 hours ago" in the client's language.
    EXPECT_EQ(TextAt(*row, "Time"), "5小时前");

    // An unknown hotpot, no stars, no towers.
    notice->Hotpot->Hotpot = String("Hotpot.Nothing");
    notice->Replay->Star = 0;
    notice->Replay->TowerCount = 0;
    // The notice was changed in place, so a plain redraw is enough, and `row` still points at the
    // view that shows it.
    Redraw();
    EXPECT_FALSE(Active(*row, "Hotpot"));
    EXPECT_FALSE(Active(*row, "HotpotType"));
    EXPECT_FALSE(Active(*row, "Star"));
    EXPECT_FALSE(Active(*row, "TowerIconGroup"));
}

// The revenge road against the kit's game server.
class Revenge : public BattleNotices {
protected:
    void SetUp() override {
        BattleNotices::SetUp();
        // An ASSERT that fails in the base SetUp only leaves that function, so its failure is
        // asked for here before the world is used.
        ASSERT_FALSE(HasFatalFailure());
        KeepAtMost(3);
        questions = world.KeepRecords<YesNoDialogVo>();
        // The world keeps the listener, so the counter runs for the whole test. The door closing
        // is the sign that the player leaves home for the game scene.
        world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([this] { ++doors; }));
        world.gameServer.Reply<Varnik::Protocol::RefreshRevenge, Varnik::Protocol::RefreshRevengeResult>(
            [this](const Varnik::Protocol::RefreshRevenge&) {
                // The server pushes the revenge opponent before its reply.
                if (matchPush) world.gameServer.PushAll(Tessil::Value(matchPush));
                return std::make_shared<Varnik::Protocol::RefreshRevengeResult>();
            });
    }
    // The game play and the mode services are global state, so both are reset before the world
    // goes, or the next test would start with this one's mode.
    void TearDown() override {
        Varnik::Game::GamePlays::ResetForTests();
        Varnik::GameModes::GameModeServices::ResetForTests();
        BattleNotices::TearDown();
    }
    // Three lost defences, A the oldest.
    void ShowThree() {
        // The ids are Attacker plus the letter's code and only B has Level_1_3, so a request shows
        // which notice it was made for. Three notices fill the limit of 3: indices 0, 1, 2 for A,
        // B, C, with C on the top row.
        for (const char* name : {"A", "B", "C"}) {
            three.push_back(Notice(BattleNotifyTypes::Defend, true, name, name[0] == 'B' ? "Level_1_3" : "Level_1_2"));
            three.back()->Replay->PlayerId = Attacker + name[0];
            world.Cache()->AddBattleNotify(three.back());
        }
        Redraw();
    }
    // Protection is an end time, so one hour past the server's present counts as protected.
    void Protected() { world.Cache()->Data()->BattleProtectEndTime = Now() + TimeSpan::FromHours(1); }
    // A single empty slot is all the hotpot question needs to be skipped. It replaces the player's
    // whole slot list.
    void FreeHotpotSlot() {
        auto slot = std::make_shared<HotpotSlotItem>();
        slot->State = HotpotSlotStates::Empty;
        world.Cache()->Data()->HotpotSlots = {slot};
    }
    // The revenges the server took, as "<notice index> <player id> <level>".
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& r : world.gameServer.Taken<Varnik::Protocol::RefreshRevenge>())
            sent.push_back(std::to_string(r.NotifyItemIndex) + " " + std::to_string(r.PlayerId) + " " + r.Level.str());
        return sent;
    }
    std::string Logs() {
        std::string out;
        for (const auto& line : world.Lines()) out += line.Text + "\n";
        return out;
    }
    int Requests() { return world.gameServer.Count("RefreshRevenge on channel 1"); }
    // The index is checked first, because a question that was never asked would otherwise be read
    // past the end. The callback then runs at once, inside this call.
    void Yes(std::size_t question) {
        ASSERT_GT(questions->Shown.size(), question);
        questions->Shown[question]->OnYes->Callback()();
    }

    std::shared_ptr<Varnik::App::Testing::KeptRecords<YesNoDialogVo>> questions;
    // Oldest first, so three[1] is B whatever row or index B has by then.
    std::vector<std::shared_ptr<BattleNotifyItem>> three;
    std::shared_ptr<Varnik::Protocol::RefreshBattleNotify> matchPush;  // set before the request
    int doors = 0;
};

// The road is: tap, protection question, a turn of the queue, hotpot question, request, pushed
// match, game. The list changes between the two questions, and the revenge must stay with the
// notice that was tapped, not with its row or its old index.
TEST_F(Revenge, AProtectedPlayerWithFullHotpotSlotsIsAskedTwiceThenTheTappedNoticeIsAvenged) {
    ShowThree();
    Protected();  // and no free hotpot slot
    // A challenge level for the opponent the server pushes before its reply.
    Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                 std::make_shared<VarnikGameTest::FakeTexts>());
    // The data object and the level info are entered under the same key that the pushed match
    // names as its level, so that a game mode can be set up for it.
    auto collection = std::make_shared<Tessil::DataCollection>();
    auto data = std::make_shared<Tessil::DataObject>(String("Challenge_Revenge"));
    data->Add(std::make_shared<LevelChallengeInfo>());
    collection->AddDataObject(data);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Level><L><Key>Challenge_Revenge</Key></L></Level>"));
    Varnik::Infos::LevelInfoManager::Global().ReadXml(doc.document_element(), true);
    auto push = std::make_shared<Varnik::Protocol::RefreshBattleNotify>();
    push->Match = std::make_shared<BattleMatchInfo>();
    push->Match->Level = String("Challenge_Revenge");
    push->Match->PlayerId = Attacker + 'B';
    // The server's handler reads this member when the request arrives, so it only has to be set
    // before the second Yes.
    matchPush = push;

    const auto row = Row(1);  // B, at index 1 of the cache's list
    ASSERT_EQ(row->DisplayedData(), three[1]);
    ASSERT_TRUE(At(*row, "RevengeBtn")->ActiveSelf());
    row->Gui_Revenge();
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_EQ(questions->Shown[0]->Message, String(ClientText::StartBattleNoProtect()));
    Yes(0);
    EXPECT_EQ(questions->Shown.size(), 1u) << "the hotpot test waits for the queue's next turn";
    // The first Yes merely queues the next test; this step gives the queue its turn, and the
    // second question appears.
    world.Step();
    ASSERT_EQ(questions->Shown.size(), 2u);
    EXPECT_EQ(questions->Shown[1]->Message, String(ClientText::StartBattleNoHotpot()));
    // Meanwhile a new notice arrives: the full list drops A, and the rows are
    // redrawn (row 1 now shows C).
    world.Cache()->AddBattleNotify(Notice(BattleNotifyTypes::Defend, true, "D"));
    Redraw();
    // Confirms that the tapped view now shows another notice. Reading the notice from the row at
    // this point would avenge C.
    ASSERT_EQ(Row(1)->DisplayedData(), three[2]);
    EXPECT_EQ(Requests(), 0);
    Yes(1);
    ASSERT_TRUE(world.WaitFor([this] { return doors == 1; })) << ::testing::PrintToString(Sent()) << Logs();
    // A, B, C became B, C, D, so B moved from index 1 to 0. The request must carry the index at
    // the time of sending together with B's own player and level; an index kept from the tap would
    // name C.
    EXPECT_EQ(Sent(), std::vector<std::string>{"0 " + std::to_string(Attacker + 'B') + " Level_1_3"});
    auto mode = Varnik::Game::GamePlays::GameMode();
    ASSERT_TRUE(mode);
    // The game plays the level of the pushed match, not the Level_1_3 that the notice asked with.
    // This is why the push has to be taken before the reply is acted on.
    EXPECT_EQ(mode->PlayingLevelKey(), String("Challenge_Revenge"));
    EXPECT_EQ(Requests(), 1);
}

// With no protection and a free slot both questions are passed over, but the work still waits for
// the queue's turn. A notice can vanish in that gap, and then there is no index left to send.
TEST_F(Revenge, AnUnprotectedPlayerWithAFreeSlotIsNotAskedAndATrimmedNoticeSendsNothing) {
    ShowThree();
    FreeHotpotSlot();
    Row(2)->Gui_Revenge();  // A, the oldest
    // Before the queue's turn, A is trimmed away.
    world.Cache()->AddBattleNotify(Notice(BattleNotifyTypes::Defend, true, "D"));
    world.Step(3);
    EXPECT_TRUE(questions->Shown.empty());
    // A request that was wrongly sent would arrive with some delay, so its absence is watched for
    // a while and not just checked once.
    EXPECT_FALSE(world.HappensSoon([this] { return Requests() > 0; }));
    // C, still kept, is sent at once after the queue's turn.
    Row(0)->Gui_Revenge();
    // The server logs the request before its answer records it.
    ASSERT_TRUE(world.WaitFor([this] { return Requests() == 1 && !Sent().empty(); }));
    EXPECT_TRUE(questions->Shown.empty());
    // The rows were not redrawn, so row 0 still shows C with its old index 2. The cache now holds
    // B, C, D, and the request must say 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{"1 " + std::to_string(Attacker + 'C') + " Level_1_2"});
}

TEST_F(Revenge, ARefusalShowsTheStatusAndStaysHome) {
    ShowThree();
    FreeHotpotSlot();
    world.gameServer.Refuse<Varnik::Protocol::RefreshRevenge>("BattleNotFound");
    Row(0)->Gui_Revenge();
    // The refusal travels back as an ErrorResult through the mapper, so the test waits for that
    // record before it looks at the status and the door.
    ASSERT_TRUE(world.WaitFor([this] { return !world.mapper.Of<Tessil::ErrorResult>().empty(); }));
    EXPECT_EQ(world.mapper.Of<Tessil::ErrorResult>().back()->StatusCode, String("BattleNotFound"));
    EXPECT_EQ(doors, 0);
    // Without a Yes to the protection question nothing is sent.
    Protected();
    Row(0)->Gui_Revenge();
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_FALSE(questions->Shown[0]->OnNo) << "a No does nothing";
    world.Step(3);
    // The one request is the refused one from above; the second tap stops at the unanswered
    // question and adds none.
    EXPECT_EQ(Requests(), 1);
}

// A replay needs no server request: the record is part of the notice. Without it a single dialog
// is shown and the door stays open.
TEST_F(BattleNotices, ReplayWithoutARecordSaysSoAndOneWithARecordGoesToTheGame) {
    KeepAtMost(20);
    int doors = 0;
    world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([&doors] { ++doors; }));
    ShowNotices({Notice(BattleNotifyTypes::Defend, true)});
    Row(0)->Gui_Replay();
    auto dialogs = world.mapper.Of<OkDialogVo>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Message, String(ClientText::ReplayNotExist()));
    EXPECT_EQ(doors, 0);

    auto recorded = Notice(BattleNotifyTypes::Defend, true);
    recorded->Replay->Record = std::make_shared<ReplayInfo>();
    recorded->Replay->Record->Level = String("Level_1_1");
    ShowNotices({recorded});
    // The real button is pressed here, which also checks that it is wired to the replay road. The
    // door is expected closed at once, with no step in between.
    ASSERT_TRUE(world.Press("ReplayBtn"));
    EXPECT_EQ(doors, 1);
    auto mode = Varnik::Game::GamePlays::GameMode();
    ASSERT_TRUE(mode);
    EXPECT_TRUE(Varnik::Game::GamePlays::IsReplaying());
    // The replay has set the global game play, which has to be cleared so that it does not reach
    // the next test.
    Varnik::Game::GamePlays::ResetForTests();
}

// The profile is not known to the client, so the press has to ask the server, and the window opens
// only when the answer is in.
TEST_F(BattleNotices, TheInfoButtonAsksForAnUnseenOpponentOnce) {
    KeepAtMost(20);
    auto answer = std::make_shared<Varnik::Protocol::GetPlayerPublicInfoResult>();
    answer->Info = std::make_shared<PlayerPublicInfo>();
    answer->Info->PlayerId = Attacker;
    answer->Info->PlayerName = String("Ann");
    answer->Info->CharacterLevel = 2;
    world.gameServer.Reply<Varnik::Protocol::GetPlayerPublicInfo, Varnik::Protocol::GetPlayerPublicInfoResult>(answer);
    ShowNotices({Notice(BattleNotifyTypes::Defend, true, "Ann")});
    ASSERT_TRUE(world.Press("CharacterInfoBtn"));
    ASSERT_TRUE(world.WaitFor([this] { return PoppedUp("CharaterInfoWindow"); }));
    // Counted after the window is up, so a second request made while opening it would be seen as
    // well.
    EXPECT_EQ(world.gameServer.Count("GetPlayerPublicInfo on channel 1"), 1);
    EXPECT_EQ(SeenAt(*windows->GetComponentInChildren<CharaterInfoComponent>(true), "Name"), "Ann");
}

// The window reads its bands from the global BattleConfig. Tests put their own in with Bands, and
// TearDown puts the saved one back before the world is taken down.
class BattleDetails : public NoticeWorld {
protected:
    void SetUp() override {
        NoticeWorld::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        saved = BattleConfig::Default();
        window = windows->Find("BattleDetalWindow")->GetComponent<BattleDetalWindowComponent>();
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        BattleConfig::Default(saved);
        NoticeWorld::TearDown();
    }
    void Bands(std::vector<int32_t> ranks) {
        // A copy is changed, so the saved configuration keeps its own band list and can be
        // restored as it was.
        auto bands = std::make_shared<BattleConfig>(*saved);
        bands->RankConfigs.clear();
        for (int32_t rank : ranks) {
            auto band = std::make_shared<RankConfig>();
            band->Rank = rank;
            bands->RankConfigs.push_back(band);
        }
        // The cache is built from the bands, so it has to be renewed after they are replaced and
        // before the configuration becomes the default.
        bands->CreateCache();
        BattleConfig::Default(bands);
    }
    bool Enabled(const char* button) const {
        return windows->Find(std::string("BattleDetalWindow/") + button)->GetComponent<Platform::Button>()->Interactable;
    }
    std::string Shown(const char* digits) const {
        return windows->Find(std::string("BattleDetalWindow/") + digits)
            ->GetComponent<Tessil::LudraDez::DigiImageGroup>()
            ->text()
            .str();
    }
    std::shared_ptr<BattleConfig> saved;
    // The answer -2 stands for a ship without its component, which no expected sail index equals.
    int32_t SailShown() const {
        auto ship = windows->Find("BattleDetalWindow/Ship")->GetComponent<ShipComponent>();
        return ship ? ship->SailIndex() : -2;
    }
    std::shared_ptr<BattleDetalWindowComponent> window;
};

// With bands at 0, 100 and 300 a rank of 120 lies in the second, so the window opens at level 2
// with "100+" and sail 1. Levels count from 1, sails from 0.
TEST_F(BattleDetails, StepsThroughTheRankLevelsFromThePlayersOwn) {
    Bands({0, 100, 300});
    world.Cache()->Data()->BattleRank = 120;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::BattleDetalVo>(
        Varnik::ClientModel::BattleDetalVo::Empty());
    EXPECT_TRUE(PoppedUp("BattleDetalWindow"));
    // The window must agree with the cache's own rank level; the check after it pins the number,
    // so that both being wrong together is noticed.
    EXPECT_EQ(window->CurrentRankLevel(), world.Cache()->GetRankLevel());
    ASSERT_EQ(window->CurrentRankLevel(), 2);
    EXPECT_EQ(Shown("RankText"), "100+");
    EXPECT_EQ(Shown("RankLevel"), "2");
    EXPECT_EQ(SailShown(), 1);
    ASSERT_TRUE(world.Press("NoticeWindowsCanvas/BattleDetalWindow/NextButton"));
    EXPECT_EQ(Shown("RankText"), "300+");
    EXPECT_EQ(SailShown(), 2) << "the ship's sail follows the level shown";
    // Level 3 is the last band, so only the way back is left open.
    EXPECT_FALSE(Enabled("NextButton"));
    EXPECT_TRUE(Enabled("PreviousButton"));
    // Two steps lead from 3 to 1, the lowest level, where the previous button is the one to be
    // disabled.
    window->Step(-1);
    window->Step(-1);
    EXPECT_EQ(Shown("RankLevel"), "1");
    EXPECT_FALSE(Enabled("PreviousButton"));
    EXPECT_TRUE(Enabled("NextButton"));

    // A chest button opens the ranges of the level shown at the click.
    auto chest = windows->Find("BattleDetalWindow/Chests/2");
    ASSERT_TRUE(chest) << "each chest button is named by its index";
    ASSERT_TRUE(world.Press("NoticeWindowsCanvas/BattleDetalWindow/Chests/2"));
    auto details = world.mapper.Of<Varnik::ClientModel::HotpotDetailVo>();
    ASSERT_EQ(details.size(), 1u);
    // The window was opened at level 2 but shows 1 by now. A level remembered at opening would
    // give 2 here.
    EXPECT_EQ(details[0]->RankLV, 1);
    EXPECT_EQ(details[0]->Quality, 2);
    EXPECT_EQ(details[0]->Type, HotpotTypes::All);
    EXPECT_FLOAT_EQ(details[0]->Pos.x, chest->Position().x);
    EXPECT_FLOAT_EQ(details[0]->OffSetPos.y, 0);
}

// Levels are held between 1 and the number of bands: with two bands 0 becomes 1 and 9 becomes 2.
TEST_F(BattleDetails, ALevelOutsideTheBandsIsClampedAndNoBandsShowNothing) {
    Bands({0, 100});
    window->ShowLevel(0);
    EXPECT_EQ(window->CurrentRankLevel(), 1);
    EXPECT_EQ(Shown("RankText"), "0+");
    window->ShowLevel(9);
    EXPECT_EQ(window->CurrentRankLevel(), 2);
    EXPECT_EQ(Shown("RankText"), "100+");
    // With no bands there is no level to clamp to, so the digits are emptied and both buttons
    // disabled, instead of leaving the "100+" from before.
    Bands({});
    window->ShowLevel(1);
    EXPECT_EQ(Shown("RankText"), "");
    EXPECT_EQ(Shown("RankLevel"), "");
    EXPECT_FALSE(Enabled("NextButton"));
    EXPECT_FALSE(Enabled("PreviousButton"));
}

}  // namespace
}  // namespace NoticeTest
