#include <gtest/gtest.h>

#include "game/pieces/Attackers.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"
#include "model/tests/ModelTestSupport.h"

using namespace VarnikPieceTest;

namespace {

class HealerTest : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        using namespace Varnik::Model;
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        VarnikModelTest::Store({{"Game", {config}}, {"N", {table}}});
        for (const char* key : {"PetA", "PetB", "PetC"}) {
            auto pet = std::make_shared<PetInfo>();
            pet->Upgrades = std::make_shared<SkillUpgradeInfo>();
            pet->Upgrades->BuffDuration = 3;
            pet->Upgrades->Attack = 2;
            VarnikModelTest::Store({{key, {pet}}});
        }
    }
    void TearDown() override {
        View->HeadlessBuffs(PlayerSides::MySide).SetRow(nullptr);
        Varnik::Model::TazenGameConfig::Default(nullptr);
        PlacerTest::TearDown();
    }
    TazenBuffList& MyRow() {
        auto& view = View->HeadlessBuffs(PlayerSides::MySide);
        Row = std::make_shared<TazenBuffList>(&view, &Board->BuffRowHost());
        Row->Side = PlayerSides::MySide;
        view.SetRow(Row);
        return *Row;
    }
    static std::shared_ptr<Varnik::Model::PlayerPetItem> Card(const char* key) {
        auto c = std::make_shared<Varnik::Model::PlayerPetItem>();
        c->Pet = Tessil::String(key);
        c->Level = 1;
        return c;
    }
    std::shared_ptr<TazenBuffList> Row;
};

TEST_F(HealerTest, AHealerOfTwoHealsTheFirstTwoPetBuffsAndFinishesAfterBothLand) {
    TazenBuffList& row = MyRow();
    row.CreateShield(OriginPositionTypes::Skill1, 10, false);
    for (const char* k : {"PetA", "PetB", "PetC"}) row.CreateBuff(Card(k), OriginPositionTypes::Skill1);
    ASSERT_EQ(row.BuffCount(), 4);
    std::vector<int32_t> before;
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
    EXPECT_EQ(row.Buffs()[3]->Hp, before[3]);
}

TEST_F(HealerTest, AHealerWithoutCandidatesFinishesAtOnceAndADelayedOneWaits) {
    MyRow();
    auto none = PopperExtension::CreateBuffHeal(*Board, PlayerSides::MySide, 2, 5, false, 0.0f);
    EXPECT_TRUE(none->IsFinished);
    Row->CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
    auto later = PopperExtension::CreateBuffHeal(*Board, PlayerSides::MySide, 0, 5, false, 0.5f);
    EXPECT_FALSE(later->IsFinished);
    Frame(0.6f);
    EXPECT_TRUE(later->IsFinished);  // count 0: nothing to heal once the delay is over
}

TEST_F(HealerTest, AGroupAttackOfTwoStrikesTheShieldThreeTimesOrWalksTheSlotsDown) {
    struct Case {
        bool ShieldAbsorbs;
        int32_t ShieldLoss, PetLoss, Shots;
    };
    for (const Case& c : {Case{true, 3, 0, 3}, Case{false, 1, 1, 2}}) {
        SCOPED_TRACE(c.ShieldAbsorbs);
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><ShieldAbsorbGroupAttack>") +
                 (c.ShieldAbsorbs ? "true" : "false") + "</ShieldAbsorbGroupAttack>");
        TazenBuffList& row = MyRow();
        row.CreateShield(OriginPositionTypes::Skill1, 10, false);
        row.CreateBuff(Card("PetA"), OriginPositionTypes::Skill1);
        ASSERT_EQ(row.BuffCount(), 2);
        const int32_t shield = row.Buffs()[0]->Hp, pet = row.Buffs()[1]->Hp;
        Lines.clear();
        Device->Logs.clear();
        auto attacker =
            PopperExtension::CreateBuffAttack(*Board, PlayerSides::DefenderSide, Card("PetB"), 1, 2, 0.0f);
        EXPECT_FALSE(attacker->IsFinished);
        Run(*attacker);
        EXPECT_TRUE(attacker->IsFinished);
        EXPECT_EQ(shield - row.Buffs()[0]->Hp, c.ShieldLoss);
        EXPECT_EQ(pet - row.Buffs()[1]->Hp, c.PetLoss);
        EXPECT_EQ(CountLines("Impact"), c.Shots);
        Settle();
    }
}

}  // namespace
