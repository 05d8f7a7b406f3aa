#include "gui/shell/HighlightCircleComponent.h"

#include "framework/reactive/DezMapper.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Sprites.h"

namespace VarnikScripts::GuiComponent {

std::shared_ptr<Platform::SceneObject> HighlightCircleComponent::Circle() const {
    auto circle = _highlightObject.Lock();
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
        _repeatShowLock = false;
        CreateCircle();
    } else if (!Circle()) {
        _repeatShowLock = true;
    }
}

void HighlightCircleComponent::CreateCircle() {
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    auto board = mapper ? mapper->Get<Varnik::Views::BoardComponent>() : nullptr;
    if (!board || !board->EffectTypes || !board->EffectTypes->HighlightType || !Owner()) return;
    auto circle = GetEngine().Instantiate(*board->EffectTypes->HighlightType, Owner(), false);
    if (!circle) return;
    circle->SetLocalPosition(Platform::Vector3(PosX, PosY, PosZ));
    if (auto renderer = circle->GetComponent<Platform::SpriteRenderer>()) renderer->SortingOrder = SortingOrder;
    circle->SetLocalScale(Platform::Vector3(CircleScale, CircleScale, 1));
    _highlightObject = Platform::Handle<Platform::SceneObject>(circle);
}

}  // namespace VarnikScripts::GuiComponent
