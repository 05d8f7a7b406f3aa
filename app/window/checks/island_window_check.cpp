// The island level map of a new player drawn offscreen in a logged-in
// world's engine as the program draws it: the sea, home, island 1 lit with
// the ship beside it, the site further up, the back button; the other
// islands hidden. Then a press on island 1 through the event system asks
// what the battle costs, as the start of a level does.
//
// The image and its sidecar stay in the test's working folder
// (island_window_check/island_map.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/reactive/DezMapper.h"
#include "gui/levels/Gui_LevelIslandPageBehavior.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/quest/ShipPosition.h"
#include "platform/engine/Widgets.h"
#include "registry/IEconomyService.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;

// Keeps the questions; answers none.
class AskedEconomy final : public Tessil::Object, public Varnik::App::IEconomyService {
public:
    void TestGoldOrDiamond(int32_t, ResultCallback, bool) override {}
    void TestVitalityOrDiamond(int32_t vitality, ResultCallback) override { Asked.push_back(vitality); }
    void TestRingOrDiamond(int32_t, ResultCallback, bool) override {}
    void TestGoldRingOrDiamond(int32_t, int32_t, ResultCallback, bool) override {}
    void TestDiamond(int32_t, const Tessil::String&, const Tessil::String&, ResultCallback) override {}
    bool CanUseGold(int32_t) override { return true; }
    bool CanUseDiamond(int32_t) override { return true; }
    bool CanUseRing(int32_t) override { return true; }
    std::vector<int32_t> Asked;
};

class IslandWindowCheck : public ::testing::Test, protected LoggedInWorld {};

TEST_F(IslandWindowCheck, TheMapOfANewPlayerShowsIslandOneLitWithTheShipBesideIt) {
    withData = true;
    Start();
    auto player = std::make_shared<Varnik::Model::GameData>();
    player->Vitality = 30;
    player->CharacterLevel = 1;
    player->Stats = std::make_shared<Varnik::Model::PlayerBriefInfo>();
    player->HotpotSlots = {std::make_shared<Varnik::Model::HotpotSlotItem>()};
    player->OpenedSites = {Tessil::String("Site_Sample")};
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    // The definitions' indexes, as the boot's data stage builds them.
    LoadContent();
    ASSERT_TRUE(data);
    data->BuildDataCache();
    auto economy = std::make_shared<AskedEconomy>();
    keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::IEconomyService>(economy));
    // The sample player's record: Level_1_1 new, the ship at its island.
    auto level = std::make_shared<Varnik::Model::PlayerLevelItem>();
    level->Level = Tessil::String("Level_1_1");
    Cache()->RebuildLevelCache(std::vector{level});
    auto ship = std::make_shared<Varnik::QuestModel::ShipPositionItem>();
    ship->Type = Varnik::QuestModel::ShipPositionTypes::MainLineLevel;
    ship->Key = Tessil::String("Level_1_1");
    Cache()->Data()->ShipPosition = ship;

    // The main UI's canvas, which the map fills as a page of the home page.
    auto canvasObject = engine->CreateObject("Canvas");
    canvasObject->AddComponent<Platform::RectTransform>();
    auto canvas = canvasObject->AddComponent<Platform::Canvas>();
    canvas->ReferenceResolution = Platform::Vector2(1280, 720);
    canvas->MatchWidthOrHeight = 0.5f;
    auto map = engine->Templates().Instantiate("Levels/IslandMap", canvasObject.get());
    ASSERT_TRUE(map);
    auto page = map->GetComponent<VarnikScripts::GuiComponent::Gui_LevelIslandPageBehavior>();
    ASSERT_TRUE(page);
    page->PerformDisplay(Cache()->Data());
    Step(2);
    page->ScreenToShipPosition(0);
    RunFor(0.6);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));
    const std::string root = "Canvas/IslandMap/";
    const std::string island = root + "MainLevel/LevelItemSpace/IslandItem1/";
    const std::vector<std::string> named = {island + "LevelButton",      island + "Light",
                                            root + "MainLevel/Ship/LevelShip/Hull",
                                            root + "MainLevel/Ship/LevelShip/Sail",
                                            root + "MainLevel/Homeland", root + "ButtonBack"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "island_window_check", "island_map.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };
    auto inside = [&](const ImageRect& r) {
        return r.X >= 0 && r.Y >= 0 && r.X + r.Width <= options.ScreenWidth && r.Y + r.Height <= options.ScreenHeight;
    };

    // Island 1 and its light on the screen, the light around the island.
    const ImageRect button = rectOf(island + "LevelButton");
    const ImageRect light = rectOf(island + "Light");
    EXPECT_TRUE(inside(button));
    EXPECT_LE(light.X, button.X);
    EXPECT_GE(light.X + light.Width, button.X + button.Width);
    // The ship beside its island, left of it; home below both.
    const ImageRect hull = rectOf(root + "MainLevel/Ship/LevelShip/Hull");
    const ImageRect home = rectOf(root + "MainLevel/Homeland");
    EXPECT_TRUE(inside(hull));
    EXPECT_LT(hull.X + hull.Width, button.X + button.Width / 2) << "the ship lies left of its island";
    EXPECT_LT(std::abs((hull.Y + hull.Height / 2) - (button.Y + button.Height / 2)), button.Height)
        << "the ship lies beside its island";
    EXPECT_GT(home.Y, button.Y) << "home lies below the island";
    // The other islands are hidden, none drew.
    for (int n = 2; n <= 6; ++n) {
        const std::string other = root + "MainLevel/LevelItemSpace/IslandItem" + std::to_string(n);
        EXPECT_FALSE(map->Find("MainLevel/LevelItemSpace/IslandItem" + std::to_string(n))->ActiveSelf()) << other;
    }
    // The island's button is pressable and its press starts a level: the
    // vitality test of a battle.
    ASSERT_TRUE(Press(island + "LevelButton"));
    Step(2);
    EXPECT_EQ(economy->Asked.size(), 1u);
}

}  // namespace
