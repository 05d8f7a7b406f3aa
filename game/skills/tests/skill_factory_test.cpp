#include <gtest/gtest.h>

#include "game/skills/DefendSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/tests/SkillTestSupport.h"

namespace VarnikSkillTest {
namespace {

class SkillFactory : public SkillTest {};

TEST_F(SkillFactory, TypesThatMakeNoSkill) {
    for (int32_t t : {7, 8, 37, 62, -1, 1000})
        EXPECT_EQ(SkillManager::CreateSkill(static_cast<AttackSkillTypes>(t)), nullptr) << "attack " << t;
    for (int32_t t : {29, 30, 31, 57, -1, 1000})
        EXPECT_EQ(SkillManager::CreateSkill(static_cast<DefendSkillTypes>(t)), nullptr) << "defence " << t;
    EXPECT_EQ(SkillManager::SkillClassName(AttackSkillTypes::Attack), "");
    EXPECT_EQ(SkillManager::SkillClassName(static_cast<DefendSkillTypes>(57)), "");
}

TEST_F(SkillFactory, EveryOtherTypeMakesItsClass) {
    for (int32_t t = 0; t <= 61; ++t) {
        const auto type = static_cast<AttackSkillTypes>(t);
        auto skill = SkillManager::CreateSkill(type);
        const bool none = t == 7 || t == 8 || t == 37;
        ASSERT_EQ(skill == nullptr, none) << t;
        if (skill) {
            EXPECT_EQ(skill->SkillClassName(), SkillManager::SkillClassName(type)) << t;
            EXPECT_EQ(skill->State(), TazenSkillState::None);
            EXPECT_EQ(skill->PetItem, nullptr);  // uninitialised
        }
    }
    for (int32_t t = 0; t <= 56; ++t) {
        const auto type = static_cast<DefendSkillTypes>(t);
        auto skill = SkillManager::CreateSkill(type);
        ASSERT_EQ(skill == nullptr, t >= 29 && t <= 31) << t;
        if (skill) EXPECT_EQ(skill->SkillClassName(), SkillManager::SkillClassName(type)) << t;
    }
}

TEST_F(SkillFactory, ClassesAndOptionsOfSharedClasses) {
    struct Case {
        AttackSkillTypes type;
        std::string_view cls;
    };
    for (auto [type, cls] : std::vector<Case>{{AttackSkillTypes::None, "ASkill_CreateBuff"},
                                              {AttackSkillTypes::UseLastSkill, "Skill_UseLastSkill"},
                                              {AttackSkillTypes::BlastFullPenetrate, "ASkill_Blast"},
                                              {AttackSkillTypes::PopSide, "ASkill_PopSideTarget"},
                                              {AttackSkillTypes::PopButtomRow, "ASkill_PopBottomRow"},
                                              {AttackSkillTypes::AbsorbSameFoodToStick, "ASkill_AbsorbSameFood"},
                                              {AttackSkillTypes::Heal, "ASkill_AddHp"}})
        EXPECT_EQ(SkillManager::CreateSkill(type)->SkillClassName(), cls);
    EXPECT_EQ(SkillManager::CreateSkill(DefendSkillTypes::None)->SkillClassName(), "DSkill_CreateBuff");
    EXPECT_EQ(SkillManager::CreateSkill(DefendSkillTypes::CreateGarbageBomb)->SkillClassName(),
              "DSkill_CreateBombGarbage");

    auto as = [](auto skill, auto* tag) { return std::dynamic_pointer_cast<std::remove_pointer_t<decltype(tag)>>(skill); };
    auto blast = as(SkillManager::CreateSkill(AttackSkillTypes::BlastCurrent), (ASkill_Blast*)nullptr);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->_blastOption, BlastOptions::Skill);
    EXPECT_TRUE(blast->_newDishOnePower);
    auto full = as(SkillManager::CreateSkill(AttackSkillTypes::BlastFullPenetrate), (ASkill_Blast*)nullptr);
    EXPECT_EQ(full->_blastOption, BlastOptions::Skill_FullPenetration);
    EXPECT_FALSE(full->_newDishOnePower);
    auto hori = as(SkillManager::CreateSkill(AttackSkillTypes::PopFoodLine3Hori), (ASkill_PopFoodLine3*)nullptr);
    EXPECT_EQ(hori->_dirType, LineDirectionTypes::Vertical);
    auto stick = as(SkillManager::CreateSkill(AttackSkillTypes::StickFoodAttackTarget), (ASkill_StickFoodAttack*)nullptr);
    EXPECT_TRUE(stick->_attackTarget);
    auto floating = as(SkillManager::CreateSkill(AttackSkillTypes::SameFoodFloating), (ASkill_FoodFloating*)nullptr);
    EXPECT_FALSE(floating->_upper);
    EXPECT_TRUE(floating->_same);
    auto absorb = as(SkillManager::CreateSkill(AttackSkillTypes::AbsorbAllFoodToEnergy),
                     (ASkill_AbsorbAllFoodToEnergy*)nullptr);
    EXPECT_TRUE(absorb->_half);
    auto lockUpper = as(SkillManager::CreateSkill(DefendSkillTypes::LockUpper), (DSkill_CreateLock*)nullptr);
    EXPECT_EQ(lockUpper->_placeOption, PieceFindOptions::FoodUp4);
    EXPECT_EQ(lockUpper->_areaMode, AreaModes::All);
    auto removeAll = as(SkillManager::CreateSkill(DefendSkillTypes::RemoveAllLineDish), (DSkill_RemoveLineDish*)nullptr);
    EXPECT_TRUE(removeAll->_all);
    auto egg = as(SkillManager::CreateSkill(DefendSkillTypes::CreateEggOpened), (DSkill_CreateEgg*)nullptr);
    EXPECT_TRUE(egg->_opened);
}

TEST_F(SkillFactory, TheDonutDishesTakeTheConfiguredDonut) {
    SetRules("<DonutPiece>Donut7</DonutPiece>");
    auto dish = std::dynamic_pointer_cast<ASkill_MakeDish>(SkillManager::CreateSkill(AttackSkillTypes::CreateDishDonutCross));
    ASSERT_TRUE(dish);
    EXPECT_EQ(dish->_dishType, Varnik::Infos::DishTypes::Cross);
    EXPECT_EQ(dish->_changeType, Tessil::String("Donut7"));
    auto plain = std::dynamic_pointer_cast<ASkill_MakeDish>(SkillManager::CreateSkill(AttackSkillTypes::CreateDishLine));
    EXPECT_TRUE(plain->_changeType.IsNull());
}

TEST_F(SkillFactory, ACardsSkillForEachSide) {
    auto pet = PetDef(5, PetFoodType::MeetBall, AttackSkillTypes::None, DefendSkillTypes::None);
    pet->AttackOpenAreaMode = SkillOpenAreaMode::Sibling8;
    pet->DefendCloseAreaMode = SkillOpenAreaMode::One;
    pet->DefendUpgrades = std::make_shared<SkillUpgradeInfo>();
    pet->DefendUpgrades->SkillValue = 4;  // the defender's value adds to the common 3
    StorePets({{"P", pet}, {"Q", PetDef(5, PetFoodType::MeetBall, AttackSkillTypes::Attack, DefendSkillTypes::LockCross5)}});

    auto mine = SkillManager::CreateSkill(PlayerSides::MySide, Card("P"));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->SkillClassName(), "ASkill_CreateBuff");
    EXPECT_EQ(mine->Side, PlayerSides::MySide);
    EXPECT_EQ(mine->SkillAreaMode, SkillOpenAreaMode::Sibling8);
    EXPECT_EQ(mine->SkillValue, 3);
    EXPECT_EQ(mine->SkillPower, 2);

    auto theirs = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("P"));
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->SkillClassName(), "DSkill_CreateBuff");
    EXPECT_EQ(theirs->Side, PlayerSides::DefenderSide);
    EXPECT_EQ(theirs->SkillAreaMode, SkillOpenAreaMode::One);
    EXPECT_EQ(theirs->SkillValue, 7);
    EXPECT_EQ(theirs->Info, theirs->PetItem->GetPetObject());

    // Any other side counts as the defender's.
    auto other = SkillManager::CreateSkill(static_cast<PlayerSides>(5), Card("P"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Side, PlayerSides::DefenderSide);

    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::MySide, Card("Q")), nullptr);
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("Q")), nullptr);
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::MySide, Card("missing")), nullptr);
    EXPECT_EQ(SkillManager::CreateSkill(PlayerSides::MySide, nullptr), nullptr);
}

TEST_F(SkillFactory, ASkillNotWrittenYetRefusesToCastByName) {
    auto skill = SkillManager::CreateSkill(AttackSkillTypes::PopTopRow);
    try {
        skill->CastSkill(Board.get());
        FAIL();
    } catch (const Tessil::NotImplementedException& e) {
        EXPECT_NE(std::string(e.what()).find("ASkill_PopTopRow.OnDoSkill"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace VarnikSkillTest
