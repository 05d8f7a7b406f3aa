// The level-up window from its sample layout in the logged-in world: the pet
// part's bar full after ten frames, its next button running the callback
// once and reopening the window with a pending character level-up, the
// character part's rows and increases, its next button locked until the
// last row has arrived, its on-closed action run once however the window
// closes, and the castle pictures capped at the last castle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/LevelupComponent.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "helpers/StringHelper.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace {

using namespace Varnik::Model;
using namespace CardWindowTesting;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
namespace CM = Varnik::ClientModel;
using namespace VarnikScripts::GuiComponent;

// Buttons are pressed by their full path in the scene, so a test adds the part and the button to
// this prefix, for example "CardPart/NextBtn".
constexpr const char* Path = "LevelupWindowCanvas/LevelupWindow/";

// Opens the real window layout by sending level-up records through the global mapper, as
// PetLevelUp and CharacterLevelUp do, and then presses its buttons by path. Both parts live in the
// same window, and only one is meant to show at a time.
class LevelupWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 3;
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = String("Pet.Tabby");
        pet->Level = 2;
        player->Pets = {pet};
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // The sample's character levels in place of the world's bare configuration.
        auto sample = Tessil::DataStorage::GetObject<PlayerConfig>(String("Config.Player"));
        // The tests subtract the record of level 2 from that of level 3, so the sample must hold
        // at least three levels.
        ASSERT_TRUE(sample && sample->CharacterLevelMax() >= 3);
        // Works on a copy, so the change on the next line does not reach the object kept in the
        // data storage.
        auto config = std::make_shared<PlayerConfig>(*sample);
        // Must be read before the copy becomes the default, since afterwards the world's own value
        // could no longer be reached through Default().
        config->MaxCardCeckCount = PlayerConfig::Default()->MaxCardCeckCount;
        PlayerConfig::Default(config);
        root = world.engine->Templates().Instantiate("Cards/LevelupWindow");
        ASSERT_TRUE(root);
        // The layout gets two frames before its components are looked up and its part handles are
        // locked.
        world.Step(2);
        auto object = root->Find("LevelupWindow");
        window = object->GetComponent<LevelupComponent>();
        popUp = object->GetComponent<Varnik::Views::PopUpWindowComponent>();
        ASSERT_TRUE(window && popUp);
        card = window->CardLevelup.Lock();
        character = window->CharacterLvUp.Lock();
        ASSERT_TRUE(card && character);
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener(
            [this](const String& key) { events.push_back(key.str()); }));
        // The flag is reached through a static accessor and not through the fixture, so it is
        // cleared here to give each test a known start.
        Rexes::RequireCharacterLevelUpPop().Value(false);
    }

    // The delegate keeps a reference to the counter, so the caller's variable must outlive every
    // chance of the callback being run.
    static CM::Action Counting(int& runs) {
        return Tessil::Box(Tessil::Delegate<void()>([&runs] { ++runs; }));
    }
    // The record says level 3 while the player's own pet is at level 2. The number on the window
    // must therefore come from the record and not from the player's data.
    void PetLevelUp(int& runs) {
        auto vo = std::make_shared<CM::PetLevelUpVo>();
        vo->Pet = String("Pet.Tabby");
        vo->Level = 3;
        vo->CallBack = Counting(runs);
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::PetLevelUpVo>(vo);
    }
    // The record carries no level. The character part has to take it from the player's data, which
    // SetUp puts at 3.
    void CharacterLevelUp(int& runs) {
        auto vo = std::make_shared<CM::CharacterLevelUpVo>();
        vo->CallBack = Counting(runs);
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CharacterLevelUpVo>(vo);
    }
    bool PartShown(const Platform::Component& part) const { return part.Owner()->ActiveSelf(); }
    // Each comparison adds 0 or 1, so the result is the number of times the key has been raised
    // since SetUp.
    int Count(std::string_view key) const {
        int n = 0;
        for (const auto& e : events) n += e == key;
        return n;
    }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<LevelupComponent> window;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
    std::shared_ptr<CardLevelupComponent> card;
    std::shared_ptr<CharacterLevelupComponent> character;
    std::vector<std::string> events;
};

TEST_F(LevelupWindow, ThePetPartFillsItsBarInTenFramesAndItsNextButtonRunsTheCallbackOnce) {
    int runs = 0;
    PetLevelUp(runs);
    // No frame has passed since the record was handled, so the window must be up by the time
    // Handle returns.
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_TRUE(PartShown(*card));
    EXPECT_FALSE(PartShown(*character));
    auto info = ModelData::Get<PetInfo>(String("Pet.Tabby"));
    EXPECT_EQ(TextOf(card->CardName), Varnik::Helpers::StringHelper::StringColor(
                                          Varnik::Helpers::CardHelper::GetRareHtmlColor(info->Rare),
                                          Varnik::TextHelper::GetPetName(String("Pet.Tabby"))));
    EXPECT_EQ(TextOf(card->ConsumePecent), Varnik::Data::ClientText::LvUpSuccess());
    EXPECT_EQ(card->CardLevel.Lock()->text().str(), "3");
    ASSERT_TRUE(card->CardImage());
    EXPECT_EQ(card->CardImage()->DisplayedData(), world.Cache()->GetPetItem(String("Pet.Tabby")));

    auto bar = card->CardConsumebar.Lock();
    // After nine frames the bar is still short of full and the tenth fills it. Checking both sides
    // pins the exact count.
    world.Step(9);
    EXPECT_LT(bar->FillAmount(), 1.0f);
    world.Step(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    // Three more frames must neither overfill the bar nor start it again.
    world.Step(3);
    EXPECT_TRUE(card->BarLocked());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);

    ASSERT_TRUE(world.Press(std::string(Path) + "CardPart/NextBtn"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Count(Varnik::Functions::GuiTypes::CloseLevelup), 1);
    // Closing takes some time, so the window is looked at only after half a second.
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
    // Calls the handler directly on the closed window. The callback must have been used up by the
    // first press.
    card->OnNext();
    EXPECT_EQ(runs, 1);
}

TEST_F(LevelupWindow, APendingCharacterLevelUpFollowsThePetPartInTheSameWindowOnce) {
    int petRuns = 0;
    PetLevelUp(petRuns);
    world.Step(12);
    // Set while the pet part is already open and before its button is pressed, so the flag has to
    // be read at the press and not when the window opened.
    Rexes::RequireCharacterLevelUpPop().Value(true);
    ASSERT_TRUE(world.Press(std::string(Path) + "CardPart/NextBtn"));
    EXPECT_EQ(petRuns, 1);
    world.Step();
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_FALSE(PartShown(*card));
    EXPECT_TRUE(PartShown(*character));
    // Showing the character part uses up the pending flag. If it stayed set, the pet part later in
    // this test would reopen the window instead of closing it.
    EXPECT_FALSE(Rexes::RequireCharacterLevelUpPop().Value());

    // Its increases are the level's records apart: C − P.
    const auto config = PlayerConfig::Default();
    const auto c = config->GetCharLevelConfigMinMax(3);
    const auto p = config->GetCharLevelConfigMinMax(2);
    ASSERT_TRUE(c && p);
    EXPECT_EQ(character->VitalityAdd.Lock()->text().str(), "+" + std::to_string(c->VitalityMax - p->VitalityMax));
    EXPECT_EQ(character->StepAdd.Lock()->text().str(), "+" + std::to_string(c->GameStep - p->GameStep));
    // The hourly difference is multiplied by the storage limit. A rise from 10 to 12 an hour with
    // a limit of 8 would read "+16".
    EXPECT_EQ(character->GoldCatAdd.Lock()->text().str(),
              "+" + std::to_string((c->GoldCatPerHour - p->GoldCatPerHour) * config->GoldCatStorageMaxTimes));
    // The label shows the full maximum for the current level, while the field checked above shows
    // only the increase.
    EXPECT_EQ(character->VitalityLabel.Lock()->text().str(), std::to_string(world.Cache()->GetMaxVitality()));
    // Sprites count from zero, so level 3 uses sprite 2.
    EXPECT_EQ(character->LevelImage.Lock()->currentSprite, 2);

    // Shown once: the next pet part closes for good.
    world.RunFor(1.0);
    ASSERT_TRUE(world.Press(std::string(Path) + "CharacterPart/NextBtn"));
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
    PetLevelUp(petRuns);
    world.Step(12);
    ASSERT_TRUE(world.Press(std::string(Path) + "CardPart/NextBtn"));
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(petRuns, 2);
}

TEST_F(LevelupWindow, TheCharacterPartClosesOnlyAfterItsLastRowAndRunsItsActionOnce) {
    int runs = 0;
    CharacterLevelUp(runs);
    const size_t rows = character->Group.size();
    ASSERT_EQ(rows, 7u);
    // The first row starts at once and each later one a stagger after the one before. The seventh
    // thus starts after six staggers and needs one slide time to arrive.
    const double ready = static_cast<double>(rows - 1) * CharacterLevelupComponent::RowStagger +
                         CharacterLevelupComponent::RowSlideTime;
    world.RunFor(ready - 0.1);
    EXPECT_FALSE(character->CanClose());
    // The press itself succeeds, since the button is there to be clicked. The lock shows only in
    // its effect: the window stays up and the action has not run.
    ASSERT_TRUE(world.Press(std::string(Path) + "CharacterPart/NextBtn"));
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(runs, 0);
    world.RunFor(0.1);
    EXPECT_TRUE(character->CanClose());
    for (const auto& row : character->Group) EXPECT_TRUE(row.Lock()->ActiveSelf());
    ASSERT_TRUE(world.Press(std::string(Path) + "CharacterPart/NextBtn"));
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(runs, 1);

    // Closed some other way, the action still runs, once.
    CharacterLevelUp(runs);
    world.Step();
    // Closes the window without the next button, so the action must hang on the closing and not on
    // the press. The count goes from 1 to 2.
    popUp->Close();
    world.RunFor(0.5);
    EXPECT_EQ(runs, 2);
    // The action was used up by the close, so a late call of the button's handler adds nothing.
    character->OnNext();
    EXPECT_EQ(runs, 2);
}

TEST_F(LevelupWindow, TheCastleStopsAtTheLastPicture) {
    struct Case {
        // At level 5 the picture changes from 4 to 5. At level 12 both indexes are already 12, not
        // 11 and 12, and at level 20 they are still held there.
        int32_t level, oldIndex, newIndex;
    } cases[] = {{5, 4, 5}, {12, 12, 12}, {20, 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Writes the level straight into the player's data, from which CastleLevelUp works out
        // both indexes. No level-up record is sent here.
        world.Cache()->Data()->CharacterLevel = c.level;
        character->CastleLevelUp();
        EXPECT_EQ(character->OldCastleIndex(), c.oldIndex);
        EXPECT_EQ(character->NewCastleIndex(), c.newIndex);
        EXPECT_TRUE(character->CastleLevelup.Lock()->ActiveSelf());
        EXPECT_FALSE(TextOf(character->LevelUpText).empty());
        world.RunFor(0.6);
        EXPECT_TRUE(character->CanClose());
        EXPECT_TRUE(character->Light.Lock()->IsPlaying());
        // The same component serves all three cases, so the light must be stopped here. Otherwise
        // the next case would find it playing from the case before.
        character->ResetDiaplay();
        EXPECT_FALSE(character->Light.Lock()->IsPlaying());
    }
}

}  // namespace
