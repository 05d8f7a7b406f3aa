#pragma once
// The registration of the script GUI function table as the type family
// "GuiFunction.ktype": the family has no types of its own, and GuiFunction
// is a plain class entry under its full name.
#include "gui/shell/GuiFunction.h"

namespace Varnik::Functions {

class GuiFunctionFormatter {
public:
    static constexpr const char* FamilyKey = "GuiFunction.ktype";

    // Constructing one registers the family (once per process).
    GuiFunctionFormatter() { Initialize(); }
    // The first call registers; later calls do nothing.
    static void Initialize();
};

}  // namespace Varnik::Functions
