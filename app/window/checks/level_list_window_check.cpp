// The level select list drawn offscreen over the main UI of a logged-in
// world, as the sample's layouts make it: the page opened over the sample's
// four main levels (three cleared, the fourth new). The pixels at the
// sidecar's rectangles show the title row and the four cards in one row, each
// in its colour with its white number.
//
// The image and its sidecar stay in the test's working folder
// (level_list_window_check/level_list.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DataSubSystem.h"
#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/shell/DoorComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/LevelPageEntries.h"
#include "model/player/GameData.h"
#include "platform/engine/Scenes.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::Gui_LevelSelectPageBehavior;
using namespace Varnik::Model;

// The layouts' colours: the title row's orange, the card's blue, the numbers' white.
constexpr uint32_t TitleOrange = 0xF39C12;
constexpr uint32_t CardBlue = 0x2E86C1;
constexpr uint32_t White = 0xFFFFFF;

class LevelListWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    ~LevelListWindowCheck() override { Varnik::Client::Rexes::ResetForTests(); }
};

TEST_F(LevelListWindowCheck, TheTitleRowAndFourCardsAreDrawn) {
    withData = true;
    withSupport = true;
    LogIn(std::make_shared<GameData>());
    ASSERT_FALSE(HasFatalFailure());
    // The login's welcome is kept, not shown over the list.
    auto dialogs = KeepRecords<Varnik::ClientModel::OkDialogVo>();
    // The main UI first: its data module reads the (absent) asset data over
    // the store as it starts, so the sample's content is loaded again and
    // indexed here.
    engine->Scenes().LoadScene("MainUI");
    Step(3);
    LoadContent();
    ASSERT_TRUE(data);
    data->BuildDataCache();
    std::vector<std::shared_ptr<PlayerLevelItem>> levels;
    for (int i = 1; i <= 4; ++i) {
        auto item = std::make_shared<PlayerLevelItem>();
        item->Level = Tessil::String("Level_1_" + std::to_string(i));
        item->State = i < 4 ? LevelPlayState::Cleared : LevelPlayState::New;
        item->Star = i < 4 ? 4 - i : 0;
        levels.push_back(item);
    }
    Cache()->RebuildLevelCache(levels);
    // The scene's doors open as the main UI is entered.
    auto doorsObj = engine->Find("MainUI/Canvas/SceneDoors/Doors");
    auto doors = doorsObj ? doorsObj->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
    ASSERT_TRUE(doors);
    doors->OpenDoor({});
    for (int i = 0; i < 600 && doors->IsMoving(); ++i) Step();
    ASSERT_FALSE(doors->IsMoving());
    const std::string base = "MainUI/LevelSelectCanvas/LevelSelect/LevelSelectPage";
    std::shared_ptr<Platform::SceneObject> pageObj;
    for (const auto& root : engine->RootObjects())
        if (root->GetName().str() == "MainUI") pageObj = root->Find("LevelSelectCanvas/LevelSelect/LevelSelectPage");
    ASSERT_TRUE(pageObj);
    auto page = pageObj->GetComponent<Gui_LevelSelectPageBehavior>();
    ASSERT_TRUE(page);
    page->UpdateState(true, false, 0);
    Step();
    page->PerformDisplay(Cache()->Data());
    Step(2);
    // The cards share the template's name: each is named by its level here,
    // so that the sidecar can tell them apart.
    std::vector<std::string> named = {base + "/LevelTitle"};
    for (int i = 1; i <= 4; ++i) {
        auto item = page->FindItem(Tessil::String("Level_1_" + std::to_string(i)));
        ASSERT_TRUE(item && item->GuiObject()) << "no card for level " << i;
        item->GuiObject()->SetName(Tessil::String("Card" + std::to_string(i)));
        named.push_back(base + "/Card" + std::to_string(i));
    }
    RunFor(0.2);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "level_list_window_check", "level_list.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    const ImageRect title = rectOf(base + "/LevelTitle");
    EXPECT_GT(Near(shot, title, TitleOrange, 30), title.Width * title.Height / 2) << "the title row is not drawn";
    EXPECT_GT(Near(shot, title, White, 60), 30) << "the title's text is not drawn";
    ImageRect previous{};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const ImageRect card = rectOf(base + "/Card" + std::to_string(i));
        EXPECT_GT(Near(shot, card, CardBlue, 30), card.Width * card.Height / 3) << "the card is not drawn";
        EXPECT_GT(Near(shot, card, White, 60), 10) << "the card's number is not drawn";
        // One row under the title, left to right.
        EXPECT_GT(card.Y, title.Y + title.Height / 2);
        if (i > 1) {
            EXPECT_NEAR(card.Y, previous.Y, 2);
            EXPECT_GT(card.X, previous.X + previous.Width / 2);
        }
        previous = card;
    }
}

}  // namespace
