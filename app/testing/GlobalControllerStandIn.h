#pragma once
// Stands in for the GUI shell's controller module until it is in the worlds'
// start-up: the global controller starts when the game server logged the
// player in, hears every controller event, and may call LoadMainUI.
#include <functional>
#include <memory>

#include "framework/core/types/Controller.h"
#include "framework/ludra/LudraDezApplication.h"

namespace Varnik::App::Testing {

class GlobalControllerStandIn final : public Tessil::LudraDez::DezModule {
public:
    static constexpr const char* ScriptName = "Tutorial/ClientGlobalController.ktrigger";

    void OnStart() override;
    bool Started() const noexcept { return _global != nullptr; }

private:
    static void Guard(const std::function<void()>& f);
    std::shared_ptr<Tessil::Controller> _global;
};

}  // namespace Varnik::App::Testing
