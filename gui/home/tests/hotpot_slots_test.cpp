// The home page's hotpot storage slots and the hotpot item over the sample
// layouts in the kit's logged-in world: what each slot state draws, the
// locked slot, the rank level, the item's menu in the home page's toggle
// group, its reward tips, the tutorial's event on each redraw, and the
// shell's view of the slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gui/home/tests/HotpotScreen.h"
#include "framework/net/NetworkClient.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/GuiFunction.h"
#include "helpers/CardHelper.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/RewardAssessmentVo.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/RankConfig.h"
#include "protocol/HotpotMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace HotpotTesting;
namespace P = Varnik::Protocol;

// Builds the player record the page is opened with; fields not named here keep their defaults. The
// number of slot records matters as much as their states: the first index without a record is
// drawn as the locked slot, so one record leaves index 1 locked and four records leave none.
std::shared_ptr<GameData> PlayerWith(std::vector<std::shared_ptr<HotpotSlotItem>> slots, int32_t level = 1,
                                     int32_t gold = 0) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = level;
    player->Gold = gold;
    player->HotpotSlots = std::move(slots);
    return player;
}

// Both helpers look the item up at the moment of the call, because a redraw replaces the items
// while the slot views stay. A pointer taken before a redraw is not the item shown after it.
class HotpotSlots : public HotpotScreen {
protected:
    // Null has two causes here: no view at that index, or a view that holds no item. A test that
    // must tell them apart asks the storage for the slot first.
    std::shared_ptr<Gui_Item_HotpotBehavior> Item(int32_t index) const {
        auto slot = storage->GetSlotAt(index);
        return slot ? slot->HotpotItem() : nullptr;
    }
    // Falls back to a marker when the icon is gone or has no sprite, so a failed comparison prints
    // readable text instead of reading through a null pointer.
    std::string Picture(const Gui_Item_HotpotBehavior& item) const {
        auto icon = item.Icon.Lock();
        return icon && icon->SpriteAsset ? icon->SpriteAsset->Name().str() : std::string("<none>");
    }
};

TEST_F(HotpotSlots, EachStateDrawsExactlyItsRow) {
    // One stored record and what its slot must draw. An empty duration means the text object is
    // hidden as well as blank. The steal and type texts may hold a marker that is swapped for the
    // real text once the page is open.
    struct Row {
        const char* name;
        std::shared_ptr<HotpotSlotItem> record;
        // In order: the slot makes an item at all, the item's icon is on, the grab button can be
        // pressed, the select button can be pressed.
        bool item, picture, grabbable, selectable;
        std::string duration, steal, typeName, level;
    };
    // The texts are the sample's, read once the world has loaded it; the
    // sample's rank bands start at 0 and 100, so rank 0 is "1阶".
    const std::string lost = "<lost>", card = "<card>";
    // The order counts, since rows 2 and 4 are read by index further down. 25 * 3600 + 61 seconds
    // is 90061 and must read 25:01:01: the hours run past 24 and are not turned into days. The
    // lost hotpot still has 3600 seconds in its record, yet no time is expected. A key without a
    // definition keeps its item and time but gets no picture, type or level.
    std::vector<Row> rows = {
        {"empty", Stored(HotpotSlotStates::Empty), true, false, false, false, "", "", "", ""},
        {"opening", Stored(HotpotSlotStates::SlotOpening, "Hotpot.Card"), false, false, false, false, "", "", "", ""},
        {"stored", Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 3600), true, true, false, true, "1:00:00", "",
         card, "1阶"},
        {"stored past a day", Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 25 * 3600 + 61), true, true, false,
         true, "25:01:01", "", card, "1阶"},
        {"lost", Stored(HotpotSlotStates::HotpotLost, "Hotpot.Card", 3600), true, true, true, false, "", lost, card,
         "1阶"},
        {"unknown key", Stored(HotpotSlotStates::HasHotpot, "Hotpot.Nope", 60), true, false, false, true, "0:01:00", "",
         "", ""},
    };
    std::vector<std::shared_ptr<HotpotSlotItem>> records;
    for (const auto& row : rows) records.push_back(row.record);
    // Four columns: rows of records beyond the curve's four levels are not shown,
    // so the table is drawn four records at a time.
    for (std::size_t first = 0; first < rows.size(); first += 4) {
        // The six rows are drawn as rows 0 to 3 and then rows 4 and 5; the minimum keeps the
        // second part's end at 6 instead of 8.
        std::vector<std::shared_ptr<HotpotSlotItem>> part(records.begin() + first,
                                                          records.begin() + std::min(first + 4, records.size()));
        // The page is opened once, with the first part. Later parts go straight to the open
        // storage as a new list, which also checks that slots drawn before take on other states.
        if (first == 0) {
            Open(PlayerWith(part));
            // A fatal assertion inside a helper returns from that helper only, so the test has to
            // ask for it and stop by itself.
            ASSERT_FALSE(HasFatalFailure());
            // The rows are changed in place, before the first part is checked. Rows that expect no
            // text hold an empty string, match neither marker and stay as they are.
            for (auto& row : rows) {
                if (row.steal == lost) row.steal = Varnik::Data::ClientText::HotpotLost();
                if (row.typeName == card) row.typeName = Varnik::Helpers::CardHelper::GetHotpotTypeName(HotpotTypes::Card);
            }
            // With blank sample texts the rows would expect blanks, and a slot that draws nothing
            // would pass.
            ASSERT_FALSE(rows[4].steal.empty() || rows[2].typeName.empty()) << "the sample's texts";
        } else {
            storage->PerformDisplay(std::make_shared<HotpotSlotList>(part));
            world.Step(2);
        }
        for (std::size_t i = 0; i < part.size(); ++i) {
            const Row& row = rows[first + i];
            SCOPED_TRACE(row.name);
            auto slot = storage->GetSlotAt(static_cast<int32_t>(i));
            ASSERT_TRUE(slot);
            // Visibility and content are checked apart: a hidden text may still hold old digits,
            // and a shown one may be blank.
            EXPECT_EQ(Active(*slot, "DurationText"), !row.duration.empty());
            EXPECT_EQ(DigitsAt(*slot, "DurationText"), row.duration);
            EXPECT_EQ(TextAt(*slot, "StealText"), row.steal);
            EXPECT_FALSE(Active(*slot, "AddBtn"));
            EXPECT_FALSE(Active(*slot, "OpenLevelText"));
            auto item = slot->HotpotItem();
            // An opening slot has a key in its record and still makes no item, while an empty slot
            // does make one. Having an item therefore says nothing about having a hotpot.
            ASSERT_EQ(item != nullptr, row.item);
            if (!item) continue;
            EXPECT_EQ(Id(*item), Id(*slot) + "_Item");
            EXPECT_EQ(Id(*slot), "HomePage_HotpotSlot_" + std::to_string(i));
            EXPECT_EQ(item->Owner()->Parent(), slot->HotpotHolder.Lock().get());
            EXPECT_EQ(item->Index, static_cast<int32_t>(i));
            EXPECT_FALSE(item->IsCooking);
            EXPECT_EQ(Active(*item, "Icon"), row.picture);
            if (row.picture) {
                // A lost hotpot keeps its type in the picture's name but takes the empty variant,
                // so Hotpot.Card gives Empty_Card instead of Hotpot_Card.
                EXPECT_EQ(Picture(*item), row.grabbable ? "Hotpot/Empty_Card" : "Hotpot/Hotpot_Card");
            }
            // No row has both buttons on: a lost hotpot can be grabbed, a stored one selected, an
            // empty slot's item neither. The unknown key stays selectable because that follows the
            // state, not the definition.
            EXPECT_EQ(item->GrabbedBtn.Lock()->Interactable, row.grabbable);
            EXPECT_EQ(item->SelectBtn.Lock()->Interactable, row.selectable);
            EXPECT_TRUE(Active(*item, "Selected/CookingBtn"));
            EXPECT_FALSE(Active(*item, "Selected/ProtectBtn"));
            EXPECT_FALSE(Active(*item, "Selected/DiamondOpenBtn"));
            EXPECT_EQ(TextAt(*item, "HotpotType"), row.typeName);
            EXPECT_EQ(TextAt(*item, "HotpotLevel"), row.level);
        }
    }
}

TEST_F(HotpotSlots, OneViewPerCurveLevelWithTheFirstIndexWithoutARecordLocked) {
    // The sample's curve opens slots at levels 1, 2, 5 and 9, for 0, 500, 1500 and 4000 gold.
    Open(PlayerWith({Stored(HotpotSlotStates::Empty)}, 1, 0));
    ASSERT_FALSE(HasFatalFailure());
    // One record plus the locked slot after it makes two views, although the curve has four
    // levels.
    ASSERT_EQ(storage->Items().size(), 2u) << "the views after the locked one are not made";
    // The columns are 90 apart and start at -135, so index 1 stands at -45 and index 3, checked at
    // the end, at -135 + 3 * 90 = 135.
    const float xs[] = {-135, -45};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Id(*storage->Items()[i]), "HomePage_HotpotSlot_" + std::to_string(i));
        EXPECT_EQ(storage->Items()[i]->Owner()->LocalPosition(), Platform::Vector3(xs[i], -315, 0));
    }
    // This pointer is used across the redraws below, which works because a redraw keeps the slot
    // views and draws into them again.
    auto locked = storage->GetSlotAt(1);
    // Level too low: the opening level, grey.
    EXPECT_TRUE(Active(*locked, "OpenLevelText"));
    // Index 1 opens at the curve's second level, 2, and the player is at level 1.
    EXPECT_EQ(TextAt(*locked, "OpenLevelText"), Varnik::Data::ClientText::GetLvOpenFormat("2"));
    EXPECT_FALSE(Active(*locked, "AddBtn"));
    EXPECT_FALSE(Active(*locked, "GoldText"));
    EXPECT_FALSE(Active(*locked, "Light"));
    EXPECT_EQ(locked->Backgroud.Lock()->GraphicColor, Platform::Color(0.8f, 0.8f, 0.8f, 0.6f));
    EXPECT_FALSE(locked->HotpotItem());

    // Openable: the price, red below the player's gold, white with the light at or above.
    struct Case {
        int32_t gold;
        Platform::Color color;
        bool light;
    };
    // 499 is one short of the price and 500 is exactly the price, so the pair pins the comparison:
    // equal gold is enough. The add button is expected in both cases; too little gold changes the
    // colour and the light but does not hide the button.
    for (const Case& c : {Case{499, Platform::Color(1, 0, 0), false}, Case{500, Platform::Color::White(), true}}) {
        SCOPED_TRACE(c.gold);
        world.Cache()->Data()->CharacterLevel = 2;
        world.Cache()->Data()->Gold = c.gold;
        // The level and gold were changed in the cached record itself, and this draws the page
        // from it again.
        Redraw();
        EXPECT_TRUE(Active(*locked, "AddBtn"));
        EXPECT_TRUE(Active(*locked, "GoldIcon"));
        EXPECT_FALSE(Active(*locked, "OpenLevelText"));
        EXPECT_EQ(DigitsAt(*locked, "GoldText"), "500");
        EXPECT_EQ(locked->GoldText.Lock()->color(), c.color);
        EXPECT_EQ(Active(*locked, "Light"), c.light);
    }

    // Every slot open: four views, none locked.
    world.Cache()->Data()->HotpotSlots.assign(4, Stored(HotpotSlotStates::Empty));
    // The four entries are one shared record, which is enough here because none of them is changed
    // on its own.
    Redraw();
    ASSERT_EQ(storage->Items().size(), 4u);
    for (const auto& slot : storage->Items()) EXPECT_FALSE(Active(*slot, "OpenLevelText"));
    EXPECT_EQ(storage->Items()[3]->Owner()->LocalPosition(), Platform::Vector3(135, -315, 0));
}

TEST_F(HotpotSlots, EveryRedrawMakesANewItemAndAPushRedrawsTheGroup) {
    Open(PlayerWith({Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card")}));
    ASSERT_FALSE(HasFatalFailure());
    auto slot = storage->GetSlotAt(0);
    // Handles instead of shared pointers, so the test itself does not keep the old item alive;
    // what is asked later is whether the object's handle can still be locked.
    const Platform::Handle<Gui_Item_HotpotBehavior> first(Item(0));
    ASSERT_TRUE(first.Lock());
    const Platform::Handle<Platform::SceneObject> firstObject(first.Lock()->OwnerShared());
    // The server's push of slot 0: the group redraws from the cache, keeping its views.
    auto push = std::make_shared<P::HotpotSlotStateNotify>();
    // The push names one slot and carries its whole new record. Only the type differs from the old
    // one, so the type text below shows which record was drawn.
    push->Index = 0;
    push->Slot = Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold");
    world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    // Both halves are needed. Without the first, a moment with no item in the slot would count as
    // a new item; the second tells the new item from the one seen before the push.
    ASSERT_TRUE(world.WaitFor([&] { return Item(0) && Item(0) != first.Lock(); }));
    // The wait ends as soon as the new item stands in the slot; one more step passes before the
    // old object is asked for.
    world.Step();
    EXPECT_EQ(storage->GetSlotAt(0), slot);
    EXPECT_FALSE(firstObject.Lock()) << "the old item is destroyed";
    EXPECT_EQ(TextAt(*Item(0), "HotpotType"), Varnik::Helpers::CardHelper::GetHotpotTypeName(HotpotTypes::Gold));
}

// The number shown is the index of the first band whose start lies above the rank. With bands at
// 0, 500 and 1000, rank -5 finds band 0 and shows 0, and rank 700 finds 1000 at index 2 and shows
// 2. Rank 5000 finds none and stays at the last index, also 2.
TEST_F(HotpotSlots, TheLevelIsTheRankBandBelowTheFirstBandAboveTheRank) {
    Open(PlayerWith({Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 0, -5),
                     Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 0, 700),
                     Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 0, 5000)},
                    9));
    ASSERT_FALSE(HasFatalFailure());
    const auto saved = BattleConfig::Default();
    ASSERT_TRUE(saved);
    // A copy, because the default is shared by everything that reads it. Clearing the copy's list
    // of bands leaves the saved configuration as it was, ready to be put back.
    auto bands = std::make_shared<BattleConfig>(*saved);
    bands->RankConfigs.clear();
    for (int32_t rank : {0, 500, 1000}) {
        auto band = std::make_shared<RankConfig>();
        band->Rank = rank;
        bands->RankConfigs.push_back(band);
    }
    BattleConfig::Default(bands);
    Redraw();
    const char* shown[] = {"0阶", "2阶", "2阶"};
    for (int i = 0; i < 3; ++i) {
        auto item = Item(i);
        // Skips instead of asserting: a fatal assertion would leave the test here, before the
        // saved configuration is put back. The check after the loop reports the missing item.
        if (!item) continue;
        EXPECT_EQ(TextAt(*item, "HotpotLevel"), shown[i]) << i;
    }
    EXPECT_TRUE(Item(0) && Item(1) && Item(2));
    // The default is global, so the three test bands would otherwise reach whatever reads it next.
    BattleConfig::Default(saved);
}

TEST_F(HotpotSlots, SelectingAnItemOpensItsMenuAndClosesTheOther) {
    Open(PlayerWith({Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card"), Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold")}, 2));
    ASSERT_FALSE(HasFatalFailure());
    // Nothing redraws the page in this test, so both items stay the ones on screen to its end.
    auto a = Item(0), b = Item(1);
    ASSERT_TRUE(a && b);
    // Sharing the page's toggle group is what lets one item's selection close the other's menu;
    // the items do not need to know each other.
    EXPECT_EQ(a->SelectBtn.Lock()->Group(), standIn->Group);
    a->SetMenuShow(true);
    EXPECT_TRUE(Active(*a, "Selected"));
    // The first item is not touched again, so its closed menu below comes from the second one's
    // selection.
    b->SetMenuShow(true);
    EXPECT_FALSE(a->IsMenuShowing());
    EXPECT_FALSE(Active(*a, "Selected"));
    EXPECT_TRUE(Active(*b, "Selected"));

    // Cook: the home page hears the storage slot's index.
    std::vector<int32_t> cooked;
    // Gathers the indexes in a list instead of keeping the last one, so a second signal for a
    // single click would show up as well.
    auto listen = Varnik::Client::Rexes::GuiCookHotpot().AddActionListener([&](int32_t i) { cooked.push_back(i); });
    ASSERT_TRUE(b->CookingBtn.Lock()->Click());
    EXPECT_EQ(cooked, std::vector<int32_t>{1});
    listen->Dispose();
}

// The two gold hotpots at indexes 1 and 2 share a key, so a lookup by key has to choose: the lower
// index is expected. The empty slot at index 0 shows that the first stored hotpot is not simply
// the first slot.
TEST_F(HotpotSlots, TheShellFindsSlotsByKeyAndTheFirstStoredHotpot) {
    Open(PlayerWith({Stored(HotpotSlotStates::Empty), Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold"),
                     Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold")},
                    5));
    ASSERT_FALSE(HasFatalFailure());
    auto slots = Tessil::Dez::Mapping::DezMapper::GlobalGet<IHotpotSlots>();
    ASSERT_TRUE(slots);
    auto found = slots->GetSlot(String("Hotpot.Gold"));
    ASSERT_TRUE(found);
    // The shell sees a slot through an interface, so the two are compared by the scene object they
    // stand for.
    EXPECT_EQ(found->Object(), storage->GetSlotAt(1)->OwnerShared());
    EXPECT_EQ(slots->GetFirstReadyHotpotSlot()->Object(), found->Object());
    EXPECT_FALSE(slots->GetSlot(String("Hotpot.Card")));
    EXPECT_FALSE(slots->GetSlot(String("")));
    // The curve has four levels, indexes 0 to 3, so 4 is the first index past the last possible
    // slot.
    EXPECT_FALSE(slots->SlotAt(4));
    ASSERT_TRUE(found->HotpotItem());
    EXPECT_EQ(found->HotpotItem()->Index(), 1);
    EXPECT_TRUE(Varnik::Functions::GuiFunction::CheckHotpotSlot(nullptr, String("Hotpot.Gold")));
    EXPECT_FALSE(Varnik::Functions::GuiFunction::CheckHotpotSlot(nullptr, String("Hotpot.Diamond")));
    std::vector<int32_t> cooked;
    auto listen = Varnik::Client::Rexes::GuiCookHotpot().AddActionListener([&](int32_t i) { cooked.push_back(i); });
    // Goes by key where the item's cooking button goes by its own slot, and ends in the same
    // signal. Of the two slots with this key the lower index is sent, once.
    Varnik::Functions::GuiFunction::HotpotCookPressed(nullptr, String("Hotpot.Gold"));
    EXPECT_EQ(cooked, std::vector<int32_t>{1});
    // The listener writes into a local list through a reference, so it has to go before the list
    // does.
    listen->Dispose();
}

TEST_F(HotpotSlots, TheLockedSlotBuysThroughTheEconomyAndARefusalShowsItsStatus) {
    // Level 2 meets the opening level of index 1 and 900 gold covers its price of 500, so the
    // client has no reason of its own to stop the purchase.
    Open(PlayerWith({Stored(HotpotSlotStates::Empty)}, 2, 900));
    ASSERT_FALSE(HasFatalFailure());
    auto oks = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    auto questions = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();
    auto locked = storage->GetSlotAt(1);
    // The answer is set before the press, so it is in place when the request arrives. It is an
    // empty result and no new slot record is pushed, which leaves slot 1 locked and its button
    // usable for the second purchase below.
    world.gameServer.Reply<P::OpenHotpotSlot, Tessil::EmptyResult>(std::make_shared<Tessil::EmptyResult>());
    ASSERT_TRUE(world.Press(Varnik::App::Testing::PathOf(*locked->AddBtn.Lock()->Owner())));
    ASSERT_EQ(questions->Shown.size(), 1u) << "the gold is confirmed first";
    EXPECT_TRUE(world.gameServer.ChannelsOf("OpenHotpotSlot").empty());
    // The first call fetches the stored callback and the second pair of brackets runs it, as the
    // dialog's yes button would.
    questions->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return world.gameServer.TakenCount<P::OpenHotpotSlot>() == 1; }));
    const auto asked = world.gameServer.Taken<P::OpenHotpotSlot>();
    EXPECT_EQ(asked[0].Index, 1);
    // The request says which currency pays: the slot is bought with gold, not diamonds.
    EXPECT_FALSE(asked[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenHotpotSlot"), std::vector<int32_t>{1});
    // Its reply read: the channel is free for the next request.
    ASSERT_TRUE(world.WaitFor([&] {
        return !world.GameClient()->IsChannelBusy(VarnikScripts::GuiComponent::HotpotViews::RequestChannel);
    }));

    world.gameServer.Refuse<P::OpenHotpotSlot>("NotEnoughGold");
    ASSERT_TRUE(locked->AddBtn.Lock()->Click());
    // The question comes up again, so the client still takes the purchase as possible; the refusal
    // that follows is the server's.
    ASSERT_EQ(questions->Shown.size(), 2u);
    questions->Shown[1]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return oks->Shown.size() == 1; }));
    EXPECT_FALSE(oks->Shown[0]->Message.IsNullOrEmpty());

    // The level fell below the opening level before a redraw: the status text, nothing asked.
    world.Cache()->Data()->CharacterLevel = 1;
    // The cached level was lowered without a redraw, so the button drawn for level 2 is still
    // there. The click must therefore check the level again and not rely on the button being
    // shown.
    ASSERT_TRUE(locked->AddBtn.Lock()->Click());
    ASSERT_EQ(oks->Shown.size(), 2u);
    EXPECT_EQ(oks->Shown[1]->Message.str(), Varnik::Helpers::StatusCodeHelper::GetText("NotEnoughCharacterLevel"));
    // Neither count has moved since the refused purchase: the click ended in the status text, with
    // no question and no request.
    EXPECT_EQ(questions->Shown.size(), 2u);
    EXPECT_EQ(world.gameServer.TakenCount<P::OpenHotpotSlot>(), 2u) << "the opening and the refused one only";
}

TEST_F(HotpotSlots, WithATutorialLevelPendingEachRedrawTellsTheControllersOncePerRecord) {
    // Two records and the locked slot after them.
    Open(PlayerWith({Stored(HotpotSlotStates::Empty), Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card")}, 1));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(storage->Items().size(), 3u);
    // Counting starts after the page is open, so events from the opening are not in the number.
    auto ready = CountEvents(Varnik::Functions::GuiTypes::HotpotReady);
    Redraw();
    // Shows that the redraw alone sends nothing, so the two events below are due to the pending
    // level.
    EXPECT_EQ(*ready, 0) << "no tutorial level";
    PendTutorialLevel();
    ASSERT_FALSE(HasFatalFailure());
    Redraw();
    EXPECT_EQ(*ready, 2) << "the records' slots, not the locked one nor the stoves";
    // A push redraws the same way.
    *ready = 0;
    // One slot is pushed but two events are expected, because the push redraws the group and both
    // records tell the controllers again.
    auto push = std::make_shared<P::HotpotSlotStateNotify>();
    push->Index = 0;
    push->Slot = Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold");
    world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    ASSERT_TRUE(world.WaitFor([&] { return *ready == 2; }));
}

TEST_F(HotpotSlots, PressingAnItemShowsItsRewardTipsWhileItIsSelected) {
    Open(PlayerWith({Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold"),
                     Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card")},
                    2));
    ASSERT_FALSE(HasFatalFailure());
    // The sample's hotpots draw from no pools: the gold one gets a pool of gold and rings.
    auto gold = std::make_shared<HotpotInfo>(*Tessil::DataStorage::GetObject<HotpotInfo>(String("Hotpot.Gold")));
    // The definition is a copy of the stored one, so the pool is added without changing the object
    // the sample loaded.
    gold->PooledRewardsA = {String("PoolEx.Ring1")};
    auto entry = std::make_shared<Tessil::DataObject>(String("Hotpot.Gold"));
    entry->Add(gold);
    auto collection = std::make_shared<Tessil::DataCollection>();
    collection->AddDataObject(entry);
    // The key exists in the sample already; the override mode lets this entry take its place.
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    // The cache is built again after the store has changed and before the redraw, so the items
    // made next meet the definition with the pool.
    HotpotInfo::CreateCache();
    Redraw();
    // Taken after the redraw, which replaced the items made when the page was opened.
    auto a = Item(0), b = Item(1);
    ASSERT_TRUE(a && b);
    auto tipsA = a->DetailWindow.Lock(), tipsB = b->DetailWindow.Lock();
    ASSERT_TRUE(tipsA && tipsB) << "each item has its own tips";
    EXPECT_EQ(tipsA->Owner()->Parent(), a->Owner());
    EXPECT_FALSE(tipsA->Owner()->ActiveSelf());
    EXPECT_FALSE(tipsA->Mask()) << "the item's tips take no records and have no mask";
    // What the gold hotpot may give.
    const auto ranges = Varnik::ClientModel::RewardAssessmentVo::CreateHotpot(
        a->GetHotpotRare(), a->GetHotpotRankLv() - 1, HotpotTypes::Gold);
    // Without any gold to give, the gold row would be hidden and the comparison below would prove
    // little.
    ASSERT_GT(ranges->GoldMax, 0);

    // Presses the button by its path in the scene instead of calling the item, so the press itself
    // has to open both the menu and the tips.
    ASSERT_TRUE(world.Press(Varnik::App::Testing::PathOf(*a->SelectBtn.Lock()->Owner())));
    EXPECT_TRUE(a->IsMenuShowing());
    ASSERT_TRUE(tipsA->Owner()->ActiveSelf());
    // Each row shows the hotpot's range, or hides without one.
    const auto& r = *ranges;
    // The name is also part of the row's path, so "Gold" is looked up as BG/GoldRow.
    const std::tuple<const char*, int32_t, int32_t> rows[] = {
        {"Hotpot", r.HotpotMin, r.HotpotMax}, {"Card", r.CardMin, r.CardMax},
        {"Gold", r.GoldMin, r.GoldMax},       {"Ring", r.RingMin, r.RingMax},
        {"Vitality", r.VitalityMin, r.VitalityMax}, {"Experience", r.ExperienceMin, r.ExperienceMax},
        {"Diamond", r.DiamondMin, r.DiamondMax},    {"RCard", r.RCardMin, r.RCardMax},
        {"SRCard", r.SRCardMin, r.SRCardMax},       {"SSRCard", r.SSRCardMin, r.SSRCardMax}};
    int shownRows = 0;
    for (const auto& [name, min, max] : rows) {
        SCOPED_TRACE(name);
        auto row = tipsA->Owner()->Find(std::string("BG/") + name + "Row");
        ASSERT_TRUE(row);
        // An empty text stands for a reward without a range, and the row's visibility is judged by
        // that. The expected text comes from the component's own formatter, so this checks which
        // range each row shows, not how a range is written.
        const std::string text = DetailWindowComponent::RangeText(min, max);
        EXPECT_EQ(row->ActiveSelf(), !text.empty());
        if (text.empty()) continue;
        ++shownRows;
        EXPECT_EQ(row->Find("Digits")->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text().str(), text);
    }
    // The pool was given to reach at least a gold and a ring row; the upper bound below makes sure
    // that not all ten rows are simply on.
    EXPECT_GE(shownRows, 2);
    EXPECT_LT(shownRows, 10) << "rows without a reward stay hidden";

    // Selecting the other item moves the tips to it.
    ASSERT_TRUE(world.Press(Varnik::App::Testing::PathOf(*b->SelectBtn.Lock()->Owner())));
    // The first item's tips close although only the second item was pressed: they follow their
    // item's selection.
    EXPECT_FALSE(tipsA->Owner()->ActiveSelf());
    EXPECT_TRUE(tipsB->Owner()->ActiveSelf());
    // Closing the menu without selecting another item must hide the tips as well.
    b->SetMenuShow(false);
    EXPECT_FALSE(tipsB->Owner()->ActiveSelf());
}

}  // namespace
