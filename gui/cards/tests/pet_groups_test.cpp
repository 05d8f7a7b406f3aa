// The card page's two pet groups in the logged-in world, their card items
// copied from a test template: span heights, the profession-first sort,
// card items kept by key across redraws, the focusing layout, the visible
// band, and pets without key or definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/cards/tests/CardTestSupport.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "registry/IDataService.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using VarnikScripts::GuiComponent::Gui_CardItemBehavior;
using VarnikScripts::GuiComponent::Gui_Group_PetBehavior;
using VarnikScripts::GuiComponent::Gui_Group_UnopenPetBehavior;
using VarnikScripts::GuiComponent::Gui_SpanBehavior;
using Pets = Gui_Group_PetBehavior::Pets;

// A test's owned pet holds only a key and level 1. The key may be empty or name no definition; two
// tests below pass such pets to see them left out.
std::shared_ptr<PlayerPetItem> Pet(const std::string& key) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = 1;
    return pet;
}

// Keys run from Pet.G0 to Pet.G(count - 1). SetUp defines nine of them, so a count above 9 would
// add pets without definition, which the group does not draw, and the expected card counts would
// no longer match.
Pets Owned(int count) {
    Pets pets;
    for (int i = 0; i < count; ++i) pets.push_back(Pet("Pet.G" + std::to_string(i)));
    return pets;
}

// Plain strings let a failed order comparison print the keys instead of pointers.
std::vector<std::string> Keys(const Pets& pets) {
    std::vector<std::string> keys;
    for (const auto& p : pets) keys.push_back(p->Pet.str());
    return keys;
}

// The data module's pet list over the loaded definitions: the enabled pets
// in rarity order whose keys are not excepted.
class PetList final : public Tessil::Object, public Varnik::App::IDataService {
public:
    using Infos = std::vector<std::shared_ptr<PetInfo>>;
    // The storage is asked on every call, so definitions added after SetUp are found too. A key
    // without definition gives null, which GetPetInfosExceptWith relies on to skip it.
    std::shared_ptr<PetInfo> GetPetCard(const String& key) override { return Tessil::DataStorage::GetObject<PetInfo>(key); }
    Infos PetInfos() override { return GetPetInfosExceptWith({}); }
    // Only the seven keys written here can come back. The Pet.G and Pet.Sort pets the tests
    // register never show up as unowned, whatever else is in the storage. Excepting Pet.Tabby
    // leaves six at most, fewer where a definition is not loaded.
    Infos GetPetInfosExceptWith(const std::vector<String>& except) override {
        Infos out;
        for (const char* key : {"Pet.Tabby", "Pet.Corgi", "Pet.Fox", "Pet.Dragon", "Pet.Hawk", "Pet.Mole", "Pet.Turtle"})
            if (std::find(except.begin(), except.end(), String(key)) == except.end())
                if (auto info = GetPetCard(String(key))) out.push_back(info);
        return out;
    }
    // The level queries answer as if there were no levels: null, empty or -1. The pet queries
    // above are the ones that carry data.
    std::shared_ptr<Tessil::DataCollection> MainLevelData() override { return nullptr; }
    std::shared_ptr<Tessil::DataCollection> StoryRewardData() override { return nullptr; }
    std::vector<std::shared_ptr<LevelSeries>> Series() override { return {}; }
    int32_t GetLevelIndexInSeries(const String&) override { return -1; }
    int32_t GetMainLevelIndex(const String&) override { return -1; }
    std::shared_ptr<LevelSeries> GetLevelSeries(const String&) override { return nullptr; }
    String GetLevelSeriesKey(const String&) override { return String(); }
    int32_t GetLevelSeriesIndex(const String&) override { return -1; }
    void SortSideLevel(std::vector<std::shared_ptr<PlayerLevelItem>>&) override {}
    int32_t CompareSideLevel(const std::shared_ptr<PlayerLevelItem>&, const std::shared_ptr<PlayerLevelItem>&) override {
        return 0;
    }
    int32_t CompareSideLevel(const String&, const String&) override { return 0; }
    String GetRandomLoadingTips() override { return String(); }
};

class PetGroups : public ::testing::Test {
protected:
    // The order matters to the tests: login, then the pet list and definitions, then the two
    // groups, so that both groups come into a world that already has its data.
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 30;
        world.LogIn(player);
        // A fatal assertion inside LogIn returns only from LogIn. Without this check SetUp would
        // carry on in a world that failed to start.
        ASSERT_FALSE(HasFatalFailure());
        CardTesting::RegisterCardTemplate(*world.engine);
        // What Provide returns is kept in the world, so it outlives SetUp.
        world.keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::IDataService>(
            std::make_shared<PetList>()));
        // The nine definitions differ in nothing but their key, so the sort has no reason to
        // reorder them and card i of Owned(n) is Pet.Gi.
        for (int i = 0; i < 9; ++i)
            CardTesting::AddPet(("Pet.G" + std::to_string(i)).c_str(), CardProfession::Neutral, PetFoodType::Crab, 1);
        // The focused key is reached statically and does not belong to the fixture. It is cleared
        // here and in TearDown so that a key set by one test cannot start the next one in the
        // focusing layout.
        Rexes::FocusingPetCard().Value(String());
        auto obj = world.engine->CreateObject("PetGroup");
        obj->AddComponent<Platform::RectTransform>();
        // The span sits on the same object as its group; the tests draw through the group and read
        // the resulting height here.
        span = obj->AddComponent<Gui_SpanBehavior>();
        group = obj->AddComponent<Gui_Group_PetBehavior>();
        // The unowned group gets its own object and span, so the two heights can be checked apart.
        auto unopenObj = world.engine->CreateObject("UnopenGroup");
        unopenObj->AddComponent<Platform::RectTransform>();
        unopenSpan = unopenObj->AddComponent<Gui_SpanBehavior>();
        unopen = unopenObj->AddComponent<Gui_Group_UnopenPetBehavior>();
        world.Step();
    }
    void TearDown() override { Rexes::FocusingPetCard().Value(String()); }

    // Members are destroyed in reverse order, so with the world declared first the component
    // pointers below are released before it goes.
    LoggedInWorld world;
    std::shared_ptr<Gui_SpanBehavior> span, unopenSpan;
    std::shared_ptr<Gui_Group_PetBehavior> group;
    std::shared_ptr<Gui_Group_UnopenPetBehavior> unopen;
};

TEST_F(PetGroups, SpanHeightsFollowTheRowsOfFour) {
    // The owned group's height is 130 per started row of four plus a fixed 30. Nine pets need
    // three rows, 3 * 130 + 30 = 420; eight need two, 290; none leaves the 30 alone. The counts
    // fall from case to case on one group, so shrinking is tested as well.
    struct Case {
        int owned;
        float height;
    } cases[] = {{9, 420}, {8, 290}, {1, 160}, {0, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        group->PerformDisplay(Owned(c.owned));
        EXPECT_EQ(group->PetCards().size(), static_cast<size_t>(c.owned));
        EXPECT_FLOAT_EQ(span->Height, c.height);
    }
    // The grid: four columns 78 apart from -118, rows 130 down.
    group->PerformDisplay(Owned(6));
    // Card i stands in column i % 4 and row i / 4. Card 3 is at x = -118 + 3 * 78 = 116; card 5 is
    // in column 1 of the second row, at x = -118 + 78 = -40 and y = -130.
    const auto& cards = group->PetCards();
    EXPECT_EQ(cards[0]->Owner()->LocalPosition(), Platform::Vector3(-118, 0, 0));
    EXPECT_EQ(cards[3]->Owner()->LocalPosition(), Platform::Vector3(116, 0, 0));
    EXPECT_EQ(cards[5]->Owner()->LocalPosition(), Platform::Vector3(-40, -130, 0));
    EXPECT_FLOAT_EQ(cards[5]->Owner()->LocalScale().x, 0.28f);
    EXPECT_EQ(cards[5]->UseState(), Varnik::ClientModel::CardUseState::UnEquip);
}

TEST_F(PetGroups, TheUnownedGroupShowsEveryOtherDefinitionGreyed) {
    auto data = Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::App::IDataService>();
    ASSERT_TRUE(data);
    const Pets owned = {Pet("Pet.Tabby")};
    // Asking the service for the expected pets instead of writing a number keeps the test valid
    // for whichever of the seven keys are defined.
    const auto expected = data->GetPetInfosExceptWith({String("Pet.Tabby")});
    // With nothing expected, the loops below would pass without checking a card.
    ASSERT_FALSE(expected.empty());
    unopen->PerformDisplay(owned);
    ASSERT_EQ(unopen->PetCards().size(), expected.size());
    // The cast comes before the division because whole-number division would lose a started row: 6
    // / 4 gives 1, while 1.5 rounds up to 2 rows and 260. Unlike the owned group, this one adds no
    // fixed 30.
    EXPECT_FLOAT_EQ(unopenSpan->Height, std::ceil(static_cast<float>(expected.size()) / 4) * 130);
    for (const auto& card : unopen->PetCards()) {
        EXPECT_EQ(card->UseState(), Varnik::ClientModel::CardUseState::Unopen);
        EXPECT_NE(card->DisplayedData()->Pet.str(), "Pet.Tabby");
    }
    // Rarity first, then unlock level.
    for (size_t i = 1; i < unopen->PetCards().size(); ++i) {
        const auto a = unopen->PetCards()[i - 1]->DisplayedData()->GetPetObject();
        const auto b = unopen->PetCards()[i]->DisplayedData()->GetPetObject();
        // Comparing neighbours is enough to prove the whole order. Equal unlock levels within one
        // rarity are allowed in either order.
        EXPECT_TRUE(a->Rare < b->Rare || (a->Rare == b->Rare && a->UnlockCharacterLevel <= b->UnlockCharacterLevel))
            << unopen->PetCards()[i - 1]->DisplayedData()->Pet.str() << " " << static_cast<int>(a->Rare) << " "
            << a->UnlockCharacterLevel << " / " << unopen->PetCards()[i]->DisplayedData()->Pet.str() << " "
            << static_cast<int>(b->Rare) << " " << b->UnlockCharacterLevel;
    }
    // A redraw keeps every card item; owning them all leaves none and 0.
    const auto before = unopen->PetCards();
    unopen->PerformDisplay(owned);
    // The vectors hold shared pointers, so equality means the very same card items, not merely
    // equal content.
    EXPECT_EQ(unopen->PetCards(), before);
    Pets all = owned;
    for (const auto& info : expected) all.push_back(Pet(ModelData::DataIdOf(info).str()));
    unopen->PerformDisplay(all);
    EXPECT_TRUE(unopen->PetCards().empty());
    EXPECT_FLOAT_EQ(unopenSpan->Height, 0);
    // A frame passes before the items are asked whether they live. The copied vector still owns
    // them, so the calls remain valid after their destruction.
    world.Step();
    for (const auto& card : before) EXPECT_FALSE(card->IsAlive());
}

TEST_F(PetGroups, TheDecksProfessionComesFirstThenNeutralBeforeCooking) {
    CardTesting::AddPet("Pet.SortCookingN", CardProfession::Cooking, PetFoodType::Gel, 1, RareValue::Normal);
    CardTesting::AddPet("Pet.SortWarriorR", CardProfession::Warrior, PetFoodType::Gel, 1, RareValue::Rare);
    CardTesting::AddPet("Pet.SortWarriorN5", CardProfession::Warrior, PetFoodType::Gel, 5, RareValue::Normal);
    CardTesting::AddPet("Pet.SortWarriorN2", CardProfession::Warrior, PetFoodType::Gel, 2, RareValue::Normal);
    CardTesting::AddPet("Pet.SortNeutral", CardProfession::Neutral, PetFoodType::Gel, 9, RareValue::Legend);
    // The twin equals Pet.SortNeutral in everything but its key. It is defined later but listed
    // earlier below, so only a sort that keeps the given order of equals puts it first.
    CardTesting::AddPet("Pet.SortTwin", CardProfession::Neutral, PetFoodType::Gel, 9, RareValue::Legend);
    const Pets pets = {Pet("Pet.NoDefinition"), Pet("Pet.SortCookingN"), Pet("Pet.SortTwin"), Pet("Pet.SortWarriorR"),
                       Pet("Pet.SortNeutral"), Pet("Pet.SortWarriorN5"), Pet("Pet.SortWarriorN2")};
    // Within the warriors rarity outweighs the number: N2 and N5 are Normal and precede the Rare
    // one, although that one has 1. The cooking pet comes last despite being Normal with 1,
    // because profession is compared before rarity.
    EXPECT_EQ(Keys(Gui_Group_PetBehavior::ListedPets(pets, CardDeckTypes::AttackA, CardProfession::Warrior)),
              (std::vector<std::string>{"Pet.SortWarriorN2", "Pet.SortWarriorN5", "Pet.SortWarriorR", "Pet.SortTwin",
                                        "Pet.SortNeutral", "Pet.SortCookingN"}));
    // A pet without definition is not enabled: it draws nothing.
    group->PerformDisplay(pets);
    EXPECT_EQ(group->PetCards().size(), 6u);
}

TEST_F(PetGroups, CardItemsAreKeptByKeyAndOnlyTheUnusedOnesDestroyed) {
    group->PerformDisplay(Owned(5));
    // A copy, because the next draw changes the group's own list and the old items are needed for
    // comparison.
    const auto first = group->PetCards();
    Pets fewer = Owned(5);
    // Removing from the middle moves Pet.G3 and Pet.G4 up one place, so reuse by position would be
    // told apart from reuse by key.
    fewer.erase(fewer.begin() + 2);  // Pet.G2 is gone
    fewer.push_back(Pet("Pet.G7"));
    group->PerformDisplay(fewer);
    world.Step();
    const auto& now = group->PetCards();
    ASSERT_EQ(now.size(), 5u);
    for (int i : {0, 1}) EXPECT_EQ(now[i], first[i]);
    EXPECT_EQ(now[2], first[3]);
    EXPECT_EQ(now[3], first[4]);
    EXPECT_EQ(now[4]->Owner()->GetName().str(), "Pet.G7");
    EXPECT_FALSE(first[2]->IsAlive());
    // Five children show that the dropped card's object has left the group's object too, not just
    // the list.
    EXPECT_EQ(group->Owner()->ChildCount(), 5);

    // A listed pet without a key is left out and named in the log.
    Pets blank = fewer;
    // The keyless pet goes in front, so the five valid ones must still be drawn after it has been
    // skipped.
    blank.insert(blank.begin(), Pet(""));
    group->PerformDisplay(blank);
    EXPECT_EQ(group->PetCards().size(), 5u);
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "Pet: an owned pet without a key"), 1);
}

TEST_F(PetGroups, AFocusedCardSlidesToTheCentreAloneAndTheGridReturnsAfter) {
    group->PerformDisplay(Owned(6));
    world.Step(2);
    // Card 5 starts at (-40, -130), away from the centre on both axes, so there is a slide to
    // observe.
    auto focus = group->PetCards()[5];
    Rexes::FocusingPetCard().Value(String("Pet.G5"));
    // No frame passes between setting the key and this check: the group reacts to the value at
    // once, and only the slide takes time.
    EXPECT_EQ(group->FocusingPetCard(), focus);
    for (const auto& card : group->PetCards()) EXPECT_EQ(card->Owner()->ActiveSelf(), card == focus);
    // After 13 frames the card is still on its way, strictly between -130 and 0; after 26 it rests
    // exactly at the centre.
    world.Step(13);
    EXPECT_GT(focus->Owner()->LocalPosition().y, -130.0f);
    EXPECT_LT(focus->Owner()->LocalPosition().y, 0.0f);
    world.Step(13);
    EXPECT_EQ(focus->Owner()->LocalPosition(), Platform::Vector3(0, 0, 0));
    // The visibility pass stays off while focusing.
    world.Step(4);
    for (const auto& card : group->PetCards()) EXPECT_EQ(card->Owner()->ActiveSelf(), card == focus);

    // An unknown key keeps the layout.
    Rexes::FocusingPetCard().Value(String("Pet.NotListed"));
    EXPECT_EQ(group->FocusingPetCard(), focus);

    Rexes::FocusingPetCard().Value(String());
    // Clearing the key shows the cards and puts the focused one back in its cell immediately,
    // without a slide back.
    for (const auto& card : group->PetCards()) EXPECT_TRUE(card->Owner()->ActiveSelf());
    EXPECT_EQ(focus->Owner()->LocalPosition(), Platform::Vector3(-40, -130, 0));
}

TEST_F(PetGroups, CardsOutsideTheBandAreHidden) {
    group->PerformDisplay(Owned(1));
    // The nine Pet.G keys are not among the data module's seven, so owning them leaves its whole
    // list in the unowned group.
    unopen->PerformDisplay(Owned(9));
    ASSERT_EQ(group->PetCards().size(), 1u);
    ASSERT_FALSE(unopen->PetCards().empty());
    auto card = group->PetCards().at(0);
    auto other = unopen->PetCards().at(0);
    // The upper edge lies between 9.4 and 9.6 in world units, and -9.6 is outside as well. Hidden
    // and shown alternate, so a card that was switched off must also be found again and switched
    // back on.
    struct Case {
        float worldY;
        bool shown;
    } cases[] = {{9.6f, false}, {9.4f, true}, {-9.6f, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldY);
        for (auto& item : {card, other}) {
            // Only the world height changes; x and z stay as the layout left them.
            auto p = item->Owner()->Position();
            item->Owner()->SetPosition(Platform::Vector3(p.x, c.worldY, p.z));
        }
        world.Step(2);
        EXPECT_EQ(card->Owner()->ActiveSelf(), c.shown);
        EXPECT_EQ(other->Owner()->ActiveSelf(), c.shown);
    }
}

}  // namespace
