/*
 * Checks the skill factory from the caller's side: which class and options come out for a type
 * number, and which side, area, value and power come out for a pet's card. SkillManager is asked
 * in two ways: CreateDeclaredSkill builds whatever its tables have a row for, while CreateSkill
 * hands out a skill only where IsSkillWritten agrees. The first tests walk the type numbers and
 * compare the two. The later ones pin option fields, the donut rule, the choice between attack and
 * defence settings, and the direct use of classes that the tables don't build.
 */
#include <gtest/gtest.h>

#include "game/skills/DefendSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/tests/SkillTestSupport.h"

namespace VarnikSkillTest {
namespace {

class SkillFactory : public SkillTest {};

TEST_F(SkillFactory, TypesThatMakeNoSkill) {
    // 7, 8 and 37 are gaps inside the attack range and 62 is the first number past it; for defence
    // the gaps are 29 to 31 and the end is 57. A number without a row gives null, not an
    // exception.
    for (int32_t t : {7, 8, 37, 62, -1, 1000})
        EXPECT_EQ(SkillManager::CreateSkill(static_cast<AttackSkillTypes>(t)), nullptr) << "attack " << t;
    for (int32_t t : {29, 30, 31, 57, -1, 1000})
        EXPECT_EQ(SkillManager::CreateSkill(static_cast<DefendSkillTypes>(t)), nullptr) << "defence " << t;
    // Asking for a name is allowed without a row as well: a gap and a number past the end both
    // give an empty name.
    EXPECT_EQ(SkillManager::SkillClassName(AttackSkillTypes::Attack), "");
    EXPECT_EQ(SkillManager::SkillClassName(static_cast<DefendSkillTypes>(57)), "");
}

// Every row builds its class; the factory hands out only the written ones, so
// a pet whose skill class is not written has no skill and never throws on a cast.
TEST_F(SkillFactory, EveryOtherTypeMakesItsClassOnceWritten) {
    for (int32_t t = 0; t <= 61; ++t) {
        const auto type = static_cast<AttackSkillTypes>(t);
        auto declared = SkillManager::CreateDeclaredSkill(type);
        const bool none = t == 7 || t == 8 || t == 37;
        ASSERT_EQ(declared == nullptr, none) << t;
        auto skill = SkillManager::CreateSkill(type);
        // Compares two answers instead of demanding a skill, so this also holds for a row whose
        // class is not written yet. The next test is the one that demands every row to be written.
        EXPECT_EQ(skill != nullptr, SkillManager::IsSkillWritten(type)) << t;
        if (declared) {
            EXPECT_EQ(declared->SkillClassName(), SkillManager::SkillClassName(type)) << t;
            EXPECT_EQ(declared->State(), TazenSkillState::None);
            EXPECT_EQ(declared->PetItem, nullptr);  // uninitialised
        }
        if (skill) {
            EXPECT_EQ(skill->SkillClassName(), SkillManager::SkillClassName(type)) << t;
        }
    }
    for (int32_t t = 0; t <= 56; ++t) {
        const auto type = static_cast<DefendSkillTypes>(t);
        auto declared = SkillManager::CreateDeclaredSkill(type);
        ASSERT_EQ(declared == nullptr, t >= 29 && t <= 31) << t;
        EXPECT_EQ(SkillManager::CreateSkill(type) != nullptr, SkillManager::IsSkillWritten(type)) << t;
        if (declared) {
            EXPECT_EQ(declared->SkillClassName(), SkillManager::SkillClassName(type)) << t;
        }
    }
}

TEST_F(SkillFactory, WrittenRowsAndNoRowLeftUnwritten) {
    struct Case {
        int32_t Type;
        const char* Class;
    };
    const Case attack[] = {{4, "Skill_UseLastSkill"},        {46, "ASkill_PopTarget"},
                           {47, "ASkill_PopTargetButtomUp"}, {48, "ASkill_PopTargetOnDefendArea"},
                           {49, "ASkill_PopThick"},          {51, "ASkill_PopObstacle"},
                           {52, "ASkill_PopGarbageAndDownTarget"}};
    for (const auto& c : attack) {
        auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.Type));
        ASSERT_TRUE(skill) << c.Type;
        EXPECT_EQ(skill->SkillClassName(), c.Class);
    }
    // Both sides build the same class here, without an A or D prefix, though each has its own type
    // number: 4 for attack, 6 for defence.
    auto repeat = SkillManager::CreateSkill(DefendSkillTypes::UseLastSkill);
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->SkillClassName(), "Skill_UseLastSkill");
    // Every row of both tables is written: each type with a row makes its skill.
    for (int32_t t = 0; t <= 61; ++t) {
        // Together with the comparison in the test before, this means CreateSkill gives a skill
        // exactly where a row exists, so a row added ahead of its written class fails here.
        const auto type = static_cast<AttackSkillTypes>(t);
        EXPECT_EQ(SkillManager::IsSkillWritten(type), SkillManager::CreateDeclaredSkill(type) != nullptr) << t;
    }
    for (int32_t t = 0; t <= 56; ++t) {
        const auto type = static_cast<DefendSkillTypes>(t);
        EXPECT_EQ(SkillManager::IsSkillWritten(type), SkillManager::CreateDeclaredSkill(type) != nullptr) << t;
    }
    for (auto t : {DefendSkillTypes::Blast, DefendSkillTypes::Shuffle, DefendSkillTypes::DownGradeDish})
        EXPECT_NE(SkillManager::CreateSkill(t), nullptr) << static_cast<int32_t>(t);
}

TEST_F(SkillFactory, ClassesAndOptionsOfSharedClasses) {
    struct Case {
        AttackSkillTypes type;
        std::string_view cls;
    };
    // The class can't always be derived from the type's name: Heal builds ASkill_AddHp, and None
    // builds the buff class rather than nothing.
    for (auto [type, cls] : std::vector<Case>{{AttackSkillTypes::None, "ASkill_CreateBuff"},
                                              {AttackSkillTypes::UseLastSkill, "Skill_UseLastSkill"},
                                              {AttackSkillTypes::BlastFullPenetrate, "ASkill_Blast"},
                                              {AttackSkillTypes::PopSide, "ASkill_PopSideTarget"},
                                              {AttackSkillTypes::PopButtomRow, "ASkill_PopBottomRow"},
                                              {AttackSkillTypes::AbsorbSameFoodToStick, "ASkill_AbsorbSameFood"},
                                              {AttackSkillTypes::Heal, "ASkill_AddHp"}})
        EXPECT_EQ(SkillManager::CreateDeclaredSkill(type)->SkillClassName(), cls);
    EXPECT_EQ(SkillManager::CreateDeclaredSkill(DefendSkillTypes::None)->SkillClassName(), "DSkill_CreateBuff");
    EXPECT_EQ(SkillManager::CreateDeclaredSkill(DefendSkillTypes::CreateGarbageBomb)->SkillClassName(),
              "DSkill_CreateBombGarbage");

    // tag is a null pointer passed only for its type and never read: (ASkill_Blast*)nullptr makes
    // ASkill_Blast the target of the cast. The result shares ownership with the skill and is null
    // if the skill is of another class.
    auto as = [](auto skill, auto* tag) { return std::dynamic_pointer_cast<std::remove_pointer_t<decltype(tag)>>(skill); };
    auto blast = as(SkillManager::CreateDeclaredSkill(AttackSkillTypes::BlastCurrent), (ASkill_Blast*)nullptr);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->_blastOption, BlastOptions::Skill);
    EXPECT_TRUE(blast->_newDishOnePower);
    auto full = as(SkillManager::CreateDeclaredSkill(AttackSkillTypes::BlastFullPenetrate), (ASkill_Blast*)nullptr);
    EXPECT_EQ(full->_blastOption, BlastOptions::Skill_FullPenetration);
    EXPECT_FALSE(full->_newDishOnePower);
    auto hori = as(SkillManager::CreateDeclaredSkill(AttackSkillTypes::PopFoodLine3Hori), (ASkill_PopFoodLine3*)nullptr);
    // Go by the option, not by the type's name: PopFoodLine3Hori is expected to carry Vertical.
    EXPECT_EQ(hori->_dirType, LineDirectionTypes::Vertical);
    auto stick = as(SkillManager::CreateDeclaredSkill(AttackSkillTypes::StickFoodAttackTarget), (ASkill_StickFoodAttack*)nullptr);
    EXPECT_TRUE(stick->_attackTarget);
    auto floating = as(SkillManager::CreateDeclaredSkill(AttackSkillTypes::SameFoodFloating), (ASkill_FoodFloating*)nullptr);
    EXPECT_FALSE(floating->_upper);
    EXPECT_TRUE(floating->_same);
    auto absorb = as(SkillManager::CreateDeclaredSkill(AttackSkillTypes::AbsorbAllFoodToEnergy),
                     (ASkill_AbsorbAllFoodToEnergy*)nullptr);
    EXPECT_TRUE(absorb->_half);
    auto lockUpper = as(SkillManager::CreateDeclaredSkill(DefendSkillTypes::LockUpper), (DSkill_CreateLock*)nullptr);
    EXPECT_EQ(lockUpper->_placeOption, PieceFindOptions::FoodUp4);
    EXPECT_EQ(lockUpper->_areaMode, AreaModes::All);
    auto removeAll = as(SkillManager::CreateDeclaredSkill(DefendSkillTypes::RemoveAllLineDish), (DSkill_RemoveLineDish*)nullptr);
    // Two types build DSkill_RemoveLineDish, and _all is what tells them apart.
    EXPECT_TRUE(removeAll->_all);
    auto egg = as(SkillManager::CreateDeclaredSkill(DefendSkillTypes::CreateEggOpened), (DSkill_CreateEgg*)nullptr);
    EXPECT_TRUE(egg->_opened);
}

TEST_F(SkillFactory, TheDonutDishesTakeTheConfiguredDonut) {
    SetRules("<DonutPiece>Donut7</DonutPiece>");
    auto dish = std::dynamic_pointer_cast<ASkill_MakeDish>(SkillManager::CreateDeclaredSkill(AttackSkillTypes::CreateDishDonutCross));
    ASSERT_TRUE(dish);
    EXPECT_EQ(dish->_dishType, Varnik::Infos::DishTypes::Cross);
    EXPECT_EQ(dish->_changeType, Tessil::String("Donut7"));
    // The donut rule is still set here, yet the plain line dish keeps a null piece: the rule must
    // not leak into types that don't ask for it.
    auto plain = std::dynamic_pointer_cast<ASkill_MakeDish>(SkillManager::CreateDeclaredSkill(AttackSkillTypes::CreateDishLine));
    EXPECT_TRUE(plain->_changeType.IsNull());
}

TEST_F(SkillFactory, ACardsSkillForEachSide) {
    auto pet = PetDef(5, PetFoodType::MeetBall, AttackSkillTypes::None, DefendSkillTypes::None);
    // The two area modes differ, so reading the wrong side's setting would show: the attack skill
    // must report Sibling8 and the defence skill One.
    pet->AttackOpenAreaMode = SkillOpenAreaMode::Sibling8;
    pet->DefendCloseAreaMode = SkillOpenAreaMode::One;
    pet->DefendUpgrades = std::make_shared<SkillUpgradeInfo>();
    pet->DefendUpgrades->SkillValue = 4;  // the defender's value adds to the common 3
    StorePets({{"P", pet}, {"Q", PetDef(5, PetFoodType::MeetBall, AttackSkillTypes::Attack, DefendSkillTypes::LockCross5)}});

    auto mine = SkillManager::CreateDeclaredSkill(PlayerSides::MySide, Card("P"));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->SkillClassName(), "ASkill_CreateBuff");
    EXPECT_EQ(mine->Side, PlayerSides::MySide);
    EXPECT_EQ(mine->SkillAreaMode, SkillOpenAreaMode::Sibling8);
    // The defender's upgrade leaves this side alone: the attack value stays at the common 3, while
    // the defence value below is 3 + 4 = 7.
    EXPECT_EQ(mine->SkillValue, 3);
    EXPECT_EQ(mine->SkillPower, 2);

    auto theirs = SkillManager::CreateDeclaredSkill(PlayerSides::DefenderSide, Card("P"));
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->SkillClassName(), "DSkill_CreateBuff");
    EXPECT_EQ(theirs->Side, PlayerSides::DefenderSide);
    EXPECT_EQ(theirs->SkillAreaMode, SkillOpenAreaMode::One);
    EXPECT_EQ(theirs->SkillValue, 7);
    EXPECT_EQ(theirs->Info, theirs->PetItem->GetPetObject());

    // Any other side counts as the defender's.
    auto other = SkillManager::CreateDeclaredSkill(static_cast<PlayerSides>(5), Card("P"));
    ASSERT_TRUE(other);
    // The skill stores DefenderSide, not the 5 it was asked for, so code that compares Side later
    // meets one of the two known values.
    EXPECT_EQ(other->Side, PlayerSides::DefenderSide);

    // A game gets the skill of the card's written class.
    auto buff = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("P"));
    ASSERT_TRUE(buff);
    EXPECT_EQ(buff->SkillClassName(), "DSkill_CreateBuff");
    StorePets({{"R", PetDef(5, PetFoodType::MeetBall, AttackSkillTypes::PopThick, DefendSkillTypes::UseLastSkill)}});
    auto thick = SkillManager::CreateSkill(PlayerSides::MySide, Card("R"));
    ASSERT_TRUE(thick);
    EXPECT_EQ(thick->SkillClassName(), "ASkill_PopThick");
    EXPECT_EQ(thick->SkillValue, 3);
    auto again = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("R"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->SkillClassName(), "Skill_UseLastSkill");
    // No skill is an ordinary answer: a card of Q, a card with no stored pet and a null card each
    // give null, so a caller must check the pointer before using it.
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::MySide, Card("Q")), nullptr);
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("Q")), nullptr);
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::MySide, Card("missing")), nullptr);
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::MySide, nullptr), nullptr);
}

// The classes no row makes are complete skills all the same: created
// directly, each answers its cast instead of throwing.
TEST_F(SkillFactory, AClassNoRowMakesStillCasts) {
    EXPECT_TRUE(ASkill_Attack::IsWritten && ASkill_AttackAll::IsWritten && ASkill_BlastFullPenetrate::IsWritten);
    ASkill_Attack attack;
    // These objects never went through Initialize, so the value is set by hand. With a SkillValue
    // of 1 the cast is refused for want of an opponent; the two below keep the value they were
    // constructed with and are refused with ValueNotValid.
    attack.SkillValue = 1;
    EXPECT_EQ(attack.SkillClassName(), "ASkill_Attack");
    EXPECT_EQ(attack.CastSkill(Board.get()), SkillStatusCode::OpponentNotFound);
    ASkill_AttackAll all;
    EXPECT_EQ(all.SkillClassName(), "ASkill_AttackAll");
    EXPECT_EQ(all.CastSkill(Board.get()), SkillStatusCode::ValueNotValid);
    ASkill_BlastFullPenetrate blast;
    EXPECT_EQ(blast.SkillClassName(), "ASkill_BlastFullPenetrate");
    EXPECT_EQ(blast.CastSkill(Board.get()), SkillStatusCode::ValueNotValid);
}

}  // namespace
}  // namespace VarnikSkillTest
