/*
 * Builds the whole display in an engine and reads back the widths, pictures, texts and scales of
 * the score bar, the reward panel, the challenger bar and the step picture. The fixture fills the
 * shared stores with hotpots and a battle configuration before the display is built, and resets
 * them around every test. A test that needs a battle installs a MatchMode as the current level
 * before it calls a bar's set-up, because the set-up takes its match from there. Time moves only
 * through the engine's steps, so animations are checked at chosen moments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "config/LevelInfo.h"
#include "framework/core/data/DataStorage.h"
#include "framework/net/testing/FakeTransport.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/indicator/IndicatorScene.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotInfo.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "protocol/ProtocolFormatter.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace {

using Platform::SceneObject;
using Varnik::Game::GamePlays;
using Varnik::Model::BattleConfig;
using Varnik::Model::BattleMatchInfo;
using Varnik::Model::HotpotBattleItem;
using Varnik::Model::RareValue;
using Varnik::Views::IndicatorScene;
using Varnik::Views::SceneDisplay;

// The spans the tests wait are whole numbers of these steps: 0.15 s is 6 and 0.25 s is 10.
constexpr float Frame = 0.025f;

// A battle around a match record, with the card deck of my side's profession.
class MatchMode final : public Varnik::GameModes::TazenGameMode {
public:
    // Without a level key the level keeps its default one, which stands for a level the player has
    // no record of. `match` may be null; the score getters then return 0.
    MatchMode(std::shared_ptr<BattleMatchInfo> match, Varnik::Model::CardProfession profession,
              const char* levelKey = nullptr)
        : _match(std::move(match)), _profession(profession) {
        if (levelKey) _level->Key = Tessil::String(levelKey);
    }
    std::shared_ptr<BattleMatchInfo> BattleMatch() const override { return _match; }
    int32_t GetMyDefendScore() const override { return _match ? _match->MyDefendScore : 0; }
    std::shared_ptr<Varnik::Infos::LevelInfo> PlayingLevel() const override { return _level; }
    int32_t GetStepLimit() const override { return 20; }
    // Multiplying before dividing keeps the integer thirds exact: a score of 900 gives 300, 600
    // and 900 for stars 1 to 3.
    int32_t GetStarScore(int32_t star) const override { return _match ? _match->Score * star / 3 : 0; }
    std::string GetDisplayName(Varnik::Model::PlayerSides) const override { return {}; }
    int32_t GetCharacterLevel(Varnik::Model::PlayerSides) const override { return 1; }
    Varnik::Model::CardProfession GetCardDeckProfession(Varnik::Model::PlayerSides) const override {
        return _profession;
    }
    Varnik::GameModes::PetItem GetPet(Varnik::Model::PlayerSides, int32_t) const override { return nullptr; }
    Varnik::GameModes::PetList GetPets(Varnik::Model::PlayerSides) const override { return {}; }

private:
    std::shared_ptr<BattleMatchInfo> _match;
    Varnik::Model::CardProfession _profession;
    // The initializer runs before the constructor's body, so the body can write the key into an
    // existing level.
    std::shared_ptr<Varnik::Infos::LevelInfo> _level = std::make_shared<Varnik::Infos::LevelInfo>();
};

// The score rate is the same for every star, so the three configurations differ only in the gold
// they win.
std::shared_ptr<Varnik::Model::BattleStarConfig> Star(float gold) {
    auto star = std::make_shared<Varnik::Model::BattleStarConfig>();
    star->ScoreRate = 1.0f;
    star->GoldRate = gold;
    return star;
}

// A stored hotpot of one rarity: "hp.n" low, "hp.r" mid, "hp.e" high.
std::shared_ptr<HotpotBattleItem> Hotpot(const char* key) {
    auto item = std::make_shared<HotpotBattleItem>();
    item->Hotpot = Tessil::String(key);
    return item;
}

class BarsTest : public ::testing::Test {
protected:
    BarsTest() {
        // The stores are shared by the whole process, so they are reset before the test as well as
        // after it, and nothing left by another test shows up here.
        Varnik::Client::Rexes::ResetForTests();
        GamePlays::ResetForTests();
        Varnik::Model::ModelFormatter::Initialize();
        Tessil::DataStorage::ResetForTests();
        auto collection = std::make_shared<Tessil::DataCollection>();
        // A battle item made by Hotpot carries only its key; the rarity that decides its star is
        // found through these rows.
        for (auto [key, rare] : {std::pair{"hp.n", RareValue::Normal}, std::pair{"hp.r", RareValue::Rare},
                                 std::pair{"hp.e", RareValue::Epic}}) {
            auto info = std::make_shared<Varnik::Model::HotpotInfo>();
            info->Rare = rare;
            auto row = std::make_shared<Tessil::DataObject>(Tessil::String(key));
            row->Add(info);
            collection->AddDataObject(row);
        }
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        auto config = std::make_shared<BattleConfig>();
        // Star one wins no gold: its frame hides.
        config->Star1Config = Star(0.0f);
        config->Star2Config = Star(0.5f);
        config->Star3Config = Star(1.0f);
        BattleConfig::Default(config);
        // The display is built after the stores and the configuration are in place, and one step
        // is run before the test body begins.
        display = IndicatorScene::Build(engine);
        engine.Step(Frame);
    }
    ~BarsTest() override {
        // Only the high score test starts the client, but it is reset after every test, so the
        // order of the tests does not matter.
        Varnik::Client::VarnikClientGlobal::ResetForTests();
        GamePlays::ResetForTests();
        BattleConfig::Default(nullptr);
        Tessil::DataStorage::ResetForTests();
        Varnik::Client::Rexes::ResetForTests();
    }
    void Run(float seconds) {
        // Rounding matters because the float quotient can fall just short of a whole number, and
        // cutting it off would lose a step. 0.3 s plus two frames gives 14 steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Frame)); i < n; ++i) engine.Step(Frame);
    }
    std::shared_ptr<BattleMatchInfo> Match(std::vector<std::shared_ptr<HotpotBattleItem>> hotpots) {
        auto match = std::make_shared<BattleMatchInfo>();
        match->Score = 900;
        match->Gold = 300;
        match->MyDefendScore = 450;
        match->Hotpots = std::move(hotpots);
        return match;
    }
    float Width(const Platform::Handle<Platform::RectTransform>& bar) const { return bar.Lock()->GetRect().width; }
    // Reads the object's own switch, so a hidden parent goes unnoticed; where a frame is what
    // hides, the test asks the parent itself.
    static bool Shown(const SceneObject* obj) { return obj && obj->ActiveSelf(); }
    template <class T>
    static bool Shown(const Platform::Handle<T>& field) {
        return Shown(field.Lock()->Owner());
    }

    // Declared before the display so that it is built first and destroyed last, after the
    // components and handles that belong to it.
    Platform::Engine engine;
    SceneDisplay display;
};

// ---------------------------------------------------------------- the score bar

TEST_F(BarsTest, TheScoreBarStartsEmptyAndItsFillsAreClampedToTheBar) {
    auto& bar = *display.GoalBar;
    const float full = bar.BarRect().width;
    // With a bar of zero width every fill below would compare 0 with 0 and prove nothing, so the
    // test stops here.
    ASSERT_GT(full, 0.0f);
    EXPECT_EQ(Width(bar.GoalBar), 0.0f);
    EXPECT_EQ(Width(bar.GoalDefenderBar), 0.0f);
    for (const auto& mark : bar.HotpotStars) EXPECT_FALSE(Shown(mark));
    for (size_t i = 0; i < bar.Stars.size(); ++i) EXPECT_EQ(bar.Stars[i].Lock()->SpriteAsset, bar.StarsEmpty[i]);

    struct Case {
        float rate, expected;
    };
    // Expected fills are fractions of the full width: -0.5 gives an empty bar and 1.5 a full one.
    // A rate that is not a number counts as empty and infinity as full, so a division by zero
    // cannot give a broken width.
    for (const Case& c : {Case{-0.5f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{1.5f, 1.0f},
                          Case{std::nanf(""), 0.0f}, Case{INFINITY, 1.0f}}) {
        bar.UpdateScoreProgress(c.rate, c.rate);
        EXPECT_FLOAT_EQ(Width(bar.GoalBar), full * c.expected) << c.rate;
        EXPECT_FLOAT_EQ(Width(bar.GoalDefenderBar), full * c.expected) << c.rate;
        EXPECT_FLOAT_EQ(bar.GoalBar.Lock()->GetRect().height, bar.BarRect().height);
    }
    bar.UpdateScore(1234);
    EXPECT_EQ(bar.ScoreText.Lock()->text().str(), "1234");
}

TEST_F(BarsTest, AStarSwellsOnlyAsItBecomesLit) {
    auto& bar = *display.GoalBar;
    // Stars are numbered from 1 and the arrays from 0, so entry 1 is star 2.
    auto star = bar.Stars[1].Lock();
    auto& icon = *star->Owner();
    const float base = icon.LocalScale().x;
    bar.UpdateStar(2, true);
    EXPECT_TRUE(bar.IsStarHighlighted(2));
    EXPECT_EQ(star->SpriteAsset, bar.StarsHas[1]);
    // Six steps, half of the 0.3 s that the swelling takes.
    Run(0.15f);
    const float swelling = icon.LocalScale().x;
    EXPECT_GT(swelling, base);
    // Lit again: nothing restarts.
    bar.UpdateStar(2, true);
    // No step runs between the two readings, so they must be exactly equal. A restarted swelling
    // would also miss its peak in the check after the next 0.15 s.
    EXPECT_EQ(icon.LocalScale().x, swelling);
    Run(0.15f);
    // 0.3 s after lighting the star is at its peak, twice its base size.
    EXPECT_NEAR(icon.LocalScale().x, base * 2.0f, 1e-4f);
    // Another 0.3 s brings it back, with two spare frames for the last tween to finish and be
    // dropped.
    Run(0.3f + 2 * Frame);
    EXPECT_NEAR(icon.LocalScale().x, base, 1e-4f);
    // With no tween left, the counts below tell whether a later call started one.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);

    // Falling back takes the picture at once; lit again, it swells again.
    bar.UpdateStar(2, false);
    EXPECT_FALSE(bar.IsStarHighlighted(2));
    EXPECT_EQ(star->SpriteAsset, bar.StarsEmpty[1]);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    bar.UpdateStar(2, false);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    bar.UpdateStar(2, true);
    EXPECT_GT(engine.Tweens().ActiveCount(), 0);
    // Stars outside the bar's change nothing.
    bar.UpdateStar(0, true);
    // 0 and 4 lie just outside the valid numbers 1 to 3; neither may light the neighbouring star.
    bar.UpdateStar(4, true);
    EXPECT_FALSE(bar.IsStarHighlighted(1));
    EXPECT_FALSE(bar.IsStarHighlighted(3));
}

TEST_F(BarsTest, OutsideABattleTheBattleSetUpOfTheScoreBarChangesNothing) {
    auto& bar = *display.GoalBar;
    // No level is set here. The half fill and the 77 differ from what a battle's set-up would
    // write, an empty bar and the score to beat, so any change would show.
    bar.UpdateScoreProgress(0.5f, 0.5f);
    bar.UpdateScore(77);
    bar.InitializeBattleMatch();
    EXPECT_FLOAT_EQ(Width(bar.GoalBar), bar.BarRect().width * 0.5f);
    EXPECT_EQ(bar.ScoreText.Lock()->text().str(), "77");
    for (const auto& mark : bar.HotpotStars) EXPECT_FALSE(Shown(mark));
}

TEST_F(BarsTest, InABattleTheScoreBarMarksTheHotpotsOfEachStarAndShowsTheScoreToBeat) {
    // Rare belongs to star 2 and epic to star 3. With no normal hotpot in the match the first mark
    // stays hidden.
    GamePlays::SetLevel(std::make_shared<MatchMode>(Match({Hotpot("hp.r"), Hotpot("hp.e")}),
                                                    Varnik::Model::CardProfession::Warrior));
    auto& bar = *display.GoalBar;
    // The bar is half filled and its text hidden first, so the checks prove that the set-up itself
    // empties the one and shows the other.
    bar.UpdateScoreProgress(0.5f, 0.5f);
    bar.HideTextTarget();
    bar.InitializeBattleMatch();
    EXPECT_FALSE(Shown(bar.HotpotStars[0]));
    EXPECT_TRUE(Shown(bar.HotpotStars[1]));
    EXPECT_TRUE(Shown(bar.HotpotStars[2]));
    EXPECT_EQ(Width(bar.GoalBar), 0.0f);
    EXPECT_TRUE(Shown(bar.ScoreText));
    // The score to beat is the match's Score, not the defence score of 450.
    EXPECT_EQ(bar.ScoreText.Lock()->text().str(), "900");
}

// ---------------------------------------------------------------- the reward preview

TEST_F(BarsTest, EachHotpotMarkShowsTheBestLevelUpToItsStar) {
    struct Case {
        std::vector<const char*> hotpots;
        std::vector<int32_t> pictures;  // per mark; -1 hidden
    };
    auto& panel = *display.RewardPanel;
    const Varnik::Views::ChallengeRewardPreviewPanel::Picture* marks[] = {&panel.HotpotStar1, &panel.HotpotStar2,
                                                                          &panel.HotpotStar3};
    // A mark without a hotpot of its own takes the best one below it: normal and epic give 0, 0,
    // 2, since star 2 falls back to the normal picture. Nothing is taken from above, so epic alone
    // leaves the first two marks hidden.
    for (const Case& c : {Case{{"hp.r"}, {-1, 1, 1}}, Case{{"hp.n", "hp.r", "hp.e"}, {0, 1, 2}},
                          Case{{"hp.n"}, {0, 0, 0}}, Case{{"hp.e"}, {-1, -1, 2}}, Case{{}, {-1, -1, -1}},
                          Case{{"hp.n", "hp.e"}, {0, 0, 2}}}) {
        std::vector<std::shared_ptr<HotpotBattleItem>> hotpots;
        for (const char* key : c.hotpots) hotpots.push_back(Hotpot(key));
        // The same panel is filled again for each case, so marks must also go back to hidden: epic
        // alone follows a case in which all three were shown.
        panel.InitializeBattleMatch(Match(hotpots));
        for (int n = 0; n < 3; ++n) {
            auto image = marks[n]->Lock();
            EXPECT_EQ(Shown(image->Owner()), c.pictures[n] >= 0) << c.hotpots.size() << " mark " << n + 1;
            if (c.pictures[n] >= 0) {
                EXPECT_EQ(image->currentSprite, c.pictures[n]) << " mark " << n + 1;
            }
        }
    }
}

TEST_F(BarsTest, ARewardBelowOneHidesItsFrameAndTheOthersAreWritten) {
    auto& panel = *display.RewardPanel;
    auto match = Match({});
    panel.InitializeBattleMatch(match);
    EXPECT_EQ(panel.Score.Lock()->text().str(), "900");
    // The frame is the parent of the gold text. The fixture gives star 1 a gold rate of 0, so its
    // reward is below one.
    EXPECT_FALSE(Shown(panel.RewardGoldStar1.Lock()->Owner()->Parent()));
    EXPECT_TRUE(Shown(panel.RewardGoldStar2.Lock()->Owner()->Parent()));
    // The expected half reward is asked of the match, which leaves the rounding to it; star 3 at
    // the full rate must show all 300.
    EXPECT_EQ(panel.RewardGoldStar2.Lock()->text().str(), std::to_string(match->GetGoldByScoreStar(2, 1.0f)));
    EXPECT_EQ(panel.RewardGoldStar3.Lock()->text().str(), "300");
    // A missing match fills nothing.
    panel.InitializeBattleMatch(nullptr);
    EXPECT_EQ(panel.Score.Lock()->text().str(), "900");
}

TEST_F(BarsTest, ThePanelShrinksAwayWhenTheBattleStarts) {
    auto& panel = *display.RewardPanel;
    auto* obj = panel.Owner();
    panel.SetGoalRewardVisible(false);
    EXPECT_FALSE(obj->ActiveSelf());
    panel.SetGoalRewardVisibleAnimated(true);
    EXPECT_TRUE(obj->ActiveSelf());
    // Showing is immediate and at full size; only hiding takes time.
    EXPECT_EQ(obj->LocalScale(), Platform::Vector3::One());
    panel.SetGoalRewardVisibleAnimated(false);
    // Halfway through the 0.5 s shrink the panel must still be active, or the animation would not
    // be seen. The extra frame further down lets the completion hide it.
    Run(0.25f);
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_LT(obj->LocalScale().x, 1.0f);
    Run(0.25f + Frame);
    EXPECT_FALSE(obj->ActiveSelf());
}

// ---------------------------------------------------------------- the challenger bar

TEST_F(BarsTest, TheChallengerBarShowsTheDefenceScoreThenAHighScoreBelowOneFillsIt) {
    GamePlays::SetLevel(std::make_shared<MatchMode>(Match({}), Varnik::Model::CardProfession::Neutral));
    auto& bar = *display.MyBar;
    const float full = bar.ScoreBar.Lock()->GetRect().width;
    bar.SetupAssessment();
    EXPECT_EQ(bar.TitleText.Lock()->Content, "我的防守分");
    EXPECT_EQ(bar.ScoreText.Lock()->Content, "450");
    // No record of the level: it is new.
    EXPECT_TRUE(Shown(bar.NewIcon));
    // The defence score is measured against the match's score: 450 of 900 fills half.
    EXPECT_FLOAT_EQ(bar.ScoreBar.Lock()->GetRect().width, full * 0.5f);

    // With no stored high score to measure against, this score fills the bar. Its fraction is cut
    // off, not rounded, so 1234.7 reads 1234.
    bar.UpdateHighScore(1234.7f);
    EXPECT_EQ(bar.TitleText.Lock()->Content, "我的最高分");
    EXPECT_EQ(bar.ScoreText.Lock()->Content, "1234");
    EXPECT_FALSE(Shown(bar.NewIcon));
    EXPECT_FLOAT_EQ(bar.ScoreBar.Lock()->GetRect().width, full);
    // A progress above one is held at the full width.
    bar.UpdateProgressBar(3.0f);
    EXPECT_FLOAT_EQ(bar.ScoreBar.Lock()->GetRect().width, full);
}

TEST_F(BarsTest, AHighScoreOverTheStoredOneIsWrittenWholeAndFillsTheBar) {
    // The player's record of a main level holds a high score of 1000.
    auto info = std::make_shared<Varnik::Model::LevelBasicInfo>();
    info->LevelType = Varnik::Model::LevelTypes::Main;
    auto levels = std::make_shared<Tessil::DataCollection>();
    // The same key names this row, the player's record and the level being played; that is how the
    // bar finds the stored 1000.
    auto row = std::make_shared<Tessil::DataObject>(Tessil::String("L.hs"));
    row->Add(info);
    levels->AddDataObject(row);
    Tessil::DataStorage::AddCollection(levels, Tessil::DataConflictMode::Override);
    Varnik::Protocol::ProtocolFormatter::Initialize();
    Varnik::Client::VarnikClientGlobal::InitializeClient(std::make_shared<Tessil::Networking::Testing::FakeTransport>());
    auto record = std::make_shared<Varnik::Model::PlayerLevelItem>();
    record->Level = Tessil::String("L.hs");
    record->State = Varnik::Model::LevelPlayState::Cleared;
    record->HighScore = 1000;
    // The client must be initialized before its cache is used, and the level row is already stored
    // when the record goes in.
    Varnik::Client::VarnikClientGlobal::DataCache()->RebuildLevelCache({record});
    GamePlays::SetLevel(std::make_shared<MatchMode>(Match({}), Varnik::Model::CardProfession::Neutral, "L.hs"));

    auto& bar = *display.MyBar;
    const float full = bar.ScoreBar.Lock()->GetRect().width;
    bar.SetupAssessment();
    // A record of the level exists, so it does not count as new.
    EXPECT_FALSE(Shown(bar.NewIcon));

    struct Case {
        float score;
        const char* text;
        float fill;
    };
    // The text shows the larger of the two scores and the fill is the score over the stored 1000:
    // 500 keeps the text at 1000 and fills half, while 1234.7 replaces the text and fills the bar.
    // 999.9 is still below the record, so 1000 stays.
    for (const Case c : {Case{1234.7f, "1234", 1.0f}, Case{500.0f, "1000", 0.5f}, Case{999.9f, "1000", 0.9999f}}) {
        bar.UpdateHighScore(c.score);
        EXPECT_EQ(bar.ScoreText.Lock()->Content, c.text) << c.score;
        EXPECT_NEAR(bar.ScoreBar.Lock()->GetRect().width, full * c.fill, full * 1e-4f) << c.score;
    }
}

// ---------------------------------------------------------------- the display's profession picture

TEST_F(BarsTest, TheStepPictureIsTheCardDeckProfessionOfMySide) {
    GamePlays::SetLevel(std::make_shared<MatchMode>(Match({}), Varnik::Model::CardProfession::Spell));
    // The fixture's display was built before this level was set, so a second one is built to pick
    // up the profession.
    auto shown = IndicatorScene::Build(engine);
    engine.Step(Frame);
    EXPECT_EQ(shown.Indicator->StepImageDisplay.Lock()->currentSprite, 4);
}

}  // namespace
