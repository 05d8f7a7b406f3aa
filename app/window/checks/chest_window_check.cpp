// The chest opening window drawn offscreen in a logged-in world's engine as
// the program draws it: a reward of gold and two pet cards handed to the
// mapper, the chest opened, two taps parking the gold and the first card in
// the grid while the second card is on show. The pixels at the sidecar's
// rectangles show the open chest of its quality, the two parked cards and the
// one on show with its caption.
//
// The image and its sidecar stay in the test's working folder
// (chest_window_check/chest_window.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/registry/Cards.h"
#include "platform/engine/Widgets.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using namespace Varnik::Model;

// The art's colours: the open third-quality chest, the caption's white.
constexpr uint32_t ChestBlue = 0x1E88E5;
constexpr uint32_t White = 0xFFFFFF;

std::shared_ptr<CardInstance> PetCard(const char* key, int32_t count) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = Tessil::String(key);
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    card->Count = count;
    return card;
}

class ChestWindowCheck : public ::testing::Test, protected LoggedInWorld {};

TEST_F(ChestWindowCheck, TheOpenChestAndTwoParkedCardsAreDrawn) {
    auto player = std::make_shared<GameData>();
    player->Gold = 120;
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    auto layout = engine->Templates().Instantiate("home/ChestGetWindow");
    ASSERT_TRUE(layout);
    Step(2);

    auto reward = std::make_shared<RewardInfo>();
    reward->Type = RewardTypes::Chest;
    reward->Gold = 20;
    reward->Cards = {PetCard("Pet.Mole", 2), PetCard("Pet.Fox", 1)};
    auto vo = std::make_shared<Varnik::ClientModel::ChestGetVo>();
    vo->Reward = reward;
    vo->Quality = ChestQuality::Quality3;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::ChestGetVo>(vo);
    RunFor(1.1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Press("NextBtn"));
        RunFor(0.5);
    }
    RunFor(1.0);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::string base = "ChestWindowCanvas/ChestGetWindow";
    const std::vector<std::string> named = {base + "/Chest", base + "/CardContainer/Card0", base + "/CardContainer/Card1",
                                            base + "/CardContainer/Card2", base + "/IntroGroup/CardIntro"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "chest_window_check", "chest_window.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // The open chest in its quality's colour.
    const ImageRect chest = rectOf(base + "/Chest");
    EXPECT_GT(Near(shot, chest, ChestBlue, 30), chest.Width * chest.Height / 3) << "the open chest is not drawn";
    // The two parked cards side by side on the grid's first row, small; the
    // one on show larger, above them.
    const ImageRect first = rectOf(base + "/CardContainer/Card0");
    const ImageRect second = rectOf(base + "/CardContainer/Card1");
    const ImageRect shown = rectOf(base + "/CardContainer/Card2");
    EXPECT_NEAR(first.Y, second.Y, 2);
    EXPECT_GT(second.X, first.X + first.Width / 2);
    EXPECT_GT(shown.Width, first.Width);
    EXPECT_LT(shown.Y, first.Y) << "the card on show is above the grid";
    EXPECT_GT(first.Y, chest.Y + chest.Height) << "the grid is below the chest";
    // The caption's letters in white.
    EXPECT_GT(Near(shot, rectOf(base + "/IntroGroup/CardIntro"), White, 60), 30) << "the caption was not drawn";
}

}  // namespace
