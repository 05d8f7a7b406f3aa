#pragma once

namespace Tessil {

class LocalTime {
public:
    // Seconds of the installed device's clock; delays of controllers and state machines use it.
    static float Time();
};

}  // namespace Tessil
