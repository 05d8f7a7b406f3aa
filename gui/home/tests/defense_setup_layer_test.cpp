// The defence set-up dialog in the game scene: the runner's GUI layer hook
// registers its layout in the scene's engine and makes the dialog, which
// opens on the record the board hands when the set-up starts.
#include <gtest/gtest.h>

#include <memory>

#include "app/GuiTables.h"
#include "app/testing/ScreenWorld.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/home/DefenseSetupLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"

namespace {

using namespace VarnikScripts::GuiComponent;

TEST(DefenseSetupLayer, TheGameSceneCarriesTheDialogHiddenUntilTheSetUpStarts) {
    Platform::Engine engine;
    auto layouts = LayoutLibrary::Load(Varnik::App::Testing::SampleContent(), Varnik::App::ClientLayoutKinds());
    Varnik::Views::SceneRunOptions options;
    bool earlier = false;
    options.GuiLayer = [&earlier](Platform::Engine&) { earlier = true; };
    AddGameSceneDefenseSetup(options, layouts);
    options.GuiLayer(engine);
    EXPECT_TRUE(earlier) << "the layer set before still runs";
    EXPECT_TRUE(engine.Templates().Contains(DefenseSetupDialog::TemplatePath));
    engine.Step(0.02f);
    engine.Step(0.02f);
    std::shared_ptr<Platform::SceneObject> object;
    for (const auto& root : engine.RootObjects())
        if (root->NameText() == "DefenseSetupCanvas") object = root->Find("DefenseSetupDialog");
    ASSERT_NE(object, nullptr);
    auto popUp = object->GetComponent<Varnik::Views::PopUpWindowComponent>();
    ASSERT_TRUE(object->GetComponent<DefenseSetupDialog>() && popUp);
    EXPECT_FALSE(popUp->IsPoppedUp());
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::DefenseSetupVo>(
        Varnik::ClientModel::DefenseSetupVo::Empty());
    EXPECT_TRUE(popUp->IsPoppedUp());
    // Its offer to the global mapper goes with its object.
    engine.DestroyImmediate(&object->Root());
}

TEST(DefenseSetupLayer, AnEngineWithoutTheTemplateGetsNoDialog) {
    Platform::Engine engine;
    EXPECT_EQ(AddDefenseSetupDialog(engine), nullptr);
}

}  // namespace
