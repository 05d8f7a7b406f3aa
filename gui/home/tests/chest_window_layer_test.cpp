// The chest opening window in the game scene: the runner's GUI layer hook
// registers its layouts in the scene's engine and makes the window, which
// takes the records handed there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "app/testing/ScreenWorld.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/ChestWindowLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace {

using namespace VarnikScripts::GuiComponent;

// The layer is tested on a bare engine, without login or server. A hook already set in the options
// has to survive when the window's own is added, and running the combined hook registers the
// templates and makes the window under its own canvas. A record handed to the global mapper must
// then reach that window, and closing it runs the record's callback.
TEST(ChestWindowLayer, TheGameSceneCarriesTheWindowAndItTakesTheRecordsHandedThere) {
    Platform::Engine engine;
    auto layouts = LayoutLibrary::Load(Varnik::App::Testing::SampleContent(), Varnik::App::ClientLayoutKinds());
    Varnik::Views::SceneRunOptions options;
    bool earlier = false;
    options.GuiLayer = [&earlier](Platform::Engine&) { earlier = true; };
    AddGameSceneChestWindow(options, layouts);
    options.GuiLayer(engine);
    EXPECT_TRUE(earlier) << "the layer set before still runs";
    EXPECT_TRUE(engine.Templates().Contains(ChestWindowTemplate));
    EXPECT_TRUE(engine.Templates().Contains(ChestCardTemplate));
    engine.Step(0.02f);
    engine.Step(0.02f);
    std::shared_ptr<Platform::SceneObject> object;
    // The hook hands back no object, so the window is looked up by name below the engine's roots.
    for (const auto& root : engine.RootObjects())
        if (root->NameText() == "ChestWindowCanvas") object = root->Find("ChestGetWindow");
    ASSERT_NE(object, nullptr);
    auto window = object->GetComponent<ChestGetWindowComponent>();
    auto popUp = object->GetComponent<Varnik::Views::PopUpWindowComponent>();
    ASSERT_TRUE(window && popUp);

    std::vector<std::string> runs;
    // The record has no reward, so there are no cards to reveal and a single click closes the
    // window.
    auto vo = std::make_shared<Varnik::ClientModel::ChestGetVo>();
    vo->CallBack = Tessil::Box(Tessil::Delegate<void()>([&runs] { runs.push_back("home"); }));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::ChestGetVo>(vo);
    EXPECT_TRUE(popUp->IsPoppedUp());
    // Clicked directly on the button, with no pointer or raycast involved.
    EXPECT_TRUE(window->NextBtn.Lock()->Click());
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(runs, std::vector<std::string>{"home"});
}

TEST(ChestWindowLayer, AnEngineWithoutTheTemplateGetsNoWindow) {
    Platform::Engine engine;
    // No layouts were registered in this engine, so there is nothing to make the window from and
    // the result is null.
    EXPECT_EQ(AddChestWindow(engine), nullptr);
}

}  // namespace
