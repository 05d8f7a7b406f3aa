#pragma once
// Everything outside the board that the rules talk to: script controllers,
// sounds, tutorial switches, dialogs, the door, the server's battle clock and
// the player's authority. The client implements it over the reactive store;
// headless it records the calls and answers from the scenario.
#include <cstddef>
#include <cstdint>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"
#include "game/board/contracts/ViewTypes.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

// The gates around the board that the rules consult before the player may
// act: the windows open on each layer and the skill panel. They are the
// match's state: whoever opens or closes a window or the panel sets them,
// reaching them through the board environment the session hands them to.
class BoardGates {
public:
    int32_t WindowCount(WindowLayers layer) const noexcept {
        const auto i = static_cast<std::size_t>(layer);
        return i < LayerCount ? _windows[i] : 0;
    }
    void SetWindowCount(WindowLayers layer, int32_t count) noexcept {
        const auto i = static_cast<std::size_t>(layer);
        if (i < LayerCount) _windows[i] = count > 0 ? count : 0;
    }
    // A window is open on any layer but the assist one.
    bool IsAnyWindowPopped() const noexcept {
        for (std::size_t i = 0; i < LayerCount; ++i)
            if (i != static_cast<std::size_t>(WindowLayers::Assist) && _windows[i] > 0) return true;
        return false;
    }
    bool IsSkillPanelOpened() const noexcept { return _skillPanelOpened; }
    void SetSkillPanelOpened(bool open) noexcept { _skillPanelOpened = open; }

private:
    static constexpr std::size_t LayerCount = static_cast<std::size_t>(WindowLayers::TopDialog) + 1;
    int32_t _windows[LayerCount] = {};
    bool _skillPanelOpened = false;
};

class IBoardEnvironment {
public:
    virtual ~IBoardEnvironment() = default;

    // Script controllers (keys of the controller event family).
    virtual void DoControllerEvent(const Tessil::String& key) = 0;
    virtual void DoControllerAction(const Tessil::String& key, const Tessil::String& argument) = 0;
    virtual void PlaySound(const Tessil::String& name) = 0;

    // A tutorial switch the level's script sets (for example "TutorialDisableTurnDialog").
    virtual bool GetTutorialSwitch(const Tessil::String& name) const = 0;
    // Sets a tutorial switch that GetTutorialSwitch reads from then on (a
    // script's command reaching the match). A world without switches keeps
    // none.
    virtual void SetTutorialSwitch(const Tessil::String& name, bool on) { (void)name, (void)on; }
    virtual void ShowTurnDialog(PlayerSides side) = 0;
    // A dialog of the game flow by its key; `onClosed` (may be empty) when it closes.
    virtual void OpenDialog(const Tessil::String& key, Callback onClosed) = 0;
    // The one-button message dialog with a text shown as it stands (a broken
    // replay's report). A world without dialogs shows nothing.
    virtual void ShowOkDialog(const Tessil::String& message) { (void)message; }
    // The scene door; `onDone` once it has opened or closed.
    virtual void OpenDoor(Callback onDone) = 0;
    virtual void CloseDoor(Callback onDone) = 0;

    virtual void SendProlongBattleTime() = 0;
    // The battle time left, as the server clock says.
    virtual Tessil::TimeSpan GetRestTime() const = 0;
    // The player holds the named developer authority.
    virtual bool HasAuthority(const Tessil::String& authority) const = 0;
    // The connection is weak.
    virtual bool IsWeakSignal() const = 0;
    // The session's gates: the environment sets them as windows and panels
    // open and close, for as long as the session plays (null when it ends).
    virtual void AttachGates(BoardGates* gates) { (void)gates; }
};

}  // namespace Varnik::Game
