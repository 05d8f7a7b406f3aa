// The GUI modules in the logged-in world, end to end: the client logged in
// against the loopback servers on 127.0.0.1, the sample's layouts in the
// engine, the pointer pressing buttons through the event system. A push from
// the game server raises the level-up flag, a layout's named button reaches
// the script controllers, the settings action reaches the global mapper and
// the GUI service pops up a layout's window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/net/NetworkPackages.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuiSubSystem.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/GuiService.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Widgets.h"
#include "protocol/CharacterMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::Dez::Mapping::DezMapper;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::Functions::Valigns;
using Varnik::Functions::WindowLayers;
using Varnik::Views::IGuiService;
using Varnik::Views::PopUpWindowComponent;

// The logged-in world with the GUI modules and the sample's layouts, and the
// controller actions it fires, as "<event key> = <text value>".
class ShellWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn();
        ASSERT_FALSE(HasFatalFailure());
        world.keep.push_back(Rexes::DoControllerAction().AddActionListener([this](std::shared_ptr<Tessil::FunctionContext> c) {
            std::string line = c->EventKey.str();
            if (c->Value_.Is<std::string>()) line += " = " + c->Value_.AsString().str();
            actions.push_back(line);
        }));
    }
    // A layout template made into the scene, started by a frame.
    std::shared_ptr<Platform::SceneObject> Show(const char* path) {
        auto root = world.engine->Templates().Instantiate(path);
        world.Step();
        return root;
    }
    void Push(const std::shared_ptr<Tessil::Object>& message) {
        world.gameServer.Server().PushAll(Tessil::Value(message), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }

    LoggedInWorld world;
    std::vector<std::string> actions;
};

TEST_F(ShellWorld, EachCharacterLevelUpPushFromTheGameServerRaisesTheLevelUpFlagOnTheMainThread) {
    for (int32_t level : {7, 8}) {
        SCOPED_TRACE(level);
        // What the level-up dialog does once it has shown.
        Rexes::RequireCharacterLevelUpPop().Value(false);
        auto push = std::make_shared<Varnik::Protocol::CharacterLevelUpNotify>();
        push->CharacterLevel = level;
        Push(push);
        // The socket thread only hands the push over: nothing changes before a frame.
        EXPECT_FALSE(Rexes::RequireCharacterLevelUpPop().Value());
        ASSERT_TRUE(world.RunUntil([&] { return world.Cache()->Data()->CharacterLevel == level; }))
            << "the push never reached the client";
        EXPECT_TRUE(Rexes::RequireCharacterLevelUpPop().Value());
    }
}

TEST_F(ShellWorld, PressingALayoutsNamedButtonTellsTheControllersItsId) {
    auto check = Show("Test/LayoutCheck");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(world.Press("LayoutCheck/Panel/OkButton"));
    EXPECT_EQ(actions, std::vector<std::string>{"GuiTypes.ktype|ButtonPressed = DezId.LayoutCheck.Ok"});

    // The title is no button: pressing it tells nobody anything.
    actions.clear();
    EXPECT_TRUE(world.Press("LayoutCheck/Panel/Title"));
    EXPECT_TRUE(actions.empty());
}

TEST_F(ShellWorld, OpeningTheSettingsHandsTheSharedEmptyRecordToTheMapper) {
    world.mapper.Clear();
    Rexes::GuiOpenSetting().Invoke();
    const auto handed = world.mapper.Of<Varnik::ClientModel::SettingVo>();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], Varnik::ClientModel::SettingVo::Empty());
    EXPECT_EQ(world.mapper.Types(), std::vector<std::string>{"SettingVo"});
}

TEST_F(ShellWorld, TheGuiServicePopsUpALayoutsWindowAndClosesIt) {
    auto layout = Show("Test/LayoutWindow");
    ASSERT_NE(layout, nullptr);
    world.Step();  // the window hides itself at the first drain after its start
    auto object = layout->Find("Window");
    ASSERT_NE(object, nullptr);
    auto window = object->GetComponent<PopUpWindowComponent>();
    ASSERT_FALSE(object->ActiveSelf());

    auto gui = DezMapper::Global()->Get<IGuiService>();
    ASSERT_NE(gui, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VarnikScripts::GuiComponent::GuiSubSystem>(gui), nullptr)
        << "the module answers for the program";
    EXPECT_FALSE(gui->IsWindowPopped<PopUpWindowComponent>());

    EXPECT_EQ((gui->PopUp<PopUpWindowComponent>(false, Valigns::Middle)), window);
    EXPECT_TRUE(gui->IsWindowPopped<PopUpWindowComponent>());
    EXPECT_TRUE(gui->IsWindowPopped(WindowLayers::Dialog));
    EXPECT_FALSE(gui->IsWindowPopped(WindowLayers::Normal));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->Find("Message")->GetComponent<Platform::Text>()->Content, "弹窗检查");
    world.RunFor(0.5);  // the opening animation ends; the window stays
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(gui->IsWindowPopped<PopUpWindowComponent>());

    gui->CloseWindow<PopUpWindowComponent>();
    EXPECT_FALSE(gui->IsWindowPopped<PopUpWindowComponent>());
    EXPECT_FALSE(gui->IsWindowPopped(WindowLayers::Dialog));
    world.RunFor(0.5);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
