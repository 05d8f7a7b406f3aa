/*
 * Tests heals, buff attacks and piece attacks from their creation to the landing of their last
 * shot. Each test puts buff rows on a headless view, creates an attacker or healer through
 * PopperExtension or strikes through AttackHelper, runs the frames, and then compares hit points,
 * logged lines or random draws with the values from before. Targets are chosen at creation when
 * there is no delay, while damage arrives only on landing, so starting values have to be read
 * first. Where a test loops over cases, it settles the board before the next case replaces the
 * rows or the board.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/core/helpers/RandomHelper.h"
#include "game/pieces/Attackers.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"
#include "model/tests/ModelTestSupport.h"

using namespace VarnikPieceTest;
using Varnik::Model::AreaModes;

namespace {

// Fixture with a stored game config, three simple pets and one buff row per side. It keeps a
// shared pointer to the current rows so that tests can go on using them after the helper returns.
class HealerTest : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        using namespace Varnik::Model;
        // The default config is static and would carry over between tests, so it is set to null
        // here before a new one is stored, and again in TearDown.
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        // The table has a single level entry, and the cards made by Card are all of level 1.
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        VarnikModelTest::Store({{"Game", {config}}, {"N", {table}}});
        for (const char* key : {"PetA", "PetB", "PetC"}) StorePet(key, 2, false);
    }
    void TearDown() override {
        // The rows hold pointers to the view and to the board's row host, so they are taken off
        // the view before the base class tears its part down.
        View->HeadlessBuffs(PlayerSides::MySide).SetRow(nullptr);
        View->HeadlessBuffs(PlayerSides::DefenderSide).SetRow(nullptr);
        Varnik::Model::TazenGameConfig::Default(nullptr);
        PlacerTest::TearDown();
    }
    // A pet of three hp and the attack given, optionally striking back when struck.
    static void StorePet(const char* key, int32_t attack, bool counters) {
        using namespace Varnik::Model;
        auto pet = std::make_shared<PetInfo>();
        pet->Upgrades = std::make_shared<SkillUpgradeInfo>();
        // This duration becomes the buff's hit points: a PetA buff starts with an Hp of 3.
        pet->Upgrades->BuffDuration = 3;
        pet->Upgrades->Attack = attack;
        if (counters) {
            auto ability = std::make_shared<AttackAbilityInfo>();
            ability->Ability = AttackAbilities::CounterAttack;
            pet->AttackAbilities.push_back(ability);
        }
        VarnikModelTest::Store({{key, {pet}}});
    }
    // Each call puts a new, empty row in place of the old one, so a reference from an earlier call
    // must not be used after it.
    TazenBuffList& MyRow() {
        Row = NewRow(PlayerSides::MySide);
        return *Row;
    }
    TazenBuffList& DefenderRow() {
        Other = NewRow(PlayerSides::DefenderSide);
        return *Other;
    }
    // Builds an empty row and hands it to the view of that side. The row gets its side before the
    // view receives it, and the caller keeps a second owner in Row or Other.
    std::shared_ptr<TazenBuffList> NewRow(PlayerSides side) {
        auto& view = View->HeadlessBuffs(side);
        auto row = std::make_shared<TazenBuffList>(&view, &Board->BuffRowHost());
        row->Side = side;
        view.SetRow(row);
        return row;
    }
    static std::shared_ptr<Varnik::Model::PlayerPetItem> Card(const char* key) {
        auto c = std::make_shared<Varnik::Model::PlayerPetItem>();
        c->Pet = Tessil::String(key);
        c->Level = 1;
        return c;
    }
    std::shared_ptr<TazenBuffList> Row, Other;
};

TEST_F(HealerTest, AHealerOfTwoHealsTheFirstTwoPetBuffsAndFinishesAfterBothLand) {
    TazenBuffList& row = MyRow();
    row.CreateShield(OriginPositionTypes::Skill1, 10, false);
    for (const char* k : {"PetA", "PetB", "PetC"}) row.CreateBuff(Card(k), OriginPositionTypes::Skill1);
    ASSERT_EQ(row.BuffCount(), 4);
    std::vector<int32_t> before;
    // Hit points are noted slot by slot before the heal, because the test compares each buff with
    // its own earlier value.
    for (const auto& b : row.Buffs()) before.push_back(b->Hp);

    auto healer = PopperExtension::CreateBuffHeal(*Board, PlayerSides::MySide, 2, 5, false, 0.0f);
    EXPECT_TRUE(healer->IsStarted());
    EXPECT_FALSE(healer->IsFinished);  // two shots in the air
    Run(*healer);
    EXPECT_TRUE(healer->IsFinished);
    ASSERT_EQ(row.BuffCount(), 4);
    EXPECT_EQ(row.Buffs()[0]->Hp, before[0]);  // the shield has no pet card
    EXPECT_GT(row.Buffs()[1]->Hp, before[1]);
    EXPECT_GT(row.Buffs()[2]->Hp, before[2]);
    // The third pet could be healed as well, but the count of two is used up by slots 1 and 2.
    EXPECT_EQ(row.Buffs()[3]->Hp, before[3]);
}

TEST_F(HealerTest, AHealerWithoutCandidatesFinishesAtOnceAndADelayedOneWaits) {
    MyRow();
    auto none = PopperExtension::CreateBuffHeal(*Board, PlayerSides::MySide, 2, 5, false, 0.0f);
    // With an empty row there is no shot to wait for, so the healer is finished when the call
    // returns, without a frame being run.
    EXPECT_TRUE(none->IsFinished);
    Row->CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
    auto later = PopperExtension::CreateBuffHeal(*Board, PlayerSides::MySide, 0, 5, false, 0.5f);
    EXPECT_FALSE(later->IsFinished);
    // One frame of 0.6 s passes the delay of 0.5 s. Until then even a healer with nothing to do
    // has to stay unfinished.
    Frame(0.6f);
    EXPECT_TRUE(later->IsFinished);  // count 0: nothing to heal once the delay is over
}

// Start delays are real time: at a time scale of 2 a delay of 0.5 s takes
// four frames of 0.125 real seconds, not two of 0.25 game seconds.
TEST_F(HealerTest, StartDelaysWaitInRealTime) {
    MyRow().CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
    DefenderRow().CreateBuff(Card("PetB"), OriginPositionTypes::Skill1);
    PopperExtension::CreateBuffHeal(*Board, PlayerSides::MySide, 1, 5, false, 0.5f);
    PopperExtension::CreateBuffAttack(*Board, PlayerSides::MySide, Card("PetC"), 1, 0, 0.5f);
    Lines.clear();
    // After three frames 0.375 real seconds have passed but 0.75 game seconds, so a delay counted
    // in game time would already have launched both shots here.
    for (int i = 0; i < 3; ++i) ScaledFrame(0.25f, 0.125f);
    EXPECT_EQ(CountLines("CurveMove"), 0);
    ScaledFrame(0.25f, 0.125f);
    EXPECT_EQ(CountLines("CurveMove"), 2) << "the heal and the strike leave together";
    Settle();
}

TEST_F(HealerTest, AGroupAttackOfTwoStrikesTheShieldThreeTimesOrWalksTheSlotsDown) {
    struct Case {
        bool ShieldAbsorbs;
        int32_t ShieldLoss, PetLoss, Shots;
    };
    // The 2 passed to the attack adds two slots to the first, which makes three strikes of 1. An
    // absorbing shield takes all three. Otherwise the strikes go down the row, shield and pet lose
    // 1 each, and the third slot is empty, so only two shots land.
    for (const Case& c : {Case{true, 3, 0, 3}, Case{false, 1, 1, 2}}) {
        SCOPED_TRACE(c.ShieldAbsorbs);
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><ShieldAbsorbGroupAttack>") +
                 (c.ShieldAbsorbs ? "true" : "false") + "</ShieldAbsorbGroupAttack>");
        TazenBuffList& row = MyRow();
        row.CreateShield(OriginPositionTypes::Skill1, 10, false);
        row.CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
        ASSERT_EQ(row.BuffCount(), 2);
        // Both values are read before the attack is created, and the losses below are measured
        // against them.
        const int32_t shield = row.Buffs()[0]->Hp, pet = row.Buffs()[1]->Hp;
        Lines.clear();
        Device->ClearLogs();
        auto attacker =
            PopperExtension::CreateBuffAttack(*Board, PlayerSides::DefenderSide, Card("PetB"), 1, 2, 0.0f);
        EXPECT_FALSE(attacker->IsFinished);
        Run(*attacker);
        EXPECT_TRUE(attacker->IsFinished);
        EXPECT_EQ(shield - row.Buffs()[0]->Hp, c.ShieldLoss);
        EXPECT_EQ(pet - row.Buffs()[1]->Hp, c.PetLoss);
        EXPECT_EQ(CountLines("Impact"), c.Shots);
        // Lets everything still running on this row come to an end before the next case replaces
        // it.
        Settle();
    }
}

// ---------------------------------------------------------------- counters and rest strikes

// A defender buff strikes my pet that strikes back: the counter is the
// striking-back buff's attack, halved under the rule, and never below 1.
TEST_F(HealerTest, ACounterStrikeIsHalvedUnderTheRuleAndAtLeastOne) {
    struct Case {
        int32_t CounterAttack;
        bool Half;
        int32_t Damage;
    };
    // Halving is a whole-number division: 4 gives 2, 3 gives 1, and 1 would give 0 but is raised
    // to 1. Without the rule the 3 stays whole.
    for (const Case& c : {Case{1, true, 1}, Case{3, true, 1}, Case{4, true, 2}, Case{3, false, 3}}) {
        SCOPED_TRACE(testing::Message() << c.CounterAttack << (c.Half ? " halved" : ""));
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><BuffHalfAttackCounter>") +
                 (c.Half ? "true" : "false") + "</BuffHalfAttackCounter>");
        // Stores the pet anew under the same key, so the buff created next carries this case's
        // attack.
        StorePet("Striker", c.CounterAttack, true);
        TazenBuffList& mine = MyRow();
        auto striker = mine.CreateBuff(Card("Striker"), OriginPositionTypes::Skill1);
        ASSERT_EQ(striker->Attack, c.CounterAttack);
        auto attacking = DefenderRow().CreateBuff(Card("PetB"), OriginPositionTypes::Skill1);
        const int32_t mineBefore = striker->Hp, theirsBefore = attacking->Hp;
        Lines.clear();
        // This form is given the striking buff itself and not just a card, and that buff is what
        // the counter hits.
        auto attacker = PopperExtension::CreateBuffAttack(*Board, attacking.get(), 0.0f);
        Run(*attacker);
        EXPECT_TRUE(attacker->IsFinished);
        EXPECT_EQ(CountLines("Impact"), 2) << "the strike and the counter";
        // The pet loses the 2 that is PetB's attack; the halving rule touches only the strike that
        // goes back.
        EXPECT_EQ(mineBefore - striker->Hp, 2);
        // The expected loss is capped at what the buff had: a counter of 3 against an Hp of 3
        // takes all of it.
        EXPECT_EQ(theirsBefore - attacking->Hp, std::min(c.Damage, theirsBefore));
        Settle();
    }
}

TEST_F(HealerTest, TwoStrikesInFlightAtOneBuffHandleItsDefeatOnce) {
    // The shared pointer keeps the buff readable after its defeat, when the row may no longer hold
    // it.
    auto target = DefenderRow().CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
    ASSERT_EQ(target->Hp, 3);
    int calls = 0;
    // Both strikes are launched before any frame runs, and each deals 5 to a buff of 3. The second
    // therefore lands on a buff that is already beaten: its callback still has to run, but the
    // defeat must not be counted or announced again.
    for (int i = 0; i < 2; ++i)
        AttackHelper::HandleAttackBuffFromVectorPosition(*Board, target.get(), Vector3{}, 5, 0.6f, [&] { ++calls; });
    Settle();
    EXPECT_EQ(calls, 2);
    EXPECT_LT(target->Hp, 1);
    EXPECT_EQ(Board->StatsLevel().OpponentPetDefeated, 1);
    EXPECT_EQ(CountLines("GuiTypes.ktype|DefenderPetDefeated"), 1);
}

TEST_F(HealerTest, AStrikeAtABuffOfAShieldedRowHitsTheShieldAndACellStrikeOfNoDamagePopsNothing) {
    TazenBuffList& row = DefenderRow();
    auto shield = row.CreateShield(OriginPositionTypes::Skill1, 10, false);
    auto pet = row.CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
    const int32_t petHp = pet->Hp;
    bool struck = false;
    // The strike is aimed at the pet, yet the shield of the row takes it: 10 less 4 leaves 6, and
    // the pet keeps its hit points.
    AttackHelper::HandleAttackBuffFromVectorPosition(*Board, pet.get(), Vector3{}, 4, 0.6f, [&] { struck = true; });
    Settle();
    EXPECT_TRUE(struck);
    EXPECT_EQ(shield->Hp, 6);
    EXPECT_EQ(pet->Hp, petHp);

    Put(3, 3, "Target");
    Lines.clear();
    bool called = false;
    // A strike of damage 0 still flies, plays its sound once and calls back, so a caller waiting
    // for the callback is not left hanging. The piece on the cell stays.
    AttackHelper::HandleAttackPieceFromVectorPosition(*Board, Vector3{}, 0, {}, Int2(3, 3), 0.6f,
                                                      [&] { called = true; });
    Settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(KeyAt(3, 3), "Target");
    EXPECT_EQ(CountLines("PlaySound_Compo"), 1);
}

// Misses turn into strikes at the other side's board or steps only under the rest rules.
TEST_F(HealerTest, MissesBecomeRestStrikesOnlyUnderTheirRule) {
    // One row per combination of side, rule and target. StepsLost is 4 wherever a defender's miss
    // is turned into a loss of steps, because the attack below is 4; a strike at the defender's
    // board costs no steps.
    struct Case {
        const char* Name;
        PlayerSides Side;
        const char* Rule;
        bool On;
        int32_t Shots, StepsLost;
        bool MyWeapon = false;  // my row holds one weapon, never struck
    };
    const Case cases[] = {
        {"my buff, tower rule", PlayerSides::MySide, "BuffRestAttackTower", true, 1, 0},
        {"my buff, no rule", PlayerSides::MySide, "BuffRestAttackTower", false, 0, 0},
        {"defender buff, step rule", PlayerSides::DefenderSide, "BuffRestAttackStep", true, 1, 4},
        {"defender buff, no rule", PlayerSides::DefenderSide, "BuffRestAttackStep", false, 0, 0},
        {"defender buff at my weapon, step rule", PlayerSides::DefenderSide, "BuffRestAttackStep", true, 1, 4, true},
        {"defender buff at my weapon, no rule", PlayerSides::DefenderSide, "BuffRestAttackStep", false, 0, 0, true},
        // A rule of the other side's attacker changes nothing.
        {"my buff, step rule", PlayerSides::MySide, "BuffRestAttackStep", true, 0, 0},
    };
    {
        auto stick = std::make_shared<Varnik::Model::StickInfo>();
        VarnikModelTest::Store({{"StickW", {stick}}});
        auto pet = std::make_shared<Varnik::Model::PetInfo>();
        pet->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
        pet->Upgrades->BuffDuration = 3;
        // Naming a stored stick is what sets this pet apart from the others, and the buff made
        // from it must report IsWeapon. The stick is stored first.
        pet->PetAsStick = Tessil::String("StickW");
        VarnikModelTest::Store({{"Weapon", {pet}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets a new board, so a stone or a step count changed by one case cannot reach
        // the next.
        MakeFullBoard();
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><") + c.Rule + ">" +
                 (c.On ? "true" : "false") + "</" + c.Rule + ">");
        TazenBuffList& mine = MyRow();
        std::shared_ptr<TazenBuff> weapon;
        if (c.MyWeapon) {
            weapon = mine.CreateBuff(Card("Weapon"), OriginPositionTypes::Skill1);
            ASSERT_TRUE(weapon && weapon->IsWeapon);
        }
        const int32_t weaponHp = weapon ? weapon->Hp : 0;
        // The defender's row is created but left empty, so an attack from my side has no buff to
        // strike and is a miss.
        DefenderRow();
        Put(2, 2, "Stone");  // an obstacle for a strike at the defender's board
        Board->SetStepRest(10);
        // With no step shield the whole damage shows in the step count: 10 goes down to 6 under
        // the step rule.
        Board->SetStepShield(0);
        Lines.clear();
        auto attacker = PopperExtension::CreateBuffAttack(*Board, c.Side, Card("PetB"), 4, 0, 0.0f);
        // Whether there is a shot is settled during creation. This has to be read before Run,
        // after which every case is finished.
        EXPECT_EQ(attacker->IsFinished, c.Shots == 0) << "with no shot it finishes at once";
        Run(*attacker);
        EXPECT_TRUE(attacker->IsFinished);
        EXPECT_EQ(CountLines("Impact"), c.Shots);
        EXPECT_EQ(10 - Board->StepRest(), c.StepsLost);
        if (weapon) {
            EXPECT_EQ(weapon->Hp, weaponHp);
        }
        Settle();
    }
}

// The piece attacker's boss search draws once per boss found; a buff's rest
// strike then draws for each candidate of the finder's first layer that has any.
// Of several bosses at the nearest distance the piece strikes the one first
// in the board's shuffle of all bosses: a twin board of the same seed shuffles
// the same list, and over a few seeds more than one of them comes first.
TEST_F(HealerTest, APieceAttackerStrikesOnlyTheNearestBossFirstInTheShuffledList) {
    // Seen from the piece at (0,0), the first three bosses are two steps away, counted along
    // columns and rows, and the last is ten away.
    const std::vector<Int2> bosses{Int2(2, 0), Int2(1, 1), Int2(0, 2), Int2(5, 5)};
    // Lays the same pieces in the same order on either board. The prediction depends on that: a
    // different layout could change the list to be shuffled and with it the result.
    auto lay = [&] {
        MyRow();
        DefenderRow();
        TazenPiece* piece = Put(0, 0, "Target");
        piece->PieceSide = Varnik::Infos::PieceSides::Attacker;
        piece->Attack = 1;
        for (Int2 c : bosses) Put(c.U, c.V, "Boss")->PieceSide = Varnik::Infos::PieceSides::Defender;
        return piece;
    };
    std::set<std::pair<int32_t, int32_t>> struckAny;
    for (int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        MakeFullBoard(seed);
        lay();
        auto shuffled = Board->FindMainPieces([](TazenPiece& p) { return p.IsBoss(); }, AreaModes::All);
        // This uses up draws of the first board, so the attack is run on a second board made from
        // the same seed, where the random sequence begins again.
        Tessil::Helpers::RandomHelper::Shuffle(shuffled, Board->Random());
        Int2 expected(-1, -1);
        for (TazenPiece* p : shuffled)
            if (p->U() + p->V() == 2) {
                expected = Int2(p->U(), p->V());
                break;
            }

        MakeFullBoard(seed);
        TazenPiece* piece = lay();
        auto attack = PopperExtension::CreatePieceAttack(*Board, piece, PlayerSides::MySide, 0.0f);
        Run(*attack);
        EXPECT_TRUE(attack->IsFinished);
        std::vector<Int2> struck;
        // A boss counts as struck when its cell no longer holds the key Boss; the piece's attack
        // of 1 is enough for that.
        for (Int2 c : bosses)
            if (KeyAt(c.U, c.V) != "Boss") struck.push_back(c);
        ASSERT_EQ(struck.size(), 1u);
        EXPECT_EQ(struck.front(), expected);
        struckAny.insert({struck.front().U, struck.front().V});
        Settle();
    }
    // Eight seeds must give at least two different winners, which rules out a fixed choice by
    // position among equal distances.
    EXPECT_GE(struckAny.size(), 2u);
    EXPECT_EQ(struckAny.count({5, 5}), 0u);
}

TEST_F(HealerTest, AttackersDrawForTheBossSearchThenForEachRestStrike) {
    DrawLedger ledger;
    std::vector<std::string> draws;
    ledger.Attach(Board->Random(), "board");
    ledger.SetSink([&](const DrawLedger::Draw& d) { draws.push_back(std::string(d.Scope)); });
    Board->Ledger = &ledger;

    MyRow();
    DefenderRow();
    TazenPiece* piece = Put(0, 0, "Target");
    piece->PieceSide = Varnik::Infos::PieceSides::Attacker;
    for (Int2 c : {Int2(5, 5), Int2(0, 4)}) Put(c.U, c.V, "Boss")->PieceSide = Varnik::Infos::PieceSides::Defender;
    auto byPiece = PopperExtension::CreatePieceAttack(*Board, piece, PlayerSides::MySide, 0.0f);
    // Two bosses give two draws, and they are already made when the attack has been created,
    // before Run steps it.
    EXPECT_EQ(draws, (std::vector<std::string>{"", ""}));
    Run(*byPiece);
    EXPECT_TRUE(byPiece->IsFinished);
    Settle();
    draws.clear();

    // No boss or bomb left to find: the obstacles are the layer taken.
    MakeFullBoard();
    // The new board brings its own random source, so the ledger has to be attached again and set
    // on the board once more.
    ledger.Attach(Board->Random(), "board");
    Board->Ledger = &ledger;
    MyRow();
    DefenderRow();
    SetRules("<AttackAreaPiece>Area_Attack</AttackAreaPiece><BuffRestAttackTower>true</BuffRestAttackTower>");
    for (int32_t u = 0; u < 3; ++u) Put(u, 6, "Stone");
    auto buff = PopperExtension::CreateBuffAttack(*Board, PlayerSides::MySide, Card("PetB"), 1, 1, 0.0f);
    // Three stones are three candidates, so one strike makes three draws. The row is empty and the
    // attack covers two slots, which gives six draws in all.
    const std::vector<std::string> strike(3, "PieceFinderExtensions.FindPositions");
    std::vector<std::string> both = strike;
    both.insert(both.end(), strike.begin(), strike.end());
    EXPECT_EQ(draws, both) << "two slots missed, two strikes";
    // Cleared before the run, so that whatever is recorded from here on comes from the landings.
    draws.clear();
    Run(*buff);
    EXPECT_TRUE(buff->IsFinished);
    EXPECT_TRUE(draws.empty()) << "the landings draw nothing";
    Settle();
    // The ledger is a local object and the board outlives it, so the board's pointer is dropped
    // before the test returns.
    Board->Ledger = nullptr;
}

}  // namespace
