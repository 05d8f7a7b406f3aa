// The card info window from its sample layout in the logged-in world: the
// warning or notice line by use state, the equip button and its lock, the
// values and gains, the lines in their boxes with the match sides' dimming,
// the costs' colours, the level-up road's economy test, the equip and close
// roads, and the bad records (no pet, no definition, too many lines).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/CardInfoWindowComponent.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "model/player/GameData.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace {

using namespace Varnik::Model;
using namespace CardWindowTesting;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CardInfoVo;
using Varnik::ClientModel::CardUseState;
using Varnik::Data::ClientText;
using Varnik::Helpers::CardHelper;
using VarnikScripts::GuiComponent::AdditionBoxComponent;
using VarnikScripts::GuiComponent::CardInfoWindowComponent;

// Fixture for the info window built from its template. Each test stores pet definitions, publishes
// a CardInfoVo through Open and then reads the widgets. One window serves every Open of a test, so
// each opening must also undo what the one before it left on screen.
class CardInfoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        world.withSupport = true;
        auto player = std::make_shared<GameData>();
        // These numbers are chosen against the costs and unlock levels in the tests. Level 10
        // passes an unlock level of 1 and fails 99; 150 gold covers the 100 asked at level 0 but
        // not the 200 at level 1; 5 rings are short of both 10 and 20.
        player->CharacterLevel = 10;
        player->Gold = 150;
        player->Ring = 5;
        player->Diamond = 0;
        world.LogIn(player);
        // A fatal assertion inside a helper returns from that helper alone, so the failure has to
        // be asked for here to stop SetUp as well.
        ASSERT_FALSE(HasFatalFailure());
        root = world.engine->Templates().Instantiate("Cards/CardInfoWindow");
        ASSERT_TRUE(root);
        world.Step(2);
        auto object = root->Find("CardInfoWindow");
        ASSERT_TRUE(object);
        window = object->GetComponent<CardInfoWindowComponent>();
        popUp = object->GetComponent<Varnik::Views::PopUpWindowComponent>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(window && popUp);
        // Collects controller events in the order they arrive. A test that looks at them clears
        // the list right before its press.
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener(
            [this](const String& key) { events.push_back(key.str()); }));
    }

    // A pet definition under `key` from the bare tabby.
    std::shared_ptr<PetInfo> Define(const char* key, CardProfession profession, PetFoodType food, int32_t unlock) {
        // BarePet fills in the fields not given here. A test that needs more, such as
        // ProfessionLock or UnlockInChest, builds its pet by hand and calls Store itself.
        auto info = BarePet();
        info->Profession = profession;
        info->FavorateFood = food;
        info->UnlockCharacterLevel = unlock;
        Store(key, info);
        return info;
    }
    // The defaults serve tests in which neither the match side nor the deck slot matters. A null
    // pet is passed on as it is, which the bad-record test relies on.
    void Open(const std::shared_ptr<PlayerPetItem>& pet, CardUseState state, PlayerSides side = PlayerSides::MySide,
              int32_t index = 0) {
        auto vo = std::make_shared<CardInfoVo>();
        vo->Pet = pet;
        vo->State = state;
        vo->Side = side;
        vo->EquipIndex = index;
        // The record goes through the global mapper instead of a direct call on the window, so the
        // window's subscription is tested along with its drawing.
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CardInfoVo>(vo);
        // Gives the opening 0.4 seconds of world time, so the checks that follow read a settled
        // window.
        world.RunFor(0.4);
    }
    // Keeps the order of the window's own box list. The dimming test matches its expectations to
    // boxes by position, so sorting or regrouping here would break it.
    std::vector<std::shared_ptr<AdditionBoxComponent>> ShownBoxes() const {
        std::vector<std::shared_ptr<AdditionBoxComponent>> shown;
        // A handle whose box is gone is skipped, as is a box that is switched off.
        for (const auto& handle : window->AttackAdditionBoxes)
            if (auto box = handle.Lock(); box && box->Owner()->ActiveSelf()) shown.push_back(box);
        return shown;
    }
    // Compares the exact colour with the window's dimming constant, and needs an Image on the same
    // object as the box.
    static bool Dimmed(const AdditionBoxComponent& box) {
        return box.GetComponent<Platform::Image>()->GraphicColor == AdditionBoxComponent::WeakenBackground;
    }
    // Numbers on this window are drawn by digit groups, so they are read here, while plain text
    // widgets go through TextOf.
    static std::string Digits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& d) {
        return d.Lock()->text().str();
    }
    // Looks at the parent of the number, since the window switches the whole group and not the
    // digits alone. ActiveSelf reads the parent's own flag and ignores anything hidden further up.
    static bool GroupShown(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& d) {
        return d.Lock()->Owner()->Parent()->ActiveSelf();
    }

    // Declared first and therefore destroyed last: the object pointers below are released while
    // the world still exists.
    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<CardInfoWindowComponent> window;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
    std::vector<std::string> events;
};

// Every row runs on the same window. A row fixes the warning text, its background, the equip
// button, its lock and its caption for one pet in one use state.
TEST_F(CardInfoWindow, TheWarningLineEquipButtonAndLockFollowTheStateAndTheFirstRuleThatHolds) {
    Define("Pet.InfoHigh", CardProfession::Neutral, PetFoodType::Sushi, 99);
    Define("Pet.InfoAny", CardProfession::Neutral, PetFoodType::Any, 1);
    Define("Pet.InfoBall", CardProfession::Neutral, PetFoodType::EnergyBall, 1);
    Define("Pet.InfoWarrior", CardProfession::Warrior, PetFoodType::Sushi, 1);
    Define("Pet.InfoPlain", CardProfession::Neutral, PetFoodType::Sushi, 1);
    // Two rules hold for this pet, the locked profession and the food that accepts anything. Its
    // row expects the lock's text, which pins the lock as the earlier rule.
    auto locked = BarePet();
    locked->Profession = CardProfession::Spell;
    locked->ProfessionLock = true;
    locked->FavorateFood = PetFoodType::Any;
    locked->UnlockCharacterLevel = 1;
    Store("Pet.InfoLocked", locked);
    // The next two pets differ from each other in UnlockInChest alone, which picks the unlock text
    // of an unopened card. A pet with no definition gets the quest text too.
    auto chest = BarePet();
    chest->UnlockInChest = true;
    Store("Pet.InfoChest", chest);
    auto quest = BarePet();
    quest->UnlockInChest = false;
    Store("Pet.InfoQuest", quest);

    // A row with a text expects exactly one of the two backgrounds. The lock is expected in one
    // row, where character level 10 meets unlock level 99; the same pet in the Show state has no
    // warning, button or lock.
    struct Case {
        const char* pet;
        CardUseState state;
        std::string warning;  // empty: the line is hidden
        bool warningBg, noticeBg, equip, lock;
        std::string caption;
    } cases[] = {
        {"Pet.InfoHigh", CardUseState::Show, "", false, false, false, false, ""},
        {"Pet.InfoHigh", CardUseState::UnEquip, ClientText::GetWarning_NotEnoughCharacterLevelFormat(99), true, false,
         true, true, ClientText::Equip()},
        {"Pet.InfoAny", CardUseState::UnEquip, ClientText::EnergyInfo_AnyFavorateFoodMode(), false, true, true, false,
         ClientText::Equip()},
        {"Pet.InfoBall", CardUseState::Equip, ClientText::EnergyInfo_EnergyBallOnly(), false, true, true, false,
         ClientText::Sort()},
        {"Pet.InfoWarrior", CardUseState::UnEquip, ClientText::EnergyInfo_ProfessionMismatch(), true, false, true, false,
         ClientText::Equip()},
        {"Pet.InfoLocked", CardUseState::UnEquip, Texts::GetText(VarnikStatusCode::PetEquipProfessionLock), true, false,
         true, false, ClientText::Equip()},
        {"Pet.InfoPlain", CardUseState::Equip, "", false, false, true, false, ClientText::Sort()},
        {"Pet.InfoChest", CardUseState::Unopen, ClientText::UnlockInfo_UnlockInChest(), false, true, false, false, ""},
        {"Pet.InfoQuest", CardUseState::Unopen, ClientText::UnlockInfo_UnlockInQuest(), false, true, false, false, ""},
        {"Pet.InfoMissing", CardUseState::Unopen, ClientText::UnlockInfo_UnlockInQuest(), false, true, false, false, ""},
        {"Pet.InfoAny", CardUseState::Game, "", false, false, false, false, ""},
    };
    // An empty caption in a row means that the caption is not checked. If the text table were not
    // loaded, those checks would be skipped unnoticed, so this stops the test first.
    ASSERT_FALSE(ClientText::Equip().empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pet) + " in state " + std::to_string(static_cast<int>(c.state)));
        // The last row opens in the Game state right after one that shows a notice, so it also
        // proves that an old notice is taken down.
        Open(PetItem(c.pet, 1, 0), c.state);
        EXPECT_TRUE(popUp->IsPoppedUp());
        EXPECT_EQ(Shown(window->WarningText), !c.warning.empty());
        // The text is compared for a visible line only; what a hidden line still holds is left
        // open.
        if (!c.warning.empty()) {
            EXPECT_EQ(TextOf(window->WarningText), c.warning);
        }
        EXPECT_EQ(Shown(window->WarningBG), c.warningBg);
        EXPECT_EQ(Shown(window->NoticeBG), c.noticeBg);
        EXPECT_EQ(Shown(window->EquipBtn), c.equip);
        EXPECT_EQ(Shown(window->EquipLock), c.lock);
        if (!c.caption.empty()) {
            EXPECT_EQ(TextOf(window->EquipText), c.caption);
        }
    }
}

// Uses one pet item throughout and changes either its state or its stored definition, so each
// difference on screen has a single cause.
TEST_F(CardInfoWindow, ValuesMultiplyAndAnUnopenedPetShowsNeitherGainsNorTheLevelUpBox) {
    auto info = BarePet();
    info->Upgrades->Attack = 5;
    info->Upgrades->BuffDuration = 4;
    info->Upgrades->GroupAttack = 1;
    info->Upgrades->Multiple = 2;
    // Attack is the stat these upgrades raise, which gives the gain text beside it something to
    // show.
    info->Upgrades->Items = {SkillUpgradeTypes::Attack, SkillUpgradeTypes::Attack};
    Store("Pet.InfoValues", info);
    auto pet = PetItem("Pet.InfoValues", 1, 10);
    // Pins the inputs before the window is opened. If the 30 or 12 below then fails, the fault
    // lies in the window's arithmetic and not in the pet's level values.
    ASSERT_EQ(pet->GetAttack(0), 5);
    ASSERT_EQ(pet->GetBuffDuration(0), 4);
    ASSERT_EQ(pet->GetMultiple(0), 2);
    ASSERT_EQ(pet->GetGroupAttack(0), 1);
    // The pet itself is ready to level up, so the hidden level-up box in the Unopen state further
    // down can come from the state alone.
    ASSERT_TRUE(pet->CanLevelup());

    Open(pet, CardUseState::UnEquip);
    EXPECT_EQ(Digits(window->AttackText), "30");
    EXPECT_EQ(Digits(window->DefendText), "12");
    EXPECT_TRUE(GroupShown(window->AttackText));
    // The rate is a fraction shown as a whole percentage: 0.25 would read 25%.
    EXPECT_EQ(Digits(window->ScoreText), Tessil::Fmt::FormatSafe("{0:0}%", {pet->GetScoreRate() * 100.0f}));
    EXPECT_TRUE(Shown(window->AttackLvUpText));
    // The gain is the attack at level 2 less the 5 of level 1. It is taken from the definition, so
    // the test does not depend on how steeply the table grows.
    EXPECT_EQ(Digits(window->AttackLvUpText), "+" + std::to_string(info->GetAttack(2) - 5));
    EXPECT_TRUE(Shown(window->LevelupBox));
    EXPECT_TRUE(Shown(window->SubmitBtn));
    EXPECT_FALSE(TextOf(window->CardLevel).empty());

    Open(pet, CardUseState::Unopen);
    EXPECT_FALSE(Shown(window->AttackLvUpText));
    EXPECT_FALSE(Shown(window->ScoreLvUpText));
    EXPECT_FALSE(Shown(window->LevelupBox));
    EXPECT_FALSE(Shown(window->SubmitBtn));
    // The button is hidden but its action still exists: the state governs what is visible, not
    // whether the action can be had.
    EXPECT_FALSE(window->SubmitAction() == nullptr);

    // Attack 0 hides its group, unless the next level of the player's own
    // card raises it.
    // (An upgrade table expands once: each change is a new table.)
    info->Upgrades = std::make_shared<SkillUpgradeInfo>();
    // Storing under the same key replaces the definition, and the next Open of the unchanged pet
    // item picks up the new table.
    Store("Pet.InfoValues", info);
    Open(pet, CardUseState::UnEquip);
    EXPECT_FALSE(GroupShown(window->AttackText));
    info->Upgrades = std::make_shared<SkillUpgradeInfo>();
    // Attack is still 0 at level 1, but one attack upgrade is now on the way, and that is enough
    // to keep the group visible.
    info->Upgrades->Items = {SkillUpgradeTypes::Attack};
    Store("Pet.InfoValues", info);
    Open(pet, CardUseState::UnEquip);
    EXPECT_TRUE(GroupShown(window->AttackText));
    // Same pet and same table, but Show is not a state for the player's own card, so the coming
    // gain no longer counts and the group hides again.
    Open(pet, CardUseState::Show);
    EXPECT_FALSE(GroupShown(window->AttackText));
}

TEST_F(CardInfoWindow, InAMatchTheDefenderDimsItsAttackSkillAndMySideItsDefenceLines) {
    // Both abilities below name this curve in LevelUps.
    StoreCurve("Curve.InfoTest", {1, 2, 3});
    auto info = BarePet();
    auto attack = std::make_shared<AttackAbilityInfo>();
    attack->Ability = AttackAbilities::InitialEnergy;
    attack->LevelUps = String("Curve.InfoTest");
    auto defend = std::make_shared<DefendAbilityInfo>();
    defend->Ability = DefendAbilities::AdditionalHp;
    defend->LevelUps = String("Curve.InfoTest");
    // One ability of each kind, added to the attack and defence skills, makes the four lines this
    // test counts on.
    info->AttackAbilities = {attack};
    info->DefendAbilities = {defend};
    Store("Pet.InfoGame", info);
    // Preconditions of the four-line layout: a line that may not be displayed would shift the
    // positions used in the table.
    ASSERT_TRUE(CardHelper::CanDisplayDefendSkill(info));
    ASSERT_TRUE(CardHelper::CanDisplay(defend->Ability));
    // On the defender's side an attack line is expected to dim only if it has a description
    // prefix, so these expectations come from the helper. The defence lines on the player's own
    // side are expected to dim without that condition.
    const bool attackPrefix = CardHelper::CanDisplayDescriptionPrefix(info->AttackSkill, info->AttackBuff);
    const bool abilityPrefix = CardHelper::CanDisplayDescriptionPrefix(attack->Ability);
    auto pet = PetItem("Pet.InfoGame", 1, 0);

    // The side matters in a match only. In the Game state either the attack or the defence lines
    // may dim, while in the Show state both sides leave all four lines bright.
    struct Case {
        CardUseState state;
        PlayerSides side;
        std::vector<bool> dimmed;  // attack skill, defence skill, attack ability, defence ability
    } cases[] = {
        {CardUseState::Game, PlayerSides::DefenderSide, {attackPrefix, false, abilityPrefix, false}},
        {CardUseState::Game, PlayerSides::MySide, {false, true, false, true}},
        {CardUseState::Show, PlayerSides::MySide, {false, false, false, false}},
        {CardUseState::Show, PlayerSides::DefenderSide, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + "/" + std::to_string(static_cast<int>(c.side)));
        Open(pet, c.state, c.side);
        const auto boxes = ShownBoxes();
        // Fatal on purpose, because the loop below uses the box index to read a row of four
        // expectations.
        ASSERT_EQ(boxes.size(), 4u);
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(Dimmed(*boxes[i]), c.dimmed[i]) << "line " << i;
        // The description is compared with the text for MySide in every row, including those
        // opened for the defender: the side changes the dimming and not this text.
        EXPECT_EQ(TextOf(boxes[0]->AbilityDescriptionText), CardHelper::GetSkillDescription(pet, PlayerSides::MySide));
    }
}

TEST_F(CardInfoWindow, BadRecordsOpenNothingOrDrawWhatTheyCan) {
    // No pet: nothing opens.
    Open(nullptr, CardUseState::Show);
    // Nothing has been opened before in this test, so the closed state shows that the record
    // itself was ignored.
    EXPECT_FALSE(popUp->IsPoppedUp());
    // The two roads differ for a null pet: a published record is passed over quietly, while a
    // direct call throws.
    EXPECT_THROW(window->SetupWindow(nullptr, CardUseState::Show, PlayerSides::MySide), Tessil::ArgumentNullException);

    // More lines than boxes: the extra lines are dropped.
    auto many = BarePet();
    // The abilities have to outnumber the boxes of the layout. Should the layout gain enough boxes
    // to hold all the lines, this count must rise with it.
    for (int i = 0; i < 9; ++i) {
        auto a = std::make_shared<AttackAbilityInfo>();
        a->Ability = AttackAbilities::InitialEnergy;
        many->AttackAbilities.push_back(a);
    }
    Store("Pet.InfoMany", many);
    Open(PetItem("Pet.InfoMany", 1, 0), CardUseState::Show);
    EXPECT_EQ(ShownBoxes().size(), window->AttackAdditionBoxes.size());

    // No definition: an empty header and no lines; a level past the table
    // hides the level-up box.
    Open(PetItem("Pet.InfoNowhere", 3, 99), CardUseState::UnEquip);
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_TRUE(TextOf(window->CardName).empty());
    EXPECT_TRUE(TextOf(window->CardDescription).empty());
    // The opening before this one filled every box, so an empty list also proves that old lines
    // are hidden again.
    EXPECT_TRUE(ShownBoxes().empty());
    // This pet has a definition, unlike the one above, so the level past the table is left as the
    // reason for hiding the box.
    Define("Pet.InfoTop", CardProfession::Neutral, PetFoodType::Sushi, 1);
    Open(PetItem("Pet.InfoTop", 5, 99), CardUseState::UnEquip);
    EXPECT_FALSE(Shown(window->LevelupBox));
    EXPECT_FALSE(Shown(window->SubmitBtn));
}

TEST_F(CardInfoWindow, CostsAreRedWhenShortAndTooFewDiamondsSendNothing) {
    Define("Pet.InfoCost", CardProfession::Neutral, PetFoodType::Sushi, 1);
    // Level 1 of a Normal pet costs 200 gold and 20 rings; the player has 150 and 5.
    Open(PetItem("Pet.InfoCost", 1, 3), CardUseState::UnEquip);
    ASSERT_TRUE(Shown(window->SubmitBtn));
    EXPECT_EQ(Digits(window->GoldText), "200");
    // 150 gold against 200 and 5 rings against 20: each cost is coloured by its own shortage.
    EXPECT_EQ(window->GoldText.Lock()->color(), CardInfoWindowComponent::CostRed);
    EXPECT_EQ(window->RingText.Lock()->color(), CardInfoWindowComponent::CostRed);
    EXPECT_EQ(Digits(window->ExpText), "20");
    EXPECT_FALSE(Shown(window->LevelupLight));
    Open(PetItem("Pet.InfoCost", 0, 3), CardUseState::UnEquip);
    EXPECT_EQ(Digits(window->GoldText), "100");
    // At level 0 the price falls to 100, which 150 gold covers, so the colour returns to white on
    // a window that was red a moment ago.
    EXPECT_EQ(window->GoldText.Lock()->color(), Platform::Color::White());
    // The light follows the rings, not the gold: 5 rings of 10 leave it off,
    // 100 rings light it though the gold is short.
    EXPECT_FALSE(Shown(window->LevelupLight));
    // Changes the live player data. The window is opened again afterwards so that it draws from
    // the new amount.
    world.Cache()->Data()->Ring = 100;
    Open(PetItem("Pet.InfoCost", 1, 3), CardUseState::UnEquip);
    EXPECT_TRUE(Shown(window->LevelupLight));
    // Back to 5 rings, so that the press below meets a shortage of both gold and rings, with no
    // diamonds to make up for it.
    world.Cache()->Data()->Ring = 5;

    Open(PetItem("Pet.InfoCost", 1, 3), CardUseState::UnEquip);
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/SubmitBtn"));
    // Proving that nothing is sent takes time, since a look right after the press could come
    // before a request went out. The name and channel must stay those of the level-up request,
    // because a text that matches nothing also counts zero.
    EXPECT_FALSE(world.HappensSoon([&] { return world.gameServer.Count("PetLevelUp on channel 1") > 0; }));
}

TEST_F(CardInfoWindow, TheEquipAndCloseRoads) {
    Define("Pet.InfoHigh", CardProfession::Neutral, PetFoodType::Sushi, 99);
    Define("Pet.InfoPlain", CardProfession::Neutral, PetFoodType::Sushi, 1);
    auto dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    std::vector<std::string> equipped;
    std::vector<std::pair<int32_t, std::string>> swapped;
    // The two roads carry different data: equipping a card sends its key alone, while the swap of
    // an equipped card adds its slot index.
    world.keep.push_back(Rexes::GuiEquipPet().AddActionListener([&](const String& k) { equipped.push_back(k.str()); }));
    world.keep.push_back(Rexes::GuiSwapPet().AddActionListener(
        [&](int32_t i, const String& k) { swapped.emplace_back(i, k.str()); }));

    // A locked card stays open with the warning dialog.
    Open(PetItem("Pet.InfoHigh", 1, 0), CardUseState::UnEquip);
    // The lock does not stop the press; it turns it into a dialog.
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/EquipBtn"));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->Message.str(), ClientText::Warning_CanNotEquipThisCard());
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_TRUE(equipped.empty());

    Open(PetItem("Pet.InfoPlain", 1, 0), CardUseState::UnEquip);
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/EquipBtn"));
    // Comparing the whole list also catches a second event or one left over from the locked card.
    EXPECT_EQ(equipped, std::vector<std::string>{"Pet.InfoPlain"});
    // Closing takes time too, so the window is given half a second before it is expected to be
    // gone.
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());

    // Same pet and same button, but the Equip state leads to the swap, and the 3 given here must
    // come out as its first argument.
    Open(PetItem("Pet.InfoPlain", 1, 0), CardUseState::Equip, PlayerSides::MySide, 3);
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/EquipBtn"));
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0], std::make_pair(3, std::string("Pet.InfoPlain")));
    world.RunFor(0.5);

    Open(PetItem("Pet.InfoPlain", 1, 0), CardUseState::Show);
    // Earlier openings and presses may have left events in the list; without this the exact
    // comparison below could fail on them.
    events.clear();
    ASSERT_TRUE(world.Press("CardInfoWindowCanvas/CardInfoWindow/CloseBtn"));
    EXPECT_EQ(events, std::vector<std::string>{std::string(Varnik::Functions::GuiTypes::CloseCardInfo)});
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
    // Closing also takes the lines down, so they are not left for the next card.
    EXPECT_TRUE(ShownBoxes().empty());
}

}  // namespace
