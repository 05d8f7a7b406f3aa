// The card item in the logged-in world, its widgets made by hand: what each
// use state draws, the unlock texts and the info window, the food a deck's
// profession overrides, the energy text, and the tap that clears a new mark
// on the server (channel 2) and redraws when the reply arrives.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/net/NetworkClient.h"
#include "gui/cards/tests/CardTestSupport.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_CardItemMediator.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CardInfoVo;
using Varnik::ClientModel::CardUseState;
using VarnikScripts::GuiComponent::Gui_CardItemBehavior;
using VarnikScripts::GuiComponent::Gui_Card_PetBehavior;
using Varnik::Data::ClientText;
namespace P = Varnik::Protocol;

// The unlock levels are set around this value: 8 is out of reach and exactly 5 counts as reached,
// which covers the edge of the comparison.
constexpr int32_t CharacterLevel = 5;

using CardTesting::AddPet;

// The item refers to its definition by key alone, so a key that was never added gives a pet
// without definition. The card count of 2 is the left half of the progress text checked later.
std::shared_ptr<PlayerPetItem> Pet(const char* key, int32_t level, bool isNew = false) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = level;
    pet->CardNum = 2;
    pet->IsNew = isNew;
    return pet;
}

// Fixture that builds card items from bare objects, so a test can reach each widget directly. What
// an item sends out is collected in lists: info window requests, centre notices and equip keys.
class CardItem : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = CharacterLevel;
        player->Gold = 1000;
        world.LogIn(player);
        // LogIn may fail inside itself and still return here, so its outcome is checked before the
        // definitions are added.
        ASSERT_FALSE(HasFatalFailure());
        // Warrior and Neutral have different foods, so the sprite on show tells which rule picked
        // it. The last two pets share everything but their unlock level, 8 against 5.
        AddPet("Pet.CardWarrior", CardProfession::Warrior, PetFoodType::Sushi, 1);
        AddPet("Pet.CardNeutral", CardProfession::Neutral, PetFoodType::Crab, 1);
        AddPet("Pet.CardHigh", CardProfession::Cooking, PetFoodType::Gel, CharacterLevel + 3);
        AddPet("Pet.CardReached", CardProfession::Cooking, PetFoodType::Gel, CharacterLevel);
        // Keeps each request for the info window, so the tests check what a tap asks for and not
        // what the window draws.
        infos = world.KeepRecords<CardInfoVo>();
        keep.push_back(Rexes::GuiShowCenterNotifyText().AddActionListener(
            [this](const String& text) { notices.push_back(text.str()); }));
        keep.push_back(Rexes::GuiEquipPet().AddActionListener([this](const String& key) { equips.push_back(key.str()); }));
    }
    // The listeners write into members of this fixture, so they are disposed before those members
    // are destroyed.
    void TearDown() override {
        for (auto& k : keep) k->Dispose();
    }

    // A null parent makes a top-level object, as used for the root of each item.
    std::shared_ptr<Platform::SceneObject> Child(const char* name, Platform::SceneObject* parent) {
        auto obj = world.engine->CreateObject(name, parent);
        obj->AddComponent<Platform::RectTransform>();
        return obj;
    }

    // The item's tree: its image, menu toggle, marks, texts, progress bar,
    // level background, profession icon and the energy group (element 3).
    std::shared_ptr<Gui_CardItemBehavior> MakeItem() {
        // Replaces the root of the item made before. A test that makes several items in a loop
        // therefore destroys the old root before it asks for the next one.
        root = Child("CardItem", nullptr);
        root->AddComponent<Platform::Image>();
        auto item = root->AddComponent<Gui_CardItemBehavior>();
        item->MenuBtn = Child("Menu", root.get())->AddComponent<Platform::Toggle>();
        item->NewImage = Child("New", root.get());
        item->CardLevelText = Child("Level", root.get())->AddComponent<Tessil::LudraDez::DigiImageGroup>();
        item->OpenLevelText = Child("Open", root.get())->AddComponent<Platform::Text>();
        // These three are fillers. The group is used by position, so the energy group has to be
        // pushed after them to land at index 3.
        for (int i = 0; i < 3; ++i) item->PropGroup.push_back(Child("Prop", root.get()));
        auto energyGroup = Child("EnergyGroup", root.get());
        item->PropGroup.push_back(energyGroup);
        food = Child("Food", energyGroup.get())->AddComponent<Tessil::LudraDez::IndexedImage>();
        // The food is shown by using its enum value as a sprite index, so there must be a sprite
        // for each value the tests use.
        for (int i = 0; i < 8; ++i) food->sprites.push_back(std::make_shared<Platform::Sprite>("Food" + std::to_string(i)));
        item->EnergyText = Child("Energy", energyGroup.get())->AddComponent<Tessil::LudraDez::DigiImageGroup>();
        auto bar = Child("Progress", root.get())->AddComponent<Tessil::LudraDez::ProgressBarComponent>();
        // The count text is kept in the fixture because the tests read the progress from it.
        barText = Child("Count", bar->Owner())->AddComponent<Platform::Text>();
        bar->PercentTxt = barText;
        item->CardNumProgress = bar;
        item->CardLevelBg = Child("LevelBg", root.get())->AddComponent<Platform::Image>();
        // The order matters: the item's rarity is the index into this list.
        for (const char* name : {"BgN", "BgR", "BgE", "BgL", "BgM"})
            item->CardLevelBgs.push_back(std::make_shared<Platform::Sprite>(name));
        item->ProfessionIcon = Child("Profession", root.get())->AddComponent<Tessil::LudraDez::IndexedImage>();
        for (int i = 0; i < 6; ++i)
            item->ProfessionIcon.Lock()->sprites.push_back(std::make_shared<Platform::Sprite>("Prof" + std::to_string(i)));
        item->LockIcon = Child("Lock", root.get());
        // Frames run only after every field is filled, so start-up code that runs in them finds
        // its widgets in place.
        world.Step(2);
        return item;
    }
    // Both overloads read the object's own flag. A widget under a hidden parent still counts as
    // shown, so the energy group is checked separately.
    static bool Shown(const Platform::Handle<Platform::SceneObject>& obj) { return obj.Lock()->ActiveSelf(); }
    template <class T>
    static bool Shown(const Platform::Handle<T>& c) {
        return c.Lock()->Owner()->ActiveSelf();
    }

    // Declared first, so it outlives the widgets and records below it when the fixture is
    // destroyed.
    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<Tessil::LudraDez::IndexedImage> food;
    std::shared_ptr<Platform::Text> barText;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<CardInfoVo>> infos;
    std::vector<std::string> notices, equips;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
};

TEST_F(CardItem, EachUseStateShowsItsWidgets) {
    // Equip and UnEquip draw the same widgets. Show and Game keep only the energy, enlarged to
    // 1.6, and take no taps; GamePreview keeps only the level.
    struct Case {
        CardUseState state;
        bool level, open, energy, progress, menu;
        float iconScale;
    } cases[] = {
        {CardUseState::Equip, true, false, true, true, true, 1.0f},
        {CardUseState::UnEquip, true, false, true, true, true, 1.0f},
        {CardUseState::Unopen, false, true, false, false, true, 1.0f},
        {CardUseState::Show, false, false, true, false, false, 1.6f},
        {CardUseState::Game, false, false, true, false, false, 1.6f},
        {CardUseState::GamePreview, true, false, false, false, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Each state gets a new item, so a widget left on by one state cannot pass for one drawn
        // by the next.
        auto item = MakeItem();
        // The state is set while the item has no pet yet, so it must be remembered until the
        // display call.
        item->SetUseState(c.state);
        item->PerformDisplay(Pet("Pet.CardWarrior", 0));
        EXPECT_EQ(Shown(item->CardLevelText), c.level);
        EXPECT_EQ(Shown(item->CardLevelBg), c.level);
        EXPECT_EQ(Shown(item->OpenLevelText), c.open);
        EXPECT_EQ(item->EnergyGroup()->ActiveSelf(), c.energy);
        EXPECT_EQ(Shown(item->CardNumProgress), c.progress);
        EXPECT_EQ(item->MenuBtn.Lock()->Interactable, c.menu);
        EXPECT_FLOAT_EQ(item->EnergyGroup()->LocalScale().x, c.iconScale);
        // Level 0 shows 1; the level background is the rarity's.
        EXPECT_EQ(item->CardLevelText.Lock()->text().str(), "1");
        // Compares the sprite object itself, so the background must be the very entry of the list
        // at the rarity's index.
        EXPECT_EQ(item->CardLevelBg.Lock()->SpriteAsset, item->CardLevelBgs.at(static_cast<size_t>(
                                                              item->DisplayedData()->GetRare())));
        // The picture was made once, behind the rest.
        ASSERT_TRUE(item->CardItem.Lock());
        // Siblings are drawn in order, so index 0 lies at the back. The picture is made after the
        // other children and must have been moved in front of them in the list.
        EXPECT_EQ(root->GetChild(0).get(), item->CardItem.Lock()->Owner());
        EXPECT_EQ(item->CardItem.Lock()->Key().str(), "Pet.CardWarrior");
        // Destroy takes effect in a following frame, hence the step before the next item is made.
        world.engine->Destroy(root);
        world.Step();
    }
}

TEST_F(CardItem, OwnedCardsShowProgressNewMarkAndLock) {
    auto item = MakeItem();
    item->SetUseState(CardUseState::UnEquip);
    item->PerformDisplay(Pet("Pet.CardWarrior", 1, true));
    EXPECT_TRUE(Shown(item->NewImage));
    EXPECT_FALSE(Shown(item->LockIcon));
    const auto step = item->DisplayedData()->GetLevelUp();
    // The step is dereferenced next, so a pet without a next level must stop the test here.
    ASSERT_TRUE(step);
    // The pet's 2 cards stand before the slash. The number needed comes from its level-up step, so
    // the test does not fix the table's value.
    EXPECT_EQ(barText->Content, "2/" + std::to_string(step->CardNum));

    // An owned card above the player's character level shows the lock, not
    // in card-back mode.
    item->PerformDisplay(Pet("Pet.CardHigh", 1));
    // Unlock level 8 is above the player's 5, so the lock appears although the card is owned.
    EXPECT_TRUE(Shown(item->LockIcon));
    // The same item showed a new card a moment ago, so this also proves that a redraw clears the
    // old mark.
    EXPECT_FALSE(Shown(item->NewImage));
    item->SetCardBackMode(true);
    // The item is redrawn explicitly after the mode change, so the checks do not depend on whether
    // the setter draws by itself.
    item->UpdateDisplay();
    EXPECT_FALSE(Shown(item->LockIcon));
    EXPECT_FALSE(Shown(item->ProfessionIcon));
    EXPECT_FALSE(item->EnergyGroup()->ActiveSelf());
}

TEST_F(CardItem, UnownedCardsBelowTheirLevelShowTheLevelAndRefuseTheInfoWindow) {
    // The player is at level 5. The card that needs 8 names that level and refuses the window,
    // while the card that needs exactly 5 is merely not collected and may be looked at.
    struct Case {
        const char* pet;
        std::string text;
        Platform::Color color;
        bool canShow;
    } cases[] = {
        {"Pet.CardHigh", ClientText::GetLvOpenFormat(CharacterLevel + 3), Platform::Color::White(), false},
        {"Pet.CardReached", ClientText::UnCollect(), Gui_CardItemBehavior::UnCollectColor, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pet);
        // The lists belong to the fixture and span the loop, so they are emptied to count this
        // card's tap alone.
        infos->Shown.clear();
        notices.clear();
        auto item = MakeItem();
        item->SetUseState(CardUseState::Unopen);
        item->PerformDisplay(Pet(c.pet, 1));
        auto open = item->OpenLevelText.Lock();
        EXPECT_EQ(open->Content, c.text);
        EXPECT_EQ(open->GraphicColor, c.color);
        EXPECT_EQ(item->CanShowInfo, c.canShow);
        // Grey is checked twice: as the item's wish and as the state the picture has taken on.
        EXPECT_TRUE(item->IsGrayRequested());
        EXPECT_TRUE(item->CardItem.Lock()->IsGray());

        // Switching the toggle on stands for the player's tap. The result is read without a step
        // in between, so the handler has to run within this call.
        item->MenuBtn.Lock()->SetIsOn(true);
        if (c.canShow) {
            ASSERT_EQ(infos->Shown.size(), 1u);
            EXPECT_EQ(infos->Shown[0]->State, CardUseState::Unopen);
            EXPECT_TRUE(notices.empty());
        } else {
            // Exactly one of the two answers is expected: a refused card gives a notice and no
            // request, an allowed one the reverse.
            EXPECT_TRUE(infos->Shown.empty());
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0], ClientText::RankLevelNotEnougthToSHowCardInfo());
        }
        world.engine->Destroy(root);
        world.Step();
    }
}

TEST_F(CardItem, TheSameUseStateTwiceRedrawsOnce) {
    auto item = MakeItem();
    item->PerformDisplay(Pet("Pet.CardWarrior", 2));
    // The display call may itself redraw, so the count is taken after it and only the difference
    // is compared.
    const int before = item->RedrawCount();
    item->SetUseState(CardUseState::Equip);
    item->SetUseState(CardUseState::Equip);
    // The first call changes the state and redraws, the second finds it already set. This holds as
    // long as a new item does not start in the Equip state.
    EXPECT_EQ(item->RedrawCount(), before + 1);
    // A pet without definition draws nothing.
    item->PerformDisplay(Pet("Pet.NoSuchPet", 2));
    // The pet without definition leaves the count as it was, so the card is not redrawn for it.
    EXPECT_EQ(item->RedrawCount(), before + 1);
}

TEST_F(CardItem, ADeckOfAnotherProfessionShowsTheEnergyBall) {
    // The energy ball replaces a pet's food when the pet has a profession and the deck has
    // another. A neutral pet keeps its crab on both decks.
    struct Case {
        const char* pet;
        CardProfession deck;
        PetFoodType shown;
    } cases[] = {
        {"Pet.CardWarrior", CardProfession::Cooking, PetFoodType::EnergyBall},
        {"Pet.CardWarrior", CardProfession::Warrior, PetFoodType::Sushi},
        {"Pet.CardNeutral", CardProfession::Cooking, PetFoodType::Crab},
        {"Pet.CardNeutral", CardProfession::Warrior, PetFoodType::Crab},
    };
    // One item runs through all the rows, so the second row also proves that the energy ball set
    // by the first is taken back.
    auto item = MakeItem();
    item->SetUseState(CardUseState::Equip);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pet) + " on " + std::to_string(static_cast<int>(c.deck)));
        item->PerformDisplay(Pet(c.pet, 1));
        item->SetCardDeckProfession(c.deck, false);
        // The sprite index is compared with the enum's number, the same mapping the sprite list in
        // MakeItem is built for.
        EXPECT_EQ(food->currentSprite, static_cast<int32_t>(c.shown));
        // The override outlives a redraw.
        item->UpdateDisplay();
        EXPECT_EQ(food->currentSprite, static_cast<int32_t>(c.shown));
        EXPECT_EQ(item->CardDeckProfession, c.deck);
    }
}

TEST_F(CardItem, SkillEnergyTextHidesAtZeroAndShowsAQuestionMarkWhenDisabled) {
    auto item = MakeItem();
    item->SetUseState(CardUseState::Game);
    item->PerformDisplay(Pet("Pet.CardWarrior", 1));
    // The widget is held once and read again after each change, so its text can be checked even
    // while it is hidden.
    auto energy = item->EnergyText.Lock();
    item->UpdateSkillEnergy(7);
    EXPECT_EQ(energy->text().str(), "7");
    EXPECT_TRUE(Shown(item->EnergyText));
    // Zero hides the number instead of drawing a 0.
    item->UpdateSkillEnergy(0);
    EXPECT_FALSE(Shown(item->EnergyText));
    // Called while the text is hidden by the zero, so the question mark must not depend on a
    // number being shown.
    item->DisableSkillEnergy();
    EXPECT_EQ(energy->text().str(), "?");
    // Hidden energy groups stay hidden whatever the energy.
    item->SetEnergyGroupVisible(false);
    // An energy of 3 would normally show the text; the hidden group must win over it.
    item->UpdateSkillEnergy(3);
    EXPECT_FALSE(item->EnergyGroup()->ActiveSelf());
    EXPECT_FALSE(item->CardInfoDisplay());
}

TEST_F(CardItem, TappingANewCardClearsItsMarkOnChannelTwoAndRedrawsOnTheReply) {
    // The answer is set up before the tap, since the request leaves as a result of the tap.
    world.gameServer.Reply<P::UpdatePetIsNew, Tessil::EmptyResult>(Tessil::EmptyResult::Empty());
    auto item = MakeItem();
    item->SetUseState(CardUseState::UnEquip);
    // An arbitrary slot other than zero, so that finding it in the request shows it was really
    // carried over.
    item->EquipIndex = 4;
    item->PerformDisplay(Pet("Pet.CardWarrior", 1, true));
    // Taken before the tap, so any higher count later comes from the tap or from its reply.
    const int before = item->RedrawCount();
    item->MenuBtn.Lock()->SetIsOn(true);
    // The info window got the card, and the menu is off again.
    ASSERT_EQ(infos->Shown.size(), 1u);
    EXPECT_EQ(infos->Shown[0]->Pet, item->DisplayedData());
    EXPECT_EQ(infos->Shown[0]->EquipIndex, 4);
    EXPECT_EQ(infos->Shown[0]->State, CardUseState::UnEquip);
    // The toggle goes back off by itself. Without this the next tap would not change its value.
    EXPECT_FALSE(item->MenuBtn.Lock()->IsOn());
    // The reply comes over the network, so the test keeps running the world until the redraw shows
    // that it has arrived.
    ASSERT_TRUE(world.WaitFor([&] { return item->RedrawCount() > before; }));
    const auto sent = world.gameServer.Taken<P::UpdatePetIsNew>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Key.str(), "Pet.CardWarrior");
    // The request carries the value to store, so a cleared mark is sent as false.
    EXPECT_FALSE(sent[0].IsNew);
    // The list holds one channel for each request, so this checks both the channel and that one
    // request was sent.
    EXPECT_EQ(world.gameServer.ChannelsOf("UpdatePetIsNew"), std::vector<int32_t>{2});

    // A card that is not new sends nothing.
    item->PerformDisplay(Pet("Pet.CardNeutral", 1, false));
    item->MenuBtn.Lock()->SetIsOn(true);
    world.Step(5);
    // The count stays at the one request of the first card after five more frames.
    EXPECT_EQ(world.gameServer.ChannelsOf("UpdatePetIsNew").size(), 1u);
}

TEST_F(CardItem, AReplyAfterTheCardIsGoneIsDropped) {
    world.gameServer.Reply<P::UpdatePetIsNew, Tessil::EmptyResult>(Tessil::EmptyResult::Empty());
    auto item = MakeItem();
    item->SetUseState(CardUseState::UnEquip);
    item->PerformDisplay(Pet("Pet.CardWarrior", 1, true));
    item->MenuBtn.Lock()->SetIsOn(true);
    // Taken after the tap, because the tap itself may redraw; from here on nothing may add to it.
    const int before = item->RedrawCount();
    // The card is only marked here and goes in the next frame. No frame runs until the step below,
    // which leaves time for the reply to come in first.
    world.engine->Destroy(root);
    // The reply lands in the frame that removes the card: let it reach the
    // main-thread queue before that frame runs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits in real time and not in frames, because a step would remove the card too early. The
    // ten seconds merely end the loop; a request that never came fails in the WaitFor further
    // down.
    while (world.gameServer.ChannelsOf("UpdatePetIsNew").empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The request has reached the server by now; this pause is for the way back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    world.Step();
    // The test's own pointer keeps the component's memory, so its count can still be read after
    // the engine has dropped it.
    ASSERT_FALSE(item->IsAlive());
    // Its reply read, so that the look below sees what it did.
    ASSERT_TRUE(world.WaitFor([&] {
        // A channel that is no longer busy shows that the client is done with the reply, so an
        // unchanged count cannot mean that it is still on its way.
        return world.gameServer.ChannelsOf("UpdatePetIsNew").size() == 1 &&
               !world.GameClient()->IsChannelBusy(VarnikScripts::GuiComponent::Gui_CardItemMediator::UpdatePetIsNewChannel);
    }));
    // Ten more frames give any late redraw the chance to show itself before the count is compared.
    world.Step(10);
    EXPECT_EQ(item->RedrawCount(), before);
}

TEST_F(CardItem, TheCompanionViewEquipsItsPet) {
    auto obj = Child("CardPet", nullptr);
    auto view = obj->AddComponent<Gui_Card_PetBehavior>();
    world.Step();
    // A click before any pet is displayed must be harmless and equip nothing.
    view->ClickUse();
    EXPECT_TRUE(equips.empty());
    view->PerformDisplay(Pet("Pet.CardWarrior", 1));
    view->ClickUse();
    // The single entry belongs to the second click, which shows that the first was not stored and
    // sent later.
    EXPECT_EQ(equips, std::vector<std::string>{"Pet.CardWarrior"});
}

}  // namespace
