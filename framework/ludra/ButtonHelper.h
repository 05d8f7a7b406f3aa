#pragma once
// Buttons greyed out as the game shows a disabled control.
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez {

class ButtonHelper {
public:
    // Interactable or not; a widget whose image shows a sprite is also tinted
    // (white when enabled, mid grey when not).
    static void SetEnabledWithEffect(Platform::Selectable& behavior, bool enabled);
};

}  // namespace Tessil::LudraDez
