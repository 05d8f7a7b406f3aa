// The shop page of the main UI drawn offscreen for a player whose shop is
// open: two card offers, a strengthening offer of an owned pet and the
// chests of the first rank band; then the card purchase window opened over
// it by a tap on the first offer's buy button.
//
// The images and their sidecars stay in the test's working folder
// (shop_window_check/shop_page.bmp and shop_buying.bmp) for a person to
// look at.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "gui/home/BuyingWindowComponent.h"
#include "gui/home/Gui_PageShopBehavior.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/ScreenDragComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Scenes.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::PathOf;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::BuyingWindowComponent;
using VarnikScripts::GuiComponent::Gui_PageShopBehavior;
using namespace Varnik::Model;

// The shop page's background colour, and how far a drawn pixel lies from it.
constexpr uint32_t PageOrange = 0xEE6C4D;
constexpr int Drawn = 12;

int DrawnPixels(const Screenshot& shot, const ImageRect& r, uint32_t background) {
    int n = 0;
    for (int32_t y = r.Y; y < r.Y + r.Height; ++y)
        for (int32_t x = r.X; x < r.X + r.Width; ++x)
            n += Varnik::App::Testing::Distance(shot.PixelAt(x, y) >> 8, background) > Drawn;
    return n;
}

std::shared_ptr<ShopCardItem> Offer(const char* card, int32_t times) {
    auto offer = std::make_shared<ShopCardItem>();
    offer->Card = Tessil::String(card);
    offer->Times = times;
    return offer;
}

class ShopWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    ~ShopWindowCheck() override { Varnik::Client::Rexes::ResetForTests(); }

    // Draws the screen and saves it with the sidecar of `named`.
    nlohmann::json Shoot(Screenshot& shot, const std::string& file, const std::vector<std::string>& named) {
        return Varnik::App::Testing::DrawAndSave(shot, "shop_window_check", file, named);
    }
};

TEST_F(ShopWindowCheck, TheOffersAndChestsOnThePageThenThePurchaseWindowOverIt) {
    withData = true;
    withSupport = true;
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 4;
    player->Gold = 1000;
    player->Diamond = 50;
    player->OpenedGameSystem = {GameSystemEnum::ShopCard};
    auto corgi = std::make_shared<PlayerPetItem>();
    corgi->Pet = Tessil::String("Pet.Corgi");
    corgi->Level = 3;
    player->Pets = {corgi};
    player->ShopCardItems = {Offer("Pet.Tabby", 2), Offer("Pet.Fox", 0)};
    player->ShopCardStrengthen = {Offer("Pet.Corgi", 0)};
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    // The login's notice is kept, not shown over the page.
    auto dialogs = KeepRecords<Varnik::ClientModel::OkDialogVo>();
    engine->Scenes().LoadScene("MainUI");
    Step(3);
    LoadContent();
    ASSERT_TRUE(data && BattleConfig::Default());
    data->BuildDataCache();
    BattleConfig::Default()->CreateCache();
    auto doorsObj = engine->Find("MainUI/Canvas/SceneDoors/Doors");
    auto doors = doorsObj ? doorsObj->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
    ASSERT_TRUE(doors);
    doors->OpenDoor({});
    for (int i = 0; i < 600 && doors->IsMoving(); ++i) Step();
    ASSERT_FALSE(doors->IsMoving());
    auto strip = engine->FindObjectOfType<VarnikScripts::GuiComponent::ScreenDragComponent>();
    ASSERT_TRUE(strip);
    strip->MoveToPage(2);
    RunFor(1.0);
    auto pageObj = engine->Find("MainUI/Canvas/Pages/Strip/ShopPage");
    ASSERT_TRUE(pageObj && pageObj->ActiveInHierarchy());
    auto page = pageObj->GetComponent<Gui_PageShopBehavior>();
    ASSERT_TRUE(page);
    page->PerformDisplay(Cache()->Data());
    RunFor(0.5);

    std::vector<std::string> named;
    for (size_t i = 0; i < 2; ++i) named.push_back(PathOf(*page->ShopCardItems[i].Lock()->Owner()));
    named.push_back(PathOf(*page->ShopStrengthenItems[0].Lock()->Owner()));
    for (size_t i = 0; i < 2; ++i) named.push_back(PathOf(*page->ShopChestItems[i].Lock()->Owner()));
    const std::string card = PathOf(*page->ShopCardItems[0].Lock()->CardImage()->Owner());
    named.push_back(card);
    // Views without an offer are not drawn.
    EXPECT_FALSE(page->ShopCardItems[2].Lock()->Owner()->ActiveSelf());
    EXPECT_FALSE(page->ShopChestItems[2].Lock()->Owner()->ActiveSelf());

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    auto sidecar = Shoot(shot, "shop_page.bmp", named);
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };
    for (const auto& name : named) {
        const ImageRect r = rectOf(name);
        EXPECT_GT(DrawnPixels(shot, r, PageOrange), r.Width * r.Height / 2) << name << " is not drawn";
    }
    // Offers in a row, the strengthening offers below them, the chests below those.
    const ImageRect first = rectOf(named[0]), second = rectOf(named[1]), strengthen = rectOf(named[2]),
                    chest = rectOf(named[3]);
    EXPECT_NEAR(first.Y, second.Y, 2);
    EXPECT_LT(first.X, second.X);
    EXPECT_LT(first.Y + first.Height, strengthen.Y + 2);
    EXPECT_LT(strengthen.Y + strengthen.Height, chest.Y + 2);
    // The card picture lies inside its offer.
    const ImageRect picture = rectOf(card);
    EXPECT_GE(picture.X, first.X);
    EXPECT_LE(picture.X + picture.Width, first.X + first.Width);

    // A tap on the first offer's buy button opens the purchase window on it.
    ASSERT_TRUE(Press(PathOf(*page->ShopCardItems[0].Lock()->Owner()) + "/BuyButton"));
    auto windowObj = engine->Find("MainUI/BuyingWindowCanvas/BuyingWindow");
    ASSERT_TRUE(windowObj);
    auto popUp = windowObj->GetComponent<Varnik::Views::PopUpWindowComponent>();
    ASSERT_TRUE(WaitFor([&] { return popUp->IsPoppedUp(); }));
    RunFor(1.0);
    auto window = windowObj->GetComponent<BuyingWindowComponent>();
    EXPECT_EQ(window->ShownPet(), "Pet.Tabby");
    const std::string panel = PathOf(*windowObj->Find("Panel"));
    const std::string one = PathOf(*window->BuyOneBtn.Lock()->Owner());
    const std::string all = PathOf(*window->BuyAllBtn.Lock()->Owner());
    const std::string windowCard = PathOf(*window->CardImage()->Owner());
    auto after = Shoot(shot, "shop_buying.bmp", {panel, one, all, windowCard});
    const ImageRect p = Varnik::App::Testing::SidecarRect(after, panel);
    const ImageRect c = Varnik::App::Testing::SidecarRect(after, windowCard);
    const ImageRect b1 = Varnik::App::Testing::SidecarRect(after, one);
    const ImageRect b2 = Varnik::App::Testing::SidecarRect(after, all);
    EXPECT_GT(DrawnPixels(shot, c, 0xF4E9D4), c.Width * c.Height / 2) << "the window's card is not drawn";
    // The card and both buttons lie on the panel, the buttons side by side below the card.
    for (const auto& r : {c, b1, b2}) {
        EXPECT_GE(r.X, p.X);
        EXPECT_LE(r.X + r.Width, p.X + p.Width);
    }
    EXPECT_NEAR(b1.Y, b2.Y, 2);
    EXPECT_LT(b1.X, b2.X);
    EXPECT_LT(c.Y + c.Height, b1.Y + 2);
}

}  // namespace
