// The chest opening window from its layout in the logged-in world: records
// handed to the global mapper, the chest's opening second on the engine's
// frames, and the button pressed through the pointer's raycast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/ChestCardComponent.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CharacterLevelUpVo;
using Varnik::ClientModel::ChestGetVo;
using Varnik::Helpers::ResourceType;
using Varnik::Views::PopUpWindowComponent;
using VarnikScripts::GuiComponent::ChestGetWindowComponent;

// These tests hand reward records to the global mapper and follow the window that takes them:
// entries are built and ordered, the chest shakes for a second, then each tap parks the card on
// show and reveals the next. The tap after the last card closes the window, runs the record's
// callback and lets a waiting record show. PetCard and Hotpot make the reward items, and Record
// wraps a reward with a callback that notes its name. The fixture gathers callbacks, sounds and
// controller events in lists, so both order and number can be checked. Time moves only when a test
// runs the engine.
std::shared_ptr<CardInstance> PetCard(const char* key, int32_t count) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = String(key);
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    card->Count = count;
    return card;
}

// The key is the one SetUp adds to the loaded content. Without that definition the window would
// leave the entry out.
std::shared_ptr<HotpotSlotItem> Hotpot() {
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->Hotpot = String("Hotpot.ChestTest");
    return slot;
}

class ChestWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        // The player's amounts already include the rewards the tests hand over: with 10 gold
        // given, the bar ends at 110, not at 120.
        player->Gold = 110;
        player->Ring = 30;
        // Tabby is the one pet the player owns, so its caption lacks the "new" mark and its bar
        // shows the 7 cards held. Pets not in this list are shown as new.
        auto tabby = std::make_shared<PlayerPetItem>();
        tabby->Pet = String("Pet.Tabby");
        tabby->CardNum = 7;
        player->Pets = {tabby};
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // The world's player configuration has no character levels (so no
        // gold store to measure against) and the sample's ring bank.
        PlayerConfig::Default()->CurrencyBankingMax = 1000;

        // The rewards' hotpot: a definition the test adds to the loaded content.
        auto hotpot = std::make_shared<HotpotInfo>();
        hotpot->Type = HotpotTypes::Gold;
        hotpot->Rare = RareValue::Rare;
        hotpot->ImageKey = String("R");
        hotpot->Name = String("麻辣锅");
        auto collection = std::make_shared<Tessil::DataCollection>();
        auto entry = std::make_shared<Tessil::DataObject>(String("Hotpot.ChestTest"));
        entry->Add(hotpot);
        collection->AddDataObject(entry);
        // SetUp runs for each test and adds the same key through a static call, so the key may
        // already be there. Override lets the new definition take its place.
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);

        layout = world.engine->Templates().Instantiate("home/ChestGetWindow");
        ASSERT_NE(layout, nullptr);
        world.Step();
        world.Step();
        auto object = layout->Find("ChestGetWindow");
        ASSERT_NE(object, nullptr);
        window = object->GetComponent<ChestGetWindowComponent>();
        popUp = object->GetComponent<PopUpWindowComponent>();
        ASSERT_TRUE(window && popUp);
        // Both listeners are kept in the world for the length of the test. The events list takes
        // in all controller events, which is why Closes filters it.
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener([this](const String& e) { events.push_back(e.str()); }));
        world.keep.push_back(Rexes::PlaySound().AddActionListener([this](String name) { sounds.push_back(name.str()); }));
    }

    std::shared_ptr<ChestGetVo> Record(std::shared_ptr<RewardInfo> reward, const std::string& name,
                                       ChestQuality quality = ChestQuality::Quality3) {
        auto vo = std::make_shared<ChestGetVo>();
        vo->Reward = std::move(reward);
        vo->Quality = quality;
        // The name goes into the list at the moment the callback runs, so a callback run twice or
        // out of order shows up in a plain comparison.
        vo->CallBack = Tessil::Box(Tessil::Delegate<void()>([this, name] { callbacks.push_back(name); }));
        return vo;
    }
    // The chest's opening second and a frame past it.
    void Open() { world.RunFor(1.1); }
    // One tap, then the card's way to its slot.
    ::testing::AssertionResult Tap() {
        auto pressed = world.Press("NextBtn");
        // The button is off until the card arrives, so a second press right after the first would
        // be lost. The half second covers the 0.4 within which the travel ends.
        world.RunFor(0.5);
        return pressed;
    }
    std::string Caption() const { return layout->Find("ChestGetWindow/IntroGroup/CardIntro")->GetComponent<Platform::Text>()->Content; }
    std::string BarText() const { return layout->Find("ChestGetWindow/ProgressBar/Value")->GetComponent<Platform::Text>()->Content; }
    bool BarShown() const { return layout->Find("ChestGetWindow/ProgressBar")->ActiveSelf(); }
    // Counts the close events alone, as other controller events may be in the list too.
    int Closes() const {
        int n = 0;
        for (const auto& e : events) n += e == Varnik::Functions::GuiTypes::OnChestWindowClose;
        return n;
    }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> layout;
    std::shared_ptr<ChestGetWindowComponent> window;
    std::shared_ptr<PopUpWindowComponent> popUp;
    std::vector<std::string> events, sounds, callbacks;
};

TEST_F(ChestWindow, RevealsCurrenciesThenHotpotsThenCardsByRarityAndClosesOnTheTapAfterTheLast) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Type = RewardTypes::Chest;
    reward->Gold = 10;
    reward->Ring = 5;
    reward->Hotpots = {Hotpot()};
    // Given as Fox, Tabby, Mole and expected as Mole, Tabby, Fox: the window sorts the cards
    // instead of keeping the reward's order.
    reward->Cards = {PetCard("Pet.Fox", 1), PetCard("Pet.Tabby", 3), PetCard("Pet.Mole", 1)};
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "chest"));
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(sounds.back(), "UI_OpenChestBig");
    // The closed chest of the quality, under the chests' banner.
    auto chest = layout->Find("ChestGetWindow/Chest")->GetComponent<Platform::Image>();
    EXPECT_EQ(chest->SpriteAsset, world.engine->SpriteAssets().FindAs<Platform::Sprite>("Chest/Quality3_close"));
    // The banner follows the reward's type, not the chest's quality: the Chest type takes index 3
    // of the window's titles.
    EXPECT_EQ(layout->Find("ChestGetWindow/Title")->GetComponent<Platform::Image>()->SpriteAsset, window->Titles[3]);

    struct Step {
        ResourceType Type;
        int32_t Num;
        const char* Caption;
        const char* Bar;  // after the count-up; none: hidden
    };
    const Step steps[] = {
        // No gold store configured: the amount, the bar full.
        {ResourceType::Currency, 10, "金币", "110"},
        {ResourceType::Currency, 5, "戒指", "30/1000"},
        {ResourceType::Hotpot, 1, "<color=#007DFFFF>麻辣锅</color>", nullptr},
        {ResourceType::Pet, 1, "<color=#FFFF00FF>新</color><color=#FFFFFFFF>Mole</color>", "1"},
        // The owned pet's cards against its level's step (2 at level 0).
        {ResourceType::Pet, 3, "<color=#FFFFFFFF>Tabby</color>", "7/2"},
        {ResourceType::Pet, 1, "<color=#FFFF00FF>新</color><color=#FF00FFFF>Fox</color>", "1"},
    };
    // Two currencies, one hotpot and three cards make six entries. A card's count does not split
    // it: the three Tabby cards are one entry.
    ASSERT_EQ(window->Rewards().size(), std::size(steps));
    // Taps during the shake do nothing.
    ASSERT_TRUE(world.Press("NextBtn"));
    // Count stays at 0 until the opening second is over, when the first card comes out without a
    // tap.
    EXPECT_EQ(window->Count(), 0);
    Open();
    EXPECT_EQ(chest->SpriteAsset, world.engine->SpriteAssets().FindAs<Platform::Sprite>("Chest/Quality3_open"));
    EXPECT_TRUE(layout->Find("ChestGetWindow/Light")->ActiveSelf());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Pass i starts with i + 1 entries revealed: the opening revealed the first, and the tap
        // at the end of each pass the next.
        EXPECT_EQ(window->Count(), static_cast<int32_t>(i + 1));
        const auto& entry = window->Rewards()[i];
        EXPECT_EQ(entry->Type, steps[i].Type);
        EXPECT_EQ(entry->Num, steps[i].Num);
        // Taken before the tap, because the same card is checked again once it is parked.
        auto card = window->Cards()[i]->Owner();
        EXPECT_TRUE(card->ActiveSelf());
        EXPECT_EQ(window->Cards()[i]->CardNum.Lock()->text(), String("+" + std::to_string(steps[i].Num)));
        // The bar's count-up has run.
        world.RunFor(0.9);
        EXPECT_EQ(Caption(), steps[i].Caption);
        EXPECT_EQ(BarShown(), steps[i].Bar != nullptr);
        // A null Bar means the bar is hidden. It must not reach the comparison, which would build
        // a string from a null pointer.
        if (steps[i].Bar) {
            EXPECT_EQ(BarText(), steps[i].Bar);
        }
        ASSERT_TRUE(Tap());
        // Parked in its slot at the parked scale.
        const auto slot = ChestGetWindowComponent::GridPosition(static_cast<int32_t>(i));
        EXPECT_NEAR(card->LocalPosition().x, slot.x, 1e-3);
        EXPECT_NEAR(card->LocalPosition().y, slot.y, 1e-3);
        EXPECT_NEAR(card->LocalScale().x, ChestGetWindowComponent::ParkedScale, 1e-4);
        // Holds for the last pass too: the sixth tap parks the sixth card and the window stays
        // open.
        EXPECT_TRUE(popUp->IsPoppedUp());
    }
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(Closes(), 0);
    // The seventh tap closes.
    ASSERT_TRUE(Tap());
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(callbacks, std::vector<std::string>{"chest"});
    // Another second on the frames would bring out a callback or close event that was run late a
    // second time.
    world.RunFor(1);
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(Closes(), 1);
}

TEST_F(ChestWindow, ElevenEntriesFillTwoRowsOfFiveAndOneCardOnTheThird) {
    auto reward = std::make_shared<RewardInfo>();
    // Five currencies and the six hotpots below make eleven entries.
    reward->Gold = 1;
    reward->Vitality = 1;
    reward->Ring = 1;
    reward->Diamond = 1;
    reward->Experience = 1;
    // The same hotpot six times gives six cards; equal entries are not merged.
    for (int i = 0; i < 6; ++i) reward->Hotpots.push_back(Hotpot());
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "eleven"));
    ASSERT_EQ(window->Cards().size(), 11u);
    // Five cards to a row, 85.8 apart, with rows 109.55 apart. Index 10 is row 2, column 0, so x
    // is -173 and y is 80 - 219.1 = -139.1. Index 4 ends the first row at x = 170.2, and index 5
    // starts the second at y = -29.55.
    const auto last = window->Positions().back();
    EXPECT_FLOAT_EQ(last.x, -173.0f);
    EXPECT_FLOAT_EQ(last.y, 80.0f - 2 * 109.55f);
    EXPECT_FLOAT_EQ(last.z, 1.0f);
    EXPECT_FLOAT_EQ(window->Positions()[4].x, -173.0f + 4 * 85.8f);
    EXPECT_FLOAT_EQ(window->Positions()[5].y, 80.0f - 109.55f);
    Open();
    // Eleven taps park eleven cards; the twelfth, below, closes the window.
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(Tap()) << i;
    EXPECT_TRUE(popUp->IsPoppedUp());
    const auto parked = window->Cards().back()->Owner()->LocalPosition();
    EXPECT_NEAR(parked.x, last.x, 1e-3);
    EXPECT_NEAR(parked.y, last.y, 1e-3);
    ASSERT_TRUE(Tap());
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(callbacks, std::vector<std::string>{"eleven"});
}

TEST_F(ChestWindow, AnEmptyOrMissingRewardClosesOnTheFirstTapAndCallsBackOnce) {
    // The first pass hands over a null reward, the second a RewardInfo with nothing set. Both must
    // behave the same.
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        // Cleared for each pass, so the counts below belong to one record.
        callbacks.clear();
        events.clear();
        DezMapper::Global()->Handle<ChestGetVo>(Record(missing ? nullptr : std::make_shared<RewardInfo>(), "empty"));
        EXPECT_TRUE(popUp->IsPoppedUp());
        EXPECT_TRUE(window->Cards().empty());
        // The tap lands half a second in, when a chest with cards would still ignore it. With
        // nothing to reveal it closes the window.
        world.RunFor(0.5);
        ASSERT_TRUE(Tap());
        EXPECT_FALSE(popUp->IsPoppedUp());
        EXPECT_EQ(callbacks, std::vector<std::string>{"empty"});
        EXPECT_EQ(Closes(), 1);
        world.RunFor(0.5);
    }
}

TEST_F(ChestWindow, ARecordHandedWhileOneIsOnShowWaitsAndEachCallbackRunsOnceInOrder) {
    auto gold = std::make_shared<RewardInfo>();
    gold->Gold = 10;
    auto ring = std::make_shared<RewardInfo>();
    ring->Ring = 5;
    ring->Diamond = 2;
    DezMapper::Global()->Handle<ChestGetVo>(Record(gold, "first", ChestQuality::Quality1));
    DezMapper::Global()->Handle<ChestGetVo>(Record(ring, "second", ChestQuality::Quality5));
    // The second record is queued untouched: quality and rewards are still those of the first.
    EXPECT_EQ(window->WaitingCount(), 1u);
    EXPECT_EQ(window->Quality(), ChestQuality::Quality1);
    ASSERT_EQ(window->Rewards().size(), 1u);
    Open();
    // The first tap parks the only card, the second closes the window.
    ASSERT_TRUE(Tap());
    ASSERT_TRUE(Tap());
    // The first closed and called back; the second shows at once.
    EXPECT_EQ(callbacks, std::vector<std::string>{"first"});
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(window->Quality(), ChestQuality::Quality5);
    // A record leaves the queue when it is shown, not when it is closed.
    EXPECT_EQ(window->WaitingCount(), 0u);
    ASSERT_EQ(window->Rewards().size(), 2u);
    Open();
    // Two entries, so two taps to park them and a third to close.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap());
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(callbacks, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Closes(), 2);
}

TEST_F(ChestWindow, APendingCharacterLevelUpShowsFirstAndItsCallbackRunsTheCallers) {
    auto levelUps = world.KeepRecords<CharacterLevelUpVo>();
    // The flag must be set before the window closes, for that is when the level-up is expected to
    // come first. It is static, so the last line turns it off again for other tests.
    Rexes::RequireCharacterLevelUpPop().Value(true);
    auto reward = std::make_shared<RewardInfo>();
    reward->Gold = 10;
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "caller"));
    Open();
    ASSERT_TRUE(Tap());
    ASSERT_TRUE(Tap());
    EXPECT_FALSE(popUp->IsPoppedUp());
    // The chest window's own close event is raised as usual; only the caller's callback is held
    // back.
    EXPECT_EQ(Closes(), 1);
    ASSERT_EQ(levelUps->Shown.size(), 1u);
    EXPECT_TRUE(callbacks.empty()) << "the level-up window goes first";
    // Callback() gives the delegate and the second pair of parentheses runs it, standing in for
    // the level-up window being closed. The caller's callback is chained behind it.
    levelUps->Shown[0]->CallBack->Callback()();
    EXPECT_EQ(callbacks, std::vector<std::string>{"caller"});
    Rexes::RequireCharacterLevelUpPop().Value(false);
}

TEST_F(ChestWindow, TheButtonIsOffWhileACardTravelsToItsSlot) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Gold = 10;
    reward->Ring = 5;
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "travel"));
    Open();
    auto button = layout->Find("ChestGetWindow/NextBtn")->GetComponent<Platform::Button>();
    // Pressed without Tap, whose half second would carry the card to its slot and hide the state
    // checked here.
    ASSERT_TRUE(world.Press("NextBtn"));
    EXPECT_FALSE(button->Interactable);
    // Caption and bar are cleared as soon as the card leaves, so they do not describe a card that
    // is no longer on show.
    EXPECT_EQ(Caption(), "");
    EXPECT_FALSE(BarShown());
    // A second tap while the card travels does nothing.
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(window->Count(), 1);
    world.RunFor(0.4);
    EXPECT_TRUE(button->Interactable);
    // The arrival both turns the button on and reveals the next entry, so the count goes from 1 to
    // 2 without another tap.
    EXPECT_EQ(window->Count(), 2);
    EXPECT_EQ(Caption(), "戒指");
}

TEST_F(ChestWindow, DiamondsShowTheirCaptionAndNoBar) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Diamond = 20;
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "diamonds"));
    Open();
    // As long as a bar's count-up is given elsewhere, so a bar that was going to show would be
    // there by now.
    world.RunFor(0.9);
    EXPECT_EQ(Caption(), "钻石");
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(window->Cards()[0]->CardNum.Lock()->text(), String("+20"));
}

TEST_F(ChestWindow, BadEntriesAreLeftOutOrShownAsGiven) {
    // A card without its thing and a pet or a hotpot without definition are
    // left out; a negative count shows without "+"; a banner index past the
    // layout's banners keeps the picture.
    auto empty = std::make_shared<CardInstance>();
    empty->Count = 2;
    auto unknownHotpot = std::make_shared<HotpotSlotItem>();
    unknownHotpot->Hotpot = String("Hotpot.NotInTheContent");
    auto reward = std::make_shared<RewardInfo>();
    reward->Type = RewardTypes::Hotpot;
    // Of these three cards the Mole alone is left: the first has no pet and the second a key
    // without a definition.
    reward->Cards = {empty, PetCard("Pet.Unknown", 1), PetCard("Pet.Mole", -3)};
    reward->Hotpots = {unknownHotpot};
    auto title = layout->Find("ChestGetWindow/Title")->GetComponent<Platform::Image>();
    // Remembered before the record is handed over, to show that the banner was not touched.
    const auto before = title->SpriteAsset;
    // Two banners are left, and the index for the Hotpot type lies past them.
    window->Titles.resize(2);
    DezMapper::Global()->Handle<ChestGetVo>(Record(reward, "bad"));
    EXPECT_EQ(title->SpriteAsset, before);
    ASSERT_EQ(window->Cards().size(), 1u);
    EXPECT_EQ(window->Cards()[0]->CardNum.Lock()->text(), String("-3"));
    Open();
    // One entry remains, so one tap parks it and the next closes. Entries left out take no taps of
    // their own.
    ASSERT_TRUE(Tap());
    ASSERT_TRUE(Tap());
    EXPECT_EQ(callbacks, std::vector<std::string>{"bad"});
}

}  // namespace
