#pragma once
// The entry point that rebuilds the run-time caches of the model's definitions.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class Model final : public Tessil::Object {
    TESSIL_CLASS(Model, Tessil::Object)
    // Level series, challenge chapters, pets, hotpots: each clears its caches
    // before it fills them, so a second run gives the same caches.
    static void CreateCache();

private:
    Model() = default;
};

}  // namespace Varnik::Model
