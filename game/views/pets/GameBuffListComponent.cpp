/*
 * Makes a card for each buff the rules ask for, places it in its row and plays its effects through
 * tweens, effect actors and sounds. A new card is blank: the row first passes its buff to it in
 * ViewOf, which calls Reveal, and from then on the card finds its own buff by searching the row's
 * list. The row owns its cards strongly, while cards, timers and tween callbacks hold weak
 * references, so each callback checks what is still there. The rules' calls are recorded on entry;
 * helpers such as Pulse and ShowHp are not, so the views can use them freely.
 */
#include "game/views/pets/GameBuffListComponent.h"

#include <algorithm>
#include <string>

#include "framework/core/base/Exceptions.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/Libraries.h"
#include "game/views/ShakeEffects.h"
#include "game/views/scene/BoardComponent.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using Game::PlayerSides;
using P3 = Platform::Vector3;
using Keys = Data::EffectActorKeys;

namespace {

// Gives null both for an empty or expired handle and for a part without an owner, so callers pass
// the result straight to SetShown.
template <class T>
Platform::SceneObject* ObjectOf(const Platform::Handle<T>& part) {
    auto p = part.Lock();
    return p ? p->Owner() : nullptr;
}

// Accepts null, which lets a card template leave out parts.
void SetShown(Platform::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// The digits of a number, shown by a digit group.
void ShowNumber(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& group, int32_t value) {
    if (auto g = group.Lock()) g->UpdateText(Tessil::String(std::to_string(value)));
}

}  // namespace

// ---------------------------------------------------------------- the row

void GameBuffListComponent::Attach(Game::ViewTrace* trace) {
    // Cards receive this trace when they are made, so it has to be set before the first CreateBuff
    // or CreateShield; cards made earlier keep a null trace. The row records under id 0, its cards
    // from 1 upwards.
    _trace = trace;
    _record.Attach(trace, Side == PlayerSides::MySide ? "buffs.My" : "buffs.Defender", 0);
}

// Shared by CreateBuff and CreateShield. A null card is what marks a shield; hp is used only for
// the record in that case. Throws when the row has no owner or template, or the template lacks its
// view component.
std::shared_ptr<GameBuffComponent> GameBuffListComponent::NewCard(const char* call, int32_t hp,
                                                                  const std::shared_ptr<Model::PlayerPetItem>& card) {
    Platform::SceneObject* self = Owner();
    if (!self || !GameBuffType) throw Tessil::InvalidOperationException("The buff row has no buff card template.");
    auto obj = GetEngine().Instantiate(*GameBuffType, self, false);
    auto view = obj->GetComponent<GameBuffComponent>();
    if (!view) throw Tessil::NullReferenceException("The buff card template has no buff card view.");
    // Counts cards made, not cards present, so an id is not reused within a row after its card is
    // destroyed.
    const int64_t id = ++_made;
    view->Bind(Self<GameBuffListComponent>(), _trace, id);
    view->SetMadeFor(card, !card);
    // This strong reference keeps the weak handle returned to the rules valid after the scene
    // object is destroyed; they then learn of the end through IsAlive rather than through an
    // expired handle.
    _cards.push_back(view);
    if (card) _record(call, std::forward_as_tuple(card, id));
    else _record(call, std::forward_as_tuple(hp, id));
    return view;
}

// The returned pointer shares ownership with the component, so the handle lives exactly as long as
// the component kept in _cards.
std::weak_ptr<Game::IBuffView> GameBuffListComponent::CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& card) {
    auto view = NewCard("CreateBuff", 0, card);
    return std::shared_ptr<Game::IBuffView>(view, view.get());
}

std::weak_ptr<Game::IBuffView> GameBuffListComponent::CreateShield(int32_t hp) {
    auto view = NewCard("CreateShield", hp, nullptr);
    return std::shared_ptr<Game::IBuffView>(view, view.get());
}

// The row's one way from a buff to its card, and the moment a card first meets its model. Reveal
// runs before the owner check and does its work only once, so calling this often is cheap. Gives
// null for a null buff, for a view of another kind and for a card whose object is gone; callers
// skip those.
GameBuffComponent* GameBuffListComponent::ViewOf(const Game::TazenBuff* buff) const {
    if (!buff) return nullptr;
    auto view = buff->BuffView.lock();
    auto* card = dynamic_cast<GameBuffComponent*>(view.get());
    if (card) card->Reveal(*buff);
    return card && card->Owner() ? card : nullptr;
}

void GameBuffListComponent::StartBuffEnterEffect(Game::TazenBuff* buff, Game::OriginPositionTypes anchor) {
    _record("StartBuffEnterEffect", std::forward_as_tuple(buff, anchor));
    GameBuffComponent* view = ViewOf(buff);
    auto board = Board.lock();
    if (!view || !board) return;
    Platform::SceneObject& card = *view->Owner();
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    // An earlier move still running would pull the card away from the anchor set on the next line.
    tweens.Kill(&card);
    // The start is a world position while the target below is local to the row. With the default
    // StepOffset of 0.9, the buff at index 3 lands at local x 2.7.
    card.SetPosition(ToEngine(board->GetOriginPosition(anchor, Side, true)));
    std::weak_ptr<GameBuffComponent> weak = view->Self<GameBuffComponent>();
    std::weak_ptr<BoardComponent> weakBoard = board;
    tweens.LocalMove(card, SlotPosition(buff->Index), EnterDuration)->SetEase(Platform::Ease::OutQuad).OnComplete(
        [weak, weakBoard] {
            // The card or the board may go during the half second of flight. The dust needs the
            // board, its effect space, the effect manager and the card's object; the pulse and the
            // sound do not depend on the dust.
            auto v = weak.lock();
            if (!v) return;
            if (auto b = weakBoard.lock(); b && b->Owner())
                if (auto actors = IEffectActorManager::Global())
                    if (auto space = b->EffectSpace.lock(); space && v->Owner())
                        actors->StartBatch(space.get(), std::string(Keys::PlacementDust), v->Owner()->Position(), 1.0f,
                                           true);
            v->Pulse(1.6f, 0.3f);
            Client::Rexes::PlaySound().Invoke(Tessil::String("Game_BuffPlace"));
        });
}

void GameBuffListComponent::StartBuffReplaceEffect(Game::TazenBuff* buff) {
    _record("StartBuffReplaceEffect", std::forward_as_tuple(buff));
    if (GameBuffComponent* view = ViewOf(buff)) view->Pulse(1.6f, 0.3f);
    Client::Rexes::PlaySound().Invoke(Tessil::String("Game_PieceReplace"));
}

// Moves each card to the slot of its buff's current Index, so it is to be called after the indices
// change. Delay and duration count only with tween set; otherwise the cards jump at once.
void GameBuffListComponent::UpdateBuffPositions(bool tween, float delay, float duration) {
    _record("UpdateBuffPositions", std::forward_as_tuple(tween, delay, duration));
    if (!_row) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    for (const auto& buff : _row->Buffs()) {
        GameBuffComponent* view = ViewOf(buff.get());
        if (!view) continue;
        Platform::SceneObject& card = *view->Owner();
        tweens.Kill(&card);
        // Ends picture effects cut short by the move, so that no card stays enlarged or lifted in
        // its new slot.
        view->ScaleReset();
        const P3 slot = SlotPosition(buff->Index);
        if (tween) tweens.LocalMove(card, slot, duration)->SetDelay(std::max(0.0f, delay)).SetEase(Platform::Ease::OutQuad);
        else card.SetLocalPosition(slot);
    }
}

// An empty result covers a row not yet set, an index without a buff and a card whose object is
// gone. During a move it gives the card's present place, not its slot.
std::optional<P3> GameBuffListComponent::GetBuffGlobalPosition(int32_t index) const {
    if (!_row) return std::nullopt;
    auto buff = _row->GetBuffAt(index);
    GameBuffComponent* view = ViewOf(buff.get());
    if (!view) return std::nullopt;
    return view->Owner()->Position();
}

// ---------------------------------------------------------------- the card

void GameBuffComponent::Bind(const std::shared_ptr<GameBuffListComponent>& row, Game::ViewTrace* trace, int64_t id) {
    // Held weakly because the row holds its cards strongly; a strong reference back would keep
    // both alive for ever.
    _row = row;
    _record.Attach(trace, "buff", id);
}

// Fills only handles that are still empty, so parts assigned beforehand stay. A child that is not
// found leaves its handle empty, and the code using it locks the handle and skips the part.
void GameBuffComponent::FindParts() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    auto child = [self](const char* name) { return self->FindChild(name); };
    if (!ImageDisplay)
        if (auto o = child("ImageDisplay")) ImageDisplay = o->GetComponent<Tessil::LudraDez::IndexedImage>();
    if (!StepDisplay)
        if (auto o = child("StepDisplay")) StepDisplay = o->GetComponent<Tessil::LudraDez::IndexedImage>();
    if (!CardLevelBg)
        if (auto o = child("CardLevelBg")) CardLevelBg = o->GetComponent<Tessil::LudraDez::IndexedImage>();
    if (!PetDisplay)
        if (auto o = child("PetDisplay")) PetDisplay = o->GetComponent<Platform::SpriteRenderer>();
    if (!AttackIcon) AttackIcon = child("AttackIcon");
    if (!AttackDamage)
        if (auto o = child("AttackDamage")) AttackDamage = o->GetComponent<Tessil::LudraDez::DigiImageGroup>();
    if (!CardLevelText)
        if (auto o = child("CardLevelText")) CardLevelText = o->GetComponent<Tessil::LudraDez::DigiImageGroup>();
}

void GameBuffComponent::Awake() {
    DezBehaviour::Awake();
    FindParts();
}

void GameBuffComponent::OnDestroy() {
    // Covers removals that did not come through this class, such as the destruction of the whole
    // row: IsAlive turns false here at the latest.
    _gone = true;
    if (_highLight) GetEngine().Destroy(_highLight);
    _highLight.reset();
    DezBehaviour::OnDestroy();
}

void GameBuffComponent::PlaySound(const char* key) const { Client::Rexes::PlaySound().Invoke(Tessil::String(key)); }

// Finds the model by identity: the buff in the row whose view handle points at this card. Gives
// null when the row is gone or has no list, and also while the rules are still setting up a buff
// they have not listed yet, a case UpdateHp relies on. The pointer belongs to the row's list and
// should not be kept.
Game::TazenBuff* GameBuffComponent::BuffMain() const noexcept {
    auto row = _row.lock();
    Game::TazenBuffList* list = row ? row->BuffListMain() : nullptr;
    if (!list) return nullptr;
    for (const auto& buff : list->Buffs()) {
        if (!buff) continue;
        // The cast matters because the card has two base classes, and its IBuffView part may lie
        // at another address than the card itself.
        if (buff->BuffView.lock().get() == static_cast<const Game::IBuffView*>(this)) return buff.get();
    }
    return nullptr;
}

void GameBuffComponent::Reveal(const Game::TazenBuff& buff) {
    if (_revealed) return;
    // Set before the work, so the set-up is tried once only; a library assigned to the row later
    // does not bring it back.
    _revealed = true;
    auto row = _row.lock();
    auto library = row ? row->BuffImageLibrary.lock() : nullptr;
    // A scene without a picture library shows the card without its set-up.
    if (library) SetupBuffView(buff, library.get());
    // The hp is read from the model now, so several early updates end in one display of the latest
    // value. It follows the set-up because a shake needs to know which picture is active.
    if (_pendingHp) ShowHp(buff.Hp, *_pendingHp);
    _pendingHp.reset();
}

// The picture that effects move and scale: the pet's sprite if active, else the icon, else null.
// Effects use it rather than the card's own object so that they do not disturb the row's slot
// moves.
Platform::SceneObject* GameBuffComponent::GetImageTransform() const {
    auto pet = PetDisplay.Lock();
    if (pet && pet->Owner() && pet->Owner()->ActiveSelf()) return pet->Owner();
    auto image = ImageDisplay.Lock();
    if (image && image->Owner() && image->Owner()->ActiveSelf()) return image->Owner();
    return nullptr;
}

// Chooses between three looks: a pet card when both definition and item are known, the shield, and
// a plain icon for the rest. The first test wins, so a buff with both Info and PetItem is drawn as
// a pet card even if IsShield is set.
void GameBuffComponent::SetupBuffView(const Game::TazenBuff& buff, SpriteLibraryComponent* library) {
    if (!library) throw Tessil::ArgumentNullException("library");
    if (buff.Info && buff.PetItem) {
        ShowPetCard(buff, *buff.Info, *buff.PetItem, *library);
    } else if (buff.IsShield) {
        SetShown(ObjectOf(PetDisplay), false);
        if (auto image = ImageDisplay.Lock()) {
            SetShown(image->Owner(), true);
            image->UpdateIndex(ShieldImageIndex);
        }
        for (Platform::SceneObject* o : {ObjectOf(CardLevelText), ObjectOf(CardLevelBg), AttackIcon.Lock().get(),
                                         ObjectOf(AttackDamage)})
            SetShown(o, false);
        // The scene's tool tip shows it while the shield is pressed.
        _tip = ShieldTip;
    } else {
        // A card of a pet this client has no definition of: the plain icon, no badge.
        SetShown(ObjectOf(PetDisplay), false);
        if (auto image = ImageDisplay.Lock()) {
            SetShown(image->Owner(), true);
            image->UpdateIndex(0);
        }
        for (Platform::SceneObject* o : {ObjectOf(CardLevelText), ObjectOf(CardLevelBg), AttackIcon.Lock().get(),
                                         ObjectOf(AttackDamage)})
            SetShown(o, false);
    }
    // Has to come after the choice above, since that decides which picture is active. Lifted
    // pictures return to this position, so it must be read while the picture is at rest.
    if (Platform::SceneObject* image = GetImageTransform()) _imgOriginPosition = image->LocalPosition();
}

void GameBuffComponent::ShowPetCard(const Game::TazenBuff& buff, const Model::PetInfo& info,
                                    const Model::PlayerPetItem& card, SpriteLibraryComponent& library) {
    // An empty PetAsStick means the card shows the pet's own picture; otherwise it shows a skill
    // icon, with the defend or attack icon picked by the buff's side. The picture not used is
    // hidden, which is how GetImageTransform tells them apart.
    if (info.PetAsStick.IsNullOrEmpty()) {
        SetShown(ObjectOf(ImageDisplay), false);
        if (auto pet = PetDisplay.Lock()) {
            SetShown(pet->Owner(), true);
            // A pet key the library lacks leaves the picture empty.
            pet->SpriteAsset = library.GetSprite(card.Pet.str());
        }
    } else {
        SetShown(ObjectOf(PetDisplay), false);
        if (auto image = ImageDisplay.Lock()) {
            SetShown(image->Owner(), true);
            const auto icon = buff.Side == PlayerSides::DefenderSide ? info.DefendSkillIcon : info.AttackSkillIcon;
            image->UpdateIndex(static_cast<int32_t>(icon));
        }
    }
    SetShown(ObjectOf(CardLevelText), true);
    ShowNumber(CardLevelText, card.Level);
    if (auto badge = CardLevelBg.Lock()) {
        SetShown(badge->Owner(), true);
        badge->UpdateIndex(static_cast<int32_t>(info.Rare));
    }
    ShowAttack(buff, card);
    // Asked for only now that one picture is active; the aura hangs on that picture and so moves
    // and scales with it.
    Platform::SceneObject* image = GetImageTransform();
    if (buff.HasAbility && image)
        if (auto actors = IEffectActorManager::Global())
            if (auto aura = actors->StartAsObject(std::string(Keys::BuffWithAbilityAura))) aura->SetParent(image, false);
}

void GameBuffComponent::ShowAttack(const Game::TazenBuff& buff, const Model::PlayerPetItem& card) {
    int32_t shown = card.GetAttack(0);
    // A defender's weapon without attack of its own shows its touch power plus one. A power of 2
    // gives 3, a power of 2.7 is cut to 2 and also gives 3, and no power at all gives 1. Other
    // cards with an attack below 1 hide both icon and number.
    if (shown < 1 && buff.IsWeapon && buff.Side == PlayerSides::DefenderSide) {
        const auto power = card.GetBuffValue(Model::DefendAbilities::StickTouchPower);
        shown = static_cast<int32_t>(power.value_or(0.0f)) + 1;
    }
    const bool visible = shown >= 1;
    SetShown(AttackIcon.Lock().get(), visible);
    SetShown(ObjectOf(AttackDamage), visible);
    if (visible) ShowNumber(AttackDamage, shown);
}

// ---------------------------------------------------------------- hp and effects

void GameBuffComponent::UpdateHp(bool shake) {
    _record("UpdateHp", std::forward_as_tuple(shake));
    const Game::TazenBuff* buff = BuffMain();
    // Set up before the row lists it: shown when the row reveals the card.
    if (!buff) {
        // Keeps the shake flag only, as the hp itself will be read from the model. A shake once
        // asked for is not lost: true followed by false stays true.
        _pendingHp = _pendingHp.value_or(false) || shake;
        return;
    }
    ShowHp(buff->Hp, shake);
}

void GameBuffComponent::ShowHp(int32_t hp, bool shake) {
    if (auto step = StepDisplay.Lock()) {
        // The hp doubles as the index of the step picture, so 3 shows picture 3; at 0 or below the
        // display is hidden.
        SetShown(step->Owner(), hp > 0);
        if (hp > 0) step->UpdateIndex(hp);
    }
    // The last two steps shake, harder at 1 than at 2. Without the shake flag the method returns
    // here and leaves a running shake as it is; only another hp, such as 0 or 3, stops it.
    if (hp == 2 || hp == 1) {
        if (shake) hp == 2 ? StartShakeEffect(1, 3, 0.1f) : StartShakeEffect(2, 5, 0.05f);
        return;
    }
    StopShakeEffect();
}

void GameBuffComponent::StartShakeEffect(float strength, float rotate, float vibrator) {
    auto pet = PetDisplay.Lock();
    Platform::SceneObject* obj = pet && pet->Owner() && pet->Owner()->ActiveSelf() ? pet->Owner() : ObjectOf(ImageDisplay);
    if (!obj) return;
    // Reuses the component of an earlier shake, so going from hp 2 to hp 1 changes its values
    // instead of adding a second shake on the same picture.
    auto shake = obj->GetOrAddComponent<ShakeEffect>();
    shake->StartEffect();
    shake->Strengh = strength;
    shake->Rotate = rotate;
    shake->Vibrator = vibrator;
}

void GameBuffComponent::StopShakeEffect() {
    auto pet = PetDisplay.Lock();
    Platform::SceneObject* obj = pet && pet->Owner() && pet->Owner()->ActiveSelf() ? pet->Owner() : ObjectOf(ImageDisplay);
    if (!obj) return;
    // Looks the component up without adding one, so a picture that never shook stays as it is.
    if (auto shake = obj->GetComponent<ShakeEffect>()) shake->StopEffect();
}

// Starts a new sum for ShowBuffDamage. Hits of 3 and 2 show 3 and then 5; after this call a hit of
// 2 shows 2 again.
void GameBuffComponent::ClearSumRecord() {
    _record("ClearSumRecord", std::tuple<>());
    _sumDamage = 0;
}

void GameBuffComponent::HighlightEffect(Game::IBoardView& board) {
    _record("HighlightEffect", std::forward_as_tuple(board));
    Pulse(1.7f, 0.2f);
    // While the last highlight is still there a repeated call only pulses, without a second effect
    // or sound. An object waiting to be destroyed counts as gone, so a new highlight can start.
    if (_highLight && _highLight->IsAlive() && !_highLight->IsDestroyQueued()) return;
    _highLight.reset();
    auto actors = IEffectActorManager::Global();
    Platform::SceneObject* self = Owner();
    auto effect = actors && self ? actors->StartAsObject(std::string(Keys::BuffHighLight)) : nullptr;
    // The sound marks the effect; without a player the card keeps a mark of its own for the 2 s.
    if (!effect && self) effect = GetEngine().CreateObject("BuffHighLight", self);
    if (!effect) return;
    effect->SetParent(self, false);
    effect->SetLocalPosition(P3());
    GetEngine().Destroy(effect, 2.0f);
    _highLight = effect;
    PlaySound("Game_BuffEffect");
}

// Lifts the picture by 30 while scaling it, waits half a second and brings it back. With a
// duration of 0.2 the whole takes 0.2 + 0.5 + 0.2 = 0.9 seconds.
void GameBuffComponent::ReadyAttackEffect(float scale, float duration) {
    _record("ReadyAttackEffect", std::forward_as_tuple(scale, duration));
    Platform::SceneObject* image = GetImageTransform();
    if (!image) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(image);
    image->SetLocalScale(P3(1, 1, 1));
    tweens.LocalMoveY(*image, 30.0f, duration)->SetRelative().SetEase(Platform::Ease::OutQuad);
    std::weak_ptr<Platform::SceneObject> weak = image->shared_from_this();
    // Copied by value, so the callback needs only the picture and not this card. The way back aims
    // at the stored rest position and not at a relative step, so it ends there wherever the lift
    // began.
    const P3 origin = _imgOriginPosition;
    tweens.Scale(*image, scale, duration)->SetEase(Platform::Ease::OutQuad).OnComplete([weak, origin, duration] {
        auto obj = weak.lock();
        if (!obj) return;
        Platform::TweenSystem& t = obj->GetEngine().Tweens();
        t.LocalMove(*obj, origin, duration)->SetDelay(0.5f);
        t.Scale(*obj, 1.0f, duration)->SetDelay(0.5f);
    });
}

void GameBuffComponent::ScaleUpDownEffect(float scale, float duration) {
    _record("ScaleUpDownEffect", std::forward_as_tuple(scale, duration));
    Pulse(scale, duration);
}

void GameBuffComponent::Pulse(float scale, float duration) {
    Platform::SceneObject* image = GetImageTransform();
    if (!image) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(image);
    image->SetLocalScale(P3(1, 1, 1));
    tweens.Scale(*image, scale, duration)->SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
}

void GameBuffComponent::ScaleReset() {
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    if (Platform::SceneObject* self = Owner()) tweens.Kill(self);
    // Both pictures are treated, the hidden one too, but the stored rest position belongs to the
    // shown one and is given back to that alone.
    for (Platform::SceneObject* o : {ObjectOf(PetDisplay), ObjectOf(ImageDisplay)})
        if (o) {
            tweens.Kill(o);
            o->SetLocalScale(P3(1, 1, 1));
        }
    if (Platform::SceneObject* image = GetImageTransform()) image->SetLocalPosition(_imgOriginPosition);
}

void GameBuffComponent::DamageEffect(float strength) {
    if (Platform::SceneObject* image = GetImageTransform()) {
        Platform::TweenSystem& tweens = GetEngine().Tweens();
        tweens.Kill(image, true);
        // Read after the old tweens are stopped, so the callback puts the picture back where this
        // shake found it.
        const P3 at = image->LocalPosition();
        std::weak_ptr<Platform::SceneObject> weak = image->shared_from_this();
        tweens.ShakePosition(*image, 1.0f, P3(strength, strength, strength), 10, 90, false, true)
            ->OnComplete([weak, at] {
                if (auto obj = weak.lock()) obj->SetLocalPosition(at);
            });
    }
    PlaySound("Game_Attack_Mid");
}

void GameBuffComponent::ShowBuffDamage(Game::IBoardView& board, int32_t damage) {
    _record("ShowBuffDamage", std::forward_as_tuple(board, damage));
    // One turn's hits add up: each shows the running total.
    _sumDamage += damage;
    // The scene board's own pop: the rules' board view records only their calls.
    if (auto* scene = dynamic_cast<BoardComponent*>(&board))
        if (Platform::SceneObject* self = Owner()) scene->CreateReduceHpPop(FromEngine(self->Position()), _sumDamage);
    DamageEffect(5);
}

void GameBuffComponent::SetWrap(Game::PieceWrapType wrap, Game::PieceWrapType oldWrap) {
    _record("SetWrap", std::forward_as_tuple(wrap, oldWrap));
    Platform::SceneObject* self = Owner();
    if (!self) return;
    // The old wrap goes first whatever the new one is, so a card carries one wrap at most, and a
    // type without a branch below simply leaves it bare.
    if (_wrap) GetEngine().Destroy(_wrap);
    _wrap.reset();
    if (wrap == Game::PieceWrapType::SleepOneStep) {
        auto config = Model::ClientEffectConfig::Default();
        auto actors = IEffectActorManager::Global();
        if (config && actors)
            if (auto sleep = actors->StartAsObject(config->Shield_SleepOneStep.str())) {
                sleep->SetParent(self, false);
                sleep->SetLocalPosition(P3());
                sleep->SetLocalScale(P3(15, 15, 15));
                _wrap = sleep;
            }
    } else if (wrap == Game::PieceWrapType::Ice && WrapIceType) {
        _wrap = GetEngine().Instantiate(*WrapIceType, self, false);
    }
    // Depends on the old wrap alone, so the sound also plays when no ice template was given.
    if (oldWrap == Game::PieceWrapType::Ice) PlaySound("Game_IcePop");
}

// Hides the numbers and shrinks the picture to nothing; the card itself stays. The callback runs
// when the shrinking ends, or at once if no picture is shown, so a caller waiting for it is not
// left hanging.
void GameBuffComponent::ScaleZeroEffect(float delay, float duration, std::function<void()> callBack) {
    for (Platform::SceneObject* o : {ObjectOf(StepDisplay), AttackIcon.Lock().get(), ObjectOf(AttackDamage)})
        SetShown(o, false);
    Platform::SceneObject* image = GetImageTransform();
    if (!image) {
        if (callBack) callBack();
        return;
    }
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(image);
    image->SetLocalScale(P3(1, 1, 1));
    auto shrink = tweens.Scale(*image, 0.0f, duration);
    shrink->SetDelay(std::max(0.0f, delay)).SetEase(Platform::Ease::InQuad);
    if (callBack) shrink->OnComplete(std::move(callBack));
}

void GameBuffComponent::ScaleZeroDestroy(float delay, float duration) {
    _record("ScaleZeroDestroy", std::forward_as_tuple(delay, duration));
    ScaleZeroEffect(delay, duration, nullptr);
    auto self = OwnerShared();
    if (!self) return;
    // The rules count the card gone at the same moment.
    if (delay > 0) {
        // With a delay of 0.5 and a duration of 0.3 the object goes after 0.8 seconds, when the
        // shrinking ends. Until then IsAlive stays true, as OnDestroy is what clears it on this
        // path.
        GetEngine().Destroy(self, delay + std::max(0.0f, duration));
    } else {
        // Set by hand so that IsAlive is false as soon as this call returns, without waiting for
        // OnDestroy.
        _gone = true;
        GetEngine().Destroy(self);
    }
}

// Shakes the card at once with the values of the last hp step, then removes it after the delay,
// counted in unscaled time. IsAlive stays true during the delay.
void GameBuffComponent::DamageDestroy(Game::IBoardView& board, float delay) {
    _record("DamageDestroy", std::forward_as_tuple(board, delay));
    if (!Owner()) return;
    StartShakeEffect(2, 5, 0.05f);
    std::weak_ptr<GameBuffComponent> weak = Self<GameBuffComponent>();
    auto* scene = dynamic_cast<BoardComponent*>(&board);
    std::weak_ptr<BoardComponent> weakBoard = scene ? scene->Self<BoardComponent>() : nullptr;
    GetEngine().Tweens().DelayedCall(
        std::max(0.0f, delay),
        [weak, weakBoard] {
            auto me = weak.lock();
            // The card may have been removed another way during the delay; then neither effect nor
            // sound plays.
            if (!me || !me->Owner()) return;
            auto b = weakBoard.lock();
            auto space = b ? b->EffectSpace.lock() : nullptr;
            auto actors = IEffectActorManager::Global();
            if (space && actors)
                if (auto fx = actors->StartAsObject(std::string(Keys::BuffDestroyed))) {
                    // The effect hangs in the board's effect space and not on the card, which is
                    // destroyed a few lines further on and would take it along. It is placed at
                    // the card's world position and removed after 2 seconds.
                    fx->SetParent(space.get(), false);
                    fx->SetPosition(me->Owner()->Position());
                    me->GetEngine().Destroy(fx, 2.0f);
                }
            me->PlaySound("Game_BuffDestroy");
            me->_gone = true;
            me->GetEngine().Destroy(me->OwnerShared());
        },
        Platform::TimeKind::Unscaled);
}

}  // namespace Varnik::Views
