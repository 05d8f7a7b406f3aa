/*
 * Drives one pet card on the board: it reads the pet model and turns its state into the card face,
 * the energy bar, the lights, the tips bubble and the tweened moves. Most refreshes go through
 * Model, which finds the pet and fills in a face that is still waiting for one, then through
 * ShowState and SetLook. Operations called by the rules are first written to the view record and
 * then do their work, often in an unrecorded helper that the view also uses itself. Tweens are
 * stopped by their target, so an effect first kills what runs on the same object and then starts
 * from a known pose. Callbacks that may run later hold weak pointers and do nothing once the card
 * is gone.
 */
#include "game/views/pets/GamePetComponent.h"

#include "game/board/contracts/LookDurations.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/views/pets/ICardItemView.h"
#include "game/views/scene/BoardComponent.h"
#include "gui/viewmodels/TutorialVos.h"
#include "helpers/CardHelper.h"
#include "model/definitions/PetInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using ClientModel::CardUseState;
using Game::GamePetState;
using Game::PlayerSides;
using PColor = Platform::Color;
using P3 = Platform::Vector3;
using Keys = Data::EffectActorKeys;

namespace {

// The card's pictures are widgets of the row's canvas.
Platform::Graphic* GraphicOf(Platform::SceneObject* obj) {
    // The pointer is borrowed from the object's component, so the caller keeps the object locked
    // while using it. A null object gives null, which lets callers pass the result of a failed
    // Lock straight in.
    auto g = obj ? obj->GetComponent<Platform::Graphic>() : nullptr;
    return g.get();
}

// Replaces the whole colour, not just the alpha, so the caller's red, green and blue count too.
void SetAlpha(Platform::SceneObject* obj, PColor color) {
    if (auto* g = GraphicOf(obj)) g->GraphicColor = color;
}

// The ready flash of a rarity; none for a rarity the keys do not know.
std::string_view FlashKey(Model::RareValue rare) {
    switch (rare) {
        case Model::RareValue::Normal: return Keys::CardReadyGreen;
        case Model::RareValue::Rare: return Keys::CardReadyBlue;
        case Model::RareValue::Epic: return Keys::CardReadyPink;
        case Model::RareValue::Legend: return Keys::CardReadyYellow;
        default: return {};
    }
}

}  // namespace

// The row is held weakly, so a card does not keep its row alive. Until a row is bound, PetMain
// finds a pet only through UseModel and Side answers MySide.
void GamePetComponent::Bind(const std::shared_ptr<GamePetListComponent>& row, Game::ViewTrace* trace, int64_t id) {
    _row = row;
    _record.Attach(trace, "pet", id);
}

// Runs from both Awake and Start. Only empty handles are filled, so a part assigned beforehand is
// kept, and a part that was absent at Awake gets a second chance at Start.
void GamePetComponent::FindParts() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    auto find = [self](Platform::Handle<Platform::SceneObject>& part, std::string_view path) {
        if (!part) part = self->Find(path);
    };
    find(Group, "Group");
    find(PetImage, "Group/PetImage");
    find(LightImage, "Group/LightImage");
    find(LightReadyImage, "Group/LightReadyImage");
    find(TipsGroupAttack, "Group/TipsGroupAttack");
    find(TipsGroupDefend, "Group/TipsGroupDefend");
    if (auto g = TipsGroupAttack.Lock(); g && !TipsTextAttack) TipsTextAttack = g->GetComponentInChildren<Platform::Text>(true);
    if (auto g = TipsGroupDefend.Lock(); g && !TipsTextDefend) TipsTextDefend = g->GetComponentInChildren<Platform::Text>(true);
    // A button is no part a template copies: the card's press area takes
    // its own when the card wakes.
    if (!PetButton)
        if (auto press = self->Find("Group/PetButton")) PetButton = press->GetOrAddComponent<Platform::Button>();
    // Falls back to a button anywhere below the card when there is no "Group/PetButton" object.
    if (!PetButton) PetButton = self->GetComponentInChildren<Platform::Button>(true);
    if (!EnergyProgress)
        if (auto bar = self->Find("Group/EnergyProgress"))
            EnergyProgress = bar->GetComponent<Tessil::LudraDez::ProgressBarComponent>();
}

void GamePetComponent::Awake() {
    DezBehaviour::Awake();
    FindParts();
}

void GamePetComponent::Start() {
    DezBehaviour::Start();
    FindParts();
    if (auto button = PetButton.Lock()) {
        // The button's listener holds the card weakly, so the subscription does not keep the card
        // alive.
        std::weak_ptr<GamePetComponent> weak = Self<GamePetComponent>();
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock()) me->Click();
        });
    }
    for (auto* light : {&LightImage, &LightReadyImage})
        if (auto obj = light->Lock()) obj->SetActive(false);
    MarkOrigin();
    // MarkOrigin returns early when a press has already marked the origins, so the picture's
    // position is read here once more on its own.
    if (auto image = PetImage.Lock()) _cardOriginPosition = image->LocalPosition();
    for (auto* tips : {&TipsGroupAttack, &TipsGroupDefend})
        if (auto obj = tips->Lock()) obj->SetActive(false);
}

void GamePetComponent::Update() {
    // A card shown before its row listed its model gets its face now.
    if (_cardItemBehavior && !_faceShown) Model();
}

void GamePetComponent::OnDestroy() {
    // The glow's fade loops without end, so it has to be stopped before the card goes.
    StopLightEffect();
    DezBehaviour::OnDestroy();
}

void GamePetComponent::Click() {
    // Calls a copy of the handler, so a handler that replaces itself through SetPetClicked does
    // not destroy the function that is running.
    if (auto handler = _clicked) handler(*this);
}

// ---------------------------------------------------------------- the model

Game::TazenPet* GamePetComponent::PetMain() const noexcept {
    // A model given through UseModel wins over the row's list.
    if (_ownModel) return _ownModel;
    auto row = _row.lock();
    Game::TazenPetList* list = row ? row->PetListMain() : nullptr;
    if (!list) return nullptr;
    for (const auto& pet : list->AllPets()) {
        if (!pet) continue;
        auto view = pet->PetView.lock();
        // A pet belongs to this card when its view is this very object. The cast matters: the
        // class has two bases, and the IPetView part need not sit at the object's own address.
        if (view.get() == static_cast<const Game::IPetView*>(this)) return pet.get();
    }
    return nullptr;
}

// Use this instead of PetMain wherever the face may still be pending: besides finding the pet, it
// shows the face the first time both the pet and the card item exist. ShowPet clears _faceShown
// when it produces a new card item, so that item gets its face too.
Game::TazenPet* GamePetComponent::Model() {
    Game::TazenPet* pet = PetMain();
    if (pet && _cardItemBehavior && !_faceShown) {
        // Set before the display call, so a call back into Model from there does not display the
        // face twice.
        _faceShown = true;
        _cardItemBehavior->PerformDisplay(pet->PetItem);
    }
    return pet;
}

PlayerSides GamePetComponent::Side() const {
    auto row = _row.lock();
    return row ? row->Side : PlayerSides::MySide;
}

void GamePetComponent::PlaySound(const char* key) const { Client::Rexes::PlaySound().Invoke(Tessil::String(key)); }

// Moves and scales target the object while fades target its graphic, so both have to be killed to
// bring a part to rest.
void GamePetComponent::KillTweens(Platform::SceneObject* obj) const {
    if (!obj) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(obj);
    if (auto* g = GraphicOf(obj)) tweens.Kill(g);
}

// Records the rest positions once, with _originY as the mark that it is done. Measuring again
// later could take a lifted group or a bouncing picture for the rest position. Without a Group the
// rest height is 0.
void GamePetComponent::MarkOrigin() {
    if (_originY) return;
    if (auto group = Group.Lock()) _originY = group->LocalPosition().y;
    else _originY = 0.0f;
    if (auto image = PetImage.Lock()) _cardOriginPosition = image->LocalPosition();
    if (auto light = LightImage.Lock()) _lightOriginPosition = light->LocalPosition();
}

// ---------------------------------------------------------------- showing the card

void GamePetComponent::ShowPet() {
    _record("ShowPet", std::tuple<>());
    if (Platform::SceneObject* self = Owner()) self->SetActive(true);
    // The card item is made on the first show and kept through HidePet, so showing the card again
    // reuses it. If nothing was produced, the next ShowPet tries again.
    if (!_cardItemBehavior) {
        _cardItemBehavior = Produce<ICardItemView>();
        _faceShown = false;
        auto holder = PetImage.Lock();
        Platform::SceneObject* placement = _cardItemBehavior ? _cardItemBehavior->Placement() : nullptr;
        if (placement && holder) {
            placement->SetParent(holder.get(), false);
            placement->SetLocalPosition(P3());
            placement->SetLocalScale(P3(CardScale, CardScale, 1));
        }
    }
    // The PetImage object only holds the card item and serves as the target of its bounce, so its
    // own picture is made fully transparent.
    SetAlpha(PetImage.Lock().get(), PColor(1, 1, 1, 0));
    if (_cardItemBehavior) {
        _cardItemBehavior->SetUseState(CardUseState::Game);
        _cardItemBehavior->SetIconScale(EnergyIconScale);
    }
    // Called for its side effect: it displays the face now if the row already lists the pet.
    // Otherwise Update keeps trying.
    Model();
}

void GamePetComponent::HidePet() {
    _record("HidePet", std::tuple<>());
    if (Platform::SceneObject* self = Owner()) self->SetActive(false);
}

// The one place where a state becomes a look. The active flag applies even without a card item;
// the other four values need one. Each call sets all of them, so nothing of the previous state's
// look is left over.
void GamePetComponent::SetLook(bool active, CardUseState use, bool gray, bool energy, bool level) {
    if (Platform::SceneObject* self = Owner()) self->SetActive(active);
    if (!_cardItemBehavior) return;
    _cardItemBehavior->SetUseState(use);
    _cardItemBehavior->SetGray(gray);
    _cardItemBehavior->SetEnergyGroupVisible(energy);
    _cardItemBehavior->SetLevelVisible(level);
}

void GamePetComponent::ShowInBoard(const Game::TazenPet& pet) {
    const bool full = pet.IsEnergyMax();
    // A full pet shows its energy group only when it uses an energy ball; a pet still charging
    // shows it unless its skill is disabled. So a charging pet with a usable skill is gray with
    // its energy visible, and turns to full colour once it is full.
    const bool energy = full ? pet.IsEnergyMaxUsingEnergyBall() : !pet.SkillDisabled;
    SetLook(true, CardUseState::Game, !full, energy, false);
    // Ready as far as the pet's own state tells; the skill's check against
    // the board is the rules' and is not run from a look.
    const bool ready = pet.Skill && !pet.SkillDisabled && full && !pet.IsSkillCasting();
    // The bar's text turns yellow on the same condition that lights the card, so the two agree.
    if (auto bar = EnergyProgress.Lock())
        bar->SetTextColor(ready ? PColor(1, 0.92f, 0.016f, 1) : PColor::White());
    SetLightAniEffect(ready);
}

// Maps each state to a look and, except for Preview and the states that keep the look, to the
// light as well. A new state needs both decided, or the light of the previous state stays on.
void GamePetComponent::ShowState(const Game::TazenPet& pet) {
    switch (pet.State) {
        case GamePetState::None:
            SetLook(false, CardUseState::GamePreview, false, false, false);
            SetLightAniEffect(false);
            break;
        case GamePetState::Preview: SetLook(true, CardUseState::GamePreview, false, false, true); break;
        case GamePetState::InBoard: ShowInBoard(pet); break;
        case GamePetState::InLib:
            // Of the pets in InLib only the one with Index 3 stays visible, gray and with its
            // energy; the others are hidden.
            if (pet.Index == 3) SetLook(true, CardUseState::Game, true, true, false);
            else SetLook(false, CardUseState::Game, false, false, false);
            SetLightAniEffect(false);
            break;
        case GamePetState::SkillCasting:
            SetLook(true, CardUseState::Game, false, false, true);
            SetLightAniEffect(false);
            break;
        case GamePetState::SkillCasted:
        case GamePetState::Defeated:
            SetLook(true, CardUseState::Game, true, false, false);
            SetLightAniEffect(false);
            break;
        default: break;  // asking and cancelled keep the look
    }
}

void GamePetComponent::UpdateState() {
    _record("UpdateState", std::tuple<>());
    ShowCurrentState();
}

void GamePetComponent::ShowCurrentState() {
    Game::TazenPet* pet = Model();
    if (!pet) return;
    DebugState = pet->State;
    ShowState(*pet);
    // Must come after ShowState, which may just have turned the energy group on: a pet without
    // bonus times left hides it in every state.
    if (pet->BonusTimes <= 0 && _cardItemBehavior) _cardItemBehavior->SetEnergyGroupVisible(false);
}

void GamePetComponent::UpdateEnergy() {
    _record("UpdateEnergy", std::tuple<>());
    Game::TazenPet* pet = Model();
    if (!pet) return;
    // A pet without a skill has its energy display disabled and returns here, leaving the bar and
    // the rest of the look as they were.
    if (!pet->Skill) {
        if (_cardItemBehavior) _cardItemBehavior->DisableSkillEnergy();
        return;
    }
    // EnergyRest counts what is still needed, so the bar shows the difference. With EnergyMax 5
    // and EnergyRest 2 it shows "3/5" at a rate of 0.6. An EnergyMax of 0 gives a rate of 0
    // instead of a division by zero.
    const int32_t gained = pet->EnergyMax - pet->EnergyRest;
    if (auto bar = EnergyProgress.Lock()) {
        const float rate = pet->EnergyMax > 0 ? static_cast<float>(gained) / static_cast<float>(pet->EnergyMax) : 0.0f;
        bar->UpdateProgress(rate, false);
        bar->SetText(Tessil::String(std::to_string(gained) + "/" + std::to_string(pet->EnergyMax)));
    }
    // The card item is given the energy still needed, not the energy gained as on the bar.
    if (_cardItemBehavior) _cardItemBehavior->UpdateSkillEnergy(pet->EnergyRest);
    // Energy can make a pet full, which changes its gray, its energy group and its ready light, so
    // the whole look is refreshed.
    ShowCurrentState();
}

void GamePetComponent::SetCardBackMode(bool back) {
    _record("SetCardBackMode", std::forward_as_tuple(back));
    ShowCardBack(back);
}

void GamePetComponent::ShowCardBack(bool back) {
    if (_cardItemBehavior) _cardItemBehavior->SetCardBackMode(back);
}

void GamePetComponent::UpdateCardBackMode() {
    _record("UpdateCardBackMode", std::tuple<>());
    ShowModelCardBack();
}

// Takes the side from the model, where SetCardBackMode takes it from its caller. Without a pet the
// card stays as it is.
void GamePetComponent::ShowModelCardBack() {
    if (Game::TazenPet* pet = Model()) ShowCardBack(pet->CardBackMode);
}

// Lasts only until the next state refresh, because SetLook sets gray anew.
void GamePetComponent::SetGray(bool gray) {
    if (_cardItemBehavior) _cardItemBehavior->SetGray(gray);
}

void GamePetComponent::SetCardDeckProfession(Game::CardProfession profession) {
    _record("SetCardDeckProfession", std::forward_as_tuple(profession));
    if (_cardItemBehavior) _cardItemBehavior->SetCardDeckProfession(profession, false);
}

void GamePetComponent::OverrideFoodType(Game::PetFoodType food) {
    _record("OverrideFoodType", std::forward_as_tuple(food));
    if (_cardItemBehavior) _cardItemBehavior->OverrideFoodType(food);
}

void GamePetComponent::CancelOverrideFoodType() {
    _record("CancelOverrideFoodType", std::tuple<>());
    if (_cardItemBehavior) _cardItemBehavior->CancelOverrideFoodType();
}

void GamePetComponent::SetColorDisabled(bool disabled) {
    _record("SetColorDisabled", std::forward_as_tuple(disabled));
    // The holder stays invisible behind the card either way.
    SetAlpha(PetImage.Lock().get(), disabled ? PColor(0.5f, 0.5f, 0.5f, 0) : PColor(1, 1, 1, 0));
}

void GamePetComponent::SetFingerTipsShow(bool show) {
    _record("SetFingerTipsShow", std::forward_as_tuple(show));
    auto& tips = Client::Rexes::FingerTips();
    // FingerTips is one shared value, so this clears whatever tip is set. When showing, the card's
    // own tip then replaces it; when hiding, the clearing is all there is to do.
    tips.Value(nullptr);
    if (!show) return;
    auto vo = std::make_shared<ClientModel::FingerTipsVo>();
    vo->Direction = Functions::FingerDir::Down;
    vo->Obj = OwnerShared();
    vo->OffsetX = 1;
    vo->OffsetY = -1;
    tips.Value(vo);
}

// ---------------------------------------------------------------- lights and effects

void GamePetComponent::SetLightAniEffect(bool light) {
    // Repeated refreshes with the same answer stop here, so the glow is not restarted and the
    // sound is not played again on each update.
    if (light == _lighting) return;
    Game::TazenPet* pet = Model();
    // A card showing its back does not light up. _lighting then stays false, so a later call with
    // light set is examined again and can light the card once it is face up.
    _lighting = light && !(pet && pet->CardBackMode);
    auto glow = LightImage.Lock();
    auto ready = LightReadyImage.Lock();
    KillTweens(glow.get());
    KillTweens(ready.get());
    if (!_lighting) {
        if (glow) glow->SetActive(false);
        if (ready) ready->SetActive(false);
        return;
    }
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    if (glow) {
        // The glow starts at half alpha, fades to full in 0.3 seconds and back, and repeats until
        // its tweens are killed.
        SetAlpha(glow.get(), PColor(1, 1, 1, 0.5f));
        glow->SetLocalScale(P3(1, 1, 1));
        glow->SetActive(true);
        if (auto* g = GraphicOf(glow.get()))
            Platform::WidgetTweens::FadeTo(tweens, *g, 1.0f, 0.3f)
                ->SetEase(Platform::Ease::Linear)
                .SetLoops(-1, Platform::LoopType::Yoyo);
    }
    // The defender's card gets only the glow and its own sound; the ready picture and the rarity
    // flash below are for the other side.
    if (Side() == PlayerSides::DefenderSide) {
        PlaySound("Game_SkillReady_Oppo");
        return;
    }
    if (ready) {
        // The ready picture plays once: 0.3 seconds to appear, 0.5 of waiting and 1 second to
        // fade, so it is switched off after about 1.8 seconds.
        SetAlpha(ready.get(), PColor(1, 1, 1, 0));
        ready->SetActive(true);
        if (auto* g = GraphicOf(ready.get())) {
            // Each step starts the next: stopping the flash's tweens ends the chain.
            std::weak_ptr<Platform::SceneObject> weak = ready;
            Platform::Engine* engine = &GetEngine();
            Platform::WidgetTweens::FadeTo(tweens, *g, 1.0f, 0.3f)->SetEase(Platform::Ease::OutQuad).OnComplete([weak, engine] {
                auto obj = weak.lock();
                auto* graphic = GraphicOf(obj.get());
                if (!graphic) return;
                Platform::WidgetTweens::FadeTo(engine->Tweens(), *graphic, 0.0f, 1.0f)
                    ->SetEase(Platform::Ease::Linear)
                    .SetDelay(0.5f)
                    .OnComplete([weak] {
                        if (auto o = weak.lock()) o->SetActive(false);
                    });
            });
        }
    }
    Flash();
    PlaySound("Game_SkillReady_Me");
}

void GamePetComponent::StopLightEffect() {
    if (!Owner()) return;
    for (auto* light : {&LightImage, &LightReadyImage})
        if (auto obj = light->Lock()) {
            KillTweens(obj.get());
            obj->SetActive(false);
        }
}

// Ends only the one-time ready picture; the looping glow goes on.
void GamePetComponent::StopLightReadyEffect() {
    if (auto obj = LightReadyImage.Lock()) {
        KillTweens(obj.get());
        obj->SetActive(false);
    }
}

void GamePetComponent::StartFlashEffect() {
    _record("StartFlashEffect", std::tuple<>());
    Flash();
}

void GamePetComponent::Flash() {
    Game::TazenPet* pet = Model();
    // A pet this client has no definition of shows no flash.
    if (!pet || !pet->Info) return;
    const std::string_view key = FlashKey(pet->Info->Rare);
    if (key.empty()) return;
    // Stored before the effect manager is looked up, so LastFlash names the key even when no
    // manager is there to play it. The effect is given this member, not the local view.
    _lastFlash = std::string(key);
    auto actors = IEffectActorManager::Global();
    if (actors && Owner()) actors->StartBatch(Owner(), _lastFlash, P3(0, 0, -280), 1.0f, false);
}

void GamePetComponent::EnergyFillEffect() {
    _record("EnergyFillEffect", std::tuple<>());
    ShowEnergyFill();
}

void GamePetComponent::ShowEnergyFill() {
    if (_cardItemBehavior) _cardItemBehavior->EnergyFillEffect(EnergyIconScale, EnergyIconScaleUp, 0.15f);
    // The sound plays even when the card has no face to animate.
    PlaySound("Game_SkillEnergy");
}

void GamePetComponent::ScaleUpDownEffect() {
    _record("ScaleUpDownEffect", std::tuple<>());
    auto image = PetImage.Lock();
    if (!image) return;
    // A killed tween leaves the picture wherever it was, perhaps halfway through a hint's bounce,
    // so scale and position are reset before the pulse. Two yoyo loops take it to 1.2 and back in
    // 0.3 seconds.
    KillTweens(image.get());
    image->SetLocalScale(P3(1, 1, 1));
    image->SetLocalPosition(_cardOriginPosition);
    GetEngine().Tweens().Scale(*image, 1.2f, 0.15f)->SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
}

void GamePetComponent::ShowUseHint(float delay) {
    _record("ShowUseHint", std::forward_as_tuple(delay));
    // The picture and its glow bounce with the same values, so the glow stays on the card.
    const std::pair<Platform::Handle<Platform::SceneObject>*, P3> parts[] = {
        {&PetImage, _cardOriginPosition}, {&LightImage, _lightOriginPosition}};
    for (const auto& [part, origin] : parts) {
        auto obj = part->Lock();
        if (!obj) continue;
        KillTweens(obj.get());
        obj->SetLocalScale(P3(1, 1, 1));
        obj->SetLocalPosition(origin);
        // Four yoyo loops are up, down, up, down by 15 units, 0.72 seconds after the delay. The
        // even count brings the part back to its origin; an odd one would leave it raised.
        GetEngine()
            .Tweens()
            .LocalMoveY(*obj, 15.0f, 0.18f)
            ->SetRelative()
            .SetEase(Platform::Ease::OutQuad)
            .SetDelay(delay)
            .SetLoops(4, Platform::LoopType::Yoyo);
    }
}

void GamePetComponent::TouchShakeEffect() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(self, true);
    // Read only after the earlier tweens on the card are stopped. The shake's end puts the card
    // back on exactly this spot.
    const P3 at = self->LocalPosition();
    std::weak_ptr<Platform::SceneObject> weak = OwnerShared();
    tweens.ShakePosition(*self, 1.0f, P3(10, 10, 10), 10, 90, false, true)->OnComplete([weak, at] {
        if (auto obj = weak.lock()) obj->SetLocalPosition(at);
    });
    PlaySound("Game_GarbageTouch");
}

// ---------------------------------------------------------------- tips and presses

void GamePetComponent::ShowTips(const Tessil::String& message, float duration) {
    const bool mine = Side() == PlayerSides::MySide;
    auto group = (mine ? TipsGroupAttack : TipsGroupDefend).Lock();
    auto text = (mine ? TipsTextAttack : TipsTextDefend).Lock();
    // Without a bubble nothing is shown; a bubble without a text part still opens and closes on
    // time.
    if (!group) return;
    group->SetActive(true);
    if (text) text->Content = message.str();
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    // Stops the timer of an earlier message, which would otherwise clear and hide the new one too
    // soon.
    tweens.Kill(group.get());
    // A move by nothing is the bubble's timer: stopping the group's tweens cancels it.
    std::weak_ptr<Platform::SceneObject> weakGroup = group;
    Platform::Handle<Platform::Text> weakText = text;
    tweens.LocalMove(*group, P3(), duration)->SetRelative().OnComplete([weakGroup, weakText] {
        if (auto t = weakText.Lock()) t->Content.clear();
        if (auto g = weakGroup.lock()) g->SetActive(false);
    });
}

// Clears both bubbles whatever the card's side, and kills their timers along with them.
void GamePetComponent::HideTips() {
    if (!Owner()) return;
    const std::pair<Platform::Handle<Platform::SceneObject>*, Platform::Handle<Platform::Text>*> bubbles[] = {
        {&TipsGroupAttack, &TipsTextAttack}, {&TipsGroupDefend, &TipsTextDefend}};
    for (const auto& [group, text] : bubbles) {
        if (auto g = group->Lock()) {
            GetEngine().Tweens().Kill(g.get());
            g->SetActive(false);
        }
        if (auto t = text->Lock()) t->Content.clear();
    }
}

void GamePetComponent::SetIsPressing(bool pressing) {
    _record("SetIsPressing", std::forward_as_tuple(pressing));
    // Has to run before the first lift, as a press can come before Start has marked the rest
    // height.
    MarkOrigin();
    if (pressing == _pressing) return;
    _pressing = pressing;
    // The lift moves Group inside the card, while focus and move out move the card object itself,
    // so a press does not disturb a placement in progress.
    if (auto group = Group.Lock()) {
        Platform::TweenSystem& tweens = GetEngine().Tweens();
        tweens.Kill(group.get());
        const float origin = _originY.value_or(0.0f);
        if (pressing) {
            // The target is counted from the rest height, not from the current one, so quick
            // presses and releases do not add up. With an origin of 0 my card goes to 10, the
            // defender's to -10, and a release returns either to 0.
            const float lift = Side() == PlayerSides::MySide ? PressLift : -PressLift;
            tweens.LocalMoveY(*group, origin + lift, 0.1f)->SetEase(Platform::Ease::OutBack);
        } else {
            tweens.LocalMoveY(*group, origin, 0.1f)->SetEase(Platform::Ease::OutQuad);
        }
    }
    HideTips();
}

// ---------------------------------------------------------------- moves

void GamePetComponent::MoveFocus(Game::IBoardView& board, Game::Vector3 target, float delay, float moveDuration,
                                 float wait) {
    _record("MoveFocus", std::forward_as_tuple(board, target, delay, moveDuration, wait));
    Platform::SceneObject* self = Owner();
    if (!self) return;
    HideTips();
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    // An unfinished focus or move out must end first, or its remaining steps would act on the card
    // during this one.
    StopPlacement();
    self->SetAsLastSibling();
    self->SetLocalScale(P3(1, 1, 1));
    StopLightReadyEffect();
    // The rules hold the board for the delay and cast after the hold; the
    // card shows the same timeline, on one sequence so that each step starts
    // exactly when the last ends, and calls nothing back.
    Platform::TweenSystem& t = tweens;
    std::weak_ptr<GamePetComponent> weak = Self<GamePetComponent>();
    const P3 to = ToEngine(target);
    const float move = std::max(0.0f, moveDuration);
    auto seq = t.NewSequence();
    // With a delay of 0.5, a move of 0.3 and a wait of 1, the card turns face up at 0.5, lands
    // with its flash and sound at 0.8 and hides its level at 1.8. Negative times count as 0.
    seq->AppendInterval(std::max(0.0f, delay));
    seq->AppendCallback([weak] {
        auto me = weak.lock();
        if (!me) return;
        if (me->_cardItemBehavior) me->_cardItemBehavior->SetLevelVisible(true);
        me->ShowCardBack(false);
    });
    auto grow = t.Scale(*self, FocusScale, move);
    grow->SetEase(Platform::Ease::OutQuad);
    auto go = t.LocalMove(*self, to, move);
    go->SetEase(Platform::Ease::OutQuad);
    seq->Append(grow).Join(go);
    // Only a BoardComponent has the skill display. For another kind of board the pointer stays
    // empty and the move plays without the skill text. The display is kept weakly because the
    // callback runs after this call has returned.
    auto* boardView = dynamic_cast<BoardComponent*>(&board);
    std::weak_ptr<IndicatorComponent> display = boardView ? boardView->IndicatorView : std::weak_ptr<IndicatorComponent>();
    seq->AppendCallback([weak, display] {
        auto me = weak.lock();
        if (!me) return;
        // The display names the skill about to be cast, for the pet's side.
        Game::TazenPet* pet = me->PetMain();
        if (auto hud = display.lock(); hud && pet) {
            const Game::PlayerSides side = me->Side();
            hud->ShowSkillText(side, Tessil::String(Helpers::CardHelper::GetSkillName(side, pet->PetItem)));
        }
        me->Flash();
        me->PlaySound("Game_SkillCast_Me");
    });
    // A move to the spot the card already occupies, which serves only to spend the wait before the
    // level is hidden.
    auto hold = t.LocalMove(*self, to, std::max(0.0f, wait));
    hold->SetEase(Platform::Ease::Linear);
    seq->Append(hold);
    seq->AppendCallback([weak] {
        auto me = weak.lock();
        if (me && me->_cardItemBehavior) me->_cardItemBehavior->SetLevelVisible(false);
    });
    _placement = seq;
}

// Kills the sequence, so steps it has not reached do not run, and then whatever else moves the
// card object itself, such as a shake. A move out stopped this way leaves the card active.
void GamePetComponent::StopPlacement() {
    if (_placement) _placement->Kill();
    _placement.reset();
    if (Platform::SceneObject* self = Owner()) GetEngine().Tweens().Kill(self);
}

void GamePetComponent::MoveOut(float delay) {
    _record("MoveOut", std::forward_as_tuple(delay));
    Platform::SceneObject* self = Owner();
    if (!self) return;
    HideTips();
    StopPlacement();
    self->SetAsFirstSibling();
    Platform::TweenSystem& t = GetEngine().Tweens();
    // The distance is relative to where the card is now: the defender's card leaves upwards by
    // 300, mine downwards by 300.
    const float drop = Side() == PlayerSides::DefenderSide ? MoveOutDistance : -MoveOutDistance;
    std::weak_ptr<GamePetComponent> weak = Self<GamePetComponent>();
    auto seq = t.NewSequence();
    seq->AppendInterval(std::max(0.0f, delay));
    // Takes the card from its focus scale back to 1 while it slides.
    auto shrink = t.Scale(*self, 1.0f, 0.3f);
    shrink->SetEase(Platform::Ease::OutQuad);
    // The rules move the pet on after the slide's length.
    auto slide = t.LocalMoveY(*self, drop, Game::LookDurations::PetMoveOut);
    slide->SetRelative().SetEase(Platform::Ease::InQuad);
    seq->Append(slide).Join(shrink);
    seq->AppendCallback([weak] {
        auto me = weak.lock();
        if (!me || !me->Owner()) return;
        // The card is hidden before its model's side is shown, so the turn is not seen.
        me->Owner()->SetActive(false);
        me->ShowModelCardBack();
    });
    _placement = seq;
}

// Gives a default vector when the card has no scene object.
Platform::Vector3 GamePetComponent::GetPosition(bool global) const {
    const Platform::SceneObject* self = Owner();
    if (!self) return {};
    return global ? self->Position() : self->LocalPosition();
}

void GamePetComponent::SetPosition(Platform::Vector3 position, bool global) {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    if (global) self->SetPosition(position);
    else self->SetLocalPosition(position);
}

}  // namespace Varnik::Views
