// The main scene as the player meets it after the boot: the sample's "MainUI"
// with its header, navigation bar and page strip, reached through the logo,
// the logins and the doors in the boot world, then used with the pointer and
// the keyboard as a person would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/testing/BootWorld.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/Gui_HeaderBehavior.h"
#include "gui/shell/Gui_NaviBarBehavior.h"
#include "gui/shell/ScreenDragComponent.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/player/GameData.h"
#include "platform/engine/Input.h"
#include "platform/engine/Widgets.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::BootWorld;
using namespace VarnikScripts::GuiComponent;

class MainUIRoad : public ::testing::Test, protected BootWorld {
protected:
    void SetUp() override {
        auto player = gameServer.NewRecord();
        player->PlayerName = String("小明");
        player->Gold = 500;
        player->Diamond = 37;
        gameServer.Record(player);
        // The header's vitality step and the root's day change.
        gameServer.AnswerDailyClock();
    }

    std::shared_ptr<Gui_HeaderBehavior> Header() const {
        auto header = engine->Find("MainUI/Canvas/Header");
        return header ? header->GetComponent<Gui_HeaderBehavior>() : nullptr;
    }
    std::string GoldShown() const {
        auto header = Header();
        auto bar = header ? header->GoldBar.Lock() : nullptr;
        auto text = bar ? bar->PercentTxt.Lock() : nullptr;
        return text ? text->Content : std::string("(none)");
    }
    std::string DiamondsShown() const {
        auto header = Header();
        auto digits = header ? header->DiamondText.Lock() : nullptr;
        return digits ? digits->text().str() : std::string("(none)");
    }
    // A press, a slow move of `dx` screen pixels in steps of 10, a release.
    void SlowDrag(Platform::Vector2 from, float dx) {
        auto& input = engine->GetInput();
        input.FeedPointerPosition(from);
        input.FeedPointerDown();
        Step();
        const int steps = static_cast<int>(std::abs(dx) / 10);
        for (int i = 1; i <= steps; ++i) {
            input.FeedPointerPosition(Platform::Vector2(from.x + std::copysign(10.0f * static_cast<float>(i), dx), from.y));
            Step();
        }
        input.FeedPointerUp();
        Step();
    }
};

TEST_F(MainUIRoad, TheMainSceneShowsThePlayerAnswersThePointerAndTheKeys) {
    EnterTheMainUI();
    if (HasFatalFailure()) return;

    // The header shows the player's gold and diamonds.
    EXPECT_TRUE(WaitFor([&] { return GoldShown() == "500"; })) << GoldShown();
    EXPECT_EQ(DiamondsShown(), "37");

    // The login's notice opens the OK dialog; its OK closes it.
    auto okDialog = engine->Find("MainUI/OkDialogCanvas/OkDialog");
    ASSERT_TRUE(okDialog);
    ASSERT_TRUE(WaitFor([&] { return okDialog->ActiveInHierarchy(); })) << "no notice";
    // The game server's notice of the login, as written.
    EXPECT_EQ(okDialog->Find("Message")->GetComponent<Platform::Text>()->Content, "welcome");
    RunFor(0.5);
    ASSERT_TRUE(Press("MainUI/OkDialogCanvas/OkDialog/OkButton"));
    ASSERT_TRUE(WaitFor([&] { return !okDialog->ActiveInHierarchy(); })) << "the OK did not close the notice";

    // A slow drag to the right of more than half a page settles on the shop
    // page, on the left of home, and the bar's icon follows.
    auto strip = engine->FindObjectOfType<ScreenDragComponent>();
    auto bar = engine->FindObjectOfType<Gui_NaviBarBehavior>();
    ASSERT_TRUE(strip && bar);
    ASSERT_EQ(strip->PageIndex(), 1);
    auto icon = bar->SelectIcon.Lock();
    ASSERT_TRUE(icon);
    const float homeX = icon->LocalPosition().x;
    const int tweenEvents = Heard("OnTweenToPage");
    SlowDrag(Platform::Vector2(40, 480), 460);
    ASSERT_TRUE(WaitFor([&] { return !strip->IsPageMoving() && strip->PageIndex() == 2; }))
        << "the strip stands on page " << strip->PageIndex();
    RunFor(1.0);
    auto shopItem = bar->NaviBarItems.at(2).Lock();
    ASSERT_TRUE(shopItem);
    EXPECT_NEAR(icon->LocalPosition().x, shopItem->IconMoveX, 0.5f);
    EXPECT_NE(icon->LocalPosition().x, homeX);
    EXPECT_EQ(Heard("OnTweenToPage"), tweenEvents + 1);
    EXPECT_TRUE(Varnik::Functions::GuiFunction::CheckPageId({}, Varnik::Functions::PageId::Shop));

    // A pushed gold change redraws the header.
    auto gold = std::make_shared<Varnik::Protocol::CurrencyUpdateNotify>();
    gold->CurrencyType = Varnik::Model::CurrencyTypes::Gold;
    gold->Value = 750;
    gold->Increment = 250;
    gameServer.PushAll(Tessil::Value(gold));
    EXPECT_TRUE(WaitFor([&] { return GoldShown() == "750"; })) << GoldShown();

    // R reboots: back to the boot scene, a second login, the main scene again.
    const int logins = Heard("OnPlayerLogin");
    engine->GetInput().FeedKeyDown(Platform::KeyCode::R);
    Step();
    engine->GetInput().FeedKeyUp(Platform::KeyCode::R);
    ASSERT_TRUE(WaitFor([&] { return InScene("GameBegin"); })) << "R did not reboot";
    ASSERT_TRUE(WaitFor([&] { return Heard("OnPlayerLogin") == logins + 1; })) << "no second login";
    EXPECT_TRUE(WaitFor([&] { return InScene("MainUI"); }));
}

}  // namespace
