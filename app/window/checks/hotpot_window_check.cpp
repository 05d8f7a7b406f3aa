// The home page's stoves and hotpot storage drawn offscreen in a logged-in
// world's engine as the program draws them: a stove cooking under
// protection, a cooked one with its marks, the locked one with its opening
// level; stored hotpots of two kinds, a lost one and the locked slot's price.
// The pixels at the sidecar's rectangles show the hotpots' pictures in their
// art's colours, the cooking bar and the finished mark.
//
// The image and its sidecar stay in the test's working folder
// (hotpot_window_check/hotpot_window.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ServerDateTime.h"
#include "gui/home/Gui_Group_CookingSlotBehavior.h"
#include "gui/home/Gui_Group_HotpotSlotBehavior.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Tessil::TimeSpan;

// The art's colours: the card and gold hotpots, a lost one, the cooking bar's fill, the finished mark.
constexpr uint32_t CardOrange = 0xFF7043;
constexpr uint32_t GoldYellow = 0xFFC107;
constexpr uint32_t LostGrey = 0x9E9E9E;
constexpr uint32_t CookingAmber = 0xFFA000;
constexpr uint32_t FinishedGreen = 0x43A047;

std::shared_ptr<HotpotSlotItem> Stored(HotpotSlotStates state, const char* key, int32_t duration = 0) {
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->State = state;
    slot->Hotpot = String(key);
    slot->Duration = duration;
    return slot;
}

class HotpotWindowCheck : public ::testing::Test, protected LoggedInWorld {};

TEST_F(HotpotWindowCheck, StovesCookingCookedAndLockedAndStoredHotpotsAreDrawn) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 3;
    player->Gold = 300;
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    auto canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    auto stovePanel = engine->Templates().Instantiate("home/StoveSlots", canvas.get());
    auto storagePanel = engine->Templates().Instantiate("home/HotpotSlots", canvas.get());
    ASSERT_TRUE(stovePanel && storagePanel);
    stovePanel->SetLocalPosition(Platform::Vector3(0, 220, 0));
    storagePanel->SetLocalPosition(Platform::Vector3(0, 230, 0));
    Step(2);

    const auto now = Cache()->ServerTime()->ServerNow();
    auto cooking = std::make_shared<CookingSlotItem>();
    cooking->State = CookingSlotStates::HasHotPot;
    cooking->Hotpot = String("Hotpot.Card");
    cooking->FinishTime = now + TimeSpan::FromSeconds(1200);
    cooking->ProtectionDuration = 600;
    cooking->ProtectionFinishTime = now + TimeSpan::FromSeconds(300);
    auto cooked = std::make_shared<CookingSlotItem>();
    cooked->State = CookingSlotStates::HasHotPot;
    cooked->Hotpot = String("Hotpot.Gold");
    cooked->FinishTime = now - TimeSpan::FromSeconds(5);
    auto data = Cache()->Data();
    data->CookingSlots = {cooking, cooked};
    data->HotpotSlots = {Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 3600),
                         Stored(HotpotSlotStates::HasHotpot, "Hotpot.Gold", 7200),
                         Stored(HotpotSlotStates::HotpotLost, "Hotpot.Diamond")};
    stovePanel->GetComponent<Gui_Group_CookingSlotBehavior>()->PerformDisplay(std::make_shared<CookingSlotList>(data->CookingSlots));
    storagePanel->GetComponent<Gui_Group_HotpotSlotBehavior>()->PerformDisplay(std::make_shared<HotpotSlotList>(data->HotpotSlots));
    // Past the marks' pulse and the smoke's first puffs.
    RunFor(1.0);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::string stove = "Canvas/StoveSlots/HomePage_CookingSlot_";
    const std::string store = "Canvas/HotpotSlots/HomePage_HotpotSlot_";
    auto icon = [](const std::string& base, int i) {
        return base + std::to_string(i) + "/HotpotHolder/HomePage_" + (base.find("Cooking") != std::string::npos ? "CookingSlot_" : "HotpotSlot_") +
               std::to_string(i) + "_Item/Icon";
    };
    const std::vector<std::string> named = {icon(stove, 0), icon(stove, 1), stove + "0/ProgressBar/Fill",
                                            stove + "1/FinishCookingIcon", stove + "2/OpenLevelText",
                                            icon(store, 0), icon(store, 1), icon(store, 2), store + "3/OpenLevelText"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "hotpot_window_check", "hotpot_window.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };
    auto covers = [&](const std::string& name, uint32_t colour, int tolerance) {
        const ImageRect r = rectOf(name);
        return Near(shot, r, colour, tolerance) > r.Width * r.Height / 5;
    };

    EXPECT_TRUE(covers(icon(stove, 0), CardOrange, 30)) << "the cooking card hotpot";
    EXPECT_TRUE(covers(icon(stove, 1), GoldYellow, 30)) << "the cooked gold hotpot";
    EXPECT_GT(Near(shot, rectOf(stove + "0/ProgressBar/Fill"), CookingAmber, 30), 10) << "the cooking bar's fill";
    EXPECT_TRUE(covers(stove + "1/FinishCookingIcon", FinishedGreen, 40)) << "the finished mark";
    EXPECT_TRUE(covers(icon(store, 0), CardOrange, 30));
    EXPECT_TRUE(covers(icon(store, 1), GoldYellow, 30));
    EXPECT_TRUE(covers(icon(store, 2), LostGrey, 30)) << "the lost hotpot's picture";
    // The stoves in a row above the storage slots, the storage in its columns.
    EXPECT_GT(rectOf(icon(stove, 1)).X, rectOf(icon(stove, 0)).X + rectOf(icon(stove, 0)).Width / 2);
    EXPECT_NEAR(rectOf(icon(store, 0)).Y, rectOf(icon(store, 1)).Y, 2);
    EXPECT_LT(rectOf(icon(stove, 0)).Y, rectOf(icon(store, 0)).Y);
}

}  // namespace
