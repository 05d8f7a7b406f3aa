#pragma once
// The header's logic: every "Controller.Actions.SecondAction" it works out
// how far the next vitality recovery step has come, publishes that on
// "Gui.UpdateVitalityProgress", and once a step is overdue while the
// displayed vitality is below the maximum asks the game server to apply it
// (VitalityRecover, channel 2), again each second until a reply moves the
// last recovery time. It never changes the vitality count itself: currency
// pushes do, through the data cache.
//
// A recovery period of zero seconds or less (a configuration that would
// divide by zero) counts the step as complete: progress 1.0, one error log
// per process naming the configuration; the request rule is unchanged.
#include <cstdint>
#include <memory>

#include "framework/core/base/DateTime.h"
#include "framework/reactive/DezMapperObject.h"
#include "gui/shell/Gui_HeaderBehavior.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

// What one second's check decided.
struct VitalityCheck {
    float Progress = 1.0f;
    bool SendRequest = false;
};

class Gui_HeaderMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_HeaderBehavior> {
public:
    static constexpr int32_t RecoverChannel = 2;

    // The rule on plain values: period P, rest R, the displayed vitality and
    // the maximum M.
    static VitalityCheck Check(Tessil::TimeSpan period, Tessil::TimeSpan rest, int32_t vitality, int32_t maxVitality);

    // One second's check (nothing without the cache's GameData).
    void CheckVitality();

    // The next period of 0 s or less is logged again.
    static void ResetForTests();

protected:
    void OnInitialize() override;

private:
    void SendRecover();
};

}  // namespace VarnikScripts::GuiComponent
