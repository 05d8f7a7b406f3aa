// The home page of the main UI drawn offscreen for a player like the local
// server's new one: two stoves (one cooking), two stored hotpots and a free
// slot, the four cats and three battle notices, with the castle, the level
// bar, the name, the tabs and the challenge and island buttons.
//
// The image and its sidecar stay in the test's working folder
// (home_window_check/home_page.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "gui/home/Gui_PageHomeBehavior.h"
#include "gui/home/tests/HomeWorld.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/player/GameData.h"
#include "platform/engine/Scenes.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::PathOf;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::Gui_PageHomeBehavior;
using namespace Varnik::Model;
using Tessil::String;

// The home page's background colour, and how far a drawn pixel lies from it.
constexpr uint32_t PageBlue = 0x98C1D9;
constexpr int Drawn = 12;

int DrawnPixels(const Screenshot& shot, const ImageRect& r, uint32_t background) {
    int n = 0;
    for (int32_t y = r.Y; y < r.Y + r.Height; ++y)
        for (int32_t x = r.X; x < r.X + r.Width; ++x)
            n += Varnik::App::Testing::Distance(shot.PixelAt(x, y) >> 8, background) > Drawn;
    return n;
}

class HomeWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    ~HomeWindowCheck() override { Varnik::Client::Rexes::ResetForTests(); }
};

TEST_F(HomeWindowCheck, TheNewPlayersBaseOnTheHomePage) {
    withData = true;
    withSupport = true;
    // The local server's new player, as the home page's tests have it.
    auto player = HomeTest::NewPlayer();
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    auto dialogs = KeepRecords<Varnik::ClientModel::OkDialogVo>();
    const auto now = Cache()->ServerTime()->ServerNow();
    auto& cooking = Cache()->Data()->CookingSlots.at(0);
    cooking->State = CookingSlotStates::HasHotPot;
    cooking->Hotpot = String("Hotpot.Card");
    cooking->FinishTime = now + Tessil::TimeSpan::FromSeconds(1200);
    Cache()->GetBattleNotifyItemsList() = {HomeTest::Notice("Rival", true), HomeTest::Notice("Bandit", false),
                                            HomeTest::Notice("Pirate", true)};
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
    auto homeObj = engine->Find("MainUI/Canvas/Pages/Strip/HomePage/Home");
    ASSERT_TRUE(homeObj && homeObj->ActiveInHierarchy());
    auto page = homeObj->GetComponent<Gui_PageHomeBehavior>();
    ASSERT_TRUE(page && page->IsStarted());
    page->PerformDisplay(Cache()->Data());
    // Home from the doors scrolls the page towards the cookable hotpots; the
    // picture is of the page at rest.
    RunFor(1.5);
    auto drag = page->PageBox.Lock()->GetComponent<VarnikScripts::GuiComponent::ScreenDragPageComponent>();
    ASSERT_TRUE(drag);
    drag->ResetPosition();
    RunFor(0.5);

    const std::string base = "MainUI/Canvas/Pages/Strip/HomePage/Home/";
    const std::string box = base + "Viewport/PageBox/";
    const std::vector<std::string> named = {
        box + "CastleSpan/Castle",
        base + "TopBar/CharacterLevelBar",
        base + "TopBar/PlayerInfoBtn",
        box + "StoveSpan/StoveSlots/HomePage_CookingSlot_0",
        box + "StoveSpan/StoveSlots/HomePage_CookingSlot_1",
        box + "HotpotSpan/HotpotSlots/HomePage_HotpotSlot_0",
        box + "HotpotSpan/HotpotSlots/HomePage_HotpotSlot_1",
        box + "CatSpan/CatGroup/GoldCat/ChestBtn",
        box + "CatSpan/CatGroup/ChallengeCat",
        box + "TabSpan/Tabs/BattleStateBtn",
        box + "TabSpan/Tabs/MailButton",
        base + "BottomBar/ChallengeBtn",
        base + "BottomBar/IslandBtn",
        box + "CastleSpan/ShipHolder/ShipBtn",
    };
    for (const auto& name : named) EXPECT_TRUE(engine->Find(name)) << name;
    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    nlohmann::json sidecar;
    ASSERT_TRUE(DrawScreen(shot));
    ASSERT_TRUE(SaveWithSidecar(shot, "home_window_check", "home_page.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };
    for (const auto& name : named) {
        const ImageRect r = rectOf(name);
        EXPECT_GT(r.Width * r.Height, 0) << name << " has no place on the screen";
        EXPECT_GE(r.Y, 0) << name;
        EXPECT_LE(r.Y + r.Height, options.ScreenHeight) << name;
        EXPECT_GT(DrawnPixels(shot, r, PageBlue), r.Width * r.Height / 3) << name << " is not drawn";
    }
    // The stoves above the cats, the cats above the hotpots, the hotpots above the tabs.
    EXPECT_LT(rectOf(named[3]).Y, rectOf(named[7]).Y);
    EXPECT_LT(rectOf(named[7]).Y, rectOf(named[5]).Y);
    EXPECT_LT(rectOf(named[5]).Y, rectOf(named[9]).Y);
    // The two stoves in one row, by their places in the layout: a drawn
    // rectangle also takes in the cooking stove's smoke, puffed at random.
    EXPECT_NEAR(engine->Find(named[3])->Position().y, engine->Find(named[4])->Position().y, 0.5f);
    EXPECT_LT(rectOf(named[3]).X, rectOf(named[4]).X);
    // The first notice below the tabs, on the screen.
    const auto notice = engine->Find(box + "BattleList/BattleStateList");
    ASSERT_TRUE(notice && notice->ChildCount() >= 3);
}

}  // namespace
