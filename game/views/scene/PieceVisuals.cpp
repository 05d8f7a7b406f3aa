// What a piece is and what state it is in, as its view shows it: compound
// dishes and the power back light, the rainbow shape and halo, wraps, the
// small state, hit points, food particles, effect actors and image colours.
#include <string>

#include "config/GameConfigInfo.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/RandomSprite.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/PieceTweens.h"
#include "game/views/scene/SceneSupport.h"
#include "model/definitions/EffectActorInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using PEase = Platform::Ease;
using Platform::LoopType;
using V3 = Platform::Vector3;
using PieceTweens::Kill;
using PieceTweens::Leg;

namespace {

// Without a global manager nothing starts. Both callers pass the piece itself as parent, the shape
// offset as a position local to it and false for global, where the hit pop gives a world position
// and true.
void StartActor(Platform::SceneObject& parent, const std::string& key, V3 at, bool global) {
    if (auto actors = IEffectActorManager::Global()) actors->StartBatch(&parent, key, at, 1.0f, global);
}

// Particles a second by stove level; none for "unchanged".
float StoveSmokeRate(int32_t level, bool twoStep, bool& changed) noexcept {
    // Set up front and taken back at the end, so a level outside the tables returns 0 with changed
    // false; the caller must test changed before it uses the rate.
    changed = true;
    // Both tables end at 12, so the top level smokes alike in either mode. Level 2 gives 12 with
    // two steps but 3 with three, and level 3 with two steps is not listed.
    if (twoStep) {
        if (level == 1) return 3;
        if (level == 2) return 12;
    } else {
        if (level == 1) return 1;
        if (level == 2) return 3;
        if (level == 3) return 12;
    }
    changed = false;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- compound dishes and power pieces

void PieceComponent::MakeCompondDish(const std::shared_ptr<Platform::SceneObject>& dishTemplate, int32_t backLight) {
    // A piece wears one dish at a time. Removing the old one drops the power light too, so the
    // back light below is made afresh; with no dish on, a light already there is kept and only
    // changes its picture.
    if (!_dishEffect.expired()) UnmakeCompondDishPieceLook();
    // A missing template skips just the dish: the back light and the swell still play.
    if (dishTemplate && Owner()) _dishEffect = GetEngine().Instantiate(*dishTemplate, Owner(), false);
    BackLightEffectLook(backLight);
    ScaleUpDownEffectLook(1.5f, 0.3f, 2, 0.0f);
}

void PieceComponent::MakeCompondDish_HoriLook() {
    auto types = EffectTypes.lock();
    MakeCompondDish(types ? types->DishHorizontalType : nullptr, 0);
}

void PieceComponent::MakeCompondDish_VertLook() {
    auto types = EffectTypes.lock();
    MakeCompondDish(types ? types->DishVerticalType : nullptr, 0);
}

void PieceComponent::MakeCompondDish_AroundLook() {
    auto types = EffectTypes.lock();
    MakeCompondDish(types ? types->DishAroundType : nullptr, 0);
}

// Uses the same dish template as the around look; back light picture 1 instead of 0 is what tells
// the two apart.
void PieceComponent::MakeCompondDish_CrossLook() {
    auto types = EffectTypes.lock();
    MakeCompondDish(types ? types->DishAroundType : nullptr, 1);
}

// The light and swell of a compound dish without the dish itself. A dish already on the piece
// stays, since nothing is unmade here.
void PieceComponent::MakePowerPieceLook() {
    BackLightEffectLook(0);
    ScaleUpDownEffectLook(1.5f, 0.3f, 2, 0.0f);
}

void PieceComponent::BackLightEffectLook(int32_t index) {
    Platform::SceneObject* self = Owner();
    auto light = _powerEffect.lock();
    // One light per piece: a second call finds the first through the weak field and goes straight
    // to choosing the picture, so the templates are needed only the first time.
    if (!light) {
        auto types = EffectTypes.lock();
        if (!self || !types || !types->PowerPieceEffectType) return;
        light = GetEngine().Instantiate(*types->PowerPieceEffectType, self, true);
        light->SetLocalPosition(PowerEffectOffset);
        _powerEffect = light;
    }
    auto image = light->FindChild("image");
    if (auto chooser = image ? image->GetComponent<Helpers::RandomSprite>() : nullptr) chooser->UpdateIndex(index);
}

// DoPop calls this before any pop look, so neither effect is left on the shrinking piece. Drop
// also clears the fields, which lets a later call build new effects.
void PieceComponent::UnmakeCompondDishPieceLook() {
    PieceTweens::Drop(_dishEffect);
    PieceTweens::Drop(_powerEffect);
}

// ---------------------------------------------------------------- rainbows

void PieceComponent::MakeRainbowPieceLook() {
    // The old shape has to go before _shape is pointed at the rainbow's, because the field is the
    // only handle used here to reach it.
    ApplyDestroyShape();
    auto config = Infos::GameConfigInfo::Default();
    auto rainbow = config ? config->RainbowPiece_Object() : nullptr;
    Platform::SceneObject* self = Owner();
    if (!rainbow || !self) return;
    // The resource key names the template when there is one; otherwise the piece's own key does,
    // under the same Pieces/ folder.
    const Tessil::String& key = rainbow->ResourceKey.IsNullOrEmpty() ? rainbow->Key : rainbow->ResourceKey;
    auto shape = GetEngine().Templates().Instantiate("Pieces/" + key.str(), self, true);
    if (!shape) return;
    shape->SetLocalPosition(ShapeOffsetValue);
    _shape = shape;
    // The image effects act on the rainbow's own image from now on.
    _image = shape->FindChild("image");
}

// The halo becomes a sibling of the piece, not a child, so it stays where it was made if the piece
// moves or scales. The actor started afterwards is parented to the piece. A piece without a parent
// gets neither.
void PieceComponent::RainbowHaloEffectLook() {
    Platform::SceneObject* self = Owner();
    Platform::SceneObject* parent = self ? self->Parent() : nullptr;
    if (!parent) return;
    auto types = EffectTypes.lock();
    if (types && types->RainbowHaloEffectType) {
        auto halo = GetEngine().Instantiate(*types->RainbowHaloEffectType, parent, false);
        // The halo shares the piece's parent, so the piece's local position is already in the
        // right space and no world conversion is needed.
        halo->SetLocalPosition(self->LocalPosition() + ShapeOffsetValue + V3(0, 0, -5));
    }
    StartActor(*self, std::string(Data::EffectActorKeys::ShowRainbow), ShapeOffsetValue, false);
}

// ---------------------------------------------------------------- wraps, size and hit points

void PieceComponent::SetWrapLook(PieceWrapType wrap, PieceWrapType last) {
    // Done before the shape is looked at, so the old wrap goes even when there is no shape to
    // carry a new one.
    PieceTweens::Drop(_wrap);
    if (auto shape = _shape.lock()) {
        std::shared_ptr<Platform::SceneObject> visual;
        auto types = EffectTypes.lock();
        auto effects = Model::ClientEffectConfig::Default();
        Tessil::String actorKey;
        // Ice is copied from a template, while the other two wraps only name an actor that is
        // started below. Any other wrap, including none, leaves both empty and so ends with no
        // visual.
        if (wrap == PieceWrapType::Ice && types && types->WrapIceType)
            visual = GetEngine().Instantiate(*types->WrapIceType, shape.get(), false);
        else if (wrap == PieceWrapType::SleepOneStep && effects) actorKey = effects->Shield_SleepOneStep;
        else if (wrap == PieceWrapType::Light && effects) actorKey = effects->Wrap_LightSource;
        if (!actorKey.IsNullOrEmpty())
            if (auto actors = IEffectActorManager::Global()) {
                // An unknown key gives no object (the manager logs it): no wrap visual.
                visual = actors->StartAsObject(actorKey.str());
                if (visual) {
                    // Parented to the shape rather than the piece, so the wrap follows the shape's
                    // scale tweens. The local position is set after the parent because it is
                    // measured from it.
                    visual->SetParent(shape.get(), false);
                    visual->SetLocalPosition(V3(0, 0, 0));
                }
            }
        // Also runs with a null visual, which leaves the field empty.
        _wrap = visual;
    }
    // The ice breaks, whatever comes after it.
    const Tessil::String sound = Game::TazenHelper::GetPopSound(last);
    if (!sound.IsNullOrEmpty()) Client::Rexes::PlaySound().Invoke(sound);
}

// The flag goes unread; the target comes from ShapeSizeScale. OutBack carries the scale a little
// past that size before it settles.
void PieceComponent::SetSmallLook(bool) {
    // The piece is already at its new size: it eases there from where it stood.
    StopShapeEffectLook(false);
    if (auto shape = _shape.lock()) GetEngine().Tweens().Scale(*shape, ShapeSizeScale(), 0.5f)->SetEase(PEase::OutBack);
}

// Hidden digits are destroyed, not switched off: 3 points with showNumber false removes the
// widget, and the next shown value builds a new one.
void PieceComponent::UpdateHpLook(int32_t hp, bool showNumber) {
    if (hp > 0 && showNumber) ShowHpDigi(hp);
    else HideHpDigi();
}

void PieceComponent::ShowHpDigi(int32_t value) {
    auto digi = _hpDigi.lock();
    if (!digi) {
        auto types = EffectTypes.lock();
        if (!Owner() || !types || !types->HpDigiType) return;
        auto obj = GetEngine().Instantiate(*types->HpDigiType, Owner(), false);
        obj->SetLocalPosition(HpDigiOffset);
        digi = obj->GetComponent<Tessil::LudraDez::DigiSprite>();
        if (!digi) {
            // A template without the digit component would leave an object that no field tracks
            // and HideHpDigi could not find, so it is destroyed here.
            GetEngine().Destroy(obj);
            return;
        }
        _hpDigi = digi;
    }
    digi->UpdateDigi(value);
}

void PieceComponent::HideHpDigi() {
    auto digi = _hpDigi.lock();
    // Cleared before the destroy, so a ShowHpDigi that follows builds a new widget instead of
    // writing to the one on its way out.
    _hpDigi.reset();
    if (!digi || !digi->Owner()) return;
    Kill(digi->Owner());
    GetEngine().Destroy(digi->Owner());
}

// ---------------------------------------------------------------- food particles and actors

void PieceComponent::SetStoveSmokeParticleLook(int32_t level) {
    Platform::SceneObject* self = Owner();
    if (!self || self->IsGoingAway()) return;
    auto smoke = self->FindChild(StoveSmokeName);
    // Handled before the creation below, so level 0 never makes smoke only to remove it.
    if (level == 0) {
        RemoveStoveSmokeParticleLook();
        return;
    }
    if (!smoke) {
        auto types = EffectTypes.lock();
        if (!types || !types->StoveSmokeType) return;
        smoke = GetEngine().Instantiate(*types->StoveSmokeType, self, false);
        // The name is the only link to the smoke, as no field holds it: both this method and the
        // removal find it with FindChild.
        smoke->SetName(Tessil::String(StoveSmokeName));
        smoke->SetLocalPosition(ParticleOffset);
    }
    auto config = Infos::GameConfigInfo::Default();
    bool changed = false;
    // A missing configuration counts as three steps. For an unlisted level the smoke is still
    // created but keeps the rate it has.
    const float rate = StoveSmokeRate(level, config && config->OptionTwoStepStove, changed);
    if (auto particles = smoke->GetComponent<Platform::ParticleSystem>(); particles && changed)
        particles->EmissionRate = rate;
}

void PieceComponent::RemoveStoveSmokeParticleLook() {
    Platform::SceneObject* self = Owner();
    if (auto smoke = self ? self->FindChild(StoveSmokeName) : nullptr) {
        // Detaching puts the smoke out of FindChild's reach at once, so a level set right after
        // the removal makes new smoke rather than reusing this one.
        smoke->SetParent(nullptr, false);
        GetEngine().Destroy(smoke);
    }
}

void PieceComponent::ChangeToGarbageEffectLook() {
    auto types = EffectTypes.lock();
    if (!Owner() || !types || !types->MatchPopParticleType) return;
    auto burst = GetEngine().Instantiate(*types->MatchPopParticleType, Owner(), false);
    burst->SetLocalPosition(ParticleOffset);
    GetEngine().Destroy(burst, 5.0f);
}

void PieceComponent::AddFloatingParticleLook() {
    auto types = EffectTypes.lock();
    // The floating template is read from the effect table of the piece template's own component,
    // not from this piece's table; each link in that chain may be missing, and then nothing is
    // added.
    auto pieceView = types && types->PieceObjectType ? types->PieceObjectType->GetComponent<PieceComponent>() : nullptr;
    auto own = pieceView ? pieceView->EffectTypes.lock() : nullptr;
    if (!Owner() || !own || !own->FloatingType) return;
    auto particle = GetEngine().Instantiate(*own->FloatingType, Owner(), true);
    particle->SetLocalPosition(ShapeOffsetValue);
}

void PieceComponent::StartEffectActorLook(const Tessil::String& name) {
    if (Owner() && !name.IsNullOrEmpty()) StartActor(*Owner(), name.str(), ShapeOffsetValue, false);
}

void PieceComponent::DishTipsBitMoveLook() {
    auto dish = _dishEffect.lock();
    auto tips = dish ? dish->FindChild("tips") : nullptr;
    if (!tips) return;
    const V3 s = tips->LocalScale();
    Platform::SceneObject* t = tips.get();
    // The second leg returns to the scale read at the start: from 1 the tips reach 0.7 after 0.1
    // seconds and 1 again after 0.2.
    PieceTweens::PlayLegs<V3>(*t, s, {Leg<V3>{0.1f, s * 0.7f}, Leg<V3>{0.1f, s}},
                                   [t](const V3& v) { t->SetLocalScale(v); });
}

// ---------------------------------------------------------------- image colours

std::shared_ptr<Platform::SpriteRenderer> PieceComponent::ImageRenderer() const {
    // Looked up afresh on each call through _shape, so after a rainbow change the colour methods
    // act on the new shape's image. Null when the shape, image or renderer is missing.
    auto shape = _shape.lock();
    auto image = shape ? shape->FindChild("image") : nullptr;
    return image ? image->GetComponent<Platform::SpriteRenderer>() : nullptr;
}

void PieceComponent::SetDishImageVisible(bool visible) {
    // Switches the whole dish object, its tips included. The power light hangs on the piece itself
    // and is not affected.
    if (auto dish = _dishEffect.lock(); dish && !_destroy) dish->SetActive(visible);
}

void PieceComponent::SetImageOpacity(float alpha) {
    auto renderer = _destroy ? nullptr : ImageRenderer();
    if (!renderer) return;
    // A running fade or colour loop would overwrite the alpha on its next step. The kill names the
    // renderer, so scale tweens on the shape go on.
    GetEngine().Tweens().Kill(renderer.get());
    renderer->SpriteColor = Platform::Color{1, 1, 1, alpha};
}

void PieceComponent::SetImageFadeYoyo(float target, float duration) {
    auto renderer = _destroy ? nullptr : ImageRenderer();
    if (!renderer) return;
    GetEngine().Tweens().Kill(renderer.get());
    // Every loop starts from white, so a restart in mid-fade does not take a half-faded colour as
    // its upper end. With target 0.3 and duration 0.5 the alpha is 0.3 after half a second and
    // full again after one.
    renderer->SpriteColor = Platform::Color::White();
    Platform::WidgetTweens::FadeTo(GetEngine().Tweens(), *renderer, target, duration)
        ->SetEase(PEase::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

// The unnamed number is ignored: the tint's strength comes from the colour alone. This loop and
// the fade replace each other, as both first kill the renderer's tweens.
void PieceComponent::SetImageColorYoyo(Platform::Color color, float, float duration) {
    auto renderer = _destroy ? nullptr : ImageRenderer();
    if (!renderer) return;
    GetEngine().Tweens().Kill(renderer.get());
    renderer->SpriteColor = Platform::Color::White();
    Platform::WidgetTweens::ColorTo(GetEngine().Tweens(), *renderer, color, duration)
        ->SetEase(PEase::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

// Ends the fade and the colour loop alike and leaves the image white, so an opacity given by
// SetImageOpacity is lost too.
void PieceComponent::StopImageFadeAnimation() {
    auto renderer = _destroy ? nullptr : ImageRenderer();
    if (!renderer) return;
    renderer->SpriteColor = Platform::Color::White();
    GetEngine().Tweens().Kill(renderer.get());
}

}  // namespace Varnik::Views
