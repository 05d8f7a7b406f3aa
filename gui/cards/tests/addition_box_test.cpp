// The card info window's line boxes over sample content: what a line shows
// without a level-up, the ability gains (missing, flat, falling, rounded),
// the group attack counted from one, the stick length lighting the attack
// skill only, and a display undoing the box's previous look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "gui/cards/AdditionBoxComponent.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/windows/ToolTips.h"
#include "helpers/StringHelper.h"
#include "model/definitions/StickInfo.h"
#include "platform/engine/Tweens.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using namespace CardWindowTesting;
using Varnik::App::Testing::LoggedInWorld;
using VarnikScripts::GuiComponent::AdditionBoxComponent;

// Gives each test its own started world and one box under a plain root. The world is declared
// first and so destroyed last, after the pointers to the root and the box are released.
class AdditionBox : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        root = Child(*world.engine, "Root", nullptr);
        box = MakeBox(*world.engine, root.get());
        world.Step();
    }

    // The pet "Pet.BoxTest" stored from `info`, and a card of it.
    std::shared_ptr<PlayerPetItem> Stored(const std::shared_ptr<PetInfo>& info, int32_t level, int32_t cards) {
        // All tests here share this one key, so each call replaces the previous definition. A card
        // returned earlier carries the same key and would then refer to the new definition.
        Store("Pet.BoxTest", info);
        return PetItem("Pet.BoxTest", level, cards);
    }
    // The ability names its curve by key only and nothing here checks that the curve exists, which
    // lets a test pass a key that was never stored.
    std::shared_ptr<AttackAbilityInfo> Ability(const char* curve) {
        auto ability = std::make_shared<AttackAbilityInfo>();
        ability->Ability = AttackAbilities::InitialEnergy;
        ability->LevelUps = Tessil::String(curve);
        ability->Icon = SkillIcons::Energy;
        return ability;
    }
    // Either sign is enough for true, so a false result proves that the arrow is hidden and the
    // background is not the level-up one.
    bool LevelUpLook() const { return Shown(box->LevelUpArrow) || box->BackgroundIndex() == 1; }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<AdditionBoxComponent> box;
};

TEST_F(AdditionBox, WithoutALevelUpEveryLineShowsItsDescriptionAndIconOnly) {
    // The curve grows at every step and has six values, enough for level 5, which reads the fifth
    // and the sixth. A missing gain in this test therefore comes from the pet being unable to
    // level up, not from the curve.
    StoreCurve("Curve.BoxTest.Grows", {1, 2, 3, 4, 5, 6});
    auto info = BarePet();
    info->AttackUpgrades->Items = {SkillUpgradeTypes::Value, SkillUpgradeTypes::Value};
    info->Upgrades->Items = {SkillUpgradeTypes::GroupAttack, SkillUpgradeTypes::GroupAttack};
    info->AttackAbilities = {Ability("Curve.BoxTest.Grows")};
    struct Case {
        const char* name;
        int32_t level, cards;
    } cases[] = {{"too few cards", 1, 0}, {"past the level-up table", 5, 99}};
    for (const auto& c : cases) {
        auto pet = Stored(info, c.level, c.cards);
        // Guards the premise: the first pet lacks cards, while the second has 99 and is stopped by
        // its level alone. If either could level up, the hidden arrow and texts below would be the
        // wrong expectation.
        ASSERT_FALSE(pet->CanLevelup()) << c.name;
        const std::vector<std::pair<const char*, std::function<void()>>> displays = {
            {"skill", [&] { box->AttackSkillDisplay(pet); }},
            {"ability", [&] { box->AttackAbilityDisplay(pet, 0); }},
            {"group", [&] { box->GroupAttackDisplay(pet); }},
        };
        for (const auto& [line, display] : displays) {
            SCOPED_TRACE(std::string(c.name) + ", " + line);
            display();
            EXPECT_TRUE(Shown(box->AbilityIcon));
            EXPECT_FALSE(TextOf(box->AbilityDescriptionText).empty());
            EXPECT_FALSE(Shown(box->LevelUpArrow));
            EXPECT_FALSE(Shown(box->AdditionalLevelUpText));
            EXPECT_FALSE(Shown(box->AbilityLevelUpText));
            EXPECT_EQ(box->BackgroundIndex(), 0);
        }
    }
}

TEST_F(AdditionBox, AnAbilityShowsItsGainOnlyWhenBothValuesExistAndItGrows) {
    // A level 1 pet compares the first value with the second. Here the gain is 2 - 2 = 0 and in
    // the next curve 2 - 3 = -1, and neither counts as growth.
    StoreCurve("Curve.BoxTest.Flat", {2, 2});
    StoreCurve("Curve.BoxTest.Falls", {3, 2});
    // The gain is 3.6 - 1 = 2.6, shown as +3. The next curve gives exactly 2.5 and also shows +3,
    // so a half rounds away from zero; rounding to the even number would give +2.
    StoreCurve("Curve.BoxTest.Point6", {1, 3.6f});
    StoreCurve("Curve.BoxTest.Half", {1, 3.5f});
    struct Case {
        const char* curve;
        std::string extra;
    } cases[] = {
        {"Curve.BoxTest.Missing", ""},
        {"Curve.BoxTest.Flat", ""},
        {"Curve.BoxTest.Falls", ""},
        {"Curve.BoxTest.Point6", Varnik::Helpers::StringHelper::StringGreen("+3")},
        {"Curve.BoxTest.Half", Varnik::Helpers::StringHelper::StringGreen("+3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        auto info = BarePet();
        info->AttackAbilities = {Ability(c.curve)};
        auto pet = Stored(info, 1, 10);
        ASSERT_TRUE(pet->CanLevelup());
        box->AttackAbilityDisplay(pet, 0);
        EXPECT_EQ(Shown(box->AdditionalLevelUpText), !c.extra.empty());
        // Checked apart from visibility: with no gain the label must be emptied as well as hidden,
        // so text from the previous case cannot linger in it.
        EXPECT_EQ(TextOf(box->AdditionalLevelUpText), c.extra);
        EXPECT_EQ(LevelUpLook(), !c.extra.empty());
        // The icon is expected in every case, even for the missing curve, since only the gain
        // depends on the values.
        EXPECT_EQ(box->AbilityIcon.Lock()->currentSprite, static_cast<int32_t>(SkillIcons::Energy));
    }
    // The plus sign is put before the rounded number whatever its sign, and -2.5 rounds away from
    // zero to -3. The ability line does not reach this form, as a falling value shows no gain.
    EXPECT_EQ(AdditionBoxComponent::GetGreenText(-2.5f), Varnik::Helpers::StringHelper::StringGreen("+-3"));
}

TEST_F(AdditionBox, TheGroupAttackCountsFromOneAndShowsItsStep) {
    auto info = BarePet();
    info->Upgrades->Items = {SkillUpgradeTypes::Energy, SkillUpgradeTypes::GroupAttack};
    auto pet = Stored(info, 1, 10);
    // The pet's own count starts at 0 while the label is expected to read 1, so the display adds
    // one to it.
    ASSERT_EQ(pet->GetGroupAttack(0), 0);
    // Taken from the pet, so the test does not depend on how much one upgrade adds. It must be at
    // least 1, or there would be no step to show.
    const int32_t step = pet->GetGroupAttack(1) - pet->GetGroupAttack(0);
    ASSERT_GE(step, 1);
    box->GroupAttackDisplay(pet);
    EXPECT_EQ(TextOf(box->AbilityDescriptionText), Varnik::Data::ClientText::GetPet_AbilityDesc_GroupAttackFormat(1));
    // Makes sure the number really appears: if the format dropped its argument, the comparison
    // above would still pass.
    EXPECT_NE(TextOf(box->AbilityDescriptionText).find('1'), std::string::npos);
    // Unlike an ability's gain, this step is plain text without the green markup; a step of 1
    // reads "+1".
    EXPECT_EQ(TextOf(box->AdditionalLevelUpText), "+" + std::to_string(step));
    EXPECT_TRUE(Shown(box->LevelUpArrow));
    EXPECT_EQ(box->BackgroundIndex(), 1);
    EXPECT_EQ(box->AbilityIcon.Lock()->currentSprite, static_cast<int32_t>(SkillIcons::MultipleAttack));

    // Without the cards the same line shows no step.
    pet->CardNum = 0;
    // The card count belongs to the player's item, so the stored definition needs no change. This
    // line has a text format of its own but also counts from one.
    box->MultipleSpawnDisplay(pet);
    EXPECT_EQ(TextOf(box->AbilityDescriptionText), Varnik::Data::ClientText::GetPet_AbilityDesc_MultipleFormat(1));
    EXPECT_FALSE(Shown(box->AdditionalLevelUpText));
}

TEST_F(AdditionBox, AGrowingStickLightsTheAttackSkillButNotTheDefenceSkill) {
    auto stick = std::make_shared<StickInfo>();
    stick->StickLength = 3;
    Store("Stick.BoxTest", stick);
    auto info = BarePet();
    info->PetAsStick = Tessil::String("Stick.BoxTest");
    info->Upgrades->Items = {SkillUpgradeTypes::StickLength};
    auto pet = Stored(info, 1, 10);
    // These three checks set up the contrast: the stick grows for both sides, while the defender's
    // skill value does not. The defence line staying unlit below then shows that it leaves the
    // stick's growth out.
    ASSERT_NE(pet->GetLevelUpIncrement_StickLength(PlayerSides::MySide), 0);
    ASSERT_NE(pet->GetLevelUpIncrement_StickLength(PlayerSides::DefenderSide), 0);
    ASSERT_EQ(pet->GetLevelUpIncrement_SkillValue(PlayerSides::DefenderSide), 0);

    box->AttackSkillDisplay(pet);
    EXPECT_TRUE(Shown(box->LevelUpArrow));
    EXPECT_TRUE(Shown(box->AbilityLevelUpText));
    EXPECT_EQ(box->AbilityIcon.Lock()->currentSprite, static_cast<int32_t>(info->AttackSkillIcon));
    EXPECT_FALSE(Shown(box->CustomIcon));
    // The sprite is assigned although the custom icon stays hidden, so this compares the pointer
    // with the fourth icon, not what the player sees.
    EXPECT_EQ(box->CustomIcon.Lock()->SpriteAsset, box->Icons[3]);

    // Drawn on the same box straight after the attack skill, so the arrow, preview text and
    // background lit above must also be taken down.
    box->DefendSkillDisplay(pet);
    EXPECT_FALSE(Shown(box->LevelUpArrow));
    EXPECT_FALSE(Shown(box->AbilityLevelUpText));
    EXPECT_EQ(box->BackgroundIndex(), 0);
    EXPECT_EQ(box->AbilityIcon.Lock()->currentSprite, static_cast<int32_t>(info->DefendSkillIcon));
}

TEST_F(AdditionBox, ADisplayUndoesThePreviousLook) {
    StoreCurve("Curve.BoxTest.Grows", {1, 3});
    auto info = BarePet();
    info->AttackAbilities = {Ability("Curve.BoxTest.Grows")};
    auto pet = Stored(info, 1, 10);
    // These four calls pile up separate changes: the level-up look, the weakened colours, the
    // tooltip and the preview text. Each has to be undone by the single display below.
    box->AttackAbilityDisplay(pet, 0);
    box->WeakenDislay();
    box->ShowTooletip("tip");
    box->ShowAbilityLevelUpText("preview");
    // Confirms that the box really carries the earlier look; otherwise the checks after the next
    // display would pass without any reset.
    ASSERT_TRUE(Shown(box->LevelUpArrow));
    ASSERT_EQ(box->GetComponent<Platform::Image>()->GraphicColor, AdditionBoxComponent::WeakenBackground);

    box->CustomDisplay("free text", SkillIcons::EnergyGreen);
    EXPECT_EQ(TextOf(box->AbilityDescriptionText), "free text");
    EXPECT_EQ(box->AbilityIcon.Lock()->currentSprite, static_cast<int32_t>(SkillIcons::EnergyGreen));
    EXPECT_FALSE(Shown(box->LevelUpArrow));
    EXPECT_FALSE(Shown(box->AdditionalLevelUpText));
    EXPECT_TRUE(TextOf(box->AdditionalLevelUpText).empty());
    EXPECT_FALSE(Shown(box->AbilityLevelUpText));
    EXPECT_EQ(box->BackgroundIndex(), 0);
    // White leaves the background sprite untinted, which takes back the weakened colour asserted
    // above.
    EXPECT_EQ(box->GetComponent<Platform::Image>()->GraphicColor, Platform::Color(1, 1, 1, 1));
    EXPECT_EQ(box->AbilityDescriptionText.Lock()->GraphicColor, Platform::Color(0, 0, 0, 1));
    EXPECT_FALSE(box->GetComponent<Varnik::Views::TooltipTrigger>()->TriggerEnabled);
    // The arrow's bounce went with the look.
    EXPECT_EQ(world.engine->Tweens().Kill(box->LevelUpArrow.Lock()->Owner()), 0);
}

}  // namespace
