// The card info window and the level-up window's pet part drawn offscreen in
// a logged-in world's engine as the program draws them: a sample pet the
// player owns and has not equipped, its name in the rarity's colour, its
// lines in their boxes, the gold cost red because the player is short; then
// the pet part of the level-up window with its card and full bar.
//
// The images and their sidecars stay in the test's working folder
// (card_info_window_check/) for a person to look at.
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
#include "gui/viewmodels/CardVos.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using namespace Varnik::Model;
namespace CM = Varnik::ClientModel;

// The rare colour of names, the red of a short cost, the bar's green.
constexpr uint32_t RareBlue = 0x0080FF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t BarGreen = 0x4CC34C;
// The addition box's ground.
constexpr uint32_t BoxGround = 0xF4EEDC;

class CardInfoWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    // Draws the screen and saves it with the named objects' rectangles.
    nlohmann::json Shoot(const std::string& file, const std::vector<std::string>& named, Screenshot& shot) {
        return Varnik::App::Testing::DrawAndSave(shot, "card_info_window_check", file, named);
    }
};

TEST_F(CardInfoWindowCheck, ThePetsWindowAndItsLevelUpPart) {
    auto player = std::make_shared<GameData>();
    player->CharacterLevel = 5;
    player->Gold = 50;
    player->Ring = 500;
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = Tessil::String("Pet.Corgi");
    pet->Level = 1;
    pet->CardNum = 5;
    player->Pets = {pet};
    LogIn(player);
    ASSERT_FALSE(HasFatalFailure());
    auto info = engine->Templates().Instantiate("Cards/CardInfoWindow");
    auto levelup = engine->Templates().Instantiate("Cards/LevelupWindow");
    ASSERT_TRUE(info && levelup);
    Step(2);

    auto vo = std::make_shared<CM::CardInfoVo>();
    vo->Pet = Cache()->GetPetItem(Tessil::String("Pet.Corgi"));
    vo->State = CM::CardUseState::UnEquip;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CardInfoVo>(vo);
    RunFor(0.6);

    const std::string w = "CardInfoWindowCanvas/CardInfoWindow";
    const std::vector<std::string> named = {w + "/CardName",           w + "/Lines/Box0/Description",
                                            w + "/Lines/Box1/Description", w + "/LevelupBox/GoldText",
                                            w + "/WindowItemBox",      w + "/WarningText"};
    {
        Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
        const auto sidecar = Shoot("card_info_window.bmp", named, shot);
        auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };
        EXPECT_GT(Near(shot, rectOf(w + "/CardName"), RareBlue, 60), 20) << "the name is not in the rare colour";
        EXPECT_GT(Near(shot, rectOf(w + "/LevelupBox/GoldText"), Red, 60), 10) << "the short gold cost is not red";
        // Two lines, one under the other.
        const ImageRect first = rectOf(w + "/Lines/Box0/Description");
        const ImageRect second = rectOf(w + "/Lines/Box1/Description");
        EXPECT_GT(second.Y, first.Y + first.Height / 2);
        // Dark letters on the boxes' light ground.
        EXPECT_GT(Near(shot, first, 0x000000, 60), 20) << "the first line's text is not drawn";
        EXPECT_GT(Near(shot, second, 0x000000, 60), 20) << "the second line's text is not drawn";
        EXPECT_GT(Near(shot, first, BoxGround, 12), first.Width * first.Height / 3) << "the first box is not drawn";
    }

    // The pet part after a level-up: its card, and the bar full.
    auto lv = std::make_shared<CM::PetLevelUpVo>();
    lv->Pet = Tessil::String("Pet.Corgi");
    lv->Level = 2;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::PetLevelUpVo>(lv);
    RunFor(0.6);
    const std::string l = "LevelupWindowCanvas/LevelupWindow/CardPart";
    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    const auto sidecar = Shoot("levelup_pet_part.bmp", {l + "/Bar/Fill", l + "/CardName", l + "/CardContainer"}, shot);
    const ImageRect fill = Varnik::App::Testing::SidecarRect(sidecar, l + "/Bar/Fill");
    EXPECT_GT(Near(shot, fill, BarGreen, 30), fill.Width * fill.Height * 3 / 4) << "the bar is not full";
    EXPECT_GT(Near(shot, Varnik::App::Testing::SidecarRect(sidecar, l + "/CardName"), RareBlue, 60), 20);
}

}  // namespace
