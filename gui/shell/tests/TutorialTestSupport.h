/*
 * Logs a client in, instantiates the tutorial overlay, steps twice so its windows settle, then
 * finds the dialog and the piece window and starts recording. Hold seconds go into one list, while
 * event keys, action keys and the names written by test callbacks share another, so a test can
 * check the order between those three kinds. Actions also keep their whole context for closer
 * checks. SetUp must finish before the helpers are used, since they read through the overlay.
 */
#pragma once
// The sample's tutorial overlay made in the logged-in world, with what the
// overlay's windows tell the rest of the client recorded: the board holds,
// the controller events and the controller actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/reactive/Delegate.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/PieceMessageWindowComponent.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/TutorialVos.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace TutorialTesting {

using Varnik::Client::Rexes;
using Varnik::Functions::TutorialDialogModes;

class TutorialWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn();
        // A fatal failure inside a called function returns only from that function, so it is
        // checked here to stop SetUp as well.
        ASSERT_FALSE(HasFatalFailure());
        overlay = world.engine->Templates().Instantiate(VarnikScripts::GuiComponent::TutorialOverlayTemplate);
        ASSERT_NE(overlay, nullptr);
        // The windows hide themselves at the first drain after their start.
        world.Step(2);
        dialog = overlay->GetComponentInChildren<VarnikScripts::GuiComponent::GuideDialog>(true);
        piece = overlay->GetComponentInChildren<VarnikScripts::GuiComponent::PieceMessageWindowComponent>(true);
        ASSERT_TRUE(dialog && piece);
        // Listening starts only after the steps above, so nothing the overlay raises while
        // starting gets into the records.
        world.keep.push_back(Rexes::TutorialHoldOn().AddActionListener(
            Tessil::Delegate<void(float)>([this](float seconds) { holds.push_back(seconds); })));
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener(
            [this](Tessil::String key) { said.push_back(key.str()); }));
        world.keep.push_back(
            Rexes::DoControllerAction().AddActionListener([this](std::shared_ptr<Tessil::FunctionContext> c) {
                said.push_back(c->EventKey.str());
                actions.push_back(c);
            }));
    }

    // A callback that writes `name` into `said` each time it runs.
    Varnik::ClientModel::Action Says(std::string name) {
        return Tessil::Box(Tessil::Delegate<void()>([this, name] { said.push_back(name); }));
    }
    // Looks at the window's own active flag only; an inactive parent does not make it count as
    // hidden.
    bool Shown(const std::shared_ptr<Platform::Component>& window) const {
        return window && window->Owner() && window->Owner()->ActiveSelf();
    }
    bool DialogShown() const { return Shown(dialog); }
    std::string DialogText() const { return overlay->Find("GuideDialog/Message")->GetComponent<Platform::Text>()->Content; }
    bool Active(const char* path) const { return overlay->Find(path)->ActiveSelf(); }
    int Said(const std::string& what) const {
        int n = 0;
        for (const auto& s : said) n += s == what ? 1 : 0;
        return n;
    }

    // Declared first and so destroyed last: the pointers to the overlay and its windows are
    // released before the world goes.
    Varnik::App::Testing::LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> overlay;
    std::shared_ptr<VarnikScripts::GuiComponent::GuideDialog> dialog;
    std::shared_ptr<VarnikScripts::GuiComponent::PieceMessageWindowComponent> piece;
    std::vector<float> holds;
    std::vector<std::string> said;
    std::vector<std::shared_ptr<Tessil::FunctionContext>> actions;
};

}  // namespace TutorialTesting
