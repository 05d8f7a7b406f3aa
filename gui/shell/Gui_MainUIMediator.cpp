/*
 * Chooses the scene's entry by the ApplicationStarted flag: when set, controllers and display are
 * refreshed and the door opening is queued; otherwise the flag is set, local data loaded and the
 * debug login run. Both paths then raise the music and scene events and hook the root's per-second
 * handler.
 */
#include "gui/shell/Gui_MainUIMediator.h"

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/FunctionContext.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Functions::GuiTypes;

namespace {

void SendToControllers(std::string_view key) {
    Rexes::DoControllerAction().Invoke(std::make_shared<Tessil::FunctionContext>(Tessil::String(std::string(key))));
}

}  // namespace

void Gui_MainUIMediator::OnInitialize() {
    if (Rexes::ApplicationStarted().Value()) {
        Rexes::UpdateControllerFromMainLine().Invoke();
        Rexes::PerformGuiDisplay().Invoke();
        Tessil::QueuedAction::Do([] {
            SendToControllers(GuiTypes::MainUIStarted);
            // Input is enabled inside the callback, so it waits until OpenDoor reports back.
            Rexes::OpenDoor().Invoke(Tessil::Delegate<void()>([] {
                SendToControllers(GuiTypes::MainUIEntered);
                Rexes::GuiInputEnabledCustom().Value(true);
            }));
        });
    } else {
        // The process started in this scene, without the boot sequence.
        Rexes::ApplicationStarted().Value(true);
        Rexes::InitializeLocalData().Invoke();
        Rexes::GameDebugLogin().Invoke();
    }
    Rexes::PlayBGM_MainUI().Invoke();
    Rexes::SceneEntered().Invoke();
    // Held weakly, so the tick does not keep the root alive.
    std::weak_ptr<Gui_MainUIBehavior> weak = Target();
    Listeners += Rexes::SecondAction().AddActionListener([weak] {
        if (auto root = weak.lock(); root && root->IsAlive()) root->OnSecond();
    });
}

}  // namespace VarnikScripts::GuiComponent
