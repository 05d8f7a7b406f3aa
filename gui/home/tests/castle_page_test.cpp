// The castle page and its ladder in the kit's logged-in world: the entries'
// heights and places, the band that draws an entry and lets its cards go,
// the band texts, the scroll to the player's level, the back button, and
// the castle level-up panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "game/views/CardImageComponent.h"
#include "gui/home/CastleLevelupComponent.h"
#include "gui/home/Gui_Item_CastleBehavior.h"
#include "gui/home/Gui_PageCastleBehavior.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Platform::Vector3;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;

// Frames run without moving the clock, so a test can step as often as it likes and no time-based
// state of the player changes. It is called from the fixtures' member initialisers, before SetUp.
Varnik::App::Testing::WorldOptions StillClock() {
    Varnik::App::Testing::WorldOptions o;
    o.ClockFollowsFrames = false;
    return o;
}

// A full or partly filled row costs 100, each gap between rows 10 and the margins 5 + 5. One to
// four pets at four a row give 110; five begin a second row: 5 + 100 + 10 + 100 + 5 = 220.
TEST(CastleLadderHeights, AGridPartCountsEveryRowItsCardsTakeUp) {
    Platform::Engine engine;
    auto obj = engine.CreateObject("Cards");
    auto grid = obj->AddComponent<Platform::GridLayoutGroup>();
    grid->CellSize = Platform::Vector2(100, 100);
    grid->Spacing = Platform::Vector2(10, 10);
    grid->Pad.Top = 5;
    grid->Pad.Bottom = 5;
    struct Case {
        // Zero or fewer columns give height 0, as does having no pets; the column count is a
        // divisor and must be checked before it is used.
        int32_t columns;
        std::size_t pets;
        float height;
    } cases[] = {{4, 0, 0},   {4, 1, 110}, {4, 3, 110}, {4, 4, 110}, {4, 5, 220}, {4, 8, 220},
                 {4, 9, 330}, {0, 5, 0},   {0, 0, 0},   {-2, 5, 0},  {1, 3, 330}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " a row, " + std::to_string(c.pets) + " pets");
        grid->ConstraintCount = c.columns;
        // The height comes from the number of pets alone. The grid has no cards in it here, which
        // is what lets the ladder place entries before they are drawn.
        EXPECT_FLOAT_EQ(Gui_Item_CastleBehavior::GridHeight(*grid, c.pets), c.height);
    }
}

// The upper end is the next band's start less one, so 0 and 500 give "0 - 499" and no score
// belongs to two bands. The last band has no next one: its flag decides and the second number is
// ignored.
TEST(CastleLadderHeights, BandTextsEndOnePointBelowTheNextBand) {
    EXPECT_EQ(Gui_Item_CastleBehavior::RankScoreText(0, 500, false), "0 - 499");
    EXPECT_EQ(Gui_Item_CastleBehavior::RankScoreText(500, 1000, false), "500 - 999");
    EXPECT_EQ(Gui_Item_CastleBehavior::RankScoreText(1000, 1000, true), "1000 +");
}

class CastlePage : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        // SetUp runs after the whole object is constructed, so a derived fixture can still choose
        // another level in its constructor.
        player->CharacterLevel = level;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // Three bands, at 0, 500 and 1000 rank points.
        savedBands = BattleConfig::Default();
        ASSERT_TRUE(savedBands);
        // The bands are replaced in a copy, so that the saved configuration can be put back
        // unchanged in TearDown.
        auto bands = std::make_shared<BattleConfig>(*savedBands);
        bands->RankConfigs.clear();
        for (int32_t rank : {0, 500, 1000}) {
            auto band = std::make_shared<RankConfig>();
            band->Rank = rank;
            bands->RankConfigs.push_back(band);
        }
        BattleConfig::Default(bands);
        // The template is instantiated below a canvas of its own, with the page taken from it as
        // the game would find it.
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        pageObj = world.engine->Templates().Instantiate("home/CastlePage", canvas.get());
        ASSERT_TRUE(pageObj);
        page = pageObj->GetComponent<Gui_PageCastleBehavior>();
        ASSERT_TRUE(page);
        dragged = pageObj->Find("CastleObject");
        ASSERT_TRUE(dragged);
        world.Step(2);
        Show();
    }
    void TearDown() override {
        // SetUp may have stopped before the configuration was saved, and then there is nothing to
        // restore.
        if (savedBands) BattleConfig::Default(savedBands);
    }
    // The display call sets out the entries; the step after it runs the per-frame check that
    // decides which of them are drawn.
    void Show() {
        page->PerformDisplay(world.Cache()->Data());
        world.Step();
    }
    // Moves the dragged content so that the entry of `rankLevel` stands at world height `y`.
    void Bring(int32_t rankLevel, float y) {
        // Levels count from 1 and the items from 0.
        auto* obj = page->Items().at(static_cast<std::size_t>(rankLevel - 1))->Owner();
        const Vector3 at = dragged->Position();
        // The content moves by the distance the entry still has to go. An entry at world height
        // -700 asked to 0 shifts the content up by 700, and all other entries move with it. The
        // step then lets the band check see the new places.
        dragged->SetPosition(Vector3(at.x, at.y + y - obj->Position().y, at.z));
        world.Step();
    }
    // Puts every entry far out of the band.
    void Away() {
        // The distance is far more than the ladder is long, so no entry can be left in the band by
        // chance.
        const Vector3 at = dragged->Position();
        dragged->SetPosition(Vector3(at.x, at.y + 100000, at.z));
        world.Step();
    }
    std::string TextOf(const Gui_Item_CastleBehavior& item, const std::string& path) const {
        auto obj = item.Owner()->Find(path);
        auto text = obj ? obj->GetComponent<Platform::Text>() : nullptr;
        return text ? text->Content : std::string("<none>");
    }

    int32_t level = 3;
    LoggedInWorld world{StillClock()};
    std::shared_ptr<BattleConfig> savedBands;
    std::shared_ptr<Platform::SceneObject> canvas, pageObj, dragged;
    std::shared_ptr<Gui_PageCastleBehavior> page;
};

// Entries differ in height with their pets, so their places are running sums and not multiples of
// one size. Twelve entries are made although only three bands are configured.
TEST_F(CastlePage, EachEntryStartsBelowTheSummedHeightsOfTheEntriesAbove) {
    const auto& items = page->Items();
    ASSERT_EQ(items.size(), 12u);
    float offset = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->RankLevel, static_cast<int32_t>(i) + 1);
        // Entry i stands for level i + 1 and asks for the space of level i, the one above it.
        // Level 0 has no space, so the first entry lies at 0; the third lies below the spaces of
        // levels 1 and 2.
        offset += items[i]->GetItemSpace(static_cast<int32_t>(i));
        const Vector3 at = items[i]->Owner()->LocalPosition();
        EXPECT_FLOAT_EQ(at.y, -offset);
        EXPECT_FLOAT_EQ(at.z, 1);
        EXPECT_EQ(items[i]->Owner()->Parent(), pageObj->Find("CastleObject/Ladder").get());
        auto rank = items[i]->RankImg.Lock();
        ASSERT_TRUE(rank);
        EXPECT_FLOAT_EQ(rank->Owner()->LocalScale().x, 0.4f);
    }
    // The layout's entry: a header of 170 and the level's pets four a row
    // in cells of 100, 10 apart, with margins of 5.
    const auto rows = [](std::size_t pets) { return static_cast<float>((pets + 3) / 4); };
    for (int32_t lv : {1, 3, 5}) {
        SCOPED_TRACE(lv);
        const float grid = rows(PetInfo::GetPetsInCharacterLevel(lv).size());
        // Five pets need two rows: 170 + 200 + 10 + 10 = 390. A level without pets has only its
        // header of 170, with no margins added.
        EXPECT_FLOAT_EQ(items[0]->GetItemSpace(lv), grid > 0 ? 170 + grid * 100 + (grid - 1) * 10 + 10 : 170);
    }
    EXPECT_FLOAT_EQ(items[0]->GetItemSpace(0), 0);
    EXPECT_FLOAT_EQ(items[0]->Owner()->LocalPosition().y, 0);
}

TEST_F(CastlePage, ARedrawReusesTheEntriesAndFindsThePlayersLevel) {
    // This is a copy of the list, so it can be compared by pointer with what the page holds after
    // a redraw.
    const auto first = page->Items();
    ASSERT_TRUE(page->CurrentRank());
    EXPECT_EQ(page->CurrentRank(), first[2]);
    EXPECT_EQ(page->CurrentRankLevel(), 3);

    world.Cache()->Data()->CharacterLevel = 12;
    Show();
    EXPECT_EQ(page->Items(), first);
    // Level 12 is the last entry, index 11; the page must look for the match anew on each display.
    EXPECT_EQ(page->CurrentRank(), first[11]);
    EXPECT_EQ(page->CurrentRankLevel(), 12);

    // Above the last castle no entry matches: the last match stays.
    world.Cache()->Data()->CharacterLevel = 15;
    Show();
    EXPECT_EQ(page->CurrentRank(), first[11]);
    EXPECT_EQ(page->CurrentRankLevel(), 12);
    // Had a redraw made new entries beside the old ones, the ladder would have more than twelve
    // children.
    EXPECT_EQ(pageObj->Find("CastleObject/Ladder")->Children().size(), 12u);
}

// The band runs from -15 to 25 in world height with both ends left out: 24.9 and -14.9 are drawn,
// 25 and -15 are not.
TEST_F(CastlePage, AnEntryIsDrawnOnlyWhileStrictlyInsideTheBand) {
    Away();
    for (const auto& item : page->Items()) EXPECT_FALSE(item->Owner()->ActiveSelf());
    auto item = page->Items()[2];
    struct Case {
        float y;
        bool shown;
    } cases[] = {{0, true}, {24.9f, true}, {-14.9f, true}, {25, false}, {-15, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        Bring(3, c.y);
        EXPECT_EQ(item->Owner()->ActiveSelf(), c.shown);
        // Moving the entry out again makes each case start from an undrawn entry, so a state left
        // over from the case before cannot pass for the result.
        Away();
    }
}

// An entry only has its cards while in view. Entering fills the header, castle picture and cards;
// leaving drops the data and the cards, so a long ladder does not hold the cards of every level at
// once.
TEST_F(CastlePage, AnEntryInViewShowsItsLevelAndLosesItsCardsWhenItLeaves) {
    Away();
    // The sample has pets that unlock at level 3.
    const auto& pets = PetInfo::GetPetsInCharacterLevel(3);
    ASSERT_FALSE(pets.empty());
    auto item = page->Items()[2];
    Bring(3, 0);
    world.Step();
    ASSERT_TRUE(item->Owner()->ActiveSelf());
    EXPECT_EQ(item->DisplayedData(), world.Cache()->Data());
    EXPECT_EQ(TextOf(*item, "Header/Content"), "3级城堡");
    // Three bands are configured, so level 3 is the last and its text is open at the top.
    EXPECT_EQ(TextOf(*item, "Header/RankScore"), "1000 +");
    auto expected = world.engine->SpriteAssets().FindAs<Platform::Sprite>("Castle/3");
    ASSERT_TRUE(expected);
    EXPECT_EQ(item->RankImg.Lock()->SpriteAsset, expected);
    const auto cards = item->Cards();
    // One card for each pet of the level, the same count that the entry's height is worked out
    // from.
    ASSERT_EQ(cards.size(), pets.size());
    auto grid = pageObj->Find("CastleObject/Ladder/Castle3/Cards");
    ASSERT_TRUE(grid);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->Owner()->Parent(), grid.get());
        EXPECT_FLOAT_EQ(cards[i]->Owner()->LocalScale().x, 0.8f);
    }

    Away();
    EXPECT_FALSE(item->Owner()->ActiveSelf());
    EXPECT_FALSE(item->DisplayedData());
    EXPECT_TRUE(item->Cards().empty());
    // The entry forgets its cards at once, but the grid's children are looked at only after a
    // further step, when the destroyed objects are gone.
    world.Step();
    EXPECT_TRUE(grid->Children().empty());
}

// There are twelve entries and three bands, so the index into the bands is held at the last: level
// 7 would be index 6 and uses 2, and with it the name, score and castle of level 3.
TEST_F(CastlePage, EntriesPastTheBandsRepeatTheLastBand) {
    Away();
    struct Case {
        int32_t rankLevel;
        const char* name;
        const char* score;
        const char* castle;
    } cases[] = {{1, "1级城堡", "0 - 499", "Castle/1"},
                 {2, "2级城堡", "500 - 999", "Castle/2"},
                 {3, "3级城堡", "1000 +", "Castle/3"},
                 {7, "3级城堡", "1000 +", "Castle/3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rankLevel);
        auto item = page->Items()[static_cast<std::size_t>(c.rankLevel - 1)];
        Bring(c.rankLevel, 0);
        world.Step();
        EXPECT_EQ(TextOf(*item, "Header/Content"), c.name);
        EXPECT_EQ(TextOf(*item, "Header/RankScore"), c.score);
        EXPECT_EQ(item->RankImg.Lock()->SpriteAsset, world.engine->SpriteAssets().FindAs<Platform::Sprite>(c.castle));
        EXPECT_EQ(item->CurrentRankConfig(), BattleConfig::Default()->RankConfigs[std::min<std::size_t>(
                                                 static_cast<std::size_t>(c.rankLevel - 1), 2)]);
        Away();
    }
}

// The content is moved up by the depth of the entry plus 135. An entry at -700 puts the content at
// 835; x and z are kept.
TEST_F(CastlePage, TheScrollBringsThePlayersEntryBelowTheTop) {
    const Vector3 before = dragged->LocalPosition();
    const float y = page->CurrentRank()->Owner()->LocalPosition().y;
    // The player's level 3 lies below two others, so y is surely negative; at 0 the scroll would
    // do nothing and the check after it would be wrong.
    ASSERT_LT(y, 0);
    page->ScrollToCurrentRankLevel();
    EXPECT_FLOAT_EQ(dragged->LocalPosition().x, before.x);
    EXPECT_FLOAT_EQ(dragged->LocalPosition().y, 135 - y);
    EXPECT_FLOAT_EQ(dragged->LocalPosition().z, before.z);

    // The first entry stands at the top: nothing moves.
    world.Cache()->Data()->CharacterLevel = 1;
    Show();
    // The first scroll moved the content, so it is put back to make a second move visible.
    dragged->SetLocalPosition(before);
    page->ScrollToCurrentRankLevel();
    EXPECT_FLOAT_EQ(dragged->LocalPosition().y, before.y);
}

TEST_F(CastlePage, TheBackButtonAsksForTheHomePageAndOpeningIgnoresItsAnimation) {
    int back = 0;
    world.keep.push_back(Rexes::GuiBackHomePage().AddActionListener([&back] { ++back; }));
    auto button = pageObj->Find("ButtonBack")->GetComponent<Platform::Button>();
    ASSERT_TRUE(button);
    button->OnClick.Invoke();
    EXPECT_EQ(back, 1);

    // Closing and opening are checked with no step in between: although an animation is asked for,
    // the page must change its active state at once.
    page->SetIsOpen(false, true, 5);
    EXPECT_FALSE(pageObj->ActiveSelf());
    page->SetIsOpen(true, true, 5);
    EXPECT_TRUE(pageObj->ActiveSelf());

    // A page that is gone asks for nothing.
    world.engine->Destroy(pageObj);
    // The test still holds the button, so it can be clicked after the page is destroyed. The
    // listener must notice that its page is gone and ask for nothing; the count stays at 1.
    world.Step();
    button->OnClick.Invoke();
    EXPECT_EQ(back, 1);
}

class CastlePageOutsideTheLadder : public CastlePage {
protected:
    // The member belongs to the base class, so it is assigned in the body and not in an
    // initialiser list. Entries start at level 1, so none matches 0.
    CastlePageOutsideTheLadder() { level = 0; }
};

// Without a current entry the scroll has no height to work from and must return without moving the
// content.
TEST_F(CastlePageOutsideTheLadder, HasNoCurrentEntryAndDoesNotScroll) {
    EXPECT_FALSE(page->CurrentRank());
    const Vector3 before = dragged->LocalPosition();
    page->ScrollToCurrentRankLevel();
    EXPECT_FLOAT_EQ(dragged->LocalPosition().y, before.y);
}

// Checks the template and not the page's work: the page sits at the path the main UI uses, starts
// inactive, and reports the castle slot. Its component is found although the object is not active.
TEST_F(CastlePage, IsTheMainUIsCastlePageInsideTheHomePage) {
    auto pages = world.engine->Templates().Instantiate("MainUI/Pages", canvas.get());
    ASSERT_TRUE(pages);
    auto castle = pages->Find("Strip/HomePage/CastlePage");
    ASSERT_TRUE(castle);
    EXPECT_FALSE(castle->ActiveSelf());
    auto found = castle->GetComponent<Gui_PageCastleBehavior>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Slot(), MainUIPageSlot::Castle);
}

// The panel is built by hand with just the two pictures and the text the component needs, so the
// tests do not rest on a template.
class CastleLevelup : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn(std::make_shared<GameData>());
        ASSERT_FALSE(HasFatalFailure());
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        panel = world.engine->CreateObject("CastleLevelup", canvas.get());
        panel->AddComponent<Platform::RectTransform>();
        auto oldObj = world.engine->CreateObject("OldCastle", panel.get());
        auto newObj = world.engine->CreateObject("NewCastle", panel.get());
        auto textObj = world.engine->CreateObject("Content", panel.get());
        oldCastle = oldObj->AddComponent<Platform::Image>();
        newCastle = newObj->AddComponent<Platform::Image>();
        text = textObj->AddComponent<Platform::Text>();
        component = panel->AddComponent<CastleLevelupComponent>();
        component->OldCastle = oldCastle;
        component->NewCastle = newCastle;
        component->Content = text;
        // The panel starts hidden, so that the tests can see SetupWindows switch it on.
        panel->SetActive(false);
        world.Step();
    }
    std::shared_ptr<Platform::Sprite> Castle(int32_t i) const {
        return world.engine->SpriteAssets().FindAs<Platform::Sprite>("Castle/" + std::to_string(i));
    }

    LoggedInWorld world{StillClock()};
    std::shared_ptr<Platform::SceneObject> canvas, panel;
    std::shared_ptr<Platform::Image> oldCastle, newCastle;
    std::shared_ptr<Platform::Text> text;
    std::shared_ptr<CastleLevelupComponent> component;
};

// One panel goes through all the cases, so each run starts from the end state of the one before
// and must reset scale and alpha itself. Level 11 grows from castle 10 to 11; at 15 both pictures
// stay at castle 12, while the text still names level 15.
TEST_F(CastleLevelup, TheNewCastleGrowsInOverTheOldOne) {
    struct Case {
        int32_t level;
        int32_t oldCastle, newCastle;
    } cases[] = {{2, 1, 2}, {11, 10, 11}, {12, 12, 12}, {15, 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        world.Cache()->Data()->CharacterLevel = c.level;
        component->SetupWindows();
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(oldCastle->SpriteAsset, Castle(c.oldCastle));
        EXPECT_EQ(newCastle->SpriteAsset, Castle(c.newCastle));
        EXPECT_EQ(text->Content, "城堡升到了" + std::to_string(c.level) + "级！");
        // At once the new castle is gone to nothing; the old one is whole again.
        EXPECT_FLOAT_EQ(newCastle->Owner()->LocalScale().x, 0);
        EXPECT_FLOAT_EQ(oldCastle->Owner()->LocalScale().x, 1);
        EXPECT_FLOAT_EQ(oldCastle->GraphicColor.a, 1);
        // The time is enough for the animation to finish, so the end values can be compared
        // exactly: the old castle is shrunk and clear, the new one full size and opaque.
        world.RunFor(0.6);
        EXPECT_FLOAT_EQ(oldCastle->Owner()->LocalScale().x, 0);
        EXPECT_FLOAT_EQ(oldCastle->GraphicColor.a, 0);
        EXPECT_FLOAT_EQ(newCastle->Owner()->LocalScale().x, 1);
        EXPECT_FLOAT_EQ(newCastle->GraphicColor.a, 1);
    }
}

}  // namespace
