#pragma once
// The support module's world for the tests of the support module: its server
// commands answered by the kit's game server, the clock moved by the tests.
#include <memory>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/SupportServer.h"
#include "client/QuestProgressBatcher.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"

namespace Varnik::App::Testing {

// The support module after the app and both network modules, against the
// game server's support commands; the one-button dialogs and the player
// windows kept, not opened.
class SupportWorld : public LoggedInWorld {
public:
    // The tests move the clock themselves, to the moments the module's rests end.
    SupportWorld() : LoggedInWorld(StillClock()) {
        withContent = false;  // each test stores the definitions it needs
        withSupport = true;
        AddSupportCommands(gameServer, arrivals);
    }
    ~SupportWorld() override {
        // A held request lets its socket thread go before the world closes.
        arrivals.Release();
        host.Stop();
    }
    void Start() override {
        dialogs = KeepRecords<Varnik::ClientModel::OkDialogVo>();
        windows = KeepRecords<Varnik::ClientModel::PlayerInfoVo>();
        LoggedInWorld::Start();
    }
    static WorldOptions StillClock() {
        WorldOptions options;
        options.ClockFollowsFrames = false;
        return options;
    }
    void LoggedIn() { LogIn(); }
    std::shared_ptr<Tessil::Networking::NetworkClient> Client() const { return GameClient(); }
    bool ProgressIdle() {
        return WaitFor([this] { return !Client()->IsChannelBusy(Varnik::Client::QuestProgressBatcher::ProgressChannel); });
    }

    SupportArrivals arrivals;
    std::shared_ptr<KeptRecords<Varnik::ClientModel::OkDialogVo>> dialogs;
    std::shared_ptr<KeptRecords<Varnik::ClientModel::PlayerInfoVo>> windows;
};

}  // namespace Varnik::App::Testing
