// The character ability dialogs from their sample layouts in the logged-in
// world: nothing opens while the abilities are disabled, the slot table by
// profession with the unlocked icons lit, the profession buttons, the
// profession change on channel 1 redrawn from the pushed cache, the unlock
// effect's timing, and the details with and without a text record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/CharacterAbilityDialog.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Model;
using namespace CardWindowTesting;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;
using VarnikScripts::GuiComponent::CharacterAbilityDetailDialog;
using VarnikScripts::GuiComponent::CharacterAbilityDialog;
using VarnikScripts::GuiComponent::CharacterAbilityIcon;

// Runs the two ability dialogs on their real templates in a logged-in world. A test that touches a
// dialog has to call LogIn first, as the pointers below are empty until then.
class CharacterAbility : public ::testing::Test {
protected:
    // Builds the player, logs in, then creates both dialogs. The player is complete before the
    // login, so the cache starts with the given professions, abilities and decks.
    void LogIn(bool enabled, std::vector<CardProfession> professions, std::vector<CharacterAbilities> abilities,
               CardProfession deckProfession) {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 10;
        auto info = std::make_shared<CharacterAbilityInfo>();
        info->Enabled = enabled;
        info->Professions = std::move(professions);
        info->Abilities = std::move(abilities);
        player->CharacterAbility = info;
        // Only the first deck takes the given profession. The second stays Neutral, so a dialog
        // that read the wrong deck would show Neutral's slots.
        for (int i = 0; i < 2; ++i) {
            auto deck = std::make_shared<PlayerCardDeck>();
            deck->Profession = i == 0 ? deckProfession : CardProfession::Neutral;
            player->CardDecks.push_back(deck);
        }
        // Decks may take every profession.
        PlayerConfig::Default()->CardDeckProfessions = {CardProfession::Neutral, CardProfession::Cooking,
                                                        CardProfession::Warrior, CardProfession::Energy,
                                                        CardProfession::Spell,   CardProfession::Potion};
        world.LogIn(player);
        // An ASSERT inside the world's LogIn returns from that function only, so the failure is
        // asked for here before the templates are used.
        ASSERT_FALSE(HasFatalFailure());
        dialogRoot = world.engine->Templates().Instantiate("Cards/CharacterAbilityDialog");
        detailRoot = world.engine->Templates().Instantiate("Cards/CharacterAbilityDetailDialog");
        ASSERT_TRUE(dialogRoot && detailRoot);
        world.Step(2);
        // The template's root is the canvas around the dialog, so the components are fetched from
        // the named child. The dialog and its pop-up part sit on the same object.
        dialog = dialogRoot->Find("CharacterAbilityDialog")->GetComponent<CharacterAbilityDialog>();
        popUp = dialogRoot->Find("CharacterAbilityDialog")->GetComponent<Varnik::Views::PopUpWindowComponent>();
        detail = detailRoot->Find("CharacterAbilityDetailDialog")->GetComponent<CharacterAbilityDetailDialog>();
        ASSERT_TRUE(dialog && popUp && detail);
    }
    // Hands the dialog its record through the global mapper and lets one step pass. It does not
    // check that anything opened, since whether to open is the dialog's decision and one test
    // expects a refusal.
    void Open() {
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CharacterAbilityDialogVo>(
            std::make_shared<CM::CharacterAbilityDialogVo>());
        world.Step();
    }
    std::shared_ptr<CharacterAbilityIcon> Slot(const Platform::Handle<CharacterAbilityIcon>& h) const { return h.Lock(); }
    // Lists the professions whose buttons are active. A button's index is its CardProfession
    // value, so the result is in enum order. The flags are appended to the given vector, which a
    // caller has to clear before using it again.
    std::vector<CardProfession> ShownButtons(std::vector<bool>* interactable = nullptr) const {
        std::vector<CardProfession> shown;
        for (size_t i = 0; i < dialog->ProfessionIcons.size(); ++i) {
            auto b = dialog->ProfessionIcons[i].Lock();
            // An empty handle counts as a hidden button.
            if (!b || !b->Owner()->ActiveSelf()) continue;
            shown.push_back(static_cast<CardProfession>(i));
            if (interactable) interactable->push_back(b->Interactable);
        }
        return shown;
    }

    // Each slot is lit exactly when its ability is unlocked (the cache adds
    // the abilities an unlocked profession brings).
    void ExpectLitAsUnlocked() const {
        const auto& unlocked = world.Cache()->Data()->CharacterAbility->Abilities;
        for (const auto& icon : dialog->Icons()) {
            const bool has = std::find(unlocked.begin(), unlocked.end(), icon->Ability) != unlocked.end();
            // The ability number is added because the loop checks many icons and the failed one
            // would otherwise be unknown.
            EXPECT_EQ(icon->IconEnabled(), has) << "ability " << static_cast<int>(icon->Ability);
        }
    }

    // Declared first and so destroyed last: the pointers into the scene below are released while
    // the world still exists.
    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> dialogRoot, detailRoot;
    std::shared_ptr<CharacterAbilityDialog> dialog;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
    std::shared_ptr<CharacterAbilityDetailDialog> detail;
};

// A profession and an ability are unlocked here, which leaves the Enabled flag as the reason for
// the dialog to stay shut.
TEST_F(CharacterAbility, DisabledAbilitiesOpenNothing) {
    LogIn(false, {CardProfession::Neutral}, {CharacterAbilities::StickTouch}, CardProfession::Neutral);
    Open();
    EXPECT_FALSE(popUp->IsPoppedUp());
}

// SlotAbilities is a static mapping from the profession, so this test needs no login. Cooking and
// the unnamed value 9 give the same table as Neutral. Entries 0, 5 and 6 are the same for every
// profession; Warrior, for example, differs from Neutral at 1, 3, 4 and 7.
TEST_F(CharacterAbility, TheSlotTableFollowsTheProfession) {
    using A = CharacterAbilities;
    struct Case {
        CardProfession profession;
        // The position matters as well as the content, because the comparison is of whole arrays.
        std::array<A, 8> slots;
    } cases[] = {
        {CardProfession::Neutral, {A::StickTouch, A::DishFloating, A::StickSiblingPop, A::StickMakeDish,
                                   A::StickMakeRainbow, A::FoodCount6, A::DishLength2, A::EnergyEachStep}},
        {CardProfession::Cooking, {A::StickTouch, A::DishFloating, A::StickSiblingPop, A::StickMakeDish,
                                   A::StickMakeRainbow, A::FoodCount6, A::DishLength2, A::EnergyEachStep}},
        {CardProfession::Warrior, {A::StickTouch, A::CastSkillAddHalfShield, A::StickSiblingPop, A::Match45AddShield,
                                   A::Match6AddShield, A::FoodCount6, A::DishLength2, A::AddStepShieldEachStep}},
        {CardProfession::Energy, {A::StickTouch, A::DishFloating, A::EnergyBallStorage, A::Match45AddEnergy,
                                  A::Match6AddEnergy, A::FoodCount6, A::DishLength2, A::Energy2EachStep}},
        {CardProfession::Spell, {A::StickTouch, A::DishFloating, A::StickSiblingPop, A::Match45DrawCard,
                                 A::Match6DrawCard, A::FoodCount6, A::DishLength2, A::FillEnergyFoodEachStep}},
        {CardProfession::Potion, {A::StickTouch, A::DishFloating, A::StickSiblingPop, A::Match45AddHp, A::Match6AddHp,
                                  A::FoodCount6, A::DishLength2, A::ClearObstacleEachStep}},
        {static_cast<CardProfession>(9), {A::StickTouch, A::DishFloating, A::StickSiblingPop, A::StickMakeDish,
                                          A::StickMakeRainbow, A::FoodCount6, A::DishLength2, A::EnergyEachStep}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.profession));
        EXPECT_EQ(CharacterAbilityDialog::SlotAbilities(c.profession), c.slots);
    }
}

// Starts on a Warrior deck and moves it to Energy. The two tables share StickTouch but differ in
// the left side slot, so one slot has to stay lit while another changes its ability.
TEST_F(CharacterAbility, AProfessionChangeKeepsSharedSlotsLitAndRedrawsFromTheCache) {
    LogIn(true, {CardProfession::Neutral, CardProfession::Warrior, CardProfession::Energy},
          {CharacterAbilities::CastSkillAddHalfShield, CharacterAbilities::StickTouch}, CardProfession::Warrior);
    Open();
    ASSERT_TRUE(popUp->IsPoppedUp());
    EXPECT_TRUE(Slot(dialog->IconTop)->IconEnabled());
    // Warrior puts CastSkillAddHalfShield here, and LogIn unlocked it, so the slot is lit.
    EXPECT_TRUE(Slot(dialog->IconLeftSide)->IconEnabled());
    EXPECT_EQ(Slot(dialog->IconLeftSide)->Ability, CharacterAbilities::CastSkillAddHalfShield);
    ExpectLitAsUnlocked();
    std::vector<bool> interactable;
    EXPECT_EQ(ShownButtons(&interactable),
              (std::vector<CardProfession>{CardProfession::Neutral, CardProfession::Warrior, CardProfession::Energy}));
    // The false entry is Warrior: the button of the deck's current profession cannot be pressed.
    EXPECT_EQ(interactable, (std::vector<bool>{true, false, true}));

    // The server pushes the deck's new profession ahead of its empty reply.
    world.gameServer.Reply<P::ChangeProfession, Tessil::EmptyResult>([&](const P::ChangeProfession& request) {
        auto push = std::make_shared<P::ProfessionNotify>();
        push->CardDeck = request.CardDeck;
        push->Profession = request.Profession;
        world.gameServer.Server().PushAll(Tessil::Value(push),
                                          Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
        // The reply carries no profession, so the new one can reach the dialog only through the
        // pushed record and the cache.
        return std::make_shared<Tessil::EmptyResult>();
    });
    ASSERT_TRUE(world.Press("CharacterAbilityDialogCanvas/CharacterAbilityDialog/Professions/Energy"));
    // The wait watches the left side slot because it tells the two professions apart; the top slot
    // holds StickTouch in both and would show no change.
    ASSERT_TRUE(world.WaitFor([&] { return Slot(dialog->IconLeftSide)->Ability == CharacterAbilities::DishFloating; }));
    EXPECT_EQ(world.gameServer.ChannelsOf("ChangeProfession"), std::vector<int32_t>{1});
    // The request has to name both the deck and the profession, as the push above copies the two
    // from it.
    const auto requests = world.gameServer.Taken<P::ChangeProfession>();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const P::ChangeProfession& r) {
                                return r.CardDeck == CardDeckTypes::AttackA && r.Profession == CardProfession::Energy;
                            }),
              1);
    EXPECT_TRUE(Slot(dialog->IconTop)->IconEnabled());
    ExpectLitAsUnlocked();
    // ShownButtons appends, so without this the flags from before the change would still stand in
    // front. Now Energy is the locked button and Warrior can be pressed again.
    interactable.clear();
    ShownButtons(&interactable);
    EXPECT_EQ(interactable, (std::vector<bool>{true, true, false}));

    // A second record while it is up does not redraw it.
    Slot(dialog->IconTop)->SetIconEnabled(false);
    Open();
    // The icon was switched off by hand as a marker. StickTouch is unlocked, so a redraw would
    // light it again; still dark means that the second record drew nothing.
    EXPECT_FALSE(Slot(dialog->IconTop)->IconEnabled());
}

// With one profession the only button is also the current one, and so it is locked. The ability
// list is empty and no icon is lit, so Neutral brings no abilities of its own.
TEST_F(CharacterAbility, OnlyNeutralGivesOneButtonThatCannotBePressed) {
    LogIn(true, {CardProfession::Neutral}, {}, CardProfession::Neutral);
    Open();
    std::vector<bool> interactable;
    EXPECT_EQ(ShownButtons(&interactable), std::vector<CardProfession>{CardProfession::Neutral});
    EXPECT_EQ(interactable, std::vector<bool>{false});
    for (const auto& icon : dialog->Icons()) EXPECT_FALSE(icon->IconEnabled());
}

TEST_F(CharacterAbility, AnUnlockAtIndexOneGrowsAfterOnePointTwoSeconds) {
    LogIn(true, {CardProfession::Neutral}, {CharacterAbilities::StickTouch}, CardProfession::Neutral);
    Open();
    // For index 1 this gives 1 * 0.5 + 0.5 = 1.0 second. The growth is seen to start about 0.2
    // seconds after that, which makes the 1.2 of the test's name.
    const float delay = 1 * 0.5f + 0.5f;
    Rexes::CharacterAbilityUnlockEffect().Invoke(CharacterAbilities::DishLength2, delay);
    // This is the picture inside the slot, not the slot itself; the effect scales the picture.
    auto icon = Slot(dialog->IconDishLen)->Icon.Lock()->Owner();
    EXPECT_TRUE(icon->ActiveSelf());
    // The picture is active from the start but has scale 0 through the wait, so only the scale can
    // show when the growth begins.
    world.RunFor(1.15);
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.0f);
    // 1.15 + 0.1 = 1.25 seconds have run, just past the start, so the scale needs only to be above
    // 0.
    world.RunFor(0.1);
    EXPECT_GT(icon->LocalScale().x, 0.0f);
    // At 1.75 seconds in all the growth has to be over, with the scale at 1 within a small
    // tolerance.
    world.RunFor(0.5);
    EXPECT_NEAR(icon->LocalScale().x, 1.0f, 0.001f);
    // An ability no slot shows changes nothing.
    Rexes::CharacterAbilityUnlockEffect().Invoke(CharacterAbilities::AddHpEachStep, 0.0f);
}

// First takes the way a player would, through the icon's button, with a text record stored; then
// hands over an ability that has none.
TEST_F(CharacterAbility, TheDetailsShowTheAbilitysTextRecordOrNothing) {
    LogIn(true, {CardProfession::Neutral}, {CharacterAbilities::StickTouch}, CardProfession::Neutral);
    auto text = std::make_shared<ClientTextInfo>();
    text->Text = String("Touch");
    text->Description = String("Pops what the stick touches");
    // Enum text records are stored under the enum's qualified name.
    Store("Model.ktype|CharacterAbilities.StickTouch", text);
    // Checks the stored key before the dialog is involved, so a wrong key fails here and not as an
    // empty title later.
    ASSERT_TRUE(ClientTextInfo::GetTextInfoByEnumValue(CharacterAbilities::StickTouch));
    // The details dialog has an icon of its own, which takes over the ability it is asked to show.
    auto shown = detail->Icon.Lock();
    Open();
    // The icon's button hands the details record.
    ASSERT_TRUE(world.Press("CharacterAbilityDialogCanvas/CharacterAbilityDialog/Slots/IconTop/Icon"));
    world.Step();
    EXPECT_EQ(shown->Ability, CharacterAbilities::StickTouch);
    EXPECT_EQ(TextOf(detail->TitleText), "Touch");
    EXPECT_EQ(TextOf(detail->DescText), "Pops what the stick touches");

    // Neutral's table has no slot with AddHpEachStep, so there is no button to press and the
    // record goes straight to the mapper.
    auto vo = std::make_shared<CM::CharacterAbilityDetailDialogVo>();
    vo->Ability = CharacterAbilities::AddHpEachStep;
    // The second half holds only while this ability has no text record.
    ASSERT_FALSE(ClientTextInfo::GetTextInfoByEnumValue(CharacterAbilities::AddHpEachStep));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CharacterAbilityDetailDialogVo>(vo);
    // No step runs after the record is handed over, so the dialog has to draw within that call.
    EXPECT_EQ(shown->Ability, CharacterAbilities::AddHpEachStep);
    // Both texts still held the StickTouch record's words, so empty ones show that the dialog
    // clears them when it finds no record.
    EXPECT_TRUE(TextOf(detail->TitleText).empty());
    EXPECT_TRUE(TextOf(detail->DescText).empty());
}

}  // namespace
