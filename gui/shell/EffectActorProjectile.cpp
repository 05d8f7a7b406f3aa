/*
 * Gives a started projectile its definition's drawing order; without a definition, or at order 0
 * or below, the template's own orders stay.
 */
#include "gui/shell/EffectActorProjectile.h"

#include "gui/shell/EffectActorManager.h"

namespace VarnikScripts::GuiComponent {

void EffectActorProjectile::Start() {
    if (!Info || Info->OrderInLayer <= 0 || !Owner()) return;
    SetParticleSortingOrder(*Owner(), Info->OrderInLayer);
}

}  // namespace VarnikScripts::GuiComponent
