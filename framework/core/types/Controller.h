#pragma once
// The scripted controller base. The registry knows it by the key "DController"
// (its asset kind) so that scripts can name it; controllers are never read,
// written, copied or compared through the registry.
#include "framework/core/types/Object.h"

namespace Tessil {

class Controller : public Object {
    TESSIL_ASSET_KIND(Controller, "DController")
    TESSIL_CLASS(Controller, Object)
};

}  // namespace Tessil
