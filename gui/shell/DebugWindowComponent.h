#pragma once
// The developers' tools, which exist only while the developer setting is on
// (ISettings::DeveloperMode of the installed service set): without it each
// component removes itself when it wakes, and nothing it offers sends a
// request, so a player's run never holds them nor sends a debug request.
//
//   DezDebugComponent mirrors the GUI input switches and the weak-signal
//   flag into fields the developer can watch, every frame.
//   DebugWindowComponent's buttons send the game server's debug requests on
//   channel 1, without awaiting their replies: the rank of each rank button,
//   a random hotpot, a made-up defence notice; and two shortcuts, the defence
//   set-up on a random level and a forced reboot.
#include <cstdint>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

// Whether the developer tools may exist in this run.
bool DeveloperToolsEnabled();

class DezDebugComponent final : public Platform::Component {
    TESSIL_CLASS(DezDebugComponent, Platform::Component)
    DezDebugComponent() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    bool InputEnabled = false;
    bool InputEnabledCustom = false;
    bool SignalWeak = false;

    void Awake() override;
    void Update() override;
};

class DebugWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(DebugWindowComponent, Tessil::LudraDez::DezBehaviour)
    DebugWindowComponent() = default;
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // The request's duration of a debug hotpot.
    static constexpr int32_t HotpotDuration = 5;
    // What the first rank button sets, whatever the first rank holds.
    static constexpr int32_t FirstRankValue = 501;

    // The button at position i stands for rank level i + 1.
    std::vector<Platform::Handle<Platform::Button>> RankLevelButtons;
    // The scene's bindings of the other operations (none: unbound).
    Platform::Handle<Platform::Button> AddSlotButton;
    Platform::Handle<Platform::Button> AddBattleNotifyButton;
    Platform::Handle<Platform::Button> EditLevelButton;
    Platform::Handle<Platform::Button> RebootButton;

    void Awake() override;
    void Start() override;

    // Sends the rank of rank level `level` (1-based); nothing without its configuration.
    void DebugSetRank(int32_t level);
    void DebugAddSlot();
    void DebugAddBattleNotify();
    void DebugIncreaseTowerCount(int32_t incr);
    void DebugEditLevel();
    void DebugReboot();
};

}  // namespace VarnikScripts::GuiComponent
