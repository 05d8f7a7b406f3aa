#include "framework/core/types/Controller.h"

namespace Tessil {

void Controller::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    OnEnabledChanged();
}

}  // namespace Tessil
