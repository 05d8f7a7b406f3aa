// The card page of the main UI drawn offscreen for a player like the local
// server's new one (four sample pets, Tabby and Corgi in deck A's two open
// positions): deck A in its slots, the owned pets in colour and the pets not
// owned yet grey; then Dragon equipped into slot 1 through the server's push
// and reply, and drawn in its slot.
//
// The images and their sidecars stay in the test's working folder
// (card_page_window_check/card_page.bmp and card_page_equipped.bmp) for a
// person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DataSubSystem.h"
#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "gui/cards/Gui_PageCardBehavior.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/ScreenDragComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Scenes.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::PathOf;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::Gui_CardItemBehavior;
using VarnikScripts::GuiComponent::Gui_PageCardBehavior;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

// The page's background colour, and how far a drawn pixel lies from it.
constexpr uint32_t PageBlue = 0x3D5A80;
constexpr int Drawn = 12;
// Pixels whose channels differ by more than this are coloured, not grey.
constexpr int ColourSpread = 40;

struct Count {
    int drawn = 0, coloured = 0;
};

// The pixels of the rectangle that are not the page's background, and how
// many of them are coloured.
Count Pixels(const Screenshot& shot, const ImageRect& r) {
    Count n;
    for (int32_t y = r.Y; y < r.Y + r.Height; ++y)
        for (int32_t x = r.X; x < r.X + r.Width; ++x) {
            const uint32_t rgb = shot.PixelAt(x, y) >> 8;
            if (Varnik::App::Testing::Distance(rgb, PageBlue) <= Drawn) continue;
            ++n.drawn;
            const int c[] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                             static_cast<int>(rgb & 0xFF)};
            n.coloured += *std::max_element(c, c + 3) - *std::min_element(c, c + 3) > ColourSpread;
        }
    return n;
}

std::shared_ptr<PlayerPetItem> Pet(const char* key) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = Tessil::String(key);
    pet->Level = 1;
    return pet;
}

class CardPageWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    ~CardPageWindowCheck() override { Varnik::Client::Rexes::ResetForTests(); }

    // Draws the screen and saves it with the sidecar of `named`.
    nlohmann::json Shoot(Screenshot& shot, const std::string& file, const std::vector<std::string>& named) {
        return Varnik::App::Testing::DrawAndSave(shot, "card_page_window_check", file, named);
    }
};

TEST_F(CardPageWindowCheck, DeckAInItsSlotsTheUnownedGreyAndAnEquippedCardInItsSlot) {
    withData = true;
    withSupport = true;
    PlayerConfig::Default()->MaxCardCeckCount = 5;
    auto player = std::make_shared<GameData>();
    // The local server's new player, at the level where Dragon and Hawk can be equipped.
    player->CharacterLevel = 4;
    player->Gold = 100;
    player->EquipPetAttackSlots = 2;
    for (const char* key : {"Pet.Tabby", "Pet.Corgi", "Pet.Dragon", "Pet.Hawk"}) player->Pets.push_back(Pet(key));
    auto deck = std::make_shared<PlayerCardDeck>();
    deck->Cards = {Tessil::String("Pet.Tabby"), Tessil::String("Pet.Corgi")};
    deck->EnsurePetSize(6);
    player->CardDecks = {deck};
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    auto dialogs = KeepRecords<Varnik::ClientModel::OkDialogVo>();
    engine->Scenes().LoadScene("MainUI");
    Step(3);
    LoadContent();
    ASSERT_TRUE(data);
    data->BuildDataCache();
    const auto samples = ModelData::All<PlayerConfig>();
    if (!samples.empty()) PlayerConfig::Default()->CharacterLevelConfigs = samples.front()->CharacterLevelConfigs;
    auto doorsObj = engine->Find("MainUI/Canvas/SceneDoors/Doors");
    auto doors = doorsObj ? doorsObj->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
    ASSERT_TRUE(doors);
    doors->OpenDoor({});
    for (int i = 0; i < 600 && doors->IsMoving(); ++i) Step();
    ASSERT_FALSE(doors->IsMoving());
    auto strip = engine->FindObjectOfType<VarnikScripts::GuiComponent::ScreenDragComponent>();
    ASSERT_TRUE(strip);
    strip->MoveToPage(0);
    RunFor(1.0);
    auto pageObj = engine->Find("MainUI/Canvas/Pages/Strip/CardPage");
    ASSERT_TRUE(pageObj && pageObj->ActiveInHierarchy());
    auto page = pageObj->GetComponent<Gui_PageCardBehavior>();
    ASSERT_TRUE(page);
    page->PerformDisplay(Cache()->Data());
    RunFor(0.5);

    const std::string slot0 = PathOf(*page->EquipSlot(0)->EquippedCard()->Owner());
    const std::string slot1 = PathOf(*page->EquipSlot(1)->EquippedCard()->Owner());
    auto owned = page->PetGroup.Lock()->PetCards();
    auto unowned = page->UnopenGroup.Lock()->PetCards();
    ASSERT_EQ(owned.size(), 2u);
    ASSERT_FALSE(unowned.empty());
    // The unowned cards share their template's name: the first is named here.
    unowned[0]->Owner()->SetName(Tessil::String("FirstUnowned"));
    const std::string ownedPath = PathOf(*owned[0]->Owner());
    const std::string unownedPath = PathOf(*unowned[0]->Owner());
    EXPECT_TRUE(unowned[0]->IsGrayRequested());

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    auto sidecar = Shoot(shot, "card_page.bmp", {slot0, slot1, ownedPath, unownedPath});
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };
    const ImageRect a0 = rectOf(slot0), a1 = rectOf(slot1), mine = rectOf(ownedPath), theirs = rectOf(unownedPath);
    // Deck A's cards fill their slots; the owned card carries its coloured
    // marks; the unowned one is drawn grey.
    for (const auto& [r, what] : {std::pair{a0, "slot 0"}, std::pair{a1, "slot 1"}, std::pair{mine, "the owned card"}}) {
        EXPECT_GT(Pixels(shot, r).drawn, r.Width * r.Height * 3 / 4) << what << " is not drawn";
    }
    EXPECT_GT(Pixels(shot, a0).coloured, 20) << "slot 0's card shows no coloured marks";
    const Count grey = Pixels(shot, theirs);
    EXPECT_GT(grey.drawn, theirs.Width * theirs.Height / 4) << "the unowned card is not drawn";
    EXPECT_LT(grey.coloured, grey.drawn / 10) << "the unowned card is not grey";
    // The slots stand above the groups, side by side.
    EXPECT_NEAR(a0.Y, a1.Y, 2);
    EXPECT_LT(a0.X, a1.X);
    EXPECT_LT(a0.Y, mine.Y);

    // Dragon into slot 1: the server's push, then its reply.
    // The answer holds the server, not the fixture, which goes first.
    auto& server = gameServer;
    server.Reply<P::EquipPetAt, Tessil::EmptyResult>([&server](const P::EquipPetAt& r) {
        auto push = std::make_shared<P::PetEquipNotify>();
        push->Key = r.Key;
        push->CardDeck = r.CardDeck;
        push->Index = r.Index;
        server.PushAll(Tessil::Value(push));
        return Tessil::EmptyResult::Empty();
    });
    Varnik::Client::Rexes::GuiEquipPet().Invoke(Tessil::String("Pet.Dragon"));
    Step();
    ASSERT_TRUE(Press(PathOf(*page->EquipSlot(1)->Owner()) + "/SelectBtn"));
    ASSERT_TRUE(WaitFor([&] {
        auto card = page->EquipSlot(1)->EquippedCard();
        return card->DisplayedData() && card->DisplayedData()->Pet.str() == "Pet.Dragon";
    }));
    RunFor(1.0);
    auto card = page->EquipSlot(1)->EquippedCard();
    ASSERT_EQ(card->Owner()->Parent(), page->EquipSlot(1)->CardHolder.Lock().get());
    auto after = Shoot(shot, "card_page_equipped.bmp", {slot1});
    const ImageRect b1 = Varnik::App::Testing::SidecarRect(after, slot1);
    EXPECT_NEAR(b1.X, a1.X, 2);
    EXPECT_NEAR(b1.Y, a1.Y, 2);
    EXPECT_GT(Pixels(shot, b1).drawn, b1.Width * b1.Height * 3 / 4) << "the equipped card is not drawn in its slot";
}

}  // namespace
