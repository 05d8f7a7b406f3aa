#pragma once
// The client's analytics reports, the one caller of the analytics SDK (the
// installed service set's, else one that writes to the log):
//   VarnikAnalytics starts the session when it starts, names the user after
//   the account login and reports the character level after the game login
//   and on every level-up of the player data cache;
//   VarnikAnalyticsMonitor, on a persistent object of its own, resumes the
//   session on its first frame and stops it when the application quits.
//
// The level-up report is subscribed once per data cache for the whole
// process, however many game logins complete, so one level-up is one report.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"

namespace VarnikScripts::GuiComponent {

class VarnikAnalytics final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(VarnikAnalytics, Tessil::LudraDez::DezBehaviour)
    VarnikAnalytics() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    // The store-channel code and the client's version the session reports.
    static const char* Channel();
    static const char* GameVersion();

    // The SDK every report goes to.
    static Platform::Services::IAnalyticsSdk& Sdk();

    void Start() override;
    // Reports the data cache's current character level.
    static void LevelUpListener();

    // Forgets which cache was subscribed and the monitor found (the host's
    // teardown).
    static void ResetForTests();
};

class VarnikAnalyticsMonitor final : public Platform::Component {
    TESSIL_CLASS(VarnikAnalyticsMonitor, Platform::Component)
    VarnikAnalyticsMonitor() = default;

    void Start() override;
    void OnApplicationQuit() override;

private:
    bool _stopped = false;
};

}  // namespace VarnikScripts::GuiComponent
