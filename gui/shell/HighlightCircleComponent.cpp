/*
 * Puts back a highlight circle that has gone while _highlightLock is set. This takes two updates:
 * one finds no circle and sets _repeatShowLock, the next clears it and calls CreateCircle, which
 * builds one under this owner from the match host's template.
 */
#include "gui/shell/HighlightCircleComponent.h"

#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef HighlightCircleComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = HighlightCircleComponent;
    return LayoutKindOf<C>("HighlightCircleComponent",
                           {Float<C>("posX", &C::PosX), Float<C>("posY", &C::PosY), Float<C>("posZ", &C::PosZ)});
}

std::shared_ptr<Platform::SceneObject> HighlightCircleComponent::Circle() const {
    auto circle = _highlightObject.Lock();
    // A circle queued for destruction already counts as gone, even though its handle still locks.
    return circle && !circle->IsDestroyQueued() ? circle : nullptr;
}

void HighlightCircleComponent::Start() {
    DezBehaviour::Start();
    _highlightLock = false;
    _repeatShowLock = false;
}

void HighlightCircleComponent::Update() {
    if (!_highlightLock) return;
    if (_repeatShowLock) {
        // Cleared before the attempt, so if no circle could be made, the next update notices and
        // the one after tries again.
        _repeatShowLock = false;
        CreateCircle();
    } else if (!Circle()) {
        _repeatShowLock = true;
    }
}

void HighlightCircleComponent::CreateCircle() {
    auto host = Varnik::Functions::MatchHost();
    auto* scene = host ? host->SceneParts() : nullptr;
    auto type = scene ? scene->HighlightTemplate() : nullptr;
    // Without a host, scene parts, template or owner nothing is made.
    if (!type || !Owner()) return;
    auto circle = GetEngine().Instantiate(*type, Owner(), false);
    if (!circle) return;
    circle->SetLocalPosition(Platform::Vector3(PosX, PosY, PosZ));
    if (auto renderer = circle->GetComponent<Platform::SpriteRenderer>()) renderer->SortingOrder = SortingOrder;
    circle->SetLocalScale(Platform::Vector3(CircleScale, CircleScale, 1));
    _highlightObject = Platform::Handle<Platform::SceneObject>(circle);
}

}  // namespace VarnikScripts::GuiComponent
