// The card info window in the game scene's layer and for the script
// functions: the runner's GUI layer hook makes the window, a match's buff
// record opens it, and the window offered as ICardInfoWindow closes it.
#include <gtest/gtest.h>

#include <memory>

#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/cards/CardInfoWindowComponent.h"
#include "gui/cards/CardInfoWindowLayer.h"
#include "gui/cards/tests/CardWindowTestSupport.h"
#include "gui/shell/ICardInfoWindow.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/player/GameData.h"

namespace {

using namespace Varnik::Model;
using Varnik::App::Testing::LoggedInWorld;
namespace CM = Varnik::ClientModel;
using namespace VarnikScripts::GuiComponent;

TEST(CardInfoWindowLayer, TheGameSceneHookMakesTheWindowThatAMatchRecordOpensAndScriptsClose) {
    LoggedInWorld world;
    world.LogIn(std::make_shared<GameData>());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    bool before = false;
    Varnik::Views::SceneRunOptions options;
    // A hook set beforehand, to prove that adding the window keeps the caller's own hook and runs
    // it too. The flag is captured by reference, so it has to outlive the options.
    options.GuiLayer = [&before](Platform::Engine&) { before = true; };
    AddGameSceneCardInfoWindow(options);
    ASSERT_TRUE(options.GuiLayer);
    // Called by hand in place of the scene runner. The steps after it let the new window start
    // before a record is sent.
    options.GuiLayer(*world.engine);
    world.Step(2);
    EXPECT_TRUE(before);
    auto canvas = world.engine->Find("CardInfoWindowCanvas");
    ASSERT_TRUE(canvas);
    auto object = canvas->Find("CardInfoWindow");
    auto window = object ? object->GetComponent<CardInfoWindowComponent>() : nullptr;
    ASSERT_TRUE(window);
    auto popUp = window->GetComponent<Varnik::Views::PopUpWindowComponent>();

    auto vo = std::make_shared<CM::CardInfoVo>();
    vo->Pet = CardWindowTesting::PetItem("Pet.Tabby", 2, 0);
    vo->State = CM::CardUseState::Game;
    vo->Side = PlayerSides::DefenderSide;
    // The record goes through the global mapper and not to the window itself, so the window opens
    // only if it has registered as the handler by now.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CardInfoVo>(vo);
    world.Step();
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(window->Side(), PlayerSides::DefenderSide);
    // A card opened during a match cannot be equipped, so the Game state hides the button.
    EXPECT_FALSE(CardWindowTesting::Shown(window->EquipBtn));

    // Scripts reach the window only through this interface, so it has to be the same window that
    // the record opened.
    auto scripts = Tessil::Dez::Mapping::DezMapper::Global()->Get<ICardInfoWindow>();
    ASSERT_TRUE(scripts);
    scripts->ClosePopUp();
    // Time is given for the closing to finish before the pop-up's state is read.
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
}

}  // namespace
