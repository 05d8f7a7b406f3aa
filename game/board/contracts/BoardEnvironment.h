#pragma once
// Everything outside the board that the rules talk to: script controllers,
// sounds, tutorial switches, dialogs, the door, the server's battle clock and
// the player's authority. The client implements it over the reactive store;
// headless it records the calls and answers from the scenario.
#include <cstdint>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class IBoardEnvironment {
public:
    virtual ~IBoardEnvironment() = default;

    // Script controllers (keys of the controller event family).
    virtual void DoControllerEvent(const Tessil::String& key) = 0;
    virtual void DoControllerAction(const Tessil::String& key, const Tessil::String& argument) = 0;
    virtual void PlaySound(const Tessil::String& name) = 0;

    // A tutorial switch the level's script sets (for example "TutorialDisableTurnDialog").
    virtual bool GetTutorialSwitch(const Tessil::String& name) const = 0;
    virtual void ShowTurnDialog(PlayerSides side) = 0;
    // A dialog of the game flow by its key; `onClosed` (may be empty) when it closes.
    virtual void OpenDialog(const Tessil::String& key, Callback onClosed) = 0;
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
};

}  // namespace Varnik::Game
