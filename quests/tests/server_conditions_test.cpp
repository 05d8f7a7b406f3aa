// The server conditions' texts and definitions, and the completions' dialog
// requests and effects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"
#include "quests/ModelServerFormatter.h"
#include "registry/Rexes.h"
#include "texts/EnumTexts.h"

using namespace Varnik::Model;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::Mapping::IDezHandler;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CharacterAbilityDialogVo;
using Varnik::QuestModel::QuestInfo;
using Varnik::QuestModel::ServerQuestCondition;

namespace {

// Fills in only the text; the key a record is found under comes from the map given to Store, so
// one helper serves condition texts, enum texts and quest titles alike.
std::shared_ptr<ClientTextInfo> TextRecord(const char* text) {
    auto record = std::make_shared<ClientTextInfo>();
    record->Text = String(text);
    return record;
}

// Base fixture for the condition tests. The texts under test come from records that each test puts
// into the model store, so a condition's answer depends on what was stored before GetText is
// called.
class ServerConditions : public VarnikModelTest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ModelServerFormatter::Initialize();
    }
    // Files the text under the key of the object's runtime class. The parameter is the common
    // base, so a condition held through a base pointer still gets the record of its own kind, and
    // all instances of one class share that record.
    static void SetText(const Tessil::Object& c, const char* text) {
        VarnikModelTest::Store({{Tessil::ObjectType::GetTypeKey(&c.GetClass()).c_str(), {TextRecord(text)}}});
    }
    // Takes a key already built by GetKey, because the enum types differ while the record stored
    // for them is the same.
    static void EnumText(const String& key, const char* text) {
        VarnikModelTest::Store({{key.c_str(), {TextRecord(text)}}});
    }
};

// Builds a condition for a table row in one expression. The setter receives the concrete T, so a
// generic lambda can reach fields that the base lacks; only the returned pointer is narrowed to
// the base. T must be default-constructible and derive from ServerQuestCondition.
template <class T, class F>
std::shared_ptr<ServerQuestCondition> With(F&& set) {
    auto c = std::make_shared<T>();
    set(*c);
    return c;
}

// Runs one table twice: first with no condition text stored, then with each row's own text. The
// enum and dish names are stored up front and must survive the later Store calls, since rows such
// as "2 crab x3" need both their template and the name.
TEST_F(ServerConditions, TextsFillTheirArguments) {
    using namespace Varnik::Model::Texts;
    EnumText(GetKey(PetFoodType::Crab), "crab");
    EnumText(GetKey(RareValue::Epic), "epic");
    EnumText(GetKey(CurrencyTypes::Gold), "gold");
    // The two names a dish condition chooses between: CrossDish false gives "3 dish 2", true gives
    // "3 cross 2" from the same template.
    VarnikModelTest::Store({{"ClientText.Dish", {TextRecord("dish")}}, {"ClientText.CrossDish", {TextRecord("cross")}}});

    struct Case {
        const char* Name;
        std::shared_ptr<ServerQuestCondition> Condition;
        const char* Text;
        // The quest's target, handed to GetText; it is not a field of the condition. Depending on
        // the class it fills a placeholder or is ignored.
        int32_t ValueMax;
        const char* Expected;
    };
    // Placeholders are numbered by each class in its own order. For the food cards, CardCount 2 is
    // {0}, the name "crab" is {1} and the target 3 is {2}. An item with no argument stays as
    // written, so the stick cards give "2 {1}" with target 5. Number formats apply too: 9000
    // through {0:N0} becomes "9,000".
    const Case cases[] = {
        {"challenge, 0", std::make_shared<ServerCondition_Challenge>(), "{0} challenges", 0, "0 challenges"},
        {"challenge", std::make_shared<ServerCondition_Challenge>(), "{0} challenges", 12, "12 challenges"},
        {"food cards", With<ServerCondition_ChallengeWithFoodCard>([](auto& c) {
             c.Food = PetFoodType::Crab;
             c.CardCount = 2;
         }),
         "{0} {1} x{2}", 3, "2 crab x3"},
        {"rare cards", With<ServerCondition_ChallengeWithRareCard>([](auto& c) {
             c.Rare = RareValue::Epic;
             c.CardCount = 1;
         }),
         "{0} {1} x{2}", 4, "1 epic x4"},
        {"rare hotpot", With<ServerCondition_CookRareHotpot>([](auto& c) { c.Rare = RareValue::Epic; }), "cook {0}", 1,
         "cook epic"},
        {"food level up", With<ServerCondition_FoodCardLevelUp>([](auto& c) { c.Food = PetFoodType::Crab; }),
         "up {0}", 1, "up crab"},
        {"rare level up", With<ServerCondition_RareCardLevelUp>([](auto& c) { c.Rare = RareValue::Epic; }), "up {0}",
         1, "up epic"},
        {"rare reach level: the level only", With<ServerCondition_NumRareCardReachLevel>([](auto& c) {
             // Set although it must not show: the level alone is passed as an argument, so {1}
             // stays in the result and neither "epic" nor the target 9 appears.
             c.Rare = RareValue::Epic;
             c.CardLevel = 5;
         }),
         "level {0} {1}", 9, "level 5 {1}"},
        {"food collected", With<ServerCondition_NumFoodCardCollected>([](auto& c) { c.Food = PetFoodType::Crab; }),
         "{0}s", 1, "crabs"},
        {"rare collected", With<ServerCondition_NumRareCardCollected>([](auto& c) { c.Rare = RareValue::Epic; }),
         "{0}s", 1, "epics"},
        {"wins", std::make_shared<ServerCondition_ChallengeWin>(), "win {0}", 7, "win 7"},
        {"dish made, line", With<ServerCondition_WinChallengeWithDishMade>([](auto& c) { c.DishCount = 3; }),
         "{0} {1} {2}", 2, "3 dish 2"},
        {"dish made, cross", With<ServerCondition_WinChallengeWithDishMade>([](auto& c) {
             c.DishCount = 3;
             c.CrossDish = true;
         }),
         "{0} {1} {2}", 2, "3 cross 2"},
        {"rainbows", With<ServerCondition_WinChallengeWithRainbowMade>([](auto& c) { c.RainbowCount = 4; }),
         "{0}/{1}", 6, "4/6"},
        {"win food cards", With<ServerCondition_WinChallengeWithFoodCard>([](auto& c) {
             c.Food = PetFoodType::Crab;
             c.CardCount = 2;
         }),
         "{0} {1} {2}", 5, "2 crab 5"},
        {"win rare cards", With<ServerCondition_WinChallengeWithRareCard>([](auto& c) {
             c.Rare = RareValue::Epic;
             c.CardCount = 2;
         }),
         "{0} {1} {2}", 5, "2 epic 5"},
        {"stick cards", With<ServerCondition_WinChallengeWithStickCard>([](auto& c) { c.CardCount = 2; }), "{0} {1}",
         5, "2 {1}"},
        {"towers", With<ServerCondition_WinChallengeWithTowerCount>([](auto& c) { c.TowerCount = 3; }), "{0} {1}", 5,
         "3 {1}"},
        {"score", With<ServerCondition_WinChallengeWithScore>([](auto& c) { c.Score = 9000; }), "{0:N0}", 5, "9,000"},
        {"pets", With<ServerCondition_WinChallengeWithPetDefeated>([](auto& c) { c.PetCount = 2; }), "{0} {1}", 5,
         "2 {1}"},
        {"rank", With<ServerCondition_RankLevel>([](auto& c) { c.RankLevel = 4; }), "rank {0}", 1, "rank 4"},
        {"character", With<ServerCondition_CharacterLevel>([](auto& c) { c.CharacterLevel = 10; }), "lv {0}", 1,
         "lv 10"},
        {"currency", With<ServerCondition_Currency>([](auto& c) { c.CurrencyType = CurrencyTypes::Gold; }),
         "earn {0}", 1, "earn gold"},
        {"currency without a text", std::make_shared<ServerCondition_Currency>(), "earn {0}!", 1, "earn !"},
        // Plain kinds are not formatted, even when their text holds format items.
        {"level", With<ServerCondition_Level>([](auto& c) { c.Level = String("L1"); }), "clear {0}", 1, "clear {0}"},
        {"hotpot", std::make_shared<ServerCondition_CookHotpot>(), "{0}", 1, "{0}"},
        {"card level up", std::make_shared<ServerCondition_CardLevelUp>(), "{0}", 1, "{0}"},
        {"cards collected", std::make_shared<ServerCondition_NumCardCollected>(), "{0}", 1, "{0}"},
        {"three stars", std::make_shared<ServerCondition_ChallengeWin3Star>(), "{0}", 1, "{0}"},
        {"protected", std::make_shared<ServerCondition_NumChallengeProtected>(), "{0}", 1, "{0}"},
        {"rank value", std::make_shared<ServerCondition_RankValue>(), "{0}", 1, "{0}"},
        // A bad placeholder stays as written.
        {"bad placeholder", std::make_shared<ServerCondition_ChallengeWin>(), "win {0:", 7, "win {0:"},
    };
    // Has to run before the next loop, which stores a record for every class in the table. Without
    // a record the result is empty for formatted and plain kinds alike, not a bare template or a
    // key.
    for (const auto& c : cases) EXPECT_EQ(c.Condition->GetText(c.ValueMax), "") << c.Name << ": no record";
    for (const auto& c : cases) {
        // Several rows share a class and thus a key, so the text is stored right before it is read
        // and replaces the earlier one: ChallengeWin goes from "win {0}" to "win {0:".
        SetText(*c.Condition, c.Text);
        EXPECT_EQ(c.Condition->GetText(c.ValueMax), c.Expected) << c.Name;
    }
    // Four classes ignore the target.
    auto stick = With<ServerCondition_WinChallengeWithStickCard>([](auto& c) { c.CardCount = 2; });
    // Relies on the record the loop left behind; without it both sides would be empty and the
    // comparison would prove nothing.
    EXPECT_EQ(stick->GetText(1), stick->GetText(100));
}

// Here the record exists but its Text was never set, unlike the missing record of the table test.
// The keys are written out because SetText would fill the text in. One formatted and one plain
// kind are checked.
TEST_F(ServerConditions, AFormattedRecordWithoutTextGivesTheEmptyText) {
    ServerCondition_Challenge challenge;
    VarnikModelTest::Store(
        {{"ModelServer.ktype|ServerCondition_Challenge", {std::make_shared<ClientTextInfo>()}},
         {"ModelServer.ktype|ServerCondition_RankValue", {std::make_shared<ClientTextInfo>()}}});
    EXPECT_EQ(challenge.GetText(3), "");
    EXPECT_EQ(ServerCondition_RankValue().GetText(3), "");
}

// Follows the chain from the Quest key to the quest, from its Text key to the title, and from
// there into the condition's template. "Quest_Stepped" finds "Text_Q1", which reads "Rescue"; step
// 2 makes it "Rescue(2)", and the template yields "claim [Rescue(2)]".
TEST_F(ServerConditions, QuestClaimedNamesItsQuest) {
    auto stepped = std::make_shared<QuestInfo>();
    stepped->Text = String("Text_Q1");
    stepped->QuestStep = 2;
    auto plain = std::make_shared<QuestInfo>();
    plain->Text = String("Text_Q1");
    // Has no title key. The quest is still found, so the template is filled with an empty name,
    // whereas a quest that cannot be found empties the whole text.
    auto untitled = std::make_shared<QuestInfo>();
    // A level sits in the same store as the quests, so a key can exist and still lead to an object
    // of the wrong type.
    VarnikModelTest::Store({{"Quest_Stepped", {stepped}},
                            {"Quest_Plain", {plain}},
                            {"Quest_Untitled", {untitled}},
                            {"Text_Q1", {TextRecord("Rescue")}},
                            {"Level_1", {std::make_shared<LevelBasicInfo>()}}});
    ServerCondition_QuestClaimed claimed;
    SetText(claimed, "claim [{0}]");
    struct Case {
        const char* Quest;
        const char* Expected;
    };
    for (const Case& c : {Case{"Quest_Stepped", "claim [Rescue(2)]"}, Case{"Quest_Plain", "claim [Rescue]"},
                          Case{"Quest_Untitled", "claim []"}, Case{"Quest_Missing", ""}, Case{"Level_1", ""},
                          Case{nullptr, ""}}) {
        // The same condition is reused with a new key on each pass, so GetText has to look the
        // quest up anew. The null pointer in the last case becomes an absent key.
        claimed.Quest = String(c.Quest);
        EXPECT_EQ(claimed.GetText(1), c.Expected) << (c.Quest ? c.Quest : "absent");
    }
    claimed.Quest = String("Quest_Plain");
    // Compares pointers: the lookup must return the stored object itself, not an equal copy.
    EXPECT_EQ(claimed.GetQuestObject(), plain);
    claimed.Quest = String("Level_1");
    EXPECT_EQ(claimed.GetQuestObject(), nullptr);

    // The level lookup follows the same rule in the other direction: a quest's key gives null, and
    // so does an absent key.
    ServerCondition_Level level;
    level.Level = String("Level_1");
    EXPECT_TRUE(level.GetLevelObject());
    level.Level = String("Quest_Plain");
    EXPECT_EQ(level.GetLevelObject(), nullptr);
    level.Level = String();
    EXPECT_EQ(level.GetLevelObject(), nullptr);
}

// Null arguments are passed on purpose: the zero progress and the "not completed" answer must not
// depend on any player data, and with no event keys there is nothing to listen for.
TEST_F(ServerConditions, ServerConditionsAreNeverEvaluatedOnTheClient) {
    ServerCondition_ChallengeWin win;
    EXPECT_TRUE(win.EventKeys().empty());
    EXPECT_FALSE(win.ActualValueMode());
    EXPECT_EQ(win.CheckCondition(nullptr, nullptr), 0);
    EXPECT_FALSE(win.CheckIsComplated(nullptr));
}

// Records what a completion sets off: dialog requests through the global mapper and unlock effects
// through Rexes. Both are process-wide, so they are reset before and after each test to keep one
// test's listeners and handlers out of the next.
class Completions : public ServerConditions {
protected:
    // Keeps the requests in arrival order. Holding them alive also means two requests can be told
    // apart by address.
    class DialogHandler final : public IDezHandler<CharacterAbilityDialogVo> {
    public:
        void Handle(const std::shared_ptr<CharacterAbilityDialogVo>& value) override { Dialogs.push_back(value); }
        std::vector<std::shared_ptr<CharacterAbilityDialogVo>> Dialogs;
    };

    void SetUp() override {
        ServerConditions::SetUp();
        Rexes::ResetForTests();
        DezMapper::ResetGlobalForTests();
        // The listener captures this, so its handle is kept for TearDown to release before the
        // fixture goes away.
        _abilityListener = Rexes::CharacterAbilityUnlockEffect().AddActionListener(
            [this](CharacterAbilities a, float delay) { Abilities.emplace_back(a, delay); });
        _professionListener = Rexes::ProfessionUnlockEffect().AddActionListener(
            [this](CardProfession p, float delay) { Professions.emplace_back(p, delay); });
    }
    void TearDown() override {
        // Listeners and the handler are let go before the globals they were registered with are
        // reset.
        _abilityListener.reset();
        _professionListener.reset();
        _handler.reset();
        DezMapper::ResetGlobalForTests();
        Rexes::ResetForTests();
        ServerConditions::TearDown();
    }
    // Not part of SetUp, so that a test can also run with nobody answering the dialog request.
    void OfferDialog() { _handler = DezMapper::Global()->ProvideHandler<CharacterAbilityDialogVo>(Handler); }

    std::shared_ptr<DialogHandler> Handler = std::make_shared<DialogHandler>();
    std::vector<std::pair<CharacterAbilities, float>> Abilities;
    std::vector<std::pair<CardProfession, float>> Professions;

private:
    std::shared_ptr<Tessil::IDisposable> _abilityListener, _professionListener, _handler;
};

// The delay is (index + 1) * 0.5 seconds: place 0 waits 0.5, place 3 waits 2.0. Halves are exact
// in a float, so plain equality is enough.
TEST_F(Completions, DelaysGrowByHalfASecondPerPlace) {
    struct Case {
        int32_t Index;
        float Delay;
    };
    for (const Case& c : {Case{0, 0.5f}, Case{1, 1.0f}, Case{3, 2.0f}, Case{10, 5.5f}})
        EXPECT_EQ(CompletionEffectDelay(c.Index), c.Delay) << c.Index;
}

TEST_F(Completions, EachCompletionOpensTheDialogAndFiresItsEffect) {
    OfferDialog();
    auto ability = std::make_shared<QuestCompletion_CharacterAbility>();
    ability->Ability = CharacterAbilities::StickTouch;
    auto profession = std::make_shared<QuestCompletion_UnlockProfession>();
    profession->Profession = CardProfession::Warrior;
    // The quest's completions run in list order with their place as index.
    ability->DoCompletion(nullptr, 0);
    profession->DoCompletion(nullptr, 1);
    // Asserted rather than expected, because the next line indexes both entries.
    ASSERT_EQ(Handler->Dialogs.size(), 2u);
    EXPECT_NE(Handler->Dialogs[0], Handler->Dialogs[1]);
    EXPECT_EQ(Abilities, (std::vector<std::pair<CharacterAbilities, float>>{{CharacterAbilities::StickTouch, 0.5f}}));
    EXPECT_EQ(Professions, (std::vector<std::pair<CardProfession, float>>{{CardProfession::Warrior, 1.0f}}));
}

// OfferDialog is left out, so the request reaches the mapper's unsolved event exactly once, and
// the effect must still fire.
TEST_F(Completions, WithoutTheDialogTheEffectIsFiredAllTheSame) {
    int unsolved = 0;
    DezMapper::Global()->HandlerUnsolved.AddHandler(
        [&](Tessil::Object*, const Tessil::Dez::Mapping::DezMapperUnsolvedEventArgs&) { ++unsolved; });
    QuestCompletion_CharacterAbility ability;
    ability.DoCompletion(nullptr, 3);
    EXPECT_EQ(unsolved, 1);
    EXPECT_TRUE(Handler->Dialogs.empty());
    // The ability was never set, so FoodCount6 is the field's default; index 3 gives the 2.0
    // second delay.
    EXPECT_EQ(Abilities, (std::vector<std::pair<CharacterAbilities, float>>{{CharacterAbilities::FoodCount6, 2.0f}}));
}

}  // namespace
