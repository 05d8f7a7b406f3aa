/*
 * Wires the global controller script to the client's events. OnStart sets up the controller
 * manager first, then adds listeners that all share _global: login fills it, controller events go
 * to it, and a forced reboot empties it.
 */
#include "app/testing/GlobalControllerStandIn.h"

#include <exception>
#include <string>

#include "framework/controllers/JsControllerManager.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/FunctionContext.h"
#include "registry/Rexes.h"

namespace Varnik::App::Testing {

using Client::Rexes;
using Tessil::String;

void GlobalControllerStandIn::OnStart() {
    Tessil::Extensions::JsControllerManager::Initialize();
    Tessil::Extensions::JsControllerManager::Environment()->AddAction(String("LoadMainUI"),
                                                                      [] { Rexes::LoadMainUI().Invoke(); });
    Listeners += Rexes::GameServerLoggedIn().AddActionListener([this] {
        Guard([this] {
            // A second login keeps the running controller and does not start it again; after a
            // reboot has reset _global, the next login fetches and starts one anew.
            if (_global) return;
            _global = Tessil::Extensions::JsControllerManager::GetController(String(ScriptName));
            if (_global) _global->Start(std::make_shared<Tessil::FunctionContext>(String("start")));
        });
    });
    Listeners += Rexes::DoControllerEvent().AddActionListener([this](String key) {
        Guard([this, key] {
            if (_global) _global->DoAction(std::make_shared<Tessil::FunctionContext>(key));
        });
    });
    Listeners += Rexes::ForceReboot().AddActionListener([this] { _global.reset(); });
}

// A std::exception thrown by the controller is logged and ends here, so it does not reach the code
// that raised the event.
void GlobalControllerStandIn::Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("Global controller: ") + e.what()));
    }
}

}  // namespace Varnik::App::Testing
