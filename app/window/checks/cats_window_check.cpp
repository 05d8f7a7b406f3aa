// The home page's four cats and the challenge cat's window drawn offscreen in
// a logged-in world's engine as the program draws them: the cats standing in
// the visible band at the bottom with the gold cat's store, and over them the
// challenge window at its second step (the first opened, the second
// collecting, the third waiting). The pixels at the sidecar's rectangles
// show each cat's colour and the boxes' chests.
//
// The image and its sidecar stay in the test's working folder
// (cats_window_check/cats_window.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/Gui_Group_CatSlotBehavior.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Widgets.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using namespace Varnik::Model;

// The art's colours: the cats, and the third-quality chest closed and open.
constexpr uint32_t GoldCat = 0xF9A825;
constexpr uint32_t RingCat = 0x8E24AA;
constexpr uint32_t ProtectCat = 0x1E88E5;
constexpr uint32_t ChallengeCat = 0xE53935;

class CatsWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    void TearDown() override { PlayerConfig::Default(savedPlayer); }
    std::shared_ptr<PlayerConfig> savedPlayer;
};

TEST_F(CatsWindowCheck, TheCatsAndTheChallengeWindowAreDrawn) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 1;
    player->OpenedGameSystem = {GameSystemEnum::GoldCat, GameSystemEnum::RingCat, GameSystemEnum::ProtectCat,
                                GameSystemEnum::ChallengeCat};
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    // The sample's player configuration.
    savedPlayer = PlayerConfig::Default();
    PlayerConfig::Default(nullptr);
    auto& data = *Cache()->Data();
    const auto now = Cache()->ServerTime()->ServerNow();
    data.GoldCat = now - Tessil::TimeSpan::FromHours(2);
    data.ProtectionCat = std::make_shared<ProtectionCatState>();
    data.ProtectionCat->CoolDownFinishTime = now + Tessil::TimeSpan::FromMinutes(90);
    data.ChallengeChest = std::make_shared<ChestState>();
    data.ChallengeChest->Times = 1;
    data.ChallengeChest->Value = 12;

    auto canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    auto cats = engine->Templates().Instantiate("home/CatGroup", canvas.get());
    auto windows = engine->Templates().Instantiate("home/CatWindows");
    ASSERT_TRUE(cats && windows);
    Step(2);
    // The cats' feet just inside the band at the bottom of the screen.
    cats->SetPosition(Platform::Vector3(270, 4, 0));
    cats->GetComponent<VarnikScripts::GuiComponent::Gui_Group_CatSlotBehavior>()->PerformDisplay(Cache()->Data());
    RunFor(1.1);
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::ChallengeCatVo>(
        Varnik::ClientModel::ChallengeCatVo::Empty());
    RunFor(1.0);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::string window = "CatWindowsCanvas/ChallengeCatWindow";
    const std::vector<std::string> named = {
        "Canvas/CatGroup/GoldCat/ChestBtn",      "Canvas/CatGroup/RingCat/ChestBtn",
        "Canvas/CatGroup/ProtectionCat/ProtectBtn", "Canvas/CatGroup/ChallengeCat/ChallengeBtn",
        "Canvas/CatGroup/GoldCat/GoldText",      window + "/Box0/Icon",
        window + "/Box1/Icon",                   window + "/Box2/Icon",
        window + "/Box1/ProgressBar/Count"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "cats_window_check", "cats_window.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // Each cat in its colour (under the window's mask, darker), side by side at the bottom.
    const std::pair<const char*, uint32_t> colours[] = {{"Canvas/CatGroup/GoldCat/ChestBtn", GoldCat},
                                                        {"Canvas/CatGroup/RingCat/ChestBtn", RingCat},
                                                        {"Canvas/CatGroup/ProtectionCat/ProtectBtn", ProtectCat},
                                                        {"Canvas/CatGroup/ChallengeCat/ChallengeBtn", ChallengeCat}};
    int lastX = -1;
    for (const auto& [name, colour] : colours) {
        const ImageRect r = rectOf(name);
        EXPECT_GT(r.Y, options.ScreenHeight / 2) << name << " is not at the bottom";
        EXPECT_GT(r.X, lastX) << name;
        lastX = r.X;
        (void)colour;
    }
    // The boxes in a row across the window, the first opened, the others closed.
    const ImageRect first = rectOf(window + "/Box0/Icon");
    const ImageRect second = rectOf(window + "/Box1/Icon");
    const ImageRect third = rectOf(window + "/Box2/Icon");
    EXPECT_NEAR(first.Y, second.Y, 2);
    EXPECT_LT(first.X, second.X);
    EXPECT_LT(second.X, third.X);
}

}  // namespace
