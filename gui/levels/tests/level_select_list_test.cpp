// The level select list in the screen test kit's logged-in world: the rows
// under the title, the views made only for the rows in sight, the card's
// texts, highlight and id, and the press that starts a level on the main
// line through the loopback game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DataSubSystem.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/LevelPageEntries.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/player/GameData.h"
#include "model/registry/Levels.h"
#include "protocol/LevelMessages.h"
#include "registry/IDataService.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Platform::Vector2;
using Platform::Vector3;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::CardPages::LevelPageItem;
using Varnik::CardPages::LevelPageTitle;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

// Main levels beyond the sample's four, defined by the test.
void DefineExtraLevels(int from, int to, int32_t vitality = 3) {
    // All definitions go into one collection that is handed to the store at the end. Both bounds
    // count, so 5 to 40 defines 36 levels.
    auto collection = std::make_shared<Tessil::DataCollection>();
    for (int i = from; i <= to; ++i) {
        auto info = std::make_shared<LevelBasicInfo>();
        info->LevelType = LevelTypes::Main;
        info->ConsumeVitalilty = vitality;
        auto entry = std::make_shared<Tessil::DataObject>(String("Level.Extra." + std::to_string(i)));
        entry->Add(info);
        collection->AddDataObject(entry);
    }
    // The store is static and each login here defines the same keys again, so a later definition
    // has to replace the earlier one.
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// By default a cleared level with two stars, which matters where a test filters or sorts: such a
// level is neither uncleared nor perfect.
std::shared_ptr<PlayerLevelItem> Level(const std::string& key, LevelPlayState state = LevelPlayState::Cleared,
                                       int32_t star = 2) {
    auto item = std::make_shared<PlayerLevelItem>();
    item->Level = String(key);
    item->State = state;
    item->Star = star;
    return item;
}

// There is no SetUp because the tests differ in the player they need. They call LogIn or LogInWith
// first, then MakePage, which draws from the logged-in player's data, and step the world before
// looking at cards.
class LevelList : public ::testing::Test {
protected:
    ~LevelList() override { Rexes::ResetForTests(); }

    // The sample's four levels, then extras up to `count`.
    void LogIn(int count, int32_t vitality = 100, int32_t diamond = 0) {
        std::vector<std::shared_ptr<PlayerLevelItem>> levels;
        // A count of 0 leaves the list empty. From 5 on the keys are those of the extra levels,
        // which are defined up to 40, so larger counts would list levels without a definition.
        for (int i = 1; i <= count; ++i) levels.push_back(Level(Key(i)));
        LogInWith(levels, vitality, diamond);
    }
    void LogInWith(const std::vector<std::shared_ptr<PlayerLevelItem>>& levels, int32_t vitality = 100,
                   int32_t diamond = 0) {
        world.withSupport = true;
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->Vitality = vitality;
        player->Diamond = diamond;
        world.LogIn(player);
        // LogIn of the world can fail fatally and still return here, so the failure is looked up
        // before its result is used.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // Always the whole range, whatever the player owns, and before the data cache is built, so
        // the index knows the extra levels too. A level pushed later in a test is thereby defined
        // already.
        DefineExtraLevels(5, 40);
        // The world reads the content itself: the data module indexes it here.
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // The loopback login lists a level of its own; the player's are these.
        world.Cache()->RebuildLevelCache(levels);
    }
    // Key(4) is "Level_1_4" and Key(5) is "Level.Extra.5". The dots are useful: they show that
    // card ids replace them.
    static std::string Key(int i) { return i <= 4 ? "Level_1_" + std::to_string(i) : "Level.Extra." + std::to_string(i); }

    // Builds by hand the parts a card's view refers to. The objects are detached, so the template
    // is not itself part of the scene; the page makes its cards from it.
    std::shared_ptr<Platform::SceneObject> CardTemplate() {
        auto& engine = *world.engine;
        auto card = engine.CreateDetachedObject("LevelCard");
        card->AddComponent<Tessil::LudraDez::DezTreeComponent>();
        card->AddComponent<Platform::Image>();
        auto view = card->AddComponent<Gui_LevelSelectItemBehavior>();
        auto name = engine.CreateDetachedObject("LevelName");
        // The view's reference has to be locked before use and does not show ownership, so the
        // part hangs under the card, which keeps the two together.
        name->SetParent(card.get(), false);
        view->LevelName = name->AddComponent<Platform::Text>();
        // A mark for an untouched text: a card that still reads "?" had no definition to take its
        // name from.
        view->LevelName.Lock()->Content = "?";
        auto dev = engine.CreateDetachedObject("DevText");
        dev->SetParent(card.get(), false);
        view->DevText = dev->AddComponent<Platform::Text>();
        auto box = engine.CreateDetachedObject("StarBox");
        box->SetParent(card.get(), false);
        // The stars start without a sprite, so a star that shows StarSprite later was lit by the
        // card.
        for (int i = 0; i < 3; ++i) {
            auto star = engine.CreateDetachedObject("Star" + std::to_string(i));
            star->AddComponent<Platform::Image>();
            star->SetParent(box.get(), false);
        }
        view->StarBox = box;
        auto mark = engine.CreateDetachedObject("New");
        mark->SetParent(card.get(), false);
        view->NewLevelSprite = mark;
        // Checks compare this sprite by identity, so it needs no picture.
        view->StarSprite = std::make_shared<Platform::Sprite>();
        // Not placed under the card: it is the pattern for the effect, and a highlighted card gets
        // a copy of it as a child.
        auto glow = engine.CreateDetachedObject("Highlight");
        glow->AddComponent<Platform::SpriteRenderer>();
        view->HighlightEffect = glow;
        return card;
    }

    // The page on a dragged page under a parent, showing PageHeight 400.
    void MakePage() {
        auto& engine = *world.engine;
        holder = engine.CreateObject("LevelSelectHolder");
        pageObj = engine.CreateObject("LevelSelectPage", holder.get());
        // Sits on the same object as the page, which places it and sets its range whenever the
        // list is built.
        dragger = pageObj->AddComponent<LevelScreenDragPageComponent>();
        page = pageObj->AddComponent<Gui_LevelSelectPageBehavior>();
        cardTemplate = CardTemplate();
        page->LevelCardType = cardTemplate;
        page->MainLevelTitleType = engine.CreateDetachedObject("Title");
        // Set before the first display, because the end of the scroll range is worked out from it.
        // Changing it later takes effect with the next UpdateDisplay.
        page->PageHeight = 400;
        world.Step();
        // Builds the rows and places the page at the far end of the list. The views are made by
        // the frame that follows, and only for the rows in sight.
        page->PerformDisplay(world.Cache()->Data());
        world.Step();
    }

    std::vector<std::shared_ptr<Gui_LevelSelectItemBehavior>> Cards() const {
        // Looks at the page's direct children, so it finds cards whose views exist, not every
        // level listed.
        std::vector<std::shared_ptr<Gui_LevelSelectItemBehavior>> cards;
        for (const auto& child : pageObj->Children())
            if (auto card = child->GetComponent<Gui_LevelSelectItemBehavior>()) cards.push_back(card);
        return cards;
    }
    std::shared_ptr<Gui_LevelSelectItemBehavior> Card(int i) const {
        // Null for a level that is not listed, and also for a listed one whose row has not come
        // into sight yet.
        auto item = page->FindItem(String(Key(i)));
        return item ? item->GuiItem() : nullptr;
    }
    // Rows whose views exist.
    std::vector<int> MadeRows() const {
        // The row numbers in list order. A title counts if its view exists, a card row as soon as
        // one of its cards has an object.
        std::vector<int> rows;
        for (const auto& row : page->LevelPageList()) {
            bool made = false;
            if (auto* title = dynamic_cast<LevelPageTitle*>(row.get())) made = title->GuiItem() != nullptr;
            if (auto* c = dynamic_cast<Varnik::CardPages::CardPageRowContainer*>(row.get()))
                for (const auto& item : c->AllItems())
                    made = made || std::static_pointer_cast<LevelPageItem>(item)->GuiObject() != nullptr;
            if (made) rows.push_back(row->V);
        }
        return rows;
    }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> holder, pageObj, cardTemplate;
    std::shared_ptr<LevelScreenDragPageComponent> dragger;
    std::shared_ptr<Gui_LevelSelectPageBehavior> page;
};

TEST_F(LevelList, NoMainLevelGivesNoRowAndTheShortestBand) {
    LogIn(0);
    MakePage();
    EXPECT_EQ(page->LevelPageList().Count(), 0);
    EXPECT_TRUE(Cards().empty());
    EXPECT_FLOAT_EQ(dragger->MaxY, 0.0f);  // max(350 - 400, 0)
    // The height is a plain field, so the range changes only with the UpdateDisplay below: max(350
    // - 100, 0) = 250, and the page is placed at that end.
    page->PageHeight = 100;
    page->UpdateDisplay();
    EXPECT_FLOAT_EQ(dragger->MaxY, 250.0f);
    EXPECT_FLOAT_EQ(dragger->GetYPosition(), 250.0f);
}

TEST_F(LevelList, NineLevelsFillThreeRowsUnderTheTitle) {
    LogIn(9);
    MakePage();
    const auto& list = page->LevelPageList();
    // The title and the card rows of 4, 4 and 1. These four rows plus one more are the 5 in the
    // sum for the far end below; with no row at all the same sum starts from 350.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_TRUE(dynamic_cast<LevelPageTitle*>(list[0].get()));
    const size_t expected[] = {4, 4, 1};
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(dynamic_cast<Varnik::CardPages::CardPageRowContainer*>(list[r].get())->AllItems().size(),
                  expected[r - 1]);
    // The far end: 250 + 100 * 5 - 400, where the page is placed.
    EXPECT_FLOAT_EQ(dragger->MaxY, 350.0f);
    EXPECT_FLOAT_EQ(dragger->GetYPosition(), 350.0f);
    // The views follow the position in the next frame, not when the position is set.
    world.Step();
    auto ninth = Card(9);
    ASSERT_TRUE(ninth);
    // A row's y is 250 less 100 for each row number, so row 3 is at -50. The ninth level is the
    // first of its row and takes the leftmost column.
    EXPECT_EQ(ninth->Owner()->LocalPosition(), Vector3(-130, -50, 0));
    // At the end of the list the top row is 3: the rows above have no views yet.
    EXPECT_FALSE(Card(8));
    // At position 0 the title is the top row and all four rows are in sight, so the missing cards
    // are made in the next frame.
    dragger->SetYPosition(0);
    world.Step();
    ASSERT_TRUE(Card(2) && Card(8));
    EXPECT_EQ(Card(2)->Owner()->LocalPosition(), Vector3(-43, 150, 0));
    EXPECT_EQ(Card(8)->Owner()->LocalPosition(), Vector3(130, 50, 0));
    ASSERT_TRUE(page->FindItem(String(Key(1)))->GuiItem());
    EXPECT_EQ(Card(9)->Owner()->Name().str(), Key(9));
    // The dots of the key become underscores in the id, while the object's name keeps the key
    // unchanged.
    EXPECT_EQ(Card(9)->Owner()->GetComponent<Tessil::LudraDez::DezTreeComponent>()->Id.str(), "Dialog_Level_Level_Extra_9");
    EXPECT_EQ(Varnik::CardPages::LevelCardId(String("A.b.c")), "Dialog_Level_A_b_c");
}

TEST_F(LevelList, APositionOf150ShowsRowsOneToSeven) {
    // 40 levels: the title and ten rows.
    LogIn(40);
    MakePage();
    // Ten full rows of four under the title, more than fit in sight, so the tests below can tell
    // the made rows from the others.
    ASSERT_EQ(page->LevelPageList().Count(), 11);
    struct Case {
        float y;
        std::vector<int> rows;
    };
    // The top row is the position divided by 100, and views are made for it and the six rows after
    // it: 150 gives rows 1 to 7. At 99 the title is still the top row, and row 7 stays out.
    for (const Case& c : {Case{150, {1, 2, 3, 4, 5, 6, 7}}, Case{99, {0, 1, 2, 3, 4, 5, 6}}}) {
        // Rebuilds the list and with it drops the views of the round before. Without it row 7 from
        // the first case would still count in the second.
        page->UpdateDisplay();
        dragger->SetYPosition(c.y);
        world.Step();
        EXPECT_EQ(MadeRows(), c.rows) << c.y;
        // The cast cuts the fraction off: 1.5 becomes 1 and 0.99 becomes 0.
        EXPECT_EQ(page->LastDisplayV(), static_cast<int>(c.y / 100));
    }
    // Scrolling on makes the new rows and keeps the made ones; the same top
    // row makes nothing again.
    dragger->SetYPosition(250);
    world.Step();
    // The top row is now 2, which calls for rows 2 to 8. Rows 0 and 1 stay from the last case, so
    // the made rows are 0 to 8.
    EXPECT_EQ(MadeRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    auto first = page->FindItem(String(Key(1)))->GuiObject();
    // 280 still has row 2 on top, so the list has nothing new to make and the first card's object
    // stays the same.
    dragger->SetYPosition(280);
    world.Step();
    EXPECT_EQ(page->FindItem(String(Key(1)))->GuiObject(), first);
}

TEST_F(LevelList, CardTextsStarsAndMarks) {
    // Level_1_2 listed twice shows once; a level without a definition keeps
    // the card's texts.
    LogInWith({Level("Level_1_3", LevelPlayState::Cleared, 3), Level("Level_1_1", LevelPlayState::New, 0),
               Level("Level_1_2", LevelPlayState::Played, 0), Level("Level_1_2"), Level("Level.NoDefinition")});
    MakePage();
    world.Step();
    auto byKey = [&](const char* key) { return page->FindItem(String(key))->GuiItem(); };
    auto text = [](const std::shared_ptr<Gui_LevelSelectItemBehavior>& c) { return c->LevelName.Lock()->Content; };
    // Five records with one key twice make four cards.
    EXPECT_EQ(Cards().size(), 4u);
    // This level comes first in the list and still reads "3": the name is taken from the level,
    // not from the card's place.
    EXPECT_EQ(text(byKey("Level_1_3")), "3");
    EXPECT_EQ(text(byKey("Level_1_1")), "1");
    EXPECT_EQ(text(byKey("Level.NoDefinition")), "?");
    auto three = byKey("Level_1_3");
    EXPECT_TRUE(three->StarBox.Lock()->ActiveSelf());
    EXPECT_FALSE(three->NewLevelSprite.Lock()->ActiveSelf());
    // Three stars were earned, so each of the three images has to carry the lit sprite.
    for (const auto& star : three->StarBox.Lock()->Children())
        EXPECT_EQ(star->GetComponent<Platform::Image>()->SpriteAsset, three->StarSprite);
    auto fresh = byKey("Level_1_1");
    EXPECT_FALSE(fresh->StarBox.Lock()->ActiveSelf());
    EXPECT_TRUE(fresh->NewLevelSprite.Lock()->ActiveSelf());
    // Played but not cleared shows neither stars nor the new mark. It also tells which of the two
    // records for this key counts: the first, as the second is cleared and would show its stars.
    auto played = byKey("Level_1_2");
    EXPECT_FALSE(played->StarBox.Lock()->ActiveSelf());
    EXPECT_FALSE(played->NewLevelSprite.Lock()->ActiveSelf());
    // The developer display off hides the remark even where there is one.
    EXPECT_FALSE(fresh->DevText.Lock()->Owner()->ActiveSelf());
    Rexes::ShowLevelKeyText().Value(true);
    // The setting is read when a card is filled, so the list is built again to make the cards show
    // it.
    page->UpdateDisplay();
    world.Step(2);
    // The rebuild made new views, so the card is looked up again; the one held in fresh belongs to
    // the old list.
    auto again = page->FindItem(String("Level_1_1"))->GuiItem();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->DevText.Lock()->Owner()->ActiveSelf());
    EXPECT_EQ(again->DevText.Lock()->Content, "第一关：熟悉串串");
}

TEST_F(LevelList, ASideLevelReadsItsPlaceInItsSeries) {
    // The key has no definition yet at this point. The definitions below come before MakePage,
    // which is early enough for the card's text.
    LogInWith({Level("Side.3")});
    // A series of five side levels; the third is listed.
    auto collection = std::make_shared<Tessil::DataCollection>();
    auto series = std::make_shared<LevelSeries>();
    series->Icon = String("LevelSeries/Side");
    auto seriesEntry = std::make_shared<Tessil::DataObject>(String("Series.Side"));
    seriesEntry->Add(series);
    collection->AddDataObject(seriesEntry);
    // All five are defined although the player owns only one, since the total in the text counts
    // the series and not the player's levels.
    for (int i = 1; i <= 5; ++i) {
        auto info = std::make_shared<LevelBasicInfo>();
        info->LevelType = LevelTypes::Side;
        info->Series = String("Series.Side");
        auto entry = std::make_shared<Tessil::DataObject>(String("Side." + std::to_string(i)));
        entry->Add(info);
        collection->AddDataObject(entry);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    // Has to follow AddCollection, as the series' members are collected from what the store holds
    // at this call.
    LevelSeries::CreateCache();
    auto data = Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::App::IDataService>();
    ASSERT_TRUE(data);
    MakePage();
    world.Step();
    // The place in the series and its length, in contrast to main levels, which show a single
    // number.
    EXPECT_EQ(page->FindItem(String("Side.3"))->GuiItem()->LevelName.Lock()->Content, "3/5");
}

TEST_F(LevelList, AHighlightClearedBeforeItsSecondFrameMakesNoEffect) {
    LogIn(1);
    MakePage();
    world.Step();
    auto card = Card(1);
    ASSERT_TRUE(card);
    // Only marks the card. The effect is made in the second frame after this, which leaves one
    // frame in which a cancel can still prevent it.
    card->HighlightLevel();
    world.Step();
    EXPECT_FALSE(card->HighlightObject());
    card->CancelHighlightLevel();
    // More frames than the effect needs, so a cancel that merely delayed it would be noticed.
    world.Step(3);
    EXPECT_FALSE(card->HighlightObject());

    card->HighlightLevel();
    // The same request left alone for two frames brings the effect, which shows that the first
    // half of the test failed to see it because of the cancel.
    world.Step(2);
    auto effect = card->HighlightObject();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Parent(), card->Owner());
    EXPECT_EQ(effect->LocalScale(), Vector3(80, 80, 1));
    EXPECT_EQ(effect->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 2);
    // A copy that goes (at the end of the next frame) is made again one
    // frame after.
    world.engine->Destroy(effect);
    // One frame to remove the copy at its end and one in which the card finds it missing. The new
    // copy is due in the frame after these.
    world.Step(2);
    EXPECT_FALSE(card->HighlightObject());
    world.Step();
    EXPECT_TRUE(card->HighlightObject());
    EXPECT_NE(card->HighlightObject(), effect);
}

TEST_F(LevelList, GetLevelObjectMakesAHiddenViewAndKnowsOnlyListedKeys) {
    LogIn(12);
    MakePage();
    world.Step();
    // Other code reaches the page through this mapped interface. The page is cast to the interface
    // before comparing, as the address of a base need not be that of the whole object.
    auto mapped = Tessil::Dez::Mapping::DezMapper::Global()->Get<ILevelSelectPage>();
    ASSERT_EQ(mapped.get(), static_cast<ILevelSelectPage*>(page.get()));
    // An empty key and an unlisted one both give null; no view is made for a level that the list
    // does not hold.
    EXPECT_FALSE(page->GetLevelObject(String()));
    EXPECT_FALSE(page->GetLevelObject(String("Level.Unlisted")));
    // Row 1 is out of sight at the list's end: its card is made hidden.
    dragger->SetYPosition(dragger->MaxY);
    auto item = page->FindItem(String(Key(1)));
    ASSERT_TRUE(item);
    // Makes the view within the call, without waiting for a frame or for the row to come into
    // sight, so the caller can use the object at once.
    auto object = page->GetLevelObject(String(Key(1)));
    ASSERT_TRUE(object);
    page->SetHighlightingLevel(String(Key(1)));
    EXPECT_EQ(page->HighlightingLevel().str(), Key(1));
    // Reached through the returned object, as a caller would do it that knows the interface and
    // not the card.
    object->CancelHighlightLevel();
}

// End to end: the list over a player's nine main levels, dragged by the map
// controller, and its cards starting levels through the loopback server.
class LevelListRoad : public LevelList {
protected:
    // Builds the whole road from list to server for a player with nine levels. The two amounts
    // decide the way of paying: enough vitality starts at once, and none brings the question about
    // diamonds.
    void SetUpRoad(int32_t vitality, int32_t diamond) {
        LogIn(9, vitality, diamond);
        ASSERT_FALSE(HasFatalFailure());
        // An accepted start closes the sub-page, and a declined or refused one must leave it open.
        // It is switched on here so that the tests can see the difference.
        Rexes::SubPageShowing().Value(true);
        // The board's queries, as the game scene's host installs them.
        Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                     std::make_shared<VarnikGameTest::FakeTexts>());
        MakePage();
        // The controller on the holder drags the page; the screen is the world.
        auto drag = holder->AddComponent<LevelScreenDragComponent>();
        // The page is handed over before the controller's first frame, which is the step at the
        // end of this method.
        drag->Pages.emplace_back(dragger);
        controller = drag;
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        // Counts the signals that close the doors. One means that a start was accepted and carried
        // out; zero is expected after a No or a refusal.
        world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([this] { ++doors; }));
        world.Step();
    }
    // The starts the server took, as "<level> diamond" or "<level> vitality".
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& r : world.gameServer.Taken<P::StartLevel>())
            sent.push_back(r.LevelKey.str() + (r.ConsumeDiamond ? " diamond" : " vitality"));
        return sent;
    }
    // One call is one frame of input. A positive button presses, a negative one releases and 0
    // only moves. The position is fed first, so a press or release happens at the new place.
    void Feed(Vector2 at, int button) {
        auto& input = world.engine->GetInput();
        input.FeedPointerPosition(at);
        if (button > 0) input.FeedPointerDown();
        if (button < 0) input.FeedPointerUp();
        world.Step();
    }

    std::shared_ptr<LevelScreenDragComponent> controller;
    // Every yes/no question posted so far, so an empty list shows that the player was not asked at
    // all.
    std::vector<std::shared_ptr<Varnik::ClientModel::YesNoDialogVo>> Questions() const {
        return world.mapper.Of<Varnik::ClientModel::YesNoDialogVo>();
    }
    int doors = 0;
};

TEST_F(LevelListRoad, DragReleaseCoastThenStartALevelWithVitality) {
    SetUpRoad(100, 0);
    ASSERT_FLOAT_EQ(dragger->GetYPosition(), 350.0f);
    // Drag up toward the list's top and fling: the page coasts and rests
    // inside [0, 350].
    Feed(Vector2(100, 500), 1);
    // Seven moves of 30 from 490 down to 310, each in a frame of its own, which is enough for the
    // controller to take it for a vertical drag.
    for (float y = 490; y >= 300; y -= 30) Feed(Vector2(100, y), 0);
    ASSERT_EQ(controller->CurrentState(), LevelScreenDragComponent::State_DragVert);
    // The release is itself a move of 40, so the pointer is still under way when it lets go, and
    // the page keeps a speed.
    Feed(Vector2(100, 270), -1);
    EXPECT_LT(dragger->Speed(), 0.0f);
    // The bound keeps a page that never comes to rest from hanging the test; the next line then
    // reports the speed that is left.
    for (int i = 0; i < 200 && dragger->Speed() != 0; ++i) world.Step();
    EXPECT_EQ(dragger->Speed(), 0.0f);
    EXPECT_GE(dragger->GetYPosition(), 0.0f);
    EXPECT_LE(dragger->GetYPosition(), 350.0f);
    // Below 150 the top row is 0 or 1, so the first card's row is in sight. The card used next
    // depends on it.
    EXPECT_LT(dragger->GetYPosition(), 150.0f);
    // The rows now in sight got their views, the first card among them.
    auto card = Card(1);
    ASSERT_TRUE(card);

    ASSERT_TRUE(Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::App::IEconomyService>());
    card->Gui_ClickLevelHandle();
    // The doors come with the result, so waiting for them covers the question to the economy, the
    // message and its answer.
    ASSERT_TRUE(world.WaitFor([&] { return doors == 1; })) << ::testing::PrintToString(world.gameServer.Log())
                                                          ;
    EXPECT_EQ(Sent(), std::vector<std::string>{"Level_1_1 vitality"});
    EXPECT_EQ(world.gameServer.ChannelsOf("StartLevel"), std::vector<int32_t>{1});
    auto mode = Varnik::Game::GamePlays::GameMode();
    ASSERT_TRUE(mode);
    // Starting from the list gives the mode no place on the map: the number is 0, where an island
    // passes its index plus one.
    EXPECT_EQ(mode->LevelNumber(), 0);
    EXPECT_EQ(Varnik::Game::GamePlays::LastEnterLevel().str(), "Level_1_1");
    EXPECT_FALSE(Rexes::SubPageShowing().Value());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(LevelListRoad, TooLittleVitalityAndAYesPaysWithDiamonds) {
    SetUpRoad(0, 1000);
    // The list starts at its far end, where the second card has no view, so the page is moved to
    // the top first.
    dragger->SetYPosition(0);
    world.Step(2);  // made, then started
    auto card = Card(2);
    ASSERT_TRUE(card);
    card->Gui_ClickLevelHandle();
    // Without vitality the press leads to a question first. The start is sent only by the Yes
    // callback called below.
    ASSERT_TRUE(world.WaitFor([&] { return Questions().size() == 1; }));
    ASSERT_TRUE(Questions()[0]->OnYes);
    Questions()[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return doors == 1; }));
    EXPECT_EQ(Sent(), std::vector<std::string>{"Level_1_2 diamond"});
}

TEST_F(LevelListRoad, DecliningTheDiamondsSendsNothing) {
    SetUpRoad(0, 1000);
    dragger->SetYPosition(0);
    world.Step(2);  // made, then started
    auto card = Card(2);
    ASSERT_TRUE(card);
    card->Gui_ClickLevelHandle();
    ASSERT_TRUE(world.WaitFor([&] { return Questions().size() == 1; }));
    // No: the question goes unanswered.
    if (Questions()[0]->OnNo) Questions()[0]->OnNo->Callback()();
    // The player has diamonds enough, so it is the No and not a lack of means that keeps the start
    // from being sent.
    EXPECT_FALSE(world.HappensSoon([&] { return !Sent().empty(); }));
    EXPECT_EQ(doors, 0);
    EXPECT_TRUE(Rexes::SubPageShowing().Value());
}

TEST_F(LevelListRoad, ARefusedStartShowsTheErrorAndChangesNothing) {
    SetUpRoad(100, 0);
    // Comes after SetUpRoad, which installs the accepting reply that this one has to replace.
    world.gameServer.Refuse<P::StartLevel>("NotEnoughVitality");
    dragger->SetYPosition(0);
    world.Step(2);
    ASSERT_TRUE(Card(1));
    Card(1)->Gui_ClickLevelHandle();
    // The error is posted once the refusal has been handled, so the unchanged doors and sub-page
    // below are no longer just a matter of time.
    ASSERT_TRUE(world.WaitFor([&] { return !world.mapper.Of<Tessil::ErrorResult>().empty(); }));
    EXPECT_EQ(world.mapper.Of<Tessil::ErrorResult>()[0]->StatusCode.str(), "NotEnoughVitality");
    EXPECT_EQ(doors, 0);
    EXPECT_TRUE(Rexes::SubPageShowing().Value());
}

TEST_F(LevelListRoad, APushedNewLevelRebuildsTheList) {
    SetUpRoad(100, 0);
    // Kept from the old list, to tell a rebuilt list from one that only got a new entry.
    auto before = page->FindItem(String(Key(1)));
    auto push = std::make_shared<P::LevelAddNotify>();
    // The key is one of the extra levels defined at the login, so the new card has a definition to
    // draw from.
    push->Key = String(Key(10));
    world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    ASSERT_TRUE(world.WaitFor([&] { return page->FindItem(String(Key(10))) != nullptr; }));
    // Ten levels still fill the title and three rows, now 4, 4 and 2. The row count therefore
    // cannot show the change, and the range stays at 350 as well.
    EXPECT_EQ(page->LevelPageList().Count(), 4);
    EXPECT_NE(page->FindItem(String(Key(1))), before);  // rebuilt, not appended
    EXPECT_FLOAT_EQ(dragger->MaxY, 350.0f);
    world.Step();
    auto tenth = Card(10);
    ASSERT_TRUE(tenth);
    // The tenth level is the second in row 3, one column to the right of the ninth.
    EXPECT_EQ(tenth->Owner()->LocalPosition(), Vector3(-43, -50, 0));
}

TEST_F(LevelListRoad, SortButtonsStoreTheModeAndListEveryLevel) {
    SetUpRoad(100, 0);
    int closes = 0;
    world.keep.push_back(Rexes::ClosePopupWindows().AddActionListener([&] { ++closes; }));
    page->Gui_SelectSortMode_Uncleared();
    EXPECT_EQ(Rexes::LevelSortMode().Value(), Varnik::Client::LevelSortModes::Uncleared);
    // All nine levels are cleared, so a mode that filtered for uncleared ones would leave none.
    // The mode is stored and the list keeps every level.
    EXPECT_EQ(page->LevelPageList().AllItems().size(), 9u);
    // Choosing a mode also closes the popup in which it was chosen, once for the press.
    EXPECT_EQ(closes, 1);
    page->Gui_SelectSortMode_Not3Star();
    EXPECT_EQ(Rexes::LevelSortMode().Value(), Varnik::Client::LevelSortModes::Not3Star);
    EXPECT_EQ(page->LevelPageList().AllItems().size(), 9u);
}

TEST_F(LevelListRoad, OpenAndCloseWithoutAnimation) {
    SetUpRoad(100, 0);
    dragger->SetYPosition(0);
    world.Step();
    auto card = Card(1);
    ASSERT_TRUE(card);
    // Without animation the end state is there when the call returns, so no frame is stepped
    // before the checks.
    page->UpdateState(false, false, 0.3f);
    EXPECT_FALSE(pageObj->ActiveSelf());
    // Closing leaves the card at size 0 and fully transparent. Opening therefore has to restore
    // the star box, the name and the image, not just switch the page on.
    EXPECT_EQ(card->StarBox.Lock()->LocalScale(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(card->Owner()->GetComponent<Platform::Image>()->GraphicColor.a, 0.0f);
    page->UpdateState(true, false, 0.3f);
    EXPECT_TRUE(pageObj->ActiveSelf());
    // The sizes at rest are not 1 for the parts of a card: 1.1 for the star box and 0.5 for the
    // name.
    EXPECT_EQ(card->StarBox.Lock()->LocalScale(), Vector3(1.1f, 1.1f, 1.1f));
    EXPECT_EQ(card->LevelName.Lock()->Owner()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(card->Owner()->GetComponent<Platform::Image>()->GraphicColor.a, 1.0f);
    EXPECT_EQ(holder->LocalScale(), Vector3(1, 1, 1));
    // Animated: the parent grows from half size after 0.1 s.
    page->UpdateState(true, true, 0.3f);
    // The small size is set within the call, so the parent is not seen at full size while the
    // animation waits.
    EXPECT_EQ(holder->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    // Well past the wait of 0.1 s and the growth after it, so the checks below see the end state.
    world.RunFor(0.6);
    EXPECT_EQ(holder->LocalScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(card->Owner()->GetComponent<Platform::Image>()->GraphicColor.a, 1.0f);
}

}  // namespace
