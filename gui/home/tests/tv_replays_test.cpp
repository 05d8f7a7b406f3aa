// The TV list and its replays: rows newest first 150 apart, both sides'
// names shown literally, the star result, the pet cards reused through one
// scratch pool, the card's toggle, the players' info and the replay road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/GamePlays.h"
#include "gui/home/CharaterInfoComponent.h"
#include "gui/home/tests/NoticeWorld.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/player/PlayerPetItem.h"
#include "protocol/TVReplayMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace NoticeTest {
namespace {

using Varnik::ClientModel::CardInfoVo;
using Varnik::ClientModel::OkDialogVo;

// The pet carries its definition's key only, so a key the definitions don't know still makes a
// valid record, as the card test uses with Pet.Unknown.
std::shared_ptr<PlayerPetItem> Pet(const char* key, int32_t level = 3, int32_t strengthen = 0) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = level;
    pet->Strengthen = strengthen;
    return pet;
}

// A replay between two other players.
std::shared_ptr<BattleNotifyItem> TVReplay(const char* attacker = "Ann", const char* defender = "Bob") {
    auto replay = std::make_shared<BattleNotifyItem>();
    replay->BattleType = BattleNotifyTypes::Attack;
    // The defender's id is the attacker's plus one, which keeps the two sides apart and is the id
    // the player info test answers for.
    replay->Replay = Replay(attacker, Attacker, defender, Attacker + 1);
    return replay;
}

class TVReplays : public NoticeWorld {
protected:
    // The list goes into the cache first and the display is built from the cached one, so both
    // hold the same replays in the same order, oldest first.
    void Show(std::vector<std::shared_ptr<BattleNotifyItem>> list) {
        world.Cache()->TVReplays = std::move(list);
        tvList->PerformDisplay(std::make_shared<TVReplayList>(world.Cache()->TVReplays));
        world.Step();
    }
    // An index past the rows throws and fails the test instead of reading beyond the list.
    std::shared_ptr<Gui_Item_TVBattleBehavior> Row(std::size_t r) const { return tvList->Items().at(r); }
};

TEST_F(TVReplays, RowsNewestFirstWithTheListsHeightOnEachRedraw) {
    // Four replays against a limit of three: A, the oldest, is dropped, and the rest are shown
    // from the end of the list as D, C, B.
    KeepAtMost(3);
    int updates = 0;
    auto subscription = tvList->PageUpdated.Subscribe([&updates] { ++updates; });
    Show({});
    // An empty list is a redraw too: the span shrinks to nothing and PageUpdated fires, but the
    // list doesn't count as fresh.
    EXPECT_FLOAT_EQ(SpanHeight(tv), 0);
    EXPECT_FALSE(tvList->IsFresh());
    EXPECT_EQ(updates, 1);
    Show({TVReplay("A"), TVReplay("B"), TVReplay("C"), TVReplay("D")});
    ASSERT_EQ(tvList->Items().size(), 3u);
    EXPECT_TRUE(tvList->IsFresh());
    EXPECT_EQ(updates, 2);
    // Three rows of 150 each.
    EXPECT_FLOAT_EQ(SpanHeight(tv), 450);
    const char* expected[] = {"D", "C", "B"};
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(SeenAt(*Row(r), "TitleL"), expected[r]);
        const auto at = Row(r)->Owner()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, 0);
        // The first row sits at -354 and each further one 150 lower, so the three are at -354,
        // -504 and -654.
        EXPECT_FLOAT_EQ(at.y, -150.0f * static_cast<float>(r) - 354.0f);
        EXPECT_FLOAT_EQ(at.z, 1);
        EXPECT_FLOAT_EQ(Row(r)->Owner()->LocalScale().x, 1);
    }
    // The row object is kept across the redraw: the one that showed D is expected to show E, while
    // the two below it leave the list.
    const auto top = Row(0);
    Show({TVReplay("E")});
    ASSERT_EQ(tvList->Items().size(), 1u);
    EXPECT_EQ(Row(0), top);
    EXPECT_FLOAT_EQ(SpanHeight(tv), 150);
}

TEST_F(TVReplays, BothSidesStarsTowersAndNamesShownAsWritten) {
    KeepAtMost(20);
    // A player's name may contain rich text tags; they have to appear as typed characters and not
    // colour the label.
    const std::string typed = "<color=#FF0000>X</color>";
    auto replay = TVReplay(typed.c_str(), "Bob");
    replay->Replay->PlayerProfession = CardProfession::Spell;
    replay->Replay->TowerCount = 4;
    replay->Replay->Star = 0;
    replay->Time = Now() - TimeSpan::FromMinutes(3);
    Show({replay});
    auto row = Row(0);
    EXPECT_EQ(SeenAt(*row, "TitleL"), typed);
    EXPECT_EQ(SeenAt(*row, "TitleR"), "Bob");
    EXPECT_EQ(DigitsAt(*row, "LevelAttack"), "4");
    EXPECT_EQ(DigitsAt(*row, "LevelDefend"), "6");
    EXPECT_EQ(DigitsAt(*row, "TowerCount"), "4");
    EXPECT_TRUE(Active(*row, "TowerIconGroup"));
    EXPECT_EQ(TextAt(*row, "Time"), "3分钟前");
    // The profession's enum value is used directly as the picture's index, so the order of the
    // sprites has to follow the enum.
    EXPECT_EQ(At(*row, "AttackProfessionIcon")->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite,
              static_cast<int32_t>(CardProfession::Spell));
    // No star: the defence mark instead of the star picture.
    EXPECT_TRUE(Active(*row, "DefendStatus"));
    EXPECT_FALSE(Active(*row, "AttackStar"));

    auto star = [&] { return At(*row, "AttackStar")->GetComponent<Platform::Image>()->SpriteAsset; };
    replay->Replay->Star = 2;
    replay->Replay->TowerCount = 0;
    // The same record is changed and displayed again on the same row, so each part must be
    // switched both ways, not only turned on: the mark and the towers now have to disappear.
    row->PerformDisplay(replay);
    EXPECT_FALSE(Active(*row, "DefendStatus"));
    EXPECT_TRUE(Active(*row, "AttackStar"));
    EXPECT_EQ(star(), row->Stars.at(2));
    EXPECT_FALSE(Active(*row, "TowerIconGroup"));
    // A count past the pictures keeps the one shown.
    replay->Replay->Star = 9;
    row->PerformDisplay(replay);
    // Nine is beyond the Stars pictures, so the sprite set for two stars stays and nothing is read
    // past the end.
    EXPECT_EQ(star(), row->Stars.at(2));
}

TEST_F(TVReplays, CardsAreReusedInOrderAndTheSurplusDestroyed) {
    KeepAtMost(20);
    auto replay = TVReplay();
    // Three attackers and one defender first, then one and two: one side shrinks while the other
    // grows in the same redraw.
    replay->Replay->PlayerPets = {Pet("Pet.Tabby"), Pet("Pet.Corgi"), Pet("Pet.Fox")};
    replay->Replay->DefenderPets = {Pet("Pet.Dragon")};
    Show({replay});
    auto row = Row(0);
    ASSERT_EQ(row->AttackPets().size(), 3u);
    ASSERT_EQ(row->DefendPets().size(), 1u);
    for (const auto& card : row->AttackPets()) {
        EXPECT_EQ(card->Owner()->Parent(), At(*row, "CardGroupL").get());
        EXPECT_FLOAT_EQ(card->Owner()->LocalScale().x, 0.13f);
    }
    EXPECT_EQ(row->DefendPets()[0]->Owner()->Parent(), At(*row, "CardGroupR").get());
    // The pool is static and so shared by the rows; a card left in it after one display could turn
    // up in another row's.
    EXPECT_TRUE(Gui_Item_TVBattleBehavior::ScratchPool().empty());

    const auto first = row->AttackPets()[0];
    const auto third = row->AttackPets()[2];
    replay->Replay->PlayerPets = {Pet("Pet.Dragon", 7)};
    replay->Replay->DefenderPets = {Pet("Pet.Tabby"), Pet("Pet.Corgi")};
    row->PerformDisplay(replay);
    world.Step();
    ASSERT_EQ(row->AttackPets().size(), 1u);
    // The first card is taken over for the new first pet and only its contents change, here to
    // level 7, while the third has no pet left and is destroyed.
    EXPECT_EQ(row->AttackPets()[0], first);
    EXPECT_EQ(DigitsAt(*first, "LevelBg/Level"), "7");
    EXPECT_FALSE(third->IsAlive());
    ASSERT_EQ(row->DefendPets().size(), 2u);
    // The second defender's card must get the same scale of 0.13 as those made on the first
    // display.
    EXPECT_FLOAT_EQ(row->DefendPets()[1]->Owner()->LocalScale().y, 0.13f);
    EXPECT_TRUE(Gui_Item_TVBattleBehavior::ScratchPool().empty());
}

TEST_F(TVReplays, APetCardShowsItsRarityAndStrengtheningAndOpensTheCardInfoOnce) {
    KeepAtMost(20);
    auto replay = TVReplay();
    // The three pets cover the cases: a definition without strengthening, one with it, and a
    // strengthened pet whose key has no definition.
    replay->Replay->PlayerPets = {Pet("Pet.Corgi", 3, 0), Pet("Pet.Fox", 3, 1), Pet("Pet.Unknown", 5, 1)};
    Show({replay});
    const auto& cards = Row(0)->AttackPets();
    ASSERT_EQ(cards.size(), 3u);
    auto background = [](const Gui_Item_TVCardBehavior& card) { return card.LevelBg.Lock()->SpriteAsset; };
    // The rarity picks the index and the strengthening picks the array: rare is 1 in
    // RareBackgrounds, epic is 2 in RareStrengthens.
    EXPECT_EQ(background(*cards[0]), cards[0]->RareBackgrounds.at(1)) << "a rare pet, not strengthened";
    EXPECT_FALSE(cards[0]->Light.Lock()->IsPlaying());
    EXPECT_EQ(background(*cards[1]), cards[1]->RareStrengthens.at(2)) << "an epic pet, strengthened";
    EXPECT_TRUE(cards[1]->Light.Lock()->IsPlaying());
    // A pet without a definition keeps its background and shows its level.
    EXPECT_EQ(background(*cards[2]), cards[2]->RareBackgrounds.at(0));
    // Its strengthening of 1 has no effect here, as the light stays off when there is no
    // definition to take a rarity from.
    EXPECT_FALSE(cards[2]->Light.Lock()->IsPlaying());
    EXPECT_EQ(DigitsAt(*cards[2], "LevelBg/Level"), "5");
    EXPECT_TRUE(cards[0]->CardItem()) << "the picture is made once and kept";

    auto infos = world.KeepRecords<CardInfoVo>();
    auto toggle = cards[1]->MenuBtn.Lock();
    // The toggle works as a button: turning it on opens the card info and it goes off again by
    // itself, ready for the next tap. Going off must not open a second one, hence the count again
    // after a frame.
    toggle->SetIsOn(true);
    ASSERT_EQ(infos->Shown.size(), 1u);
    EXPECT_EQ(infos->Shown[0]->Pet, replay->Replay->PlayerPets[1]);
    EXPECT_EQ(infos->Shown[0]->State, Varnik::ClientModel::CardUseState::Show);
    EXPECT_FALSE(toggle->IsOn());
    world.Step();
    EXPECT_EQ(infos->Shown.size(), 1u);
}

TEST_F(TVReplays, ATitleAsksForAnUnseenPlayerOnceAndThenUsesTheCache) {
    KeepAtMost(20);
    auto answer = std::make_shared<Varnik::Protocol::GetPlayerPublicInfoResult>();
    answer->Info = std::make_shared<PlayerPublicInfo>();
    answer->Info->PlayerId = Attacker + 1;
    answer->Info->PlayerName = String("<color=#FF0000>X</color>");
    answer->Info->CharacterLevel = 2;
    world.gameServer.Reply<Varnik::Protocol::GetPlayerPublicInfo, Varnik::Protocol::GetPlayerPublicInfoResult>(answer);
    Show({TVReplay("Ann", "Bob")});
    ASSERT_TRUE(world.Press("TitleRBtn"));
    // The first request travels to the loopback server and back, so the window can only be waited
    // for.
    ASSERT_TRUE(world.WaitFor([this] { return PoppedUp("CharaterInfoWindow"); }));
    EXPECT_EQ(world.gameServer.Count("GetPlayerPublicInfo on channel 1"), 1);
    auto info = windows->GetComponentInChildren<CharaterInfoComponent>(true);
    EXPECT_EQ(SeenAt(*info, "Name"), "<color=#FF0000>X</color>");
    // Closed and pressed again: the cached answer opens it, nothing is asked.
    windows->Find("CharaterInfoWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>()->Close();
    world.RunFor(0.5);
    // Made sure of before the next call, or the window still open from the first press would pass
    // for a new opening.
    ASSERT_FALSE(PoppedUp("CharaterInfoWindow"));
    Row(0)->ShowBriefInfo(Attacker + 1);
    // No wait this time: with the answer in the cache the window opens within the call itself.
    EXPECT_TRUE(PoppedUp("CharaterInfoWindow"));
    EXPECT_FALSE(world.HappensSoon([this] { return world.gameServer.Count("GetPlayerPublicInfo on channel 1") > 1; }));
    // The system's side shows nobody.
    Row(0)->ShowBriefInfo(0);
    // The total is still the one request from the first press; the id 0 adds none.
    EXPECT_FALSE(world.HappensSoon([this] { return world.gameServer.Count("GetPlayerPublicInfo on channel 1") > 1; }));
}

TEST_F(TVReplays, AReplayWithoutARecordSaysSo) {
    KeepAtMost(20);
    // Counts the closing of the door to the game scene, which must not happen when there is no
    // record to play.
    int doors = 0;
    world.keep.push_back(Varnik::Client::Rexes::CloseDoorToGameScene().AddActionListener([&doors] { ++doors; }));
    Show({TVReplay()});
    ASSERT_TRUE(world.Press("RepalyBtn"));
    auto dialogs = world.mapper.Of<OkDialogVo>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Message, String(Varnik::Data::ClientText::ReplayNotExist()));
    EXPECT_EQ(doors, 0);
    // The refusal has to come before any game is set up, not only before the scene changes.
    EXPECT_FALSE(Varnik::Game::GamePlays::GameMode());
}

}  // namespace
}  // namespace NoticeTest
