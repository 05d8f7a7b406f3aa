// The home page's stoves over the sample layouts in the kit's logged-in
// world on a still ManualClock: what each slot state draws, the locked
// stove, cooking turning to cooked on the per-second refresh, the bars'
// fills, the smoke, the fly-in, the buttons' roads, the tutorial's events
// and the script functions' hint finger over both slot groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/board/StatusCodeHelper.h"
#include "gui/home/tests/HotpotScreen.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/shell/ICookingSlots.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/AnimatedImage.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/ToolTips.h"
#include "model/player/PlayerPetItem.h"
#include "protocol/HotpotMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace HotpotTesting;
using Tessil::TimeSpan;
using Varnik::Client::Rexes;
using Varnik::Functions::GuiFunction;
namespace P = Varnik::Protocol;

// Offsets from the server's clock at the time the slots are made.
struct Cooking {
    // The defaults describe an ordinary cooking stove: Hotpot.Card with 900 of its 3600 s left,
    // unprotected. The tests write `{}` for it, so changing a default here changes what many of
    // them expect.
    CookingSlotStates state = CookingSlotStates::HasHotPot;
    const char* hotpot = "Hotpot.Card";  // cooks for 3600 s
    // Seconds until the cooking ends. A negative value puts the end in the past, so -1 gives a
    // stove that is already cooked.
    double finishIn = 900;
    // The protection's whole length in seconds, while protectionLeft is what remains of it. The
    // bar shows the ratio of the two: 600 with 60 left fills a tenth.
    int32_t protection = 0;
    double protectionLeft = 0;
};

// Fixture that turns Cooking rows into slot data and reads the drawn stoves back. OpenWith has to
// run before Slot is used, because it sets the start time that Slot counts from.
class CookingSlots : public HotpotScreen {
protected:
    // Both finish times are counted from start and not from the present moment. A slot made after
    // the clock was advanced has therefore already used up that time.
    std::shared_ptr<CookingSlotItem> Slot(const Cooking& c) const {
        auto slot = std::make_shared<CookingSlotItem>();
        slot->State = c.state;
        // The two states without a hotpot get a blank name, so a row such as
        // `{CookingSlotStates::Empty}` need not clear the default Hotpot.Card itself.
        slot->Hotpot = String(c.state == CookingSlotStates::Empty || c.state == CookingSlotStates::SlotOpening ? "" : c.hotpot);
        slot->FinishTime = start.AddSeconds(c.finishIn);
        slot->ProtectionDuration = c.protection;
        slot->ProtectionFinishTime = start.AddSeconds(c.protectionLeft);
        return slot;
    }
    // Logs in, then gives the player these stoves, timed from the server's
    // clock, and draws both panels.
    void OpenWith(const std::vector<Cooking>& cooking, std::vector<std::shared_ptr<HotpotSlotItem>> stored = {},
                  int32_t level = 1, int32_t gold = 0, int32_t diamond = 0) {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = level;
        player->Gold = gold;
        player->Diamond = diamond;
        player->HotpotSlots = std::move(stored);
        Open(player);
        // A fatal failure inside Open returns from Open alone, so it is tested here before the
        // cache is touched. For the same reason the tests assert on HasFatalFailure after calling
        // OpenWith.
        if (::testing::Test::HasFatalFailure()) return;
        // Has to come after Open, which logs in, and before the first Slot call, which adds its
        // offsets to this value.
        start = Now();
        // A reference into the cached player data: the list is replaced in place, and Redraw then
        // draws from it.
        auto& list = world.Cache()->Data()->CookingSlots;
        list.clear();
        for (const auto& c : cooking) list.push_back(Slot(c));
        Redraw();
    }
    std::shared_ptr<Gui_Slot_CookingBehavior> Stove(int32_t i) const { return stoves->GetSlotAt(i); }
    // Gives -1 when the bar has no Fill object, so a missing bar fails a check for 0 instead of
    // passing as an empty one.
    float Fill(const Gui_Slot_CookingBehavior& s, const char* bar) const {
        auto obj = At(s, std::string(bar) + "/Fill");
        return obj ? obj->GetComponent<Platform::Image>()->FillAmount() : -1.0f;
    }
    std::string BarText(const Gui_Slot_CookingBehavior& s, const char* bar) const {
        return TextAt(s, std::string(bar) + "/Value");
    }
    // Moves the clock first and then fires the per-second event once, so the listeners see the new
    // time. Second(60) is a single tick sixty seconds later, not sixty ticks.
    void Second(double seconds = 1) {
        world.clock->Advance(TimeSpan::FromSeconds(seconds));
        Rexes::SecondAction().Invoke();
    }
    // Counts the stove's direct children that are active and whose names begin with CookingSmoke.
    // Matching at position 0 accepts names with something after the prefix, and puffs that have
    // been switched off do not count.
    int Puffs(const Gui_Slot_CookingBehavior& s) const {
        int n = 0;
        for (int32_t i = 0; i < s.Owner()->ChildCount(); ++i)
            if (auto c = s.Owner()->GetChild(i); c->ActiveSelf() && c->GetName().str().rfind("CookingSmoke", 0) == 0) ++n;
        return n;
    }

    // Set once by OpenWith and left alone when Second advances the clock.
    Tessil::DateTime start;
};

// Draws the table in batches on real stoves and compares every visible part with its row. The nine
// rows make batches of four, four and one.
TEST_F(CookingSlots, EachStateDrawsExactlyItsRow) {
    struct Row {
        const char* name;
        Cooking cooking;
        // The expected visibility in the order of the checks below: whether a pot is on the stove,
        // the two bars, the pair of finish marks, the tap button, and whether the pot can be
        // opened.
        bool item, progress, protect, marks, chestBtn, canOpen;
        std::string progressText, steal;
    };
    // A marker for the lost text, which is read from ClientText only after the first OpenWith has
    // run. The marker is swapped for the real text there.
    const std::string lost = "<lost>";
    std::vector<Row> rows = {
        {"empty", {CookingSlotStates::Empty}, false, false, false, false, true, false, "", ""},
        {"opening", {CookingSlotStates::SlotOpening}, false, false, false, false, true, false, "", ""},
        {"cooking", {}, true, true, false, false, true, false, "0:15:00", ""},
        {"cooking past a day", {CookingSlotStates::HasHotPot, "Hotpot.Card", 25 * 3600 + 61}, true, true, false, false,
         true, false, "25:01:01", ""},
        {"protected", {CookingSlotStates::HasHotPot, "Hotpot.Card", 900, 600, 60}, true, true, true, false, true, false,
         "0:15:00", ""},
        {"protection ended", {CookingSlotStates::HasHotPot, "Hotpot.Card", 900, 600, -1}, true, true, false, false, true,
         false, "0:15:00", ""},
        {"cooked", {CookingSlotStates::HasHotPot, "Hotpot.Card", -1}, true, false, false, true, true, true, "", ""},
        {"lost", {CookingSlotStates::HotpotLost}, true, false, false, false, true, false, "", lost},
        {"outside the states", {static_cast<CookingSlotStates>(9)}, false, false, false, false, false, false, "", ""},
    };
    // At most four stoves: the table is drawn four rows at a time.
    for (std::size_t first = 0; first < rows.size(); first += 4) {
        std::vector<Cooking> part;
        // The min stops the last batch at the end of the table: from row 8 it takes one row
        // instead of four.
        for (std::size_t i = first; i < std::min(first + 4, rows.size()); ++i) part.push_back(rows[i].cooking);
        if (first == 0) {
            // The stored Hotpot.Gold is what makes the ready-to-cook hint appear on free stoves.
            // Later batches replace the stove panel alone, so this hotpot stays in storage for
            // them too.
            OpenWith(part, {Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold")});
            ASSERT_FALSE(HasFatalFailure());
            for (auto& row : rows)
                if (row.steal == lost) row.steal = Varnik::Data::ClientText::HotpotLost();
        } else {
            // Fresh views: the first ones' widgets stay out of the second part.
            auto list = std::make_shared<CookingSlotList>();
            for (const auto& c : part) list->push_back(Slot(c));
            stovePanel->SetActive(false);
            stovePanel = world.engine->Templates().Instantiate("home/StoveSlots", canvas.get());
            world.Step();
            stoves = stovePanel->GetComponent<Gui_Group_CookingSlotBehavior>();
            // The list goes straight to the new panel. The cache still holds the first batch, so a
            // Redraw at this point would bring those rows back.
            stoves->PerformDisplay(list);
            world.Step(2);
        }
        for (std::size_t i = 0; i < part.size(); ++i) {
            const Row& row = rows[first + i];
            SCOPED_TRACE(row.name);
            auto s = Stove(static_cast<int32_t>(i));
            ASSERT_TRUE(s);
            // Stove ids start again at 0 in every batch, so they follow i and not the row's place
            // in the table.
            EXPECT_EQ(Id(*s), "HomePage_CookingSlot_" + std::to_string(i));
            EXPECT_EQ(s->HotpotItem() != nullptr, row.item);
            EXPECT_EQ(Active(*s, "ProgressBar"), row.progress);
            EXPECT_EQ(Active(*s, "ProtectBar"), row.protect);
            EXPECT_EQ(Active(*s, "FinishCookingBG"), row.marks);
            EXPECT_EQ(Active(*s, "FinishCookingIcon"), row.marks);
            EXPECT_EQ(Active(*s, "ChestBtn"), row.chestBtn);
            EXPECT_EQ(s->CanOpenHotpot(), row.canOpen);
            EXPECT_EQ(TextAt(*s, "Stealtext"), row.steal);
            EXPECT_FALSE(Active(*s, "AddBtn"));
            EXPECT_FALSE(Active(*s, "OpenLevelText"));
            // The text is compared only where the bar is visible. A hidden bar may still hold
            // text: a stove that turns cooked keeps the finished wording in it.
            if (row.progress) {
                EXPECT_EQ(BarText(*s, "ProgressBar"), row.progressText);
            }
            // A stored hotpot waits: the hint on the free stoves.
            const bool free = row.cooking.state == CookingSlotStates::Empty ||
                              row.cooking.state == CookingSlotStates::SlotOpening ||
                              row.cooking.state == CookingSlotStates::HotpotLost;
            EXPECT_EQ(Active(*s, "ReadyToCookIcon"), free);
            if (auto item = s->HotpotItem()) {
                EXPECT_EQ(Id(*item), Id(*s) + "_Item");
                EXPECT_TRUE(item->IsCooking);
                EXPECT_EQ(item->Index, static_cast<int32_t>(i));
                // The pot on a stove carries a storage state, so the stove's state is translated:
                // a lost one stays lost, and a cooking or cooked one counts as having a hotpot.
                // The select and grabbed buttons are enabled in opposite cases.
                const bool isLost = row.cooking.state == CookingSlotStates::HotpotLost;
                EXPECT_EQ(s->HotpotState(), isLost ? HotpotSlotStates::HotpotLost : HotpotSlotStates::HasHotpot);
                EXPECT_EQ(item->SelectBtn.Lock()->Interactable, !isLost);
                // The slot's ChestBtn over the pot takes its taps; the pot's toggle lets them through.
                EXPECT_FALSE(Platform::GroupsBlockRaycasts(*item->SelectBtn.Lock()->Owner()));
                EXPECT_EQ(item->GrabbedBtn.Lock()->Interactable, isLost);
                EXPECT_EQ(Active(*item, "Selected/DiamondOpenBtn"), true);
                // The pot is already on a stove, so its menu offers opening with diamonds and no
                // button to start cooking.
                EXPECT_EQ(Active(*item, "Selected/CookingBtn"), false);
            }
        }
    }
}

TEST_F(CookingSlots, TheBarsFillByTheServerClock) {
    // Stove 0 has 900 of 3600 s left, so its bar is at 1 - 900/3600 = 0.75, and 60 of 600 s of
    // protection give 0.1. Stove 1 has 7200 s left of a 3600 s hotpot, which would be -1 without
    // the lower bound. Stove 2 names a hotpot that has no definition.
    OpenWith({{CookingSlotStates::HasHotPot, "Hotpot.Card", 900, 600, 60},
              {CookingSlotStates::HasHotPot, "Hotpot.Card", 7200},
              {CookingSlotStates::HasHotPot, "Hotpot.Nope", 30}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(Fill(*Stove(0), "ProgressBar"), 0.75f);
    EXPECT_NEAR(Fill(*Stove(0), "ProtectBar"), 0.1f, 1e-6);
    EXPECT_EQ(BarText(*Stove(0), "ProtectBar"), "0:01:00");
    // The server clock behind the start: never below empty.
    EXPECT_FLOAT_EQ(Fill(*Stove(1), "ProgressBar"), 0.0f);
    // No definition: empty until the time is up, then full.
    EXPECT_FLOAT_EQ(Fill(*Stove(2), "ProgressBar"), 0.0f);

    // The last second of the protection still counts down; once it has
    // ended the bar goes as for no protection, its count-down with it.
    Second(59);
    EXPECT_TRUE(Active(*Stove(0), "ProtectBar"));
    EXPECT_EQ(BarText(*Stove(0), "ProtectBar"), "0:00:01");
    // Exactly 60 s have now passed. With no time left the protection counts as ended, so the bar
    // goes on this tick and not one later.
    Second(1);
    EXPECT_FALSE(Active(*Stove(0), "ProtectBar"));
    EXPECT_FLOAT_EQ(Fill(*Stove(0), "ProtectBar"), 0.0f);
    EXPECT_EQ(BarText(*Stove(0), "ProtectBar"), "");
    Second(60);
    EXPECT_FALSE(Active(*Stove(0), "ProtectBar"));
    // 120 s after the start, stove 2 is well past its 30 s. It can be opened although its hotpot
    // has no definition, because the finish time decides that.
    EXPECT_TRUE(Stove(2)->CanOpenHotpot());
    EXPECT_FLOAT_EQ(Fill(*Stove(2), "ProgressBar"), 1.0f);

    // A protection longer than it lasts is capped below full.
    auto fresh = Slot({CookingSlotStates::HasHotPot, "Hotpot.Card", 900, 600, 60});
    // Slot counts from start, now 120 s ago, so the 60 s of protection it wrote are already over.
    // The new end leaves 900 s of a 600 s protection, a ratio of 1.5 that the bar has to cap.
    fresh->ProtectionFinishTime = Now() + TimeSpan::FromSeconds(900);
    Stove(0)->PerformDisplay(fresh);
    EXPECT_FLOAT_EQ(Fill(*Stove(0), "ProtectBar"), 0.9999f);
}

TEST_F(CookingSlots, CookingTurnsCookedOnTheSecondTickAndTellsTheListenerOnce) {
    // Both stoves finish at the same moment but hold different hotpots, so the count below shows
    // that the listener is told by name and not for every stove that finishes.
    OpenWith({{CookingSlotStates::HasHotPot, "Hotpot.Card", 2}, {CookingSlotStates::HasHotPot, "Hotpot.Gold", 2}});
    ASSERT_FALSE(HasFatalFailure());
    GuiFunction::ListenHotpotCanChest(nullptr, String("Hotpot.Card"));
    int heard = 0;
    auto listen = Rexes::DoControllerEvent().AddActionListener([&](const String& key) {
        if (key.str() == Varnik::Functions::GuiTypes::HotpotCanChest) ++heard;
    });
    auto s = Stove(0);
    // The menu is opened beforehand so that its closing on the cooked tick can be seen.
    s->HotpotItem()->SetMenuShow(true);
    ASSERT_TRUE(s->HotpotItem()->IsMenuShowing());
    // One second in, of the two needed: nothing may change yet.
    Second();
    EXPECT_FALSE(s->CanOpenHotpot());
    EXPECT_TRUE(Active(*s, "ProgressBar"));
    EXPECT_FALSE(GuiFunction::CheckCookingFinish(nullptr, String("Hotpot.Card")));

    // Three seconds in, past the end at two. The change happens on this tick, with no push from
    // the server and no Redraw.
    Second(2);
    EXPECT_TRUE(s->CanOpenHotpot());
    EXPECT_FALSE(Active(*s, "ProgressBar"));
    EXPECT_EQ(BarText(*s, "ProgressBar"), Varnik::Data::ClientText::CookFinish());
    EXPECT_TRUE(Active(*s, "FinishCookingBG"));
    EXPECT_TRUE(Active(*s, "FinishCookingIcon"));
    EXPECT_FALSE(s->HotpotItem()->IsMenuShowing());
    EXPECT_TRUE(Stove(1)->CanOpenHotpot());
    EXPECT_EQ(heard, 1) << "only the listened hotpot, once";
    // Further ticks find the stove already cooked. The event belongs to the change of state, so
    // the count has to stay at one.
    Second();
    Second();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(GuiFunction::CheckCookingFinish(nullptr, String("Hotpot.Card")));
    // The listener holds a reference to the local counter, so it has to be gone before the test
    // returns.
    listen->Dispose();
    GuiFunction::ListenHotpotCanChest(nullptr, String(""));
}

TEST_F(CookingSlots, NoStovesShowTheLockedOneAndFourOrMoreShowNone) {
    OpenWith({}, {}, 1, 0);
    ASSERT_FALSE(HasFatalFailure());
    // An empty list still draws one stove: the next one for sale, in its locked look.
    ASSERT_EQ(stoves->Items().size(), 1u);
    // The sample opens stoves at levels 1, 3 and 6 for 0, 800 and 2400 gold.
    EXPECT_TRUE(Active(*Stove(0), "AddBtn"));
    EXPECT_EQ(DigitsAt(*Stove(0), "GoldText"), "0");

    world.Cache()->Data()->CookingSlots = {Slot({CookingSlotStates::Empty})};
    Redraw();
    // One owned stove and the locked one after it. The second stove needs level 3 and the player
    // is at level 1, so it shows the level text in place of a price.
    ASSERT_EQ(stoves->Items().size(), 2u);
    auto locked = Stove(1);
    EXPECT_TRUE(Active(*locked, "OpenLevelText"));
    EXPECT_EQ(TextAt(*locked, "OpenLevelText"), Varnik::Data::ClientText::GetLvOpenFormat("3"));
    EXPECT_FALSE(Active(*locked, "AddBtn"));
    EXPECT_FALSE(Active(*locked, "Light"));
    EXPECT_FALSE(Active(*locked, "ChestBtn"));
    EXPECT_EQ(locked->Backgroud.Lock()->GraphicColor, Platform::Color(0.8f, 0.8f, 0.8f, 0.6f));

    struct Case {
        int32_t gold;
        Platform::Color color;
        bool light;
    };
    // The price is 800, so 799 and 800 are the two sides of the limit: one gold short gives a red
    // price and no light, the exact sum a white price and the light.
    for (const Case& c : {Case{799, Platform::Color(1, 0, 0), false}, Case{800, Platform::Color::White(), true}}) {
        SCOPED_TRACE(c.gold);
        // Level 3 meets the second stove's requirement, so the buy button and the price take the
        // place of the level text.
        world.Cache()->Data()->CharacterLevel = 3;
        world.Cache()->Data()->Gold = c.gold;
        Redraw();
        EXPECT_TRUE(Active(*locked, "AddBtn"));
        EXPECT_TRUE(Active(*locked, "GoldIcon"));
        EXPECT_FALSE(Active(*locked, "OpenLevelText"));
        EXPECT_EQ(DigitsAt(*locked, "GoldText"), "800");
        EXPECT_EQ(locked->GoldText.Lock()->color(), c.color);
        EXPECT_EQ(Active(*locked, "Light"), c.light);
    }

    // Five entries, which share a single slot object, are one more than the page draws. The group
    // stops at four and adds no locked stove.
    world.Cache()->Data()->CookingSlots.assign(5, Slot({CookingSlotStates::Empty}));
    Redraw();
    ASSERT_EQ(stoves->Items().size(), 4u);
    for (const auto& s : stoves->Items()) EXPECT_FALSE(Active(*s, "AddBtn"));
}

TEST_F(CookingSlots, ChestBtnTogglesTheMenuAndScrollsOnlyWhenOpening) {
    OpenWith({{}});
    ASSERT_FALSE(HasFatalFailure());
    int scrolls = 0;
    // Connected after the page was opened, so only scrolls caused by the taps below are counted.
    auto listen = Rexes::GuiTweenToHotpot().AddActionListener([&] { ++scrolls; });
    auto s = Stove(0);
    ASSERT_TRUE(s->ChestBtn.Lock()->Click());
    EXPECT_TRUE(s->HotpotItem()->IsMenuShowing());
    EXPECT_EQ(scrolls, 1);
    ASSERT_TRUE(s->ChestBtn.Lock()->Click());
    EXPECT_FALSE(s->HotpotItem()->IsMenuShowing());
    EXPECT_EQ(scrolls, 1);
    // The hotpot is still cooking, so the button merely opens and closes the menu. On a cooked
    // stove the same button sends the collect request.
    EXPECT_TRUE(world.gameServer.ChannelsOf("GetCookingReward").empty());
    listen->Dispose();
}

TEST_F(CookingSlots, SmokePuffsAtOnceThenEveryPointSevenSecondsWhileCooking) {
    OpenWith({{CookingSlotStates::HasHotPot, "Hotpot.Card", 900}, {CookingSlotStates::HasHotPot, "Hotpot.Card", -1}});
    ASSERT_FALSE(HasFatalFailure());
    // A fixed step of 1/60 s makes the moments at which puffs appear and vanish the same on every
    // run.
    world.engine->SetFixedDeltaTime(1.0f / 60);
    auto cooking = Stove(0), cooked = Stove(1);
    EXPECT_EQ(Puffs(*cooking), 1);
    // 0.75 s is just past the 0.7 s interval, so exactly one more puff has joined the first.
    world.RunFor(0.75);
    EXPECT_EQ(Puffs(*cooking), 2);
    // Each puff goes after 3 s: at 3.2 s those of about 0.7, 1.4, 2.1 and 2.8 s remain.
    world.RunFor(2.45);
    EXPECT_EQ(Puffs(*cooking), 4);
    EXPECT_EQ(Puffs(*cooked), 0);
}

TEST_F(CookingSlots, AFlyInHoldsTheSmokeUntilItLandsOrItsItemGoes) {
    OpenWith({{}, {CookingSlotStates::Empty}});
    ASSERT_FALSE(HasFatalFailure());
    auto s = Stove(0);
    auto item = s->HotpotItem();
    // The resting position inside the holder, kept so that the landing can be checked against it.
    const Platform::Vector3 home = item->Owner()->LocalPosition();
    Stove(1)->HotpotFadeIn(Platform::Vector3(0, 0, 0), 0.2f);  // no item: nothing
    EXPECT_FALSE(Stove(1)->FadingIn());
    s->HotpotFadeIn(Platform::Vector3(10, 10, 0), 0.2f);
    EXPECT_TRUE(s->FadingIn());
    // During the flight the pot hangs under another parent than its holder. Landing has to put it
    // back, or it would stay outside the stove's layout.
    EXPECT_NE(item->Owner()->Parent(), s->HotpotHolder.Lock().get());
    const int puffs = Puffs(*s);
    world.RunFor(0.3);
    EXPECT_EQ(Puffs(*s), puffs) << "no smoke while flying in";
    world.RunFor(0.5);
    EXPECT_FALSE(s->FadingIn());
    EXPECT_EQ(item->Owner()->Parent(), s->HotpotHolder.Lock().get());
    EXPECT_EQ(item->Owner()->LocalPosition(), home);

    // A push takes the item mid-flight: the slot is not left smokeless.
    s->HotpotFadeIn(Platform::Vector3(10, 10, 0), 0.2f);
    world.RunFor(0.1);
    // The slot becomes empty while its pot is in the air. The flight has to end with the pot,
    // since the smoke is held for as long as FadingIn is true.
    s->PerformDisplay(Slot({CookingSlotStates::Empty}));
    EXPECT_FALSE(s->FadingIn());
    world.RunFor(0.6);
    // A new cooking hotpot on the same stove has to smoke at once, which shows that nothing of the
    // broken-off flight is left behind.
    s->PerformDisplay(Slot({}));
    world.RunFor(0.1);
    EXPECT_FALSE(s->FadingIn());
    EXPECT_GE(Puffs(*s), 1);
}

TEST_F(CookingSlots, CollectingEarlyAsksForTheDiamondsOrRefusesWithoutSending) {
    OpenWith({{}}, {}, 1, 0, 1000);
    ASSERT_FALSE(HasFatalFailure());
    // The recorders are set up before the first tap, so no dialog opened by it can be missed.
    auto questions = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();
    auto oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    auto chests = world.KeepRecords<Varnik::ClientModel::ChestGetVo>();
    world.gameServer.Reply<P::GetCookingReward, P::GetCookingRewardResult>([](const P::GetCookingReward&) {
        auto result = std::make_shared<P::GetCookingRewardResult>();
        result->Rewards = std::make_shared<RewardInfo>();
        return result;
    });
    const auto asked = [&] { return world.gameServer.Taken<P::GetCookingReward>(); };
    auto s = Stove(0);
    // The clock stands still, so the cost worked out here is the same number the dialog puts in
    // its message.
    const int32_t cost = s->DisplayedData()->ConvertDiamondFromRestTime(Now());
    ASSERT_GT(cost, 0);
    s->HotpotItem()->SetMenuShow(true);
    ASSERT_TRUE(s->HotpotItem()->DiamondOpenBtn.Lock()->Click());
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_NE(questions->Shown[0]->Message.str().find(std::to_string(cost)), std::string::npos);
    // Opening the question sends nothing. The request goes out with the yes answer.
    EXPECT_TRUE(world.gameServer.ChannelsOf("GetCookingReward").empty());
    // The reply waits for the refused tap below: its redraw closes the menu that tap uses.
    world.gameServer.Server().HoldReplies(true);
    // Runs the dialog's yes callback directly, as there is no dialog view here to tap.
    questions->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return asked().size() == 1; }));
    EXPECT_EQ(asked()[0].Index, 0);
    EXPECT_TRUE(asked()[0].ConsumeDiamond);

    // Too few diamonds: the refusal, nothing sent.
    world.Cache()->Data()->Diamond = cost - 1;
    // One diamond short of the cost. The menu is still open because the held reply has not redrawn
    // the stove, so the same button can be tapped again.
    ASSERT_TRUE(s->HotpotItem()->DiamondOpenBtn.Lock()->Click());
    ASSERT_EQ(oks->Shown.size(), 1u);
    EXPECT_EQ(oks->Shown[0]->Message.str(), Varnik::Data::ClientText::NotEnoughDiamond());
    EXPECT_EQ(questions->Shown.size(), 1u);
    // A wait that should run out: it gives a wrongly sent second request time to reach the server
    // before the test goes on.
    EXPECT_FALSE(world.HappensSoon([&] { return asked().size() > 1; }));
    // The first reply read (the chest it opens): the channel is free for the next request.
    world.gameServer.Server().HoldReplies(false);
    world.gameServer.Server().ReleaseReplies();
    ASSERT_TRUE(world.WaitFor([&] { return chests->Shown.size() == 1; }));

    // The script function collects early through the slot's own road, without asking.
    GuiFunction::PressOpenHotpot(nullptr, String("Hotpot.Card"));
    ASSERT_TRUE(world.WaitFor([&] { return asked().size() == 2; }));
    EXPECT_TRUE(asked()[1].ConsumeDiamond);
    EXPECT_EQ(questions->Shown.size(), 1u);
    // One entry per request: the dialog's collect and the script's both went out on channel 1.
    EXPECT_EQ(world.gameServer.ChannelsOf("GetCookingReward"), (std::vector<int32_t>{1, 1}));
}

TEST_F(CookingSlots, TheGrabbedButtonClearsTheLostHotpotAndFliesGoldOnlyWhenAccepted) {
    OpenWith({{CookingSlotStates::HotpotLost}}, {Stored(HotpotSlotStates::HotpotLost, "Hotpot.Card")}, 5);
    ASSERT_FALSE(HasFatalFailure());
    // The header's gold cat and counter, as the main UI has them.
    auto fly = world.engine->CreateObject("Fly");
    auto flight = fly->AddComponent<CurrencyFlyEffectComponent>();
    auto cat = world.engine->CreateObject("GoldCat");
    auto counter = world.engine->CreateObject("GoldCounter");
    flight->GoldCat = cat;
    flight->GoldTarget = counter;
    world.Step();
    auto oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    // The server takes the refused requests too: the accepted ones come after these.
    std::size_t refusedTaken = 0;
    // Storage comes first and the stove second. The checks on asked[0] and asked[1] at the end
    // depend on this order.
    const std::shared_ptr<Gui_Item_HotpotBehavior> items[] = {storage->GetSlotAt(0)->HotpotItem(), Stove(0)->HotpotItem()};
    // The refused round has to run first: a refusal leaves the lost hotpots where they are, so the
    // same buttons can be tapped again in the accepted round.
    for (bool refused : {true, false}) {
        if (refused) {
            world.gameServer.Refuse<P::ClearLostHotpot>("DataNotFound");
        } else {
            // Read between the rounds, when the server has taken the refused requests and none of
            // the accepted ones.
            refusedTaken = world.gameServer.TakenCount<P::ClearLostHotpot>();
            world.gameServer.Reply<P::ClearLostHotpot, P::ClearLostHotpotResult>(
                std::make_shared<P::ClearLostHotpotResult>());
        }
        for (const auto& item : items) {
            SCOPED_TRACE(std::string(refused ? "refused " : "accepted ") + (item->IsCooking ? "stove" : "storage"));
            ASSERT_TRUE(item && item->GrabbedBtn.Lock()->Click());
            // Counted anew for every tap, because dialogs from earlier taps stay in the record.
            const auto dialogs = oks->Shown.size();
            const auto icons = fly->ChildCount();
            if (refused) {
                ASSERT_TRUE(world.WaitFor([&] { return oks->Shown.size() > dialogs; }));
                // The dialog alone does not show that no gold flies, so a little more time passes
                // in which a flight could begin.
                world.RunFor(0.2);
                EXPECT_EQ(fly->ChildCount(), icons) << "a refusal is no gain";
            } else {
                // The flying icons are children of the effect's object, so a growing child count
                // means that the gold has set off.
                ASSERT_TRUE(world.WaitFor([&] { return fly->ChildCount() > icons; }));
            }
        }
    }
    auto asked = world.gameServer.Taken<P::ClearLostHotpot>();
    // Drops the refused requests so that the accepted ones start at index 0. The min keeps the
    // erase inside the vector should fewer have been taken.
    asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(std::min(refusedTaken, asked.size())));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Index, 0);
    EXPECT_FALSE(asked[0].IsCooking);
    EXPECT_TRUE(asked[1].IsCooking);
    // This list covers both rounds: two refused and two accepted requests.
    EXPECT_EQ(world.gameServer.ChannelsOf("ClearLostHotpot"), (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST_F(CookingSlots, TheTutorialHotpotTellsTheControllersOnEveryRedraw) {
    OpenWith({{CookingSlotStates::HasHotPot, "Hotpot.TutorialGold", 30}, {}});
    ASSERT_FALSE(HasFatalFailure());
    int pressed = 0;
    // Connected after OpenWith has drawn the stoves, so that first drawing is not in the count.
    auto listen = Rexes::DoControllerEvent().AddActionListener([&](const String& key) {
        if (key.str() == Varnik::Functions::GuiTypes::ButtonPressed) ++pressed;
    });
    Redraw();
    EXPECT_EQ(pressed, 1) << "the tutorial stove only";
    // Redraws this one stove without the rest of the page, and the event has to come from that as
    // well.
    Stove(0)->UpdateDisplay();
    EXPECT_EQ(pressed, 2);
    listen->Dispose();
}

TEST_F(CookingSlots, TheCookedTickRedrawsTheMainUIsNavigationBar) {
    // The navigation bar's redraw shows its card tip while a pet can level
    // up in the tutorial phase: what the tick's redraw is seen by.
    OpenWith({{CookingSlotStates::HasHotPot, "Hotpot.Card", 2}}, {}, 1);
    ASSERT_FALSE(HasFatalFailure());
    PendTutorialLevel();
    ASSERT_FALSE(HasFatalFailure());
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String("Pet.Tabby");
    pet->Level = 1;
    // Enough cards for a pet at level 1 to level up. Without that the bar's redraw would show no
    // tip and the test would have nothing to see.
    pet->CardNum = 999;
    world.Cache()->Data()->Pets.push_back(pet);
    ASSERT_TRUE(pet->CanLevelup());
    auto tipObject = world.engine->CreateObject("Tip", canvas.get());
    tipObject->AddComponent<Platform::RectTransform>();
    auto tip = tipObject->AddComponent<Varnik::Views::ToolTipComponent>();
    auto rootObject = world.engine->CreateObject("MainUI", canvas.get());
    rootObject->AddComponent<Platform::RectTransform>();
    auto bar = world.engine->Templates().Instantiate("MainUI/NaviBar", rootObject.get());
    ASSERT_TRUE(bar);
    auto root = rootObject->AddComponent<Gui_MainUIBehavior>();
    root->NaviBar = bar;
    world.Step(2);
    // Checks that the main UI has registered itself in the global mapper during the steps above,
    // where other code can find it by its interface.
    ASSERT_EQ(Tessil::Dez::Mapping::DezMapper::GlobalGet<IMainUIRoot>(), root);
    // Building the bar may already have shown the tip. Hiding it first means that a visible tip
    // further down comes from a later redraw.
    tip->HideTooltip();
    ASSERT_FALSE(tip->IsActive());

    Second();
    EXPECT_FALSE(tip->IsActive()) << "still cooking: no redraw";
    // Three seconds in, past the end at two: this tick turns the stove cooked.
    Second(2);
    ASSERT_TRUE(Stove(0)->CanOpenHotpot());
    EXPECT_TRUE(tip->IsActive()) << "the cooked tick redrew the bar";
    tip->HideTooltip();
    Second();
    EXPECT_FALSE(tip->IsActive()) << "once: a cooked stove does not redraw it again";
}

TEST_F(CookingSlots, TheTutorialHearsOfTheCollectOnlyWhenATapCollects) {
    // Stove 0 is cooked, stove 1 still cooking (the script's early collect).
    OpenWith({{CookingSlotStates::HasHotPot, "Hotpot.Card", -1}, {CookingSlotStates::HasHotPot, "Hotpot.Gold", 900}},
             {}, 1, 0, 1000);
    ASSERT_FALSE(HasFatalFailure());
    PendTutorialLevel();
    ASSERT_FALSE(HasFatalFailure());
    const std::string chest(Varnik::Functions::GuiTypes::ChestHotpot), ready(Varnik::Functions::GuiTypes::HotpotReady);
    std::vector<std::string> heard;
    // How many collects the server had taken as each was heard.
    std::vector<std::size_t> takenWhenHeard;
    world.keep.push_back(Rexes::DoControllerEvent().AddActionListener([&](const String& key) {
        // Other controller events pass through here too and are left out. The two vectors grow
        // together, so entry n of one belongs to entry n of the other.
        if (key.str() == chest || key.str() == ready) {
            heard.push_back(key.str());
            takenWhenHeard.push_back(world.gameServer.TakenCount<P::GetCookingReward>());
        }
    }));
    world.gameServer.Reply<P::GetCookingReward, P::GetCookingRewardResult>([](const P::GetCookingReward&) {
        auto result = std::make_shared<P::GetCookingRewardResult>();
        result->Rewards = std::make_shared<RewardInfo>();
        return result;
    });
    auto chests = world.KeepRecords<Varnik::ClientModel::ChestGetVo>();
    struct Case {
        const char* name;
        bool tutorial;
        bool byTap;  // else the script's early collect of stove 1
        std::vector<std::string> heard;
    };
    // The tap with a tutorial level also fixes the order of the events: the chest first, then the
    // ready one. The other two cases expect silence, one because the script collects and one
    // because no tutorial level is pending.
    const Case cases[] = {
        {"tap with a tutorial level", true, true, {chest, ready}},
        {"early collect with a tutorial level", true, false, {}},
        {"tap without one", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Past level 4 no tutorial level is pending.
        world.Cache()->Data()->CharacterLevel = c.tutorial ? 1 : 5;
        ASSERT_EQ(world.Cache()->HasTutorialLevel(), c.tutorial);
        heard.clear();
        takenWhenHeard.clear();
        // Every case collects once, so this is 0, 1 and 2 in turn, and both the requests taken and
        // the chests shown have to reach before + 1.
        const auto before = world.gameServer.TakenCount<P::GetCookingReward>();
        if (c.byTap) {
            // The reply leaves stove 0 as it is, so it is still cooked when the third case taps it
            // again.
            ASSERT_TRUE(Stove(0)->CanOpenHotpot());
            ASSERT_TRUE(Stove(0)->ChestBtn.Lock()->Click());
        } else {
            GuiFunction::PressOpenHotpot(nullptr, String("Hotpot.Gold"));
        }
        ASSERT_TRUE(world.WaitFor([&] { return chests->Shown.size() == before + 1; }));
        const auto asked = world.gameServer.Taken<P::GetCookingReward>();
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.back().Index, c.byTap ? 0 : 1);
        // A cooked hotpot is collected for free, while the early collect of stove 1 is marked as
        // paid with diamonds.
        EXPECT_EQ(asked.back().ConsumeDiamond, !c.byTap);
        EXPECT_EQ(heard, c.heard);
        // An event heard before its request reached the server has recorded the old count. In the
        // first case both entries have to be 0; a 1 would mean that the request went ahead of the
        // event.
        EXPECT_EQ(static_cast<std::size_t>(std::count(takenWhenHeard.begin(), takenWhenHeard.end(), before)),
                  c.heard.size())
            << "heard before the request goes";
    }
}

TEST_F(CookingSlots, TheHintFingerPointsAtTheFirstStoredHotpotOnlyWhileNoStoveHoldsOne) {
    OpenWith({{CookingSlotStates::Empty}},
             {Stored(HotpotSlotStates::Empty), Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold"),
              Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card")},
             5);
    ASSERT_FALSE(HasFatalFailure());
    auto overlay = world.engine->Templates().Instantiate(TutorialOverlayTemplate);
    ASSERT_TRUE(overlay);
    world.Step(2);
    auto fingers = Tessil::Dez::Mapping::DezMapper::GlobalGet<Varnik::Views::FingerTipsComponent>();
    ASSERT_TRUE(fingers);
    // The finger index lasts as long as the process: start and end without a hint.
    GuiFunction::HotpotSlotHint(nullptr, false);
    struct Reset {
        // A destructor runs even when a failed ASSERT leaves the test early, so the finger index
        // never carries over into the next test.
        ~Reset() { GuiFunction::HotpotSlotHint(nullptr, false); }
    } reset;
    ASSERT_EQ(GuiFunction::FingerIndex(), -1);

    // An empty stove holds no hotpot: the finger goes to the first stored one, once.
    GuiFunction::HotpotSlotHint(nullptr, true);
    // The second call repeats the first on purpose: a hint that is already shown must not add
    // another finger.
    GuiFunction::HotpotSlotHint(nullptr, true);
    ASSERT_EQ(fingers->Count(), 1);
    EXPECT_EQ(GuiFunction::FingerIndex(), 0);
    // It stands where a finger at storage slot 1 stands, not at slot 2.
    fingers->ShowFingerTips(storage->GetSlotAt(1)->OwnerShared(), 0, 1);
    // Two reference fingers, at storage slots 1 and 2, give positions to compare the hint's finger
    // with.
    fingers->ShowFingerTips(storage->GetSlotAt(2)->OwnerShared(), 0, 1);
    world.Step();
    const auto shown = overlay->GetComponentsInChildren<Varnik::Views::AnimatedImage>();
    // In order of creation: the hint's finger, the one at slot 1 and the one at slot 2.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->Owner()->Position(), shown[1]->Owner()->Position());
    EXPECT_NE(shown[0]->Owner()->Position(), shown[2]->Owner()->Position());
    GuiFunction::HotpotSlotHint(nullptr, false);
    EXPECT_EQ(fingers->Count(), 0) << "every finger goes with the hint";
    EXPECT_EQ(GuiFunction::FingerIndex(), -1);

    // A stove cooking, or one whose hotpot is lost: no hint.
    for (auto state : {CookingSlotStates::HasHotPot, CookingSlotStates::HotpotLost}) {
        SCOPED_TRACE(static_cast<int>(state));
        // The stove with the hotpot stands behind an empty one, so looking at the first stove
        // alone would wrongly give the hint. Hotpots are still in storage, which leaves the stove
        // as the reason for its absence.
        world.Cache()->Data()->CookingSlots = {Slot({CookingSlotStates::Empty}), Slot({state})};
        Redraw();
        ASSERT_TRUE(stoves->HasAnyHotpotSlot());
        GuiFunction::HotpotSlotHint(nullptr, true);
        EXPECT_EQ(fingers->Count(), 0);
        EXPECT_EQ(GuiFunction::FingerIndex(), -1);
    }

    // No stove with a hotpot and nothing stored: no hint either.
    world.Cache()->Data()->CookingSlots = {Slot({CookingSlotStates::Empty})};
    // Neither an empty nor an opening storage slot counts as a stored hotpot, so the finger has
    // nothing to point at although slots exist.
    world.Cache()->Data()->HotpotSlots = {Stored(HotpotSlotStates::Empty), Stored(HotpotSlotStates::SlotOpening)};
    Redraw();
    GuiFunction::HotpotSlotHint(nullptr, true);
    EXPECT_EQ(fingers->Count(), 0);
}

}  // namespace
