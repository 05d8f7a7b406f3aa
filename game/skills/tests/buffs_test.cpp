/*
 * Checks the buff row of a card game by driving a real TazenBuffList through a fake view and a
 * fake host that write down what they are told. The fixture fills the process-wide card store and
 * configuration, then builds the row on top of them, so a test that needs other settings has to
 * rebuild everything. Tests add cards by key and compare the row as one short string such as
 * "S5,A,B,W". Hp arithmetic is tested on loose TazenBuff objects, and a last test without the
 * fixture pins which skill status codes count as a cast.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "config/tests/ConfigTestSupport.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "game/skills/TazenBuffList.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

using namespace Varnik::Game;
using namespace Varnik::Model;
using VarnikModelTest::Store;

namespace {

// Writes into the log of the list view that made it, held by reference, so effects on separate
// buffs end up in one sequence and that list view has to outlive this object.
class FakeBuffView : public IBuffView {
public:
    explicit FakeBuffView(std::vector<std::string>& log) : Log(log) {}
    std::vector<std::string>& Log;
    void ClearSumRecord() override {}
    void HighlightEffect(IBoardView&) override { Log.push_back("highlight"); }
    void ReadyAttackEffect(float, float) override {}
    void ScaleUpDownEffect(float, float) override { Log.push_back("pulse"); }
    void SetWrap(PieceWrapType, PieceWrapType) override { Log.push_back("wrap"); }
    void ShowBuffDamage(IBoardView&, int32_t damage) override { Log.push_back("damage " + std::to_string(damage)); }
    void UpdateHp(bool) override {}
    TazenBuff* BuffMain() const noexcept override { return nullptr; }
    bool IsAlive() const noexcept override { return true; }
    void DamageDestroy(IBoardView&, float) override { Log.push_back("damage destroy"); }
    void ScaleZeroDestroy(float, float) override { Log.push_back("destroy"); }
};

class FakeBuffListView : public IBuffListView {
public:
    std::vector<std::string> Log;
    // Owns the views. The row is handed weak pointers only, which would expire at once if nothing
    // here kept the objects alive.
    std::vector<std::shared_ptr<FakeBuffView>> Views;
    TazenBuffList* BuffListMain() const noexcept override { return nullptr; }
    std::weak_ptr<IBuffView> CreateBuff(const std::shared_ptr<PlayerPetItem>&) override { return Make(); }
    std::weak_ptr<IBuffView> CreateShield(int32_t) override { return Make(); }
    void StartBuffEnterEffect(TazenBuff*, OriginPositionTypes) override { Log.push_back("enter"); }
    void StartBuffReplaceEffect(TazenBuff*) override { Log.push_back("replace"); }
    // Not logged, so a mere change of positions does not count as an effect where a test asks
    // whether the log stayed empty.
    void UpdateBuffPositions(bool, float, float) override {}

private:
    // Stores the view before handing out the weak pointer, because the vector holds the owning
    // reference.
    std::weak_ptr<IBuffView> Make() {
        Views.push_back(std::make_shared<FakeBuffView>(Log));
        return Views.back();
    }
};

class FakeHost : public IBuffRowHost {
public:
    std::vector<std::string> Notices;
    int Calculations = 0;
    IBoardView* Board = nullptr;
    // What the host reports as the main stick. It stays null until a test puts a weapon's stick
    // here to play the fitted one.
    std::shared_ptr<StickInfo> Fitted;
    int StickResets = 0;
    void CalculateAbility() override { ++Calculations; }
    void DoControllerAction(const Tessil::String&, TazenBuff*) override {}
    void ShowBigNotifyText(const Tessil::String& text, bool red) override {
        // Folds the colour into the text, so one string comparison covers both: a red "no space"
        // is kept as "no space red".
        Notices.push_back(text.str() + (red ? " red" : ""));
    }
    void PlaySound(const Tessil::String&) override {}
    IBoardView* BoardView() override { return Board; }
    std::shared_ptr<StickInfo> MainStickInfo() const override { return Fitted; }
    void ResetMainStick() override { ++StickResets; }
    DefenderStick* StickDefend() override { return nullptr; }
    Tessil::String TextCreateMultipleBuff() const override { return Tessil::String("multiple"); }
    Tessil::String TextNotEnoughSpaceForMultiple() const override { return Tessil::String("no space"); }
};

class Buffs : public ::testing::Test {
protected:
    // The order matters: old global state goes first, then configuration and cards are loaded, and
    // the row is built last so that it starts with both in place. A and C are plain buffs with 3
    // hp, B and D carry MoveDish, Z has 0 hp, and W is a weapon whose stick "WS" holds MoveDish.
    void SetUp() override {
        ModelFormatter::Initialize();
        Reset();
        Configure(Fields);
        auto stick = std::make_shared<StickInfo>();
        auto entry = std::make_shared<AttackAbilityInfo>();
        entry->Ability = AttackAbilities::MoveDish;
        stick->AttackAbilities = {entry};
        Store({{"WS", {stick}},
               {"A", {PetDef(3)}},
               {"C", {PetDef(3)}},
               {"B", {PetDef(3, AttackAbilities::MoveDish)}},
               {"D", {PetDef(3, AttackAbilities::MoveDish)}},
               {"Z", {PetDef(0)}},
               {"W", {PetDef(5, AttackAbilities::None, "WS")}}});
        Row = std::make_unique<TazenBuffList>(&View, &Host);
    }
    // The card store and the configuration are global to the process, so what is left in them
    // would leak into the next test.
    void TearDown() override { Reset(); }
    static void Reset() {
        Tessil::DataStorage::ResetForTests();
        Varnik::Infos::GameConfigInfoManager::Global().Clear();
    }

    // The same row afresh under a configuration with these fields.
    void Restart(const std::string& fields) {
        // Has to be set before SetUp runs, since SetUp configures from this member.
        Fields = fields;
        View = FakeBuffListView{};
        Host = FakeHost{};
        SetUp();
    }

    // The configuration in use, with the given fields.
    static void Configure(const std::string& fields) {
        // The fields are pasted in beside the key of a single "default" entry. An empty string
        // leaves them all out, which is how the tests reach the built-in values.
        auto doc = Varnik::Infos::Testing::Parse("<GameConfig><C><Key>default</Key>" + fields + "</C></GameConfig>");
        Varnik::Infos::GameConfigInfoManager::Global().ReadXml(doc->document_element(), false);
    }

    // The hp is stored as BuffDuration, from which the row takes a new buff's Hp. A stick key
    // turns the card into a weapon and is applied last, so CreateWeapon would replace CreateBuff
    // if both were given.
    static std::shared_ptr<PetInfo> PetDef(int32_t hp, AttackAbilities buff = AttackAbilities::None,
                                           const char* stick = nullptr) {
        auto pet = std::make_shared<PetInfo>();
        pet->Upgrades = std::make_shared<SkillUpgradeInfo>();
        pet->Upgrades->BuffDuration = hp;
        pet->Upgrades->Attack = 2;
        if (buff != AttackAbilities::None) {
            pet->AttackSkill = AttackSkillTypes::CreateBuff;
            pet->AttackBuff = buff;
        }
        if (stick) {
            pet->PetAsStick = Tessil::String(stick);
            pet->AttackSkill = AttackSkillTypes::CreateWeapon;
        }
        return pet;
    }

    static std::shared_ptr<PlayerPetItem> Card(const char* key) {
        auto card = std::make_shared<PlayerPetItem>();
        card->Pet = Tessil::String(key);
        card->Level = 1;
        return card;
    }

    TazenBuffList::BuffPtr Add(const char* key) { return Row->CreateBuff(Card(key), OriginPositionTypes::Skill1); }

    // A shield shows as S and its hp, any other buff as its card key, in row order: a shield of 5
    // followed by A gives "S5,A".
    std::string Slots() const {
        std::string s;
        for (const auto& b : Row->Buffs()) {
            if (!s.empty()) s += ",";
            s += b->IsShield ? "S" + std::to_string(b->Hp) : b->PetKey().str();
        }
        return s;
    }

    std::string Fields;
    FakeBuffListView View;
    FakeHost Host;
    // Declared after View and Host, whose addresses it receives, so it is destroyed before them.
    std::unique_ptr<TazenBuffList> Row;
};

}  // namespace

// Indexes 0 to 11 map to Buff1 to Buff12. An index outside that range, below or above, falls back
// to Buff1.
TEST_F(Buffs, PositionTypes) {
    EXPECT_EQ(TazenBuff::GetPositionType(0), OriginPositionTypes::Buff1);
    EXPECT_EQ(TazenBuff::GetPositionType(11), OriginPositionTypes::Buff12);
    EXPECT_EQ(TazenBuff::GetPositionType(12), OriginPositionTypes::Buff1);
    EXPECT_EQ(TazenBuff::GetPositionType(-1), OriginPositionTypes::Buff1);
}

// Healing 1 hp by 10 gives 11. With MaxLimit it stops at HpMax, here 4; without it only the shield
// cap applies, which is 8 when configured so and 50 by default, so 11 passes unchanged.
TEST_F(Buffs, HealCapsAndReduceSaturates) {
    struct Case {
        bool MaxLimit;
        const char* Config;
        int32_t Expected;
    } cases[] = {{true, "", 4}, {false, "", 11}, {false, "<MaxShield>8</MaxShield>", 8}};
    for (const auto& c : cases) {
        Restart(c.Config);
        // An empty view pointer is enough here, as only the numbers are under test.
        TazenBuff buff{std::weak_ptr<IBuffView>()};
        buff.HpMax = 4;
        buff.Hp = 1;
        buff.Heal(10, c.MaxLimit);
        EXPECT_EQ(buff.Hp, c.Expected);
    }
    Restart("");
    TazenBuff buff{std::weak_ptr<IBuffView>()};
    buff.Hp = 3;
    buff.Heal(INT32_MAX, false);  // no wrap past the cap
    EXPECT_EQ(buff.Hp, 50);
    EXPECT_TRUE(buff.ReduceHp(INT32_MIN, true));  // a negative hit never heals
    EXPECT_EQ(buff.Hp, 50);
    EXPECT_TRUE(buff.ReduceHp(INT32_MAX, true));
    EXPECT_EQ(buff.Hp, 0);
    buff.Hp = 3;
    // The result tells whether the buff still had hp before the hit, not whether it survived: 3 hp
    // hit by 5 ends at 0 and returns true, and the next hit returns false.
    EXPECT_TRUE(buff.ReduceHp(5, true));
    EXPECT_EQ(buff.Hp, 0);
    EXPECT_FALSE(buff.ReduceHp(5, true));
}

// With three places taken by S5, A and C, adding B pushes out A, the first buff behind the shield.
// The rest move up and get new position types, so the third slot is Buff3 again.
TEST_F(Buffs, OverflowKeepsTheLeadingShield) {
    Restart("<BuffCountMax>3</BuffCountMax>");
    Row->CreateShield(OriginPositionTypes::Skill1, 5, false);
    Add("A");
    Add("C");
    EXPECT_EQ(Slots(), "S5,A,C");
    Add("B");
    EXPECT_EQ(Slots(), "S5,C,B");
    EXPECT_EQ(Row->GetBuffAt(2)->PositionType, OriginPositionTypes::Buff3);
}

// Neither the leading shield nor the buff just added is thrown out, so a limit of 1 leaves two
// entries and a limit of 0 leaves one. The removal loop has to stop when nothing removable is
// left.
TEST_F(Buffs, AnUnreachableLimitEndsTheOverflowWithoutHanging) {
    Restart("<BuffCountMax>1</BuffCountMax>");
    Row->CreateShield(OriginPositionTypes::Skill1, 5, false);
    Add("A");
    EXPECT_EQ(Slots(), "S5,A");
    Restart("<BuffCountMax>0</BuffCountMax>");
    Add("A");
    EXPECT_EQ(Slots(), "A");
}

// The shield goes to the front although it is added after the others, and the weapon stays at the
// end although it came first. In between, BuffAbilityOrder puts plain buffs before those with an
// ability, so C lands before B; without it C follows B by arrival.
TEST_F(Buffs, SlotOrderByKind) {
    struct Case {
        const char* Config;
        const char* Added;
        const char* Slots;
    } cases[] = {{"<BuffAbilityOrder>true</BuffAbilityOrder>", "C", "S5,A,C,B,W"},
                 {"<BuffAbilityOrder>true</BuffAbilityOrder>", "D", "S5,A,B,D,W"},
                 {"", "C", "S5,A,B,C,W"}};
    for (const auto& c : cases) {
        Restart(c.Config);
        Add("W");
        Add("A");
        Add("B");
        Row->CreateShield(OriginPositionTypes::Skill1, 5, false);
        EXPECT_EQ(Slots(), "S5,A,B,W");
        Add(c.Added);
        EXPECT_EQ(Slots(), c.Slots) << c.Config << c.Added;
    }
}

// A second shield changes the first instead of taking a slot. By default the larger value wins, so
// 10 and 6 stay 10 without any effect shown, while 14 replaces 10. Accumulating adds them to 16,
// or to 12 when MaxShield cuts the sum.
TEST_F(Buffs, ShieldsMerge) {
    struct Case {
        const char* Config;
        int32_t Gain;
        int32_t Expected;
        bool Effect;
    } cases[] = {{"", 6, 10, false},
                 {"", 14, 14, true},
                 {"<BuffShieldAccumulate>true</BuffShieldAccumulate>", 6, 16, true},
                 {"<BuffShieldAccumulate>true</BuffShieldAccumulate><MaxShield>12</MaxShield>", 6, 12, true}};
    for (const auto& c : cases) {
        Restart(c.Config);
        auto shield = Row->CreateShield(OriginPositionTypes::Skill1, 10, false);
        // Drops what the first shield logged, so that the check below sees the merge alone.
        View.Log.clear();
        EXPECT_EQ(Row->CreateShield(OriginPositionTypes::Skill1, c.Gain, false), shield);
        EXPECT_EQ(shield->Hp, c.Expected);
        EXPECT_EQ(!View.Log.empty(), c.Effect);
        EXPECT_EQ(Row->BuffCount(), 1);
    }
}

TEST_F(Buffs, ARepeatedWeaponIsRefreshed) {
    auto weapon = Add("W");
    ASSERT_TRUE(weapon->IsWeapon);
    // The ability sits on the stick and not on the card, so the buff itself reports none.
    EXPECT_FALSE(weapon->HasAbility);
    weapon->Hp = 1;
    EXPECT_EQ(Add("W"), weapon);
    EXPECT_EQ(weapon->Hp, 5);
    EXPECT_EQ(Row->BuffCount(), 1);
    // Ending it gives the stick back only while it is the fitted one.
    Host.Fitted = weapon->WeaponInfo;
    EXPECT_TRUE(Row->RemoveWeaponBuff(nullptr));
    EXPECT_EQ(Host.StickResets, 1);
}

// With AttackerBuffSleep a new ordinary buff starts wrapped in SleepOneStep and cannot attack
// until the next turn removes the wrap. A weapon is exempt and starts unwrapped.
TEST_F(Buffs, AWeaponNeverSleeps) {
    Restart("<AttackerBuffSleep>true</AttackerBuffSleep>");
    EXPECT_EQ(Add("W")->WrapType, PieceWrapType::None);
    auto a = Add("A");
    EXPECT_EQ(a->WrapType, PieceWrapType::SleepOneStep);
    EXPECT_FALSE(a->CanAttack());
    Row->HandleNewTurn();
    EXPECT_EQ(a->WrapType, PieceWrapType::None);
    EXPECT_TRUE(a->CanAttack());
}

TEST_F(Buffs, MultipleWithOneFreePlace) {
    Restart("<BuffCountMax>3</BuffCountMax>");
    Add("A");
    Add("C");
    // Three copies are asked for but two of three places are taken, so one is made and the host
    // shows the shortage in red. The result is the number made, not the number asked for.
    EXPECT_EQ(Row->CreateMultipleBuff(Card("B"), OriginPositionTypes::Skill1, 3), 1);
    EXPECT_EQ(Host.Notices, std::vector<std::string>{"no space red"});
    EXPECT_EQ(Row->CreateMultipleBuff(Card("B"), OriginPositionTypes::Skill1, 0), 0);
}

TEST_F(Buffs, DamageAndHealLandOnlyOnBuffsInTheRow) {
    Host.Board = reinterpret_cast<IBoardView*>(&Host);  // only passed through to the fake views
    // This pointer keeps the buff alive after it leaves the row, so the refusals further down
    // depend on membership in the row and not on an expired weak pointer.
    auto a = Add("A");
    auto c = Add("C");
    a->Hp = 2;
    EXPECT_TRUE(Row->HandleBuffDamage(std::weak_ptr<TazenBuff>(a), 5));
    EXPECT_EQ(Slots(), "C");
    // The view shows the full hit of 5 although the buff had only 2 hp left.
    EXPECT_NE(std::find(View.Log.begin(), View.Log.end(), "damage 5"), View.Log.end());
    // The buff has left: a late landing does nothing.
    EXPECT_FALSE(Row->HandleBuffDamage(std::weak_ptr<TazenBuff>(a), 1));
    EXPECT_FALSE(Row->HandleBuffHeal(std::weak_ptr<TazenBuff>(a), 1, false));
    // An index past the end and an empty pointer are refused like a buff that has left. Index 0
    // now means C, which moved up when A went, and its heal stops at the 3 hp it started with.
    EXPECT_FALSE(Row->HandleBuffDamage(7, 1));
    EXPECT_FALSE(Row->HandleBuffDamage(std::weak_ptr<TazenBuff>(), 1));
    EXPECT_TRUE(Row->HandleBuffHeal(0, 10, true));
    EXPECT_EQ(c->Hp, 3);
}

TEST_F(Buffs, ZeroHpBuffsAndUndefinedCardsAreDropped) {
    Add("A");
    Add("Z");
    EXPECT_EQ(Slots(), "A");
    // A key without a definition still yields an object, with zero hp and attack and no abilities,
    // but it does not enter the row. Only a null card throws.
    auto ghost = Row->GetOrCreateBuff(Card("nothing"), OriginPositionTypes::Skill1, false);
    EXPECT_EQ(ghost->Hp, 0);
    EXPECT_EQ(ghost->Attack, 0);
    EXPECT_FALSE(ghost->HasPetAbility(AttackAbilities::MoveDish));
    EXPECT_EQ(Slots(), "A");
    EXPECT_EQ(Row->FindBuff(AttackAbilities::MoveDish), nullptr);
    EXPECT_THROW(Row->CreateBuff(nullptr, OriginPositionTypes::Skill1), Tessil::ArgumentNullException);
}

TEST_F(Buffs, FindPositionLastForAttackFirstForDefend) {
    Store({{"E", {PetDef(3)}}});
    auto e = PetDef(3);
    e->DefendBuff = DefendAbilities::ReduceStep;
    Store({{"DB", {e}}});
    Add("A");
    Add("B");
    Add("C");
    Add("D");
    // B in slot 2 and D in slot 4 both have the ability. The attacker's position look-up takes the
    // last, Buff4, while FindBuff returns the first, B. A weapon whose stick has the ability comes
    // before both and gives Stick.
    EXPECT_EQ(Row->FindPosition(AttackAbilities::MoveDish, false), OriginPositionTypes::Buff4);
    EXPECT_EQ(Row->FindBuff(AttackAbilities::MoveDish)->PetKey().str(), "B");
    Add("W");
    EXPECT_EQ(Row->FindPosition(AttackAbilities::MoveDish, false), OriginPositionTypes::Stick);

    TazenBuffList defender(&View, &Host);
    // The row is told its side before it is filled. Its DB cards follow A and C, and the defence
    // look-up takes the first match, Buff2, or None when no buff has the ability.
    defender.Side = PlayerSides::DefenderSide;
    for (const char* key : {"A", "DB", "C", "DB"})
        defender.GetOrCreateBuff(Card(key), OriginPositionTypes::Skill1, false);
    EXPECT_EQ(defender.FindPosition(DefendAbilities::ReduceStep, false), OriginPositionTypes::Buff2);
    EXPECT_EQ(defender.FindPosition(DefendAbilities::AddEnergy, false), OriginPositionTypes::None);
}

#include "game/skills/SkillExtensions.h"

TEST(SkillStatus, WhichCodesCountAsACast) {
    for (int32_t code = 0; code <= 40; ++code) {
        // Code 1 and the codes from 9 up count as a cast, except 26; 0 and 2 to 8 do not. The loop
        // runs to 40 so that the exception is tested with neighbours on both sides.
        const bool expected = code == 1 || (code >= 9 && code != 26);
        EXPECT_EQ(SkillExtensions::CanSkillCast(code), expected) << code;
    }
    EXPECT_TRUE(SkillExtensions::CanSkillCast(SkillStatusCode::Success));
    EXPECT_FALSE(SkillExtensions::CanSkillCast(SkillStatusCode::None));
}
