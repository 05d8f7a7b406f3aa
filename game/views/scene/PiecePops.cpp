// The piece view's pops, collection swell and entry. Each pop plays its sound,
// particles and shrink, and reaches its end look by the time the rules give
// it (LookDurations): the rules end the piece then and take the object away;
// nothing here removes it.
#include <limits>
#include <string>

#include "config/InfoManagers.h"
#include "game/board/contracts/LookDurations.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/FxUpdates.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/MotionComponents.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/PieceTweens.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using Data::EffectActorKeys;
using PEase = Platform::Ease;
using V3 = Platform::Vector3;
using PieceTweens::Leg;

namespace {

void PlaySound(const Tessil::String& key) {
    if (!key.IsNullOrEmpty()) Client::Rexes::PlaySound().Invoke(key);
}

// A template's copy in the effect space at a world position.
std::shared_ptr<Platform::SceneObject> InEffectSpace(Platform::SceneObject& space, const Platform::SceneObject& templ,
                                                     V3 world) {
    auto obj = space.GetEngine().Instantiate(templ, &space, false);
    obj->SetPosition(world);
    return obj;
}

constexpr float ShrinkDuration = 0.3f;
// The unlock pop's swell, bounce and shrink, fitted into the unlock pop's
// time: the rules remove the piece, and its object with it, when that time
// ends, so the look cannot run past it.
constexpr float UnlockSwell = 0.15f, UnlockBounce = 1.5f, UnlockShrink = 0.3f;
constexpr float UnlockFit =
    Game::LookDurations::PopStyleDuration(Infos::PopStyles::Unlock) / (UnlockSwell + UnlockBounce + UnlockShrink);

// The swell before a collect, played whole around the rules' shorter wait.
constexpr float CollectSwell = 0.4f;

}  // namespace

Platform::SceneObject* PieceComponent::EffectSpaceOf(Game::IBoardView& board) const {
    auto* view = dynamic_cast<BoardComponent*>(&board);
    if (!view) view = _board;
    if (!view) return nullptr;
    auto space = view->EffectSpace.lock();
    return space && !space->IsGoingAway() ? space.get() : nullptr;
}

void PieceComponent::HideAtOnce() {
    if (Platform::SceneObject* self = Owner()) self->SetActive(false);
}

// ---------------------------------------------------------------- the pop by kind

void PieceComponent::DoPop(Game::IBoardView& board, bool doDestroy) {
    _record("DoPop", std::forward_as_tuple(board, doDestroy));
    if (_destroy || !_piece) return;
    UnmakeCompondDishPieceLook();
    StopShapeEffectLook(true);
    StopDynamicEffect();
    if (!_pieceMain) {
        // A piece that only names its pop style: no kind to look up, no sounds.
        PopByStyle(board, doDestroy, _piece->PopStyle());
        return;
    }
    auto info = Infos::PieceInfoManager::Global().GetInfo(_pieceMain->TypeId(), false);
    if (!info) {
        StandardPop(board, doDestroy);
        return;
    }
    PlaySound(info->PopSound);
    PlaySound(Game::TazenHelper::GetPopSound(_pieceMain->WrapType));
    PopByStyle(board, doDestroy, info->PopStyle);
}

void PieceComponent::PopByStyle(Game::IBoardView& board, bool doDestroy, Infos::PopStyles style) {
    using S = Infos::PopStyles;
    switch (style) {
        case S::Food: FoodPop(board, doDestroy); return;
        case S::Tower: HitPop(board, doDestroy, EffectActorKeys::TowerHit); return;
        case S::Garbage: HitPop(board, doDestroy, EffectActorKeys::GarbageHit); return;
        case S::Plant: HitPop(board, doDestroy, EffectActorKeys::PlantHit); return;
        case S::Gravity: GravityPopLook(doDestroy); return;
        case S::Unlock: UnlockPop(doDestroy); return;
        case S::Custom: CustomPop(doDestroy); return;
        case S::Standard:
        default:
            // A style the configuration made up pops as the standard one, whose
            // time the rules give unknown styles too.
            StandardPop(board, doDestroy);
            return;
    }
}

// ---------------------------------------------------------------- the pops

void PieceComponent::StandardPop(Game::IBoardView& board, bool doDestroy) {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    auto types = EffectTypes.lock();
    Platform::SceneObject* space = EffectSpaceOf(board);
    const V3 at = self->Position() + V3(0, 0, -1);
    if (types && space && types->PopStarType) {
        // The cap is looked at before each star: a mass pop stops adding them.
        for (int32_t i = 0; i < PopStarCount && space->ChildCount() <= MaxEffectCount; ++i) {
            auto star = InEffectSpace(*space, *types->PopStarType, at);
            auto holder = star->GetComponent<FxUpdates::FxUpdateComponent>();
            if (!holder) holder = star->AddComponent<FxUpdates::FxUpdateComponent>();
            holder->AddUpdater(std::make_shared<FxUpdates::GravityFxUpdater>(0.3f, 0.5f, 0.01f, 0.8f, 0.97f, 5.0f, 1.5f));
        }
    }
    if (types && space && types->SmokeEffectType && space->ChildCount() <= MaxEffectCount)
        InEffectSpace(*space, *types->SmokeEffectType, at);
    if (!doDestroy) return;
    auto shape = _shape.lock();
    if (!shape || !shape->FindChild("image")) {
        HideAtOnce();
        return;
    }
    GetEngine().Tweens().Scale(*shape, 0.0f, ShrinkDuration);
}

void PieceComponent::FoodPop(Game::IBoardView& board, bool doDestroy) {
    auto types = EffectTypes.lock();
    Platform::SceneObject* space = EffectSpaceOf(board);
    if (Platform::SceneObject* self = Owner(); self && types && space && types->PopEffectType) {
        const V3 at = self->Position() + V3(0, 0, -1) + ShapeOffsetValue;
        auto burst = InEffectSpace(*space, *types->PopEffectType, at);
        burst->SetLocalScale(V3(0.5f, 0.5f, 0.5f));
        GetEngine().Tweens().Scale(*burst, 1.5f, 0.5f)->SetEase(PEase::OutQuad);
        GetEngine().Destroy(burst, 1.0f);
    }
    StandardPop(board, doDestroy);
}

void PieceComponent::HitPop(Game::IBoardView& board, bool doDestroy, std::string_view actorKey) {
    // The hit shows whether or not the piece goes.
    Platform::SceneObject* space = EffectSpaceOf(board);
    if (auto actors = IEffectActorManager::Global(); actors && space && Owner())
        actors->StartBatch(space, std::string(actorKey), Owner()->Position() + ShapeOffsetValue, 1.0f, true);
    ScaleInPopLook(doDestroy, 0.0f);
}

void PieceComponent::GravityPopLook(bool doDestroy) {
    Platform::SceneObject* self = Owner();
    if (!doDestroy || !self || self->GetComponent<GravityUpdater>()) return;
    // The throw runs until the rules end the piece (after the gravity fall).
    self->AddComponent<GravityUpdater>()->Duration = std::numeric_limits<float>::infinity();
}

void PieceComponent::GravityPop(Game::IBoardView& board, bool doDestroy) {
    _record("GravityPop", std::forward_as_tuple(board, doDestroy));
    if (!_destroy) GravityPopLook(doDestroy);
}

void PieceComponent::UnlockPop(bool doDestroy) {
    if (!doDestroy) return;
    StopShapeEffectLook(true);
    auto shape = _shape.lock();
    if (!shape) return;
    const V3 size = ShapeSizeScale();
    PieceTweens::PlayLegs<V3>(*shape, size,
                                   {Leg<V3>{UnlockSwell * UnlockFit, size * 1.8f, PEase::OutQuad},
                                    Leg<V3>{UnlockBounce * UnlockFit, size * 1.4f, PEase::OutElastic},
                                    Leg<V3>{UnlockShrink * UnlockFit, V3(0, 0, 0), PEase::InQuad}},
                                   [s = shape.get()](const V3& v) { s->SetLocalScale(v); });
}

void PieceComponent::CustomPop(bool doDestroy) {
    if (doDestroy) HideAtOnce();
}

void PieceComponent::ScaleInPop(Game::IBoardView& board, bool doDestroy, float delay) {
    _record("ScaleInPop", std::forward_as_tuple(board, doDestroy, delay));
    if (!_destroy) ScaleInPopLook(doDestroy, delay);
}

void PieceComponent::ScaleInPopLook(bool doDestroy, float delay) {
    if (!doDestroy) return;
    StopShapeEffectLook(true);
    auto shape = _shape.lock();
    if (!shape) {
        HideAtOnce();
        return;
    }
    GetEngine().Tweens().Scale(*shape, 0.0f, Game::LookDurations::ScaleInPop)->SetDelay(delay);
}

// ---------------------------------------------------------------- collection and entry

void PieceComponent::ScaleBeforeCollect() {
    _record("ScaleBeforeCollect", std::tuple<>());
    if (!_destroy) ScaleBeforeCollectLook();
}

void PieceComponent::ScaleBeforeCollectLook() {
    StopShapeEffectLook(true);
    StopShakeEffectLook();
    // Without a shape nothing shows; the collect is the rules' all the same.
    auto shape = _shape.lock();
    if (!shape) return;
    // The rules hand the piece to the goal after their own short wait; the
    // swell plays its full time regardless, finishing on the piece's shape
    // as it flies (the flight moves the piece, the swell its shape), and the
    // shrink back follows. The swell's size is the same for small pieces.
    PieceTweens::PlayLegs<V3>(*shape, V3(0, 0, 0),
                                   {Leg<V3>{CollectSwell, V3(1.5f, 1.5f, 1.5f),
                                                 PEase::OutBack},
                                    Leg<V3>{2.0f, ShapeSizeScale(), Platform::DefaultEase}},
                                   [s = shape.get()](const V3& v) { s->SetLocalScale(v); });
}

void PieceComponent::ScaleEnterEffectLook(float duration, float delay) {
    StopShapeEffectLook(true);
    const auto enter = _pieceMain ? _pieceMain->Info()->EnterEffect : Infos::PieceEnterEffect::SizeUp;
    auto shape = _shape.lock();
    if (!shape) return;
    const int32_t hp = _pieceMain ? _pieceMain->Hp : 0;
    if (hp >= 1) HideHpDigi();
    auto afterEntry = [this, hp] {
        if (!_destroy && hp >= 2) ShowHpDigi(hp);
    };
    const V3 size = ShapeSizeScale();
    auto& tweens = GetEngine().Tweens();
    Platform::SceneObject* s = shape.get();
    if (enter == Infos::PieceEnterEffect::SizeUp) {
        s->SetLocalScale(V3(0, 0, 0));
        tweens.Scale(*s, size, duration)->SetEase(PEase::OutBack).SetDelay(delay).OnComplete(afterEntry);
    } else if (enter == Infos::PieceEnterEffect::SizeDown && !(delay > 0)) {
        s->SetLocalScale(size * 2.0f);
        tweens.Scale(*s, size, duration)->SetEase(PEase::OutBack).OnComplete(afterEntry);
    } else if (enter == Infos::PieceEnterEffect::SizeDown) {
        // Held at nothing through the delay and a short hold, then in from twice the size.
        Leg<V3> in{duration, size, PEase::OutBack};
        in.HasFrom = true;
        in.From = size * 2.0f;
        PieceTweens::PlayLegs<V3>(*s, V3(0, 0, 0), {Leg<V3>{delay + 0.1f, V3(0, 0, 0)}, in},
                                       [s](const V3& v) { s->SetLocalScale(v); });
        // The digits come back as the shrink begins.
        tweens.DelayedCall(delay + 0.1f, [alive = Platform::Handle<Platform::EngineObject>(s->shared_from_this()),
                                          afterEntry] {
            if (alive.Lock()) afterEntry();
        });
    }
}

}  // namespace Varnik::Views
