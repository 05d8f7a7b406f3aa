#pragma once
// The boot world: the whole client booting against its peers on 127.0.0.1 -
// a login server that checks the resource address and logs the device in,
// the game server that takes only the token it handed out, and an HTTP
// server holding the sample content packed as the resource server holds it,
// whose data bundle carries the sample's scripts, the global controller's
// among them. The client runs on
// the real services in a temporary home (fakes for the network state and the
// URL opener), its modules made by the start-up component in its order:
//   App, the GUI modules (guiModules), Data, AccountNetwork, GameNetwork, the
//   controller module (the shell's unless controllerModule says otherwise),
//   Audio, Bootstrapper (no Support).
// What the boot says (statuses, events, progress lines, engine errors) is
// recorded.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/AccountNetworkSubSystem.h"
#include "app/Bootstrapper.h"
#include "app/GameNetworkSubSystem.h"
#include "app/testing/BootLoginServer.h"
#include "app/testing/ContentPack.h"
#include "app/testing/LoopbackGameServer.h"
#include "app/testing/ScreenWorld.h"
#include "app/testing/WorldRecorders.h"
#include "gui/shell/ControllerSubSystem.h"
#include "gui/shell/DoorComponent.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/ludra/LudraDezApplication.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "platform/services/testing/ServicesTestSupport.h"
#include "registry/Rexes.h"

namespace Varnik::App::Testing {

// The keys the boot writes its progress lines under.
const std::vector<std::string>& ProgressKeys();

class BootWorld : public ScreenWorld {
public:
    static constexpr const char* Challenged = "ChallengingByAnotherPlayer";
    using ModuleSlot = std::function<void(Host&)>;

    explicit BootWorld(WorldOptions options = {});
    ~BootWorld() override;

    // ---- the modules (set before Start)
    std::vector<ModuleSlot> guiModules = GuiModules();
    // The sample's GUI layouts, with its scenes "GameBegin" and "MainUI";
    // without them both scenes are empty.
    bool withLayouts = true;
    // Another controller module in its place; none: the shell's.
    ModuleSlot controllerModule;

    // The sample packed under "<address>/Android/", with the controller in
    // its data bundle.
    std::vector<PackedFile> Pack();
    int HttpRequests() const { return http.RequestCount(); }
    int HttpRequests(const std::string& name) const { return http.RequestCount("/Android/" + name); }

    // The client as the start-up component makes it, then the first frame.
    void Start();
    void StartBoot() { Client::Rexes::StartBoot().Invoke(); }

    // The boot's waits are longer: it downloads.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return RunUntil(done, limit);
    }
    bool LoggedIn() const { return Client::Rexes::GameLoginSuccessful().Value(); }
    // Waits for `n` dialogs (or the login); whether exactly `n` came.
    bool WaitForDialogs(std::size_t n);
    // How many recorded events are exactly `event`.
    std::size_t Count(const std::string& event) const;

    // ---- the scenes
    bool InScene(const std::string& name) const;
    // How often the global controller heard the GUI event ("MainUIEntered").
    int Heard(const std::string& event);
    // The main scene's doors; none outside it.
    std::shared_ptr<VarnikScripts::GuiComponent::DoorComponent> Doors() const;
    // The main UI was entered `times` times and its doors stand still (the
    // mediator's door opening ends with "MainUIEntered").
    bool DoorsOpen(int times);
    // Start, the first scene, then the boot to the main scene with its doors
    // open; a failure names what did not come.
    void EnterTheMainUI();
    // The progress lines as their keys: a line is its key's marker text or
    // its key's sample text.
    std::vector<std::string> ProgressLines() const;

    std::filesystem::path root;
    std::filesystem::path served;
    Platform::Services::Testing::TemporaryHome home;
    Platform::Services::Testing::LoopbackHttpServer http;
    ReportArrivals reports;
    LoopbackGameServer gameServer{BootLoginServer::PlayerId, Tessil::String(BootLoginServer::Token)};
    BootLoginServer loginServer;

    std::shared_ptr<Platform::Services::FixedReachability> reachability =
        std::make_shared<Platform::Services::FixedReachability>();
    std::shared_ptr<Platform::Services::RecordingUrlOpener> opener =
        std::make_shared<Platform::Services::RecordingUrlOpener>();
    // The analytics reports, recorded; the set is installed for the scenes.
    std::shared_ptr<Platform::Services::RecordingAnalyticsSdk> analytics =
        std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    Platform::Services::ServiceSet services;

    std::shared_ptr<PressableDialogs> dialogs;
    std::vector<Client::BootStatusCode> statuses;
    std::vector<std::string> events;
    std::vector<std::pair<Tessil::LogMessageType, std::string>> ui;
    std::mutex errorsLock;
    std::vector<std::string> errors;

    std::weak_ptr<Tessil::LudraDez::LudraDezApplication> hostApp;
    // The component Start woke (destroyed when its scene is unloaded).
    std::shared_ptr<Startup> startup;
    std::shared_ptr<VarnikScripts::GuiComponent::ControllerSubSystem> controllers;
    std::shared_ptr<AccountNetworkSubSystem> account;
    std::shared_ptr<GameNetworkSubSystem> game;
    std::shared_ptr<Bootstrapper> boot;

private:
    void Record();
};

}  // namespace Varnik::App::Testing
