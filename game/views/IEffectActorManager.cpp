/*
 * Reaches the effect-actor player through the global mapper at every call, keeping no pointer
 * here.
 */
#include "game/views/IEffectActorManager.h"

#include "framework/reactive/DezMapper.h"

namespace Varnik::Views {

std::shared_ptr<IEffectActorManager> IEffectActorManager::Global() {
    return Tessil::Dez::Mapping::DezMapper::Global()->Get<IEffectActorManager>();
}

}  // namespace Varnik::Views
