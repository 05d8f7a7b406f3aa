/*
 * Shows one board piece as a scene object: it binds to the piece, builds the picture from a
 * template, moves it with tweens and takes it all down again. InitializePiece comes first and
 * works once; the look methods then act on a shape and effects held by weak pointers, which they
 * lock at each use. Several calls are written to the trace through _record before they act.
 * Destroy and the engine's OnDestroy both lead to CleanUp, whose _destroy flag lets it run once
 * and stops later moves and blast effects.
 */
#include "game/views/scene/PieceComponent.h"

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/RandomSprite.h"
#include "game/views/ShakeEffects.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceTweens.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using PieceTweens::Kill;

Platform::Ease PieceTweens::ToEngine(Game::Ease e) noexcept {
    switch (e) {
        case Game::Ease::Linear: return Platform::Ease::Linear;
        case Game::Ease::InQuad: return Platform::Ease::InQuad;
        case Game::Ease::OutQuad: return Platform::Ease::OutQuad;
        case Game::Ease::InOutQuad: return Platform::Ease::InOutQuad;
        case Game::Ease::InCubic: return Platform::Ease::InCubic;
        case Game::Ease::OutCubic: return Platform::Ease::OutCubic;
        case Game::Ease::InOutCubic: return Platform::Ease::InOutCubic;
        case Game::Ease::InBack: return Platform::Ease::InBack;
        case Game::Ease::OutBack: return Platform::Ease::OutBack;
    }
    // Reached only by a value outside the listed cases, since each of them returns. With no
    // default in the switch, a compiler can warn when a new ease is added and not mapped.
    return Platform::DefaultEase;
}

void PieceComponent::Attach(BoardComponent* board, Game::ViewTrace* trace, int64_t id) {
    // ApplyParentLayer needs this pointer; while it is null, the piece keeps the parent it has.
    _board = board;
    _record.Attach(trace, "piece", id);
}

Platform::Vector3 PieceComponent::ShapeSizeScale() const noexcept {
    // Show and StopShapeEffectLook both take the scale from here, so a reset brings back the size
    // the shape was created with. Without a TazenPiece the normal scale applies.
    return _pieceMain && _pieceMain->IsSmall() ? ShapeScale_Small : ShapeScale_Normal;
}

// ---------------------------------------------------------------- binding

void PieceComponent::InitializePiece(Game::IPieceViewClient* piece) {
    if (!piece) throw Tessil::ArgumentNullException("piece");
    // A component serves one piece. Binding a second would leave the first one's shape in the
    // scene with nothing pointing at it.
    if (_piece) throw Tessil::InvalidOperationException();
    _piece = piece;
    // Null when the client is not a TazenPiece: the component is then bound and traced, but no
    // picture is built.
    _pieceMain = dynamic_cast<Game::TazenPiece*>(piece);
    _record("InitializePiece", std::forward_as_tuple(piece->PieceId()));
    if (_pieceMain && _pieceMain->Info()) Show(*_pieceMain);
}

void PieceComponent::Show(const Game::TazenPiece& piece) {
    const auto& info = *piece.Info();
    Platform::SceneObject* self = Owner();
    if (!self) return;
    // A dish gets an effect instead of a shape, so _shape and _image stay empty and the methods
    // that use them find nothing.
    if (info.SpecialType == Infos::SpecialPieceType::Dish) {
        InitializeEmptyDish(info.DishType);
    } else {
        // ResourceKey wins over Key, so pieces can share a picture: Key "a" with ResourceKey "b"
        // loads "Pieces/b". The error below still names Key.
        const Tessil::String& key = info.ResourceKey.IsNullOrEmpty() ? info.Key : info.ResourceKey;
        auto shape = self->GetEngine().Templates().Instantiate("Pieces/" + key.str(), self, false);
        if (shape) {
            shape->SetLocalPosition(ShapeOffsetValue);
            shape->SetLocalScale(ShapeSizeScale());
            _shape = shape;
            _image = shape->FindChild("image");
        }
        // Catches both a missing template and a template without an "image" child. The piece stays
        // bound and its creation sound still plays.
        if (_image.expired()) Tessil::Logs::LogError("_image == null : " + info.Key.str());
    }
    if (!info.CreationSound.IsNullOrEmpty()) Client::Rexes::PlaySound().Invoke(info.CreationSound);
}

void PieceComponent::InitializeEmptyDish(Infos::DishTypes dishType) {
    // The dish mark of its kind, jiggling while it lasts, ready to blast from the start.
    EffectTypeComponent::Template templ;
    if (auto types = EffectTypes.lock()) {
        switch (dishType) {
            case Infos::DishTypes::Horizontal: templ = types->DishHorizontalType; break;
            case Infos::DishTypes::Vertical: templ = types->DishVerticalType; break;
            case Infos::DishTypes::Cross:
            case Infos::DishTypes::Around: templ = types->DishAroundType; break;
            default: break;
        }
    }
    // An unlisted dish type, an unset template or missing effect types all end here with no dish
    // mark; the blast effect is still tried.
    if (templ) {
        auto dish = GetEngine().Instantiate(*templ, Owner(), false);
        dish->AddComponent<ShakeComponent>();
        _dishEffect = dish;
    }
    ReadyBlastEffectLook();
}

// ---------------------------------------------------------------- position and moves

Game::Vector3 PieceComponent::GetPosition(bool global) const {
    const Platform::SceneObject* self = Owner();
    if (!self) return {};
    // The global flag chooses between the scene's space and the parent's. Place uses it the same
    // way, so a position read with one flag has to be written back with the same.
    return FromEngine(global ? self->Position() : self->LocalPosition());
}

void PieceComponent::Place(Game::Vector3 position, bool global) {
    Platform::SceneObject* self = Owner();
    // Once cleaning up has begun the piece no longer moves, even if its object is still there.
    if (!self || _destroy) return;
    if (global) self->SetPosition(ToEngine(position));
    else self->SetLocalPosition(ToEngine(position));
}

void PieceComponent::SetPosition(Game::Vector3 position, bool global) {
    _record("SetPosition", std::forward_as_tuple(position, global));
    Place(position, global);
}

void PieceComponent::KillMoves() {
    _record("KillMoves", std::tuple<>());
    // Ends the tweens of the piece's own object only; those of its shape are left to
    // KillShapeTweens.
    Kill(Owner());
}

void PieceComponent::MoveTo(Game::Vector3 target, Game::Ease easeX, Game::Ease easeY, float duration, float delay) {
    _record("MoveTo", std::forward_as_tuple(target, easeX, easeY, duration, delay));
    Platform::SceneObject* self = Owner();
    if (!self || _destroy) return;
    const Platform::Vector3 now = self->LocalPosition();
    // Depth changes at once while x and y are tweened: a move from (0, 0, 0) to (3, 2, -1) sits at
    // z = -1 from the start.
    self->SetLocalPosition(Platform::Vector3(now.x, now.y, target.z));
    auto& tweens = self->GetEngine().Tweens();
    const float d = delay > 0 ? delay : 0.0f;
    // Written as a negation so that zero, negative and NaN durations all place the piece directly.
    // The delay plays no part then.
    if (!(duration > 0)) {
        self->SetLocalPosition(ToEngine(target));
        return;
    }
    // Each axis has its own tween because their eases may differ. Both get the same delay and
    // duration, so they end together.
    tweens.LocalMoveX(*self, target.x, duration)->SetEase(PieceTweens::ToEngine(easeX)).SetDelay(d);
    tweens.LocalMoveY(*self, target.y, duration)->SetEase(PieceTweens::ToEngine(easeY)).SetDelay(d);
}

// The layer given makes no difference: the parent is the board's piece space in each case.
void PieceComponent::SetParentLayerLook(LayerId) { ApplyParentLayer(); }

void PieceComponent::ApplyParentLayer() {
    // The board's layers place their pieces in the board's piece space. The
    // piece keeps where it stands, as it did when it was detached: it moves
    // only when the layer places it or tweens it to its cell.
    Platform::SceneObject* self = Owner();
    if (!self || !_board) return;
    if (auto space = _board->PieceSpace.lock()) self->SetParent(space.get(), true);
}

void PieceComponent::DetachFromParentLook() {
    // With no parent the object becomes a root of the scene; true keeps it where it stands.
    if (Platform::SceneObject* self = Owner()) self->SetParent(nullptr, true);
}

void PieceComponent::SetVisibleLook(bool visible) {
    if (Platform::SceneObject* self = Owner()) self->SetActive(visible);
}

// ---------------------------------------------------------------- render order and image variant

int32_t PieceComponent::RenderOrder() const {
    auto image = _image.lock();
    auto renderer = image ? image->GetComponent<Platform::SpriteRenderer>() : nullptr;
    // Zero stands for "no image" as well as for a real order of 0, so callers cannot tell the two
    // apart.
    return renderer ? renderer->SortingOrder : 0;
}

void PieceComponent::SetRenderOrderLook(int32_t order) {
    auto shape = _shape.lock();
    auto image = shape ? shape->FindChild("image") : nullptr;
    if (auto renderer = image ? image->GetComponent<Platform::SpriteRenderer>() : nullptr) renderer->SortingOrder = order;
}

void PieceComponent::SetRenderOrderFlyingLook() { SetRenderOrderLook(PieceFlyingRenderOrder); }

void PieceComponent::SetRenderOrderHighLightLook() { SetRenderOrderLook(PieceHighlightRenderOrder); }

void PieceComponent::SetImageIndexLook(int32_t index) {
    auto shape = _shape.lock();
    // Each missing part has its own message. A dish, which has no shape, ends at this first one.
    if (!shape) {
        Tessil::Logs::LogError("shape = null.");
        return;
    }
    auto image = shape->FindChild("image");
    if (!image) {
        Tessil::Logs::LogError("shape.image not found.");
        return;
    }
    auto chooser = image->GetComponent<Helpers::RandomSprite>();
    if (!chooser) {
        Tessil::Logs::LogError("shape.image.RandomSprite component not found.");
        return;
    }
    chooser->UpdateIndex(index);
}

// ---------------------------------------------------------------- shape reset and the ready-to-blast effect

void PieceComponent::KillShapeTweens() {
    if (auto shape = _shape.lock()) Kill(shape.get());
}

void PieceComponent::StopShapeEffectLook(bool resetScale) {
    auto shape = _shape.lock();
    if (!shape) return;
    // Tweens are ended before the reset; one still running would overwrite these values on its
    // next update.
    Kill(shape.get());
    shape->SetLocalPosition(ShapeOffsetValue);
    // With resetScale false the shape keeps the scale its tweens had reached, while position and
    // rotation are reset either way.
    if (resetScale) shape->SetLocalScale(ShapeSizeScale());
    shape->SetRotation(Platform::Quaternion::Identity());
}

void PieceComponent::ReadyBlastEffectLook() {
    // The previous effect goes first, so a repeated call does not stack effects. It goes even when
    // the checks below then prevent a new one.
    StopDynamicEffect();
    Platform::SceneObject* self = Owner();
    auto types = EffectTypes.lock();
    if (!self || _destroy || !types || !types->BlastEffectType) return;
    auto effect = self->GetEngine().Instantiate(*types->BlastEffectType, nullptr, false);
    // The offset is set before the parent is, and SetParent with false keeps the local values, so
    // the effect ends up at ActionOffset relative to the piece.
    effect->SetLocalPosition(ActionOffset);
    effect->SetParent(self, false);
    _dynamicEffect = effect;
}

void PieceComponent::StopDynamicEffect() { PieceTweens::Drop(_dynamicEffect); }

void PieceComponent::DestroyShapeLook() { ApplyDestroyShape(); }

void PieceComponent::ApplyDestroyShape() {
    auto shape = _shape.lock();
    if (!shape) return;
    Kill(shape.get());
    // Taken off the piece before it is destroyed, so the piece no longer has it as a child.
    shape->SetParent(nullptr, true);
    shape->GetEngine().Destroy(shape);
    // Emptied at once, so later look calls and CleanUp do not reach for a shape already handed
    // over for destruction.
    _shape.reset();
    _image.reset();
}

// ---------------------------------------------------------------- destruction

void PieceComponent::Destroy() {
    // A repeated call, or one made after the engine has destroyed the object, returns without a
    // trace entry.
    if (!_viewAlive || _destroy) return;
    _record("Destroy", std::tuple<>());
    _viewAlive = false;
    StopShapeEffectLook(true);
    Platform::SceneObject* self = Owner();
    Kill(self);
    // At once: the piece has ended, nothing of its picture stays this frame.
    if (self) self->GetEngine().DestroyImmediate(self);
    else CleanUp();
}

void PieceComponent::OnDestroy() { CleanUp(); }

void PieceComponent::CleanUp() {
    if (_destroy) return;
    // Set before any of the work, so a call that leads back here during the teardown returns at
    // once.
    _destroy = true;
    _viewAlive = false;
    Kill(Owner());
    if (auto shape = _shape.lock()) {
        Kill(shape.get());
        // The image can carry tweens of its own, which ending those of the shape does not cover.
        if (auto image = _image.lock()) Kill(image.get());
        shape->GetEngine().Destroy(shape);
    }
    // This effect's tweens are ended on its sprite renderer, not on its object, so the renderer
    // has to be looked up before the effect is dropped.
    if (auto notice = _blockingNoticeEffect.lock())
        if (auto renderer = notice->GetComponent<Platform::SpriteRenderer>()) GetEngine().Tweens().Kill(renderer.get());
    auto match = _matchNoticeEffect.lock();
    std::weak_ptr<Platform::SceneObject> matchObject;
    // This field refers to a component, unlike the others, so its owning object is fetched to go
    // through the same loop.
    if (match && match->Owner()) matchObject = match->Owner()->shared_from_this();
    for (auto* field : {&_powerEffect, &_blockingNoticeEffect, &_targetNoticeEffect, &matchObject, &_dishEffect,
                        &_dynamicEffect})
        PieceTweens::Drop(*field);
    _matchNoticeEffect.reset();
    HideHpDigi();
    // The piece is not owned by its view; the pointers are only forgotten, so nothing reaches the
    // model through a dead view.
    _piece = nullptr;
    _pieceMain = nullptr;
}

}  // namespace Varnik::Views
