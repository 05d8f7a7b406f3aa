// Both sides' buff rows of the sample battle, driven headless frame by frame:
// after each operation the slots, kinds, hp and the ability totals equal
// tables worked out by hand from the row and total rules.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "config/CoreInfoFamily.h"
#include "config/InfoLoader.h"
#include "config/LevelWinCondition.h"
#include "config/ResourceLoader.h"
#include "config/tests/FakeResourceLoader.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Cards.h"

namespace VarnikSkillTest {
namespace {

using VarnikModelTest::Store;

// The row's questions answered by the board the rows sit on.
class BoardRowHost final : public IBuffRowHost {
public:
    // Board and view are held by reference, so both must outlive this host. The test builds a new
    // host for each configuration, once the rules are set.
    explicit BoardRowHost(TazenBoard& board, IBoardView& view) : _board(board), _view(view) {}
    // Texts in the order they arrive, from both rows, since the two share one host. The test
    // compares the whole list at the end of a configuration.
    std::vector<std::string> Notices;
    // Passed on to the real board, so a row that asks for a recalculation changes the same totals
    // the test reads.
    void CalculateAbility() override { _board.CalculateAbility(); }
    void DoControllerAction(const Tessil::String&, TazenBuff*) override {}
    // The colour becomes part of the recorded string: a red "multiple" is stored as "multiple red"
    // and would no longer match the expected list.
    void ShowBigNotifyText(const Tessil::String& text, bool red) override {
        Notices.push_back(text.str() + (red ? " red" : ""));
    }
    void PlaySound(const Tessil::String&) override {}
    IBoardView* BoardView() override { return &_view; }
    std::shared_ptr<StickInfo> MainStickInfo() const override { return nullptr; }
    void ResetMainStick() override {}
    DefenderStick* StickDefend() override { return nullptr; }
    // This text and the next one differ so that the notices tell a granted copy from a refused
    // one.
    Tessil::String TextCreateMultipleBuff() const override { return Tessil::String("multiple"); }
    Tessil::String TextNotEnoughSpaceForMultiple() const override { return Tessil::String("no space"); }

private:
    TazenBoard& _board;
    IBoardView& _view;
};

// Fixture for rows on a real board and a headless view. The info managers, the current loader and
// the default config are global state, so they are reset both before and after the test. The rows
// themselves are built inside the test, once per configuration, because they depend on its rules.
class BuffRowsScenario : public SkillTest {
protected:
    // Order matters: old infos are cleared and the loader is made current before the sample config
    // is read, and the level can be looked up only after that.
    void SetUp() override {
        SkillTest::SetUp();
        ClearInfos();
        Loader = std::make_shared<Varnik::Infos::FakeResourceLoader>();
        Varnik::Infos::ResourceLoader::SetCurrent(Loader);
        Varnik::Infos::CoreInfoFamily::Initialize();
        // VARNIK_SOURCE_DIR must expand to a string literal, because it is joined to the path at
        // compile time.
        std::ifstream in(VARNIK_SOURCE_DIR "/content/sample/config.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Varnik::Infos::InfoLoader::ReadDataXml(text.str());
        Mode->Level = Varnik::Infos::LevelInfoManager::Global().GetInfo(Tessil::String("Battle_1_1"), true);

        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        config->CardLevelUpNormal = Tessil::String("N");
        // One entry is enough for the table here, as the cards that Apply creates are all of level
        // 1.
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        Store({{"Game", {config}}, {"N", {table}}});
        // Weapon pets refer to this stick by its key "WS", through PetAsStick.
        auto stick = std::make_shared<StickInfo>();
        Store({{"WS", {stick}}});

        // Mine: a buff-skill pet, a weapon and a plain pet; theirs the same.
        StorePet("MB", Buff(2, AttackAbilities::AddStickLength, 1.5f, true));
        // Keys are the side's prefix plus the card letter, as Apply joins them: "M" and "W" give
        // "MW". The hit points 2, 4 and 3 differ per card, so damage to the wrong card shows in
        // the slots. Two abilities of 1.5 expose early rounding: 5 + 1.5 + 1.5 is 8, but
        // truncating each one first would give 7.
        StorePet("MW", Weapon(4, AttackAbilities::AddStickLength, 1.5f));
        StorePet("MA", Buff(3, AttackAbilities::AddSteps, 2.0f, false));
        // Their cards lower my results: ScoreMultiplier 1 makes their rate 1 + 1 = 2, which halves
        // my multiplier to 0.5.
        StorePet("DB", DefendBuff(2, DefendAbilities::ScoreMultiplier, 1.0f, true));
        StorePet("DW", DefendWeapon(4, DefendAbilities::AddDishPower, 1.0f));
        StorePet("DA", DefendBuff(3, DefendAbilities::ReduceStep, 1.0f, false));
    }
    // Undoes the globals first and leaves the base fixture for last, the reverse of SetUp.
    void TearDown() override {
        Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
        ClearInfos();
        TazenGameConfig::Default(nullptr);
        SkillTest::TearDown();
    }

    // These managers are shared by the whole process, so entries left by another test in the same
    // binary would otherwise still be found here.
    static void ClearInfos() {
        using namespace Varnik::Infos;
        GameConfigInfoManager::Global().Clear();
        LevelInfoManager::Global().Clear();
        PieceInfoManager::Global().Clear();
        PieceGroupManager::Global().Clear();
        GameConfigInfo::ResetDefaultForTests();
        LevelWinConditionFormatter::ResetForTests();
    }

    // Abilities name their value by the key of a stored curve, so each value gets its own
    // one-level curve. The key uses the count before the push: curve0, then curve1, and so on.
    Tessil::String Curve(float v) {
        auto curve = std::make_shared<ValueLevelUpInfo>();
        curve->LevelUps = {v};
        _keys.push_back("curve" + std::to_string(_keys.size()));
        Store({{_keys.back().c_str(), {curve}}});
        return Tessil::String(_keys.back());
    }
    void StorePet(const char* key, std::shared_ptr<PetInfo> pet) { Store({{key, {pet}}}); }
    // BuffDuration is what a buff starts with as hit points: Base(2) for "MB" is the 2 in the slot
    // text "BMB2".
    std::shared_ptr<PetInfo> Base(int32_t hp) {
        auto pet = std::make_shared<PetInfo>();
        pet->Upgrades = std::make_shared<SkillUpgradeInfo>();
        pet->Upgrades->BuffDuration = hp;
        pet->Upgrades->Attack = 2;
        return pet;
    }
    void AddAttack(PetInfo& pet, AttackAbilities a, float v) {
        auto e = std::make_shared<AttackAbilityInfo>();
        e->Ability = a;
        e->LevelUps = Curve(v);
        e->StaticMode = false;  // counts while the card is a buff
        pet.AttackAbilities.push_back(e);
    }
    void AddDefend(PetInfo& pet, DefendAbilities a, float v) {
        auto e = std::make_shared<DefendAbilityInfo>();
        e->Ability = a;
        e->LevelUps = Curve(v);
        e->StaticMode = false;
        pet.DefendAbilities.push_back(e);
    }
    // With buffSkill the card counts as a buff-skill card, which is what BuffAbilityOrder sorts
    // by. Its MoveDish touches none of the compared totals; only the ability `a` does.
    std::shared_ptr<PetInfo> Buff(int32_t hp, AttackAbilities a, float v, bool buffSkill) {
        auto pet = Base(hp);
        AddAttack(*pet, a, v);
        if (buffSkill) {
            pet->AttackSkill = AttackSkillTypes::CreateBuff;
            pet->AttackBuff = AttackAbilities::MoveDish;
        }
        return pet;
    }
    // The CreateWeapon skill is what makes the card a weapon in the row, shown as "W" and kept
    // behind the buffs in all the tables.
    std::shared_ptr<PetInfo> Weapon(int32_t hp, AttackAbilities a, float v) {
        auto pet = Base(hp);
        AddAttack(*pet, a, v);
        pet->AttackSkill = AttackSkillTypes::CreateWeapon;
        pet->PetAsStick = Tessil::String("WS");
        return pet;
    }
    // Defending counterpart of Buff. AddDishLength has no column in the tables either, so
    // buffSkill affects only the order.
    std::shared_ptr<PetInfo> DefendBuff(int32_t hp, DefendAbilities a, float v, bool buffSkill) {
        auto pet = Base(hp);
        AddDefend(*pet, a, v);
        if (buffSkill) {
            pet->DefendSkill = DefendSkillTypes::CreateBuff;
            pet->DefendBuff = DefendAbilities::AddDishLength;
        }
        return pet;
    }
    std::shared_ptr<PetInfo> DefendWeapon(int32_t hp, DefendAbilities a, float v) {
        auto pet = Base(hp);
        AddDefend(*pet, a, v);
        pet->DefendSkill = DefendSkillTypes::CreateWeapon;
        pet->PetAsStick = Tessil::String("WS");
        return pet;
    }

    // The row keeps raw pointers to its view and to RowHost, so RowHost must be set before this
    // call. BuffRows owns the row, and the returned reference stays valid when a second row is
    // added, since only the shared pointers move.
    TazenBuffList& BuffRow(PlayerSides side) {
        auto& view = View->HeadlessBuffs(side);
        auto row = std::make_shared<TazenBuffList>(&view, RowHost.get());
        row->Side = side;
        view.SetRow(row);
        BuffRows.push_back(row);
        return *row;
    }
    // Slots as "kind key hp": S for the shield, W for weapons, B for buffs.
    static std::string Slots(const TazenBuffList& row) {
        // Besides building the text, this checks that each buff's position type still fits its
        // index, which inserting or removing a card in front of it changes.
        std::string s;
        for (const auto& b : row.Buffs()) {
            if (!s.empty()) s += ",";
            // The shield is tested first, and its key is left out, so it reads "S10" whatever else
            // is set on it.
            s += b->IsShield ? "S" : b->IsWeapon ? "W" : "B";
            if (!b->IsShield) s += b->PetKey().str();
            s += std::to_string(b->Hp);
            EXPECT_EQ(b->PositionType, TazenBuff::GetPositionType(b->Index));
        }
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::shared_ptr<Varnik::Infos::FakeResourceLoader> Loader;
    // Declared before BuffRows and therefore destroyed after it, because the rows point to this
    // host.
    std::unique_ptr<BoardRowHost> RowHost;
    std::vector<std::shared_ptr<TazenBuffList>> BuffRows;

private:
    // A deque, because growing it at the end never moves existing strings: the c_str() pointers
    // given to Store stay valid for the fixture's lifetime. A vector could move them.
    std::deque<std::string> _keys;
};

// One step of a scenario: the operation, then the state expected after it. Steps build on each
// other, so a table holds only in its given order.
struct Expected {
    const char* Op;
    const char* Mine;
    const char* Theirs;
    // With two A cards on each side: 25 + 2 * 2 - 2 * 1 = 27.
    int32_t Step;        // the level's 25 + my AddSteps - their ReduceStep
    // With only MB: 5 + 1.5 = 6.5, cut to 6. With MB and MW: 5 + 3 = 8.
    int32_t StickFoods;  // 5 + my AddStickLength (1.5 per card, truncated after the sum)
    int32_t DishPower;   // 1 + their AddDishPower
    float DefendRate;    // 1 + their ScoreMultiplier
    float Multiplier;    // my rate 1 over theirs
};

// Each operation on both rows, then a second of frames at 1/60 s.
void Apply(const std::string& op, TazenBuffList& row, const char* prefix) {
    // Each call makes a new item, so the copy made by "multiple A" comes from a separate item that
    // names the same pet.
    auto card = [&](const char* k) {
        auto c = std::make_shared<PlayerPetItem>();
        c->Pet = Tessil::String(std::string(prefix) + k);
        c->Level = 1;
        return c;
    };
    const auto from = OriginPositionTypes::Skill1;
    // Slots count from the front of the row, shield included: with a shield at 0, "damage 5 at 1"
    // hits the first card. Its surplus is lost, as the next card keeps its 3 hit points. An
    // unknown name fails the test instead of passing as a step without effect.
    if (op == "create B") row.CreateBuff(card("B"), from);
    else if (op == "create W") row.CreateBuff(card("W"), from);
    else if (op == "create A") row.CreateBuff(card("A"), from);
    else if (op == "multiple A") EXPECT_EQ(row.CreateMultipleBuff(card("A"), from, 1), 1);
    else if (op == "shield 10") row.CreateShield(from, 10, false);
    else if (op == "shield 6") row.CreateShield(from, 6, false);
    else if (op == "damage 5 at 1") EXPECT_TRUE(row.HandleBuffDamage(1, 5));
    else if (op == "damage 4 at 0") EXPECT_TRUE(row.HandleBuffDamage(0, 4));
    else if (op == "new turn") EXPECT_FALSE(row.HandleNewTurn());
    else ADD_FAILURE() << op;
}

}  // namespace

TEST_F(BuffRowsScenario, RowsAndTotalsUnderThreeConfigurations) {
    ASSERT_TRUE(Mode->Level);
    // Every Step value in the tables counts from this limit, so a changed sample level stops the
    // test here.
    ASSERT_EQ(Mode->Level->UserStepLimit, 25);
    // Both rows start B, then the weapon, then A; A is then doubled; a shield
    // of 10 is offered 6 more; slot 1 takes 5 (more than any buff has) and
    // the shield 4; a turn passes (no hp loss is configured).
    const std::vector<Expected> plain = {
        {"create B", "BMB2", "BDB2", 25, 6, 1, 2.0f, 0.5f},
        {"create W", "BMB2,WMW4", "BDB2,WDW4", 25, 8, 2, 2.0f, 0.5f},
        {"create A", "BMB2,BMA3,WMW4", "BDB2,BDA3,WDW4", 26, 8, 2, 2.0f, 0.5f},
        {"multiple A", "BMB2,BMA3,BMA3,WMW4", "BDB2,BDA3,BDA3,WDW4", 27, 8, 2, 2.0f, 0.5f},
        {"shield 10", "S10,BMB2,BMA3,BMA3,WMW4", "S10,BDB2,BDA3,BDA3,WDW4", 27, 8, 2, 2.0f, 0.5f},
        {"shield 6", "S10,BMB2,BMA3,BMA3,WMW4", "S10,BDB2,BDA3,BDA3,WDW4", 27, 8, 2, 2.0f, 0.5f},
        // The buff-skill cards leave: their stick length and score rate go.
        {"damage 5 at 1", "S10,BMA3,BMA3,WMW4", "S10,BDA3,BDA3,WDW4", 27, 6, 2, 1.0f, 1.0f},
        {"damage 4 at 0", "S6,BMA3,BMA3,WMW4", "S6,BDA3,BDA3,WDW4", 27, 6, 2, 1.0f, 1.0f},
        {"new turn", "S6,BMA3,BMA3,WMW4", "S6,BDA3,BDA3,WDW4", 27, 6, 2, 1.0f, 1.0f},
    };
    // Plain cards go before the buff-skill cards: A lands in front of B, its
    // copy after it, and slot 1 is then the first A.
    const std::vector<Expected> abilityOrder = {
        {"create B", "BMB2", "BDB2", 25, 6, 1, 2.0f, 0.5f},
        {"create W", "BMB2,WMW4", "BDB2,WDW4", 25, 8, 2, 2.0f, 0.5f},
        {"create A", "BMA3,BMB2,WMW4", "BDA3,BDB2,WDW4", 26, 8, 2, 2.0f, 0.5f},
        {"multiple A", "BMA3,BMA3,BMB2,WMW4", "BDA3,BDA3,BDB2,WDW4", 27, 8, 2, 2.0f, 0.5f},
        {"shield 10", "S10,BMA3,BMA3,BMB2,WMW4", "S10,BDA3,BDA3,BDB2,WDW4", 27, 8, 2, 2.0f, 0.5f},
        {"shield 6", "S10,BMA3,BMA3,BMB2,WMW4", "S10,BDA3,BDA3,BDB2,WDW4", 27, 8, 2, 2.0f, 0.5f},
        {"damage 5 at 1", "S10,BMA3,BMB2,WMW4", "S10,BDA3,BDB2,WDW4", 26, 8, 2, 2.0f, 0.5f},
        {"damage 4 at 0", "S6,BMA3,BMB2,WMW4", "S6,BDA3,BDB2,WDW4", 26, 8, 2, 2.0f, 0.5f},
        {"new turn", "S6,BMA3,BMB2,WMW4", "S6,BDA3,BDB2,WDW4", 26, 8, 2, 2.0f, 0.5f},
    };
    // Shields add up: 10 + 6 = 16, less 4 = 12.
    std::vector<Expected> accumulate = plain;
    // Patches by position: 5 is "shield 6", and 6 to 8 are the steps after it. A step added to the
    // plain table before these would shift them. The totals stay as copied, since a shield adds to
    // none of them.
    accumulate[5].Mine = "S16,BMB2,BMA3,BMA3,WMW4";
    accumulate[5].Theirs = "S16,BDB2,BDA3,BDA3,WDW4";
    accumulate[6].Mine = "S16,BMA3,BMA3,WMW4";
    accumulate[6].Theirs = "S16,BDA3,BDA3,WDW4";
    for (int i : {7, 8}) {
        accumulate[static_cast<std::size_t>(i)].Mine = "S12,BMA3,BMA3,WMW4";
        accumulate[static_cast<std::size_t>(i)].Theirs = "S12,BDA3,BDA3,WDW4";
    }

    // The text is the rules fragment given to SetRules; empty means no field is set. The tables
    // are held by pointer and must outlive the loop.
    const std::pair<const char*, const std::vector<Expected>*> configurations[] = {
        {"", &plain},
        {"<BuffAbilityOrder>true</BuffAbilityOrder>", &abilityOrder},
        {"<BuffShieldAccumulate>true</BuffShieldAccumulate>", &accumulate},
    };
    for (const auto& [fields, table] : configurations) {
        SCOPED_TRACE(fields);
        // The rules are set before the host and the rows are made, so everything below is built
        // under this configuration.
        SetRules(fields);
        RowHost = std::make_unique<BoardRowHost>(*Board, *View);
        BuffRows.clear();
        TazenBuffList& mine = BuffRow(PlayerSides::MySide);
        TazenBuffList& theirs = BuffRow(PlayerSides::DefenderSide);
        for (const auto& e : *table) {
            SCOPED_TRACE(e.Op);
            Apply(e.Op, mine, "M");
            // Both rows take the operation before any frame runs, as the totals mix the two sides:
            // after "create A" the steps are 25 + 2 - 1 = 26.
            Apply(e.Op, theirs, "D");
            Frames(60);
            // Asked for directly, so the totals do not depend on whether the operation itself
            // triggered a recalculation.
            Board->CalculateAbility();
            const auto ability = GamePlays::Ability();
            ASSERT_TRUE(ability);
            EXPECT_EQ(Slots(mine), e.Mine);
            EXPECT_EQ(Slots(theirs), e.Theirs);
            EXPECT_EQ(ability->Attack_Step, e.Step);
            EXPECT_EQ(ability->Attack_StickFoodCount, e.StickFoods);
            EXPECT_EQ(ability->Defend_DishPower, e.DishPower);
            // Exact comparison works for these floats: 2, 1 and 0.5 are all represented without
            // rounding.
            EXPECT_EQ(ability->Defend_ScoreMultiplier, e.DefendRate);
            EXPECT_EQ(ability->ScoreMultiplier, e.Multiplier);
        }
        // One plain notice per row, from "multiple A"; the other operations must leave none.
        EXPECT_EQ(RowHost->Notices, (std::vector<std::string>{"multiple", "multiple"}));
        // The view outlives this pass, so its rows are detached before the next pass replaces the
        // host they point to.
        View->HeadlessBuffs(PlayerSides::MySide).SetRow(nullptr);
        View->HeadlessBuffs(PlayerSides::DefenderSide).SetRow(nullptr);
    }
}

}  // namespace VarnikSkillTest
