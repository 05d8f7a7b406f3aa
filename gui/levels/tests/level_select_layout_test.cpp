// The level select list as the sample's layouts make it: hidden in the main
// UI until opened, then the title row and a card for each of the sample's
// four main levels with its number and stars, and a card's button that
// starts its level on the main line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DataSubSystem.h"
#include "app/GuiTables.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/LevelPageEntries.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/shell/LayoutKinds.h"
#include "model/player/GameData.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

// Relative to the MainUI root object, from which SetUp looks it up.
constexpr const char* PagePath = "LevelSelectCanvas/LevelSelect/LevelSelectPage";

class LevelSelectLayout : public ::testing::Test {
protected:
    // The Rexes values are static, so they are reset here to keep one test's state out of the
    // next.
    ~LevelSelectLayout() override { Rexes::ResetForTests(); }

    // The sample's four main levels: three cleared with 3, 2 and 1 stars, the
    // fourth new.
    void SetUp() override {
        world.withSupport = true;
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->Vitality = 100;
        world.LogIn(player);
        // A fatal failure inside LogIn leaves only LogIn, so SetUp has to stop by itself.
        ASSERT_FALSE(HasFatalFailure());
        // The main UI first: its data module reads the (absent) asset data
        // over the store as it starts, so the sample's content is loaded
        // again and indexed here.
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        std::vector<std::shared_ptr<PlayerLevelItem>> levels;
        // 4 - i gives the stars: level 1 has 3, level 2 has 2 and level 3 has 1. Level 4 is new
        // and has none.
        for (int i = 1; i <= 4; ++i) {
            auto item = std::make_shared<PlayerLevelItem>();
            item->Level = String("Level_1_" + std::to_string(i));
            item->State = i < 4 ? LevelPlayState::Cleared : LevelPlayState::New;
            item->Star = i < 4 ? 4 - i : 0;
            levels.push_back(item);
        }
        // Comes after the data cache is built, and puts these four in place of the levels that the
        // login brought.
        world.Cache()->RebuildLevelCache(levels);
        // The scene has several roots, so the main UI is found by its name. If the root or the
        // path is missing, pageObj stays null and the next line ends the set-up.
        for (const auto& root : world.engine->RootObjects())
            if (root->GetName().str() == "MainUI") pageObj = root->Find(PagePath);
        ASSERT_TRUE(pageObj) << "the main UI holds no level select page";
        page = pageObj->GetComponent<Gui_LevelSelectPageBehavior>();
        ASSERT_TRUE(page);
    }

    // Opens without animation, then shows the player's data. The page is switched on first because
    // it starts out hidden, and the last two frames let the list make its cards and the cards
    // start.
    void Open() {
        page->UpdateState(true, false, 0);
        world.Step();
        page->PerformDisplay(world.Cache()->Data());
        world.Step(2);
    }

    std::shared_ptr<Gui_LevelSelectItemBehavior> Card(int i) const {
        // Null in two cases: the level is not in the list, or it is listed but its view has not
        // been made yet.
        auto item = page->FindItem(String("Level_1_" + std::to_string(i)));
        return item ? item->GuiItem() : nullptr;
    }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> pageObj;
    std::shared_ptr<Gui_LevelSelectPageBehavior> page;
};

TEST_F(LevelSelectLayout, TheLibraryKnowsTheLevelKinds) {
    // Each kind is checked on its own, with its name in the message, so a failure tells which one
    // the table lacks.
    for (const char* kind : {"Gui_LevelSelectPageBehavior", "Gui_LevelSelectItemBehavior", "LevelScreenDragComponent",
                             "LevelScreenDragPageComponent", "MainLevelScreenDragComponent"})
        EXPECT_TRUE(Varnik::App::ClientLayoutKinds().Contains(kind)) << kind;
}

TEST_F(LevelSelectLayout, HiddenUntilOpenedThenTheFourSampleCards) {
    EXPECT_FALSE(pageObj->ActiveSelf());
    EXPECT_EQ(page->LevelPageList().Count(), 0);
    // The layout's controller drags this page and lays the layout's blocker.
    auto controller = pageObj->Parent()->GetComponent<LevelScreenDragComponent>();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->Pages.size(), 1u);
    EXPECT_EQ(controller->Pages[0].Lock(), pageObj->GetComponent<LevelScreenDragPageComponent>());
    ASSERT_TRUE(controller->MainHideButton);
    EXPECT_EQ(controller->MainHideButton->GetName().str(), "Blocker");
    EXPECT_FALSE(controller->MainHideButton->ActiveSelf());

    Open();
    ASSERT_TRUE(pageObj->ActiveInHierarchy());
    // The page has found the same drag component that the controller moves. With two different
    // ones, dragging would not scroll the list.
    EXPECT_EQ(page->Dragger(), controller->Pages[0].Lock());
    // The title row and one row of four.
    ASSERT_EQ(page->LevelPageList().Count(), 2);
    auto title = pageObj->FindChild("LevelTitle");
    ASSERT_TRUE(title) << "no title row";
    // The label is looked up twice to avoid a null access; a missing one ends in the assertion
    // below.
    auto label = title->Find("Label") ? title->Find("Label")->GetComponent<Platform::Text>() : nullptr;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Content, "主线关卡");

    struct Expected {
        int level;
        const char* name;
        int stars;
        bool isNew;
        float x;
    };
    // One row of four columns about 87 apart and centred on 0, which gives the x values from -130
    // to 130.
    const Expected cards[] = {{1, "1", 3, false, -130}, {2, "2", 2, false, -43}, {3, "3", 1, false, 43},
                              {4, "4", 0, true, 130}};
    for (const auto& e : cards) {
        // Adds the level's number to each failure in this round, as the checks are the same for
        // all four cards.
        SCOPED_TRACE(e.level);
        auto card = Card(e.level);
        ASSERT_TRUE(card);
        auto* obj = card->Owner();
        ASSERT_TRUE(obj);
        // Cards sit directly under the page, not under an object for their row, so the positions
        // below are the page's own coordinates.
        EXPECT_EQ(obj->Parent(), pageObj.get());
        EXPECT_TRUE(obj->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(obj->LocalPosition().x, e.x);
        EXPECT_FLOAT_EQ(obj->LocalPosition().y, 150.0f);
        auto tree = obj->GetComponent<Tessil::LudraDez::DezTreeComponent>();
        ASSERT_TRUE(tree);
        // The id is a fixed prefix and the level's key, for example "Dialog_Level_Level_1_2" for
        // the second card.
        EXPECT_EQ(tree->Id.str(), "Dialog_Level_Level_1_" + std::to_string(e.level));
        ASSERT_TRUE(card->LevelName.Lock());
        EXPECT_EQ(card->LevelName.Lock()->Content, e.name);
        // The references point into this card, not into the template.
        EXPECT_EQ(card->LevelName.Lock()->Owner()->Parent(), obj);
        auto box = card->StarBox.Lock();
        ASSERT_TRUE(box);
        // The star box and the new mark exclude each other on these cards: the first three show
        // stars, the fourth only the mark.
        EXPECT_EQ(box->ActiveSelf(), !e.isNew);
        EXPECT_EQ(card->NewLevelSprite.Lock()->ActiveSelf(), e.isNew);
        int lit = 0;
        for (const auto& star : box->Children()) {
            // A star is lit if it carries the card's own star sprite. The test for a sprite at all
            // keeps two empty references from counting as a match.
            auto image = star->GetComponent<Platform::Image>();
            if (image && image->SpriteAsset && image->SpriteAsset == card->StarSprite) ++lit;
        }
        EXPECT_EQ(lit, e.stars);
        // The developer display is off.
        EXPECT_FALSE(card->DevText.Lock()->Owner()->ActiveSelf());
    }
}

TEST_F(LevelSelectLayout, TheCardsButtonStartsItsLevel) {
    // The reply has to be in place before the click, as the server answers the start as soon as it
    // takes it.
    world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
    Open();
    // The second card rather than the first, so a button that always started the first level would
    // be noticed.
    auto card = Card(2);
    ASSERT_TRUE(card);
    auto button = card->Owner()->GetComponent<Platform::Button>();
    ASSERT_TRUE(button) << "the card has no button";
    // Goes through the button, not the card's handler, so the layout's link between the two is
    // tested as well.
    ASSERT_TRUE(button->Click());
    // Turns each start into its key and its way of paying, so one comparison covers the number of
    // starts, the level and the currency.
    const auto taken = [&] {
        std::vector<std::string> sent;
        for (const auto& r : world.gameServer.Taken<P::StartLevel>())
            sent.push_back(r.LevelKey.str() + (r.ConsumeDiamond ? " diamond" : " vitality"));
        return sent;
    };
    ASSERT_TRUE(world.WaitFor([&] { return !world.gameServer.ChannelsOf("StartLevel").empty() && !taken().empty(); }));
    EXPECT_EQ(world.gameServer.ChannelsOf("StartLevel"), std::vector<int32_t>{1});
    // One press gives one start, and a player with 100 vitality pays with vitality.
    EXPECT_EQ(taken(), std::vector<std::string>{"Level_1_2 vitality"});
}

}  // namespace
